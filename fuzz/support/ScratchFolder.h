#pragma once
// A private folder for the files a fuzz target makes code write by name
// (writers that create a temporary file beside their target need a real
// folder, which a memory file is not). Made under $TMPDIR, else /dev/shm,
// else /tmp, and removed when the run ends normally (scripts/fuzz.sh points
// TMPDIR at a folder of its own, which also catches what a crash leaves).

#include <string>

// The folder, created on first use; ends without "/".
const std::string& ScratchFolder();
