#!/usr/bin/env python3
"""Writes the application files of the streaming-assets folder: the language sheet "Quillo.oxcfg"
(Base64 of a UTF-8 comma-separated sheet), the start-menu bundle "startmenu" (our ULAB bundle
format, platform/engine/AssetBundleFile.h) and the opening cut-scene "cg.mp4" (the headless video
player reads only its movie header). Run it from anywhere after changing the rows below or the
local server's language sheet."""
import base64
import csv
import io
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

# Key, Chinese source text, Korean text (empty: the term shows its source).
TERMS = [
    ("10018", "登录信息已失效，请重新登陆", "로그인 정보가 만료되었습니다. 다시 로그인해 주세요"),
    ("10498", "Tips:队长的元素属性决定了角色的属性，可以调换队长改变角色属性。",
     "팁: 대장의 원소 속성이 캐릭터의 속성을 결정합니다. 대장을 바꿔 속성을 바꿀 수 있습니다."),
    ("10499", "加载中", "로딩 중"),
    ("10872", "网络连接不通，点击确认重新发送，点击取消重新登录", ""),
    ("StartMenu", "乌尔马奇", "울마치"),
]

# Start menus: (entry name, seconds shown, title).
START_MENUS = [("StartMenu.prefab", 5, "Ulmarch")]

# The opening cut-scene's length in milliseconds.
CUT_SCENE_MS = 1000


# The sample tables' term keys come from the local server's language sheet. This edition's language
# has no words of its own for them yet: it shows the sample world's Chinese text rather than the key.
SERVER_SHEET = os.path.join(HERE, "..", "..", "tools", "devserver", "data", "static", "OXConfig",
                            "languages.csv")


def sample_terms():
    with open(SERVER_SHEET, encoding="utf-8", newline="") as f:
        rows = list(csv.reader(f))
    chinese = rows[0].index("Chinese(Simplified)")
    own = {key for key, _, _ in TERMS}
    for row in rows[1:]:
        key = row[0]
        if key and key not in own and key.isascii():
            yield key, row[chinese], row[chinese]


def sheet():
    out = io.StringIO()
    writer = csv.writer(out, lineterminator="\n")
    writer.writerow(["Key", "Type", "Desc", "Chinese", "Korean"])
    for key, chinese, korean in TERMS + list(sample_terms()):
        writer.writerow([key, "Text", "", chinese, korean])
    return base64.b64encode(out.getvalue().encode("utf-8"))


def bundle():
    entries = []
    for name, seconds, title in START_MENUS:
        kind = b"StartMenu"
        payload = f"{seconds}\n{title}".encode("utf-8")
        entries.append((name.encode("utf-8"), 5, struct.pack("<H", len(kind)) + kind + payload))
    head = b"ULAB" + struct.pack("<II", 1, len(entries))
    for name, kind, data in entries:
        head += struct.pack("<H", len(name)) + name + struct.pack("<BI", kind, len(data))
    return head + b"".join(data for _, _, data in entries)


def box(kind, body):
    return struct.pack(">I", 8 + len(body)) + kind + body


def cut_scene():
    # A movie header, version 0: times, time scale (ms) and duration, rate 1.0, volume 1.0, the
    # unity matrix, and the next track id.
    matrix = struct.pack(">9I", 0x10000, 0, 0, 0, 0x10000, 0, 0, 0, 0x40000000)
    mvhd = (struct.pack(">B3xIIII", 0, 0, 0, 1000, CUT_SCENE_MS) + struct.pack(">IH10x", 0x10000, 0x100)
            + matrix + bytes(24) + struct.pack(">I", 1))
    return box(b"ftyp", b"isom" + struct.pack(">I", 512) + b"isomiso2mp41") + box(b"moov", box(b"mvhd", mvhd))


with open(os.path.join(HERE, "Quillo.oxcfg"), "wb") as f:
    f.write(sheet())
with open(os.path.join(HERE, "startmenu"), "wb") as f:
    f.write(bundle())
with open(os.path.join(HERE, "cg.mp4"), "wb") as f:
    f.write(cut_scene())
