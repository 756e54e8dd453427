#pragma once

#include "documents/kaufpreisauskunft_land.h"

namespace qz::documents {

// The purchase-price information on built-up property in table form:
// built-up plots ("KP-Auskunft_BebGrdst_...") and residential property or
// part ownership ("KP-Auskunft_WE_..." / "KP-Auskunft_TE_..."), with the
// building cells (areas, measures, years, equipment, rents) and the lists
// of special building parts and of the separate property's installations.
class Kaufpreisauskunft_Bebaut
{
public:
    using Quellen = Kaufpreisauskunft_Land::Quellen;

    static QString Zeile_Beb_Grdst(TDM_Text &text, Kaufpreisauskunft_Zellen::Stand &stand, int dokumentvariante,
                                   const Quellen &q);
    static QString Zeile_Wohnungseigentum(TDM_Text &text, Kaufpreisauskunft_Zellen::Stand &stand, int dokumentvariante,
                                          int objektart, const Quellen &q);
    // The text of a condominium's sub-market code (0 "--", 1 "Erstverkauf
    // (N)", 2 "Erstverkauf (U)", 3 "Weiterverkauf"; other codes "--").
    static QString Teilmarkt_Text(int teilmarkt);

    static QString Erzeuge_RTF_Dokument_Beb_Grdst(TTexterzeugung &t, const Quellen &q, bool einzeldokumente,
                                                  const QString &dialogpfad);
    // objektart 5 (residential property) or 6 (part ownership).
    static QString Erzeuge_RTF_Dokument_Wohnungseigentum(TTexterzeugung &t, const Quellen &q, bool einzeldokumente,
                                                         int objektart, const QString &dialogpfad);
};

} // namespace qz::documents
