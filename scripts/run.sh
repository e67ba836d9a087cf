#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it. Arguments go to the game, e.g.
#   bash scripts/run.sh --headless --shows 3 --seed 7
# With no --data-dir the game keeps its data in build/run-data, apart from a player's own.
# FS_RUN_PRESET chooses another preset's build (release by default), e.g. dev.
set -euo pipefail
cd "$(dirname "$0")/.."

preset="${FS_RUN_PRESET:-release}"
# What the set-up and the build say goes to standard error: standard output is the game's
# (a headless run's show lines and nothing else).
bash scripts/install-deps.sh >&2
source scripts/preset-dir.sh
fs_fresh_build_dir "$preset" >&2
# A configured tree keeps its options; the build configures again only if it must.
if [ ! -f "build/$preset/CMakeCache.txt" ]; then cmake --preset "$preset" >/dev/null; fi
cmake --build --preset "$preset" -j "$(nproc)" --target fashionshow fashionshow-content >&2

args=("$@")
if [[ " ${args[*]} " != *" --data-dir "* ]]; then
  args+=(--data-dir build/run-data)
fi
exec "build/$preset/app/fashionshow" "${args[@]}"
