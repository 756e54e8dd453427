#!/usr/bin/env bash
# Starts or stops a Firebird server on loopback for the tests that need one.
#   fbserver.sh start <password-file>   sets a throwaway SYSDBA password, starts the server
#   fbserver.sh stop                     ends the server started by "start"
set -euo pipefail
as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}
SECDB=/var/lib/firebird/3.0/system/security3.fdb

stop_server() {
  local pids
  pids=$(pgrep -x fbguard || true)
  [ -n "$pids" ] && as_root kill $pids 2>/dev/null || true
  for _ in $(seq 1 50); do
    pgrep -x fbguard >/dev/null || pgrep -x firebird >/dev/null || return 0
    sleep 0.1
  done
  as_root pkill -x firebird 2>/dev/null || true
}

case "${1:-}" in
  start)
    pwfile=${2:?Kennwortdatei fehlt}
    stop_server
    pw=$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 16)
    umask 077
    printf '%s' "$pw" > "$pwfile"
    printf "CREATE OR ALTER USER SYSDBA PASSWORD '%s';\nCOMMIT;\n" "$pw" > "$pwfile.sql"
    as_root isql-fb -q -user SYSDBA "$SECDB" -i "$pwfile.sql" >/dev/null
    rm -f "$pwfile.sql"
    as_root su firebird -s /bin/sh -c "/usr/sbin/fbguard -daemon -forever"
    for _ in $(seq 1 100); do
      if (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null; then exit 0; fi
      sleep 0.1
    done
    echo "Firebird-Server startet nicht" >&2
    exit 1
    ;;
  stop)
    stop_server
    ;;
  *)
    echo "Aufruf: $0 start <kennwortdatei> | stop" >&2
    exit 2
    ;;
esac
