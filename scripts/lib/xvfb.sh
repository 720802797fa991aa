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
