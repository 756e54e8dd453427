/*
 * Asks for a period and lists the register of issued purchase-price information for it in an MDI
 * window. Geschaeftsbuch_Starten drives a run: it closes the previous query, obtains the period
 * through Zeitraum_Erfragen and passes it to Geschaeftsbuch_Suchen, which opens the query and lets
 * FormActivate set the document button by the result. Query, transaction and data source are
 * reached through the data module, so the window has to release them: closeEvent ends the query,
 * the destructor takes back the bindings.
 */
#include "search/ui/tform_kp_auskunft.h"

#include "core/dialogs.h"
#include "core/tdm_datenbanken.h"
#include "platform/data/query.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/data/ui/dbtableview.h"
#include "platform/firebird/transaction.h"
#include "widgets/controls/ui/tbmdateedit.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// --- the period --------------------------------------------------------------------------------

TForm_Suche_KP_Auskunft::TForm_Suche_KP_Auskunft(QWidget *owner)
    : TForm_StdSuchForm(owner)
{
    setObjectName(QStringLiteral("Form_Suche_KP_Auskunft"));
    setWindowTitle(QStringLiteral("Statistiken: Geschäftsbuch : Kaufpreisauskunft"));
    setProperty("HelpContext", 308000);
    BitBtn_Std_Help->setProperty("HelpContext", 308000);
    auto *flaeche = new QWidget(this);
    auto *raster = new QGridLayout(flaeche);
    raster->addWidget(new QLabel(QStringLiteral("Zeitraum:"), flaeche), 0, 0);
    raster->addWidget(new QLabel(QStringLiteral("von"), flaeche), 0, 1);
    Ed_Von = new TBmDateEdit(flaeche);
    Ed_Von->setObjectName(QStringLiteral("Ed_Von"));
    raster->addWidget(Ed_Von, 0, 2);
    raster->addWidget(new QLabel(QStringLiteral("bis"), flaeche), 0, 3);
    ED_Bis = new TBmDateEdit(flaeche);
    ED_Bis->setObjectName(QStringLiteral("ED_Bis"));
    raster->addWidget(ED_Bis, 0, 4);
    Hauptlayout->insertWidget(0, flaeche);
    resize(460, 130);
}

// The base form runs first, so the dates set here are the last word. The clock is read once for
// both ends: on 14 May the period is 1 January to 14 May of the same year.
void TForm_Suche_KP_Auskunft::FormShow()
{
    TForm_StdSuchForm::FormShow();
    const QDate heute = QDate::currentDate();
    Ed_Von->SetDate(QDate(heute.year(), 1, 1));
    ED_Bis->SetDate(heute);
}

// --- the register ------------------------------------------------------------------------------

QPointer<TForm_Suchergebnis_KP_Auskunft> TForm_Suchergebnis_KP_Auskunft::Instanz;
std::function<void(QWidget *)> TForm_Suchergebnis_KP_Auskunft::Registerdokument;

