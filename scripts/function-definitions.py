#!/usr/bin/env python3
"""Fails when a server function is defined twice with different definitions.

db/ is applied in name order, so a second CREATE OR REPLACE of a function in a later file silently
wins, and whoever edits the first copy changes nothing. The check builds a scratch database from
db/schema and db/functions in one session, as db/apply.sh does, and after each functions file
reads every function's definition from the catalogue: its body and what else decides how a call
runs (language, return type, SECURITY DEFINER, volatility, strictness, parallel safety and its SET
clause, such as search_path). A function that a later file changes in any of these, even with the
same body, is reported with both files and what changed. Stand-ins, which a file creates only
until the file that owns the function is applied, are named with the reason in db/stand-ins.txt;
a stand-in named there that nothing replaces any more is reported too, so the list cannot go stale.
A file that changes one part of every function it reaches on purpose (the last file pins the
trigger functions' search path) is named there as `part: file`, and may change that part and
nothing else; one that changes nothing any more is reported too.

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

# What a definition holds besides its body, each as (name in the report, catalogue expression).
TRAITS = (
    ("language", "l.lanname"),
    ("return type", "CASE WHEN p.proretset THEN 'SETOF ' ELSE '' END || p.prorettype::regtype::text"),
    ("security", "CASE WHEN p.prosecdef THEN 'DEFINER' ELSE 'INVOKER' END"),
    ("volatility", "CASE p.provolatile WHEN 'i' THEN 'IMMUTABLE' WHEN 's' THEN 'STABLE' ELSE 'VOLATILE' END"),
    ("strictness", "CASE WHEN p.proisstrict THEN 'STRICT' ELSE 'CALLED ON NULL INPUT' END"),
    ("parallel safety", "CASE p.proparallel WHEN 's' THEN 'SAFE' WHEN 'r' THEN 'RESTRICTED' ELSE 'UNSAFE' END"),
    ("SET clause", "coalesce(array_to_string(p.proconfig, '; '), 'none')"),
)

# One line per function: its signature, its body's md5, then TRAITS in order, tab-separated
# (psql -At -F tab; no trait holds a tab).
SNAPSHOT = (
    "SELECT p.oid::regprocedure::text, md5(p.prosrc), "
    + ", ".join(expr for _, expr in TRAITS) + " FROM pg_proc p "
    "JOIN pg_namespace n ON n.oid = p.pronamespace JOIN pg_language l ON l.oid = p.prolang "
    "WHERE n.nspname NOT IN ('pg_catalog', 'information_schema') "
    "AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.objid = p.oid AND d.deptype = 'e');"
)


def psql(db, *args, **kw):
    return subprocess.run(["psql", "-X", "-q", "-v", "ON_ERROR_STOP=1", "-d", db, *args],
                          check=True, text=True, capture_output=True, **kw)


def stand_ins(root):
    """The stand-ins' signatures, and file -> the part it changes on purpose."""
    out, passes = set(), {}
    path = root / "db" / "stand-ins.txt"
    for line in path.read_text().splitlines():
        line = line.split("#", 1)[0].strip()
        part, colon, file = line.partition(":")
        if colon and file.strip().endswith(".sql"):
            passes[file.strip()] = part.strip()
        elif line:
            out.add(line)
    return out, passes


def differences(before, after):
    """(part, was, now) for each part a later definition changes: "body", then those of TRAITS."""
    names = ["body"] + [name for name, _ in TRAITS]
    return [(name, old, new) for name, old, new in zip(names, before, after) if old != new]


def said(differences):
    """E.g. "body" or "security (was INVOKER; now DEFINER)"."""
    return ", ".join(name if name == "body" else f"{name} (was {old}; now {new})"
                     for name, old, new in differences)


def main(argv):
    root = pathlib.Path(argv[0] if argv else pathlib.Path(__file__).resolve().parent.parent)
    allowed, passes = stand_ins(root)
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

    seen = {}       # signature -> (definition, file that gave it)
    replaced = {}   # signature -> [(earlier file, later file, what changed)]
    passed = set()  # files named as passes that changed their part of some function
    current = None
    snapshots = 0
    for line in run.stdout.splitlines():
        if line.startswith("@@ "):
            current = line[3:]
            snapshots += 1
            continue
        sig, *definition = line.split("\t")
        if current is None or len(definition) != 1 + len(TRAITS):
            continue
        if sig in seen and seen[sig][0] != definition:
            changed = differences(seen[sig][0], definition)
            if [name for name, _, _ in changed] == [passes.get(current)]:
                passed.add(current)
            else:
                replaced.setdefault(sig, []).append((seen[sig][1], current, said(changed)))
        if sig not in seen or seen[sig][0] != definition:
            seen[sig] = (definition, current)
    if snapshots != len(files):
        print(f"read {snapshots} of {len(files)} files' catalogues", file=sys.stderr)
        return 2

    found = 0
    for sig, changes in sorted(replaced.items()):
        if sig in allowed:
            continue
        for earlier, later, what in changes:
            print(f"{sig}: defined in {earlier} and again, with another {what}, in {later}")
            found += 1
    for sig in sorted(allowed - replaced.keys()):
        print(f"{sig}: named as a stand-in in db/stand-ins.txt, but no later file replaces it")
        found += 1
    for file in sorted(passes.keys() - passed):
        print(f"{file}: named in db/stand-ins.txt as changing the {passes[file]} of functions before it, "
              f"but it changes none")
        found += 1
    if found:
        return 1
    print(f"function definitions: {len(seen)} functions, each defined once "
          f"({len(allowed)} stand-ins replaced on purpose, {len(passes)} file(s) changing one part on purpose)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
