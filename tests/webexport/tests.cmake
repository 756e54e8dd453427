# The export for the web edition: the record setters and key tables, the
# document and archive, the mapping of contracts of a fresh database and the
# master-data dialog.
qz_test(test_webexport_satz SOURCES test_satz.cpp webexporttest.h DEPENDS qz_webexport)
qz_test(test_webexport_ausgabe SOURCES test_ausgabe.cpp webexporttest.h DEPENDS qz_webexport)
qz_test(test_webexport_vertrag SOURCES test_vertrag.cpp vertragsexport.h webexporttest.h DEPENDS qz_webexport)
qz_test(test_webexport_stammdaten SOURCES test_stammdaten.cpp DEPENDS qz_webexport_ui)
# The parts of a contract: features, areas, photos, parking spaces, rental
# units, management costs, special parts, NHK 2010, modernisation and the
# cost values.
qz_test(test_webexport_teile SOURCES test_teile.cpp vertragsexport.h webexporttest.h DEPENDS qz_webexport)
# The buildings, the condominium, the land, its register and parties, the
# derived values and the hereditary building right.
qz_test(test_webexport_grundstueck SOURCES test_grundstueck.cpp vertragsexport.h DEPENDS qz_webexport)
