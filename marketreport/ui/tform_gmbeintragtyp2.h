#pragma once

#include "marketreport/ui/tform_gmbeintragstatistik.h"

// The editor of a type-2 entry (agricultural land): search and detail
// profile, the outlier bounds of its sub-type, the time series and the table.
class TForm_GMBEintragTyp2 : public TForm_GMBEintragStatistik
{
    Q_OBJECT
public:
    explicit TForm_GMBEintragTyp2(qz::gmb::Editordienste &Dienste, QWidget *owner = nullptr);

protected:
    void Seiten_Einrichten() override;
    bool Beim_Zeigen_Berechnen() const override;
    bool Basisselektion(const QString &Zeilentitel, QStringList &Text) const override;
};
