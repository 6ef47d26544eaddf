#!/usr/bin/env bash
# Renders a WAV file through an LV2 or VST3 plug-in inside Ardour (Debian's `ardour` package),
# headless and offline: ardour7-lua with the dummy audio backend, no sound card, no JACK.
#
# Usage: ardour-render.sh LV2|VST3 BUNDLE IN.wav OUT.wav [PRESET]
#        ardour-render.sh LV2|VST3 BUNDLE IN.wav --renders MODE OUT.wav PRESET [MODE OUT.wav PRESET ...]
#        ardour-render.sh NONE IN.wav OUT.wav
#   BUNDLE holds exactly one plug-in of the format; NONE exports the track with no plug-in. IN.wav
#   is stereo; each OUT.wav is 32-bit float WAV at IN.wav's rate and of its length. PRESET is the
#   label of a preset in Ardour's own preset list of the plug-in, loaded before the plug-in is
#   inserted ("" for none). MODE export (the first
#   form) is Ardour's export of the master bus, which runs a pre-roll before the range; MODE bounce
#   is the track's bounce with processing (the path of "bounce" and "freeze"), from the range's
#   first frame in 8192-frame chunks. The renders of the second form share one session.
#
# Environment: ARDOUR_RENDER_WRAPPER, a command put in front of each Ardour program (for example
# "valgrind --tool=memcheck --trace-children=yes": ardour7-lua is a shell script that starts the
# real program); ARDOUR_RENDER_ATTEMPTS, how often a step that dies on a signal is tried (8);
# ARDOUR_RENDER_TIMEOUT, each step's time limit in seconds (300).
#
# Ardour runs in a temporary folder with its own HOME and XDG folders, so the user's Ardour settings,
# plug-in caches, ~/.lv2 and ~/.vst3 are neither used nor touched. The session is made in three
# steps (ardour7-lua cannot import audio): create it (ardour/create-session.lua), add the input to
# its track by editing the saved session (ardour/add-region.py), then load it and make each render,
# inserting the plug-in afresh for each (ardour/render.lua). Ardour 7.3 crashes now and then (heap
# corruption reported by free()) while closing a session after rendering, with or without a
# plug-in (see docs/hosts/ardour-session-close.md), so a step that dies on a signal is run again, up
# to 7 times more (ARDOUR_RENDER_ATTEMPTS); the renders step then goes on with the renders that no
# attempt finished.
set -euo pipefail

