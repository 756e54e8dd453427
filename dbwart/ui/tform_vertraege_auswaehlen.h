#pragma once

// "Plausibilitätsprüfungen Auswählen": the tick list of the rules to
// export or import. The first column ticks DRUCKFLAG (a click on its title
// inverts every tick); name and description are shown.

#include "dbwart/ui/tform_stddlg.h"

class QTableWidget;

namespace qz::data {
class DataSet;
}

namespace qz::dbwart {

class TForm_Vertraege_Auswaehlen : public TForm_StdDlg
{
    Q_OBJECT
public:
    // The tick list and the title of its first column ("Exportieren" or
    // "Importieren").
    TForm_Vertraege_Auswaehlen(data::DataSet &liste, const QString &spaltentitel, QWidget *owner = nullptr);

    void CheckDBGrid1TitleClick(int spalte);

    QTableWidget *CheckDBGrid1;

protected:
    void done(int r) override;

private:
    void fuellen();
    void zurueckschreiben();
    data::DataSet &m_liste;
};

} // namespace qz::dbwart
