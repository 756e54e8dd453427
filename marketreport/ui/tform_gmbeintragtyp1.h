#pragma once

#include "marketreport/ui/tform_gmbeintragstatistik.h"

class TEintragNodeDataTyp1;

// The editor of a type-1 entry: its search profile, the time series and the
// three tables of count, area and value.
class TForm_GMBEintragTyp1 : public TForm_GMBEintragStatistik
{
    Q_OBJECT
public:
    explicit TForm_GMBEintragTyp1(qz::gmb::Editordienste &Dienste, QWidget *owner = nullptr);

    TEintragNodeDataTyp1 *Typ1() const;

protected:
    TGMBErgebnisTabelle *Tabelle_Zu_Grid(int Nr) const override;
    void Seiten_Einrichten() override;
    // the page tells the cell's selection which table it counts in
    int Seitennummer(int Nr) const override { return Nr; }
};
