#!/usr/bin/env bash
# Renders noise through the built plug-in inside Ardour (a real third-party host, headless) and
# compares the result with wavolo-render's output for the same input:
#  - with all parameters at their defaults (three seconds): the difference must be at least 60 dB
#    below the signal;
#  - with presets chosen from Ardour's own preset list (two seconds each; a static one, one with a
#    tempo-synced LFO, one that routes bands to outputs 2 and 3) against `wavolo-render --preset`
#    at the session's tempo: after the first 2000 frames, where the values ramp in as the plug-in
#    is inserted, no sample may differ by more than rounding (1e-4, -80 dBFS: the synced LFO's
#    position reaches the plug-in by other arithmetic in each host, and the crossover filters it
#    moves carry such last-bit differences on; they peak between -100 and -106 dBFS with noise,
#    while an LFO out of place by a quarter of a millisecond showed at -43 dBFS).
#
# Usage: host-test.sh LV2|VST3 WAVOLO_RENDER BUNDLE
set -euo pipefail

format=$1 renderer=$2 bundle=$3
case "$format" in LV2|VST3) ;; *) echo "host-test: format must be LV2 or VST3" >&2; exit 2 ;; esac
here=$(dirname "$0")
presets=("TELEPHONE" "SIDECHAIN EIGHTHS" "THREE WAY SPLIT")
ramp_frames=2000
rounding=0.0001

work=$(mktemp -d "${TMPDIR:-/tmp}/wavolo-host-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
export WAVOLO_DATA_ROOT="$work/data" # keeps the renderer's settings file out of the home folder

sox -V1 -n -r 48000 -c 2 -b 32 -e floating-point "$work/noise.wav" synth 3 whitenoise vol 0.25
"$renderer" --quiet "$work/noise.wav" "$work/expected.wav"

bash "$here/ardour-render.sh" "$format" "$bundle" "$work/noise.wav" "$work/host.wav"

rms_db() { sox -V1 "$@" -n stats 2>&1 | awk '/^RMS lev dB/ {print $4; exit}'; }
signal=$(rms_db "$work/expected.wav")
difference=$(rms_db -m -v 1 "$work/host.wav" -v -1 "$work/expected.wav")
awk -v s="$signal" -v d="$difference" -v f="$format" 'BEGIN {
    if (d == "-inf") rel = "-inf"; else rel = d - s;
    printf "host-test: %s in Ardour vs wavolo-render: signal %s dBFS, difference %s dBFS, %s dB relative\n", f, s, d, rel;
    exit (d == "-inf" || d - s <= -60) ? 0 : 1 }'

sox -V1 "$work/noise.wav" "$work/short.wav" trim 0 2
failed=0
for preset in "${presets[@]}"; do
    "$renderer" --quiet --preset "$preset" --tempo 120 "$work/short.wav" "$work/expected-preset.wav"
    bash "$here/ardour-render.sh" "$format" "$bundle" "$work/short.wav" "$work/host-preset.wav" "$preset"
    peak=$(sox -V1 -m -v 1 "$work/host-preset.wav" -v -1 "$work/expected-preset.wav" -n trim "${ramp_frames}s" stats 2>&1 | awk '/^Pk lev dB/ {print $4; exit}')
    awk -v p="$peak" -v r="$rounding" -v f="$format" -v n="$preset" -v skip="$ramp_frames" 'BEGIN {
        ok = (p == "-inf" || p <= 20 * log (r) / log (10));
        printf "host-test: %s in Ardour with preset %s vs wavolo-render --preset: largest difference after frame %d %s dBFS%s\n", f, n, skip, p, ok ? "" : " (too large)";
        exit ok ? 0 : 1 }' || failed=1
done
exit "$failed"
