#!/usr/bin/env python3
"""What a window may know of another window. Three rules, each finding printed as file:line:

1. Pairs: two units of one folder (a unit is a stem: foo.cpp, foo.h and foo.ui) must not include
   each other's header, from either its source or its header.
2. Instance pointers: a form's global pointer (`extern TfrmX *frmX;` in its header, set while the
   form lives) is named only by the form's own unit, by app/ (the main window opens a window or
   brings the open one to the front) and by tests/. Everyone else gets what a window holds from
   its opener, through a scope, a signal or a callback.
3. Classes: outside its own unit, app/ and tests/, a window's class is named only to open the
   window (construct it, hand it to the registry or to an owning handle, declare it ahead) or to
   connect one of its signals (`&TfrmX::signal`, from the header's signals section). A member
   reached through the class name (`TfrmX::kColumn`, `TfrmX::DefaultOpening`) is another window's
   inside. A unit whose window derives from another window's class may name its base.
   A window found rather than opened (`qobject_cast<TfrmX *>(FindMDIChild(...))`, `findChild<TfrmX *>()`
   and the other casts) may be tested for, shown or raised, and nothing more: a member used on it,
   at once or through the variable it is put in, or the found window handed on by `return`, is
   reported where it is used. The cast of a window opened in the same expression is an opening.

4. Folders: platform/ includes no other folder of ours; core/ only platform/; lookup/ core/ and
   platform/; each subsystem folder those three and no other subsystem; app/ those three and the
   login of security/. The tests, benchmarks and their scratch databases may include anything.

platform/ is left out of rules 1-3: its parts are not windows. Exits 1 when a finding is made and --fail is
given, so CI can hold the line; 2 when the scan finds no window at all (nothing was checked).

    scripts/include-pairs.py [--fail] [ROOT]
"""
import collections
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SKIP = {"platform", "build", "tests", "bench", ".git"}
POINTER = re.compile(r'extern\s+(\w+)\s*\*\s*(frm\w+)\s*;')
BASES = re.compile(r'\bclass\s+(\w+)\s*(?:final\s*)?:\s*([^{;]*)\{')
FINDER = re.compile(r'\b(qobject_cast|dynamic_cast|static_cast|reinterpret_cast|findChild|findChildren)\s*<\s*$')
# What may be done with a window found rather than opened: bring it to the person.
RAISING = {"show", "showNormal", "showMaximized", "raise", "activateWindow", "setFocus", "exec", "open"}
SIGNALS = re.compile(r'\b(?:signals|Q_SIGNALS)\s*:(.*?)(?=\b(?:public|private|protected|signals|Q_SIGNALS)\b[^:;{}]*:|\};)', re.S)


BASE = {"platform": set(), "core": {"platform"}, "lookup": {"core", "platform"}}
SUBSYSTEM = {"core", "lookup", "platform"}
APP = SUBSYSTEM | {"security"}
FREE = {"tests", "bench", "scratchdb"}


def folders(root):
    """Includes of another folder of ours that the folder's place does not allow."""
    found = []
    ours = {p.name for p in root.iterdir() if p.is_dir() and not p.name.startswith((".", "build"))}
    for f in sorted(list(root.rglob("*.cpp")) + list(root.rglob("*.h"))):
        rel = f.relative_to(root)
        if len(rel.parts) < 2 or rel.parts[0] in FREE or any(p.startswith("build") for p in rel.parts):
            continue
        here = rel.parts[0]
        allowed = BASE.get(here, APP if here == "app" else SUBSYSTEM)
        text = f.read_text(errors="replace")
        for m in INCLUDE.finditer(text):
            there = pathlib.PurePosixPath(m.group(1)).parts[0]
            if there in ours and there != here and there not in allowed:
                line = text.count("\n", 0, m.start()) + 1
                found.append(f"{rel}:{line}: {here}/ includes {m.group(1)}; {here}/ may include "
                             f"{', '.join(sorted(allowed)) or 'no other folder'}")
    return found


def skipped(rel):
    return any(p.startswith("build") or p in SKIP for p in rel.parts)


