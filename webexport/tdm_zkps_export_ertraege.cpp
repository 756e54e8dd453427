// The income approach of the export: one record per rental unit of a
// building (residential, commercial, garage-like), the annual gross rents
// and the management costs of housing, commerce and garages.
#include "platform/data/rowkeeper.h"
#include "webexport/tdm_zkps_export.h"
#include "webexport/zkps_hilfen.h"

#include "platform/data/field.h"
#include "platform/data/query.h"
#include "webexport/zkps_runden.h"

namespace qz::webexport {

namespace { } // namespace

// The use decides, and the building's designation stands in when the use is blank. The words
// garage and garagen must be the whole text, while the others may occur anywhere: "Wohnhaus mit
// Garage" is no garage, "TG-Stellplatz" is one. The form with ä is needed for "Stellplätze", which
// "stellplatz" does not match.
bool TDM_ZKPS_Export::Ist_Garage_Text(const QString &nutzung, const QString &gebaeude)
{
    const QString v = (nutzung.trimmed().isEmpty() ? gebaeude : nutzung).toLower();
    return v == QLatin1String("garage") || v == QLatin1String("garagen")
           || Enthaelt_Eines(v, {"stellplatz", "carport", "stellplätz"});
}

// The LEFT JOIN keeps a unit whose building is missing, so its own use can still decide. An
// unknown id finds no row and gives false.
bool TDM_ZKPS_Export::Ist_Garage_Mieteinheit(qint64 einheitId)
{
    data::Query &q = Zeilen(QStringLiteral("SELECT m.NUTZUNG, g.BEZEICHNUNG FROM MIETEINHEITEN m "
                                           "LEFT JOIN GEBAEUDE g ON g.ID = m.ID_GEBAEUDE WHERE m.ID = :ID"),
                            QStringLiteral("ID"), einheitId);
    const bool garage =
        !q.isEmpty() && Ist_Garage_Text(Text(q, QStringLiteral("NUTZUNG")), Text(q, QStringLiteral("BEZEICHNUNG")));
    q.close();
    return garage;
}

// Lese_Marktmieten, Summiere_Kosten and Schreibe_Hauptgebaeude walk these rows through one shared
// cursor and leave it open, so they can follow one another on one read but must not be nested.
// IBQuery_Mieteinheiten is a separate query, and its walk is not disturbed by this one.
data::Query &TDM_ZKPS_Export::Einheiten_des_Gebaeudes(qint64 gebaeudeId)
{
    return Zeilen(QStringLiteral("SELECT * FROM MIETEINHEITEN WHERE ID_GEBAEUDE=:ID ORDER BY ID"), QStringLiteral("ID"),
                  gebaeudeId);
}

// Sums the monthly market rents of one building, leaving garage units out. The designation comes
// from the current row of IBQuery_Gebaeude, so gebaeudeId must be the id of that row. Units of 500
// residential, 300 commercial and 50 for a garage give Wohnen 500 and Gewerbe 300.
TDM_ZKPS_Export::Marktmieten TDM_ZKPS_Export::Lese_Marktmieten(qint64 gebaeudeId)
{
    Marktmieten m;
    // the units of the current building
    const QString bezeichnung = Text(*IBQuery_Gebaeude, QStringLiteral("BEZEICHNUNG"));
    for (data::Query &q = Einheiten_des_Gebaeudes(gebaeudeId); !q.eof(); q.next()) {
        const QString nutzung = Text(q, QStringLiteral("NUTZUNG"));
        if (Ist_Garage_Text(nutzung, bezeichnung))
            continue;
        // What is neither flagged 1 nor this exact use goes to Gewerbe, including a unit without a
        // flag.
        const bool wohnen =
            nutzung == QLatin1String("Wohnhaus mit Garage") || Zahl(q, QStringLiteral("NUTZUNG_PRIVAT")) == 1;
        (wohnen ? m.Wohnen : m.Gewerbe) += Zahl(q, QStringLiteral("MIETE_ORT_GES"));
    }
    return m;
}

// Twelve times the monthly rents of the garage units in all buildings of the contract, not just
// the current one. The result is kept, even when it is 0, and holds for the Vertrag_ID of the
// first call; work on another contract needs m_garagenmiete cleared first.
double TDM_ZKPS_Export::Jahresmiete_Garagen()
{
    if (m_garagenmiete)
        return *m_garagenmiete;
    data::Query &q = Zeilen(QStringLiteral("SELECT m.NUTZUNG, m.MIETE_ORT_GES, g.BEZEICHNUNG FROM GEBAEUDE g "
                                           "JOIN MIETEINHEITEN m ON m.ID_GEBAEUDE = g.ID "
                                           "WHERE g.ID_VERTRAGSDATEN = :ID ORDER BY g.ID, m.ID"),
                            QStringLiteral("ID"), Vertrag_ID);
    double summe = 0;
    for (; !q.eof(); q.next())
        if (Ist_Garage_Text(Text(q, QStringLiteral("NUTZUNG")), Text(q, QStringLiteral("BEZEICHNUNG"))))
            summe += Zahl(q, QStringLiteral("MIETE_ORT_GES"));
    q.close();
    m_garagenmiete = 12 * summe;
    return *m_garagenmiete;
}

// Opens the cost row of one unit and remembers it in m_einheitBWK, from which Einheit_BWK reads
// until the next call. It therefore has to run before any step that asks for the unit's cost
// columns.
data::Query &TDM_ZKPS_Export::Open_MEH_BWK(const QString &bwkId)
{
    data::Query &u = Abfrage(QStringLiteral("SELECT * FROM BWK WHERE ID = :ID"));
    bool ok = false;
    const qint64 id = bwkId.toLongLong(&ok);
    // no cost row: every column reads as 0
    u.paramByName(QStringLiteral("ID")).setAsInteger(ok ? id : -1);
    u.open();
    u.first();
    m_einheitBWK = &u;
    return u;
}

// Splits the management costs of a building's units by use. The residential sum is formed only
// with proEinheit, the commercial and garage sums in either case. As in Lese_Marktmieten,
// gebaeudeId has to belong to the current building row.
TDM_ZKPS_Export::Kostensummen TDM_ZKPS_Export::Summiere_Kosten(qint64 gebaeudeId, bool proEinheit)
{
    Kostensummen k;
    const QString bezeichnung = Text(*IBQuery_Gebaeude, QStringLiteral("BEZEICHNUNG"));
    for (data::Query &q = Einheiten_des_Gebaeudes(gebaeudeId); !q.eof(); q.next()) {
        const data::Field *nutzungsfeld = Feld(q, QStringLiteral("NUTZUNG"));
        const bool ohneNutzung = !nutzungsfeld || nutzungsfeld->isNull();
        const QString nutzung = Text(q, QStringLiteral("NUTZUNG"));
        const QString u = nutzung.toLower();
        const double wert = Zahl(q, QStringLiteral("BWK_WERT"));
        const QString privat = Text(q, QStringLiteral("NUTZUNG_PRIVAT"));
        // A commercial unit counts here with its full cost whatever its use; the test below then
        // ends its turn, so a commercial garage does not reach k.Garagen.
        if (privat == QLatin1String("0"))
            k.Gewerbe += wert;
        if (privat != QLatin1String("1") || ohneNutzung)
            continue;
        // a unit without use counts in neither sum
        if (proEinheit && !Enthaelt_Eines(u, {"stellplatz", "stellplätz", "carport"}) && u != QLatin1String("garage")
            && !Ist_Garage_Text(nutzung, bezeichnung))
            k.Wohnen += wert;
        // The word wohnhaus keeps "Wohnhaus mit Garage" out of the garage costs. A residential
        // unit "Garage" with cost 40 adds 40 here and nothing to k.Wohnen.
        if (Enthaelt_Eines(u, {"carport", "garage", "stellplatz", "stellplätz"})
            && !u.contains(QLatin1String("wohnhaus")))
            k.Garagen += wert;
    }
    return k;
}

// Gathers rents, cost rates and cost sums for the current building and keeps them by building id,
// because the record writers ask for them again with each unit. A building whose figures change
// during the run would still get the first ones.
TDM_ZKPS_Export::Kostenlage TDM_ZKPS_Export::Lese_Kostenlage()
{
    const data::Query &g = *IBQuery_Gebaeude;
    const qint64 gebaeudeId = qint64(Zahl(g, QStringLiteral("ID")));
    // the figures of a building hold for all its units
    if (const auto it = m_kostenlagen.find(gebaeudeId); it != m_kostenlagen.end())
        return it->second;
    Kostenlage l;
    l.Gebaeude_ID = gebaeudeId;
    l.P = Zahl(g, QStringLiteral("BWK_PROZ"));
    // The whole-number rate Q is for output; the amounts below use the unrounded P. With P = 21.4
    // and a monthly rent of 500, J_W is 6000, E_W is 1284 and Q is 21.
    l.Q = Runde_Ganzzahl(l.P);
    const Marktmieten m = Lese_Marktmieten(l.Gebaeude_ID);
    l.J_W = 12 * m.Wohnen;
    l.J_G = 12 * m.Gewerbe;
    // Unlike the two rents above, this one covers the garages of the whole contract, and so does
    // E_Ga.
    l.J_Ga = Jahresmiete_Garagen();
    l.E_W = Runde_auf_Stellen(2, l.J_W * l.P / 100);
    l.E_G = Runde_auf_Stellen(2, l.J_G * l.P / 100);
    l.E_Ga = Runde_auf_Stellen(2, l.J_Ga * l.P / 100);
    data::Query &b = Zeilen(QStringLiteral("SELECT ART_BERECHNUNG, ART_FORM, ART_ANSATZ FROM BWK WHERE ID = :ID"),
                            QStringLiteral("ID"), qint64(Zahl(g, QStringLiteral("ID_BWK"))));
    l.B_Berechnung = int(Zahl(b, QStringLiteral("ART_BERECHNUNG")));
    l.B_Form = int(Zahl(b, QStringLiteral("ART_FORM")));
    l.B_Ansatz = int(Zahl(b, QStringLiteral("ART_ANSATZ")));
    b.close();
    // ART_BERECHNUNG 1 in the building's cost row switches on the residential sum, so that row has
    // to be read before this call.
    const Kostensummen k = Summiere_Kosten(l.Gebaeude_ID, l.B_Berechnung == 1);
    l.S_W = k.Wohnen;
    l.S_G = k.Gewerbe;
    l.S_Ga = k.Garagen;
    m_kostenlagen[gebaeudeId] = l;
    return l;
}

// Gives 0 as long as no Open_MEH_BWK has run, so such a unit looks like one with ART_BERECHNUNG 0
// and ART_ANSATZ 0.
double TDM_ZKPS_Export::Einheit_BWK(const QString &spalte) const
{
    return m_einheitBWK ? Zahl(*m_einheitBWK, spalte) : 0.0;
}

// Copies the current row of IBQuery_Mieteinheiten into the record. A column the query lacks leaves
// its field unset, and the use is written only when the caller allows it.
void TDM_ZKPS_Export::Schreibe_Einheitsfelder(TBaseClass &satz, bool mitNutzung)
{
    const data::Query &e = *IBQuery_Mieteinheiten;
    const auto f = [&](const char *feld, const char *spalte) {
        if (const data::Field *x = Feld(e, QString::fromLatin1(spalte)))
            satz.Setze_Feldwert(QString::fromLatin1(feld), *x);
    };
    f("markt_ueb_nkm", "MIETE_ORT_GES");
    f("markt_ueb_nkm_qm", "MIETE_ORT_QM");
    f("tats_ueb_nkm_qm", "MIETE_TAT_QM");
    f("tats_ueb_nkm", "MIETE_TAT_GES");
    if (mitNutzung)
        f("l_nutzung", "NUTZUNG");
    f("l_geschossart", "ETAGE");
    f("flaeche_ertraege", "FLAECHE");
    f("ende_miete", "MIETLAUFZEIT");
}

// Compares the whole use text, so "Wohnhaus mit Garage" and an empty use both pass, while "Garage"
// and "Carport" do not.
bool TDM_ZKPS_Export::Nutzung_Ohne_Stellplatz() const
{
    const QString n = Text(*IBQuery_Mieteinheiten, QStringLiteral("NUTZUNG")).toUpper();
    return n != QStringLiteral("AUßENSTELLPLATZ") && n != QLatin1String("GARAGE") && n != QLatin1String("CARPORT")
           && n != QLatin1String("TG_STELLPLATZ");
}

// Builds the field names from art and kurz: with "wohnen" and "woh" the rate goes to
// bwk_prozent_wohnen and bwk_pauschal_woh. A figure of 0 leaves its fields out. The rate is tested
// unrounded, so a P of 0.4 is still written, as 0.
void TDM_ZKPS_Export::Schreibe_Kosten(const Kostenlage &l, const QString &art, const QString &kurz, double euro,
                                      double summe, double jahresmiete)
{
    if (euro != 0) {
        W(QStringLiteral("bwk_euro_") + art, G(euro));
        W(QStringLiteral("bwk_euro_") + art + QStringLiteral("_prozent"), G(euro));
    }
    if (l.P != 0) {
        W(QStringLiteral("bwk_prozent_") + art, G(l.Q));
        W(QStringLiteral("bwk_pauschal_") + kurz, G(l.Q));
    }
    if (summe != 0)
        W(QStringLiteral("bwk_euro_") + art + QStringLiteral("_summe"), G(summe));
    if (jahresmiete != 0)
        W(QStringLiteral("jahresrohertrag_") + art, G(jahresmiete));
}

// Adds one record for the current residential unit and writes the housing costs of its building.
// Open_MEH_BWK must have run for this unit, as Schreibe_Mieteinheiten does, because the condition
// below reads the unit's cost row.
void TDM_ZKPS_Export::Schreibe_Ertrag_Wohnen()
{
    const Kostenlage l = Lese_Kostenlage();
    Schreibe_Kosten(l, QStringLiteral("wohnen"), QStringLiteral("woh"), l.E_W, l.S_W, l.J_W);
    // The form comes from the building's cost row, the kind of calculation from the unit's. With
    // ansatz 0 the rate is written even when it is 0, which Schreibe_Kosten leaves out; with
    // ansatz 1 the building's cost amount is written instead, rounded to a whole number.
    if (l.B_Form == 0 && int(Einheit_BWK(QStringLiteral("ART_BERECHNUNG"))) == 0) {
        if (l.B_Ansatz == 0) {
            W(QStringLiteral("bwk_pauschal_woh"), G(l.Q));
            W(QStringLiteral("bwk_prozent_wohnen"), G(l.Q));
        } else if (l.B_Ansatz == 1) {
            W(QStringLiteral("bwk_pauschal_ges_woh"),
              G(Runde_auf_Stellen(0, Zahl(*IBQuery_Gebaeude, QStringLiteral("BWK_WERT")))));
        }
    }
    TBaseClass &s = Vertrag->Neuer_Satz(TVertrag::Liste::Ertrag_Wohnen, Satzart::Ertrag_Wohnen);
    Schreibe_Einheitsfelder(s, Nutzung_Ohne_Stellplatz() && Eine_Von(Teilmarkt, {4, 5, 8, 16, 17}));
    if (Eine_Von(Teilmarkt, {11, 16, 17}))
        F(QStringLiteral("l_geschosslage"), *IBQuery_Mieteinheiten, QStringLiteral("ETAGE"));
}

// The commercial counterpart of Schreibe_Ertrag_Wohnen. It reads nothing from the unit's cost row
// and so needs no Open_MEH_BWK before it.
void TDM_ZKPS_Export::Schreibe_Ertrag_Gewerbe()
{
    const Kostenlage l = Lese_Kostenlage();
    Schreibe_Kosten(l, QStringLiteral("gewerbe"), QStringLiteral("gew"), l.E_G, l.S_G, l.J_G);
    TBaseClass &s = Vertrag->Neuer_Satz(TVertrag::Liste::Ertrag_Gewerbe, Satzart::Ertrag_Gewerbe);
    Schreibe_Einheitsfelder(s, Nutzung_Ohne_Stellplatz() && Eine_Von(Teilmarkt, {4, 5, 8, 11, 12}));
    const double jahr = Zahl(*IBQuery_Sachwert, QStringLiteral("MIETE_ORT_JAHR"));
    // The test of jahr keeps the division from running on 0. A commercial rent of 6000 in a yearly
    // total of 24000 gives 25.
    if (l.J_G > 0 && jahr > 0 && Teilmarkt != 11 && Teilmarkt != 12 && Objektart != 6)
        W(QStringLiteral("gewerbl_Mietanteil"), G(Runde_auf_Stellen(0, l.J_G / jahr * 100)));
    if (Eine_Von(Teilmarkt, {11, 16, 17}))
        F(QStringLiteral("l_geschosslage"), *IBQuery_Mieteinheiten, QStringLiteral("ETAGE"));
}

// Writes a garage-like unit. Both uses go into the list Mieteinheiten, and wohnen selects the
// record type and the markets in which the use is written.
void TDM_ZKPS_Export::Schreibe_Ertrag_Garage(bool wohnen)
{
    TBaseClass &s =
        Vertrag->Neuer_Satz(TVertrag::Liste::Mieteinheiten, wohnen ? Satzart::Ertrag_Wohnen : Satzart::Ertrag_Gewerbe);
    Schreibe_Einheitsfelder(s,
                            wohnen ? Eine_Von(Teilmarkt, {4, 5, 8, 16, 17}) : Eine_Von(Teilmarkt, {4, 5, 8, 11, 12}));
    const Kostenlage l = Lese_Kostenlage();
    const bool liste = Eine_Von(Teilmarkt, {4, 5, 8, 11, 12});
    // Replaces the cost row the caller may have opened, so the values below come from the unit's
    // own ID_BWK, even where the caller took the building's.
    Open_MEH_BWK(Text(*IBQuery_Mieteinheiten, QStringLiteral("ID_BWK")));
    if (Einheit_BWK(QStringLiteral("MIETAUSFALLWAGNIS_PROZ")) > 0
        && Text(*IBQuery_Mieteinheiten, QStringLiteral("NUTZUNG")) == QStringLiteral("Außenstellplatz")) {
        F(QStringLiteral("bwk_instandhaltungskosten_ges_gar"), *m_einheitBWK, QStringLiteral("KOSTEN_INST"));
        F(QStringLiteral("bwk_verwaltungskosten_ges_gar"), *m_einheitBWK, QStringLiteral("KOSTEN_VERW"));
    }
    if (l.E_Ga != 0) {
        if (liste)
            W(QStringLiteral("bwk_euro_garage"), G(l.E_Ga));
        W(QStringLiteral("bwk_euro_garage_prozent"), G(l.E_Ga));
    }
    if (l.P != 0) {
        if (liste)
            W(QStringLiteral("bwk_prozent_garage"), G(l.Q));
        W(QStringLiteral("bwk_pauschal_gar"), G(l.Q));
    }
    if (l.S_Ga != 0)
        W(QStringLiteral("bwk_euro_garage_summe"), G(Runde_auf_Stellen(2, l.S_Ga)));
    // ART_BERECHNUNG 0 also holds for a unit without a cost row. With ansatz 0 the rate is then
    // written even if it is 0, which the block on l.P above leaves out.
    if (int(Einheit_BWK(QStringLiteral("ART_BERECHNUNG"))) == 0) {
        const int ansatz = int(Einheit_BWK(QStringLiteral("ART_ANSATZ")));
        if (ansatz == 0)
            W(QStringLiteral("bwk_pauschal_gar"), G(l.Q));
        else if (ansatz == 1 && l.E_Ga != 0)
            W(QStringLiteral("bwk_pauschal_ges_gar"), G(l.E_Ga));
    }
    const double g = Jahresmiete_Garagen();
    if (g != 0 && liste)
        W(QStringLiteral("garagenmiete_jaehrl"), G(Runde_auf_Stellen(2, g)));
    for (const auto &[feld, spalte] :
         {std::pair {"garagen_zaehler", "GA_ANTEIL"}, std::pair {"garagen_nenner", "GA_VON"}}) {
        const data::Field *x = Feld(*IBQuery_Teileigentum, QString::fromLatin1(spalte));
        const QString t = x ? x->displayText().trimmed() : QString();
        if (!t.isEmpty())
            W(QString::fromLatin1(feld), t);
    }
}

// Reads the units of the current building afresh and writes a record per unit by its use. The
// query has to be closed before IDG changes so that open() fetches the new building's rows. A
// building without units writes nothing, not even a count of 0.
void TDM_ZKPS_Export::Schreibe_Mieteinheiten()
{
    data::Query &g = *IBQuery_Gebaeude;
    if (!g.isActive() || g.eof())
        return;
    data::Query &e = *IBQuery_Mieteinheiten;
    e.close();
    e.paramByName(QStringLiteral("IDG")).setAsInteger(qint64(Zahl(g, QStringLiteral("ID"))));
    e.open();
    if (e.isEmpty()) {
        e.close();
        return;
    }
    const QString bezeichnung = Text(g, QStringLiteral("BEZEICHNUNG"));
    int garagen = 0;
    for (data::Walk walk(e); !e.eof(); e.next()) {
        const QString nutzung = Text(e, QStringLiteral("NUTZUNG"));
        if (Text(g, QStringLiteral("HAUPTGEBAEUDE")) == QLatin1String("1") && !Eine_Von(Teilmarkt, {11, 12, 16, 17, 18})
            && Objektart != 5 && Objektart != 6)
            F(QStringLiteral("summe_wf_nf_hg"), g, QStringLiteral("FLAECHE_MIETEINHEITEN"));
        if (Ist_Garage_Text(nutzung, bezeichnung))
            ++garagen;
        const QString u = (nutzung.isEmpty() ? bezeichnung : nutzung).toLower();
        // art ends as 1 for residential, 0 for commercial or -1 for no statement. The market
        // outranks the unit's flag, and the flag gives way to the text "wohnhaus mit garage". A
        // unit left at -1 gets no record, though it can still count as a garage.
        int art = int(Zahl(e, QStringLiteral("NUTZUNG_PRIVAT")));
        if (!Feld(e, QStringLiteral("NUTZUNG_PRIVAT")) || Feld(e, QStringLiteral("NUTZUNG_PRIVAT"))->isNull())
            art = -1;
        if (Eine_Von(Teilmarkt, {11, 12}))
            art = 0;
        else if (Eine_Von(Teilmarkt, {16, 17}))
            art = 1;
        else if (u == QLatin1String("wohnhaus mit garage"))
            art = 1;
        const bool garagenartig = Enthaelt_Eines(u, {"stellplatz", "garage", "carport", "stellplätz"});
        // the kind of a garage-like unit's record: the unit's own residential
        // (1) or commercial (0) use
        const QString privat = Text(e, QStringLiteral("NUTZUNG_PRIVAT"));
        // Uses the stored flag and not art, which the market may have overridden: in Teilmarkt 11
        // a garage flagged 1 has art 0 but is still written as residential. Without a flag of 0 or
        // 1 no record is made.
        const auto garage = [&] {
            if (privat == QLatin1String("1"))
                Schreibe_Ertrag_Garage(true);
            else if (privat == QLatin1String("0"))
                Schreibe_Ertrag_Garage(false);
        };
        if (art == 1) {
            // A unit without a use takes the cost row of its building, just as its use text u
            // falls back to the building's designation.
            Open_MEH_BWK(nutzung.isEmpty() ? Text(g, QStringLiteral("ID_BWK")) : Text(e, QStringLiteral("ID_BWK")));
            // The housing words are tested before the garage words count, so "Wohnhaus mit Garage"
            // gets a residential record.
            if (u.contains(QLatin1String("wohnhaus")) || u.contains(QLatin1String("wohn-")) || !garagenartig)
                Schreibe_Ertrag_Wohnen();
            else
                garage();
        } else if (art == 0) {
            if (!garagenartig)
                Schreibe_Ertrag_Gewerbe();
            else
                garage();
        }
    }
    W(QStringLiteral("anzahl_stellplaetze_garagen"), QString::number(garagen));
    // This is the rent of the contract's garages in all buildings, so it can be written even for a
    // building with no garage unit.
    const double g12 = Jahresmiete_Garagen();
    if (g12 != 0)
        W(QStringLiteral("garagenmiete_jaehrl"), G(g12));
}

} // namespace qz::webexport
