#!/usr/bin/env bash
# Runs every command example of README.md as it is written, so the README cannot drift from
# the game. An example is an indented line (with its `\` continuations) that starts with
# `bash` or `build/`, after VAR=value settings and a `taskset -c CORES` if any.
#
#   bash scripts/check-readme.sh [BUILD_DIR]
#
# BUILD_DIR (build/release by default) is the build the examples run against: `build/release/`
# in an example is read as BUILD_DIR, and `bash scripts/run.sh` builds and runs that preset.
# Examples run in a scratch folder (with `build` linked in) on the offscreen
# video driver, the software renderer drawing on the game's own thread (a third of the memory
# under the sanitizers). What an example keeps in /tmp/fs-* lives in the scratch folder's
# tmp/ instead, so two checks at once (two build trees, two developers on one machine) cannot
# take each other's recordings away, and every check starts as a first run does. A headless
# example passes when it exits 0 within a minute and its standard output holds the show lines
# alone, as README.md promises. A window example with no --frames runs until the player quits:
# it passes when the window is up and still running after a while. Skipped, each with its reason:
#   - usage lines (they hold `[`, `|` or `...`): a synopsis, not a command;
#   - `bash scripts/test.sh`, `.ci/run` and `cmake` lines: the test command itself and its presets;
#   - `bash scripts/fuzz.sh`: it builds a tree of its own with libFuzzer, minutes of work;
#   - benchmark and render-timing programs when BUILD_DIR has not built them (the dev preset
#     builds no benchmarks; timing belongs on a quiet machine anyway).
set -uo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$repo/build/release}" 2>/dev/null && pwd)" || { echo "check-readme: no build folder ${1:-build/release}"; exit 2; }
preset="$(basename "$build")"
window_wait="${FS_README_WINDOW_SECONDS:-15}"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
ln -s "$repo/build" "$scratch/build"
mkdir -p "$scratch/runtime"

# The examples, one per line, continuations joined.
mapfile -t examples < <(awk '
  /^    / {
    line = $0; sub(/^ +/, "", line)
    if (joined != "") joined = joined " " line
    else if (line ~ /^([A-Z_][A-Z0-9_]*=[^ ]* )*(taskset -c [^ ]+ )?(bash |build\/|\\$)/) joined = line
    else next
    if (joined ~ /\\$/) { sub(/ *\\$/, "", joined); next }
    print joined; joined = ""
    next
  }
  { joined = "" }' "$repo/README.md")

mkdir -p "$scratch/tmp"

# run.sh builds before it plays; built here first, a window example's wait is all play.
if printf '%s\n' "${examples[@]}" | grep -q 'scripts/run.sh'; then
  cmake --build "$build" --target fashionshow fashionshow-content >/dev/null || { echo "check-readme: the build failed"; exit 2; }
fi

passed=0 failed=0 skipped=0
for example in "${examples[@]}"; do
  reason=""
  case "$example" in
    *"["*|*" | "*|*"..."*) reason="a usage line" ;;
    *scripts/test.sh*|*.ci/run*) reason="the test command itself" ;;
    *scripts/fuzz.sh*) reason="builds its own libFuzzer tree" ;;
  esac
  command="${example//build\/release\//build/$preset/}"
  command="${command//bash scripts\//bash $repo/scripts/}"
  command="${command//\/tmp\/fs-/$scratch/tmp/fs-}"
  # An example's pinning is for measuring; checked, it runs on the cores the check was given.
  command="$(sed -E 's/taskset -c [0-9,-]+ //g' <<<"$command")"
  if [ -z "$reason" ]; then
    program="$(grep -o 'build/[^ ]*' <<<"$command" | head -1)"
    if [ -n "$program" ] && [[ "$program" != *.png ]] && [ ! -x "$scratch/$program" ]; then
      reason="$program is not built in this build"
    fi
  fi
  if [ -n "$reason" ]; then
    echo "skip ($reason): $example"
    skipped=$((skipped + 1))
    continue
  fi

  out="$scratch/out.txt"
  stdout="$scratch/stdout.txt"
  windowed=0
  if [[ "$command" == *fashionshow\ * || "$command" == *fashionshow || "$command" == *scripts/run.sh* ]] &&
     [[ "$command" != *--headless* && "$command" != *--frames* && "$command" != *--help* ]]; then
    windowed=1
  fi
  limit=60
  if [ "$windowed" = 1 ]; then limit="$window_wait"; fi
  started=$SECONDS
  (cd "$scratch" && env SDL_VIDEODRIVER=offscreen XDG_RUNTIME_DIR="$scratch/runtime" LP_NUM_THREADS=0 \
      ASAN_OPTIONS="detect_leaks=0:abort_on_error=1" FS_RUN_PRESET="$preset" \
      timeout --kill-after=10 "$limit" bash -c "$command" >"$stdout" 2>"$out")
  code=$?
  ok=0 why="exit $code"
  if [ "$windowed" = 1 ]; then
    [ "$code" = 124 ] && grep -q '^fashionshow: window' "$stdout" && ok=1
    # A window run of a number of shows may end by itself, its shows played.
    [ "$code" = 0 ] && [[ "$command" == *--shows* ]] && grep -q '^{"show":' "$stdout" && ok=1
  elif [ "$code" = 124 ] || [ "$code" = 137 ]; then
    why="still running after $limit s, stopped"
  else
    [ "$code" = 0 ] && ok=1
    if [ "$ok" = 1 ] && [[ "$command" == *--headless* ]] && grep -qv '^{"show":' "$stdout"; then
      ok=0
      echo "    standard output holds more than show lines:"
      grep -v '^{"show":' "$stdout" | head -n 5 | sed 's/^/    | /'
    fi
  fi
  cat "$stdout" >>"$out"
  if [ "$ok" = 1 ]; then
    echo "ok ($((SECONDS - started)) s): $example"
    passed=$((passed + 1))
  else
    echo "FAILED ($why, $((SECONDS - started)) s): $example"
    tail -n 15 "$out" | sed 's/^/    /'
    failed=$((failed + 1))
  fi
done

echo "README examples: $passed passed, $failed failed, $skipped skipped"
[ "$failed" = 0 ] && [ "$passed" -gt 0 ]
