#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "SignalTestSupport.h"
#include "siggen/GaussianNoise.h"
#include "siggen/NavtexBroadcast.h"
#include "siggen/TelexBroadcast.h"
#include "siggen/WavFileSink.h"

namespace {
constexpr int kRate = 44100;

class SteadyTone : public siggen::FrequencyPlan {
 public:
  SteadyTone(double hz, double seconds) : hz_(hz), seconds_(seconds) {}
  double Duration() const override { return seconds_; }
  double FrequencyAt(double) const override { return hz_; }
  double HighestFrequency() const override { return hz_; }

 private:
  double hz_, seconds_;
};

void WriteWav(const std::string& path, const std::vector<std::int16_t>& samples) {
  siggen::WavFileSink sink;
  ASSERT_TRUE(sink.Open(path, kRate)) << sink.Error();
  ASSERT_TRUE(sink.Write(samples.data(), samples.size())) << sink.Error();
  ASSERT_TRUE(sink.Close()) << sink.Error();
}

std::vector<std::int16_t> Noise(double seconds) {
  siggen::GaussianNoise noise(7);
  std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * kRate));
  for (auto& s : samples)
    s = static_cast<std::int16_t>(std::clamp(noise.Next() * 6000, -32767.0, 32767.0));
  return samples;
}

// Every byte a decoder can print comes from its character tables.
std::set<unsigned char> TelexAlphabet() {
  const BaudotTable t = MakeBaudotTable();
  return {t.begin(), t.end()};
}
std::set<unsigned char> NavtexAlphabet() {
  const SitorTables t = MakeSitorTables();
  std::set<unsigned char> a{10, 13};
  for (const SitorTable* table : {&t.feclo, &t.fechi, &t.fecsm})
    a.insert(table->begin(), table->end());
  return a;
}

void ExpectOnly(const std::string& text, const std::set<unsigned char>& alphabet,
                const char* what) {
  for (char c : text)
    EXPECT_TRUE(alphabet.count(static_cast<unsigned char>(c))) << what << ": " << int(c);
}

std::unique_ptr<TelexRig> Start(bool navtex) {
  auto rig = MakeRig();
  rig->Quiet();
  if (navtex)
    rig->receiver.StartNavtex(false);
  else
    rig->receiver.StartTelex();
  return rig;
}
}  // namespace

TEST(BadInput, SilenceAndASingleToneDecodeNothing) {
  TempWav silence, tone;
  WriteWav(silence.path(), std::vector<std::int16_t>(30 * kRate, 0));
  std::string error;
  ASSERT_TRUE(siggen::RenderToWav(SteadyTone(1800, 30), {}, tone.path(), error)) << error;
  for (bool navtex : {false, true}) {
    for (const TempWav* wav : {&silence, &tone}) {
      auto rig = Start(navtex);
      PlayFile(*rig, wav->path());
      EXPECT_EQ(rig->text(), "");
      EXPECT_LE(rig->receiver.demodulator.governer, 9) << "no tone pair";
      EXPECT_EQ(rig->host.terminations, 0);
    }
  }
}

// Noise may be taken for tones and decoded: whatever comes out is what the
// decoders print, nothing else.
TEST(BadInput, NoiseGivesOnlyCharactersOfTheDecoder) {
  TempWav wav;
  WriteWav(wav.path(), Noise(60));
  auto telex = Start(false);
  PlayFile(*telex, wav.path());
  ExpectOnly(telex->text(), TelexAlphabet(), "telex");
  EXPECT_EQ(telex->chars.text, telex->text());
  auto navtex = Start(true);
  PlayFile(*navtex, wav.path());
  ExpectOnly(navtex->text(), NavtexAlphabet(), "navtex");
  EXPECT_EQ(navtex->chars.text, navtex->text());
}

// A recording cut short (the capture pads the last block with silence)
// prints a beginning of what the whole one prints.
TEST(BadInput, ATruncatedRecordingPrintsABeginningOfTheWholeText) {
  std::string error;
  siggen::NavtexParameters np;
  auto navtex = siggen::NavtexBroadcast::Create(np, "GALE WARNING SOUTHWEST 8 TO 9 LATER.", error);
  ASSERT_TRUE(navtex) << error;
  siggen::TelexParameters tp;
  std::string text;
  for (int i = 0; i < 100; ++i) text += "RY";
  auto telex = siggen::TelexBroadcast::Create(tp, text + "\n1205 UTC GALE WARNING", error);
  ASSERT_TRUE(telex) << error;
  struct Case {
    bool navtex;
    const siggen::FrequencyPlan* plan;
  } cases[] = {{true, &*navtex}, {false, &*telex}};
  for (const Case& c : cases) {
    TempWav whole;
    ASSERT_TRUE(siggen::RenderToWav(*c.plan, {}, whole.path(), error)) << error;
    auto full = Start(c.navtex);
    PlayFile(*full, whole.path());
    ASSERT_FALSE(full->text().empty());
    for (double part : {0.3, 0.7, 0.9}) {
      TempWav cut;
      std::filesystem::copy_file(whole.path(), cut.path());
      std::filesystem::resize_file(
          cut.path(), static_cast<std::uintmax_t>(std::filesystem::file_size(whole.path()) * part));
      auto rig = Start(c.navtex);
      PlayFile(*rig, cut.path());
      const std::string& got = rig->text();
      std::size_t common = 0;
      while (common < got.size() && common < full->text().size() &&
             got[common] == full->text()[common])
        ++common;
      // What was framed across the cut (up to two telex characters) may differ.
      EXPECT_GE(common + 2, got.size()) << part << ": " << got;
      EXPECT_LE(got.size(), full->text().size()) << part;
    }
  }
}
