// Libraries loaded at their first use: the stand-ins reach each library's
// own functions, a missing library or function gives a German message that
// names it, its package and what cannot be done, and the main program
// does not load any of them at its start.

#include "platform/nachladen/bibliothek.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <freexl.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <sodium.h>
#include <sql.h>
#include <sqlite3.h>
#include <xlsxwriter.h>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Returns the text of the Bibliothek::Fehler that Symbol throws, or an empty string when the
// lookup succeeds. The tests therefore read isEmpty() as "found". Another kind of exception is not
// caught here and would fail the test in gtest.
QString meldung(qz::Bibliothek &b, const char *symbol)
{
    try {
        b.Symbol(symbol);
    } catch (const qz::Bibliothek::Fehler &e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

TEST(Nachladen, AMissingLibraryNamesItselfItsPackageAndWhatCannotBeDone)
{
    qz::Bibliothek b("libqz_gibt_es_nicht.so.7", "libqz-gibtesnicht7", "Beispiele können nicht gezeigt werden");
    const QString text = meldung(b, "beispiel");
    EXPECT_TRUE(text.startsWith(QStringLiteral("Die Bibliothek libqz_gibt_es_nicht.so.7 (Paket libqz-gibtesnicht7) "
                                               "fehlt oder ist unvollständig: Beispiele können nicht gezeigt werden.")))
        << text.toStdString();
    // The failed lookup must not leave the object marked as loaded, or the second call below would
    // not try again.
    EXPECT_FALSE(b.Geladen());
    // a later use tries again and says the same
    EXPECT_EQ(meldung(b, "beispiel"), text);
}

TEST(Nachladen, AMissingFunctionIsNamed)
{
    // This library exists, so the first lookup succeeds and loads it. The second lookup can then
    // fail only on the function name, which separates this message from the one for a missing
    // library.
    qz::Bibliothek b("libz.so.1", "zlib1g", "Dateien können nicht gepackt werden");
    EXPECT_TRUE(meldung(b, "zlibVersion").isEmpty());
    EXPECT_TRUE(b.Geladen());
    EXPECT_TRUE(meldung(b, "qz_gibt_es_nicht").contains(QStringLiteral("Die Funktion qz_gibt_es_nicht fehlt.")));
}

// Each stand-in table with a call that only the library itself answers so.
struct Aufruf {
    // Only a label for the failure output; the check itself does not use it.
    const char *bibliothek;
    // True when the library gave the expected answer; a check that cannot get that far returns
    // false.
    std::function<bool()> pruefen;
};

const Aufruf kAufrufe[] = {
    {"libxlsxwriter", [] { return QByteArray(lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED)).contains("alloc"); }},
    {"libsqlite3",
     [] {
         sqlite3 *db = nullptr;
         if (sqlite3_open(":memory:", &db) != SQLITE_OK)
             return false;
         sqlite3_stmt *st = nullptr;
         // The engine has to compute 42 itself. The chain stops at the first failing step; if
         // prepare failed, st is still null, which sqlite3_finalize accepts as a no-op.
         bool gut = sqlite3_prepare_v2(db, "SELECT 6 * 7", -1, &st, nullptr) == SQLITE_OK
                    && sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int64(st, 0) == 42;
         sqlite3_finalize(st);
         sqlite3_close(db);
         return gut;
     }},
    {"libfreexl", [] { return freexl_close(nullptr) == FREEXL_NULL_HANDLE; }},
    {"libsodium",
     [] {
         char hash[crypto_pwhash_STRBYTES];
         // sodium_init gives 0 on the first call, 1 if it already ran and -1 on failure, hence >=
         // 0. Verify returns 0 for a match, so the right and the wrong password are both tried: a
         // function that just returned 0 would fail the last condition. Both passwords have the 6
         // characters passed as length.
         return sodium_init() >= 0
                && crypto_pwhash_str(hash, "geheim", 6, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN) == 0
                && crypto_pwhash_str_verify(hash, "geheim", 6) == 0 && crypto_pwhash_str_verify(hash, "falsch", 6) != 0;
     }},
    {"libminizip",
     [] {
         QTemporaryDir ordner;
         const QByteArray datei = QFile::encodeName(ordner.filePath(QStringLiteral("probe.zip")));
         zipFile z = zipOpen64(datei.constData(), 0);
         if (!z)
             return false;
         const zip_fileinfo info {};
         // Negative window bits make raw deflate data without a zlib header, which is what a zip
         // entry holds.
         bool gut = zipOpenNewFileInZip4_64(z, "probe.txt", &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                            Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                            nullptr, 0, 0, 0, 0)
                        == ZIP_OK
                    && zipWriteInFileInZip(z, "Probe", 5) == ZIP_OK && zipCloseFileInZip(z) == ZIP_OK;
         // zipClose stands before gut so that it runs even after a failed write. It writes the
         // central directory, without which unzOpen64 could not open the archive.
         gut = zipClose(z, nullptr) == ZIP_OK && gut;
         unzFile u = unzOpen64(datei.constData());
         if (!u)
             return false;
         // Zeroed and longer than the 5 bytes of "Probe", so the text stays null-terminated for
         // the QByteArray comparison below.
         char inhalt[8] {};
         // Up to 8 bytes are asked for and exactly 5 must come back, so the entry is read to its
         // end. unzCloseCurrentFile can then also report a checksum error.
         gut = gut && unzLocateFile(u, "probe.txt", 1) == UNZ_OK && unzOpenCurrentFile(u) == UNZ_OK
               && unzReadCurrentFile(u, inhalt, sizeof inhalt) == 5 && unzCloseCurrentFile(u) == UNZ_OK;
         // unzClose comes first so that the archive is closed whatever gut says.
         return unzClose(u) == UNZ_OK && gut && QByteArray(inhalt) == "Probe";
     }},
    {"libodbc",
     [] {
         // An environment handle needs neither a driver nor a data source, so this runs on a
         // machine without any database set up.
         SQLHANDLE umgebung = nullptr;
         if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &umgebung)))
             return false;
         return SQL_SUCCEEDED(SQLFreeHandle(SQL_HANDLE_ENV, umgebung));
     }},
};

