#!/usr/bin/env python3
"""Fails when a server function is defined twice with different bodies.

db/ is applied in name order, so a second CREATE OR REPLACE of a function in a later file silently
wins, and whoever edits the first copy changes nothing. The check builds a scratch database from
db/schema and db/functions in one session, as db/apply.sh does, and after each functions file
reads every function's body from the catalogue: a function whose body a later file changes is
reported with both files. Stand-ins, which a file creates only until the file that owns the
function is applied, are named with the reason in db/stand-ins.txt; a stand-in named there that
nothing replaces any more is reported too, so the list cannot go stale.

    scripts/function-definitions.py [ROOT]

Connects with the usual PG* variables (scripts/testenv.sh, or test.sh's cluster) as a role that
may create databases.
"""
import os
import pathlib
import subprocess
import sys
import tempfile
import uuid

SNAPSHOT = (
    "SELECT p.oid::regprocedure::text, md5(p.prosrc) FROM pg_proc p "
    "JOIN pg_namespace n ON n.oid = p.pronamespace "
    "WHERE n.nspname NOT IN ('pg_catalog', 'information_schema') "
    "AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.objid = p.oid AND d.deptype = 'e');"
)


def psql(db, *args, **kw):
    return subprocess.run(["psql", "-X", "-q", "-v", "ON_ERROR_STOP=1", "-d", db, *args],
                          check=True, text=True, capture_output=True, **kw)


def stand_ins(root):
    out = set()
    path = root / "db" / "stand-ins.txt"
    for line in path.read_text().splitlines():
        line = line.split("#", 1)[0].strip()
        if line:
            out.add(line)
    return out


def main(argv):
    root = pathlib.Path(argv[0] if argv else pathlib.Path(__file__).resolve().parent.parent)
    allowed = stand_ins(root)
    files = sorted((root / "db" / "functions").glob("*.sql"))
    if not files:
        print("no functions files found", file=sys.stderr)
        return 2
    db = "ruv_fndefs_" + uuid.uuid4().hex[:12]
    psql("postgres", "-c", f'CREATE DATABASE "{db}"')
    try:
        with tempfile.TemporaryDirectory() as tmp:
            script = pathlib.Path(tmp) / "apply.sql"
            with script.open("w") as s:
                for f in sorted((root / "db" / "schema").glob("*.sql")):
                    s.write(f"\\i '{f}'\n")
                for f in files:
                    s.write(f"\\i '{f}'\n\\echo '@@ {f.name}'\n{SNAPSHOT}\n")
            run = psql(db, "-At", "-F", "\t", "-f", str(script))
    finally:
        psql("postgres", "-c", f'DROP DATABASE IF EXISTS "{db}"')

    seen = {}       # signature -> (body md5, file that gave it)
    replaced = {}   # signature -> [(earlier file, later file)]
    current = None
    snapshots = 0
    for line in run.stdout.splitlines():
        if line.startswith("@@ "):
            current = line[3:]
            snapshots += 1
            continue
        sig, _, md5 = line.partition("\t")
        if current is None or not md5:
            continue
        if sig in seen and seen[sig][0] != md5:
            replaced.setdefault(sig, []).append((seen[sig][1], current))
        if sig not in seen or seen[sig][0] != md5:
            seen[sig] = (md5, current)
    if snapshots != len(files):
        print(f"read {snapshots} of {len(files)} files' catalogues", file=sys.stderr)
        return 2

    found = 0
    for sig, changes in sorted(replaced.items()):
        if sig in allowed:
            continue
        for earlier, later in changes:
            print(f"{sig}: defined in {earlier} and again, with another body, in {later}")
            found += 1
    for sig in sorted(allowed - replaced.keys()):
        print(f"{sig}: named as a stand-in in db/stand-ins.txt, but no later file replaces it")
        found += 1
    if found:
        return 1
    print(f"function definitions: {len(seen)} functions, each defined once "
          f"({len(allowed)} stand-ins replaced on purpose)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
