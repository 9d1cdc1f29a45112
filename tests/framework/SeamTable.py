#!/usr/bin/env python3
"""The seam table of docs/architecture.md, made from the seam registry's registrations.

One row per registered table, interface or class of static hooks: where it is declared, where it
registers, its slots by the area meant to install them (the owner each registration names), and
the folders whose code calls a slot. The table stands in the document between the two marker
lines; `--write` puts the current one there, without it the script fails when they differ.

Usage: SeamTable.py SRC_DIR DOC [--write]
"""
import collections
import pathlib
import re
import sys

from SeamSlotsScan import balanced, split_top, strip_comments

BEGIN = "<!-- seam table: tests/framework/SeamTable.py SRC DOC --write makes it; do not edit -->"
END = "<!-- end of the seam table -->"


def unquote(text):
    return text.strip().strip('"')


def registrations(sources):
    """(kind, name, registering file, {owner: [slot, ...]}) for every registration."""
    found = []
    static = collections.defaultdict(lambda: collections.defaultdict(list))
    for path, text in sorted(sources.items()):
        for call in re.finditer(r"\bORVEX_SEAM_(SLOTS_AS|SLOTS|METHODS|SLOT)\s*\(", text):
            kind = call.group(1)
            args = split_top(balanced(text, call.end() - 1))
            if kind == "SLOT":
                cls, _, slot = unquote(args[0]).partition(".")
                static[(cls, path)][unquote(args[1])].append(slot)
                continue
            if kind == "SLOTS_AS":
                name, groups, skip = unquote(args[0]), args[3:], 1
            elif kind == "SLOTS":
                name, groups, skip = args[0], args[2:], 1
            else:
                name, groups, skip = args[0], args[2:], 2
            owners = collections.defaultdict(list)
            for group in groups:
                parts = split_top(group.strip()[1:-1])
                owners[unquote(parts[0])].extend(parts[skip:])
            found.append(("interface" if kind == "METHODS" else "table", name, path, owners))
    for (cls, path), owners in static.items():
        found.append(("hooks", cls, path, owners))
    return found


def declaring_header(headers, name, registered):
    """The header that defines the class `name` (its last part), else the registering file's own."""
    last = name.split("::")[-1]
    for path, text in sorted(headers.items()):
        if re.search(r"^\s*(?:class|struct)\s+" + re.escape(last) + r"\b[^;]*$", text, re.M):
            return path
    own = registered.with_suffix(".h")
    return own if own in headers else None


def table(src):
    headers = {p: strip_comments(p.read_text(encoding="utf-8")) for p in src.rglob("*.h")}
    sources = {p: strip_comments(p.read_text(encoding="utf-8")) for p in src.rglob("*.cpp")}
    every = {**headers, **sources}
    rows = []
    for kind, name, registered, owners in registrations(sources):
        header = declaring_header(headers, name, registered)
        slots = {slot for listed in owners.values() for slot in listed}
        names = sorted({slot.split(".")[-1] for slot in slots})
        mention = re.compile(r"\b" + re.escape(name.split("::")[-1]) + r"\b")
        # A call names the slot through the seam (an accessor may capitalise a field); the
        # registering file may call it unqualified, in a wrapper.
        qualified = re.compile(r"(?:\.|->|::)\s*(?:" + "|".join(map(re.escape, names)) + r")\s*\(",
                               re.I)
        bare = re.compile(r"\b(?:" + "|".join(map(re.escape, names)) + r")\s*\(")
        callers = set()
        for path, text in every.items():
            own = path == registered
            if path == header:
                continue
            if own:
                text = re.sub(r"\bORVEX_SEAM_\w+\s*\((?:[^()]|\((?:[^()]|\([^()]*\))*\))*\)", " ",
                              text)
            elif not mention.search(text):
                continue
            if (bare if own else qualified).search(text):
                callers.add(path.parent.relative_to(src).as_posix())
        where = header.relative_to(src).as_posix() if header else "?"
        installs = "; ".join(f"{owner}: {', '.join(listed)}" for owner, listed in owners.items())
        rows.append(f"| `{name}` | `{where}` | `{registered.relative_to(src).as_posix()}` | "
                    f"{installs} | {', '.join(sorted(callers)) or '-'} |")
    rows.sort(key=lambda row: row.lower())
    head = ["| seam | declared in | registered in | installed by (area: slots) | called from |",
            "|---|---|---|---|---|"]
    return "\n".join([BEGIN] + head + rows + [END])


def main():
    src, doc = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    text = doc.read_text(encoding="utf-8")
    if BEGIN not in text or END not in text:
        sys.exit(f"{doc}: no seam table markers")
    before, rest = text.split(BEGIN, 1)
    current, after = rest.split(END, 1)
    wanted = table(src)
    if "--write" in sys.argv[3:]:
        doc.write_text(before + wanted + after, encoding="utf-8")
        return
    if BEGIN + current + END != wanted:
        old = set((BEGIN + current + END).splitlines())
        for line in wanted.splitlines():
            if line not in old:
                print(f"missing or changed: {line}")
        sys.exit(f"{doc}: the seam table differs from the registry; run {sys.argv[0]} "
                 f"{sys.argv[1]} {sys.argv[2]} --write")
    print("seam table: the document lists every registered slot")


if __name__ == "__main__":
    main()
