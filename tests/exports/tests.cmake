# The exports to the valuation product and of the lookup lists, and their dialogs.
qz_test(test_exports SOURCES test_exporte.cpp DEPENDS qz_exports qz_lookup)
qz_test(test_exports_ui SOURCES test_exportdialoge.cpp DEPENDS qz_exports_ui)
