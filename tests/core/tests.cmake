qz_test(test_core_db_utils SOURCES test_db_utils.cpp DEPENDS qz_core)
qz_test(test_core_dbeinstellungen SOURCES test_dbeinstellungen.cpp DEPENDS qz_core)
qz_test(test_core_defaultvalues SOURCES test_defaultvalues.cpp DEPENDS qz_core)
qz_test(test_core_numeric SOURCES test_numeric.cpp test_matrix.cpp test_wertelisten.cpp DEPENDS qz_core)
qz_test(test_core_security SOURCES test_dbsecurity.cpp test_logfile.cpp DEPENDS qz_core_ui LOCK server_users)
qz_test(test_core_settings SOURCES test_settings.cpp DEPENDS qz_core_ui qz_shell_ui)
qz_test(test_core_strings SOURCES test_strings.cpp test_cipher.cpp test_files.cpp test_feldauswahl.cpp DEPENDS qz_core_ui)
qz_test(test_core_fensterschliessen SOURCES test_fensterschliessen.cpp test_eingabeformular.cpp DEPENDS qz_core_ui)
qz_test(test_core_datenbanken SOURCES test_datenbanken.cpp DEPENDS qz_core qz_lookup LOCK server_users)
qz_test(test_core_login SOURCES test_login.cpp DEPENDS qz_core)
qz_test(test_core_vertrag SOURCES test_vertrag.cpp test_vertrag_plaene.cpp test_vertrag_loeschen.cpp test_regnr.cpp
        DEPENDS qz_core)
qz_test(test_core_suche SOURCES test_suche.cpp test_plausi.cpp test_kpauskunft.cpp DEPENDS qz_core qz_lookup qz_search)
qz_test(test_core_feldlogik_grundstueck SOURCES test_feldlogik_grundstueck.cpp DEPENDS qz_core qz_lookup)
qz_test(test_core_feldlogik_vertrag SOURCES test_feldlogik_vertrag.cpp test_preise.cpp test_preisregeln.cpp test_erbbau_landwirtschaft.cpp
        DEPENDS qz_core qz_contract qz_recalc)
qz_test(test_core_vertragsregeln SOURCES test_vertragsregeln.cpp DEPENDS qz_core)
# The save dialogs: one place of the name a save writes, every road through it.
qz_test(test_core_speicherdialoge SOURCES test_speicherdialoge.cpp DEPENDS qz_core_ui)
target_compile_definitions(test_core_speicherdialoge PRIVATE QZ_QUELLORDNER="${CMAKE_SOURCE_DIR}")
qz_test(test_core_abgeleitete_werte SOURCES test_abgeleitete_werte_tabelle.cpp DEPENDS qz_core)
# The map of the house in doc/hausplan.md against the includes of every source.
qz_test(test_hausplan SOURCES test_hausplan.cpp DEPENDS qz_core)
target_compile_definitions(test_hausplan PRIVATE QZ_QUELLORDNER="${CMAKE_SOURCE_DIR}")
# The limits of the readers of outside files, with every reader of files
# that clerks and outside programs hand in.
qz_test(test_core_lesegrenzen SOURCES test_lesegrenzen.cpp DEPENDS qz_core qz_cadastre qz_officialstats qz_lookup
        qz_gis_ui qz_gis qz_search qz_diagrams qz_dbwart)
# (the test writes its ZIP containers with minizip itself)
pkg_check_modules(QZ_TEST_MINIZIP_LESEGRENZEN REQUIRED IMPORTED_TARGET minizip)
target_link_libraries(test_core_lesegrenzen PRIVATE PkgConfig::QZ_TEST_MINIZIP_LESEGRENZEN)
