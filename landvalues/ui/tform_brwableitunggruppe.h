#pragma once

// "Gruppe anlegen" / "Gruppe bearbeiten": the name, the new key date and,
// for a new group, the kind of data choice of a derivation group, on the
// current row of the groups' dataset. Showing appends a row (new group)
// or puts the current one into edit state; OK posts it, any other close
// cancels what was not posted.

#include "widgets/forms/ui/tform_stddlg.h"

#include <QDate>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace qz::data {
class DataSet;
}

class TForm_BRWAbleitungGruppe : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_BRWAbleitungGruppe(qz::data::DataSet &Gruppen, QWidget *owner = nullptr);

    // The key dates offered: an empty entry, then 31.12. and 01.01. of each
    // year from the year of tomorrow down to seven years before.
    static QList<QDate> Stichtage(const QDate &Heute);

    bool Neuanlage = false;

    QLineEdit *DBEdit_Bezeichnung;
    QComboBox *DBComboBox_Stichtag;
    QRadioButton *RB_FreieSelektion;
    QRadioButton *RB_GezielteDatenauswahl;
    QLabel *Label_Datenauswahl;
    QWidget *Panel_Auswahl;

protected:
    void FormShow() override;
    void done(int r) override;

private:
    bool Uebernehmen();
    qz::data::DataSet &m_gruppen;
};
