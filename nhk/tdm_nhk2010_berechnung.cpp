// The NHK 2010 computation of TDM_NHK2010: it reads the cells, the record
// and the lookup lists, leaves the arithmetic to nhk2010_berechnung and
// writes the results into the record (and GND into the building) in edit
// state; posting is the caller's. A read-only contract is never written.

#include "core/calcrout.h"
#include "core/db_utils.h"
#include "core/dienste.h"
#include "nhk/nhk_abfragen.h"
#include "nhk/tdm_nachschlagelisten_nhk_2010.h"
#include "nhk/tdm_nhk2010.h"
#include "platform/data/query.h"
#include "platform/firebird/statement.h"

#include <QLocale>

using namespace qz;

namespace {

// The building kind and building type of the condominium computations.
const QString kWteGebaeudeart = QStringLiteral("Mehrfamilienhäuser mit bis zu 6 WE");
const QString kWteGebaeudetyp = QStringLiteral("Bauwerk");
// The condominium cells are selected by this number, while the value-list key is looked up by the
// two names above, so all three have to describe the same building kind.
constexpr int kWteArt = 4;

// NHK_BERART of the current building (2, BGF, without one).
int nhkb_Bezugseinheit(qz::Dienste &dienste)
{
    data::DataSet *g = nhk::Aktueller_Gebaeudedatensatz(dienste.Vertrag);
    if (!g)
        return 2;
    // A NULL unit falls back to 2 just like a missing building, so callers get a usable unit
    // without checking. Unit 2 then reads the NHK_WERT column and other units read NHK_WERT_TRH.
    const data::Field &f = g->fieldByName(QStringLiteral("NHK_BERART"));
    return f.isNull() ? 2 : f.asInteger();
}

// Runs a cell query and returns its rows in query order. The SQL must select cell number, level,
// share and percentage in exactly this order, because the columns are read by position. A NULL
// share counts as 0; the percentage is read without a NULL test, so both callers exclude NULL in
// their WHERE clause.
std::vector<nhk2010::Zelle> nhkb_Zellen(qz::Dienste &dienste, const QString &sql, nhk::Parameter parameter)
{
    const std::unique_ptr<fb::Statement> anweisung = dienste.Datenbank.Create_IBSQL();
    fb::Statement &s = *anweisung;
    s.setSql(sql);
    for (const auto &[name, wert] : parameter)
        s.param(QString::fromLatin1(name)).setValue(wert);
    s.execute();
    std::vector<nhk2010::Zelle> zellen;
    for (; !s.eof(); s.next())
        zellen.push_back(
            {s.value(0).toInt(), s.value(1).toInt(), s.isNull(2) ? 0.0 : s.value(2).toDouble(), s.value(3).toDouble()});
    s.close();
    return zellen;
}

QString nhkb_Feld(const data::DataSet &ds, const char *name)
{
    return ds.fieldByName(QString::fromLatin1(name)).asString();
}

} // namespace

// --- value list ---------------------------------------------------------------------------

namespace {

// One column of the value-list row of a type and level; the column is one
// of the list's own names, never a value from outside.
QVariant nhkb_Listenwert(qz::Dienste &dienste, const char *spalte, int typ, int stufe)
{
    // A column name cannot be bound as an SQL parameter, so it is put into the text, while type
    // and level are bound. Callers must expect a null result and choose their own default.
    return nhk::Erster_Wert(dienste.Datenbank,
                            QStringLiteral("SELECT %1 FROM N_NHK2010_LISTE WHERE ID_GEBAEUDETYP = :IDG AND "
                                           "ID_STANDARD = :IDS")
                                .arg(QLatin1String(spalte)),
                            {{"IDG", typ}, {"IDS", stufe}});
}

} // namespace

// Unit 2 reads NHK_WERT, any other unit NHK_WERT_TRH. A missing value comes back as 0, so the
// result does not tell a gap in the list from a stored zero.
double TDM_NHK2010::Get_NHK10Wert(int Gebaeudetyp, int Standard, int Bezugseinheit)
{
    const QVariant v =
        nhkb_Listenwert(m_dienste, Bezugseinheit == 2 ? "NHK_WERT" : "NHK_WERT_TRH", Gebaeudetyp, Standard);
    return v.isNull() ? 0.0 : v.toDouble();
}

