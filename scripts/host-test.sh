#!/usr/bin/env bash
# Renders a few seconds of noise through the built plug-in inside Ardour (a real third-party host,
# headless) and checks that the result matches wavolo-render's output for the same input with all
# parameters at their defaults: the difference must be at least 60 dB below the signal.
#
# Usage: host-test.sh LV2|VST3 WAVOLO_RENDER BUNDLE
# Needs the shared folder's host-tests/render-in-host.sh: from WAVOLO_SHARED when set, else the
# folder beside the checkout (../shared), else the one beside the checkout this one was cloned from
# (a clone made elsewhere, such as a fresh clone in a temporary folder).
set -euo pipefail

format=$1 renderer=$2 bundle=$3
root=$(cd "$(dirname "$0")/.." && pwd)
shared_candidates=("$root/../shared")
origin=$(git -C "$root" remote get-url origin 2>/dev/null || true)
[ -n "$origin" ] && [ -d "$origin" ] && shared_candidates+=("$origin/../shared")
[ -n "${WAVOLO_SHARED:-}" ] && shared_candidates=("$WAVOLO_SHARED")
host_script=""
for shared in "${shared_candidates[@]}"; do
    if [ -f "$shared/host-tests/render-in-host.sh" ]; then
        host_script="$shared/host-tests/render-in-host.sh"
        break
    fi
done
[ -n "$host_script" ] || { echo "host-test: host-tests/render-in-host.sh not found in ${shared_candidates[*]}" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/wavolo-host-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
export WAVOLO_DATA_ROOT="$work/data" # keeps the renderer's settings file out of the home folder

sox -V1 -n -r 48000 -c 2 -b 32 -e floating-point "$work/noise.wav" synth 3 whitenoise vol 0.25
"$renderer" --quiet "$work/noise.wav" "$work/expected.wav"

case "$format" in
    LV2) bash "$host_script" --lv2 "$bundle" - "$work/noise.wav" "$work/host.wav" ;;
    VST3) bash "$host_script" --vst3 "$bundle" - "$work/noise.wav" "$work/host.wav" ;;
    *) echo "host-test: format must be LV2 or VST3" >&2; exit 2 ;;
esac

rms_db() { sox -V1 "$@" -n stats 2>&1 | awk '/^RMS lev dB/ {print $4; exit}'; }
signal=$(rms_db "$work/expected.wav")
difference=$(rms_db -m -v 1 "$work/host.wav" -v -1 "$work/expected.wav")
awk -v s="$signal" -v d="$difference" -v f="$format" 'BEGIN {
    if (d == "-inf") rel = "-inf"; else rel = d - s;
    printf "host-test: %s in Ardour vs wavolo-render: signal %s dBFS, difference %s dBFS, %s dB relative\n", f, s, d, rel;
    exit (d == "-inf" || d - s <= -60) ? 0 : 1 }'
