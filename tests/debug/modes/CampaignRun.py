#!/usr/bin/env python3
"""A long campaign on one login, as a run that nothing else drives plays it (`ulmarch --auto-login
[OPTION...] --fast --seconds SECONDS --seed SEED`, a fresh data folder): the run must go on climbing
past each promotion, pop-up and lost boss, following what the game points at.

It fails when the run clears fewer than MIN_FLOORS floors, dies more than MAX_DEATHS times, takes
fewer than MIN_PROMOTIONS promotions or leaves one the top bar asked for untaken, or when a span of
GAP game seconds (the run's end included) passes without a floor, a kill or a finger's action,
read from the run's lines on the game clock: `floor cleared:`, `finger:`, and the idle reports the
server paid for.

With --again=S first among the options, the run logs in a second time on the same folder for S
game seconds, where the login's pop-ups (the first charge's, the seven days') show over the town:
that run must climb on, AGAIN_FLOORS floors at least, and leave no such span either.

With --follow=WHAT,... (after --again) the run must have followed what the red points showed:
`skills` a skill learnt and put in a box, `tasks` a finished task claimed, `buildings` a building
upgraded, `gear` the equipment refined or evolved with the gold held, `draws` the account's free
first draw taken at the draw building, `friend-draw` the friend pool's free draw of the day,
`supporters` each supporter who joined fielded while a team slot stood empty. With
--look=SCRIPT a last login on the folder plays the step script, which writes the library's texts
(follow-library.txt) and the line-up's (follow-lineup.txt) below DATA_DIR, their pictures beside
them: with `skills` the first skill box must name a skill.

usage: CampaignRun.py ULMARCH DATA_DIR SECONDS SEED MIN_FLOORS MAX_DEATHS MIN_PROMOTIONS GAP
       [--again=S] [--follow=WHAT,...] [--look=SCRIPT] [OPTION...]"""
import os
import re
import shutil
import subprocess
import sys

AGAIN_FLOORS = 10
SUMMARY = re.compile(r"^summary: floors (\d+) kills (\d+) deaths (\d+) ", re.M)
FLOOR = re.compile(r"^floor cleared: (\d+) ", re.M)
# A finger's action, on the game clock the run's lines carry.
FINGER = re.compile(r"^\[(\d\d):(\d\d):(\d\d)\]:finger: (.*)$", re.M)
PROMOTED = "promoted to R."
ASKED = "the top bar reads the experience full"
MISSED_PROMOTION = re.compile(r"^\[[\d:]+\]:finger missed: promotion: .*$", re.M)
STAMP = re.compile(r"^\[(\d\d):(\d\d):(\d\d)\]:(.*)$")
# The reply to an idle report: the purse after what its kills and time paid.
PAID = re.compile(r'^\{"Success":true,"Gold":"(\d+)"')
# What following a red point asks for: the visit's finished finger line and a request it sent.
FOLLOWED = {
    "skills": ("learn a skill that opens: tapped", ("RPC:/Library/LearnSkill",
                                                   "RPC:/Library/AllotSkill")),
    "tasks": ("claim the finished tasks: tapped", ("/DailyTask/Complete", "/GrowthTask/Complete",
                                                   "RPC:/DailyTask/GetActiveReward")),
    "buildings": ("the red point marks: tapped", ("RPC:/Building/Upgrade",)),
    "gear": ("refine the equipment with the gold held: tapped", ("/Equip/OneKeyUpgrade2",
                                                                 "RPC:/Equip/EquipEvo")),
    # The account's free first draw and the friend pool's free draw of the day.
    "draws": ("take the draw the main pool offers: tapped", ("RPC:/Draw/Single",)),
    "friend-draw": ("take the friend pool's free draw: tapped", ("RPC:/Draw/Single",)),
}
JOINED = re.compile(r'"Supporter":\{"ID":(\d+)')
FIELDED = "field a supporter who joined: tapped"
SKILL_BOX = "LibraryMenu/AllotPage/AllotSkillContainer/Skill1/SkillName\t"


def main(argv):
    if len(argv) < 9:
        print(__doc__)
        return 2
    ulmarch, data, seconds, seed = argv[1], argv[2], float(argv[3]), argv[4]
    min_floors, max_deaths, min_promotions = int(argv[5]), int(argv[6]), int(argv[7])
    gap = float(argv[8])
    options = argv[9:]
    again = None
    if options and options[0].startswith("--again="):
        again = float(options.pop(0)[len("--again="):])
    follow = []
    if options and options[0].startswith("--follow="):
        follow = options.pop(0)[len("--follow="):].split(",")
    look = None
    if options and options[0].startswith("--look="):
        look = options.pop(0)[len("--look="):]
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data)
    problems = []
    out = play(ulmarch, data, seconds, seed, options, "out.txt", problems)
    check(out, seconds, seed, min_floors, max_deaths, min_promotions, gap, problems)
    followed(out, follow, problems)
    if again is not None:
        print("a second login on the same folder:")
        out = play(ulmarch, data, again, seed, options, "again.txt", problems)
        check(out, again, seed, AGAIN_FLOORS, max_deaths, 0, gap, problems)
    if look is not None:
        looked(ulmarch, data, seed, look, follow, problems)
    for problem in problems:
        print("campaign: " + problem)
    return 1 if problems else 0


