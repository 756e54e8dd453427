qz_test(test_core_db_utils SOURCES test_db_utils.cpp DEPENDS qz_core)
qz_test(test_core_dbeinstellungen SOURCES test_dbeinstellungen.cpp DEPENDS qz_core)
qz_test(test_core_defaultvalues SOURCES test_defaultvalues.cpp DEPENDS qz_core)
