/*
 * Loads key tables from the database, XML or text files, and writes a delivery file that replaces
 * its predecessor only once it is complete. A run keeps its path and two counters in the object:
 * the caller's writer fills the file through Zeile_Schreiben and counts the contracts, and
 * Ausgabe_Schreiben decides from those counts whether to keep the result. Load failures are shown
 * in a dialog and returned as false, while file errors are thrown. Protokoll collects the lines of
 * a run, so Protokoll_Beginnen, which clears it, has to come before anything that should stay in
 * it.
 */
#include "officialstats/rlp/trlpexportlauf.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/qz_allgemein.h"
#include "core/qzexception.h"
#include "core/tmodulspezifische_einstellungen.h"

#include "officialstats/common/lieferzahlen.h"
#include "officialstats/common/lieferzeitraeume.h"
#include "officialstats/common/schluesseltabellenmeldung.h"

#include <QDir>
#include <QSaveFile>

namespace {

using qz::officialstats::Lieferzahlen;
using qz::officialstats::Lieferzeitraeume;
using qz::officialstats::Nichts_Geliefert;

void Fehler(const QString &text)
{
    qz::MessageDlg(text, qz::MessageType::Error, qz::DialogButton::Ok);
}

} // namespace

TRLPExportlauf::TRLPExportlauf(TdmDBXStatistischeLandesaemter &modul, qz::Datenbankdienst &datenbank,
                               TModulspezifische_Einstellungen &einstellungen, const QString &schluesselordner)
    : m_modul(modul)
    , m_db(datenbank)
    , m_einstellungen(einstellungen)
    , m_schluesselordner(schluesselordner)
{ }

bool TRLPExportlauf::Schluesseltabelle_Laden(TSchluesselliste &liste, const Schluesselquelle &quelle)
{
    QString fehler;
    // The prefix alone selects the database; for other names a non-empty basis means XML and an
    // empty one means text.
    if (quelle.name.startsWith(QLatin1String("N_"))) {
        if (liste.Laden_aus_Datenbank(m_db.Hauptdatenbank(), quelle.name, QStringLiteral("ID"), QStringLiteral("BEZ"),
                                      fehler))
            return true;
        Fehler(QStringLiteral("Tabelle kann nicht geladen werden. (")
               + (quelle.gezeigt.isEmpty() ? quelle.name : quelle.gezeigt) + QStringLiteral(") {") + fehler
               + QLatin1Char('}'));
        return false;
    }
    const QString ordner =
        QDir(m_einstellungen.Pfad_System).filePath(QStringLiteral("Schluesseltabellen/") + m_schluesselordner);
    const QString pfad = QDir::toNativeSeparators(QDir(ordner).filePath(quelle.name));
    const bool xml = !quelle.basis.isEmpty();
    // Only a text source empties the list here, before loading is tried, so a failed text load has
    // already dropped the earlier entries.
    if (!xml)
        liste.Leeren();
    if (xml ? liste.Laden_aus_XML(pfad, quelle.basis, quelle.element, QStringLiteral("quendra"),
                                  QStringLiteral("ausgabe"), fehler)
            : liste.Laden_aus_Textdatei(pfad, QLatin1Char('\t'), QStringLiteral("#"), fehler))
        return true;
    Fehler(qz::officialstats::Schluesseltabelle_Meldung(
        xml ? QStringLiteral("XML-Datei") : QStringLiteral("Text-Datei"), pfad, fehler));
    return false;
}

void TRLPExportlauf::Protokoll_Beginnen(const QString &datei, const QString &satzart)
{
    Protokoll.clear();
    Protokoll << QStringLiteral("Ausgabe in Datei:") << datei;
    Protokoll << satzart;
}

