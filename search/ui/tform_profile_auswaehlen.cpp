/*
 * Shows a pick list of profiles in a grid with a mark column. The caller binds a data source with
 * Binden; a click on a column title then goes to CheckDBGrid1TitleClick, which inverts the marks
 * in the bound data set.
 */
#include "search/ui/tform_profile_auswaehlen.h"

#include "platform/data/datasource.h"
#include "platform/data/ui/dbnavigator.h"
#include "search/profiles/tdm_suchprofile.h"
#include "widgets/controls/tcheckcolumn.h"
#include "widgets/controls/ui/tcheckdbgrid.h"

#include <QHeaderView>
#include <QToolButton>
#include <QVBoxLayout>

TForm_Profile_Auswaehlen::TForm_Profile_Auswaehlen(QWidget *owner)
    : TForm_StdDlg(owner)
{
    setObjectName(QStringLiteral("Form_Profile_Auswaehlen"));
    setWindowTitle(QStringLiteral("Profile Auswählen"));
    setProperty("HelpContext", 201700);
    auto *flaeche = new QWidget(this);
    auto *layout = new QVBoxLayout(flaeche);
    DBNavigator1 = new qz::data::DBNavigator(flaeche);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->browseOnly();
    CheckDBGrid1 = new TCheckDBGrid(flaeche);
    CheckDBGrid1->setObjectName(QStringLiteral("CheckDBGrid1"));
    CheckDBGrid1->AllowAppend = false;
    layout->addWidget(DBNavigator1);
    layout->addWidget(CheckDBGrid1, 1);
    Hauptlayout->insertWidget(0, flaeche, 1);
    // The header reports the logical index, the handler works with the visible position. They
    // differ once columns are moved: logical column 0 dragged to the end of three arrives as 2.
    connect(CheckDBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int logisch) { CheckDBGrid1TitleClick(CheckDBGrid1->horizontalHeader()->visualIndex(logisch)); });
    resize(560, 400);
}

void TForm_Profile_Auswaehlen::Binden(qz::data::DataSource *Quelle, const QString &Titel)
{
    DBNavigator1->setDataSource(Quelle);
    CheckDBGrid1->setDataSource(Quelle);
    CheckDBGrid1->setColumnLayout(
        {{QStringLiteral("DRUCKFLAG"), 59, Titel.isEmpty() ? QStringLiteral("Drucken") : Titel, true},
         {QStringLiteral("BEZEICHNUNG"), 200, QStringLiteral("Bezeichnung"), true},
         {QStringLiteral("BESCHREIBUNG"), 260, QStringLiteral("Beschreibung"), true}});
    // Has to follow setColumnLayout, since column 0 is the mark column only in the layout just
    // set.
    if (TCheckColumn *c = CheckDBGrid1->Columns(0))
        c->Check = true;
}

void TForm_Profile_Auswaehlen::CheckDBGrid1TitleClick(int Spalte)
{
    // The column is recognised by its field name, so the click works wherever the column stands.
    if (CheckDBGrid1->fieldNameAt(Spalte).compare(QLatin1String("DRUCKFLAG"), Qt::CaseInsensitive) != 0)
        return;
    if (qz::data::DataSource *q = CheckDBGrid1->dataSource(); q && q->dataSet())
        TDM_Suchprofile::Druckflag_Umkehren(*q->dataSet());
}
