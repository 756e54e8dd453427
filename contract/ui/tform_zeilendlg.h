#pragma once

#include "core/dienste.h"
#include "widgets/forms/ui/tform_stddlg.h"

namespace qz::data {
class DataSet;
}

// Base of the dialogs that edit a row of the open contract in place while
// they are shown: "&OK" posts the row, any other close discards what was
// not posted. The open contract and the database are those of the services
// it is handed.
class TForm_ZeilenDlg : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_ZeilenDlg(qz::Dienste &Dienste, QWidget *owner = nullptr)
        : TForm_StdDlg(owner)
        , m_dienste(Dienste)
    { }

protected:
    qz::Dienste &m_dienste;

    // Ends the edit for the result r: with OK the pending input is taken
    // over and the row posted (put into edit state first when asked); a
    // refused post is shown and false comes back, so that the dialog stays
    // open with what was typed. Then unposted changes are cancelled.
    bool Zeile_Beenden(qz::data::DataSet &DataSet, int r, bool Vorher_Bearbeiten);
};
