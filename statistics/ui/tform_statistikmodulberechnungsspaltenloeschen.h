#pragma once

#include "widgets/forms/ui/tform_stddlg.h"

#include <QList>

class QComboBox;
class TStatistikmodulBerechnungspalten;

// "berechnete Spalte löschen": the calculation column to delete.
class TForm_StatistikmodulBerechnungsspaltenLoeschen : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm_StatistikmodulBerechnungsspaltenLoeschen(QWidget *owner, const TStatistikmodulBerechnungspalten &matrix);

    QComboBox *cbSpalten;

    // The matrix index of the chosen column; -1 when there is none.
    int Gewaehlte_Spalte() const;
    void FormShow() override;

private:
    const TStatistikmodulBerechnungspalten &m_matrix;
    QList<int> m_indizes;
};
