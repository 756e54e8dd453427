qz_test(test_platform_firebird SOURCES test_firebird.cpp test_processes.cpp DEPENDS qz_platform_firebird)
qz_test(test_platform_sqlscan SOURCES test_sqlscan.cpp DEPENDS qz_platform_firebird)

add_executable(qz_test_dbclient ${CMAKE_CURRENT_LIST_DIR}/dbclient.cpp)
target_link_libraries(qz_test_dbclient PRIVATE qz_platform_firebird)
add_dependencies(test_platform_firebird qz_test_dbclient)
qz_test(test_platform_excel SOURCES test_arbeitsmappe.cpp DEPENDS qz_platform_excel qz_lookup)
qz_test(test_platform_nachladen SOURCES test_nachladen.cpp DEPENDS qz_platform_nachladen qz_xlsxwriter qz_sqlite3 qz_freexl
        qz_odbc qz_libsodium qz_minizip)
target_compile_definitions(test_platform_nachladen PRIVATE QZ_QUENDRA="$<TARGET_FILE:Quendra>"
                                                          QZ_KEYRING_MODUL="$<TARGET_FILE:qz_keyring_modul>")
add_dependencies(test_platform_nachladen Quendra qz_keyring_modul)
qz_test(test_platform_netz SOURCES test_netz.cpp DEPENDS qz_platform_netz)
