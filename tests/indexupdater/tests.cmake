qz_test(test_indexupdater SOURCES test_tdm_main.cpp test_teinstellungen.cpp test_tindexnachtrag.cpp
        DEPENDS qz_indexupdater)
qz_test(test_indexupdater_fenster SOURCES test_fenster.cpp DEPENDS qz_indexupdater_ui)
