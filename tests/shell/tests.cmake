qz_test(test_shell_progress SOURCES test_progress.cpp DEPENDS qz_shell_ui)
