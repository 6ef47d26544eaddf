#!/usr/bin/env bash
# Set up, configure, build and run every test through ctest; then build the DSP, kernel and JUCE
# tests under ThreadSanitizer and run their threading tests there, failing on any report.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWAVOLO_BUILD_TESTS=ON
cmake --build build
ctest --test-dir build --output-on-failure --no-tests=error -j2

cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWAVOLO_BUILD_TESTS=ON -DWAVOLO_SANITIZER=thread
cmake --build build-tsan --target AudioStuffTests WavoloEQDSPTests JUCEuiTests
for tests in AudioStuffTests WavoloEQDSPTests JUCEuiTests; do
    TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" "./build-tsan/tests/$tests" --gtest_filter='*Threading*'
done
