#!/usr/bin/env python3
"""Screenshots of the web build for docs/web/: the city, a fight and a panel, at 1280 x 720 and
on a phone (844 x 390 at 3x, touch), in English and Japanese, and the portrait hint.

  scripts/web/shots.py SITE_FOLDER [--out docs/web]
"""
import argparse
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
import check  # noqa: E402

SIZES = {"desktop": (1280, 720, 1, False), "phone": (844, 390, 3, True)}


def shoot(port, url, size, lang, out):
    w, h, scale, mobile = SIZES[size]
    b = cdp.Browser(port, w, h, scale, mobile)
    try:
        t = b.tab(url)
        t.wait("window.qb && qb.firstFrameMs !== null", 60, "the first frame")
        g = check.Game(t)
        time.sleep(2)
        g.dismiss_gifts()
        if lang == "Japanese":
            g.press("Canvas/settingsButton")
            time.sleep(1.5)
            g.press("Canvas/SetttingUI/languages/Japanese")
            # The page fetches the CJK font and starts again with it.
            t.wait("window.qb && qb.cjkLoaded === true && qb.firstFrameMs !== null", 60, "the game with the CJK font")
            time.sleep(2)
            g.dismiss_gifts()
        name = f"{size}-{lang}"
        t.screenshot(os.path.join(out, f"city-{name}.png"))
        g.press("Canvas/settingsButton")
        time.sleep(1.8)
        t.screenshot(os.path.join(out, f"panel-{name}.png"))
        g.press("Canvas/SetttingUI/up/CloseButton")
        time.sleep(1.2)
        g.press("Canvas/MainUI/start/startButton")
        time.sleep(1.5)
        g.press("Canvas/MainUI/selectLevel/levelButton1")
        t.wait("(qb.trace() || {}).crosshairShown === true", 30, "the fight")
        time.sleep(12)
        t.screenshot(os.path.join(out, f"fight-{name}.png"))
    finally:
        b.close()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("site")
    ap.add_argument("--out", default="docs/web")
    ap.add_argument("--devtools-port", type=int, default=int(os.environ.get("QB_DEVTOOLS_PORT", 9360)))
    ap.add_argument("--port", type=int, default=int(os.environ.get("QB_WEB_PORT", 9368)))
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    here = os.path.dirname(os.path.abspath(__file__))
    server = subprocess.Popen([sys.executable, os.path.join(here, "serve.py"), args.site, "--port", str(args.port)],
                              stdout=subprocess.DEVNULL)
    url = f"http://127.0.0.1:{args.port}/?trace"
    try:
        for size in SIZES:
            for lang in ("English", "Japanese"):
                shoot(args.devtools_port, url, size, lang, args.out)
                print(f"shots: {size} {lang}", flush=True)
        b = cdp.Browser(args.devtools_port, 390, 844, 3, True)
        try:
            t = b.tab(url)
            time.sleep(4)
            t.screenshot(os.path.join(args.out, "phone-portrait.png"))
        finally:
            b.close()
    finally:
        server.terminate()


if __name__ == "__main__":
    main()
