qz_test(test_indexupdater SOURCES test_tdm_main.cpp test_teinstellungen.cpp test_tindexnachtrag.cpp
        test_bpi_arbeitsmappe.cpp DEPENDS qz_indexupdater xlsxwriter)
target_compile_definitions(test_indexupdater PRIVATE QZ_TESTDATEN="${CMAKE_CURRENT_LIST_DIR}/daten")
qz_test(test_indexupdater_fenster SOURCES test_fenster.cpp DEPENDS qz_indexupdater_ui)
