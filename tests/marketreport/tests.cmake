qz_test(test_marketreport SOURCES test_ergebnistabelle.cpp test_baujahrsgruppen.cpp test_selektionstext.cpp
        DEPENDS qz_marketreport)
qz_test(test_marketreport_db SOURCES test_marktberichtspeicher.cpp test_eintragnodedata.cpp marktberichtdatenbank.h
        DEPENDS qz_marketreport)
qz_test(test_marketreport_eintraege SOURCES test_eintraege_typ1_3.cpp eintragsdatenbank.h marktberichtdatenbank.h
        DEPENDS qz_marketreport)
qz_test(test_marketreport_selektion SOURCES test_profilselektion.cpp DEPENDS qz_marketreport qz_search_ui qz_lookup)
qz_test(test_marketreport_typ4 SOURCES test_eintraege_typ4.cpp eintragsdatenbank.h marktberichtdatenbank.h
        DEPENDS qz_marketreport)
qz_test(test_marketreport_editoren SOURCES test_editoren.cpp DEPENDS qz_marketreport_ui qz_lookup)
qz_test(test_marketreport_gliederung SOURCES test_inhaltsverzeichnis.cpp eintragsdatenbank.h marktberichtdatenbank.h
        DEPENDS qz_marketreport)
qz_test(test_marketreport_kommentar SOURCES test_kommentar.cpp eintragsdatenbank.h marktberichtdatenbank.h
        DEPENDS qz_marketreport_ui)
qz_test(test_marketreport_selektionsmappe SOURCES test_selektionsergebnisse.cpp eintragsdatenbank.h
        marktberichtdatenbank.h DEPENDS qz_marketreport qz_lookup)
qz_test(test_marketreport_texterzeugung SOURCES test_texterzeugung.cpp eintragsdatenbank.h marktberichtdatenbank.h
        DEPENDS qz_marketreport_ui qz_documents_uno LOCK libreoffice)
pkg_check_modules(QZ_TEST_MINIZIP_GMB REQUIRED IMPORTED_TARGET minizip)
target_link_libraries(test_marketreport_texterzeugung PRIVATE PkgConfig::QZ_TEST_MINIZIP_GMB)
qz_test(test_marketreport_texterzeugung_fenster SOURCES test_texterzeugung_fenster.cpp eintragsdatenbank.h
        marktberichtdatenbank.h DEPENDS qz_marketreport_ui qz_lookup)
qz_test(test_marketreport_baujahrsgruppendialog SOURCES test_baujahrsgruppendialog.cpp DEPENDS qz_marketreport_ui)
qz_test(test_marketreport_hauptformular SOURCES test_hauptformular.cpp eintragsdatenbank.h marktberichtdatenbank.h
        DEPENDS qz_marketreport_ui)
qz_test(test_marketreport_start SOURCES test_gmb_start.cpp marktberichtdatenbank.h DEPENDS qz_marketreport_ui)
qz_test(test_marketreport_ablauf SOURCES test_ablauf.cpp docxtext.h bei_fenster.h marktberichtsprogramm.h
        DEPENDS qz_marketreport_ui qz_search_ui qz_lookup qz_documents_uno qz_schema LOCK libreoffice)
target_link_libraries(test_marketreport_ablauf PRIVATE PkgConfig::QZ_TEST_MINIZIP_GMB)
qz_test(test_marketreport_beispiel SOURCES test_beispielbericht.cpp docxtext.h bei_fenster.h marktberichtsprogramm.h
        DEPENDS qz_marketreport_ui qz_search_ui qz_lookup qz_documents_uno qz_schema LOCK libreoffice)
target_link_libraries(test_marketreport_beispiel PRIVATE PkgConfig::QZ_TEST_MINIZIP_GMB)
