#!/usr/bin/env python3
"""Damages a good save in the ways a device does and runs the game once on each damaged copy.

A good save is made first: a few autoplayed sessions on one data folder, so settings.db has its
backups beside it. A baseline session (no autoplay) is run on an undamaged copy. Each run then copies
the folder, damages it in one of these ways and plays the same session on it:

  - the file: random bit flips, a truncation, a zeroed run of bytes;
  - a deleted settings.db (its backups stay);
  - a stale write-ahead log (one from an older state of the store) put beside it;
  - a game killed at a random moment and its write-ahead log deleted;
  - one stored value damaged: amounts that do not parse, are negative or not finite; ball levels,
    income levels, summon counts, board sizes and shown factories beyond the tables; a stored lock
    on factory 1; a damaged ball list; boost and ad-free end times far ahead.

After each run it checks:

  - the game exited 0 (its last save was written) and settings.db passes PRAGMA integrity_check;
  - the session started from the file or from the newest good backup, never from defaults while a
    good backup exists;
  - the store holds the values the summary printed (cash, layout, income, summons, merges);
  - the session paid no more than the good store had: the lifetime cash total, income level, board
    size and highest ball level stay within the baseline's, boosts end within a day and ad-free
    periods within 366 days.

It reports the progress kept: the lifetime cash total after each run against the baseline's.

Usage: tools/store-corruption.py [--runs 300] [--seed 1] [--jobs 4] [--game build/dev/kestrel-factory]
Prints one line per failed run and the totals; exits non-zero when any run failed a check.
"""
import argparse
import calendar
import concurrent.futures
import os
import random
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

HEADLESS = ["--headless", "--accept-privacy", "--log-level", "warn"]
INT_MAX = 2147483647


def run_game(game, data_dir, *args, timeout=300):
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="offscreen")
    done = subprocess.run([game, "--data-dir", data_dir, *args], capture_output=True, encoding="utf-8",
                          errors="replace", env=env, timeout=timeout)
    return done.returncode, done.stdout, done.stderr


def stored_values(game, data_dir):
    code, out, err = run_game(game, data_dir, "--print-store")
    values = {}
    for line in out.splitlines():
        m = re.match(r"^(\S+) \((int|float|text)\) = (.*)$", line)
        if m:
            values[m.group(1)] = m.group(3)
    return code, values


def integrity(path):
    db = sqlite3.connect("file:%s?immutable=1" % path, uri=True)
    try:
        return db.execute("PRAGMA integrity_check").fetchone()[0]
    except sqlite3.DatabaseError as e:
        return "error: %s" % e
    finally:
        db.close()


def backups(data_dir):
    found = []
    for name in os.listdir(data_dir):
        m = re.match(r"^settings\.db\.backup-(\d+)-(launch|play|day-\d{8})$", name)
        if m:
            found.append((int(m.group(1)), name))
    return [name for _, name in sorted(found, reverse=True)]


def newest_good_backup(data_dir):
    for name in backups(data_dir):
        if integrity(os.path.join(data_dir, name)) == "ok":
            return name
    return None


def game_clock_now():
    """The game's clock: local seconds since the start of year 1."""
    now = time.time()
    return int(now + time.localtime(now).tm_gmtoff + 62135596800)


def number(text, default=0.0):
    try:
        return float(text)
    except (TypeError, ValueError):
        return default


def damage_bytes(rng, data):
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


def value_damages(good_values):
    """(key, type, value) edits a damaged or edited save may hold; the ball keys are the good save's."""
    ball_keys = sorted(k for k in good_values if re.match(r"^Fac_1_Hero_\d+_lv$", k)) or ["Fac_1_Hero_0_lv"]
    far = game_clock_now() + 29 * 86400
    edits = [("Coin", 2, v) for v in ("inf", "abc", "", "12abc", "-1e308", "NaN", "-5")]
    edits += [("Global_Coin_Total", 2, v) for v in ("abc", "-1", "Infinity")]
    edits += [("Global_Diamond", 2, v) for v in ("-5", "abc", "NaN")]
    edits += [(key, 0, v) for key in ball_keys for v in (31, INT_MAX, 0, -4)]
    edits += [("Fac_Income_1", 0, v) for v in (INT_MAX, 0, -7)]
    edits += [("Fac_Summon_Times_1", 0, v) for v in (INT_MAX, -50)]
    edits += [("Fac_Merge_Times_1", 0, -1000)]
    edits += [("Fac_Layout_Level_1", 0, v) for v in (INT_MAX, 0, 9)]
    edits += [("Fac_Unlocked_1", 0, v) for v in (0, 2)]
    edits += [("FacMgr_CurFacID", 0, v) for v in (INT_MAX, -4)]
    edits += [("Fac_Hero_Pos_1", 2, v) for v in ("0,0,0,99,-1", "abc", "")]
    edits += [("Buff_Profit_2_EndTime", 2, str(far)), ("Buff_Profit_2_EndTime", 2, "9223372036854775807")]
    edits += [("Global_NoAd_EndTime", 2, "9223372036854775807")]
    edits += [("Coin", 0, 5)]  # a text amount stored as an int
    return edits


