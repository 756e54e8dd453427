# The delivered field catalogue is written by scripts/feldkatalog.py from its
# own tables and the schema; the committed lists are what a new database
# gets. Runs the script into a folder of its own and fails on every list
# that differs from the committed one, and on a committed list the script
# no longer writes.
#
#   cmake -DQUELLEN=<source folder> -DZIEL=<empty folder> [-DPYTHON=<python3>] -P tests/schema/feldkatalog.cmake

cmake_minimum_required(VERSION 3.20)

if(NOT QUELLEN)
  get_filename_component(QUELLEN "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)
endif()
if(NOT ZIEL)
  message(FATAL_ERROR "ZIEL (the folder the script writes into) is not set")
endif()
if(NOT PYTHON)
  find_program(PYTHON python3 REQUIRED)
endif()
set(listen "${QUELLEN}/schema/data/listen/haupt")

file(REMOVE_RECURSE "${ZIEL}")
file(MAKE_DIRECTORY "${ZIEL}")
execute_process(COMMAND "${PYTHON}" scripts/feldkatalog.py "${ZIEL}" WORKING_DIRECTORY "${QUELLEN}"
                RESULT_VARIABLE ergebnis OUTPUT_VARIABLE ausgabe ERROR_VARIABLE fehler)
if(NOT ergebnis EQUAL 0)
  message(FATAL_ERROR "scripts/feldkatalog.py failed (${ergebnis}):\n${ausgabe}${fehler}")
endif()

file(GLOB geschrieben RELATIVE "${ZIEL}" "${ZIEL}/*.csv")
file(GLOB eingecheckt RELATIVE "${listen}" "${listen}/N_FELDAUSWAHL_*.csv")
if(NOT geschrieben)
  message(FATAL_ERROR "scripts/feldkatalog.py wrote no list into ${ZIEL}")
endif()
set(abweichend)
foreach(datei ${geschrieben})
  if(NOT EXISTS "${listen}/${datei}")
    list(APPEND abweichend "${datei} (not committed)")
    continue()
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${ZIEL}/${datei}" "${listen}/${datei}"
                  RESULT_VARIABLE anders)
  if(NOT anders EQUAL 0)
    execute_process(COMMAND diff -u "${listen}/${datei}" "${ZIEL}/${datei}" OUTPUT_VARIABLE unterschied)
    list(APPEND abweichend "${datei}:\n${unterschied}")
  endif()
endforeach()
foreach(datei ${eingecheckt})
  if(NOT datei IN_LIST geschrieben)
    list(APPEND abweichend "${datei} (committed, but the script no longer writes it)")
  endif()
endforeach()
if(abweichend)
  list(JOIN abweichend "\n" text)
  message(FATAL_ERROR "the committed field lists differ from what scripts/feldkatalog.py writes "
                      "(run it from the project root and commit its lists):\n${text}")
endif()
list(LENGTH geschrieben anzahl)
message(STATUS "${anzahl} field lists as scripts/feldkatalog.py writes them")
