#!/usr/bin/env bash
# Set up, build the plug-in and wavolo-render in release mode, install the VST3 and LV2 bundles
# into the user's plug-in folders, then render the built-in demo through the processor.
set -euo pipefail
cd "$(dirname "$0")/.."
# Paths relative to the clone in ccache's key, so that another clone reuses what one compiled.
export CCACHE_BASEDIR="$(pwd)" CCACHE_NOHASHDIR=true
bash scripts/setup.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build-release --target WavoloEQPlugin_VST3 WavoloEQPlugin_LV2 WavoloEQPlugin_Standalone wavolo-render

artefacts="$(pwd)/build-release/WavoloEQ/WavoloEQPlugin_artefacts/Release"
renderer="$(pwd)/build-release/tools/WavoloRender/wavolo-render"

install_bundle() { # bundle destination-folder
    mkdir -p "$2"
    rm -rf "$2/$(basename "$1")"
    cp -R "$1" "$2/"
    echo "run: installed $2/$(basename "$1")"
}
install_bundle "$artefacts/VST3/KelmorWavoloEQ.vst3" "$HOME/.vst3"
install_bundle "$artefacts/LV2/KelmorWavoloEQ.lv2" "$HOME/.lv2"
echo "run: standalone application $artefacts/Standalone/KelmorWavoloEQ"

# The demo with LFO A sweeping the low crossover every quarter note and LFO B pumping the highs.
demo="$(pwd)/build-release/demo"
mkdir -p "$demo"
"$renderer" --set LFOADestination=2 --set LFOAAmount=70 --set LFOASyncRate=10 \
    --set LFOBDestination=3 --set LFOBAmount=80 --set LFOBSyncRate=9 \
    --plot "$demo/wavolo-demo.png" --demo "$demo/wavolo-demo.wav"
echo "run: wavolo-render is $renderer (see --help)"
