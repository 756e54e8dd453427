#!/usr/bin/env bash
# Takes the pictures for the README at the notebook size 1366x768: starts
# Quendra on a virtual X display (Xvfb) against a fresh, temporary
# configuration and an example database (as ./run.sh --beispiel makes it:
# invented contracts and the example committee's settings), logs in
# unattended from the command line, saves the main window, spread over the
# screen as a window manager maximises it, as doc/hauptfenster.png (or the
# file given) and ends the program; then the layout check (tests/layout)
# shows its windows on a 1366x768 screen and saves each as
# doc/fenster/<window>.png. Builds nothing: run ./scripts/build.sh first.
#   scripts/screenshot.sh [--neu] [file]   --neu: a new installation's empty
#                                          database instead of the example
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${QZ_BUILD_DIR:-build}
BEISPIEL=1
if [ "${1:-}" = "--neu" ]; then
  BEISPIEL=0
  shift
fi
ZIEL=${1:-doc/hauptfenster.png}
QUENDRA="$BUILD_DIR/apps/quendra/Quendra"
QZSCHEMA="$BUILD_DIR/apps/qzschema/qzschema"
for b in "$QUENDRA" "$QZSCHEMA"; do
  if [ ! -x "$b" ]; then
    echo "$b fehlt: zuerst ./scripts/build.sh ausführen." >&2
    exit 1
  fi
done

# the virtual display and the picture tools, only for this script
as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}
missing=()
command -v Xvfb >/dev/null || missing+=(xvfb)
command -v xwd >/dev/null || missing+=(x11-apps)
command -v xwininfo >/dev/null || missing+=(x11-utils)
command -v xdotool >/dev/null || missing+=(xdotool)
[ -x /usr/bin/convert ] || missing+=(imagemagick)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installiere: ${missing[*]}"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

TMP=$(mktemp -d)
XPID=""
QPID=""
aufraeumen() {
  [ -n "$QPID" ] && kill "$QPID" 2>/dev/null && wait "$QPID" 2>/dev/null || true
  [ -n "$XPID" ] && kill "$XPID" 2>/dev/null && wait "$XPID" 2>/dev/null || true
  rm -rf "$TMP"
}
trap aufraeumen EXIT

# a configuration and databases of their own, away from the user's
mkdir -p "$TMP/config" "$TMP/data" "$TMP/cache" "$TMP/run"
chmod 700 "$TMP/run"
export QZ_CONFIG_DIR="$TMP/config" XDG_CONFIG_HOME="$TMP/config" XDG_DATA_HOME="$TMP/data" \
  XDG_CACHE_HOME="$TMP/cache" XDG_RUNTIME_DIR="$TMP/run"
export QZ_ERSTER_BENUTZER=Verwalter QZ_ERSTES_PASSWORT=quendra
if [ "$BEISPIEL" = 1 ]; then
  # where the settings look for the databases, as ./run.sh --beispiel makes them
  DATENBANKEN="$TMP/data/QZSoftware/Quendra/Datenbanken"
  mkdir -p "$DATENBANKEN"
  "$QZSCHEMA" beispiel "$DATENBANKEN/quendra.gdb" 2000 >"$TMP/beispiel.log" 2>&1 \
    || { cat "$TMP/beispiel.log" >&2; exit 1; }
  "$QZSCHEMA" beispieleinstellungen >>"$TMP/beispiel.log" 2>&1 || { cat "$TMP/beispiel.log" >&2; exit 1; }
fi
"$QZSCHEMA" einrichten >"$TMP/einrichten.log" 2>&1 || { cat "$TMP/einrichten.log" >&2; exit 1; }

# a free display number (QZ_DISPLAY: the first one tried)
NR=${QZ_DISPLAY:-90}
while [ -e "/tmp/.X11-unix/X$NR" ] || [ -e "/tmp/.X$NR-lock" ]; do NR=$((NR + 1)); done
Xvfb ":$NR" -screen 0 1366x768x24 -nolisten tcp >"$TMP/xvfb.log" 2>&1 &
XPID=$!
export DISPLAY=":$NR" QT_QPA_PLATFORM=xcb
for _ in $(seq 50); do
  xwininfo -root >/dev/null 2>&1 && break
  sleep 0.2
