#!/usr/bin/env python3
"""An hour of the main battle played as a player plays it (`ulmarch --auto-login [OPTIONS] --fast
--seconds S --seed 7` in spans on one data folder; a `--seed N` among the options plays that seed).
The run itself promotes as soon as the top bar says the experience is full (角色 → 晋升角色 → 晋升 →
确定, its battle log's "promotion" line). After each span the run does what else the game asked of
the player in it: when the hero lost a boss it looks round the town, where the guides shown are
tapped through (past floor 28 the vault hands out artifact 1); when the floor-29 boss beat the
hero (the game's guide then teaches to equip artifact 1) or its story refused the challenge for
want of artifact 1 equipped, it equips artifact 1 in the vault. Then it plays on.

The run fails when the experience stays full through a span, when a promotion does not move the climb on (floors cleared rise after each one, a
boss lost before it is won after it, the hero's hits on its floor no weaker), when the hero's mean
hit on a floor is more than a small multiple of that floor's monster HP, when a floor boss falls
within a blow or two, when a fielded supporter never casts its active skill or never announces a
talent, when a boss record of a fight of some seconds leaves a supporter out, when an error line is
logged, when the hero dies on the first floors, a guide points at nothing, a floor below the top
is replayed, or the supporters lose their footing.
It prints the hour floor by floor: the hero's mean and largest hit against the median HP of the
floor's monsters, the boss fights won and lost, the deaths, and each supporter's casts and talents.

usage: BalanceRun.py ULMARCH DATA_DIR SECONDS SPAN MIN_FLOORS MAX_HIT_RATIO [OPTION...]"""
import json
import os
import re
import shutil
import subprocess
import sys

FULL = "经验已满"
# The floor-29 boss asks for artifact 1: while the player holds it and another one is equipped, a
# story (2300) refuses the challenge and tells the player to equip it.
ARTIFACT_ASKED = "finger: story 2300 "
ARTIFACT_FLOOR = 29
# The story's tap lets the seven-day pop-up of the login show over the town: it is closed first.
EQUIP_ARTIFACT = ["wait 3", "back", "press MainMenu/btnVault", "press VaultMenu/AllArtifact/ScrollView/Grid/artifact1",
                  "press VaultMenu/AllArtifact/BtnEquip", "ui-text {ui}", "back"]
# A player whose hero lost a boss looks round the town for what would help: the guides the town
# starts then (the vault's artifact 1 past floor 28, among them) are tapped through.
TOWN = ["wait 5", "ui-text {ui}"]
BAD = ["未能找到", "未找到指定的引导按钮", "未找到指定引导路径", "the guide widget ",
       "finger missed: promotion"]
# A line the client logged at error level.
ERROR = re.compile(r"^error: .*$", re.M)
# Error lines of other parts of the client that a player's hour meets today, each with its cause.
# Remove a line once its cause is mended; any other error line fails the run.
KNOWN_ERRORS = [
    (r"^preview model missing: Client/Characters/PlayerUI$",
     "the hero's preview model has no template in this build"),
    (r"^(draw001|portrait_guide) no such resource$",
     "the story portraits have no templates in this build"),
    (r"^blessing buffs: combat power: the Bless table is not loaded$",
     "the character's creation counts the blessings into its combat power before the login has "
     "loaded the blessing table"),
    (r"^Coroutine couldn't be started because the game object 'RoleMenu' is inactive!$",
     "the role menu's opening runs while the promotion menu hides it"),
]
SAFE_FLOORS = 5
RECORDED_FIGHT = 10  # seconds of a boss fight in which every supporter has dealt or taken a blow
PROMOTION_HITS = 10  # hits on a floor before and after a promotion to compare them by
SHORTEST_FIGHT = 2  # seconds of a boss fight of some blows (a hero's blows come about 1.1 s apart)
# A hero within this share above a festival boss's recommended combat power fights it at the
# strength its row is made for: a fight of RECORDED_FIGHT seconds or more.
INTENDED_STRENGTH = 1.3
BOSS_FIGHTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools",
                           "devserver", "data", "BossFightConfig.json")
