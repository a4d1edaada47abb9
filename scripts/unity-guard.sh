#!/usr/bin/env bash
# What the unity batches' configure-time scan cannot see (CMakeLists.txt, ruv_unity_batches), as
# a test: a source compiled in a batch must not
#  - open a namespace to its batch-mates: a `using namespace X;` outside every named namespace
#    (at global scope or in an anonymous one) holds for every file after it in the batch;
#  - give a file-local helper (in an anonymous namespace, or `static` at namespace scope) the
#    name of a function a project header declares at namespace scope: in a batch-mate that calls
#    the header's function, the helper joins the overload set and may be the better match.
# Prints each finding as file:line and exits 1 when there is one.
#   scripts/unity-guard.sh [source root]
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

mapfile -t headers < <(git ls-files -- '*.h' 2>/dev/null || find . -name '*.h' -not -path './build*')
# Every source is compiled in a batch but the benchmarks, one file to a program.
mapfile -t sources < <( (git ls-files -- '*.cpp' 2>/dev/null || find . -name '*.cpp' -not -path './build*') \
  | grep -vE '^(\./)?bench/[^/]+\.cpp$')

if [ ${#sources[@]} -eq 0 ] || [ ${#headers[@]} -eq 0 ]; then
    echo "unity guard: no sources found under $root" >&2
    exit 2
fi
# Private scratch space, gone however the script ends.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

awk '
# Strips comments, string and character literals (raw strings too) from one line, keeping the
# state of a block comment or raw string across lines.
function clean(line,    out, i, c, n, d, rest, end_at) {
    out = ""; n = length(line); i = 1
    while (i <= n) {
        if (inraw != "") {
            end_at = index(substr(line, i), inraw)
            if (end_at == 0) return out
            i += end_at + length(inraw) - 1; inraw = ""; continue
        }
        if (incomment) {
            end_at = index(substr(line, i), "*/")
            if (end_at == 0) return out
            i += end_at + 1; incomment = 0; continue
        }
        c = substr(line, i, 1)
        rest = substr(line, i)
        if (substr(rest, 1, 2) == "//") return out
        if (substr(rest, 1, 2) == "/*") { incomment = 1; i += 2; continue }
        if (c == "R" && substr(rest, 2, 1) == "\"" && match(substr(rest, 3), /^[^ ()\\]*\(/)) {
            d = substr(rest, 3, RLENGTH - 1)
            inraw = ")" d "\""
            i += 2 + RLENGTH; out = out " "; continue
        }
        if (c == "\"" || c == q) {
            i++
            while (i <= n && substr(line, i, 1) != c) { if (substr(line, i, 1) == "\\") i++; i++ }
            i++; out = out " "; continue
        }
        out = out c; i++
    }
    return out
}
# Kinds of the open braces: N named namespace, A anonymous namespace, E extern "C", O other.
function atNamespaceScope(    k) { for (k = 1; k <= depth; k++) if (kind[k] == "O") return 0; return 1 }
function inNamed(    k) { for (k = 1; k <= depth; k++) if (kind[k] == "N") return 1; return 0 }
function inAnonymous(    k) { for (k = 1; k <= depth; k++) if (kind[k] == "A") return 1; return 0 }
# The name of the function a statement at namespace scope declares, or "".
function declared(stmt,    m) {
    if (stmt ~ /^[ \t]*(using|return|typedef|template|namespace|friend|Q_[A-Z_]*|QTEST_[A-Z_]*)[^A-Za-z0-9_]/) return ""
    if (!match(stmt, /[A-Za-z_][A-Za-z0-9_]*[ \t]*\(/)) return ""
    if (index(substr(stmt, 1, RSTART), "=") > 0) return ""
    m = substr(stmt, RSTART, RLENGTH)
    sub(/[ \t]*\($/, "", m)
    if (m ~ /^(operator|if|for|while|switch|sizeof|decltype|alignof|static_assert|Q_DECLARE_METATYPE|Q_DECLARE_FLAGS)$/) return ""
    # A type before the name: a declaration, not a macro call at the start of a line.
    if (substr(stmt, 1, RSTART - 1) !~ /[A-Za-z0-9_>*&][ \t*&]*$/) return ""
    return m
}
function handle(text, file, lineno, isHeader,    i, c, name, statik) {
    for (i = 1; i <= length(text); i++) {
        c = substr(text, i, 1)
        if (c == "{" || c == ";" || c == "}") {
            if (atNamespaceScope() && stmt ~ /[^ \t]/) {
                if (c == ";" && stmt ~ /^[ \t]*using[ \t]+namespace[ \t]/ && !inNamed() && !isHeader)
                    printf "%s:%d: a using-directive outside every named namespace reaches the files after this one in its unity batch\n", file, lineno
                if (c != "}") {
                    name = declared(stmt)
                    statik = stmt ~ /^[ \t]*static[ \t]/
                    if (name != "" && isHeader) headerFn[name] = file
                    if (name != "" && !isHeader && (inAnonymous() || statik))
                        local[file ":" lineno] = name
                }
            }
            if (c == "{") {
                kind[++depth] = "O"
                if (stmt ~ /namespace[ \t]+[A-Za-z_][A-Za-z0-9_:]*[ \t]*$/) kind[depth] = "N"
                else if (stmt ~ /namespace[ \t]*$/) kind[depth] = "A"
                else if (stmt ~ /extern[ \t]+$/) kind[depth] = "E"
            } else if (c == "}") {
                if (depth > 0) depth--
            }
            stmt = ""
        } else {
            stmt = stmt c
        }
    }
    stmt = stmt " "
}
BEGIN { q = sprintf("%c", 39) }
FNR == 1 { depth = 0; stmt = ""; incomment = 0; inraw = ""; inpp = 0; isHeader = FILENAME ~ /\.h$/ }
# Preprocessor lines, with their continuations.
inpp || (!incomment && inraw == "" && /^[ \t]*#/) { inpp = /\\$/; next }
{ handle(clean($0), FILENAME, FNR, isHeader) }
END {
    for (where in local) if (local[where] in headerFn)
        printf "%s: the file-local %s shares its name with a function of %s; a batch-mate calling that one may get this one: rename it\n", where, local[where], headerFn[local[where]]
}
' "${headers[@]}" "${sources[@]}" > "$scratch/found" || {
    # A scan that failed has checked nothing: that is no pass.
    echo "unity guard: the scan itself failed (awk exit $?)" >&2
    exit 2
}
if [ -s "$scratch/found" ]; then
    sort "$scratch/found"
    exit 1
fi
echo "unity guard: nothing found in ${#sources[@]} sources"
