#pragma once
// Generated NAVTEX recordings decoded by both chains, for the measurement
// programs and the tests: a broadcast rendered as the capture delivers it
// (44,100 frames a second, pairs averaged to 22,050 samples), then fed
// sample by sample to the standard receiver or the enhanced decoder.

#include <string>
#include <vector>

#include "siggen/FrequencyPlan.h"
#include "siggen/Renderer.h"

namespace measure {

// Samples at 22,050 per second; empty when the options are refused.
std::vector<int> CaptureSamples(const siggen::FrequencyPlan& plan,
                                const siggen::RenderOptions& options);

// The text each chain prints for the samples (bit length 220.5 samples).
std::string DecodeStandardNavtex(const std::vector<int>& samples);
std::string DecodeEnhancedNavtex(const std::vector<int>& samples);

// A NAVTEX message's text as a decoder prints it: every newline as CR LF.
std::string NavtexPrinted(const std::string& text);
// The same with any line end.
std::string PrintedWithLineEnds(const std::string& text, const char* lineEnd);

}  // namespace measure