// Unlike the cost value, a missing flag is reported as 99 and not as 0, which keeps it apart from
// a stored 0.
int TDM_NHK2010::Get_NHK10Wert_Flag(int Gebaeudetyp, int Standard, int Bezugseinheit)
{
    const QVariant v =
        nhkb_Listenwert(m_dienste, Bezugseinheit == 2 ? "FLAG_ART_WERT" : "FLAG_ART_WERT_TRH", Gebaeudetyp, Standard);
    return v.isNull() ? 99 : v.toInt();
}

int TDM_NHK2010::Get_NHK10_THStandard(int Gebaeudetyp, int Standard, int Bezugseinheit)
{
    // only the units 1 and 2 name a column; any other unit has no flag
    if (Bezugseinheit != 1 && Bezugseinheit != 2)
        return 0;
    // A null QVariant converts to 0, so a missing row gives the same answer as a unit without a
    // column.
    return nhkb_Listenwert(m_dienste, Bezugseinheit == 1 ? "TH_STANDARD_WF" : "TH_STANDARD_BGF", Gebaeudetyp, Standard)
        .toInt();
}

// --- cells and keys of the record ---------------------------------------------------------

namespace {

// The building kind of the record: its GEBAEUDEART within its usage group.
int nhkb_Gebaeudeart(TDM_NHK2010 &nhk, const data::DataSet &rec)
{
    // The kind is resolved from the two names in the record at each call, not taken from the
    // member ID_Gebaeudeart. The name is searched within its group, so the group has to be
    // resolved first.
    const int gruppe = nhk.Get_ID_Nutzungsgruppe(nhkb_Feld(rec, "NUTZUNGSGRUPPE"));
    return nhk.Suche_Gebaeudeart(gruppe, nhkb_Feld(rec, "GEBAEUDEART"));
}

// The key of the value list for the building part of the record.
int nhkb_Gebaeudetyp(const TDM_NHK2010 &nhk, const data::DataSet &rec)
{
    // Part 2 of a mix has its own type column, while parts 0 and 1 share GEBAEUDETYP. The kind
    // comes from GEBAEUDEART for both parts. Gebaeudeteil must therefore be set before any
    // computation that needs this key.
    return DM_Nachschlagelisten_NHK_2010()->Get_ID_Gebaeudetyp(
        nhkb_Feld(rec, nhk.Gebaeudeteil == 2 ? "GEBAEUDETYP_MIX" : "GEBAEUDETYP"), nhkb_Feld(rec, "GEBAEUDEART"));
}

std::vector<nhk2010::Zelle> nhkb_Zellen_Gebaeude(qz::Dienste &dienste, const data::DataSet &rec, int art)
{
    // The cells come from the table and not from the open cell dataset, so an edit there counts
    // only once it has been posted. The building is the one named in the record.
    return nhkb_Zellen(dienste,
                       QStringLiteral("SELECT AUSSTD_NR, ID_STANDARD, ANTEIL, PROZ_WERT FROM NHK_2010_AUSST_STD WHERE "
                                      "ID_GEBAEUDE = :G AND ID_GEBAEUDEART = :A AND PROZ_WERT IS NOT NULL ORDER BY ID"),
                       {{"G", rec.fieldByName(QStringLiteral("ID_GEBAEUDE")).value()}, {"A", art}});
}

std::vector<nhk2010::Zelle> nhkb_Zellen_WTE(qz::Dienste &dienste)
{
    // Condominium cells belong to the contract, not to a building, so the open contract's ID is
    // the key and no NHK_2010 record is needed.
    return nhkb_Zellen(
        dienste,
        QStringLiteral("SELECT AUSSTD_NR, ID_STANDARD, ANTEIL, PROZ_WERT FROM TEILEIGENTUM_AUSST_STD_2010 "
                       "WHERE ID_VERTRAGSDATEN = :V AND ID_GEBAEUDEART = :A AND PROZ_WERT IS NOT NULL "
                       "ORDER BY ID"),
        {{"V", dienste.Vertrag.Offene_Vertrags_ID()}, {"A", kWteArt}});
}

// Collects the cost of each level of a type in ascending level order, for turning a cost back into
// a level. A NULL cost becomes 0 and its level stays in the series.
std::vector<nhk2010::Kostenstufe> nhkb_Kostenreihen(qz::Dienste &dienste, int typ, int einheit)
{
    const std::unique_ptr<fb::Statement> anweisung = dienste.Datenbank.Create_IBSQL();
    fb::Statement &s = *anweisung;
    s.setSql(QStringLiteral("SELECT ID_STANDARD, NHK_WERT, NHK_WERT_TRH FROM N_NHK2010_LISTE WHERE ID_GEBAEUDETYP = "
                            ":IDG ORDER BY ID_STANDARD"));
    s.param(QStringLiteral("IDG")).setValue(typ);
    s.execute();
    std::vector<nhk2010::Kostenstufe> reihen;
    // Position in the SELECT list above: unit 2 takes column 1 (NHK_WERT), other units column 2
    // (NHK_WERT_TRH). Changing the order of the selected columns means changing this line too.
    const int spalte = einheit == 2 ? 1 : 2;
    for (; !s.eof(); s.next())
        reihen.push_back({s.value(0).toInt(), s.isNull(spalte) ? 0.0 : s.value(spalte).toDouble()});
    s.close();
    return reihen;
}

} // namespace

