#!/usr/bin/env bash
# Renders one second of noise inside headless Ardour (scripts/ardour-render.sh) under valgrind's
# memcheck, once and with no retry, and sorts memcheck's reports by whether they involve the
# plug-in: a report involves it when a frame of its stack, or of the stacks that allocated or freed
# the address, lies in the bundle's code or in JUCE's.
#
# Usage: ardour-valgrind.sh NONE|LV2|VST3 [BUNDLE] LOG_DIR
#   LOG_DIR receives one memcheck log per process (Ardour's steps and, for VST3, its scanner) and
#   summary.txt (each distinct report once). Exits with 1 when the render fails (the reason, for
#   example a signal at session close, in LOG_DIR/render.txt) or when a report involves our code.
#
# Valgrind runs 20 to 50 times slower than the program: each Ardour step gets 40 minutes. Only
# Debian's default suppressions (glibc's dynamic loader and the like) are used.
set -euo pipefail

format=${1:-}
case "$format" in
    NONE) [ $# -eq 2 ] || { sed -n '7,9s/^# \{0,1\}//p' "$0" >&2; exit 2; }; bundle="" logs=$2 ;;
    LV2|VST3) [ $# -eq 3 ] || { sed -n '7,9s/^# \{0,1\}//p' "$0" >&2; exit 2; }; bundle=$(realpath "$2") logs=$3 ;;
    *) echo "ardour-valgrind: format must be NONE, LV2 or VST3" >&2; exit 2 ;;
esac
command -v valgrind > /dev/null || { echo "ardour-valgrind: valgrind not found (scripts/setup.sh installs it)" >&2; exit 1; }
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$logs"
logs=$(realpath "$logs")
case "$logs" in *[[:space:]]*) echo "ardour-valgrind: LOG_DIR must have no spaces in its path" >&2; exit 2 ;; esac
rm -f "$logs"/memcheck.*.log "$logs/summary.txt" "$logs/render.txt"

work=$(mktemp -d "${TMPDIR:-/tmp}/ardour-valgrind.XXXXXX")
trap 'rm -rf "$work"' EXIT
sox -V1 -n -r 48000 -c 2 -b 32 -e floating-point "$work/noise.wav" synth 1 whitenoise vol 0.25

# ardour7-lua is a shell script that sets Ardour's environment and starts the real program: memcheck
# follows it there. --keep-debuginfo keeps the symbols of code unloaded before the report, and
# --fullpath-after= puts whole source paths in the frames, which tell our code from Ardour's.
memcheck=(valgrind --tool=memcheck --trace-children=yes --error-limit=no --num-callers=30 --read-inline-info=yes
    --keep-debuginfo=yes --fullpath-after= --leak-check=no "--log-file=$logs/memcheck.%p.log")
export ARDOUR_RENDER_WRAPPER="${memcheck[*]}" # split at spaces by ardour-render.sh
export ARDOUR_RENDER_ATTEMPTS=1 ARDOUR_RENDER_TIMEOUT=2400

status=0
if [ "$format" = NONE ]; then
    nice bash "$here/ardour-render.sh" NONE "$work/noise.wav" "$work/out.wav" 2> "$logs/render.txt" || status=$?
else
    nice bash "$here/ardour-render.sh" "$format" "$bundle" "$work/noise.wav" "$work/out.wav" 2> "$logs/render.txt" || status=$?
fi

# Our code: our sources and JUCE's in the bundle's line information, and the bundle's binary (frames
# without line information; Ardour loads it through a link, so by the bundle's name).
ours=(--ours /AudioStuff/ --ours /JUCEui/ --ours /WavoloEQ/ --ours /juce/modules/)
[ -z "$bundle" ] || ours+=(--ours "/$(basename "$bundle")/")
summary=0
shopt -s nullglob
reports=("$logs"/memcheck.*.log)
[ ${#reports[@]} -gt 0 ] || { cat "$logs/render.txt" >&2; echo "ardour-valgrind: memcheck wrote no log" >&2; exit 1; }
python3 "$here/memcheck-summary.py" "${ours[@]}" "${reports[@]}" > "$logs/summary.txt" || summary=$?
echo "render exit status: $status" >> "$logs/summary.txt"
grep '^==\|^  ' "$logs/summary.txt"
exit $((status != 0 ? status : summary))
