#!/usr/bin/env bash
# Runs the built Standalone application on a JACK server of its own (the dummy backend, six
# playback channels) and checks that it opens JACK and offers all three output buses as six output
# ports, each connected to a playback port; then stops the server (by its process id), checks that
# the application says so, starts the server again and checks that the application reconnects
# with all six ports and says so. Needs an X display (run it under xvfb-run -a).
# Exits 77 (skipped) with the reason when jackd is missing or its server cannot start.
#
# Usage: standalone-jack-test.sh STANDALONE
set -euo pipefail

standalone=$1
client="KELMOR Wavolo EQ"

for tool in jackd jack_lsp; do
    command -v "$tool" >/dev/null || { echo "standalone-jack-test: SKIPPED: $tool is not installed (scripts/setup.sh installs jackd2)"; exit 77; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/wavolo-jack-test.XXXXXX")
jackd_pid="" app_pid=""
stop() {
    # Each process by its own id: the application first, then the server.
    for pid in $app_pid $jackd_pid; do
        kill "$pid" 2>/dev/null || true
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap stop EXIT

# A server of this run's own name, so that parallel runs and a user's server stay apart; the
# application's settings and presets live in the temporary folder.
export JACK_DEFAULT_SERVER="wavolo-test-$$" JACK_NO_AUDIO_RESERVATION=1
export HOME="$work/home" WAVOLO_DATA_ROOT="$work/data"
mkdir -p "$HOME/.config"

start_server() {
    jackd --no-realtime -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 256 -C 2 -P 6 >>"$work/jackd.log" 2>&1 &
    jackd_pid=$!
    for _ in $(seq 50); do jack_lsp >/dev/null 2>&1 && break; sleep 0.1; done
}
start_server
if ! jack_lsp >/dev/null 2>&1; then
    echo "standalone-jack-test: SKIPPED: the JACK server did not start: $(tail -n 3 "$work/jackd.log" | tr '\n' ' ')"
    exit 77
fi

# The audio settings the Standalone keeps: JACK, with the server's system ports.
cat >"$HOME/.config/$client.settings" <<'SETTINGS'
<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="audioSetup">
    <DEVICESETUP deviceType="JACK" audioOutputDeviceName="system" audioInputDeviceName="system"/>
  </VALUE>
</PROPERTIES>
SETTINGS

"$standalone" >"$work/standalone.log" 2>&1 &
app_pid=$!

# Six ports, each connected: `jack_lsp -c` lists a port, then its connections indented.
connected_outputs() {
    jack_lsp -c 2>/dev/null | awk -v prefix="$client:out_" '
        index($0, prefix) == 1 { port = $0; next }
        /^ / && port != "" && index($0, "system:playback_") { connected[port] = 1 }
        /^[^ ]/ { port = "" }
        END { n = 0; for (p in connected) n++; print n }'
}
# Six output ports of the application, each connected to a playback port, within 20 seconds.
expect_six_connected() {
    for _ in $(seq 200); do
        [ "$(connected_outputs)" -ge 6 ] && break
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.1
    done

    ports=$(jack_lsp 2>/dev/null | grep -c "^$client:out_" || true)
    connected=$(connected_outputs)
    echo "standalone-jack-test: $1: $ports output ports, $connected connected to playback ports"
    jack_lsp -c 2>/dev/null | sed -n "/^$client:/,\$p" | head -n 24
    if [ "$ports" -ne 6 ] || [ "$connected" -ne 6 ]; then
        echo "standalone-jack-test: expected six connected output ports; the application said:"
        tail -n 20 "$work/standalone.log"
        exit 1
    fi
}

# A line of the application's output matching $1, within 10 seconds.
expect_said() {
    for _ in $(seq 100); do
        grep -q "$1" "$work/standalone.log" && return 0
        sleep 0.1
    done
    echo "standalone-jack-test: the application never said \"$1\"; it said:"
    tail -n 20 "$work/standalone.log"
    exit 1
}

expect_six_connected "at start"

# The server stops: the application tells the user.
kill "$jackd_pid"
wait "$jackd_pid" 2>/dev/null || true
expect_said "The JACK server went away"
kill -0 "$app_pid" || { echo "standalone-jack-test: the application ended with the server"; exit 1; }

# The server returns: the application plays through it again and says so.
start_server
expect_six_connected "after the server returned"
expect_said "The JACK server is back"
