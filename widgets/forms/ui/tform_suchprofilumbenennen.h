#pragma once

#include "widgets/forms/ui/tform_stddlg.h"

class QLineEdit;

// "Suchprofil umbenennen": the old name (grey, not editable) and the new one.
// The search profiles and the statistics module's formulas (under a caption
// of their own) are renamed with it.
class TForm_SuchprofilUmbenennen : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_SuchprofilUmbenennen(QWidget *owner = nullptr);

    QLineEdit *edtAlteBezeichnung;
    QLineEdit *edtNeueBezeichnung;

    void SetAlteBezeichnung(const QString &name);
    QString NeueBezeichnung() const;
    void SetNeueBezeichnung(const QString &name);

    void FormShow() override;
};
