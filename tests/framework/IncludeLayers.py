#!/usr/bin/env python3
"""The includes of src/ and tools/ against the layer order docs/architecture.md states.

The document's "Layers" table names each layer, its folder and the layers its files may include
(a layer is the longest layer folder an include path lies in: "data/shop/GoodsTable.h" is data,
"debug/root/ClientRun.h" is the layer of src/debug/root rather than debug). A game header is
included in quotes by its path from src/ or tools/: one in angle brackets or through "../" is
refused, and a path the compiler finds beside the including file is checked where it lies.
Besides:
- feature areas (src/features/<area>: the first folder below features, or the second where the
  first only groups areas under a data area's name, as src/features/gear/ groups equipment,
  artifacts and the rest) include one another one way: an include that closes a ring of areas
  (two that include each other, or a longer round) is refused, and the shared part moves down;
- in the local server (tools/devserver) an area's folder may include the server's plumbing
  (center, http, socket, state, static, data and the files at its top), the plumbing never an
  area, and its areas include one another one way as the feature areas do;
- an include names its file in the directive itself, on one line: one through a macro or
  continued with a backslash hides what it includes from this check, and is refused.
What stands against a rule today is listed in the exceptions file beside this script with why:
    <from folder> -> <included folder> | why
    ring: features/<area> -> features/<area> | why
    ring: devserver/<area> -> devserver/<area> | why
An exception that no longer occurs fails too, so the list only shrinks. The first folders of
src/features and tools/devserver are named after src/data's areas (one vocabulary).

Usage: IncludeLayers.py ROOT DOC EXCEPTIONS_FILE
"""
import collections
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+([<"])([^">]+)[">]', re.M)
# Every include directive, whatever names its file; a directive continued with a backslash.
DIRECTIVE = re.compile(r'^\s*#\s*include\b(.*)$', re.M)
CONTINUED = re.compile(r'^\s*#(?:[^\n]*\\\n)+[^\n]*', re.M)
# The local server's own plumbing below its areas; its top folder's files are plumbing too.
SERVER_PLUMBING = {"center", "http", "socket", "state", "static", "data"}


def read_layers(doc):
    """{layer: (folder, allowed layers)} from the rows of the document's Layers table."""
    text = doc.read_text(encoding="utf-8")
    section = re.search(r"^## Layers\n(.*?)^## ", text, re.S | re.M)
    if not section:
        sys.exit(f"{doc}: no Layers section")
    layers = {}
    for row in re.finditer(r"^\| `(\w+)` \| `([\w/]+)` \| ([^|]+) \|", section.group(1), re.M):
        allowed = {name.strip(" `") for name in row.group(3).split(",")}
        layers[row.group(1)] = (row.group(2), allowed | {row.group(1)})
    if not layers:
        sys.exit(f"{doc}: the Layers table has no rows")
    return layers


def longest(path, folders):
    """The value of the longest folder of `folders` that `path` lies in, None for none."""
    best = None
    for folder, value in folders.items():
        if path.startswith(folder + "/") and (best is None or len(folder) > len(best)):
            best = folder
    return folders[best] if best is not None else None


def feature_area(parts):
    """The area of a path below src/features ("gear/equipment/X.h" -> "gear/equipment")."""
    if len(parts) > 2 and GROUPS_ROOT is not None and (GROUPS_ROOT / parts[0]).is_dir() \
            and not any(p.suffix in (".h", ".cpp") for p in (GROUPS_ROOT / parts[0]).iterdir()):
        return "/".join(parts[:2])
    return parts[0]


GROUPS_ROOT = None


def read_exceptions(path):
    exceptions = {}
    for number, line in enumerate(pathlib.Path(path).read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        key, sep, why = line.partition("|")
        key = " ".join(key.split())
        if not sep or " -> " not in key or not why.strip():
            sys.exit(f"{path}:{number}: an entry needs '<from> -> <to> | why' or "
                     f"'ring: features/<a> -> features/<b> | why' (or devserver/): {line}")
        exceptions[key] = why.strip()
    return exceptions


def rings(edges):
    """The areas of each ring of the include graph (a strongly connected part of two or more)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(area):
        index[area] = low[area] = len(index)
        stack.append(area)
        on_stack.add(area)
        for other in sorted(edges.get(area, ())):
            if other not in index:
                visit(other)
                low[area] = min(low[area], low[other])
            elif other in on_stack:
                low[area] = min(low[area], index[other])
        if low[area] == index[area]:
            part = set()
            while True:
                member = stack.pop()
                on_stack.discard(member)
                part.add(member)
                if member == area:
                    break
            if len(part) > 1:
                found.append(part)

    for area in sorted(edges):
        if area not in index:
            visit(area)
    return found


def server_part(rel):
    """The part of the local server a path below tools/devserver lies in ("" for its top)."""
    parts = rel.split("/")
    return parts[0] if len(parts) > 1 else ""


def main():
    global GROUPS_ROOT
    root, doc = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    GROUPS_ROOT = root / "src/features"
    layers = read_layers(doc)
    exceptions = read_exceptions(sys.argv[3])
    by_folder = {folder: name for name, (folder, _) in layers.items()}
    # An include path names a folder below src/ or tools/: "src/debug/root" is included as "debug/root".
    include_root = {folder.split("/", 1)[1]: name for name, (folder, _) in layers.items()}
    doc_text = doc.read_text(encoding="utf-8")
    problems, used = [], set()
    feature_edges = collections.defaultdict(set)
    server_edges = collections.defaultdict(set)
    first_include = {}
    code_folders = set()

    def report(key, text):
        if key in exceptions:
            used.add(key)
        else:
            problems.append(text)

    for folder, layer in sorted(by_folder.items()):
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            rel = path.relative_to(root).as_posix()
            if longest(rel, by_folder) != layer:
                continue  # a layer folder inside this one: checked as its own layer
            here = path.parent.relative_to(root).as_posix()
            code_folders.add(here)
            text = path.read_text(encoding="utf-8", errors="replace")
            for continued in CONTINUED.finditer(text):
                if re.match(r'\s*#\s*include\b', continued.group(0).replace("\\\n", "")):
                    problems.append(f"{rel}: an include continued over lines with a backslash: "
                                    f"write it on one line")
            for directive in DIRECTIVE.finditer(text):
                named = directive.group(1).split("//", 1)[0].split("/*", 1)[0].strip()
                if named and not re.fullmatch(r'<[^>]+>|"[^"]+"', named):
                    problems.append(f"{rel}: includes {named}: name the file in quotes, not "
                                    f"through a macro")
            for found in INCLUDE.finditer(text):
                bracket, included = found.group(1), found.group(2)
                if ".." in included.split("/"):
                    problems.append(f"{rel}: includes {included}: write the path from src/ or "
                                    f"tools/, not through ../")
                    continue
                target = longest(included, include_root)
                if target is not None and bracket == "<":
                    problems.append(f"{rel}: includes <{included}>: a game header is included "
                                    f"in quotes")
                if target is None and bracket == '"' and (path.parent / included).is_file():
                    # Found beside the including file: checked at the path it has from src/.
                    beside = (path.parent / included).relative_to(root).as_posix()
                    lies_in = longest(beside, by_folder)
                    if lies_in is not None:
                        included = beside.split("/", 1)[1]
                        target = lies_in
                if target is None:
                    continue  # generated schemas, third-party and folder-local headers
                there = included.rsplit("/", 1)[0]
                if target not in layers[layer][1]:
                    report(f"{here} -> {there}",
                           f"{rel}: includes {included}: {layer} may include "
                           f"{', '.join(sorted(layers[layer][1]))}")
                if layer == "features" and target == "features":
                    area, other = feature_area(rel.split("/")[2:]), feature_area(included.split("/")[1:])
                    if area != other:
                        feature_edges[area].add(other)
                        first_include.setdefault((area, other), f"{rel} includes {included}")
                if layer == "devserver" and target == "devserver":
                    part, other = server_part(rel.split("/", 2)[2]), server_part(included.split("/", 1)[1])
                    if part in SERVER_PLUMBING | {""} and other not in SERVER_PLUMBING | {""}:
                        report(f"{here} -> {there}",
                               f"{rel}: includes {included}: the local server's plumbing never "
                               f"includes an area (devserver/{other})")
                    elif other != part and other not in SERVER_PLUMBING | {""}:
                        server_edges[part].add(other)
                        first_include.setdefault(("devserver", part, other),
                                                 f"{rel} includes {included}")

    for ring in rings(feature_edges):
        names = ", ".join(sorted(ring))
        for area in sorted(ring):
            for other in sorted(feature_edges[area] & ring):
                report(f"ring: features/{area} -> features/{other}",
                       f"features/{area} -> features/{other} ({first_include[(area, other)]}) "
                       f"closes a ring of feature areas ({names}): move the shared part down")

    for ring in rings(server_edges):
        names = ", ".join(sorted(ring))
        for area in sorted(ring):
            for other in sorted(server_edges[area] & ring):
                report(f"ring: devserver/{area} -> devserver/{other}",
                       f"devserver/{area} -> devserver/{other} "
                       f"({first_include[('devserver', area, other)]}) closes a ring of the local "
                       f"server's areas ({names}): move the shared part into its plumbing")

    for folder in sorted(code_folders):
        if f"`{folder}`" not in doc_text:
            problems.append(f"{doc}: the folder {folder} is not on the map")

    # One vocabulary of areas: a feature folder and a local-server folder carry a data area's name
    # (the server's own plumbing aside), so an area's rules, screens and endpoints share a name.
    data_areas = {p.name for p in (root / "src/data").iterdir() if p.is_dir()}
    server_plumbing = {"center", "http", "socket", "state", "static", "data"}
    for tree, allowed in (("src/features", data_areas), ("tools/devserver", data_areas | server_plumbing)):
        for path in sorted((root / tree).iterdir()):
            if path.is_dir() and path.name not in allowed:
                problems.append(f"{tree}/{path.name}: not an area of src/data ({', '.join(sorted(data_areas))})")

    for key in sorted(set(exceptions) - used):
        problems.append(f"{sys.argv[3]}: {key} is listed but does not occur any more")
    for problem in problems:
        print(problem)
    if problems:
        sys.exit(1)
    print(f"include layers: {len(layers)} layers keep their order; {len(used)} known exceptions")


if __name__ == "__main__":
    main()
