// The receiver controller: the port, opening and closing each receiver, and
// the few requests that send nothing or only poll.
#include "radio/CRadio.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "common/SettingsKeys.h"

namespace {
constexpr std::string_view kPcrWake = "H101\r\nG300\r\nH1?\r\n";
constexpr std::string_view kPcrInit =
    "H101\r\nG4?\r\nG300\r\nH1?\r\nG300\r\nGE?\r\nGD?\r\n"
    "K00015000000020000J4150J5100J5000J4380J4500J4600J4700J4A80LD82000ME00001"
    "C8640100005000J8001J8100J8200J8300J4058LE20050LE20040H1?\r\n";

struct IcomSetting {
  const char* command;
  const char* value;
};
constexpr IcomSetting kIcomInit[] = {
    {"REMOTE", "ON"},       {"AGC", "ON"},   {"DIM", "OFF"}, {"RXF", "9.960000"},
    {"TXF", "9.960000"},    {"MODE", "USB"}, {"NB", "OFF"},  {"SQLC", "OFF"},
};

bool UsesSerialPort(RadioFamily family) {
  return family == RadioFamily::Icom || family == RadioFamily::Pcr1000 ||
         family == RadioFamily::Kenwood || family == RadioFamily::Lowe;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}
}  // namespace

CRadio::CRadio(const ISettings& profile, RadioLinks links)
    : profile_(profile), links_(std::move(links)) {}

CRadio::~CRadio() {
  if (rig_) rig_->Close();
  links_.port.Close();
}

// The GUI reads these texts while the worker re-reads them: an unchanged
// value is not written again, so the reads never meet a write.
void CRadio::Keep(std::string& field, std::string value) {
  if (field != value) field = std::move(value);
}

RadioFamily CRadio::ReadType() {
  Keep(ridID, profile_.Read(keys::RadioType));
  return FamilyOf(ridID);
}

std::string CRadio::ReadPort() {
  std::string setting = profile_.Read(keys::RadioComport);
  Keep(pid, RadioDevice(setting, deviceExists));
  return setting;
}

bool CRadio::OpenPort(std::string& why) {
  if (links_.port.IsOpen()) return true;
  return links_.port.Open(pid, why) >= 0;
}

void CRadio::ShowOpenFailure(const std::string& text, const std::string& why) {
  links_.messages.Message(why.empty() ? text : text + "\n" + why);
}

// The later operations of the PCR and Kenwood sets open the port themselves
// when the start-up did not; `baud` 0 leaves the speed to the caller.
bool CRadio::Connect(const std::string& failText, int baud) {
  if (fConnected) return true;
  std::string why;
  if (!OpenPort(why)) {
    ShowOpenFailure(failText, why);
    return false;
  }
  fConnected = true;
  if (baud > 0) links_.port.SetBaudRate(baud);
  return true;
}

// Commands are not confirmed by the receivers; a line that fails is said
// once in the status bar until a write succeeds again.
void CRadio::Send(std::string_view bytes) {
  const int written = links_.port.Write(bytes);
  const int error = errno;
  if (written >= 0 && static_cast<std::size_t>(written) == bytes.size()) {
    writeFailing_ = false;
    return;
  }
  if (writeFailing_) return;
  writeFailing_ = true;
  std::string reason;
  if (!links_.port.IsOpen())
    reason = "the port is not open";
  else if (written >= 0 || error == 0)
    reason = "the command was not sent whole";
  else
    reason = std::strerror(error);
  const std::string device = pid.empty() ? std::string("the radio port") : pid;
  links_.status.Message("Radio: cannot write to " + device + ": " + reason);
}

void CRadio::SetReply(std::string reply) {
  std::lock_guard<std::mutex> lock(replyMutex_);
  SigStr = std::move(reply);
}

std::string CRadio::LastReply() const {
  std::lock_guard<std::mutex> lock(replyMutex_);
  return SigStr;
}

void CRadio::Repeat(std::string_view command, std::size_t times) {
  for (std::size_t i = 0; i < times; ++i) {
    Send(command);
    links_.wait.Wait(10);
  }
}

int CRadio::OpenRadio() {
  const RadioFamily family = ReadType();
  const std::string setting = ReadPort();
  Keep(comport, pid);
  if (UsesSerialPort(family) && UnusualComport(setting))
    links_.messages.Message("Only COM1- COM4 allowed in UNIX");
  int result = 0;
  switch (family) {
    case RadioFamily::Pcr1000: result = OpenPcr(); break;
    case RadioFamily::Icom: result = OpenIcom(); break;
    case RadioFamily::Lowe: result = OpenLowe(); break;
    case RadioFamily::Hamlib: result = OpenRig(); break;
    default: break;
  }
  if (result != 0) return result;
  SetBFO(-2000);
  SetAtten(false);
  SetMode(0);
  SetVol(20);
  SetMute(false);
  return 0;
}

