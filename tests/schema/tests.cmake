qz_test(test_schema SOURCES test_schema.cpp test_startlisten.cpp test_listenumstellung.cpp test_beispielbestand.cpp
        test_baupreisindex.cpp
        DEPENDS qz_schema)
# The committed field lists of the field selection are what
# scripts/feldkatalog.py writes.
add_test(NAME test_schema:Feldkatalog
         COMMAND ${CMAKE_COMMAND} -DQUELLEN=${CMAKE_SOURCE_DIR} -DZIEL=${CMAKE_CURRENT_BINARY_DIR}/feldkatalog
                 -P ${CMAKE_CURRENT_LIST_DIR}/feldkatalog.cmake)
set_tests_properties(test_schema:Feldkatalog PROPERTIES LABELS "unit;test_schema")
