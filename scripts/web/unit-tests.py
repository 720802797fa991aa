#!/usr/bin/env python3
"""Runs the unit tests of the web build under Node, each test in its own process as ctest does
natively, side by side on every core. Left out, each for its reason: what needs threads, other
processes, an X server, a GL context or a browser (the desktop build runs all of them).

  scripts/web/unit-tests.py build-web/tests/qb_tests.js
"""
import concurrent.futures
import os
import re
import subprocess
import sys

# Suites and tests that cannot run under Node, and why.
LEFT_OUT = {
    "Gl*:RenderSmoke*:Window*:Screenshot*:Fullscreen*:*WindowTest*": "a GL context or an X server",
    "InputRouter*:SdlAudioBackend*": "SDL's browser side (no window, no audio context in Node)",
    "HeadlessMode*:ScriptMode*:ProgressionScript*:SaveMode*:OptionCheck*": "run the native game as a process",
    "Transform.AChainHandedToAnotherThread*": "threads",
    "Preferences.ReasonsNameTheRealCause:Preferences.DamagedFileKeepsItsJournalAndTheLatestSaveFromIt:"
    "AutoplayFlow.TheCommandLinePrintsOneJsonLine:SaveSoak*:"
    "Preferences.AJournalOfAnotherStoreIsKeptAsideNotReplayed:"
    "Preferences.AKillAtARandomMomentOfASalvageLosesNothing": "a second process",
    "SavedGameTest.ASecondGameOnTheFolderIsRefusedUntilTheFirstCloses": "the desktop's file lock (the browser has its own)",
    "Files.*:Preferences.AStorePathThatIsNoRegularFileIsRefused": "the system's FIFOs and devices (/dev/full, /dev/zero)",
    "Resources.SearchesExplicitThenEnvironmentThenBesideTheBinary": "a binary's own folder (/proc/self/exe)",
}


# A test whose body does one of these needs another process, threads or an X server; tests
# added later are left out by the same rule without a line here.
NEEDS_THE_MACHINE = re.compile(
    r"\b(fork|popen|system|spawn|output|startXvfb|waitpid)\s*\(|std::thread|std::async|std::jthread|"
    r"WindowGame|QB_BINARY_DIR \"/quillbar|kQuillbar")
TEST_START = re.compile(r"^(?:TEST|TEST_F|TEST_P)\(\s*(\w+)\s*,\s*(\w+)\s*\)", re.M)


def machine_tests(source_dir):
    """Suite.Name of every test whose source needs what Node has not."""
    found = set()
    for root, _, files in os.walk(os.path.join(source_dir, "tests")):
        for f in files:
            if not f.endswith(".cpp"):
                continue
            text = open(os.path.join(root, f), encoding="utf-8").read()
            starts = list(TEST_START.finditer(text))
            for i, m in enumerate(starts):
                body = text[m.end():starts[i + 1].start() if i + 1 < len(starts) else len(text)]
                if NEEDS_THE_MACHINE.search(body):
                    found.add(f"{m.group(1)}.{m.group(2)}")
    return found


def matches(name, pattern):
    import fnmatch
    return any(fnmatch.fnmatchcase(name, p) for p in pattern.split(":"))


def main():
    js = os.path.abspath(sys.argv[1])
    node = ["node", "--no-experimental-fetch", "--stack-size=4000", js]
    listing = subprocess.run(node + ["--gtest_list_tests"], capture_output=True, text=True, check=True).stdout
    tests, suite = [], None
    for line in listing.splitlines():
        if not line.strip():
            continue
        if not line.startswith(" "):
            suite = line.split()[0]
        else:
            tests.append(suite + line.split()[0])
    source_dir = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
    by_source = machine_tests(source_dir)
    run, skipped = [], 0
    for t in tests:
        if t in by_source or any(matches(t, p) for p in LEFT_OUT):
            skipped += 1
        else:
            run.append(t)
    cwd = os.path.dirname(js)

    def one(name):
        p = subprocess.run(node + [f"--gtest_filter={name}"], capture_output=True, text=True, cwd=cwd,
                           timeout=300)
        if p.returncode == 0 and "[  SKIPPED ] 1 test" in p.stdout:
            return name, "skipped", ""
        ok = p.returncode == 0 and "[  PASSED  ] 1 test" in p.stdout
        return name, "passed" if ok else "failed", p.stdout + p.stderr

    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        for name, verdict, out in pool.map(one, run):
            if verdict == "failed":
                failed.append(name)
                print(f"--- {name} failed:\n{out[-3000:]}", flush=True)
            elif verdict == "skipped":
                skipped += 1
    passed = len(tests) - len(failed) - skipped
    print(f"web unit tests under Node: {len(tests)} tests; left out or skipped: threads, processes, X, GL or a browser")
    print(f"{passed} passed, {len(failed)} failed, {skipped} skipped")
    for f in failed:
        print(f"FAILED {f}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
