#!/usr/bin/env python3
"""An hour of the main battle played as a player plays it (`ulmarch --auto-login [OPTIONS] --fast
--seconds S --seed 7` in spans on one data folder): after each span the top bar is read, and when it
says the experience is full the player promotes from the role menu (角色 → 晋升角色 → 晋升 →
确定), then plays on. The run fails when a promotion does not move the climb on (floors cleared
rise after each one, a boss lost before it is won after it), when the hero's mean hit on a floor is
more than a small multiple of that floor's monster HP, when a fielded supporter never casts its
active skill, when the hero dies on the first floors, a guide points at nothing, a floor below the top is replayed, or the supporters lose their footing.

usage: BalanceRun.py ULMARCH DATA_DIR SECONDS SPAN MIN_FLOORS MAX_HIT_RATIO [OPTION...]"""
import os
import re
import shutil
import subprocess
import sys

FULL = "经验已满"
PROMOTE = ["BottomBar/BtnCharacter", "RoleMenu/BtnTransfer", "PromotionMenu/btnUpgrade",
           "CommonMenu/BtnOK"]
BAD = ["未能找到", "未找到指定的引导按钮", "未找到指定引导路径", "the guide widget "]
SAFE_FLOORS = 5


def fail(why):
    print("balance run: " + why)
    sys.exit(1)


def run(ulmarch, data, args, label):
    out = subprocess.run([ulmarch, "--auto-login", "--fast", "--seed", "7", "--data-dir",
                          os.path.join(data, "client")] + args,
                         capture_output=True, text=True, errors="replace", timeout=1200)
    text = out.stdout + "\n" + out.stderr
    if out.returncode != 0:
        fail(f"{label} exited with {out.returncode}:\n{text[-4000:]}")
    for bad in BAD:
        if bad in text:
            at = text.index(bad)
            fail(f"{label} logged \"{bad}\": {text[at:at + 200]}")
    return out.stdout, text


def bar(path):
    texts = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if len(parts) >= 2:
                texts[parts[0]] = parts[1]
    return texts


class Floors:
    """What the battle logs say floor by floor: hits of the hero, monster HP, boss results."""

    def __init__(self):
        self.hits = {}
        self.hp = {}
        self.won = set()
        self.lost = set()
        self.casts = {}
        self.spawned = set()
        self.deaths = []
        self.replays = []
        self.resets = []

    def read(self, path, floor):
        with open(path, encoding="utf-8", errors="replace") as f:
            for line in f:
                p = line.split()
                if len(p) < 4:
                    continue
                event = p[2]
                if event == "floor" and p[3] == "reward":
                    floor = int(float(p[4]))
                elif event == "spawn":
                    if p[3].startswith("support"):
                        self.spawned.add(p[3])
                    else:
                        self.hp.setdefault(floor, []).append(float(p[4]))
                elif event == "hit" and p[3] == "Player":
                    self.hits.setdefault(floor, []).append(float(p[6]))
                elif event == "idle-record" and p[3] == "boss":
                    (self.won if p[4] == "won" else self.lost).add(int(float(p[5])))
                elif event == "skill" and p[3] == "cast" and p[4].startswith("support"):
                    self.casts[p[4]] = self.casts.get(p[4], 0) + 1
                elif event == "herodeath":
                    self.deaths.append(floor)
                elif event == "reset" and p[3].startswith("support"):
                    self.resets.append(line.strip())
                    # a far reset logs the supporter's height, then its owner's
                    if p[4] == "far" and float(p[6]) - float(p[5]) > 3:
                        fail(f"a supporter was put back from below the floor: {line.strip()}")
        return floor


def main():
    ulmarch, data, seconds, span, min_floors, max_ratio = sys.argv[1:7]
    options = sys.argv[7:]
    seconds, span, min_floors, max_ratio = int(seconds), int(span), int(min_floors), float(max_ratio)
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data)
    floors = Floors()
    floor = 1
    cleared = 0
    promotions = []
    played = 0
    while played < seconds:
        n = len(promotions)
        log = os.path.join(data, f"battle{played}.log")
        ui = os.path.join(data, f"ui{played}.txt")
        out, text = run(ulmarch, data, options + ["--seconds", str(span), "--battle-log", log,
                                                  "--ui-text", ui], f"the span at {played} s")
        played += span
        cleared += len(re.findall(r"^floor cleared: ", out, re.M))
        floors.replays += re.findall(r"re battle floor:([0-9]+)", text)
        floor = floors.read(log, floor)
        top = bar(ui)
        if FULL in top.get("UpperBar/ExpFullHint", ""):
            before = top.get("UpperBar/UserLv", "")
            steps = os.path.join(data, "promote.steps")
            with open(steps, "w", encoding="utf-8") as f:
                f.write("".join(f"press {path}\n" for path in PROMOTE))
            run(ulmarch, data, options + ["--script", steps, "--ui-text", ui + ".promoted"],
                f"the promotion after {played} s")
            if FULL in bar(ui + ".promoted").get("UpperBar/ExpFullHint", FULL):
                fail(f"the promotion after {played} s left the experience of {before} full")
            promotions.append((played, before, cleared, set(floors.lost) - set(floors.won)))
        print(f"{played} s: {top.get('UpperBar/UserLv')} combat power {top.get('UpperBar/ATK')} "
              f"floor {floor}, {cleared} floors cleared, {len(promotions) - n} promotion(s)")

    # Each promotion moves the climb on: more floors cleared after it, and a boss that stopped the
    # hero before it falls after it.
    for at, rank, before, walls in promotions:
        if at >= seconds:
            continue
        if cleared <= before:
            fail(f"no floor cleared after the promotion from {rank} at {at} s")
        for wall in walls:
            if wall not in floors.won:
                fail(f"the boss of floor {wall}, lost before the promotion at {at} s, was never won")
    if cleared < min_floors:
        fail(f"{cleared} floors cleared (at least {min_floors})")
    # Hits a player can read: the hero's mean hit on a floor within a small multiple of its
    # monsters' HP.
    for f, hits in sorted(floors.hits.items()):
        hp = sorted(floors.hp.get(f, [0]))[len(floors.hp.get(f, [0])) // 2]
        mean = sum(hits) / len(hits)
        if hp > 0 and mean > max_ratio * hp:
            fail(f"floor {f}: the hero's mean hit {mean:.0f} is over {max_ratio} times its "
                 f"monsters' HP {hp:.0f}")
    for f in floors.deaths:
        if f <= SAFE_FLOORS:
            fail(f"the hero died on floor {f}")
    # Every fielded supporter uses its active skill.
    for supporter in sorted(floors.spawned):
        if floors.casts.get(supporter, 0) == 0:
            fail(f"{supporter} never cast its active skill")
    if len(floors.resets) >= 20:
        fail(f"{len(floors.resets)} supporter resets (fewer than 20), the first: "
             f"{floors.resets[0]}")
    for replay in floors.replays:
        if int(replay) < floor:
            fail(f"floor {replay} was replayed and the climb then reached floor {floor}")
    print(f"balance run: {cleared} floors, {len(promotions)} promotions, "
          f"{len(floors.deaths)} deaths, casts {floors.casts}")
    if not os.environ.get("BALANCE_KEEP"):
        shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    main()
