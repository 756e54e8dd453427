#pragma once

// "Diagrammgruppe": name, point symbol, colour and the "Ausgabe" flag of
// the current row of an open diagram grouping, which the caller has put
// into insert or edit state. OK posts the row; whatever is not posted when
// the dialog closes is cancelled.

#include "widgets/forms/ui/tform_stddlg.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
namespace qz::data {
class DataSet;
}

class TForm_Diagrammgruppe : public TForm_StdDlg
{
    Q_OBJECT
public:
    void accept() override;
    explicit TForm_Diagrammgruppe(qz::data::DataSet &Gruppe, QWidget *owner = nullptr);

    QLineEdit *DBEdit1;
    QComboBox *DBLookupComboBox1;
    QComboBox *ColorBox1;
    QCheckBox *DBCheckBox1;

protected:
    void showEvent(QShowEvent *e) override;
    void done(int r) override;

private:
    qz::data::DataSet &m_gruppe;
    bool m_gezeigt = false;
};
