/*
 * Provides the dialogs for places and postcodes: a choice among several hits, the entry of a new
 * place, and the editable list. The first and the last work directly on the lookup data module,
 * whose transaction and query the list window opens, commits or rolls back.
 * Ortsdialoge_Einrichten() hangs the two small dialogs into the module as callbacks, so the module
 * can ask the user without knowing the dialog classes.
 */
#include "lookup/ui/tform_plz_ort.h"

#include "core/dialogs.h"
#include "lookup/tdm_nachschlag_allgemein.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/data/ui/dbtableview.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

QLabel *Gelber_Hinweis(QWidget *owner, const QString &text, bool fett)
{
    auto *l = new QLabel(text, owner);
    l->setStyleSheet(QStringLiteral("background-color: #ffffc0; padding: 4px;")
                     + (fett ? QStringLiteral("font-weight: bold;") : QString()));
    return l;
}

} // namespace

// The window title is left to the opener, which also fills ListBox1. Nachschlag must outlive the
// dialog, as both OK and Cancel report to it.
TForm_plz_ort_liste::TForm_plz_ort_liste(TDM_Nachschlag_Allgemein *Nachschlag, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_nachschlag(Nachschlag)
{
    setObjectName(QStringLiteral("Form_plz_ort_liste"));
    Hauptlayout->insertWidget(0, Gelber_Hinweis(this,
                                                QStringLiteral("Zu dem von Ihnen gesuchten Eintrag sind\n"
                                                               "mehrere Datensätze gefunden worden.\n"
                                                               "Bitte wählen Sie das gewünschte Ergeb-\n"
                                                               "nis in der unten angezeigten Liste aus."),
                                                true));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    Hauptlayout->insertWidget(1, ListBox1);
    Button_OK->setEnabled(false);
    connect(ListBox1, &QListWidget::itemClicked, this, [this] { Button_OK->setEnabled(true); });
    // Ends with done() instead of accept(), because accept() would take over the selection a
    // second time.
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] {
        Auswahl_Uebernehmen();
        done(QDialog::Accepted);
    });
}

// Passes the chosen entry to the data module by its text, not by its row, so the module has to
// recognise the entry from that text. Without a selection it shows a message and returns false,
// which keeps the dialog open in accept().
bool TForm_plz_ort_liste::Auswahl_Uebernehmen()
{
    if (!ListBox1->currentItem() || !ListBox1->currentItem()->isSelected()) {
        qz::MessageDlg(
            QStringLiteral("Es wurde noch kein Eintrag aus der Liste gewählt. Bitte treffen Sie zuerst Ihre Auswahl!"),
            qz::MessageType::Confirmation, qz::DialogButton::Ok);
        return false;
    }
    m_nachschlag->Auswahl_Uebernehmen(ListBox1->currentItem()->text());
    return true;
}

void TForm_plz_ort_liste::accept()
{
    if (Auswahl_Uebernehmen())
        TForm_StdDlg::accept();
}

// The module's callback gets no result from the dialog, so the cancellation has to be reported
// here. Escape and the window's close button also arrive in reject().
void TForm_plz_ort_liste::reject()
{
    m_nachschlag->Auswahl_Verwerfen();
    TForm_StdDlg::reject();
}

TForm_Eintrag_OrtsDB::TForm_Eintrag_OrtsDB(QWidget *owner)
    : TForm_StdDlg(owner)
{
    setObjectName(QStringLiteral("Form_Eintrag_OrtsDB"));
    setWindowTitle(QStringLiteral("Eintrag in Ortsdatenbank"));
    auto *form = new QFormLayout;
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // The limit holds for typing and for text set by code: a longer preset is cut to 10 characters
    // here and to 80 in the field below.
    Edit1->setMaxLength(10);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setMaxLength(80);
    form->addRow(QStringLiteral("PLZ"), Edit1);
    form->addRow(QStringLiteral("Ort"), Edit2);
    Hauptlayout->insertLayout(0, form);
    Hauptlayout->insertWidget(1, Gelber_Hinweis(this,
                                                QStringLiteral("Bitte ergänzen Sie ggf. die Ortsangaben (Postleitzahl "
                                                               "oder Ortsname). Bei \nBestätigung mit OK werden die "
                                                               "eingetragenen Angaben in die Ortsdaten-\nbank "
                                                               "übernommen."),
                                                false));
}

