// The price adjustments of the recalculation: the special features and
// deviating part areas, the cleaned plot area, the relative land value, the
// cleaned price in total and per square metre with its ratio to the standard
// land value, and the soil quality of agricultural land. Each step catches
// its own errors and reports them under its name. A value whose divisor is
// zero is written as null.

#include "recalc/tdm_vertrag_komplettberechnung.h"

#include "core/calcrout.h"
#include "core/db_utils.h"
#include "core/qzexception.h"
#include "core/ungenutzte_spalten.h"
#include "core/vertragsregeln.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/firebird/statement.h"

#include <tuple>

using qz::recalc::Datensatz;
namespace fb = qz::fb;

namespace {

namespace regeln = qz::vertragsregeln;
using regeln::Ist_Wohnungseigentum;

// A number of a dataset's current row: null, a missing row or a closed
// dataset read as 0.
double zahl(const qz::data::DataSet &ds, const char *feld)
{
    if (!ds.isActive() || ds.isEmpty())
        return 0;
    const qz::data::Field &f = ds.fieldByName(QString::fromLatin1(feld));
    return f.isNull() ? 0 : f.asFloat();
}

double r(int stellen, long double wert)
{
    return static_cast<double>(Runden(static_cast<qint16>(stellen), wert));
}

void setze(qz::data::DataSet &ds, const char *feld, double wert)
{
    ds.fieldByName(QString::fromLatin1(feld)).setAsFloat(wert);
}

void leeren(qz::data::DataSet &ds, const char *feld)
{
    ds.fieldByName(QString::fromLatin1(feld)).clear();
}

// Runs a statement with the contract as parameter and reads its first row.
struct Abfrage {
    qz::fb::Statement &s;
    Abfrage(qz::recalc::Komplettberechnung_Datenbank &db, const QString &sql, const QString &parameter, int id)
        : s(db.Anweisung(sql))
    {
        s.param(parameter).setValue(id);
        s.execute();
    }
    ~Abfrage() { s.close(); }
    double zahl(int spalte) const { return s.eof() || s.isNull(spalte) ? 0 : s.asDouble(spalte); }
};

// The price values of the contract row (a closed or empty dataset gives
// none).
qz::vertragsregeln::Vertragssatz Preissatz(const qz::data::DataSet &v)
{
    if (!v.isActive() || v.isEmpty())
        return {};
    return qz::vertragsregeln::Preissatz_Lesen(v);
}

const QString kSummeAbw =
    QStringLiteral("SELECT SUM(WERT) fWERT, SUM(FLAECHE) fFLAECHE FROM ABW_TEILBEREICHE WHERE ID_VERTRAGSDATEN=:ID");

} // namespace

std::pair<double, double> TDM_Vertrag_Komplettberechnung::Abw_Summen()
{
    if (!m_abwSummen) {
        Abfrage q(m_db, kSummeAbw, QStringLiteral("ID"), Vertrag_ID);
        m_abwSummen = std::make_pair(q.zahl(0), q.zahl(1));
    }
    return *m_abwSummen;
}

void TDM_Vertrag_Komplettberechnung::Calc_Besonderheiten()
{
    try {
        // the sum of the special features and those of the deviating part
        // areas in one statement (the part areas are kept for the cleaned area)
        fb::Statement &q = m_db.Anweisung(
            QStringLiteral("SELECT (SELECT SUM(WERT) FROM BESONDERHEITEN WHERE ID_VERTRAGSDATEN=?), A.W, A.F FROM "
                           "(SELECT SUM(WERT) W, SUM(FLAECHE) F FROM ABW_TEILBEREICHE WHERE ID_VERTRAGSDATEN=?) A"));
        for (int i = 0; i < 2; ++i)
            q.param(i).setValue(Vertrag_ID);
        q.execute();
        auto spalte = [&q](int i) { return q.eof() || q.isNull(i) ? 0.0 : q.asDouble(i); };
        const double s = spalte(0);
        m_abwSummen = std::make_pair(spalte(1), spalte(2));
        q.close();
        const auto [fWert, fFlaeche] = Abw_Summen();
        double w = r(2, fWert);
        double f = r(2, fFlaeche);
        if (Ist_Wohnungseigentum(Objektart)) {
            double k = 0;
            if (Get_BW_Faktor(k)) {
                w = r(2, static_cast<long double>(fWert) * k);
                f = r(2, static_cast<long double>(fFlaeche) * k);
            } else {
                w = 0;
            }
        }
        const double summe = s + w;
        if (qz::data::Query *land = Land()) {
            Edit_DataSet(*land);
            setze(*land, "SUMME_BESONDERHEITEN", summe);
            setze(*land, "FLAECHE_ABW_TEILB", f);
        } else {
            qz::fb::Statement &u =
                m_db.Anweisung(QStringLiteral("update UNBEBAURLAND set SUMME_BESONDERHEITEN=:SUMME_BESONDERHEITEN, "
                                              "FLAECHE_ABW_TEILB=:FLAECHE_ABW_TEILB where ID_VERTRAGSDATEN=:ID"));
            u.param(QStringLiteral("SUMME_BESONDERHEITEN")).setValue(summe);
            u.param(QStringLiteral("FLAECHE_ABW_TEILB")).setValue(f);
            u.param(QStringLiteral("ID")).setValue(Vertrag_ID);
            u.execute();
        }
    } catch (const std::exception &e) {
        Schrittfehler(QStringLiteral("Calc_Besonderheiten"), qz::Meldung_Von(e));
    }
}

