#!/usr/bin/env bash
# The game in a web browser: installs what the web build needs (Debian packages only), builds
# the libraries once into a kept sysroot (scripts/web/deps.sh), builds the game for wasm from
# the same sources, lays out a folder of static files any web server can host, and serves it
# on 127.0.0.1.
#   bash scripts/web.sh               build and serve (--port N, default 8080)
#   bash scripts/web.sh --no-serve    build only; the last line printed is the folder
#   bash scripts/web.sh --tests       also build the unit tests for Node (build-web/tests/)
set -euo pipefail
cd "$(dirname "$0")/.."
serve=1
tests=0
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --no-serve) serve=0 ;;
    --tests) tests=1 ;;
    --port) port=$2; shift ;;
    *) echo "web.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
jobs=$(nproc 2>/dev/null || echo 2)
# emscripten finds acorn (its JS optimiser needs it) only through NODE_PATH.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
launcher=()  # ccache where there is one
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)

bash scripts/setup.sh --web-deps >&2
# The sounds and music are synthesised by a tool of the desktop build, once for both.
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
cmake --build build -j"$jobs" --target qb_sounds >&2
sysroot=$(bash scripts/web/deps.sh | tail -n 1)

# emcmake's own emulator passes Node an option Node 20 refuses; the generated loader needs
# Node's fetch off to read its files from disk.
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" \
  -DQB_WEB_SYSROOT="$sysroot" -DQB_SOUNDS_DIR="$PWD/build/sounds" \
  "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch" >/dev/null
# CJK text that shows whatever the language (the languages' own names, a few debug and object
# names in the code) comes packed as a font of just those characters; the whole CJK font comes
# only with a CJK language (web/page.js).
mkdir -p build-web/fonts
chars=$(find src -name '*.cpp' -o -name '*.h' | sort | xargs python3 -c "
import sys
print(''.join(sorted({c for f in sys.argv[1:] for c in open(f, encoding='utf-8').read() if ord(c) >= 0x2E80})))")
pyftsubset /usr/share/fonts/truetype/wqy/wqy-microhei.ttc --font-number=0 --text="$chars" \
  --output-file=build-web/fonts/wqy-microhei.ttc
targets=(quillbar)
[ "$tests" = 1 ] && targets+=(qb_tests)
cmake --build build-web -j"$jobs" --target "${targets[@]}" >&2
# The unit tests look for the clips beside their build.
ln -sfn ../build/sounds build-web/sounds

site=build-web/site
rm -rf "$site"
mkdir -p "$site"
cp web/index.html web/page.js web/sw.js web/manifest.webmanifest web/icon-192.png \
  web/icon-512.png build-web/quillbar.js build-web/quillbar.wasm build-web/quillbar.data "$site/"
# Fetched only for a CJK language (web/page.js).
cp /usr/share/fonts/truetype/wqy/wqy-microhei.ttc "$site/"
python3 - "$site" <<'PY'
import gzip, hashlib, json, os, sys
site = sys.argv[1]
sizes, digest = {}, hashlib.sha256()
for name in sorted(os.listdir(site)):
    path = os.path.join(site, name)
    data = open(path, "rb").read()
    sizes[name] = len(data)
    digest.update(name.encode() + data)
    with open(path + ".gz", "wb") as f:
        f.write(gzip.compress(data, 9, mtime=0))
json.dump({"version": digest.hexdigest()[:12], "sizes": sizes}, open(os.path.join(site, "build.json"), "w"))
PY
total=$(du -cb "$site"/*.gz | tail -1 | cut -f1)
echo "web: $(du -sb "$site" --exclude='*.gz' | cut -f1) bytes of files, $total compressed" >&2
if [ "$serve" = 1 ]; then
  echo "web: open http://127.0.0.1:$port/ in a browser (Ctrl+C stops the server)" >&2
  exec python3 scripts/web/serve.py "$site" --port "$port"
fi
echo "$PWD/$site"
