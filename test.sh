#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")" && pwd)"
cd "$ROOT"
./scripts/deps.sh
./scripts/build.sh

BUILD_DIR="$ROOT/${QZ_BUILD_DIR:-build}"
PWFILE="$BUILD_DIR/fbserver.pw"
# A Firebird server on loopback with a throwaway SYSDBA password, for the
# tests of remote attachments, users and services.
stop_server() {
  "$ROOT/scripts/fbserver.sh" stop || true
  rm -f "$PWFILE"
}
if "$ROOT/scripts/fbserver.sh" start "$PWFILE"; then
  export QZ_TEST_SERVER=localhost
  export QZ_TEST_SERVER_PASSWORD_FILE="$PWFILE"
  trap stop_server EXIT
else
  echo "Warnung: kein Firebird-Server, Servertests werden übersprungen" >&2
fi

export QT_QPA_PLATFORM=offscreen
cd "$BUILD_DIR"
ctest --output-on-failure -j"$(nproc)" "$@"
