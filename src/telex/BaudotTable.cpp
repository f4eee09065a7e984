#include "telex/BaudotTable.h"

namespace {
struct BaudotEntry {
  unsigned char code;
  unsigned char letters;
  unsigned char figures;
};

// Line feed prints as a vertical bar so that it stays visible in the window;
// carriage return is kept as 13.
constexpr BaudotEntry kEntries[] = {
    {0, ' ', '*'},  {1, 'T', '5'},  {2, 13, 13},     {3, 'O', '9'},  {4, ' ', ' '},  {5, 'H', '#'},
    {6, 'N', ','},  {7, 'M', '.'},  {8, 124, 124},   {9, 'L', ')'},  {10, 'R', '4'}, {11, 'G', '&'},
    {12, 'I', '8'}, {13, 'P', '0'}, {14, 'C', ':'},  {15, 'V', '='}, {16, 'E', '3'}, {17, 'Z', '"'},
    {18, 'D', '$'}, {19, 'B', '?'}, {20, 'S', '\''}, {21, 'Y', '6'}, {22, 'F', '!'}, {23, 'X', '/'},
    {24, 'A', '-'}, {25, 'W', '2'}, {26, 'J', 7},    {27, 254, 254}, {28, 'U', '7'}, {29, 'Q', '1'},
    {30, 'K', '('}, {31, 253, 253},
};
}  // namespace

BaudotTable MakeBaudotTable() {
  BaudotTable table;
  table.fill('*');
  for (const BaudotEntry& e : kEntries) {
    table[e.code] = e.letters;
    table[e.code + 32] = e.figures;
  }
  return table;
}
