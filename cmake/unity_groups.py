#!/usr/bin/env python3
"""Unity batches that compile: source files that name the same thing at namespace scope never share one.

usage: unity_groups.py OUT.cmake BATCH MANIFEST UNITY_DIR  (MANIFEST: one "target<TAB>source" a line)

A unity batch includes its sources one after another, so two files that each define a helper
`Show` in an anonymous namespace, a constant `kDiamond` or an alias `Op` would clash. This reads
each file's namespace-scope names (definitions, aliases, using-declarations, macros) and places
each file, in order, in the first batch of the target that holds none of its names and is not
full. A file with a namespace-scope using-directive (but for literal operators) makes the names
of a namespace it cannot see visible to the files after it, and theirs to it: it compiles on its
own, as does a file whose scan fails. Writes each batch of two or more files to
UNITY_DIR/<target>/g<N>.cxx, including its files by paths relative to itself (the same text in
every checkout, so the compiler cache serves other folders), and CMake code that adds the batch
to its target and takes its files out of the target's compiles.
"""
import os
import re
import sys

KEYWORDS = {
    "alignas", "alignof", "asm", "auto", "bool", "break", "case", "catch", "char", "char8_t",
    "char16_t", "char32_t", "class", "concept", "const", "consteval", "constexpr", "constinit",
    "const_cast", "continue", "co_await", "co_return", "co_yield", "decltype", "default", "delete",
    "do", "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern", "false", "float",
    "for", "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "new",
    "noexcept", "nullptr", "operator", "private", "protected", "public", "register",
    "reinterpret_cast", "requires", "return", "short", "signed", "sizeof", "static",
    "static_assert", "static_cast", "struct", "switch", "template", "this", "thread_local", "throw",
    "true", "try", "typedef", "typeid", "typename", "union", "unsigned", "using", "virtual", "void",
    "volatile", "wchar_t", "while", "final", "override",
}

TOKEN = re.compile(
    r"""(?P<ws>\s+)
      | (?P<raw>R"(?P<delim>[^()\\\s]{0,16})\()
      | (?P<str>"(?:\\.|[^"\\\n])*")
      | (?P<num>\.?\d(?:[\w.']|[eEpP][+-])*)
      | (?P<chr>'(?:\\.|[^'\\\n])+')
      | (?P<id>[A-Za-z_]\w*)
      | (?P<p>::|.)""",
    re.X | re.S,
)


def is_macro(name):
    """A name spelled like a macro (TEST_F, ORVEX_SKILL), not a short function such as F2."""
    return re.fullmatch(r"[A-Z][A-Z0-9_]*", name) is not None and ("_" in name or len(name) >= 4)


def digit_separator(text, i):
    """Whether the quote at i sits inside a number (1'000), not before a character (U'x')."""
    j = i
    while j > 0 and (text[j - 1].isalnum() or text[j - 1] in "_'."):
        j -= 1
    return j < i and text[j].isdigit()


def strip(text):
    """Comments and preprocessor lines out; returns (code, macro names)."""
    macros = set()
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c in " \t":
            out.append(c)
            i += 1
            continue
        if line_start and c == "#":
            j = i
            while True:
                e = text.find("\n", j)
                if e < 0:
                    e = n
                # Comments may hide a continuation; good enough for directives.
                if e > 0 and text[e - 1] == "\\":
                    j = e + 1
                    continue
                break
            directive = text[i:e]
            m = re.match(r"#\s*define\s+([A-Za-z_]\w*)", directive)
            if m:
                macros.add(m.group(1))
            out.append("\n")
            i = e + 1
            continue
        line_start = False
        if c == "\n":
            line_start = True
            out.append(c)
            i += 1
        elif text.startswith("//", i):
            e = text.find("\n", i)
            i = n if e < 0 else e
        elif text.startswith("/*", i):
            e = text.find("*/", i + 2)
            i = n if e < 0 else e + 2
            out.append(" ")
        elif c == '"' or (c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_"))):
            if c == "R":
                m = re.match(r'R"([^()\\\s]{0,16})\(', text[i:])
                if m:
                    end = text.find(")" + m.group(1) + '"', i + m.end())
                    i = n if end < 0 else end + len(m.group(1)) + 2
                    out.append('""')
                    continue
                out.append(c)
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != '"':
                j += 2 if text[j] == "\\" else 1
            out.append('""')
            i = j + 1
        elif c == "'" and not digit_separator(text, i):
            j = i + 1
            while j < n and text[j] != "'":
                j += 2 if text[j] == "\\" else 1
            out.append("0")
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out), macros


def tokens(code):
    for m in TOKEN.finditer(code):
        kind = m.lastgroup
        if kind == "ws":
            continue
        if kind == "id":
            yield ("id", m.group())
        elif kind in ("num", "str", "chr"):
            yield ("lit", m.group())
        else:
            yield ("p", m.group())


