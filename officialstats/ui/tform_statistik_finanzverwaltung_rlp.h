#pragma once

// "Finanzverwaltung Rheinland-Pfalz": the quarterly delivery of purchase
// prices to the finance administration of Rhineland-Palatinate, one file
// per record type F1 to F5. The tax office of the settings, when set, is
// fixed.

#include "officialstats/ui/tform_statistik_rlp.h"

class TForm_Statistik_Finanzverwaltung_RLP : public TForm_Statistik_RLP
{
    Q_OBJECT
public:
    TForm_Statistik_Finanzverwaltung_RLP(QWidget *owner, qz::Dienste &dienste, TdmDBXStatistischeLandesaemter &modul);

    QWidget *pnlFinanzamt;
    QLineEdit *edtFinanzamt;

    void FormShow() override;

protected:
    QString Ermittle_Dateiname() const override;
    void Ausgabe_Erstellen(int kennung, QStringList &protokoll) override;
};