ERRORS = {}  # each error line logged, with the first run that logged it


def fail(why):
    print("balance run: " + why)
    sys.exit(1)


# A step that pressed a widget lying under a login pop-up: the pop-up is closed first and the
# script run again.
UNDER_POPUP = re.compile(r"^step failed: .* lies under UI Root/[^/]+/[^/]+/", re.M)


class UnderPopup(Exception):
    pass


def run(ulmarch, data, args, label, popups=False):
    seed = [] if "--seed" in args else ["--seed", "7"]
    # The spans follow what the game asks for themselves (FULL, ARTIFACT_ASKED): the run only fights.
    out = subprocess.run([ulmarch, "--auto-login", "--fast", "--no-follow"] + seed + ["--data-dir",
                          os.path.join(data, "client")] + args,
                         capture_output=True, text=True, errors="replace", timeout=1200)
    text = out.stdout + "\n" + out.stderr
    if out.returncode != 0 and popups and UNDER_POPUP.search(text):
        raise UnderPopup()
    if out.returncode != 0:
        fail(f"{label} exited with {out.returncode}:\n{text[-4000:]}")
    for bad in BAD:
        if bad in text:
            at = text.index(bad)
            fail(f"{label} logged \"{bad}\": {text[at:at + 200]}")
    for line in ERROR.findall(out.stdout):
        # Without the log's clock, so an error logged again is counted once.
        line = re.sub(r"^error: (\[[0-9:]*\]:)?", "", line)
        if not any(re.search(known, line) for known, _ in KNOWN_ERRORS):
            ERRORS.setdefault(line, label)
    return out.stdout, text


def script(ulmarch, data, options, steps, ui, label):
    path = os.path.join(data, "steps.txt")
    # The login's pop-ups stand over the town one over another: each found in the way is closed by
    # one more "back" after the first step, as a player closes them.
    for closed in range(6):
        lines = steps[:1] + ["back"] * closed + steps[1:]
        with open(path, "w", encoding="utf-8") as f:
            f.write("".join(step.format(ui=ui) + "\n" for step in lines))
        try:
            run(ulmarch, data, options + ["--script", path, "--ui-text", ui], label,
                popups=closed < 5)
            return bar(ui)
        except UnderPopup:
            continue
    return bar(ui)


def bar(path):
    texts = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if len(parts) >= 2:
                texts[parts[0]] = parts[1]
    return texts


