#pragma once
// A radio driven through a general rig-control library rather than one of
// the built-in command sets (the "HAMLIB" receiver type). The controller
// calls it for the same requests it sends the built-in sets.

#include <functional>
#include <memory>
#include <optional>
#include <string>

struct RigConfig {
  int model = 1;        // the library's model number (1 is its dummy rig)
  std::string device;   // serial device path, or "host:port" of a network daemon
  int speed = 0;        // line speed in bit/s; 0 keeps the model's default
};

class IRig {
 public:
  virtual ~IRig() = default;
  // Opens the rig and selects upper sideband; false with `why` on failure.
  virtual bool Open(std::string& why) = 0;
  virtual void Close() = 0;
  virtual bool SetFrequency(long long hertz, std::string& why) = 0;
  // Volume 0..1 and attenuator, where the model has them; false otherwise.
  virtual bool SetVolume(double level) = 0;
  virtual bool SetAttenuator(bool on) = 0;
  // Signal strength in dB relative to S9 (S0 is -54), when the model reads it.
  virtual std::optional<int> Strength() = 0;
};

using RigFactory = std::function<std::unique_ptr<IRig>(const RigConfig&)>;
