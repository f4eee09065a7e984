// Any bytes into the telex and NAVTEX decoders where they take bytes: the
// discriminator stream of each (what the FSK demodulator writes), and the
// NAVTEX decoder's bit input past its bit clock (one bit a byte, lowest bit).
// The input's first byte picks which of the three; the rest is the stream.
// What must hold:
// - every printed byte is one of the decoder's characters (its tables, and
//   carriage return and line feed for NAVTEX);
// - the window is given exactly the text that is kept for saving;
// - no more text than the input can carry: a telex character takes at least
//   six discriminator samples (a start sample and five data bits), a NAVTEX
//   character a DX and an RX code of seven bits each, and its bit clock
//   takes at most one bit a sample;
// - decoding never ends the reception (only the capture does that).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "audio/CFFT.h"
#include "common/NullDrawSurface.h"
#include "support/Require.h"
#include "telex/BaudotTable.h"
#include "telex/SitorTables.h"
#include "telex/TelexReceiver.h"

namespace {

enum class Feed { TelexSamples, NavtexSamples, NavtexBits, Count };

constexpr int kGovernerDecoding = 10;  // above 9: tones found, NAVTEX bits are taken

class TextRecorder : public ITelexCharSink {
 public:
  void PutChar(unsigned char c) override { text.push_back(static_cast<char>(c)); }
  std::string text;
};

class QuietStatus : public ITelexStatusSink {
 public:
  void SetStatus(int, const std::string&) override {}
};

class HostRecorder : public ITelexHost {
 public:
  void TerminateReception() override { ++terminations; }
  int terminations = 0;
};

// Large (the FFT's and the demodulator's tables): made once per input on the heap.
struct Rig {
  CFFT fft;
  NullDrawSurface spectrum, scope;
  TextRecorder chars;
  QuietStatus status;
  HostRecorder host;
  CTelexReceiver receiver{fft, {spectrum, scope}, {chars, status, host}};
};

const std::set<unsigned char>& TelexAlphabet() {
  static const std::set<unsigned char> alphabet = [] {
    const BaudotTable table = MakeBaudotTable();
    return std::set<unsigned char>(table.begin(), table.end());
  }();
  return alphabet;
}

const std::set<unsigned char>& NavtexAlphabet() {
  static const std::set<unsigned char> alphabet = [] {
    const SitorTables tables = MakeSitorTables();
    std::set<unsigned char> all{10, 13};
    for (const SitorTable* t : {&tables.feclo, &tables.fechi, &tables.fecsm})
      all.insert(t->begin(), t->end());
    return all;
  }();
  return alphabet;
}

void Decode(Rig& rig, Feed feed, std::vector<unsigned char>& stream) {
  CTelexReceiver& receiver = rig.receiver;
  if (feed == Feed::TelexSamples) {
    receiver.StartTelex();
    receiver.Telex(stream.data(), static_cast<int>(stream.size()));
    return;
  }
  receiver.StartNavtex(false);
  receiver.demodulator.governer = kGovernerDecoding;
  if (feed == Feed::NavtexSamples) {
    receiver.navtex.Navtex(stream.data(), static_cast<int>(stream.size()));
    return;
  }
  for (unsigned char byte : stream) receiver.navtex.ProcessFEC(static_cast<char>(byte & 1));
}

std::size_t MostCharacters(Feed feed, std::size_t streamBytes) {
  return feed == Feed::TelexSamples ? streamBytes / 6 : streamBytes / 14 + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto feed = static_cast<Feed>(data[0] % static_cast<int>(Feed::Count));
  std::vector<unsigned char> stream(data + 1, data + size);
  auto rig = std::make_unique<Rig>();
  Decode(*rig, feed, stream);

  const std::string& text = rig->receiver.tlxbuffer();
  const auto& alphabet = feed == Feed::TelexSamples ? TelexAlphabet() : NavtexAlphabet();
  for (char c : text)
    Require(alphabet.count(static_cast<unsigned char>(c)) == 1, "only the decoder's characters");
  Require(rig->chars.text == text, "the window gets exactly the text kept for saving");
  Require(text.size() <= MostCharacters(feed, stream.size()),
          "no more text than the input carries");
  Require(rig->host.terminations == 0, "decoding never ends the reception");
  return 0;
}
