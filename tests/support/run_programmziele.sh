#!/usr/bin/env bash
# run.sh builds the programs only: run in a copy of the start scripts with a
# cmake of our own first on PATH (it notes its arguments), the package step
# and the programs replaced by stand-ins, in a home of its own; then the
# named targets, as the real build folder knows them, need nothing of the
# tests or benchmarks. It starts Quendra as installed for the account.
#   run_programmziele.sh <source folder> <build folder>
set -euo pipefail
QUELLE=$1
BAU=$2
ARBEIT=$(mktemp -d)
trap 'rm -rf "$ARBEIT"' EXIT
mkdir -p "$ARBEIT/scripts" "$ARBEIT/bin" "$ARBEIT/build/apps/qzschema" "$ARBEIT/build/apps/quendra" "$ARBEIT/home" \
  "$ARBEIT/apps"
cp "$QUELLE/run.sh" "$ARBEIT/"
cp "$QUELLE/scripts/build.sh" "$QUELLE/scripts/buildenv.sh" "$QUELLE/scripts/programme.sh" \
  "$QUELLE/scripts/installieren.sh" "$ARBEIT/scripts/"
cp "$QUELLE/apps/programmsymbol.svg" "$ARBEIT/apps/"
printf '#!/bin/sh\nexit 0\n' > "$ARBEIT/scripts/deps.sh"
printf '#!/bin/sh\necho "$*" >> "%s/cmake.log"\n' "$ARBEIT" > "$ARBEIT/bin/cmake"
printf '#!/bin/sh\nexit 0\n' > "$ARBEIT/build/apps/qzschema/qzschema"
printf '#!/bin/sh\necho gestartet > "%s/quendra.log"\n' "$ARBEIT" > "$ARBEIT/build/apps/quendra/Quendra"
chmod +x "$ARBEIT/scripts/"*.sh "$ARBEIT/bin/cmake" "$ARBEIT/build/apps/qzschema/qzschema" \
  "$ARBEIT/build/apps/quendra/Quendra"
# a configured build folder whose stamp is newer than every header, with
# the list of the program files the build writes
printf '%s\n' "$ARBEIT/build/apps/quendra/Quendra" "$ARBEIT/build/apps/qzschema/qzschema" \
  > "$ARBEIT/build/programmdateien.txt"
touch "$ARBEIT/build/build.ninja" "$ARBEIT/build/.qz_build_stamp"
(cd "$ARBEIT" && env -u XDG_DATA_HOME HOME="$ARBEIT/home" PATH="$ARBEIT/bin:$PATH" QZ_BUILD_DIR=build \
  QZ_SANITIZE=0 CCACHE_DIR="$ARBEIT/ccache" ./run.sh)

fehler=0
ZIELE=$("$QUELLE/scripts/programme.sh" | tr '\n' ' ')
ERWARTET="--build build --target ${ZIELE% } -- -j"
if ! grep -q -- "^$ERWARTET" "$ARBEIT/cmake.log"; then
  echo "run.sh baut nicht nur die Programme: $(cat "$ARBEIT/cmake.log")" >&2
  fehler=1
fi
if [ "$(grep -c -- '--build' "$ARBEIT/cmake.log")" != 1 ]; then
  echo "run.sh baut mehr als einmal: $(cat "$ARBEIT/cmake.log")" >&2
  fehler=1
fi
if [ ! -f "$ARBEIT/quendra.log" ]; then
  echo "run.sh startet Quendra nicht" >&2
  fehler=1
fi
for eintrag in quendra dbwart indexnachtrag; do
  if [ ! -f "$ARBEIT/home/.local/share/applications/qzsoftware-$eintrag.desktop" ]; then
    echo "run.sh installiert den Starter qzsoftware-$eintrag.desktop nicht" >&2
    fehler=1
  fi
done
if [ ! -x "$ARBEIT/home/.local/lib/quendra/Quendra" ] || [ ! -L "$ARBEIT/home/.local/bin/Quendra" ]; then
  echo "run.sh installiert Quendra nicht in ~/.local" >&2
  fehler=1
fi
# shellcheck disable=SC2086
FREMD=$(ninja -C "$BAU" -t inputs $ZIELE | grep -E '^(tests|bench)/|gtest|gmock|benchmark' || true)
if [ -n "$FREMD" ]; then
  echo "Die Programme brauchen Teile der Tests:" >&2
  echo "$FREMD" | head -20 >&2
  fehler=1
fi
exit $fehler
