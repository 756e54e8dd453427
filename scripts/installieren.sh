#!/usr/bin/env bash
# Installs the built programs for the account that runs it, where Debian
# puts a user's own programs, so that a clerk starts them from the desktop
# menu or by name, without a build, without root and without a password
# question:
#   ~/.local/lib/quendra/            the programs and the modules they load
#                                    beside them (the list the build writes,
#                                    <build>/programmdateien.txt)
#   ~/.local/bin/                    Quendra, DBWart, Indexnachtrag, qzschema
#                                    (links; Debian's ~/.profile puts the
#                                    folder on the PATH at the next login)
#   ~/.local/share/applications/     the desktop entries of Quendra, DBWart
#                                    and Indexnachtrag (XDG_DATA_HOME/...)
#   ~/.local/share/icons/hicolor/    the programs' symbol
# The account's own folders, as the programs' settings, their secret store
# and the workstation's set-up are the account's. run.sh calls it after the
# build. A running program keeps its files (each file is replaced whole).
# Prints the program folder.
set -euo pipefail
cd "$(dirname "$0")/.."
QUELLE=$PWD
. scripts/buildenv.sh
BUILD_DIR=${QZ_BUILD_DIR:-$QZ_DEFAULT_BUILD_DIR}
LISTE="$BUILD_DIR/programmdateien.txt"
if [ ! -f "$LISTE" ]; then
  echo "$LISTE fehlt: zuerst ./scripts/build.sh \$(./scripts/programme.sh) ausführen." >&2
  exit 1
fi

ORDNER="$HOME/.local/lib/quendra"
BIN="$HOME/.local/bin"
DATEN="${XDG_DATA_HOME:-$HOME/.local/share}"
ANWENDUNGEN="$DATEN/applications"
SYMBOLE="$DATEN/icons/hicolor/scalable/apps"
mkdir -p "$ORDNER" "$BIN" "$ANWENDUNGEN" "$SYMBOLE"

# a file replaced whole: a copy beside it, then renamed over the old one
ersetzen() {
  local quelle=$1 ziel=$2 modus=$3
  cp "$quelle" "$ziel.neu.$$"
  chmod "$modus" "$ziel.neu.$$"
  mv -f "$ziel.neu.$$" "$ziel"
}

while IFS= read -r datei; do
  [ -n "$datei" ] || continue
  if [ ! -f "$datei" ]; then
    echo "$datei fehlt: zuerst ./scripts/build.sh \$(./scripts/programme.sh) ausführen." >&2
    exit 1
  fi
  ersetzen "$datei" "$ORDNER/$(basename "$datei")" 755
done < "$LISTE"
for programm in $(./scripts/programme.sh); do
  ln -sfn "$ORDNER/$programm" "$BIN/$programm"
done
ersetzen "$QUELLE/apps/programmsymbol.svg" "$SYMBOLE/qzsoftware-quendra.svg" 644

# The desktop entries: the program file itself, nothing that builds or asks.
# A value of Exec is quoted as the desktop entry specification asks.
exec_wert() {
  printf '"%s"' "$(printf '%s' "$1" | sed -e 's/\\/\\\\\\\\/g' -e 's/["`$]/\\\\&/g')"
}
eintrag() {
  local datei=$1 programm=$2 name=$3 kommentar=$4 kategorien=$5
  cat > "$ANWENDUNGEN/$datei.neu.$$" <<EOF
[Desktop Entry]
Type=Application
Version=1.0
Name=$name
Comment=$kommentar
Exec=$(exec_wert "$ORDNER/$programm")
TryExec=$ORDNER/$programm
Icon=qzsoftware-quendra
Terminal=false
Categories=$kategorien
StartupWMClass=$programm
EOF
  mv -f "$ANWENDUNGEN/$datei.neu.$$" "$ANWENDUNGEN/$datei"
}
eintrag qzsoftware-quendra.desktop Quendra "Quendra" \
  "Kaufpreissammlung des Gutachterausschusses: Verträge erfassen, suchen und auswerten" "Office;"
eintrag qzsoftware-dbwart.desktop DBWart "DBWart" \
  "Verwaltung der Quendra-Datenbanken: Programmbenutzer, zentrale Einstellungen, Sicherung und Wartung" \
  "Office;Database;"
eintrag qzsoftware-indexnachtrag.desktop Indexnachtrag "Indexnachtrag" \
  "Baupreisindexreihen der Quendra-Datenbank auf den veröffentlichten Stand bringen" "Office;"

echo "$ORDNER"
