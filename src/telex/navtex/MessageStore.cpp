#include "telex/navtex/MessageStore.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>
#include <utility>

#include "telex/navtex/MessageAssembler.h"

namespace fs = std::filesystem;

namespace {
// More than any message file of ours holds; a bigger file under a message
// name is read only this far.
constexpr std::size_t kMaxFileRead = 4 * MessageAssembler::kMaxMessage;
// The index holds a line of about 50 bytes per message.
constexpr std::size_t kMaxIndexRead = 64 * 1024 * 1024;

bool ReadFile(const std::string& path, std::string& bytes, std::size_t limit) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size < 0) return false;
  bytes.assign(std::min(static_cast<std::size_t>(size), limit), '\0');
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return !in.bad();
}

bool Listed(const std::vector<IndexEntry>& entries, const std::string& name) {
  return std::any_of(entries.begin(), entries.end(),
                     [&](const IndexEntry& e) { return e.file == name; });
}
}  // namespace

MessageStore::MessageStore(std::string folder, const IClock& clock, INotifier& notifier,
                           WriteCall write)
    : folder_(std::move(folder)), clock_(clock), notifier_(notifier), write_(write) {}

std::string MessageStore::PathOf(const std::string& name) const {
  return (fs::path(folder_) / name).string();
}

bool MessageStore::Open() {
  entries_.clear();
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (!fs::is_directory(folder_, ec)) {
    notifier_.Message("Cannot use the NAVTEX message folder " + folder_ + ": " +
                      (ec ? ec.message() : "it is not a folder"));
    return false;
  }
  const bool indexOk = ReadIndex();
  const std::size_t listed = entries_.size();
  TakeInUnlisted();
  if (!indexOk || entries_.size() != listed) WriteIndex();
  return true;
}

// False when the index has to be written afresh.
bool MessageStore::ReadIndex() {
  const std::string path = PathOf(kIndexFileName);
  std::error_code ec;
  if (!fs::exists(path, ec)) return !ec;
  std::string text;
  std::string error;
  if (!ReadFile(path, text, kMaxIndexRead)) {
    error = "it cannot be read";
  } else if (ParseIndex(text, entries_, error)) {
    return true;
  }
  notifier_.Message("The NAVTEX message index " + path + " is damaged (" + error +
                    "); it is rebuilt from the message files.");
  return false;
}

// Message files are taken in by name order, which is time order for each
// identity, so the latest copy of an identity is the one remembered.
void MessageStore::TakeInUnlisted() {
  std::set<std::string> listed;
  for (const IndexEntry& e : entries_) listed.insert(e.file);
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    IndexEntry e;
    std::string text;
    if (!ParseMessageFileName(name, e.id, e.received) || listed.count(name) != 0 ||
        !ReadFile(PathOf(name), text, kMaxFileRead))
      continue;
    e.errors = CountErrors(text);
    e.file = name;
    entries_.push_back(std::move(e));
  }
}

Decision MessageStore::Take(const NavtexMessage& message) {
  const std::time_t now = clock_.Now();
  const ErrorCount errors = CountErrors(message.text);
  const Decision decision = Decide(entries_, message.id, errors, now);
  IndexEntry fresh{message.id, now, errors, 1, ""};
  if (decision.outcome == Outcome::kNew) {
    if (!WriteMessage(message, fresh)) fresh.file.clear();
    entries_.push_back(std::move(fresh));
    WriteIndex();
    return decision;
  }
  IndexEntry& kept = entries_[static_cast<std::size_t>(decision.entry)];
  fresh.copies = kept.copies + 1;
  std::string replaced;
  if (decision.keepCopy && WriteMessage(message, fresh)) {
    replaced = std::exchange(kept, std::move(fresh)).file;
  } else {
    kept.copies += 1;
  }
  // The copy it replaces goes only once the index no longer names it.
  std::error_code ec;
  if (WriteIndex() && !replaced.empty()) fs::remove(PathOf(replaced), ec);
  return decision;
}

bool MessageStore::WriteMessage(const NavtexMessage& message, IndexEntry& entry) {
  std::error_code ec;
  for (int variant = 1;; ++variant) {
    entry.file = MessageFileName(message.id, entry.received, variant);
    if (!fs::exists(PathOf(entry.file), ec) && !Listed(entries_, entry.file)) break;
  }
  return Write(entry.file, message.text);
}

bool MessageStore::WriteIndex() {
  return Write(kIndexFileName, FormatIndex(entries_));
}

bool MessageStore::Write(const std::string& name, const std::string& bytes) {
  const std::string path = PathOf(name);
  const FileWriteResult result = write_ ? WriteWholeFile(path, bytes.data(), bytes.size(), write_)
                                        : WriteWholeFile(path, bytes.data(), bytes.size());
  if (!result.ok) {
    notifier_.Message("Cannot write " + path + ": " + result.reason);
    ++failedWrites_;
  }
  return result.ok;
}

std::string MessageStore::ReadMessage(const IndexEntry& entry) const {
  std::string text;
  if (!ReadFile(PathOf(entry.file), text, kMaxFileRead)) text.clear();
  return text;
}
