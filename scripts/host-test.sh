#!/usr/bin/env bash
# Renders three seconds of noise through the built plug-in inside Ardour (a real third-party host,
# headless), all in one session, and compares each render with wavolo-render's output for the same
# input:
#  - Ardour's export with all parameters at their defaults: the difference must be at least 60 dB
#    below the signal;
#  - Ardour's export with presets chosen from Ardour's own preset list (a static one, one with a
#    tempo-synced LFO, one that routes bands to outputs 2 and 3), and the track's bounce (the path
#    of Ardour's "bounce" and "freeze": no pre-roll, 8192-frame chunks from the first frame) with a
#    static preset, one with a free LFO and one with a synced LFO, against `wavolo-render --preset`
#    at the session's tempo (with the bounce's chunks for the bounces): after the first 2000 frames,
#    where the values ramp in as the plug-in is inserted, no sample may differ by more than rounding
#    (1e-4, -80 dBFS: the synced LFO's position reaches the plug-in by other arithmetic in each host,
#    and the crossover filters it moves carry such last-bit differences on; they peak between -100
#    and -106 dBFS with noise, while an LFO out of place by a quarter of a millisecond showed at
#    -43 dBFS, and a preset in effect one chunk late at -17 dBFS).
#
# Usage: host-test.sh LV2|VST3 WAVOLO_RENDER BUNDLE
set -euo pipefail

format=$1 renderer=$2 bundle=$3
case "$format" in LV2|VST3) ;; *) echo "host-test: format must be LV2 or VST3" >&2; exit 2 ;; esac
here=$(dirname "$0")
export_presets=("TELEPHONE" "SIDECHAIN EIGHTHS" "THREE WAY SPLIT")
bounce_presets=("AIR BOOST" "RADIO" "SIDECHAIN EIGHTHS")
bounce_frames=8192
ramp_frames=2000
rounding=0.0001

work=$(mktemp -d "${TMPDIR:-/tmp}/wavolo-host-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
export WAVOLO_DATA_ROOT="$work/data" # keeps the renderer's settings file out of the home folder

sox -V1 -n -r 48000 -c 2 -b 32 -e floating-point "$work/noise.wav" synth 3 whitenoise vol 0.25
"$renderer" --quiet "$work/noise.wav" "$work/expected.wav"

# Each render as MODE OUTPUT PRESET for ardour-render.sh, with the renderer's options that match it.
renders=(export "$work/host.wav" "")
declare -A reference_options
for i in "${!export_presets[@]}"; do
    renders+=(export "$work/export-$i.wav" "${export_presets[i]}")
    reference_options["$work/export-$i.wav"]=""
done
for i in "${!bounce_presets[@]}"; do
    renders+=(bounce "$work/bounce-$i.wav" "${bounce_presets[i]}")
    reference_options["$work/bounce-$i.wav"]="--block $bounce_frames"
done
bash "$here/ardour-render.sh" "$format" "$bundle" "$work/noise.wav" --renders "${renders[@]}"

rms_db() { sox -V1 "$@" -n stats 2>&1 | awk '/^RMS lev dB/ {print $4; exit}'; }
signal=$(rms_db "$work/expected.wav")
difference=$(rms_db -m -v 1 "$work/host.wav" -v -1 "$work/expected.wav")
failed=0
awk -v s="$signal" -v d="$difference" -v f="$format" 'BEGIN {
    if (d == "-inf") rel = "-inf"; else rel = d - s;
    printf "host-test: %s in Ardour vs wavolo-render: signal %s dBFS, difference %s dBFS, %s dB relative\n", f, s, d, rel;
    exit (d == "-inf" || d - s <= -60) ? 0 : 1 }' || failed=1

for ((i = 3; i < ${#renders[@]}; i += 3)); do
    mode=${renders[i]} host=${renders[i + 1]} preset=${renders[i + 2]}
    # shellcheck disable=SC2086 # the options are words
    "$renderer" --quiet --preset "$preset" --tempo 120 ${reference_options[$host]} "$work/noise.wav" "$work/expected-preset.wav"
    peak=$(sox -V1 -m -v 1 "$host" -v -1 "$work/expected-preset.wav" -n trim "${ramp_frames}s" stats 2>&1 | awk '/^Pk lev dB/ {print $4; exit}')
    awk -v p="$peak" -v r="$rounding" -v f="$format" -v m="$mode" -v n="$preset" -v skip="$ramp_frames" 'BEGIN {
        ok = (p == "-inf" || p <= 20 * log (r) / log (10));
        printf "host-test: %s in Ardour'\''s %s with preset %s vs wavolo-render --preset: largest difference after frame %d %s dBFS%s\n", f, m, n, skip, p, ok ? "" : " (too large)";
        exit ok ? 0 : 1 }' || failed=1
done
exit "$failed"
