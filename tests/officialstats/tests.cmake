# The official statistics exports: key tables, the statistics data module
# and the delivery through the connector library, which a stand-in library
# of our own takes the place of (in a program folder's "lib", and once
# without any entry).
qz_test(test_officialstats_schluessel SOURCES test_schluesselliste.cpp DEPENDS qz_officialstats)
qz_test(test_officialstats_modul SOURCES test_statistikmodul.cpp DEPENDS qz_officialstats)
# The purchase-values statistics: message, records and runs.
qz_test(test_officialstats_kaufwerte SOURCES test_kaufwerte.cpp DEPENDS qz_officialstats)
add_library(officialstats_connect MODULE ${CMAKE_CURRENT_LIST_DIR}/connect_standin.cpp)
add_library(officialstats_connect_ohne MODULE ${CMAKE_CURRENT_LIST_DIR}/connect_ohne.cpp)
foreach(bibliothek officialstats_connect officialstats_connect_ohne)
  target_include_directories(${bibliothek} PRIVATE ${CMAKE_SOURCE_DIR})
  set_target_properties(${bibliothek} PROPERTIES OUTPUT_NAME connect)
endforeach()
set_target_properties(officialstats_connect PROPERTIES LIBRARY_OUTPUT_DIRECTORY
                      ${CMAKE_CURRENT_BINARY_DIR}/core_programm/lib)
set_target_properties(officialstats_connect_ohne PROPERTIES LIBRARY_OUTPUT_DIRECTORY
                      ${CMAKE_CURRENT_BINARY_DIR}/core_programm_ohne/lib)
qz_test(test_officialstats_core SOURCES test_corelieferung.cpp DEPENDS qz_officialstats)
# The dialogs "eSTATISTIK.core", "Statistik: Kaufwerte" and "Statistik: Häuserpreisindex".
qz_test(test_officialstats_ui SOURCES test_coredialog.cpp test_kaufwertedialog.cpp test_hpidialog.cpp test_irisdialog.cpp
        test_landesamtdialog.cpp test_imbddialog.cpp test_rlpdialog.cpp test_beispieldialoge.cpp
        DEPENDS qz_officialstats_ui qz_schema)
target_compile_definitions(test_officialstats_ui PRIVATE
                           QZ_SCHLUESSELTABELLEN="${CMAKE_SOURCE_DIR}/officialstats/schluesseltabellen")
# The IRIS.NRW delivery: its sheet rows and files.
qz_test(test_officialstats_iris SOURCES test_irisnrw.cpp DEPENDS qz_officialstats)
# The deliveries to the state statistics offices: records, workbooks, runs.
qz_test(test_officialstats_landesaemter SOURCES test_landesaemter.cpp DEPENDS qz_officialstats qz_lookup)
target_compile_definitions(test_officialstats_landesaemter PRIVATE
                           QZ_SCHLUESSELTABELLEN="${CMAKE_SOURCE_DIR}/officialstats/schluesseltabellen")
# The house price index: selections, records and quarterly runs.
qz_test(test_officialstats_hpi SOURCES test_haeuserpreisindex.cpp DEPENDS qz_officialstats)
foreach(test test_officialstats_core test_officialstats_ui test_officialstats_hpi)
target_compile_definitions(${test} PRIVATE
                           QZ_CORE_PROGRAMM="${CMAKE_CURRENT_BINARY_DIR}/core_programm"
                           QZ_CORE_PROGRAMM_OHNE="${CMAKE_CURRENT_BINARY_DIR}/core_programm_ohne")
add_dependencies(${test} officialstats_connect officialstats_connect_ohne)
endforeach()
# The national market report figures and the BBR text file.
qz_test(test_officialstats_berichte SOURCES test_immobilienmarktbericht.cpp test_bbr_textdatei.cpp
        DEPENDS qz_officialstats qz_lookup)
# The Rhineland-Palatinate deliveries: statistics office and finance administration.
qz_test(test_officialstats_rlp SOURCES test_rlp.cpp DEPENDS qz_officialstats)
target_compile_definitions(test_officialstats_rlp PRIVATE
                           QZ_SCHLUESSELTABELLEN="${CMAKE_SOURCE_DIR}/officialstats/schluesseltabellen")
# Every delivery on an example database with the shipped sample key tables.
qz_test(test_officialstats_beispiel SOURCES test_beispiellieferungen.cpp DEPENDS qz_officialstats qz_lookup qz_schema
        qz_documents)
target_compile_definitions(test_officialstats_beispiel PRIVATE
                           QZ_SCHLUESSELTABELLEN="${CMAKE_SOURCE_DIR}/officialstats/schluesseltabellen")
# Every set of codes of the reports, deliveries, market report, search,
# NHK 2010 catalogue, web export and graphics import against the names the
# delivered lists give its keys.
qz_test(test_officialstats_codemengen SOURCES test_codemengen.cpp
        DEPENDS qz_officialstats qz_marketreport qz_webexport qz_gis qz_search qz_schema)
# The example collection counted by the names of its lists: the reports'
# rows, the house price index and Iris.NRW, on the example as made now and
# on one made with the earlier lists and brought up to date.
qz_test(test_officialstats_namen SOURCES test_beispiel_namen.cpp DEPENDS qz_officialstats qz_lookup qz_schema
        qz_documents)
target_compile_definitions(test_officialstats_namen PRIVATE
                           QZ_SCHLUESSELTABELLEN="${CMAKE_SOURCE_DIR}/officialstats/schluesseltabellen"
                           QZ_VORLAGEN="${CMAKE_SOURCE_DIR}/documents/vorlagen")
