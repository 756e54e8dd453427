#!/usr/bin/env bash
# Installs what is missing, builds, creates the embedded databases where
# there are none, and starts Quendra.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
./scripts/build.sh
BUILD_DIR=${QZ_BUILD_DIR:-build}
"$BUILD_DIR/apps/qzschema/qzschema" einrichten
exec "$BUILD_DIR/apps/quendra/Quendra" "$@"
