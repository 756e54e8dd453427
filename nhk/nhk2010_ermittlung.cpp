/*
 * Gathers the inputs of the NHK 2010 calculations from the record, the stored cells and the
 * catalogue lists, and leaves the arithmetic to the window-free functions of the same namespace.
 * Numeric fields are read as optionals, so each caller picks its own default for a null. The
 * catalogue readers go through one query of the lookup module, so a list is copied into plain
 * structs before the next one is opened. Data flows back into the record at a single place, where
 * the shown shares are stored.
 */
#include "nhk/nhk2010_ermittlung.h"

#include "core/db_utils.h"
#include "core/dienste.h"
#include "nhk/nhk_abfragen.h"
#include "nhk/tdm_nachschlagelisten_nhk_2010.h"
#include "nhk/tdm_nhk2010.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"
#include "platform/firebird/statement.h"

namespace qz::nhk2010 {

namespace {

// Takes the field without testing for absence or null, unlike the two numeric readers below, so
// the column has to be part of the query.
QString erm_Text(const data::DataSet &ds, const char *feld)
{
    return ds.fieldByName(QString::fromLatin1(feld)).asString();
}

// Empty both when the data set has no such field and when the field is null; a caller cannot tell
// the two apart. A stored 0 remains a value.
std::optional<int> erm_Ganzzahl(const data::DataSet &ds, const char *feld)
{
    const data::Field *f = ds.findField(QString::fromLatin1(feld));
    return f && !f->isNull() ? std::optional<int>(f->asInteger()) : std::nullopt;
}

std::optional<double> erm_Zahl(const data::DataSet &ds, const char *feld)
{
    const data::Field *f = ds.findField(QString::fromLatin1(feld));
    return f && !f->isNull() ? std::optional<double>(f->asFloat()) : std::nullopt;
}

// The unit under which the cost values are looked up. It falls back to 2 when there is no open
// building record as well as when NHK_BERART is null.
int erm_Bezugseinheit(Vertragssitzung &vertrag)
{
    data::DataSet *g = nhk::Aktueller_Gebaeudedatensatz(vertrag);
    const std::optional<int> e = g ? erm_Ganzzahl(*g, "NHK_BERART") : std::nullopt;
    return e.value_or(2);
}

// The stored cells of the building and kind, first cell of each row and
// level counting.
std::vector<Zelle> erm_Zellen(Datenbankdienst &datenbank, const QVariant &gebaeude, int art)
{
    const std::unique_ptr<fb::Statement> anweisung = datenbank.Create_IBSQL();
    fb::Statement &s = *anweisung;
    // The order by ID decides between duplicates: korr_Zelle takes the first cell that matches a
    // row and level, so the lowest ID wins. Rows without PROZ_WERT are filtered here, which is why
    // only ANTEIL needs a null test below.
    s.setSql(QStringLiteral("SELECT AUSSTD_NR, ID_STANDARD, ANTEIL, PROZ_WERT FROM NHK_2010_AUSST_STD WHERE "
                            "ID_GEBAEUDE = :G AND ID_GEBAEUDEART = :A AND PROZ_WERT IS NOT NULL ORDER BY ID"));
    s.param(QStringLiteral("G")).setValue(gebaeude);
    s.param(QStringLiteral("A")).setValue(art);
    s.execute();
    std::vector<Zelle> zellen;
    for (; !s.eof(); s.next())
        zellen.push_back(
            {s.value(0).toInt(), s.value(1).toInt(), s.isNull(2) ? 0.0 : s.value(2).toDouble(), s.value(3).toDouble()});
    s.close();
    return zellen;
}

} // namespace

std::optional<Tabellenergebnis> Berechne_NHK_Tabelle(Dienste &dienste, TDM_NHK2010 &nhk)
{
    data::Query &rec = nhk.IBQuery_NHK_2010();
    if (!rec.isActive() || rec.isEmpty())
        return std::nullopt;
    TDM_Nachschlagelisten_NHK_2010 &listen = *DM_Nachschlagelisten_NHK_2010();
    const QString art_name = erm_Text(rec, "GEBAEUDEART");
    // The record holds names, not keys. The kind is therefore found by its name within the usage
    // group, and the type by its own name together with that of the kind.
    const int art = nhk.Suche_Gebaeudeart(nhk.Get_ID_Nutzungsgruppe(erm_Text(rec, "NUTZUNGSGRUPPE")), art_name);
    const int typ =
        listen.Get_ID_Gebaeudetyp(erm_Text(rec, nhk.Gebaeudeteil == 2 ? "GEBAEUDETYP_MIX" : "GEBAEUDETYP"), art_name);
    const int einheit = erm_Bezugseinheit(dienste.Vertrag);
    Tabellenquelle q;
    q.Zellen = erm_Zellen(dienste.Datenbank, rec.fieldByName(QStringLiteral("ID_GEBAEUDE")).value(), art);
    // Levels count from 1 in the module and from 0 in the arrays, hence i - 1 on the left and i on
    // the right.
    for (int i = 1; i <= kStufen; ++i) {
        q.N[i - 1] = nhk.Get_NHK10Wert(typ, i, einheit);
        q.Wertart[i - 1] = nhk.Get_NHK10Wert_Flag(typ, i, einheit);
        q.TH_Stufe[i - 1] = nhk.Get_NHK10_THStandard(typ, i, einheit);
    }
    q.Standard = erm_Ganzzahl(rec, "STANDARD").value_or(0);
    q.Standard_Wert = erm_Zahl(rec, "STANDARD_WERT").value_or(0);
    // With STANDARD 3 this is q.N[2]; for 0, -1 or any other value outside the levels it is
    // derived from STANDARD_WERT. The table falls back on it when no cells are found.
    q.Wert_ohne_Anteile =
        q.Standard >= 1 && q.Standard <= kStufen ? q.N[q.Standard - 1] : nhk.NHK_aus_Standardwert(typ, q.Standard_Wert);
    return Berechne_NHK_Tabelle(q);
}

// Writes just the levels contained in zeilen; the columns of the other levels keep what they held,
// since nothing is cleared first.
void Speichere_Anteile(Vertragssitzung &vertrag, TDM_NHK2010 &nhk, const std::vector<Ermittlungszeile> &zeilen)
{
    data::Query &rec = nhk.IBQuery_NHK_2010();
    if (vertrag.Get_Read_Only() || !rec.isActive() || rec.isEmpty())
        return;
    // Row index 3 of part 2 goes to REL_GEBANTEIL24 and REL_NHKANTEIL24, the part first and then
    // the level counted from 1.
    const int teil = nhk.Gebaeudeteil > 1 ? 2 : 1;
    for (const Ermittlungszeile &z : zeilen) {
        Edit_DataSet(rec);
        const int stufe = z.Zeile + 1;
        // The number is parsed from the displayed text, so the stored value carries the rounding
        // of the display: a share shown as 33,3 is stored as 33.3.
        rec.fieldByName(QStringLiteral("REL_GEBANTEIL%1%2").arg(teil).arg(stufe))
            .setAsFloat(Zahl_aus_Anzeige(z.Anteil));
        rec.fieldByName(QStringLiteral("REL_NHKANTEIL%1%2").arg(teil).arg(stufe))
            .setAsFloat(Zahl_aus_Anzeige(z.Beitrag));
    }
    Post_DataSet(rec);
}

std::vector<Katalogzeile> Lies_Faktorliste(bool eigen, int gebaeudeart, int typ)
{
    TDM_Nachschlagelisten_NHK_2010 &listen = *DM_Nachschlagelisten_NHK_2010();
    if (eigen)
        listen.Open_ZuAbschlaege_Eigen(gebaeudeart, typ);
    else
        listen.Open_ZuAbschlaege(gebaeudeart, typ);
    data::Query &q = listen.Query_NHK2000_ZuAbschlag();
    std::vector<Katalogzeile> zeilen;
    for (data::Walk walk(q); !q.eof(); q.next()) {
        Katalogzeile k;
        k.Hat_Gebaeudeart = erm_Ganzzahl(q, "ID_GEBAEUDEART").has_value();
        k.Massstab = erm_Ganzzahl(q, "MASSSTAB");
        k.Ref_ID = erm_Ganzzahl(q, "REF_ID");
        k.BEZ = erm_Text(q, "BEZ");
        k.Wert = erm_Zahl(q, "WERT");
        k.Assistent = erm_Ganzzahl(q, "ASSISTENT");
        k.Hilfe = erm_Ganzzahl(q, "HELP_ID");
        // A referring row gets its caption from the row it points to, read through a separate
        // query so that the walk over q keeps its place. If that row is not found, both texts stay
        // empty, and Waehle_Faktorzeilen then sees all such rows as having the same reference.
        if (k.Ref_ID) {
            listen.Open_ZuAbschlag_RefID(*k.Ref_ID);
            data::Query &ref = listen.Query_NHK2000_ZuAbschlag_REF_ID();
            ref.first();
            if (!ref.isEmpty()) {
                k.Ref_REF_ID = erm_Text(ref, "REF_ID");
                k.Ref_BEZ = erm_Text(ref, "BEZ");
            }
        }
        zeilen.push_back(k);
    }
    return zeilen;
}

Faktorbelegung Lies_Faktorbelegung(int gebaeudeart, int typ, const QString &typtext, int bezugseinheit)
{
    // Each call returns a finished copy of its list. C++ does not fix the order in which the two
    // arguments are evaluated, and because of the copies it does not matter here, although both
    // use the same query.
    return Belege_Faktorzeilen(Lies_Faktorliste(false, gebaeudeart, typ), Lies_Faktorliste(true, gebaeudeart, typ),
                               typtext, bezugseinheit);
}

std::vector<Groessenstufe> Lies_Groessenstufen(int gebaeudeart, int typ)
{
    TDM_Nachschlagelisten_NHK_2010 &listen = *DM_Nachschlagelisten_NHK_2010();
    listen.Open_ZuAbschlaege_Assistent(gebaeudeart, typ);
    data::Query &q = listen.Query_NHK2000_ZuAbschlag();
    std::vector<Groessenstufe> stufen;
    // Rows without REF_ID are kept and merely marked; Groessenfaktor drops them. The row order of
    // the query is passed on unchanged, and Groessenfaktor depends on it running from the largest
    // size down.
    for (data::Walk walk(q); !q.eof(); q.next())
        stufen.push_back({erm_Zahl(q, "IEPOLIEREN").value_or(0), erm_Zahl(q, "WERT").value_or(0),
                          erm_Ganzzahl(q, "REF_ID").has_value()});
    return stufen;
}

std::vector<Verweiszeile> Lies_Verweiszeilen(int gebaeudeart, int typ)
{
    TDM_Nachschlagelisten_NHK_2010 &listen = *DM_Nachschlagelisten_NHK_2010();
    listen.Open_ZuAbschlaege(gebaeudeart, typ);
    data::Query &q = listen.Query_NHK2000_ZuAbschlag();
    std::vector<Verweiszeile> zeilen;
    // The test is for null alone, so a REF_ID of 0 also counts as a reference.
    for (data::Walk walk(q); !q.eof(); q.next())
        if (erm_Ganzzahl(q, "REF_ID"))
            zeilen.push_back(
                {erm_Text(q, "BEZ"), erm_Zahl(q, "WERT").value_or(0), erm_Zahl(q, "IEPOLIEREN").value_or(0)});
    return zeilen;
}

std::vector<Umrechnungszeile> Lies_Umrechnungstabelle(data::DataSet &tabelle, const QString &groesse,
                                                      const QString &koeffizient)
{
    std::vector<Umrechnungszeile> zeilen;
    // The caller has to open the table. A closed one gives an empty list, for which
    // Umrechnungskoeffizient returns nothing.
    if (!tabelle.isActive())
        return zeilen;
    for (data::Walk walk(tabelle); !tabelle.eof(); tabelle.next()) {
        const data::Field &g = tabelle.fieldByName(groesse);
        // A row with a null size would enter as size 0 and could break the ascending order that
        // the interpolation needs. A null coefficient, by contrast, is kept as 0.
        if (g.isNull())
            continue;
        const data::Field &k = tabelle.fieldByName(koeffizient);
        zeilen.push_back({g.asFloat(), k.isNull() ? 0.0 : k.asFloat()});
    }
    return zeilen;
}

} // namespace qz::nhk2010
