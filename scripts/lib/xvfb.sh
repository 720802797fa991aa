# Sourced by the scripts that measure the game in a window: an X server of their own and a
# scratch data folder, both gone when the script ends, and with them the process in $pid.
#   xvfb_start SCREEN   sets display, xvfb, data and pid and returns once the server answers
xvfb_start() {
  display=":$((300 + $$ % 500))"
  Xvfb "$display" -screen 0 "$1" -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  data=$(mktemp -d)
  pid=
  trap xvfb_cleanup EXIT
  if ! command -v xdotool >/dev/null; then
    sleep 1
    return
  fi
  for _ in $(seq 50); do
    DISPLAY=$display xdotool getmouselocation >/dev/null 2>&1 && return
    sleep 0.1
  done
}

xvfb_cleanup() {
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$data"
}

# For the scripts that compare frames and memory on two pinned cores of software GL:
#   launch LOG COMMAND...   COMMAND in the window on the cores in $cores, a fresh data folder,
#                           its output in LOG; sets pid
#   finish                  SIGTERM (the game closes as from its close button) and waits
#   wait_for_cap LOG TRACE SLACK   until the trace's live monsters reach the cap less SLACK;
#                           stops the script if the game ends first
launch() {
  local log=$1
  shift
  rm -rf "${data:?}/home"
  mkdir -p "$data/home"
  DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2 \
    QUILLBAR_DATA_DIR=$data/home HOME=$data/home taskset -c "$cores" "$@" >"$log" 2>&1 &
  pid=$!
}
finish() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=
}
wait_for_cap() {
  local log=$1 trace=$2 slack=$3 line
  for _ in $(seq 9000); do
    kill -0 "$pid" 2>/dev/null || { echo "the game ended early:" >&2; cat "$log" >&2; exit 1; }
    line=$(tail -n 1 "$trace" 2>/dev/null || true)
    [[ $line =~ \"monsters\":([0-9]+),\"cap\":([0-9]+) ]] &&
      ((BASH_REMATCH[1] >= BASH_REMATCH[2] - slack)) && return 0
    sleep 0.1
  done
}