done
xwininfo -root >/dev/null 2>&1 || { echo "Xvfb startet nicht:" >&2; cat "$TMP/xvfb.log" >&2; exit 1; }

# the password from a file only the user reads: it shows in no process list
PASSWORTDATEI="$TMP/run/passwort"
(umask 077 && printf '%s\n' "$QZ_ERSTES_PASSWORT" >"$PASSWORTDATEI")
"$QUENDRA" "\\WE_BENUTZER:$QZ_ERSTER_BENUTZER" "\\WE_PASSWORTDATEI:$PASSWORTDATEI" >"$TMP/quendra.log" 2>&1 &
QPID=$!

# the main window: the top-level window whose title ends in "- Version …"
FENSTER=""
for _ in $(seq 120); do
  FENSTER=$(xwininfo -root -tree 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) "[^"]* - Version [^"]*".*/\1/p' | head -1)
  [ -n "$FENSTER" ] && break
  kill -0 "$QPID" 2>/dev/null || { echo "Quendra endete vorzeitig:" >&2; cat "$TMP/quendra.log" >&2; exit 1; }
  sleep 0.5
done
[ -n "$FENSTER" ] || { echo "Das Hauptfenster erschien nicht." >&2; cat "$TMP/quendra.log" >&2; exit 1; }
# Xvfb has no window manager to maximise the main window as the program
# asks: it is spread over the screen as one would
xdotool windowmove "$FENSTER" 0 0 windowsize "$FENSTER" 1366 768 2>/dev/null || true
# the start-up steps after login and the first painting
sleep 4
# the unattended login asks for a contract hand-over, which this
# installation lacks: its message is confirmed with Enter
for _ in $(seq 10); do
  BOX=$(xdotool search --name '^(Information|Warnung|Fehler)$' 2>/dev/null | head -1 || true)
  [ -z "$BOX" ] && break
  xdotool windowfocus --sync "$BOX" key Return 2>/dev/null || true
  sleep 1
done

# A picture of one window: xwd -id. A picture of the whole screen: import
# -window root (ImageMagick), not xwd -root: Qt gives its windows a colormap
# of their own, and xwd -root then assembles the picture window by window,
# which shows every window that lies over another window of the program
# (a dialog over the main window) black, although the screen shows it right.
mkdir -p "$(dirname "$ZIEL")"
xwd -silent -id "$FENSTER" -out "$TMP/hauptfenster.xwd"
/usr/bin/convert "xwd:$TMP/hauptfenster.xwd" "png:$ZIEL"
echo "Bild: $ZIEL"

# the ordinary end: the termination signal closes the windows
kill -TERM "$QPID"
for _ in $(seq 40); do
  kill -0 "$QPID" 2>/dev/null || break
  sleep 0.25
done
if kill -0 "$QPID" 2>/dev/null; then
  echo "Quendra endete nicht auf SIGTERM." >&2
  exit 1
fi
wait "$QPID" 2>/dev/null || true
QPID=""

# the windows of the layout check, each on the 1366x768 screen
PRUEFUNG="$BUILD_DIR/tests/test_layout"
if [ -x "$PRUEFUNG" ]; then
  rm -rf doc/fenster
  VORLAGEN=()
  [ -d "$BUILD_DIR/testvorlagen" ] && VORLAGEN=(QZ_TEST_VORLAGEN="$PWD/$BUILD_DIR/testvorlagen")
  (env -u DISPLAY -u QT_QPA_PLATFORM QZ_LAYOUT_BILDER="$PWD/doc/fenster" "${VORLAGEN[@]}" \
    "$PRUEFUNG" --gtest_filter='*ensterlayout.*' >"$TMP/layout.log" 2>&1) \
    || { echo "Die Layoutprüfung meldet Fehler (die Bilder sind trotzdem gespeichert):" >&2; grep -v '^\[' "$TMP/layout.log" >&2 || true; }
  echo "Bilder: doc/fenster/"
fi
