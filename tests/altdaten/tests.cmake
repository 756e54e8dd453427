qz_test(test_altdatenimport SOURCES test_altdatenimport.cpp DEPENDS qz_altdaten_ui qz_altdaten qz_lookup)
# the road of an older database: imported, saved unchanged and recalculated
qz_test(test_altdaten_strasse SOURCES test_altdaten_strasse.cpp
        DEPENDS qz_altdaten qz_contract_ui qz_contract qz_buildings qz_nhk qz_lookup qz_shell qz_recalc_ui qz_recalc qz_search qz_schema)
# every declared derived figure with each of its inputs missing, on the roads of import, save and recalculation
qz_test(test_abgeleitete_werte SOURCES test_abgeleitete_werte.cpp
        DEPENDS qz_altdaten qz_contract_ui qz_contract qz_buildings qz_nhk qz_lookup qz_shell qz_recalc_ui qz_recalc qz_search qz_schema)
