#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/, in the sanitized build directory) and
# runs each for SECONDS (default 20) from a scratch copy of its seed corpus
# (fuzz/corpus/<target>/ is never written to), then prints the number of
# executions each ran. Fails when a target finds a crash, a sanitizer report
# or a broken property; the input that did it is kept and named.
#   scripts/fuzz.sh [SECONDS] [TARGET...]     e.g. scripts/fuzz.sh 300 audio_file
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift $(( $# > 0 ? 1 : 0 ))
scripts/deps.sh test
source scripts/sanitized-build.sh
export_sanitizer_options

configure_sanitized_build > /dev/null
mapfile -t all < "$san_build/fuzz/targets.txt"
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all[@]}")
cmake --build "$san_build" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

# In memory where there is /dev/shm: the targets write thousands of files.
scratch_parent=/tmp
[ -d /dev/shm ] && [ -w /dev/shm ] && scratch_parent=/dev/shm
work=$(mktemp -d "$scratch_parent/stormglass-fuzz.XXXXXX")
findings=$san_build/fuzz-findings
trap 'rm -rf "$work"' EXIT
export TMPDIR=$work  # the targets' scratch files, removed with it

# Runs one target; its log is $work/<target>.log.
run_target() {
  local name=$1 corpus="$work/corpus-$1"
  mkdir -p "$corpus" "$findings"
  if [ -d "fuzz/corpus/$name" ]; then cp -R "fuzz/corpus/$name/." "$corpus/"; fi
  "$san_build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$findings/$name-" "$corpus" > "$work/$name.log" 2>&1
}

failed=()
for name in "${targets[@]}"; do
  start=$SECONDS
  if run_target "$name"; then result=ok; else result=FAILED; failed+=("$name"); fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$name.log" | tail -1)
  printf '%-16s %s: %s executions in %d s\n' "$name" "$result" "${runs:-?}" $((SECONDS - start))
  if [ "$result" = FAILED ]; then tail -n 60 "$work/$name.log" >&2; fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "Fuzzing found faults in: ${failed[*]} (inputs kept in $findings/)" >&2
  exit 1
fi