double TDM_NHK2010::Summe_Standardanteile()
{
    // A closed or empty record has no building to select cells for, so the sum is 0.
    if (!m_nhk->isActive() || m_nhk->isEmpty())
        return 0;
    // The member ID_Gebaeudeart selects the cells here, whereas Berechne_Standardkennzahl and
    // Berechne_NHK2010 derive the kind from the record. The caller must have set the member to the
    // kind it wants summed.
    return static_cast<double>(
        nhk2010::Anteile_der_Stufen(nhkb_Zellen_Gebaeude(m_dienste, *m_nhk, ID_Gebaeudeart)).Summe());
}

double TDM_NHK2010::Summe_Standardanteile_WTE()
{
    return static_cast<double>(nhk2010::Anteile_der_Stufen(nhkb_Zellen_WTE(m_dienste)).Summe());
}

// --- standard level -------------------------------------------------------------------------

void TDM_NHK2010::Berechne_Standardkennzahl(const QString &Standard)
{
    if (m_dienste.Vertrag.Get_Read_Only() || !m_nhk->isActive() || m_nhk->isEmpty())
        return;
    const nhk2010::Stufenanteile a =
        nhk2010::Anteile_der_Stufen(nhkb_Zellen_Gebaeude(m_dienste, *m_nhk, nhkb_Gebaeudeart(*this, *m_nhk)));
    long double b = 0;
    // Levels count from 1 and the array from 0. With shares of 40 at level 2 and 60 at level 3, b
    // becomes 40 times the factor of level 2 plus 60 times the factor of level 3, and the plain
    // sum passed on below is 100.
    for (int i = 1; i <= nhk2010::kStufen; ++i)
        b += a.P[i - 1] * DM_Nachschlagelisten_NHK_2010()->Get_Faktor_Standard(i);
    Setze_Standardwert(Standard, a.Summe(), b);
}

