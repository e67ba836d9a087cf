#!/usr/bin/env bash
# Kills the game's save path with SIGKILL, KILLS times (500 by default), at random moments:
# a child process saves a changing profile in a loop through the profile manager on the
# SQLite store; after each kill the folder is reopened and the profile must read and be
# the last acknowledged save or the one under way.
#
#   bash scripts/kill-test.sh [KILLS]
#
# Prints the seed of the kill moments first; FS_KILL_SEED=SEED bash scripts/kill-test.sh
# replays a run. Builds in the dev preset (address and undefined-behaviour sanitizers).
# The data folder is a fresh one under build/kill-test (KILL_TEST_DIR to choose another).
set -euo pipefail
cd "$(dirname "$0")/.."

kills="${1:-500}"
bash scripts/install-deps.sh
source scripts/preset-dir.sh
fs_fresh_build_dir dev
cmake --preset dev >/dev/null
cmake --build --preset dev --target fashionshow-kill-test

folder="${KILL_TEST_DIR:-build/kill-test/run-$(date +%Y%m%d-%H%M%S)-$$}"
rm -rf "$folder"
mkdir -p "$folder"
# A child killed mid-save leaves no leak worth reporting; the parent's checks are the test.
ASAN_OPTIONS="detect_leaks=0:abort_on_error=1" build/dev/app/fashionshow-kill-test --folder "$folder" --kills "$kills"
