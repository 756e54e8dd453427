#pragma once

#include "cadastre/ui/tform_alb_liste.h"

// "ALB Daten übernehmen": the parcels (district or, in key mode, district
// key, Flur, parcel number) to look up in the ALB source.
class TForm_ALB_Flurstuecksliste : public TForm_ALB_Liste
{
    Q_OBJECT
public:
    TForm_ALB_Flurstuecksliste(QWidget *owner, TDM_ALB_ODBC &Modul, qz::Dienste &Dienste);

    QStringList Auswahlliste() const override;
    int Suche_Zeigen() override;
    void Assistent_Zeigen() override;
    bool Schluesselmodus() const;
};
