#pragma once
// Audio capture into the sample ring.
//
// Capture has two halves. A capture thread (PortAudio's callback, or the
// audio-file pacer) fills one of two half buffers in `datax` with a 2-second
// block of 88,200 16-bit mono frames at 44,100 Hz and marks it ready. The GUI
// thread calls CheckBuffers(), which converts a ready block into the sample
// ring (each pair of frames becomes one 16-bit sample, their mean, stored low
// byte first) and switches to the other half buffer. The demodulators read
// the ring two bytes (one sample at 22,050 samples per second) at a time.
//
// Whatever the source (the USB demodulator, any PortAudio input device, an
// audio file), everything after the half buffers is this same code.

#include <portaudio.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "common/Notifier.h"

inline constexpr int kSampleRate = 44100;           // capture frames per second
inline constexpr int kFramesPerBlock = 88200;       // one capture block, 2 seconds
inline constexpr int kBlockBytes = kFramesPerBlock * 2;
inline constexpr int kRingAllocation = 1000000;     // bytes allocated for the ring
inline constexpr int kRingLap = 900002;             // bytes used per lap of the ring

// The only record shared by the capture thread and the GUI thread. The
// capture side writes wkbuff[buffindex] and then sets buffready[buffindex]
// (release); the GUI side reads the flag (acquire), converts, clears the flag
// and flips buffindex.
struct paTestData {
  std::atomic<int> buffindex{0};
  std::atomic<bool> buffready[2] = {false, false};
  int frameIndex = 0;
  int maxFrameIndex = kSampleRate;
  int16_t* recordedSamples = nullptr;
  int16_t* wkbuff[2] = {nullptr, nullptr};
};

// Copies one block of kFramesPerBlock frames into the half buffer named by
// buffindex and marks it ready. Used by every capture source.
void DeliverBlock(paTestData& data, const int16_t* frames);

struct CaptureConfig {
  enum class Kind { Demodulator, Device, File, Stream };
  Kind kind = Kind::Demodulator;
  std::string usbId = "1209:5747";     // demodulator: vendor:product, 4 hex digits each
  std::string procRoot = "/proc/asound";
  std::string deviceName;              // Device: part of a PortAudio input device's name
  std::string filePath;                // File: any format libsndfile reads
  int streamFd = -1;                   // Stream: raw s16le mono 44,100 Hz (e.g. stdin)
  bool paced = true;                   // File/Stream: real time on a thread, else PumpBlock()
  int blockPeriodMs = 2000;            // File/Stream, paced: wall time between two blocks
  int closeWaitMs = 2000;              // the pause after aborting the stream

  bool operator==(const CaptureConfig&) const = default;
};

// Reads whole capture blocks from a file or stream (resampled to 44,100 Hz
// mono 16-bit); the last partial block is padded with silence.
class BlockReader;

class CSoundIn {
 public:
  explicit CSoundIn(INotifier& notifier);
  virtual ~CSoundIn();
  CSoundIn(const CSoundIn&) = delete;
  CSoundIn& operator=(const CSoundIn&) = delete;

  // Takes effect at the next Open(), which then reads a file or stream from
  // its start. Otherwise each Open() continues a file or stream where the
  // previous capture stopped (a recording stands in for a receiver's audio),
  // and one that has run out starts again.
  void Configure(const CaptureConfig& config);
  const CaptureConfig& Config() const { return config_; }

  // Starts capture from the configured source with an empty ring (closing
  // any capture still open first). A failed Open has shown its message,
  // where there is one, and holds nothing that needs a Close(). Only the
  // demodulator and device sources use PortAudio.
  bool Open();
  // Stops capture; does nothing when nothing is open. Device sources abort
  // the stream and wait closeWaitMs before closing it; file and stream
  // sources stop their pacing thread at once.
  void Close();
  bool CheckBuffers();
  bool FindHID();

  // Unpaced file or stream sources: hands the next block to the half buffers
  // at once. False when the input has ended (nothing was delivered).
  bool PumpBlock();
  // True once an unpaced source has delivered its last block.
  bool InputEnded() const;
  // True when that source ended early: a read error, a file shorter than its
  // header says, or an input with no audio at all. The message has been
  // shown ("Could not read the audio file <path>: <reason>").
  bool InputFailed() const;

  // The USB demodulator's sample clock runs about 0.69 % fast and the
  // default pixel clock is calibrated to it; other sources are true 44.1 kHz.
  bool IsDemodulator() const { return config_.kind == CaptureConfig::Kind::Demodulator; }
  // Added to the "SSkew" value to get samples per pixel x 1e6 for this source.
  long ClockOffset() const { return IsDemodulator() ? 0 : 8613281L - 8672620L; }

  // Reader side of the ring (the demodulators).
  bool HasUnread() const { return rifcounter3 < rifcounter4; }
  // Two ring bytes, low byte first, as a signed 16-bit sample; advances the
  // reader and wraps it exactly as the writer wraps.
  int ReadSample() {
    int v = riff[0] + 256 * riff[1];
    if (v > 32767) v -= 65536;
    riff += 2;
    rifcounter += 2;
    rifcounter3 += 2;
    if (rifcounter >= kRingLap) {
      rifcounter = 0;
      riff = holdriff + 1;
    }
    return v;
  }

  paTestData datax;

  PaStreamParameters inputParameters{};
  PaStream* stream = nullptr;
  PaError err = paNoError;
  bool bTerminate = true;
  int SoundIndex = 0;
  int16_t* buff = nullptr;
  int rifct = 0;
  unsigned char* wkriff1 = nullptr;
  unsigned char* wkriff2 = nullptr;
  int rifcounter = 0;     // reader's position in its lap
  int rifcounter1 = 0;    // writer's position in its lap
  int64_t rifcounter3 = 0;  // bytes read since open (64-bit: days of telex)
  int64_t rifcounter4 = 0;  // bytes written since open
  unsigned char* riff = nullptr;
  unsigned char* holdriff = nullptr;

 private:
  bool UsesPortAudio() const {
    return config_.kind == CaptureConfig::Kind::Demodulator ||
           config_.kind == CaptureConfig::Kind::Device;
  }
  bool OpenDeviceStream();
  bool StartDeviceStream();
  bool OpenBlockSource();
  std::unique_ptr<BlockReader> OpenBlockReader();
  bool FindInputDevice();
  void ResetHalfBuffers();
  void ResetRing();
  void CloseDeviceStream();
  void CloseBlockSource();
  bool ConvertBlock(const int16_t* frames);
  std::string ReadFailureMessage(const std::string& reason) const;
  void PutRingByte(unsigned char value) {
    *wkriff1++ = value;
    ++rifcounter1;
    ++rifcounter4;
    if (rifcounter1 >= kRingLap) {
      rifcounter1 = 0;
      wkriff1 = wkriff2 + 1;
    }
  }

  INotifier& notifier_;
  CaptureConfig config_;
  // implementation details (sources, pacing thread) are the .cpp's business
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

int recordCallback(const void* input, void* output, unsigned long frameCount,
                   const PaStreamCallbackTimeInfo* timeInfo, PaStreamCallbackFlags statusFlags,
                   void* userData);
