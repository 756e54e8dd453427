// The Sachwert summary of the contract: sums of the buildings, outdoor
// facilities, cost-approach value, income ratios, market adjustment factor
// and capitalisation rate.

#include "buildings/tdm_gebaeude.h"

#include "buildings/gebaeudefelder.h"
#include "buildings/sachwertsummen.h"
#include "core/abgeleitete_werte.h"
#include "core/calcrout.h"
#include "core/db_utils.h"
#include "platform/data/query.h"
#include "platform/firebird/statement.h"

#include <QScopedValueRollback>

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

using namespace qz;
using qz::buildings::F;
using qz::buildings::Zahl;

void TDM_Gebaeude::SachwertAfterInsert(data::DataSet &ds)
{
    data::Field &id = F(ds, "ID_VERTRAGSDATEN");
    if (id.isNull())
        id.setAsInteger(Vertrag_ID());
    if (F(ds, "BWK_WERT").isNull())
        Summiere_Gebaeude_in_Sachwert();
    // A calculation that has not read its inputs yet follows: where neither
    // the land row (not there or being edited already) nor the buildings
    // (none being edited) can change one of them while it runs, it gives
    // what this one would give, and this one is left out.
    if (m_sachwertRechnet && Sachwert_Eingaben_Ruhen()) {
        m_sachwertWeggelassen = true;
        return;
    }
    for (const char *s : {"REINERTRAG", "BER_KP_ROHERTRAG", "BER_KP_REINERTRAG", "BER_KP_BRIBGFUR", "BER_KP_WFNF",
                          "BERKP_O_NG", "BERKP_O_NG_WF"})
        if (F(ds, s).isNull()) {
            Berechne_Sachwert();
            break;
        }
}

void TDM_Gebaeude::Summiere_Gebaeude_in_Sachwert()
{
    if (Nur_Lesen())
        return;
    // the sums a changed or deleted building carried are rebuilt whatever
    // the other buildings carry
    const QSet<QString> neu = std::exchange(m_sachwertNeuAufbauen, {});
    if (!m_sachwert->isActive())
        return;
    // prepared once in the session
    buildings::Sachwertsummen_Uebernehmen(m_dm->Vorbereitete_Anweisung(buildings::Sachwertsummen_Abfrage()),
                                          Vertrag_ID(), *m_sachwert, neu);
}

void TDM_Gebaeude::Merke_Sachwertsummen(const data::DataSet &Gebaeude, bool Geloescht)
{
    // a figure the building carried and no longer carries
    for (const buildings::Sachwertsumme &s : buildings::kSachwertsummen) {
        const data::Field &f = F(Gebaeude, s.spalte);
        if (Geloescht ? !f.isNull() : !f.oldValue().isNull() && f.isNull())
            m_sachwertNeuAufbauen.insert(QLatin1String(s.spalte));
    }
}

