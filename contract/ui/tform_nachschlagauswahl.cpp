/*
 * Lets the user pick one row of a dataset that the caller has already filled, in a modal dialog
 * built from the search's own settings. Grid, navigator and caller work on the same dataset
 * through one data source, so nothing is copied out.
 */
#include "contract/ui/tform_nachschlagauswahl.h"

#include "platform/data/dataset.h"
#include "platform/data/datasource.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/data/ui/dbtableview.h"

#include <QLabel>
#include <QVBoxLayout>

TForm_Nachschlagauswahl::TForm_Nachschlagauswahl(qz::data::DataSet &Liste,
                                                 const TDM_Nachschlagelisten::Gemarkungsauswahl &Auswahl,
                                                 QWidget *owner)
    : TForm_StdDlg(owner)
    , m_quelle(new qz::data::DataSource(&Liste, this))
{
    setObjectName(Auswahl.Dialog.mid(1)); // "Form_..." as the class is named without its T
    setWindowTitle(Auswahl.Caption);
    // A context of 0 counts as none and leaves the property as it was.
    if (Auswahl.Hilfekontext)
        setProperty("HelpContext", Auswahl.Hilfekontext);
    Hinweis = new QLabel(Auswahl.Hinweis.join(QLatin1Char('\n')), this);
    Hinweis->setObjectName(QStringLiteral("Hinweis"));
    Hinweis->setStyleSheet(QStringLiteral("background-color: #ffffe1;"));
    Navigator = new qz::data::DBNavigator(this);
    Navigator->setDataSource(m_quelle);
    Grid = new qz::data::DBTableView(this);
    Grid->setObjectName(QStringLiteral("DBGrid1"));
    Grid->setDataSource(m_quelle);
    // one column: the value the search hands back
    for (int i = 0; i < Grid->gridColumnCount(); ++i)
        Grid->setVisibleAt(i, Grid->fieldNameAt(i) == Auswahl.Spalte);
    // Spalte must match a field name exactly; otherwise the loop before has hidden every column
    // and no title is set.
    for (int i = 0; i < Grid->gridColumnCount(); ++i)
        if (Grid->fieldNameAt(i) == Auswahl.Spalte)
            Grid->setTitleAt(i, Auswahl.Spaltentitel);
    Hauptlayout->insertWidget(0, Hinweis);
    Hauptlayout->insertWidget(1, Navigator);
    Hauptlayout->insertWidget(2, Grid, 1);
    resize(420, 320);
}

bool TForm_Nachschlagauswahl::Waehlen(qz::data::DataSet &Liste, const TDM_Nachschlagelisten::Gemarkungsauswahl &Auswahl)
{
    // On cancel the dataset is not moved back to its former row, so a caller has to test the
    // result before reading the current one.
    TForm_Nachschlagauswahl dialog(Liste, Auswahl);
    return dialog.exec() == QDialog::Accepted;
}