def code_of(text):
    """The text without comments, string and character literals and preprocessor lines; line
    breaks are kept so positions still give line numbers."""
    keep_lines = lambda m: re.sub(r'[^\n]', ' ', m.group(0))
    text = re.sub(r'/\*.*?\*/', keep_lines, text, flags=re.S)
    text = re.sub(r'R"(\w*)\((.*?)\)\1"', keep_lines, text, flags=re.S)
    text = re.sub(r'//[^\n]*', '', text)
    text = re.sub(r'"(\\.|[^"\\\n])*"', '""', text)
    text = re.sub(r"'(\\.|[^'\\\n])+'", "''", text)
    return re.sub(r'^[ \t]*#[^\n]*', '', text, flags=re.M)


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


def pairs(root):
    found = []
    for folder in sorted(p for p in root.iterdir() if p.is_dir() and p.name not in SKIP):
        inc = units(folder)
        for a, b in sorted({tuple(sorted((a, b))) for a, bs in inc.items() for b in bs
                            if a in inc.get(b, ())}):
            found.append(f"{folder.name}/{a} <-> {folder.name}/{b}: each includes the other's header")
    return found


def windows(root, sources):
    """pointer -> (unit, class), class -> (unit, pointer), class -> its signals, class -> bases."""
    pointers, classes, signals, bases = {}, {}, {}, collections.defaultdict(set)
    for rel, text in sources.items():
        if rel.suffix != ".h":
            continue
        for cls, ptr in POINTER.findall(text):
            pointers[ptr] = (rel.with_suffix(""), cls)
            classes[cls] = (rel.with_suffix(""), ptr)
        for cls, heads in BASES.findall(code_of(text)):
            bases[cls] |= set(re.findall(r'\b(\w+)\b', heads))
    for cls, (unit, _) in classes.items():
        header = sources.get(unit.with_suffix(".h"), "")
        names = set()
        for block in SIGNALS.findall(code_of(header)):
            names |= set(re.findall(r'(\w+)\s*\(', block))
        signals[cls] = names
    return pointers, classes, signals, bases


def opening(before, after):
    """Whether the class name between these two pieces of code opens (or declares ahead) a window."""
    if re.search(r'\bnew\s+$', before) or re.search(r'\bclass\s+$', before) and re.match(r'\s*;', after):
        return True
    # a template argument: an owning handle, a registry factory, an opening helper
    if re.search(r'<\s*$', before) and re.match(r'\s*\*?\s*[,>]', after):
        return True
    # a window object or a handle to one: TfrmX dialog(...); TfrmX *dialog; TfrmX *CreatePicker()
    if re.match(r'\s*[*&]?\s*\w+(\s*::\s*\w+)?\s*[-({;=,)]', after) and not re.match(r'\s*::', after):
        return True
    return False


def closer(code, at, pair):
    """The position of the closing one of pair ("()" or "{}") that closes what is open at `at`."""
    depth = 0
    for i in range(at, len(code)):
        if code[i] == pair[0]:
            depth += 1
        elif code[i] == pair[1]:
            if depth == 0:
                return i
            depth -= 1
    return len(code)


