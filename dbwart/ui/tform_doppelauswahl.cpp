/*
 * Lets the user edit two levels of a choice list in two grids as one unit of work. showEvent opens
 * the lists and starts the transaction, leaving a grid posts its row, and done closes the lists
 * before it commits or rolls back. m_offen marks the span between opening and closing, so that the
 * closing steps run once per opening.
 */
#include "dbwart/ui/tform_doppelauswahl.h"

#include "core/db_utils.h"
#include "dbwart/tdoppelauswahl.h"
#include "platform/data/query.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/data/ui/dbtableview.h"

#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QVBoxLayout>

namespace qz::dbwart {

// Binds the grids and navigators to the two data sources; the lists themselves are opened in
// showEvent.
TForm_Doppelauswahl::TForm_Doppelauswahl(TDoppelauswahl &listen, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_listen(listen)
{
    setObjectName(QStringLiteral("Form_Doppelauswahl"));
    setWindowTitle(QStringLiteral("Auswahlmenüs für großräumige Lage"));
    const auto ebene = [this](const QString &titel, data::DataSource *quelle, const char *name) {
        auto *box = new QGroupBox(titel);
        auto *l = new QVBoxLayout(box);
        auto *grid = new data::DBTableView;
        grid->setObjectName(QLatin1String(name));
        grid->setDataSource(quelle);
        grid->horizontalHeader()->setStretchLastSection(true);
        auto *nav = new data::DBNavigator;
        nav->setDataSource(quelle);
        nav->setGrid(grid);
        nav->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        l->addWidget(nav);
        l->addWidget(grid, 1);
        Inhalt->addWidget(box, 1);
        // leaving a level keeps its row
        grid->installEventFilter(this);
        return grid;
    };
    DBGrid1 = ebene(QStringLiteral("Ebene 1"), m_listen.Quelle1(), "DBGrid1");
    DBGrid2 = ebene(QStringLiteral("Ebene 2"), m_listen.Quelle2(), "DBGrid2");
    Hauptlayout->setStretch(0, 1);
    Hauptlayout->setStretch(1, 0);
    resize(480, 520);
}

TForm_Doppelauswahl::~TForm_Doppelauswahl()
{
    // Covers destruction without a preceding done(), which would have cleared m_offen. A failure
    // to close is swallowed because an exception leaving a destructor ends the program, and the
    // rollback still has to follow.
    if (m_offen) {
        try {
            m_listen.CloseDoppelauswahl();
        } catch (...) { }
        m_listen.Rollback();
    }
}

void TForm_Doppelauswahl::showEvent(QShowEvent *e)
{
    TForm_StdDlg::showEvent(e);
    // A further show while the lists are open keeps them and the running transaction.
    if (m_offen)
        return;
    m_offen = m_listen.OpenDoppelauswahl(9);
    for (auto *grid : {DBGrid1, DBGrid2})
        grid->setColumnLayout({{QStringLiteral("BEZ"), 360, QStringLiteral("Bezeichnung")}});
    DBGrid1->setFocus();
    m_listen.Starte_Transaktion();
}

bool TForm_Doppelauswahl::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusOut && m_offen) {
        try {
            Post_DataSet(o == DBGrid1 ? m_listen.Ebene1() : m_listen.Ebene2());
        } catch (const std::exception &) {
            // the row stays in editing; the navigator shows why on the next step
        }
    }
    return TForm_StdDlg::eventFilter(o, e);
}

void TForm_Doppelauswahl::done(int r)
{
    if (m_offen) {
        // Cleared first, so that focus events raised during closing no longer post a row and the
        // destructor does not close the lists a second time.
        m_offen = false;
        m_listen.CloseDoppelauswahl();
        r == QDialog::Accepted ? m_listen.Commit() : m_listen.Rollback();
    }
    TForm_StdDlg::done(r);
}

} // namespace qz::dbwart
