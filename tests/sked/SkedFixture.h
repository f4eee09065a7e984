#pragma once
// A station database folder written by the test, and a reader on it whose
// warnings are kept for inspection.

#include <sstream>
#include <string>
#include <vector>

#include "sked/CSkedRead.h"
#include "support/TempFolder.h"

class SkedFolder {
 public:
  SkedFolder() : reader(folder.Prefix(), warnings) {}

  void Write(const std::string& file, const std::string& bytes) { folder.Write(file, bytes); }

  TempFolder folder;
  std::ostringstream warnings;
  CSkedRead reader;
};

// The first `count` entries of a table, for whole-table comparisons.
template <typename Table>
std::vector<std::string> Entries(const Table& table, int count) {
  return std::vector<std::string>(table.begin(), table.begin() + count);
}
