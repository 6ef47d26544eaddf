#!/usr/bin/env bash
# Set up, configure, build and run every test through ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWAVOLO_BUILD_TESTS=ON
cmake --build build
ctest --test-dir build --output-on-failure --no-tests=error -j2
