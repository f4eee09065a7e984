#!/usr/bin/env bash
# CI stage: the engine, corvo-decode and generator tests under
# AddressSanitizer + UndefinedBehaviorSanitizer (leak checking on), built
# with clang in their own directory (build-san, or SAN_BUILD_DIR). Any
# sanitizer report from any test or from a program a test runs fails it.
# Arguments go to ctest (e.g. -R Capture).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
source scripts/sanitized-build.sh

reports=$(mktemp -d)
trap 'rm -rf "$reports"' EXIT
# The build runs the generators too (the demo recording): checked as well.
export_sanitizer_options "$reports"
# The slower unwinder follows an allocation through libraries built without
# frame pointers (PortAudio, ALSA), so a leak suppression can name the
# third-party function behind it (sanitizers/lsan.supp).
ASAN_OPTIONS+=":fast_unwind_on_malloc=0"
configure_sanitized_build
cmake --build "$san_build" -j "$(nproc)"
status=0
ctest --test-dir "$san_build" --output-on-failure -j "$(nproc)" "$@" || status=1
no_sanitizer_reports "$reports" || status=1
exit $status
