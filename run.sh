#!/usr/bin/env bash
# Installs what is missing, builds the programs (not the tests and
# benchmarks: test.sh builds those), installs them for this account
# (scripts/installieren.sh: ~/.local/lib/quendra, ~/.local/bin and the
# desktop entries), creates the databases where there are none or brings
# them up to date, and starts Quendra. A clerk's later starts are the
# installed programs' own (desktop menu, or `Quendra`): they build nothing.
#   ./run.sh --beispiel [anzahl]   starts on an example database with invented
#                                  contracts, in a folder of its own
#                                  (QZ_BEISPIEL_ORDNER, by default
#                                  ~/.local/share/QZSoftware/Quendra-Beispiel)
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
./scripts/build.sh $(./scripts/programme.sh)
PROGRAMME=$(./scripts/installieren.sh)
QZSCHEMA="$PROGRAMME/qzschema"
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
# the databases of the settings, with the first program user of a new
# installation (its password printed once)
"$QZSCHEMA" einrichten
exec "$PROGRAMME/Quendra" "$@"
