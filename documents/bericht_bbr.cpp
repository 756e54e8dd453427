/*
 * Builds the BBR notice as a list of exactly 73 placeholder pairs and has it written into its RTF
 * template. Erzeuge_RTF_Dokument_BBR checks the year, then Paare runs one turnover query per entry
 * of a constant block table and one further query for relative prices. Results are put into the
 * list by fixed slot number, so the order of the queries does not affect the order of the pairs.
 * Slots that nothing fills keep a neutral pair with the text ##.
 */
#include "documents/bericht_bbr.h"

#include "core/calcrout.h"
#include "core/dialogs.h"
#include "documents/statistikbericht.h"
#include "documents/statistikzahlen.h"
#include "documents/ttexterzeugung.h"
#include "officialstats/tdm_statistiken.h"
#include "platform/data/field.h"
#include "platform/data/query.h"

namespace qz::documents {

namespace Z = Statistikzahlen;

namespace {

// A turnover block: object type, land table, building-use IDs (none: no
// line), the sub-market table with its sub-market, the slot of its first
// value and its values (a count, m millions with one place, h hectares).
struct Umsatzblock_BBR {
    int art;
    bool boden;
    QList<int> typen;
    int teilmarkt; // 0: no sub-market table
    QString platzhalter; // the first value's letter
    int nummer;
    // Slot and number move together: letter A adds 6 to the number, B adds 36 and C adds 60, so A4
    // sits in slot 10 and C7 in slot 67.
    int slot;
    // Each letter takes the next number and the next slot, so a block must not run into the slots
    // of another.
    const char *werte;
};

const QList<Umsatzblock_BBR> kBloecke_BBR = {
    {1, true, {2, 3, 4, 5, 6, 18}, 0, QStringLiteral("A"), 4, 10, "amh"},
    {1, true, {7, 8, 16, 19, 20}, 0, QStringLiteral("A"), 10, 16, "amh"},
    {1, true, {2, 3, 4, 19, 20, 5, 6, 25, 18, 7, 8, 9, 16}, 0, QStringLiteral("A"), 16, 22, "amh"},
    {1, true, {10, 11, 12, 15, 13, 14}, 0, QStringLiteral("A"), 22, 28, "amh"},
    {3, false, {}, 0, QStringLiteral("A"), 25, 31, "amh"},
    {2, true, {5, 6}, 0, QStringLiteral("B"), 4, 40, "amh"},
    {2, true, {2, 3, 4}, 0, QStringLiteral("B"), 10, 46, "amh"},
    {2, true, {7, 16, 20}, 0, QStringLiteral("B"), 13, 49, "amh"},
    {2, true, {2, 3, 4, 5, 6, 7, 9, 20, 16, 25, 18}, 0, QStringLiteral("B"), 16, 52, "amh"},
    {2, true, {10, 11, 12, 15, 14}, 0, QStringLiteral("B"), 19, 55, "amh"},
    {5, false, {}, 0, QStringLiteral("C"), 4, 64, "am"},
    {5, false, {}, 1, QStringLiteral("C"), 7, 67, "am"},
};

// No rows give empty text, which also avoids dividing by zero.
QString Mittel0_BBR(double summe, int anzahl)
{
    return anzahl < 1 ? QString() : Z::Fest(summe / anzahl, 0);
}

} // namespace

// standard and auswahl must hold at least three pairs each, as they are read by index.
Tauschliste Bericht_BBR::Paare(TDM_Statistiken &st, const Kriterien &k, int jahr, int kennung,
                               const Tauschliste &auswahl, const Tauschliste &standard)
{
    Tauschliste p;
    // All slots must exist before the first assignment, because slot() replaces entries and does
    // not extend the list.
    for (int n = 1; n <= 73; ++n)
        p << TauschObjekt::Text(QStringLiteral("@F%1@").arg(n), QStringLiteral("##"));
    // Slots count from 1, the list from 0; n has to stay within 1 to 73.
    auto slot = [&p](int n, const TauschObjekt &o) { p[n - 1] = o; };
    slot(1, standard.at(0));
    slot(2, standard.at(1));
    slot(3, TauschObjekt::Text(QStringLiteral("@B_JAHR@"), k.Berichtsjahr));
    slot(4, TauschObjekt::Text(QStringLiteral("@B_RAUM@"), k.Berichtsraum));
    slot(5, TauschObjekt::Text(QStringLiteral("@A_PARTNER@"), k.Ansprechpartner));
    slot(6, TauschObjekt::Text(QStringLiteral("@TEL_NR@"), k.Telefon));

    for (const Umsatzblock_BBR &b : kBloecke_BBR) {
        // Comes first for each block, since the building-use and sub-market conditions are added
        // to the query it prepares.
        st.Setze_SQL_BBR(jahr, k.Geeignet_Ja_Bedingt, kennung, b.boden, b.art);
        data::Query &q = *st.IBQuery_BBR;
        if (!b.typen.isEmpty())
            q.sql() << TDM_Statistiken::Bauweise_Zeile(b.typen);
        // Joins the part-ownership table through the contract ID and keeps only rows of the given
        // sub-market.
        if (b.teilmarkt) {
            TDM_Statistiken::Tabelle_Anfuegen(q, QStringLiteral("TEILEIGENTUM T"));
            q.sql() << QStringLiteral("AND T.ID_VERTRAGSDATEN=V.ID")
                    << QStringLiteral("AND T.TEILMARKT =%1").arg(b.teilmarkt);
        }
        const Statistikumsatz u = TDM_Statistiken::Lese_Umsatz(q);
        int i = 0;
        // For the first block this gives @A4@ in slot 10 as the count, @A5@ in slot 11 as the
        // price and @A6@ in slot 12 as the area. A price of 12340000 is divided to 12.34 and
        // written with one place.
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
    }

    st.Setze_SQL_BBR_WTE(jahr, k.Geeignet_Ja_Bedingt, kennung);
    double summe = 0, summe1 = 0;
    int anzahl = 0, anzahl1 = 0;
    TDM_Statistiken::Zeilen_Lesen(*st.IBQuery_BBR_WTE, [&](const data::Query &w) {
        const double rel = w.fieldByName(QStringLiteral("REL_KAUFPREIS")).asFloat();
        // Rows without a relative price are left out of both sum and count, so they do not pull
        // the mean down.
        if (Ist_Null(rel))
            return;
        summe += rel;
        ++anzahl;
        // Sub-market 1 goes into both means: 1500 in sub-market 1 and 2000 in another give 1750
        // for @C6@ and 1500 for @C9@.
        if (w.fieldByName(QStringLiteral("TEILMARKT")).asInteger() == 1) {
            summe1 += rel;
            ++anzahl1;
        }
    });
    slot(66, TauschObjekt::Text(QStringLiteral("@C6@"), Mittel0_BBR(summe, anzahl)));
    slot(69, TauschObjekt::Text(QStringLiteral("@C9@"), Mittel0_BBR(summe1, anzahl1)));
    for (int i = 0; i < 3; ++i)
        slot(70 + i, auswahl.at(i));
    slot(73, standard.at(2));
    return p;
}

QString Bericht_BBR::Erzeuge_RTF_Dokument_BBR(TTexterzeugung &t, TDM_Datenbanken &dm, const Kriterien &k,
                                              const QString &dialogpfad)
{
    int jahr = 0;
    // Stops before a query runs. The number goes into the queries, while @B_JAHR@ shows the year
    // as it was entered.
    if (!Statistikbericht::Ganzzahl(k.Berichtsjahr, jahr) || jahr < 1 || jahr > 9999) {
        MessageDlg(QStringLiteral("Sie haben eine ungültige Jahreszahl eingegeben."), MessageType::Information,
                   DialogButton::Ok);
        return QString();
    }
    TDM_Statistiken st(&dm);
    const Tauschliste p = Paare(st, k, jahr, t.Auswahlwert, Statistikbericht::Auswahlpaare(t), t.Standardpaare());
    return Statistikbericht::Ausgeben(t, QStringLiteral("Mitteilung_BBR.rtf"), p, dialogpfad);
}

} // namespace qz::documents
