#!/usr/bin/python3
"""The reference for rule tasks: python-dateutil's rrule.

Reads cases, one a line: rule (as stored after "RRULE:"), the line's time HH:MM,
the moment YYYYMMDDTHHMMSS, and the number of starts wanted, separated by tabs.
Prints one line a case: the starts after the moment as YYYYMMDDTHHMM separated
by blanks ("-" when there are none), or "slow" when the reference took more than half a second of processor time
(it walks to the year 9999 for a rule that never starts).
"""
import signal
import sys
from datetime import datetime

from dateutil.rrule import rrulestr

CPU_SECONDS_PER_CASE = 0.5


class Slow(Exception):
    pass


def on_alarm(signum, frame):
    raise Slow()


def starts(rule, time, moment, count):
    parts = rule.split(";")
    start = [p for p in parts if p.startswith("DTSTART=")][0][len("DTSTART="):]
    rest = ";".join(p for p in parts if not p.startswith("DTSTART="))
    dtstart = datetime.strptime(start + time, "%Y%m%d%H:%M")
    try:
        recurrence = rrulestr("RRULE:" + rest + ";WKST=MO", dtstart=dtstart)
        after = datetime.strptime(moment, "%Y%m%dT%H%M%S")
        return [d.strftime("%Y%m%dT%H%M") for d in recurrence.xafter(after, count=count)]
    except ValueError:
        # dateutil refuses a rule whose steps never meet its hours or minutes: it never starts.
        return []


def main():
    signal.signal(signal.SIGVTALRM, on_alarm)
    out = sys.stdout
    for line in open(sys.argv[1], encoding="ascii"):
        rule, time, moment, count = line.rstrip("\n").split("\t")
        try:
            signal.setitimer(signal.ITIMER_VIRTUAL, CPU_SECONDS_PER_CASE)
            found = starts(rule, time, moment, int(count))
            signal.setitimer(signal.ITIMER_VIRTUAL, 0)
            text = " ".join(found) if found else "-"
        except Slow:
            text = "slow"
        out.write(text + "\n")

main()
