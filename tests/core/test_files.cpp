/*
 * Tests the general helpers for paths, files, dates, environment variables, processes, message
 * boxes, release of objects, settings and the target file of a save dialog. Many tests walk a
 * table of inputs and expected results, so a new case is usually one more row. File tests work
 * inside a QTemporaryDir, which removes its contents at the end of the test. Where a helper may
 * show a message, a RecordingDialogs object is created before the call; it keeps the messages and
 * hands out prepared answers, so the test can check both the wording and whether anything was
 * asked at all.
 */
#include "core/qz_allgemein.h"
#include "core/qzexception.h"
#include "core/ui/qz_allgemein.h"
#include "core/ui/utils_einstellungen.h"
#include "core/utils.h"
#include "core/utils_einstellungen.h"
#include "core/zieldatei.h"
#include "platform/registry/registry.h"
#include "tests/support/recordingdialogs.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>

#include <cerrno>
#include <ostream>
#include <unistd.h>

namespace {

// Test tables hold plain UTF-8 literals; umlauts such as in "Ungültige" come out right only
// through this conversion.
QString s(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Replaces the content of an existing file. A failed ASSERT_TRUE leaves only this helper, since it
// is a plain function: the failure is recorded but the calling test runs on. The data is on disk
// on return because the QFile destructor closes the file.
void schreibe(const QString &datei, const QByteArray &inhalt)
{
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

// A file that can't be opened gives an empty array, the same as an empty file, so compare with
// known content where the difference matters.
QByteArray lies(const QString &datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(AllgemeinPfade, SeparatorIsAppendedOnce)
{
    // The last row shows where the two helpers differ: a trailing backslash is enough for
    // Ergaenze_Backslash, while Ergaenze_Slash still adds its slash. For "/daten" both append a
    // forward slash.
    const struct {
        const char *pfad;
        const char *backslash;
        const char *slash;
    } faelle[] = {{"", "", ""},
                  {"/daten", "/daten/", "/daten/"},
                  {"/daten/", "/daten/", "/daten/"},
                  {"C:\\Daten\\", "C:\\Daten\\", "C:\\Daten\\/"}};
    for (const auto &f : faelle) {
        // Both helpers change their argument in place, so each gets its own copy of the input.
        QString b = s(f.pfad), sl = s(f.pfad);
        Ergaenze_Backslash(b);
        Ergaenze_Slash(sl);
        EXPECT_EQ(b, s(f.backslash));
        EXPECT_EQ(sl, s(f.slash));
    }
}

TEST(AllgemeinPfade, CreatingFolders)
{
    QTemporaryDir tmp;
    // Mixed separators on purpose: the backslash must also split folders, so that c ends up below
    // b and is not part of a folder named "b\c".
    const QString tief = tmp.path() + QStringLiteral("/a/b\\c");
    EXPECT_TRUE(Erzeuge_Verzeichnisse(tief));
    EXPECT_TRUE(Verzeichnis_Existiert(tmp.path() + QStringLiteral("/a/b/c")));
    EXPECT_TRUE(Erzeuge_Verzeichnisse(tief)); // all there already
    // A plain file blocks the path: nothing can be created below it, and it does not count as a
    // folder itself.
    schreibe(tmp.path() + QStringLiteral("/datei"), "x");
    EXPECT_FALSE(Erzeuge_Verzeichnisse(tmp.path() + QStringLiteral("/datei/unter")));
    EXPECT_FALSE(Verzeichnis_Existiert(tmp.path() + QStringLiteral("/datei")));
    EXPECT_FALSE(Erzeuge_Verzeichnisse(QString()));
}

TEST(AllgemeinPfade, LongPathTakesStoredSpelling)
{
    QTemporaryDir tmp;
    // The expected values are built from this path, so links in the temporary path are resolved
    // first; otherwise they could differ from the result for a reason that has nothing to do with
    // spelling.
    const QString basis = QFileInfo(tmp.path()).canonicalFilePath();
    ASSERT_TRUE(QDir(basis).mkpath(QStringLiteral("Daten/Unter")));
    // Existing parts take the spelling on disk, "daten/UNTER" becoming "Daten/Unter", while the
    // missing neu.txt stays as typed.
    EXPECT_EQ(Langer_Pfadname(basis + QStringLiteral("\\daten/UNTER/neu.txt")),
              basis + QStringLiteral("/Daten/Unter/neu.txt"));
    // "x/.." cancels out although x does not exist, and the trailing slash survives. In the next
    // case nothing after the missing folder is respelled, so DATEN stays.
    EXPECT_EQ(Langer_Pfadname(basis + QStringLiteral("/daten/x/../Unter/")), basis + QStringLiteral("/Daten/Unter/"));
    EXPECT_EQ(Langer_Pfadname(basis + QStringLiteral("/fehlt/DATEN")), basis + QStringLiteral("/fehlt/DATEN"));
}

TEST(AllgemeinDateien, CopyingFiles)
{
    qz::test::RecordingDialogs dialogs;
    QTemporaryDir tmp;
    const QString quelle = tmp.path() + QStringLiteral("/quelle.txt");
    // The length is given because the constructor would otherwise stop at the zero byte: 6 + 1 + 8
    // = 15 bytes. The copy must not treat the content as text.
    const QByteArray inhalt("Inhalt\0mit Null", 15);
    schreibe(quelle, inhalt);
    const QString ziel = tmp.path() + QStringLiteral("/ziel.txt");
    EXPECT_TRUE(Kopiere_Datei(quelle, ziel));
    EXPECT_EQ(lies(ziel), lies(quelle));

    // the file onto itself stays as it is
    EXPECT_TRUE(Kopiere_Datei(quelle, quelle));
    EXPECT_EQ(lies(quelle), inhalt);
    // The successful copies are silent, so the single message expected below can only come from
    // the failing one.
    EXPECT_TRUE(dialogs.messages.isEmpty());

    const QString unerreichbar = tmp.path() + QStringLiteral("/fehlt/ziel.txt");
    EXPECT_FALSE(Kopiere_Datei(quelle, unerreichbar));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Fehler beim Erzeugen der Zieldatei\n") + unerreichbar);
    EXPECT_EQ(dialogs.messages[0].type, qz::MessageType::Error);

    // The two failures are reported differently: an unreachable target gives a message and false,
    // a missing source throws.
    EXPECT_THROW(Kopiere_Datei(tmp.path() + QStringLiteral("/gibtsnicht"), ziel), qz::Exception);
}

TEST(AllgemeinDateien, AttributesAndTemporaryFiles)
{
    QTemporaryDir tmp;
    const QString datei = tmp.path() + QStringLiteral("/schreibgeschuetzt");
    schreibe(datei, "x");
    // Takes away the write permission so that the next call has something to restore.
    QFile::setPermissions(datei, QFileDevice::ReadOwner);
    EXPECT_TRUE(Setze_Dateiattribute_Normal(datei));
    EXPECT_TRUE(QFileInfo(datei).isWritable());
    EXPECT_FALSE(Setze_Dateiattribute_Normal(tmp.path() + QStringLiteral("/fehlt")));

    const QString t1 = Temp_Dateiname();
    const QString t2 = Temp_Dateiname_mit_Praefix(QStringLiteral("qz"));
    // The call returns more than a free name: the file already exists afterwards, which reserves
    // the name.
    EXPECT_TRUE(QFileInfo(t1).isFile());
    EXPECT_TRUE(QFileInfo(t1).fileName().startsWith(QStringLiteral("~tm")));
    EXPECT_EQ(QFileInfo(t1).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(t2).fileName().startsWith(QStringLiteral("qz")));
    EXPECT_NE(t1, Temp_Dateiname());
    QFile::remove(t1);
    QFile::remove(t2);
}

TEST(AllgemeinDateien, AWrittenFileNoProgramShowsTellsWhereItIs)
{
    // the offscreen desktop opens nothing, as a desktop without a program
    // for the kind
    QTemporaryDir tmp;
    const QString datei = tmp.path() + QStringLiteral("/Mitteilung Staedtetag.rtf");
    schreibe(datei, "{\\rtf1 x}");
    qz::test::RecordingDialogs dialogs;
    EXPECT_FALSE(Zeige_Dokument(datei));
    ASSERT_EQ(dialogs.messages.size(), 1);
    // Only the end of the text is checked, the line break and the path in native form; the wording
    // before it may change.
    EXPECT_TRUE(dialogs.messages[0].text.endsWith(QStringLiteral("\r\n") + QDir::toNativeSeparators(datei)));
    EXPECT_EQ(dialogs.messages[0].type, qz::MessageType::Information);
}

TEST(AllgemeinDateien, VersionOnlyForOurPrograms)
{
    quint16 a = 0, b = 0, c = 0, d = 0;
    EXPECT_TRUE(Lese_Dateiversion(QCoreApplication::applicationFilePath(), a, b, c, d));
    // The test program itself carries this version, so the expected text must follow when the
    // program's version is raised.
    EXPECT_EQ(QString("%1.%2.%3.%4").arg(a).arg(b).arg(c).arg(d), QStringLiteral("17.3.1.0"));
    QTemporaryDir tmp;
    schreibe(tmp.path() + QStringLiteral("/fremd.exe"), "MZ");
    EXPECT_FALSE(Lese_Dateiversion(tmp.path() + QStringLiteral("/fremd.exe"), a, b, c, d));
}

TEST(AllgemeinDatum, QuarterLimits)
{
    const struct {
        int quartal;
        QDate erster;
        QDate letzter;
    } faelle[] = {{1, {2008, 1, 1}, {2008, 3, 31}},
                  {2, {2008, 4, 1}, {2008, 6, 30}},
                  {3, {2008, 7, 1}, {2008, 9, 30}},
                  {4, {2008, 10, 1}, {2008, 12, 31}}};
    for (const auto &f : faelle) {
        QDate erster, letzter;
        Quartalsgrenzen(2008, f.quartal, erster, letzter);
        EXPECT_EQ(erster, f.erster);
        EXPECT_EQ(letzter, f.letzter);
    }
    for (int falsch : {0, 5, -1}) {
        QDate erster, letzter;
        try {
            Quartalsgrenzen(2008, falsch, erster, letzter);
            // Reached only when no exception came. The try block is used instead of EXPECT_THROW
            // because the message is checked too.
            ADD_FAILURE() << "quarter " << falsch;
        } catch (const qz::Exception &e) {
            EXPECT_EQ(e.message(), s("Ungültige Angabe für Quartal."));
        }
    }
    QDate erster, letzter;
    // The quarter is valid here, but QDate knows no year 0, so the failure is a conversion error
    // and not the quarter message.
    EXPECT_THROW(Quartalsgrenzen(0, 1, erster, letzter), qz::EConvertError);
}

TEST(AllgemeinDatum, YearEndDates)
{
    // The old entry must be gone afterwards: the list is filled anew, not extended.
    QStringList liste {QStringLiteral("alt")};
    Fuelle_Jahresstichtage(liste, QDate(2023, 12, 31)); // tomorrow lies in 2024
    // One empty entry plus two dates for each of seven years, 2024 down to 2018: 1 + 2 * 7 = 15.
    // The last index, 14, is therefore 01.01.2018.
    ASSERT_EQ(liste.size(), 15);
    EXPECT_EQ(liste[0], QString());
    EXPECT_EQ(liste[1], QStringLiteral("31.12.2024"));
    EXPECT_EQ(liste[2], QStringLiteral("01.01.2024"));
    EXPECT_EQ(liste[14], QStringLiteral("01.01.2018"));

    // Offsets 1 and 0 around 2023 give the years 2024 and 2023, newest first, again after an empty
    // entry.
    Fuelle_Jahresstichtage_Bereich(liste, 1, 0, QDate(2023, 6, 15));
    EXPECT_EQ(liste, (QStringList {QString(), QStringLiteral("31.12.2024"), QStringLiteral("01.01.2024"),
                                   QStringLiteral("31.12.2023"), QStringLiteral("01.01.2023")}));
    EXPECT_EQ(Jahr_aus_Datum(QDate(2023, 6, 15)), 2023);
}

TEST(UtilsUmgebung, VariablesInTexts)
{
    qputenv("QZ_TEST_EINS", "eins");
    // Removed explicitly, so that a variable of this name in the surrounding environment can't
    // change the result.
    qunsetenv("QZ_TEST_FEHLT");
    // An unset variable becomes nothing, and an opening sign without a closing one drops the rest:
    // "ab%QZ_TEST_EINS" gives "ab". Two signs in a row before a name act as one; read as an empty
    // name they would leave "aQZ_TEST_EINS". In the last row the closing sign of the first name is
    // not taken as the opening one of the second.
    const struct {
        const char *text;
        const char *erwartet;
    } faelle[] = {
        {"x%QZ_TEST_EINS%y", "xeinsy"}, {"%QZ_TEST_FEHLT%z", "z"}, {"a%%QZ_TEST_EINS%b", "aeinsb"},
        {"ab%QZ_TEST_EINS", "ab"},      {"100%", "100"},           {"%QZ_TEST_EINS%%QZ_TEST_EINS%", "einseins"},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(Ersetze_Umgebungsvariablen(s(f.text)), s(f.erwartet)) << f.text;
    EXPECT_EQ(Lese_Umgebungsvariable(QStringLiteral("QZ_TEST_EINS")), QStringLiteral("eins"));
    EXPECT_EQ(Lese_Umgebungsvariable(QStringLiteral("QZ_TEST_FEHLT")), QString());
}

TEST(UtilsUmgebung, ErrorTexts)
{
    // The codes are errno values of the platform. A code without a text of its own, such as 9999,
    // still shows its number.
    EXPECT_EQ(Letzter_Windowsfehler_Text(ENOENT), QStringLiteral("[Error:%1] File Not Found").arg(ENOENT));
    EXPECT_EQ(Letzter_Windowsfehler_Text(EBUSY), QStringLiteral("[Error:%1] File In Use").arg(EBUSY));
    EXPECT_EQ(Letzter_Windowsfehler_Text(ENOSPC), QStringLiteral("[Error:%1] Disk Full").arg(ENOSPC));
    EXPECT_EQ(Letzter_Windowsfehler_Text(9999), QStringLiteral("[Error:9999] General Failure"));
}

TEST(AllgemeinProzesse, OwnProcessIsFound)
{
    const qint64 pid = QCoreApplication::applicationPid();
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    EXPECT_TRUE(Prozess_Existiert(pid));
    // 0 is what Finde_Prozess_ID returns for "not found", so it must not pass as a running
    // process.
    EXPECT_FALSE(Prozess_Existiert(0));
    // Names are compared without regard to case, and an added ".exe" is ignored.
    EXPECT_TRUE(Prozess_Laeuft(name.toUpper()));
    EXPECT_TRUE(Prozess_Laeuft(name + QStringLiteral(".exe")));
    EXPECT_FALSE(Prozess_Laeuft(QStringLiteral("gibt_es_nicht_4711")));
    EXPECT_GE(Finde_Prozess_ID(name), pid); // ours or a later one of the same name
    EXPECT_EQ(Finde_Prozess_ID(QStringLiteral("gibt_es_nicht_4711")), 0);
    EXPECT_EQ(Session_ID_von_Prozess(pid), qint64(::getsid(0)));
    EXPECT_EQ(Excel_Version(), -1);
}

TEST(AllgemeinProzesse, StartingProgramsWithArguments)
{
    QTemporaryDir tmp;
    // The name contains characters a shell would interpret. The file appears under exactly this
    // name only if the argument reaches touch whole, without a shell in between.
    const QString datei = tmp.path() + QStringLiteral("/mit Leerzeichen; und $(Zeichen)");
    EXPECT_TRUE(Starte_Programm(QStringLiteral("touch"), {datei}, true, true));
    // Checked straight after the start, so the call must not return before touch has finished.
    EXPECT_TRUE(QFileInfo::exists(datei));
    EXPECT_FALSE(Starte_Programm(tmp.path() + QStringLiteral("/gibt_es_nicht"), {}, true, true));
    EXPECT_FALSE(Starte_Programm(QString(), {}, false, false));
}

TEST(UtilsDialoge, OwnButtonTexts)
{
    qz::test::RecordingDialogs dialogs;
    // One answer is prepared, for the first question; the second call is expected to return Ok
    // without one.
    dialogs.answers << qz::ModalResult::No;
    EXPECT_EQ(MessageDlg_Buttontexte_Zentriert(QStringLiteral("Fenster schließen?"), qz::MessageType::Confirmation,
                                               qz::DialogButton::Yes | qz::DialogButton::No,
                                               {QStringLiteral("Schließen"), QStringLiteral("Offen lassen")}),
              qz::ModalResult::No);
    EXPECT_EQ(MessageDlg_Buttontexte(QStringLiteral("Frage"), qz::MessageType::Warning, qz::DialogButton::Ok, {}),
              qz::ModalResult::Ok);
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[0].centredButtons);
    EXPECT_EQ(dialogs.messages[0].buttonTexts,
              (QStringList {QStringLiteral("Schließen"), QStringLiteral("Offen lassen")}));
    EXPECT_FALSE(dialogs.messages[1].centredButtons);
}

// Destructors are noexcept by default, and a throw would then end the program; noexcept(false)
// lets the exception reach Freigeben_und_Nil. It throws an int, so the handler can't rely on an
// exception class.
struct Widerspenstig {
    ~Widerspenstig() noexcept(false) { throw 1; }
};

TEST(UtilsFreigabe, VariableIsNilAfterwards)
{
    QObject *leer = nullptr;
    Freigeben_und_Nil(leer);
    EXPECT_EQ(leer, nullptr);

    auto *objekt = new QObject;
    // The QPointer turns null when the object is destroyed, which proves the deletion; objekt
    // being null would not.
    QPointer<QObject> beobachter(objekt);
    Freigeben_und_Nil(objekt);
    EXPECT_EQ(objekt, nullptr);
    EXPECT_TRUE(beobachter.isNull());

    // a window goes once its pending events are handled
    auto *fenster = new QLabel;
    QPointer<QLabel> fensterBeobachter(fenster);
    Freigeben_und_Nil(fenster);
    EXPECT_EQ(fenster, nullptr);
    // The variable is null at once while the window still lives, so code holding another pointer
    // to it must expect both states.
    EXPECT_FALSE(fensterBeobachter.isNull());
    // No event loop runs in this test, so the pending deletion has to be delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fensterBeobachter.isNull());

    auto *widerspenstig = new Widerspenstig;
    try {
        Freigeben_und_Nil(widerspenstig);
        ADD_FAILURE() << "no exception";
    } catch (const EFreigabeException &e) {
        EXPECT_EQ(e.message(), s("Fehler bei Freigabe von \"???\""));
    }
    // The variable is cleared even when the destructor throws, so no dangling pointer is left for
    // a second release.
    EXPECT_EQ(widerspenstig, nullptr);
}

TEST(UtilsEinstellungen, FontStyleIndexes)
{
    using qz::FontStyle;
    // Italic counts 1 and bold 2, so both give 3. The match is exact: bold with underline gives 0,
    // not 2.
    const struct {
        qz::FontStyles stil;
        int index;
    } faelle[] = {{{}, 0},
                  {FontStyle::Italic, 1},
                  {FontStyle::Bold, 2},
                  {FontStyle::Bold | FontStyle::Italic, 3},
                  {FontStyle::Bold | FontStyle::Underline, 0}};
    for (const auto &f : faelle)
        EXPECT_EQ(Schriftstil_zu_Index(f.stil), f.index);
    for (int i = 0; i <= 3; ++i)
        EXPECT_EQ(Schriftstil_zu_Index(Index_zu_Schriftstil(i)), i);
    // An index outside 0 to 3 falls back to no styles instead of failing.
    EXPECT_EQ(Index_zu_Schriftstil(7), qz::FontStyles());

    QLabel label;
    QFont font = label.font();
    qz::applyFontStyles(font, Index_zu_Schriftstil(2));
    label.setFont(font);
    EXPECT_EQ(Schriftstil_zu_Index(&label), 2);
    QWidget anderes;
    anderes.setFont(font);
    // The same bold font on a plain QWidget gives 0: the widget overload reads the font only from
    // kinds of widget it knows, QLabel among them.
    EXPECT_EQ(Schriftstil_zu_Index(&anderes), 0);
}

TEST(UtilsEinstellungen, RegistryStringWithDefault)
{
    qz::Registry reg;
    reg.writeString(QStringLiteral("Software\\QZSoftware\\Test"), QStringLiteral("Wert"), QStringLiteral("gesetzt"));
    // Key and value name are written in another case than above and must still be found, as in the
    // Windows registry.
    EXPECT_EQ(Lese_Registry_String(qz::RegistryRoot::CurrentUser, QStringLiteral("software\\qzsoftware\\test"),
                                   QStringLiteral("WERT"), QStringLiteral("vorgabe")),
              QStringLiteral("gesetzt"));
    EXPECT_EQ(Lese_Registry_String(qz::RegistryRoot::CurrentUser, QStringLiteral("Software\\QZSoftware\\Fehlt"),
                                   QStringLiteral("Wert"), QStringLiteral("vorgabe")),
              QStringLiteral("vorgabe"));
}

} // namespace

// A name typed into a dialog's file name field: relative names lie in the
// proposed folder (never the working folder), absolute ones stay, a missing
// extension is added; an existing file is replaced only when it is the
// proposal or the clerk agrees.
TEST(Zieldatei, RelativeNamesLieInTheProposedFolderAndReplacingAsks)
{
    QTemporaryDir dir;
    // Only a path so far; the folder must not exist yet, because the checks below depend on when
    // it is created.
    const QString ordner = dir.path() + QStringLiteral("/Auskuenfte/");
    const QString vorschlag = ordner + QStringLiteral("Meier Auskunft.rtf");
    // Columns are the typed name, the extension to add and the result. "../" is resolved against
    // the proposed folder, so it lands beside Auskuenfte; backslashes separate folders too, and
    // blanks at the ends are cut. An empty name stays empty and gets no extension.
    const std::tuple<const char *, const char *, QString> faelle[] = {
        {"relN_test.xlsx", "", ordner + QStringLiteral("relN_test.xlsx")},
        {"../relN_doc.rtf", "", dir.path() + QStringLiteral("/relN_doc.rtf")},
        {"..\\unter\\relN_doc", "rtf", dir.path() + QStringLiteral("/unter/relN_doc.rtf")},
        {"  name  ", "rtf", ordner + QStringLiteral("name.rtf")},
        {"/abs/ort.rtf", "rtf", QStringLiteral("/abs/ort.rtf")},
        {"", "rtf", QString()},
    };
    for (const auto &[eingabe, endung, erwartet] : faelle)
        EXPECT_EQ(qz::Zieldatei_Im_Ordner(QString::fromLatin1(eingabe), vorschlag, QString::fromLatin1(endung)),
                  erwartet)
            << eingabe;
    // a proposal that is a folder counts whole
    EXPECT_EQ(qz::Zieldatei_Im_Ordner(QStringLiteral("a.txt"), dir.path()), dir.path() + QStringLiteral("/a.txt"));

    // the proposed folder is made (a new installation), a typed one is not
    EXPECT_FALSE(qz::Vorschlagsordner_Anlegen(ordner + QStringLiteral("fehlt/x.rtf"), vorschlag));
    // The refused call leaves nothing behind, not even the proposed folder above the typed one.
    EXPECT_FALSE(QDir(ordner).exists());
    EXPECT_TRUE(qz::Vorschlagsordner_Anlegen(ordner + QStringLiteral("anders.rtf"), vorschlag));
    EXPECT_TRUE(QDir(ordner).exists());
    EXPECT_FALSE(QDir(ordner + QStringLiteral("fehlt")).exists());
    EXPECT_TRUE(qz::Vorschlagsordner_Anlegen(dir.path() + QStringLiteral("/b.rtf"), vorschlag)); // exists

    qz::test::RecordingDialogs dialoge;
    QDir().mkpath(ordner);
    const QString andere = ordner + QStringLiteral("andere.rtf");
    // Both files must exist, so that the difference below comes from being the proposal and not
    // from being there.
    for (const QString &f : {vorschlag, andere}) {
        QFile d(f);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
    }
    EXPECT_TRUE(qz::Ersetzen_Erlaubt(ordner + QStringLiteral("neu.rtf"), vorschlag));
    EXPECT_TRUE(qz::Ersetzen_Erlaubt(vorschlag, vorschlag)); // the dialog announces it
    // Neither a new file nor the proposal itself raised a question; checked before answers are
    // prepared.
    EXPECT_TRUE(dialoge.messages.isEmpty());
    // Used in order: the first question is refused, the second, for the same file, is agreed to.
    // An answer is not remembered between calls.
    dialoge.answers = {qz::ModalResult::No, qz::ModalResult::Yes};
    EXPECT_FALSE(qz::Ersetzen_Erlaubt(andere, vorschlag));
    EXPECT_TRUE(qz::Ersetzen_Erlaubt(andere, vorschlag));
    ASSERT_EQ(dialoge.messages.size(), 2);
    EXPECT_EQ(dialoge.messages[0].text, QStringLiteral("Die Datei %1 existiert bereits.\r\nSoll diese überschrieben "
                                                       "werden?")
                                            .arg(QDir::toNativeSeparators(andere)));
}
