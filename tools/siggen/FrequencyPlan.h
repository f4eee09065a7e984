#pragma once
// What every broadcast is to the synthesizer: the tone frequency the
// transmitter sends at each moment. Fax, telex and NAVTEX differ only here;
// oscillator, noise, clock error and output are shared (Renderer.h).

namespace siggen {

class FrequencyPlan {
 public:
  virtual ~FrequencyPlan() = default;
  // Length of the broadcast in seconds of transmitter time.
  virtual double Duration() const = 0;
  // Instantaneous frequency in hertz at transmitter time t (0 <= t < Duration()).
  virtual double FrequencyAt(double t) const = 0;
  // The highest frequency the plan ever asks for, to check it against the
  // output's Nyquist limit before anything is written.
  virtual double HighestFrequency() const = 0;
};

}  // namespace siggen
