#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it. Arguments go to the game, e.g.
#   bash scripts/run.sh --headless --shows 3 --seed 7
# With no --data-dir the game keeps its data in build/run-data, apart from a player's own.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
source scripts/preset-dir.sh
fs_fresh_build_dir release
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target fashionshow fashionshow-content

args=("$@")
if [[ " ${args[*]} " != *" --data-dir "* ]]; then
  args+=(--data-dir build/run-data)
fi
exec build/release/app/fashionshow "${args[@]}"
