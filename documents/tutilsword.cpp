/*
 * Builds the composite operations of a word-processor session out of the virtual commands a
 * concrete session supplies. Sessions come from Erzeugen, which calls the factory stored by
 * Fabrik_Setzen, so the factory has to be installed first. Opening and saving turn exceptions into
 * dialogs, inserting RTF or a chart drops them, and the remaining operations let them pass to the
 * caller. The file name helpers and the text conversions need no session at all.
 */
#include "documents/tutilsword.h"

#include "core/dialogs.h"
#include "core/mainwindowlink.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "lookup/tdm_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace qz::documents {

namespace {

// The function-local static is built on the first call, so a factory can be stored during the
// static initialisation of another source file without depending on its order.
TUtilsWord::Fabrik &fabrik()
{
    static TUtilsWord::Fabrik f;
    return f;
}

} // namespace

std::unique_ptr<TUtilsWord> TUtilsWord::Erzeugen()
{
    // Calling an empty std::function would raise std::bad_function_call; the test gives the user a
    // readable message instead.
    if (!fabrik())
        throw Textverarbeitungsfehler(
            QStringLiteral("In dieser Installation ist keine Textverarbeitung eingerichtet."));
    return fabrik()();
}

void TUtilsWord::Fabrik_Setzen(Fabrik f)
{
    fabrik() = std::move(f);
}

bool TUtilsWord::Dokument_Oeffnen(const QString &pfad, bool sichtbar)
{
    try {
        // This text is never shown: the exception lands in the std::exception handler below, which
        // reports the general message only.
        if (!Word_Verbinden())
            throw std::runtime_error("keine Verbindung");
        if (sichtbar)
            Word_Anzeigen();
        Datei_Oeffnen(pfad);
        Ansicht_Layout();
        Ansicht_Zoom_Seiten(2, 1);
        // Comes after the opening, since it moves the insertion point of the active document; text
        // inserted next is then appended.
        Dokumentende();
        return true;
    } catch (const Textverarbeitungsfehler &e) {
        // the reason helps the clerk when the office is missing
        ShowMessage(QStringLiteral("Fehler beim Aufruf der Textverarbeitung!\r\r") + e.message());
        return false;
    } catch (const std::exception &) {
        ShowMessage(QStringLiteral("Fehler beim Aufruf der Textverarbeitung!"));
        return false;
    }
}

void TUtilsWord::Datei_Speichern_unter(const QString &name)
{
    // Whatever std::exception the saving raises, the user gets the same warning and the caller no
    // sign of the failure.
    try {
        Speichern(name);
    } catch (const std::exception &) {
        MessageDlg(QStringLiteral("Vermutlich ist bereits ein Dokument mit gleichem Namen im Hintergrund "
                                  "geöffnet.\r\rBitte schließen Sie das geöffnete Dokument und wiederholen Sie die "
                                  "Texterzeugung."),
                   MessageType::Warning, DialogButton::Ok);
    }
}

void TUtilsWord::Absatz_Einfuegen(int n)
{
    for (int i = 0; i < std::max(n, 1); ++i)
        Absatz();
}

int TUtilsWord::Formatvorlage_Setzen(int ebene)
{
    QString name = QStringLiteral("Standard");
    if (ebene >= 1 && ebene <= 4)
        name = QStringLiteral("Überschrift ") + QString::number(ebene);
    else if (ebene == 91)
        name = QStringLiteral("Liste");
    Formatvorlage(name);
    return 1;
}

void TUtilsWord::Formatvorlage_aus_Schrift(const QString &vorlage, const QString &schrift, int groesse, int schnitt)
{
    // Each flag rules out the cuts that lack it. Cut 0 yields only standard, 1 only italic, 2 only
    // bold, and 3 passes all the tests and sets all three.
    const bool kursiv = schnitt != 0 && schnitt != 2;
    const bool fett = schnitt != 0 && schnitt != 1;
    const bool standard = schnitt != 1 && schnitt != 2;
    Formatvorlage_Definieren(vorlage, schrift, QString::number(groesse), kursiv, fett, standard);
}

int TUtilsWord::Schriftgrad(const QString &groesse)
{
    QString t = groesse.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return qRound(t.toDouble());
}

void TUtilsWord::Inhaltsverzeichnis_Einfuegen()
{
    // The order matters: the replacement leaves the insertion point where the placeholder stood,
    // and Verzeichnis inserts there.
    Platzhalter_Entfernen(QStringLiteral("@INHALTSVERZEICHNIS@"));
    Verzeichnis();
}

