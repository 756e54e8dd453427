#pragma once

#include "dataanalysis/tdm_excel.h"
#include "widgets/forms/ui/tform_stddlg.h"

#include <QList>

class QLineEdit;
class QTableWidget;

// "Spalten hinzufügen": the catalogue fields of a group that the profile
// lacks; OK gives the chosen rows (the current one when none is selected)
// in the order they were selected.
class TForm_Datenanalyse_Felder : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm_Datenanalyse_Felder(const QString &Gruppenbeschreibung, const QList<qz::dataanalysis::Excel_Feld> &Katalog,
                              QWidget *owner = nullptr);

    QLineEdit *DBEdit_Gruppe;
    QTableWidget *DBGrid_Felder;
    TQZBitBtn *Button_Alle;

    void FormShow() override;
    QList<qz::dataanalysis::Excel_Feld> Auswahl() const;

private:
    QList<qz::dataanalysis::Excel_Feld> m_katalog;
};
