#pragma once

// "Bodenrichtwert kopieren": the zone and key date of a standard land
// value (read-only) and the new zone and key date of its copy.

#include "widgets/forms/ui/tform_stddlg.h"

class QComboBox;
class QLineEdit;

class TForm_Bodenrichtwert_Kopieren : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_Bodenrichtwert_Kopieren(QWidget *owner = nullptr);

    QLineEdit *Edit_Zone_Alt;
    QLineEdit *Edit_Stichtag_Alt;
    QLineEdit *Edit_Zone_Neu;
    // the key dates at the turn of the year to choose from, or one typed
    QComboBox *CB_Stichtag_Neu;

protected:
    void FormShow() override;
};
