#!/usr/bin/env bash
# The web stage of CI (scripts/test.sh runs it): builds the web version with its unit tests,
# runs those under Node, and plays the scripted flow in headless Chromium. Screenshots of each
# step stay in build-web/check/ as the run's artefacts.
set -euo pipefail
cd "$(dirname "$0")/../.."
site=$(bash scripts/web.sh --no-serve --tests | tail -n 1)
python3 scripts/web/unit-tests.py build-web/tests/qb_tests.js
python3 scripts/web/check.py "$site" --out build-web/check
