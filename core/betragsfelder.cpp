#include "core/betragsfelder.h"

#include "core/db_utils.h"
#include "platform/data/dataset.h"

#include <QSet>
#include <QString>

namespace {

// by column name: the same name holds euros in every table that has it
constexpr const char *kBetraege[] = {
    // contract and land row
    "ANGP_KP_BERECHNET",
    "ANP_ERSCHL",
    "ANP_KANALBAU",
    "ANP_NATURSCHUTZ",
    "ANP_SONST1_WERT",
    "ANP_SONST2_WERT",
    "ANP_STR_AUSBAU",
    "ANP_ZUSCHLAEGE",
    "BODENWERT",
    "BP_ANP_BASIS_BRW",
    "BP_ANP_BASIS_BRW_BEITRAEGE",
    "BP_ANP_BRW_BAFREI",
    "BP_ANP_KAUFPREIS_BAFREI",
    "BRW_BAFREI",
    "BRW_NICHTENTHBEITR",
    "BRW_WERT",
    "BR_NICHTENTHBEITR",
    "BR_WERT",
    "BW_ANP_LZK_WERT",
    "BW_BA_ZUST_FREI",
    "KAUFPREIS",
    "KAUFPREIS_ANGEPASST",
    "KAUFPREIS_ANGEPASST_10",
    "KAUFPREIS_BEREINIGT",
    "KAUFPREIS_BEREINIGT_QM",
    "KAUFPREIS_QM",
    "SUMME_BESONDERHEITEN",
    // hereditary building right
    "ERBBAUZINS",
    "ERBBAUZINS_GEZAHLT",
    "ERBBAUZINS_GEZAHLT_QM",
    "ERBBAUZINS_URSPRUNG",
    "GEBAEUDEENTSCHAEDIGUNG",
    // comparison value, land features, outdoor facilities, parts
    "ANGEP_KP",
    "ANGEPKP_IRW",
    "VERGLEICHSGROESSE_WERT",
    "WERT",
    "WERT_QM",
    // buildings and the cost approach's summary
    "AAN_WERT",
    "AWM_WERT",
    "BBW_WERT",
    "BBZ_WERT",
    "BEW_WERT",
    "BEZ_WERT",
    "BNK_WERT",
    "GEBAEUDEWERT",
    "HERSTELLUNGSWERT",
    "HERSTELLUNGSWERT_IBNK",
    "HERSTELLUNGSWERT_OBNK",
    "REINERTRAG",
    "WERT_RD",
    "ZEITWERT",
    "ZWSUMME1",
    // rents and operating costs
    "BWK_WERT",
    "BWK_WERT_QM",
    "MIETE_ORT_GES",
    "MIETE_ORT_JAHR",
    "MIETE_ORT_JAHR_G",
    "MIETE_ORT_JAHR_P",
    "MIETE_ORT_MONAT",
    "MIETE_ORT_QM",
    "MIETE_TAT_GES",
    "MIETE_TAT_JAHR",
    "MIETE_TAT_JAHR_G",
    "MIETE_TAT_JAHR_P",
    "MIETE_TAT_MONAT",
    "MIETE_TAT_QM",
    // condominium
    "BESBAUT_WERT",
    "BESEINR_WERT",
    "INVENTAR_WERT",
    "KAUFPREIS_ABS",
    "REL_KAUFPREIS",
    "SONDERNUTZUNG_WERT",
    "SOUM_WERT",
    "STELLPLAETZE_WERT",
};

} // namespace

bool Ist_Betragsfeld(QStringView Feldname)
{
    // (asked for every number field of a contract's rows at every opening)
    static const QSet<QString> betraege = [] {
        QSet<QString> namen;
        for (const char *b : kBetraege)
            namen.insert(QString::fromLatin1(b).toUpper());
        return namen;
    }();
    return betraege.contains(Feldname.toString().toUpper());
}

void Set_Betragsformate(qz::data::DataSet &DataSet)
{
    for (int i = 0; i < DataSet.fieldCount(); ++i) {
        const qz::data::Field &f = DataSet.fieldAt(i);
        if (f.isFloat() && f.displayFormat().isEmpty() && Ist_Betragsfeld(f.fieldName()))
            Set_Format_Betrag(DataSet, f.fieldName());
    }
}