void TDM_NHK2010::Setze_Standardwert(const QString &Standard, long double Summe, long double Summe_Faktoren)
{
    // Only the read-only state is tested here, so a direct caller must make sure that the record
    // is open.
    if (m_dienste.Vertrag.Get_Read_Only())
        return;
    data::Query &rec = *m_nhk;
    TDM_Nachschlagelisten_NHK_2010 &listen = *DM_Nachschlagelisten_NHK_2010();
    // There are three ways to the level. With shares, usage group 1 uses the catalogue factors and
    // every other group compares costs; without shares, the level named by the text is taken.
    if (Summe != 0 && listen.Get_ID_Nutzungsgruppe(nhkb_Feld(rec, "NUTZUNGSGRUPPE")) == 1) {
        std::array<nhk2010::Stufe, nhk2010::kStufen> stufen;
        for (int i = 1; i <= nhk2010::kStufen; ++i)
            stufen[i - 1] = {listen.Get_Faktor_Standard(i), listen.Get_BezNr_Standard(i)};
        Edit_DataSet(rec);
        rec.fieldByName(QStringLiteral("FLAG_GEWICHTETE_NHK")).setAsInteger(1);
        rec.fieldByName(QStringLiteral("STANDARD_WERT"))
            .setAsFloat(nhk2010::Standardwert_aus_Faktoren(Summe, Summe_Faktoren, stufen));
    } else if (Summe != 0) {
        // This call runs the whole of Berechne_NHK2010, which puts the record into edit state and
        // sets FLAG_GEWICHTETE_NHK and the relative shares. That is why this branch writes only
        // STANDARD_WERT itself. The uncorrected value is requested, because the list costs it is
        // compared with carry no correction factors either.
        const double w = Berechne_gewichtete_NHK(false);
        // Type and unit must be the ones the weighted cost was formed with, otherwise the
        // comparison would run against a different cost series.
        const double stufe = nhk2010::Standardwert_aus_Kostenwerten(
            w, nhkb_Kostenreihen(m_dienste, nhkb_Gebaeudetyp(*this, rec), nhkb_Bezugseinheit(m_dienste)));
        Edit_DataSet(rec);
        rec.fieldByName(QStringLiteral("STANDARD_WERT")).setAsFloat(stufe);
    } else {
        Edit_DataSet(rec);
        rec.fieldByName(QStringLiteral("FLAG_GEWICHTETE_NHK")).setAsInteger(0);
        // An empty text or "0,0" names no level, so the STANDARD_WERT already in the record is
        // kept and only the flag changes.
        if (!Standard.isEmpty() && Standard != QLatin1String("0,0"))
            rec.fieldByName(QStringLiteral("STANDARD_WERT"))
                .setAsFloat(listen.Get_BezNr_Standard(listen.Suche_Standard(Standard)));
    }
}

void TDM_NHK2010::Verteile_Standardwert(double Standardwert)
{
    if (m_dienste.Vertrag.Get_Read_Only() || !m_nhk->isActive())
        return;
    std::array<std::optional<double>, nhk2010::kStufen> gewichte;
    // Leaving before the edit call keeps the record out of edit state when the value cannot be
    // distributed.
    if (!nhk2010::Verteile_Standardwert(Standardwert, gewichte))
        return;
    Edit_DataSet(*m_nhk);
    // An entry without a value leaves its GEWICHT_ field as it was; it is not set to 0 or NULL.
    for (int i = 1; i <= nhk2010::kStufen; ++i)
        if (gewichte[i - 1])
            m_nhk->fieldByName(QStringLiteral("GEWICHT_%1").arg(i)).setAsFloat(*gewichte[i - 1]);
}

// --- weighted NHK -------------------------------------------------------------------------------

