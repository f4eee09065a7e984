# Sourced by scripts/test-sanitized.sh and scripts/fuzz.sh: the one sanitized
# build directory both use (so CI compiles once), and the sanitizer settings
# every program run from them gets.

san_build=${SAN_BUILD_DIR:-build-san}

# The engines, corvo-decode, the generators, their tests and the fuzz
# targets, with clang under AddressSanitizer and UndefinedBehaviorSanitizer.
configure_sanitized_build() {
  CC=clang CXX=clang++ cmake -S . -B "$san_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSTORMGLASS_BUILD_GUI=OFF -DSTORMGLASS_BUILD_BENCH=OFF \
    -DSTORMGLASS_SANITIZE=ON -DSTORMGLASS_FUZZ=ON
}

# Every report stops the program. With a folder as $1 the reports go to
# files in it instead of standard error: a test that runs corvo-decode or a
# generator as a child may swallow the child's output, the files stay.
export_sanitizer_options() {
  local supp log=""
  supp="$(pwd)/sanitizers"
  if [ -n "${1:-}" ]; then
    mkdir -p "$1"
    log=":log_path=$1/report"
  fi
  export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:check_initialization_order=1:strict_init_order=1$log"
  export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1$log"
  if [ -x /usr/lib/llvm-14/bin/llvm-symbolizer ]; then
    export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
  fi
}

# Prints every report left under $1; false when there is one.
no_sanitizer_reports() {
  local reports=$1 found=0 f
  for f in "$reports"/*; do
    [ -e "$f" ] || continue
    found=1
    echo "=== sanitizer report $f" >&2
    cat "$f" >&2
  done
  [ "$found" -eq 0 ]
}
