#!/usr/bin/env bash
# Runs the libFuzzer targets of a fuzz build (-DWAVOLO_FUZZ=ON) for a bounded time each, starting
# from their seeds in tests/fuzz/corpus (and the factory presets for the preset reader), one target
# per core at a time. Inputs the run discovers go to a scratch folder; a crashing input is kept in
# BUILD_DIR/fuzz-findings/TARGET and fails the script.
#   usage: scripts/fuzz.sh BUILD_DIR SECONDS_PER_TARGET [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:?usage: scripts/fuzz.sh BUILD_DIR SECONDS_PER_TARGET [TARGET...]}
seconds=${2:?usage: scripts/fuzz.sh BUILD_DIR SECONDS_PER_TARGET [TARGET...]}
shift 2
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(PresetFuzzer PackInfoFuzzer FavouritesFuzzer StateBlobFuzzer AutomationFileFuzzer)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

run_target() { # target
    local target=$1 binary="$build/tests/fuzz/$1" findings="$build/fuzz-findings/$1" seeds=("tests/fuzz/corpus/$1")
    [ "$target" != PresetFuzzer ] || seeds+=(WavoloEQ/FactoryPresets)
    mkdir -p "$scratch/$target" "$findings"
    echo "fuzz: $target for ${seconds}s"
    # -close_fd_mask=1 silences the targets' own standard output (the category reader's line).
    # The run is bounded by time, so how far it gets depends on the machine; the crashing input it
    # keeps is what replays a finding.
    "$binary" -seed="${FUZZ_SEED:-1}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2560 -print_final_stats=1 \
        -close_fd_mask=1 -artifact_prefix="$findings/" "$scratch/$target" "${seeds[@]}" 2>"$scratch/$target.log" || {
        tail -n 60 "$scratch/$target.log"
        echo "fuzz: $target failed; the input is in $findings" >&2
        return 1
    }
    grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "$scratch/$target.log" | sed "s/^/fuzz: $target /"
}
export -f run_target
export build seconds scratch

# Every target runs, so that one finding does not hide another; any failure fails the script.
printf '%s\n' "${targets[@]}" | xargs -P "$(nproc)" -I '{}' bash -c 'run_target "$1"' run_target '{}'
