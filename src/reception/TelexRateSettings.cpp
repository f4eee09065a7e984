#include "reception/TelexRateSettings.h"

#include <cstdio>
#include <string>

#include "common/DecimalText.h"
#include "common/SettingsKeys.h"

namespace {

// The value of `key`, 0 for "AUTO", or 0 with a message when it is neither
// that nor a number from `lowest` to `highest`.
double ReadFixed(const ISettings& settings, const SettingKey& key, double lowest, double highest,
                 INotifier& notifier) {
  const std::string text = settings.Read(key);
  if (text.empty() || text == "AUTO") return 0;
  const double value = LeadingNumber(text);
  if (value >= lowest && value <= highest) return value;
  char message[200];
  std::snprintf(message, sizeof message,
                "The setting %.*s is \"%s\": it takes AUTO or %g to %g; found from the signal "
                "instead.",
                static_cast<int>(key.name.size()), key.name.data(), text.c_str(), lowest, highest);
  notifier.Message(message);
  return 0;
}

}  // namespace

TelexRateAndShift ReadTelexRateAndShift(const ISettings& settings, INotifier& notifier) {
  TelexRateAndShift known;
  known.baud = ReadFixed(settings, keys::TelexBaud, TelexRateAndShift::kLowestBaud,
                         TelexRateAndShift::kHighestBaud, notifier);
  known.shiftHz = ReadFixed(settings, keys::TelexShift, TelexRateAndShift::kLowestShiftHz,
                            TelexRateAndShift::kHighestShiftHz, notifier);
  return known;
}
