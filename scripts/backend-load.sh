#!/usr/bin/env bash
# Load figures for the backend: simulated players against one or two instances over SQLite or a
# throwaway PostgreSQL, on loopback. Each instance may be pinned to its own cores (CPUS_PER_INSTANCE)
# so that an instance, not the machine, is what runs out.
#   scripts/backend-load.sh sqlite|postgresql INSTANCES [load tool options...]
# e.g. scripts/backend-load.sh postgresql 2 --players 200 --rounds 20
set -euo pipefail
cd "$(dirname "$0")/.."
DB=${1:?sqlite or postgresql}
INSTANCES=${2:?number of instances}
shift 2
BIN=${BUILD_DIR:-build/release}/server
CPUS=${CPUS_PER_INSTANCE:-0}
WORK=$(mktemp -d /tmp/pitchside-load.XXXXXX)
PIDS=()
source scripts/pg-throwaway.sh
cleanup() {
  for p in "${PIDS[@]}"; do kill -TERM "$p" 2>/dev/null || true; done
  for p in "${PIDS[@]}"; do wait "$p" 2>/dev/null || true; done
  pg_throwaway_stop
  rm -rf "$WORK"
}
trap cleanup EXIT

case "$DB" in
  sqlite) URL="sqlite:$WORK/backend.sqlite" ;;
  postgresql) pg_throwaway_start || { echo "no PostgreSQL server binary" >&2; exit 1; }; URL="$PG_URL" ;;
  *) echo "unknown store $DB" >&2; exit 2 ;;
esac

TARGETS=()
for i in $(seq 0 $((INSTANCES - 1))); do
  PIN=()
  if [ "$CPUS" -gt 0 ]; then PIN=(taskset -c "$((i * CPUS))-$((i * CPUS + CPUS - 1))"); fi
  "${PIN[@]}" "$BIN/pitchside-backend" --listen 127.0.0.1:0 --db "$URL" >"$WORK/instance$i.log" 2>&1 &
  PIDS+=($!)
  for _ in $(seq 100); do grep -q "ready on" "$WORK/instance$i.log" && break; sleep 0.05; done
  ADDR=$(grep -o 'http://[0-9.:]*' "$WORK/instance$i.log" | head -n 1)
  [ -n "$ADDR" ] || { cat "$WORK/instance$i.log" >&2; exit 1; }
  TARGETS+=(--target "$ADDR")
done

"$BIN/pitchside-backend-load" "${TARGETS[@]}" --label "$DB x$INSTANCES" "$@"
