// Entry of every test binary: a QApplication (offscreen) and a private
// settings folder, so no test touches the user's settings or keyring.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir configDir;
    qputenv("QZ_CONFIG_DIR", configDir.path().toUtf8());
    // secrets go to the user-only file unless a test puts a keyring in
    if (qEnvironmentVariableIsEmpty("QZ_KEYRING"))
        qputenv("QZ_KEYRING", "0");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    // CTest runs a whole suite in one process: a run whose tests were all
    // skipped (no test server, a tool missing) reports so by its exit code
    const auto *unit = ::testing::UnitTest::GetInstance();
    const int skipCode = qEnvironmentVariableIntValue("QZ_SKIP_RETURN_CODE");
    if (rc == 0 && skipCode != 0 && unit->skipped_test_count() > 0 && unit->successful_test_count() == 0)
        return skipCode;
    return rc;
}
