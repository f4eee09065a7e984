#include "reception/FaxTuningSetting.h"

#include <cmath>

#include "common/SettingsKeys.h"
#include "common/Text.h"

namespace faxtuning {
namespace {

constexpr const char* kAutomatic = "AUTO";

// The hertz of `key`, nothing for "AUTO" or a value out of [lowest, highest]
// (which is reported).
std::optional<long> Hertz(const ISettings& settings, const SettingKey& key, long lowest,
                          long highest, INotifier& notifier) {
  const std::string value = settings.Read(key);
  if (EqualsNoCase(value, kAutomatic)) return std::nullopt;
  const std::optional<long> hz = ParseLong(value);
  if (hz && *hz >= lowest && *hz <= highest) return hz;
  notifier.Message(
      Format("The setting %s is \"%s\", not %s or %ld ... %ld Hz: the fax tuning is "
             "found in the signal.",
             std::string(key.name).c_str(), value.c_str(), kAutomatic, lowest, highest));
  return std::nullopt;
}

}  // namespace

std::optional<enhancedfax::ToneScale> ManualTuning(const ISettings& settings, INotifier& notifier) {
  const std::optional<long> centre =
      Hertz(settings, keys::FaxCentre, kLowestCentreHz, kHighestCentreHz, notifier);
  const std::optional<long> deviation =
      Hertz(settings, keys::FaxDeviation, kLowestDeviationHz, kHighestDeviationHz, notifier);
  if (!centre && !deviation) return std::nullopt;
  const enhancedfax::ToneScale standard = enhancedfax::kStandardTuning;
  return enhancedfax::ToneScale::Around(
      centre ? static_cast<double>(*centre) : standard.CentreHz(),
      deviation ? static_cast<double>(*deviation) : standard.DeviationHz());
}

std::string TuningText(const enhancedfax::ToneScale& scale) {
  return Format("%ld/%ld Hz", std::lround(scale.blackHz), std::lround(scale.whiteHz));
}

}  // namespace faxtuning
