#pragma once

#include "lookup/tdm_nachschlagelisten.h"
#include "widgets/forms/ui/tform_stddlg.h"

class QLabel;
namespace qz::data {
class DataSource;
class DBNavigator;
class DBTableView;
} // namespace qz::data

// The picker of the place and district searches ("Ort / Gemeinde(teil)",
// "Grundbuchbezirk", "Gemarkungen/Gemarkungsschlüssel"): a yellow note, a
// navigator and a one-column grid over the rows found; the grid's current
// row is the choice when OK is pressed. One class for the four pickers,
// named and captioned by the search that shows it.
class TForm_Nachschlagauswahl : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm_Nachschlagauswahl(qz::data::DataSet &Liste, const TDM_Nachschlagelisten::Gemarkungsauswahl &Auswahl,
                            QWidget *owner = nullptr);

    QLabel *Hinweis;
    qz::data::DBNavigator *Navigator;
    qz::data::DBTableView *Grid;

    // Shows the picker modally; true on OK with the chosen row current.
    static bool Waehlen(qz::data::DataSet &Liste, const TDM_Nachschlagelisten::Gemarkungsauswahl &Auswahl);

private:
    qz::data::DataSource *m_quelle;
};
