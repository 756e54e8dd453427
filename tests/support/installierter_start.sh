#!/usr/bin/env bash
# A clerk's start of the installed programs builds nothing and needs no root:
# the programs of the build folder installed into a fresh home as run.sh
# installs them (scripts/installieren.sh), then each desktop entry's command
# run as the desktop runs it, with stand-ins first on PATH for every tool of
# a build, of the packages and of root (each notes that it was called). A
# library loaded into the programs (bench/startmessung.cpp) closes the first
# window once it shows, so that each program ends the ordinary way.
#   installierter_start.sh <source folder> <build folder> <startmessung module>
set -euo pipefail
QUELLE=$1
BAU=$(cd "$2" && pwd)
MESSUNG=$3
ARBEIT=$(mktemp -d)
trap 'rm -rf "$ARBEIT"' EXIT
HEIM="$ARBEIT/home"
mkdir -p "$HEIM" "$ARBEIT/bin" "$ARBEIT/run"
chmod 700 "$ARBEIT/run"
PROTOKOLL="$ARBEIT/aufrufe.log"
for werkzeug in sudo su pkexec apt-get apt dpkg cmake ninja make ccache clang++ c++ g++ ld.lld; do
  printf '#!/bin/sh\necho "%s $*" >> "%s"\nexit 1\n' "$werkzeug" "$PROTOKOLL" > "$ARBEIT/bin/$werkzeug"
  chmod +x "$ARBEIT/bin/$werkzeug"
done
# a fresh account: its home and nothing else of the caller's places
konto() {
  env -u QZ_CONFIG_DIR -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_STATE_HOME \
    -u ISC_USER -u ISC_PASSWORD -u QZ_ERSTER_BENUTZER -u QZ_ERSTES_PASSWORT \
    HOME="$HEIM" XDG_RUNTIME_DIR="$ARBEIT/run" PATH="$ARBEIT/bin:/usr/bin:/bin" QZ_KEYRING=0 "$@"
}
fehler=0

# the installation as run.sh makes it
ORDNER=$(cd "$QUELLE" && konto env QZ_BUILD_DIR="$BAU" QZ_SANITIZE=0 ./scripts/installieren.sh)
if [ "$ORDNER" != "$HEIM/.local/lib/quendra" ]; then
  echo "installieren.sh installiert nach \"$ORDNER\", nicht nach ~/.local/lib/quendra" >&2
  exit 1
fi
# every program and module of the build's list lies beside the programs
while IFS= read -r datei; do
  if ! cmp -s "$datei" "$ORDNER/$(basename "$datei")"; then
    echo "$(basename "$datei") fehlt im Programmordner" >&2
    fehler=1
  fi
done < "$BAU/programmdateien.txt"
for programm in $("$QUELLE/scripts/programme.sh"); do
  if [ "$(readlink -f "$HEIM/.local/bin/$programm")" != "$ORDNER/$programm" ]; then
    echo "~/.local/bin/$programm führt nicht zum installierten Programm" >&2
    fehler=1
  fi
done

# the databases of the account, as the set-up makes them (run.sh)
konto "$ORDNER/qzschema" einrichten > "$ARBEIT/einrichten.log" 2>&1 || {
  echo "qzschema einrichten scheitert:" >&2
  cat "$ARBEIT/einrichten.log" >&2
  exit 1
}

# each desktop entry: its command is the installed program itself
for eintrag in quendra:Quendra:TAnmeldungF dbwart:DBWart:QWidget indexnachtrag:Indexnachtrag:QWidget; do
  IFS=: read -r datei programm fenster <<< "$eintrag"
  STARTER="$HEIM/.local/share/applications/qzsoftware-$datei.desktop"
  if [ ! -f "$STARTER" ]; then
    echo "Der Starter $STARTER fehlt" >&2
    fehler=1
    continue
  fi
  BEFEHL=$(sed -n 's/^Exec=//p' "$STARTER")
  if [ "$BEFEHL" != "\"$ORDNER/$programm\"" ]; then
    echo "Der Starter von $programm startet \"$BEFEHL\", nicht das installierte Programm" >&2
    fehler=1
    continue
  fi
  if ! head -c 4 "$ORDNER/$programm" | grep -q 'ELF'; then
    echo "$programm ist kein Programm, sondern ein Skript" >&2
    fehler=1
  fi
  rm -f "$ARBEIT/meldung"
  # the library goes into the program alone, not into timeout (a sanitized
  # build's library needs the program's sanitizer runtime)
  if ! konto env QT_QPA_PLATFORM=offscreen QZ_STARTFENSTER="$fenster" \
         QZ_STARTMELDUNG="$ARBEIT/meldung" QZ_STARTZEIT=0 timeout 120 env LD_PRELOAD="$MESSUNG" "$ORDNER/$programm" \
         > "$ARBEIT/$programm.log" 2>&1 < /dev/null; then
    echo "$programm endet nicht wie erwartet:" >&2
    cat "$ARBEIT/$programm.log" >&2
    fehler=1
  fi
  if [ ! -f "$ARBEIT/meldung" ]; then
    echo "$programm zeigt kein Fenster ($fenster):" >&2
    cat "$ARBEIT/$programm.log" >&2
    fehler=1
  fi
done

if [ -s "$PROTOKOLL" ]; then
  echo "Der Start rief Werkzeuge eines Baus, der Pakete oder von root auf:" >&2
  cat "$PROTOKOLL" >&2
  fehler=1
fi
exit $fehler
