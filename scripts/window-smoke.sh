#!/usr/bin/env bash
# The real window under a virtual X display, driven like a player with xdotool: home -> PLAY ->
# the first character choice -> the level -> a short match on the autopilot -> the result. Checks
# that the result paid its coins into the store, that the frames captured at each step are not
# blank, and that the game exits 0 on SIGTERM.
#   scripts/window-smoke.sh [BINARY]      (default build/release/app/pitchside)
# SMOKE_DISPLAY picks the display (default: a free one from 100-199); never :57.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=$(realpath "${1:-build/release/app/pitchside}")
work=$(mktemp -d)
display=${SMOKE_DISPLAY:-}
if [ -z "$display" ]; then
  for n in $(shuf -i 100-199); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
  done
fi
xvfb="" game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "window smoke: $*"; tail -20 "$work/game.log" || true; exit 1; }

Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
export DISPLAY=$display

store="$work/data/prefs.sqlite"
PITCHSIDE_DATA_DIR="$work/data" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$bin" demo --match-seconds 6 >"$work/game.log" 2>&1 &
game=$!

# A frame is not blank when its pixels differ: ImageMagick's standard deviation over 0.05.
shot() {
  import -window root "$work/$1.png"
  sd=$(identify -format '%[fx:standard_deviation]' "$work/$1.png")
  awk -v sd="$sd" 'BEGIN { exit !(sd > 0.05) }' || fail "the $1 frame is blank (deviation $sd)"
  echo "frame $1: deviation $sd"
}
click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-1.5}"; }
coins() { sqlite3 "file:$store?mode=ro" "select value from prefs where key='DataTotalCoin'" 2>/dev/null || true; }

sleep 5
kill -0 "$game" 2>/dev/null || fail "the game did not start"
shot home
click 640 515   # PLAY
click 640 515   # OK on the first character choice
shot level
click 412 262 0.5   # EASY
click 640 576 4     # PLAY
shot match
# The match runs 6 s, then golden goal until someone scores; the result pays coins.
for _ in $(seq 120); do
  [ -n "$(coins)" ] && [ "$(coins)" -gt 0 ] && break
  sleep 1
done
[ -n "$(coins)" ] && [ "$(coins)" -gt 0 ] || fail "no result within two minutes"
sleep 1
shot result
echo "coins after the match: $(coins)"

kill -TERM "$game"
code=0
wait "$game" || code=$?
game=""
[ "$code" -eq 0 ] || fail "exit code $code on SIGTERM"
echo "== the window played home -> match -> result and exited 0 on SIGTERM =="
