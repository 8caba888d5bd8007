#!/usr/bin/env bash
# Starts or stops a private PostgreSQL server on loopback for the tests:
#   scripts/pg-test-server.sh start   prints the connection URL on standard output
#   scripts/pg-test-server.sh stop
# The server runs as the postgres account with its own data folder; nothing else on the
# machine is touched. The tests connect as "quillon", which owns the database "quillon"
# and may create roles and databases but is no superuser (the superuser is "postgres"),
# so that what report SQL could do with the program's own rights stays small; report
# SQL itself runs as "quillon_reports", which the demo database makes.
set -euo pipefail
PGBIN=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
BASE="${QUILLON_PG_BASE:-/tmp/quillon-pg}"
PGDATA="$BASE/data"; PGSOCK="$BASE/sock"; PORT="${QUILLON_PG_PORT:-55432}"
as_pg() { if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }

case "${1:-}" in
start)
  if [ -f "$PGDATA/postmaster.pid" ] && as_pg "$PGBIN/pg_ctl" -D "$PGDATA" status >/dev/null 2>&1; then
    echo "postgresql://quillon@127.0.0.1:$PORT/quillon"; exit 0
  fi
  rm -rf "$BASE"; mkdir -p "$BASE"; chmod 755 "$BASE"
  if [ "$(id -u)" -eq 0 ]; then
    install -d -o postgres -g postgres -m 700 "$PGDATA"; install -d -o postgres -g postgres "$PGSOCK"
  else
    install -d -m 700 "$PGDATA"; install -d "$PGSOCK"
  fi
  as_pg "$PGBIN/initdb" -D "$PGDATA" -U postgres --auth-local=trust --auth-host=trust -E UTF8 --locale=C.UTF-8 >/dev/null
  as_pg "$PGBIN/pg_ctl" -D "$PGDATA" -l "$PGDATA/server.log" -w -t 30 \
      -o "-k $PGSOCK -h 127.0.0.1 -p $PORT" start >/dev/null
  as_pg "$PGBIN/psql" -q -h 127.0.0.1 -p "$PORT" -U postgres -d postgres -v ON_ERROR_STOP=1 \
      -c "CREATE ROLE quillon LOGIN NOSUPERUSER CREATEDB CREATEROLE" >/dev/null
  as_pg "$PGBIN/createdb" -h 127.0.0.1 -p "$PORT" -U postgres -O quillon quillon
  echo "postgresql://quillon@127.0.0.1:$PORT/quillon"
  ;;
stop)
  [ -d "$PGDATA" ] && as_pg "$PGBIN/pg_ctl" -D "$PGDATA" -m fast -w stop >/dev/null 2>&1 || true
  ;;
*) echo "usage: $0 start|stop" >&2; exit 2 ;;
esac
