/*
 * Builds a list form from a column description: the same entries define the fields of an in-memory
 * table and the columns of the grid bound to it through a data source. Grid events first go to a
 * shared helper that knows the pick list and the first column. The search button posts the row
 * being edited, runs the derived class's dialog and closes the form only if that returns OK.
 */
#include "cadastre/ui/tform_alb_liste.h"
#include "cadastre/ui/suchraster.h"

#include "cadastre/tdm_alb_odbc.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "platform/data/datasource.h"
#include "platform/data/memorydataset.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/data/ui/dbtableview.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace qz;

// Returns a reference to a function-local static, so assigning to it changes how dialogs are shown
// for every list form in the process.
std::function<int(QDialog &)> &TForm_ALB_Liste::Dialog_Zeigen()
{
    static std::function<int(QDialog &)> zeigen = [](QDialog &d) { return d.exec(); };
    return zeigen;
}

TForm_ALB_Liste::TForm_ALB_Liste(QWidget *owner, TDM_ALB_ODBC &Modul, qz::Dienste &Dienste, const Aufbau &Aufbau)
    : TForm_StdDlg(owner)
    , m_modul(Modul)
    , m_dienste(Dienste)
    , m_tabelle(std::make_unique<data::MemoryDataSet>())
    , m_quelle(new data::DataSource(nullptr, this))
{
    setObjectName(QString::fromLatin1(Aufbau.Name));
    setWindowTitle(QString::fromUtf8(Aufbau.Titel));
    setProperty("HelpContext", Aufbau.Hilfekontext);
    setSizeGripEnabled(true);
    resize(560, 380);
    for (const Spalte &s : Aufbau.Spalten)
        m_tabelle->addFieldDef(QString::fromLatin1(s.Feld), data::FieldType::String, s.Breite);
    m_tabelle->open();
    m_quelle->setDataSet(m_tabelle.get());

    Rahmen = new QGroupBox(QString::fromUtf8(Aufbau.Rahmen), this);
    auto *spalte = new QVBoxLayout(Rahmen);
    DBNavigator1 = new data::DBNavigator(Rahmen);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setDataSource(m_quelle);
    qz::cadastre::Suchraster_Navigator(*DBNavigator1);
    auto *kopf = new QHBoxLayout;
    kopf->addWidget(DBNavigator1);
    SB_Assistent = new QToolButton(Rahmen);
    SB_Assistent->setObjectName(QStringLiteral("SB_Assistent"));
    SB_Assistent->setText(QStringLiteral("..."));
    SB_Assistent->setToolTip(QString::fromUtf8(Aufbau.Assistent_Hinweis));
    kopf->addWidget(SB_Assistent);
    kopf->addStretch(1);
    spalte->addLayout(kopf);
    DBGrid1 = new data::DBTableView(Rahmen);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setTabKeyNavigation(true);
    DBGrid1->setDataSource(m_quelle);
    QList<data::GridColumn> spalten;
    for (const Spalte &s : Aufbau.Spalten)
        spalten << data::GridColumn {QString::fromLatin1(s.Feld), s.Rasterbreite, s.Titel, true};
    DBGrid1->setColumnLayout(spalten);
    DBGrid1->installEventFilter(this);
    spalte->addWidget(DBGrid1, 1);
    Hauptlayout->insertWidget(0, Rahmen, 1);

    // the list ends through Cancel or a successful search
    Button_OK->setEnabled(false);
    Button_OK->setVisible(false);
    QZBitBtn1 = new TQZBitBtn(QString::fromUtf8(Aufbau.Suchknopf), Panel_X);
    QZBitBtn1->setObjectName(QStringLiteral("QZBitBtn1"));
    QZBitBtn1->setMinimumSize(93, 31);
    Knopfleiste->insertWidget(Knopfleiste->indexOf(Button_Cancel), QZBitBtn1);
    connect(QZBitBtn1, &QPushButton::clicked, this, [this] { Fehler_Anzeigen([this] { QZBitBtn1Click(); }); });
    connect(SB_Assistent, &QToolButton::clicked, this, [this] {
        Fehler_Anzeigen([this] {
            // Posts the row being edited first, so that the assistant starts from stored data.
            Post_DataSet(*m_tabelle);
            Assistent_Zeigen();
        });
    });
    m_ersteSpalte.Grid = DBGrid1;
    // front() requires at least one entry in Spalten.
    m_ersteSpalte.FieldName = QString::fromLatin1(Aufbau.Spalten.front().Feld);
    Spaltenliste->Spalte_Hinzufuegen(&m_ersteSpalte, 0, false);
    Grid_Einhaengen(DBGrid1);
}

// Detaches grid and source while the table still exists. m_tabelle is destroyed right after this
// body, but the child objects only later in the base destructors, where they would otherwise still
// point to a deleted dataset.
TForm_ALB_Liste::~TForm_ALB_Liste()
{
    Grid_Aushaengen(DBGrid1);
    DBGrid1->setDataSource(nullptr);
    m_quelle->setDataSet(nullptr);
}

bool TForm_ALB_Liste::eventFilter(QObject *o, QEvent *e)
{
    // The helper has no say in the return value; the base class alone decides whether the event is
    // consumed.
    qz::cadastre::Suchraster_Ereignis([this](const std::function<void()> &f) { Fehler_Anzeigen(f); }, DBGrid1, o, e,
                                      m_ersteSpalte, [this] { return Auswahlliste(); }, *m_tabelle);
    return TForm_StdDlg::eventFilter(o, e);
}

void TForm_ALB_Liste::QZBitBtn1Click()
{
    Post_DataSet(*m_tabelle);
    QZBitBtn1->setEnabled(false);
    // Enables the button again on every way out, also when the search throws, so that it can be
    // repeated.
    struct Freigabe {
        TQZBitBtn *knopf;
        ~Freigabe() { knopf->setEnabled(true); }
    } freigabe {QZBitBtn1};
    if (Suche_Zeigen() == static_cast<int>(ModalResult::Ok))
        done(static_cast<int>(ModalResult::Ok));
}
