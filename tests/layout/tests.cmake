# The layout check over the windows: shown offscreen on two screens of their
# own (bildschirme.json), every fault printed with the window's and the
# control's names.
qz_test(test_layout SOURCES test_layout.cpp layoutpruefung.cpp layoutpruefung.h
        DEPENDS qz_contract_ui qz_buildings_ui qz_nhk_ui qz_shell_ui qz_search_ui qz_recalc_ui qz_statistics_ui qz_standards_ui qz_lookup_ui qz_settings_ui qz_landindex_ui qz_landvalues_ui qz_indexupdater_ui qz_dbwart_ui qz_core_ui qz_contract qz_buildings qz_documents_ui qz_derivations_ui qz_officialstats_ui qz_diagrams_ui qz_dataanalysis_ui qz_marketreport_ui qz_cadastre_ui qz_gis_ui qz_webexport_ui qz_exports_ui qz_altdaten_ui qz_orabruecke_ui
                qz_lookup qz_landindex qz_schema)
target_compile_definitions(test_layout PRIVATE QZ_LAYOUT_BILDSCHIRME="${CMAKE_CURRENT_LIST_DIR}/bildschirme.json")
# Every window class of the programs has its row in the check (or a reason
# in ohne_eigene_zeile.txt).
add_test(NAME test_layout:Fensterliste COMMAND ${CMAKE_COMMAND} -DQUELLEN=${CMAKE_SOURCE_DIR}
                                               -P ${CMAKE_CURRENT_LIST_DIR}/fensterliste.cmake)
