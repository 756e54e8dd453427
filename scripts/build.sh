#!/usr/bin/env bash
# Configures and builds the project into ./build (Ninja, ccache).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${QZ_BUILD_DIR:-build}
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/quendra-ccache}
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=${QZ_BUILD_TYPE:-RelWithDebInfo}
fi
cmake --build "$BUILD_DIR" -- -j"$(nproc)"
