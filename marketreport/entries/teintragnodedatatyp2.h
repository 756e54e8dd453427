#pragma once

#include "marketreport/entries/teintragnodedataeinzeltabelle.h"

// An outline entry of type 2, agricultural land: per registration year the
// number of contracts, area and money turnover (search profile), the mean
// adjusted price per m² and, for sub-types 12 to 15, the mean area and the
// mean soil number of arable land (12, 15) or grassland (13) (detail
// profile, outlier bounds 1 and 2).
class TEintragNodeDataTyp2 : public TEintragNodeDataEinzeltabelle
{
public:
    TEintragNodeDataTyp2(qz::gmb::Eintragsdienste &Dienste, const QString &Ueberschrift, const QString &Nummer);

    int Get_Typ() const override { return 2; }
    Zusatz Zusatztabellen(bool Detail) const override;
    void Berechnen(bool Mit_Wartefenster) override;

    // The search profile's text joined to the uses of the parcels (the
    // soil numbers).
    qz::gmb::Profiltext Selektion_Nutzungen() const;
    // The row captions of a sub-type (rows 2 on) and the caption of cell (1, 1).
    static QStringList Zeilentexte(int Untertyp);
    static QString Eckentext(int Untertyp);

private:
    void Mittelwerte(qz::fb::Transaction &T, const qz::gmb::Profiltext &Selektion, const QStringList &Jahre,
                     bool Flaeche);
    void Bodenzahlen(qz::fb::Transaction &T, const QStringList &Jahre);
};
