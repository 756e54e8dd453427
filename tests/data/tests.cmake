qz_test(test_platform_data SOURCES test_dataset.cpp test_databinding.cpp test_formats.cpp test_zeilehalten.cpp
        DEPENDS qz_platform_data_ui)
# every item model of the program under Qt's model tester
qz_test(test_itemmodelle SOURCES test_itemmodelle.cpp DEPENDS qz_platform_data qz_statistics)
# every walk over a dataset in the sources keeps the clerk's row
qz_test(test_zeilenwege SOURCES test_zeilenwege.cpp DEPENDS Qt6::Core)
target_compile_definitions(test_zeilenwege PRIVATE QZ_QUELLORDNER="${CMAKE_SOURCE_DIR}")
