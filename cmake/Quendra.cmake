# Common building blocks of the project's CMake files.
#
# Every subsystem folder builds two libraries: qz_<name> with the logic
# (all *.cpp of the folder, Qt Core/Xml only) and qz_<name>_ui with its
# windows and controls (the *.cpp of its ui/ subfolder, Qt Widgets).
#
# They are static, so that a program carries only the objects it uses. The
# sanitized build (QZ_SANITIZE) links them as shared libraries instead:
# instrumented and unoptimised, a static copy of what it uses in every test
# program would fill many times the disk of one shared copy.
if(QZ_SANITIZE)
  set(QZ_BIBLIOTHEKSART SHARED)
else()
  set(QZ_BIBLIOTHEKSART STATIC)
endif()

# qz_bibliothek(<target> sources...): a library of the project, of the
# build's kind (QZ_BIBLIOTHEKSART)
function(qz_bibliothek target)
  add_library(${target} ${QZ_BIBLIOTHEKSART} ${ARGN})
  # (no <target>_EXPORTS define: the objects stay those of the static build)
  set_target_properties(${target} PROPERTIES DEFINE_SYMBOL "")
endfunction()

set(QZ_PCH_LOGIC ${CMAKE_SOURCE_DIR}/cmake/pch_logic.h)
set(QZ_PCH_UI ${CMAKE_SOURCE_DIR}/cmake/pch_ui.h)

# Donor targets whose precompiled headers every library reuses.
add_library(qz_pch_logic STATIC ${CMAKE_SOURCE_DIR}/cmake/pch_dummy.cpp)
target_link_libraries(qz_pch_logic PUBLIC Qt6::Core Qt6::Xml)
target_include_directories(qz_pch_logic PUBLIC ${CMAKE_SOURCE_DIR})
target_precompile_headers(qz_pch_logic PRIVATE ${QZ_PCH_LOGIC})

add_library(qz_pch_ui STATIC ${CMAKE_SOURCE_DIR}/cmake/pch_dummy.cpp)
target_link_libraries(qz_pch_ui PUBLIC Qt6::Core Qt6::Xml Qt6::Widgets Qt6::PrintSupport)
target_include_directories(qz_pch_ui PUBLIC ${CMAKE_SOURCE_DIR})
target_precompile_headers(qz_pch_ui PRIVATE ${QZ_PCH_UI})

# qz_diagrammteile_nennen(<target> <libs...>): <target> refers to the parts
# drawn with Qt Charts (apps/quendra/diagrammteil.h), which the main program
# loads as a module at their first use and stands in for until then. The
# static build links them to <target>: a program takes their objects where it
# has no stand-ins of its own. As shared libraries (the sanitized build) they
# would bring themselves and Qt Charts into the main program's start: there
# the tests link them (qz_test), the main program only its stand-ins.
function(qz_diagrammteile_nennen target)
  if(NOT QZ_SANITIZE)
    target_link_libraries(${target} PUBLIC ${ARGN})
  endif()
endfunction()

