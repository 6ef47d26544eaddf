#!/usr/bin/env bash
# Runs our LV2 build and the LSP and Calf crossover peers alternately in lv2bench-host, several
# rounds, and prints each round's figures and the ratios of the medians from the same run (the
# machines are shared and noisy: absolute figures drift between periods, ratios much less).
#
# Usage: benchmarks/compare-lv2-peers.sh [-r ROUNDS] [-s SECONDS] [-b BLOCK] [-B OUR_BUNDLE]
#   Installs the peers and the lilv library (benchmarks/setup-lv2-peers.sh), builds a copy of
#   ../shared/bench/lv2bench-host out of tree and, unless -B is given, the release LV2 bundle
#   in build-release. WAVOLO_SIMD_PATH=scalar|sse2|avx2|avx512 selects our code path.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
shared="${WAVOLO_SHARED:-$repo/../shared}"
rounds=5
seconds=5
block=512
bundle=""
while getopts "r:s:b:B:" option; do
    case "$option" in
        r) rounds="$OPTARG" ;;
        s) seconds="$OPTARG" ;;
        b) block="$OPTARG" ;;
        B) bundle="$OPTARG" ;;
        *) sed -n '2,9p' "$0" >&2; exit 2 ;;
    esac
done

bash "$repo/benchmarks/setup-lv2-peers.sh"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$shared/bench/lv2bench-host/"* "$work/"
make -s -C "$work" lv2bench-host
host="$work/lv2bench-host"

if [ -z "$bundle" ]; then
    cmake -S "$repo" -B "$repo/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
    cmake --build "$repo/build-release" --target WavoloEQPlugin_LV2 > /dev/null
    bundle="$repo/build-release/WavoloEQ/WavoloEQPlugin_artefacts/Release/LV2/KelmorWavoloEQ.lv2"
fi

# The peers as ../shared/bench/README.md sets them up: 3 bands at 250/2500 Hz, LR8, analysis off.
lsp=(-p frs_1=0 -p frs_2=2 -p sf_2=250 -p frs_3=0 -p frs_4=2 -p sf_4=2500 -p frs_5=0 -p frs_6=0 -p frs_7=0
     -p bg_0=0.501187 -p bg_2=0.707946 -p bg_4=1.412538 -p ife_l=0 -p ofe_l=0 -p ife_r=0 -p ofe_r=0
     http://lsp-plug.in/plugins/lv2/crossover_stereo)
calf=(-p mode=2 -p freq0=250 -p freq1=2500 -p level1=0.501187 -p level2=0.707946 -p level3=1.412538
      http://calf.sourceforge.net/plugins/XOver3Band)

measure() {
    "$host" -r 48000 -b "$block" -s "$seconds" -n 5 -w 1 "$@" 2>&1 | sed -n 's/^RESULT .*median_ns_per_frame=\([0-9.]*\).*/\1/p'
}

declare -a ours lsps calfs
echo "# block $block, $seconds s per repetition, $rounds rounds; ns per stereo frame (median of 5 repetitions)"
printf '%-6s %10s %10s %10s\n' round wavolo lsp calf
for ((round = 1; round <= rounds; ++round)); do
    ours+=("$(measure -B "$bundle")")
    lsps+=("$(measure "${lsp[@]}")")
    calfs+=("$(measure "${calf[@]}")")
    printf '%-6s %10s %10s %10s\n' "$round" "${ours[-1]}" "${lsps[-1]}" "${calfs[-1]}"
done

python3 - "${ours[*]}" "${lsps[*]}" "${calfs[*]}" <<'PY'
import statistics, sys
ours, lsp, calf = ([float(v) for v in arg.split()] for arg in sys.argv[1:4])
m = statistics.median
print(f"median  {m(ours):10.3f} {m(lsp):10.3f} {m(calf):10.3f}")
print(f"LSP / Wavolo:  {m(lsp) / m(ours):.2f} (per round {', '.join(f'{l / o:.2f}' for l, o in zip(lsp, ours))})")
print(f"Calf / Wavolo: {m(calf) / m(ours):.2f} (per round {', '.join(f'{c / o:.2f}' for c, o in zip(calf, ours))})")
PY
