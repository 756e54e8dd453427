qz_test(test_landvalues_richtwerte SOURCES test_richtwerte.cpp DEPENDS qz_landvalues)
qz_test(test_landvalues_bodenrichtwertliste SOURCES test_bodenrichtwertliste.cpp
        DEPENDS qz_landvalues_ui qz_landvalues qz_contract qz_lookup)
# the derivation of standard land values
qz_test(test_landvalues_ableitung SOURCES test_bodenrichtwertableitung.cpp DEPENDS qz_landvalues)
qz_test(test_landvalues_ableitung_db SOURCES test_bodenrichtwertableitung_db.cpp DEPENDS qz_landvalues)
qz_test(test_landvalues_ableitung_fenster SOURCES test_brwableitungfreizusatz.cpp DEPENDS qz_landvalues_ui)
