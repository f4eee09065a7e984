#pragma once
// A line and a wait that write what the controller does into one log, a
// notifier that keeps its texts, and a rig that logs its calls: the
// controller's whole conversation, in order, for tables of expected logs.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "common/MemorySettings.h"
#include "common/SettingsKeys.h"
#include "radio/CRadio.h"

using Log = std::vector<std::string>;

// Control bytes as C escapes, so a log line shows every byte sent.
inline std::string Escape(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    if (c == '\r') out += "\\r";
    else if (c == '\n') out += "\\n";
    else if (static_cast<unsigned char>(c) < 0x20) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
      out += hex;
    } else out += c;
  }
  return out;
}

class FakePort : public IRadioPort {
 public:
  explicit FakePort(Log& log) : log_(log) {}
  int Open(const std::string& device, std::string& why) override {
    log_.push_back("open " + device);
    if (failOpen) {
      why = failWhy;
      return -1;
    }
    open_ = true;
    return 7;
  }
  bool IsOpen() const override { return open_; }
  int SetBaudRate(int baud) override {
    log_.push_back("baud " + std::to_string(baud));
    return open_ ? 0 : -1;
  }
  int Write(std::string_view bytes) override {
    if (!open_ || failWrites) {
      errno = EIO;
      return -1;
    }
    log_.push_back("write " + Escape(bytes));
    return static_cast<int>(bytes.size());
  }
  int Read(char* buf, unsigned len) override {
    if (!open_ || replies.empty()) return -1;
    std::string reply = replies.front();
    replies.pop_front();
    const std::size_t n = std::min<std::size_t>(len, reply.size());
    std::memcpy(buf, reply.data(), n);
    return static_cast<int>(n);
  }
  void Close() override {
    if (open_) log_.push_back("close");
    open_ = false;
  }

  bool failOpen = false;
  std::string failWhy = "/dev/x: busy – the port is held by another program";
  bool failWrites = false;
  std::deque<std::string> replies;

 private:
  Log& log_;
  bool open_ = false;
};

class RecordingWait : public IRadioWait {
 public:
  explicit RecordingWait(Log& log) : log_(log) {}
  void Wait(int milliseconds) override { log_.push_back("wait " + std::to_string(milliseconds)); }

 private:
  Log& log_;
};

class RecordingNotifier : public INotifier {
 public:
  void Message(const std::string& text) override { texts.push_back(text); }
  std::vector<std::string> texts;
};

class FakeRig : public IRig {
 public:
  explicit FakeRig(Log& log) : log_(log) {}
  bool Open(std::string& why) override {
    log_.push_back("rig open");
    if (failOpen) why = "no answer from the rig";
    return !failOpen;
  }
  void Close() override { log_.push_back("rig close"); }
  bool SetFrequency(long long hertz, std::string& why) override {
    log_.push_back("rig freq " + std::to_string(hertz));
    if (failTune) why = "the rig refused the frequency";
    return !failTune;
  }
  bool SetVolume(double level) override {
    char text[32];
    std::snprintf(text, sizeof text, "rig volume %.3f", level);
    log_.push_back(text);
    return true;
  }
  bool SetAttenuator(bool on) override {
    log_.push_back(on ? "rig atten on" : "rig atten off");
    return true;
  }
  std::optional<int> Strength() override { return strength; }

  bool failOpen = false;
  bool failTune = false;
  std::optional<int> strength;

 private:
  Log& log_;
};

// A controller over the fake line with the given receiver type and port.
class RadioFixture {
 protected:
  CRadio& Make(const std::string& type, const std::string& comport = "COM1") {
    profile.Write(keys::RadioType, type);
    profile.Write(keys::RadioComport, comport);
    RigFactory factory = [this](const RigConfig& config) -> std::unique_ptr<IRig> {
      rigConfig = config;
      if (!rigAvailable) return nullptr;
      auto made = std::make_unique<FakeRig>(log);
      made->failOpen = rigFailsOpen;
      made->failTune = rigFailsTune;
      made->strength = rigStrength;
      return made;
    };
    controller = std::make_unique<CRadio>(profile, RadioLinks{port, wait, messages, status, factory});
    controller->deviceExists = [this](const std::string& path) { return path == existingDevice; };
    return *controller;
  }
  // The log so far, which is then cleared.
  Log Take() {
    Log taken;
    taken.swap(log);
    return taken;
  }

  MemorySettings profile;
  Log log;
  FakePort port{log};
  RecordingWait wait{log};
  RecordingNotifier messages;
  RecordingNotifier status;
  std::string existingDevice;  // the one device path deviceExists knows
  bool rigAvailable = true;
  bool rigFailsOpen = false;
  bool rigFailsTune = false;
  std::optional<int> rigStrength;
  RigConfig rigConfig;
  std::unique_ptr<CRadio> controller;
};
