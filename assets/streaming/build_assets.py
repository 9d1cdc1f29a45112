#!/usr/bin/env python3
"""Writes the application files of the streaming-assets folder: the language sheet "Quillo.oxcfg"
(Base64 of a UTF-8 comma-separated sheet), the start-menu bundle "startmenu" (our ULAB bundle
format, platform/engine/AssetBundleFile.h), the opening cut-scene "cg.mp4" (the headless video
player reads only its movie header) and the tables character creation needs before the first
config download, "RandomName.json" and "Show.json" (the local server's sample rows in the binary
form the config bundle carries). Run it from anywhere after changing the rows below or the
local server's language sheet."""
import base64
import csv
import io
import json
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

# Key, Chinese source text, Korean text, Japanese text (empty: the term shows its source).
TERMS = [
    ("10018", "登录信息已失效，请重新登陆", "로그인 정보가 만료되었습니다. 다시 로그인해 주세요",
     "ログイン情報が無効になりました。もう一度ログインしてください"),
    ("10498", "Tips:队长的元素属性决定了角色的属性，可以调换队长改变角色属性。",
     "팁: 대장의 원소 속성이 캐릭터의 속성을 결정합니다. 대장을 바꿔 속성을 바꿀 수 있습니다.",
     "ヒント：リーダーの元素属性がキャラクターの属性を決めます。リーダーを替えると属性が変わります。"),
    ("10499", "加载中", "로딩 중", "読み込み中"),
    ("10872", "网络连接不通，点击确认重新发送，点击取消重新登录", "", ""),
    # The account move-in's refusal, looked up by its source text (the move is the Japanese
    # edition's).
    ("ID输入不规范", "ID输入不规范", "ID输入不规范", "IDの入力が正しくありません"),
    ("StartMenu", "乌尔马奇", "울마치", "ウルマーチ"),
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
    own = {key for key, *_ in TERMS}
    for row in rows[1:]:
        key = row[0]
        if key and key not in own and key.isascii():
            yield key, row[chinese], row[chinese], row[chinese]


def sheet():
    out = io.StringIO()
    writer = csv.writer(out, lineterminator="\n")
    writer.writerow(["Key", "Type", "Desc", "Chinese", "Korean", "Japanese"])
    for key, chinese, korean, japanese in TERMS + list(sample_terms()):
        writer.writerow([key, "Text", "", chinese, korean, japanese])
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


# The summer box pages' backgrounds (the ActivitySummer rows' Img): sky over sea over sand, in each
# row's own tint.
SUMMER_BACKGROUNDS = [("summer_1", (0, 0, 0)), ("summer_2", (24, -8, -24)), ("summer_3", (-16, 8, 24))]


def summer_png(tint, width=230, height=300):
    def band(y):
        sky, sea, sand = (120, 200, 250), (30, 120, 200), (240, 215, 150)
        if y < height * 0.45:
            top, bottom, t = (90, 170, 240), sky, y / (height * 0.45)
        elif y < height * 0.7:
            top, bottom, t = sea, (60, 160, 210), (y - height * 0.45) / (height * 0.25)
        else:
            top, bottom, t = sand, (250, 230, 180), (y - height * 0.7) / (height * 0.3)
        return bytes(max(0, min(255, round(a + (b - a) * t) + d)) for a, b, d in zip(top, bottom, tint))

    rows = b"".join(b"\0" + band(y) * width for y in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9))
            + chunk(b"IEND", b""))


# The seeded tables' schemas (src/data/hero/proto/Configs): field name, number and kind of each
# row field; each table is a repeated Contents entry (1) of key (1, uint32) and row (2).
SEEDED_TABLES = {
    "RandomName": [("FirstMale", 1, "string"), ("FirstFemale", 2, "string"), ("Second", 3, "string"),
                   ("ThirdMale", 4, "string"), ("ThirdFemale", 5, "string")],
    "Show": [("Name", 1, "string"), ("Ani", 2, "string"), ("Des", 3, "string"), ("Type", 4, "varint"),
             ("Rank", 5, "varint"), ("CoinId", 6, "varint"), ("Price", 7, "varint"),
             ("Buff", 8, "varint"), ("GainDes", 9, "string")],
}
SERVER_DATA = os.path.join(HERE, "..", "..", "tools", "devserver", "data")


def varint(value):
    value &= (1 << 64) - 1  # a negative int64 takes ten bytes, as protobuf writes it
    out = bytearray()
    while True:
        byte = value & 0x7F
        value >>= 7
        if value:
            out.append(byte | 0x80)
        else:
            out.append(byte)
            return bytes(out)


def field(number, kind, value):
    if kind == "varint":
        return varint(number << 3) + varint(int(value))
    body = value.encode("utf-8") if kind == "string" else value
    return varint(number << 3 | 2) + varint(len(body)) + body


def seeded_table(name):
    with open(os.path.join(SERVER_DATA, name + ".json"), encoding="utf-8") as f:
        contents = json.load(f)["Contents"]
    out = b""
    for key in sorted(contents, key=int):
        # proto3 leaves out a field that holds its default (0 or the empty text).
        row = b"".join(field(number, kind, contents[key][column])
                       for column, number, kind in SEEDED_TABLES[name]
                       if contents[key].get(column) not in (None, 0, "0", ""))
        out += field(1, "bytes", field(1, "varint", key) + field(2, "bytes", row))
    return out


with open(os.path.join(HERE, "Quillo.oxcfg"), "wb") as f:
    f.write(sheet())
with open(os.path.join(HERE, "startmenu"), "wb") as f:
    f.write(bundle())
with open(os.path.join(HERE, "cg.mp4"), "wb") as f:
    f.write(cut_scene())
for name in SEEDED_TABLES:
    with open(os.path.join(HERE, name + ".json"), "wb") as f:
        f.write(seeded_table(name))
for name, tint in SUMMER_BACKGROUNDS:
    with open(os.path.join(HERE, name + ".png"), "wb") as f:
        f.write(summer_png(tint))
