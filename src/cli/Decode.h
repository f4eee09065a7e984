#pragma once
// corvo-decode's work: one recording through the receiver's capture blocks,
// sample ring and decoders, as fast as the machine allows.

#include "cli/Options.h"

// Returns the exit status: 0 the input was read to its end and everything
// received was saved; 1 the input could not be read to its end, or something
// received could not be saved; 2 the output folder is unusable.
int RunDecode(const DecodeOptions& options);
