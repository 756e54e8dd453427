// Building figures of the export: the NHK 2010 values, the equipment
// standard of the nine building parts, special building parts and special
// fixtures, the modernisation points and the values of the cost and
// income approaches.
#include "webexport/tdm_zkps_export.h"
#include "webexport/zkps_hilfen.h"

#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/text/numberformat.h"
#include "webexport/zkps_runden.h"

#include <QDate>

namespace qz::webexport {

namespace {

// The building parts of the equipment standard by their number 1 to 9.
constexpr const char *kBauteile[] = {"aussenwaende",
                                     "dach",
                                     "fensteraussentueren",
                                     "innenwaendetueren",
                                     "deckenkonstruktiontreppen",
                                     "fussboeden",
                                     "sanitaereinrichtungen",
                                     "heizung",
                                     "sonstigetechausstattung"};

// The reference units of the NHK (GEBAEUDE.NHK_BERART).
QString Bezugsmassstab(int berart)
{
    // The text for code 1 contains "WF/NF", which Schreibe_NHK2010 searches for to put a shorter
    // text in its place. A code outside 0 to 3 gives an empty text.
    switch (berart) {
    case 3: return QStringLiteral("Brutto- Rauminhalt (BRI)");
    case 2: return QStringLiteral("Brutto- Grundfläche (BGF)");
    case 1: return QStringLiteral("Wohn-/Nutzfläche (WF/NF)");
    case 0: return QStringLiteral("umbauter Raum (uR)");
    default: return {};
    }
}

// A modernisation element, its contract field and its two point columns.
struct Modernisierung {
    // Schreibe_Modernisierung also compares this name to find the bathroom row, so renaming
    // "mod_baeder" here means changing that test too.
    const char *Feld;
    // This column is tried first; Spalte is used only when this one gives no points.
    const char *Spalte_D;
    const char *Spalte;
};
constexpr Modernisierung kModernisierung[] = {
    {"mod_dacherneuerung", "DACHEINDECKUNG_PUNKTE_D", "DACHEINDECKUNG_PUNKTE"},
    {"mod_fenster_aussentueren", "FENSTER_PUNKTE_D", "FENSTER_PUNKTE"},
    {"mod_leitungssysteme", "LEITUNGSSYSTEME_PUNKTE_D", "LEITUNGSSYSTEME_PUNKTE"},
    {"mod_heizungsanlage", "HEIZUNG_PUNKTE_D", "HEIZUNG_PUNKTE"},
    {"mod_waermedaemmung", "AUSSENWAENDE_PUNKTE_D", "AUSSENWAENDE_PUNKTE"},
    {"mod_baeder", "BAEDER_PUNKTE_D", "BAEDER_PUNKTE"},
    {"mod_innenausbau", "INNENAUSBAU_PUNKTE_D", "INNENAUSBAU_PUNKTE"},
    {"mod_grundriss", "GRUNDRISSGESTALTUNG_PUNKTE_D", "GRUNDRISSGESTALTUNG_PUNKTE"},
};

// Bands of a whole number or a level and their texts.
struct Band {
    // Both bounds belong to the band.
    double Von;
    double Bis;
    const char *Text;
};
// The first matching band wins. A value that falls in a gap between two bands gets an empty text,
// so callers must round to the step of their bands first.
QString Im_Band(std::initializer_list<Band> baender, double wert)
{
    // The small tolerance keeps a bound such as 2.3, which has no exact binary form, inside its
    // band.
    for (const Band &b : baender)
        if (wert >= b.Von - 1e-9 && wert <= b.Bis + 1e-9)
            return QString::fromUtf8(b.Text);
    return {};
}

} // namespace

QString TDM_ZKPS_Export::N(int stellen, double wert)
{
    return TBaseClass::Formatiere_Zahl(stellen, wert);
}

// --- NHK 2010 -------------------------------------------------------------------------------------------------

data::Query &TDM_ZKPS_Export::Open_NHK_2010()
{
    return Zeilen(QStringLiteral("SELECT * FROM NHK_2010 WHERE ID_GEBAEUDE=:ID"), QStringLiteral("ID"),
                  qint64(Zahl(*IBQuery_Gebaeude, QStringLiteral("ID"))));
}

// Only buildings valued with basis table 3 and basis year 2010 are written; all others leave
// without a field. After the shared fields the method splits into mixed buildings, which take the
// stored basis, and unmixed ones, whose value is built up from correction factors.
void TDM_ZKPS_Export::Schreibe_NHK2010()
{
    const data::Query &g = *IBQuery_Gebaeude;
    if (Text(g, QStringLiteral("NHK_BASISTABELLE")) != QLatin1String("3")
        || Text(g, QStringLiteral("NHK_BASISJAHR")) != QLatin1String("2010"))
        return;
    data::Query &n = Open_NHK_2010();
    if (Teilmarkt != 7)
        F(QStringLiteral("l_basisjahr"), g, QStringLiteral("NHK_BASISJAHR"));
    F(QStringLiteral("l_nutzungsgruppe_hg"), n, QStringLiteral("NUTZUNGSGRUPPE"));
    QString t = Bezugsmassstab(int(Zahl(g, QStringLiteral("NHK_BERART"))));
    // Code 1 yields "Wohn-/Nutzfläche (WF/NF)", which is exported as plain living area; the other
    // units keep their text.
    if (t.contains(QLatin1String("WF/NF"), Qt::CaseInsensitive))
        t = QStringLiteral("Wohnfläche (WF)");
    if (Teilmarkt != 7)
        W(QStringLiteral("l_bezugsmassstab"), t);
    F(QStringLiteral("ask_user"), n, QStringLiteral("STANDARD_WERT"));
    F(QStringLiteral("ausstattungsklasse_hg"), n, QStringLiteral("STANDARD_WERT"));
    // For Teilmarkt 16 the standard rows hang on the contract, otherwise on the building.
    Schreibe_Ausstattungsstandard(Teilmarkt == 16);
    const bool gemischt = Text(n, QStringLiteral("FLAG_GEBAEUDEMIX")) == QLatin1String("1");
    if (Teilmarkt != 7) {
        // The flag gives "true", "false" or, for any text other than 0 and 1, an empty text. Only
        // "false" fixes the share at 100; in the two other cases the stored share is passed on.
        const QString mix = Ermittle_Wahrheitswert(Text(n, QStringLiteral("FLAG_GEBAEUDEMIX")));
        W(QStringLiteral("nhktyp_gemischt_hg"), mix);
        if (mix == QLatin1String("false"))
            W(QStringLiteral("nhk_anteil1_hg"), QStringLiteral("100"));
        else
            F(QStringLiteral("nhk_anteil1_hg"), n, QStringLiteral("ANTEIL_GESAMTGEBAEUDE"));
    }
    F(QStringLiteral("baupreisindex_hg"), g, QStringLiteral("NHK_BAUPREISINDEX"));
    const QString art = Text(n, QStringLiteral("GEBAEUDEART"));
    const QString gruppe = Text(n, QStringLiteral("NUTZUNGSGRUPPE"));
    W(QStringLiteral("l_nhk_typ1_hg"), Ermittle_NHK2010_Typ(Text(n, QStringLiteral("GEBAEUDETYP")), art, gruppe));
    const double index = Zahl(g, QStringLiteral("NHK_BAUPREISINDEX"));
    if (gemischt) {
        W(QStringLiteral("nhk_wert1_hg"), N(0, Zahl(g, QStringLiteral("NHK10_BASIS1"))));
        F(QStringLiteral("nhk_wert2_hg"), g, QStringLiteral("NHK10_BASIS2"));
        F(QStringLiteral("nhk_anteil2_hg"), n, QStringLiteral("ANTEIL_GESAMTGEBAEUDE_MIX"));
        W(QStringLiteral("l_nhk_typ2_hg"),
          Ermittle_NHK2010_Typ(Text(n, QStringLiteral("GEBAEUDETYP_MIX")), art, gruppe));
        // The index is a percentage: an index of 120 and a basis of 1000 give 1200. The correction
        // factors of the other branch are not applied to a mixed building.
        W(QStringLiteral("nhk_wert_angepasst_hg"), N(2, index / 100 * Zahl(g, QStringLiteral("NHK_BASIS"))));
    } else {
        W(QStringLiteral("nhk_wert1_hg"), N(0, Zahl(g, QStringLiteral("NHK10_NHKGEW"))));
        // The calculation starts from the stored value, not from the text without decimals written
        // just above, so that rounding does not enter the product.
        double v = Zahl(g, QStringLiteral("NHK10_NHKGEW"));
        constexpr const char *kFaktoren[] = {"faktor_zfh_hg", "faktor_nutzbarkeit_nausg_hg", "faktor_drempel_hg",
                                             "faktor_spitzboden_hg"};
        // The number k is the suffix of the CHECK_KORR and FAKTOR_KORR columns and, less one, the
        // index into kFaktoren; the three must stay in step.
        for (int k = 1; k <= 4; ++k) {
            // A factor that is not ticked is neither exported nor multiplied in, even if its
            // column holds a value.
            if (Text(n, QStringLiteral("CHECK_KORR%1").arg(k)) != QLatin1String("1"))
                continue;
            F(QString::fromLatin1(kFaktoren[k - 1]), n, QStringLiteral("FAKTOR_KORR%1").arg(k));
            v *= Zahl(n, QStringLiteral("FAKTOR_KORR%1").arg(k));
        }
        v = N(0, v).toDouble();
        W(QStringLiteral("nhk_wert_angepasst_hg"), N(2, index / 100 * v));
    }
}

// Walks the rows as a group change over the building part: each row writes its percentage, and a
// part's weighted sum is written once the next part begins. This needs the ORDER BY on AUSSTD_NR
// in both queries; unsorted rows would split a part into several partial sums.
void TDM_ZKPS_Export::Schreibe_Ausstattungsstandard(bool teileigentum)
{
    data::Query &q =
        teileigentum
            ? Zeilen(QStringLiteral("SELECT * FROM TEILEIGENTUM_AUSST_STD_2010 WHERE ID_VERTRAGSDATEN=:ID "
                                    "ORDER BY AUSSTD_NR ASC"),
                     QStringLiteral("ID"), Vertrag_ID)
            : Zeilen(QStringLiteral("SELECT * FROM NHK_2010_AUSST_STD WHERE ID_GEBAEUDE=:ID ORDER BY AUSSTD_NR ASC"),
                     QStringLiteral("ID"), qint64(Zahl(*IBQuery_Gebaeude, QStringLiteral("ID"))));
    QString aktuell;
    double s = 0;
    const auto berechnet = [&] {
        // The lambda reads aktuell and s at the moment of the call, so it must run before either
        // is changed for the next part.
        W(QStringLiteral("ask_") + aktuell + QStringLiteral("_calc"), G(Runde_auf_Stellen(2, s)));
    };
    for (; !q.eof(); q.next()) {
        const int nr = int(Zahl(q, QStringLiteral("AUSSTD_NR")));
        // Numbers outside 1 to 9 get an empty name, which keeps them from reading past kBauteile
        // and from writing a field.
        const QString teil = nr >= 1 && nr <= 9 ? QString::fromLatin1(kBauteile[nr - 1]) : QString();
        const double proz = Zahl(q, QStringLiteral("PROZ_WERT"));
        const int stufe = int(Zahl(q, QStringLiteral("ID_STANDARD")));
        // A bathroom is reported as soon as one sanitary row has a share above zero, except in
        // Teilmarkt 5 and 8 and for Objektart 2.
        if (teil == QLatin1String("sanitaereinrichtungen") && proz > 0 && Teilmarkt != 5 && Teilmarkt != 8
            && Objektart != 2)
            W(QStringLiteral("l_bad"), QStringLiteral("vorhanden"));
        if (teil != aktuell && !aktuell.isEmpty()) {
            berechnet();
            s = 0;
        }
        aktuell = teil;
        // Percentage, level and weight are multiplied. With a weight of 23, 60 at level 3 adds
        // 41.4 and 40 at level 4 adds 36.8, so the part's sum is 78.2.
        s += proz * stufe * Zahl(q, QStringLiteral("ANTEIL")) / 100;
        // The level is the last character of the field name, as in ask_dach3 for the roof at level
        // 3.
        if (!teil.isEmpty())
            W(QStringLiteral("ask_") + teil + QString::number(stufe), G(proz));
    }
    q.close();
    // No further row triggers the total of the last part, so it is written here, unless it is zero
    // or there were no rows.
    if (s != 0 && !aktuell.isEmpty())
        berechnet();
}

// Art 100 fills the fields ending in _hg and art 110 those ending in _ng; any other value does
// nothing. Single rows are read when at least one of the four kind columns is 0, and flat values
// then replace the row sums where they are set.
void TDM_ZKPS_Export::Schreibe_Bauteile_Einrichtungen(int art)
{
    if (art != 100 && art != 110)
        return;
    const bool haupt = art == 100;
    const QString x = haupt ? QStringLiteral("_hg") : QStringLiteral("_ng");
    const data::Query &g = *IBQuery_Gebaeude;
    const double bbw = Zahl(g, QStringLiteral("BBW_ART")), bew = Zahl(g, QStringLiteral("BEW_ART")),
                 bbz = Zahl(g, QStringLiteral("BBZ_ART")), bez = Zahl(g, QStringLiteral("BEZ_ART"));
    // The sum of the building parts for _ng lives only during this call, while the other three
    // sums are members and outlast it. The loop adds to what a member already holds, so a repeated
    // call without a reset would count rows twice.
    double bauteileNG = 0;
    double &bauteile = haupt ? Summe_Bauteile_HG : bauteileNG;
    double &einrichtungen = haupt ? Summe_ZW_Einrichtungen : Summe_ZW_Einrichtungen_NG;
    if (bbw == 0 || bew == 0 || bbz == 0 || bez == 0) {
        data::Query &q =
            Eine_Von(Teilmarkt, {4, 5, 11, 12, 16, 17})
                ? Zeilen(QStringLiteral("SELECT * FROM BAUTEILEINRICHTUNG WHERE ID_GEBAEUDE=:ID AND ART IN (1,2,3,4) "
                                        "ORDER BY ID"),
                         QStringLiteral("ID"), qint64(Zahl(g, QStringLiteral("ID"))))
                : Zeilen(QStringLiteral("SELECT * FROM BAUTEILEINRICHTUNG WHERE ID_VERTRAGSDATEN=:ID AND NOT ART=1 AND "
                                        "NOT ART=2 AND NOT ART=3 AND NOT ART=4 AND NOT ART=5 ORDER BY ID"),
                         QStringLiteral("ID"), Vertrag_ID);
        for (; !q.eof(); q.next()) {
            const int zeilenart = int(Zahl(q, QStringLiteral("ART")));
            const QString bezeichnung = Text(q, QStringLiteral("BEZEICHNUNG"));
            const double wert = Zahl(q, QStringLiteral("WERT"));
            const QString wertText = G(wert);
            // an empty row makes no item
            const bool zaehlt = !bezeichnung.isEmpty() || wert != 0;
            if (zeilenart == 1 || zeilenart == 2) {
                bauteile += wert;
                // Nothing is lost from the sum by skipping, because a row is left out only when
                // its value is 0.
                if (!zaehlt)
                    continue;
                TBaseClass &s =
                    Vertrag->Neuer_Satz(haupt ? TVertrag::Liste::Bes_bauteile_hg : TVertrag::Liste::Bes_bauteile_ng,
                                        haupt ? Satzart::Bes_bauteile_hg : Satzart::Bes_bauteile_ng);
                s.Setze_Wert(QStringLiteral("l_bes_bauteile") + x, bezeichnung);
                s.Setze_Wert(QStringLiteral("bes_bauteile") + x + QStringLiteral("_wert"), wertText);
            } else if (zeilenart == 3 || zeilenart == 4) {
                einrichtungen += wert;
                // Fixtures for _ng enter only the sum; single records exist for _hg alone.
                if (!haupt || !zaehlt)
                    continue;
                TBaseClass &s = Vertrag->Neuer_Satz(TVertrag::Liste::ZW_BesondereEinrichtung_HG,
                                                    Satzart::ZW_BesondereEinrichtung_HG);
                s.Setze_Wert(QStringLiteral("l_zw_besondere_einrichtung_hg"), bezeichnung);
                s.Setze_Wert(QStringLiteral("zw_besondere_einrichtung_hg_wert"), wertText);
            }
        }
        q.close();
    }
    // One positive kind is enough to discard the row sum, and both flat values are then added,
    // whichever of the two kinds was set.
    if (bbw > 0 || bbz > 0)
        bauteile = Zahl(g, QStringLiteral("BBW_WERT")) + Zahl(g, QStringLiteral("BBZ_WERT"));
    if (bew > 0 || bez > 0)
        einrichtungen = Zahl(g, QStringLiteral("BEZ_WERT")) + Zahl(g, QStringLiteral("BEW_WERT"));
    // For Teilmarkt 18 the records and the member sums stay as built, but no total fields are
    // written.
    if (Teilmarkt == 18)
        return;
    if (bauteile > 0)
        W(QStringLiteral("bes_bauteile") + x, G(bauteile));
    if (einrichtungen > 0)
        W(QStringLiteral("zw_bessere_einrichtung") + x, G(einrichtungen));
}

// --- modernisation and equipment class -----------------------------------------------------------------------

QString TDM_ZKPS_Export::Waehle_Punkte(const QString &erster, const QString &zweiter)
{
    // Only texts with a comma are read as numbers and rounded; a text that cannot be parsed, or
    // has no comma, passes unchanged.
    const auto form = [](QString t) {
        if (t.contains(QLatin1Char(','))) {
            double d = 0;
            if (qz::text::strToFloat(t, d))
                t = G(Runde_Halb_Gerade(d));
        }
        return t;
    };
    const QString a = form(erster), b = form(zweiter);
    // An empty text and "0" both count as no points, so the second text gets its turn; if it has
    // none either, the result is empty.
    if (!a.isEmpty() && a != QLatin1String("0"))
        return a;
    if (!b.isEmpty() && b != QLatin1String("0"))
        return b;
    return {};
}

QString TDM_ZKPS_Export::Modernisierungsgrad(double punkte)
{
    // The bands have whole bounds, so 1.5 would match none of them; the caller rounds first.
    // Values below 0 or above 20 give an empty text.
    return Im_Band({{0, 1, "nicht modernisiert"},
                    {2, 5, "kleine Modernisierungen im Rahmen der Instandhaltung"},
                    {6, 10, "mittlerer Modernisierungsgrad"},
                    {11, 17, "überwiegend modernisiert"},
                    {18, 20, "umfassend modernisiert"}},
                   punkte);
}

QString TDM_ZKPS_Export::Modernisierungstyp(double punkte)
{
    return Im_Band({{0, 5, "baujahrtypisch (nicht modernisiert)"},
                    {6, 10, "teilmodernisiert"},
                    {11, 20, "neuzeitlich (voll modernisierter Altbau)"}},
                   punkte);
}

QString TDM_ZKPS_Export::Ermittle_Ausstattungsklasse(double stufe)
{
    // Rounding to one decimal closes the gaps between the bands: 2.26 becomes 2.3 and gives
    // "einfach - mittel", while unrounded it would lie between 2.2 and 2.3 and match nothing.
    return Im_Band({{1.0, 1.2, "sehr einfach"},
                    {1.3, 1.7, "sehr einfach - einfach"},
                    {1.8, 2.2, "einfach"},
                    {2.3, 2.7, "einfach - mittel"},
                    {2.8, 3.2, "mittel"},
                    {3.3, 3.7, "mittel - gehoben"},
                    {3.8, 4.2, "gehoben"},
                    {4.3, 4.7, "gehoben - stark gehoben"},
                    {4.8, 4.9, "stark gehoben"},
                    {5.0, 5.0, "Luxus"}},
                   Runde_auf_Stellen(1, stufe));
}

void TDM_ZKPS_Export::Schreibe_Modernisierung()
{
    const data::Query &g = *IBQuery_Gebaeude;
    data::Query &r = Zeilen(QStringLiteral("SELECT * FROM RND_BESTIMMUNG WHERE ID_GEBAEUDE=:ID ORDER BY ID"),
                            QStringLiteral("ID"), qint64(Zahl(g, QStringLiteral("ID"))));
    // The display text keeps an empty column apart from a stored 0, which a number could not. A
    // column that is not there reads as empty.
    const auto anzeige = [&r](const char *spalte) {
        const data::Field *f = Feld(r, QString::fromLatin1(spalte));
        return f ? f->displayText() : QString();
    };
    for (; !r.eof(); r.next()) {
        for (const Modernisierung &m : kModernisierung) {
            QString punkte = Waehle_Punkte(anzeige(m.Spalte_D), anzeige(m.Spalte));
            // The baths have a second pair of columns, used only when both first ones show exactly
            // "0"; empty ones do not lead there.
            if (QLatin1String(m.Feld) == QLatin1String("mod_baeder") && anzeige(m.Spalte_D) == QLatin1String("0")
                && anzeige(m.Spalte) == QLatin1String("0"))
                punkte = Waehle_Punkte(anzeige("MODERN_BAEDER_PUNKTE_D"), anzeige("MODERN_BAEDER_PUNKTE"));
            W(QString::fromLatin1(m.Feld), punkte);
        }
        const QString rnd = anzeige("RND_NACH_MODERNISIERUNG");
        const double p = Runde_Halb_Gerade(Zahl(r, QStringLiteral("RND_NACH_MODERNISIERUNG")));
        if (!rnd.isEmpty()) {
            W(QStringLiteral("modernisierungstyp_hg"), G(p));
            W(QStringLiteral("DO_modernisierungstyp_hg_pauschal"), G(p));
        }
        // The field is checked before use, so a query without this column gives an invalid date
        // and merely skips the type text below.
        const QDate datum = Feld(*IBQuery_Vertragsdaten, QStringLiteral("VERTRAGSDATUM"))
                                ? Feld(*IBQuery_Vertragsdaten, QStringLiteral("VERTRAGSDATUM"))->asDate()
                                : QDate();
        // The building must be more than 25 years old in the contract year: for a contract of
        // 2010, a building of 1984 qualifies and one of 1985 does not.
        if (datum.isValid() && datum.year() - Zahl(g, QStringLiteral("BAUJAHR")) > 25 && !rnd.isEmpty())
            W(QStringLiteral("l_modernisierungstyp_text_hg"), Modernisierungstyp(p));
        if (!rnd.trimmed().isEmpty())
            W(QStringLiteral("l_modernisierungsgrad_hg"), Modernisierungsgrad(p));
    }
    r.close();
    data::Query &n = Open_NHK_2010();
    // A missing column or a NULL leaves the class empty, and then no field is written.
    const QString klasse =
        Feld(n, QStringLiteral("STANDARD_WERT")) && !Feld(n, QStringLiteral("STANDARD_WERT"))->isNull()
            ? Ermittle_Ausstattungsklasse(Zahl(n, QStringLiteral("STANDARD_WERT")))
            : QString();
    n.close();
    if (!klasse.isEmpty())
        W(QStringLiteral("L_DO_ausstattungsklasse_hg_iris"), klasse);
}

// Wert_Hauptgebaeude and Summe_Nebengebaeudewert are only read here, so they must be filled before
// this call.
void TDM_ZKPS_Export::Schreibe_Sachwert()
{
    const data::Query &s = *IBQuery_Sachwert;
    if (!s.isActive() || s.isEmpty())
        return;
    if (Teilmarkt != 7 && (Wert_Hauptgebaeude > 0 || Summe_Nebengebaeudewert > 0))
        W(QStringLiteral("gebaeudesachwert_insg"), G(Wert_Hauptgebaeude + Summe_Nebengebaeudewert));
    F(QStringLiteral("aussenanlagen_o_has"), s, QStringLiteral("AAN_WERT"));
    // The same amount goes out twice, above as the stored field and here formatted without
    // decimals.
    W(QStringLiteral("aussenanlagen_pauschal"), N(0, Zahl(s, QStringLiteral("AAN_WERT"))));
    if (Teilmarkt != 7) {
        // The land value comes from the land row, unlike its neighbours, which come from the cost
        // approach row.
        F(QStringLiteral("bodenwert"), *IBQuery_UnbebautesBaureifesLand, QStringLiteral("BODENWERT"));
        F(QStringLiteral("sachwert_vorl"), s, QStringLiteral("ZWSUMME1"));
        F(QStringLiteral("sachwert_maf"), s, QStringLiteral("MARKTANPASSUNGSFAKTOR"));
        F(QStringLiteral("jahresrohertrag_insg"), s, QStringLiteral("MIETE_ORT_JAHR"));
        F(QStringLiteral("jahresreinertrag"), s, QStringLiteral("REINERTRAG"));
    }
    F(QStringLiteral("rohertragsvervielfaeltiger"), s, QStringLiteral("BER_KP_ROHERTRAG"));
    F(QStringLiteral("liegenschaftszinssatz"), s, QStringLiteral("LIEGENSCHAFTSZINS"));
}

} // namespace qz::webexport
