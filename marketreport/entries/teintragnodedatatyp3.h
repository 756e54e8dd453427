#pragma once

#include "marketreport/entries/teintragnodedataeinzeltabelle.h"

// An outline entry of type 3, developing land: per registration year the
// sales with their area and price (search profile) and, by sub-type, the
// mean adjusted price per m² (1, 2), also the mean waiting time and risks
// (3, 4), the sums alone (5), or the condominium counts, prices and living
// areas (6) (detail profile for the means, outlier bounds 1 to 3).
class TEintragNodeDataTyp3 : public TEintragNodeDataEinzeltabelle
{
public:
    TEintragNodeDataTyp3(qz::gmb::Eintragsdienste &Dienste, const QString &Ueberschrift, const QString &Nummer);

    int Get_Typ() const override { return 3; }
    Zusatz Zusatztabellen(bool Detail) const override;
    void Berechnen(bool Mit_Wartefenster) override;

private:
    void Summen_Bilden(qz::fb::Transaction &T, const qz::gmb::Profiltext &Selektion, const QStringList &Jahre);
    void Mittel_Anfuegen(qz::fb::Transaction &T, const qz::gmb::Profiltext &Detail, const QStringList &Jahre,
                         bool Wartezeit);
    void Tabelle_WTE(qz::fb::Transaction &T, const qz::gmb::Profiltext &Selektion, const qz::gmb::Profiltext &Detail,
                     const QStringList &Jahre);
};
