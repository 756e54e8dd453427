#pragma once

#include "statistics/statistik_gmm_saetze.h"
#include "widgets/forms/ui/tform_stddlg.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class TStatistikmodulBerechnungspalten;

// "neue Regressionsanalyse anlegen" / "neue Signifikanzanalyse anlegen":
// the formula of a regression (with the input assistant and the keypad) or
// the dependent column and the columns of a significance analysis. After
// OK the new analysis record (not yet stored) is in Analyse.
class TForm_StatistikGMMNeu : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_StatistikGMMNeu(QWidget *owner = nullptr);

    void Setze_Spalten(TStatistikmodulBerechnungspalten *matrix);
    void Setze_Art(qz::statistics::Analyseart art);
    void Setze_Profil(int profil) { m_profil = profil; }
    // A column not in the list counts as not ticked.
    bool Spalte_ausgewaehlt(int spalte) const;

    qz::statistics::Analyse_Satz Analyse;

    QComboBox *cbLinkeSeite;
    QPlainTextEdit *MemoFormel = nullptr;
    QComboBox *cbSpalten;
    QComboBox *cbFormeln;
    QGroupBox *GroupFormel;
    QGroupBox *GroupSignifikanz;
    QComboBox *cbLinkeSeiteSignifikanz;
    QListWidget *lbSpalten;

    // The checks and the new record; false leaves the dialog open.
    bool Pruefen_und_Anlegen();
    // Inserts text at the caret in place of the selection.
    void Einfuegen(const QString &text);
    // A key of the keypad.
    void Taste(const QString &beschriftung);

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void Listen_Fuellen();

    TStatistikmodulBerechnungspalten *m_matrix = nullptr;
    qz::statistics::Analyseart m_art = qz::statistics::Analyseart::Regression;
    int m_profil = 0;
    std::vector<int> m_linkeSpalten; // matrix column of each left-side entry
    std::vector<int> m_assistentSpalten;
};
