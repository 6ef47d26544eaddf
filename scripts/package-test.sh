#!/usr/bin/env bash
# Usage: package-test.sh [BUILD_FOLDER]   (the folder scripts/package.sh packs; default build-deb)
# The Debian package as a user of a fresh Debian 12 system meets it. Builds and checks the package
# (scripts/package.sh), then, in a clean Debian 12 root made for the test:
#  - `apt-get install ./kelmor-wavolo-eq_*.deb` (without recommended packages) pulls only packages
#    that the package's declared dependencies reach, none that only a build needs;
#  - as an ordinary user: lv2ls lists the plug-in, wavolo-render renders its demo, the Standalone
#    starts on a virtual display and lists its audio device types, and their presets and settings
#    go to the user's home; `man` shows both manual pages;
#  - as root, who could write anywhere, wavolo-render renders too, and nothing at all appeared
#    under /usr since the installation;
#  - `apt-get remove` leaves nothing of the package under /usr.
# The root's base (debootstrapped once with mmdebstrap) and the downloaded packages are kept in
# ~/.cache/kelmor-wavolo-eq-package-test (WAVOLO_PACKAGE_TEST_CACHE moves it); each run unpacks a
# fresh copy. Making and entering a root needs root: anyone else gets a message and a skip.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "$(id -u)" -ne 0 ]; then
    echo "package-test: SKIPPED: making and entering a Debian root (mmdebstrap, chroot, mount) needs root; CI runs it as root"
    exit 0
fi

started=$(date +%s)
bash scripts/package.sh "${1:-build-deb}"
package=$(ls build-package/kelmor-wavolo-eq_*_amd64.deb)
name=kelmor-wavolo-eq
plugin_uri=https://kelmor.audio/plugins/wavolo-eq

cache="${WAVOLO_PACKAGE_TEST_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kelmor-wavolo-eq-package-test}"
mkdir -p "$cache/archives/partial"
if [ ! -f "$cache/bookworm-root.tar" ]; then
    echo "package-test: making the Debian 12 root (once; kept in $cache)"
    mmdebstrap --quiet --variant=minbase --include=man-db,lilv-utils --skip=cleanup/apt/lists --format=tar \
        bookworm "$cache/bookworm-root.tar.part" \
        "deb http://deb.debian.org/debian bookworm main" \
        "deb http://deb.debian.org/debian bookworm-updates main" \
        "deb http://deb.debian.org/debian-security bookworm-security main"
    mv "$cache/bookworm-root.tar.part" "$cache/bookworm-root.tar"
fi

root=$(mktemp -d "$(pwd)/build-package/root.XXXXXX")
mounted=()
leave_root() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount --recursive "${mounted[i]}"
    done
    # --one-file-system: should an unmount have failed, nothing outside the root is deleted.
    rm -rf --one-file-system "$root"
}
trap leave_root EXIT
mount_in_root() { # mount arguments... target-inside-root
    mount "${@:1:$#-1}" "$root${!#}"
    mounted+=("$root${!#}")
}

tar -C "$root" -xf "$cache/bookworm-root.tar"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mkdir -p "$root/tmp/.X11-unix"
mount_in_root -t proc proc /proc
mount_in_root --rbind /dev /dev
mount --make-rslave "$root/dev"
mount_in_root --bind /tmp/.X11-unix /tmp/.X11-unix
mount_in_root --bind "$cache/archives" /var/cache/apt/archives
cp "$package" "$root/tmp/"

# Commands in the root: as root, or as the ordinary user "listener", with a clean environment.
environment=(PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive DEBCONF_NOWARNINGS=yes)
in_root() { chroot "$root" /usr/bin/env -i "${environment[@]}" HOME=/root "$@"; }
as_user() { chroot --userspec=listener:listener "$root" /usr/bin/env -i "${environment[@]}" HOME=/home/listener "$@"; }
fail() {
    echo "package-test: FAILED: $*" >&2
    exit 1
}

in_root useradd --create-home listener
in_root apt-get update -qq
in_root dpkg-query -W -f='${Package}\n' | sort >"$root/tmp/packages-before"

