#!/usr/bin/env python3
"""A new character's first minute as a player sees it: runs the executable to its battle snapshot
and reads the picture. The field must fill it (little of the bare background left), with the hero
in its blue and the monsters in their red or the boss in its violet.

Usage: FirstMinutePicture.py ULMARCH WORK
"""
import pathlib
import shutil
import struct
import subprocess
import sys
import zlib

BACKGROUND = (20, 23, 28)  # the snapshot's background colour


def pixels(path):
    """The RGBA rows of an 8-bit RGBA PNG (what the snapshot writes)."""
    data = pathlib.Path(path).read_bytes()
    pos, chunks, width, height = 8, [], 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour == 6, "not an 8-bit RGBA picture"
        elif kind == b"IDAT":
            chunks.append(body)
        pos += 12 + length
    raw = zlib.decompress(b"".join(chunks))
    stride, rows, prev = width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, rows


def main():
    ulmarch, work = sys.argv[1], pathlib.Path(sys.argv[2])
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    shot = work / "b.png"
    run = subprocess.run([ulmarch, "--auto-login", "--fast", "--seconds", "40", "--seed", "7",
                          "--snapshot", str(shot), "--data-dir", str(work / "data")],
                         cwd=work, capture_output=True, text=True, timeout=600)
    if run.returncode != 0 or not shot.exists():
        sys.exit(f"the run exited with {run.returncode}:\n{run.stdout[-3000:]}\n{run.stderr[-2000:]}")
    width, height, rows = pixels(shot)
    background = hero = foes = 0
    for row in rows:
        for x in range(0, width * 4, 4):
            r, g, b = row[x], row[x + 1], row[x + 2]
            if (r, g, b) == BACKGROUND:
                background += 1
            elif b > 3 * r and 5 * g > 8 * r:  # the hero's blue, lit or shaded
                hero += 1
            elif r > 2 * g and (b > 2 * g or r > 2 * b):  # violet or red
                foes += 1
    share = background / (width * height)
    print(f"background {share:.3f}, hero {hero} pixels, monsters {foes} pixels")
    faults = []
    if share > 0.1:
        faults.append(f"the bare background still covers {share:.1%} of the picture")
    if hero < 500:
        faults.append("no hero in its blue")
    if foes < 500:
        faults.append("no monster in red or violet")
    if faults:
        sys.exit("; ".join(faults) + f" (see {shot})")


if __name__ == "__main__":
    main()
