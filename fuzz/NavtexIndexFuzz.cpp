// Any bytes as the NAVTEX message store's index file, read as the store
// reads it on opening. What must hold:
// - an index that reads writes back byte for byte;
// - every entry's file name gives back its identity;
// - the store always opens; a damaged index is rebuilt, and the index then
//   on disk reads back as the store's entries.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "support/Require.h"
#include "support/ScratchFolder.h"
#include "telex/navtex/MessageStore.h"

namespace {

class FixedClock : public IClock {
 public:
  std::time_t Now() const override { return 1'797'336'000; }
};

void CheckParse(std::string_view text) {
  std::vector<IndexEntry> entries;
  std::string error;
  if (!ParseIndex(text, entries, error)) {
    Require(entries.empty() && !error.empty(), "a refused index gives a reason and no entries");
    return;
  }
  Require(FormatIndex(entries) == text, "an index that reads writes back byte for byte");
  for (const IndexEntry& e : entries) {
    NavtexIdentity id;
    std::time_t received = 0;
    Require(ParseMessageFileName(e.file, id, received) && id == e.id,
            "an entry's file name gives its identity");
  }
}

void CheckStore(std::string_view text) {
  const std::string folder = ScratchFolder() + "/navtex-index";
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  std::filesystem::create_directories(folder, ec);
  std::ofstream(folder + "/" + kIndexFileName, std::ios::binary)
      .write(text.data(), static_cast<std::streamsize>(text.size()));
  FixedClock clock;
  SilentNotifier notifier;
  MessageStore store(folder, clock, notifier);
  Require(store.Open(), "the store opens whatever the index holds");
  std::ifstream in(folder + "/" + kIndexFileName, std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(in)), {});
  std::vector<IndexEntry> entries;
  std::string error;
  Require(ParseIndex(written, entries, error), "the index on disk reads after opening");
  Require(entries == store.Entries(), "the index on disk reads back as the store's entries");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckParse(text);
  CheckStore(text);
  return 0;
}