def scan(text):
    """(names defined, names imported, has a using-directive) of one source file."""
    code, macros = strip(text)
    names = set(macros)
    imports = set()  # using-declarations and namespace aliases: the same one twice is fine
    using_directive = False
    toks = list(tokens(code))
    scopes = []  # "ns" or "block"
    stmt = []  # tokens of the namespace-scope statement so far
    after_close = None  # what a block closing at namespace scope ends: "stmt" or "keep"
    i = 0

    def at_ns():
        return all(s == "ns" for s in scopes)

    def more_declarators(rest):
        # int a = 1, b = 2; the names after each comma outside brackets.
        depth = 0
        for k, (kind, val) in enumerate(rest):
            if val in ("(", "[", "{", "<"):
                depth += 1
            elif val in (")", "]", "}", ">"):
                depth -= 1
            elif (depth == 0 and val == "," and k + 2 < len(rest) and rest[k + 1][0] == "id"
                  and rest[k + 2][1] in ("=", ";", ",", "{", "[")):
                names.add(rest[k + 1][1])

    def finish(statement):
        nonlocal using_directive
        if not statement:
            return
        words = [t[1] for t in statement]
        k = 0
        while k < len(words) and words[k] in ("export", "extern", "inline", "static", "constexpr", "const"):
            k += 1
        if k < len(words) and words[k] == "template":
            depth = 0
            k += 1
            while k < len(words):
                if words[k] == "<":
                    depth += 1
                elif words[k] == ">":
                    depth -= 1
                    if depth == 0:
                        k += 1
                        break
                elif words[k] == ">>":
                    depth -= 2
                k += 1
        rest = statement[k:]
        if not rest:
            return
        first = rest[0][1]
        if first == "using":
            if len(rest) > 1 and rest[1][1] == "namespace":
                # Literal operators (std::chrono_literals) clash with nothing of ours.
                nominated = "".join(t[1] for t in rest[2:] if t[1] != ";")
                if not nominated.endswith("_literals") and nominated not in ("std::literals", "literals"):
                    using_directive = True
                return
            if len(rest) > 2 and rest[2][1] == "=":
                names.add(rest[1][1])
                return
            last = [t[1] for t in rest if t[0] == "id"]
            if last:
                imports.add(last[-1])
            return
        if first == "namespace":
            if len(rest) > 2 and rest[2][1] == "=":
                imports.add(rest[1][1])
            return
        if first == "typedef":
            ids = [t[1] for t in rest if t[0] == "id"]
            if ids:
                names.add(ids[-1])
            return
        if first in ("static_assert", "friend"):
            return
        j = 0
        while j < len(rest) and rest[j][1] in ("class", "struct", "union", "enum"):
            tag = True
            j += 1
            if j < len(rest) and rest[j][1] in ("class", "struct"):
                j += 1
            while j < len(rest) and rest[j][1] in ("alignas",):
                j += 1
            if j < len(rest) and rest[j][0] == "id":
                # A definition (body or base clause follows) names the type; a bare forward
                # declaration does not clash.
                nxt = rest[j + 1][1] if j + 1 < len(rest) else ";"
                if nxt in ("{", ":", "final") and not (j + 2 < len(rest) and rest[j + 1][1] == "::"):
                    names.add(rest[j][1])
                    return
                if nxt == ";":
                    return
            break
        # A declarator: the identifier before the first ( = { [ ; at angle depth 0, unless qualified.
        depth = 0
        prev = None
        prev2 = None
        for kind, val in rest:
            if val == "<":
                depth += 1
            elif val == ">" and depth > 0:
                depth -= 1
            elif val == ">>" and depth > 0:
                depth = max(0, depth - 2)
            elif depth == 0 and val in ("(", "=", "{", "[", ";", ":", ","):
                if prev and prev[0] == "id" and prev[1] not in KEYWORDS:
                    qualified = prev2 is not None and prev2[1] == "::"
                    macro_call = val == "(" and is_macro(prev[1])
                    if not qualified and not macro_call and prev[1] != "operator":
                        names.add(prev[1])
                        if val != "(":
                            more_declarators(rest)
                return
            prev2, prev = prev, (kind, val)

    while i < len(toks):
        kind, val = toks[i]
        if at_ns():
            if after_close == "stmt":
                after_close = None
            if val == "{":
                words = [t[1] for t in stmt]
                if words and words[0] in ("namespace", "inline") and "=" not in words and (
                    "namespace" in words[:2]):
                    scopes.append("ns")
                    stmt = []
                elif words[:1] == ["extern"] and len(words) == 2 and stmt[1][0] == "lit":
                    scopes.append("ns")
                    stmt = []
                else:
                    head = words
                    if head and head[0] == "template":
                        depth = 0
                        for k, w in enumerate(head):
                            depth += (w == "<") - (w == ">") - 2 * (w == ">>")
                            if k > 1 and depth <= 0:
                                head = head[k + 1:]
                                break
                    # An initialiser's "=" stands outside parentheses; a default argument's inside.
                    depth = 0
                    assigned = False
                    for w in head:
                        depth += (w in "([") - (w in ")]")
                        assigned = assigned or (w == "=" and depth == 0)
                    is_function = not assigned and not any(
                        w in ("class", "struct", "union", "enum") for w in head[:4])
                    unscoped_enum = head[:1] == ["enum"] and head[1:2] not in (["class"], ["struct"])
                    scopes.append("enum" if unscoped_enum else "block")
                    after_close = "stmt" if is_function else "keep"
                    stmt.append((kind, val))
                i += 1
                continue
            if val == "}":
                if scopes:
                    scopes.pop()
                finish(stmt)
                stmt = []
                i += 1
                continue
            if val == ";":
                stmt.append((kind, val))
                finish(stmt)
                stmt = []
                i += 1
                continue
            if val == "namespace" and stmt and stmt[-1][1] not in ("inline", "using"):
                stmt = []  # after a macro invocation without a semicolon
            stmt.append((kind, val))
            # A macro invocation at namespace scope (ORVEX_SKILL(506, Skill506)) ends at its
            # closing parenthesis, semicolon or not.
            if (val == ")" and stmt[0][0] == "id" and is_macro(stmt[0][1])
                    and len(stmt) > 1 and stmt[1][1] == "("):
                depth = sum(1 if t[1] == "(" else -1 if t[1] == ")" else 0 for t in stmt)
                if depth == 0:
                    stmt = []
            i += 1
            continue
        # Inside a block: only braces matter, but for an unscoped enum's enumerators, which join
        # the enclosing namespace.
        if (scopes[-1] == "enum" and kind == "id" and toks[i - 1][1] in ("{", ",")
                and i + 1 < len(toks) and toks[i + 1][1] in (",", "=", "}")):
            names.add(val)
        if val == "{":
            scopes.append("block")
        elif val == "}":
            scopes.pop()
            if at_ns() and after_close == "stmt":
                finish(stmt)
                stmt = []
                after_close = None
            elif at_ns():
                after_close = None
        i += 1
    if scopes:
        raise ValueError("unbalanced braces")
    return names, imports - names, using_directive


