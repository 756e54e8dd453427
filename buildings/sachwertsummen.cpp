/*
 * Fills the Sachwert summary of a contract: first the sums over its buildings, then the figures
 * derived from them. Sachwertsummen_Uebernehmen writes the sums into the row, and
 * Sachwert_Zeitwerte, Sachwert_Reinertrag and Sachwert_Quotient read them back from there, so the
 * sums have to come first. The derived figures are written only where sws_Darf allows it. A
 * changed row is left in edit state; nothing here posts it.
 */
#include "buildings/sachwertsummen.h"

#include "buildings/gebaeudefelder.h"
#include "buildings/tdm_gebaeude.h"
#include "core/abgeleitete_werte.h"
#include "core/calcrout.h"
#include "core/db_utils.h"
#include "platform/firebird/statement.h"

#include <optional>

namespace qz::buildings {

// The position in this table is also the column number of the result: Sachwertsummen_Abfrage lists
// the sums in this order and Sachwertsummen_Uebernehmen reads column i as entry i.
const std::array<Sachwertsumme, 13> kSachwertsummen {{
    {"MIETE_ORT_JAHR", "ortsübliche Miete pro Jahr"},
    {"MIETE_ORT_JAHR_G", "ortsübliche Miete pro Jahr (gewerblich)"},
    {"MIETE_ORT_JAHR_P", "ortsübliche Miete pro Jahr (privat)"},
    {"MIETE_ORT_MONAT", "ortsübliche Miete pro Monat"},
    {"MIETE_TAT_JAHR", "tatsächliche Miete pro Jahr"},
    {"MIETE_TAT_JAHR_G", "tatsächliche Miete pro Jahr (gewerblich)"},
    {"MIETE_TAT_JAHR_P", "tatsächliche Miete pro Jahr (privat)"},
    {"MIETE_TAT_MONAT", "tatsächliche Miete pro Monat"},
    {"FLAECHE_MEH_G", "Nutzfläche der Mieteinheiten (gewerblich)"},
    {"FLAECHE_MEH_P", "Wohnfläche der Mieteinheiten (privat)"},
    {"FLAECHE_MIETEINHEITEN", "Wohn-/Nutzfläche der Mieteinheiten"},
    {"GEBAEUDEWERT", "Sachwert der Gebäude"},
    {"BWK_WERT", "Bewirtschaftungskosten pro Jahr"},
}};

QString Sachwertsummen_Abfrage(const QString &Weitere)
{
    QStringList summen;
    for (const Sachwertsumme &s : kSachwertsummen)
        summen << QStringLiteral("SUM(%1)").arg(QLatin1String(s.spalte));
    // Further columns follow the sums, so they start at index 13 and leave the indices of the sums
    // alone.
    if (!Weitere.isEmpty())
        summen << Weitere;
    return QStringLiteral("SELECT ") + summen.join(QStringLiteral(", "))
           + QStringLiteral(" FROM GEBAEUDE WHERE ID_VERTRAGSDATEN=:ID");
}

QStringList Sachwertsummen_Uebernehmen(fb::Statement &Summen, int Vertrag, data::DataSet &Sachwert,
                                       const QSet<QString> &Neu_Aufbauen)
{
    Summen.param(QStringLiteral("ID")).setValue(Vertrag);
    Summen.execute();
    QStringList belassen;
    try {
        belassen = Sachwertsummen_Uebernehmen(std::as_const(Summen), Sachwert, Neu_Aufbauen);
    } catch (...) {
        // Closed on this way out too, so that no cursor stays open when writing the row fails.
        Summen.close();
        throw;
    }
    Summen.close();
    return belassen;
}

QStringList Sachwertsummen_Uebernehmen(const fb::Statement &Summen, data::DataSet &Sachwert,
                                       const QSet<QString> &Neu_Aufbauen)
{
    // An empty entry means that no building carries the figure, as SUM is NULL when there is no
    // value to add. A sum of 0 is a value and replaces the stored one.
    std::array<std::optional<double>, kSachwertsummen.size()> summe;
    for (size_t i = 0; i < summe.size(); ++i)
        if (!Summen.eof() && !Summen.isNull(static_cast<int>(i)))
            summe[i] = Summen.asDouble(static_cast<int>(i));
    Edit_DataSet(Sachwert);
    QStringList belassen;
    for (size_t i = 0; i < summe.size(); ++i) {
        const char *spalte = kSachwertsummen[i].spalte;
        // With no sum and 1,200 stored, the 1,200 stays and its title is returned; with the column
        // in Neu_Aufbauen, 0 is written instead.
        if (summe[i] || Neu_Aufbauen.contains(QLatin1String(spalte)))
            F(Sachwert, spalte).setAsFloat(static_cast<double>(Runden(2, summe[i].value_or(0.0))));
        else if (!Ist_Null(Zahl(Sachwert, spalte)))
            belassen << QString::fromUtf8(kSachwertsummen[i].titel);
    }
    return belassen;
}

namespace {

bool sws_Darf(const abgeleitet::Leser &w, const char *spalte)
{
    return abgeleitet::Berechenbar("SACHWERT", spalte, w);
}

} // namespace

void Sachwert_Zeitwerte(data::DataSet &Sachwert, const abgeleitet::Leser &w, double Besonderheiten)
{
    data::DataSet &s = Sachwert;
    // Each step reads what the one before it wrote: buildings of 250,000 and outdoor facilities of
    // 10,000 give ZEITWERT 260,000, land of 90,000 gives ZWSUMME1 350,000 and Besonderheiten of
    // -5,000 give WERT 345,000. A step that is not allowed leaves the stored figure, and the next
    // one goes on from that.
    Edit_DataSet(s);
    if (sws_Darf(w, "ZEITWERT"))
        F(s, "ZEITWERT").setAsFloat(Zahl(s, "GEBAEUDEWERT") + Zahl(s, "AAN_WERT"));
    // the plot has its land value; its buildings may carry none
    if (sws_Darf(w, "ZWSUMME1"))
        F(s, "ZWSUMME1").setAsFloat(Zahl(s, "ZEITWERT") + w.Zahl("UNBEBAURLAND", "BODENWERT"));
    if (sws_Darf(w, "WERT"))
        F(s, "WERT").setAsFloat(Zahl(s, "ZWSUMME1") + Besonderheiten);
    // three significant digits from 1,000 on, as the entry window rounds
    if (sws_Darf(w, "WERT_RD"))
        F(s, "WERT_RD").setAsFloat(TDM_Gebaeude::Runde_Drei_Stellen(Zahl(s, "WERT")));
}

std::optional<double> Sachwert_Reinertrag(data::DataSet &Sachwert, const abgeleitet::Leser &w)
{
    data::DataSet &s = Sachwert;
    if (!sws_Darf(w, "REINERTRAG"))
        return std::nullopt;
    Edit_DataSet(s);
    const double reinertrag = Zahl(s, "MIETE_ORT_JAHR") - Zahl(s, "BWK_WERT");
    F(s, "REINERTRAG").setAsFloat(reinertrag);
    return reinertrag;
}

void Sachwert_Quotient(data::DataSet &Sachwert, const abgeleitet::Leser &w, const char *Ziel, long double Zaehler,
                       const char *Nenner)
{
    const double nenner = Zahl(Sachwert, Nenner);
    // Tested before the row goes into edit state, so a refused ratio changes nothing. The quotient
    // is not rounded: 300,000 over 24,000 gives 12.5.
    if (!sws_Darf(w, Ziel) || Ist_Null(nenner))
        return;
    Edit_DataSet(Sachwert);
    F(Sachwert, Ziel).setAsFloat(static_cast<double>(Zaehler / nenner));
}

void Sachwert_Setzen(data::DataSet &Sachwert, const abgeleitet::Leser &w, const char *Ziel, double Wert)
{
    if (!sws_Darf(w, Ziel))
        return;
    Edit_DataSet(Sachwert);
    F(Sachwert, Ziel).setAsFloat(Wert);
}

} // namespace qz::buildings