usage() { sed -n '5,14s/^# \{0,1\}//p' "$0" >&2; exit 2; }
[ $# -ge 3 ] || usage
if [ "$1" = NONE ]; then
    [ $# -eq 3 ] || usage
    format=NONE bundle="" input=$(realpath "$2")
    shift 2
else
    [ $# -ge 4 ] || usage
    format=$1 bundle=$(realpath "$2") input=$(realpath "$3")
    shift 3
    case "$format" in LV2|VST3) ;; *) echo "ardour-render: format must be LV2, VST3 or NONE" >&2; exit 2 ;; esac
fi
# The renders as MODE OUTPUT PRESET triples.
if [ "$1" = --renders ] && [ "$format" != NONE ]; then
    shift
    [ $# -ge 3 ] && [ $(($# % 3)) -eq 0 ] || usage
    renders=("$@")
else
    [ $# -le 2 ] || usage
    renders=(export "$1" "${2:-}")
fi
for ((i = 0; i < ${#renders[@]}; i += 3)); do
    case "${renders[i]}" in export|bounce) ;; *) echo "ardour-render: a render's mode must be export or bounce" >&2; exit 2 ;; esac
done
here=$(cd "$(dirname "$0")" && pwd)/ardour
ardour_lua=$(command -v ardour7-lua) || { echo "ardour-render: ardour7-lua not found (scripts/setup.sh installs ardour)" >&2; exit 1; }
ardour_lib=/usr/lib/ardour7
step_timeout=${ARDOUR_RENDER_TIMEOUT:-300}
max_attempts=${ARDOUR_RENDER_ATTEMPTS:-8}
read -ra wrapper <<< "${ARDOUR_RENDER_WRAPPER:-}"

rate=$(soxi -r "$input")
frames=$(soxi -s "$input")
[ "$(soxi -c "$input")" -eq 2 ] || { echo "ardour-render: $input is not stereo" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/ardour-render.XXXXXX")
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache" XDG_DATA_HOME="$work/home/.local/share"
export LV2_PATH="$work/lv2"
mkdir -p "$XDG_CONFIG_HOME/ardour7/export" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$LV2_PATH" "$HOME/.vst3"
cp "$here/float-wav.format" "$here/float-wav.preset" "$XDG_CONFIG_HOME/ardour7/export/"

# Runs one host step with a time limit, its output in LOG, after PREPARE (a command that readies its
# input and may set more arguments for the step in step_arguments). The step passes when it exits
# normally and prints DONE_TEXT; one that dies on a signal (not a time-out) is run again from
# PREPARE. A failed step shows the end of its log.
step_arguments=()
host_step() { # NAME LOG PREPARE DONE_TEXT COMMAND...
    local name=$1 log=$2 prepare=$3 done_text=$4 status attempt
    shift 4
    for attempt in $(seq "$max_attempts"); do
        step_arguments=()
        $prepare
        status=0
        # Line-buffered, so that the log shows how far a step got when Ardour dies.
        { timeout --kill-after=10 "$step_timeout" stdbuf -oL -eL "${wrapper[@]}" "$@" "${step_arguments[@]}"; } > "$log" 2>&1 || status=$?
        [ "$status" -eq 0 ] && grep -q "$done_text" "$log" && return 0
        if [ "$status" -le 128 ] || [ "$status" -eq 137 ]; then break; fi
        when="before it finished"
        grep -q "$done_text" "$log" && when="after it finished, closing the session"
        echo "ardour-render: Ardour died on signal $((status - 128)) during $name, $when (attempt $attempt of $max_attempts)" >&2
        [ "$attempt" -lt "$max_attempts" ] || break
        echo "ardour-render: running $name again" >&2
    done
    grep -v 'call slot\|call-slot' "$log" | tail -n 30 >&2
    echo "ardour-render: $name failed (exit status $status)" >&2
    exit 1
}

# The plug-in: LV2 through LV2_PATH, VST3 indexed by Ardour's own scanner before the session starts.
if [ "$format" = NONE ]; then
    plugin_path=""
elif [ "$format" = LV2 ]; then
    ln -s "$bundle" "$LV2_PATH/$(basename "$bundle")"
    plugin_path="$LV2_PATH/$(basename "$bundle")"
else
    plugin_path="$HOME/.vst3/$(basename "$bundle")"
    ln -s "$bundle" "$plugin_path"
    LD_LIBRARY_PATH="$ardour_lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" \
        host_step "the VST3 scan" "$work/scan.log" true "<VST3Info" "$ardour_lib/ardour-vst3-scanner" -f -v "$plugin_path"
fi

session="$work/session" name=render
new_session() { rm -rf "$session"; }
host_step "creating the session" "$work/create.log" new_session "input-length " "$ardour_lua" "$here/create-session.lua" "$session" "$name" "$rate" "$frames"
length=$(sed -n 's/^input-length //p' "$work/create.log")
audio=$(echo "$session"/interchange/*/audiofiles)
sox -V1 "$input" -e floating-point -b 32 "$audio/input-left.wav" remix 1
sox -V1 "$input" -e floating-point -b 32 "$audio/input-right.wav" remix 2
python3 "$here/add-region.py" "$session/$name.ardour" "$length" input-left.wav input-right.wav

# render.lua lists the files of each render ("file PATH", one a channel for a bounce) before
# "rendered NAME"; the channels of a bounce are joined into one stereo file. Takes the renders that
# an attempt's log shows finished (before the session they wrote into is restored) and marks them
# done.
declare -A finished=()
take_finished_renders() {
    local line index output rendered files=()
    [ -f "$work/render.log" ] || return 0
    while IFS= read -r line; do
        case "$line" in
            "file "*) files+=("${line#file }") ;;
            "rendered render"*)
                index=$(((${line#rendered render} - 1) * 3))
                output=${renders[index + 1]} rendered="$work/rendered.wav"
                if [ "${#files[@]}" -eq 1 ]; then cp "${files[0]}" "$rendered"; else sox -V1 -M "${files[@]}" -e floating-point -b 32 "$rendered"; fi
                [ "$(soxi -s "$rendered")" -eq "$frames" ] || { echo "ardour-render: the ${renders[index]} to $output has $(soxi -s "$rendered") frames, the input $frames" >&2; exit 1; }
                mv "$rendered" "$output"
                finished[$index]=1
                files=() ;;
        esac
    done < "$work/render.log"
}

# Each attempt starts from the session as it was before the first one touched it and makes the
# renders that no earlier attempt finished, so a crash costs only the render it cut short (a crash
# at the close after the last render costs a load and close with none).
cp -a "$session" "$work/session-before-render"
prepare_pending_renders() {
    local i
    take_finished_renders
    rm -rf "$session" "$work/export" "$work/render.log"
    cp -a "$work/session-before-render" "$session"
    mkdir "$work/export"
    for ((i = 0; i < ${#renders[@]}; i += 3)); do
        [ -n "${finished[$i]:-}" ] || step_arguments+=("${renders[i]}" "render$((i / 3 + 1))" "${renders[i + 2]}")
    done
    [ "${#finished[@]}" -eq 0 ] || echo "ardour-render: ${#finished[@]} of $((${#renders[@]} / 3)) renders finished; going on with the rest" >&2
}
host_step "the renders" "$work/render.log" prepare_pending_renders "renders done" \
    "$ardour_lua" "$here/render.lua" "$session" "$name" "$format" "$plugin_path" "$frames" "$work/export"
take_finished_renders
