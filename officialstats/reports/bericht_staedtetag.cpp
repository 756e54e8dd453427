/*
 * Computes the figures of the Städtetag letter and writes them as placeholder and text pairs
 * through the text engine. The entry method checks the period, has missing contact data filled in,
 * lets Paare compute, and writes only when the turnover rows counted a sale in the current period.
 * Paare first collects its figures in a map keyed by placeholder number and lays them out in
 * engine order at the end, so the order of computing does not matter to the output. The query
 * objects belong to TDM_Statistiken and are reused: their SQL text is set afresh, extended with
 * conditions and read before the next figure takes them over.
 */
#include "officialstats/reports/bericht_staedtetag.h"

#include "core/calcrout.h"
#include "core/dialogs.h"
#include "documents/statistikbericht.h"
#include "documents/statistikzahlen.h"
#include "documents/ttexterzeugung.h"
#include "officialstats/common/lieferzahlen.h"
#include "officialstats/common/pflichtangaben.h"
#include "officialstats/reports/berichtsablage.h"
#include "officialstats/tdm_statistiken.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/firebird/transaction.h"

#include <QMap>

namespace qz::documents {

namespace Z = Statistikzahlen;

namespace {

// A turnover row with its comparison: object type, land table, sub-market
// (0: none), building-use IDs, its first placeholder number and whether
// it shows hectares (land) or changes per sale.
struct Umsatzzeile_DST {
    int art;
    bool boden;
    int teilmarkt;
    QList<int> typen;
    // The further numbers follow from this one. A hectare row uses six figures and puts its change
    // at erster + 6: 211 to 213 for now, 214 to 216 for the year before, 217 for the change. The
    // other rows use four figures and put the change at erster + 4, as in 231 to 234 and 235.
    int erster;
    bool hektar;
};

// The row starting at 251 takes object type 5 without a sub-market condition, while 261 to 281
// take sub-markets 1 to 3, so one sale can be counted in two rows. Paare and Typbedingungen both
// walk this table; a new row needs a free range of placeholder numbers.
const QList<Umsatzzeile_DST> kZeilen_DST = {
    {1, true, 0, {2, 3, 4, 5, 6, 25, 18}, 211, true},
    {1, true, 0, {7, 8, 19, 20, 16}, 221, true},
    {2, true, 0, {2, 3, 4, 5, 6, 25, 18}, 231, false},
    {2, true, 0, {7, 8, 19, 20, 16, 9}, 241, false},
    {5, false, 0, {}, 251, false},
    {5, false, 1, {}, 261, false},
    {5, false, 2, {}, 271, false},
    {5, false, 3, {}, 281, false},
};

// The building-use types of the mean prices of typical objects: row
// houses' end plots and semi-detached houses (rows 31, 41, 42 and 46),
// storey buildings (row 32) and, when none qualifies, multi-family houses
// (row 33).
const QList<int> kReihenDoppel_DST = {3, 4};
const QList<int> kGeschoss_DST = {8, 19};
const QList<int> kGeschossErsatz_DST = {16, 20, 19};

// The values of the living-area walk.
struct Walk_DST {
    int anzahl = 0;
    // Sum of the column the caller names: the contract price for houses, REL_KAUFPREIS for flats.
    double wert = 0;
    double wf = 0;
};

// Counts each contract of the open query once (rows by ascending ID), when
// its buildings have at least 2 m² of living area.
Walk_DST Wohnflaechen_DST(TDM_Statistiken &st, data::Query &q, const QString &wertspalte)
{
    Walk_DST w;
    int letzte = 0;
    bool gezaehlt = false;
    TDM_Statistiken::Zeilen_Lesen(q, [&](const data::Query &z) {
        const int id = z.fieldByName(QStringLiteral("ID")).asInteger();
        const double wf = st.Summe_Wohnflaeche_Vertrag(id);
        // A repeated contract is recognised only by comparison with the last one counted, which is
        // why the query must be ordered by ID. Rows with IDs 7, 7 and 9 and living areas of 80, 80
        // and 1 m² give one contract with 80 m². The value comes from the contract's first row,
        // and later rows with a different value are passed over. The flag gezaehlt keeps an ID of
        // 0 in the first row from matching the initial value of letzte.
        if ((gezaehlt && id == letzte) || wf < 2)
            return;
        ++w.anzahl;
        w.wert += z.fieldByName(wertspalte).asFloat();
        w.wf += wf;
        letzte = id;
        gezaehlt = true;
    });
    return w;
}

QString Quotient0_DST(double zaehler, double nenner)
{
    // With a zero denominator the figure becomes 0, so a walk that counted nothing needs no check
    // at the caller.
    return Z::Fest(Ist_Null(nenner) ? 0.0 : zaehler / nenner, 0);
}

// Replaces a line of the query's SQL text by another.
void Ersetze_DST(data::Query &q, const QString &alt, const QString &neu)
{
    QStringList z = q.sql().lines();
    // The whole line must match exactly, including its trailing comma, and only the first match is
    // replaced. Without a match the query stays as it was and nothing is reported, so the texts
    // passed here must keep step with the SQL that TDM_Statistiken sets.
    const qsizetype i = z.indexOf(alt);
    if (i >= 0) {
        z[i] = neu;
        q.sql().setLines(z);
    }
}

// Puts select-list lines right after the first line ("SELECT" ...).
void Auswahl_DST(data::Query &q, const QStringList &spalten)
{
    QStringList z = q.sql().lines();
    // Inserting at 1 + i keeps the given order, so a V.ID passed first becomes column 1, which the
    // later ORDER BY 1 relies on. The callers supply the commas between the columns themselves.
    for (qsizetype i = 0; i < spalten.size(); ++i)
        z.insert(1 + i, spalten.at(i));
    q.sql().setLines(z);
}

// The mean rows of a land sale with three to five full storeys and a
// floor-space measure of 0.9 to 1.5.
bool Mass_Passt_DST(const data::Query &q)
{
    const int geschosse = q.fieldByName(QStringLiteral("BAUW_VOLLGESCHOSSE")).asInteger();
    if (geschosse < 3 || geschosse > 5)
        return false;
    // One fitting measure out of the three is enough. A slot counts only when its kind is 1 and
    // its actual value is present; both limits are inclusive, so 0.9 and 1.5 still fit.
    for (int i = 1; i <= 3; ++i) {
        const data::Field &art = q.fieldByName(QStringLiteral("MASS_%1").arg(i));
        const data::Field &tats = q.fieldByName(QStringLiteral("MASS_TATS_%1").arg(i));
        if (art.isNull() || tats.isNull() || art.asInteger() != 1)
            continue;
        const double w = tats.asFloat();
        if (w >= 0.9 && w <= 1.5)
            return true;
    }
    return false;
}

} // namespace

QDate Bericht_Staedtetag::Vergleichstag(const QDate &tag)
{
    // Applied to both ends of the period. An invalid date stays invalid, so the entry method
    // checks the period before Paare is called.
    return tag.addYears(-1);
}

Tauschliste Bericht_Staedtetag::Paare(TDM_Statistiken &st, const Kriterien &k, int kennung, const Tauschliste &auswahl,
                                      const Tauschliste &standard, int *gezaehlt)
{
    if (gezaehlt)
        *gezaehlt = 0;
    // Figures by placeholder number. A number that is never set comes out as empty text, because
    // the output reads the map with value().
    QMap<int, QString> f;
    const bool b = k.Geeignet_Ja_Bedingt;
    const QDate vv = Vergleichstag(k.Von), vb = Vergleichstag(k.Bis);
    const int jahr = k.Von.year();

    // turnover rows with comparison
    for (const Umsatzzeile_DST &z : kZeilen_DST) {
        // The sub-market flag is set exactly for the rows that append a condition on T.TEILMARKT
        // below, which needs the alias T in the query.
        st.Setze_SQL_Staedtetag(k.Von, k.Bis, kennung, b, z.teilmarkt > 0, z.boden, z.art);
        data::Query &q = *st.IBQuery_Staedtetag;
        if (!z.typen.isEmpty())
            q.sql() << TDM_Statistiken::Bauweise_Zeile(z.typen);
        if (z.teilmarkt > 0)
            q.sql() << QStringLiteral("AND T.TEILMARKT=%1").arg(z.teilmarkt);
        const Statistikumsatz jetzt = TDM_Statistiken::Lese_Umsatz(q);
        // Only the current period is added up, not the comparison. Since the rows overlap, the
        // total tells whether anything was sold rather than how many different contracts there
        // were.
        if (gezaehlt)
            *gezaehlt += jetzt.Anzahl;
        // Only the two dates are exchanged and the same query is read again, so both periods are
        // counted under identical conditions.
        q.paramByName(QStringLiteral("TagVon")).setAsDate(vv);
        q.paramByName(QStringLiteral("TagBis")).setAsDate(vb);
        const Statistikumsatz vorher = TDM_Statistiken::Lese_Umsatz(q);

        // The change is worked out from values rounded to one decimal, not from the exact sums. A
        // turnover of 40,000 € therefore counts as 0.0 million here.
        const double mj = double(Runden(1, jetzt.Kaufpreis / 1000000.0));
        const double mv = double(Runden(1, vorher.Kaufpreis / 1000000.0));
        const double bj = z.hektar ? double(Runden(1, jetzt.Flaeche / 10000.0)) : double(jetzt.Anzahl);
        const double bv = z.hektar ? double(Runden(1, vorher.Flaeche / 10000.0)) : double(vorher.Anzahl);
        int n = z.erster;
        // The counter n is captured by reference and runs on from the first call to the second, so
        // the current period must be written before the comparison.
        auto werte = [&](const Statistikumsatz &u) {
            f[n++] = Z::Anzahl(u.Anzahl);
            if (z.hektar)
                f[n++] = Z::Fest(u.Flaeche / 10000.0, 1);
            f[n++] = Z::Fest(u.Kaufpreis / 1000000.0, 1);
        };
        werte(jetzt);
        werte(vorher);
        // Compares the mean price per hectare, or per sale, of the two periods. With 12.0 million
        // for 10.0 ha now and 10.0 million for 10.0 ha before, 1.2 / 1.0 - 1 gives 20 percent. A
        // zero in either base or in the earlier turnover would mean dividing by zero and yields 0
        // instead.
        const double aenderung = Ist_Null(bj) || Ist_Null(bv) || Ist_Null(mv) ? 0.0 : ((mj / bj) / (mv / bv) - 1) * 100;
        f[z.erster + (z.hektar ? 6 : 4)] = Z::Fest(aenderung, 0);
    }

    // row 31: building land for row and semi-detached houses, 250 to 500 m²
    {
        st.Setze_SQL_Staedtetag(k.Von, k.Bis, kennung, b, false, true, 1);
        data::Query &q = *st.IBQuery_Staedtetag;
        q.sql() << TDM_Statistiken::Bauweise_Zeile(kReihenDoppel_DST)
                << QStringLiteral("AND ((V.GR_GESAMTFLAECHE >=:FlVon) AND (V.GR_GESAMTFLAECHE <=:FlBis))");
        q.paramByName(QStringLiteral("FlVon")).setAsInteger(250);
        q.paramByName(QStringLiteral("FlBis")).setAsInteger(500);
        const Statistikumsatz u = TDM_Statistiken::Lese_Umsatz(q);
        // Both figures are plain means per sale, price in 311 and plot area in 312; without a sale
        // both are 0.
        f[311] = Z::Fest(u.Anzahl < 1 ? 0.0 : u.Kaufpreis / u.Anzahl, 0);
        f[312] = Z::Fest(u.Anzahl < 1 ? 0.0 : u.Flaeche / u.Anzahl, 0);
    }

    // rows 32 and 33: building land for multi-storey housing
    auto geschossbau = [&](const QList<int> &typen, int erster) {
        st.Setze_SQL_Staedtetag_Mass(k.Von, k.Bis, kennung, b, 1);
        data::Query &q = *st.IBQuery_Staedtetag2;
        q.sql() << TDM_Statistiken::Bauweise_Zeile(typen);
        Statistikumsatz u;
        // The storeys and measures are tested here row by row rather than in the SQL, so the sums
        // are built by hand instead of through Lese_Umsatz.
        TDM_Statistiken::Zeilen_Lesen(q, [&u](const data::Query &z) {
            if (!Mass_Passt_DST(z))
                return;
            ++u.Anzahl;
            u.Kaufpreis += z.fieldByName(QStringLiteral("KAUFPREIS")).asFloat();
            u.Flaeche += z.fieldByName(QStringLiteral("GR_GESAMTFLAECHE")).asFloat();
        });
        f[erster] = Z::Fest(u.Anzahl == 0 ? 0.0 : u.Kaufpreis / u.Anzahl, 0);
        f[erster + 1] = Z::Fest(u.Anzahl == 0 ? 0.0 : u.Flaeche / u.Anzahl, 0);
        return u;
    };
    const Statistikumsatz r32 = geschossbau(kGeschoss_DST, 321);
    // The substitute types are queried only when the first group gives no sale or no price.
    // Otherwise 331 and 332 are set empty, which leaves row 33 blank instead of showing zeros.
    if (Ist_Null(r32.Kaufpreis) || r32.Anzahl == 0) {
        geschossbau(kGeschossErsatz_DST, 331);
    } else {
        f[331] = QString();
        f[332] = QString();
    }

    // row 41: new houses
    {
        st.Setze_SQL_Staedtetag_Basis(k.Von, k.Bis, kennung, b, 2);
        data::Query &q = *st.IBQuery_Staedtetag3;
        Ersetze_DST(q, QStringLiteral("SELECT"), QStringLiteral("SELECT DISTINCT"));
        Auswahl_DST(q, {QStringLiteral(" V.ID,"), QStringLiteral(" V.KAUFPREIS")});
        // The left join keeps buildings without an NHK_2000 record in the result, so that they can
        // still qualify by their own construction year. It can also repeat a contract with several
        // main buildings, which the walk over the ordered rows evens out.
        Ersetze_DST(q, QStringLiteral("VERTRAGSDATEN V,"),
                    QStringLiteral("VERTRAGSDATEN V, GEBAEUDE G LEFT JOIN NHK_2000 N ON N.ID_GEBAEUDE=G.ID,"));
        q.sql() << QStringLiteral("AND G.ID_VERTRAGSDATEN=V.ID") << QStringLiteral("AND G.FLAECHE_MEH_P>2")
                << QStringLiteral("AND G.HAUPTGEBAEUDE=1") << TDM_Statistiken::Bauweise_Zeile(kReihenDoppel_DST)
                << QStringLiteral("AND (((NOT N.BAUJAHR IS NULL) AND (N.BAUJAHR>=:BjVon1) AND (N.BAUJAHR<=:BjBis1))")
                << QStringLiteral(" OR ((NOT G.BAUJAHR IS NULL) AND (G.BAUJAHR>=:BjVon2) AND (G.BAUJAHR<=:BjBis2)))")
                << QStringLiteral("ORDER BY 1");
        // New means built in the year the period begins or the year before: a start on 01.01.2024
        // admits 2023 and 2024. The year may come from either table, so each has its own pair of
        // parameters with the same values.
        for (const char *p : {"BjVon1", "BjVon2"})
            q.paramByName(QString::fromLatin1(p)).setAsInteger(jahr - 1);
        for (const char *p : {"BjBis1", "BjBis2"})
            q.paramByName(QString::fromLatin1(p)).setAsInteger(jahr);
        const Walk_DST w = Wohnflaechen_DST(st, q, QStringLiteral("KAUFPREIS"));
        // Total price over total living area, so large houses weigh more. Houses of 300,000 € with
        // 100 m² and 600,000 € with 150 m² give 900,000 / 250 = 3600, not the 3500 that averaging
        // 3000 and 4000 would give.
        f[411] = Quotient0_DST(w.wert, w.wf);
        f[412] = Quotient0_DST(w.wf, w.anzahl);
    }
    // row 41: flats sold first
    {
        st.Setze_SQL_Staedtetag_Basis(k.Von, k.Bis, kennung, b, 5);
        data::Query &q = *st.IBQuery_Staedtetag3;
        Auswahl_DST(q, {QStringLiteral(" COUNT(V.ID) i_ANZ,"), QStringLiteral(" SUM(T.REL_KAUFPREIS) d_RKP,"),
                        QStringLiteral(" SUM(G.FLAECHE_MEH_P) d_WF")});
        Ersetze_DST(q, QStringLiteral("VERTRAGSDATEN V,"),
                    QStringLiteral("VERTRAGSDATEN V, GEBAEUDE G, TEILEIGENTUM T,"));
        q.sql() << QStringLiteral("AND T.ID_VERTRAGSDATEN=V.ID") << QStringLiteral("AND G.ID_VERTRAGSDATEN=V.ID")
                << QStringLiteral("AND T.TEILMARKT=1") << QStringLiteral("AND (G.FLAECHE_MEH_P>=2)");
        // The database adds up here, without the walk over contracts. The values are taken by
        // position and must stay in the order of the names asked for.
        const QList<double> w =
            TDM_Statistiken::Erste_Zeile(q, {QStringLiteral("i_ANZ"), QStringLiteral("d_RKP"), QStringLiteral("d_WF")});
        const int anzahl = int(w.at(0));
        const double rkp = w.at(1), wf = w.at(2);
        f[413] = Z::Fest(anzahl < 1 ? 0.0 : rkp / anzahl, 0);
        f[414] = Z::Fest(anzahl < 1 ? 0.0 : wf / anzahl, 0);
    }

    // existing buildings by investigation area
    auto baujahr = [&](int art, int von, int bis, const QString &wert, const QStringList &zeilen, bool vergleich) {
        st.Setze_SQL_Staedtetag_Baujahr(art, von, kennung, b, bis);
        data::Query &q = *st.IBQuery_Staedtetag3;
        Auswahl_DST(q, {QStringLiteral(" V.ID,"), QStringLiteral(" ") + wert});
        // The column and the sub-market condition for flats use the alias T. Both the table line
        // and its join condition have to be swapped, or the query would still refer to a U it no
        // longer lists.
        if (art == 5) {
            Ersetze_DST(q, QStringLiteral("UNBEBAURLAND U,"), QStringLiteral("TEILEIGENTUM T,"));
            Ersetze_DST(q, QStringLiteral("AND U.ID_VERTRAGSDATEN=V.ID"),
                        QStringLiteral("AND T.ID_VERTRAGSDATEN=V.ID"));
        }
        if (vergleich)
            q.sql() << QStringLiteral(" AND (V.VERTRAGSDATUM >=:TagVon)")
                    << QStringLiteral(" AND (V.VERTRAGSDATUM <=:TagBis)");
        for (const QString &z : zeilen)
            q.sql() << z;
        q.sql() << QStringLiteral("ORDER BY 1");
        if (vergleich) {
            q.paramByName(QStringLiteral("TagVon")).setAsDate(vv);
            q.paramByName(QStringLiteral("TagBis")).setAsDate(vb);
        }
        // mid(2) cuts off the one-letter alias and its dot: "T.REL_KAUFPREIS" is read back as the
        // field REL_KAUFPREIS. A longer alias would break this.
        return Wohnflaechen_DST(st, q, wert.mid(2));
    };
    // Builds its whole SQL text itself and sets no date condition, so contracts of every period
    // count. An active edit transaction is rolled back first, which discards anything not yet
    // committed in it.
    auto ganze_sammlung = [&](const QStringList &tabellen, const QStringList &bedingungen) {
        data::Query &q = *st.IBQuery_Staedtetag3;
        if (st.IBTransaction_Edit->isActive())
            st.IBTransaction_Edit->rollback();
        q.close();
        q.sql().clear();
        q.sql() << QStringLiteral("SELECT DISTINCT") << QStringLiteral("V.ID,") << QStringLiteral("T.REL_KAUFPREIS")
                << QStringLiteral("FROM");
        for (const QString &t : tabellen)
            q.sql() << t;
        q.sql() << QStringLiteral("WHERE V.ART=5") << QStringLiteral("AND V.VERTRAGSTYP=1")
                << TDM_Statistiken::Geeignet_Zeile(true);
        const QString gaa = TDM_Statistiken::Kennung_Zeile(kennung);
        if (!gaa.isEmpty())
            q.sql() << gaa;
        for (const QString &z : bedingungen)
            q.sql() << z;
        q.sql() << QStringLiteral("ORDER BY V.ID");
        return Wohnflaechen_DST(st, q, QStringLiteral("REL_KAUFPREIS"));
    };
    const QString strich = QStringLiteral("-");
    // Any area other than "OST", including an empty one, takes the first branch; case and outer
    // spaces do not matter. Each branch fills its own six figures and puts dashes into the six of
    // the other.
    if (k.Raum.trimmed().toUpper() != QStringLiteral("OST")) {
        const Walk_DST h = baujahr(2, 1950, 1974, QStringLiteral("V.KAUFPREIS"),
                                   {TDM_Statistiken::Bauweise_Zeile(kReihenDoppel_DST)}, true);
        f[421] = Quotient0_DST(h.wert, h.wf);
        f[422] = Quotient0_DST(h.wf, h.anzahl);
        const Walk_DST w3 =
            baujahr(5, 1950, 1974, QStringLiteral("T.REL_KAUFPREIS"), {QStringLiteral("AND T.TEILMARKT=3")}, true);
        // For flats the summed REL_KAUFPREIS is divided by the number of contracts, unlike the
        // house figure in 421, which divides by living area.
        f[423] = Quotient0_DST(w3.wert, w3.anzahl);
        f[424] = Quotient0_DST(w3.wf, w3.anzahl);
        const Walk_DST w2 =
            baujahr(5, 1950, 1974, QStringLiteral("T.REL_KAUFPREIS"), {QStringLiteral("AND T.TEILMARKT=2")}, true);
        f[425] = Quotient0_DST(w2.wert, w2.anzahl);
        f[426] = Quotient0_DST(w2.wf, w2.anzahl);
        for (int n = 461; n <= 466; ++n)
            f[n] = strich;
    } else {
        const Walk_DST h = baujahr(2, 1946, 1990, QStringLiteral("V.KAUFPREIS"),
                                   {TDM_Statistiken::Bauweise_Zeile(kReihenDoppel_DST)}, false);
        f[461] = Quotient0_DST(h.wert, h.wf);
        f[462] = Quotient0_DST(h.wf, h.anzahl);
        const Walk_DST w2 =
            ganze_sammlung({QStringLiteral("VERTRAGSDATEN V,"), QStringLiteral("TEILEIGENTUM T")},
                           {QStringLiteral("AND T.ID_VERTRAGSDATEN=V.ID"), QStringLiteral("AND T.TEILMARKT=2")});
        f[463] = Quotient0_DST(w2.wert, w2.anzahl);
        f[464] = Quotient0_DST(w2.wf, w2.anzahl);
        // The quarter type is found by the beginning of its description in N_DOPPELAUSWAHL, not by
        // a fixed key, so renaming that entry would leave 465 and 466 at zero.
        const Walk_DST wk =
            ganze_sammlung({QStringLiteral("VERTRAGSDATEN V,"), QStringLiteral("UNBEBAURLAND U,"),
                            QStringLiteral("TEILEIGENTUM T,"), QStringLiteral("N_DOPPELAUSWAHL D")},
                           {QStringLiteral("AND T.ID_VERTRAGSDATEN=V.ID"),
                            QStringLiteral("AND UPPER(D.BEZ) like 'KOMPLEXER WOHNUNGSB%'"),
                            QStringLiteral("AND D.ART=2"), QStringLiteral("AND U.ID_VERTRAGSDATEN=V.ID"),
                            QStringLiteral("AND U.QUARTIERCHARAKTER1=D.ID_N_DOPPELAUSWAHL")});
        f[465] = Quotient0_DST(wk.wert, wk.anzahl);
        f[466] = Quotient0_DST(wk.wf, wk.anzahl);
        for (int n = 421; n <= 426; ++n)
            f[n] = strich;
    }

    // the list in the order the engine applies it
    Tauschliste p {standard.at(0), standard.at(1)};
    auto fp = [&p, &f](int n) { p << TauschObjekt::Text(QStringLiteral("@F%1@").arg(n), f.value(n)); };
    // street and place carry their separator, so that an empty one leaves
    // no ", ," in the contact line
    auto mit_komma = [](const QString &teil) {
        return teil.trimmed().isEmpty() ? QString() : QStringLiteral(", ") + teil.trimmed();
    };
    // The position decides the placeholder, from @F111@ for the form of address to @F118@ for the
    // population; inserting an entry shifts all those after it.
    const QString kontakt[] = {k.Anrede,  k.Name,  mit_komma(k.Strasse), mit_komma(k.PLZ_Ort), k.Telefon,
                               k.Telefax, k.EMail, k.Einwohnerzahl};
    for (int i = 0; i < 8; ++i)
        p << TauschObjekt::Text(QStringLiteral("@F%1@").arg(111 + i), kontakt[i]);
    p << TauschObjekt::Text(QStringLiteral("@F119@"), k.Von.toString(QStringLiteral("dd.MM.yyyy"))
                                                          + QStringLiteral(" bis ")
                                                          + k.Bis.toString(QStringLiteral("dd.MM.yyyy")));
    // The change figures are left out here and follow after the selection pairs: 211 to 216 now,
    // 217 later.
    for (const Umsatzzeile_DST &z : kZeilen_DST)
        for (int n = z.erster; n < z.erster + (z.hektar ? 6 : 4); ++n)
            fp(n);
    for (int n : {311, 312, 321, 322, 331, 332, 411, 412, 413, 414})
        fp(n);
    for (int n = 421; n <= 426; ++n)
        fp(n);
    for (int n = 461; n <= 466; ++n)
        fp(n);
    p << auswahl << standard.at(2);
    for (const Umsatzzeile_DST &z : kZeilen_DST)
        fp(z.erster + (z.hektar ? 6 : 4));
    p << (k.Daten_Veraendert ? TauschObjekt::RTF(QStringLiteral("@F99@"),
                                                 QStringLiteral("\\b Daten zum Ansprechpartner sind verändert!\\b0 "))
                             : TauschObjekt::Text(QStringLiteral("@F99@"),
                                                  QStringLiteral("Daten zum Ansprechpartner sind unverändert")));
    return p;
}

bool Bericht_Staedtetag::Kontakt_Erfragen(Kriterien &k)
{
    // the lines "Ansprechpartner:" and "Telefon: , Telefax: , E-Mail: ,
    // Einwohnerzahl: " of the letter; a committee without a fax leaves
    // its line empty
    static const std::pair<const char *, QString Kriterien::*> felder[] = {
        {"Ansprechpartner (Name)", &Kriterien::Name},
        {"Telefon", &Kriterien::Telefon},
        {"E-Mail", &Kriterien::EMail},
        {"Einwohnerzahl", &Kriterien::Einwohnerzahl},
    };
    QList<officialstats::Pflichtangabe> angaben;
    for (const auto &feld : felder) {
        // The member pointer is captured by value because it ends with the loop pass, while k is
        // captured by reference so that the answers land in the caller's object.
        QString Kriterien::*wert = feld.second;
        angaben.append({QString::fromUtf8(feld.first), 0, [&k, wert] { return k.*wert; },
                        [&k, wert](const QString &antwort) { k.*wert = antwort; }});
    }
    return officialstats::Pflichtangaben_Erfragen(QStringLiteral("die Mitteilung an den Deutschen Städtetag"), angaben);
}

QList<std::pair<QString, QStringList>> Bericht_Staedtetag::Typbedingungen()
{
    QList<std::pair<QString, QStringList>> t;
    // The type lists are the very ones Paare queries with, so the two cannot drift apart. Rows
    // without types append no such line and are skipped.
    for (const Umsatzzeile_DST &z : kZeilen_DST)
        if (!z.typen.isEmpty())
            t.append({QStringLiteral("@F%1@").arg(z.erster), {TDM_Statistiken::Bauweise_Zeile(z.typen)}});
    for (const int erster : {311, 411, 421, 461})
        t.append({QStringLiteral("@F%1@").arg(erster), {TDM_Statistiken::Bauweise_Zeile(kReihenDoppel_DST)}});
    t.append({QStringLiteral("@F321@"), {TDM_Statistiken::Bauweise_Zeile(kGeschoss_DST)}});
    t.append({QStringLiteral("@F331@"), {TDM_Statistiken::Bauweise_Zeile(kGeschossErsatz_DST)}});
    return t;
}

QString Bericht_Staedtetag::Erzeuge_RTF_Dokument_Staedtetag(TTexterzeugung &t, TDM_Datenbanken &dm,
                                                            const Kriterien &kriterien, const QString &dialogpfad)
{
    // Works on a copy, because the answers about the contact data are written into it; the
    // caller's criteria stay unchanged.
    Kriterien k = kriterien;
    if (!k.Von.isValid() || !k.Bis.isValid()) {
        MessageDlg(QStringLiteral("Bitte geben Sie den Untersuchungszeitraum mit beiden Daten ein."),
                   MessageType::Information, DialogButton::Ok);
        return QString();
    }
    if (!Kontakt_Erfragen(k))
        return QString();
    TDM_Statistiken st(&dm);
    int verkaeufe = 0;
    const Tauschliste p = Paare(st, k, t.Auswahlwert, Statistikbericht::Auswahlpaare(t), t.Standardpaare(), &verkaeufe);
    // The figures are computed before anything is written, so an empty period leaves an existing
    // document untouched.
    if (verkaeufe == 0) {
        MessageDlg(officialstats::Nichts_Gezaehlt(QStringLiteral("kein Dokument")), MessageType::Information,
                   DialogButton::Ok);
        return QString();
    }
    Statistikzeitraum z;
    z.Datum_Von = k.Von;
    z.Datum_Bis = k.Bis;
    QString zeitraum = QStringLiteral("Mitteilung Deutscher Städtetag, ") + officialstats::Berichtszeitraum(z);
    // The area becomes part of the noted text, so runs for the same period but different areas are
    // told apart.
    if (!k.Raum.trimmed().isEmpty())
        zeitraum += QStringLiteral(", ") + k.Raum.trimmed();
    // The list is empty when the clerk keeps the existing document; value(0) then gives an empty
    // path instead of failing.
    return officialstats::Bericht_Schreiben(dialogpfad, zeitraum,
                                            [&] {
                                                return QStringList {Statistikbericht::Ausgeben(
                                                    t, QStringLiteral("Mitteilung_DST.rtf"), p, dialogpfad)};
                                            })
        .value(0);
}

} // namespace qz::documents
