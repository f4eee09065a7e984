#pragma once
// The message store: a folder holding each accepted message as a text file
// of its own (named by identity and UTC time of reception) and the index.
// Every file goes through WriteWholeFile, so a power cut at any moment
// leaves the previous or the new file, never a torn one. A message file is
// written before the index names it; a file the index does not name (the
// cut came between the two writes) is taken in when the store is opened. A
// damaged index is reported and rebuilt from the message files; only the
// copies counted are lost then.

#include <string>
#include <vector>

#include "common/Clock.h"
#include "common/FileWrite.h"
#include "common/Notifier.h"
#include "telex/navtex/MessageIndex.h"
#include "telex/navtex/MessageMemory.h"

inline constexpr const char* kIndexFileName = "index.txt";

class MessageStore {
 public:
  // `write` stands in for the system's write() (tests make it fail).
  MessageStore(std::string folder, const IClock& clock, INotifier& notifier,
               WriteCall write = nullptr);

  // Creates the folder if need be and reads what it holds. False, after
  // telling the user why, when the folder cannot be used.
  bool Open();

  // Files an accepted message: decides whether it is new, a repeat or
  // another copy, and writes what changed. A write that fails is reported;
  // the message is then remembered for this run only.
  Decision Take(const NavtexMessage& message);

  // In the order stored.
  const std::vector<IndexEntry>& Entries() const { return entries_; }
  std::string ReadMessage(const IndexEntry& entry) const;
  const std::string& Folder() const { return folder_; }
  // Message and index writes that failed since the store was made.
  int FailedWrites() const { return failedWrites_; }

 private:
  bool ReadIndex();
  void TakeInUnlisted();
  bool WriteMessage(const NavtexMessage& message, IndexEntry& entry);
  bool WriteIndex();
  bool Write(const std::string& name, const std::string& bytes);
  std::string PathOf(const std::string& name) const;

  std::string folder_;
  const IClock& clock_;
  INotifier& notifier_;
  WriteCall write_;
  std::vector<IndexEntry> entries_;
  int failedWrites_ = 0;
};