# qz_logic_library(<target> [DEPENDS libs...] [SOURCES extra...])
function(qz_logic_library target)
  cmake_parse_arguments(ARG "" "" "DEPENDS;SOURCES" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  qz_bibliothek(${target} ${srcs} ${ARG_SOURCES})
  target_link_libraries(${target} PUBLIC Qt6::Core Qt6::Xml ${ARG_DEPENDS})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_precompile_headers(${target} REUSE_FROM qz_pch_logic)
endfunction()

# qz_ui_library(<target> [DEPENDS libs...] [OHNE files...]) over the ui/
# subfolder, without the files named in OHNE (relative to it)
function(qz_ui_library target)
  cmake_parse_arguments(ARG "" "" "DEPENDS;SOURCES;OHNE" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.ui ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.qrc)
  foreach(datei IN LISTS ARG_OHNE)
    list(REMOVE_ITEM srcs ${CMAKE_CURRENT_SOURCE_DIR}/ui/${datei})
  endforeach()
  qz_bibliothek(${target} ${srcs} ${ARG_SOURCES})
  target_link_libraries(${target} PUBLIC Qt6::Core Qt6::Xml Qt6::Widgets Qt6::PrintSupport ${ARG_DEPENDS})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_precompile_headers(${target} REUSE_FROM qz_pch_ui)
endfunction()

# qz_modul_nutzen(<target> <module> <DEFINE>): <target> loads <module> at its
# first use and finds it where the build put it (the define names the file),
# so the module is built first.
function(qz_modul_nutzen target modul definition)
  target_compile_definitions(${target} PRIVATE ${definition}="$<TARGET_FILE:${modul}>")
  add_dependencies(${target} ${modul})
  # installed beside the programs (qz_programmdateien)
  set_property(GLOBAL APPEND PROPERTY QZ_PROGRAMMMODULE ${modul})
endfunction()

# qz_programmdateien(<file>): writes the files of the installed programs, one
# a line, into <file>: the programs of scripts/programme.sh and the modules
# they load beside them (scripts/installieren.sh copies them).
function(qz_programmdateien datei)
  execute_process(COMMAND ${CMAKE_SOURCE_DIR}/scripts/programme.sh OUTPUT_VARIABLE programme
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                                                             ${CMAKE_SOURCE_DIR}/scripts/programme.sh)
  string(REPLACE "\n" ";" programme "${programme}")
  get_property(module GLOBAL PROPERTY QZ_PROGRAMMMODULE)
  list(REMOVE_DUPLICATES module)
  set(inhalt)
  foreach(ziel IN LISTS programme module)
    string(APPEND inhalt "$<TARGET_FILE:${ziel}>\n")
  endforeach()
  file(GENERATE OUTPUT ${datei} CONTENT "${inhalt}")
endfunction()

# qz_test_arten(<out> <sources...>): the kinds of a test program, read from
# its sources and the test headers they include (not those of tests/support):
#   db      it uses a test database (the fixture's templates, a copy of them);
#   server  it talks to the test server;
#   gui     it shows windows or controls;
#   unit    none of these (pure logic, quick).
# They become the program's CTest labels, so that `ctest -L db` runs a kind.
function(qz_test_arten out)
  set(offen ${ARGN})
  set(gesehen)
  set(text)
  set(hilfen)
  while(offen)
    list(POP_FRONT offen datei)
    if(datei IN_LIST gesehen)
      continue()
    endif()
    list(APPEND gesehen ${datei})
    if(datei MATCHES "/tests/support/([^/]+)$")
      list(APPEND hilfen ${CMAKE_MATCH_1})
      continue()
    endif()
    if(NOT EXISTS ${datei} OR NOT datei MATCHES "\\.(cpp|h)$")
      continue()
    endif()
    file(READ ${datei} inhalt)
    string(APPEND text "${inhalt}")
    string(REGEX MATCHALL "#include \"tests/[^\"]+\"" includes "${inhalt}")
    foreach(i IN LISTS includes)
      string(REGEX REPLACE "#include \"(tests/[^\"]+)\"" "${CMAKE_SOURCE_DIR}/\\1" i "${i}")
      list(APPEND offen ${i})
    endforeach()
  endwhile()
  set(arten)
  if("testdatabase.h" IN_LIST hilfen OR "vertragsdatenbank.h" IN_LIST hilfen
     OR text MATCHES "TestDatabase|templateDatabase\\(")
    list(APPEND arten db)
  endif()
  if(text MATCHES "testServer(Host|Password)\\(|QZ_TEST_SERVER")
    list(APPEND arten server)
  endif()
  if("programmfenster.h" IN_LIST hilfen OR text MATCHES "#include \"[a-z]+/([a-z_]+/)*ui/"
     OR text MATCHES "#include <Q(Widget|Dialog|MainWindow|PushButton|LineEdit|ComboBox|TableView|TreeView|Label|CheckBox|Menu|AbstractButton|AbstractItemView|Application|TabWidget|SpinBox|ToolButton|Action|GroupBox|RadioButton)>"
     OR text MATCHES "QTest::(mouse|key)")
    list(APPEND arten gui)
  endif()
  if(NOT arten)
    set(arten unit)
  endif()
  set(${out} ${arten} PARENT_SCOPE)
endfunction()

# qz_test(<name> SOURCES ... DEPENDS ...): one GoogleTest binary, run by CTest.
# Called from the tests.cmake files that tests/CMakeLists.txt includes;
# sources are relative to the calling file.
#
# Every entry runs under the clerks' locale, de_DE.UTF-8 (scripts/deps.sh
# makes it): Qt takes the process locale from the environment, and with it
# the C library's printf and strtod write and read decimal commas. LOCALES
# names further locales under which each suite runs once more, as entries
# "<program>:<suite>@<locale>".
function(qz_test name)
  cmake_parse_arguments(ARG "" "LOCK" "DEPENDS;SOURCES;LOCALES" ${ARGN})
  set(srcs)
  foreach(s ${ARG_SOURCES})
    list(APPEND srcs ${CMAKE_CURRENT_LIST_DIR}/${s})
  endforeach()
  add_executable(${name} ${srcs})
  # every test links the same Qt modules, so they share one precompiled header
  target_link_libraries(${name} PRIVATE qz_testsupport ${ARG_DEPENDS} Qt6::Widgets Qt6::PrintSupport Qt6::Network Qt6::Test
                        GTest::gtest GTest::gmock)
  target_precompile_headers(${name} REUSE_FROM qz_pch_test)
  if(QZ_SANITIZE)
    target_link_libraries(${name} PRIVATE qz_diagrammteil)
  endif()
  # test files keep their helpers and fixtures to themselves
  set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
  # labels: the program's name (scripts/sanitize.sh picks programs by it)
  # and its kinds
  qz_test_arten(arten ${srcs})
  # every database test copies the templates that the fixture "Testvorlagen"
  # builds once per run; LOCK names a resource the binary's tests must not
  # share with others at the same time (the users of the test server)
  set(props "FIXTURES_REQUIRED testvorlagen LABELS [==[${name};${arten}]==]")
  string(APPEND props " SKIP_RETURN_CODE 77 WORKING_DIRECTORY [==[${CMAKE_CURRENT_BINARY_DIR}]==]")
  if(ARG_LOCK)
    string(APPEND props " RESOURCE_LOCK ${ARG_LOCK}")
  endif()
  set(umgebung "QZ_TEST_VORLAGEN=${QZ_TESTVORLAGEN};QZ_SKIP_RETURN_CODE=77")
  set(weitere)
  foreach(ort IN LISTS ARG_LOCALES)
    string(APPEND weitere "    add_test(\"${name}:\${qz_suite}@${ort}\" [==[$<TARGET_FILE:${name}>]==] \"--gtest_filter=\${qz_suite}.*\")
    set_tests_properties(\"${name}:\${qz_suite}@${ort}\" PROPERTIES COST \${qz_count} ${props}
                         ENVIRONMENT [==[${umgebung};LANG=${ort};LC_ALL=${ort}]==])
")
  endforeach()
  # One CTest entry per GoogleTest suite, named <program>:<suite>: each test
  # process pays for Qt's and the embedded engine's start, so a process runs
  # the tests of a whole suite. The suites are listed after every build of
  # the program; their sizes tell CTest which to start first.
  set(suites ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.txt)
  add_custom_command(TARGET ${name} POST_BUILD
                     COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${name}> -DOUTPUT=${suites}
                             -P ${CMAKE_SOURCE_DIR}/cmake/gtest_suites.cmake
                     BYPRODUCTS ${suites} VERBATIM)
  set(include ${CMAKE_CURRENT_BINARY_DIR}/${name}_tests.cmake)
  file(GENERATE OUTPUT ${include} CONTENT "if(EXISTS [==[${suites}]==])
  file(STRINGS [==[${suites}]==] qz_suites)
  foreach(qz_line IN LISTS qz_suites)
    string(REPLACE \" \" \";\" qz_line \"\${qz_line}\")
    list(GET qz_line 0 qz_suite)
    list(GET qz_line 1 qz_count)
    add_test(\"${name}:\${qz_suite}\" [==[$<TARGET_FILE:${name}>]==] \"--gtest_filter=\${qz_suite}.*\")
    set_tests_properties(\"${name}:\${qz_suite}\" PROPERTIES COST \${qz_count} ${props}
                         ENVIRONMENT [==[${umgebung};LANG=de_DE.UTF-8;LC_ALL=de_DE.UTF-8]==])
${weitere}  endforeach()
else()
  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include})
endfunction()
