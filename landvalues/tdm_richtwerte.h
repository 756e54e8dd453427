#pragma once

// The standard land values and reference values of the open contract: the
// mapping lists of standard land values onto the land row and of reference
// values onto the comparison-value row of the central data module, and the
// take-over of a standard land value by zone and key date. A plain helper
// on the central data module, created where it is needed; the central data
// module itself does not know the record classes.

#include <QString>

#include <memory>

class QDate;
class TBrwDbZuordnungsliste;
class TDM_Datenbanken;
class TIrwDbZuordnungsliste;
namespace qz {
struct Dienste;
class Datenbankdienst;
class Vertragssitzung;
} // namespace qz

class TDM_Richtwerte
{
public:
    // On the open contract and the database of the services.
    explicit TDM_Richtwerte(qz::Dienste &Dienste);
    explicit TDM_Richtwerte(TDM_Datenbanken &Datenbanken);

    // The mapping lists (the caller frees them) bound to the land row
    // (standard land value, reference value, base of the land price
    // adjustment) and to the comparison-value row.
    std::unique_ptr<TBrwDbZuordnungsliste> Create_BRW_Zuordnung();
    std::unique_ptr<TBrwDbZuordnungsliste> Create_BR_Zuordnung();
    std::unique_ptr<TBrwDbZuordnungsliste> Create_BP_ANP_Zuordnung();
    std::unique_ptr<TIrwDbZuordnungsliste> Create_IRW_Zuordnung();
    // Takes the standard land value of zone and key date into the land row
    // as standard land value or as reference value and posts it; false with
    // a message for the clerk when the number is blank or there is none.
    bool Set_BRW_aus_Zone_Stichtag(const QString &BRW_Nr, QString &Meldung, const QDate &Stichtag);
    bool Set_BR_aus_Zone_Stichtag(const QString &BRW_Nr, QString &Meldung, const QDate &Stichtag);

private:
    qz::Vertragssitzung &m_vertrag;
    qz::Datenbankdienst &m_db;
};
