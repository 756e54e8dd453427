qz_test(test_forms_progress SOURCES test_progress.cpp test_progress2.cpp DEPENDS qz_forms_ui)
qz_test(test_forms_baseforms SOURCES test_baseforms.cpp DEPENDS qz_forms_ui)
qz_test(test_forms_printlog SOURCES test_printlog.cpp DEPENDS qz_forms_ui)
qz_test(test_forms_standarddialoge SOURCES test_standarddialoge.cpp DEPENDS qz_forms_ui)
