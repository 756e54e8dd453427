qz_test(test_buildings_gebaeude SOURCES test_gebaeude.cpp test_sachwert.cpp test_mieteinheiten.cpp DEPENDS qz_buildings)
qz_test(test_buildings_nhk SOURCES test_nhk.cpp DEPENDS qz_buildings)
qz_test(test_buildings_rnd SOURCES test_rnd_modelle.cpp test_modernisierung_kernsanierung.cpp test_rnd_bestimmung.cpp DEPENDS qz_buildings)
target_compile_definitions(test_buildings_rnd PRIVATE QZ_QUELLORDNER="${CMAKE_SOURCE_DIR}")
