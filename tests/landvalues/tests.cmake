qz_test(test_landvalues_richtwerte SOURCES test_richtwerte.cpp DEPENDS qz_landvalues)
qz_test(test_landvalues_bodenrichtwertliste SOURCES test_bodenrichtwertliste.cpp
        DEPENDS qz_landvalues_ui qz_landvalues qz_contract qz_lookup)
# the derivation of standard land values
qz_test(test_landvalues_ableitung SOURCES test_bodenrichtwertableitung.cpp DEPENDS qz_landvalues)
qz_test(test_landvalues_ableitung_db SOURCES test_bodenrichtwertableitung_db.cpp DEPENDS qz_landvalues)
qz_test(test_landvalues_ableitung_fenster SOURCES test_brwableitungfreizusatz.cpp DEPENDS qz_landvalues_ui)
qz_test(test_landvalues_suche_ableitung SOURCES test_suche_brwableitung.cpp DEPENDS qz_landvalues_ui qz_search_ui)
qz_test(test_landvalues_editor SOURCES test_tpropertyeditlink.cpp DEPENDS qz_landvalues_ui)
qz_test(test_landvalues_ableitung_schritt2 SOURCES test_brwableitung_schritt2.cpp DEPENDS qz_landvalues)
qz_test(test_landvalues_ableitung_schritt2_db SOURCES test_brwableitung_schritt2_db.cpp DEPENDS qz_landvalues)
qz_test(test_landvalues_ableitung_auswahl SOURCES test_brwableitung_auswahl_fenster.cpp DEPENDS qz_landvalues_ui)
# the window of reference values
qz_test(test_landvalues_immobilienrichtwerte SOURCES test_immobilienrichtwerte.cpp
        DEPENDS qz_landvalues_ui qz_landvalues qz_contract qz_lookup)
qz_test(test_landvalues_richtwertexport SOURCES test_richtwertexport.cpp
        DEPENDS qz_landvalues_ui qz_landvalues qz_contract qz_lookup)
qz_test(test_landvalues_richtwertimport SOURCES test_richtwertimport.cpp
        DEPENDS qz_landvalues_ui qz_landvalues qz_contract qz_lookup qz_platform_odbc)
target_compile_definitions(test_landvalues_richtwertimport PRIVATE QZ_TESTDATEN="${CMAKE_CURRENT_LIST_DIR}/daten")
qz_test(test_landvalues_anpassungsfaktoren SOURCES test_brwanpassungsfaktoren.cpp DEPENDS qz_landvalues qz_lookup)
qz_test(test_landvalues_anpassungsdaten_db SOURCES test_brwanpassungsdaten_db.cpp DEPENDS qz_landvalues)
qz_test(test_landvalues_schritt3_rechnung SOURCES test_brwschritt3rechnung.cpp DEPENDS qz_landvalues)
# the derivation wizard: the order of its steps and its windows
qz_test(test_landvalues_ableitungsablauf SOURCES test_brwableitungsablauf.cpp DEPENDS qz_landvalues)
qz_test(test_landvalues_ableitung_assistent SOURCES test_brwableitung_hauptformular.cpp
        DEPENDS qz_landvalues_ui qz_search_ui)
