#pragma once
// A warning for FSK signals the receiver will not lock on to.

#include <ostream>
#include <string>

#include "siggen/FskKeying.h"

namespace toolcli {

inline void WarnOutsideReceiverWindow(const std::string& program, const siggen::FskTones& tones,
                                      std::ostream& errors) {
  if (siggen::TonesInsideReceiverWindow(tones)) return;
  errors << program << ": warning: the receiver looks for tones between "
         << siggen::kReceiverLowestToneHz << " and " << siggen::kReceiverHighestToneHz
         << " Hz only; this signal's tones are " << tones.spaceHz << " and " << tones.markHz
         << " Hz\n";
}

}  // namespace toolcli