void TUtilsWord::Grafik_Einfuegen_und_Speichern(const QString &ordner, const QString &datei, const QString &dokument)
{
    const QString pfad = QDir(ordner).filePath(datei);
    // isFile also turns down a directory. On this early return the document is not saved either.
    if (datei.isEmpty() || !QFileInfo(pfad).isFile())
        return;
    Grafik_Einfuegen(pfad, false);
    Datei_Speichern_unter(dokument);
}

int TUtilsWord::Formatvorlage_aus_Registry(const QString &vorlage, const QString &schriftsektion)
{
    QString schrift = QStringLiteral("Arial");
    QString grad = QStringLiteral("10");
    int schnitt = 0;
    using M = TModulspezifische_Einstellungen;
    // Without settings, or when no level bears the name, the defaults above stay and the style
    // becomes Arial 10 with cut 0. An empty font or a size of 0 in the settings keeps its default
    // too.
    if (const M *e = qz::MainWindowLink::current().Modulspezifische_Einstellungen())
        for (int i = 0; i < M::seAnzahl; ++i)
            if (M::Schriftebene_Name(i) == schriftsektion) {
                if (!e->Schrift[i].Schriftart.isEmpty())
                    schrift = e->Schrift[i].Schriftart;
                if (e->Schrift[i].Schriftgrad > 0)
                    grad = QString::number(e->Schrift[i].Schriftgrad);
                schnitt = e->Schrift[i].Schriftschnitt;
            }
    // A cut such as 3 sets all three flags, the same result as in Formatvorlage_aus_Schrift.
    const bool alle = schnitt != 0 && schnitt != 1 && schnitt != 2;
    Formatvorlage_Definieren(vorlage, schrift, grad, schnitt == 1 || alle, schnitt == 2 || alle, schnitt == 0 || alle);
    return 1;
}

void TUtilsWord::RTF_Einfuegen(const QString &ordner, const QString &rtf)
{
    // a file of its own: two runs at the same time never share a piece
    QTemporaryFile f(QDir(ordner).filePath(QStringLiteral("GMB_tmp_XXXXXX.rtf")));
    try {
        if (!f.open())
            return;
        f.write(rtf.toLatin1());
        // Closing flushes the text to disk before the word processor reads it by name. The file
        // itself lasts until f is destroyed at the end of the method.
        f.close();
        Datei_Einfuegen(f.fileName());
    } catch (const std::exception &) { }
}

QString TUtilsWord::RTF_Schrift_Anpassen(QString rtf, const QString &schrift, int groesse)
{
    rtf.replace(QStringLiteral("Tahoma"), schrift);
    // RTF counts font sizes in half points: \fs16 is 8 points, and a groesse of 10 gives \fs20.
    rtf.replace(QStringLiteral("\\fs16"), QStringLiteral("\\fs") + QString::number(2 * groesse));
    return rtf;
}

void TUtilsWord::Diagramm_Einfuegen(const QString &bild)
{
    try {
        Tabelle_Einfuegen(1, 3);
        // The new table leaves the insertion point in its first cell, so one step reaches the
        // middle of the three.
        Naechste_Zelle();
        Grafik_Einfuegen(bild, false);
    } catch (const std::exception &) { }
}

bool TUtilsWord::Datei_in_Benutzung(const QString &pfad)
{
    const QFileInfo info(pfad);
    if (!info.exists())
        return false;
    // the office marks an open document with a lock file beside it
    if (QFileInfo::exists(info.dir().filePath(QStringLiteral(".~lock.") + info.fileName() + QLatin1Char('#'))))
        return true;
    return TDM_Text::Datei_In_Benutzung(pfad);
}

QString TUtilsWord::Freier_Dateiname(const QString &pfad)
{
    if (!Datei_in_Benutzung(pfad))
        return pfad;
    const QFileInfo info(pfad);
    // For "brief.rtf" ext is ".rtf" and stamm "brief", which makes the first candidate
    // "brief(1).rtf". Without a suffix the number goes at the very end.
    const QString ext = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QString stamm = pfad.left(pfad.size() - ext.size());
    // A candidate that exists but is not in use is accepted, so the returned name may belong to an
    // older file.
    for (int i = 1;; ++i) {
        const QString kandidat = stamm + QLatin1Char('(') + QString::number(i) + QLatin1Char(')') + ext;
        if (!QFileInfo::exists(kandidat) || !Datei_in_Benutzung(kandidat))
            return kandidat;
    }
}

} // namespace qz::documents
