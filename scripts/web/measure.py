#!/usr/bin/env python3
"""The web build's figures in headless Chromium: the bytes an English game loads (compressed),
the first frame from a cold start over 127.0.0.1 and over an emulated 50 Mbit/s link (the
server's own, scripts/web/serve.py --link-mbit), and a
fight's frame times at 1280 x 720 as the page measures them (requestAnimationFrame, p50 and
p99). Prints one JSON line.

  scripts/web/measure.py SITE_FOLDER [--devtools-port N] [--port N] [--runs N]
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
import check  # noqa: E402


def cold_start(browser_port, url):
    b = cdp.Browser(browser_port)
    try:
        t = b.tab()
        t.send("Network.enable")
        t.send("Network.setCacheDisabled", cacheDisabled=True)
        t.goto(url)
        t.wait("window.qb && qb.firstFrameMs !== null", 120, "the first frame")
        return t.eval("qb.firstFrameMs"), None
    finally:
        b.close()


def english_bytes(site):
    """What an English game fetches, as the server sends it (gzip): everything but the CJK font."""
    return sum(os.path.getsize(os.path.join(site, n)) for n in os.listdir(site)
               if n.endswith(".gz") and not n.startswith("wqy-"))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("site")
    ap.add_argument("--devtools-port", type=int, default=int(os.environ.get("QB_DEVTOOLS_PORT", 9360)))
    ap.add_argument("--port", type=int, default=int(os.environ.get("QB_WEB_PORT", 9368)))
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--fight-seconds", type=float, default=20)
    args = ap.parse_args()
    here = os.path.dirname(os.path.abspath(__file__))
    server = subprocess.Popen([sys.executable, os.path.join(here, "serve.py"), args.site, "--port", str(args.port)],
                              stdout=subprocess.DEVNULL)
    url = f"http://127.0.0.1:{args.port}/"
    out = {}
    try:
        local = [cold_start(args.devtools_port, url) for _ in range(args.runs)]
        out["firstFrameLocalMs"] = statistics.median(f for f, _ in local)
        out["englishGameBytesCompressed"] = english_bytes(args.site)
        # The 50 Mbit/s link (20 ms latency) is the second server's, shared by all requests.
        slow_port = args.port + 1
        slow_server = subprocess.Popen([sys.executable, os.path.join(here, "serve.py"), args.site, "--port",
                                        str(slow_port), "--link-mbit", "50", "--latency-ms", "20"],
                                       stdout=subprocess.DEVNULL)
        try:
            time.sleep(0.5)
            slow = [cold_start(args.devtools_port, f"http://127.0.0.1:{slow_port}/") for _ in range(args.runs)]
        finally:
            slow_server.terminate()
        out["firstFrame50MbitMs"] = statistics.median(f for f, _ in slow)

        b = cdp.Browser(args.devtools_port)
        try:
            t = b.tab(url + "?trace")
            t.wait("window.qb && qb.firstFrameMs !== null", 60, "the first frame")
            g = check.Game(t)
            time.sleep(2)
            g.dismiss_gifts()
            g.press("Canvas/MainUI/start/startButton")
            time.sleep(1.5)
            g.dismiss_gifts()
            g.press("Canvas/MainUI/selectLevel/levelButton1")
            t.wait("(qb.trace() || {}).crosshairShown === true", 30, "the fight")
            time.sleep(3)
            t.eval("qb.frames.length = 0")
            # Steer as a player does while the frames are counted.
            j = g.trace()["joystick"]
            jx, jy = g.to_page((j[0] + j[2]) / 2, (j[1] + j[3]) / 2)
            start = time.time()
            while time.time() - start < args.fight_seconds:
                t.drag(jx, jy, 50, -30, seconds=1.0, steps=8)
                t.drag(jx, jy, -50, 20, seconds=1.0, steps=8)
            frames = sorted(t.eval("qb.frames.slice(1)"))
            out["fightFrames"] = len(frames)
            out["fightP50Ms"] = round(frames[len(frames) // 2], 2)
            out["fightP99Ms"] = round(frames[int(len(frames) * 0.99)], 2)
            out["fightFps"] = round(1000 * len(frames) / sum(frames), 1)
            out["monsters"] = g.trace().get("monsters")
        finally:
            b.close()
    finally:
        server.terminate()
    print(json.dumps(out))


if __name__ == "__main__":
    main()
