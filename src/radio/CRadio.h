#pragma once
// The receiver controller: turns the program's few requests (switch on, tune,
// volume, attenuator, signal strength, switch off) into the bytes each
// supported receiver expects on its serial line, or into calls of a rig
// library for any other radio ("HAMLIB").
//
// Every operation runs on the radio worker thread (RadioWorker), never on
// the GUI thread: the receivers need pauses of up to a second between
// commands. The fields the GUI reads while the worker runs are atomic.

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "common/Notifier.h"
#include "common/Settings.h"
#include "radio/RadioCommands.h"
#include "radio/RadioPort.h"
#include "radio/Rig.h"

struct RadioLinks {
  IRadioPort& port;
  IRadioWait& wait;
  INotifier& messages;  // boxes captioned "Message"
  INotifier& status;    // line trouble, for the status bar; never a box
  RigFactory makeRig;   // builds the "HAMLIB" radio; may be empty
};

class CRadio {
 public:
  // `profile` holds "RadioType", "RadioComport" and the rig keys as they
  // were when the frame was created: a model chosen later must not switch
  // command sets on a port already open, so it takes effect after a restart.
  CRadio(const ISettings& profile, RadioLinks links);
  ~CRadio();

  int OpenRadio();
  int CloseRadio();
  // Tunes to `freq` + bfoOffset hertz; nothing is sent when that is not a
  // frequency the receiver's command can carry.
  int SetFreq(long long freq);
  int SetBFO(int bfo);
  int SetVol(int vol);
  int SetAtten(bool atten);
  int SetPower(bool power);
  int SetMode(int mode);
  int SetMute(bool mute);
  int GetSig();
  int Read();
  static unsigned axtoi(const char* pch);

  std::string ChId;
  bool fConnected = false;
  std::string comID;
  std::string pid;
  std::string comport;
  std::string ridID;
  // The last bytes read from the receiver. A rig-library radio's strength
  // reading is put here in the same "\nI1" + two hexadecimal digits form, so
  // one signal meter serves every receiver.
  std::string SigStr;
  std::atomic<bool> powerOn{false};
  std::atomic<int> bfoOffset{0};
  std::atomic<long long> Frequency{0};
  std::atomic<bool> Atten{false};
  std::atomic<int> Volume{0};

  // A copy of SigStr that may be taken from any thread.
  std::string LastReply() const;
  // Whether a device path exists; decides /dev/cuaN or /dev/ttySN for
  // "COM1".."COM4". Tests replace it.
  DeviceCheck deviceExists = ::DeviceExists;

 private:
  static void Keep(std::string& field, std::string value);
  RadioFamily ReadType();
  std::string ReadPort();
  bool OpenPort(std::string& why);
  bool Connect(const std::string& failText, int baud);
  bool ConnectPcr();
  void ShowOpenFailure(const std::string& text, const std::string& why);
  void Send(std::string_view bytes);
  void SetReply(std::string reply);
  int OpenIcom();
  int OpenPcr();
  int OpenLowe();
  int OpenRig();
  int TuneIcom(long long hertz);
  int TunePcr(long long hertz);
  int TuneKenwood(long long hertz);
  int TuneLowe(long long hertz);
  int TuneRig(long long hertz);
  void Repeat(std::string_view command, std::size_t times);

  const ISettings& profile_;
  RadioLinks links_;
  std::unique_ptr<IRig> rig_;
  mutable std::mutex replyMutex_;
  bool writeFailing_ = false;
};