// Nachschlag is used at once for the data source, so it must not be null. Navigator and grid share
// DS_PLZListe and thus the current row; the rows appear after Liste_Oeffnen().
TForm_Postleitzahlen::TForm_Postleitzahlen(TDM_Nachschlag_Allgemein *Nachschlag, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_nachschlag(Nachschlag)
{
    setObjectName(QStringLiteral("Form_Postleitzahlen"));
    setWindowTitle(QStringLiteral("Ort-/Postleitzahlenliste"));
    DBNavigator1 = new qz::data::DBNavigator(this);
    DBNavigator1->setDataSource(Nachschlag->DS_PLZListe);
    DBGrid1 = new qz::data::DBTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(Nachschlag->DS_PLZListe);
    DBGrid1->setColumnLayout({{QStringLiteral("POSTLEITZAHL"), 90, QStringLiteral("Postleitzahl")},
                              {QStringLiteral("ORTSNAME"), 300, QStringLiteral("Ortsname")}});
    Hauptlayout->insertWidget(0, DBNavigator1);
    Hauptlayout->insertWidget(1, DBGrid1, 1);
    Bb_Suchen = new QPushButton(QStringLiteral("Ort/Postleitzahl suchen"), Panel_X);
    Bb_Suchen->setObjectName(QStringLiteral("Bb_Suchen"));
    // Buttons in a QDialog are auto-default otherwise, and Enter could then start the search
    // instead of OK.
    Bb_Suchen->setAutoDefault(false);
    // Placed by coordinates within Panel_X, as the button is not added to a layout.
    Bb_Suchen->setGeometry(40, 4, 160, 31);
    connect(Bb_Suchen, &QPushButton::clicked, this, [this] { Bb_SuchenClick(); });
    resize(480, 420);
}

std::function<bool(QWidget *, TDM_Nachschlag_Allgemein &)> TForm_Postleitzahlen::Suchdialog;

// Saves the current edits, ends the transaction and then hands over to the search dialog. Without
// a search hook it only reports that the function is not available and leaves list and transaction
// alone.
void TForm_Postleitzahlen::Bb_SuchenClick()
{
    if (!Suchdialog) {
        qz::Funktion_Nicht_Verfuegbar();
        return;
    }
    Fehler_Anzeigen([this] {
        // The pending row is posted before the commit, so an edit just begun is stored and not
        // lost when the list closes.
        qz::data::Query *q = m_nachschlag->IBQueryPLZListe();
        if (q->isActive() && q->isEditing())
            q->post();
        if (m_nachschlag->IBTransaction_Nachschlag()->isActive())
            m_nachschlag->IBTransaction_Nachschlag()->commit();
        // The list is reopened only if the search returned false and left the query closed. After
        // a successful search, or if the query is open again already, its state stays as the
        // search dialog left it.
        if (!Suchdialog(this, *m_nachschlag) && !q->isActive()) {
            // the commit closed the list: shown again unfiltered
            m_nachschlag->IBTransaction_Nachschlag()->start();
            q->open();
        }
    });
}

// To be called before exec(), since the constructor loads nothing. The order matters: the module
// must be open, then a transaction must run, then the query is opened in it. If Open_Nachschlag()
// fails, the query is not opened here and the caller gets no result telling so.
void TForm_Postleitzahlen::Liste_Oeffnen()
{
    auto warten = qz::Dialogs::current().showWait(QStringLiteral("Ort-/Postleitzahlenliste wird geladen."));
    if (!m_nachschlag->Open_Nachschlag())
        return;
    if (!m_nachschlag->IBTransaction_Nachschlag()->isActive())
        m_nachschlag->IBTransaction_Nachschlag()->start();
    m_nachschlag->IBQueryPLZListe()->open();
}

// Posts the row being edited before the commit, so that OK also stores an edit the user has not
// confirmed in the navigator.
void TForm_Postleitzahlen::accept()
{
    qz::data::Query *q = m_nachschlag->IBQueryPLZListe();
    if (q->isActive() && q->isEditing())
        q->post();
    if (m_nachschlag->IBTransaction_Nachschlag()->isActive())
        m_nachschlag->IBTransaction_Nachschlag()->commit();
    TForm_StdDlg::accept();
}

// Undoes the changes since the last commit. Edits stored by an earlier Bb_SuchenClick() are
// already committed and stay.
void TForm_Postleitzahlen::reject()
{
    if (m_nachschlag->IBTransaction_Nachschlag()->isActive())
        m_nachschlag->IBTransaction_Nachschlag()->rollback();
    TForm_StdDlg::reject();
}

namespace qz::lookup {

void Ortsdialoge_Einrichten(TDM_Nachschlag_Allgemein &Nachschlag)
{
    TDM_Nachschlag_Allgemein *n = &Nachschlag;
    // The callback is stored in the very object n points to, so the pointer is valid as long as
    // the callback's owner exists. The choice comes back through Auswahl_Uebernehmen() or
    // Auswahl_Verwerfen(), which is why the result of exec() is not used.
    Nachschlag.Zeige_Auswahl = [n](const QString &Caption, const QStringList &Eintraege) {
        TForm_plz_ort_liste d(n);
        d.setWindowTitle(Caption);
        d.ListBox1->addItems(Eintraege);
        d.exec();
    };
    // Both arguments serve as presets and as results. They are overwritten after OK only, so a
    // cancelled dialog leaves the caller's values untouched.
    Nachschlag.Zeige_Eintrag_OrtsDB = [](QString &Postleitzahl, QString &Ort) {
        TForm_Eintrag_OrtsDB d;
        d.Edit1->setText(Postleitzahl);
        d.Edit2->setText(Ort);
        if (d.exec() != QDialog::Accepted)
            return false;
        Postleitzahl = d.Edit1->text();
        Ort = d.Edit2->text();
        return true;
    };
}

} // namespace qz::lookup
