#pragma once
// The properties a fuzz target checks. A broken one stops the run with the
// property's description, and libFuzzer keeps the input that broke it, just
// as it keeps one that made a sanitizer report.

// Aborts with `what` on standard error unless `holds`.
void Require(bool holds, const char* what);
