#!/usr/bin/env bash
# Installs what is missing, builds every test and runs them: the sanitizer build (address and
# undefined behaviour), then the thread-sanitizer build, then the content check.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
if [ -n "${CI:-}" ]; then export FS_WERROR=ON; fi
jobs=$(nproc)

cmake --preset dev
cmake --build --preset dev -j "$jobs"
ctest --preset dev -j "$jobs"

cmake --preset tsan
cmake --build --preset tsan -j "$jobs"
ctest --preset tsan -j "$jobs"

if [ -x build/dev/app/fashionshow-content ]; then
  build/dev/app/fashionshow-content validate assets
fi
