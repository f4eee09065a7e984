#pragma once
// Recorders for the telex engines' outside world, a rig that wires one
// receiver to them, and builders of discriminator-byte and bit streams.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "audio/CFFT.h"
#include "common/Drawing.h"
#include "siggen/Ita2.h"
#include "siggen/NavtexBroadcast.h"
#include "siggen/SitorCode.h"
#include "telex/TelexReceiver.h"

struct DrawCall {
  enum class Kind { Pen, DefaultPen, Rectangle, Line, Text };
  Kind kind;
  Rgb colour{};
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::string text;
};

// Keeps every call while `keep` is set, else only counts them (long
// decodes draw hundreds of thousands of lines).
class RecordingSurface : public IDrawSurface {
 public:
  void ClientSize(int& width, int& height) const override {
    width = width_;
    height = height_;
  }
  void SetClientSize(int width, int height) override {
    width_ = width;
    height_ = height;
  }
  void SetPen(Rgb colour, int) override { Add({DrawCall::Kind::Pen, colour, 0, 0, 0, 0, {}}); }
  void DefaultPenAndBrush() override { Add({DrawCall::Kind::DefaultPen, {}, 0, 0, 0, 0, {}}); }
  void Rectangle(int x, int y, int w, int h) override {
    Add({DrawCall::Kind::Rectangle, {}, x, y, w, h, {}});
  }
  void Line(int x1, int y1, int x2, int y2) override {
    Add({DrawCall::Kind::Line, {}, x1, y1, x2, y2, {}});
  }
  void Text(const std::string& text, int x, int y) override {
    Add({DrawCall::Kind::Text, {}, x, y, 0, 0, text});
  }
  void ScaledImage(const uint8_t*, int, int, int, int, int, int, int, int) override {}

  // Lines with the pen colour they were drawn in.
  std::vector<std::pair<Rgb, DrawCall>> LinesWithColour() const {
    std::vector<std::pair<Rgb, DrawCall>> lines;
    Rgb pen{};
    for (const DrawCall& c : calls) {
      if (c.kind == DrawCall::Kind::Pen) pen = c.colour;
      if (c.kind == DrawCall::Kind::DefaultPen) pen = Rgb{};
      if (c.kind == DrawCall::Kind::Line) lines.emplace_back(pen, c);
    }
    return lines;
  }

  bool keep = true;
  long count = 0;
  std::vector<DrawCall> calls;

 private:
  void Add(DrawCall call) {
    ++count;
    if (keep) calls.push_back(std::move(call));
  }
  int width_ = 0, height_ = 0;
};

class TextRecorder : public ITelexCharSink {
 public:
  void PutChar(unsigned char c) override { text.push_back(static_cast<char>(c)); }
  std::string text;
};

class StatusRecorder : public ITelexStatusSink {
 public:
  void SetStatus(int index, const std::string& text) override {
    history.emplace_back(index, text);
    if (index >= 0 && index < 2) field[index] = text;
  }
  int Count(const std::string& text) const {
    int n = 0;
    for (const auto& h : history) n += h.second == text;
    return n;
  }
  std::string field[2];
  std::vector<std::pair<int, std::string>> history;
};

class HostRecorder : public ITelexHost {
 public:
  void TerminateReception() override { ++terminations; }
  int terminations = 0;
};

// One receiver and everything it talks to. Large (the FFT and the
// demodulator's tables): make it with MakeRig().
struct TelexRig {
  CFFT fft;
  RecordingSurface spectrum;
  RecordingSurface scope;
  TextRecorder chars;
  StatusRecorder status;
  HostRecorder host;
  CTelexReceiver receiver{fft, {spectrum, scope}, {chars, status, host}};

  const std::string& text() const { return receiver.tlxbuffer(); }
  void Quiet() { spectrum.keep = scope.keep = false; }
};

inline std::unique_ptr<TelexRig> MakeRig() {
  return std::make_unique<TelexRig>();
}

// Discriminator bytes as the demodulator writes them.
inline constexpr unsigned char kLowerToneByte = 40;
inline constexpr unsigned char kHigherToneByte = 232;

// Runs of discriminator bytes of fractional length: the fraction is carried
// into the next run, as a real bit clock would.
class ByteStream {
 public:
  void Hold(unsigned char level, double samples) {
    carry_ += samples;
    while (carry_ >= 1.0) {
      bytes.push_back(level);
      carry_ -= 1.0;
    }
  }
  std::vector<unsigned char> bytes;

 private:
  double carry_ = 0;
};

// A start-stop character of five data bits, first bit most significant, mark
// on the higher tone (the receiver's "Invert" as it starts).
inline void AppendTelexCharacter(ByteStream& s, std::uint8_t code, double samplesPerBit,
                                 bool markHigh = true) {
  const unsigned char mark = markHigh ? kHigherToneByte : kLowerToneByte;
  const unsigned char space = markHigh ? kLowerToneByte : kHigherToneByte;
  s.Hold(space, samplesPerBit);
  for (int i = 4; i >= 0; --i) s.Hold(((code >> i) & 1) ? mark : space, samplesPerBit);
  s.Hold(mark, 1.5 * samplesPerBit);
}

// Seven bits a code, the first bit the most significant.
inline std::vector<char> SitorBits(const std::vector<std::uint8_t>& codes) {
  std::vector<char> bits;
  for (std::uint8_t code : codes)
    for (int i = 6; i >= 0; --i) bits.push_back(static_cast<char>((code >> i) & 1));
  return bits;
}

// The 7-unit codes of a text as a NAVTEX transmitter sends them in DX.
inline std::vector<std::uint8_t> SitorCodes(const std::string& text) {
  std::vector<std::uint8_t> ita2Codes, codes;
  std::string error;
  siggen::ita2::Encode(text, false, ita2Codes, error);
  for (std::uint8_t c : ita2Codes) codes.push_back(siggen::sitor::FromIta2(c));
  return codes;
}

// DX and RX slots of a FEC transmission of `dx`: phasing pairs (51 in DX,
// 120 in RX) before, idle and phasing after.
struct FecSlots {
  FecSlots(const std::vector<std::uint8_t>& dx, int phasing, int tail)
      : phasingPairs(phasing), slots(siggen::InterleaveFec(dx, phasing, tail)) {}
  std::uint8_t& Dx(int i) { return slots[static_cast<std::size_t>(2 * (phasingPairs + i))]; }
  std::uint8_t& Rx(int i) { return slots[static_cast<std::size_t>(2 * (phasingPairs + i) + 5)]; }
  int phasingPairs;
  std::vector<std::uint8_t> slots;
};

// A NAVTEX receiver whose tones have been found, fed bit by bit past the
// bit clock.
struct BitFed {
  BitFed() {
    rig->receiver.StartNavtex(false);
    rig->receiver.demodulator.governer = 11;
    rig->receiver.DecoderReset();
  }
  void Feed(const std::vector<char>& bits) {
    for (char b : bits) navtex().ProcessFEC(b);
  }
  CNavtexDecoder& navtex() { return rig->receiver.navtex; }
  std::unique_ptr<TelexRig> rig = MakeRig();
};
