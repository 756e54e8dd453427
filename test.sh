#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest.
# QZ_SANITIZE=1 builds and runs them under AddressSanitizer and UBSan (in
# ./build-asan; CI does so).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")" && pwd)"
cd "$ROOT"
./scripts/deps.sh
# the layout of the lines this change wrote (not of untouched code)
format_status=0
./scripts/formatpruefung.sh || format_status=1
./scripts/build.sh
. scripts/buildenv.sh

BUILD_DIR="$ROOT/${QZ_BUILD_DIR:-$QZ_DEFAULT_BUILD_DIR}"
SERVER_DIR="$BUILD_DIR/testserver"
SYSTEM_SECDB=/var/lib/firebird/3.0/system/security3.fdb

# The machine's own Firebird server: its processes and its security database
# (the SYSDBA password) must be as they were after the tests. The private
# servers, this run's and those of other clones' runs on the same machine,
# are not the machine's (scripts/firebird_rechner.sh tells them apart).
system_pids() { "$ROOT/scripts/firebird_rechner.sh" | tr '\n' ' '; }
system_secdb() { stat -c '%Y %s' "$SYSTEM_SECDB" 2>/dev/null || true; }
PIDS_BEFORE=$(system_pids)
SECDB_BEFORE=$(system_secdb)

# The server tests use a server the user names (QZ_TEST_SERVER with
# QZ_TEST_SERVER_PASSWORD_FILE), else a private one of their own.
stop_server() { "$ROOT/scripts/fbserver.sh" stop "$SERVER_DIR" || true; }
if [ -n "${QZ_TEST_SERVER:-}" ]; then
  echo "Servertests gegen $QZ_TEST_SERVER"
elif "$ROOT/scripts/fbserver.sh" start "$SERVER_DIR"; then
  export QZ_TEST_SERVER="localhost/$(cat "$SERVER_DIR/port")"
  export QZ_TEST_SERVER_PASSWORD_FILE="$SERVER_DIR/sysdba.pw"
  trap stop_server EXIT
else
  echo "Hinweis: kein privater Firebird-Server, die Servertests werden übersprungen" >&2
fi

# The tests of the SC GIS mirror use a PostGIS server the user names
# (QZ_TEST_POSTGIS, a folder as scripts/pgserver.sh writes it), else a
# private one of their own; without one they are skipped.
PG_DIR="$BUILD_DIR/postgistest"
stop_postgis() { "$ROOT/scripts/pgserver.sh" stop "$PG_DIR" || true; }
stop_all() { stop_server; stop_postgis; }
if [ -n "${QZ_TEST_POSTGIS:-}" ]; then
  echo "PostGIS-Tests gegen den Server in $QZ_TEST_POSTGIS"
elif "$ROOT/scripts/pgserver.sh" start "$PG_DIR"; then
  export QZ_TEST_POSTGIS="$PG_DIR"
  trap stop_all EXIT
else
  echo "Hinweis: kein privater PostGIS-Server, die PostGIS-Tests werden übersprungen" >&2
fi

export QT_QPA_PLATFORM=offscreen
# the clerks' locale: decimal commas from the C library, German from Qt
# (every CTest entry sets it as well, see cmake/Quendra.cmake)
export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8
cd "$BUILD_DIR"
status=0
ctest --output-on-failure -j"$(nproc)" "$@" || status=$?

stop_all
trap - EXIT
# a system server that runs may write its own security database meanwhile
if [ "$PIDS_BEFORE" != "$(system_pids)" ] || { [ -z "$PIDS_BEFORE" ] && [ "$SECDB_BEFORE" != "$(system_secdb)" ]; }; then
  echo "Fehler: der Firebird-Server des Rechners oder seine Sicherheitsdatenbank wurde verändert" >&2
  status=1
fi
[ $format_status -eq 0 ] || status=1
exit $status
