#!/usr/bin/env bash
# run.sh builds the programs only: run in a copy of the start scripts with a
# cmake of our own first on PATH (it notes its arguments), the package step
# and the programs replaced by stand-ins; then the named targets, as the
# real build folder knows them, need nothing of the tests or benchmarks.
#   run_programmziele.sh <source folder> <build folder>
set -euo pipefail
QUELLE=$1
BAU=$2
ARBEIT=$(mktemp -d)
trap 'rm -rf "$ARBEIT"' EXIT
mkdir -p "$ARBEIT/scripts" "$ARBEIT/bin" "$ARBEIT/build/apps/qzschema" "$ARBEIT/build/apps/quendra"
cp "$QUELLE/run.sh" "$ARBEIT/"
cp "$QUELLE/scripts/build.sh" "$QUELLE/scripts/buildenv.sh" "$QUELLE/scripts/programme.sh" "$ARBEIT/scripts/"
printf '#!/bin/sh\nexit 0\n' > "$ARBEIT/scripts/deps.sh"
printf '#!/bin/sh\necho "$*" >> "%s/cmake.log"\n' "$ARBEIT" > "$ARBEIT/bin/cmake"
printf '#!/bin/sh\nexit 0\n' > "$ARBEIT/build/apps/qzschema/qzschema"
printf '#!/bin/sh\necho gestartet > "%s/quendra.log"\n' "$ARBEIT" > "$ARBEIT/build/apps/quendra/Quendra"
chmod +x "$ARBEIT/scripts/"*.sh "$ARBEIT/bin/cmake" "$ARBEIT/build/apps/qzschema/qzschema" \
  "$ARBEIT/build/apps/quendra/Quendra"
# a configured build folder whose stamp is newer than every header
touch "$ARBEIT/build/build.ninja" "$ARBEIT/build/.qz_build_stamp"
(cd "$ARBEIT" && PATH="$ARBEIT/bin:$PATH" QZ_BUILD_DIR=build QZ_SANITIZE=0 ./run.sh)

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
# shellcheck disable=SC2086
FREMD=$(ninja -C "$BAU" -t inputs $ZIELE | grep -E '^(tests|bench)/|gtest|gmock|benchmark' || true)
if [ -n "$FREMD" ]; then
  echo "Die Programme brauchen Teile der Tests:" >&2
  echo "$FREMD" | head -20 >&2
  fehler=1
fi
exit $fehler
