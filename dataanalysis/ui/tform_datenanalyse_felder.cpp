/*
 * Shows a list of fields for marking several at once and hands the chosen records back; it writes
 * nothing itself. The grid rows match m_katalog by index, and Auswahl relies on this to turn rows
 * into records, so sorting or removing rows in the grid alone would return the wrong fields. The
 * caller reads Auswahl after the dialog has been accepted.
 */
#include "dataanalysis/ui/tform_datenanalyse_felder.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

using qz::dataanalysis::Excel_Feld;

// Keeps its own list of the fields, since Auswahl needs the full records and the grid holds just
// their two titles.
TForm_Datenanalyse_Felder::TForm_Datenanalyse_Felder(const QString &Gruppenbeschreibung,
                                                     const QList<Excel_Feld> &Katalog, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_katalog(Katalog)
{
    setObjectName(QStringLiteral("Form_Datenanalyse_Felder"));
    setWindowTitle(QStringLiteral("Spalten hinzufügen"));
    setProperty("HelpContext", 801200);
    auto *kopf = new QHBoxLayout;
    DBEdit_Gruppe = new QLineEdit(Gruppenbeschreibung, this);
    DBEdit_Gruppe->setObjectName(QStringLiteral("DBEdit_Gruppe"));
    DBEdit_Gruppe->setReadOnly(true);
    kopf->addWidget(new QLabel(QStringLiteral("Spalten aus Gruppe"), this));
    kopf->addWidget(DBEdit_Gruppe, 1);
    kopf->addWidget(new QLabel(QStringLiteral("hinzufügen."), this));
    auto *hinweis = new QLabel(
        QStringLiteral("Bitte wählen Sie die Spalten aus, die dem aktuellen Profil hinzugefügt werden sollen."), this);
    hinweis->setObjectName(QStringLiteral("Panel_Hinweis"));
    hinweis->setWordWrap(true);
    hinweis->setStyleSheet(QStringLiteral("background: #ffff80; padding: 4px;"));
    DBGrid_Felder = new QTableWidget(int(Katalog.size()), 2, this);
    DBGrid_Felder->setObjectName(QStringLiteral("DBGrid_Felder"));
    DBGrid_Felder->setHorizontalHeaderLabels({QStringLiteral("Feldbezeichnung"), QStringLiteral("Spaltenüberschrift")});
    DBGrid_Felder->setSelectionBehavior(QAbstractItemView::SelectRows);
    // In this mode each click switches a row on or off without Ctrl, and earlier choices stay
    // marked.
    DBGrid_Felder->setSelectionMode(QAbstractItemView::MultiSelection);
    // Titles are for reading here; a heading is changed in the settings dialog after the field was
    // added.
    DBGrid_Felder->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid_Felder->horizontalHeader()->setStretchLastSection(true);
    DBGrid_Felder->verticalHeader()->hide();
    for (int i = 0; i < Katalog.size(); ++i) {
        DBGrid_Felder->setItem(i, 0, new QTableWidgetItem(Katalog[i].TITEL_ORIGINAL));
        DBGrid_Felder->setItem(i, 1, new QTableWidgetItem(Katalog[i].TITEL_NEU));
    }
    DBGrid_Felder->setColumnWidth(0, 220);
    Button_Alle = new TQZBitBtn(QStringLiteral("Alle aus&wählen"), Panel_X);
    Button_Alle->setObjectName(QStringLiteral("Button_Alle"));
    Button_Alle->hide();
    auto *v = new QVBoxLayout;
    v->addLayout(kopf);
    v->addWidget(hinweis);
    v->addWidget(DBGrid_Felder, 1);
    Hauptlayout->insertLayout(0, v, 1);
    resize(520, 420);
}

// The focus is set after the base class has run, so the grid has the last word and the keyboard
// works in it at once.
void TForm_Datenanalyse_Felder::FormShow()
{
    TForm_StdDlg::FormShow();
    DBGrid_Felder->setFocus();
}

// Falls back to the current row when nothing is marked, so moving to a field and pressing OK is
// enough.
QList<Excel_Feld> TForm_Datenanalyse_Felder::Auswahl() const
{
    // The list stays empty if no row is marked and none is current (row -1); the caller's loop
    // then adds nothing.
    QList<Excel_Feld> l;
    // in the order the rows were selected
    for (const QModelIndex &i : DBGrid_Felder->selectionModel()->selectedRows())
        l << m_katalog.value(i.row());
    if (l.isEmpty() && DBGrid_Felder->currentRow() >= 0)
        l << m_katalog.value(DBGrid_Felder->currentRow());
    return l;
}
