#!/usr/bin/env bash
# Configures and builds the project into ./build (Ninja, ccache).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${QZ_BUILD_DIR:-build}
. scripts/buildenv.sh
JOBS=${QZ_JOBS:-$(nproc)}
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_CXX_COMPILER="$QZ_CXX" -DCMAKE_BUILD_TYPE=${QZ_BUILD_TYPE:-RelWithDebInfo}
fi
# A header that appeared since the last build is not seen by the moc step
# of its library until that step runs again: make it run.
STAMP="$BUILD_DIR/.qz_build_stamp"
if [ ! -f "$STAMP" ] || [ -n "$(find . -path "./$BUILD_DIR" -prune -o -path './build*' -prune -o -name '*.h' -newer "$STAMP" -print -quit)" ]; then
  cmake -S . -B "$BUILD_DIR" >/dev/null
  find "$BUILD_DIR" -path '*_autogen/timestamp' -delete
fi
# the stamp marks the start of this build, so that headers written while it
# runs count as new next time
touch "$STAMP.next"
cmake --build "$BUILD_DIR" -- -j"$JOBS"
mv "$STAMP.next" "$STAMP"