nhk2010::Ergebnis TDM_NHK2010::Berechne_NHK2010()
{
    // The early return hands back this untouched result. Berechnet is set only at the very end, so
    // callers can tell a finished computation from a skipped one.
    nhk2010::Ergebnis e;
    if (m_dienste.Vertrag.Get_Read_Only() || !m_nhk->isActive() || m_nhk->isEmpty())
        return e;
    data::Query &rec = *m_nhk;
    const int typ = nhkb_Gebaeudetyp(*this, rec);
    const int einheit = nhkb_Bezugseinheit(m_dienste);
    const nhk2010::Stufenanteile a =
        nhk2010::Anteile_der_Stufen(nhkb_Zellen_Gebaeude(m_dienste, rec, nhkb_Gebaeudeart(*this, rec)));
    Edit_DataSet(rec);
    if (a.Irgendeine) {
        std::array<double, nhk2010::kStufen> n {};
        // Costs are looked up only for levels that have counted cells; the others stay 0, which
        // saves a query for each of them.
        for (int i = 1; i <= nhk2010::kStufen; ++i)
            if (a.Gezaehlt[i - 1])
                n[i - 1] = Get_NHK10Wert(typ, i, einheit);
        const nhk2010::Gewichtung g = nhk2010::Gewichtete_NHK(a, n);
        e.Gewichtete_NHK = g.NHK;
        e.Aus_Anteilen = true;
        e.Gebaeudeanteil = g.Gebaeudeanteil;
        e.NHK_Anteil = g.NHK_Anteil;
        rec.fieldByName(QStringLiteral("FLAG_GEWICHTETE_NHK")).setAsInteger(1);
        for (int teil = 1; teil <= (Gebaeudeteil >= 2 ? 2 : 1); ++teil)
            for (int i = 1; i <= nhk2010::kStufen; ++i) {
                // The field name joins part and level: part 1 with level 3 gives REL_GEBANTEIL13
                // and REL_NHKANTEIL13.
                rec.fieldByName(QStringLiteral("REL_GEBANTEIL%1%2").arg(teil).arg(i))
                    .setAsFloat(g.Gebaeudeanteil[i - 1]);
                rec.fieldByName(QStringLiteral("REL_NHKANTEIL%1%2").arg(teil).arg(i)).setAsFloat(g.NHK_Anteil[i - 1]);
            }
    } else {
        const data::Field &standard = rec.fieldByName(QStringLiteral("STANDARD"));
        // Without shares, a STANDARD from 1 to 5 picks that level's cost directly: 3 reads the
        // cost of level 3. NULL becomes 0 and, like any number outside the range, leads to the
        // fractional STANDARD_WERT instead.
        const int s = standard.isNull() ? 0 : standard.asInteger();
        e.Gewichtete_NHK = s >= 1 && s <= 5
                               ? Get_NHK10Wert(typ, s, einheit)
                               : NHK_aus_Standardwert(typ, rec.fieldByName(QStringLiteral("STANDARD_WERT")).asFloat());
        rec.fieldByName(QStringLiteral("FLAG_GEWICHTETE_NHK")).setAsInteger(0);
    }
    // The corrections apply in both branches, after the weighted cost is known. The result keeps
    // the uncorrected, the corrected and the rounded value side by side.
    const long double produkt = Produkt_Korrekturfaktoren();
    const nhk2010::Korrigierte_NHK k = nhk2010::Korrigiere_NHK(produkt, e.Gewichtete_NHK);
    e.Korrekturprodukt = static_cast<double>(produkt);
    e.Korrigierte_NHK = k.Wert;
    e.Gerundete_NHK = k.Gerundet;
    e.Berechnet = true;
    return e;
}

double TDM_NHK2010::Berechne_gewichtete_NHK(bool Ganz)
{
    // Not a plain read: each call recomputes everything and writes the flag, and where there are
    // shares also the relative shares, into the record.
    const nhk2010::Ergebnis e = Berechne_NHK2010();
    // The two answers differ by more than rounding: the rounded value includes the correction
    // factors, the weighted one does not.
    return Ganz ? e.Gerundete_NHK : e.Gewichtete_NHK;
}

double TDM_NHK2010::NHK_aus_Standardwert(int Gebaeudetyp, double Standardwert)
{
    const int einheit = nhkb_Bezugseinheit(m_dienste);
    // The unit is fetched once, and the lambda queries the list only for those levels the
    // calculation asks for.
    return nhk2010::NHK_aus_Standardwert(Standardwert,
                                         [&](int stufe) { return Get_NHK10Wert(Gebaeudetyp, stufe, einheit); });
}

