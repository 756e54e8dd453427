#pragma once

#include "marketreport/ui/tform_gmbeintragstatistik.h"

// The editor of a type-3 entry (developing land): search and detail
// profile, the outlier bounds of its sub-type, the time series and the table.
class TForm_GMBEintragTyp3 : public TForm_GMBEintragStatistik
{
    Q_OBJECT
public:
    explicit TForm_GMBEintragTyp3(qz::gmb::Editordienste &Dienste, QWidget *owner = nullptr);

protected:
    void Seiten_Einrichten() override;
    bool Mit_Vorschlag() const override { return false; }
};