def found_uses(code, start, end, name):
    """The class name at start..end as the target of a cast or a child lookup: yields (position,
    finder, what) for each use of the found window other than testing for, showing or raising it."""
    window = max(0, start - 60)
    finder = FINDER.search(code[window:start])
    shape = re.match(r'\s*\*\s*>\s*\(', code[end:])
    if not finder or not shape:
        return
    how = finder.group(1)
    keyword = window + finder.start()
    open_at = end + shape.end() - 1
    close = closer(code, open_at + 1, "()") + 1
    if re.search(rf'\bnew\s+{name}\b|<\s*{name}\s*[,>]', code[open_at:close]):
        return  # the window is opened right here
    direct = re.match(r'\s*(?:->|\.)\s*(~?\w+)', code[close:])
    if direct:
        if direct.group(1) not in RAISING:
            yield close, how, f"uses {direct.group(1)} of"
        return
    # the object a child lookup asks: form->findChild<...>
    lead = re.sub(r'(?:[\w:]+\s*(?:\(\s*\))?\s*(?:->|\.)\s*)+$', '', code[max(0, keyword - 200):keyword])
    if re.search(r'\breturn\s*$', lead):
        yield keyword, how, "hands on"
        return
    var = (re.search(rf'(?:\bauto|\b{name})\s*\*?\s*(\w+)\s*=\s*$', lead)
           or re.search(rf'\bfor\s*\(\s*(?:const\s+)?(?:auto|{name})\s*\*?\s*(\w+)\s*:\s*$', lead)
           or re.search(r'(?:^|[^=!<>+\-*/&|^%\w])\s*(\w+)\s*=\s*$', lead))
    if not var:
        return
    scope = code[close:closer(code, close, "{}")]
    for use in re.finditer(rf'\b{var.group(1)}\s*(?:->|\.)\s*(~?\w+)|\breturn\s+{var.group(1)}\s*;', scope):
        if use.group(1) is None:
            yield close + use.start(), how, "hands on"
        elif use.group(1) not in RAISING:
            yield close + use.start(), how, f"uses {use.group(1)} of"


def reach(root, sources):
    pointers, classes, signals, bases = windows(root, sources)
    found = []
    if not classes:
        return None
    word = re.compile(r'\b(T?frm\w+)\b')
    for rel, text in sorted(sources.items()):
        if rel.parts[0] == "app":
            continue
        unit = rel.with_suffix("")
        own_classes = {c for c, (u, _) in classes.items() if u == unit}
        allowed_bases = set().union(*(bases.get(c, set()) for c in own_classes)) if own_classes else set()
        code = code_of(text)
        for m in word.finditer(code):
            name = m.group(1)
            line = code.count("\n", 0, m.start()) + 1
            if name in pointers and pointers[name][0] != unit:
                found.append(f"{rel}:{line}: names {name}, the instance pointer of "
                             f"{pointers[name][0]}: take it from the opener (a scope, a signal, a callback)")
            elif name in classes and classes[name][0] != unit and name not in allowed_bases:
                before = code[max(0, m.start() - 40):m.start()]
                if re.search(r'\bUi\s*::\s*$', before):
                    continue  # the form's generated layout class, not the window
                after = code[m.end():m.end() + 80]
                member = re.match(r'\s*::\s*(~?\w+)', after)
                if member:
                    if re.search(r'&\s*$', before) and member.group(1) in signals[name]:
                        continue
                    found.append(f"{rel}:{line}: reaches {name}::{member.group(1)}, inside another window "
                                 f"(only its signals may be named)")
                elif not opening(before, after):
                    found.append(f"{rel}:{line}: names {name} other than to open it or connect its signals")
                else:
                    for at, how, what in found_uses(code, m.start(), m.end(), name):
                        found.append(f"{rel}:{code.count(chr(10), 0, at) + 1}: {what} a {name} found by {how}, "
                                     f"not opened: take what it holds from its opener (a scope, a signal, a callback)")
    return found


def main(argv):
    fail = "--fail" in argv
    args = [a for a in argv if a != "--fail"]
    root = pathlib.Path(args[0] if args else pathlib.Path(__file__).resolve().parent.parent)
    sources = {}
    for f in list(root.rglob("*.cpp")) + list(root.rglob("*.h")):
        rel = f.relative_to(root)
        if not skipped(rel):
            sources[rel] = f.read_text(errors="replace")
    found_pairs = pairs(root) + folders(root)
    found_reach = reach(root, sources)
    if found_reach is None:
        print("no window found (no `extern TfrmX *frmX;` in any header): nothing was checked", file=sys.stderr)
        return 2
    found_reach = list(dict.fromkeys(found_reach))
    for line in found_pairs + found_reach:
        print(line)
    print(f"{len(found_pairs)} pairs or folder crossings, {len(found_reach)} reaches into another window "
          f"({len(sources)} sources)")
    return 1 if fail and (found_pairs or found_reach) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
