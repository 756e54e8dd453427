# The main program's chart module: what the program registers in its place,
# and the module loaded into the program itself (a probe preloaded into it).
add_library(qz_test_diagrammprobe MODULE ${CMAKE_CURRENT_LIST_DIR}/diagrammprobe.cpp)
target_link_libraries(qz_test_diagrammprobe PRIVATE Qt6::Widgets ${CMAKE_DL_LIBS})
target_include_directories(qz_test_diagrammprobe PRIVATE ${CMAKE_SOURCE_DIR})
qz_test(test_quendra_diagrammteil SOURCES test_diagrammteil.cpp DEPENDS qz_diagrammteil)
target_compile_definitions(
  test_quendra_diagrammteil PRIVATE QZ_QUENDRA="$<TARGET_FILE:Quendra>" QZ_DIAGRAMMPROBE="$<TARGET_FILE:qz_test_diagrammprobe>"
                                    QZ_DIAGRAMMTEIL_MODUL="$<TARGET_FILE:qz_diagrammteil_modul>")
add_dependencies(test_quendra_diagrammteil Quendra qz_test_diagrammprobe)
add_test(NAME quendra_diagrammteil_doppelt
         COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/doppelt.sh ${CMAKE_NM} $<TARGET_FILE:Quendra>
                 $<TARGET_FILE:qz_diagrammteil_modul>)
set_tests_properties(quendra_diagrammteil_doppelt PROPERTIES LABELS "quendra;unit")
