#include "telex/SitorTables.h"

namespace {
struct SitorEntry {
  unsigned char code;
  unsigned char letters;
  unsigned char figures;
  unsigned char lower;
};

// The control codes keep a printable value of their own, so that one that
// arrives only as a repeat still shows up in the text.
constexpr SitorEntry kEntries[] = {
    {0, '#', '#', '#'},   {15, 13, 13, 13},      {23, 'T', '5', 't'},  {27, 11, 11, 11},
    {29, ' ', ' ', ' '},  {30, 'V', '=', 'v'},   {39, 'B', '?', 'b'},  {43, 251, 251, 251},
    {45, 253, 253, 253},  {46, 'X', '/', 'x'},   {51, ']', ']', ']'},  {53, 'E', '3', 'e'},
    {54, 254, 254, 254},  {57, 'U', '7', 'u'},   {58, 'Q', '1', 'q'},  {60, 'K', '(', 'k'},
    {71, 'O', '9', 'o'},  {75, 'H', '#', 'h'},   {77, 'N', ',', 'n'},  {78, 'M', '.', 'm'},
    {83, 'L', ')', 'l'},  {85, 'R', '4', 'r'},   {86, 'G', '&', 'g'},  {89, 'I', '8', 'i'},
    {90, 'P', '0', 'p'},  {92, 'C', ':', 'c'},   {99, 'Z', '"', 'z'},  {101, 'D', '$', 'd'},
    {102, '^', '^', '^'}, {105, 'S', '\'', 's'}, {106, 'Y', '6', 'y'}, {108, 'F', '!', 'f'},
    {113, 'A', '-', 'a'}, {114, 'W', '2', 'w'},  {116, 'J', 7, 'j'},   {120, '[', '[', '['},
};
}  // namespace

SitorTables MakeSitorTables() {
  SitorTables t;
  t.feclo.fill('*');
  t.fechi.fill('*');
  t.fecsm.fill('*');
  for (const SitorEntry& e : kEntries) {
    t.feclo[e.code] = e.letters;
    t.fechi[e.code] = e.figures;
    t.fecsm[e.code] = e.lower;
  }
  return t;
}
