qz_test(test_schema SOURCES test_schema.cpp DEPENDS qz_schema)
