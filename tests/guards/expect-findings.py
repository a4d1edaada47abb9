#!/usr/bin/env python3
"""Runs a guard on a fixture and checks that it fails with exactly the findings the fixture marks.

A fixture marks each finding it must give with a comment `finding: TEXT` (after //, -- or #). In a
C++ source the finding must read `FILE:LINE: TEXT...` for the marker's own line (FILE relative to
the fixture); elsewhere it must start with TEXT. The guard must exit 1, give every marked finding
and no other; lines matching --ignore (a summary) are not findings.

    expect-findings.py FIXTURE [--ignore REGEX] -- COMMAND...
"""
import pathlib
import re
import subprocess
import sys

MARKER = re.compile(r'(?://|--|#)\s*finding:\s*(.+?)\s*$')


def marked(fixture):
    out = []
    for f in sorted(p for p in fixture.rglob("*") if p.is_file()):
        located = f.suffix in (".cpp", ".h")
        for number, line in enumerate(f.read_text().splitlines(), 1):
            m = MARKER.search(line)
            if m:
                out.append(f"{f.relative_to(fixture)}:{number}: {m.group(1)}" if located else m.group(1))
    return out


def main(argv):
    if "--" not in argv:
        print(__doc__, file=sys.stderr)
        return 2
    ours, command = argv[:argv.index("--")], argv[argv.index("--") + 1:]
    fixture = pathlib.Path(ours[0])
    ignore = re.compile(ours[ours.index("--ignore") + 1]) if "--ignore" in ours else None
    expected = marked(fixture)
    if not expected:
        print(f"{fixture}: no finding marked, nothing would be checked", file=sys.stderr)
        return 2
    run = subprocess.run(command, text=True, capture_output=True)
    lines = [l for l in run.stdout.splitlines() if l.strip() and not (ignore and ignore.search(l))]
    missing = [e for e in expected if not any(l.startswith(e) for l in lines)]
    unexpected = [l for l in lines if not any(l.startswith(e) for e in expected)]
    for e in missing:
        print(f"missing: {e}")
    for l in unexpected:
        print(f"unexpected: {l}")
    if run.returncode != 1:
        print(f"the guard exited {run.returncode}, not 1 (a finding)\n{run.stderr}")
    if missing or unexpected or run.returncode != 1:
        return 1
    print(f"{fixture.name}: the guard fails with the {len(expected)} marked findings and no other")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
