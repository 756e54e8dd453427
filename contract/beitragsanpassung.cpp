/*
 * Refreshes the contribution sum of the open contract first and then derives the adjusted price
 * from it, so the price rests on the new sum.
 */
#include "contract/beitragsanpassung.h"

#include "core/db_utils.h"
#include "core/dienste.h"
#include "core/feldlogikhilfen.h"
#include "platform/data/query.h"

namespace qz::contract {

using namespace qz::feldlogik;

bool Beitrag_Preis_Sichtbar(int Art)
{
    return Art == 1 || Art == 3 || Art == 4;
}

std::optional<double> Beitrag_Anpassen(Vertragssitzung &dm)
{
    data::Query &v = dm.Menge(qz::Vertragsmenge::Vertragsdaten);
    data::Query &land = dm.Menge(qz::Vertragsmenge::UnbebautesBaureifesLand);
    dm.Rechnen(qz::Vertragsschritt::ANP_Zuschlaege);
    const data::Field &art = F(v, "ART");
    if (art.isNull() || !Beitrag_Preis_Sichtbar(art.asInteger()))
        return std::nullopt;
    // Worked out for a read-only contract too, which gets the value back without storing it: 12.50
    // and 80.00 give 92.50.
    const long double p = Zahl(land, "ANP_ZUSCHLAEGE") + Zahl(v, "BODENWERT_REL_RD");
    if (!dm.Get_Read_Only()) {
        Edit_DataSet(land);
        Setze(F(land, "ANGP_KP_BERECHNET"), p);
    }
    return static_cast<double>(p);
}

} // namespace qz::contract
