#!/usr/bin/env bash
# The built Standalone application started with a settings file of each kind below, all at once on
# one virtual display, each with its own data folder (WAVOLO_DATA_ROOT): it must still run after
# the start, end normally on Ctrl-C, keep a damaged file aside byte for byte, and start with its
# defaults (no saved state left in the file it uses). Usage: damaged-settings-test.sh STANDALONE
set -euo pipefail

app="$(realpath "$1")"
run_seconds="${STANDALONE_RUN_SECONDS:-8}"

if [ -z "${WAVOLO_STANDALONE_TEST_DISPLAY:-}" ]; then
    WAVOLO_STANDALONE_TEST_DISPLAY=1 exec xvfb-run -a bash "$0" "$@"
fi

root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT

# Bytes as JUCE's MemoryBlock writes them as text ("<size>.<base64>" in JUCE's alphabet): a state
# blob with EQGainHigh at -9 dB, or (with an argument) that text's bytes.
memory_block_text() {
    python3 - "$@" <<'PY'
import struct, sys
xml = b'<?xml version="1.0" encoding="UTF-8"?> <Parameters PresetName="Default" HasPresetBeenModified="1"><PARAM id="EQGainHigh" value="-9"/></Parameters>'
blob = sys.argv[1].encode() if len(sys.argv) > 1 else struct.pack('<II', 0x21324356, len(xml)) + xml + b'\0'
alphabet = '.ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+'
bits = int.from_bytes(blob, 'little')
chars = (len(blob) * 8 + 5) // 6
print(f"{len(blob)}." + ''.join(alphabet[(bits >> (6 * i)) & 63] for i in range(chars)), end='')
PY
}

valid="$(memory_block_text)"
data="${valid#*.}"

properties() { # the settings file JUCE writes, with filterState = $1
    printf '<?xml version="1.0" encoding="UTF-8"?>\n\n<PROPERTIES>\n  <VALUE name="filterState" val="%s"/>\n</PROPERTIES>\n' "$1"
}

# name | what the file holds | whether it must be kept aside
declare -A contents aside
contents[saved]="$(properties "$valid")";                                   aside[saved]=no
contents[negative-size]="$(properties "-8.$data")";                         aside[negative-size]=yes
contents[size-of-two-gigabytes]="$(properties "2147483647.$data")";         aside[size-of-two-gigabytes]=yes
contents[size-short-of-the-data]="$(properties "11.$data")";                aside[size-short-of-the-data]=yes
contents[not-a-state]="$(properties "$(memory_block_text 'not a state')")"; aside[not-a-state]=yes
contents[not-xml]="settings? no, just text";                                aside[not-xml]=yes
contents[nested-too-deep]="<PROPERTIES>$(printf '<a>%.0s' $(seq 1 100000))"; aside[nested-too-deep]=yes

declare -A pids
for name in "${!contents[@]}"; do
    settings="$root/$name/Settings/KELMOR Wavolo EQ.settings"
    mkdir -p "$(dirname "$settings")" "$root/$name/home"
    printf '%s' "${contents[$name]}" > "$settings"
    cp "$settings" "$root/$name/original"
    HOME="$root/$name/home" WAVOLO_DATA_ROOT="$root/$name" "$app" > "$root/$name/log" 2>&1 &
    pids[$name]=$!
done

sleep "$run_seconds"
failures=0
fail() { echo "FAIL $1: $2"; sed 's/^/    /' "$root/$1/log" | head -20; failures=$((failures + 1)); }

for name in "${!pids[@]}"; do
    if ! kill -0 "${pids[$name]}" 2>/dev/null; then
        status=0; wait "${pids[$name]}" || status=$?
        fail "$name" "the application ended by itself (status $status)"
        continue
    fi
    kill -INT "${pids[$name]}"
done

for name in "${!pids[@]}"; do
    before=$failures
    status=0; timeout 20 tail --pid="${pids[$name]}" -f /dev/null || status=$?
    [ "$status" -eq 0 ] || { kill -KILL "${pids[$name]}" 2>/dev/null || true; fail "$name" "the application did not end on Ctrl-C"; }
    wait "${pids[$name]}" 2>/dev/null || true

    settings="$root/$name/Settings/KELMOR Wavolo EQ.settings"
    kept="$settings.damaged"
    if [ "${aside[$name]}" = yes ]; then
        cmp -s "$kept" "$root/$name/original" || fail "$name" "the damaged file was not kept aside byte for byte"
        ! grep -q 'filterState' "$settings" 2>/dev/null || fail "$name" "the damaged state is still in the settings file"
    else
        [ ! -e "$kept" ] || fail "$name" "a usable file was set aside"
        grep -qF "val=\"$valid\"" "$settings" || fail "$name" "the saved state was lost"
    fi
    [ "$failures" -gt "$before" ] || echo "ok $name"
done

exit $((failures > 0))
