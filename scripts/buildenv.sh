# Settings shared by scripts/build.sh and scripts/sanitize.sh (sourced from
# the source folder).

export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/quendra-ccache}
# paths below the source folder count relative (a build folder moved with
# its sources keeps its cache; other clones differ in their precompiled
# headers and compile afresh)
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
# the precompiled headers are only cached when ccache may ignore their
# defines and time stamps
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}

# The compiler of a new build folder: clang needs well under half of gcc's
# processor time for this project. gcc maps its whole precompiled header
# (about 150 MB) into every compilation, clang reads of its much smaller one
# only what a source uses. QZ_CXX names another compiler (e.g. QZ_CXX=g++).
QZ_CXX=${QZ_CXX:-$(command -v clang++ || command -v c++)}
