qz_test(test_gis_eingang SOURCES test_gis_eingang.cpp DEPENDS qz_gis)
qz_test(test_koordinaten SOURCES test_koordinaten.cpp DEPENDS qz_gis)
