#!/usr/bin/env bash
# A private PostgreSQL server with PostGIS for the tests and measurements of
# the SC GIS mirror. It runs beside any server of the machine and touches
# nothing of it: its own cluster in a folder of its own, its own port on
# loopback, a socket in that folder, started and stopped by its process id.
#
#   pgserver.sh start <ordner>   starts it; writes <ordner>/port, <ordner>/pid,
#                                the user to <ordner>/benutzer and its password
#                                to <ordner>/passwort; the databases "kps" and
#                                "alk" hold the PostGIS extension
#   pgserver.sh stop <ordner>    ends the server started in <ordner>
#
# PostgreSQL refuses to run as root: started by root, the cluster belongs to
# the system user "postgres" and the server runs as that user (setpriv
# replaces itself by the server, so the process id is the server's).
set -euo pipefail

PGBIN=/usr/lib/postgresql/15/bin
SERVER=$PGBIN/postgres

listening() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

als_dienst() {
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid=postgres --regid=postgres --init-groups "$@"
  else
    "$@"
  fi
}

stop_server() {
  local dir=$1 pid
  [ -f "$dir/pid" ] || return 0
  pid=$(cat "$dir/pid")
  # only the process this script started, and only while it is that server
  # on that cluster
  if [ -n "$pid" ] && [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$SERVER" ] \
     && tr '\0' ' ' < "/proc/$pid/cmdline" 2>/dev/null | grep -q -- "-D $dir/daten "; then
    kill -INT "$pid" 2>/dev/null || true
    for _ in $(seq 1 100); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null || true
  fi
  rm -f "$dir/pid" "$dir/port"
}

start_server() {
  local dir=$1 port pw benutzer=quendra_test
  if [ ! -x "$SERVER" ] || [ ! -x "$PGBIN/initdb" ]; then
    echo "PostgreSQL 15 nicht installiert" >&2
    return 1
  fi
  if [ ! -f /usr/share/postgresql/15/extension/postgis.control ]; then
    echo "PostGIS für PostgreSQL 15 nicht installiert" >&2
    return 1
  fi
  if [ "$(id -u)" -eq 0 ] && ! id postgres >/dev/null 2>&1; then
    echo "Der Systembenutzer postgres fehlt" >&2
    return 1
  fi
  stop_server "$dir"
  rm -rf "$dir"
  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd)
  umask 077
  pw=$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 16)
  printf '%s' "$pw" > "$dir/passwort"
  printf '%s' "$benutzer" > "$dir/benutzer"
  printf '%s' "$pw" > "$dir/initpw"
  mkdir "$dir/daten"
  if [ "$(id -u)" -eq 0 ]; then chown postgres: "$dir" "$dir/daten" "$dir/initpw"; fi
  als_dienst "$PGBIN/initdb" -D "$dir/daten" -U "$benutzer" --pwfile="$dir/initpw" -A scram-sha-256 \
    -E UTF8 --locale=C.UTF-8 > "$dir/initdb.out" 2>&1 || {
    echo "initdb fehlgeschlagen (siehe $dir/initdb.out)" >&2
    return 1
  }
  rm -f "$dir/initpw"
  port=
  for p in $(seq $((31000 + $$ % 400)) 31499) $(seq 31000 31499); do
    if ! listening "$p"; then port=$p; break; fi
  done
  [ -n "$port" ] || { echo "Kein freier Port für den PostGIS-Testserver" >&2; return 1; }
  local als=()
  [ "$(id -u)" -ne 0 ] || als=(setpriv --reuid=postgres --regid=postgres --init-groups)
  # exec: the recorded process id is the server's own
  (exec "${als[@]}" setsid "$SERVER" -D "$dir/daten" -p "$port" -c listen_addresses=127.0.0.1 \
    -c unix_socket_directories="$dir" -c fsync=off -c synchronous_commit=off -c full_page_writes=off \
    > "$dir/server.out" 2>&1 < /dev/null) &
  echo $! > "$dir/pid"
  local bereit=
  for _ in $(seq 1 200); do
    if listening "$port"; then bereit=1; break; fi
    kill -0 "$(cat "$dir/pid")" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$bereit" ]; then
    echo "Der PostGIS-Testserver startet nicht (siehe $dir/server.out)" >&2
    stop_server "$dir"
    return 1
  fi
  for db in kps alk; do
    PGPASSWORD=$pw "$PGBIN/psql" -q -h 127.0.0.1 -p "$port" -U "$benutzer" -d postgres \
      -c "CREATE DATABASE $db" >/dev/null
    PGPASSWORD=$pw "$PGBIN/psql" -q -h 127.0.0.1 -p "$port" -U "$benutzer" -d "$db" \
      -c "CREATE EXTENSION postgis" >/dev/null
  done
  echo "$port" > "$dir/port"
}

case "${1:-}" in
  start) start_server "${2:?Ordner fehlt}" ;;
  stop) stop_server "${2:?Ordner fehlt}" ;;
  *)
    echo "Aufruf: $0 start <ordner> | stop <ordner>" >&2
    exit 2
    ;;
esac
