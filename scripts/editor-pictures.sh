#!/usr/bin/env bash
# Builds the editor-pictures tool and draws the editor (real processor, default preset) at 100 % and
# 150 % into docs/editor-100.png and docs/editor-150.png, the README's pictures.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build-release --target editor-pictures
xvfb-run -a build-release/tools/EditorPictures/editor-pictures docs
