# Settings shared by scripts/build.sh and test.sh (sourced from the source
# folder).

export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/quendra-ccache}
# paths below the source folder count relative (a build folder moved with
# its sources keeps its cache; other clones differ in their precompiled
# headers and compile afresh)
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
# the precompiled headers are only cached when ccache may ignore their
# defines and time stamps
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}

# The compiler of a new build folder: clang, which needs far less processor
# time for this project than gcc. gcc maps its whole precompiled header into
# every compilation, clang reads of its much smaller one only what a source
# uses. QZ_CXX names another compiler (e.g. QZ_CXX=g++).
QZ_CXX=${QZ_CXX:-$(command -v clang++ || command -v c++)}

# QZ_SANITIZE=1: the build with AddressSanitizer and UndefinedBehaviorSanitizer
# in a folder of its own (build-asan/), unoptimised with line tables. Its
# programs run with these options, also while the build lists the tests.
# Leak reports are off: Qt's and the Firebird engine's caches that live until
# the process ends would drown the findings. Everything else stops the program.
if [ "${QZ_SANITIZE:-0}" = 1 ]; then
  QZ_DEFAULT_BUILD_DIR=build-asan
  QZ_CMAKE_OPTIONS=(-DCMAKE_BUILD_TYPE=Debug -DQZ_SANITIZE=ON)
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
else
  QZ_DEFAULT_BUILD_DIR=build
  QZ_CMAKE_OPTIONS=(-DCMAKE_BUILD_TYPE=${QZ_BUILD_TYPE:-RelWithDebInfo})
fi
