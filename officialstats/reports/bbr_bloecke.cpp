/*
 * Supplies the figures of the BBR report: a fixed table of blocks, each turned into one turnover
 * query, and a separate pass over the flats' prices per living area. A caller walks the table and
 * hands each block to the turnover function, which completes the prepared statement with the
 * block's own conditions and reads the result. Both readers work on queries owned by the passed
 * TDM_Statistiken, so each call sets its statement up anew before reading.
 */
#include "officialstats/reports/bbr_bloecke.h"

#include "core/calcrout.h"
#include "platform/data/field.h"
#include "platform/data/query.h"

const QList<BBR_Block> &BBR_Bloecke()
{
    // The position of an entry is its key: Bericht_BBR pairs kPlaetze_BBR with this list by index,
    // and its remainder rows subtract blocks 0 and 1 from 2, and 5, 6 and 7 from 8. Inserting or
    // moving an entry means changing both tables there. A total must contain the building uses of
    // its parts; block 2 adds 25 and 9 to them, which form the remainder.
    static const QList<BBR_Block> bloecke = {
        {QStringLiteral("1.1 Selbstständig bebaubare, baureife Grundstücke für den Ein- und Zweifamilienhausbau"),
         1,
         true,
         {2, 3, 4, 5, 6, 18},
         0},
        {QStringLiteral("1.2 Selbstständig bebaubare, baureife Grundstücke für den Mehrfamilienhausbau"),
         1,
         true,
         {7, 8, 16, 19, 20},
         0},
        {QStringLiteral("1.2 Selbstständig bebaubare, baureife Grundstücke für Baureifes Wohnbauland insgesamt"),
         1,
         true,
         {2, 3, 4, 19, 20, 5, 6, 25, 18, 7, 8, 9, 16},
         0},
        {QStringLiteral("2.   Selbstständig bebaubare, baureife Grundstücke für Gewerbe und Industrie"),
         1,
         true,
         {10, 11, 12, 15, 13, 14},
         0},
        {QStringLiteral("3. Sonstige Baugrundstücke für Wohnen und Gewerbe - Rohbauland und Bauerwartungsland -"),
         3,
         false,
         {},
         0},
        {QStringLiteral("1.1 Freistehende Ein- und Zweifamilienhäuser"), 2, true, {5, 6}, 0},
        {QStringLiteral("1.2 Reihenhäuser, Doppelhaushälften"), 2, true, {2, 3, 4}, 0},
        {QStringLiteral("1.3 Mehrfamilienhäuser"), 2, true, {7, 16, 20}, 0},
        {QStringLiteral("1.3 Wohngebäude insgesamt"), 2, true, {2, 3, 4, 5, 6, 7, 9, 20, 16, 25, 18}, 0},
        {QStringLiteral("2.  Sonstige bebaute Grundstücke Büro-, Geschäftshäuser, Gewerbeobjekte und dgl."),
         2,
         true,
         {10, 11, 12, 15, 14},
         0},
        {QStringLiteral("Eigentumswohnungen insgesamt"), 5, false, {}, 0},
        {QStringLiteral("darunter: Erstverkäufe Neubauten"), 5, false, {}, 1},
    };
    return bloecke;
}

Statistikumsatz BBR_Umsatz(TDM_Statistiken &st, const BBR_Block &block, int jahr, bool bedingt, int kennung)
{
    st.Setze_SQL_BBR(jahr, bedingt, kennung, block.Boden, block.Art);
    qz::data::Query &q = *st.IBQuery_BBR;
    if (!block.Bauweisen.isEmpty())
        q.sql() << TDM_Statistiken::Bauweise_Zeile(block.Bauweisen);
    if (block.Teilmarkt) {
        TDM_Statistiken::Tabelle_Anfuegen(q, QStringLiteral("TEILEIGENTUM T"));
        // Ties each TEILEIGENTUM row to its contract; without this condition every contract would
        // be paired with all rows of the table.
        q.sql() << QStringLiteral("AND T.ID_VERTRAGSDATEN=V.ID")
                << QStringLiteral("AND T.TEILMARKT =%1").arg(block.Teilmarkt);
    }
    return TDM_Statistiken::Lese_Umsatz(q);
}

BBR_Wohnflaechenpreise BBR_Wohnflaechenpreise_Lesen(TDM_Statistiken &st, int jahr, bool bedingt, int kennung)
{
    BBR_Wohnflaechenpreise p;
    st.Setze_SQL_BBR_WTE(jahr, bedingt, kennung);
    TDM_Statistiken::Zeilen_Lesen(*st.IBQuery_BBR_WTE, [&p](const qz::data::Query &w) {
        const double rel = w.fieldByName(QStringLiteral("REL_KAUFPREIS")).asFloat();
        // A row without a price enters neither sum nor count, so it cannot lower the mean: 2000,
        // 3000 and a null give 5000 over 2, thus 2500.
        if (Ist_Null(rel))
            return;
        p.Summe += rel;
        ++p.Anzahl;
        // First sales are counted in addition to the overall figures, not instead of them.
        if (w.fieldByName(QStringLiteral("TEILMARKT")).asInteger() == 1) {
            p.Summe_Erstverkauf += rel;
            ++p.Anzahl_Erstverkauf;
        }
    });
    return p;
}
