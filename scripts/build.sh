#!/usr/bin/env bash
# Configures and builds the project into ./build (Ninja, ccache); with
# QZ_SANITIZE=1 into ./build-asan under AddressSanitizer and UBSan.
# Without arguments everything is built (programs, tests, benchmarks); the
# arguments name the targets to build instead (run.sh: the programs only).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/buildenv.sh
BUILD_DIR=${QZ_BUILD_DIR:-$QZ_DEFAULT_BUILD_DIR}
JOBS=${QZ_JOBS:-$(nproc)}
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_CXX_COMPILER="$QZ_CXX" "${QZ_CMAKE_OPTIONS[@]}"
fi
# A header that appeared since the last build is not seen by the moc step
# of its library until that step runs again: make it run.
STAMP="$BUILD_DIR/.qz_build_stamp"
if [ ! -f "$STAMP" ] || [ -n "$(find . -path "./$BUILD_DIR" -prune -o \( -path './build' -o -path './build-*' \) -prune -o -name '*.h' -newer "$STAMP" -print -quit)" ]; then
  cmake -S . -B "$BUILD_DIR" >/dev/null
  find "$BUILD_DIR" -path '*_autogen/timestamp' -delete
fi
# the stamp marks the start of this build, so that headers written while it
# runs count as new next time
touch "$STAMP.next"
if [ $# -gt 0 ]; then
  cmake --build "$BUILD_DIR" --target "$@" -- -j"$JOBS"
else
  cmake --build "$BUILD_DIR" -- -j"$JOBS"
fi
mv "$STAMP.next" "$STAMP"
