qz_test(test_gis_eingang SOURCES test_gis_eingang.cpp DEPENDS qz_gis qz_schema)
qz_test(test_koordinaten SOURCES test_koordinaten.cpp DEPENDS qz_gis qz_gis_ui)
# the SC GIS mirror against the run's private PostGIS server (scripts/pgserver.sh)
find_package(Qt6 REQUIRED COMPONENTS Sql)
qz_test(test_postgis SOURCES test_postgis.cpp DEPENDS qz_gis_ui qz_gis qz_lookup Qt6::Sql)
# the link objects and the CSO GIS link with stand-in programs and loopback servers
qz_test(test_gis_links SOURCES test_gis_links.cpp DEPENDS qz_gis_ui qz_gis qz_lookup)
# the graphics-system link with a stand-in graphics system on loopback
qz_test(test_grafiksystem SOURCES test_grafiksystem.cpp DEPENDS qz_gis_ui qz_gis)
# the purchase-price map and the RBGIS and UVGIS web links
qz_test(test_kaufpreiskarte SOURCES test_kaufpreiskarte.cpp DEPENDS qz_gis_ui qz_gis qz_lookup)
