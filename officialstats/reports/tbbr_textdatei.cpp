/*
 * Produces the BBR figures as a plain text file. Zeilen walks the blocks in their given order and
 * turns each into a few labelled lines; Schreibe_BBR_Textdatei calls it first, stops when no sale
 * was counted, and otherwise saves the lines through Bericht_Schreiben, which may ask before
 * replacing a file.
 */
#include "officialstats/reports/tbbr_textdatei.h"

#include "core/calcrout.h"
#include "core/dialogs.h"
#include "core/qz_allgemein.h"
#include "core/qzexception.h"
#include "officialstats/common/lieferzahlen.h"
#include "officialstats/reports/bbr_bloecke.h"
#include "officialstats/reports/berichtsablage.h"
#include "officialstats/tdm_statistiken.h"
#include "platform/text/numberformat.h"

#include <QDate>
#include <QDir>
#include <QSaveFile>

#include <optional>

namespace {

QString Zahl(double wert, int stellen)
{
    return qz::text::formatFixed(static_cast<double>(Runden(static_cast<qint16>(stellen), wert)), stellen, true);
}

QString Wohnflaechenpreis(double summe, int anzahl)
{
    // Without a sale the label stands alone with no number, so no mean of 0 is shown.
    return QStringLiteral("Wohnflächepreis €/m²: ") + (anzahl > 0 ? Zahl(summe / anzahl, 0) : QString());
}

} // namespace

QStringList TBBR_Textdatei::Zeilen(TDM_Statistiken &st, const Angaben &a, int *gezaehlt)
{
    if (gezaehlt)
        *gezaehlt = 0;
    bool ok = false;
    // The year must be a whole number apart from outer spaces; otherwise an exception leaves
    // before any query has run.
    const int jahr = a.Berichtsjahr.trimmed().toInt(&ok);
    if (!ok)
        throw qz::Exception(QStringLiteral("Sie haben eine ungültige Jahreszahl eingegeben."));
    QStringList z {
        QStringLiteral("Berichtsjahr:    ") + a.Berichtsjahr, QStringLiteral("Berichtsraum:    ") + a.Berichtsraum,
        QStringLiteral("Ansprechpartner: ") + a.Ansprechpartner, QStringLiteral("Telefon:         ") + a.Telefon};
    const QList<BBR_Block> &bloecke = BBR_Bloecke();
    // Filled at the first flat block and reused by the later ones, so the living-area prices are
    // read at most once per run.
    std::optional<BBR_Wohnflaechenpreise> w;
    for (int i = 0; i < bloecke.size(); ++i) {
        const BBR_Block &b = bloecke.at(i);
        // A heading is printed where the object type changes, so blocks of one type must stand
        // together in the list or their heading would appear twice.
        if (i == 0)
            z << QStringLiteral("I. Unbebaute Bauflächen (ohne Verkehrs- und Gemeinbedarfsflächen)");
        else if (b.Art == 2 && bloecke.at(i - 1).Art != 2)
            z << QStringLiteral("II.Bebaute Grundstücke (ohne Wohnungs- und Teileigentum)");
        else if (b.Art == 5 && bloecke.at(i - 1).Art != 5)
            z << QStringLiteral("III. Wohnungseigentum (ohne Teileigentum)");
        const Statistikumsatz u = BBR_Umsatz(st, b, jahr, a.Geeignet_Ja_Bedingt, a.Kennung);
        if (gezaehlt)
            *gezaehlt += u.Anzahl;
        z << b.Titel << QStringLiteral("Fälle Anzahl: ") + Zahl(u.Anzahl, 0)
          << QStringLiteral("Geldumsatz Mio. €: ") + Zahl(u.Kaufpreis / 1000000.0, 1);
        // flats: no area, the mean price per m² of living area after the block
        if (b.Art != 5) {
            z << QStringLiteral("Flächenumsatz ha: ") + Zahl(u.Flaeche / 10000.0, 2);
            continue;
        }
        if (!w)
            w = BBR_Wohnflaechenpreise_Lesen(st, jahr, a.Geeignet_Ja_Bedingt, a.Kennung);
        // Sub-market 1 shows the mean of the first sales; the other flat blocks share the overall
        // mean.
        z << (b.Teilmarkt == 1 ? Wohnflaechenpreis(w->Summe_Erstverkauf, w->Anzahl_Erstverkauf)
                               : Wohnflaechenpreis(w->Summe, w->Anzahl));
    }
    return z;
}

bool TBBR_Textdatei::Schreibe_BBR_Textdatei(TDM_Statistiken &st, const QString &datei, const Angaben &a)
{
    int verkaeufe = 0;
    const QStringList zeilen = Zeilen(st, a, &verkaeufe);
    if (verkaeufe == 0) {
        qz::MessageDlg(qz::officialstats::Nichts_Gezaehlt(QStringLiteral("keine Datei")), qz::MessageType::Information,
                       qz::DialogButton::Ok);
        return false;
    }
    // the name carries the day of the run, not the year reported
    const QString zeitraum = QStringLiteral("BBR-Textdatei, Berichtsjahr ") + a.Berichtsjahr.trimmed();
    // True when a file was written, false when the clerk keeps the old one. A write error leaves
    // as an exception, and then no period is noted.
    return !qz::officialstats::Bericht_Schreiben(datei, zeitraum, [&] {
                QByteArray inhalt;
                for (const QString &zeile : zeilen)
                    inhalt += qz::win1252Text(zeile) + "\r\n";
                // QSaveFile replaces the target only at commit(), so a failed write leaves an
                // existing file as it was.
                QSaveFile f(datei);
                if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size() || !f.commit())
                    throw qz::Exception(QStringLiteral("Die Datei ") + datei
                                        + QStringLiteral(" konnte nicht geschrieben werden: ") + f.errorString());
                qz::MessageDlg(QStringLiteral("Exportdatei\n") + QDir::toNativeSeparators(datei)
                                   + QStringLiteral("\nwurde geschrieben."),
                               qz::MessageType::Information, qz::DialogButton::Ok);
                return QStringList {datei};
            }).isEmpty();
}

QString TBBR_Textdatei::Vorgeschlagener_Name(const QString &statistikordner, const QDate &heute)
{
    // The folder must end with its separator, since the name is simply appended: "D:/Stat/" on 31
    // January 2025 gives "D:/Stat/20250131_bbr.txt".
    return statistikordner + heute.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("_bbr.txt");
}
