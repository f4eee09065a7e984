/*
 * Pins the character tables by value. The Baudot table is compared code by code in both shift
 * cases, and the three SITOR tables are checked twice: first by a rule that says which 7-bit codes
 * may carry a character, then against the exact bytes. Both kinds of table are built afresh by
 * their Make functions, so the tests share no state.
 */
#include <gtest/gtest.h>

#include <bit>

#include "telex/BaudotTable.h"
#include "telex/SitorTables.h"

TEST(BaudotTable, LettersAndFiguresAsTabled) {
  const BaudotTable t = MakeBaudotTable();
  struct Row {
    int code;
    unsigned char letters, figures;
  } rows[] = {
      {0, ' ', '*'},   {1, 'T', '5'},  {2, 13, 13},    {3, 'O', '9'},  {4, ' ', ' '},
      {5, 'H', '#'},   {6, 'N', ','},  {7, 'M', '.'},  {8, '|', '|'},  {9, 'L', ')'},
      {10, 'R', '4'},  {11, 'G', '&'}, {12, 'I', '8'}, {13, 'P', '0'}, {14, 'C', ':'},
      {15, 'V', '='},  {16, 'E', '3'}, {17, 'Z', '"'}, {18, 'D', '$'}, {19, 'B', '?'},
      {20, 'S', '\''}, {21, 'Y', '6'}, {22, 'F', '!'}, {23, 'X', '/'}, {24, 'A', '-'},
      {25, 'W', '2'},  {26, 'J', 7},   {27, 254, 254}, {28, 'U', '7'}, {29, 'Q', '1'},
      {30, 'K', '('},  {31, 253, 253},
  };
  for (const Row& r : rows) {
    // Both cases live in one array, with figures 32 places above letters: code 16 gives E at index
    // 16 and 3 at index 48.
    EXPECT_EQ(t[r.code], r.letters) << "code " << r.code;
    EXPECT_EQ(t[r.code + 32], r.figures) << "code " << r.code << " in figures case";
  }
  for (int i = 64; i < 256; ++i) EXPECT_EQ(t[i], '*') << i;
}

TEST(SitorTables, EveryConstantRatioCodeHasACharacterAndNothingElseDoes) {
  const SitorTables t = MakeSitorTables();
  int meaningful = 0;
  for (int code = 1; code < 128; ++code) {
    // A valid SITOR code has four 1 bits out of seven, as 53 = 0110101 does.
    const bool valid = std::popcount(static_cast<unsigned>(code)) == 4;
    meaningful += valid;
    for (const SitorTable* table : {&t.feclo, &t.fechi, &t.fecsm}) {
      if (valid)
        EXPECT_NE((*table)[code], '*') << code;
      else
        EXPECT_EQ((*table)[code], '*') << code;
    }
  }
  // Choosing 4 bits of 7 gives 35 codes, which is also the number of rows in the next test.
  EXPECT_EQ(meaningful, 35);
  // Index 0 breaks the '*' rule for invalid codes, which is why the loop above starts at 1.
  EXPECT_EQ(t.feclo[0], '#');
  EXPECT_EQ(t.fechi[0], '#');
  EXPECT_EQ(t.fecsm[0], '#');
}

TEST(SitorTables, RowsAsTabled) {
  const SitorTables t = MakeSitorTables();
  struct Row {
    int code;
    unsigned char lo, hi, sm;
  } rows[] = {
      {15, 13, 13, 13},      {23, 'T', '5', 't'},  {27, 11, 11, 11},     {29, ' ', ' ', ' '},
      {30, 'V', '=', 'v'},   {39, 'B', '?', 'b'},  {43, 251, 251, 251},  {45, 253, 253, 253},
      {46, 'X', '/', 'x'},   {51, ']', ']', ']'},  {53, 'E', '3', 'e'},  {54, 254, 254, 254},
      {57, 'U', '7', 'u'},   {58, 'Q', '1', 'q'},  {60, 'K', '(', 'k'},  {71, 'O', '9', 'o'},
      {75, 'H', '#', 'h'},   {77, 'N', ',', 'n'},  {78, 'M', '.', 'm'},  {83, 'L', ')', 'l'},
      {85, 'R', '4', 'r'},   {86, 'G', '&', 'g'},  {89, 'I', '8', 'i'},  {90, 'P', '0', 'p'},
      {92, 'C', ':', 'c'},   {99, 'Z', '"', 'z'},  {101, 'D', '$', 'd'}, {102, '^', '^', '^'},
      {105, 'S', '\'', 's'}, {106, 'Y', '6', 'y'}, {108, 'F', '!', 'f'}, {113, 'A', '-', 'a'},
      {114, 'W', '2', 'w'},  {116, 'J', 7, 'j'},   {120, '[', '[', '['},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(t.feclo[r.code], r.lo) << r.code;
    EXPECT_EQ(t.fechi[r.code], r.hi) << r.code;
    EXPECT_EQ(t.fecsm[r.code], r.sm) << r.code;
  }
}
