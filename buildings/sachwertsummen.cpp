#include "buildings/sachwertsummen.h"

#include "buildings/gebaeudefelder.h"
#include "core/calcrout.h"
#include "core/db_utils.h"
#include "platform/firebird/statement.h"

#include <optional>

namespace qz::buildings {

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

QString Sachwertsummen_Abfrage()
{
    QStringList summen;
    for (const Sachwertsumme &s : kSachwertsummen)
        summen << QStringLiteral("SUM(%1)").arg(QLatin1String(s.spalte));
    return QStringLiteral("SELECT ") + summen.join(QStringLiteral(", "))
           + QStringLiteral(" FROM GEBAEUDE WHERE ID_VERTRAGSDATEN=:ID");
}

QStringList Sachwertsummen_Uebernehmen(fb::Statement &Summen, int Vertrag, data::DataSet &Sachwert,
                                       const QSet<QString> &Neu_Aufbauen)
{
    Summen.param(QStringLiteral("ID")).setValue(Vertrag);
    Summen.execute();
    std::array<std::optional<double>, kSachwertsummen.size()> summe;
    for (size_t i = 0; i < summe.size(); ++i)
        if (!Summen.eof() && !Summen.isNull(static_cast<int>(i)))
            summe[i] = Summen.asDouble(static_cast<int>(i));
    Summen.close();
    Edit_DataSet(Sachwert);
    QStringList belassen;
    for (size_t i = 0; i < summe.size(); ++i) {
        const char *spalte = kSachwertsummen[i].spalte;
        if (summe[i] || Neu_Aufbauen.contains(QLatin1String(spalte)))
            F(Sachwert, spalte).setAsFloat(static_cast<double>(Runden(2, summe[i].value_or(0.0))));
        else if (!Ist_Null(Zahl(Sachwert, spalte)))
            belassen << QString::fromUtf8(kSachwertsummen[i].titel);
    }
    return belassen;
}

} // namespace qz::buildings