bool TDM_Vertrag_Komplettberechnung::Get_BW_Faktor(double &Faktor)
{
    try {
        const qz::data::Query &t = Menge(Datensatz::Teileigentum);
        const double von = zahl(t, "ME_VON");
        if (Ist_Null(von))
            return false;
        Faktor = zahl(t, "ME_ANTEIL") / von;
        return true;
    } catch (const std::exception &e) {
        Schrittfehler(QStringLiteral("Get_BW_Faktor"), qz::Meldung_Von(e));
        return false;
    }
}

bool TDM_Vertrag_Komplettberechnung::Sum_Abw_Teilbereiche(double &Flaeche, double &Wert)
{
    try {
        std::tie(Wert, Flaeche) = Abw_Summen();
        return true;
    } catch (const std::exception &e) {
        Schrittfehler(QStringLiteral("Sum_Abw_Teilbereiche"), qz::Meldung_Von(e));
        return false;
    }
}

void TDM_Vertrag_Komplettberechnung::Calc_Flaeche_bereinigt()
{
    double a = 0;
    double wert = 0;
    if (!Sum_Abw_Teilbereiche(a, wert))
        return;
    try {
        qz::data::Query &v = Menge(Datensatz::Vertragsdaten);
        qz::data::Query *land = Land();
        regeln::Vertragssatz satz = Preissatz(v);
        satz.Flaeche_Abw_Teilbereiche = a;
        if (land) {
            Edit_DataSet(*land);
            if (Darf_Berechnen("UNBEBAURLAND", "GRUNDSTUECKSFLAECHE_BEREINIGT"))
                setze(*land, "GRUNDSTUECKSFLAECHE_BEREINIGT", static_cast<double>(regeln::Flaeche_Bereinigt(satz)));
            satz.Summe_Besonderheiten = zahl(*land, "SUMME_BESONDERHEITEN");
        }
        // without a price or an area the relative value is not known: a
        // captured one stays (the end of the run names it)
        if (!Darf_Berechnen("VERTRAGSDATEN", "BODENWERT_RELATIV"))
            return;
        Edit_DataSet(v);
        // the divisor is the rounded area: a remainder that rounds to zero
        // leaves no relative value either
        const std::optional<long double> relativ = Ist_Null(static_cast<double>(regeln::Flaeche_Bereinigt(satz)))
                                                       ? std::nullopt
                                                       : regeln::Bodenwert_Relativ(satz);
        if (relativ)
            setze(v, "BODENWERT_RELATIV", static_cast<double>(*relativ));
    } catch (const std::exception &e) {
        Schrittfehler(QStringLiteral("Calc_Flaeche_bereinigt"), qz::Meldung_Von(e));
    }
}

bool TDM_Vertrag_Komplettberechnung::Get_BautEinr_Wert(double &BESBAUT_WERT, double &BESEINR_WERT,
                                                       double &INVENTAR_WERT)
{
    // the condominium's row as the run read it (a contract without one gives 0)
    try {
        const qz::data::Query &t = Menge(Datensatz::Teileigentum);
        BESBAUT_WERT = zahl(t, "BESBAUT_WERT");
        BESEINR_WERT = zahl(t, "BESEINR_WERT");
        INVENTAR_WERT = zahl(t, "INVENTAR_WERT");
        return true;
    } catch (const std::exception &e) {
        Schrittfehler(QStringLiteral("Get_BautEinr_Wert"), qz::Meldung_Von(e));
        return false;
    }
}

