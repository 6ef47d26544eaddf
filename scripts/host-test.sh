#!/usr/bin/env bash
# Renders a few seconds of noise through the built plug-in inside Ardour (a real third-party host,
# headless) and checks that the result matches wavolo-render's output for the same input with all
# parameters at their defaults: the difference must be at least 60 dB below the signal.
#
# Usage: host-test.sh LV2|VST3 WAVOLO_RENDER BUNDLE
set -euo pipefail

format=$1 renderer=$2 bundle=$3
case "$format" in LV2|VST3) ;; *) echo "host-test: format must be LV2 or VST3" >&2; exit 2 ;; esac

work=$(mktemp -d "${TMPDIR:-/tmp}/wavolo-host-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
export WAVOLO_DATA_ROOT="$work/data" # keeps the renderer's settings file out of the home folder

sox -V1 -n -r 48000 -c 2 -b 32 -e floating-point "$work/noise.wav" synth 3 whitenoise vol 0.25
"$renderer" --quiet "$work/noise.wav" "$work/expected.wav"

bash "$(dirname "$0")/ardour-render.sh" "$format" "$bundle" "$work/noise.wav" "$work/host.wav"

rms_db() { sox -V1 "$@" -n stats 2>&1 | awk '/^RMS lev dB/ {print $4; exit}'; }
signal=$(rms_db "$work/expected.wav")
difference=$(rms_db -m -v 1 "$work/host.wav" -v -1 "$work/expected.wav")
awk -v s="$signal" -v d="$difference" -v f="$format" 'BEGIN {
    if (d == "-inf") rel = "-inf"; else rel = d - s;
    printf "host-test: %s in Ardour vs wavolo-render: signal %s dBFS, difference %s dBFS, %s dB relative\n", f, s, d, rel;
    exit (d == "-inf" || d - s <= -60) ? 0 : 1 }'
