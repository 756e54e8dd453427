#!/usr/bin/env bash
# Configures and builds the project into ./build (Ninja, ccache).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${QZ_BUILD_DIR:-build}
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/quendra-ccache}
# paths below the source folder count relative (a build folder moved with
# its sources keeps its cache; other clones differ in their precompiled
# headers and compile afresh)
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
# the precompiled headers are only cached when ccache may ignore their
# defines and time stamps
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
JOBS=${QZ_JOBS:-$(nproc)}
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=${QZ_BUILD_TYPE:-RelWithDebInfo}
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
