#pragma once

#include "core/dienste.h"
#include "widgets/forms/ui/tform_stddlg.h"

#include <QStringList>

class QComboBox;
class QPlainTextEdit;
namespace qz {
class Auswahllisten;
}

// Chooses the expert committee a contract belongs to when committee codes
// are in use: the designations of N_GUTACHTERAUSSCHUSSKENNUNG in a list
// without free input. "&OK" needs a chosen entry.
class TForm_GAAKennung : public TForm_StdDlg
{
    Q_OBJECT
protected:
    qz::Dienste &m_dienste;

public:
    // The codes come from the list of the extendable selection fields (the
    // central data module's when none is given).
    explicit TForm_GAAKennung(qz::Dienste &Dienste, QWidget *owner = nullptr, qz::Auswahllisten *Listen = nullptr);

    QPlainTextEdit *Memo1;
    QComboBox *cbGAAKennung;
    // The IDs of the entries, as text, in the order of the list.
    QStringList Kennung_IDs;

    // Preselects the designation; a designation that is not blank and not
    // in the list raises the error "Gutachterausschuss "…" ist kein
    // gültiger Eintrag in der Tabelle Gutachterausschusskennungen!".
    void Setze_GAA_Kennung(const QString &Bezeichnung);
    // The ID of the chosen code; -1 without a choice.
    int Get_GAA_Kennung() const;

    void FormShow() override;
    void done(int r) override;
};