TEST(Nachladen, EachStandInReachesItsLibrary)
{
    for (const Aufruf &a : kAufrufe)
        EXPECT_TRUE(a.pruefen()) << a.bibliothek;
}

TEST(Nachladen, TheKeyringModuleLoadsWithItsFunctions)
{
    qz::Bibliothek modul(QZ_KEYRING_MODUL, "libqt6keychain1", "Geheimnisse können nicht gespeichert werden");
    // The functions are only looked up, not called, so no keyring service has to be running.
    for (const char *name : {"qz_keyring_lesen", "qz_keyring_schreiben", "qz_keyring_entfernen"})
        EXPECT_TRUE(meldung(modul, name).isEmpty()) << name;
}

// What the dynamic loader loads before the main program's `main`
// (LD_TRACE_LOADED_OBJECTS: the loader lists them and ends, as ldd does).
QString startbibliotheken(const char *programm)
{
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    // With this variable set the loader ends before main, so the program needs no display or
    // configuration here.
    e.insert(QStringLiteral("LD_TRACE_LOADED_OBJECTS"), QStringLiteral("1"));
    p.setProcessEnvironment(e);
    p.start(QString::fromLocal8Bit(programm), {});
    // A failed start or a timeout is not reported here; it shows as an output without the expected
    // names.
    p.waitForFinished(60000);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

TEST(Nachladen, TheMainProgramStartsWithoutTheLibrariesTheLoginDoesNotNeed)
{
    const QString geladen = startbibliotheken(QZ_QUENDRA);
    // Guards the loop below: an empty listing would pass each of its EXPECT_FALSE checks.
    ASSERT_TRUE(geladen.contains(QStringLiteral("libQt6Widgets"))) << geladen.toStdString();
    // Parts of names are compared, so version suffixes do not matter, and "libuno_" covers each
    // library whose name begins that way.
    for (const char *name : {"libxlsxwriter", "libcrypto", "libfreexl", "libsqlite3", "libodbc", "liblog4cxx",
                             "libapr-1", "libuno_", "libreglo", "libQt6Charts", "libQt6OpenGL", "libqt6keychain",
                             "libsodium", "libminizip", "libQt6Sql", "libQt6Network", "libproxy", "libgssapi_krb5"})
        EXPECT_FALSE(geladen.contains(QString::fromLatin1(name))) << name;
}

} // namespace
