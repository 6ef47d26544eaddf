#!/usr/bin/env bash
# wavolo-render's throughput as a multiple of real time: renders a 48 kHz stereo noise file of
# SECONDS seconds (default 600) several times and prints the best and median wall-clock speed.
#
# Usage: benchmarks/render-throughput.sh [-s SECONDS] [-n RUNS] [-R WAVOLO_RENDER] [-- extra wavolo-render options]
#   Builds the release wavolo-render in build-release unless -R is given.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds=600
runs=5
render=""
while getopts "s:n:R:" option; do
    case "$option" in
        s) seconds="$OPTARG" ;;
        n) runs="$OPTARG" ;;
        R) render="$OPTARG" ;;
        *) sed -n '2,7p' "$0" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))

if [ -z "$render" ]; then
    cmake -S "$repo" -B "$repo/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
    cmake --build "$repo/build-release" --target wavolo-render > /dev/null
    render="$repo/build-release/tools/WavoloRender/wavolo-render"
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
sox -n -r 48000 -c 2 -b 32 -e floating-point "$work/noise.wav" synth "$seconds" whitenoise vol 0.5

times=()
for ((run = 1; run <= runs; ++run)); do
    start=$(date +%s.%N)
    "$render" --quiet "$@" "$work/noise.wav" "$work/out.wav"
    end=$(date +%s.%N)
    times+=("$(echo "$end - $start" | bc -l)")
done

python3 - "$seconds" "${times[@]}" <<'PY'
import statistics, sys
seconds = float(sys.argv[1])
times = [float(t) for t in sys.argv[2:]]
print(f"{seconds:.0f} s of 48 kHz stereo audio, {len(times)} runs: " + ", ".join(f"{t:.2f} s" for t in times))
print(f"real-time multiple: best {seconds / min(times):.0f}x, median {seconds / statistics.median(times):.0f}x (file reading and writing included)")
PY
