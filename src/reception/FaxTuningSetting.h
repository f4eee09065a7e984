#pragma once
// The fax tuning of the settings "FaxCentre" and "FaxDeviation" (see
// SettingsKeys.h), for the enhanced demodulator: found in the signal, or
// given by hand.

#include <optional>
#include <string>

#include "common/Notifier.h"
#include "common/Settings.h"
#include "fax/enhanced/ToneScale.h"

namespace faxtuning {

// What a hand-given tuning may be, in hertz.
inline constexpr long kLowestCentreHz = 1000;
inline constexpr long kHighestCentreHz = 2600;
inline constexpr long kLowestDeviationHz = 150;
inline constexpr long kHighestDeviationHz = 600;

// The tuning given by hand, or nothing for automatic tuning. A value that is
// neither "AUTO" nor a whole number of hertz in range is reported through
// `notifier` and counts as "AUTO".
std::optional<enhancedfax::ToneScale> ManualTuning(const ISettings& settings, INotifier& notifier);

// "1500/2300 Hz": black and white as the status shows them.
std::string TuningText(const enhancedfax::ToneScale& scale);

}  // namespace faxtuning
