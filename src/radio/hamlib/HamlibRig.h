#pragma once
// Any radio hamlib knows, as the controller's rig (the "HAMLIB" receiver
// type): a serial model on its device, or hamlib's network model talking to
// a running rigctld at "host:port". hamlib's own headers stay out of this
// one so the controller's callers never see them.

#include <optional>
#include <string>
#include <vector>

#include "radio/Rig.h"

struct s_rig;

class HamlibRig : public IRig {
 public:
  explicit HamlibRig(RigConfig config);
  HamlibRig(const HamlibRig&) = delete;
  HamlibRig& operator=(const HamlibRig&) = delete;
  ~HamlibRig() override;

  bool Open(std::string& why) override;
  void Close() override;
  bool SetFrequency(long long hertz, std::string& why) override;
  bool SetVolume(double level) override;
  bool SetAttenuator(bool on) override;
  std::optional<int> Strength() override;

  // The frequency the radio reports, in hertz; for checks and diagnostics.
  std::optional<long long> Frequency(std::string& why);

 private:
  bool Prepare(std::string& why);
  bool SelectUpperSideband(std::string& why);
  std::string Describe() const;
  std::string OpenHint() const;

  RigConfig config_;
  s_rig* rig_ = nullptr;
  bool open_ = false;
};

// A model hamlib offers, for the "Configure Radio" list.
struct RigModelInfo {
  int model = 0;
  std::string manufacturer;
  std::string name;
};

// Every model hamlib knows, sorted by manufacturer, then model name.
std::vector<RigModelInfo> ListRigModels();

// Builds a HamlibRig for the controller (RadioLinks::makeRig).
RigFactory MakeHamlibFactory();
