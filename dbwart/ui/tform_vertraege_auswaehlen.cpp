/*
 * Shows the records of a dataset as a table with a tick per row and carries the ticks back into
 * the dataset. fuellen copies the records into rows and zurueckschreiben walks them again in the
 * same order, so row and record are matched by position alone. The dataset belongs to the caller
 * and must outlive the dialog. Its order and its set of records must not change while the table is
 * filled.
 */
#include "dbwart/ui/tform_vertraege_auswaehlen.h"

#include "dbwart/tplausidaten.h"
#include "platform/data/dataset.h"
#include "platform/data/field.h"
#include "platform/data/rowkeeper.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qz::dbwart {

TForm_Vertraege_Auswaehlen::TForm_Vertraege_Auswaehlen(data::DataSet &liste, const QString &spaltentitel,
                                                       QWidget *owner)
    : TForm_StdDlg(owner)
    , CheckDBGrid1(new QTableWidget)
    , m_liste(liste)
{
    setObjectName(QStringLiteral("Form_Vertraege_Auswaehlen"));
    setWindowTitle(QStringLiteral("Plausibilitätsprüfungen Auswählen"));
    setProperty("HelpContext", 201700);
    CheckDBGrid1->setObjectName(QStringLiteral("CheckDBGrid1"));
    CheckDBGrid1->setColumnCount(3);
    CheckDBGrid1->setHorizontalHeaderLabels(
        {spaltentitel, QStringLiteral("Bezeichnung"), QStringLiteral("Beschreibung")});
    CheckDBGrid1->horizontalHeader()->setStretchLastSection(true);
    CheckDBGrid1->verticalHeader()->hide();
    CheckDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Inhalt->addWidget(CheckDBGrid1, 1);
    // Index 0 is Inhalt and index 1 the base's empty stretch; with factors 1 and 0 the table takes
    // the spare height instead of the gap.
    Hauptlayout->setStretch(0, 1);
    Hauptlayout->setStretch(1, 0);
    connect(CheckDBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TForm_Vertraege_Auswaehlen::CheckDBGrid1TitleClick);
    fuellen();
    resize(640, 420);
}

void TForm_Vertraege_Auswaehlen::fuellen()
{
    CheckDBGrid1->setRowCount(0);
    if (!m_liste.isActive())
        return;
    int zeile = 0;
    for (data::Walk walk(m_liste); !m_liste.eof(); m_liste.next(), ++zeile) {
        CheckDBGrid1->insertRow(zeile);
        auto *haken = new QTableWidgetItem;
        // Without the editable flag the cell can be ticked but not typed into.
        haken->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        haken->setCheckState(m_liste.fieldByName(QStringLiteral("DRUCKFLAG")).asInteger() != 0 ? Qt::Checked
                                                                                               : Qt::Unchecked);
        CheckDBGrid1->setItem(zeile, 0, haken);
        auto *bez = new QTableWidgetItem(m_liste.fieldByName(QStringLiteral("BEZ")).asString());
        bez->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        CheckDBGrid1->setItem(zeile, 1, bez);
        auto *beschreibung = new QTableWidgetItem(m_liste.fieldByName(QStringLiteral("BESCHREIBUNG")).asString());
        beschreibung->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        CheckDBGrid1->setItem(zeile, 2, beschreibung);
    }
    CheckDBGrid1->resizeColumnToContents(0);
    CheckDBGrid1->setColumnWidth(1, 200);
    m_liste.first();
}

void TForm_Vertraege_Auswaehlen::zurueckschreiben()
{
    if (!m_liste.isActive())
        return;
    int zeile = 0;
    // The row count is a second bound, so a record without a table row is not touched.
    for (data::Walk walk(m_liste); !m_liste.eof() && zeile < CheckDBGrid1->rowCount(); m_liste.next(), ++zeile) {
        const int flag = CheckDBGrid1->item(zeile, 0)->checkState() == Qt::Checked ? 1 : 0;
        // Records whose flag already matches are not edited or posted. A ticked row with DRUCKFLAG
        // 0 is posted as 1; a ticked row with 1 is skipped.
        if (m_liste.fieldByName(QStringLiteral("DRUCKFLAG")).asInteger() == flag)
            continue;
        m_liste.edit();
        m_liste.fieldByName(QStringLiteral("DRUCKFLAG")).setValue(flag);
        m_liste.post();
    }
    m_liste.first();
}

void TForm_Vertraege_Auswaehlen::CheckDBGrid1TitleClick(int spalte)
{
    if (spalte != 0)
        return;
    // The ticks must be stored first, since the inversion works on the dataset and fuellen
    // rebuilds the rows from it. Otherwise ticks set since the last filling would be lost.
    zurueckschreiben();
    TPlausiDaten::Kehre_Druckflag_Um(m_liste);
    fuellen();
}

// Both accept and reject end here, so the ticks reach the dataset whichever button closes the
// dialog; the caller tells the cases apart by the result.
void TForm_Vertraege_Auswaehlen::done(int r)
{
    zurueckschreiben();
    TForm_StdDlg::done(r);
}

} // namespace qz::dbwart
