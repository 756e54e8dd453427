#pragma once

// The master data of the web-edition export ("QuendraWeb Stammdaten"): the
// committee's key and name in the web edition, defaults of fields a contract
// leaves empty, the folder of the key tables and the decimals of exported
// numbers. One row of the settings group "ZKPS_STAMMDATEN" per control,
// keyed by the control's name; stored only when the dialog closes with OK.

#include "widgets/forms/ui/tform_stddlg.h"

#include <QList>

class QComboBox;
class QLineEdit;
class QWidget;

namespace qz {
class Datenbankdienst;
}

class TForm_Stammdaten_ZKPS_Export : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm_Stammdaten_ZKPS_Export(QWidget *owner, qz::Datenbankdienst &datenbank);

    void FormCreate() override;
    // Stores the values after OK; an error is shown, the dialog closes
    // anyway.
    void FormClose();

    // The controls in the order of the dialog (QLineEdit or QComboBox),
    // named by their key.
    QList<QWidget *> Felder;
    QWidget *Feld(const QString &schluessel) const;

    void done(int ergebnis) override;

private:
    void Laden();
    void Speichern();

    qz::Datenbankdienst &m_db;
};