def median(values):
    values = sorted(values)
    return values[len(values) // 2] if values else 0


class Floors:
    """What the battle logs say floor by floor: hits of the hero, monster HP, boss results, and the
    supporters' casts and talents."""

    def __init__(self):
        self.hits = {}
        self.stage = 0  # promotions so far
        self.staged = {}  # (floor, promotions so far): the hero's hits there
        self.hp = {}
        self.won = {}
        self.lost = {}
        self.deaths = {}
        self.casts = {}
        self.talents = {}
        self.talented = set()
        self.spawned = set()
        self.replays = []
        self.resets = []
        self.records = []  # (floor, fight seconds, supporters listed) of each boss record
        self.cleared = 0  # floor rewards so far
        self.span = 0  # the game second the span being read began at
        # (second, level, floor, floors cleared, bosses lost and not yet won) of each promotion
        self.promotions = []

    def read(self, path, floor):
        """Reads one span's log; `floor` is where the span began (None: not known), the result the
        floor it ended on. Lines before the first floor mark go to the floor that mark names."""
        pending = []
        with open(path, encoding="utf-8", errors="replace") as f:
            for line in f:
                p = line.split()
                if len(p) < 4:
                    continue
                event = p[2]
                mark = None
                if event == "floor" and p[3] == "reward":
                    mark = int(float(p[4]))
                    self.cleared += 1
                elif event == "bosschallenge":
                    mark = int(float(p[4]))
                if mark is not None:
                    if floor is None:
                        floor = mark - 1 if event == "floor" else mark
                        for f, entry in pending:
                            self.take(floor, entry)
                        pending = []
                    floor = mark
                    continue
                if floor is None:
                    pending.append((None, p))
                else:
                    self.take(floor, p)
        return floor

    def take(self, floor, p):
        event = p[2]
        if event == "spawn":
            if p[3].startswith("support"):
                self.spawned.add(p[3])
            elif p[3] != "Player":
                self.hp.setdefault(floor, []).append(float(p[4]))
        elif event == "hit" and p[3] == "Player":
            self.hits.setdefault(floor, []).append(float(p[6]))
            self.staged.setdefault((floor, self.stage), []).append(float(p[6]))
        elif event == "idle-record" and p[3] == "boss":
            at = int(float(p[5]))
            book = self.won if p[4] == "won" else self.lost
            book[at] = book.get(at, 0) + 1
        elif event == "skill" and p[3] == "cast" and p[4].startswith("support"):
            self.casts[p[4]] = self.casts.get(p[4], 0) + 1
        elif event == "talent":
            self.talents[p[3]] = self.talents.get(p[3], 0) + 1
        elif event == "record":
            self.records.append((floor, float(p[3]), int(float(p[6]))))
        elif event == "promotion":
            walls = {f for f in self.lost if f not in self.won}
            self.promotions.append((self.span + float(p[1]), int(float(p[3])), floor,
                                    self.cleared, walls))
            self.stage = len(self.promotions)
        elif event == "herodeath":
            self.deaths[floor] = self.deaths.get(floor, 0) + 1
        elif event == "reset" and p[3].startswith("support"):
            self.resets.append(" ".join(p))
            # a far reset logs the supporter's height, then its owner's
            if p[4] == "far" and float(p[6]) - float(p[5]) > 3:
                fail(f"a supporter was put back from below the floor: {' '.join(p)}")

    def table(self):
        print("floor  monster HP  mean hit  max hit  mean/HP  bosses won/lost  deaths")
        for f in sorted(set(self.hits) | set(self.won) | set(self.lost)):
            hits = self.hits.get(f, [])
            mean = sum(hits) / len(hits) if hits else 0
            hp = median(self.hp.get(f, []))
            print(f"{f:5d} {hp:11.0f} {mean:9.0f} {max(hits, default=0):8.0f} "
                  f"{mean / hp if hp else 0:8.2f} {self.won.get(f, 0):9d}/{self.lost.get(f, 0):<5d} "
                  f"{self.deaths.get(f, 0):6d}")
        for s in sorted(self.spawned):
            print(f"{s}: casts {self.casts.get(s, 0)}, talents announced {self.talents.get(s, 0)}")
        for at, level, floor, _, _ in self.promotions:
            print(f"promotion to R.{level} at {at:.0f} s on floor {floor}")
        if self.records:
            lengths = sorted(length for _, length, _ in self.records)
            print(f"boss fights: {len(lengths)}, {lengths[0]:.1f} to {lengths[-1]:.1f} s, "
                  f"median {median(lengths):.1f} s")


def boss_fight(ulmarch, data, options, top):
    """The monster festival's boss fight after the hour, as the mode driver enters it: a won fight of
    some blows; at the strength its row recommends, long enough for the team, whose record lists
    every fielded supporter."""
    log = os.path.join(data, "bossfight.log")
    out, _ = run(ulmarch, data, options + ["--play", "bossfight", "--battle-log", log],
                 "the boss fight after the hour")
    result = re.search(r"^mode=bossfight result=(\S+)(.*)$", out, re.M)
    if result is None or result.group(1) == "skipped":
        print("boss fight: " + (result.group(0) if result else "not played"))
        return
    if result.group(1) != "win":
        fail(f"the boss fight after the hour was lost: {result.group(0)}")
    fight = Floors()
    fight.read(log, 0)
    if not fight.records:
        fail("the boss fight after the hour left no record")
    _, length, listed = fight.records[-1]
    fielded = len(fight.spawned)
    # "bossfight-B 0>1": boss B, its difficulty 0 now cleared.
    cleared = re.search(r"bossfight-([0-9]+) ([0-9]+)>", result.group(2))
    level = int(re.sub(r"^R\.([0-9]+).*$", r"\1", top.get("UpperBar/UserLv", "R.1")))
    power = float(top.get("UpperBar/ATK", "0"))
    point = 0
    if cleared:
        with open(BOSS_FIGHTS, encoding="utf-8") as f:
            rows = json.load(f)["Contents"][cleared.group(1)]["Boss"]
        groups = next(row["BossGroup"] for row in rows if row["Lv"] == level)
        point = groups[int(cleared.group(2))]["BattlePoint"]
    print(f"boss fight: {length:.1f} s, {listed} of {fielded} supporters listed, combat power "
          f"{power:.0f} against {point}")
    if length < SHORTEST_FIGHT:
        fail(f"the boss fight fell in {length:.1f} s (at least {SHORTEST_FIGHT} s)")
    if 0 < point and power <= INTENDED_STRENGTH * point and length < RECORDED_FIGHT:
        fail(f"the boss fight at combat power {power:.0f}, its row recommending {point}, lasted "
             f"{length:.1f} s (at least {RECORDED_FIGHT} s)")
    if length >= RECORDED_FIGHT and listed < fielded:
        fail(f"the boss fight's record ({length:.1f} s) lists {listed} of {fielded} supporters")


def main():
    ulmarch, data, seconds, span, min_floors, max_ratio = sys.argv[1:7]
    options = sys.argv[7:]
    seconds, span, min_floors, max_ratio = int(seconds), int(span), int(min_floors), float(max_ratio)
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data)
    floors = Floors()
    floor = None
    cleared = 0
    rewards = {}  # item id: count, of the floors cleared
    played = 0
    full_since = None  # the span end since which the top bar has read the experience full
    shown = {}  # the last span end's texts that showed the top bar (a result screen may cover it)
    lost_there = 0  # floor-29 bosses lost so far
    artifact_tried = False  # artifact 1 equipped once the floor-29 boss beat the hero
    while played < seconds:
        n = len(floors.promotions)
        losses = sum(floors.lost.values())
        floors.span = played
        log = os.path.join(data, f"battle{played}.log")
        ui = os.path.join(data, f"ui{played}.txt")
        out, text = run(ulmarch, data, options + ["--seconds", str(span), "--battle-log", log,
                                                  "--ui-text", ui], f"the span at {played} s")
        played += span
        for items in re.findall(r"^floor cleared: [0-9]+ .* items (\S+)$", out, re.M):
            cleared += 1
            for item in items.split(",") if items != "-" else []:
                name, count = item.split("x")
                rewards[name] = rewards.get(name, 0) + int(count)
        floors.replays += re.findall(r"re battle floor:([0-9]+)", text)
        floor = floors.read(log, floor)
        top = bar(ui)
        if "UpperBar/ATK" in top:
            shown = top
        if top.get("BottomBar/Floor", "").isdigit():
            floor = int(top["BottomBar/Floor"])
        equipped = ""
        if sum(floors.lost.values()) > losses:
            script(ulmarch, data, options, TOWN, ui + ".town", f"the town after {played} s")
        lost_artifact_floor = floors.lost.get(ARTIFACT_FLOOR, 0) > lost_there
        lost_there = floors.lost.get(ARTIFACT_FLOOR, 0)
        if ARTIFACT_ASKED in text or (lost_artifact_floor and not artifact_tried):
            artifact_tried = True
            vault = script(ulmarch, data, options, EQUIP_ARTIFACT, ui + ".equipped",
                           f"equipping artifact 1 after {played} s")
            equipped = (", artifact 1 " + vault.get("VaultMenu/AllArtifact/BtnEquip/Label", "worn") +
                        ", combat power " + vault.get("UpperBar/ATK", "?"))
        # A player promotes as soon as the bar asks: the run did not when it still asks a span on.
        if FULL not in top.get("UpperBar/ExpFullHint", ""):
            full_since = None
        elif full_since is None or len(floors.promotions) > n:
            full_since = played
        else:
            fail(f"the top bar of {top.get('UpperBar/UserLv')} read the experience full from "
                 f"{full_since} s to {played} s without a promotion")
        print(f"{played} s: {top.get('UpperBar/UserLv')} combat power {top.get('UpperBar/ATK')} "
              f"floor {floor}, {cleared} floors cleared, {len(floors.promotions) - n} "
              f"promotion(s){equipped}")
    floors.table()
    print("floor rewards: " + ", ".join(f"{item}x{count}" for item, count in sorted(rewards.items())))

    # Each promotion moves the climb on: more floors cleared after it, and a boss that stopped the
    # hero before it falls after it.
    promotions = floors.promotions
    for n, (at, level, on, before, walls) in enumerate(promotions):
        rank = f"R.{level}"
        # The last span's promotion has no span after it to show its worth.
        if at >= seconds - span:
            continue
        # The hero hits no weaker on the floor it promoted on than it did there before.
        hits = [floors.staged.get((on, stage), []) for stage in (n, n + 1)]
        if all(len(h) >= PROMOTION_HITS for h in hits):
            was, now = (sum(h) / len(h) for h in hits)
            if now < was:
                fail(f"the promotion to {rank} at {at:.0f} s left the hero's mean hit on floor {on} "
                     f"at {now:.0f}, {was:.0f} before it")
        if floors.cleared <= before:
            fail(f"no floor cleared after the promotion to {rank} at {at:.0f} s")
        for wall in walls:
            if wall not in floors.won:
                fail(f"the boss of floor {wall}, lost before the promotion at {at:.0f} s, was never won")
    # A battle log holds its battle from its start: a span whose promotion ended the battle and
    # whose run started it again logs the floors after that only.
    if floors.cleared > cleared or floors.cleared < cleared - len(floors.promotions):
        fail(f"the battle logs hold {floors.cleared} floor rewards, the runs printed {cleared} "
             "floors cleared")
    if cleared < min_floors:
        fail(f"{cleared} floors cleared (at least {min_floors})")
    # Hits a player can read: the hero's mean hit on a floor within a small multiple of its
    # monsters' HP.
    for f, hits in sorted(floors.hits.items()):
        hp = median(floors.hp.get(f, []))
        mean = sum(hits) / len(hits)
        if hp > 0 and mean > max_ratio * hp:
            fail(f"floor {f}: the hero's mean hit {mean:.0f} is over {max_ratio} times its "
                 f"monsters' HP {hp:.0f}")
    for f in floors.deaths:
        if f <= SAFE_FLOORS:
            fail(f"the hero died on floor {f}")
    # Every fielded supporter uses its active skill and its talents.
    for supporter in sorted(floors.spawned):
        if floors.casts.get(supporter, 0) == 0:
            fail(f"{supporter} never cast its active skill")
        if floors.talents.get(supporter, 0) == 0:
            fail(f"{supporter} never announced a talent")
    # A floor boss is a fight of some blows, not one.
    for f, length, _ in floors.records:
        if length < SHORTEST_FIGHT:
            fail(f"the boss of floor {f} fell in {length:.1f} s (at least {SHORTEST_FIGHT} s)")
    # A boss fight long enough for the team to act lists all its supporters in its record.
    fielded = len(floors.spawned)
    for f, length, listed in floors.records:
        if length >= RECORDED_FIGHT and listed < fielded:
            fail(f"the boss record of floor {f} ({length:.1f} s) lists {listed} of {fielded} "
                 "supporters")
    if len(floors.resets) >= 20:
        fail(f"{len(floors.resets)} supporter resets (fewer than 20), the first: "
             f"{floors.resets[0]}")
    for replay in floors.replays:
        if int(replay) < floor:
            fail(f"floor {replay} was replayed and the climb then reached floor {floor}")
    boss_fight(ulmarch, data, options, shown)
    if ERRORS:
        fail(f"{len(ERRORS)} error line(s) logged:\n" +
             "\n".join(f"  {line} ({label})" for line, label in ERRORS.items()))
    print(f"balance run: {cleared} floors, {len(promotions)} promotions, "
          f"{sum(floors.deaths.values())} deaths")
    if not os.environ.get("BALANCE_KEEP"):
        shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    main()
