#!/usr/bin/env python3
"""The second tutorial's story as a player first sees it: runs the executable into the tutorial on a
fresh character and reads its snapshot. Around the dialog the scene's rooms and walls must show
through the story camera, not its clear colour alone.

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


def main():
    ulmarch, work = sys.argv[1], pathlib.Path(sys.argv[2])
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    shot = work / "tutorial.png"
    # The limit ends the run inside the tutorial, which then reports it unfinished: only the
    # picture counts here.
    subprocess.run([ulmarch, "--auto-login", "--fast", "--play", "tutorial2", "--seconds", "24",
                    "--snapshot", str(shot), "--data-dir", str(work / "data")],
                   capture_output=True, text=True, timeout=300)
    if not shot.exists():
        sys.exit("the run wrote no snapshot")
    width, height, rows = pixels(shot)
    counts = collections.Counter()
    for y in WORLD_ROWS:
        row = rows[y]
        for x in range(width):
            counts[row[x * 4:x * 4 + 3]] += 1
    total = sum(counts.values())
    clear, most = counts.most_common(1)[0]
    share = most / total
    print(f"{width}x{height}: the commonest colour {tuple(clear)} covers {share:.1%} of the scene rows")
    if share > 0.97:
        sys.exit(f"the scene shows its clear colour alone ({share:.1%}; see {shot})")


if __name__ == "__main__":
    main()
