#!/usr/bin/env bash
# The balance of the match: plays every autopilot strength against every CPU level headless and
# prints one table (CPU win rate, goals a side, golden-goal share, goals straight from a kick-off,
# longest match, the CPU's share of play spent defending and the share of that pressed against its
# back wall) with the band means beneath. Where one cell's goals come from (skills, restarts,
# deflections, headers) is in `pitchside sim --level L --pilot P`.
#
#   bench/gameplay.sh [BINARY] [MATCHES] [SEED]      (defaults: build/release/app/pitchside, 200, 9)
#
# Cells run in parallel (GAMEPLAY_JOBS, at most 6), each in a store of its own, so a player's own
# data is never touched and the cells never see each other's.
set -euo pipefail
bin=${1:-build/release/app/pitchside}
matches=${2:-200}
seed=${3:-9}
jobs=${GAMEPLAY_JOBS:-6}
((jobs > 6)) && jobs=6
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

export work bin matches seed
for pilot in weak default strong; do
    for level in 0 1 2 3 4 5 6 7 8; do echo "$pilot" "$level"; done
done | xargs -P "$jobs" -n 2 bash -c '
    dir="$work/data-$0-$1"
    mkdir -p "$dir"
    PITCHSIDE_DATA_DIR="$dir" "$bin" sim --matches "$matches" --seed "$seed" --level "$1" --pilot "$0" \
        --json 2>/dev/null | tail -n 1 >"$work/$0-$1.json" || true
'

calc() { awk "BEGIN { print $1 }"; }
field() { sed -n "s/.*\"$2\": \([0-9.]*\).*/\1/p" "$1"; }

echo "$matches matches a cell, seed $seed"
printf '%-8s %5s %8s %13s %8s %14s %9s %10s %7s\n' pilot level "cpu win" "goals p/cpu" golden "kick-off goals" \
    longest defending pinned
for pilot in weak default strong; do
    band_sum=(0 0 0)
    for level in 0 1 2 3 4 5 6 7 8; do
        f="$work/$pilot-$level.json"
        if [[ ! -s $f ]]; then
            printf '%-8s %5d  (no result)\n' "$pilot" "$level"
            continue
        fi
        win=$(field "$f" cpuWinRate)
        gp=$(field "$f" goalsPerMatchPlayer)
        gc=$(field "$f" goalsPerMatchCpu)
        golden=$(field "$f" goldenGoalShare)
        kick=$(field "$f" kickoffGoalShare)
        longest=$(field "$f" longestGameTime)
        defending=$(field "$f" cpuDefenseShare)
        pinned=$(field "$f" cpuPinnedShare)
        unfinished=$(field "$f" unfinished)
        printf '%-8s %5d %7.0f%% %6.2f / %4.2f %7.0f%% %13.1f%% %8.0fs %9.0f%% %6.0f%%%s\n' "$pilot" "$level" \
            "$(calc "$win * 100")" "$gp" "$gc" "$(calc "$golden * 100")" \
            "$(calc "$kick * 100")" "$longest" "$(calc "$defending * 100")" \
            "$(calc "$pinned * 100")" "$([[ $unfinished != 0 ]] && echo "  $unfinished unfinished")"
        band=$((level / 3))
        band_sum[band]=$(calc "${band_sum[band]} + $win")
    done
    printf '%-8s bands: easy %.0f%%, normal %.0f%%, hard %.0f%%\n\n' "$pilot" \
        "$(calc "${band_sum[0]} * 100 / 3")" "$(calc "${band_sum[1]} * 100 / 3")" \
        "$(calc "${band_sum[2]} * 100 / 3")"
done
