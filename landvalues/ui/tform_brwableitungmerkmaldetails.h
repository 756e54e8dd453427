#pragma once

// The per-sale values of one characteristic of a zone in step 2 of the
// derivation, outliers marked, with the mean and sigma of the row. Reads
// only.

#include "widgets/forms/ui/tform_stddlg.h"

class QLabel;
class QTreeWidget;
class TDM_Datenbanken;

namespace qz::brw {
class TMittelwertNodeData;
}

class TForm_BRWAbleitungMerkmalDetails : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_BRWAbleitungMerkmalDetails(TDM_Datenbanken &Datenbanken, QWidget *owner = nullptr);

    void Setze_Merkmal(qz::brw::TMittelwertNodeData *Merkmal);
    // Raises "Es wurde noch kein Merkmal eingetragen, für das Details
    // angezeigt werden sollen." when none was set.
    qz::brw::TMittelwertNodeData &Get_Merkmal() const;
    // Checks, fills and shows the dialog modally.
    int Zeigen();
    // What the button of a characteristic row in the step-2 tree opens:
    // the dialog for the node and its zone row, shown modally and freed.
    static void Zeige_Details(QWidget *owner, TDM_Datenbanken &Datenbanken, qz::brw::TMittelwertNodeData &Merkmal,
                              int ID_BRWAbleitung);
    void Lade_Details();
    void Zeige_Mittelwert(const QString &Text);
    void Zeige_Sigma(const QString &Text);

    bool Merkmal_gesetzt = false;
    int ID_BRWAbleitung = 0;

    QLabel *LabelMittelwert1;
    QLabel *LabelMittelwert2;
    QLabel *LabelSigma1;
    QLabel *LabelSigma2;
    QTreeWidget *VirtualStringTreeSchritt1;

protected:
    void FormShow() override;

private:
    void Einrichten();
    TDM_Datenbanken &m_dm;
    qz::brw::TMittelwertNodeData *m_merkmal = nullptr;
};
