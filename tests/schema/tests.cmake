qz_test(test_schema SOURCES test_schema.cpp test_startlisten.cpp test_beispielbestand.cpp test_baupreisindex.cpp
        DEPENDS qz_schema)
