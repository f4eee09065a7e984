#!/usr/bin/env bash
# Builds Stormglass and starts the receiver on the demo weather-fax recording,
# so it runs without a radio or a demodulator.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh build
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$(nproc)" --target corvo demo_recording
demo="$build/data/demo-fax.wav"
if [ -z "${DISPLAY:-}" ]; then
  echo "No display: starting corvo on a private Xvfb server (Ctrl-C ends it)." >&2
  scripts/deps.sh test
  exec xvfb-run -a -s "-screen 0 1600x1200x24" "$build/src/app/corvo" --autostart --audio-file "$demo"
fi
exec "$build/src/app/corvo" --autostart --audio-file "$demo"
