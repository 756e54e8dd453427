// The cost approach of the current building carried to its value, by the
// formulas of the building-value dialog: the production cost at the
// valuation date, special parts, incidental costs and the regional cost
// factor, the age depreciation and the building value; the rents of the
// building's rental units and the commercial share of its gross income.

#include "recalc/tdm_vertrag_komplettberechnung.h"

#include "buildings/ertrag.h"
#include "buildings/gebaeudewert.h"
#include "buildings/herstellungskosten.h"
#include "core/abgeleitete_werte.h"
#include "core/calcrout.h"
#include "core/db_utils.h"
#include "core/qzexception.h"
#include "core/tdbeinstellungen.h"
#include "core/tdm_datenbanken.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/text/numberformat.h"
#include "recalc/bodenumrechnung.h"

#include <algorithm>
#include <iterator>

using qz::data::Field;
using qz::data::Query;
using qz::recalc::Datensatz;
namespace bo = qz::recalc::boden;

namespace {

// The lives a model of the age depreciation needs, when missing: an empty
// or zero total life, an empty remaining life.
QStringList awmFehlt(const Query &g)
{
    QStringList fehlt;
    if (Ist_Null(bo::Wert(g, "GND")))
        fehlt << QStringLiteral("Gesamtnutzungsdauer");
    if (bo::F(g, "RND").isNull())
        fehlt << QStringLiteral("Restnutzungsdauer");
    return fehlt;
}

} // namespace

void TDM_Vertrag_Komplettberechnung::Calc_Herstk()
{
    try {
        // without the base value, an index or the quantity nothing is
        // computed (the end of the run names it)
        if (!Darf_Berechnen("GEBAEUDE", "HERSTELLUNGSWERT"))
            return;
        // NHK_STICHTAG from the base value and the two indexes, then the production cost
        qz::buildings::Calc_NHK_Stich(Menge(Datensatz::Gebaeude));
    } catch (const std::exception &e) {
        Schrittfehler(QStringLiteral("Calc_Herstk"), qz::Meldung_Von(e));
    }
}

void TDM_Vertrag_Komplettberechnung::Calc_Gebaeudewert()
{
    Query &g = Menge(Datensatz::Gebaeude);
    try {
        // the depreciation of its model first, then the chain by the one
        // computation the value dialog runs too; where the production cost
        // or the depreciation stays as it is, so does the chain
        Calc_AWM();
        if (!Darf_Berechnen("GEBAEUDE", "GEBAEUDEWERT"))
            return;
        double bkfr = 1;
        if (Ist_Null(bo::Wert(g, "BKFR"))) {
            TDBEinstellungen e;
            e.setIBDatabase(m_dm.IBDatabase_Quendra);
            // in the run's transaction, which sees what was committed last
            e.setTransaction(&m_db.Transaktion());
            const QString text = e.ReadString(QStringLiteral("BKFR"), QStringLiteral("FAKTOR"), QStringLiteral("1,00"));
            if (!qz::text::strToFloatGrouped(text, bkfr))
                throw qz::EConvertError(QStringLiteral("'%1' ist kein gültiger Baukosten-Regionalfaktor.").arg(text));
        }
        qz::buildings::Wertkette_Berechnen(g, bkfr);
    } catch (const std::exception &e) {
        Schrittfehler(QStringLiteral("Calc_Gebaeudewert"), qz::Meldung_Von(e));
    }
}

void TDM_Vertrag_Komplettberechnung::Calc_AWM()
{
    Query &g = Menge(Datensatz::Gebaeude);
    try {
        // only a captured depreciation of a model is refreshed, from its two lives
        if (!qz::abgeleitet::Gilt(*qz::abgeleitet::Figur_Von("GEBAEUDE", "AWM_PROZ"), *Werte()))
            return;
        if (!awmFehlt(g).isEmpty())
            return;
        Edit_DataSet(g);
        if (const std::optional<double> p =
                qz::buildings::AWM_Prozent(static_cast<int>(bo::Wert(g, "AWM_ART")),
                                           static_cast<int>(bo::Wert(g, "GND")), static_cast<int>(bo::Wert(g, "RND"))))
            bo::F(g, "AWM_PROZ").setAsFloat(*p);
    } catch (const std::exception &e) {
        Schrittfehler(QStringLiteral("Calc_AWM"), qz::Meldung_Von(e));
    }
}

