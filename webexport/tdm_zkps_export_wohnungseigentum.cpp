// The values of residential property and part ownership in the export:
// the unit and its building, value figures, the co-ownership share,
// special-use rights and itemised parts as price corrections.
#include "platform/data/rowkeeper.h"
#include "webexport/tdm_zkps_export.h"
#include "webexport/zkps_hilfen.h"

#include "platform/data/field.h"
#include "platform/data/query.h"
#include "webexport/zkps_runden.h"

namespace qz::webexport {

// Turns each part row of the contract with the given `art` into its own price-correction record
// and adds its WERT to Summe_Kaufpreiskorrekturen, which keeps growing across calls.
// Schreibe_Ausstattung_WTE passes 1, 3 and 5; with `aufzug`, a part whose name mentions a lift
// also sets the lift element.
void TDM_ZKPS_Export::Preiskorrekturen_aus_Teilen(int art, bool aufzug)
{
    data::Query &q = Abfrage(QStringLiteral("SELECT * FROM BAUTEILEINRICHTUNG WHERE ID_VERTRAGSDATEN=:ID AND ART=:ART "
                                            "ORDER BY ID"));
    q.paramByName(QStringLiteral("ID")).setAsInteger(Vertrag_ID);
    q.paramByName(QStringLiteral("ART")).setAsInteger(art);
    q.open();
    for (data::Walk walk(q); !q.eof(); q.next()) {
        TBaseClass &s = Vertrag->Neuer_Satz(TVertrag::Liste::Kaufpreiskorrektur, Satzart::Kaufpreiskorrektur);
        // The record is already in the list here, so when Feld returns null the correction stays
        // and merely lacks that element.
        if (const data::Field *b = Feld(q, QStringLiteral("BEZEICHNUNG")))
            s.Setze_Feldwert(QStringLiteral("l_kaufpreiskorrektur"), *b);
        if (const data::Field *w = Feld(q, QStringLiteral("WERT")))
            s.Setze_Feldwert(QStringLiteral("kaufpreiskorrektur_wert"), *w);
        Summe_Kaufpreiskorrekturen += Zahl(q, QStringLiteral("WERT"));
        // Matched in upper case and as a substring, so "Personenaufzug" sets the element just like
        // "Aufzug".
        if (aufzug && Text(q, QStringLiteral("BEZEICHNUNG")).toUpper().contains(QLatin1String("AUFZUG")))
            W(QStringLiteral("aufzug"), QStringLiteral("true"));
    }
    q.close();
}

// Writes nothing unless IBQuery_Teileigentum is open and has a row. The special-use rights come
// first, then the three _ART columns, where the text "0" hands over to Preiskorrekturen_aus_Teilen
// for the itemised rows.
void TDM_ZKPS_Export::Schreibe_Ausstattung_WTE()
{
    const data::Query &te = *IBQuery_Teileigentum;
    if (!te.isActive() || te.isEmpty())
        return;
    // the special-use rights of the exported contract
    data::Query &r = Zeilen(QStringLiteral("SELECT BEZ FROM SONDERNUTZUNG WHERE ID_VERTRAGSDATEN=:ID ORDER BY ID"),
                            QStringLiteral("ID"), Vertrag_ID);
    for (; !r.eof(); r.next()) {
        const QString bez = Text(r, QStringLiteral("BEZ"));
        const QString u = bez.toUpper();
        // The order of the tests matters: "Kellerabteil mit Balkon" only sets kellerraum, "Balkon"
        // alone writes nothing, and "Dachboden" goes out in its stored spelling, not as the
        // upper-case copy.
        if (u.contains(QLatin1String("KELLER")))
            W(QStringLiteral("kellerraum"), QStringLiteral("true"));
        else if (!u.contains(QLatin1String("BALKON")) && !u.contains(QStringLiteral("GARTENFLÄCHE")))
            W(QStringLiteral("sondernutzungsrechte"), bez);
    }
    r.close();
    const QString bauteile = Text(te, QStringLiteral("BESBAUT_ART"));
    // Empty text writes nothing, "0" lists the parts, and other text such as "1" writes "nicht
    // vorhanden".
    if (!bauteile.isEmpty() && bauteile != QLatin1String("0"))
        W(QStringLiteral("l_balkon_terrasse"), QStringLiteral("nicht vorhanden"));
    else if (bauteile == QLatin1String("0"))
        Preiskorrekturen_aus_Teilen(1, false);
    if (Text(te, QStringLiteral("BESEINR_ART")) == QLatin1String("0"))
        Preiskorrekturen_aus_Teilen(3, true);
    const QString inventar = Text(te, QStringLiteral("INVENTAR_ART"));
    // A lump sum needs a non-empty INVENTAR_WERT; it becomes one record with a value but no name
    // and enters the same total as itemised rows.
    if (inventar == QLatin1String("1") && !Text(te, QStringLiteral("INVENTAR_WERT")).isEmpty()) {
        TBaseClass &s = Vertrag->Neuer_Satz(TVertrag::Liste::Kaufpreiskorrektur, Satzart::Kaufpreiskorrektur);
        s.Setze_Feldwert(QStringLiteral("kaufpreiskorrektur_wert"), *Feld(te, QStringLiteral("INVENTAR_WERT")));
        Summe_Kaufpreiskorrekturen += Zahl(te, QStringLiteral("INVENTAR_WERT"));
    } else if (inventar == QLatin1String("0")) {
        Preiskorrekturen_aus_Teilen(5, false);
    }
}

// Runs only for submarkets 11, 12, 16 and 17 with an open, non-empty unit query. Building values
// come from the first row of IBQuery_Gebaeude, which may be missing; the writers at the end depend
// on that row and are then skipped.
void TDM_ZKPS_Export::Schreibe_Wohnungseigentum()
{
    const data::Query &te = *IBQuery_Teileigentum;
    if (!Eine_Von(Teilmarkt, {11, 12, 16, 17}) || !te.isActive() || te.isEmpty())
        return;
    data::Query &g = *IBQuery_Gebaeude;
    const bool gebaeude = g.isActive() && !g.isEmpty();
    if (gebaeude)
        g.first();
    const auto ft = [&](const char *feld, const char *spalte) {
        F(QString::fromLatin1(feld), te, QString::fromLatin1(spalte));
    };
    F(QStringLiteral("baujahr_hg"), g, QStringLiteral("BAUJAHR"));
    // A result of -1 means there is no fictitious year, and the element is left out.
    if (gebaeude)
        if (const int fiktiv = Ermittle_Fiktives_Baujahr(); fiktiv != -1)
            W(QStringLiteral("baujahr_fiktiv_hg"), QString::number(fiktiv));
    ft("anzahlgeschosse_hg", "ANZAHL_GESCHOSSE");
    ft("anzahlvollgeschosse_hg", "ANZAHL_GESCHOSSE");
    ft("anz_einheiten_gebaeude", "ANZAHL_WTE");
    ft("anz_einheiten_anlage", "ANZAHL_ANLAGE");
    // The cast cuts decimals off instead of rounding, so 62.8 is written as 62.
    W(QStringLiteral("rnd_hg"), QString::number(int(Zahl(g, QStringLiteral("RND")))));
    W(QStringLiteral("gnd_hg"), QString::number(int(Zahl(g, QStringLiteral("GND")))));
    const QString t = Lese_Nachschlagewert(QStringLiteral("N_TYP_BAUL_NUTZ"), L("BAUW_TYP"));
    W(QStringLiteral("l_gebaeudeart_hg"), t);
    W(QStringLiteral("l_gebaeudeart_erg_hg"), Gebaeudeart_Ergaenzt(t, Text(g, QStringLiteral("BEZEICHNUNG"))));
    // The relative price goes to a different element per submarket: 11 cuts it to a whole number,
    // 16 formats it through N, and 12 and 17 write neither.
    if (Teilmarkt == 11)
        W(QStringLiteral("ber_kp_nutzflaeche_wte"), QString::number(qint64(Zahl(te, QStringLiteral("REL_KAUFPREIS")))));
    else if (Teilmarkt == 16)
        W(QStringLiteral("ber_kp_wf_wte"), N(0, Zahl(te, QStringLiteral("REL_KAUFPREIS"))));
    const data::Query &s = *IBQuery_Sachwert;
    if ((Teilmarkt == 11 || Teilmarkt == 16) && Zahl(s, QStringLiteral("GEBAEUDEWERT")) > 0)
        F(QStringLiteral("gebaeudesachwert_insg"), s, QStringLiteral("GEBAEUDEWERT"));
    if (s.isActive() && !s.isEmpty())
        W(QStringLiteral("aussenanlagen_pauschal"), N(0, Zahl(s, QStringLiteral("AAN_WERT"))));
    FL("bodenwert", "BODENWERT");
    F(QStringLiteral("sachwert_maf"), s, QStringLiteral("MARKTANPASSUNGSFAKTOR"));
    F(QStringLiteral("jahresrohertrag_insg"), s, QStringLiteral("MIETE_ORT_JAHR"));
    F(QStringLiteral("liegenschaftszinssatz"), s, QStringLiteral("LIEGENSCHAFTSZINS"));
    // The parking share is added to the adjusted price here, while the next element takes the
    // column alone: 200000 with a share of 15000 gives 215000 here and 200000 there.
    W(QStringLiteral("kaufpreis_bereinigt"), G(LZ("KAUFPREIS_BEREINIGT") + Ermittle_Preisanteil_Stellplaetze()));
    FL("kaufpreis_bereinigt_wte", "KAUFPREIS_BEREINIGT");
    // the co-ownership share: a denominator above 999999 is kept in
    // hundredths
    const double von = Zahl(te, QStringLiteral("ME_VON"));
    const double anteil = Zahl(te, QStringLiteral("ME_ANTEIL"));
    if (Teilmarkt == 16 || Teilmarkt == 11) {
        const QString art = Teilmarkt == 16 ? QStringLiteral("wohnung") : QStringLiteral("teileigentum");
        // Both parts are divided by 100, which leaves the ratio unchanged: 12500 of 1000000
        // becomes 125 of 10000. A denominator of exactly 999999 still goes out as stored.
        if (von > 999999) {
            W(QStringLiteral("me_%1_nenner").arg(art), G(von / 100));
            W(QStringLiteral("me_%1_zaehler").arg(art), G(anteil / 100));
        } else {
            // The temporary byte array lives until the end of the full expression, long enough for
            // ft to build its QString from it.
            ft(QStringLiteral("me_%1_nenner").arg(art).toLatin1().constData(), "ME_VON");
            ft(QStringLiteral("me_%1_zaehler").arg(art).toLatin1().constData(), "ME_ANTEIL");
        }
    }
    if (Teilmarkt == 11 || Teilmarkt == 12) {
        F(QStringLiteral("nutzflaeche_insg_hg"), g, QStringLiteral("FLAECHE_MEH_P"));
        ft("l_gewerbelage", "WOHNLAGE");
    } else {
        if (gebaeude)
            W(QStringLiteral("wfinsg_hg"), G(Lese_Wohnflaeche()));
        ft("l_wohnlage", "WOHNLAGE");
    }
    W(QStringLiteral("l_verkaufsumstand_wte"),
      Lese_Nachschlagewert(QStringLiteral("N_TEILMARKT"), Text(te, QStringLiteral("TEILMARKT"))));
    W(QStringLiteral("l_vermietungssituation_hg"),
      Lese_Nachschlagewert(QStringLiteral("N_VERMIETUNGSSITUATION"), Text(te, QStringLiteral("VERMIETUNGSSITUATION"))));
    const double faktor = Zahl(te, QStringLiteral("AUSSTATTUNGSFAKTOR"));
    if (faktor > 0 && faktor <= 5)
        ft("ask_user", "AUSSTATTUNGSFAKTOR");
    ft("ausstattungsklasse_hg", "AUSSTATTUNGSFAKTOR");
    if (const QString klasse = Ermittle_Ausstattungsklasse(faktor); !klasse.isEmpty())
        W(QStringLiteral("L_DO_ausstattungsklasse_hg_iris"), klasse);
    ft("modernisierungsjahr_hg", "MODERNISIERUNGSJAHR");
    W(QStringLiteral("l_bauzustand_hg"),
      Lese_Nachschlagewert(QStringLiteral("N_OBJEKTZUSTAND"), Text(g, QStringLiteral("OBJEKTZUSTAND"))));
    ft("raumanzahl", "RAUMANZAHL");
    F(QStringLiteral("engergiebedarf_hg"), g, QStringLiteral("ENERGIEBEDARF_KW"));
    W(QStringLiteral("l_wertnach_hg"), Ermittle_Energiebedarf_nach());
    if (gebaeude) {
        data::Query &e = Einheiten_des_Gebaeudes(qint64(Zahl(g, QStringLiteral("ID"))));
        for (; !e.eof(); e.next()) {
            const bool wohnung = Text(e, QStringLiteral("NUTZUNG")).toUpper().contains(QLatin1String("WOHNUNG"));
            // Submarkets 16 and 17 take only units whose use contains "Wohnung" in any letter
            // case, so "Ferienwohnung" counts and "Laden" is passed over; 11 and 12 take every
            // unit.
            if ((Teilmarkt == 16 || Teilmarkt == 17) && !wohnung)
                continue;
            F(QStringLiteral("l_geschosslage"), e, QStringLiteral("ETAGE"));
            F(QStringLiteral("aufteilungsplannr"), e, QStringLiteral("PLAN_NR"));
        }
    }
    // Called before the building check because it does not need a building row.
    Schreibe_Ausstattung_WTE();
    if (!gebaeude)
        return;
    Schreibe_Modernisierung();
    Schreibe_NHK2010();
    // The flag keeps the parts from going out again once they have been written, so it must be set
    // along with the call.
    if (!Bauteile_geschrieben) {
        Schreibe_Bauteile_Einrichtungen(100);
        Bauteile_geschrieben = true;
    }
    Schreibe_Mieteinheiten();
}

} // namespace qz::webexport