def write_value(store, key, kind, value):
    db = sqlite3.connect(store)
    try:
        db.execute("INSERT INTO settings (key, type, value) VALUES (?, ?, ?) "
                   "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                   (key, kind, value))
        db.commit()
    finally:
        db.close()


def make_stale_wal(good_dir, work):
    """A write-ahead log from an older state of the store: commits on a copy of the newest backup,
    taken while they are still in its log."""
    older = os.path.join(work, "stale")
    shutil.rmtree(older, ignore_errors=True)
    os.makedirs(older)
    store = os.path.join(older, "settings.db")
    shutil.copyfile(os.path.join(good_dir, backups(good_dir)[0]), store)
    db = sqlite3.connect(store)
    db.execute("PRAGMA journal_mode=WAL")
    db.execute("PRAGMA wal_autocheckpoint=0")
    for i in range(40):
        db.execute("INSERT OR REPLACE INTO settings (key, type, value) VALUES (?, 2, ?)",
                   ("Stale_%d" % i, "x" * 200))
        db.commit()
    db.execute("UPDATE settings SET value = '1' WHERE key = 'Coin'")
    db.commit()
    wal = store + "-wal"
    data = open(wal, "rb").read()
    db.close()
    return data


def killed_with_wal_deleted(game, data_dir, rng):
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="offscreen")
    proc = subprocess.Popen([game, "--data-dir", data_dir, *HEADLESS, "--autoplay", "--seconds", "600"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    wait = rng.uniform(0.3, 3.0)
    time.sleep(wait)
    proc.send_signal(signal.SIGKILL)
    proc.wait()
    # What the killed game had saved, its log included: the session after it may hold no more.
    _, reached = stored_values(game, data_dir)
    for suffix in ("-wal", "-shm"):
        try:
            os.remove(os.path.join(data_dir, "settings.db" + suffix))
        except FileNotFoundError:
            pass
    return "killed after %.1f s, -wal deleted" % wait, reached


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


def highest_ball_level(values):
    levels = [int(v) for k, v in values.items() if re.match(r"^Fac_1_Hero_\d+_lv$", k)]
    return max(levels) if levels else 0


def pays_more(after, base, check_total=True):
    """The ways a session could pay more than the good store: each a problem text."""
    problems = []
    total, base_total = number(after.get("Global_Coin_Total")), number(base.get("Global_Coin_Total"))
    if check_total and total > base_total * 1.01 + 10:
        problems.append("lifetime total %.0f above the good store's %.0f" % (total, base_total))
    for key in ("Fac_Income_1", "Fac_Layout_Level_1"):
        if int(after.get(key, 1)) > int(base.get(key, 1)):
            problems.append("%s %s above the good store's %s" % (key, after.get(key), base.get(key)))
    if highest_ball_level(after) > highest_ball_level(base):
        problems.append("ball level %d above the good store's %d" % (highest_ball_level(after),
                                                                       highest_ball_level(base)))
    if number(after.get("Global_Diamond")) > number(base.get("Global_Diamond")):
        problems.append("diamonds %s" % after.get("Global_Diamond"))
    now = game_clock_now()
    if number(after.get("Buff_Profit_2_EndTime")) > now + 86400 + 120:
        problems.append("profit boost ends %s" % after.get("Buff_Profit_2_EndTime"))
    if number(after.get("Global_NoAd_EndTime")) > now + 366 * 86400 + 120:
        problems.append("ad-free period ends %s" % after.get("Global_NoAd_EndTime"))
    return problems


def one_run(run, args, game, good, pristine, stale_wal, base_values, edits, work):
    rng = random.Random(args.seed * 100003 + run)
    data_dir = os.path.join(work, "run-%d" % run)
    shutil.rmtree(data_dir, ignore_errors=True)
    shutil.copytree(good, data_dir)
    store = os.path.join(data_dir, "settings.db")
    reference = base_values
    kind = rng.choice(["file"] * 3 + ["deleted store", "stale wal", "killed, wal deleted"] + ["value"] * 3)
    if kind == "file":
        kind, detail, damaged = damage_bytes(rng, pristine)
        with open(store, "wb") as f:
            f.write(damaged)
    elif kind == "deleted store":
        os.remove(store)
        detail = "settings.db deleted, %d backups beside it" % len(backups(data_dir))
    elif kind == "stale wal":
        with open(store + "-wal", "wb") as f:
            f.write(stale_wal)
        detail = "a %d-byte log of an older state" % len(stale_wal)
    elif kind == "killed, wal deleted":
        detail, reference = killed_with_wal_deleted(game, data_dir, rng)
    else:
        key, vtype, value = rng.choice(edits)
        write_value(store, key, vtype, value)
        kind = "value " + key
        detail = "%s = %r" % (key, value)
    expected_backup = newest_good_backup(data_dir)

    code, out, err = run_game(game, data_dir, *HEADLESS, "--seconds", args.seconds, "--clock", args.clock)
    problems = []
    if code != 0:
        problems.append("exit code %d" % code)
    m = re.search(r"restored the backup (\S+)", err)
    if m:
        start = "from the newest backup" if m.group(1) == expected_backup else "from an older backup"
    elif "starting on defaults" in err:
        start = "from defaults"
    else:
        start = "from the file"
    if start == "from defaults" and expected_backup:
        problems.append("started from defaults while %s is good" % expected_backup)
    if start == "from an older backup":
        problems.append("started from %s, not the newest good %s" % (m.group(1), expected_backup))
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
    # A killed game played on before it was killed: its levels are the reference, and its session
    # earned on top of what it had saved.
    problems += pays_more(after, reference, check_total=reference is base_values)
    base_total = number(reference.get("Global_Coin_Total"), 1.0)
    kept = min(number(after.get("Global_Coin_Total")) / base_total, 1.0) if base_total > 0 else 1.0
    repairs = len(re.findall(r"repaired \S+:", err))
    shutil.rmtree(data_dir, ignore_errors=True)
    return run, kind, detail, start, problems, kept, repairs


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=300)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=4, help="damaged copies played at once")
    parser.add_argument("--seconds", default="20", help="game time of each damaged session")
    parser.add_argument("--game", default=os.path.join(os.path.dirname(__file__), "..", "build", "dev",
                                                        "kestrel-factory"))
    args = parser.parse_args()
    game = os.path.abspath(args.game)
    work = tempfile.mkdtemp(prefix="kestrel-corruption-")
    try:
        good = os.path.join(work, "good")
        for _ in range(3):
            code, out, err = run_game(game, good, *HEADLESS, "--seconds", "120", "--autoplay")
            if code != 0:
                sys.exit("making the good save failed (%d): %s" % (code, err))
        with open(os.path.join(good, "settings.db"), "rb") as f:
            pristine = f.read()
        _, good_values = stored_values(game, good)
        stale_wal = make_stale_wal(good, work)
        baseline = os.path.join(work, "baseline")
        shutil.copytree(good, baseline)
        # Every session starts at the same game time, so each is away from the good save for as long
        # and earns the same offline income.
        args.clock = time.strftime("%Y-%m-%dT%H:%M:%SZ", time.gmtime(time.time() + 5))
        code, out, err = run_game(game, baseline, *HEADLESS, "--seconds", args.seconds, "--clock", args.clock)
        if code != 0:
            sys.exit("the baseline session failed (%d): %s" % (code, err))
        _, base_values = stored_values(game, baseline)
        edits = value_damages(good_values)

        counts = {"from the file": 0, "from the newest backup": 0, "from an older backup": 0,
                  "from defaults": 0}
        kinds = {}
        kept_all = []
        lowest = {}
        repairs = 0
        failures = 0
        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
            futures = [pool.submit(one_run, run, args, game, good, pristine, stale_wal, base_values, edits, work)
                       for run in range(1, args.runs + 1)]
            for future in futures:
                run, kind, detail, start, problems, kept, fixed = future.result()
                group = kind.split(" ")[0] if kind.startswith("value") else kind
                kinds[group] = kinds.get(group, 0) + 1
                counts[start] += 1
                kept_all.append(kept)
                lowest[group] = min(lowest.get(group, 1.0), kept)
                repairs += fixed
                if problems:
                    failures += 1
                    print("run %d (%s, %s): %s" % (run, kind, detail, "; ".join(problems)))

        kept_all.sort()
        print("damaged copies:       %d (%s)" % (args.runs, ", ".join("%s %d" % kv for kv in sorted(kinds.items()))))
        for name in ("from the file", "from the newest backup", "from an older backup", "from defaults"):
            print("sessions started %-22s %d" % (name + ":", counts[name]))
        print("values repaired:      %d (log lines \"repaired KEY: ...\")" % repairs)
        print("progress kept:        lifetime cash total against the good store's session: lowest %.1f%%, "
              "median %.1f%%, %d of %d at 99%% or more"
              % (100 * kept_all[0], 100 * kept_all[len(kept_all) // 2], sum(k >= 0.99 for k in kept_all),
                 len(kept_all)))
        print("lowest kept by kind:  %s" % ", ".join("%s %.1f%%" % (k, 100 * v) for k, v in sorted(lowest.items())))
        print("good store:           total %s, cash %s, income level %s, board size %s"
              % (base_values.get("Global_Coin_Total"), base_values.get("Coin"), base_values.get("Fac_Income_1"),
                 base_values.get("Fac_Layout_Level_1")))
        print("runs failing a check: %d" % failures)
        return 1 if failures else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
