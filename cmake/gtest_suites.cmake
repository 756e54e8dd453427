# Lists the GoogleTest suites of one test program into a file, one a line
# (run after the program is built; cmake/Quendra.cmake reads the file into
# one CTest entry per suite). Called with -DPROGRAM=... -DOUTPUT=...
execute_process(COMMAND ${PROGRAM} --gtest_list_tests
                OUTPUT_VARIABLE listing RESULT_VARIABLE rc TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests: ${rc}\n${listing}")
endif()
# A suite line starts in the first column and ends in '.', maybe followed by
# a comment on its type parameter; test lines are indented. Each suite is
# written with the number of its tests.
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" listing "${listing}")
set(result "")
set(suite "")
set(count 0)
foreach(line IN LISTS listing)
  if(line MATCHES "^([^ #][^ #]*)\\.( +#.*)?$")
    if(NOT suite STREQUAL "")
      string(APPEND result "${suite} ${count}\n")
    endif()
    set(suite "${CMAKE_MATCH_1}")
    set(count 0)
  elseif(line MATCHES "^  [^ ]" AND NOT suite STREQUAL "")
    math(EXPR count "${count} + 1")
  endif()
endforeach()
if(NOT suite STREQUAL "")
  string(APPEND result "${suite} ${count}\n")
endif()
# rewritten only when the suites changed, so CTest's include stays as it was
set(old "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL result)
  file(WRITE "${OUTPUT}" "${result}")
endif()