long double TDM_NHK2010::Produkt_Korrekturfaktoren()
{
    // a read-only contract forms no product: the value stays uncorrected
    if (m_dienste.Vertrag.Get_Read_Only() || !m_nhk->isActive() || m_nhk->isEmpty())
        return 1.0;
    QStringList paare; // column suffixes of CHECK_ / FAKTOR_
    if (Gebaeudeteil == 2) {
        // QString::arg replaces every %1, so i = 3 gives KORR33 and with it the columns
        // CHECK_KORR33 and FAKTOR_KORR33. The first part uses plain KORR3.
        for (int i = 1; i <= 7; ++i)
            paare << QStringLiteral("KORR%1%1").arg(i);
        paare << QStringLiteral("OBJGROESSE2");
        for (int i = 1; i <= 9; ++i)
            paare << QStringLiteral("KORR%1%1_TH").arg(i);
        paare << QStringLiteral("SONST2");
    } else {
        for (int i = 1; i <= 7; ++i)
            paare << QStringLiteral("KORR%1").arg(i);
        paare << QStringLiteral("OBJGROESSE");
        for (int i = 1; i <= 9; ++i)
            paare << QStringLiteral("KORR%1_TH").arg(i);
        paare << QStringLiteral("SONST");
    }
    std::vector<nhk2010::Korrekturfaktor> faktoren;
    for (const QString &p : paare) {
        const data::Field &haken = m_nhk->fieldByName(QStringLiteral("CHECK_") + p);
        const data::Field &faktor = m_nhk->fieldByName(QStringLiteral("FAKTOR_") + p);
        // An unset tick counts as 0, while an unset factor is passed on as having no value, so the
        // calculation can tell it from a stored 0.
        faktoren.push_back({haken.isNull() ? 0 : haken.asInteger(),
                            faktor.isNull() ? std::nullopt : std::optional<double>(faktor.asFloat())});
    }
    return nhk2010::Produkt_Korrekturfaktoren(faktoren);
}

// --- total useful life ------------------------------------------------------------------------

int TDM_NHK2010::Berechne_GND()
{
    data::DataSet *g = nhk::Aktueller_Gebaeudedatensatz(m_dienste.Vertrag);
    if (!g)
        return -1;
    data::Field &gerundet = g->fieldByName(QStringLiteral("GND_GERUNDET"));
    // A read-only contract gets the stored value back before anything is opened or edited.
    if (m_dienste.Vertrag.Get_Read_Only())
        return gerundet.isNull() ? -1 : gerundet.asInteger();
    const int gebaeude = g->fieldByName(QStringLiteral("ID")).asInteger();
    // a record already open for the building keeps its pending changes
    if (!(m_nhk->isActive() && ID_Gebaeude == gebaeude) && !Open_NHK2010_Lookups(3, gebaeude))
        return -1;
    // Copies GND to GND_GERUNDET, including NULL, so that the two fields agree however the
    // computation ends.
    auto gerundet_setzen = [&] {
        Edit_DataSet(*g);
        const data::Field &gnd = g->fieldByName(QStringLiteral("GND"));
        if (gnd.isNull())
            gerundet.clear();
        else
            gerundet.setAsInteger(gnd.asInteger());
    };
    try {
        const int art = nhkb_Gebaeudeart(*this, *m_nhk);
        // The kind must be known first, since this opens the useful-life row from which the years
        // are read below.
        Open_GND(art);
        std::array<double, nhk2010::kStufen> jahre {};
        if (!m_gnd->isEmpty())
            for (int k = 1; k <= nhk2010::kStufen; ++k) {
                const data::Field &f = m_gnd->fieldByName(QStringLiteral("GND%1").arg(k));
                jahre[k - 1] = f.isNull() ? 0.0 : f.asFloat();
            }
        std::array<std::optional<double>, nhk2010::kStufen> gewichte;
        Edit_DataSet(*m_nhk);
        for (int k = 1; k <= nhk2010::kStufen; ++k) {
            const data::Field &f = m_nhk->fieldByName(QStringLiteral("GEWICHT_%1").arg(k));
            if (!f.isNull())
                gewichte[k - 1] = f.asFloat();
        }
        // Without a result the building's GND stays as it was, and that older value is what gets
        // copied and returned.
        if (const std::optional<int> gnd = nhk2010::Gesamtnutzungsdauer(gewichte, jahre)) {
            Edit_DataSet(*g);
            g->fieldByName(QStringLiteral("GND")).setAsInteger(*gnd);
        }
    } catch (...) {
        // The copy is made even when the computation fails; the exception then goes on to the
        // caller.
        gerundet_setzen();
        throw;
    }
    gerundet_setzen();
    return gerundet.isNull() ? -1 : gerundet.asInteger();
}

