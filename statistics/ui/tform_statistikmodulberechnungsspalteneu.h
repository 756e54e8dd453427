#pragma once

#include "widgets/forms/ui/tform_stddlg.h"

#include <QStringList>

class QComboBox;
class QLineEdit;
class QSpinBox;
class TStatistikmodulBerechnungspalten;

// "berechnete Spalte erstellen": abbreviation, formula (with a keypad, the
// columns and the formula templates to insert) and decimals of a new
// calculation column.
class TForm_StatistikmodulBerechnungsspalteNeu : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm_StatistikmodulBerechnungsspalteNeu(QWidget *owner, const TStatistikmodulBerechnungspalten &matrix);

    QLineEdit *EditKuerzel;
    QLineEdit *EditFormel;
    QSpinBox *seNKMStellen;
    QComboBox *cbFeldauswahl;
    QComboBox *cbFormel;

    QString Get_Kuerzel() const;
    QString Get_Formel() const;
    int Get_Nachkommastellen() const;

    void FormShow() override;
    void done(int r) override;
    // The text in place of the formula's selection, the caret behind it.
    void Einfuegen(const QString &text);
    // A keypad key: functions and "1/" around the selection.
    void Taste(const QString &beschriftung);
    void Kuerzel_Verlassen();

private:
    const TStatistikmodulBerechnungspalten &m_matrix;
    QStringList m_kuerzel; // of the entries of cbFeldauswahl
};
