#pragma once

// "Statistiken: Stat. Landesamt Rheinland-Pfalz": the quarterly delivery to
// the state statistics office of Rhineland-Palatinate, building-land prices
// or agricultural land, as a text file of fixed-width records.

#include "officialstats/ui/tform_statistik_rlp.h"

class TForm_Statistik_StatLandesamt_RLP : public TForm_Statistik_RLP
{
    Q_OBJECT
public:
    TForm_Statistik_StatLandesamt_RLP(QWidget *owner, qz::Dienste &dienste, TdmDBXStatistischeLandesaemter &modul);

protected:
    QString Ermittle_Dateiname() const override;
    void Ausgabe_Erstellen(int kennung, QStringList &protokoll) override;
};