int CRadio::OpenPcr() {
  if (!fConnected) {
    std::string why;
    if (!OpenPort(why)) {
      ShowOpenFailure("Radio Com port already in use !", why);
      return -1;
    }
    fConnected = true;
    links_.port.SetBaudRate(9600);
  }
  powerOn = true;
  Send(kPcrWake);
  links_.wait.Wait(100);
  Send(kPcrInit);
  links_.wait.Wait(100);
  SetVol(12);
  return 0;
}

int CRadio::OpenIcom() {
  std::string why;
  if (!OpenPort(why)) {
    // The ICOM sets say nothing in a box; the status bar keeps the reason.
    links_.status.Message(why.empty() ? "Radio: cannot open " + pid : "Radio: " + why);
    return -1;
  }
  links_.port.SetBaudRate(4800);
  Keep(ChId, IcomId(ridID));
  std::string block;
  for (const IcomSetting& s : kIcomInit) block += IcomSentence(ChId, s.command, s.value);
  Send(block);
  powerOn = true;
  links_.wait.Wait(100);
  return 0;
}

int CRadio::OpenLowe() {
  std::string why;
  if (OpenPort(why)) return 0;
  ShowOpenFailure(comID + " BUSY", why);
  return -1;
}

int CRadio::OpenRig() {
  if (rig_) return 0;
  RigConfig config;
  config.model = static_cast<int>(profile_.ReadLong(keys::HamlibModel));
  config.device = profile_.Read(keys::HamlibDevice);
  config.speed = static_cast<int>(profile_.ReadLong(keys::HamlibSpeed));
  std::unique_ptr<IRig> rig;
  if (links_.makeRig) rig = links_.makeRig(config);
  std::string why = rig ? std::string() : std::string("this program was built without hamlib");
  if (rig && !rig->Open(why)) rig.reset();
  if (!rig) {
    ShowOpenFailure("Cannot open the radio (hamlib model " + std::to_string(config.model) + ")", why);
    return -1;
  }
  rig_ = std::move(rig);
  powerOn = true;
  return 0;
}

int CRadio::CloseRadio() {
  switch (ReadType()) {
    case RadioFamily::Icom:
      Send(IcomSentence(IcomId(ridID), "REMOTE", "OFF"));
      links_.wait.Wait(300);
      break;
    case RadioFamily::Pcr1000:
      if (!fConnected) break;
      Send("H100\r\n");
      links_.wait.Wait(100);
      Send("H100\r\n");
      break;
    case RadioFamily::Hamlib:
      if (rig_) rig_->Close();
      rig_.reset();
      break;
    default: break;
  }
  return 0;
}

int CRadio::SetBFO(int bfo) {
  bfoOffset = bfo;
  return 1;
}

// Switching on counts only for a receiver that start-up really opened.
int CRadio::SetPower(bool power) {
  switch (ReadType()) {
    case RadioFamily::Pcr1000:
    case RadioFamily::Lowe: powerOn = power && links_.port.IsOpen(); break;
    case RadioFamily::Hamlib: powerOn = power && rig_ != nullptr; break;
    default: break;
  }
  return 1;
}

int CRadio::SetMode(int) {
  ReadType();
  return 0;
}

int CRadio::SetMute(bool) {
  ReadType();
  return 1;
}

int CRadio::GetSig() {
  switch (ReadType()) {
    case RadioFamily::Pcr1000:
      // With automatic updates off the receiver answers a line, not bytes.
      Send("I1?\r\n");
      break;
    case RadioFamily::Hamlib:
      if (rig_) {
        const std::optional<int> strength = rig_->Strength();
        if (strength) SetReply(StrengthReply(*strength));
      }
      break;
    default: break;
  }
  return 0;
}

int CRadio::Read() {
  if (FamilyOf(ridID) != RadioFamily::Pcr1000) return 1;
  if (!fConnected) return 0;
  std::string buffer(640, '\0');
  const int n = links_.port.Read(buffer.data(), static_cast<unsigned>(buffer.size()));
  if (n > 0) {
    buffer.resize(static_cast<std::size_t>(n));
    SetReply(std::move(buffer));
  }
  return 1;
}

unsigned CRadio::axtoi(const char* pch) {
  unsigned value = 0;
  for (; pch != nullptr && *pch != '\0'; ++pch) value = value * 16 + static_cast<unsigned>(HexDigit(*pch));
  return value;
}
