#pragma once
// The FSK demodulator under the telex and NAVTEX decoders. It finds the two
// tones by itself from an averaged spectrum of the audio, then correlates
// every sample with reference oscillators on both tones and writes one
// discriminator byte per sample: 40 while the lower tone is stronger (or no
// tones are known), 232 while the higher tone is. Full blocks of 2560 bytes
// go to the client, which runs the active character decoder.
//
// Acquisition state lives in `governer`: 1 to 8 accumulate the spectrum, 9
// is the first averaged pass, 10 the set-up on the first valid tone pair,
// 11 and up decoding. Any pass without a valid pair starts again at 1.

#include <array>

#include "audio/CFFT.h"
#include "common/Drawing.h"

inline constexpr int kDetectSize = 16384;      // samples per spectrum pass
inline constexpr int kSpectrumBins = 4096;     // bins kept in the averaged spectrum
inline constexpr int kPeakCount = 256;         // peaks taken out of it per pass
inline constexpr int kCorrelatorLength = 200;  // samples the tone energies integrate
inline constexpr int kDiscriminatorBlock = 2560;

class IFskClient {
 public:
  virtual ~IFskClient() = default;
  // The first valid tone pair has just been set up: the character decoders
  // start afresh.
  virtual void OnDecoderReset() = 0;
  // A full block of discriminator bytes.
  virtual void OnBlock(unsigned char* block, int length) = 0;
};

class CFskDemodulator {
 public:
  CFskDemodulator(CFFT& fft, IDrawSurface& spectrum, IFskClient& client);

  // The demodulator's share of a telex or NAVTEX start.
  void Start();
  // Averaged spectrum cleared, tones forgotten, no discriminator output until
  // a new pair is found.
  void RestartAcquisition();

  // One audio sample at 22,050 samples per second.
  void ProcessSample(int s) {
    detect[circbuffer] = s;
    if (governer > 9) Correlate(s);
    if (testex > 8000) {
      SpectrumPass();
      DrawSpectrum();
    }
    testex += 1;
    if (governer > 8) AppendDiscriminatorByte();
    circbuffer = (circbuffer + 1) & (kDetectSize - 1);
    if (outsize >= kDiscriminatorBlock) {
      client_.OnBlock(abIn.data(), kDiscriminatorBlock);
      outsize = 0;
    }
  }

  // Sample intake.
  std::array<double, kDetectSize> detect{};
  int circbuffer = 0;
  int testex = 0;
  bool bReady = false;

  // Tone acquisition.
  std::array<double, kDetectSize> fftB{};
  std::array<double, kSpectrumBins> outAvg{};
  int governer = 1;
  std::array<double, kPeakCount> PeakVal{};
  std::array<int, kPeakCount> PeakInd{};
  int imark = 0;   // lower tone, as an outAvg index
  int ispace = 0;  // higher tone

  // Tone correlator.
  double Theta1 = 0;  // higher tone, radians per sample
  double Theta2 = 0;  // lower tone
  std::array<double, kDetectSize> SIN_TAB1{}, COS_TAB1{}, SIN_TAB2{}, COS_TAB2{};
  int J = 0;
  std::array<double, kCorrelatorLength> Re1{}, Im1{}, Re2{}, Im2{};
  int jInd = 0;
  int N = 0;
  double Re1Sum = 0, Im1Sum = 0, Re2Sum = 0, Im2Sum = 0;
  double MagDelt = 0;
  int M = 64;
  double FreqOut = 0;
  int wkfreq = 0;  // 1600 lower tone stronger, 2200 higher, 0 no tones

  // Discriminator output.
  std::array<unsigned char, kDiscriminatorBlock + 1> abIn{};
  int outsize = 0;

  // Takes the 256 largest entries of the averaged spectrum (outAvg[750..4095])
  // into PeakVal and PeakInd, largest first, and zeroes them there.
  void FindPeaks();

 private:
  void Correlate(int s) {
    const double Re1In = s * COS_TAB1[J];
    const double Im1In = s * SIN_TAB1[J];
    const double Re2In = s * COS_TAB2[J];
    const double Im2In = s * SIN_TAB2[J];
    J = (J + 1) % kDetectSize;
    Slide(Re1Sum, Re1, Re1In);
    Slide(Im1Sum, Im1, Im1In);
    Slide(Re2Sum, Re2, Re2In);
    Slide(Im2Sum, Im2, Im2In);
    jInd += 1;
    if (jInd > N) jInd = 0;
    const double Mag1 = Re1Sum * Re1Sum + Im1Sum * Im1Sum;
    const double Mag2 = Re2Sum * Re2Sum + Im2Sum * Im2Sum;
    MagDelt += ((Mag2 - Mag1) - MagDelt) / M;
    FreqOut = MagDelt >= 0 ? 1 : -1;
    wkfreq = FreqOut >= 0 ? 1600 : 2200;
  }
  // A moving sum over the ring: the new product comes in, the oldest leaves.
  void Slide(double& sum, std::array<double, kCorrelatorLength>& ring, double product) {
    sum += product;
    sum -= ring[jInd];
    ring[jInd] = product;
  }
  void AppendDiscriminatorByte() {
    double v = (wkfreq - 1600) / 3.125;
    if (v < 0) v = 0;
    if (v > 255) v = 255;
    v += 40;
    abIn[outsize] = static_cast<unsigned char>(static_cast<int>(v));
    outsize += 1;
  }

  void SpectrumPass();
  double Magnitude(int bin) const;
  void AverageSpectrum();
  void ChooseTones();
  bool TonePairValid() const;
  void SetUpCorrelator();
  void DrawSpectrum();

  std::array<int, kSpectrumBins> candidates_{};  // FindPeaks' working list
  CFFT& fft_;
  IDrawSurface& spectrum_;
  IFskClient& client_;
};
