#!/usr/bin/env bash
# Runs clang-tidy with the project's .clang-tidy over the project's own C++ sources compiled in
# BUILD_DIR (default build, which must be configured and built: the compile commands, the generated
# headers and the header dependencies come from there). Any finding fails.
#   usage: scripts/check-tidy.sh [BUILD_DIR [SOURCE...]]   (SOURCE...: check only these)
# Without TIDY_CHANGED_SINCE every source is checked (about 20 minutes on two cores). With
# TIDY_CHANGED_SINCE=<git ref>, a source is checked when it, or a project header it includes,
# changed since that ref, and every source when a .clang-tidy file (the checks) changed.
# A unity build (WAVOLO_UNITY_BUILD) compiles batches of sources: each source of a batch is checked
# on its own with the batch's compile command, and counts as changed when it or a header of its
# batch changed.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${1:-build}"
shift || true

changed_list=$(mktemp)
dependencies=$(mktemp)
commands=$(mktemp -d)
trap 'rm -rf "$changed_list" "$dependencies" "$commands"' EXIT
ninja -C "$build_dir" -t deps > "$dependencies"
if [ -n "${TIDY_CHANGED_SINCE:-}" ]; then
    git diff --name-only "$TIDY_CHANGED_SINCE" -- '*.cpp' '*.h' '*.clang-tidy' > "$changed_list"
fi

mapfile -t files < <(python3 - "$build_dir/compile_commands.json" "$(pwd)" "$changed_list" "$dependencies" "${TIDY_CHANGED_SINCE:-}" "$commands" <<'PY'
import json, os, re, sys
commands, root, changed_list, dependencies, since, own_commands = sys.argv[1:7]
own = ("AudioStuff", "JUCEui", "WavoloEQ", "tools", "tests", "benchmarks")
def relative(path, directory):
    return os.path.relpath(os.path.normpath(os.path.join(directory, path)), root)
# A batch source of a unity build includes its sources by absolute path; each gets the batch's
# command, with the batch's file name replaced by its own.
entries, batch_of = [], {}
for entry in json.load(open(commands)):
    batch = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
    if not re.search(r"/Unity/unity_[0-9]+_cxx\.cxx$", batch):
        entries.append(entry)
        continue
    for included in re.findall(r'^#include "(.*)"$', open(batch).read(), re.MULTILINE):
        entries.append(dict(entry, file=included, command=entry["command"].replace(entry["file"], included)))
        batch_of[relative(included, root)] = relative(batch, root)
json.dump(entries, open(os.path.join(own_commands, "compile_commands.json"), "w"))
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
for source, batch in batch_of.items():
    includes[source] = {source} | {path for path in includes.get(batch, set()) if not path.endswith(".cpp")}
changed = set(open(changed_list).read().split())
if any(os.path.basename(path) == ".clang-tidy" for path in changed):
    since = ""
for source in sorted(sources):
    if source.split(os.sep)[0] not in own:
        continue
    if not since or (includes.get(source, {source}) & changed):
        print(source)
PY
)

[ $# -eq 0 ] || files=("$@")
[ ${#files[@]} -gt 0 ] || exit 0
echo "clang-tidy: ${#files[@]} files"
# clang-tidy parses as clang, which needs the same stand-in for GCC's vector shuffle as the clang
# builds and passes over GCC's own warning options. It counts the warnings of the headers it filters out on every file; that line says nothing.
# A finding makes clang-tidy, and so xargs and the script, fail.
printf '%s\n' "${files[@]}" \
    | xargs -P "$(nproc)" -n 4 clang-tidy -p "$commands" --quiet --extra-arg=-include --extra-arg="$(pwd)/cmake/compat/GccVectorShuffle.h" \
        --extra-arg=-Wno-unknown-warning-option 2>&1 \
    | { grep -v 'warnings\? generated\.$' || true; }
