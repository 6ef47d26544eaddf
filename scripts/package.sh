#!/usr/bin/env bash
# Usage: package.sh [BUILD_FOLDER]
# Builds the Debian package kelmor-wavolo-eq into build-package/kelmor-wavolo-eq_<version>_amd64.deb,
# then checks it as Debian does: lintian with no error and no warning, desktop-file-validate and
# appstreamcli validate. Prints the package's path last.
# The binaries come from an optimised build with debug information (RelWithDebInfo: -O2 -g, as
# Debian builds its packages), stripped when packed, in BUILD_FOLDER (default build-deb). That is
# the test build's configuration (the tests add programs, and change none of what is packed), so
# scripts/test.sh packs the binaries it has just tested from its own folder, build, instead of
# compiling JUCE and the project a second time. A sanitizer build is refused.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-deb}"
if [ -f "$build/CMakeCache.txt" ] && grep -Eq '^WAVOLO_(SANITIZER:STRING=.+|FUZZ:BOOL=ON)$' "$build/CMakeCache.txt"; then
    echo "package: $build is a sanitizer build; a package is built without one" >&2
    exit 1
fi
# Paths relative to the clone in ccache's key, so that another clone reuses what one compiled.
export CCACHE_BASEDIR="$(pwd)" CCACHE_NOHASHDIR=true
bash scripts/setup.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --target WavoloEQPlugin_VST3 WavoloEQPlugin_LV2 WavoloEQPlugin_Standalone wavolo-render WavoloPackageFiles

mkdir -p build-package
rm -f build-package/*.deb
cpack --config "$build/CPackConfig.cmake" -B "$(pwd)/build-package"
rm -rf build-package/_CPack_Packages
package=$(ls build-package/*.deb)

# Checked as installed: the desktop entry and the AppStream metadata, with no network.
contents=$(mktemp -d)
trap 'rm -rf "$contents"' EXIT
dpkg-deb --extract "$package" "$contents"
desktop-file-validate "$contents"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$contents"/usr/share/metainfo/*.metainfo.xml

# Any error or warning fails (the package's own overrides, each with its reason, apply).
lintian --fail-on error,warning --info "$package"
echo "package: $package"
