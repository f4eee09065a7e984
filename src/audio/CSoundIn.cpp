#include "audio/CSoundIn.h"

#include <chrono>
#include <new>
#include <thread>
#include <vector>

#include "audio/BlockPacer.h"
#include "audio/BlockReader.h"
#include "audio/PortAudioDevices.h"
#include "audio/RawStreamBlockReader.h"
#include "audio/SndfileBlockReader.h"

struct CSoundIn::Impl {
  enum class Source { None, PortAudio, Blocks };

  // new (nothrow): a machine short of memory gets a message, not an abort.
  std::unique_ptr<unsigned char[]> ring{new (std::nothrow) unsigned char[kRingAllocation]};
  std::unique_ptr<int16_t[]> spare{new (std::nothrow) int16_t[kFramesPerBlock]};
  std::unique_ptr<int16_t[]> half[2] = {std::unique_ptr<int16_t[]>(new int16_t[kFramesPerBlock]()),
                                        std::unique_ptr<int16_t[]>(new int16_t[kFramesPerBlock]())};
  Source open = Source::None;
  std::unique_ptr<BlockReader> reader;
  std::unique_ptr<BlockPacer> pacer;
  std::vector<int16_t> pumped = std::vector<int16_t>(kFramesPerBlock);
  bool inputEnded = false;
  bool inputFailed = false;  // it ended early (see BlockReader::Failure)
  bool startReaderAgain = false;  // the next Open reads the source from its start
};

CSoundIn::CSoundIn(INotifier& notifier) : notifier_(notifier), impl_(std::make_unique<Impl>()) {
  holdriff = impl_->ring.get();
  buff = impl_->spare.get();
  datax.wkbuff[0] = impl_->half[0].get();
  datax.wkbuff[1] = impl_->half[1].get();
}

CSoundIn::~CSoundIn() { Close(); }

void CSoundIn::Configure(const CaptureConfig& config) {
  config_ = config;
  impl_->startReaderAgain = true;  // a new source is read from its beginning
}

bool CSoundIn::Open() {
  Close();  // a second Open starts capture afresh
  return UsesPortAudio() ? OpenDeviceStream() : OpenBlockSource();
}

void CSoundIn::ResetHalfBuffers() {
  riff = holdriff;
  datax.buffindex.store(0);
  datax.buffready[0].store(false);
  datax.buffready[1].store(false);
  datax.maxFrameIndex = kSampleRate;
  datax.frameIndex = 0;
  datax.recordedSamples = buff;
}

// Positions only: the old contents stay, but nothing of them is read again.
void CSoundIn::ResetRing() {
  rifct = 0;
  rifcounter = 0;
  rifcounter1 = 0;
  rifcounter3 = 0;
  rifcounter4 = 0;
  wkriff1 = holdriff;
  wkriff2 = holdriff;
  riff = holdriff;
}

bool CSoundIn::OpenDeviceStream() {
  err = Pa_Initialize();
  const bool initialised = err == paNoError;
  if (!initialised) notifier_.Message("Error Open");
  ResetHalfBuffers();
  bool ready = holdriff != nullptr;
  if (!ready) notifier_.Message("Error no memory for master buffer.");
  ready = ready && (IsDemodulator() ? FindHID() : FindInputDevice()) && StartDeviceStream();
  // The caller does not Close() after a failed Open: let go of PortAudio here.
  if (!ready && initialised) Pa_Terminate();
  if (ready) impl_->open = Impl::Source::PortAudio;
  return ready;
}

bool CSoundIn::StartDeviceStream() {
  inputParameters.device = SoundIndex;
  inputParameters.channelCount = 1;
  inputParameters.sampleFormat = paInt16;
  inputParameters.suggestedLatency = Pa_GetDeviceInfo(SoundIndex)->defaultLowInputLatency;
  inputParameters.hostApiSpecificStreamInfo = nullptr;
  err = Pa_OpenStream(&stream, &inputParameters, nullptr, kSampleRate, kFramesPerBlock,
                      paClipOff, recordCallback, &datax);
  if (err != paNoError) {
    stream = nullptr;
    return false;
  }
  ResetRing();
  bTerminate = false;
  datax.buffindex.store(0);
  err = Pa_StartStream(stream);
  if (err != paNoError) {
    Pa_CloseStream(stream);
    stream = nullptr;
    return false;
  }
  return true;
}

