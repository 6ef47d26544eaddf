#!/usr/bin/env bash
# Installs, idempotently, every Debian package the build, the tests and the tools need.
# Run as root, or as a user with sudo.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config ccache git
    clang libclang-rt-14-dev clang-format clang-tidy
    googletest libgtest-dev libbenchmark-dev
    juce-modules-source juce-tools
    libasound2-dev libjack-jackd2-dev libfreetype-dev libfontconfig1-dev
    libx11-dev libxcomposite-dev libxcursor-dev libxext-dev libxinerama-dev libxrandr-dev libxrender-dev
    libcurl4-openssl-dev libgtk-3-dev
    libpng-dev libjpeg-dev libflac-dev libvorbis-dev libogg-dev zlib1g-dev
    lv2-dev python3 sox xvfb jackd2 locales
    unicode-data
    ardour valgrind
    fonts-dejavu-core fonts-droid-fallback
    dpkg-dev lintian desktop-file-utils appstream librsvg2-bin mmdebstrap groff-base
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The locales that scripts/locale-tests.sh runs the tests under: a decimal comma (de_DE) and
# Turkish letter case (tr_TR), as users of GTK hosts have them.
for name in de_DE tr_TR; do
    if ! locale -a | grep -qx "$name.utf8"; then
        echo "setup: making the locale $name.UTF-8"
        "${sudo_cmd[@]}" localedef -i "$name" -f UTF-8 "$name.UTF-8"
    fi
done
