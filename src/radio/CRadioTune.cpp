// The receiver controller's tuning, volume and attenuator commands.
#include <algorithm>
#include <string>

#include "radio/CRadio.h"

int CRadio::SetFreq(long long freq) {
  Frequency = freq;
  const RadioFamily family = ReadType();
  if (family == RadioFamily::None) return 0;
  long long hertz = 0;
  const bool overflow = __builtin_add_overflow(freq, static_cast<long long>(bfoOffset), &hertz);
  const bool fits = family == RadioFamily::Hamlib ? hertz > 0 : Tunable(hertz);
  if (overflow || !fits) {
    links_.status.Message("Radio: " + std::to_string(freq) + " Hz with offset " +
                          std::to_string(bfoOffset) + " Hz is not a frequency the radio can tune");
    return -1;
  }
  switch (family) {
    case RadioFamily::Icom: return TuneIcom(hertz);
    case RadioFamily::Pcr1000: return TunePcr(hertz);
    case RadioFamily::Kenwood: return TuneKenwood(hertz);
    case RadioFamily::Lowe: return TuneLowe(hertz);
    case RadioFamily::Hamlib: return TuneRig(hertz);
    default: return 0;
  }
}

int CRadio::TuneIcom(long long hertz) {
  // Each sentence is followed by two lines holding only "$".
  constexpr std::string_view kEnding = "\r\n$\r\n$\r\n";
  Keep(ChId, IcomId(ridID));
  const std::string mhz = MegahertzText(hertz);
  Send(IcomSentence(ChId, "RXF", mhz, kEnding));
  links_.wait.Wait(10);
  Send(IcomSentence(ChId, "MODE", "J3E", kEnding));
  links_.wait.Wait(10);
  Send(IcomSentence(ChId, "TXF", mhz, kEnding));
  links_.wait.Wait(10);
  return 0;
}

int CRadio::TunePcr(long long hertz) {
  ReadPort();
  if (!Connect(pid + " BUSY", 0)) return 0;
  links_.port.SetBaudRate(9600);
  Send("K0" + TenDigits(hertz) + "010000\r\n");
  return 0;
}

int CRadio::TuneKenwood(long long hertz) {
  ReadPort();
  if (!Connect(comID + " BUSY", 4800)) return 0;
  Send("FR0;");
  links_.wait.Wait(100);
  Send("MD2;");
  links_.wait.Wait(100);
  Send("FA0" + TenDigits(hertz) + ";");
  links_.wait.Wait(100);
  return 1;
}

// The HF-150 takes commands only at 1200 bit/s and misses some of them, so
// each is repeated about once per character.
int CRadio::TuneLowe(long long hertz) {
  const std::string mode = "MOD USB\r";
  const std::string frequency = "FRQ" + KilohertzText(hertz) + " \r";
  links_.port.SetBaudRate(1200);
  links_.wait.Wait(590);
  Send(mode);
  links_.wait.Wait(90);
  Send(mode);
  links_.wait.Wait(10);
  Repeat(mode, mode.size());
  links_.wait.Wait(90);
  Send(frequency);
  links_.wait.Wait(30);
  Repeat(frequency, frequency.size());
  links_.wait.Wait(90);
  Send(frequency);
  links_.wait.Wait(100);
  return 1;
}

int CRadio::TuneRig(long long hertz) {
  if (!rig_) return -1;
  std::string why;
  if (rig_->SetFrequency(hertz, why)) return 0;
  links_.status.Message("Radio: " + why);
  return -1;
}

bool CRadio::ConnectPcr() {
  ReadPort();
  return Connect(comID + " BUSY", 9600);
}

int CRadio::SetVol(int vol) {
  switch (ReadType()) {
    case RadioFamily::Pcr1000:
      if (!ConnectPcr()) return 0;
      Volume = vol;
      Send("J40" + HexByte(PcrVolumeLevel(vol)) + "\r\n");
      break;
    case RadioFamily::Hamlib:
      Volume = vol;
      if (rig_) rig_->SetVolume(std::clamp(vol / 30.0, 0.0, 1.0));
      break;
    default: break;
  }
  return 0;
}

int CRadio::SetAtten(bool atten) {
  switch (ReadType()) {
    case RadioFamily::Pcr1000:
      if (!ConnectPcr()) return 0;
      Atten = atten;
      Send(atten ? "J4701\r\n" : "J4700\r\n");
      break;
    case RadioFamily::Hamlib:
      Atten = atten;
      if (rig_) rig_->SetAttenuator(atten);
      break;
    default: break;
  }
  return 0;
}