// The data module may be null: the window is then built without bindings, and searching and
// closing the query do nothing.
TForm_Suchergebnis_KP_Auskunft::TForm_Suchergebnis_KP_Auskunft(TDM_Datenbanken *dm, QWidget *owner)
    : TForm_StdMDIFormular(owner)
    , m_dm(dm)
{
    // The window built last is the registered one. The QPointer becomes null by itself when that
    // window is destroyed.
    Instanz = this;
    setObjectName(QStringLiteral("Form_Suchergebnis_KP_Auskunft"));
    setWindowTitle(QStringLiteral("Geschäftsbuch Kaufpreisauskünfte"));
    GroupBox1 = new QGroupBox(QStringLiteral(" Ergebnis Ihrer Suchanfrage "), this);
    auto *g = new QVBoxLayout(GroupBox1);
    DBNavigator1 = new qz::data::DBNavigator(GroupBox1);
    DBNavigator1->browseOnly();
    CheckDBGrid1 = new qz::data::DBTableView(GroupBox1);
    CheckDBGrid1->setObjectName(QStringLiteral("CheckDBGrid1"));
    CheckDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Label_Anzahl = new QLabel(QStringLiteral("Datensätze: "), GroupBox1);
    Label_Anzahl->setObjectName(QStringLiteral("Label_Anzahl"));
    g->addWidget(DBNavigator1);
    g->addWidget(CheckDBGrid1, 1);
    g->addWidget(Label_Anzahl);
    Hauptlayout->insertWidget(0, GroupBox1, 1);
    if (m_dm) {
        DBNavigator1->setDataSource(m_dm->DS_KP_Auskunft_Suche);
        CheckDBGrid1->setDataSource(m_dm->DS_KP_Auskunft_Suche);
        CheckDBGrid1->setColumnLayout({{QStringLiteral("ERSTELLT_AM"), 90, QStringLiteral("Datum")},
                                       {QStringLiteral("ERSTELLT_VON"), 140, QStringLiteral("Benutzername")},
                                       {QStringLiteral("CALC_TEILMARKT"), 200, QStringLiteral("Teilmarkt")},
                                       {QStringLiteral("ANZAHL_VERTRAEGE"), 70, QStringLiteral("Anzahl")},
                                       {QStringLiteral("CALC_TEXTDOKUMENT"), 90, QStringLiteral("extern/intern")}});
        // The callback is stored in the data module but captures this window, so the destructor
        // has to clear it.
        m_dm->KP_Auskunft_Anzahl_Anzeigen = [this](int n) {
            Label_Anzahl->setText(QStringLiteral("Datensätze: ") + QString::number(n));
        };
    }
    Bb_Textdokument = new QPushButton(QStringLiteral("Textdokument"), Panel_X);
    Bb_Textdokument->setObjectName(QStringLiteral("Bb_Textdokument"));
    // Stays off until FormActivate finds an open query with at least one row.
    Bb_Textdokument->setEnabled(false);
    Bb_Datenanalyse = new QPushButton(QStringLiteral("Datenanalyse"), Panel_X);
    Bb_Datenanalyse->setObjectName(QStringLiteral("Bb_Datenanalyse"));
    Bb_Datenanalyse->setEnabled(false);
    // the close button at the left, the window's buttons before help
    if (auto *knoepfe = qobject_cast<QHBoxLayout *>(Panel_X->layout())) {
        knoepfe->removeWidget(BitBtn2);
        knoepfe->insertWidget(0, BitBtn2);
        // The positions count after the close button has moved to 0: the first of the remaining
        // items has 1, so the new buttons take 2 and 3.
        knoepfe->insertWidget(2, Bb_Textdokument);
        knoepfe->insertWidget(3, Bb_Datenanalyse);
    }
    // The static function is looked up at the click, so it may be set after the window was built.
    connect(Bb_Textdokument, &QPushButton::clicked, this, [this] {
        if (!Registerdokument) {
            qz::Funktion_Nicht_Verfuegbar();
            return;
        }
        Registerdokument(this);
    });
    // A cancelled period dialog closes the window through this timer, from the event loop, so
    // Geschaeftsbuch_Starten has returned to its caller before the window goes.
    Timer_Close = new QTimer(this);
    Timer_Close->setInterval(300);
    Timer_Close->setSingleShot(true);
    connect(Timer_Close, &QTimer::timeout, this, [this] {
        BitBtn2->setFocus();
        Schliessen();
    });
    // The default way to ask; the member can be replaced. The two dates are written only on OK, so
    // after Cancel the caller's values are unchanged.
    Zeitraum_Erfragen = [this](QDate &von, QDate &bis) {
        TForm_Suche_KP_Auskunft kriterien(this);
        kriterien.Bb_ZuruecksetzenClick();
        if (kriterien.exec() != QDialog::Accepted)
            return false;
        von = kriterien.Ed_Von->Date();
        bis = kriterien.ED_Bis->Date();
        return true;
    };
    resize(700, 450);
}

