#!/usr/bin/env bash
# Builds Stormglass and runs every test. GUI tests run on a private Xvfb display.
# Then the sanitized stage (scripts/test-sanitized.sh) and a brief fuzz stage
# (scripts/fuzz.sh). Every stage runs; the script fails if any of them failed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
build=${BUILD_DIR:-build}

# Chained with &&: a stage runs as an `if` condition, where set -e is off.
tests() {
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
    cmake --build "$build" -j "$(nproc)" &&
    GTK_OVERLAY_SCROLLING=0 xvfb-run -a -s "-screen 0 1600x1200x24" \
      ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"
}

failed=()
stage() {
  local name=$1 start=$SECONDS
  shift
  echo "=== $name"
  if ( "$@" ); then
    echo "=== $name: passed in $((SECONDS - start)) s"
  else
    echo "=== $name: FAILED after $((SECONDS - start)) s"
    failed+=("$name")
  fi
}

stage "tests" tests "$@"
stage "sanitized tests" scripts/test-sanitized.sh
stage "fuzzing" scripts/fuzz.sh 20
if [ ${#failed[@]} -gt 0 ]; then
  echo "Failed: ${failed[*]}" >&2
  exit 1
fi
