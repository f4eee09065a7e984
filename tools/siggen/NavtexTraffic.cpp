#include "siggen/NavtexTraffic.h"

#include <algorithm>
#include <charconv>

namespace siggen {
namespace {

constexpr std::string_view kHeaderStart = "ZCZC";
constexpr std::string_view kTrailer = "NNNN";
constexpr std::string_view kDamage = "@damage";
// More than any message of a ten-minute slot holds.
constexpr int kMostDamaged = 100000;

std::string AtLine(int line, const std::string& what) {
  return "traffic line " + std::to_string(line) + ": " + what;
}

bool ReadNumber(std::string_view text, int& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value >= 0 &&
         value <= kMostDamaged;
}

// "20,30,40-42" into 20, 30, 40, 41, 42.
bool ReadDamage(std::string_view list, std::vector<int>& damaged) {
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    const std::string_view item = list.substr(0, comma);
    const std::size_t dash = item.find('-');
    int first = 0, last = 0;
    if (!ReadNumber(item.substr(0, dash), first)) return false;
    last = first;
    if (dash != std::string_view::npos && !ReadNumber(item.substr(dash + 1), last)) return false;
    if (last < first) return false;
    for (int i = first; i <= last; ++i) damaged.push_back(i);
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    if (comma != std::string_view::npos && list.empty()) return false;
  }
  return !damaged.empty();
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return lines;
}

// Reads the message whose header is lines[at]; `at` ends on its trailer.
bool ReadMessage(const std::vector<std::string_view>& lines, std::size_t& at,
                 TrafficMessage& message, std::string& error) {
  message.line = static_cast<int>(at) + 1;
  message.header = lines[at];
  for (++at; at < lines.size(); ++at) {
    if (lines[at] == kTrailer) {
      message.trailer = kTrailer;
      return true;
    }
    if (lines[at].starts_with(kHeaderStart)) break;
    if (at > static_cast<std::size_t>(message.line)) message.body += '\n';
    message.body += lines[at];
  }
  error = AtLine(message.line, "the message begun here has no \"NNNN\" line");
  return false;
}

bool IsBlankOrComment(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos || line.starts_with('#');
}

}  // namespace

bool ParseTrafficScript(std::string_view script, std::vector<TrafficMessage>& messages,
                        std::string& error) {
  const std::vector<std::string_view> lines = Lines(script);
  std::vector<int> damage;
  for (std::size_t at = 0; at < lines.size(); ++at) {
    const std::string_view line = lines[at];
    const int number = static_cast<int>(at) + 1;
    if (IsBlankOrComment(line)) continue;
    if (line.starts_with(kDamage)) {
      const std::size_t list = line.find_first_not_of(' ', kDamage.size());
      if (list == kDamage.size() || list == std::string_view::npos ||
          !ReadDamage(line.substr(list), damage)) {
        error = AtLine(number, "\"@damage\" takes character numbers and ranges, e.g. 20,30,40-42");
        return false;
      }
      continue;
    }
    if (!line.starts_with(kHeaderStart)) {
      error = AtLine(number, "a message begins with its \"ZCZC\" header line");
      return false;
    }
    TrafficMessage message;
    if (!ReadMessage(lines, at, message, error)) return false;
    message.damaged = std::move(damage);
    damage.clear();
    messages.push_back(std::move(message));
  }
  if (!damage.empty()) {
    error = "the traffic ends with \"@damage\" but no message follows it";
    return false;
  }
  if (messages.empty()) {
    error = "the traffic holds no message";
    return false;
  }
  return true;
}

std::optional<NavtexTraffic> NavtexTraffic::Create(const NavtexParameters& emission,
                                                   double gapSeconds,
                                                   const std::vector<TrafficMessage>& messages,
                                                   std::string& error) {
  if (!(gapSeconds >= 0.0)) {
    error = "the gap between messages must not be negative";
    return std::nullopt;
  }
  NavtexTraffic traffic;
  double start = 0.0;
  for (std::size_t i = 0; i < messages.size(); ++i) {
    const TrafficMessage& m = messages[i];
    NavtexParameters p = emission;
    p.header = m.header;
    p.trailer = m.trailer;
    p.corruptDx = p.corruptRx = m.damaged;
    if (i > 0) p.phasingSeconds = gapSeconds;
    if (i + 1 < messages.size()) p.tailSeconds = 0.0;
    auto broadcast = NavtexBroadcast::Create(p, m.body, error);
    if (!broadcast) {
      error = AtLine(m.line, error);
      return std::nullopt;
    }
    traffic.starts_.push_back(start);
    start += broadcast->Duration();
    traffic.broadcasts_.push_back(std::move(*broadcast));
  }
  return traffic;
}

double NavtexTraffic::Duration() const {
  return broadcasts_.empty() ? 0.0 : starts_.back() + broadcasts_.back().Duration();
}

double NavtexTraffic::FrequencyAt(double t) const {
  const auto after = std::upper_bound(starts_.begin(), starts_.end(), t);
  const std::size_t i =
      after == starts_.begin() ? 0 : static_cast<std::size_t>(after - starts_.begin()) - 1;
  return broadcasts_[i].FrequencyAt(t - starts_[i]);
}

double NavtexTraffic::HighestFrequency() const {
  double highest = 0.0;
  for (const NavtexBroadcast& b : broadcasts_) highest = std::max(highest, b.HighestFrequency());
  return highest;
}

}  // namespace siggen
