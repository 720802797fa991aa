#!/usr/bin/env python3
"""Plays the web build in headless Chromium through the DevTools protocol, as a player would:
the city is drawn, Start, a level, a fight steered with the joystick and the keys, pause, the
results, Back; a reload keeps the money; a second tab is refused. Screenshots of each step go
to the output folder. Exits non-zero with one line naming the step that failed.

  scripts/web/check.py SITE_FOLDER [--out DIR] [--devtools-port N] [--port N]
"""
import argparse
import base64
import json
import os
import struct
import subprocess
import sys
import tarfile
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402


def png_colours(path, limit=64):
    """How many distinct colours a PNG holds (counting stops at limit)."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, w = 8, b"", 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
            bpp = {2: 3, 6: 4}[ctype]
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = w * bpp
    prev = bytearray(stride)
    colours = set()
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        if y % 16 == 0:
            for x in range(0, w, 16):
                colours.add(bytes(line[x * bpp:x * bpp + 3]))
                if len(colours) >= limit:
                    return len(colours)
        prev = line
    return len(colours)


class Game:
    """One tab of the game with its trace: buttons by path, money, the crosshair."""

    def __init__(self, tab):
        self.tab = tab

    def trace(self):
        return self.tab.eval("qb.trace()") or {}

    def scale(self):
        return self.tab.eval("[canvas.height / canvas.clientHeight, canvas.height, canvas.getBoundingClientRect().left, canvas.getBoundingClientRect().top]")

    def to_page(self, x, y):
        s, h, left, top = self.scale()
        return left + x / s, top + (h - y) / s

    def on_screen(self):
        """The buttons a player can press now: interactable and inside the canvas (a closed
        panel waits below the screen)."""
        w, h = self.tab.eval("[canvas.width, canvas.height]")
        out = []
        for b in self.trace().get("buttons", []):
            r = b["rect"]
            cx, cy = (r[0] + r[2]) / 2, (r[1] + r[3]) / 2
            if b["interactable"] and 0 <= cx <= w and 0 <= cy <= h:
                out.append(b)
        return out

    def button(self, path, timeout=20):
        def find():
            for b in self.on_screen():
                if b["path"] == path:
                    return b
            return None
        deadline = time.time() + timeout
        while time.time() < deadline:
            b = find()
            if b:
                return b
            time.sleep(0.1)
        shown = [b["path"] for b in self.on_screen()]
        raise AssertionError(f"no button {path} within {timeout} s; shown: {shown}")

    def shown(self, path):
        return any(b["path"] == path for b in self.on_screen())

    def press(self, path, timeout=20):
        r = self.button(path, timeout)["rect"]
        x, y = self.to_page((r[0] + r[2]) / 2, (r[1] + r[3]) / 2)
        self.tab.click(x, y)
        time.sleep(0.3)

    def dismiss_gifts(self):
        # A new game's first start may open the gift window; it waits for its OK.
        for _ in range(5):
            if not self.shown("Canvas/GiftOpenUI/button1"):
                return
            self.press("Canvas/GiftOpenUI/button1")
            time.sleep(0.8)

    def money(self):
        return self.trace().get("money")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("site")
    ap.add_argument("--out", default="build-web/check")
    ap.add_argument("--devtools-port", type=int, default=int(os.environ.get("QB_DEVTOOLS_PORT", 9360)))
    ap.add_argument("--port", type=int, default=int(os.environ.get("QB_WEB_PORT", 9368)))
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    here = os.path.dirname(os.path.abspath(__file__))
    server = subprocess.Popen([sys.executable, os.path.join(here, "serve.py"), args.site, "--port", str(args.port)],
                              stdout=subprocess.DEVNULL)
    browser = cdp.Browser(args.devtools_port)
    url = f"http://127.0.0.1:{args.port}/?trace"
    step = "start"
    shots = []

    def shot(tab, name):
        path = os.path.join(args.out, name + ".png")
        tab.screenshot(path)
        shots.append(path)
        return path

    def say(what):
        print(f"web check: {what}", flush=True)

    try:
        step = "the page loads and the city is drawn"
        tab = browser.tab(url)
        tab.wait("window.qb && (qb.firstFrameMs !== null || qb.errors.length > 0)", 60, "the first frame")
        errors = tab.eval("qb.errors")
        assert not errors, f"the page shows an error: {errors}"
        game = Game(tab)
        tab.wait("qb.trace() !== null", 20, "the game's trace")
        time.sleep(1.5)
        game.dismiss_gifts()
        colours = png_colours(shot(tab, "01-city"))
        assert colours > 8, f"the city screenshot has {colours} colours"
        say(f"city drawn ({colours}+ colours), first frame {tab.eval('qb.firstFrameMs')} ms")

        step = "Start opens the level selection"
        game.press("Canvas/MainUI/start/startButton")
        game.button("Canvas/MainUI/selectLevel/levelButton1")
        time.sleep(1.5)
        game.dismiss_gifts()
        shot(tab, "02-select")

        step = "a level starts a fight"
        game.press("Canvas/MainUI/selectLevel/levelButton1")
        tab.wait("(qb.trace() || {}).crosshairShown === true", 30, "the fight's crosshair")
        time.sleep(2)
        shot(tab, "03-fight")

        step = "the joystick moves the crosshair"
        before = game.trace()["crosshair"]
        j = game.trace()["joystick"]
        jx, jy = game.to_page((j[0] + j[2]) / 2, (j[1] + j[3]) / 2)
        tab.drag(jx, jy, 60, -40, seconds=1.2)
        after = game.trace()["crosshair"]
        moved = abs(after[0] - before[0]) + abs(after[1] - before[1])
        assert moved > 20, f"a joystick drag moved the crosshair {moved:.0f} px"
        say(f"joystick drag moved the crosshair {moved:.0f} px")

        step = "the arrow keys move the crosshair"
        before = game.trace()["crosshair"]
        tab.key("ArrowLeft", "down")
        time.sleep(1.0)
        tab.key("ArrowLeft", "up")
        after = game.trace()["crosshair"]
        moved = abs(after[0] - before[0]) + abs(after[1] - before[1])
        assert moved > 20, f"holding the left arrow moved the crosshair {moved:.0f} px"
        say(f"left arrow moved the crosshair {moved:.0f} px")
        time.sleep(3)
        shot(tab, "04-fight-steered")

        step = "P pauses the fight"
        paths_before = {b["path"] for b in game.on_screen()}
        tab.key("p")
        deadline = time.time() + 10
        while time.time() < deadline:
            new = {b["path"] for b in game.on_screen()} - paths_before
            if new:
                break
            time.sleep(0.1)
        assert new, "P showed no pause panel"
        time.sleep(0.8)
        shot(tab, "05-pause")
        assert "Canvas/PausePanel/resumeButton" in new, f"P showed {sorted(new)}, not the pause panel"
        game.press("Canvas/PausePanel/resumeButton")
        tab.wait("(qb.trace() || {}).crosshairShown === true", 10, "the fight going on")
        time.sleep(1)
        say("P paused the fight and Resume went on")

        step = "the results after the fight"
        tab.key("F3")
        game.press("Canvas/DebugUI/finishFight")
        game.button("Canvas/slPanel/backButton", 40)
        tab.key("F3")
        time.sleep(2.5)
        shot(tab, "06-results")
        money = game.money()

        step = "Back leaves the results"
        game.press("Canvas/slPanel/backButton")
        game.button("Canvas/MainUI/selectLevel/backButton", 20)
        time.sleep(1)
        shot(tab, "07-back")
        money = game.money()
        say(f"results paid, money {money}")

        assert not tab.eval("!!qb.fontReload"), "an English game asked for the CJK font"

        step = "a payment is saved to IndexedDB"
        syncs = tab.eval("qb.syncs")
        tab.key("F3")
        game.press("Canvas/DebugUI/addMoney")
        tab.key("F3")
        tab.wait(f"qb.trace().money > {money}", 10, "the money paid")
        money = game.money()
        tab.wait(f"qb.syncs > {syncs}", 20, "the save written to IndexedDB")
        say(f"a payment (money {money}) reached IndexedDB")

        step = "a reload keeps the money"
        tab.reload()
        time.sleep(1)
        tab.wait("window.qb && qb.trace && qb.trace() !== null && qb.trace().money !== undefined", 60, "the game after the reload")
        time.sleep(1)
        again = game.money()
        assert again == money, f"money {money} before the reload, {again} after"
        shot(tab, "08-reloaded")
        say(f"after the reload the money is still {again}")

        step = "the save exported as a file"
        # The download is caught where the page hands its file to the browser.
        tab.eval("""(() => { const real = URL.createObjectURL; window.qbExported = null;
            URL.createObjectURL = (blob) => { blob.arrayBuffer().then((b) => {
              let s = ''; const u = new Uint8Array(b);
              for (let i = 0; i < u.length; i += 32768) s += String.fromCharCode.apply(null, u.subarray(i, i + 32768));
              window.qbExported = btoa(s); }); return real(blob); }; })()""")
        tab.eval("document.getElementById('export').click()")
        data = base64.b64decode(tab.wait("window.qbExported", 20, "the exported save"))
        exported = os.path.join(args.out, "quillbar-save.tar")
        with open(exported, "wb") as f:
            f.write(data)
        names = tarfile.open(exported).getnames()
        assert "preferences.sqlite" in names, f"the exported save holds {names}"
        say(f"the save exported as a file of {len(data)} bytes ({', '.join(names)})")

        step = "a second tab is refused"
        second = browser.tab(url)
        second.wait("window.qb && (qb.refused === true || qb.firstFrameMs !== null)", 30, "the second tab")
        assert second.eval("qb.refused === true"), "a second tab started the game"
        shot(second, "09-second-tab")
        second.close()
        say("a second tab says the game is open elsewhere")

        step = "the exported save imported into another browser"
        tab.close()
        other = cdp.Browser(args.devtools_port + 1)
        try:
            fresh = other.tab(url)
            fresh.wait("window.qb && qb.firstFrameMs !== null && qb.saveReady", 60, "a new game in another browser")
            game2 = Game(fresh)
            fresh.wait("qb.trace() !== null", 20, "the game's trace")
            assert game2.money() != money, "the other browser already had the money"
            doc = fresh.send("DOM.getDocument")
            node = fresh.send("DOM.querySelector", nodeId=doc["root"]["nodeId"], selector="#import-file")
            fresh.send("DOM.setFileInputFiles", nodeId=node["nodeId"], files=[os.path.abspath(exported)])
            time.sleep(2)
            fresh.wait("window.qb && qb.trace && qb.trace() !== null && qb.trace().money !== undefined", 60,
                       "the game with the imported save")
            time.sleep(1)
            imported = game2.money()
            assert imported == money, f"money {money} exported, {imported} after the import"
            shot(fresh, "10-imported")
            say(f"the save loaded into another browser: money {imported}")
        finally:
            other.close()
        print(f"web check: passed; screenshots in {args.out}")
        return 0
    except Exception as e:  # noqa: BLE001
        try:
            shot(tab, "failed")
            print("\n".join(tab.console[-25:]), file=sys.stderr)
        except Exception:  # noqa: BLE001
            pass
        print(f"web check: FAILED at '{step}': {e}", file=sys.stderr)
        return 1
    finally:
        browser.close()
        server.terminate()


if __name__ == "__main__":
    sys.exit(main())
