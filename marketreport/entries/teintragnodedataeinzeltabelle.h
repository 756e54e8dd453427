#pragma once

#include "marketreport/entries/teintragnodedatastatistik.h"

#include <memory>

class TGMBErgebnisTabelle;

// What the outline entries of types 2 and 3 share: the same stored columns
// (search and detail profile, three outlier bounds, their own number of
// years with its switch) and a single result table.
class TEintragNodeDataEinzeltabelle : public TEintragNodeDataStatistik
{
public:
    ~TEintragNodeDataEinzeltabelle() override;

    void Tabellen_Freigeben() override;

    // The table (created empty on first access).
    TGMBErgebnisTabelle &Get_Tabelle();
    bool Tabelle_Vorhanden() const { return m_tabelle != nullptr; }

protected:
    TEintragNodeDataEinzeltabelle(qz::gmb::Eintragsdienste &Dienste, const QString &Ueberschrift,
                                  const QString &Nummer);

    // Adds the sums of a selection per year to rows 2 to 4 of the table
    // (contracts, area, price).
    void Summen(qz::fb::Transaction &T, const qz::gmb::Profiltext &Selektion, const QStringList &Jahre);

private:
    std::unique_ptr<TGMBErgebnisTabelle> m_tabelle;
};