# Installed as the README says, without recommended packages: what the package depends on must be
# enough for everything below.
in_root sh -c 'cd /tmp && apt-get install -y -qq --no-install-recommends ./kelmor-wavolo-eq_*.deb' >/dev/null
in_root dpkg-query -W -f='${Package}\n' | sort >"$root/tmp/packages-after"
pulled=$(comm -13 "$root/tmp/packages-before" "$root/tmp/packages-after" | grep -vx "$name" || true)
declared=$(in_root apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
    --no-replaces --no-enhances "$name" | grep -v '^ ' | sort -u)
undeclared=$(comm -23 <(echo "$pulled") <(echo "$declared"))
[ -z "$undeclared" ] || fail "the installation pulled packages that no declared dependency reaches: $undeclared"
build_only=$(echo "$pulled" | grep -E -e '-dev$' -e '^(cmake|ninja-build|g\+\+|gcc|clang|juce-|build-essential|pkg-config)' || true)
[ -z "$build_only" ] || fail "the package pulls packages that only a build needs: $build_only"
echo "package-test: the installation pulled $(echo "$pulled" | grep -c .) packages, all reached by its dependencies"

in_root find /usr | sort >"$root/tmp/usr-installed"
in_root dpkg-query -L "$name" | sort >"$root/tmp/package-files"

lv2ls_output=$(as_user lv2ls)
grep -qx "$plugin_uri" <<<"$lv2ls_output" || fail "lv2ls does not list $plugin_uri: $lv2ls_output"

as_user sh -c 'cd && wavolo-render --quiet --demo demo.wav'
[ -s "$root/home/listener/demo.wav" ] || fail "wavolo-render --demo wrote no demo.wav"
in_root sh -c 'cd && wavolo-render --quiet --demo demo.wav'

for page in wavolo-render kelmor-wavolo-eq; do
    shown=$(as_user env MANPAGER=cat MANWIDTH=100 man "$page" 2>&1) || fail "man $page: $shown"
    grep -q "^NAME" <<<"$shown" || fail "man $page shows no manual page: $shown"
done
# In ASCII, with the spaces that justified lines add squeezed.
grep -q "render the built-in demo signal" <<<"$(as_user env LANG=C MANPAGER=cat MANWIDTH=100 man wavolo-render | tr -s ' ')" ||
    fail "man wavolo-render does not describe --demo"

# The Standalone on the test machine's virtual display (-ac: no authority file to hand into the
# root), so that no X library in the root comes from a tool of the test.
device_types=$(xvfb-run -a -s "-ac -nolisten tcp" bash -c 'exec chroot --userspec=listener:listener "$1" /usr/bin/env -i \
    PATH=/usr/bin:/bin HOME=/home/listener LANG=C.UTF-8 DISPLAY="$DISPLAY" timeout 60 kelmor-wavolo-eq --list-audio-device-types' \
    bash "$root" 2>"$root/tmp/standalone-errors") ||
    fail "the Standalone did not start and quit: $(cat "$root/tmp/standalone-errors")"
grep -q "^ALSA: " <<<"$device_types" && grep -q "^JACK: " <<<"$device_types" ||
    fail "the Standalone lists no ALSA and JACK device types: $device_types"
echo "package-test: the Standalone's audio device types:"
echo "$device_types"

home=$root/home/listener
[ -d "$home/Documents/KELMOR/KELMOR Wavolo EQ/Presets" ] || fail "no user preset folder in the user's home"
[ -f "$home/.config/KELMOR Wavolo EQ.settings" ] || fail "the Standalone saved no settings in the user's home"

in_root find /usr | sort >"$root/tmp/usr-used"
written=$(comm -13 "$root/tmp/usr-installed" "$root/tmp/usr-used")
[ -z "$written" ] || fail "running the programs wrote under /usr: $written"

in_root apt-get remove -y -qq "$name" >/dev/null
in_root find /usr | sort >"$root/tmp/usr-removed"
appeared=$(comm -13 "$root/tmp/usr-installed" "$root/tmp/usr-removed")
[ -z "$appeared" ] || fail "files appeared under /usr after the removal: $appeared"
# Of the package's own paths, only folders that other packages share may stay.
left=$(comm -12 "$root/tmp/package-files" "$root/tmp/usr-removed" | while read -r path; do
    [ -d "$root$path" ] && in_root dpkg-query -S "$path" </dev/null >/dev/null 2>&1 || echo "$path"
done)
[ -z "$left" ] || fail "apt-get remove left the package's files behind: $left"

echo "package-test: passed in $(($(date +%s) - started)) s"
