#!/usr/bin/env bash
# Installs what is missing, builds the programs (not the tests and
# benchmarks: test.sh builds those), creates the embedded databases where
# there are none, and starts Quendra.
#   ./run.sh --beispiel [anzahl]   starts on an example database with invented
#                                  contracts, in a folder of its own
#                                  (QZ_BEISPIEL_ORDNER, by default
#                                  ~/.local/share/QZSoftware/Quendra-Beispiel)
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
./scripts/build.sh $(./scripts/programme.sh)
BUILD_DIR=${QZ_BUILD_DIR:-build}
QZSCHEMA="$BUILD_DIR/apps/qzschema/qzschema"
# The first program user of a new installation. Without QZ_ERSTES_PASSWORT
# the set-up gives it a random password and prints it this once (change it
# in the administration tool after the first login).
export QZ_ERSTER_BENUTZER=${QZ_ERSTER_BENUTZER:-Verwalter}
export QZ_ERSTES_PASSWORT=${QZ_ERSTES_PASSWORT:-}
if [ "${1:-}" = "--beispiel" ]; then
  shift
  ANZAHL=2000
  if [[ "${1:-}" =~ ^[0-9]+$ ]]; then ANZAHL=$1; shift; fi
  # settings and databases of their own, away from the user's installation
  ORDNER=${QZ_BEISPIEL_ORDNER:-${XDG_DATA_HOME:-$HOME/.local/share}/QZSoftware/Quendra-Beispiel}
  mkdir -p "$ORDNER/config" "$ORDNER/daten"
  export QZ_CONFIG_DIR="$ORDNER/config" XDG_CONFIG_HOME="$ORDNER/config" XDG_DATA_HOME="$ORDNER/daten"
  DATENBANKEN="$ORDNER/daten/QZSoftware/Quendra/Datenbanken"
  mkdir -p "$DATENBANKEN"
  if [ ! -e "$DATENBANKEN/quendra.gdb" ]; then
    "$QZSCHEMA" beispiel "$DATENBANKEN/quendra.gdb" "$ANZAHL"
    # the example committee's name and members in the example's settings
    "$QZSCHEMA" beispieleinstellungen
  fi
fi
"$QZSCHEMA" einrichten
exec "$BUILD_DIR/apps/quendra/Quendra" "$@"
