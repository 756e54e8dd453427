qz_test(test_gis_eingang SOURCES test_gis_eingang.cpp DEPENDS qz_gis)
