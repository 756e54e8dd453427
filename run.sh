#!/usr/bin/env bash
# Installs what is missing, builds, creates the embedded databases where
# there are none, and starts Quendra.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
./scripts/build.sh
BUILD_DIR=${QZ_BUILD_DIR:-build}
# The first program user of a new installation (change the password at once
# in the administration tool).
export QZ_ERSTER_BENUTZER=${QZ_ERSTER_BENUTZER:-Verwalter}
export QZ_ERSTES_PASSWORT=${QZ_ERSTES_PASSWORT:-quendra}
"$BUILD_DIR/apps/qzschema/qzschema" einrichten
exec "$BUILD_DIR/apps/quendra/Quendra" "$@"
