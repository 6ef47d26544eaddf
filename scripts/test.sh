#!/usr/bin/env bash
# Set up; check the formatting of every C++ source and that none formats, reads or compares text
# through the process locale (check-locale.sh); configure, build and run every test through ctest,
# and the tests of text again under two other locales (locale-tests.sh); run clang-tidy (see
# below); then
#  - build the DSP, kernel and JUCE tests under ThreadSanitizer, from only their sources with
#    threading tests (suites named *Threading*), and run those tests there;
#  - build everything with clang under AddressSanitizer + UndefinedBehaviorSanitizer and run every
#    test there (the Ardour host tests aside: a host cannot load a sanitizer-built plug-in), then
#    run each libFuzzer target for FUZZ_SECONDS (default 25) on its seeds, one per core at a time;
#  - pack the first build's binaries, which the tests ran, into the Debian package and test it in
#    a clean Debian 12 root
#    (scripts/package-test.sh: as root, as in CI; elsewhere it says so and skips).
# Any formatting difference, clang-tidy finding, sanitizer report or fuzzer finding fails the script.
# The sanitizer builds build only the programs they run (no Standalone plug-in, no tool that no
# test there runs), and link the first build's JUCE modules. Every build compiles the JUCE-based
# libraries and the test programs in batches of sources (WAVOLO_UNITY_BUILD), which parse JUCE's
# headers once per batch. ctest runs each test program as
# one test, all its cases in one process. Each stage prints its start time and length.
set -euo pipefail
cd "$(dirname "$0")/.."
# Objects that another clone or build folder compiled come from ccache: that needs paths relative to
# the clone and the build folder left out of ccache's key (debug information then names the folder
# that compiled first).
# JUCE's juce_core.cpp holds the time of its compilation (__DATE__, __TIME__, read only by
# juce::Time::getCompilationDate, which nothing calls): ccache ignores it, or every build would
# compile that module again.
export CCACHE_BASEDIR="$(pwd)" CCACHE_NOHASHDIR=true CCACHE_SLOPPINESS=time_macros

# Each stage prints the time it starts and, when the next starts, how long it took and the CPU
# time its programs used (user and system, which a busy machine does not inflate as it does the
# time taken): CI logs show where the time goes.
stage_name="" stage_start=$SECONDS stage_cpu=0
stage_times=$(mktemp)
trap 'rm -f "$stage_times"' EXIT
# Sets cpu to the CPU seconds used by the programs this script has run so far. `times` must run in
# this shell: a subshell counts only its own programs.
cpu_seconds() {
    times > "$stage_times"
    cpu=$(awk 'NR == 2 { split($1, u, /[ms]/); split($2, s, /[ms]/); printf "%.0f", u[1] * 60 + u[2] + s[1] * 60 + s[2] }' "$stage_times")
}
stage() {
    cpu_seconds
    [ -z "$stage_name" ] || echo "test.sh: $stage_name took $((SECONDS - stage_start)) s, $((cpu - stage_cpu)) s of CPU time"
    stage_name=$1 stage_start=$SECONDS stage_cpu=$cpu
    [ -z "$stage_name" ] || echo "test.sh: $(date -u +%T) $stage_name"
}
stage setup
bash scripts/setup.sh
stage format
bash scripts/check-format.sh
stage "locale check"
bash scripts/check-locale.sh
stage build
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWAVOLO_BUILD_TESTS=ON
cmake --build build
stage tests
ctest --test-dir build --output-on-failure --no-tests=error -j2
stage "locale tests"
# The tests of text in files, names and numbers again under de_DE.UTF-8 and tr_TR.UTF-8.
bash scripts/locale-tests.sh build
stage tidy
# clang-tidy, any finding fails: the sources that the last commit changed or whose project headers
# it changed (for a merge commit: all that the merged branch changed), every source when it changed
# a .clang-tidy. TIDY_CHANGED_SINCE=<ref> sets another range; a clone
# without the parent commit checks every source.
if git rev-parse -q --verify HEAD^ >/dev/null; then
    TIDY_CHANGED_SINCE="${TIDY_CHANGED_SINCE:-HEAD^}" bash scripts/check-tidy.sh build
else
    bash scripts/check-tidy.sh build
fi

# The sanitizers apply to the project's own targets only, so both sanitizer builds link the first
# build's JUCE modules instead of compiling them again (gcc's objects link into clang's programs as
# any system library's do). Their own code carries line tables only (-g1, -gline-tables-only): all
# that a sanitizer's stack trace reads, at a fraction of the compile time of full debug information.
juce_modules="$(pwd)/build/libJuceModules.a"
stage ThreadSanitizer
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWAVOLO_BUILD_TESTS=ON -DWAVOLO_SANITIZER=thread \
    -DWAVOLO_JUCE_MODULES_ARCHIVE="$juce_modules" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
cmake --build build-tsan --target AudioStuffTests WavoloEQDSPTests JUCEuiTests WavoloEQTests
for tests in AudioStuffTests WavoloEQDSPTests JUCEuiTests WavoloEQTests; do
    TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$(pwd)/tests/sanitizers/tsan.supp" "./build-tsan/tests/$tests" --gtest_filter='*Threading*'
done

stage "AddressSanitizer build"
CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWAVOLO_BUILD_TESTS=ON \
    -DWAVOLO_SANITIZER=address -DWAVOLO_FUZZ=ON -DWAVOLO_JUCE_MODULES_ARCHIVE="$juce_modules" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -gline-tables-only -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -gline-tables-only -DNDEBUG"
# Every program ctest runs there, with what they load (the plug-in bundles, wavolo-render), and the
# fuzz targets.
cmake --build build-asan --target TestPrograms
stage "AddressSanitizer tests"
ASAN_OPTIONS="detect_leaks=1 strict_string_checks=1 check_initialization_order=1" UBSAN_OPTIONS="print_stacktrace=1" \
    LSAN_OPTIONS="suppressions=$(pwd)/tests/sanitizers/lsan.supp" ctest --test-dir build-asan --output-on-failure --no-tests=error -j2 -E '^ArdourHost\.'
stage fuzzing
bash scripts/fuzz.sh build-asan "${FUZZ_SECONDS:-25}"

# The Debian package, packed from the first build and installed into a clean Debian 12 root.
stage "package test"
bash scripts/package-test.sh build
stage ""
cpu_seconds
echo "test.sh: all passed in $SECONDS s, $cpu s of CPU time"
