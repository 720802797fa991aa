#!/usr/bin/env bash
# Builds the web build's C and C++ dependencies from Debian's source packages with emscripten
# into a sysroot that is kept between runs (nothing is fetched from anywhere but the package
# archive). Prints the sysroot's folder as its last line.
#   scripts/web/deps.sh [CACHE_DIR]
# The sysroot's name carries emcc's version, the source packages' versions and this script's
# hash, so a change to any of them builds a new one beside the old.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=${1:-${QB_WEB_CACHE:-}}
if [ -z "$cache" ]; then
  if mkdir -p /var/cache/quillbar-web 2>/dev/null && [ -w /var/cache/quillbar-web ]; then
    cache=/var/cache/quillbar-web
  else
    cache=${XDG_CACHE_HOME:-$HOME/.cache}/quillbar-web
  fi
fi
mkdir -p "$cache"
jobs=$(nproc 2>/dev/null || echo 2)

# Source package -> what is built from it, in build order.
packages=(libsdl2 freetype libsdl2-ttf libsdl2-mixer bullet sqlite3 nettle fmtlib googletest)

# A private deb-src list: the machine's own archive, read from its deb lines; /etc/apt stays
# as it is.
apt_dir=$cache/apt
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
: >"$apt_dir/sources.list.d/src.sources"
for f in /etc/apt/sources.list.d/*.sources; do
  [ -e "$f" ] || continue
  sed -n '/^Types:.*\bdeb\b/,/^$/p' "$f" | sed 's/^Types:.*/Types: deb-src/' \
    >>"$apt_dir/sources.list.d/src.sources"
  echo >>"$apt_dir/sources.list.d/src.sources"
done
if [ -f /etc/apt/sources.list ]; then
  grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"$apt_dir/sources.list.d/src.list" || true
fi
apt_opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache")
if [ -z "$(ls "$apt_dir/lists" | grep -i sources || true)" ] || [ -n "$(find "$apt_dir/lists" -maxdepth 0 -mmin +1440)" ]; then
  apt-get -q "${apt_opts[@]}" update >&2
  touch "$apt_dir/lists"
fi

versions=""
for p in "${packages[@]}"; do
  v=$(apt-cache "${apt_opts[@]}" showsrc "$p" | sed -n 's/^Version: //p' | sort -V | tail -1)
  [ -n "$v" ] || { echo "web deps: no source package $p in the archive" >&2; exit 1; }
  versions+="$p=$v "
done
emcc_version=$(emcc --version | sed -n 1p)
key=$(printf '%s\n%s\n' "$emcc_version" "$versions" | cat - "$0" | sha256sum | cut -c1-16)
sysroot=$cache/sysroot-$key
if [ -f "$sysroot/.done" ]; then
  echo "$sysroot"
  exit 0
fi

work=$cache/work-$key
rm -rf "$work" "$sysroot"
mkdir -p "$work" "$sysroot"
start=$SECONDS
log() { echo "web deps: $* ($((SECONDS - start)) s)" >&2; }
(cd "$work" && apt-get -q "${apt_opts[@]}" source "${packages[@]}" >"$work/source.log" 2>&1) || {
  tail -n 20 "$work/source.log" >&2
  exit 1
}
src() { find "$work" -maxdepth 1 -type d -name "$1-[0-9]*" | sed -n 1p; }

# emscripten finds acorn (its JS optimiser needs it) only through NODE_PATH.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
common_cflags="-O2"
cm() {  # cm <source dir> <cmake options...>: configure, build and install one CMake project
  local dir=$1
  shift
  emcmake cmake -S "$dir" -B "$dir/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$sysroot" -DCMAKE_PREFIX_PATH="$sysroot" \
    -DCMAKE_FIND_ROOT_PATH="$sysroot" -DCMAKE_CROSSCOMPILING_EMULATOR="" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="$common_cflags" -DCMAKE_CXX_FLAGS="$common_cflags" \
    "$@" >"$dir/web-configure.log" 2>&1 || { tail -n 30 "$dir/web-configure.log" >&2; return 1; }
  cmake --build "$dir/build-web" -j"$jobs" >"$dir/web-build.log" 2>&1 || {
    tail -n 30 "$dir/web-build.log" >&2
    return 1
  }
  cmake --install "$dir/build-web" >>"$dir/web-build.log" 2>&1
}

d=$(src libsdl2)
cm "$d" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
log "SDL2 built"
d=$(src freetype)
cm "$d" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON
log "FreeType built"
d=$(src libsdl2-ttf)
cm "$d" -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_INSTALL=ON
log "SDL2_ttf built"
d=$(src libsdl2-mixer)
cm "$d" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_INSTALL=ON \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OGG=ON -DSDL2MIXER_OGG_STB=ON -DSDL2MIXER_OGG_VORBIS=OFF \
  -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVPACK=OFF
log "SDL2_mixer built"
d=$(src bullet)
cm "$d" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF \
  -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON \
  -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF
log "Bullet built"

# SQLite: the amalgamation (made with the host's tclsh), compiled as one file.
d=$(src sqlite3)
(
  cd "$d"
  mkdir -p build-web && cd build-web
  ../configure --disable-tcl --disable-readline --disable-shared >configure.log 2>&1
  make sqlite3.c sqlite3.h >make.log 2>&1
  emcc -O2 -c sqlite3.c -o sqlite3.o -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_DEFAULT_FOREIGN_KEYS=0
  emar rcs libsqlite3.a sqlite3.o
  mkdir -p "$sysroot/lib" "$sysroot/include"
  cp libsqlite3.a "$sysroot/lib/"
  cp sqlite3.h "$d/src/sqlite3ext.h" "$sysroot/include/" 2>/dev/null || cp sqlite3.h "$sysroot/include/"
) || { echo "web deps: SQLite failed; see $d/build-web" >&2; exit 1; }
log "SQLite built"

d=$(src nettle)
(
  cd "$d"
  emconfigure ./configure --host=wasm32-unknown-emscripten --prefix="$sysroot" --disable-shared \
    --disable-assembler --disable-documentation --disable-openssl --enable-mini-gmp \
    --disable-public-key CFLAGS="$common_cflags" >web-configure.log 2>&1
  emmake make -j"$jobs" libnettle.a >web-build.log 2>&1
  emmake make install-headers install-static install-pkgconfig >>web-build.log 2>&1
) || { echo "web deps: nettle failed; see $d/web-*.log" >&2; exit 1; }
log "nettle built"

d=$(src fmtlib)
cm "$d" -DFMT_TEST=OFF -DFMT_DOC=OFF -DFMT_INSTALL=ON
log "fmt built"
d=$(src googletest)
cm "$d" -DBUILD_GMOCK=ON -Dgtest_disable_pthreads=ON
log "googletest built"

# Header-only libraries come from the machine's own packages.
for h in glm nlohmann CLI stb; do
  cp -r "/usr/include/$h" "$sysroot/include/"
done
printf '%s\n' "$emcc_version" $versions >"$sysroot/.done"
rm -rf "$work"
log "sysroot ready"
echo "$sysroot"
