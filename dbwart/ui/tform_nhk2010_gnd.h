#pragma once

// "Gesamtnutzungsdauer": the committee's own total useful lives of the NHK
// 2010 model per use group and building kind (N_NHK2010_GND_EIGEN) and the
// choice of the model that applies (GND_MODELL).

#include "dbwart/ui/tform_stddlg.h"

class QRadioButton;
class QTableWidget;

namespace qz::fb {
class Database;
}

namespace qz::dbwart {

class TForm_NHK2010_GND : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_NHK2010_GND(fb::Database &db, QWidget *owner = nullptr);

    void FormCreate();
    // Stores the own values and the model; a failed save of the own values
    // is shown and leaves the dialog open. True when all was stored.
    bool Button_OKClick();

    // Columns: Aktiv (tick), Nutzungsgruppe, Gebäudeart, Individuell,
    // ImmoWertV21; the row's ID in the first cell's user data.
    QTableWidget *CheckDBGrid1;
    QRadioButton *RB_Individuell, *RB_ImmoWertV;

private:
    void speichern();
    fb::Database &m_db;
};

} // namespace qz::dbwart