TDM_Gebaeude::Gebaeudezahlen TDM_Gebaeude::Lies_Gebaeudezahlen(int Vertrag)
{
    // The remaining life weighted by the local rent: not with a building
    // without one. Each row: building value, remaining life, local rent per
    // year, operating costs.
    long double s1 = 0, s2 = 0, reinertrag = 0;
    bool zeilen = false, rndFehlt = false;
    Gebaeudezahlen z;
    auto zeile = [&](const QVariant &wert, const QVariant &rnd, const QVariant &mieteOrt, const QVariant &bwk) {
        zeilen = true;
        if (!wert.isNull())
            z.gebaeudewertFehlt = false;
        const double miete = mieteOrt.isNull() ? 0.0 : mieteOrt.toDouble();
        reinertrag += miete - (bwk.isNull() ? 0.0 : bwk.toDouble());
        if (rnd.isNull())
            rndFehlt = true;
        else if (!rndFehlt) {
            s1 += miete;
            s2 += rnd.toDouble() * static_cast<long double>(miete);
        }
    };
    // The contract's buildings as posted: from the open buildings when they
    // are the contract's and none is being edited (their rows are what was
    // written), else read.
    data::Query &g = *m_gebaeude;
    if (g.isActive() && !g.isEditing() && g.paramByName(QStringLiteral("ID")).value().toInt() == Vertrag) {
        g.fetchAll();
        const data::Field &wert = F(g, "GEBAEUDEWERT");
        const data::Field &rnd = F(g, "RND");
        const data::Field &miete = F(g, "MIETE_ORT_JAHR");
        const data::Field &bwk = F(g, "BWK_WERT");
        for (int i = 0; i < g.recordCount(); ++i)
            zeile(g.valueAt(i, wert), g.valueAt(i, rnd), g.valueAt(i, miete), g.valueAt(i, bwk));
    } else {
        // prepared once in the session
        fb::Statement &st = m_dm->Vorbereitete_Anweisung(QStringLiteral(
            "SELECT GEBAEUDEWERT, RND, MIETE_ORT_JAHR, BWK_WERT FROM GEBAEUDE WHERE ID_VERTRAGSDATEN=:ID"));
        st.param(QStringLiteral("ID")).setValue(Vertrag);
        for (st.execute(); !st.eof(); st.next())
            zeile(st.value(0), st.value(1), st.value(2), st.value(3));
        st.close();
    }
    z.reinertrag = static_cast<double>(Runden(2, reinertrag));
    if (rndFehlt)
        z.rndStatus = RND_Status::RND_Fehlt;
    else if (zeilen && !Ist_Null(static_cast<double>(s1))) {
        z.rndStatus = RND_Status::Ok;
        z.rnd = static_cast<double>(Runden(2, s2 / s1));
    }
    return z;
}

bool TDM_Gebaeude::Gebaeudewert_fehlt(int Vertrag)
{
    return Lies_Gebaeudezahlen(Vertrag).gebaeudewertFehlt;
}

double TDM_Gebaeude::Berechne_gewichtete_RND(int Vertrag, RND_Status &Status)
{
    const Gebaeudezahlen z = Lies_Gebaeudezahlen(Vertrag);
    Status = z.rndStatus;
    return z.rnd;
}

double TDM_Gebaeude::Berechne_Summe_Reinertrag(int Vertrag)
{
    return Lies_Gebaeudezahlen(Vertrag).reinertrag;
}

double TDM_Gebaeude::Runde_Drei_Stellen(double Wert)
{
    // whole units first (64 bits: values beyond 32 bits round the same way)
    const qint64 v = static_cast<qint64>(Runden(0, Wert));
    const int k = static_cast<int>(QString::number(v).size());
    if (k <= 3)
        return static_cast<double>(v);
    const long double f = std::pow(10.0L, k - 3);
    return static_cast<double>(Runden(0, v / f) * f);
}

bool TDM_Gebaeude::Berechne_Liegenschaftszins(double Reinertrag, double Kaufpreis, double Bodenwert, double Restnutzung,
                                              double &Zins)
{
    if (Ist_Null(Kaufpreis))
        return false;
    const long double re = Reinertrag, kp = Kaufpreis, a = Kaufpreis - Bodenwert, n = Restnutzung;
    long double p = re / kp;
    for (int k = 1;; ++k) {
        const long double p0 = p;
        const long double q = 1 + p;
        if (std::fabs(static_cast<double>(1 - q)) < 1e-9)
            return false;
        const long double qn = std::pow(q, n);
        if (!std::isfinite(static_cast<double>(qn)) || Ist_Null(static_cast<double>(qn - 1)))
            return false;
        p = re / kp - (a / kp) * (q - 1) / (qn - 1);
        if (!std::isfinite(static_cast<double>(p)))
            return false;
        if (std::fabs(static_cast<double>(p - p0)) < 1e-5 || k > 500)
            break;
    }
    Zins = static_cast<double>(Runden(2, 100 * p));
    return true;
}