def write_if_changed(path, text):
    """Rewrites a batch file only when its text changes, so a new configure rebuilds nothing."""
    try:
        with open(path, encoding="utf-8") as h:
            if h.read() == text:
                return
    except OSError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as h:
        h.write(text)


def main():
    out, batch, manifest, unity_dir = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
    targets = {}
    with open(manifest) as h:
        for line in h:
            line = line.rstrip("\n")
            if line:
                target, f = line.split("\t", 1)
                targets.setdefault(target, []).append(f)
    # A file two targets compile keeps its own compile: taking it out of one target's compiles
    # (a directory's property) would take it out of the other's.
    uses = {}
    for files in targets.values():
        for f in files:
            uses[f] = uses.get(f, 0) + 1
    scanned = {}
    with open(out, "w") as h:
        h.write("# Generated by cmake/unity_groups.py; do not edit.\n")
        for target, files in targets.items():
            groups = []  # [defined, imported, files]
            for f in files:
                if f not in scanned:
                    try:
                        with open(f, encoding="utf-8", errors="replace") as src:
                            scanned[f] = scan(src.read())
                    except (OSError, ValueError, IndexError):
                        scanned[f] = None
                if scanned[f] is None or scanned[f][2] or uses[f] > 1:
                    continue
                names, imports, _ = scanned[f]
                for g in groups:
                    if len(g[2]) < batch and not (g[0] & names) and not (g[0] & imports) and not (g[1] & names):
                        break
                else:
                    groups.append([set(), set(), []])
                    g = groups[-1]
                g[0] |= names
                g[1] |= imports
                g[2].append(f)
            for gi, g in enumerate(groups):
                if len(g[2]) < 2:
                    continue  # a batch of one is the file itself
                path = os.path.join(unity_dir, target, f"g{gi}.cxx")
                here = os.path.dirname(path)
                text = "// Generated by cmake/unity_groups.py; do not edit.\n" + "".join(
                    f'#include "{os.path.relpath(f, here)}"\n' for f in g[2])
                write_if_changed(path, text)
                h.write(f'target_sources({target} PRIVATE "{path}")\n')
                for f in g[2]:
                    h.write(f'set_source_files_properties("{f}" TARGET_DIRECTORY {target} '
                            f'PROPERTIES HEADER_FILE_ONLY ON)\n')


if __name__ == "__main__":
    main()
