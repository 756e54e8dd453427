// The cost-approach result of a built-up contract in its SACHWERT row: the
// sums of the buildings, the land value of the plot, the outdoor
// facilities, the provisional and final Sachwert with its rounded form, the
// net income, the price ratios, the Sachwert factor and the capitalisation
// rate. The sums are read in the run's transaction, so they see the
// buildings the loop has just written.

#include "recalc/tdm_vertrag_komplettberechnung.h"

#include "buildings/sachwertsummen.h"
#include "buildings/tdm_gebaeude.h"
#include "core/abgeleitete_werte.h"
#include "core/calcrout.h"
#include "core/db_utils.h"
#include "core/qzexception.h"
#include "core/vertragsregeln.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/firebird/statement.h"

#include <cmath>
#include <optional>

using qz::data::Field;
using qz::data::Query;
using qz::recalc::Datensatz;

namespace {

double swR(long double x)
{
    return static_cast<double>(Runden(2, x));
}

double swZahl(const Query &q, const char *feld)
{
    if (!q.isActive() || q.isEmpty())
        return 0;
    const Field *f = q.findField(QString::fromLatin1(feld));
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

Field &swF(const Query &q, const char *feld)
{
    return q.fieldByName(QString::fromLatin1(feld));
}

// The figures of the buildings the Sachwert factor and the capitalisation
// rate take, as columns of a reading over GEBAEUDE.
const QString kGebaeudekennzahlen =
    QStringLiteral("SUM(GEBAEUDEWERT), SUM(RND * MIETE_ORT_JAHR), SUM(MIETE_ORT_JAHR), COUNT(*), COUNT(RND), "
                   "SUM(COALESCE(MIETE_ORT_JAHR, 0) - COALESCE(BWK_WERT, 0))");

} // namespace

// The figures from the statement's row, from the column Erste on.
TDM_Vertrag_Komplettberechnung::Gebaeudekennzahlen TDM_Vertrag_Komplettberechnung::Gebaeudekennzahlen_Lesen(
    const qz::fb::Statement &q, int Erste)
{
    Gebaeudekennzahlen k;
    if (q.eof())
        return k;
    const auto zahl = [&q, Erste](int i) { return q.isNull(Erste + i) ? 0.0 : q.asDouble(Erste + i); };
    if (!q.isNull(Erste))
        k.Gebaeudewert = q.asDouble(Erste);
    k.RND_Miete = zahl(1);
    k.Miete = zahl(2);
    k.Anzahl = q.asInteger(Erste + 3);
    k.Mit_RND = q.asInteger(Erste + 4);
    k.Reinertrag = zahl(5);
    return k;
}

// A contract without its SACHWERT row keeps its other values: the clerk is told.
bool TDM_Vertrag_Komplettberechnung::Sachwert_Vorhanden()
{
    const Query &sw = Menge(Datensatz::Sachwert);
    if (sw.isActive() && !sw.isEmpty())
        return true;
    const QString t = QStringLiteral("Zum Vertrag ist kein Sachwert erfasst, der Sachwert wurde nicht berechnet.");
    Hinweis(t, t);
    return false;
}

void TDM_Vertrag_Komplettberechnung::Calc_Summe_Gebaeude()
{
    try {
        if (!Sachwert_Vorhanden())
            return;
        // a sum of buildings none of which carries the figure keeps the
        // stored one (an imported or older contract may hold it alone)
        // the sums and the figures of the Sachwert factor in one reading (the
        // buildings do not change until the factor is taken)
        qz::fb::Statement &q = m_db.Anweisung(qz::buildings::Sachwertsummen_Abfrage(kGebaeudekennzahlen));
        q.param(QStringLiteral("ID")).setValue(Vertrag_ID);
        q.execute();
        m_gebaeudekennzahlen = Gebaeudekennzahlen_Lesen(q, static_cast<int>(qz::buildings::kSachwertsummen.size()));
        QStringList belassen;
        try {
            belassen = qz::buildings::Sachwertsummen_Uebernehmen(q, Menge(Datensatz::Sachwert));
        } catch (...) {
            q.close();
            throw;
        }
        q.close();
        if (!belassen.isEmpty())
            Belassen(QStringLiteral("Sachwert: %1 nicht neu berechnet, es fehlt: ein Gebäude mit %2; %3")
                         .arg(belassen.join(QStringLiteral(", ")),
                              belassen.size() > 1 ? QStringLiteral("diesen Werten") : QStringLiteral("diesem Wert"),
                              belassen.size() > 1 ? QStringLiteral("die erfassten Werte bleiben bestehen.")
                                                  : QStringLiteral("der erfasste Wert bleibt bestehen.")));
    } catch (const std::exception &e) {
        Schrittfehler(QStringLiteral("Calc_Summe_Gebaeude"), qz::Meldung_Von(e));
    }
}

void TDM_Vertrag_Komplettberechnung::Calc_Sachwert()
{
    try {
        Query &v = Menge(Datensatz::Vertragsdaten);
        Query *land = Land();
        // the land value of the plot
        double flaeche = 0, wert = 0;
        if (land && Sum_Abw_Teilbereiche(flaeche, wert)) {
            Edit_DataSet(*land);
            if (Darf_Berechnen("UNBEBAURLAND", "GRUNDSTUECKSFLAECHE_BEREINIGT"))
                swF(*land, "GRUNDSTUECKSFLAECHE_BEREINIGT")
                    .setAsFloat(swR(static_cast<long double>(swZahl(v, "GR_GESAMTFLAECHE")) - flaeche));
            double k = 1;
            if (qz::vertragsregeln::Ist_Wohnungseigentum(static_cast<int>(swZahl(v, "ART")))) {
                double anteil = 1;
                try {
                    if (Get_BW_Faktor(anteil))
                        k = anteil;
                } catch (const std::exception &) {
                    k = 1;
                }
            }
            // without the area, the standard land value or a condominium's
            // share the land value stays as it is (the end of the run names it)
            if (!Ist_Null(k) && Darf_Berechnen("UNBEBAURLAND", "BODENWERT"))
                swF(*land, "BODENWERT")
                    .setAsFloat(static_cast<double>(
                        qz::vertragsregeln::Bodenwert(swZahl(*land, "GRUNDSTUECKSFLAECHE_BEREINIGT"),
                                                      swZahl(*land, "BW_BA_ZUST_FREI"), swZahl(*land, "BRW_WERT"), k)));
        }
        const std::optional<double> bodenwertDa = land && !swF(*land, "BODENWERT").isNull()
                                                      ? std::optional<double>(swZahl(*land, "BODENWERT"))
                                                      : std::nullopt;
        const double bodenwert = bodenwertDa.value_or(0.0);
        const double kp = land ? swZahl(*land, "KAUFPREIS_BEREINIGT") : 0.0;

        if (!Sachwert_Vorhanden())
            return;
        Query &sw = Menge(Datensatz::Sachwert);
        Edit_DataSet(sw);
        const double gebaeudewert = swZahl(sw, "GEBAEUDEWERT");
        if (gebaeudewert != 0.0) {
            if (swZahl(sw, "AAN_ART") == 1)
                swF(sw, "AAN_WERT")
                    .setAsFloat(swR(static_cast<long double>(gebaeudewert) * swZahl(sw, "AAN_PROZ") / 100));
            else
                swF(sw, "AAN_PROZ")
                    .setAsFloat(swR(static_cast<long double>(swZahl(sw, "AAN_WERT")) * 100 / gebaeudewert));
        }
        // what has none of its inputs stays as captured, as the entry window keeps it
        const std::unique_ptr<qz::abgeleitet::Leser> werte = Werte();
        qz::buildings::Sachwert_Zeitwerte(sw, *werte, land ? swZahl(*land, "SUMME_BESONDERHEITEN") : 0.0);
        qz::buildings::Sachwert_Reinertrag(sw, *werte);
        qz::buildings::Sachwert_Quotient(sw, *werte, "BER_KP_ROHERTRAG", kp, "MIETE_ORT_JAHR");
        qz::buildings::Sachwert_Quotient(sw, *werte, "BER_KP_REINERTRAG", kp, "REINERTRAG");

        // the price per size of the buildings
        Query &g = Menge(Datensatz::Gebaeude);
        std::optional<int> einheit;
        double groesse = 0;
        if (g.isActive() && !g.isEmpty()) {
            g.first();
            const auto massDes = [&g](int berart) -> const Field & {
                return swF(g, berart == 1 || berart == 2 ? "FLAECHE" : "KUBUS");
            };
            const Field &erste = swF(g, "NHK_BERART");
            const int s = erste.isNull() ? -1 : erste.asInteger();
            bool konflikt = false;
            for (; !g.eof() && !konflikt; g.next()) {
                const Field &art = swF(g, "NHK_BERART");
                if (art.isNull())
                    continue;
                const int a = art.asInteger();
                const Field &mass = massDes(a);
                if (!mass.isNull())
                    groesse += mass.asFloat();
                if (a != s
                    && ((a == 1 || a == 2) ? !swF(g, "FLAECHE").isNull()
                                           : (a == 0 || a == 3) && !swF(g, "KUBUS").isNull()))
                    konflikt = true;
            }
            g.first();
            if (!konflikt && s >= 0 && !Ist_Null(groesse))
                einheit = s;
        }
        // without a quantity of one unit (or without a price) the ratio stays as it is
        if (einheit && Darf_Berechnen("SACHWERT", "BER_KP_BRIBGFUR")) {
            swF(sw, "BER_KP_BRIBGFUR_EINHEIT").setAsInteger(*einheit);
            swF(sw, "BER_KP_BRIBGFUR_GROESSE").setAsFloat(groesse);
            swF(sw, "BER_KP_BRIBGFUR").setAsFloat(static_cast<double>(kp / groesse));
        } else if (swF(sw, "BER_KP_BRIBGFUR").isNull()) {
            swF(sw, "BER_KP_BRIBGFUR_EINHEIT").setAsInteger(3); // no unit
        }
        qz::buildings::Sachwert_Quotient(sw, *werte, "BER_KP_WFNF", kp, "FLAECHE_MIETEINHEITEN");
        const double ohneNg = kp - swZahl(sw, "PAUSCH_NGEB");
        qz::buildings::Sachwert_Setzen(sw, *werte, "BERKP_O_NG", ohneNg);
        qz::buildings::Sachwert_Quotient(sw, *werte, "BERKP_O_NG_WF", ohneNg, "FLAECHE_MEH_P");
        qz::buildings::Sachwert_Setzen(sw, *werte, "ANTEIL_BAUL_ANLAGEN", kp - bodenwert);

        // the Sachwert factor, when any building has a value (the figures
        // as the sums read them, else read now)
        if (!m_gebaeudekennzahlen) {
            qz::fb::Statement &werte = m_db.Anweisung(QStringLiteral("SELECT ") + kGebaeudekennzahlen
                                                      + QStringLiteral(" FROM GEBAEUDE WHERE ID_VERTRAGSDATEN=:ID"));
            werte.param(QStringLiteral("ID")).setValue(Vertrag_ID);
            werte.execute();
            m_gebaeudekennzahlen = Gebaeudekennzahlen_Lesen(werte, 0);
            werte.close();
        }
        const Gebaeudekennzahlen &k = *m_gebaeudekennzahlen;
        const double rndMiete = k.RND_Miete;
        const double mieteSumme = k.Miete;
        const double re = swR(k.Reinertrag);
        // the Sachwert factor: not without a building value or a preliminary Sachwert
        const double zw = swZahl(sw, "ZWSUMME1");
        if (!Ist_Null(zw))
            qz::buildings::Sachwert_Setzen(sw, *werte, "MARKTANPASSUNGSFAKTOR", swR(static_cast<long double>(kp) / zw));

        // the capitalisation rate from the remaining useful life weighted by
        // the buildings' rents: where they carry none, or no rate is found,
        // the captured one stays
        if (!Darf_Berechnen("SACHWERT", "LIEGENSCHAFTSZINS"))
            return;
        Field &zins = swF(sw, "LIEGENSCHAFTSZINS");
        const auto keinZins = [&] {
            if (!zins.isNull())
                Belassen(QStringLiteral("Liegenschaftszinssatz nicht neu berechnet, es fehlt: ein Zinssatz, der die "
                                        "Gleichung erfüllt, oder eine Miete der Gebäude; der erfasste Wert bleibt "
                                        "bestehen."));
        };
        if (Ist_Null(mieteSumme)) {
            keinZins();
            return;
        }
        const double n = swR(static_cast<long double>(rndMiete) / mieteSumme);
        double ergebnis = 0;
        try {
            if (!TDM_Gebaeude::Berechne_Liegenschaftszins(re, kp, bodenwert, n, ergebnis)) {
                keinZins();
                return;
            }
        } catch (const std::exception &) {
            keinZins();
            return;
        }
        zins.setAsFloat(ergebnis);
        swF(sw, "LZS_NEGATIV").setAsInteger(ergebnis < 0 ? 1 : 0);
    } catch (const std::exception &e) {
        Schrittfehler(QStringLiteral("Calc_Sachwert"), qz::Meldung_Von(e));
    }
}
