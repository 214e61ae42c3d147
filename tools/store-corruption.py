#!/usr/bin/env python3
"""Damages a good save in random ways and runs the game once on each damaged copy.

A good save is made first: a few autoplayed sessions on one data folder, so settings.db has its
backups beside it. Each run copies that folder, damages settings.db (random bit flips, a truncation
or a zeroed run of bytes), plays one headless session on it and then checks:

  - settings.db passes PRAGMA integrity_check afterwards;
  - the session started from the file or from the newest good backup, never from defaults while a
    good backup exists;
  - the store holds the values the summary printed (cash, layout, income, summons, merges);
  - the game exited 0 (its last save was written).

Usage: tools/store-corruption.py [--runs 300] [--seed 1] [--game build/dev/kestrel-factory]
Prints one line per failed run and the totals; exits non-zero when any run failed a check.
"""
import argparse
import os
import random
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile

HEADLESS = ["--headless", "--accept-privacy", "--log-level", "warn"]


def run_game(game, data_dir, *args):
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="offscreen")
    done = subprocess.run([game, "--data-dir", data_dir, *args], capture_output=True, encoding="utf-8", errors="replace", env=env,
                          timeout=300)
    return done.returncode, done.stdout, done.stderr


def stored_values(game, data_dir):
    code, out, err = run_game(game, data_dir, "--print-store")
    values = {}
    for line in out.splitlines():
        m = re.match(r"^(\S+) \((int|float|text)\) = (.*)$", line)
        if m:
            values[m.group(1)] = m.group(3)
    return code, values


def integrity(store):
    db = sqlite3.connect("file:%s?immutable=1" % store, uri=True)
    try:
        return db.execute("PRAGMA integrity_check").fetchone()[0]
    except sqlite3.DatabaseError as e:
        return "error: %s" % e
    finally:
        db.close()


def backups(data_dir):
    found = []
    for name in os.listdir(data_dir):
        m = re.match(r"^settings\.db\.backup-(\d+)-(launch|day-\d{8})$", name)
        if m:
            found.append((int(m.group(1)), name))
    return [name for _, name in sorted(found, reverse=True)]


def damage(rng, data):
    data = bytearray(data)
    kind = rng.choice(["flips", "truncation", "zeroed run"])
    if kind == "flips":
        for _ in range(rng.randint(1, 64)):
            i = rng.randrange(len(data))
            data[i] ^= 1 << rng.randrange(8)
        detail = "bit flips"
    elif kind == "truncation":
        size = len(data)
        cut = rng.randrange(size)
        del data[cut:]
        detail = "cut at %d of %d bytes" % (cut, size)
    else:
        start = rng.randrange(len(data))
        length = rng.randint(1, 8192)
        data[start:start + length] = bytes(len(data[start:start + length]))
        detail = "zeroed %d bytes at %d" % (length, start)
    return kind, detail, bytes(data)


def summary_values(out):
    values = {}
    m = re.search(r"^cash now\s+\S+ \(([-0-9.]+|nan|inf)\)", out, re.M)
    if m:
        values["cash"] = m.group(1)
    m = re.search(r"^factory\s+(\d+) \S+, layout (\d+), income (\d+), summons (\d+), merges (\d+)", out, re.M)
    if m:
        values.update(factory=m.group(1), layout=m.group(2), income=m.group(3), summons=m.group(4),
                      merges=m.group(5))
    return values


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=300)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--seconds", default="20", help="game time of each damaged session")
    parser.add_argument("--game", default=os.path.join(os.path.dirname(__file__), "..", "build", "dev",
                                                        "kestrel-factory"))
    args = parser.parse_args()
    game = os.path.abspath(args.game)
    rng = random.Random(args.seed)
    work = tempfile.mkdtemp(prefix="kestrel-corruption-")
    try:
        good = os.path.join(work, "good")
        for _ in range(3):
            code, out, err = run_game(game, good, *HEADLESS, "--seconds", "120", "--autoplay")
            if code != 0:
                sys.exit("making the good save failed (%d): %s" % (code, err))
        newest = backups(good)[0]
        with open(os.path.join(good, "settings.db"), "rb") as f:
            pristine = f.read()
        _, pristine_values = stored_values(game, good)

        counts = {"from the file": 0, "from the newest backup": 0, "from an older backup": 0,
                  "from defaults": 0}
        kinds = {}
        failures = 0
        value_damage = 0
        for run in range(1, args.runs + 1):
            data_dir = os.path.join(work, "run")
            shutil.rmtree(data_dir, ignore_errors=True)
            shutil.copytree(good, data_dir)
            kind, detail, damaged = damage(rng, pristine)
            kinds[kind] = kinds.get(kind, 0) + 1
            store = os.path.join(data_dir, "settings.db")
            with open(store, "wb") as f:
                f.write(damaged)
            _, before = stored_values(game, data_dir)
            if before and before != pristine_values:
                value_damage += 1  # damage the check cannot see: values changed, structure sound

            code, out, err = run_game(game, data_dir, *HEADLESS, "--seconds", args.seconds, "--autoplay")
            problems = []
            if code != 0:
                problems.append("exit code %d" % code)
            m = re.search(r"restored the backup (\S+)", err)
            if m:
                start = "from the newest backup" if m.group(1) == newest else "from an older backup"
            elif "starting on defaults" in err:
                start = "from defaults"
            else:
                start = "from the file"
            counts[start] += 1
            if start in ("from defaults", "from an older backup"):
                problems.append("started " + start)
            verdict = integrity(store)
            if verdict != "ok":
                problems.append("integrity check afterwards: " + verdict)
            shown = summary_values(out)
            _, after = stored_values(game, data_dir)
            cash = after.get("Coin")
            expected = {
                "cash": "%.2f" % float(cash) if cash is not None else None,
                "layout": after.get("Fac_Layout_Level_1"),
                "income": after.get("Fac_Income_1"),
                "summons": after.get("Fac_Summon_Times_1"),
                "merges": after.get("Fac_Merge_Times_1"),
            }
            if shown.get("factory") == "1":
                for name, value in expected.items():
                    if shown.get(name) != value:
                        problems.append("summary %s %s, store %s" % (name, shown.get(name), value))
            elif "cash" in shown and shown["cash"] != expected["cash"]:
                problems.append("summary cash %s, store %s" % (shown["cash"], expected["cash"]))
            if problems:
                failures += 1
                print("run %d (%s, %s): %s" % (run, kind, detail, "; ".join(problems)))

        print("damaged copies:       %d (%s)" % (args.runs, ", ".join("%s %d" % kv for kv in sorted(kinds.items()))))
        for name in ("from the file", "from the newest backup", "from an older backup", "from defaults"):
            print("sessions started %-22s %d" % (name + ":", counts[name]))
        print("value-only damage:    %d (the file is sound but some stored values changed; no check can see it)"
              % value_damage)
        print("runs failing a check: %d" % failures)
        return 1 if failures else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