bool TDM_NHK2010::Check_GND(int Gebaeudeart)
{
    return Wert(QStringLiteral("SELECT COUNT(*) FROM N_NHK2010_GND WHERE ID_GEBAEUDEART = :IDG"),
                {{"IDG", Gebaeudeart}})
               .toInt()
           > 0;
}

bool TDM_NHK2010::Get_GND_Eigen(int Nutzungsgruppe, int Gebaeudeart, int &GND)
{
    const QVariant modell = Wert(QStringLiteral("SELECT MODELL FROM GND_MODELL WHERE ID = 1"), {});
    // A MODELL other than 0 selects GND_IMMOWERTV; 0, NULL or a missing setting selects GND.
    const QString spalte =
        !modell.isNull() && modell.toInt() != 0 ? QStringLiteral("GND_IMMOWERTV") : QStringLiteral("GND");
    // Mind the columns: ID_GEBAEUDEART holds the usage group here, and the building kind is in
    // ID_GEBAEUDEART_2.
    const QString basis =
        QStringLiteral("SELECT %1 FROM N_NHK2010_GND_EIGEN WHERE AKTIV = 1 AND ID_GEBAEUDEART = :NUTZ").arg(spalte);
    QVariant v;
    if (Gebaeudeart > 0)
        v = Wert(basis + QStringLiteral(" AND ID_GEBAEUDEART_2 = :GEB"),
                 {{"NUTZ", Nutzungsgruppe}, {"GEB", Gebaeudeart}});
    // The entry for the exact kind goes first. If there is none, or its value is NULL, the search
    // is repeated with the usage group alone.
    if (v.isNull())
        v = Wert(basis, {{"NUTZ", Nutzungsgruppe}});
    if (v.isNull())
        return false;
    // The cast cuts off decimals, so 79.9 becomes 79. GND is written only on success; on false the
    // caller's variable keeps its value.
    GND = static_cast<int>(v.toDouble());
    return true;
}

// --- condominium ------------------------------------------------------------------------------

double TDM_NHK2010::Berechne_Standardwert_WTE()
{
    return Standardwert_WTE(nhk2010::Anteile_der_Stufen(nhkb_Zellen_WTE(m_dienste)).Summe());
}

double TDM_NHK2010::Standardwert_WTE(long double Summe)
{
    // The sum only decides whether there are any shares at all; the weighted cost below reads the
    // cells again. Nothing is written to the record, unlike in Setze_Standardwert.
    if (Summe == 0)
        return 0;
    const double w = Berechne_gewichtete_NHK_WTE();
    const int typ = DM_Nachschlagelisten_NHK_2010()->Get_ID_Gebaeudetyp(kWteGebaeudetyp, kWteGebaeudeart);
    return nhk2010::Standardwert_aus_Kostenwerten(w, nhkb_Kostenreihen(m_dienste, typ, nhkb_Bezugseinheit(m_dienste)));
}

double TDM_NHK2010::Berechne_gewichtete_NHK_WTE()
{
    // The record only has to be open; none of its fields are read. There is no read-only test,
    // because this path writes nothing.
    if (!m_nhk->isActive())
        return 0;
    const int typ = DM_Nachschlagelisten_NHK_2010()->Get_ID_Gebaeudetyp(kWteGebaeudetyp, kWteGebaeudeart);
    const int einheit = nhkb_Bezugseinheit(m_dienste);
    const nhk2010::Stufenanteile a = nhk2010::Anteile_der_Stufen(nhkb_Zellen_WTE(m_dienste));
    std::array<double, nhk2010::kStufen> n {};
    for (int i = 1; i <= nhk2010::kStufen; ++i)
        if (a.Gezaehlt[i - 1])
            n[i - 1] = Get_NHK10Wert(typ, i, einheit);
    // Only the weighted cost is returned, without the correction factors that Berechne_NHK2010
    // applies.
    return nhk2010::Gewichtete_NHK(a, n).NHK;
}
