#!/usr/bin/env python3
"""Runs test programs whole (all their tests in one process), each several times, with the
environment ctest gives them, beside busy processes that load the machine; prints the runs and
failures per program and keeps the output of every failed run.

  scripts/repeat-test-programs.py [-L gui -L e2e] [-R REGEX] [-n RUNS] [-j JOBS] [--busy N]
                                  [--until HH:MM] [--out DIR]

Programs come from `ctest --show-only=json-v1` in ./build: a gtest program with all its tests at
once, any other test (a script, a program under Xvfb) as ctest runs it. A test ctest runs alone
(RUN_SERIAL) runs alone here too. The program that has had the least time runs next, so a sweep
cut short by --until (UTC) has all its runs of the quick programs and as many as fitted of the
slow ones.
"""
import argparse
import datetime
import json
import os
import re
import signal
import subprocess
import sys
import threading
import time

HEADLESS = {
    "SDL_VIDEODRIVER": "offscreen",
    "QT_QPA_PLATFORM": "offscreen",
    "ALSOFT_DRIVERS": "null",
    "SDL_AUDIODRIVER": "dummy",
}


def programs(build, labels, regex):
    cmd = ["ctest", "--show-only=json-v1", "-L", "^(" + "|".join(labels) + ")$"]
    listed = subprocess.run(cmd, cwd=build, capture_output=True, text=True)
    if listed.returncode != 0:
        sys.exit(f"ctest cannot list the tests (is the build complete?):\n{listed.stderr}")
    data = json.loads(listed.stdout)
    found = {}
    for test in data.get("tests", []):
        props = {p["name"]: p["value"] for p in test.get("properties", [])}
        command = test.get("command")
        if not command:
            continue
        env = dict(e.split("=", 1) for e in props.get("ENVIRONMENT", []))
        # A gtest program runs whole: its command up to the filter (an `env VAR=...` may come first).
        # One run under a wrapper of its own (an X server) stays the test ctest names.
        at = next((i for i, a in enumerate(command) if a.startswith("--gtest_filter=")), 0)
        if at == 1 or (at > 1 and os.path.basename(command[0]) == "env"):
            name, command = os.path.basename(command[at - 1]), command[:at]
        else:
            name = test["name"]
        if regex and not re.search(regex, name):
            continue
        p = found.setdefault(name, {"name": name, "command": command, "env": env, "tests": 0,
                                    "cwd": props.get("WORKING_DIRECTORY", build),
                                    "serial": False})
        p["tests"] += 1
        p["serial"] = p["serial"] or bool(props.get("RUN_SERIAL"))
    return sorted(found.values(), key=lambda p: p["name"])


def run_once(p, k, args, lock, results):
    env = dict(os.environ)
    env.update(HEADLESS)
    env.update(p["env"])
    start = time.monotonic()
    proc = subprocess.Popen(p["command"], cwd=p["cwd"], env=env, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, start_new_session=True)
    try:
        out, _ = proc.communicate(timeout=args.timeout)
        rc = proc.returncode
    except subprocess.TimeoutExpired:
        os.killpg(proc.pid, signal.SIGKILL)
        out, _ = proc.communicate()
        rc = "timeout"
    seconds = time.monotonic() - start
    with lock:
        r = results[p["name"]]
        r["runs"] += 1
        r["seconds"] += seconds
        if rc != 0:
            r["failures"] += 1
            log = os.path.join(args.out, f"{p['name']}.run{k}.log")
            with open(log, "wb") as f:
                f.write(out)
            reason = f"signal {-rc}" if isinstance(rc, int) and rc < 0 else f"exit {rc}"
            r["reasons"].append(reason)
            print(f"FAIL {p['name']} run {k} ({reason}, {seconds:.0f} s): {log}", flush=True)
        elif args.verbose:
            print(f"ok   {p['name']} run {k} ({seconds:.0f} s)", flush=True)


def past(until):
    return until is not None and datetime.datetime.now(datetime.timezone.utc).time() >= until


def sweep(found, jobs, args, lock, results):
    # Next comes the program that has had the least time so far: the quick ones reach their runs
    # early, and time left over goes to the slow ones. One run of a program at a time (its runs
    # share its files in the build tree); a test ctest runs alone waits for the others to end and
    # lets none start beside it.
    started = {p["name"]: 0 for p in found}
    running = []
    while True:
        running = [(t, p) for t, p in running if t.is_alive()]
        while len(running) < jobs and not past(args.until):
            if any(p["serial"] for _, p in running):
                break
            names = {p["name"] for _, p in running}
            with lock:
                free = sorted((results[p["name"]]["seconds"], started[p["name"]], p["name"], i)
                              for i, p in enumerate(found)
                              if p["name"] not in names and started[p["name"]] < args.runs)
            if not free:
                break
            p = found[free[0][3]]
            if p["serial"] and running:
                break
            started[p["name"]] += 1
            t = threading.Thread(target=run_once, args=(p, started[p["name"]], args, lock, results))
            t.start()
            running.append((t, p))
        if not running and (past(args.until) or all(n >= args.runs for n in started.values())):
            return
        time.sleep(0.2)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("-L", dest="labels", action="append", help="ctest label (default: gui and e2e)")
    ap.add_argument("-R", dest="regex", help="only programs whose name matches")
    ap.add_argument("-n", dest="runs", type=int, default=20, help="runs of each program (20)")
    ap.add_argument("-j", dest="jobs", type=int, default=4, help="programs at a time (4)")
    ap.add_argument("--busy", type=int, default=2 * os.cpu_count(), help="busy processes (2 per processor)")
    ap.add_argument("--timeout", type=int, default=1500, help="seconds one run may take (1500)")
    ap.add_argument("--until", help="start no run after this UTC time (HH:MM)")
    ap.add_argument("--out", default="/tmp/repeat-test-programs", help="folder for failed runs' output")
    ap.add_argument("-v", dest="verbose", action="store_true", help="report every run")
    args = ap.parse_args()
    args.until = datetime.time.fromisoformat(args.until) if args.until else None
    build = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "build")
    os.makedirs(args.out, exist_ok=True)

    found = programs(build, args.labels or ["gui", "e2e"], args.regex)
    results = {p["name"]: {"runs": 0, "failures": 0, "seconds": 0.0, "reasons": [], "tests": p["tests"]}
               for p in found}
    lock = threading.Lock()
    busy = [subprocess.Popen(["sh", "-c", "while :; do :; done"]) for _ in range(args.busy)]
    try:
        print(f"{len(found)} programs, {args.runs} runs each, {args.jobs} at a time, "
              f"{args.busy} busy processes (load {os.getloadavg()[0]:.1f})", flush=True)
        sweep(found, args.jobs, args, lock, results)
    finally:
        for b in busy:
            b.kill()
    width = max([len(n) for n in results] + [7])
    print(f"\n{'program':<{width}}  tests  runs  failures  s/run")
    for name, r in results.items():
        mean = r["seconds"] / r["runs"] if r["runs"] else 0
        why = f"  ({', '.join(r['reasons'])})" if r["reasons"] else ""
        print(f"{name:<{width}}  {r['tests']:5}  {r['runs']:4}  {r['failures']:8}  {mean:5.0f}{why}")
    return 1 if any(r["failures"] for r in results.values()) else 0


if __name__ == "__main__":
    sys.exit(main())
