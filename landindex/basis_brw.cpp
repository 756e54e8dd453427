/*
 * Looks up the standard land value of a contract's zone at the settings' key date and writes it
 * into the contract's land row. The three checks that can fail come before the first write to that
 * row, and each adds its own protocol line. With Dienste and Vorgaben bound, the function fits the
 * callback of the same name in AnpAnBRW_Lauf.
 */
#include "landindex/basis_brw.h"

#include "core/db_utils.h"
#include "core/dienste.h"
#include "core/feldlogikhilfen.h"
#include "landvalues/richtwertstandard.h"
#include "landvalues/tbrwdbzuordnungsliste.h"
#include "landvalues/tbrwfelder.h"
#include "landvalues/tdm_richtwerte.h"
#include "platform/data/dataset.h"
#include "platform/text/dateformat.h"

#include <QDate>

namespace qz::landindex {

bool Uebernehme_Basis_BRW(qz::Dienste &Dienste, const qz::data::DataSet &Vorgaben, qz::data::DataSet &Land,
                          QStringList &Protokoll)
{
    const QString zone = Land.fieldByName(QStringLiteral("BRW_ZONE")).asString().trimmed();
    if (zone.isEmpty()) {
        Protokoll << QStringLiteral("Keine BRW-Nr. für den Bodenrichtwert erfasst.");
        return false;
    }
    const qz::data::Field &stichtag = Vorgaben.fieldByName(QStringLiteral("BP_ANP_BASIS_BRW_STICHTAG"));
    if (stichtag.isNull()) {
        Protokoll << QStringLiteral("Kein Stichtag für den Basis-BRW erfasst.");
        return false;
    }
    const QDate datum = stichtag.asDate();
    std::unique_ptr<TBrwFelder> felder = Erzeuge_BRW_Felder();
    std::unique_ptr<TBrwDbZuordnungsliste> zuordnung = TDM_Richtwerte(Dienste).Create_BP_ANP_Zuordnung();
    // Makes Land the target of Schreibe_Datensatz below.
    zuordnung->SetDataSet(&Land);
    if (!Lese_BRW_Zone_Stichtag(Dienste.Datenbank, zone, qz::feldlogik::Tageszahl(datum), felder.get())) {
        Protokoll << QStringLiteral("BRW zu Stichtag (%1) und BRW-Nr. (%2) konnte nicht gefunden werden.")
                         .arg(qz::text::dateToStr(datum), zone);
        return false;
    }
    zuordnung->Schreibe_Datensatz(*felder);
    // Writing the base columns posts the row, so it needs edit state again before the fields below
    // are set; the caller does the last post.
    Edit_DataSet(Land);
    Land.fieldByName(QStringLiteral("BP_ANP_BASIS_BRW_ZONE")).setAsString(zone);
    // Takes the key date as the settings hold it, whereas the search used datum, which is cut to
    // the day.
    Land.fieldByName(QStringLiteral("BP_ANP_BASIS_BRW_STICHTAG")).setValue(stichtag.value());
    Land.fieldByName(QStringLiteral("BP_ANP_BASIS_BRW_FLAG")).setValue(1);
    return true;
}

} // namespace qz::landindex