void TDM_Vertrag_Komplettberechnung::Calc_Mieten_Gebaeude()
{
    try {
        Query &g = Menge(Datensatz::Gebaeude);
        Query &me = Menge(Datensatz::Mieteinheiten);
        const int id = bo::F(g, "ID").asInteger();
        me.close();
        me.paramByName(QStringLiteral("ID")).setValue(id);
        me.open();
        if (me.isEmpty()) {
            me.close();
            return;
        }
        // the sums of the private (1) and the commercial (0) units in one reading
        qz::fb::Statement &q = m_db.Anweisung(QStringLiteral(
            "SELECT SUM(CASE WHEN NUTZUNG_PRIVAT=1 THEN MIETE_ORT_GES END), "
            "SUM(CASE WHEN NUTZUNG_PRIVAT=1 THEN MIETE_TAT_GES END), SUM(CASE WHEN NUTZUNG_PRIVAT=0 THEN MIETE_ORT_GES "
            "END), SUM(CASE WHEN NUTZUNG_PRIVAT=0 THEN MIETE_TAT_GES END) FROM MIETEINHEITEN WHERE ID_GEBAEUDE=?"));
        double summe[2][2] = {}; // [private][local, actual]
        bool gegeben[2] = {}; // [local, actual]: some unit carries that rent
        q.param(0).setValue(id);
        q.execute();
        for (int privat : {1, 0})
            for (int i = 0; i < 2; ++i) {
                const int spalte = (1 - privat) * 2 + i;
                if (!q.eof() && !q.isNull(spalte)) {
                    summe[privat][i] = q.asDouble(spalte);
                    gegeben[i] = true;
                }
            }
        q.close();
        Edit_DataSet(g);
        // [local, actual]: month, year of the private and of the commercial units
        static const char *const kSpalten[2][3] = {{"MIETE_ORT_MONAT", "MIETE_ORT_JAHR_P", "MIETE_ORT_JAHR_G"},
                                                   {"MIETE_TAT_MONAT", "MIETE_TAT_JAHR_P", "MIETE_TAT_JAHR_G"}};
        for (int i = 0; i < 2; ++i) {
            if (!gegeben[i]) {
                // no unit carries that rent: the building's figures stay (an
                // imported or older contract may hold them without units' rents)
                if (std::any_of(std::begin(kSpalten[i]), std::end(kSpalten[i]),
                                [&g](const char *s) { return !Ist_Null(bo::Wert(g, s)); }))
                    Gebaeudewert_Belassen(i == 0 ? QStringLiteral("Ortsübliche Miete")
                                                 : QStringLiteral("Tatsächliche Miete"),
                                          {i == 0 ? QStringLiteral("eine Mieteinheit mit ortsüblicher Miete")
                                                  : QStringLiteral("eine Mieteinheit mit tatsächlicher Miete")});
                continue;
            }
            bo::F(g, kSpalten[i][0]).setAsFloat(summe[0][i] + summe[1][i]);
            bo::F(g, kSpalten[i][1]).setAsFloat(12 * summe[1][i]);
            bo::F(g, kSpalten[i][2]).setAsFloat(12 * summe[0][i]);
        }
    } catch (const std::exception &e) {
        Schrittfehler(QStringLiteral("Calc_Mieten_Gebaeude"), qz::Meldung_Von(e));
    }
}

void TDM_Vertrag_Komplettberechnung::CalcGebaeudeMehGew_Anteil_RE()
{
    try {
        Query &me = Menge(Datensatz::Mieteinheiten);
        if (!me.isActive() || me.isEmpty())
            return;
        QList<qz::buildings::ertrag::Einheit> einheiten;
        for (qz::data::Walk walk(me); !me.eof(); me.next())
            einheiten.append(
                {static_cast<int>(bo::Wert(me, "NUTZUNG_PRIVAT")), std::nullopt, bo::Wert(me, "MIETE_ORT_GES"), 0.0});
        if (const std::optional<double> anteil = qz::buildings::ertrag::Gewerbeanteil(einheiten)) {
            Query &g = Menge(Datensatz::Gebaeude);
            Edit_DataSet(g);
            bo::F(g, "GEW_ANTEIL_RE").setAsFloat(*anteil);
        }
    } catch (const std::exception &e) {
        Schrittfehler(QStringLiteral("CalcGebaeudeMehGew_Anteil_RE"), qz::Meldung_Von(e));
    }
}
