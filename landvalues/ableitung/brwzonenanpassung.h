#pragma once

// Writing the step-3 results of one zone: its earlier adjustment rows of
// sales and previous standard land values are deleted and the new ones
// inserted in one transaction, so a failure leaves the zone as it was.

#include "landvalues/ableitung/brwanpassungsfaktoren.h"

#include <optional>

class TDM_Datenbanken;

namespace qz::brw {

// One adjusted sale (ID_VERTRAGSDATEN set) or previous value (STICHTAG set).
struct TAnpassungszeile {
    int ID_Vertragsdaten = 0;
    QDate Stichtag;
    std::optional<double> Wert_Alt;
    std::optional<double> Wert_Neu;
    std::optional<double> Faktor;
    std::optional<double> Erschliessung_Beitrag;
    TFaktorspalten Faktoren;
};

// Replaces the zone's rows of BRWABLEITUNGANPVERTRAG and BRWABLEITUNGANPBRW
// by the given ones; on an error everything of the zone is rolled back and
// the error passes on.
void Speichere_Zonenanpassung(TDM_Datenbanken &Datenbanken, int Zone_ID, const QList<TAnpassungszeile> &Vertraege,
                              const QList<TAnpassungszeile> &Bodenrichtwerte);

} // namespace qz::brw
