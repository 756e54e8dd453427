# Builds the template databases of the tests anew: ZIEL/vorlage_haupt.fdb and
# ZIEL/vorlage_nachschlag.fdb, through the schema tool QZSCHEMA. Test
# databases are thrown away after the test: their pages need not wait for
# the disk, so the templates go without forced writes where gfix is there.
# The templates hold no starter lists and no shipped reference figures: tests
# seed the lookup rows they need (the reference-data and list tests fill a
# copy themselves).
file(REMOVE_RECURSE ${ZIEL})
file(MAKE_DIRECTORY ${ZIEL})
set(ENV{ISC_USER} SYSDBA)
set(ENV{ISC_PASSWORD} "")
find_program(GFIX gfix)
foreach(art haupt nachschlag)
  set(datei ${ZIEL}/vorlage_${art}.tmp)
  execute_process(COMMAND ${QZSCHEMA} anlegen ${datei} ${art} ohne-referenzdaten RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "Die Testvorlage ${art} konnte nicht angelegt werden")
  endif()
  if(GFIX)
    execute_process(COMMAND ${GFIX} -write async ${datei} -user SYSDBA RESULT_VARIABLE rc)
  endif()
  file(RENAME ${datei} ${ZIEL}/vorlage_${art}.fdb)
endforeach()
