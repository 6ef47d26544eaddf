#!/usr/bin/env bash
# Set up, build in release mode and run the product's main job.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build-release
echo "run: built into $(pwd)/build-release"
