// The buildings of a contract in the export: the main building, the first
// secondary building, further secondary buildings and garage buildings,
// with the value sums the later steps use.
#include "platform/data/rowkeeper.h"
#include "webexport/tdm_zkps_export.h"
#include "webexport/zkps_hilfen.h"

#include "platform/data/field.h"
#include "platform/data/query.h"
#include "webexport/zkps_runden.h"

#include <QDate>

namespace qz::webexport {

// --- designation tests of a building --------------------------------------------------------------------------

bool TDM_ZKPS_Export::Garage_Weit(const QString &bezeichnung)
{
    // The widest of three garage tests. "Doppelgarage" passes this one and Garage_Eng but not
    // Garage_Streng; "Stellplatz" passes this one and Garage_Streng but not Garage_Eng. Exchanging
    // them would move buildings between records and sums in Schreibe_Gebaeude.
    return Enthaelt_Eines(bezeichnung.toLower(), {"garage", "carport", "stellplatz"});
}

bool TDM_ZKPS_Export::Garage_Streng(const QString &bezeichnung)
{
    // The garage words must be the whole designation here, so "Werkstatt mit Garage" does not
    // count as a garage when the building counter moves on.
    const QString d = bezeichnung.toLower();
    return d == QLatin1String("garage") || d == QLatin1String("garagen")
           || Enthaelt_Eines(d, {"carport", "stellplatz"});
}

bool TDM_ZKPS_Export::Garage_Eng(const QString &bezeichnung)
{
    return Enthaelt_Eines(bezeichnung.toLower(), {"garage", "carport"});
}

// Returns the position of an exactly matching text, or -1. Gebaeudeart_Ergaenzt relies on this
// order, with the three single-family forms at 0 to 2, and the loop bound has to follow the length
// of the table.
int TDM_ZKPS_Export::Index_Hausart(const QString &text)
{
    constexpr const char *kHausarten[] = {"Reihenhaus (Einfamilienhaus)", "Reihenendhaus (Einfamilienhaus)",
                                          "Doppelhaushälfte (Einfamilienhaus)", "Zweifamilienhaus", "Dreifamilienhaus"};
    for (int i = 0; i < 5; ++i)
        if (text == QString::fromUtf8(kHausarten[i]))
            return i;
    return -1;
}

// Reduces the house forms to the number of dwellings; a type outside the table falls back to the
// building's own designation.
QString TDM_ZKPS_Export::Gebaeudeart_Ergaenzt(const QString &typ, const QString &bezeichnung)
{
    const int i = Index_Hausart(typ);
    if (i >= 0 && i <= 2)
        return QStringLiteral("Einfamilienhaus");
    if (i == 3)
        return QStringLiteral("Zweifamilienhaus");
    if (i == 4)
        return QStringLiteral("Dreifamilienhaus");
    return bezeichnung;
}

// --- values of the current building ----------------------------------------------------------------------------

int TDM_ZKPS_Export::Ermittle_Fiktives_Baujahr()
{
    const data::Field *datum = Feld(*IBQuery_Vertragsdaten, QStringLiteral("VERTRAGSDATUM"));
    const double rnd = Zahl(*IBQuery_Gebaeude, QStringLiteral("RND"));
    const double gnd = Zahl(*IBQuery_Gebaeude, QStringLiteral("GND"));
    if (!datum || datum->isNull() || rnd == 0 || gnd == 0)
        return -1;
    // Sale year plus remaining life minus total life: a sale in 2020 with 50 of 80 years left
    // gives 1990. If the date or one of the lives is missing, the method returns -1, which the
    // caller must not write as a year.
    return datum->asDate().year() + int(rnd) - int(gnd);
}

double TDM_ZKPS_Export::Lese_Wohnflaeche()
{
    return Zahl(*IBQuery_Gebaeude, QStringLiteral("FLAECHE_MEH_P"));
}

// Counts rows and not mentions, so "Balkon und Terrasse" in one row is 1. The OR returns a row
// once even if it matches both the building and the contract.
int TDM_ZKPS_Export::Zaehle_Balkone()
{
    data::Query &q = Abfrage(QStringLiteral("SELECT BEZEICHNUNG, ID_VERTRAGSDATEN FROM BAUTEILEINRICHTUNG "
                                            "WHERE ID_GEBAEUDE = :IDG OR ID_VERTRAGSDATEN = :IDV ORDER BY ID"));
    q.paramByName(QStringLiteral("IDG")).setAsInteger(qint64(Zahl(*IBQuery_Gebaeude, QStringLiteral("ID"))));
    q.paramByName(QStringLiteral("IDV")).setAsInteger(Vertrag_ID);
    q.open();
    int anzahl = 0;
    for (data::Walk walk(q); !q.eof(); q.next()) {
        // In these markets rows found only through the building are passed over, and just those
        // recorded for the contract itself count.
        if (Eine_Von(Teilmarkt, {11, 12, 16, 17}) && qint64(Zahl(q, QStringLiteral("ID_VERTRAGSDATEN"))) != Vertrag_ID)
            continue;
        if (Enthaelt_Eines(Text(q, QStringLiteral("BEZEICHNUNG")).toUpper(), {"BALKON", "TERRASSE", "LOGGIA"}))
            ++anzahl;
    }
    q.close();
    return anzahl;
}

// The NHK 2010 row of the current building when it is calculated by that
// standard; closed otherwise (every column then reads empty).
data::Query &TDM_ZKPS_Export::NHK_des_Gebaeudes()
{
    const data::Query &g = *IBQuery_Gebaeude;
    if (Text(g, QStringLiteral("NHK_BASISTABELLE")) == QLatin1String("3")
        && Text(g, QStringLiteral("NHK_BASISJAHR")) == QLatin1String("2010"))
        return Open_NHK_2010();
    // another standard: a dataset that is never opened (the building's
    // NHK 2010 row stays read for the steps that take it regardless)
    return Abfrage(QStringLiteral("SELECT * FROM NHK_2010 WHERE ID_GEBAEUDE IS NULL"));
}

// Writes the fields of the first secondary building from the current row. Schreibe_Gebaeude passes
// false while its counter is below 2, and true when the building is met among the further ones.
// With true, the NHK fields need an existing NHK row, and bes_bauteile_ng is written as well.
void TDM_ZKPS_Export::Schreibe_Erstes_Nebengebaeude(bool ausF)
{
    const data::Query &g = *IBQuery_Gebaeude;
    data::Query &n = NHK_des_Gebaeudes();
    const bool mitNHK = n.isActive() && !n.isEmpty();
    F(QStringLiteral("gnd_ng1"), g, QStringLiteral("GND"));
    F(QStringLiteral("rnd_ng1"), g, QStringLiteral("RND"));
    F(QStringLiteral("bgf_ng1"), g, QStringLiteral("FLAECHE"));
    if (!ausF || mitNHK) {
        F(QStringLiteral("l_nutzungsgruppe_ng"), n, QStringLiteral("NUTZUNGSGRUPPE"));
        F(QStringLiteral("ausstattungsklasse_ng"), n, QStringLiteral("STANDARD_WERT"));
        const QString mix = Ermittle_Wahrheitswert(Text(n, QStringLiteral("FLAG_GEBAEUDEMIX")));
        W(QStringLiteral("nhktyp_gemischt_ng"), mix);
        // A building of one type makes up the whole, so its share is 100; any other result takes
        // the stored share.
        if (mix == QLatin1String("false"))
            W(QStringLiteral("nhk_anteil1_ng"), QStringLiteral("100"));
        else
            F(QStringLiteral("nhk_anteil1_ng"), n, QStringLiteral("ANTEIL_GESAMTGEBAEUDE"));
        F(QStringLiteral("baupreisindex_ng"), g, QStringLiteral("NHK_BAUPREISINDEX"));
        W(QStringLiteral("l_nhk_typ1_ng"),
          Ermittle_NHK2010_Typ(Text(n, QStringLiteral("GEBAEUDETYP")), Text(n, QStringLiteral("GEBAEUDEART")),
                               Text(n, QStringLiteral("NUTZUNGSGRUPPE"))));
    }
    // The index is a percentage of the base value: 800 at an index of 120 gives 960.
    W(QStringLiteral("nhk_wert_angepasst_ng"),
      N(2, Zahl(g, QStringLiteral("NHK_BAUPREISINDEX")) * Zahl(g, QStringLiteral("NHK_BASIS")) / 100));
    F(QStringLiteral("gebaeudeherstellungskosten_ng"), g, QStringLiteral("HERSTELLUNGSWERT_IBNK"));
    F(QStringLiteral("gebaeudezeitwert_ng"), g, QStringLiteral("ZEITWERT"));
    if (ausF)
        F(QStringLiteral("bes_bauteile_ng"), g, QStringLiteral("BBW_WERT"));
}

// Puts a garage building into the same list as the parking spaces of the contract. The plain
// designation "Garage" gets the export's wording, while one such as "Carport" goes out unchanged.
void TDM_ZKPS_Export::Garage_Als_Stellplatz(const QString &bezeichnung)
{
    TBaseClass &s = Vertrag->Neuer_Satz(TVertrag::Liste::Garagen_stellplaetze_hg, Satzart::Garagen_stellplaetze_hg);
    s.Setze_Wert(QStringLiteral("l_garagen_stellplaetze_hg"), bezeichnung.toLower() == QLatin1String("garage")
                                                                  ? QStringLiteral("Garage auf dem Hauptgrundstück")
                                                                  : bezeichnung);
    if (const data::Field *w = Feld(*IBQuery_Gebaeude, QStringLiteral("GEBAEUDEWERT")))
        s.Setze_Feldwert(QStringLiteral("garagen_stellplaetze_wert"), *w);
}

// Writes the current row of IBQuery_Gebaeude as the main building, together with its NHK data,
// components, modernisation and, in most markets, its rental units. The helpers called here read
// that same row, so it must not move before the method ends.
void TDM_ZKPS_Export::Schreibe_Hauptgebaeude()
{
    const data::Query &g = *IBQuery_Gebaeude;
    const auto f = [&](const char *feld, const char *spalte) {
        F(QString::fromLatin1(feld), g, QString::fromLatin1(spalte));
    };
    const auto ganz = [&](const char *spalte) { return G(Runde_Halb_Gerade(Zahl(g, QString::fromLatin1(spalte)))); };
    if (Teilmarkt != 3) {
        const QString t = Lese_Nachschlagewert(QStringLiteral("N_TYP_BAUL_NUTZ"),
                                               Text(*IBQuery_UnbebautesBaureifesLand, QStringLiteral("BAUW_TYP")));
        W(QStringLiteral("l_gebaeudeart_hg"), t);
        W(QStringLiteral("l_gebaeudeart_erg_hg"), Gebaeudeart_Ergaenzt(t, Text(g, QStringLiteral("BEZEICHNUNG"))));
        W(QStringLiteral("l_anbauweise_hg"), Ermittle_Anbauweise(true));
        W(QStringLiteral("l_art_wertrelevante_nutzung"), Ermittle_Wertrelevante_Nutzung());
    }
    f("baujahr_hg", "BAUJAHR");
    // -1 means that no fictitious year could be formed, and the field is then left out.
    if (const int fiktiv = Ermittle_Fiktives_Baujahr(); fiktiv != -1)
        W(QStringLiteral("baujahr_fiktiv_hg"), QString::number(fiktiv));
    W(QStringLiteral("rnd_hg"), QString::number(int(Zahl(g, QStringLiteral("RND")))));
    W(QStringLiteral("gnd_hg"), QString::number(int(Zahl(g, QStringLiteral("GND")))));
    if (Objektart == 2)
        W(QStringLiteral("bemerkungen_vertragsdaten"), Ermittle_Bemerkungen(Vertrag_ID));
    W(QStringLiteral("wfinsg_hg"), G(Lese_Wohnflaeche()));
    if (!Eine_Von(Teilmarkt, {11, 12, 16, 17, 18}) && Objektart != 5 && Objektart != 6)
        f("summe_wf_nf_hg", "FLAECHE_MIETEINHEITEN");
    const double meh_g = Zahl(g, QStringLiteral("FLAECHE_MEH_G"));
    const double meh = Zahl(g, QStringLiteral("FLAECHE_MIETEINHEITEN"));
    // Commercial share of the unit area in percent: 30 of 120 gives 25. Both areas must be above
    // 0, which also guards the division.
    if (meh_g > 0 && meh > 0 && Eine_Von(Teilmarkt, {4, 5, 7, 8}))
        W(QStringLiteral("anteil_nutzflaeche_hg"), N(0, meh_g / meh * 100));
    f("nutzflaeche_insg_hg", "FLAECHE_MEH_G");
    W(QStringLiteral("l_vermietungssituation_hg"), Ermittle_Vermietungssituation());
    f("anzahlgeschosse_hg", "ANZ_GESCHOSSE");
    f("anzahlvollgeschosse_hg", "ANZ_GESCHOSSE");
    W(QStringLiteral("anzahleinheitengebaeude_hg"),
      QString::number(int(Zahl(g, QStringLiteral("ANZ_EINHEITEN_WOHNEN")))));
    W(QStringLiteral("anzahlgewerbeeinheitengebaeude_hg"),
      QString::number(int(Zahl(g, QStringLiteral("ANZ_EINHEITEN_GEWERBE")))));
    f("anzahlgaragen_stellplaetze_hg", "ANZ_GARAGEN");
    f("anzahl_garage_hg", "ANZ_GARAGEN");
    // A null value leaves the field out, so an unknown cellar is not reported as 0.
    if (const data::Field *k = Feld(g, QStringLiteral("UNTERKELLERUNG")); k && !k->isNull())
        W(QStringLiteral("unterkellerung_hg"), ganz("UNTERKELLERUNG"));
    W(QStringLiteral("l_dachform_ausbau_hg"), Ermittle_Dachform());
    W(QStringLiteral("l_dachausbau_hg"), Ermittle_Dachausbau());
    f("engergiebedarf_hg", "ENERGIEBEDARF_KW");
    W(QStringLiteral("l_wertnach_hg"), Ermittle_Energiebedarf_nach());
    W(QStringLiteral("l_bauzustand_hg"),
      Lese_Nachschlagewert(QStringLiteral("N_OBJEKTZUSTAND"), Text(g, QStringLiteral("OBJEKTZUSTAND"))));
    // The kind of calculation selects the source column of bgf_hg: KUBUS for 0 and 3, FLAECHE for
    // 1 and 2. Any other value leaves the field out.
    const QString berart = Text(g, QStringLiteral("NHK_BERART"));
    if (berart == QLatin1String("0") || berart == QLatin1String("3"))
        f("bgf_hg", "KUBUS");
    else if (berart == QLatin1String("1") || berart == QLatin1String("2"))
        f("bgf_hg", "FLAECHE");
    if (Teilmarkt != 7)
        W(QStringLiteral("alterswertminderung_hg"), ganz("AWM_PROZ"));
    Schreibe_NHK2010();
    // Keeps a second row marked as main building from writing the components again. The flag is
    // set after the call, so an exception in it leaves the flag unset.
    if (!Bauteile_geschrieben) {
        Schreibe_Bauteile_Einrichtungen(100);
        Bauteile_geschrieben = true;
    }
    const int balkone = Zaehle_Balkone();
    if (balkone < 1) {
        W(QStringLiteral("l_balkon_terrasse"), QStringLiteral("nicht vorhanden"));
    } else {
        W(QStringLiteral("anzahlterrasse_balkon_hg"), QString::number(balkone));
        W(QStringLiteral("l_balkon_terrasse"), QStringLiteral("vorhanden"));
    }
    if (Teilmarkt != 7) {
        f("gebaeudeherstellungskosten_hg", "HERSTELLUNGSWERT_IBNK");
        f("gebaeudezeitwert_hg", "ZEITWERT");
        f("gebaeudesachwert_hg", "GEBAEUDEWERT");
        // Kept for later steps. With several main buildings the last one's value stands, and for
        // Teilmarkt 7 it stays at the 0 set by Schreibe_Gebaeude.
        Wert_Hauptgebaeude = Zahl(g, QStringLiteral("GEBAEUDEWERT"));
    }
    if (Eine_Von(Teilmarkt, {4, 5, 7, 8}) && IBQuery_Sachwert->isActive())
        W(QStringLiteral("ber_KP_WFNF"), N(0, Zahl(*IBQuery_Sachwert, QStringLiteral("BER_KP_WFNF"))));
    if (Eine_Von(Teilmarkt, {4, 5, 7, 11, 12, 16, 17}))
        F(QStringLiteral("kaufpreisaenderung"), *IBQuery_Vergleichswert, QStringLiteral("ANGEPKP_IRW"));
    {
        data::Query &n = NHK_des_Gebaeudes();
        // For a building not calculated by NHK 2010 the flag reads empty, so mix is false and
        // NHK10_NHKGEW is taken.
        const bool mix = Text(n, QStringLiteral("FLAG_GEBAEUDEMIX")) == QLatin1String("1");
        W(QStringLiteral("nhk_wert_gemischt_hg"),
          N(0, Zahl(g, mix ? QStringLiteral("NHK_BASIS") : QStringLiteral("NHK10_NHKGEW"))));
    }
    // the rent-loss risk of housing: from the first residential unit of the
    // main building (the units are read for this building only)
    {
        // The loop stops after the first residential unit, because its presence is enough: the
        // rate itself comes from the building row.
        bool wohnung = false;
        for (data::Query &e = Einheiten_des_Gebaeudes(qint64(Zahl(g, QStringLiteral("ID")))); !e.eof() && !wohnung;
             e.next())
            wohnung = Text(e, QStringLiteral("NUTZUNG_PRIVAT")) == QLatin1String("1");
        if (wohnung)
            W(QStringLiteral("bwk_mietausfallwagnis_woh"), N(0, Zahl(g, QStringLiteral("BWK_PROZ"))));
    }
    Schreibe_Modernisierung();
    if (!Eine_Von(Teilmarkt, {11, 12, 16, 17}))
        Schreibe_Mieteinheiten();
}

// Walks the buildings and treats each as main building, early secondary building or further
// secondary building, the last two told apart by the counter p. The four value members are cleared
// before the early returns, so a contract without buildings does not keep the figures of the one
// before.
void TDM_ZKPS_Export::Schreibe_Gebaeude()
{
    Summe_Garagenwert = 0;
    Wert_Nebengebaeude = 0;
    Wert_Hauptgebaeude = 0;
    Summe_Nebengebaeudewert = 0;
    data::Query &g = *IBQuery_Gebaeude;
    if (!g.isActive() || g.isEmpty())
        return;
    if (!Eine_Von(Teilmarkt, {4, 5}) && !Eine_Von(Objektart, {5, 6, 8, 10, 13, 14}))
        return;
    // p is the position among the secondary buildings and s the value sum of the further ones. For
    // a main building, a shed, a garage and a barn, p is 0, 1, 1 and 2, so the barn is the first
    // to go into the list.
    int p = 0;
    double s = 0;
    bool ersteGeschrieben = false;
    const QString typ = Lese_Nachschlagewert(QStringLiteral("N_TYP_BAUL_NUTZ"),
                                             Text(*IBQuery_UnbebautesBaureifesLand, QStringLiteral("BAUW_TYP")));
    // The loop header has no step; weiter() moves the row and the counter together at the end of
    // each pass.
    for (data::Walk walk(g); !g.eof();) {
        const QString bez = Text(g, QStringLiteral("BEZEICHNUNG"));
        // the counter follows the row that is current after the move; past
        // the end that is still the last row
        const auto weiter = [&] {
            // The step past the last row counts as well. A main building followed by one shed ends
            // with p = 2, so the sums after the loop are written; with a garage in place of the
            // shed p stays at 1 and they are not.
            g.next();
            const QString naechste = g.eof() ? bez : Text(g, QStringLiteral("BEZEICHNUNG"));
            if (!Garage_Streng(naechste))
                ++p;
            else if (p == 0)
                p = 1;
        };
        try {
            if (Text(g, QStringLiteral("HAUPTGEBAEUDE")) == QLatin1String("1")) {
                Schreibe_Hauptgebaeude();
            } else if (p < 2) {
                if (!Garage_Weit(bez) && Eine_Von(Teilmarkt, {4, 5, 8, 11, 12, 16, 17})) {
                    Schreibe_Erstes_Nebengebaeude(false);
                    // Keeps a later building in the list branch from writing the first-building
                    // fields again.
                    ersteGeschrieben = true;
                }
                if (Garage_Weit(bez) && Eine_Von(Teilmarkt, {4, 5, 7, 8, 11, 12, 16, 17}))
                    Garage_Als_Stellplatz(bez);
                if (typ.toLower() == QLatin1String("zweifamilienhaus"))
                    W(QStringLiteral("l_anbauweise_ng"), Ermittle_Anbauweise(false));
                // For Teilmarkt 5 the value of a garage is added to Summe_Garagenwert, while
                // another building writes its current value. The list branch below adds garage
                // values in more markets.
                if (Teilmarkt == 5) {
                    if (Garage_Streng(bez))
                        Summe_Garagenwert += Zahl(g, QStringLiteral("GEBAEUDEWERT"));
                    else
                        F(QStringLiteral("gebaeudezeitwert_ng"), g, QStringLiteral("ZEITWERT"));
                }
                data::Query &n = NHK_des_Gebaeudes();
                const bool mix = Text(n, QStringLiteral("FLAG_GEBAEUDEMIX")) == QLatin1String("1");
                if (!Garage_Eng(bez)) {
                    Summe_Nebengebaeudewert += Zahl(g, QStringLiteral("GEBAEUDEWERT"));
                    F(QStringLiteral("nhk_wert_gemischt_ng"), g, QStringLiteral("NHK_BASIS"));
                    // A mixed building has two base values: the first goes here, and the second
                    // follows below with its own share and type. Otherwise NHK_BASIS is the single
                    // value.
                    F(QStringLiteral("nhk_wert1_ng"), g,
                      mix ? QStringLiteral("NHK10_BASIS1") : QStringLiteral("NHK_BASIS"));
                    W(QStringLiteral("alterswertminderung_ng"), N(0, Zahl(g, QStringLiteral("AWM_PROZ"))));
                    if (mix) {
                        F(QStringLiteral("nhk_wert2_ng"), g, QStringLiteral("NHK10_BASIS2"));
                        F(QStringLiteral("nhk_anteil2_ng"), n, QStringLiteral("ANTEIL_GESAMTGEBAEUDE_MIX"));
                        W(QStringLiteral("l_nhk_typ2_ng"),
                          Ermittle_NHK2010_Typ(Text(n, QStringLiteral("GEBAEUDETYP_MIX")),
                                               Text(n, QStringLiteral("GEBAEUDEART")),
                                               Text(n, QStringLiteral("NUTZUNGSGRUPPE"))));
                    }
                }
                Schreibe_Bauteile_Einrichtungen(110);
                if (!Eine_Von(Teilmarkt, {11, 12, 16, 17}))
                    Schreibe_Mieteinheiten();
            } else if (const data::Field *wert = Feld(g, QStringLiteral("GEBAEUDEWERT")); wert && !wert->isNull()) {
                // A further building reaches this point only with a building value; one whose
                // value is null leaves neither a record nor a sum.
                if (!Garage_Weit(bez)) {
                    TBaseClass &r =
                        Vertrag->Neuer_Satz(TVertrag::Liste::Nebengebaeude_Liste, Satzart::Nebengebaeude_Liste);
                    for (const auto &[feld, spalte] :
                         {std::pair {"l_gebaeudeart_ng", "BEZEICHNUNG"}, std::pair {"baujahr_ng", "BAUJAHR"},
                          std::pair {"rnd_ng", "RND"}, std::pair {"pausch_wert_ng", "GEBAEUDEWERT"},
                          std::pair {"bgf", "KUBUS"}})
                        if (const data::Field *x = Feld(g, QString::fromLatin1(spalte)))
                            r.Setze_Feldwert(QString::fromLatin1(feld), *x);
                    // Kind 1 adds the building value to s, kind 2 the current value plus two
                    // further amounts: 10000, 500 and 300 add 10800. Other kinds add nothing to s
                    // but still count in Summe_Nebengebaeudewert.
                    const QString art = Text(g, QStringLiteral("BERECHNUNGSART"));
                    if (art == QLatin1String("1"))
                        s += Zahl(g, QStringLiteral("GEBAEUDEWERT"));
                    else if (art == QLatin1String("2"))
                        s += Zahl(g, QStringLiteral("ZEITWERT")) + Zahl(g, QStringLiteral("BBZ_WERT"))
                             + Zahl(g, QStringLiteral("BEW_WERT"));
                    Summe_Nebengebaeudewert += Zahl(g, QStringLiteral("GEBAEUDEWERT"));
                    // Happens when the early branch met no building other than garages. With the
                    // order main building, garage, shed, the garage uses up p = 1 and the shed
                    // arrives with p = 2, so it is written here as the first one and in the list
                    // too.
                    if (Eine_Von(Teilmarkt, {4, 5, 8, 11, 12, 16, 17}) && !ersteGeschrieben) {
                        Schreibe_Erstes_Nebengebaeude(true);
                        ersteGeschrieben = true;
                    }
                } else if (Eine_Von(Teilmarkt, {4, 5, 7, 8, 11, 12, 16, 17})) {
                    Garage_Als_Stellplatz(bez);
                    Summe_Garagenwert += Zahl(g, QStringLiteral("GEBAEUDEWERT"));
                }
            }
        } catch (...) {
            // The failing building is stepped over before the exception goes on to the caller.
            weiter();
            throw;
        }
        weiter();
    }
    // The sums below do not depend on the row; this sets the current building for steps that read
    // the query afterwards.
    g.last();
    // s holds just the buildings of the list branch, whereas Summe_Nebengebaeudewert also includes
    // the early ones. With p at 1 or less neither is written.
    if ((Summe_Nebengebaeudewert != 0 || s > 0) && p > 1) {
        W(QStringLiteral("zw_bessere_einrichtung_ng"), G(s));
        W(QStringLiteral("gebaeudesachwert_ng"), G(Summe_Nebengebaeudewert));
    }
    // In other markets the member stays at the 0 set at the start.
    if (Teilmarkt == 5)
        Wert_Nebengebaeude = s;
}

} // namespace qz::webexport
