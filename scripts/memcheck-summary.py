#!/usr/bin/env python3
"""Sorts the reports in memcheck logs by kind and by whether they involve our code.

Usage: memcheck-summary.py --ours TEXT [--ours TEXT ...] LOG...

A report involves our code when a line of it (its stack, or the stacks that allocated or freed the
address) holds one of the TEXTs: a folder of our sources or the path of our binary (memcheck must
run with --fullpath-after= so that frames carry whole paths). Prints, per log, the count of each
kind of report, ours and others', then each distinct report (by its first frames) once, with its
count. Exits with 1 when any report other than a fatal signal involves our code.
"""
import argparse
import collections
import re
import sys

KINDS = [
    ("invalid read", re.compile(r"^Invalid read of size")),
    ("invalid write", re.compile(r"^Invalid write of size")),
    ("invalid free", re.compile(r"^(Invalid free|Mismatched free|free\(\)|delete)")),
    ("uninitialised value", re.compile(r"^(Conditional jump or move depends on uninitialised|Use of uninitialised value)")),
    ("uninitialised syscall argument", re.compile(r"^Syscall param .* uninitialised")),
    ("overlapping copy", re.compile(r"^Source and destination overlap")),
    ("invalid argument", re.compile(r"^Argument .* of function .* has a fishy")),
    ("fatal signal", re.compile(r"^Process terminating with default action of signal")),
]
LINE = re.compile(r"^==\d+== ?(.*)$")
FRAME = re.compile(r"^\s+(at|by) 0x[0-9A-F]+: (.*)$")
SHOWN_FRAMES = 8


def reports(path):
    """Yields each report of a memcheck log as its list of lines (without the ==pid== prefix)."""
    block = []
    with open(path, errors="replace") as log:
        for raw in log:
            match = LINE.match(raw.rstrip("\n"))
            if not match:
                continue
            text = match.group(1)
            if text == "":
                if block:
                    yield block
                block = []
            else:
                block.append(text)
    if block:
        yield block


def kind_of(block):
    for name, pattern in KINDS:
        if pattern.match(block[0]):
            return name
    return None


def sections(block):
    """Splits a report into its parts (what happened, where the address was allocated or freed),
    each a heading line and its stack."""
    parts = []
    for line in block:
        if FRAME.match(line) and parts:
            parts[-1][1].append(line)
        else:
            parts.append((line, []))
    return parts


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--ours", action="append", default=[], help="text that marks our code in a frame")
    parser.add_argument("logs", nargs="+")
    args = parser.parse_args()

    any_ours = False
    for path in args.logs:
        counts = collections.Counter()
        distinct = {}
        command = ""
        for block in reports(path):
            command = command or next((line[len("Command: ") :] for line in block if line.startswith("Command: ")), "")
            kind = kind_of(block)
            if kind is None:
                continue
            ours = any(prefix in line for line in block for prefix in args.ours)
            counts[(kind, ours)] += 1
            parts = sections(block)
            key = (kind, ours, tuple(frame.split(":", 1)[1] for frame in parts[0][1][:SHOWN_FRAMES]))
            distinct.setdefault(key, [0, parts])[0] += 1
        print(f"== {path}: {command}")
        if not counts:
            print("   no reports")
        for (kind, ours), count in sorted(counts.items()):
            print(f"   {count:6d} {kind}, {'OURS' if ours else 'not ours'}")
            any_ours = any_ours or (ours and kind != "fatal signal")
        for (kind, ours, _), (count, parts) in distinct.items():
            print(f"-- {count}x {kind}, {'OURS' if ours else 'not ours'}")
            for heading, frames in parts:
                print("   " + heading)
                for frame in frames[:SHOWN_FRAMES]:
                    print("   " + frame)
    return 1 if any_ours else 0


if __name__ == "__main__":
    sys.exit(main())
