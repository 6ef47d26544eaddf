#!/usr/bin/env bash
# Fails, naming each file and line, when a C++ source of the project differs from what clang-format
# makes of it with the project's .clang-format. With --fix, formats them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(find AudioStuff JUCEui WavoloEQ tools tests benchmarks cmake -name '*.cpp' -o -name '*.h' | sort)

if [ "${1:-}" = "--fix" ]; then
    clang-format -i "${files[@]}"
else
    clang-format --dry-run --Werror "${files[@]}"
fi
