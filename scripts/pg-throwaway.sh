# Sourced: a throwaway PostgreSQL cluster on a socket folder (no TCP), for tests and load runs.
#   pg_throwaway_start   sets PG_URL (postgresql://pitchside@/postgres?host=...) and PG_DIR; 1 if no server
#   pg_throwaway_stop    stops it and removes its folder (safe to call twice)
# The server refuses to run as root, so as root it runs as the postgres user.
pg_throwaway_start() {
  PG_BIN=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
  [ -n "$PG_BIN" ] && [ -x "$PG_BIN/pg_ctl" ] || return 1
  PG_DIR=$(mktemp -d /tmp/pitchside-pg.XXXXXX)
  mkdir "$PG_DIR/sock"
  PG_AS=()
  if [ "$(id -u)" -eq 0 ]; then
    chown -R postgres "$PG_DIR"
    PG_AS=(runuser -u postgres --)
  fi
  "${PG_AS[@]}" "$PG_BIN/initdb" -D "$PG_DIR/data" -A trust -U pitchside >/dev/null
  "${PG_AS[@]}" "$PG_BIN/pg_ctl" -D "$PG_DIR/data" -l "$PG_DIR/log" \
    -o "-k $PG_DIR/sock -c listen_addresses='' -c max_connections=200 ${PG_EXTRA_OPTIONS:-}" -w start >/dev/null
  PG_URL="postgresql://pitchside@/postgres?host=$PG_DIR/sock"
}

pg_throwaway_stop() {
  [ -n "${PG_DIR:-}" ] || return 0
  "${PG_AS[@]}" "$PG_BIN/pg_ctl" -D "$PG_DIR/data" -m fast stop >/dev/null 2>&1 || true
  rm -rf "$PG_DIR"
  PG_DIR=
}
