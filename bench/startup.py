#!/usr/bin/env python3
"""Start-up times of zarn-client against the stand-in servers on loopback.

Times each line of the client's own debug log as it arrives, from the moment
the client is started, and prints launch -> login scene and launch -> lobby:
  cold  a fresh data folder: the content packages download, the login scene
        opens and a guest sign-in is pressed at once;
  warm  a second start on that folder: the content is in place and the stored
        session signs in by itself (no login scene).
Each figure is the median of --runs starts (min and max beside it).

  bench/startup.py [--client build/default/src/zarn-client] [--runs 5] [--fps 60]
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# Presses the guest button as soon as the login scene is there, stops in the lobby.
SCRIPT = """when scene LoginScene
0 press LoginCanvas/bg_login_awal/btnGuest
when scene LobbyScene
0 quit
"""


def start_server(work):
    out = open(os.path.join(work, "server.out"), "w+")
    env = dict(os.environ, ZARN_SERVER_KEEP="1")
    server = subprocess.Popen(["node", os.path.join(ROOT, "tests/server/server.js"), "--scenario", "signin.js"],
                              stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT, env=env)
    for _ in range(200):
        out.seek(0)
        lines = out.read().splitlines()
        if "ready" in lines:
            web = next(l.split()[1] for l in lines if l.startswith("web "))
            return server, web
        if server.poll() is not None:
            break
        time.sleep(0.05)
    server.kill()
    out.seek(0)
    sys.exit("startup: the stand-in servers did not start:\n" + out.read())


def run_client(client, web, data, script, fps, log_path):
    """Seconds from launch to the first "[ LoadScene ] <key>" of each scene."""
    scenes = {}
    t0 = time.monotonic()
    proc = subprocess.Popen([client, "--server-url", web, "--web-address", web, "--data-dir", data,
                             "--seconds", "20", "--fps", str(fps), "--script", script],
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, errors="replace")
    with open(log_path, "w") as log:
        for line in proc.stderr:
            t = time.monotonic() - t0
            log.write("%.3f %s" % (t, line))
            if line.startswith("[ LoadScene ] "):
                scenes.setdefault(line[len("[ LoadScene ] "):].strip(), t)
    if proc.wait() != 0:
        sys.exit("startup: zarn-client exited with %d, see %s" % (proc.returncode, log_path))
    return scenes


def summary(values):
    if not values:
        return "-"
    return "%.3f s (%.3f..%.3f)" % (statistics.median(values), min(values), max(values))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--client", default=os.path.join(ROOT, "build/default/src/zarn-client"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--fps", type=int, default=60)
    parser.add_argument("--keep", action="store_true", help="keep the logs (their folder is printed)")
    args = parser.parse_args()
    if not os.access(args.client, os.X_OK):
        sys.exit("startup: no client at %s (build it first)" % args.client)

    work = tempfile.mkdtemp(prefix="zarn-startup-")
    script = os.path.join(work, "startup.script")
    with open(script, "w") as f:
        f.write(SCRIPT)
    server, web = start_server(work)
    times = {(road, scene): [] for road in ("cold", "warm") for scene in ("LoginScene", "LobbyScene")}
    try:
        for i in range(args.runs):
            data = os.path.join(work, "data%d" % i)
            for road in ("cold", "warm"):
                scenes = run_client(args.client, web, data, script, args.fps,
                                    os.path.join(work, "%s%d.log" % (road, i)))
                if "LobbyScene" not in scenes:
                    sys.exit("startup: the %s start %d never reached the lobby, see %s" % (road, i, work))
                for scene in ("LoginScene", "LobbyScene"):
                    if scene in scenes:
                        times[(road, scene)].append(scenes[scene])
    finally:
        server.terminate()
        server.wait()
        if not args.keep:
            shutil.rmtree(work, ignore_errors=True)

    print("zarn-client start-up on loopback, %d runs, median (min..max):" % args.runs)
    print("  %-5s  %-28s  %s" % ("", "launch -> login", "launch -> lobby"))
    for road in ("cold", "warm"):
        print("  %-5s  %-28s  %s" % (road, summary(times[(road, "LoginScene")]), summary(times[(road, "LobbyScene")])))
    if args.keep:
        print("logs in " + work)


if __name__ == "__main__":
    main()
