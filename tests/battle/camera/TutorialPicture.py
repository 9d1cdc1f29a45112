#!/usr/bin/env python3
"""The tutorials' stories as a player first sees them: runs the executable into each tutorial on a
fresh character and reads its snapshot. Around the dialogs the scene's rooms, walls and actors must
show through the story camera, not its clear colour alone.

Usage: TutorialPicture.py ULMARCH WORK
"""
import collections
import pathlib
import shutil
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from FirstMinutePicture import pixels  # noqa: E402

# The frame's rows a player sees of the scene: above the dialog and between it and the skill bar.
WORLD_ROWS = list(range(300, 600)) + list(range(950, 1300))
TUTORIALS = ["tutorial", "tutorial2"]


def clear_share(shot):
    """The share of the scene rows in the picture's commonest colour (the camera's clear)."""
    width, _, rows = pixels(shot)
    counts = collections.Counter()
    for y in WORLD_ROWS:
        row = rows[y]
        for x in range(width):
            counts[row[x * 4:x * 4 + 3]] += 1
    return counts.most_common(1)[0][1] / sum(counts.values())


def main():
    ulmarch, work = sys.argv[1], pathlib.Path(sys.argv[2])
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    faults = []
    for mode in TUTORIALS:
        shot = work / f"{mode}.png"
        # The limit ends the run inside the tutorial, which then reports it unfinished: only the
        # picture counts here.
        subprocess.run([ulmarch, "--auto-login", "--fast", "--play", mode, "--seconds", "24",
                        "--snapshot", str(shot), "--data-dir", str(work / mode)],
                       capture_output=True, text=True, timeout=300)
        if not shot.exists():
            faults.append(f"{mode}: the run wrote no snapshot")
            continue
        share = clear_share(shot)
        print(f"{mode}: the commonest colour covers {share:.1%} of the scene rows")
        if share > 0.97:
            faults.append(f"{mode}: the scene shows its clear colour alone ({share:.1%}; see {shot})")
    if faults:
        sys.exit("; ".join(faults))


if __name__ == "__main__":
    main()
