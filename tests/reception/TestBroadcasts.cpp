#include "TestBroadcasts.h"

#include <algorithm>

#include "siggen/WavFileSink.h"

siggen::GreyImage TestChart(int height) {
  siggen::GreyImage chart;
  chart.width = kChartWidth;
  chart.height = height;
  chart.pixels.resize(static_cast<std::size_t>(kChartWidth) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < kChartWidth; ++x) {
      int grey;
      if (x < 320)
        grey = 64 + x * 191 / 319;
      else if (x < 640)
        grey = 48 + 160 * y / std::max(height - 1, 1);
      else
        grey = (x / 64) % 2 == 0 ? 208 : 96;
      if (x >= kBarColumn && x < kBarColumn + kBarWidth) grey = 0;
      chart.pixels[static_cast<std::size_t>(y) * kChartWidth + x] = static_cast<std::uint8_t>(grey);
    }
  return chart;
}

siggen::FaxParameters ShortBroadcast(int linesPerMinute, int indexOfCooperation) {
  siggen::FaxParameters p;
  p.linesPerMinute = linesPerMinute;
  p.indexOfCooperation = indexOfCooperation;
  p.startSeconds = 5.0;
  p.phasingSeconds = 20 * 60.0 / linesPerMinute;
  p.stopSeconds = 5.0;
  p.blackSeconds = 2.0;
  return p;
}

siggen::FaxBroadcast LowTunedBroadcast() {
  siggen::FaxParameters parameters = ShortBroadcast(120, 576);
  parameters.centreHz = kLowTunedHz;
  return siggen::FaxBroadcast(parameters, TestChart(40));
}

double BackToBack::Duration() const {
  double total = 0;
  for (const auto& plan : plans_) total += plan->Duration();
  return total;
}

double BackToBack::FrequencyAt(double t) const {
  for (std::size_t i = 0; i + 1 < plans_.size(); ++i) {
    if (t < plans_[i]->Duration()) return plans_[i]->FrequencyAt(t);
    t -= plans_[i]->Duration();
  }
  return plans_.back()->FrequencyAt(t);
}

double BackToBack::HighestFrequency() const {
  double highest = 0;
  for (const auto& plan : plans_) highest = std::max(highest, plan->HighestFrequency());
  return highest;
}

BackToBack CloseBroadcasts(const siggen::GreyImage& first, const siggen::GreyImage& second) {
  siggen::FaxParameters a = ShortBroadcast(120, 576);
  a.stopSeconds = 3.0;
  a.blackSeconds = 0.0;
  siggen::FaxParameters b = ShortBroadcast(120, 576);
  b.startSeconds = 1.0;
  BackToBack plan;
  plan.Add(std::make_unique<siggen::FaxBroadcast>(a, first));
  plan.Add(std::make_unique<siggen::FaxBroadcast>(b, second));
  return plan;
}

std::string AfterSettling(const std::string& message) {
  std::string text;
  for (int i = 0; i < 70; ++i) text += "RY";
  return text + message;
}

bool WriteRecording(const siggen::FrequencyPlan& plan, const std::string& path, std::string& error,
                    const siggen::RenderOptions& options) {
  return siggen::RenderToWav(plan, options, path, error);
}

bool WriteWholeBlocks(const siggen::FrequencyPlan& plan, const std::string& path,
                      std::string& error) {
  constexpr std::size_t kBlockFrames = 88200;
  std::vector<std::int16_t> samples = siggen::RenderToVector(plan, {});
  samples.resize(samples.size() / kBlockFrames * kBlockFrames);
  if (WriteWav(path, samples)) return true;
  error = "could not write " + path;
  return false;
}

bool WriteWav(const std::string& path, const std::vector<std::int16_t>& samples) {
  siggen::WavFileSink sink;
  return sink.Open(path, 44100) && sink.Write(samples.data(), samples.size()) && sink.Close();
}
