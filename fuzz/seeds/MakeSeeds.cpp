// Writes the binary seed inputs of the fuzz targets into <corpus>/<target>/:
//   fuzz_make_seeds fuzz/corpus
// Each is small and valid (or cut short on purpose), so a run starts from
// inputs that reach deep into its parser. The text seeds are kept by hand.

#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fax/FaxPictureFile.h"
#include "siggen/Ita2.h"
#include "siggen/NavtexBroadcast.h"
#include "siggen/SitorCode.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

void Save(const fs::path& path, const Bytes& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

std::vector<short> Tone(int frames, int channels, double cyclesPerFrame) {
  std::vector<short> samples;
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      samples.push_back(static_cast<short>(12000 * std::sin(cyclesPerFrame * (i + c) * 6.2832)));
  return samples;
}

void WriteAudio(const fs::path& path, int format, int rate, int channels,
                const std::vector<short>& samples) {
  fs::create_directories(path.parent_path());
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (file == nullptr) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), sf_strerror(nullptr));
    return;
  }
  sf_writef_short(file, samples.data(), static_cast<sf_count_t>(samples.size()) / channels);
  sf_close(file);
}

void AudioSeeds(const fs::path& dir) {
  WriteAudio(dir / "pcm16-mono-44100.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1,
             Tone(300, 1, 0.02));
  WriteAudio(dir / "pcm16-stereo-22050.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 2,
             Tone(200, 2, 0.05));
  WriteAudio(dir / "float-mono-48000.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 48000, 1,
             Tone(200, 1, 0.03));
  WriteAudio(dir / "ima-adpcm-mono-8000.wav", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 8000, 1,
             Tone(600, 1, 0.1));
  WriteAudio(dir / "pcm16-mono-11025.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 11025, 1,
             Tone(200, 1, 0.07));
  WriteAudio(dir / "ulaw-mono-8000.au", SF_FORMAT_AU | SF_FORMAT_ULAW, 8000, 1, Tone(200, 1, 0.1));
  WriteAudio(dir / "pcm16-mono-44100.caf", SF_FORMAT_CAF | SF_FORMAT_PCM_16, 44100, 1,
             Tone(100, 1, 0.02));
  // Constant audio compresses to almost nothing: two blocks and more of
  // capture from a few hundred bytes.
  WriteAudio(dir / "constant-mono-44100.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 44100, 1,
             std::vector<short>(200000, 1000));
  WriteAudio(dir / "tone-mono-16000.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 16000, 1,
             Tone(300, 1, 0.05));
  // A recording cut short: its header claims more than it holds.
  WriteAudio(dir / "cut.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1, Tone(400, 1, 0.02));
  fs::resize_file(dir / "cut.wav", 44 + 300);
}

// Two header bytes (repeat count less one, pipe piece selector), then the stream.
void RawStreamSeeds(const fs::path& dir) {
  Bytes once{0, 0};
  for (short s : Tone(100, 1, 0.02)) {
    once.push_back(static_cast<std::uint8_t>(s & 0xff));
    once.push_back(static_cast<std::uint8_t>((s >> 8) & 0xff));
  }
  Save(dir / "memory-file", once);
  Bytes piped = once;
  piped[1] = 3;
  piped.push_back(0x7f);  // an odd last byte
  Save(dir / "pipe-odd-length", piped);
  Bytes blocks{200, 5};
  blocks.insert(blocks.end(), 1000, 0x80);  // 201 copies: more than a block
  Save(dir / "pipe-two-blocks", blocks);
}

void PictureSeeds(const fs::path& dir) {
  fs::create_directories(dir);
  FaxImage image;
  image.Create(5, 6);
  for (std::size_t i = 0; i < image.rgb.size(); ++i)
    image.rgb[i] = static_cast<std::uint8_t>(i * 7);
  std::string message;
  if (!WriteBmp((dir / "received.bmp").string(), image, 6, message))
    std::fprintf(stderr, "%s\n", message.c_str());
}

void PgmSeeds(const fs::path& dir) {
  const std::string header = "P5\n# a comment\n3 2\n255\n";
  Bytes pgm(header.begin(), header.end());
  for (std::uint8_t v : {0, 50, 100, 150, 200, 250}) pgm.push_back(v);
  Save(dir / "three-by-two.pgm", pgm);
}

// Discriminator bytes as the demodulator writes them (40 lower tone, 232
// higher), the fraction of a bit carried on.
struct ByteStream {
  Bytes bytes;
  double carry = 0;
  void Hold(std::uint8_t level, double samples) {
    for (carry += samples; carry >= 1.0; carry -= 1.0) bytes.push_back(level);
  }
};

std::vector<std::uint8_t> Ita2(const std::string& text) {
  std::vector<std::uint8_t> codes;
  std::string error;
  siggen::ita2::Encode(text, false, codes, error);
  return codes;
}

// The first byte picks the decoder input (0 telex samples, 1 NAVTEX samples, 2 NAVTEX bits).
void TextDecoderSeeds(const fs::path& dir) {
  constexpr double kTelexBit = 220.5;  // 100 baud at 22,050 samples a second
  ByteStream telex;
  telex.bytes.push_back(0);
  for (std::uint8_t code : Ita2("RYRY CQ")) {
    telex.Hold(40, kTelexBit);  // start bit (space, the lower tone)
    for (int bit = 4; bit >= 0; --bit) telex.Hold((code >> bit) & 1 ? 232 : 40, kTelexBit);
    telex.Hold(232, 1.5 * kTelexBit);
  }
  Save(dir / "telex-samples", telex.bytes);

  std::vector<std::uint8_t> dx;
  for (std::uint8_t code : Ita2("ZCZC")) dx.push_back(siggen::sitor::FromIta2(code));
  const std::vector<std::uint8_t> slots = siggen::InterleaveFec(dx, 4, 2);
  Bytes bits{2};
  ByteStream samples;
  samples.bytes.push_back(1);
  for (std::uint8_t code : slots)
    for (int bit = 6; bit >= 0; --bit) {
      bits.push_back((code >> bit) & 1);
      samples.Hold((code >> bit) & 1 ? 232 : 40, 220.5);
    }
  Save(dir / "navtex-bits", bits);
  Save(dir / "navtex-samples", samples.bytes);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS-FOLDER\n", argv[0]);
    return 2;
  }
  const fs::path corpus = argv[1];
  AudioSeeds(corpus / "audio_file");
  RawStreamSeeds(corpus / "raw_stream");
  PictureSeeds(corpus / "picture_file");
  PgmSeeds(corpus / "pgm_picture");
  TextDecoderSeeds(corpus / "text_decoders");
  return 0;
}
