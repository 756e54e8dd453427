#pragma once

#include "marketreport/ui/tform_gmbeintragstatistik.h"

class TEintragNodeDataTyp4;

// The editor of a type-4 entry: search and detail profile, four outlier
// bounds, the time series and the tables of new buildings and of the
// construction-year groups, one page each.
class TForm_GMBEintragTyp4 : public TForm_GMBEintragStatistik
{
    Q_OBJECT
public:
    explicit TForm_GMBEintragTyp4(qz::gmb::Editordienste &Dienste, QWidget *owner = nullptr);

    TEintragNodeDataTyp4 *Typ4() const;

protected:
    TGMBErgebnisTabelle *Tabelle_Zu_Grid(int Nr) const override;
    void Seiten_Einrichten() override;
    int Seitennummer(int Nr) const override { return Nr; }
    void Seiten_Beschriften() override;
};
