qz_test(test_shell_plausiprotokoll SOURCES test_plausiprotokoll.cpp DEPENDS qz_shell_ui)
qz_test(test_shell_info SOURCES test_info.cpp DEPENDS qz_shell_ui)
qz_test(test_shell_anmeldung SOURCES test_anmeldung.cpp DEPENDS qz_shell_ui)
qz_test(test_shell_wartung SOURCES test_wartung.cpp DEPENDS qz_shell)
qz_test(test_shell_calculator SOURCES test_calculator.cpp DEPENDS qz_shell_ui)
# The main window. Its outside libraries are stood in for by one small
# library built twice: with every entry, and with none.
add_library(mainf_testplugin_mit MODULE ${CMAKE_CURRENT_LIST_DIR}/mainf_testplugin.cpp)
target_compile_definitions(mainf_testplugin_mit PRIVATE QZ_MIT_EINTRAEGEN)
add_library(mainf_testplugin_ohne MODULE ${CMAKE_CURRENT_LIST_DIR}/mainf_testplugin.cpp)
foreach(plugin mainf_testplugin_mit mainf_testplugin_ohne)
  target_include_directories(${plugin} PRIVATE ${CMAKE_SOURCE_DIR})
  set_target_properties(${plugin} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/mainf_plugins)
endforeach()
qz_test(test_shell_mainf SOURCES test_mainf.cpp test_mainf_kommandozeile.cpp DEPENDS qz_shell_ui qz_lookup qz_gis
        qz_contract qz_contract_ui qz_documents)
add_dependencies(test_shell_mainf mainf_testplugin_mit mainf_testplugin_ohne)
# A clerk's day walked through the windows of the program as it starts, on
# the databases the set-up tool makes
qz_test(test_shell_arbeitstag SOURCES test_arbeitstag.cpp DEPENDS qz_quendra_anbindung)
target_compile_definitions(test_shell_arbeitstag PRIVATE QZ_QZSCHEMA="$<TARGET_FILE:qzschema>")
add_dependencies(test_shell_arbeitstag qzschema)
