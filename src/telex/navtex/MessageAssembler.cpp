#include "telex/navtex/MessageAssembler.h"

#include <string_view>

namespace {
constexpr std::string_view kStart = "ZCZC";
constexpr std::string_view kStop = "NNNN";
// " FA01" with room for a few stray spaces; a longer line is no header.
constexpr std::size_t kMaxHeaderLine = 12;

bool IsUpper(char c) {
  return c >= 'A' && c <= 'Z';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsLineEnd(unsigned char c) {
  return c == '\r' || c == '\n';
}
}  // namespace

NavtexIdentity ParseHeader(const std::string& line) {
  const std::size_t first = line.find_first_not_of(' ');
  if (first == 0 || first == std::string::npos) return {};
  const std::size_t last = line.find_last_not_of(' ');
  const std::string_view code = std::string_view(line).substr(first, last - first + 1);
  if (code.size() != 4 || !IsUpper(code[0]) || !IsUpper(code[1]) || !IsDigit(code[2]) ||
      !IsDigit(code[3]))
    return {};
  return NavtexIdentity{true, code[0], code[1], (code[2] - '0') * 10 + (code[3] - '0')};
}

void MessageAssembler::PutChar(unsigned char c) {
  recent_.push_back(static_cast<char>(c));
  if (recent_.size() > kStart.size()) recent_.erase(0, 1);
  if (recent_ == kStart) {
    if (state_ != State::kIdle) {
      message_.text.resize(message_.text.size() - (kStart.size() - 1));
      Finish(MessageEnd::kNextHeader);
    }
    StartMessage();
    return;
  }
  if (state_ == State::kIdle) return;
  message_.text.push_back(static_cast<char>(c));
  if (state_ == State::kHeader) TakeHeaderChar(c);
  if (recent_ == kStop) {
    Finish(MessageEnd::kEndMark);
  } else if (message_.text.size() >= kMaxMessage) {
    Finish(MessageEnd::kTooLong);
  }
}

void MessageAssembler::TakeHeaderChar(unsigned char c) {
  if (IsLineEnd(c) || header_.size() >= kMaxHeaderLine) {
    message_.id = ParseHeader(header_);
    state_ = State::kBody;
    return;
  }
  header_.push_back(static_cast<char>(c));
}

void MessageAssembler::StartMessage() {
  message_ = NavtexMessage{};
  message_.text = kStart;
  header_.clear();
  recent_.clear();
  state_ = State::kHeader;
}

void MessageAssembler::Finish(MessageEnd end) {
  if (state_ == State::kHeader) message_.id = ParseHeader(header_);
  message_.end = end;
  state_ = State::kIdle;
  recent_.clear();
  sink_.MessageComplete(message_);
  message_ = NavtexMessage{};
}

void MessageAssembler::Pause() {
  if (state_ != State::kIdle) Finish(MessageEnd::kPause);
}

void MessageAssembler::EndOfReception() {
  if (state_ != State::kIdle) Finish(MessageEnd::kReceptionEnd);
}

void MessageAssembler::Reset() {
  state_ = State::kIdle;
  recent_.clear();
  header_.clear();
  message_ = NavtexMessage{};
}
