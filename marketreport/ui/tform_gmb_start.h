#pragma once

// "Grundstücksmarktbericht" (start): the reports of the database, standard
// reports first; the clerk opens the selected report or makes a new one as
// a copy of it, optionally for one committee code. Standard reports open
// only in master mode (by a double click).

#include "widgets/forms/ui/tform_stddlg.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TDM_Grundstuecksmarktbericht;

namespace qz::data {
class DBNavigator;
class DBTableView;
} // namespace qz::data

class TForm_GMB_Start : public TForm_StdDlg
{
    Q_OBJECT
public:
    // Kennungen_Aktiv: committee codes are on; Standard_Kennung: the
    // committee the user works for by default (a name, may be empty).
    TForm_GMB_Start(QWidget *owner, TDM_Grundstuecksmarktbericht &Modul, bool Kennungen_Aktiv, bool Master,
                    const QString &Standard_Kennung = {});
    ~TForm_GMB_Start() override;

    // 0 nothing chosen, 2 copy the selected report, 3 open it
    int Modus = 0;
    int ID_GMB = -1;

    QString GetBezeichnung() const;
    bool GAAKennungAktiv() const;
    int GetGAAKennung() const;

    // null until the constructor built them: the dialog filters events
    // from its base class's construction on
    qz::data::DBNavigator *DBNavigator1 = nullptr;
    qz::data::DBTableView *DBGrid1 = nullptr;
    QRadioButton *rbOeffnen = nullptr;
    QRadioButton *rbNeu = nullptr;
    QLineEdit *edtBezeichnung = nullptr;
    // the limit of the name, shown as soon as the typed name passes it
    QLabel *lblLaenge = nullptr;
    QCheckBox *CheckBoxGAAKennung = nullptr;
    QLabel *lblGAA1 = nullptr;
    QLabel *lblGAA2 = nullptr;
    QComboBox *cbGAAKennung = nullptr;

    void FormShow() override;
    void Button_OKClick();
    void rbOeffnenClick();
    void CheckBoxGAAKennungClick();
    void DBGrid1DblClick();
    void edtBezeichnungExit();
    void Laenge_Anzeigen();
    void Auswahl_Geaendert();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool Standardbericht() const;
    int Kennung_Des_Berichts() const;

    TDM_Grundstuecksmarktbericht &m_modul;
    bool m_kennungen;
    bool m_master;
    QString m_standardKennung;
    QStringList m_kennungIDs;
    bool m_offen = false;
    // the name proposed for a new report ("Kopie von ..."), as long as it
    // stands unchanged
    QString m_vorschlag;
    bool m_vorschlagGeklickt = false;
};
