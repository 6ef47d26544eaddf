#!/usr/bin/env bash
# Builds the Debian package kelmor-wavolo-eq into build-package/kelmor-wavolo-eq_<version>_amd64.deb,
# then checks it as Debian does: lintian with no error and no warning, desktop-file-validate and
# appstreamcli validate. Prints the package's path last.
# The binaries come from an optimised build with debug information (RelWithDebInfo: -O2 -g, as
# Debian builds its packages), stripped when packed. It is the test build's configuration, and its
# folder, build-deb, lies beside build, so ccache serves every object that the test build compiled:
# in scripts/test.sh the package costs links, not a second compile of JUCE and the project.
set -euo pipefail
cd "$(dirname "$0")/.."
# Paths relative to the clone in ccache's key, so that another clone reuses what one compiled.
export CCACHE_BASEDIR="$(pwd)" CCACHE_NOHASHDIR=true
bash scripts/setup.sh
cmake -S . -B build-deb -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-deb --target WavoloEQPlugin_VST3 WavoloEQPlugin_LV2 WavoloEQPlugin_Standalone wavolo-render WavoloPackageFiles

mkdir -p build-package
rm -f build-package/*.deb
cpack --config build-deb/CPackConfig.cmake -B "$(pwd)/build-package"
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
