#!/usr/bin/env bash
# Fails, naming each file, when a C++ source of the project differs from what clang-format makes of
# it with the project's .clang-format. With --fix, formats them in place instead.
# Every file is formatted as C++: clang-format would take some headers for Objective-C (a class
# named UIView is enough), for which the project has no style.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(find AudioStuff JUCEui WavoloEQ tools tests benchmarks cmake \( -name '*.cpp' -o -name '*.h' \) | sort)

unformatted=0
for file in "${files[@]}"; do
    formatted=$(mktemp)
    clang-format --style=file --assume-filename="${file%.*}.cpp" < "$file" > "$formatted"
    if ! cmp -s "$formatted" "$file"; then
        if [ "${1:-}" = "--fix" ]; then
            cat "$formatted" > "$file"
        else
            echo "check-format: $file is not formatted (bash scripts/check-format.sh --fix formats it)" >&2
            unformatted=1
        fi
    fi
    rm -f "$formatted"
done
exit "$unformatted"
