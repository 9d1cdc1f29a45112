#!/usr/bin/env python3
"""The hook slots the compiler cannot count, against the seam registry's registrations.

A table registered with ORVEX_SEAM_SLOTS fails to build when a field is left out; these do not:
- an interface registered with ORVEX_SEAM_METHODS must list each of its virtual member functions;
- a static hook of a class in a header (`static inline std::function<...> Name;` or an accessor
  `static std::function<...>& Name();`) must be registered as "Class.Name" (ORVEX_SEAM_SLOT);
- a seam header (`*Seam.h`, `*Seams.h`) must have its slots registered in its .cpp.
A hook that is no slot (a listener of the run, a class's own state) is listed in the exclusions
file beside this script with why: "<Class.Name or header path> | why".

Usage: SeamSlotsScan.py SRC_DIR EXCLUSIONS_FILE
"""
import pathlib
import re
import sys


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    return re.sub(r"//[^\n]*", " ", text)


def balanced(text, start):
    """The text between the parenthesis or brace at `start` and its match."""
    opening = text[start]
    closing = {"(": ")", "{": "}"}[opening]
    depth = 0
    for i in range(start, len(text)):
        if text[i] == opening:
            depth += 1
        elif text[i] == closing:
            depth -= 1
            if depth == 0:
                return text[start + 1:i]
    raise ValueError("unbalanced text")


def split_top(text):
    """Comma-separated parts of `text` at the top level of parentheses and angle brackets."""
    parts, depth, current = [], 0, ""
    for ch in text:
        if ch in "(<{[":
            depth += 1
        elif ch in ")>}]":
            depth -= 1
        if ch == "," and depth == 0:
            parts.append(current.strip())
            current = ""
        else:
            current += ch
    if current.strip():
        parts.append(current.strip())
    return parts


def read_exclusions(path):
    excluded = {}
    for number, line in enumerate(pathlib.Path(path).read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        key, sep, why = line.partition("|")
        if not sep or not key.strip() or not why.strip():
            sys.exit(f"{path}:{number}: an entry needs '<name> | why': {line}")
        excluded[key.strip()] = why.strip()
    return excluded


def main():
    src = pathlib.Path(sys.argv[1])
    excluded = read_exclusions(sys.argv[2])
    headers = {p: strip_comments(p.read_text(encoding="utf-8")) for p in src.rglob("*.h")}
    sources = {p: strip_comments(p.read_text(encoding="utf-8")) for p in src.rglob("*.cpp")}
    registered_text = "\n".join(sources.values())
    problems = []
    used_exclusions = set()

    # Interfaces: every virtual member function listed.
    for path, text in sources.items():
        for call in re.finditer(r"\bORVEX_SEAM_METHODS\s*\(", text):
            args = split_top(balanced(text, call.end() - 1))
            cls = args[0]
            listed = set()
            for group in args[2:]:
                listed.update(split_top(group.strip()[1:-1])[2:])
            definition = None
            for header_text in headers.values():
                found = re.search(r"\bclass\s+" + cls + r"\b[^;{]*\{", header_text)
                if found:
                    definition = balanced(header_text, found.end() - 1)
                    break
            if definition is None:
                problems.append(f"{path}: no header defines the class {cls}")
                continue
            virtuals = set(re.findall(r"\bvirtual\s+[^;{(~]*?\b(\w+)\s*\(", definition))
            for name in sorted(virtuals - listed):
                problems.append(f"{path}: {cls}::{name} is virtual but not registered")
            for name in sorted(listed - virtuals):
                problems.append(f"{path}: {cls}::{name} is registered but not a virtual of it")

    # Static hooks of classes in headers.
    hook = re.compile(
        r"^[ \t]*static\s+(?:inline\s+)?std::function\s*<(?P<sig>[^;]*?)>\s*(?P<ref>&?)\s*"
        r"(?P<name>\w+)\s*(?P<tail>\(\s*\)\s*;|;|=[^;]*;|\{[^;]*\};)",
        re.M | re.S)
    for path, text in headers.items():
        for found in hook.finditer(text):
            tail = found.group("tail")
            if tail.startswith("(") and not found.group("ref"):
                continue  # a function returning a function
            owners = re.findall(r"^(?:class|struct)\s+(\w+)[^;\n]*$", text[:found.start()], re.M)
            if not owners:
                continue
            key = f"{owners[-1]}.{found.group('name')}"
            if key in excluded:
                used_exclusions.add(key)
                continue
            if f'"{key}"' not in registered_text:
                problems.append(f"{path}: the static hook {key} is not registered "
                                f"(ORVEX_SEAM_SLOT) nor excluded")

    # Seam headers: registered in their .cpp.
    for path in sorted(headers):
        if not re.search(r"Seams?\.h$", path.name):
            continue
        rel = path.relative_to(src).as_posix()
        if rel in excluded:
            used_exclusions.add(rel)
            continue
        cpp = path.with_suffix(".cpp")
        if cpp not in sources or "ORVEX_SEAM_" not in sources[cpp]:
            problems.append(f"{rel}: a seam header whose slots {cpp.name} does not register")

    for key in sorted(set(excluded) - used_exclusions):
        problems.append(f"{sys.argv[2]}: {key} is excluded but not found any more")

    for problem in problems:
        print(problem)
    if problems:
        sys.exit(1)
    print("seam slots: every interface method, static hook and seam header is registered")


if __name__ == "__main__":
    main()
