#include "officialstats/reports/bericht_bbr.h"

#include "core/dialogs.h"
#include "documents/statistikbericht.h"
#include "documents/statistikzahlen.h"
#include "documents/ttexterzeugung.h"
#include "officialstats/common/lieferzahlen.h"
#include "officialstats/reports/bbr_bloecke.h"
#include "officialstats/reports/berichtsablage.h"
#include "officialstats/tdm_statistiken.h"

namespace qz::documents {

namespace Z = Statistikzahlen;

namespace {

// Where the values of each block of the report go, in the order of the
// blocks: the first value's letter and number, the slot of the first value
// and its values (a count, m millions with one place, h hectares).
struct Umsatzplatz_BBR {
    QString platzhalter;
    int nummer;
    int slot;
    const char *werte;
};

const Umsatzplatz_BBR kPlaetze_BBR[] = {
    {QStringLiteral("A"), 4, 10, "amh"},  {QStringLiteral("A"), 10, 16, "amh"}, {QStringLiteral("A"), 16, 22, "amh"},
    {QStringLiteral("A"), 22, 28, "amh"}, {QStringLiteral("A"), 25, 31, "amh"}, {QStringLiteral("B"), 4, 40, "amh"},
    {QStringLiteral("B"), 10, 46, "amh"}, {QStringLiteral("B"), 13, 49, "amh"}, {QStringLiteral("B"), 16, 52, "amh"},
    {QStringLiteral("B"), 19, 55, "amh"}, {QStringLiteral("C"), 4, 64, "am"},   {QStringLiteral("C"), 7, 67, "am"},
};

// The rows "insgesamt" count kinds of building their rows above do not
// list: what the rows leave of the total is a row of its own, so that the
// rows add up to the total.
struct Restzeile_BBR {
    int gesamt; // the block of the total
    QList<int> teile; // the blocks of its rows
    Umsatzplatz_BBR platz;
};

const Restzeile_BBR kRestzeilen_BBR[] = {
    {2, {0, 1}, {QStringLiteral("A"), 19, 25, "amh"}},
    {8, {5, 6, 7}, {QStringLiteral("B"), 7, 43, "amh"}},
};

QString Mittel0_BBR(double summe, int anzahl)
{
    return anzahl < 1 ? QString() : Z::Fest(summe / anzahl, 0);
}

} // namespace

Tauschliste Bericht_BBR::Paare(TDM_Statistiken &st, const Kriterien &k, int jahr, int kennung,
                               const Tauschliste &auswahl, const Tauschliste &standard, int *gezaehlt)
{
    Tauschliste p;
    for (int n = 1; n <= 73; ++n)
        p << TauschObjekt::Text(QStringLiteral("@F%1@").arg(n), QStringLiteral("##"));
    auto slot = [&p](int n, const TauschObjekt &o) { p[n - 1] = o; };
    slot(1, standard.at(0));
    slot(2, standard.at(1));
    slot(3, TauschObjekt::Text(QStringLiteral("@B_JAHR@"), k.Berichtsjahr));
    slot(4, TauschObjekt::Text(QStringLiteral("@B_RAUM@"), k.Berichtsraum));
    // the contact line names only what the clerk filled in; the template
    // writes @A_PARTNER@@TEL_NR@ side by side, so the whole line goes into
    // the first
    QStringList kontakt;
    if (!k.Ansprechpartner.trimmed().isEmpty())
        kontakt << QStringLiteral("Ansprechpartner: ") + k.Ansprechpartner.trimmed();
    if (!k.Telefon.trimmed().isEmpty())
        kontakt << QStringLiteral("Telefon: ") + k.Telefon.trimmed();
    slot(5, TauschObjekt::Text(QStringLiteral("@A_PARTNER@"), kontakt.join(QStringLiteral(", "))));
    slot(6, TauschObjekt::Text(QStringLiteral("@TEL_NR@"), QString()));

    auto schreibe = [&slot](const Umsatzplatz_BBR &b, const Statistikumsatz &u) {
        int i = 0;
        for (const char *w = b.werte; *w; ++w, ++i) {
            QString wert;
            switch (*w) {
            case 'a': wert = Z::Anzahl(u.Anzahl); break;
            case 'm': wert = Z::Fest(u.Kaufpreis / 1000000.0, 1); break;
            case 'h': wert = Z::Fest(u.Flaeche / 10000.0, 2); break;
            default: break;
            }
            slot(b.slot + i, TauschObjekt::Text(QStringLiteral("@%1%2@").arg(b.platzhalter).arg(b.nummer + i), wert));
        }
    };
    const QList<BBR_Block> &bloecke = BBR_Bloecke();
    QList<Statistikumsatz> umsatz;
    for (int n = 0; n < bloecke.size(); ++n) {
        umsatz << BBR_Umsatz(st, bloecke.at(n), jahr, k.Geeignet_Ja_Bedingt, kennung);
        schreibe(kPlaetze_BBR[n], umsatz.last());
        if (gezaehlt)
            *gezaehlt = (n == 0 ? 0 : *gezaehlt) + umsatz.last().Anzahl;
    }
    for (const Restzeile_BBR &r : kRestzeilen_BBR) {
        Statistikumsatz rest = umsatz.at(r.gesamt);
        for (int t : r.teile) {
            rest.Anzahl -= umsatz.at(t).Anzahl;
            rest.Flaeche -= umsatz.at(t).Flaeche;
            rest.Kaufpreis -= umsatz.at(t).Kaufpreis;
        }
        schreibe(r.platz, rest);
    }

    const BBR_Wohnflaechenpreise w = BBR_Wohnflaechenpreise_Lesen(st, jahr, k.Geeignet_Ja_Bedingt, kennung);
    slot(66, TauschObjekt::Text(QStringLiteral("@C6@"), Mittel0_BBR(w.Summe, w.Anzahl)));
    slot(69, TauschObjekt::Text(QStringLiteral("@C9@"), Mittel0_BBR(w.Summe_Erstverkauf, w.Anzahl_Erstverkauf)));
    for (int i = 0; i < 3; ++i)
        slot(70 + i, auswahl.at(i));
    slot(73, standard.at(2));
    return p;
}

QString Bericht_BBR::Erzeuge_RTF_Dokument_BBR(TTexterzeugung &t, TDM_Datenbanken &dm, const Kriterien &k,
                                              const QString &dialogpfad)
{
    int jahr = 0;
    if (!Statistikbericht::Ganzzahl(k.Berichtsjahr, jahr) || jahr < 1 || jahr > 9999) {
        MessageDlg(QStringLiteral("Sie haben eine ungültige Jahreszahl eingegeben."), MessageType::Information,
                   DialogButton::Ok);
        return QString();
    }
    TDM_Statistiken st(&dm);
    int verkaeufe = 0;
    const Tauschliste p =
        Paare(st, k, jahr, t.Auswahlwert, Statistikbericht::Auswahlpaare(t), t.Standardpaare(), &verkaeufe);
    if (verkaeufe == 0) {
        MessageDlg(officialstats::Nichts_Gezaehlt(QStringLiteral("kein Dokument")), MessageType::Information,
                   DialogButton::Ok);
        return QString();
    }
    return officialstats::Bericht_Schreiben(dialogpfad, QStringLiteral("Mitteilung BBR, Berichtsjahr %1").arg(jahr),
                                            [&] {
                                                return QStringList {Statistikbericht::Ausgeben(
                                                    t, QStringLiteral("Mitteilung_BBR.rtf"), p, dialogpfad)};
                                            })
        .value(0);
}

} // namespace qz::documents
