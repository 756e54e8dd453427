#pragma once

// "Excel-Version": which workbook format the example connection of the
// standard land value import names.

#include "widgets/forms/ui/tform_stddlg.h"

class QComboBox;

class TForm_BRW_ODBC_Einstellungen_V : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_BRW_ODBC_Einstellungen_V(QWidget *owner = nullptr);

    // "Bitte auswählen...", "Excel (vor 2007)", "Excel (ab 2007)"
    QComboBox *ComboBox1;
    // 0 nothing chosen, 1 before 2007 (.xls), 2 from 2007 (.xlsx)
    int Gewaehlt() const;
};
