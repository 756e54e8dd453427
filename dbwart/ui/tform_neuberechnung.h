#pragma once

// "Vertrag neu berechnen": the central default options of the main
// program's recalculation of contracts (settings group "NEUBERECHNUNG").

#include "dbwart/ui/tform_stddlg.h"

class QCheckBox;

namespace qz::fb {
class Database;
}

namespace qz::dbwart {

class TForm_Neuberechnung : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_Neuberechnung(fb::Database &db, QWidget *owner = nullptr);

    void FormShow();
    void Button_OKClick();

    QCheckBox *CB_Aktivieren, *CB_GND, *CB_NHK, *CB_BWK, *CB_FBJ;

private:
    QCheckBox *haken(const char *kuerzel) const;
    fb::Database &m_db;
};

} // namespace qz::dbwart
