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

private:
    std::unique_ptr<TGMBErgebnisTabelle> m_tabelle;
};
