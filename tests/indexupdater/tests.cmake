qz_test(test_indexupdater SOURCES test_tdm_main.cpp test_teinstellungen.cpp test_tindexnachtrag.cpp
        DEPENDS qz_indexupdater)
