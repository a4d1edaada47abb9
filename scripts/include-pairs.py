#!/usr/bin/env python3
"""Lists the windows (units) of one folder that include each other's header.

A unit is a stem: foo.cpp, foo.h and foo.ui.  Two units of one folder form a pair
when each includes the other's header, from either its source or its header.
platform/ is left out: its parts may keep theirs.  Exits 1 when a pair is found
and --fail is given, so CI can hold the line.

    scripts/include-pairs.py [--fail] [ROOT]
"""
import collections
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SKIP = {"platform", "build", "tests", "bench", ".git"}


def units(folder):
    """stem -> set of header stems (same folder) it includes."""
    out = collections.defaultdict(set)
    for f in folder.iterdir():
        if f.suffix not in (".cpp", ".h") or not f.is_file():
            continue
        for inc in INCLUDE.findall(f.read_text(errors="replace")):
            p = pathlib.PurePosixPath(inc)
            if p.suffix != ".h":
                continue
            # "x.h" or "<thisfolder>/x.h" names a header of this folder
            if len(p.parts) == 1 or (len(p.parts) == 2 and p.parts[0] == folder.name):
                if (folder / p.name).exists() and p.stem != f.stem:
                    out[f.stem].add(p.stem)
    return out


def main(argv):
    fail = "--fail" in argv
    args = [a for a in argv if a != "--fail"]
    root = pathlib.Path(args[0] if args else pathlib.Path(__file__).resolve().parent.parent)
    total = 0
    counts = {}
    for folder in sorted(p for p in root.iterdir() if p.is_dir() and p.name not in SKIP):
        inc = units(folder)
        pairs = sorted({tuple(sorted((a, b))) for a, bs in inc.items() for b in bs
                        if a in inc.get(b, ())})
        for a, b in pairs:
            print(f"{folder.name}/{a} <-> {folder.name}/{b}")
        if pairs:
            counts[folder.name] = len(pairs)
        total += len(pairs)
    summary = ", ".join(f"{k} {v}" for k, v in sorted(counts.items(), key=lambda kv: -kv[1]))
    print(f"{total} pairs" + (f" ({summary})" if summary else ""))
    return 1 if fail and total else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
