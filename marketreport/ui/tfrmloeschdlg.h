#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;
class TDM_GmbTextbausteine;

// "Löschen von Vorlagen": the user's own text modules of an entry type and
// sub-type; the chosen ones are deleted after a question each.
class TfrmLoeschDlg : public QDialog
{
    Q_OBJECT
public:
    TfrmLoeschDlg(TDM_GmbTextbausteine &Bausteine, QWidget *parent = nullptr);

    QListWidget *lbVorlagen;
    QPushButton *btnOk;
    QPushButton *btnAbbrechen;

    // Lists the own modules and shows the dialog until "Abbrechen".
    void Zeige(int Typ, int Untertyp);
    void Fuellen();
    // Deletes the chosen modules (one question each) and lists again.
    void btnOkClick();

private:
    TDM_GmbTextbausteine &m_bausteine;
    int m_typ = 0;
    int m_untertyp = 0;
};
