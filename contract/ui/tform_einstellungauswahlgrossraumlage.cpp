/*
 * Builds the dialog in code and ties each level's navigator and grid to a data source of the
 * lists' data module, which may be absent. FormShow starts the transaction and only then opens the
 * lists for the chosen item. A click on the other item reopens them through Auswahl_Geaendert, and
 * a watch on the application's focus posts the row of a grid that is left. Every way out passes
 * through done, which closes the datasets before it commits or rolls back.
 */
#include "contract/ui/tform_einstellungauswahlgrossraumlage.h"

#include "core/db_utils.h"
#include "core/dialogs.h"
#include "landvalues/tdm_nachschlagelisten_ubbl.h"
#include "platform/data/query.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/data/ui/dbtableview.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// One level: its group, navigator and grid over the level's data source.
void Richte_Ebene_Ein(QGroupBox *gruppe, qz::data::DBNavigator *navigator, qz::data::DBTableView *grid,
                      qz::data::DataSource *quelle)
{
    auto *layout = new QVBoxLayout(gruppe);
    navigator->setDataSource(quelle);
    navigator->setFixedHeight(25);
    // Only the "Ja" button yields true; closing the box in another way counts as a refusal.
    navigator->confirmDelete = [] {
        return qz::MessageDlg(QStringLiteral("Datensatz löschen?"), qz::MessageType::Confirmation,
                              qz::DialogButton::Yes | qz::DialogButton::No)
               == qz::ModalResult::Yes;
    };
    navigator->onError = [](QWidget *, const QString &meldung) {
        qz::MessageDlg(meldung, qz::MessageType::Error, qz::DialogButton::Ok);
    };
    grid->setDataSource(quelle);
    grid->setColumnLayout({{QStringLiteral("BEZ"), 360, QStringLiteral("Bezeichnung")}});
    grid->horizontalHeader()->setStretchLastSection(true);
    // Any key typed on a cell starts editing, so the cell editor, a child of the grid, takes the
    // focus; the focus watch in the constructor allows for that.
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                          | QAbstractItemView::AnyKeyPressed);
    layout->addWidget(navigator);
    layout->addWidget(grid, 1);
}

} // namespace

// A null Listen is allowed: the dialog is still built, the grids get no data source and the later
// steps skip all data access. Nothing is opened here; that waits for FormShow.
TForm_EinstellungAuswahlGrossraumLage::TForm_EinstellungAuswahlGrossraumLage(TDM_Nachschlagelisten_ubbl *Listen,
                                                                             QWidget *owner)
    : TForm_StdDlg(owner)
    , m_listen(Listen)
{
    setObjectName(QStringLiteral("Form_EinstellungAuswahlGrossraumLage"));
    setWindowTitle(QStringLiteral("Auswahlmenüs für großräumige Lage"));
    auto *flaeche = new QWidget(this);
    auto *layout = new QVBoxLayout(flaeche);

    RadioGroup_Auswahl = new QGroupBox(QStringLiteral(" Auswahlmenü für  "), flaeche);
    RadioGroup_Auswahl->setObjectName(QStringLiteral("RadioGroup_Auswahl"));
    auto *radios = new QHBoxLayout(RadioGroup_Auswahl);
    Radio_Quartiercharakter = new QRadioButton(QStringLiteral("Quartiercharakter"), RadioGroup_Auswahl);
    Radio_Siedlungscharakter = new QRadioButton(QStringLiteral("Siedlungscharakter"), RadioGroup_Auswahl);
    auto *knoepfe = new QButtonGroup(this);
    knoepfe->addButton(Radio_Quartiercharakter, 0);
    knoepfe->addButton(Radio_Siedlungscharakter, 1);
    Radio_Quartiercharakter->setChecked(true);
    radios->addWidget(Radio_Quartiercharakter);
    radios->addWidget(Radio_Siedlungscharakter);
    layout->addWidget(RadioGroup_Auswahl);

    GroupBox_Ebene1 = new QGroupBox(QStringLiteral(" Ebene 1 "), flaeche);
    GroupBox_Ebene2 = new QGroupBox(QStringLiteral(" Ebene 2 "), flaeche);
    DBNavigator1 = new qz::data::DBNavigator(GroupBox_Ebene1);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator2 = new qz::data::DBNavigator(GroupBox_Ebene2);
    DBNavigator2->setObjectName(QStringLiteral("DBNavigator2"));
    DBGrid1 = new qz::data::DBTableView(GroupBox_Ebene1);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid2 = new qz::data::DBTableView(GroupBox_Ebene2);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    Richte_Ebene_Ein(GroupBox_Ebene1, DBNavigator1, DBGrid1, Listen ? Listen->dsDoppelauswahl1 : nullptr);
    Richte_Ebene_Ein(GroupBox_Ebene2, DBNavigator2, DBGrid2, Listen ? Listen->dsDoppelauswahl2 : nullptr);
    layout->addWidget(GroupBox_Ebene1, 1);
    layout->addWidget(GroupBox_Ebene2, 1);
    Hauptlayout->insertWidget(0, flaeche, 1);
    resize(440, 520);

    // idClicked answers only to clicks, not to setChecked, which is why Setze_ItemIndex has to
    // call Auswahl_Geaendert itself.
    connect(knoepfe, &QButtonGroup::idClicked, this, [this] { Auswahl_Geaendert(); });
    // Leaving a grid posts its list.
    m_fokus = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *alt, QWidget *neu) {
        // A grid counts as left when the old focus was in it or in a child and the new one is not.
        // Going from DBGrid1 to its own cell editor posts nothing, going on to DBGrid2 posts the
        // first list, and losing the focus altogether (neu is null) posts as well.
        for (qz::data::DBTableView *grid : {DBGrid1, DBGrid2})
            if (alt && (alt == grid || grid->isAncestorOf(alt)) && !(neu && (neu == grid || grid->isAncestorOf(neu))))
                Grid_Verlassen(grid);
    });
}

