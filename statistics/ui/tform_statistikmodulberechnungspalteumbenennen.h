#pragma once

#include "widgets/forms/ui/tform_stddlg.h"

class QComboBox;
class QFrame;
class QLineEdit;
class TStatistikmodulBerechnungspalten;

// "Spaltenkürzel umbennen": a new abbreviation for one column.
class TForm_StatistikmodulBerechnungSpalteUmbenennen : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm_StatistikmodulBerechnungSpalteUmbenennen(QWidget *owner, TStatistikmodulBerechnungspalten &matrix);

    QFrame *PanelSpalten;
    QComboBox *cbSpalten;
    QLineEdit *edtKuerzelAlt;
    QLineEdit *edtKuerzelNeu;

    // The column to rename (a matrix index), or -1 to let the user choose.
    void Setze_Spalte(int spalte);
    void FormShow() override;
    void done(int r) override;
    // The new text trimmed, blanks as "_"; another column's abbreviation
    // is refused and the old one restored.
    void Neu_Verlassen();

private:
    void Waehlen(int spalte);

    TStatistikmodulBerechnungspalten &m_matrix;
    int m_spalte = -1;
    bool m_vorgegeben = false;
};
