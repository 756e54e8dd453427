# The complete recalculation: the run over seeded contracts (price
# adjustments, failure and rollback, locks, options, log) and its dialogs.
qz_test(test_recalc SOURCES test_komplettberechnung.cpp test_neuberechnung_dialoge.cpp test_neuberechnung_boden.cpp test_neuberechnung_sachwert.cpp
        test_neuberechnung_baupreisindex.cpp test_neuberechnung_nhk2010.cpp
        test_neuberechnung_rnd.cpp test_neuberechnung_beispiel.cpp
        DEPENDS qz_recalc qz_recalc_ui qz_search qz_schema)
qz_test(test_recalc_aktualisierung SOURCES test_automatischeaktualisierung.cpp test_bearbeitungsrechte.cpp DEPENDS qz_dbwart_ui qz_recalc_ui qz_recalc qz_buildings qz_landindex)
