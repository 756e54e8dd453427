qz_test(test_landindex SOURCES test_bodenpreisindex.cpp DEPENDS qz_landindex qz_lookup)
