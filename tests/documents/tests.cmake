# The documents: the template engine, the frame of the generators and the
# word-processor session through its recorder; the session over a real
# LibreOffice (one test, one office process); the document dialog.
qz_test(test_documents SOURCES test_vorlagenfueller.cpp test_texterzeugung.cpp test_tutilsword.cpp
        DEPENDS qz_documents)
# the tests that start an office take turns (one office at a time keeps
# their start within its time on a loaded machine)
qz_test(test_documents_office SOURCES test_libreoffice.cpp DEPENDS qz_documents_uno LOCK libreoffice)
pkg_check_modules(QZ_TEST_MINIZIP_DOK REQUIRED IMPORTED_TARGET minizip)
target_link_libraries(test_documents_office PRIVATE PkgConfig::QZ_TEST_MINIZIP_DOK)
qz_test(test_documents_ui SOURCES test_texterzeugung_dialog.cpp test_generatorentabelle.cpp DEPENDS qz_documents_ui)
# The texts of a contract's itemised rows, on a test database.
qz_test(test_documents_db SOURCES test_nachschlagetexte.cpp DEPENDS qz_documents qz_contract qz_lookup)
# The free selection's list and questionnaire and the shared contract texts;
# one list is opened in a real LibreOffice.
qz_test(test_documents_freie_selektion SOURCES test_freie_selektion.cpp test_einzelvertragsdaten.cpp
        test_kaufpreisauskunft.cpp
        DEPENDS qz_documents qz_documents_uno qz_contract qz_lookup LOCK libreoffice)
# The reports to the upper committee and to the statistics bodies on an
# example collection, checked against direct counts.
qz_test(test_statistikberichte SOURCES test_statistikberichte.cpp DEPENDS qz_documents qz_officialstats qz_schema)
# Their criteria windows and their place in the document dialog.
qz_test(test_statistikkriterien SOURCES test_statistikkriterien.cpp DEPENDS qz_officialstats_ui)
# The form letters: their tables and pairs and their assembly in a recorded
# session; on a test database what they read, the questionnaire's stamp and
# the dialog's runs (one in a real LibreOffice).
qz_test(test_documents_formbriefe SOURCES test_formbriefe.cpp DEPENDS qz_documents)
qz_test(test_documents_formbriefe_db SOURCES test_formbriefe_db.cpp
        DEPENDS qz_documents_ui qz_documents_uno qz_contract qz_lookup LOCK libreoffice)
# The purchase-price information on hereditary building rights, the business
# registers and the derivation documents; each opened in a real LibreOffice.
qz_test(test_documents_erbbau_register SOURCES test_kaufpreisauskunft_erbbau.cpp test_geschaeftsbuch.cpp
        test_ableitungsdokumente.cpp DEPENDS qz_documents qz_documents_uno qz_contract qz_lookup LOCK libreoffice)
# The criteria text, the merge of a combined free selection and the
# attachment pages, through the recorder.
qz_test(test_documents_zusammenfuegen SOURCES test_einzeldokumente.cpp DEPENDS qz_documents)
# The purchase-price information of the other object types on a test
# database; two of them are opened in a real LibreOffice.
qz_test(test_documents_kaufpreisauskunft SOURCES test_kaufpreisauskunft_weitere.cpp
        DEPENDS qz_documents qz_documents_uno qz_contract qz_lookup LOCK libreoffice)
