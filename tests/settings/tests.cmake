qz_test(test_settings_dialog SOURCES test_einstellungen_dialog.cpp DEPENDS qz_settings_ui)
qz_test(test_settings_druckseiten SOURCES test_einstellungen_druckseiten.cpp DEPENDS qz_settings_ui)
qz_test(test_settings_fachseiten SOURCES test_einstellungen_fachseiten.cpp test_ini_gaa_zusammensetzung.cpp
        DEPENDS qz_settings_ui)
qz_test(test_settings_ww_suchen SOURCES test_ww_suchen.cpp DEPENDS qz_settings_ui)