// Qt would drop the connection only in the QObject destructor, after the child widgets have been
// destroyed, so it is ended by hand.
TForm_EinstellungAuswahlGrossraumLage::~TForm_EinstellungAuswahlGrossraumLage()
{
    // the focus moves while the grids are destroyed: no grid is left then
    disconnect(m_fokus);
}

int TForm_EinstellungAuswahlGrossraumLage::ItemIndex() const
{
    return Radio_Siedlungscharakter->isChecked() ? 1 : 0;
}

// Any index but 1 selects "Quartiercharakter". Before the dialog is visible only the button is
// set, because FormShow opens the matching list later.
void TForm_EinstellungAuswahlGrossraumLage::Setze_ItemIndex(int Index)
{
    (Index == 1 ? Radio_Siedlungscharakter : Radio_Quartiercharakter)->setChecked(true);
    if (isVisible())
        Auswahl_Geaendert();
}

void TForm_EinstellungAuswahlGrossraumLage::FormShow()
{
    TForm_StdDlg::FormShow();
    if (!m_listen)
        return;
    // The transaction has to run before the lists are opened, so that every edit falls into it and
    // done can end it as a whole.
    m_listen->Starte_Transaktion_Doppelauswahl();
    m_listen->OpenDoppelauswahl(ItemIndex() + 2);
}

void TForm_EinstellungAuswahlGrossraumLage::Auswahl_Geaendert()
{
    if (!m_listen)
        return;
    qz::data::Query &oben = *m_listen->IBDataSetDoppelauswahl1;
    const int art = ItemIndex() + 2;
    // Clicking the item that is already chosen keeps the open list and its current row; only a
    // closed list or another kind is loaded. Index 1, for example, asks for kind 3.
    if (!oben.isActive() || oben.paramByName(QStringLiteral("Art")).value().toInt() != art)
        Fehler_Anzeigen([&] { m_listen->OpenDoppelauswahl(art); });
    DBGrid1->setFocus();
}

void TForm_EinstellungAuswahlGrossraumLage::Grid_Verlassen(qz::data::DBTableView *Grid)
{
    // A grid without a data source, as when the dialog was built without lists, has nothing to
    // post.
    qz::data::DataSet *ds = Grid->dataSource() ? Grid->dataSource()->dataSet() : nullptr;
    if (ds)
        Fehler_Anzeigen([ds] { Post_DataSet(*ds); });
}

void TForm_EinstellungAuswahlGrossraumLage::done(int r)
{
    if (m_listen) {
        // Any result other than Ok is treated as Cancel, including Esc and the window's close
        // button.
        const bool ok = r == static_cast<int>(qz::ModalResult::Ok);
        if (ok) {
            // a row that cannot be stored keeps the dialog open
            bool gespeichert = false;
            Fehler_Anzeigen([&] {
                m_listen->CloseDoppelauswahl();
                m_listen->Commit_Doppelauswahl();
                gespeichert = true;
            });
            // The flag is set only after both closing and committing went through. If the commit
            // failed, the lists are already closed and are reopened so that the grids are not
            // empty; if closing failed with the upper list still open, it stays as it is.
            // Returning without the base call keeps the dialog on screen.
            if (!gespeichert) {
                if (!m_listen->IBDataSetDoppelauswahl1->isActive())
                    m_listen->OpenDoppelauswahl(ItemIndex() + 2);
                return;
            }
        } else {
            // what is rolled back need not be posted first
            for (qz::data::Query *ds :
                 {m_listen->IBDataSetDoppelauswahl2.get(), m_listen->IBDataSetDoppelauswahl1.get()})
                if (ds->isEditing())
                    ds->cancel();
            // By now no row is being edited, so closing has no half-finished input to store before
            // the rollback.
            m_listen->CloseDoppelauswahl();
            m_listen->Rollback_Doppelauswahl();
        }
    }
    TForm_StdDlg::done(r);
}
