/*
 * Reads the per-sale values of one characteristic of a derivation by joining the stored step 2
 * rows with the sales data, and returns them as node objects that no longer depend on the query.
 * Without matching rows the vector is empty.
 */
#include "landvalues/ableitung/brwmerkmaldetails.h"

#include "core/tdm_datenbanken.h"
#include "platform/data/field.h"
#include "platform/data/query.h"

namespace qz::brw {

std::vector<TMerkmalNodeData> Lade_Merkmal_Details(TDM_Datenbanken &Datenbanken, int ID_BRWAbleitung,
                                                   TBRWMerkmal Merkmal)
{
    std::unique_ptr<data::Query> q = Datenbanken.Create_SQLQuery();
    q->sql().setLines({QStringLiteral("SELECT"), QStringLiteral("  A.AUSREISSER,"), QStringLiteral("  A.WERT,"),
                       QStringLiteral("  V.REG_JAHR,"), QStringLiteral("  V.REG_NR_STR"), QStringLiteral("FROM"),
                       QStringLiteral("  BRWABLEITUNGSCHRITT2AUSR A,"), QStringLiteral("  VERTRAGSDATEN V"),
                       QStringLiteral("WHERE A.ID_BRWABLEITUNG=:ID"), QStringLiteral("AND A.ART=:ART"),
                       QStringLiteral("AND V.ID=A.ID_VERTRAGSDATEN"),
                       QStringLiteral("ORDER BY V.REG_JAHR, V.REG_NR_STR")});
    // The table holds the code and not the list position: the area has position 2 but code 3, and
    // its position taken as a code would select the location. A characteristic outside the list
    // raises here, before the query is opened.
    q->paramByName(QStringLiteral("ART")).setValue(Get_BRWMerkmalscode(Merkmal));
    q->paramByName(QStringLiteral("ID")).setValue(ID_BRWAbleitung);
    q->open();
    std::vector<TMerkmalNodeData> l;
    for (; !q->eof(); q->next()) {
        TMerkmalNodeData d;
        d.Reg_Nr = kurzerText(q->fieldByName(QStringLiteral("REG_NR_STR")).asString().trimmed());
        d.Reg_Jahr = static_cast<qint16>(q->fieldByName(QStringLiteral("REG_JAHR")).asInteger());
        d.Wert = q->fieldByName(QStringLiteral("WERT")).asString().trimmed();
        d.Ausreisser = q->fieldByName(QStringLiteral("AUSREISSER")).asInteger() != 0;
        l.push_back(d);
    }
    q->close();
    return l;
}

} // namespace qz::brw
