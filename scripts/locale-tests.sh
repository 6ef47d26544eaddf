#!/usr/bin/env bash
# bash scripts/locale-tests.sh [BUILD_DIR]
# Runs the tests of what the plug-in and the tools write, read, compare and show as text (numbers,
# presets and their names, favourites and the settings file, the preset browser, the control
# editor, wavolo-render) again under a decimal-comma locale (de_DE.UTF-8) and Turkish letter case
# (tr_TR.UTF-8). The test programs take the locale from the environment at start, as GTK hosts do,
# and wavolo-render takes it too: files written must be byte for byte what the "C" locale writes
# and every result the same. BUILD_DIR (default build) holds a build with -DWAVOLO_BUILD_TESTS=ON.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"

plainTests='NumberText.*:*ParameterText*:*ParameterValueTable*'
sharedTests='*Preset*:*TextCase*:*XmlInput*:*ControlEditor*:*Typed*:*Categories*:*AppProperties*:*StateText*:*Version*:*HostParameterFactory*:*MidiProcessor*:-*Threading*'
productTests='*Preset*:*Favourite*:*AppProperties*:*SavedState*:*LocaleIndependentFiles*:*EditorNames*:*EditorHeader*:-*Threading*'
renderTests='*WavoloRender*'

failed=0
for locale in de_DE.UTF-8 tr_TR.UTF-8; do
    # A missing locale would leave the programs in the "C" locale and show nothing.
    if [ "$(LC_ALL="$locale" locale decimal_point 2>/dev/null)" != "," ]; then
        echo "locale-tests: the locale $locale is missing (bash scripts/setup.sh makes it)" >&2
        exit 1
    fi
    echo "locale-tests: $locale"
    # Every program runs, so that one failure does not hide the others.
    LC_ALL="$locale" "$build/tests/AudioStuffTests" --gtest_brief=1 --gtest_filter="$plainTests" || failed=1
    LC_ALL="$locale" xvfb-run -a "$build/tests/JUCEuiTests" --gtest_brief=1 --gtest_filter="$sharedTests" || failed=1
    LC_ALL="$locale" xvfb-run -a "$build/tests/WavoloEQTests" --gtest_brief=1 --gtest_filter="$productTests" || failed=1
    LC_ALL="$locale" xvfb-run -a "$build/tests/ProductTests" --gtest_brief=1 --gtest_filter="$renderTests" || failed=1
done
exit "$failed"
