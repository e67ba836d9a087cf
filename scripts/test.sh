#!/usr/bin/env bash
# Installs what is missing, builds every test and runs them: the layer check, the sanitizer
# build (address and undefined behaviour) with every test, then the thread-sanitizer build
# of the code that runs on several threads with its tests, then the content check.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
source scripts/preset-dir.sh
if [ -n "${CI:-}" ]; then export FS_WERROR=ON; fi
jobs=$(nproc)

cmake -DSOURCE_DIR="$PWD" -P cmake/CheckLayers.cmake

fs_fresh_build_dir dev
cmake --preset dev
cmake --build --preset dev -j "$jobs"
# One test more than there are cores: the README's window examples and the recording made in
# real time wait on the clock for part of every frame.
ctest --preset dev -j "$((jobs + 1))"

fs_fresh_build_dir tsan
cmake --preset tsan
cmake --build --preset tsan -j "$jobs"
ctest --preset tsan -j "$jobs"

build/dev/app/fashionshow-content validate assets
