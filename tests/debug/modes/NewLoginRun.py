#!/usr/bin/env python3
"""The day's new login on a run that plays on: `ulmarch --auto-login --fast --seconds SECONDS` from
the fast clock's 08:00 past the next 05:00, when the client asks for a new login. The run answers
the notice by its button, signs in again from the login screen and plays on: it fails without
those taps, without a second login, or without a floor cleared, an idle report paid or a battle
tap after it; after it the new day's seven-day gift is claimed and the supporter it gives fielded.

usage: NewLoginRun.py ULMARCH DATA_DIR SECONDS"""
import os
import re
import shutil
import subprocess
import sys

LOGGED_IN = "logged in: character "
PAID = re.compile(r'^\[[\d:]+\]:\{"Success":true,"Gold":"(\d+)"', re.M)


def main(argv):
    if len(argv) != 4:
        print(__doc__)
        return 2
    ulmarch, data, seconds = argv[1:]
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data)
    run = subprocess.run([ulmarch, "--auto-login", "--fast", "--seconds", seconds, "--seed", "7",
                          "--data-dir", os.path.join(data, "state")],
                         capture_output=True, text=True, timeout=2900)
    out = run.stdout
    with open(os.path.join(data, "out.txt"), "w") as f:
        f.write(out + run.stderr)
    problems = []
    if run.returncode != 0:
        problems.append("the run exited %d" % run.returncode)
    answered = out.find("finger: notice answered")
    again = out.find("finger: login again", max(answered, 0))
    second = out.find(LOGGED_IN, max(again, 0))
    if answered < 0:
        problems.append("the new login's notice was not answered")
    elif again < 0:
        problems.append("the login screen's sign-in was not tapped after the notice")
    elif second < 0:
        problems.append("no second login after the notice")
    else:
        after = out[second:]
        paid = [int(g) for g in PAID.findall(after)]
        # Playing on: a floor cleared, an idle report that paid, or the battle's own taps (a run
        # that stands before a floor boss it cannot beat yet challenges it again and again).
        fought = re.search(r"finger: (fight button|floor boss) ", after)
        if ("floor cleared:" not in after and not any(b > a for a, b in zip(paid, paid[1:]))
                and not fought):
            problems.append("nothing cleared, paid or fought after the second login")
        print("new login answered; %d idle reports paid after it" % len(paid))
        # The new day's seven-day gift (the second day's is a supporter) is claimed where its red
        # point shows, and the supporter it gives fielded in the empty team slot.
        claimed = after.find("finger: claim the seven-day login gift: tapped")
        if claimed < 0 or "RPC:/Activity/GetRewardSevenDays" not in after[:claimed]:
            problems.append("the new day's seven-day gift was not claimed")
        elif not re.search(r'finger: field a supporter who joined: tapped', after[claimed:]) \
                or "RPC:/Tavern/SetTeam" not in after[claimed:]:
            problems.append("the gift's supporter was not fielded")
    for problem in problems:
        print("new login: " + problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
