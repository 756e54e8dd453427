#pragma once

#include "marketreport/ui/tform_gmbeintragstatistik.h"

// What the editors of the entry types 2 and 3 share: search and detail
// profile, the bounds of the sub-type, the time series and a single page
// with the entry's one table; the page's tab shows the entry's heading, also
// while it is being typed.
class TForm_GMBEintragEinzeltabelle : public TForm_GMBEintragStatistik
{
    Q_OBJECT
public:
    void Eintrag_Anzeigen() override;
    void EditBezeichnungChange() override;

protected:
    // Formname and Seitenname: the object names of the editor and of its page.
    TForm_GMBEintragEinzeltabelle(qz::gmb::Editordienste &Dienste, const QString &Formname, const QString &Seitenname,
                                  QWidget *owner);

    TGMBErgebnisTabelle *Tabelle_Zu_Grid(int Nr) const override;
};
