#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into
# ./build-asan and runs every test there (as CI does); arguments go to CTest,
# e.g. scripts/sanitize.sh -R '^test_core_'.
set -euo pipefail
cd "$(dirname "$0")/.."
QZ_SANITIZE=1 exec ./test.sh "$@"
