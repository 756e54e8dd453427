qz_test(test_dbwart SOURCES test_einstellungen.cpp test_prioritaeten.cpp test_datenmodul.cpp test_zentrale_einstellungen.cpp test_programmbenutzer.cpp test_feldauswahl.cpp test_statistik_dyn.cpp test_plausi.cpp test_anonymisierung.cpp test_auswahlfelder_austausch.cpp hauptdatenbank.h DEPENDS qz_dbwart)
qz_test(test_dbwart_server SOURCES test_server.cpp DEPENDS qz_dbwart LOCK server_users)
qz_test(test_dbwart_fenster SOURCES test_fenster.cpp test_einstellungsseiten.cpp test_plausi_fenster.cpp test_einstellungsdialoge.cpp hauptdatenbank.h DEPENDS qz_dbwart_ui)
# the change of the SYSDBA password runs on a server of its own
target_compile_definitions(test_dbwart_server PRIVATE QZ_FBSERVER_SKRIPT="${CMAKE_SOURCE_DIR}/scripts/fbserver.sh")
qz_test(test_dbwart_wartung_server SOURCES test_wartung_server.cpp DEPENDS qz_dbwart LOCK server_users)
qz_test(test_dbwart_wartung_fenster SOURCES test_wartung_fenster.cpp hauptdatenbank.h DEPENDS qz_dbwart_ui)
# an office's server set up as the README says, on a server of its own
qz_test(test_dbwart_servereinrichtung SOURCES test_servereinrichtung.cpp DEPENDS qz_dbwart_ui)
target_compile_definitions(test_dbwart_servereinrichtung PRIVATE QZ_FBSERVER_SKRIPT="${CMAKE_SOURCE_DIR}/scripts/fbserver.sh"
                                                               QZ_QZSCHEMA="$<TARGET_FILE:qzschema>")
add_dependencies(test_dbwart_servereinrichtung qzschema)
