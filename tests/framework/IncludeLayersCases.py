#!/usr/bin/env python3
"""IncludeLayers.py on a small tree of its own: clean, it passes; with each planted include (or a
stale exception) it fails and names the fault.

Usage: IncludeLayersCases.py CHECKER
"""
import pathlib
import subprocess
import sys
import tempfile

DOC = """# Architecture

## Layers

| layer | folder | may include |
|---|---|---|
| `platform` | `src/platform` | nothing else |
| `data` | `src/data` | platform |
| `features` | `src/features` | platform, data |
| `devserver` | `tools/devserver` | platform, data |

## Folders

`src/platform/base` `src/data/gear` `src/data/shop` `src/data/social` `src/features/shop`
`src/features/social/friends` `src/features/social/guild` `src/features/social/mail` `tools/devserver`
`tools/devserver/http` `tools/devserver/shop` `tools/devserver/social`

## End
"""

# The clean tree: each layer includes down, an area includes another one way, the server's area
# includes its plumbing.
CLEAN = {
    "src/platform/base/Base.h": "",
    "src/data/gear/Gear.h": '#include "platform/base/Base.h"\n#include <string>\n',
    "src/data/shop/Shop.h": '#include "data/gear/Gear.h"\n',
    "src/data/social/Social.h": "",
    "src/features/shop/Shop.cpp": '#include "features/social/friends/Friends.h"\n',
    "src/features/social/friends/Friends.h": '#include "Local.h"\n#include "data/shop/Shop.h"\n',
    "src/features/social/friends/Local.h": "",
    "src/features/social/guild/Guild.h": '#include "features/social/mail/Mail.h"\n',
    "src/features/social/mail/Mail.h": "",
    "tools/devserver/DevServer.h": '#include "devserver/http/Http.h"\n',
    "tools/devserver/http/Http.h": '#include "data/shop/Shop.h"\n',
    "tools/devserver/shop/ShopEndpoints.cpp": '#include "devserver/http/Http.h"\n'
                                              '#include "devserver/DevServer.h"\n'
                                              '#include "devserver/social/Social.h"\n',
    "tools/devserver/social/Social.h": '#include "devserver/http/Http.h"\n',
}

# (what is planted, files added or replaced, exceptions file, a text the failure names)
CASES = [
    ("a quoted include of a higher layer",
     {"src/data/gear/Up.h": '#include "features/shop/Shop.h"\n'}, "", "data may include"),
    ("an angle-bracket include of a higher layer",
     {"src/data/gear/Up.h": "#include <features/shop/Shop.h>\n"}, "", "in quotes"),
    ("an angle-bracket include of a lower layer",
     {"src/features/shop/Down.h": "#include <data/shop/Shop.h>\n"}, "", "in quotes"),
    ("a relative include through ../",
     {"src/data/gear/Up.h": '#include "../../features/shop/Shop.h"\n'}, "", "not through ../"),
    ("a relative include through ../ inside its own area",
     {"src/features/social/friends/Up.h": '#include "../friends/Local.h"\n'}, "",
     "not through ../"),
    ("two areas that include each other",
     {"src/features/social/friends/Back.h": '#include "features/shop/Shop.cpp"\n'}, "",
     "closes a ring"),
    ("a ring of three areas, no two of them both ways",
     {"src/features/social/mail/Round.h": '#include "features/shop/Shop.cpp"\n',
      "src/features/social/friends/Round.h": '#include "features/social/guild/Guild.h"\n'}, "",
     "closes a ring of feature areas (shop, social/friends, social/guild, social/mail)"),
    ("a ring listed only in part",
     {"src/features/social/friends/Back.h": '#include "features/shop/Shop.cpp"\n'},
     "ring: features/shop -> features/social/friends | planted\n",
     "features/social/friends -> features/shop"),
    ("the local server's plumbing including an area",
     {"tools/devserver/http/Down.h": '#include "devserver/shop/ShopEndpoints.cpp"\n'}, "",
     "plumbing never includes an area"),
    ("the local server's top including an area",
     {"tools/devserver/Top.h": '#include "devserver/shop/ShopEndpoints.cpp"\n'}, "",
     "plumbing never includes an area"),
    ("two of the local server's areas that include each other",
     {"tools/devserver/social/Back.h": '#include "devserver/shop/ShopEndpoints.cpp"\n'}, "",
     "closes a ring of the local server's areas (shop, social)"),
    ("an include through a macro",
     {"src/data/gear/Hidden.h": '#define UP "features/shop/Shop.cpp"\n#include UP\n'}, "",
     "not through a macro"),
    ("an include continued over lines",
     {"src/data/gear/Hidden.h": '#include \\\n"features/shop/Shop.cpp"\n'}, "",
     "continued over lines"),
    ("a directive continued between its hash and its name",
     {"src/data/gear/Hidden.h": '#\\\ninclude "features/shop/Shop.cpp"\n'}, "",
     "continued over lines"),
    ("an exception that no longer occurs",
     {}, "ring: features/shop -> features/social/friends | planted\n",
     "does not occur any more"),
    ("an entry without why", {}, "src/data/gear -> features/shop |\n", "an entry needs"),
]

# Listed exceptions that make a planted case pass.
LISTED = [
    ("a ring listed edge by edge",
     {"src/features/social/friends/Back.h": '#include "features/shop/Shop.cpp"\n'},
     "ring: features/shop -> features/social/friends | planted\n"
     "ring: features/social/friends -> features/shop | planted\n"),
    ("a server ring listed edge by edge",
     {"tools/devserver/social/Back.h": '#include "devserver/shop/ShopEndpoints.cpp"\n'},
     "ring: devserver/shop -> devserver/social | planted\n"
     "ring: devserver/social -> devserver/shop | planted\n"),
    ("a listed plumbing include",
     {"tools/devserver/http/Down.h": '#include "devserver/shop/ShopEndpoints.cpp"\n'},
     "tools/devserver/http -> devserver/shop | planted\n"),
]


def run(checker, files, exceptions):
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        for name, text in {**CLEAN, **files}.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text, encoding="utf-8")
        (root / "docs").mkdir()
        (root / "docs/architecture.md").write_text(DOC, encoding="utf-8")
        listed = root / "exceptions.txt"
        listed.write_text(exceptions, encoding="utf-8")
        done = subprocess.run([sys.executable, checker, str(root), str(root / "docs/architecture.md"),
                               str(listed)], capture_output=True, text=True)
        return done.returncode, done.stdout + done.stderr


def main():
    checker = sys.argv[1]
    faults = []
    code, out = run(checker, {}, "")
    if code != 0:
        faults.append(f"the clean tree fails:\n{out}")
    for what, files, exceptions, named in CASES:
        code, out = run(checker, files, exceptions)
        if code == 0 or named not in out:
            faults.append(f"{what}: exit {code}, expected a failure naming '{named}':\n{out}")
    for what, files, exceptions in LISTED:
        code, out = run(checker, files, exceptions)
        if code != 0:
            faults.append(f"{what}: fails although listed:\n{out}")
    for fault in faults:
        print(fault)
    if faults:
        sys.exit(1)
    print(f"include layer cases: the clean tree passes, {len(CASES)} planted cases fail, "
          f"{len(LISTED)} listed ones pass")


if __name__ == "__main__":
    main()