bool TDM_Gebaeude::Sachwert_Eingaben_Ruhen() const
{
    const data::Query &land = *m_dm->IBQuery_UnbebautesBaureifesLand;
    return (!land.isActive() || land.isEditing()) && !m_gebaeude->isEditing();
}

void TDM_Gebaeude::Berechne_Sachwert()
{
    if (Nur_Lesen())
        return;
    data::Query &s = *m_sachwert;
    TDM_Datenbanken &dm = *m_dm;
    data::Query &land = *dm.IBQuery_UnbebautesBaureifesLand;
    {
        // the opening and the summary's edit event may ask for this
        // calculation before it reads its inputs (see SachwertAfterInsert)
        const QScopedValueRollback folgt(m_sachwertRechnet, true);
        const QScopedValueRollback weggelassen(m_sachwertWeggelassen, false);
        if (!m_sachwert->isActive())
            Open_Gebaeude();
        Edit_DataSet(s);
        // an input may change on the way after all: the left-out run first
        if (m_sachwertWeggelassen && !Sachwert_Eingaben_Ruhen()) {
            m_sachwertRechnet = false;
            Berechne_Sachwert();
        }
    }
    const bool landOffen = land.isActive() && !land.isEmpty();
    // the land row as stored when it is not open here
    std::optional<abgeleitet::Ergaenzter_Leser> ergaenzt;
    std::unique_ptr<abgeleitet::Leser> offen = Werte();
    if (!landOffen) {
        std::map<std::pair<std::string, std::string>, QVariant> land_werte;
        for (const char *spalte : {"BODENWERT", "KAUFPREIS_BEREINIGT", "SUMME_BESONDERHEITEN"})
            land_werte[{"UNBEBAURLAND", spalte}] = Wert(
                QStringLiteral("SELECT %1 FROM UNBEBAURLAND WHERE ID_VERTRAGSDATEN=:ID").arg(QLatin1String(spalte)),
                {{"ID", Vertrag_ID()}});
        ergaenzt.emplace(*offen, std::move(land_werte));
    }
    const abgeleitet::Leser &w = ergaenzt ? static_cast<const abgeleitet::Leser &>(*ergaenzt) : *offen;
    const double bodenwert = w.Zahl("UNBEBAURLAND", "BODENWERT");

    // cost-approach value: what has none of its inputs stays as captured
    if (F(s, "AAN_ART").asInteger() == 1 && !F(s, "AAN_ART").isNull() && !F(s, "GEBAEUDEWERT").isNull())
        F(s, "AAN_WERT")
            .setAsFloat(static_cast<double>(Runden(2, Zahl(s, "AAN_PROZ") * Zahl(s, "GEBAEUDEWERT") / 100)));
    const double besonderheiten = landOffen ? Zahl(land, "SUMME_BESONDERHEITEN") : dm.Get_Summe_Besonderheiten();
    buildings::Sachwert_Zeitwerte(s, w, besonderheiten);

    // income ratios on the adjusted price
    dm.Calc_Kaufpreis_Bereinigt();
    const double kp = w.Zahl("UNBEBAURLAND", "KAUFPREIS_BEREINIGT");
    buildings::Sachwert_Reinertrag(s, w);
    buildings::Sachwert_Quotient(s, w, "BER_KP_ROHERTRAG", kp, "MIETE_ORT_JAHR");
    buildings::Sachwert_Quotient(s, w, "BER_KP_REINERTRAG", kp, "REINERTRAG");

    // price per unit of the buildings' reference quantity
    data::Query &g = *m_gebaeude;
    struct Bau {
        QVariant berart, flaeche, kubus;
    };
    std::vector<Bau> bauten;
    if (g.isActive()) {
        // read row by row without moving the cursor: a move would reopen
        // each building's details
        g.checkBrowseMode();
        while (g.fetchMore(-1)) { }
        const data::Field &berart = g.fieldByName(QStringLiteral("NHK_BERART"));
        const data::Field &flaeche = g.fieldByName(QStringLiteral("FLAECHE"));
        const data::Field &kubus = g.fieldByName(QStringLiteral("KUBUS"));
        for (int r = 0; r < g.recordCount(); ++r)
            bauten.push_back({g.valueAt(r, berart), g.valueAt(r, flaeche), g.valueAt(r, kubus)});
    }
    auto istFlaeche = [](const QVariant &berart) { return berart.toInt() == 1 || berart.toInt() == 2; };
    auto menge = [&](const Bau &b) { return istFlaeche(b.berart) ? b.flaeche : b.kubus; };
    bool verhaeltnis = false;
    int einheit = 3;
    double summe = 0;
    if (bauten.size() == 1) {
        const Bau &b = bauten.front();
        summe = menge(b).toDouble();
        verhaeltnis = !b.berart.isNull() && !Ist_Null(summe);
        einheit = b.berart.toInt();
    } else if (bauten.size() > 1) {
        einheit = bauten.front().berart.toInt();
        bool einheitlich = true;
        for (const Bau &b : bauten) {
            if (!einheitlich)
                break;
            if (b.berart.isNull())
                continue;
            if (!menge(b).isNull())
                summe += menge(b).toDouble();
            if (b.berart.toInt() != einheit
                && ((istFlaeche(b.berart) && !b.flaeche.isNull()) || (!istFlaeche(b.berart) && !b.kubus.isNull())))
                einheitlich = false;
        }
        verhaeltnis = einheitlich && !Ist_Null(summe);
    }
    // without a quantity of one unit (or without a price) the ratio stays as it is
    if (verhaeltnis && abgeleitet::Berechenbar("SACHWERT", "BER_KP_BRIBGFUR", w)) {
        F(s, "BER_KP_BRIBGFUR_EINHEIT").setAsInteger(einheit);
        F(s, "BER_KP_BRIBGFUR").setAsFloat(kp / summe);
        F(s, "BER_KP_BRIBGFUR_GROESSE").setAsFloat(summe);
    } else if (F(s, "BER_KP_BRIBGFUR").isNull()) {
        F(s, "BER_KP_BRIBGFUR_EINHEIT").setAsInteger(3); // no unit
    }

    buildings::Sachwert_Quotient(s, w, "BER_KP_WFNF", kp, "FLAECHE_MIETEINHEITEN");
    buildings::Sachwert_Setzen(s, w, "BERKP_O_NG", kp - Zahl(s, "PAUSCH_NGEB"));
    buildings::Sachwert_Quotient(s, w, "BERKP_O_NG_WF", kp - Zahl(s, "PAUSCH_NGEB"), "FLAECHE_MEH_P");
    // the structures' part of the price: not without the land value
    buildings::Sachwert_Setzen(s, w, "ANTEIL_BAUL_ANLAGEN", kp - bodenwert);

    // market adjustment factor: not without a building value
    if (!Ist_Null(Zahl(s, "ZWSUMME1")))
        buildings::Sachwert_Setzen(s, w, "MARKTANPASSUNGSFAKTOR",
                                   static_cast<double>(Runden(2, kp / Zahl(s, "ZWSUMME1"))));

    // capitalisation rate: where its inputs are there and the rate is found
    if (!abgeleitet::Berechenbar("SACHWERT", "LIEGENSCHAFTSZINS", w))
        return;
    const Gebaeudezahlen zahlen = Lies_Gebaeudezahlen(Vertrag_ID());
    if (zahlen.rndStatus != RND_Status::Ok)
        return;
    double zins = 0;
    try {
        if (!Berechne_Liegenschaftszins(zahlen.reinertrag, kp, bodenwert, zahlen.rnd, zins))
            return;
    } catch (const std::exception &) {
        return;
    }
    F(s, "LIEGENSCHAFTSZINS").setAsFloat(zins);
    F(s, "LZS_NEGATIV").setAsInteger(zins < 0 ? 1 : 0);
}
