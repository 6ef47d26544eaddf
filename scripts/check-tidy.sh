#!/usr/bin/env bash
# Runs clang-tidy with the project's .clang-tidy over the project's own C++ sources compiled in
# BUILD_DIR (default build, which must be configured and built: the compile commands and the
# generated headers come from there). Any finding fails. With TIDY_CHANGED_SINCE=<git ref>, only the
# sources changed since that ref are checked, or all of them when a header changed.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${1:-build}"

mapfile -t compiled < <(python3 - "$build_dir/compile_commands.json" "$(pwd)" <<'PY'
import json, os, sys
root = sys.argv[2]
own = ("AudioStuff", "JUCEui", "WavoloEQ", "tools", "tests", "benchmarks")
files = {os.path.relpath(e["file"], root) for e in json.load(open(sys.argv[1]))}
print("\n".join(sorted(f for f in files if f.split(os.sep)[0] in own)))
PY
)

files=("${compiled[@]}")
if [ -n "${TIDY_CHANGED_SINCE:-}" ]; then
    mapfile -t changed < <(git diff --name-only "$TIDY_CHANGED_SINCE" -- '*.cpp' '*.h')
    if ! printf '%s\n' "${changed[@]}" | grep -q '\.h$'; then
        files=()
        for f in "${compiled[@]}"; do
            printf '%s\n' "${changed[@]}" | grep -qxF "$f" && files+=("$f")
        done
    fi
fi

[ ${#files[@]} -gt 0 ] || exit 0
echo "clang-tidy: ${#files[@]} files"
# clang-tidy parses as clang, which needs the same stand-in for GCC's vector shuffle as the clang
# builds. It counts the warnings of the headers it filters out on every file; that line says nothing.
printf '%s\n' "${files[@]}" \
    | xargs -P "$(nproc)" -n 4 clang-tidy -p "$build_dir" --quiet --extra-arg=-include --extra-arg="$(pwd)/cmake/compat/GccVectorShuffle.h" 2>&1 \
    | { grep -v 'warnings\? generated\.$' || true; }
