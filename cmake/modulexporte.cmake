# What a program must give a module that it loads (cmake -P): the names the
# module needs from the program, so that the program keeps the objects that
# define them (EXTERN in an input linker script) and exports them (a
# dynamic list), and the module's vague definitions (inline functions and
# their statics, template members, type information), so that the module
# uses the program's copies of those the program has.
#   -DNM=<nm> -DMODUL=<module> -DSKRIPT=<linker script> -DLISTE=<dynamic list>
execute_process(COMMAND ${NM} -D --undefined-only ${MODUL} OUTPUT_VARIABLE fehlend COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${NM} -D --defined-only ${MODUL} OUTPUT_VARIABLE eigen COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" fehlend "${fehlend}")
string(REPLACE "\n" ";" eigen "${eigen}")
set(gebraucht)
set(vage)
# versioned names come from the system's libraries, which the module names
# itself; "w" are weak references that may stay empty
foreach(zeile IN LISTS fehlend)
  if(zeile MATCHES "^ *U ([^@ ]+)$")
    list(APPEND gebraucht ${CMAKE_MATCH_1})
  endif()
endforeach()
foreach(zeile IN LISTS eigen)
  if(zeile MATCHES "^[0-9a-f]+ [VWu] ([^@ ]+)$")
    list(APPEND vage ${CMAKE_MATCH_1})
  endif()
endforeach()
list(JOIN gebraucht "\n  " extern)
set(skript "/* made by cmake/modulexporte.cmake from ${MODUL} */\nEXTERN(\n  ${extern}\n)\n")
set(liste "{\n")
foreach(name IN LISTS gebraucht vage)
  string(APPEND liste "  \"${name}\";\n")
endforeach()
string(APPEND liste "};\n")
# written only when changed: the program is linked again only then
foreach(paar "SKRIPT;skript" "LISTE;liste")
  list(GET paar 0 datei)
  list(GET paar 1 inhalt)
  set(alt "")
  if(EXISTS ${${datei}})
    file(READ ${${datei}} alt)
  endif()
  if(NOT alt STREQUAL "${${inhalt}}")
    file(WRITE ${${datei}} "${${inhalt}}")
  endif()
endforeach()
