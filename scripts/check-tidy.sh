#!/usr/bin/env bash
# Runs clang-tidy with the project's .clang-tidy over the project's own C++ sources compiled in
# BUILD_DIR (default build, which must be configured and built: the compile commands, the generated
# headers and the header dependencies come from there). Any finding fails.
#   usage: scripts/check-tidy.sh [BUILD_DIR [SOURCE...]]   (SOURCE...: check only these)
# Without TIDY_CHANGED_SINCE every source is checked (about 20 minutes on two cores). With
# TIDY_CHANGED_SINCE=<git ref>, the library sources that do not use JUCE (the signal code and the
# kernel: they parse in seconds) are all checked, and any other source (JUCE-based, or a test) only
# when it, or a project header it includes, changed since that ref.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${1:-build}"
shift || true

changed_list=$(mktemp)
dependencies=$(mktemp)
trap 'rm -f "$changed_list" "$dependencies"' EXIT
ninja -C "$build_dir" -t deps > "$dependencies"
if [ -n "${TIDY_CHANGED_SINCE:-}" ]; then
    git diff --name-only "$TIDY_CHANGED_SINCE" -- '*.cpp' '*.h' > "$changed_list"
fi

mapfile -t files < <(python3 - "$build_dir/compile_commands.json" "$(pwd)" "$changed_list" "$dependencies" "${TIDY_CHANGED_SINCE:-}" <<'PY'
import json, os, sys
commands, root, changed_list, dependencies, since = sys.argv[1:6]
own = ("AudioStuff", "JUCEui", "WavoloEQ", "tools", "tests", "benchmarks")
def relative(path, directory):
    return os.path.relpath(os.path.normpath(os.path.join(directory, path)), root)
entries = json.load(open(commands))
always = {relative(e["file"], e["directory"]) for e in entries if "/juce/modules" not in e["command"]}
sources = {relative(e["file"], e["directory"]) for e in entries}
# ninja's dependency log: "object: #deps ..." then the source and every header it includes.
build = entries[0]["directory"] if entries else root
includes, current = {}, None
for line in open(dependencies):
    if not line.startswith(" "):
        current = None
    elif line.strip():
        path = relative(line.strip(), build)
        if current is None:
            current = includes.setdefault(path, set())
        current.add(path)
changed = set(open(changed_list).read().split())
for source in sorted(sources):
    if source.split(os.sep)[0] not in own:
        continue
    quick = source in always and not source.startswith("tests" + os.sep)
    if not since or quick or (includes.get(source, {source}) & changed):
        print(source)
PY
)

[ $# -eq 0 ] || files=("$@")
[ ${#files[@]} -gt 0 ] || exit 0
echo "clang-tidy: ${#files[@]} files"
# clang-tidy parses as clang, which needs the same stand-in for GCC's vector shuffle as the clang
# builds. It counts the warnings of the headers it filters out on every file; that line says nothing.
# A finding makes clang-tidy, and so xargs and the script, fail.
printf '%s\n' "${files[@]}" \
    | xargs -P "$(nproc)" -n 4 clang-tidy -p "$build_dir" --quiet --extra-arg=-include --extra-arg="$(pwd)/cmake/compat/GccVectorShuffle.h" 2>&1 \
    | { grep -v 'warnings\? generated\.$' || true; }
