# Builds the template databases of the tests anew: ZIEL/vorlage_haupt.fdb and
# ZIEL/vorlage_nachschlag.fdb, through the schema tool QZSCHEMA.
file(REMOVE_RECURSE ${ZIEL})
file(MAKE_DIRECTORY ${ZIEL})
set(ENV{ISC_USER} SYSDBA)
set(ENV{ISC_PASSWORD} "")
foreach(art haupt nachschlag)
  execute_process(COMMAND ${QZSCHEMA} anlegen ${ZIEL}/vorlage_${art}.tmp ${art} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "Die Testvorlage ${art} konnte nicht angelegt werden")
  endif()
  file(RENAME ${ZIEL}/vorlage_${art}.tmp ${ZIEL}/vorlage_${art}.fdb)
endforeach()
