# Writes a C++ table of the rows of a published-figures CSV (UTF-8, ";",
# header line, the last column "quelle" left out) for compiling in:
#   cmake -DCSV=<file> -DOUT=<file.inc> -P csv_tabelle.cmake
# Each row becomes { "cell", "cell", ... }, every cell a (UTF-8) string
# literal; the code that includes the file reads the numbers from them.
file(READ "${CSV}" inhalt)
string(REPLACE "\r" "" inhalt "${inhalt}")
string(REPLACE ";" "|" inhalt "${inhalt}")
string(REPLACE "\n" ";" zeilen "${inhalt}")
get_filename_component(name "${CSV}" NAME)
set(text "// Generated from schema/data/${name} by cmake/csv_tabelle.cmake; do not edit.\n")
set(erste TRUE)
foreach(zeile IN LISTS zeilen)
  if(zeile STREQUAL "")
    continue()
  endif()
  if(erste)
    set(erste FALSE)
    continue()
  endif()
  # the source column is quoted and last: cut it off
  string(FIND "${zeile}" "\"" q)
  if(q GREATER -1)
    string(SUBSTRING "${zeile}" 0 ${q} zeile)
  endif()
  string(REGEX REPLACE "\\|$" "" zeile "${zeile}")
  string(REPLACE "|" "\", \"" zeile "${zeile}")
  string(APPEND text "{\"${zeile}\"},\n")
endforeach()
file(WRITE "${OUT}.tmp" "${text}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${OUT}.tmp" "${OUT}")
file(REMOVE "${OUT}.tmp")
