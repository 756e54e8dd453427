#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
./scripts/build.sh

BUILD_DIR=${QZ_BUILD_DIR:-build}
PWFILE="$(pwd)/$BUILD_DIR/fbserver.pw"
# A Firebird server on loopback with a throwaway SYSDBA password, for the
# tests of remote attachments, users and services.
if ./scripts/fbserver.sh start "$PWFILE"; then
  export QZ_TEST_SERVER=localhost
  export QZ_TEST_SERVER_PASSWORD_FILE="$PWFILE"
  trap './scripts/fbserver.sh stop; rm -f "$PWFILE"' EXIT
else
  echo "Warnung: kein Firebird-Server, Servertests werden übersprungen" >&2
fi

export QT_QPA_PLATFORM=offscreen
cd "$BUILD_DIR"
ctest --output-on-failure -j"$(nproc)" "$@"
