#!/usr/bin/env bash
# What the window costs: runs `pitchside demo` under a virtual X display (software GL) for a while
# and prints the cores it kept busy and the frames a second it drew.
#
#   bench/window.sh [BINARY] [SECONDS]      (defaults: build/release/app/pitchside, 10)
#
# The first 3 seconds (start-up, loading, rasterising the art) are not counted in the cores.
set -euo pipefail
bin=${1:-build/release/app/pitchside}
seconds=${2:-10}
warmup=3
display=${WINDOW_BENCH_DISPLAY:-:97}
log=$(mktemp)

Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
cleanup() {
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    rm -f "$log"
}
trap cleanup EXIT
sleep 1

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

DISPLAY=$display SDL_AUDIODRIVER=dummy "$bin" demo >"$log" 2>&1 &
game=$!
sleep "$warmup"
t0=$(ticks "$game")
s0=$(date +%s.%N)
sleep "$seconds"
t1=$(ticks "$game")
s1=$(date +%s.%N)
kill -TERM "$game"
wait "$game" || true

hz=$(getconf CLK_TCK)
awk -v t0="$t0" -v t1="$t1" -v s0="$s0" -v s1="$s1" -v hz="$hz" \
    'BEGIN { printf "cores busy: %.2f (over %.1f s of play)\n", (t1 - t0) / hz / (s1 - s0), s1 - s0 }'
grep -o 'frame rate: .*' "$log" || echo "frame rate: not reported (see the game's log)"