bool CSoundIn::FindInputDevice() {
  const int device = config_.deviceName.empty() ? Pa_GetDefaultInputDevice()
                                                : FindDeviceNamed(config_.deviceName, true);
  if (device < 0) {
    notifier_.Message(config_.deviceName.empty()
                          ? std::string("No audio input device was found")
                          : "No audio input device named \"" + config_.deviceName + "\" was found");
    return false;
  }
  SoundIndex = device;
  return true;
}

bool CSoundIn::OpenBlockSource() {
  ResetHalfBuffers();
  if (holdriff == nullptr) {
    notifier_.Message("Error no memory for master buffer.");
    return false;
  }
  // A file or stream goes on where the previous capture stopped, as a
  // receiver's audio would; one that has run out starts again.
  if (impl_->startReaderAgain || impl_->inputEnded) impl_->reader.reset();
  impl_->startReaderAgain = false;
  if (!impl_->reader) impl_->reader = OpenBlockReader();
  if (!impl_->reader) return false;
  impl_->inputEnded = false;
  impl_->inputFailed = false;
  ResetRing();
  bTerminate = false;
  datax.buffindex.store(0);
  if (config_.paced) {
    impl_->pacer = std::make_unique<BlockPacer>(*impl_->reader, datax,
                                                std::chrono::milliseconds(config_.blockPeriodMs));
    impl_->pacer->Start();
  }
  impl_->open = Impl::Source::Blocks;
  return true;
}

std::unique_ptr<BlockReader> CSoundIn::OpenBlockReader() {
  if (config_.kind == CaptureConfig::Kind::Stream) {
    if (config_.streamFd >= 0) return std::make_unique<RawStreamBlockReader>(config_.streamFd);
    notifier_.Message("There is no audio stream to read from");
    return nullptr;
  }
  std::string reason;
  auto reader = SndfileBlockReader::Open(config_.filePath, reason);
  if (!reader) notifier_.Message(ReadFailureMessage(reason));
  return reader;
}

void CSoundIn::Close() {
  if (impl_->open == Impl::Source::PortAudio) CloseDeviceStream();
  if (impl_->open == Impl::Source::Blocks) CloseBlockSource();
  impl_->open = Impl::Source::None;
}

void CSoundIn::CloseDeviceStream() {
  Pa_AbortStream(stream);
  std::this_thread::sleep_for(std::chrono::milliseconds(config_.closeWaitMs));
  err = Pa_CloseStream(stream);
  stream = nullptr;
  if (err != paNoError) notifier_.Message("Error Close");
  err = Pa_Terminate();
  if (err != paNoError) notifier_.Message("Error Term");
}

// No audio library to settle here, so no pause. The reader stays, so the
// next capture continues the recording.
void CSoundIn::CloseBlockSource() {
  if (impl_->pacer) {
    impl_->startReaderAgain = impl_->pacer->InputEnded();
    impl_->pacer.reset();  // stops and joins the thread
    impl_->reader->Resume();
  }
}

bool CSoundIn::PumpBlock() {
  if (impl_->open != Impl::Source::Blocks || config_.paced || impl_->inputEnded) return false;
  if (!impl_->reader->ReadBlock(impl_->pumped.data())) {
    impl_->inputEnded = true;
    impl_->inputFailed = !impl_->reader->Failure().empty();
    if (impl_->inputFailed) notifier_.Message(ReadFailureMessage(impl_->reader->Failure()));
    return false;
  }
  DeliverBlock(datax, impl_->pumped.data());
  return true;
}

bool CSoundIn::InputEnded() const { return impl_->inputEnded; }

bool CSoundIn::InputFailed() const { return impl_->inputFailed; }

std::string CSoundIn::ReadFailureMessage(const std::string& reason) const {
  if (config_.kind == CaptureConfig::Kind::Stream) return "Could not read the audio input: " + reason;
  return "Could not read the audio file " + config_.filePath + ": " + reason;
}
