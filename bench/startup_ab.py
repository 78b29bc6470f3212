#!/usr/bin/env python3
"""Start-up to the first paint of two (or more) builds of the program, launched
in turn (A B A B ...) so that each meets the same machine.

    bench/startup_ab.py [--rounds N] [--keep-profile] OLD NEW [-- FILE]

Each launch is measured the way BM_ProgramStartToFirstPaint measures it: from
the start of the process to the end of its first paint (the program reports
it under STITCHORA_EXIT_AFTER_FIRST_PAINT), pinned with taskset -c 0,1, with a
fresh profile, configuration and runtime folder (or, with --keep-profile, the
profile the first launch left, as a user's later starts have it), under an
Xvfb of its own with the xcb platform where Xvfb is installed, else offscreen.
One untimed launch of each build first; then the minimum, the median and
every launch in milliseconds: to the first paint, the same without the
waits the start makes for its splash to be read, and to the end of the
splash's first paint.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def start_xvfb():
    if not shutil.which("Xvfb"):
        return None, ""
    for number in range(120 + os.getpid() % 200, 600, 7):
        if os.path.exists("/tmp/.X%d-lock" % number):
            continue
        server = subprocess.Popen(["Xvfb", ":%d" % number, "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.exists("/tmp/.X11-unix/X%d" % number):
                return server, ":%d" % number
            if server.poll() is not None:
                break
            time.sleep(0.05)
        server.kill()
        server.wait()
    return None, ""


def launch(program, args, home, display, keep):
    if not keep or not os.path.isdir(os.path.join(home, "config")):
        shutil.rmtree(home, ignore_errors=True)
        os.makedirs(home, mode=0o700)
    env = {"QT_QPA_PLATFORM": "xcb" if display else "offscreen", "LANG": "zh_CN.UTF-8", "LC_ALL": "zh_CN.UTF-8",
           "XDG_CONFIG_HOME": os.path.join(home, "config"), "XDG_DATA_HOME": os.path.join(home, "data"),
           "XDG_RUNTIME_DIR": home, "HOME": home, "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
           "STITCHORA_EXIT_AFTER_FIRST_PAINT": "1"}
    if display:
        env["DISPLAY"] = display
    start = time.monotonic_ns()
    child = subprocess.Popen(["taskset", "-c", "0,1", program] + args, stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, env=env)
    moments = {}
    for line in child.stdout:
        name, _, value = line.partition(b" ")
        if name in (b"first-paint-ns", b"startup-pauses-ns", b"splash-paint-ns"):
            moments[name] = int(value)
        # The program ends just after its first paint: the output ends too.
        if name == b"startup-pauses-ns":
            break
    child.kill()
    child.wait()
    if b"first-paint-ns" not in moments:
        return None
    painted = (moments[b"first-paint-ns"] - start) / 1e6
    pauses = moments.get(b"startup-pauses-ns", 0) / 1e6
    splash = (moments[b"splash-paint-ns"] - start) / 1e6 if b"splash-paint-ns" in moments else None
    return painted, painted - pauses, splash


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, default=15)
    parser.add_argument("--keep-profile", action="store_true")
    parser.add_argument("programs", nargs="+")
    argv = sys.argv[1:]
    args = []
    if "--" in argv:
        args = argv[argv.index("--") + 1:]
        argv = argv[:argv.index("--")]
    options = parser.parse_args(argv)
    server, display = start_xvfb()
    home = tempfile.mkdtemp(prefix="stitchora_startup_ab_")
    try:
        times = {p: [] for p in options.programs}
        for p in options.programs:
            launch(p, args, home, display, options.keep_profile)
        for _ in range(options.rounds):
            for p in options.programs:
                figures = launch(p, args, home, display, options.keep_profile)
                if figures is not None:
                    times[p].append(figures)
        print("platform:", "xcb on Xvfb" if display else "offscreen")
        for p, t in times.items():
            if not t:
                print(p, "did not report its first paint")
                continue
            for label, k in (("first paint", 0), ("without the splash's waits", 1), ("splash painted", 2)):
                v = [x[k] for x in t if x[k] is not None]
                if v:
                    print("%s: %s: min %.0f ms, median %.0f ms (%d launches): %s" %
                          (p, label, min(v), statistics.median(v), len(v), " ".join("%.0f" % x for x in v)))
    finally:
        shutil.rmtree(home, ignore_errors=True)
        if server:
            server.terminate()  # it removes its lock and socket
            server.wait()


if __name__ == "__main__":
    main()