// Qt deletes the child widgets only after this body, so grid and navigator still exist here and
// can be detached from the data source.
TForm_Suchergebnis_KP_Auskunft::~TForm_Suchergebnis_KP_Auskunft()
{
    if (m_dm) {
        m_dm->KP_Auskunft_Anzahl_Anzeigen = nullptr;
        CheckDBGrid1->setDataSource(nullptr);
        DBNavigator1->setDataSource(nullptr);
    }
}

// Closes the query before its transaction. Rolling back loses nothing, as the window only reads.
// It is called before the dialog, before each search and on closing; the test for an active
// transaction makes repeated calls possible.
void TForm_Suchergebnis_KP_Auskunft::Abfrage_Schliessen()
{
    if (!m_dm)
        return;
    m_dm->IBQuery_KP_Auskunft_Suche->close();
    if (m_dm->IBTransaction_KP_Auskunft_Suche->isActive())
        m_dm->IBTransaction_KP_Auskunft_Suche->rollback();
}

void TForm_Suchergebnis_KP_Auskunft::Geschaeftsbuch_Starten()
{
    CheckDBGrid1->setFocus();
    Fehler_Anzeigen([this] { Abfrage_Schliessen(); });
    QDate von;
    QDate bis;
    // An unset function counts as Cancel. The old list is already closed by then, so the window
    // stays empty until the timer closes it.
    if (!Zeitraum_Erfragen || !Zeitraum_Erfragen(von, bis)) {
        Timer_Close->start();
        return;
    }
    Fehler_Anzeigen([&] { Geschaeftsbuch_Suchen(von, bis); });
    // Inside an MDI area the parent is the frame; a minimized one must be restored, or showing the
    // form alone would not bring it up.
    if (auto *fenster = qobject_cast<QMdiSubWindow *>(parentWidget()))
        fenster->showNormal();
    show();
}

void TForm_Suchergebnis_KP_Auskunft::Geschaeftsbuch_Suchen(const QDate &Von, const QDate &Bis)
{
    if (!m_dm)
        return;
    auto warten = qz::Dialogs::current().showWait(QStringLiteral("Suchanfrage wird bearbeitet"));
    // Ends the transaction of an earlier search, so that the start below does not meet an active
    // one.
    Abfrage_Schliessen();
    qz::data::Query &q = *m_dm->IBQuery_KP_Auskunft_Suche;
    // ERSTELLT_AM holds whole days: both ends are included
    q.paramByName(QStringLiteral("Von")).setValue(QDateTime(Von, QTime(0, 0)));
    // Midnight of the last day is enough for whole days: with 3 March as both dates, both
    // parameters are 3 March 00:00 and that day is still found.
    q.paramByName(QStringLiteral("Bis")).setValue(QDateTime(Bis, QTime(0, 0)));
    m_dm->IBTransaction_KP_Auskunft_Suche->start();
    q.open();
    // Called directly because the button depends on the query just opened, and a window that is
    // already active gets no new activation.
    FormActivate();
}

void TForm_Suchergebnis_KP_Auskunft::FormActivate()
{
    TForm_StdMDIFormular::FormActivate();
    // The order of the tests matters: no data module or a closed query ends the check before the
    // row test.
    const bool zeilen =
        m_dm && m_dm->IBQuery_KP_Auskunft_Suche->isActive() && !m_dm->IBQuery_KP_Auskunft_Suche->isEmpty();
    Bb_Textdokument->setEnabled(zeilen);
    if (zeilen)
        Bb_Textdokument->setFocus();
}

// Closing the frame also closes the form inside it, so closeEvent ends the query on either path.
void TForm_Suchergebnis_KP_Auskunft::Schliessen()
{
    if (auto *fenster = qobject_cast<QMdiSubWindow *>(parentWidget()))
        fenster->close();
    else
        close();
}

// The query is ended before the base class decides about the event; if the base refused it, the
// window would stay open without its list.
void TForm_Suchergebnis_KP_Auskunft::closeEvent(QCloseEvent *e)
{
    Abfrage_Schliessen();
    TForm_StdMDIFormular::closeEvent(e);
}
