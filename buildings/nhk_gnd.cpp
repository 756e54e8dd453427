/*
 * Determines the useful life of a building from the NHK value lists. The two building-level
 * functions work alike: they fetch the building's NHK row as a plain list of values, find the
 * useful life of each of the five standard levels, pair it with the level's share and pass the
 * pairs to Gewichtete_GND. The smaller functions look up useful lives by names or by IDs.
 * Statements come from the Datenbankdienst that the caller hands in, and missing rows travel as
 * empty optionals, empty lists or -1.
 */
#include "buildings/nhk_gnd.h"

#include "buildings/gebaeudefelder.h"
#include "buildings/gnd_gewichtung.h"
#include "core/calcrout.h"
#include "core/dienste.h"
#include "nhk/nhk_abfragen.h"
#include "nhk/tdm_nhk2000.h"
#include "nhk/tdm_nhk2010.h"
#include "platform/data/query.h"
#include "platform/firebird/statement.h"

namespace qz::buildings {

namespace {

// The statement is created for its database and transaction alone; the query itself runs in
// nhk::Erster_Wert on that pair.
QVariant NhkGnd_Wert(Datenbankdienst &db, const QString &sql, nhk::Parameter parameter)
{
    const std::unique_ptr<fb::Statement> st = db.Create_IBSQL();
    return nhk::Erster_Wert(st->database(), st->transaction(), sql, parameter);
}

// The columns of a building's NHK row: from the open record of the module
// when it shows that building (unposted input included), else read.
QVariantList NhkGnd_Zeile(Datenbankdienst &db, data::DataSet *offen, const char *tabelle, const QStringList &spalten,
                          const QVariant &id)
{
    // The result holds one value per entry of spalten, in that order, or nothing at all. Callers
    // read it by position, so the order of their column list is binding.
    QVariantList werte;
    if (offen && offen->isActive() && !offen->isEmpty()
        && offen->fieldByName(QStringLiteral("ID_GEBAEUDE")).value() == id) {
        for (const QString &s : spalten)
            werte << offen->fieldByName(s).value();
        return werte;
    }
    const std::unique_ptr<fb::Statement> s = db.Create_IBSQL();
    fb::Statement &st = *s;
    // Table and column names cannot be bound as parameters and are joined into the text; the
    // building's ID is bound.
    st.setSql(QStringLiteral("SELECT ") + spalten.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
              + QLatin1String(tabelle) + QStringLiteral(" WHERE ID_GEBAEUDE = :ID"));
    st.param(QStringLiteral("ID")).setValue(id);
    st.execute();
    // Without a row the list stays empty, which both callers take as "this building has no NHK
    // row".
    if (!st.eof())
        for (int i = 0; i < spalten.size(); ++i)
            werte << st.value(i);
    st.close();
    return werte;
}

double NhkGnd_Zahl(const QVariant &v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

} // namespace

std::optional<double> NHK2000_Listen_GND(Datenbankdienst &Datenbank, const QString &Nutzungsgruppe,
                                         const QString &Gebaeudeart, const QString &Gebaeudetyp, int Std)
{
    // The LEFT JOIN keeps list rows that have no building type, and COALESCE keeps NULL out of the
    // comparison, which could otherwise never be true for them.
    const QVariant v = NhkGnd_Wert(
        Datenbank,
        QStringLiteral(
            "SELECT L.GND FROM N_NHK2000_GND L "
            "JOIN N_NHK2000_GEBAEUDEART A ON A.ID = L.ID_GEBAEUDEART "
            "JOIN N_NHK2000_NUTZUNGSGRUPPE N ON N.ID = A.ID_NUTZUNGSGRUPPE "
            "LEFT JOIN N_NHK2000_GEBAEUDETYP T ON T.ID = L.ID_GEBAEUDETYP "
            "WHERE N.BEZ = :NUTZ AND A.BEZ = :GEB AND COALESCE(T.BEZ, '') = :GESCH AND L.ID_STANDARD = :STD"),
        {{"NUTZ", Nutzungsgruppe}, {"GEB", Gebaeudeart}, {"GESCH", Gebaeudetyp}, {"STD", Std}});
    if (v.isNull())
        return std::nullopt;
    return v.toDouble();
}

NHK2000_GND_Tabelle NHK2000_GND_Ermitteln(Datenbankdienst &Datenbank, const data::DataSet &g)
{
    // Geoeffnet stays false on the early returns, so a caller can tell "no row" from a row whose
    // shares are all zero.
    NHK2000_GND_Tabelle t;
    if (!g.isActive() || g.isEmpty())
        return t;
    // Positions 0 to 2 are the names for the list lookup, 3 is the equipment standard and 4 to 8
    // are the weights from einfach to luxus. A column inserted here shifts the z[...] indexes
    // below.
    static const QStringList spalten {
        QStringLiteral("NUTZUNGSGRUPPE"),       QStringLiteral("GEBAEUDEART"),     QStringLiteral("GEBAEUDETYP"),
        QStringLiteral("AUSSTATTUNGSSTANDARD"), QStringLiteral("GEWICHT_EINFACH"), QStringLiteral("GEWICHT_MITTEL"),
        QStringLiteral("GEWICHT_GEHOBEN"),      QStringLiteral("GEWICHT_STARK_G"), QStringLiteral("GEWICHT_LUXUS")};
    const QVariantList z = NhkGnd_Zeile(Datenbank, DM_NHK2000 ? &DM_NHK2000->IBQuery_NHK_2000() : nullptr, "NHK_2000",
                                        spalten, F(g, "ID").value());
    if (z.isEmpty())
        return t;
    t.Geoeffnet = true;
    for (int i = 0; i < 5; ++i)
        t.Anteile[i] = static_cast<double>(Runden(2, NhkGnd_Zahl(z[4 + i])));
    bool alleNull = true;
    for (double a : t.Anteile)
        alleNull = alleNull && Ist_Null(a);
    // One share other than zero is enough to keep the stored shares. If all are zero and the
    // standard is NULL, the zeros remain.
    if (alleNull && !z[3].isNull())
        t.Anteile = Vorgabeanteile(z[3].toInt());
    std::vector<GND_Stufe> stufen;
    // Std 1 "luxus" .. 5 "einfach"
    for (int std = 1; std <= 5; ++std) {
        // The value list counts from luxus, the arrays from einfach: Std 1 goes to index 4, Std 5
        // to index 0.
        const int stufe = 5 - std;
        t.GND[stufe] = NHK2000_Listen_GND(Datenbank, z[0].toString(), z[1].toString(), z[2].toString(), std);
        // A level without a useful life is left out of the weighting together with its share; it
        // does not enter as 0.
        if (t.GND[stufe])
            stufen.push_back({t.Anteile[stufe], *t.GND[stufe]});
    }
    t.Ergebnis = Gewichtete_GND(stufen);
    return t;
}

// The outer optional is empty when the kind has no row; an inner one is empty when that level's
// column is NULL. With several rows the lowest ID counts.
std::optional<std::array<std::optional<double>, 5>> NHK2010_GNDs(Datenbankdienst &Datenbank, int Gebaeudeart)
{
    const std::unique_ptr<fb::Statement> s = Datenbank.Create_IBSQL();
    fb::Statement &st = *s;
    st.setSql(QStringLiteral("SELECT GND1, GND2, GND3, GND4, GND5 FROM N_NHK2010_GND WHERE ID_GEBAEUDEART = :IDG "
                             "ORDER BY ID"));
    st.param(QStringLiteral("IDG")).setValue(Gebaeudeart);
    st.execute();
    std::optional<std::array<std::optional<double>, 5>> ergebnis;
    if (!st.eof()) {
        ergebnis.emplace();
        for (int i = 0; i < 5; ++i)
            if (!st.isNull(i))
                (*ergebnis)[i] = st.value(i).toDouble();
    }
    st.close();
    return ergebnis;
}

std::optional<double> NHK2010_GND_Eigen(Datenbankdienst &Datenbank, int Nutzungsgruppe, int Gebaeudeart)
{
    // row 1 of GND_MODELL chooses the column of the useful-life model
    const QVariant modell = NhkGnd_Wert(Datenbank, QStringLiteral("SELECT MODELL FROM GND_MODELL WHERE ID = 1"), {});
    // A missing row, NULL and 0 choose GND; any other number chooses GND_IMMOWERTV.
    const QString spalte =
        modell.isNull() || modell.toInt() == 0 ? QStringLiteral("GND") : QStringLiteral("GND_IMMOWERTV");
    const QVariant v = NhkGnd_Wert(Datenbank,
                                   QStringLiteral("SELECT ") + spalte
                                       + QStringLiteral(" FROM N_NHK2010_GND_EIGEN WHERE ID_GEBAEUDEART = :G AND "
                                                        "ID_GEBAEUDEART_2 = :A AND AKTIV = 1 ORDER BY ID"),
                                   {{"G", Nutzungsgruppe}, {"A", Gebaeudeart}});
    // Zero and negative entries count as no useful life, the same as a missing row.
    if (v.isNull() || v.toDouble() <= 0)
        return std::nullopt;
    return v.toDouble();
}

int NHK2010_Berechne_GND(Datenbankdienst &Datenbank, const data::DataSet &g)
{
    if (!g.isActive() || g.isEmpty())
        return -1;
    static const QStringList spalten {QStringLiteral("NUTZUNGSGRUPPE"),      QStringLiteral("GEBAEUDEART"),
                                      QStringLiteral("FLAG_GEWICHTETE_NHK"), QStringLiteral("STANDARD"),
                                      QStringLiteral("STANDARD_WERT"),       QStringLiteral("GEWICHT_1"),
                                      QStringLiteral("GEWICHT_2"),           QStringLiteral("GEWICHT_3"),
                                      QStringLiteral("GEWICHT_4"),           QStringLiteral("GEWICHT_5")};
    const QVariantList z = NhkGnd_Zeile(Datenbank, Assigned_DM_NHK2010() ? &DM_NHK2010()->IBQuery_NHK_2010() : nullptr,
                                        "NHK_2010", spalten, F(g, "ID").value());
    if (z.isEmpty())
        return -1;
    TDM_NHK2010 *n = DM_NHK2010();
    const int art = n->Suche_Gebaeudeart(n->Get_ID_Nutzungsgruppe(z[0].toString()), z[1].toString());
    const auto gnds = NHK2010_GNDs(Datenbank, art);
    if (!gnds)
        return -1;
    // A NULL weight stays empty, unlike a stored 0, and such a level is skipped when the pairs are
    // collected.
    std::array<std::optional<double>, 5> anteile;
    for (int i = 0; i < 5; ++i)
        if (!z[5 + i].isNull())
            anteile[i] = z[5 + i].toDouble();
    const bool gewichtet = !z[2].isNull() && z[2].toInt() == 1;
    std::optional<int> standard;
    if (!z[3].isNull())
        standard = z[3].toInt();
    if (!gewichtet && !z[4].isNull()) {
        const double w = z[4].toDouble();
        // A whole value such as 3.0 needs no split and leaves STANDARD in force. A fractional one
        // is spread over two neighbouring levels.
        if (w != std::floor(w))
            if (const auto v = Verteile_Standardwert(w)) {
                // Stufe counts from 1 and the array from 0: for Stufe 2 the level's own share goes
                // to index 1 and that of the next level to index 2.
                anteile[v->Stufe - 1] = v->Anteil_Stufe;
                anteile[v->Stufe] = v->Anteil_Naechste;
                standard = -1;
            }
    }
    const Anteilsfelder felder = Setze_Anteilsfelder(gewichtet, standard, anteile);
    // Hundert also counts from 1, with 0 for none: a 3 puts 100 into index 2.
    if (felder.Hundert)
        anteile[felder.Hundert - 1] = 100;
    std::vector<GND_Stufe> stufen;
    // A level takes part only if its field is active and both share and useful life exist. The
    // useful life loses its decimals first, so 79.9 enters as 79.
    for (int i = 4; i >= 0; --i)
        if (felder.Aktiv[i] && anteile[i] && (*gnds)[i])
            stufen.push_back({*anteile[i], std::trunc(*(*gnds)[i])});
    return Gewichtete_GND(stufen).value_or(-1);
}

} // namespace qz::buildings
