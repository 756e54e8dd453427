qz_test(test_landvalues_richtwerte SOURCES test_richtwerte.cpp DEPENDS qz_landvalues)
qz_test(test_landvalues_bodenrichtwertliste SOURCES test_bodenrichtwertliste.cpp
        DEPENDS qz_landvalues_ui qz_landvalues qz_contract qz_lookup)
