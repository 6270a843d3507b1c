#!/usr/bin/env bash
# Runs a command with a throwaway PostgreSQL 15 server (temporary data folder, 127.0.0.1
# only, a free port) and stops the server afterwards, even when the command fails.
# The command sees QUINTOR_PG_HOST, QUINTOR_PG_PORT and QUINTOR_PG_USER.
#   scripts/with-pg.sh ctest --test-dir build -R schema
set -euo pipefail
PGBIN=/usr/lib/postgresql/15/bin
PGDATA=$(mktemp -d /tmp/quintor-pg.XXXXXX)
PGPORT=$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1]); s.close()')
run_pg() { if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }
stop_pg() {
  run_pg "$PGBIN/pg_ctl" -D "$PGDATA" -m fast -w stop >/dev/null 2>&1 || true
  rm -rf "$PGDATA"
}
trap stop_pg EXIT
if [ "$(id -u)" -eq 0 ]; then chown postgres:postgres "$PGDATA"; fi
run_pg "$PGBIN/initdb" -D "$PGDATA" -U postgres -A trust -E UTF8 --locale=C.UTF-8 >/dev/null
run_pg "$PGBIN/pg_ctl" -D "$PGDATA" -l "$PGDATA/server.log" -w -t 60 \
  -o "-p $PGPORT -c listen_addresses=127.0.0.1 -c unix_socket_directories=$PGDATA -c fsync=off -c max_connections=200" start >/dev/null
export QUINTOR_PG_HOST=127.0.0.1 QUINTOR_PG_PORT=$PGPORT QUINTOR_PG_USER=postgres
"$@"
