#pragma once
// The fax FM demodulator: measures the audio tone by timing zero crossings
// and emits one pixel (255 = 1600 Hz and below ... 0 = about 2397 Hz and
// above) every time the sample count passes the pixel clock. Pixels go to
// the line decoder in blocks of 2560.
//
// Owned by reception control, which calls PLL() on every reception tick
// while a fax reception runs and ResetForReception() when one starts.
// Members are public and named as the rest of the receiver knows them.

#include <string>

#include "audio/CSoundIn.h"
#include "fax/FaxHost.h"
#include "fax/PixelSink.h"
#include "fax/SpectrumSink.h"

class CFaxDemodulator {
 public:
  static constexpr int kRingSize = 16384;  // detect/detout, a power of two
  static constexpr int kBlockPixels = 2560;

  // `spectrum` may be null (no monitor); it can be changed later through
  // SetSpectrumSink().
  CFaxDemodulator(CSoundIn& sc, IFaxHost& host, IPixelSink& decoder,
                  ISpectrumSink* spectrum = nullptr);
  CFaxDemodulator(const CFaxDemodulator&) = delete;
  CFaxDemodulator& operator=(const CFaxDemodulator&) = delete;

  // The values a fax reception starts from. NewFreq and the ring entries
  // beyond the first 200 carry over from the previous reception.
  void ResetForReception();

  // Demodulates everything waiting in the sample ring. A tick that converts
  // a new capture block only marks the ring ready; its samples are read on
  // the next tick.
  void PLL();

  void SetSpectrumSink(ISpectrumSink* spectrum) { spectrum_ = spectrum; }

  // The pixel clock step in samples per pixel x 1,000,000, in single
  // precision, for the current skew, source and speed.
  float PixelStep() const;

  double detect[kRingSize] = {};  // raw samples, signed 16-bit values
  double detout[kRingSize] = {};  // band-pass filter output for the same samples
  int circbuffer = 0;
  bool bFilter = false;  // take crossings from detout instead of detect
  double SampCount = 0;
  double NewPosZero = 0, OldPosZero = 0;
  double NewNegZero = 0, OldNegZero = 0;
  double MinPeriod = 6.0, MaxPeriod = 19.0;  // accepted periods, exclusive, in samples
  double SampFreq = 22050.0;
  double NewFreq = 0;   // current tone estimate in hertz
  double NextSamp = 0;  // sample time of the next pixel
  int skew = 8672620;   // samples per pixel x 1,000,000 ("SSkew")
  int fudge = 0;
  std::string speed = "120";  // lines per minute: "60", "90", "120", "240"
  unsigned char abIn[kBlockPixels + 1] = {};
  int outsize = 0;
  bool bReady = false;  // a converted block is in the ring

 private:
  // `speed` as the pixel step needs it; looked up once a tick, since only a
  // command between ticks can change it.
  enum class SpeedFactor { One, Double, FourThirds };
  static SpeedFactor SpeedFactorOf(const std::string& lpm);
  float StepFor(SpeedFactor factor) const;

  void Demodulate(int sample);
  void TakeCrossing(double& newZero, double& oldZero, double prev, double cur);
  void EmitPixel();
  void HandOnBlock();

  CSoundIn& sc_;
  IFaxHost& host_;
  IPixelSink& decoder_;
  ISpectrumSink* spectrum_;
  SpeedFactor speedFactor_ = SpeedFactor::One;
};
