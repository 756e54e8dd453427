qz_test(test_lookup_tabellen SOURCES test_nachschlagetabellen.cpp test_nachschlagedateien.cpp DEPENDS qz_lookup)
    qz_test(test_lookup_editor SOURCES test_editor.cpp DEPENDS qz_lookup_ui)
qz_test(test_lookup_nachschlag SOURCES test_nachschlag_allgemein.cpp DEPENDS qz_lookup_ui qz_lookup)
