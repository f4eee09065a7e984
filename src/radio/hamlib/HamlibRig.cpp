#include "radio/hamlib/HamlibRig.h"

#include <hamlib/rig.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <utility>

#include "radio/hamlib/HamlibError.h"

namespace {

// hamlib says "IO error" of a serial device that is missing or not
// permitted; the user needs to know which.
std::string DeviceProblem(const std::string& device) {
  if (device.empty() || ::access(device.c_str(), R_OK | W_OK) == 0) return {};
  return std::string(" (") + std::strerror(errno) + ")";
}

bool SetConf(RIG* rig, const char* name, const std::string& value) {
  const token_t token = rig_token_lookup(rig, name);
  return token != RIG_CONF_END && rig_set_conf(rig, token, value.c_str()) == RIG_OK;
}

}  // namespace

HamlibRig::HamlibRig(RigConfig config) : config_(std::move(config)) {}

HamlibRig::~HamlibRig() { Close(); }

std::string HamlibRig::Describe() const {
  std::string text = "hamlib model " + std::to_string(config_.model);
  if (rig_ != nullptr && rig_->caps != nullptr) {
    text += std::string(" (") + rig_->caps->mfg_name + " " + rig_->caps->model_name + ")";
  }
  if (!config_.device.empty()) text += " on " + config_.device;
  return text;
}

bool HamlibRig::Prepare(std::string& why) {
  rig_ = rig_init(static_cast<rig_model_t>(config_.model));
  if (rig_ == nullptr) {
    why = "hamlib has no radio model " + std::to_string(config_.model);
    return false;
  }
  if (!config_.device.empty() && !SetConf(rig_, "rig_pathname", config_.device)) {
    why = Describe() + ": hamlib does not take the device name";
    return false;
  }
  // A speed means nothing to a radio reached over the network.
  if (rig_->caps->port_type != RIG_PORT_SERIAL || config_.speed <= 0) return true;
  const int lowest = rig_->caps->serial_rate_min, highest = rig_->caps->serial_rate_max;
  if (config_.speed < lowest || config_.speed > highest ||
      !SetConf(rig_, "serial_speed", std::to_string(config_.speed))) {
    why = Describe() + ": the radio takes " + std::to_string(lowest) + " to " +
          std::to_string(highest) + " bit/s, not " + std::to_string(config_.speed);
    return false;
  }
  return true;
}

bool HamlibRig::Open(std::string& why) {
  if (open_) return true;
  SilenceHamlib();
  if (!Prepare(why)) {
    Close();
    return false;
  }
  const int opened = rig_open(rig_);
  if (opened != RIG_OK) {
    why = Describe() + ": " + HamlibReason(opened) + OpenHint();
    Close();
    return false;
  }
  open_ = true;
  // hamlib answers from its cache for a while after each call: the signal
  // meter and a second program tuning the same rigctld need the radio's
  // own answers.
  rig_set_cache_timeout_ms(rig_, HAMLIB_CACHE_ALL, 0);
  if (!SelectUpperSideband(why)) {
    Close();
    return false;
  }
  return true;
}

std::string HamlibRig::OpenHint() const {
  switch (rig_->caps->port_type) {
    case RIG_PORT_SERIAL:
      return DeviceProblem(config_.device);
    case RIG_PORT_NETWORK:
      return " (is rigctld running there?)";
    default:
      return {};
  }
}

bool HamlibRig::SelectUpperSideband(std::string& why) {
  if ((rig_->state.mode_list & RIG_MODE_USB) == 0) return true;
  const int result = rig_set_mode(rig_, RIG_VFO_CURR, RIG_MODE_USB, RIG_PASSBAND_NORMAL);
  // A model that lists the mode but cannot be told it keeps its own.
  if (result == RIG_OK || result == -RIG_ENAVAIL || result == -RIG_ENIMPL) return true;
  why = Describe() + ": upper sideband not set: " + HamlibReason(result);
  return false;
}

void HamlibRig::Close() {
  if (rig_ == nullptr) return;
  if (open_) rig_close(rig_);
  rig_cleanup(rig_);
  rig_ = nullptr;
  open_ = false;
}

bool HamlibRig::SetFrequency(long long hertz, std::string& why) {
  if (!open_) {
    why = Describe() + " is not open";
    return false;
  }
  const int result = rig_set_freq(rig_, RIG_VFO_CURR, static_cast<freq_t>(hertz));
  if (result == RIG_OK) return true;
  why = Describe() + ": " + HamlibReason(result);
  return false;
}

std::optional<long long> HamlibRig::Frequency(std::string& why) {
  freq_t hertz = 0;
  const int result = open_ ? rig_get_freq(rig_, RIG_VFO_CURR, &hertz) : -RIG_EINVAL;
  if (result == RIG_OK) return std::llround(hertz);
  why = Describe() + (open_ ? ": " + HamlibReason(result) : std::string(" is not open"));
  return std::nullopt;
}

bool HamlibRig::SetVolume(double level) {
  if (!open_ || rig_has_set_level(rig_, RIG_LEVEL_AF) == 0) return false;
  value_t value;
  value.f = static_cast<float>(std::clamp(level, 0.0, 1.0));
  return rig_set_level(rig_, RIG_VFO_CURR, RIG_LEVEL_AF, value) == RIG_OK;
}

bool HamlibRig::SetAttenuator(bool on) {
  if (!open_ || rig_has_set_level(rig_, RIG_LEVEL_ATT) == 0) return false;
  // The first step of the model's attenuator list; the list ends in 0.
  const int decibels = on ? rig_->state.attenuator[0] : 0;
  if (on && decibels == 0) return false;
  value_t value;
  value.i = decibels;
  return rig_set_level(rig_, RIG_VFO_CURR, RIG_LEVEL_ATT, value) == RIG_OK;
}

std::optional<int> HamlibRig::Strength() {
  if (!open_ || rig_has_get_level(rig_, RIG_LEVEL_STRENGTH) == 0) return std::nullopt;
  value_t value;
  if (rig_get_level(rig_, RIG_VFO_CURR, RIG_LEVEL_STRENGTH, &value) != RIG_OK) return std::nullopt;
  return value.i;
}

RigFactory MakeHamlibFactory() {
  return [](const RigConfig& config) { return std::make_unique<HamlibRig>(config); };
}
