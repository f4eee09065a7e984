#pragma once
// The "TelexBaud" and "TelexShift" settings as the enhanced telex decoder
// takes them. "AUTO" (or nothing) leaves the value to be found from the
// signal; a number in the decoder's range fixes it; anything else is
// reported and left automatic, so a mistyped setting loses no reception.

#include "common/Notifier.h"
#include "common/Settings.h"
#include "telex/enhanced/EnhancedTelexDecoder.h"

TelexRateAndShift ReadTelexRateAndShift(const ISettings& settings, INotifier& notifier);