bool TDM_Vertrag_Komplettberechnung::Berechne_Ber_KP()
{
    qz::data::Query *land = Land();
    if (!land)
        return true;
    try {
        regeln::Vertragssatz satz = Preissatz(Menge(Datensatz::Vertragsdaten));
        satz.Art = Objektart;
        satz.Summe_Besonderheiten = zahl(*land, "SUMME_BESONDERHEITEN");
        if (Ist_Wohnungseigentum(Objektart)) {
            regeln::Wohnungsabzuege &a = satz.Abzuege;
            Get_BautEinr_Wert(a.Besbaut, a.Beseinr, a.Inventar);
            const qz::data::Query &t = Menge(Datensatz::Teileigentum);
            a.Sondernutzung = zahl(t, "SONDERNUTZUNG_WERT");
            a.Stellplaetze = zahl(t, "STELLPLAETZE_WERT");
        }
        Edit_DataSet(*land);
        // without a price the cleaned price stays as captured, and so does
        // its price per m² (as without the area)
        if (Darf_Berechnen("UNBEBAURLAND", "KAUFPREIS_BEREINIGT"))
            setze(*land, "KAUFPREIS_BEREINIGT", static_cast<double>(regeln::Kaufpreis_Bereinigt(satz)));
        // the cleaned area as the step before left it on the land row
        const std::optional<long double> preisQm =
            Darf_Berechnen("UNBEBAURLAND", "KAUFPREIS_BEREINIGT_QM") ? regeln::Preis_je_qm_Bereinigt(
                zahl(*land, "KAUFPREIS_BEREINIGT"), zahl(*land, "GRUNDSTUECKSFLAECHE_BEREINIGT"))
                                                                     : std::nullopt;
        if (preisQm)
            setze(*land, "KAUFPREIS_BEREINIGT_QM", static_cast<double>(*preisQm));
        const bool ohneQm = land->fieldByName(QStringLiteral("KAUFPREIS_BEREINIGT_QM")).isNull();
        if (!regeln::Ist_Bebaut(Objektart) && qz::ungenutzt::Nutzt_Umrechnung(Objektart)) {
            const double qm = zahl(*land, "KAUFPREIS_BEREINIGT_QM");
            if (ohneQm)
                leeren(*land, "BP_ANP_KAUFPREIS_BAFREI");
            else if (!Ist_Null(zahl(*land, "BP_ANP_ZUSCHLAEGE_FLAG")))
                setze(*land, "BP_ANP_KAUFPREIS_BAFREI",
                      r(2, static_cast<long double>(zahl(*land, "ANP_ZUSCHLAEGE")) + qm));
            else
                setze(*land, "BP_ANP_KAUFPREIS_BAFREI", qm);
            const double angepasst = zahl(*land, "KAUFPREIS_ANGEPASST");
            const double brw = zahl(*land, "BP_ANP_BRW_BAFREI");
            if (Ist_Null(brw))
                leeren(*land, "BODENPREIS_AENDERUNG");
            else if (!Ist_Null(angepasst))
                setze(*land, "BODENPREIS_AENDERUNG", r(3, static_cast<long double>(angepasst) / brw));
        } else if (!regeln::Ist_Bebaut(Objektart)) {
            // the conversion to the standard land value belongs to building
            // land alone: the other kinds keep none, as every save leaves them
            leeren(*land, "BP_ANP_KAUFPREIS_BAFREI");
            leeren(*land, "BODENPREIS_AENDERUNG");
        }
        Post_DataSet(*land);
        return true;
    } catch (const std::exception &e) {
        Schrittfehler(QStringLiteral("Berechne_Ber_KP"), qz::Meldung_Von(e));
        return false;
    }
}

void TDM_Vertrag_Komplettberechnung::Calc_Bonitaet()
{
    try {
        double flaeche = 0;
        double emz = 0;
        {
            Abfrage q(
                m_db,
                QStringLiteral("SELECT nutzungen.AZ, nutzungen.GZ, nutzungen.EMZ, nutzungen.FLAECHE FROM nutzungen, "
                               "flurstuecke, grundbuch WHERE nutzungen.ID_FLURSTUECKE = flurstuecke.ID AND "
                               "flurstuecke.ID_GRUNDBUCH = grundbuch.ID AND grundbuch.ID_VERTRAGSDATEN = :IDV"),
                QStringLiteral("IDV"), Vertrag_ID);
            for (; !q.s.eof(); q.s.next()) {
                if (q.zahl(0) > 0 || q.zahl(1) > 0) {
                    emz += q.zahl(2);
                    flaeche += q.zahl(3);
                }
            }
        }
        qz::data::Query &v = Menge(Datensatz::Vertragsdaten);
        Edit_DataSet(v);
        if (flaeche != 0)
            setze(v, "BONITAET", r(0, static_cast<long double>(emz) / flaeche * 100));
        else
            leeren(v, "BONITAET");
    } catch (const std::exception &e) {
        Schrittfehler(QStringLiteral("Calc_Bonitaet"), qz::Meldung_Von(e));
    }
}
