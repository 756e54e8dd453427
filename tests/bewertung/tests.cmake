# The link to the valuation database on a second embedded database that the
# tests make, and the shop call through a stand-in library built here.
add_library(bewertung_kiosk MODULE ${CMAKE_CURRENT_LIST_DIR}/kiosk_stellvertreter.cpp)
target_include_directories(bewertung_kiosk PRIVATE ${CMAKE_SOURCE_DIR})
set_target_properties(bewertung_kiosk PROPERTIES PREFIX "" OUTPUT_NAME Datenkiosk
                      LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/kiosk)
qz_test(test_bewertung SOURCES test_bewertung.cpp DEPENDS qz_bewertung_ui qz_bewertung qz_contract_ui qz_contract qz_buildings
        qz_lookup_ui qz_lookup)
target_compile_definitions(test_bewertung PRIVATE QZ_KIOSK_ORDNER="${CMAKE_CURRENT_BINARY_DIR}/kiosk")
add_dependencies(test_bewertung bewertung_kiosk)
