/*
 * Lists stored SQL profiles in a grid and shows the row's SQL parts and description in memos bound
 * to the same data source. The edit right passed to the constructor decides in FormShow whether
 * the grid, memos, navigator buttons and data set accept changes; FormShow then opens the module.
 * Closing goes through done, which posts a pending row, takes the chosen ID on OK and lets the
 * module close before the base dialog ends. An OK that cannot be fulfilled returns early and
 * leaves both dialog and data set open.
 */
#include "search/ui/tform_suchprofilesql.h"

#include "core/dialogs.h"
#include "platform/data/clientdataset.h"
#include "platform/data/field.h"
#include "platform/data/types.h"
#include "platform/data/ui/databinding.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/data/ui/dbtableview.h"
#include "search/profiles/tdm_suchprofilesql.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Makes a grey, read-only box for fixed SQL text, at most 60 pixels high; the parent widget owns
// it.
QPlainTextEdit *suchprofilsql_fest(QWidget *eltern, const QString &text)
{
    auto *m = new QPlainTextEdit(text, eltern);
    m->setReadOnly(true);
    m->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #c0c0c0; }"));
    m->setMaximumHeight(60);
    return m;
}

} // namespace

QString TForm_SuchprofileSQL::Meldung_Kein_Profil()
{
    return QStringLiteral("Es existiert kein Suchprofil!\r\nBitte legen Sie ein neues an.");
}

TForm_SuchprofileSQL::TForm_SuchprofileSQL(QWidget *owner, TDM_SuchprofileSQL &Modul, bool Bearbeiten)
    : TForm_StdDlg(owner)
    , m_modul(Modul)
    , m_bearbeiten(Bearbeiten)
{
    setObjectName(QStringLiteral("Form_SuchprofileSQL"));
    setWindowTitle(QStringLiteral("SQL-Suchprofil öffnen"));
    BitBtn_Std_Help->hide();
    auto *flaeche = new QWidget(this);
    auto *layout = new QVBoxLayout(flaeche);
    DBNavigator2 = new qz::data::DBNavigator(flaeche);
    DBNavigator2->setObjectName(QStringLiteral("DBNavigator2"));
    DBNavigator2->setDataSource(Modul.dsSuchprofileSQL);
    DBGrid1 = new qz::data::DBTableView(flaeche);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(Modul.dsSuchprofileSQL);
    Label2 = new QLabel(QStringLiteral("Beschreibung"), flaeche);
    DBMemo3 = new QPlainTextEdit(flaeche);
    DBMemo3->setObjectName(QStringLiteral("DBMemo3"));
    Label1 = new QLabel(QStringLiteral(" SQL-Anweisung "), flaeche);
    // The fixed boxes alternate with the editable memos, so read from top to bottom they form one
    // statement: select and tables, SQL_FROM, the join condition, SQL_WHERE.
    Memo1 = suchprofilsql_fest(flaeche, QStringLiteral("select * from\n N_GUTACHTERAUSSCHUSSKENNUNG,\n VERTRAGSDATEN"));
    DBMemo1 = new QPlainTextEdit(flaeche);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    Memo2 = suchprofilsql_fest(
        flaeche, QStringLiteral("where N_GUTACHTERAUSSCHUSSKENNUNG.ID=VERTRAGSDATEN.GUTACHTERAUSSCHUSSKENNUNG"));
    DBMemo2 = new QPlainTextEdit(flaeche);
    DBMemo2->setObjectName(QStringLiteral("DBMemo2"));
    qz::data::DataBinding::bind(DBMemo1, Modul.dsSuchprofileSQL, QStringLiteral("SQL_FROM"));
    qz::data::DataBinding::bind(DBMemo2, Modul.dsSuchprofileSQL, QStringLiteral("SQL_WHERE"));
    qz::data::DataBinding::bind(DBMemo3, Modul.dsSuchprofileSQL, QStringLiteral("BESCHREIBUNG"));
    layout->addWidget(DBNavigator2);
    // The grid alone has a stretch factor, so it takes the spare height when the dialog grows.
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(Label2);
    layout->addWidget(DBMemo3);
    layout->addWidget(Label1);
    layout->addWidget(Memo1);
    layout->addWidget(DBMemo1);
    layout->addWidget(Memo2);
    layout->addWidget(DBMemo2);
    Hauptlayout->insertWidget(0, flaeche, 1);
    resize(640, 620);
}

void TForm_SuchprofileSQL::FormShow()
{
    TForm_StdDlg::FormShow();
    using N = qz::data::DBNavigator;
    // Moving through the rows stays possible without the edit right; just the four buttons that
    // change data disappear.
    for (auto b : {N::Insert, N::Delete, N::Post, N::Cancel})
        DBNavigator2->button(b)->setVisible(m_bearbeiten);
    DBGrid1->setEditTriggers(m_bearbeiten ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
    const QString farbe = m_bearbeiten ? QStringLiteral("white") : QStringLiteral("#f0f0f0");
    DBGrid1->setStyleSheet(QStringLiteral("QTableView { background: %1; }").arg(farbe));
    for (QPlainTextEdit *m : {DBMemo1, DBMemo2, DBMemo3}) {
        m->setReadOnly(!m_bearbeiten);
        m->setStyleSheet(QStringLiteral("QPlainTextEdit { background: %1; }").arg(farbe));
    }
    // without the right the list itself refuses every change
    m_modul.cdsSuchprofileSQL().setReadOnly(!m_bearbeiten);
    m_modul.Oeffnen();
    // Set again after opening, so that the memos end up in this state whatever happened to them
    // while the data set opened.
    for (QPlainTextEdit *m : {DBMemo1, DBMemo2, DBMemo3})
        m->setReadOnly(!m_bearbeiten);
    DBGrid1->setColumnLayout({{QStringLiteral("BEZEICHNUNG"), 300, QStringLiteral("Bezeichnung"), true}});
}

// Runs for OK and Cancel alike. A row still in edit is posted in both cases, so Cancel does not
// discard what was typed into a row that can be stored.
void TForm_SuchprofileSQL::done(int r)
{
    qz::data::ClientDataSet &cds = m_modul.cdsSuchprofileSQL();
    const bool ok = r == static_cast<int>(qz::ModalResult::Ok);
    if (cds.isActive() && cds.isEditing()) {
        try {
            cds.post();
        } catch (const qz::data::Abort &) {
            // a row without name is not stored; OK leaves the dialog open to name it
            if (ok)
                return;
            // On Cancel the refused row is dropped, so the module closes without a pending edit.
            cds.cancel();
        }
    }
    if (ok) {
        // With no row there is nothing to choose: OK shows the message and the dialog stays open,
        // while Cancel skips this check.
        if (!cds.isActive() || cds.isEmpty()) {
            qz::MessageDlg(Meldung_Kein_Profil(), qz::MessageType::Information, qz::DialogButton::Ok);
            return;
        }
        // Read before Schliessen, while the data set is still active and positioned on the chosen
        // row. After Cancel Profil_ID keeps its previous value, initially -1.
        Profil_ID = cds.fieldByName(QStringLiteral("ID")).asInteger();
    }
    // the changes are written whichever way the dialog closes
    m_modul.Schliessen();
    TForm_StdDlg::done(r);
}
