// The save dialogs: every road that writes a file the clerk names asks one
// place (qz::Speicherziel, through qz::Speicherdialog or a file name field's
// OK) for the name it writes, the ending added before the question, so that
// the file asked about is the file written. The sources hold no other save
// dialog; a name typed without its ending, pasted with a line break or
// naming a folder is asked about, or refused, as the file it would be.

#include "core/ui/dateidialog.h"
#include "core/zieldatei.h"
#include "tests/support/recordingdialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cerrno>

using namespace qz;

namespace {

const QString kQuellen = QStringLiteral(QZ_QUELLORDNER);

QByteArray lies(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool schreibe(const QString &pfad, const QByteArray &inhalt)
{
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(inhalt) == inhalt.size();
}

// The answers of the dialog's window, one per opening; the proposals it was
// opened with.
struct Eingaben {
    QStringList antworten;
    QStringList angebote;
    Eingaben()
    {
        m_alt = Speicherdialog_Eingabe();
        Speicherdialog_Eingabe() = [this](QWidget *, const Speicherfrage &frage) {
            angebote << frage.vorschlag;
            if (frage.filterGewaehlt)
                *frage.filterGewaehlt = frage.filter.section(QStringLiteral(";;"), 0, 0);
            return antworten.isEmpty() ? QString() : antworten.takeFirst();
        };
    }
    ~Eingaben() { Speicherdialog_Eingabe() = m_alt; }
    std::function<QString(QWidget *, const Speicherfrage &)> m_alt;
};

} // namespace

// No source but the program's file dialog opens a dialog to save or
// confirms a replacement itself: every save goes through Speicherdialog,
// Speicherdialog_Fuer_Feld (whose window's OK asks Speicherziel) or
// Dateidialog, which hands a save to Speicherdialog.
TEST(Speicherdialoge, EverySaveDialogAsksTheOnePlace)
{
    const QRegularExpression eigen(QStringLiteral("getSaveFileName|AcceptSave|DontConfirmOverwrite"));
    const QRegularExpression weg(
        QStringLiteral("Speicherdialog(_Fuer_Feld)?\\(|Dateidialogart::Speichern|Speicherziel\\("));
    QStringList fremd, wege;
    QDirIterator it(kQuellen, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        const QString rel = QDir(kQuellen).relativeFilePath(pfad);
        if (rel.startsWith(QLatin1String("build")) || rel.startsWith(QLatin1String("tests/"))
            || rel.startsWith(QLatin1String("core/ui/dateidialog")) || rel.startsWith(QLatin1String("core/zieldatei")))
            continue;
        const QString text = QString::fromUtf8(lies(pfad));
        if (text.contains(eigen))
            fremd << rel;
        if (text.contains(weg))
            wege << rel;
    }
    EXPECT_EQ(fremd, QStringList {}) << "a save dialog of its own";
    // the roads of the program's windows that write a file the clerk names
    EXPECT_GE(wege.size(), 25) << wege.join(QLatin1Char(' ')).toStdString();
}

// Each ending a save writes, the name typed without it: the question names
// the file with its ending, No opens the dialog again at that name and
// leaves the file as it was, Yes gives that very file.
TEST(Speicherdialoge, ANameTypedWithoutItsEndingIsAskedAboutAsWritten)
{
    QTemporaryDir dir;
    test::RecordingDialogs dialoge;
    Eingaben eingaben;
    const struct {
        const char *endung;
        const char *filter;
        QStringList zusaetze;
    } faelle[] = {
        {"csv", "CSV-Trennzeichen getrennt (*.csv *.CSV)", {}},
        {"txt", "Textdateien (*.txt)", {}},
        {"sql", "SQL-Dateien (*.sql)", {}},
        {"xlsx", "Microsoft Excel (*.xlsx)", {}},
        {"qzx", "Austauschdateien (*.qzx)", {}},
        {"tee", "Diagramm-Dateien (*.tee)", {}},
        {"rtf", "Rich Text Format (*.RTF *.rtf)", {}},
        {"", "PNG-Bilder (*.png);;Bitmaps (*.bmp)", {}}, // the ending of the chosen filter
        {"rtf", "Rich Text Format (*.RTF *.rtf)", {QStringLiteral("_hoch"), QStringLiteral("_quer")}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.filter);
        const QString endung = *f.endung ? QString::fromLatin1(f.endung) : QStringLiteral("png");
        const QString vorschlag = dir.filePath(QStringLiteral("vorschlag.") + endung);
        const QStringList dateien = Speicherdateien(dir.filePath(QStringLiteral("liste.") + endung), f.zusaetze);
        for (const QString &d : dateien)
            ASSERT_TRUE(schreibe(d, "alt"));
        // typed without its ending, relative: No, then cancelled
        dialoge.messages.clear();
        dialoge.answers = {ModalResult::No};
        eingaben.angebote.clear();
        eingaben.antworten = {QStringLiteral("liste")};
        EXPECT_EQ(Speicherdialog(nullptr, QString(), vorschlag, QString::fromLatin1(f.filter),
                                 QString::fromLatin1(f.endung), f.zusaetze),
                  QString());
        ASSERT_EQ(dialoge.messages.size(), 1);
        for (const QString &d : dateien)
            EXPECT_TRUE(dialoge.messages[0].text.contains(QDir::toNativeSeparators(d)))
                << dialoge.messages[0].text.toStdString();
        EXPECT_EQ(eingaben.angebote, (QStringList {vorschlag, dir.filePath(QStringLiteral("liste.") + endung)}));
        for (const QString &d : dateien)
            EXPECT_EQ(lies(d), QByteArray("alt"));
        // Yes: the file asked about
        dialoge.answers = {ModalResult::Yes};
        eingaben.antworten = {QStringLiteral("liste")};
        EXPECT_EQ(Speicherdialog(nullptr, QString(), vorschlag, QString::fromLatin1(f.filter),
                                 QString::fromLatin1(f.endung), f.zusaetze),
                  dir.filePath(QStringLiteral("liste.") + endung));
    }
}

// A name pasted with a line break, or one naming a folder, is refused with a
// message and writes nothing; from a file name field as from the dialog.
TEST(Speicherdialoge, NamesThatCannotNameAFileAreRefused)
{
    QTemporaryDir dir;
    test::RecordingDialogs dialoge;
    const QString vorschlag = dir.filePath(QStringLiteral("vorschlag.rtf"));
    QDir().mkpath(dir.filePath(QStringLiteral("ordner.rtf")));
    const struct {
        QString eingabe;
        QString meldung;
    } faelle[] = {
        {QStringLiteral("bericht\nzwei"), QStringLiteral("Es wurde nichts gespeichert. Der Dateiname enthält einen "
                                                         "Zeilenumbruch; bitte geben Sie ihn ohne Zeilenumbruch ein.")},
        {QStringLiteral("bericht\tzwei"), QStringLiteral("Es wurde nichts gespeichert. Der Dateiname enthält ein "
                                                         "Steuerzeichen (U+0009); bitte geben Sie ihn ohne dieses "
                                                         "Zeichen ein.")},
        {QStringLiteral("unter/"), QStringLiteral("Es wurde nichts gespeichert. Der Name \"unter/\" nennt einen "
                                                  "Ordner, keine Datei; bitte geben Sie den Namen einer Datei ein.")},
        {QStringLiteral("ordner.rtf"), QStringLiteral("Es wurde nichts gespeichert. \"%1\" ist ein Ordner; bitte geben "
                                                      "Sie den Namen einer Datei ein.")
                                           .arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("ordner.rtf"))))},
    };
    for (const auto &f : faelle) {
        dialoge.messages.clear();
        EXPECT_EQ(Speicherziel(f.eingabe, vorschlag, QStringLiteral("rtf")), QString());
        ASSERT_EQ(dialoge.messages.size(), 1);
        EXPECT_EQ(dialoge.messages[0].text, f.meldung);
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList {});
    // the field's dialog refuses the pasted name and opens again
    Eingaben eingaben;
    eingaben.antworten = {QStringLiteral("bericht\n"), QStringLiteral("bericht")};
    QLineEdit feld(QDir::toNativeSeparators(vorschlag));
    dialoge.messages.clear();
    EXPECT_TRUE(Speicherdialog_Fuer_Feld(nullptr, &feld, QString(), QString(), QStringLiteral("rtf")));
    EXPECT_EQ(dialoge.messages.size(), 1);
    EXPECT_EQ(feld.text(), QDir::toNativeSeparators(dir.filePath(QStringLiteral("bericht.rtf"))));
}

// A save that cannot write its file says why in German: a full disk names
// the folder and that a file of that name stays as it was; any other reason
// names the file and the system's reason.
TEST(Speicherdialoge, AFailedWriteNamesAFullDiskAndItsFolder)
{
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("koords.csv"));
    const QString voll = QStringLiteral("Auf dem Datenträger des Ordners \"%1\" ist kein Platz mehr frei: Die Datei "
                                        "\"%2\" konnte nicht geschrieben werden. Eine bisherige Datei dieses Namens "
                                        "bleibt unverändert. Bitte schaffen Sie dort Platz (oder wählen Sie einen "
                                        "anderen Ordner) und speichern Sie dann erneut.")
                             .arg(QDir::toNativeSeparators(ordner.path()), QDir::toNativeSeparators(datei));
    for (int nummer : {ENOSPC, EDQUOT})
        EXPECT_EQ(Schreibfehler_Text(datei, QStringLiteral("No space left on device"), nummer), voll) << nummer;
    EXPECT_EQ(Schreibfehler_Text(datei, QStringLiteral("Permission denied"), EACCES),
              QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden: Permission denied")
                  .arg(QDir::toNativeSeparators(datei)));
}
