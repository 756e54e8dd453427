#!/usr/bin/env bash
# A private Firebird server for the tests that need a server (remote
# attachments, users, services). It runs beside the machine's own server and
# touches nothing of it: its own folder with configuration and security
# database, its own port on loopback, started and stopped by its process id.
#
#   fbserver.sh start <ordner>   starts it; writes <ordner>/port, <ordner>/pid
#                                and the SYSDBA password to <ordner>/sysdba.pw
#   fbserver.sh stop <ordner>    ends the server started in <ordner>
set -euo pipefail

FBROOT=/usr/lib/x86_64-linux-gnu/firebird/3.0
SERVER=/usr/sbin/firebird

listening() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

stop_server() {
  local dir=$1 pid
  [ -f "$dir/pid" ] || return 0
  pid=$(cat "$dir/pid")
  # only the process this script started, and only while it is that server
  if [ -n "$pid" ] && [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$SERVER" ] \
     && tr '\0' '\n' < "/proc/$pid/environ" 2>/dev/null | grep -qx "FIREBIRD=$dir"; then
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null || true
  fi
  rm -f "$dir/pid" "$dir/port"
}

start_server() {
  local dir=$1 port pw
  if [ ! -x "$SERVER" ] || [ ! -d "$FBROOT/plugins" ] || ! command -v isql-fb >/dev/null; then
    echo "Firebird-Server oder isql-fb nicht installiert" >&2
    return 1
  fi
  stop_server "$dir"
  rm -rf "$dir"
  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd)
  for entry in UDF include lib plugins firebird.msg plugins.conf; do
    ln -s "$FBROOT/$entry" "$dir/$entry"
  done
  # the character sets only load from a real folder below the root (the
  # server follows a link and then no longer finds them by their name)
  mkdir "$dir/intl"
  cp -L "$FBROOT/intl/libfbintl.so" "$FBROOT/intl/fbintl.conf" "$dir/intl/"
  : > "$dir/databases.conf"
  port=
  for p in $(seq $((30500 + $$ % 400)) 30999) $(seq 30500 30999); do
    if ! listening "$p"; then port=$p; break; fi
  done
  [ -n "$port" ] || { echo "Kein freier Port für den Testserver" >&2; return 1; }
  cat > "$dir/firebird.conf" <<EOF
RemoteServicePort = $port
RemoteBindAddress = 127.0.0.1
ServerMode = Super
SecurityDatabase = $dir/security3.fdb
GuardianOption = 0
EOF
  # a security database of its own, made here (the machine's is not read)
  umask 077
  pw=$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 16)
  printf '%s' "$pw" > "$dir/sysdba.pw"
  printf "CREATE DATABASE '%s';\nCREATE USER SYSDBA PASSWORD '%s';\nCOMMIT;\n" "$dir/security3.fdb" "$pw" > "$dir/sicherheit.sql"
  FIREBIRD=$dir isql-fb -q -user SYSDBA -i "$dir/sicherheit.sql" >/dev/null
  rm -f "$dir/sicherheit.sql"
  FIREBIRD=$dir setsid "$SERVER" > "$dir/server.out" 2>&1 < /dev/null &
  echo $! > "$dir/pid"
  for _ in $(seq 1 100); do
    if listening "$port"; then
      echo "$port" > "$dir/port"
      return 0
    fi
    kill -0 "$(cat "$dir/pid")" 2>/dev/null || break
    sleep 0.1
  done
  echo "Der Testserver startet nicht (siehe $dir/server.out)" >&2
  stop_server "$dir"
  return 1
}

case "${1:-}" in
  start) start_server "${2:?Ordner fehlt}" ;;
  stop) stop_server "${2:?Ordner fehlt}" ;;
  *)
    echo "Aufruf: $0 start <ordner> | stop <ordner>" >&2
    exit 2
    ;;
esac
