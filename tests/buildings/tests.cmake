qz_test(test_buildings_gebaeude SOURCES test_gebaeude.cpp test_sachwert.cpp test_mieteinheiten.cpp DEPENDS qz_buildings)
qz_test(test_buildings_nhk SOURCES test_nhk.cpp DEPENDS qz_buildings)
qz_test(test_buildings_regeln SOURCES test_gebaeuderegeln.cpp DEPENDS qz_buildings)
