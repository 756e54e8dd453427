#!/usr/bin/env bash
# Builds the tests of the platform and core libraries with AddressSanitizer
# and UndefinedBehaviorSanitizer into ./build-asan and runs them. Only these
# test binaries (and what they link) are built, so CI stays short.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${QZ_ASAN_BUILD_DIR:-build-asan}
. scripts/buildenv.sh
JOBS=${QZ_JOBS:-$(nproc)}
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_CXX_COMPILER="$QZ_CXX" -DCMAKE_BUILD_TYPE=Debug -DQZ_SANITIZE=ON
fi
# the test binaries of platform/ and core/ as the build defines them
mapfile -t TARGETS < <(ninja -C "$BUILD_DIR" -t targets all | sed -n 's/^\(test_\(platform\|core\)_[a-z0-9_]*\): phony$/\1/p' | grep -v '_autogen')
if [ ${#TARGETS[@]} -eq 0 ]; then
  echo "sanitize.sh: keine Testprogramme gefunden" >&2
  exit 1
fi
# qzschema builds the template databases of the tests
cmake --build "$BUILD_DIR" --target qzschema "${TARGETS[@]}" -- -j"$JOBS"

# Leak reports are off: Qt's and the Firebird engine's caches that live until
# the process ends would drown the findings. Everything else stops the test.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen
cd "$BUILD_DIR"
LABELS=$(IFS='|'; echo "${TARGETS[*]}")
ctest --output-on-failure -j"$JOBS" -L "^(${LABELS})\$" "$@"
