#!/usr/bin/env bash
# Fuzzes the readers of outside input with libFuzzer for a set time.
#
#   bash scripts/fuzz.sh [TARGET|all] [SECONDS]
#
# Builds the fuzz targets with clang (address and undefined-behaviour sanitizers) in
# build/fuzz, its own build folder, then runs TARGET (every target when "all" or left out)
# for SECONDS each (60 by default). FUZZ_PARALLEL=N runs N targets at a time.
#
# Each target starts from its seed corpus (fuzz/corpus/TARGET) and the kept crash inputs
# (fuzz/regressions/TARGET); what it learns stays in build/fuzz/work/TARGET. An input that
# crashes, hangs or runs out of memory is written to build/fuzz/crashes/TARGET/: once it is
# mended, keep it in fuzz/regressions/TARGET/ so that the test command replays it.
# Prints, per target, the executions per second, the corpus size and the findings.
set -euo pipefail
cd "$(dirname "$0")/.."

target="${1:-all}"
seconds="${2:-60}"
parallel="${FUZZ_PARALLEL:-1}"

bash scripts/install-deps.sh
source scripts/preset-dir.sh

mapfile -t all < <(sed -n 's/^ *\([a-z_]*\):fs_.*/\1/p' fuzz/CMakeLists.txt)
if [ "$target" = "all" ]; then
  targets=("${all[@]}")
elif printf '%s\n' "${all[@]}" | grep -qx "$target"; then
  targets=("$target")
else
  echo "unknown target '$target'; one of: all ${all[*]}" >&2
  exit 2
fi

fs_fresh_build_dir fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "${targets[@]/#/fuzz_}"

export FS_ASSETS_DIR="$PWD/assets"
# The preference store's target writes its files there: in memory, a flush costs nothing.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
run_one() {
  local name="$1"
  local work="build/fuzz/work/$name" crashes="build/fuzz/crashes/$name" log="build/fuzz/logs/$name.log"
  mkdir -p "$work" "$crashes" "$(dirname "$log")" "fuzz/regressions/$name"
  # A single input may take 10 s and 2 GB before it counts as a hang or a leak of memory.
  "build/fuzz/fuzz/fuzz_$name" "$work" "fuzz/corpus/$name" "fuzz/regressions/$name" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$crashes/" >"$log" 2>&1 || true
}

running=0
for name in "${targets[@]}"; do
  run_one "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

status=0
printf '%-22s %10s %12s %10s %s\n' target runs exec/s "corpus" findings
for name in "${targets[@]}"; do
  log="build/fuzz/logs/$name.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  corpus=$(grep -o 'corp: [0-9]*/[0-9]*[a-zA-Z]*' "$log" | tail -1 | cut -d' ' -f2)
  findings=$(find "build/fuzz/crashes/$name" -type f | wc -l)
  printf '%-22s %10s %12s %10s %s\n' "$name" "${runs:-?}" "${speed:-?}" "${corpus:-?}" "$findings"
  if [ "$findings" -gt 0 ] || grep -q "ERROR: libFuzzer\|ERROR: AddressSanitizer\|runtime error" "$log"; then
    echo "  see $log and build/fuzz/crashes/$name/" >&2
    status=1
  fi
done
exit $status
