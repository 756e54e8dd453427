// Total and remaining useful life of the current building of the loop: the
// total useful life of an NHK 2010 building from the useful-life tables,
// the fictitious new build year of a core renovation, the remaining useful
// life by the model the clerk chose (the models the remaining-life
// assistant computes with) and the fictitious build year of the NHK 2000
// record. A remaining useful life the clerk set by hand (RND differing from
// RND_OLD, the model's last value) is kept; the run then says so.

#include "recalc/tdm_vertrag_komplettberechnung.h"

#include "buildings/kernsanierung.h"
#include "buildings/rnd_modelle.h"
#include "core/calcrout.h"
#include "core/db_utils.h"
#include "core/ematherror.h"
#include "core/qzexception.h"
#include "core/tdm_datenbanken.h"
#include "lookup/nachschlagetabellen.h"
#include "nhk/tdm_nhk2010.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/firebird/statement.h"

#include <algorithm>
#include <cmath>

using qz::data::Field;
using qz::data::Query;
using qz::recalc::Datensatz;
namespace rnd = qz::buildings::rnd;

namespace {

// A number of the current row; null, no row or a closed dataset read as 0.
double rndZahl(const Query &q, const char *feld)
{
    if (!q.isActive() || q.isEmpty())
        return 0;
    // A column the dataset does not have also reads as 0, since the null pointer is tested along
    // with the null value.
    const Field *f = q.findField(QString::fromLatin1(feld));
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

// Rounds to the nearest whole number, halves away from zero: 49.5 becomes 50. Null and a stored 0
// give the same result; where the difference matters, rndLeer must be asked.
int rndGanz(const Query &q, const char *feld)
{
    return static_cast<int>(std::lround(rndZahl(q, feld)));
}

// Tells a null value from a stored 0, which rndGanz cannot do. No row, a closed dataset and an
// unknown column count as empty.
bool rndLeer(const Query &q, const char *feld)
{
    if (!q.isActive() || q.isEmpty())
        return true;
    const Field *f = q.findField(QString::fromLatin1(feld));
    return !f || f->isNull();
}

// Gives the field itself for writing or for typed reading. It has none of the guards of the
// functions above, so the dataset must be open, and for a write it must first be in edit mode
// through Edit_DataSet.
Field &rndF(const Query &q, const char *feld)
{
    return q.fieldByName(QString::fromLatin1(feld));
}

// The names of the models as the remaining-life record stores them.
enum RndModell { kAGVGA, kSWRL, kTaHa, kImmoWertV21 };

} // namespace

// Decides which record supplies build year and age. Either renovation flag set to 1 selects the
// remaining-life record with its fictitious year; null flags read as 0 and lead to the building.
Query &TDM_Vertrag_Komplettberechnung::Get_Baujahr_Datenmenge() const
{
    const Query &r = Menge(Datensatz::RND_Bestimmung);
    const bool kern = rndGanz(r, "CHECK_KERNSANIERUNG") == 1 || rndGanz(r, "CHECK_KERNSAN_ERFORDERLICH") == 1;
    return Menge(kern ? Datensatz::RND_Bestimmung : Datensatz::Gebaeude);
}

// The column name that goes with the dataset from Get_Baujahr_Datenmenge; the two must be used
// together. The choice is recognised by comparing addresses, which relies on Menge returning the
// same object for the same key.
QString TDM_Vertrag_Komplettberechnung::Get_Baujahr_Feldname(bool Baujahr) const
{
    const bool kern = &Get_Baujahr_Datenmenge() == &Menge(Datensatz::RND_Bestimmung);
    if (Baujahr)
        return kern ? QStringLiteral("NEUES_BAUJAHR") : QStringLiteral("BAUJAHR");
    return kern ? QStringLiteral("NEUES_GEBALTER") : QStringLiteral("ALTER_GEB");
}

int TDM_Vertrag_Komplettberechnung::Berechne_neues_Baujahr(int Jahr, int GND, int Prozent)
{
    return qz::buildings::kernsanierung::Fiktives_Baujahr(Jahr, GND, Prozent);
}

// Sets GND to the mean of the table's useful lives for the standard levels, weighted by GEWICHT_1
// to GEWICHT_5. A useful life from Get_GND_Eigen takes precedence and ends the method early. Where
// the table has no entry for the kind of building, GND stays as it is.
void TDM_Vertrag_Komplettberechnung::Calc_NHK2010_GND()
{
    if (!Option_GND)
        return;
    Query &g = Menge(Datensatz::Gebaeude);
    Query &n = Menge(Datensatz::NHK_2010);
    try {
        if (!n.isActive() || n.isEmpty())
            return;
        // the standard levels that take part
        bool teil[6] = {};
        const int standard = rndGanz(n, "STANDARD");
        // With weighted costs, or with standard -1, the levels whose weight is not zero take part.
        // Otherwise the one level from 1 to 5 does; any other standard leaves no level and so no
        // new GND.
        if (rndGanz(n, "FLAG_GEWICHTETE_NHK") == 1 || standard == -1) {
            for (int k = 1; k <= 5; ++k)
                teil[k] = !Ist_Null(rndZahl(n, QStringLiteral("GEWICHT_%1").arg(k).toLatin1().constData()));
        } else if (standard >= 1 && standard <= 5) {
            teil[standard] = true;
            Edit_DataSet(n);
            // A single level gets the weight 100, so the mean below gives back its own life: 70 *
            // 100 / 100 = 70. Weights left in the other columns do no harm, because teil excludes
            // them.
            rndF(n, QStringLiteral("GEWICHT_%1").arg(standard).toLatin1().constData()).setAsFloat(100);
        }
        TDM_NHK2010 nhk(m_dm.Dienste());
        const QString art = rndF(n, "GEBAEUDEART").asString();
        const int gebaeudeart = nhk.Get_ID_Gebaeudeart(art);
        const int gruppe = nhk.Get_ID_Nutzungsgruppe(rndF(n, "NUTZUNGSGRUPPE").asString());
        int eigen = 0;
        if (nhk.Get_GND_Eigen(gruppe, gebaeudeart, eigen)) {
            // the committee's own useful life wins over the level table
            Edit_DataSet(g);
            rndF(g, "GND").setAsInteger(eigen);
            return;
        }
        const int id = nhk.Suche_Gebaeudeart(gruppe, art);
        if (!nhk.Check_GND(id))
            return;
        try {
            nhk.Open_GND(id);
            const Query &tabelle = nhk.IBQuery_GetGND();
            Edit_DataSet(n);
            long double w = 0, b = 0;
            for (int k = 5; k >= 1; --k) {
                const QByteArray gewicht = QStringLiteral("GEWICHT_%1").arg(k).toLatin1();
                if (!teil[k] || rndLeer(n, gewicht.constData()))
                    continue;
                const double x = rndZahl(n, gewicht.constData());
                w += x;
                // The life from the table is rounded before it is weighted. With 60 years at
                // weight 40 and 70 years at weight 60, b is 2400 + 4200 = 6600 and w is 100, which
                // gives 66. Dividing by w means the weights need not add up to 100.
                b += rnd::Runde(rndZahl(tabelle, QStringLiteral("GND%1").arg(k).toLatin1().constData())) * x;
            }
            // Without any weight there is nothing to divide by, and GND keeps its value.
            if (std::fabs(static_cast<double>(w)) > 0.001) {
                Edit_DataSet(g);
                rndF(g, "GND").setAsInteger(rnd::Runde(static_cast<double>(b / w)));
            }
        } catch (...) {
            // Even after a failed table lookup GND_GERUNDET follows the GND now on the row. The
            // error then goes on to the outer handler, which reports it.
            Edit_DataSet(g);
            rndF(g, "GND_GERUNDET").setValue(rndF(g, "GND").value());
            throw;
        }
        Edit_DataSet(g);
        rndF(g, "GND_GERUNDET").setValue(rndF(g, "GND").value());
    } catch (const std::exception &e) {
        Schrittfehler(QStringLiteral("Calc_NHK2010_GND"), qz::Meldung_Von(e));
    }
}

// First fills a missing RND from the age, then compares RND with RND_OLD. Equal values mean that
// RND follows the model, and Calc_AWM_Gebaude does the rest. Different values lead to the notice,
// the refresh of the renovation data, a model run and the new age.
void TDM_Vertrag_Komplettberechnung::Calc_RND()
{
    Query &g = Menge(Datensatz::Gebaeude);
    Query &r = Menge(Datensatz::RND_Bestimmung);
    try {
        // Without a total useful life there is no basis for a remaining one, so the building is
        // left untouched.
        const int gnd = rndGanz(g, "GND");
        if (gnd == 0)
            return;
        if (rndGanz(g, "RND") == 0) {
            // The plain difference serves as a first value: 80 years of total life and an age of
            // 30 give 50. An age of 95 would give -15 and is stored as 0.
            const int d = gnd - rndGanz(g, "GEB_ALTER");
            if (d != rndGanz(g, "RND")) {
                Edit_DataSet(g);
                rndF(g, "RND").setAsInteger(std::max(d, 0));
            }
        }
        if (rndGanz(g, "BAUJAHR") == 0) {
            // the remaining-life model needs the year of construction
            if (!rndLeer(g, "RND"))
                Gebaeudewert_Belassen(QStringLiteral("Restnutzungsdauer"), {QStringLiteral("Baujahr")});
            return;
        }
        // Both are compared as rounded whole numbers, with null counting as 0.
        if (rndGanz(g, "RND") == rndGanz(g, "RND_OLD")) {
            Calc_AWM_Gebaude();
            return;
        }
        const QString name = rndF(g, "BEZEICHNUNG").asString();
        Hinweis(QStringLiteral("Die automatisierte Neuberechnung der RND für das Gebäude '") + name
                    + QStringLiteral("' im aktuellen Vertrag verändert nicht die angesetzte RND, da diese sich von der "
                                     "berechneten RND unterscheidet."),
                QStringLiteral("Die automatisierte Neuberechnung verändert nicht die angesetzte RND für das Gebäude '")
                    + name + QStringLiteral("', da diese sich von der berechneten RND unterscheidet."));
        // The remaining-life record is optional. Without it the steps that write to it are
        // skipped, and the flags read from it count as 0.
        const bool mitRecord = r.isActive() && !r.isEmpty();
        if (mitRecord && rndGanz(r, "JAHR_ENTKERNUNG") != 0 && rndGanz(r, "CHECK_KERNSAN_ERFORDERLICH") == 1) {
            Edit_DataSet(r);
            const auto p = [&](const char *f) { return rnd::Runde(rndZahl(r, f)); };
            // The total percentage has to be on the row before the next call, because
            // OnChangeProzentualer_Gesanteil reads it from there to derive the new build year.
            rndF(r, "PROZENTUALER_GESANTEIL")
                .setAsInteger(Summe_Markierte_Anteile(
                    p("FUNDAMENTE_EDIT_PROZ"), p("GEBAEUDEDECKEN_EDIT_PROZ"), p("WAENDE_EDIT_PROZ"),
                    p("OPTIONAL_EDIT_PROZ"), rndGanz(r, "FUNDAMENTE_CHECK"), rndGanz(r, "GEBAEUDEDECKEN_CHECK"),
                    rndGanz(r, "WAENDE_CHECK"), rndGanz(r, "OPTIONAL_CHECK")));
            OnChangeProzentualer_Gesanteil();
            // The fictitious year may not lie before the real one: for a building of 1990 a result
            // of 1985 is raised to 1990. An empty year reads as 0 and is raised as well.
            if (rndGanz(r, "NEUES_BAUJAHR") < rndGanz(g, "BAUJAHR"))
                rndF(r, "NEUES_BAUJAHR").setAsInteger(rndGanz(g, "BAUJAHR"));
        }
        if (mitRecord)
            Post_DataSet(r);
        RND_Modell_Ausfuehren();
        // The same condition under which Modell_Ausfuehren computes nothing: a core renovation
        // whose year is missing. The age then stays as it was too.
        if (!(rndLeer(r, "JAHR_ENTKERNUNG") && rndGanz(r, "CHECK_KERNSANIERUNG") == 1)) {
            const Query &v = Menge(Datensatz::Vertragsdaten);
            const int jahr = rndLeer(v, "VERTRAGSDATUM") ? 0 : rndF(v, "VERTRAGSDATUM").asDateTime().date().year();
            if (&Get_Baujahr_Datenmenge() == &r) {
                Edit_DataSet(r);
                // The age counts from the fictitious year to the contract year: 2023 - 1995 = 28.
                // It is set before Calc_AWM_Gebaude because a model run started there reads it.
                rndF(r, "NEUES_GEBALTER").setAsInteger(jahr - rndGanz(r, "NEUES_BAUJAHR"));
            } else {
                Edit_DataSet(g);
                rndF(g, "GEB_ALTER").setAsInteger(jahr - rndGanz(g, "BAUJAHR"));
            }
        }
        Calc_AWM_Gebaude();
        Setze_Fiktives_Baujahr_NHK2000();
    } catch (const std::exception &e) {
        Schrittfehler(QStringLiteral("Calc_RND"), qz::Meldung_Von(e));
    }
}

// Turns the percentage on the row into a fictitious build year, measured from the contract year.
// It catches its own errors, so Calc_RND carries on after a failure here.
void TDM_Vertrag_Komplettberechnung::OnChangeProzentualer_Gesanteil()
{
    try {
        Query &r = Menge(Datensatz::RND_Bestimmung);
        Edit_DataSet(r);
        const Query &v = Menge(Datensatz::Vertragsdaten);
        const int jahr = rndLeer(v, "VERTRAGSDATUM") ? 0 : rndF(v, "VERTRAGSDATUM").asDateTime().date().year();
        const int neu = Berechne_neues_Baujahr(jahr, rndGanz(Menge(Datensatz::Gebaeude), "GND"),
                                               rndGanz(r, "PROZENTUALER_GESANTEIL"));
        // The year is written only when the renovation assistant is switched on; otherwise the one
        // on the row stands. A result of 0 is replaced by the contract year.
        if (rndGanz(r, "ASSISTENT_KERNSANIERUNG") == 1)
            rndF(r, "NEUES_BAUJAHR").setAsInteger(neu == 0 ? jahr : neu);
    } catch (const std::exception &e) {
        Schrittfehler(QStringLiteral("OnChangeProzentualer_Gesanteil"), qz::Meldung_Von(e));
    }
}

// Runs the model and then derives the age on the building row from its result. If the age is
// missing but RND_OLD is known, the age is first worked back from RND_OLD.
void TDM_Vertrag_Komplettberechnung::Calc_AWM_Gebaude()
{
    Query &g = Menge(Datensatz::Gebaeude);
    try {
        if (rndLeer(g, "GND"))
            return;
        const int gnd = rndGanz(g, "GND");
        if (rndGanz(g, "GEB_ALTER") == 0 && rndGanz(g, "RND_OLD") != 0) {
            Edit_DataSet(g);
            rndF(g, "GEB_ALTER").setAsInteger(gnd - rndGanz(g, "RND_OLD"));
            // This leads back to RND_OLD: with GND 80 and RND_OLD 50 the age becomes 30 and a is
            // 80 - 30 = 50. A positive RND_OLD therefore ends the method in this block, either
            // because RND already equals a or because a is not 0, and the model does not run.
            const int a = std::max(gnd - rndGanz(g, "GEB_ALTER"), 0);
            if (a == rndGanz(g, "RND"))
                return;
            if (rndGanz(g, "RND") == rndGanz(g, "RND_OLD"))
                rndF(g, "RND").setAsInteger(a);
            if (a != 0)
                return;
        }
        RND_Modell_Ausfuehren();
        Edit_DataSet(g);
        // Must come after the model, which may have stored a new RND_OLD. The age written is the
        // one that matches the remaining life and not the calendar age: 80 - 45 = 35, whatever the
        // build year says.
        rndF(g, "GEB_ALTER").setAsInteger(gnd - rndGanz(g, "RND_OLD"));
    } catch (const std::exception &e) {
        Schrittfehler(QStringLiteral("Calc_AWM_Gebaude"), qz::Meldung_Von(e));
    }
}

// Writes the build year at which the total useful life leaves exactly the current RND in the
// contract year. It reads RND from the building row, so RND must be set there first.
void TDM_Vertrag_Komplettberechnung::Setze_Fiktives_Baujahr_NHK2000()
{
    if (!Option_FBJ)
        return;
    const Query &g = Menge(Datensatz::Gebaeude);
    const Query &v = Menge(Datensatz::Vertragsdaten);
    const int jahr = rndLeer(v, "VERTRAGSDATUM") ? 0 : rndF(v, "VERTRAGSDATUM").asDateTime().date().year();
    const int rndWert = rndGanz(g, "RND");
    const int gnd = rndGanz(g, "GND");
    // If one of the three is missing, the formula would yield a meaningless year, so the record
    // stays as it is.
    if (rndWert == 0 || gnd == 0 || jahr == 0)
        return;
    qz::fb::Statement &u = m_db.Anweisung(QStringLiteral("UPDATE NHK_2000 SET BAUJAHR=? WHERE ID_GEBAEUDE=?"));
    // For example 30 + 2023 - 80 = 1973: a building of 1973 with 80 years of total life has 30
    // left in 2023.
    u.param(0).setValue(rndWert + jahr - gnd);
    u.param(1).setValue(rndF(g, "ID").asInteger());
    u.execute();
    // A building without an NHK_2000 record updates no row and gets no notice.
    if (u.rowsAffected() > 0) {
        const QString t = QStringLiteral("Die automatisierte Neuberechnung unterstützt die Aktualisierung des fiktiven "
                                         "Baujahrs für das Gebäude '")
                          + rndF(g, "BEZEICHNUNG").asString() + QStringLiteral("' im aktuellen Vertrag.");
        // Both RND_Speichern and Calc_RND call this method, so the same building can come by twice
        // in a run; the notice is still listed once.
        if (!Hinweise.contains(t))
            Hinweise << t;
    }
}

// --- the models -------------------------------------------------------------------------

void TDM_Vertrag_Komplettberechnung::RND_Modell_Ausfuehren()
{
    const Query &r = Menge(Datensatz::RND_Bestimmung);
    // This model applies unless the point grid is switched on and its stored name stands for one
    // of the other three.
    int modell = kAGVGA;
    if (rndGanz(r, "CHECK_PUNKTRASTER") == 1) {
        switch (rnd::Modell_aus_Name(rndF(r, "PUNKTRASTERMETHODE").asString())) {
        case rnd::Modell::SWRL: modell = kSWRL; break;
        case rnd::Modell::TL_HM: modell = kTaHa; break;
        case rnd::Modell::ImmoWertV21: modell = kImmoWertV21; break;
        case rnd::Modell::AGVGA: break;
        }
    }
    switch (modell) {
    case kSWRL: Berechne_RND_SWRL(); break;
    case kTaHa: Berechne_RND_Ta_Ha(); break;
    case kImmoWertV21: Berechne_RND_ImmoWertV21(); break;
    default: Berechne_RND(); break;
    }
}

// Stores a model result while respecting a value set by hand. RND_OLD is written in either case;
// RND is written only if it equalled RND_OLD before. With RND 60 and RND_OLD 50, the 60 stays.
void TDM_Vertrag_Komplettberechnung::RND_Speichern(double Wert)
{
    Query &g = Menge(Datensatz::Gebaeude);
    Edit_DataSet(g);
    rnd::Ergebnis e;
    e.R = Wert;
    rnd::RND_Werte w {rndGanz(g, "RND"), rndGanz(g, "RND_OLD")};
    // Has to be determined before Uebernehme_Ergebnis, which receives w to change it. Two empty
    // fields both read as 0 and count as equal.
    const bool folgt = w.RND == w.RND_OLD;
    rnd::Uebernehme_Ergebnis(e, w);
    if (folgt) {
        rndF(g, "RND").setAsInteger(*w.RND);
        // Comes after RND has been written, since the method takes the value from the row.
        Setze_Fiktives_Baujahr_NHK2000();
    }
    rndF(g, "RND_OLD").setAsInteger(*w.RND_OLD);
}

// The shared frame of the four models: it collects the input, picks the formula and stores the
// result. The cases differ in how they store. RND_Speichern keeps a value set by hand and updates
// RND_OLD, while direkt writes RND regardless and leaves RND_OLD alone. Name serves only to report
// errors.
void TDM_Vertrag_Komplettberechnung::Modell_Ausfuehren(const char *Name, int Modell)
{
    Query &g = Menge(Datensatz::Gebaeude);
    const Query &r = Menge(Datensatz::RND_Bestimmung);
    try {
        // a core renovation without its year: nothing to compute
        if (rndLeer(r, "JAHR_ENTKERNUNG") && rndGanz(r, "CHECK_KERNSANIERUNG") == 1)
            return;
        rnd::Eingabe e;
        e.GND = rndGanz(g, "GND");
        // For a renovated building the age comes from the remaining-life record, so the model
        // works with the fictitious build year.
        const Query &alter = Get_Baujahr_Datenmenge();
        e.Alter = rndGanz(alter, Get_Baujahr_Feldname(false).toLatin1().constData());
        e.Punkte = rndZahl(r, "RND_NACH_MODERNISIERUNG");
        e.Punktraster = rndGanz(r, "CHECK_PUNKTRASTER") == 1;
        e.Nicht_Wesentlich = rndGanz(r, "CHECK_WESENTLICH") == 1;
        e.Modernisierung_Erforderlich = rndGanz(r, "CHECK_MODERN_ERFORFERLICH") == 1;
        // The straight-line remaining life, not below 0: GND 80 and age 95 give 0. It is the
        // result wherever the points play no part.
        const double r0 = std::max(e.GND - e.Alter, 0);
        const bool linear = rnd::Ohne_Punkte(e);
        Edit_DataSet(g);
        const auto direkt = [&](double wert) { rndF(g, "RND").setAsInteger(rnd::Runde(wert)); };
        switch (Modell) {
        case kAGVGA:
            // Points that round to 0 are treated like no points at all, and the straight-line
            // value is stored.
            if (linear || rnd::Runde(e.Punkte) == 0) {
                RND_Speichern(r0);
            } else if (rnd::Zu_Jung(e.GND, e.Alter)) {
                direkt(r0);
            } else {
                // The call requires a place for its hints; they are not passed on, and only the
                // result R is used.
                rnd::Hinweise h;
                RND_Speichern(rnd::Berechne_AGVGA(e, h).R);
            }
            break;
        case kSWRL:
            // Tested before the straight-line case, so a missing GND raises the error there too.
            // The handler below catches it and reports it under Name.
            if (e.GND == 0)
                throw qz::EMathError(qz::EMathError::divisionDurchNull());
            if (linear)
                direkt(r0);
            else
                RND_Speichern(rnd::Berechne_SWRL(e).R);
            break;
        case kTaHa:
            if (linear) {
                direkt(r0);
            } else if (e.GND == 0) {
                // Without a total useful life this model empties RND, where the SWRL case raises
                // an error.
                rndF(g, "RND").clear();
            } else {
                // Starts with zeros, so a relative age without a table row, or an empty column,
                // goes into the formula as 0.
                rnd::TL_HM_Zeile zeile {};
                qz::fb::Statement &q = m_db.Anweisung(
                    QStringLiteral("SELECT PKT_1, PKT_4, PKT_8, PKT_13, PKT_18 FROM N_RND_TL_HM WHERE REL_GEBALTER=?"));
                q.param(0).setValue(*rnd::RGA_TL_HM(e));
                q.execute();
                for (int i = 0; i < 5 && !q.eof(); ++i)
                    zeile[static_cast<size_t>(i)] = q.isNull(i) ? 0.0 : q.asDouble(i);
                // Closed before the result is stored, because RND_Speichern may execute a
                // statement of its own.
                q.close();
                RND_Speichern(rnd::Berechne_TL_HM(e, zeile).R);
            }
            break;
        case kImmoWertV21:
            if (linear) {
                // Here the straight-line value is also subject to the rule for values set by hand:
                // it replaces RND only while RND equals RND_OLD.
                if (rndGanz(g, "RND") == rndGanz(g, "RND_OLD"))
                    direkt(r0);
            } else if (e.GND == 0) {
                // Only the model's last value is emptied; RND stays on the row.
                rndF(g, "RND_OLD").clear();
            } else if (Runden(1, e.Punkte) == 0 && r0 >= 20) {
                // With points that round to 0.0 and at least 20 years left, the straight-line
                // value becomes the model's value. RND itself is not changed in this branch.
                rndF(g, "RND_OLD").setAsInteger(rnd::Runde(r0));
            } else {
                RND_Speichern(rnd::Berechne_ImmoWertV21(e).R);
            }
            break;
        default: break;
        }
    } catch (const std::exception &e) {
        Schrittfehler(QString::fromLatin1(Name), qz::Meldung_Von(e));
    }
}

// This and the three methods below tie a model to the name under which its errors are reported;
// the two arguments must match.
void TDM_Vertrag_Komplettberechnung::Berechne_RND()
{
    Modell_Ausfuehren("Berechne_RND", kAGVGA);
}

void TDM_Vertrag_Komplettberechnung::Berechne_RND_SWRL()
{
    Modell_Ausfuehren("Berechne_RND_SWRL", kSWRL);
}

void TDM_Vertrag_Komplettberechnung::Berechne_RND_Ta_Ha()
{
    Modell_Ausfuehren("Berechne_RND_Ta_Ha", kTaHa);
}

void TDM_Vertrag_Komplettberechnung::Berechne_RND_ImmoWertV21()
{
    Modell_Ausfuehren("Berechne_RND_ImmoWertV21", kImmoWertV21);
}