bool TRLPExportlauf::Ausgabe_Schreiben(const QString &datei, const QString &lieferung,
                                       const std::function<void(QIODevice &)> &schreiben)
{
    // Zeile_Schreiben names this path in its error text, and the counters must restart at zero
    // because the object can run more than once.
    m_datei = datei;
    m_ausgegeben = m_ausgelassen = 0;
    QDir().mkpath(m_einstellungen.Pfad_Statistiken);
    const QString pfad = QDir::fromNativeSeparators(datei);
    // QSaveFile writes to a temporary file until commit, so an exception from the writer discards
    // the new data and leaves the old file alone.
    QSaveFile f(pfad);
    if (!f.open(QIODevice::WriteOnly))
        throw qz::Exception(QStringLiteral("Die Datei ") + datei + QStringLiteral(" kann nicht angelegt werden: ")
                            + f.errorString());
    schreiben(f);
    // This relies on the writer calling Ausgegeben for each delivered contract; lines written
    // without it would be thrown away here.
    if (m_ausgegeben == 0) {
        f.cancelWriting();
        QString grund = Nichts_Geliefert(m_ausgelassen);
        Protokoll << grund;
        // the file of another run that stays is not this delivery
        if (const QString alt = Lieferzeitraeume::Verbleibt(pfad, lieferung); !alt.isEmpty()) {
            Protokoll << alt;
            grund += QLatin1Char('\n') + alt;
        }
        qz::MessageDlg(grund, qz::MessageType::Information, qz::DialogButton::Ok);
        return false;
    }
    // Checked only after the writer has run, so a run without contracts never reaches this point.
    if (!Lieferzeitraeume::Ersetzen_Erlaubt(pfad, lieferung)) {
        f.cancelWriting();
        Protokoll << QStringLiteral("Die Datei ") + datei + QStringLiteral(" wurde nicht ersetzt; die Lieferung \"")
                         + lieferung + QStringLiteral("\" wurde nicht geschrieben.");
        return false;
    }
    if (!f.commit())
        throw qz::Exception(QStringLiteral("Die Datei ") + datei + QStringLiteral(" kann nicht geschrieben werden: ")
                            + f.errorString());
    // Entered only after the commit succeeded, so the list never names a delivery whose file was
    // not put in place.
    Lieferzeitraeume::Eintragen(pfad, lieferung);
    const QString anzahl = Lieferzahlen(m_ausgegeben, m_ausgelassen);
    Protokoll << anzahl;
    qz::MessageDlg(QStringLiteral("Export abgeschlossen.\n") + anzahl, qz::MessageType::Information,
                   qz::DialogButton::Ok);
    return true;
}

void TRLPExportlauf::Zeile_Schreiben(QIODevice &datei, const QByteArray &zeile) const
{
    const QByteArray mitEnde = zeile + "\r\n";
    // Catches a partial write as well as the -1 of a failed one; the exception leaves
    // Ausgabe_Schreiben before its commit.
    if (datei.write(mitEnde) != mitEnde.size())
        throw qz::Exception(QStringLiteral("Die Datei ") + m_datei + QStringLiteral(" kann nicht geschrieben werden: ")
                            + datei.errorString());
}

// Year and committee are trimmed, so stray blanks do not make a different delivery: "F1", 2, "
// 2023 " and a blank committee give "F1, 2. Quartal 2023".
QString TRLPExportlauf::Lieferung(const QString &art, int quartal, const QString &jahr, const QString &gaaName)
{
    QString l = art + QStringLiteral(", ") + QString::number(quartal) + QStringLiteral(". Quartal ") + jahr.trimmed();
    if (!gaaName.trimmed().isEmpty())
        l += QStringLiteral(", ") + gaaName.trimmed();
    return l;
}

QString TRLPExportlauf::Nummer(const QString &regNr, const QString &regJahr)
{
    return QLatin1Char('"') + regNr + QLatin1Char('/') + regJahr + QStringLiteral("\" ");
}

QString TRLPExportlauf::Im_Ordner(const QString &ordner, const QString &name)
{
    // Works on a copy because Ergaenze_Backslash changes its argument in place.
    QString pfad = ordner;
    Ergaenze_Backslash(pfad);
    return pfad + name;
}