def play(ulmarch, data, seconds, seed, options, name, problems):
    command = [ulmarch, "--auto-login", *options, "--fast", "--seconds", "%d" % seconds, "--seed",
               seed, "--data-dir", os.path.join(data, "state")]
    run = subprocess.run(command, capture_output=True, text=True, timeout=1500)
    with open(os.path.join(data, name), "w") as f:
        f.write(run.stdout + run.stderr)
    if run.returncode != 0:
        problems.append("the run exited %d" % run.returncode)
    return run.stdout


def followed(out, follow, problems):
    for what in follow:
        if what == "supporters":
            joined = set(JOINED.findall(out))
            fielded = out.count(FIELDED)
            print("supporters: %d joined, %d fielding visits" % (len(joined), fielded))
            if joined and fielded == 0:
                problems.append("supporters joined (%s) and none was fielded" % ",".join(joined))
            continue
        line, requests = FOLLOWED[what]
        visits = out.count(line)
        sent = sum(out.count(request) for request in requests)
        print("%s: %d visits, %d requests" % (what, visits, sent))
        if visits == 0 or sent == 0:
            problems.append("%s: not followed (%d visits, %d requests)" % (what, visits, sent))


def looked(ulmarch, data, seed, script, follow, problems):
    command = [ulmarch, "--auto-login", "--fast", "--seed", seed, "--data-dir",
               os.path.join(data, "state"), "--script", os.path.abspath(script)]
    run = subprocess.run(command, capture_output=True, text=True, timeout=600, cwd=data)
    with open(os.path.join(data, "look.txt"), "w") as f:
        f.write(run.stdout + run.stderr)
    if run.returncode != 0:
        problems.append("the look at the library and the line-up exited %d" % run.returncode)
        return
    with open(os.path.join(data, "follow-library.txt")) as f:
        library = f.read()
    boxes = [line.split("\t")[1] for line in library.splitlines() if line.startswith(SKILL_BOX)]
    print("the first skill box: %s" % (boxes[0] if boxes else "empty"))
    if "skills" in follow and not (boxes and boxes[0]):
        problems.append("the library's first skill box is empty after the campaign")


def check(out, seconds, seed, min_floors, max_deaths, min_promotions, gap, problems):
    summary = SUMMARY.search(out)
    if summary is None:
        problems.append("no summary line:\n" + out[-3000:])
        return
    floors, kills, deaths = (int(v) for v in summary.groups())
    print("seed %s: %d floors, %d kills, %d deaths in %d game seconds" %
          (seed, floors, kills, deaths, seconds))
    if floors < min_floors:
        problems.append("%d floors cleared, at least %d wanted" % (floors, min_floors))
    if deaths > max_deaths:
        problems.append("%d deaths, at most %d wanted" % (deaths, max_deaths))

    fingers = [(int(h) * 3600 + int(m) * 60 + int(s), what) for h, m, s, what in FINGER.findall(out)]
    promotions = sum(1 for _, what in fingers if what.startswith(PROMOTED))
    asked = sum(1 for _, what in fingers if what.startswith(ASKED))
    print("promotions: %d taken of %d asked for" % (promotions, asked))
    if promotions < min_promotions:
        problems.append("%d promotions, at least %d wanted" % (promotions, min_promotions))
    for missed in MISSED_PROMOTION.findall(out):
        problems.append("a promotion the top bar asked for was not taken: " + missed)
    # The last ask may still be under way at the end: every earlier one ends in a promotion.
    if asked - promotions > 1:
        problems.append("%d promotions asked for and not taken" % (asked - promotions))

    # Spans without anything happening, on the game clock the run's lines carry (from its fixed
    # 08:00 start): a floor cleared (at the line before it), a finger's action, or an idle report the
    # server paid more gold for (the battle's kills and time reported).
    start = 8 * 3600
    moments = [0.0, seconds] + [at - start for at, _ in fingers]
    clock = 0.0
    gold = None
    for line in out.splitlines():
        stamp = STAMP.match(line)
        if stamp:
            h, m, s = (int(v) for v in stamp.groups()[:3])
            clock = h * 3600 + m * 60 + s - start
            paid = PAID.match(stamp.group(4))
            if paid:
                if gold is not None and int(paid.group(1)) > gold:
                    moments.append(clock)
                gold = int(paid.group(1))
        elif FLOOR.match(line):
            moments.append(clock)
    moments = sorted(set(moments))
    longest = max((b - a, a) for a, b in zip(moments, moments[1:]))
    print("longest span without a floor, a kill or a finger's action: %.0f s from %.0f s" % longest)
    if longest[0] > gap:
        problems.append("%.0f game seconds without a floor, a kill or a finger's action from %.0f s"
                        % longest)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
