// A real-time capture: the ALSA file plugin reads the recording at the pace
// of a PulseAudio null sink, so recordCallback delivers one block every two
// seconds, as a sound card does, and every block of the recording arrives in
// order. The test starts its own PulseAudio daemon in a private runtime
// folder and stops it by its process id.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "CaptureFixture.h"

extern char** environ;

namespace {

constexpr int kBlocks = 3;

class PulseDaemon {
 public:
  explicit PulseDaemon(const std::filesystem::path& runtimeDir) : socket_(runtimeDir / "pulse" / "native") {
    std::filesystem::create_directories(runtimeDir);
    std::filesystem::permissions(runtimeDir, std::filesystem::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", runtimeDir.c_str(), 1);
    setenv("PULSE_SERVER", ("unix:" + socket_.string()).c_str(), 1);
    const char* argv[] = {"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                          "--disallow-exit", "--use-pid-file=no", "--log-target=stderr",
                          "-L", "module-native-protocol-unix auth-anonymous=1",
                          "-L", "module-null-sink sink_name=faxsink rate=44100 channels=1 format=s16le",
                          nullptr};
    if (posix_spawnp(&pid_, "pulseaudio", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
      pid_ = -1;
    }
  }
  ~PulseDaemon() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  PulseDaemon(const PulseDaemon&) = delete;
  PulseDaemon& operator=(const PulseDaemon&) = delete;

  bool Started() const { return pid_ > 0; }
  // True once the daemon accepts clients.
  bool WaitReady() const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      if (std::filesystem::exists(socket_)) return true;
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) return false;  // it gave up
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

 private:
  std::filesystem::path socket_;
  pid_t pid_ = -1;
};

TEST(CaptureRealTime, EveryBlockOfTheRecordingReachesTheRingInOrder) {
  TempFolder dir;
  PulseDaemon daemon(dir.path() / "runtime");
  if (!daemon.Started()) GTEST_SKIP() << "pulseaudio is not installed (scripts/deps.sh test installs it)";
  ASSERT_TRUE(daemon.WaitReady()) << "pulseaudio did not start";

  const std::string recording = dir / "recording.raw";
  WriteRecording(recording, (kBlocks + 3) * kFramesPerBlock);  // longer than the capture
  UseAlsaDevices(dir / "asound.conf", FilePcm("faxin", recording, "pulse"));

  RecordingNotifier notifier;
  CSoundIn sound(notifier);
  CaptureConfig config;
  config.kind = CaptureConfig::Kind::Device;
  config.deviceName = "faxin";
  config.closeWaitMs = 100;
  sound.Configure(config);
  ASSERT_TRUE(sound.Open()) << (notifier.messages.empty() ? "" : notifier.messages[0]);

  std::vector<int> samples;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  int blocks = 0;
  while (blocks < kBlocks && std::chrono::steady_clock::now() < deadline) {
    if (sound.CheckBuffers()) {
      ++blocks;
      const auto read = ReadAllSamples(sound);
      samples.insert(samples.end(), read.begin(), read.end());
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  sound.Close();
  ASSERT_EQ(blocks, kBlocks);

  std::vector<int> expected;
  for (int block = 0; block < kBlocks; ++block) {
    const auto frames = RecordingBlock(block);
    const auto means = PairMeans(frames.data(), kFramesPerBlock);
    expected.insert(expected.end(), means.begin(), means.end());
  }
  EXPECT_EQ(samples.size(), expected.size());
  EXPECT_TRUE(samples == expected) << "the ring does not hold the recording's first blocks in order";
  EXPECT_EQ(sound.rifcounter4, static_cast<int64_t>(kBlocks) * kFramesPerBlock);
  EXPECT_TRUE(notifier.messages.empty());
}

}  // namespace
