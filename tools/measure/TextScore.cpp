#include "measure/TextScore.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace measure {

std::size_t EditDistance(std::string_view a, std::string_view b) {
  // One row of the distance table at a time, over the shorter text.
  if (a.size() < b.size()) std::swap(a, b);
  std::vector<std::size_t> row(b.size() + 1);
  std::iota(row.begin(), row.end(), std::size_t{0});
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t substitution = diagonal + (a[i - 1] == b[j - 1] ? 0 : 1);
      diagonal = row[j];
      row[j] = std::min({substitution, row[j] + 1, row[j - 1] + 1});
    }
  }
  return row[b.size()];
}

std::size_t EditDistanceAfterStart(std::string_view sent, std::string_view received) {
  // Rows over `received`; the first row is all zero, so the alignment may
  // start anywhere in it.
  std::vector<std::size_t> row(received.size() + 1, 0);
  for (std::size_t i = 1; i <= sent.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= received.size(); ++j) {
      const std::size_t substitution = diagonal + (sent[i - 1] == received[j - 1] ? 0 : 1);
      diagonal = row[j];
      row[j] = std::min({substitution, row[j] + 1, row[j - 1] + 1});
    }
  }
  return row[received.size()];
}

double CharacterErrorRate(std::string_view sent, std::string_view received) {
  const std::size_t distance = EditDistance(sent, received);
  if (sent.empty()) return static_cast<double>(distance);
  return static_cast<double>(distance) / static_cast<double>(sent.size());
}

}  // namespace measure
