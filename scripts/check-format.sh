#!/usr/bin/env bash
# Fails, naming each file, when a C++ source of the project differs from what clang-format makes of
# it with the project's .clang-format. With --fix, formats them in place instead.
# Every file is formatted as C++: clang-format would take some headers for Objective-C (a class
# named UIView is enough), for which the project has no style. The files are checked in batches,
# one per core.
set -euo pipefail
cd "$(dirname "$0")/.."

check_files() { # mode file...
    local mode=$1 file formatted unformatted=0
    shift
    formatted=$(mktemp)
    for file in "$@"; do
        clang-format --style=file --assume-filename="${file%.*}.cpp" < "$file" > "$formatted"
        if ! cmp -s "$formatted" "$file"; then
            if [ "$mode" = "--fix" ]; then
                cat "$formatted" > "$file"
            else
                echo "check-format: $file is not formatted (bash scripts/check-format.sh --fix formats it)" >&2
                unformatted=1
            fi
        fi
    done
    rm -f "$formatted"
    return "$unformatted"
}
export -f check_files

find AudioStuff JUCEui WavoloEQ tools tests benchmarks cmake \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z \
    | xargs -0 -P "$(nproc)" -n 32 bash -c 'check_files "$@"' check_files "${1:-check}"
