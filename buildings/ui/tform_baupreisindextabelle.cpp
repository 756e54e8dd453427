/*
 * Lets the clerk browse a building price index series in a grid and edit one row of it on a second
 * page of the same window. Grid, navigator and edit fields hang on one data source over the query
 * of m_reihe, so they share the current row. Showing the window opens the residential series;
 * picking a kind of building reopens the query on another table. The window's own transaction
 * starts with the first series and runs on through such switches, until accept() commits it or
 * reject() or the destructor rolls it back.
 */
#include "buildings/ui/tform_baupreisindextabelle.h"

#include "buildings/baupreisindexreihe.h"
#include "buildings/ui/gebaeude_ui.h"
#include "core/dienste.h"
#include "core/mainf_anbindung.h"
#include "lookup/generatorschluessel.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/data/ui/databinding.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/data/ui/dbtableview.h"
#include "platform/firebird/transaction.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>

namespace {

// the base years of the series as the grid shows them; the single view
// edits those up to 2000
const int kBpiBasen[] = {1913, 1914, 1938, 1950, 1958, 1962, 1970, 1976,
                         1980, 1985, 1991, 1995, 2000, 2005, 2010, 2015};

// The position in this array is the index in the combo box, and the text itself is what
// Indextabelle() gets to find the table. A changed wording or order must fit both, and a fourth
// entry also needs the bound of 3 in Gebaeudeart_Waehlen() raised.
const char *const kBpiGebaeudearten[] = {"Wohngebäude insgesamt", "Bürogebäude", "Gewerbliche Betriebsgebäude"};

} // namespace

TForm_Baupreisindextabelle::TForm_Baupreisindextabelle(qz::Datenbankdienst &Datenbank, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_db(&Datenbank.Hauptdatenbank())
    , m_transaktion(Datenbank.Create_IBTransaction())
    , m_reihe(std::make_unique<qz::buildings::Baupreisindexreihe>(m_db, m_transaktion.get()))
{
    setObjectName(QStringLiteral("Form_Baupreisindextabelle"));
    qz::data::Query &q = m_reihe->Abfrage();
    // a new row (navigator or "Tabelle ergänzen") takes the generator's key
    q.afterInsert = [this](qz::data::DataSet &ds) {
        // The table name is read when the row is inserted, not when this handler is set, so after
        // a switch of the series the key comes from the generator for the table then shown.
        ds.fieldByName(QStringLiteral("ID"))
            .setAsInteger(qz::lookup::Naechster_Schluessel(m_db, m_transaktion.get(), m_reihe->Tabelle()));
    };
    m_quelle = new qz::data::DataSource(&q, this);

    PageControl1 = new QStackedWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    auto *seite1 = new QWidget(PageControl1);
    seite1->setObjectName(QStringLiteral("TabSheet_Baupreisindex"));
    auto *l1 = new QVBoxLayout(seite1);
    auto *kopf = new QHBoxLayout;
    kopf->addWidget(new QLabel(QStringLiteral("Gebäudeart:"), seite1));
    ComboBox_Gebaeudeart = new QComboBox(seite1);
    ComboBox_Gebaeudeart->setObjectName(QStringLiteral("ComboBox_Gebaeudeart"));
    for (const char *art : kBpiGebaeudearten)
        ComboBox_Gebaeudeart->addItem(QString::fromUtf8(art));
    kopf->addWidget(ComboBox_Gebaeudeart);
    DBNavigator1 = new qz::data::DBNavigator(seite1);
    DBNavigator1->setDataSource(m_quelle);
    kopf->addWidget(DBNavigator1);
    kopf->addStretch();
    l1->addLayout(kopf);
    DBGrid1 = new qz::data::DBTableView(seite1);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setDataSource(m_quelle);
    l1->addWidget(DBGrid1, 1);
    Label_Hinweis = new QLabel(seite1);
    Label_Hinweis->setObjectName(QStringLiteral("Label_Hinweis"));
    Label_Hinweis->setWordWrap(true);
    Label_Hinweis->setStyleSheet(QStringLiteral("background-color: #ffffc0; padding: 4px;"));
    Label_Hinweis->setText(QStringLiteral(
        "<b>Wichtiger Hinweis zur Pflege der Baupreisindexreihe:</b><br>"
        "Die Reihe muss wie die aktuelle veröffentlichte Referenztabelle aufgebaut sein; nur das letzte "
        "Indexjahr darf Quartalswerte enthalten. Liegen für ein Jahr vier Quartalswerte vor und wird das "
        "erste Quartal des Folgejahres veröffentlicht, werden die vier Quartalswerte des vergangenen Jahres "
        "durch ihren Mittelwert (die Quartalszeilen werden gelöscht) oder durch den veröffentlichten "
        "Jahreswert ersetzt. Die Inter- und Extrapolation des Index im Sachwertverfahren beruht auf diesem "
        "Aufbau."));
    Label_Hinweis->setVisible(false);
    l1->addWidget(Label_Hinweis);
    PageControl1->addWidget(seite1);

    auto *seite2 = new QWidget(PageControl1);
    seite2->setObjectName(QStringLiteral("TabSheet_Einzelansicht"));
    auto *raster = new QGridLayout(seite2);
    auto feld = [&](const QString &titel, const QString &spalte, int laenge, int nr) {
        auto *e = new QLineEdit(seite2);
        e->setObjectName(QStringLiteral("DBEdit_") + spalte);
        if (laenge > 0)
            e->setMaxLength(laenge);
        qz::data::DataBinding::bind(e, m_quelle, spalte);
        // Nine fields go under each other, then the next pair of columns starts: nr 11, the base
        // 1985, gives row 11 % 9 = 2 and the columns 2 and 3 for label and edit.
        raster->addWidget(new QLabel(titel, seite2), nr % 9, 2 * (nr / 9));
        raster->addWidget(e, nr % 9, 2 * (nr / 9) + 1);
        return e;
    };
    Edit_Jahr = feld(QStringLiteral("Jahr"), QStringLiteral("JAHR"), 4, 0);
    Edit_Quartal = feld(QStringLiteral("Quartal"), QStringLiteral("QUARTAL"), 1, 1);
    int nr = 2;
    // every base the grid shows, also those the cost approach reads today
    // (2005 to 2015): a new quarter is typed on the bases it is published on
    for (int basis : kBpiBasen)
        feld(QString::number(basis), QStringLiteral("B%1").arg(basis), 0, nr++);
    PageControl1->addWidget(seite2);
    Hauptlayout->insertWidget(0, PageControl1, 1);

    Button_Aendern = new TQZBitBtn(QStringLiteral("Baupreisindex &ändern"), Panel_X);
    Button_Aendern->setObjectName(QStringLiteral("Button_Aendern"));
    Button_Ergaenzen = new TQZBitBtn(QStringLiteral("Tabelle er&gänzen"), Panel_X);
    Button_Ergaenzen->setObjectName(QStringLiteral("Button_Ergaenzen"));
    Button_Aendern->setGeometry(40, 4, 140, 31);
    Button_Ergaenzen->setGeometry(186, 4, 112, 31);
    connect(Button_Aendern, &QPushButton::clicked, this, &TForm_Baupreisindextabelle::Baupreisindex_Aendern);
    connect(Button_Ergaenzen, &QPushButton::clicked, this, &TForm_Baupreisindextabelle::Tabelle_Ergaenzen);
    connect(ComboBox_Gebaeudeart, &QComboBox::activated, this, &TForm_Baupreisindextabelle::Gebaeudeart_Waehlen);
    resize(900, 560);
}

TForm_Baupreisindextabelle::~TForm_Baupreisindextabelle()
{
    // Covers a window destroyed without accept() or a completed reject(): what was written is
    // rolled back. After either of them the transaction has already ended and the check skips the
    // rollback.
    m_reihe->Schliessen();
    if (m_transaktion->isActive())
        m_transaktion->rollback();
}

void TForm_Baupreisindextabelle::showEvent(QShowEvent *e)
{
    TForm_StdDlg::showEvent(e);
    // A window can get several show events; m_geoeffnet keeps a later one from jumping back to the
    // grid page, the residential series and its last row.
    if (!m_geoeffnet)
        Oeffnen();
}

void TForm_Baupreisindextabelle::Oeffnen()
{
    m_geoeffnet = true;
    PageControl1->setCurrentIndex(0);
    Label_Hinweis->setVisible(true);
    Reihe_Oeffnen(QStringLiteral("N_BAUPREISINDEX_STD"));
    setWindowTitle(QStringLiteral("Baupreisindextabelle: Deutschland insgesamt (Neubau Wohngebäude)"));
    QList<qz::data::GridColumn> spalten {{QStringLiteral("JAHR"), 50, QStringLiteral("Jahr")},
                                         {QStringLiteral("QUARTAL"), 50, QStringLiteral("Quartal")}};
    for (int basis : kBpiBasen)
        spalten.append({QStringLiteral("B%1").arg(basis), 60, QString::number(basis)});
    spalten.append({QStringLiteral("DATUM"), 80, QStringLiteral("Datum")});
    DBGrid1->setColumnLayout(spalten);
}

void TForm_Baupreisindextabelle::Reihe_Oeffnen(const QString &Tabelle)
{
    // The transaction is started only if none is running and goes on when the series changes, so
    // rows posted to several tables are committed or rolled back together.
    if (!m_transaktion->isActive())
        m_transaktion->start();
    m_reihe->Oeffnen(Tabelle);
    qz::data::Query &q = m_reihe->Abfrage();
    // Only the index columns, named B and the base year, get this number format; JAHR, QUARTAL and
    // DATUM keep theirs.
    for (int i = 0; i < q.fieldCount(); ++i)
        if (q.fieldAt(i).fieldName().startsWith(QLatin1Char('B')))
            q.fieldAt(i).setDisplayFormat(QStringLiteral("#.##"));
    q.last();
}

void TForm_Baupreisindextabelle::Gebaeudeart_Waehlen(int Index)
{
    const QString art =
        Index >= 0 && Index < 3 ? QString::fromUtf8(kBpiGebaeudearten[Index]) : QString::fromUtf8(kBpiGebaeudearten[0]);
    Reihe_Oeffnen(qz::buildings::Baupreisindexreihe::Indextabelle(art));
    setWindowTitle(QStringLiteral("Baupreisindextabelle: ") + art);
}

void TForm_Baupreisindextabelle::Baupreisindex_Aendern()
{
    qz::data::Query &q = m_reihe->Abfrage();
    if (!q.isActive() || q.isEmpty())
        return;
    q.edit();
    PageControl1->setCurrentIndex(1);
    Edit_Jahr->setFocus();
}

void TForm_Baupreisindextabelle::Naechstes_Quartal(int Jahr, int Quartal, int &Neues_Jahr, int &Neues_Quartal)
{
    // 2019 with quarter 4 gives 2020/1 and 2019 with quarter 2 gives 2019/3. An annual row arrives
    // as quarter 0 and needs no case of its own: 0 + 1 makes it 2019/1.
    if (Quartal == 4) {
        Neues_Jahr = Jahr + 1;
        Neues_Quartal = 1;
    } else {
        Neues_Jahr = Jahr;
        Neues_Quartal = Quartal + 1;
    }
}

void TForm_Baupreisindextabelle::Tabelle_Ergaenzen()
{
    qz::data::Query &q = m_reihe->Abfrage();
    if (!q.isActive())
        return;
    q.checkBrowseMode();
    // The next quarter is worked out from the last row, so the cursor must first leave whatever
    // row the clerk stood on.
    q.last();
    int jahr = 0, quartal = 0;
    if (!q.isEmpty()) {
        jahr = q.fieldByName(QStringLiteral("JAHR")).asInteger();
        quartal = q.fieldByName(QStringLiteral("QUARTAL")).asInteger(); // empty: an annual row, 0
    }
    int neuesJahr = 0, neuesQuartal = 0;
    Naechstes_Quartal(jahr, quartal, neuesJahr, neuesQuartal);
    // append() comes before the values because they belong to the new row, whose ID the
    // afterInsert handler sets. Year and quarter are only proposals that the clerk can overtype in
    // the bound fields.
    q.append();
    q.fieldByName(QStringLiteral("JAHR")).setAsInteger(neuesJahr);
    q.fieldByName(QStringLiteral("QUARTAL")).setAsInteger(neuesQuartal);
    PageControl1->setCurrentIndex(1);
    Edit_Jahr->setFocus();
}

// A row still in edit mode is posted first, since the commit covers only what has reached the
// table. If post() throws, the lines below are not reached: nothing is committed and the base
// class does not close the window.
void TForm_Baupreisindextabelle::accept()
{
    qz::data::Query &q = m_reihe->Abfrage();
    if (PageControl1->currentIndex() == 1 && q.isActive()) {
        if (q.isEditing())
            q.post();
        Reihe_Oeffnen(m_reihe->Tabelle());
    } else if (q.isActive() && q.isEditing()) {
        q.post();
    }
    m_reihe->Schliessen();
    if (m_transaktion->isActive())
        m_transaktion->commit();
    TForm_StdDlg::accept();
}

// Cancel works in two steps. On the single view it drops the row being edited and returns to the
// grid, with window and transaction left open. From the grid it closes the window and rolls back,
// which also undoes rows posted earlier, in whichever series they were written.
void TForm_Baupreisindextabelle::reject()
{
    qz::data::Query &q = m_reihe->Abfrage();
    if (PageControl1->currentIndex() == 1) {
        if (q.isActive() && q.isEditing())
            q.cancel();
        PageControl1->setCurrentIndex(0);
        return;
    }
    if (q.isActive() && q.isEditing())
        q.cancel();
    m_reihe->Schliessen();
    if (m_transaktion->isActive())
        m_transaktion->rollback();
    TForm_StdDlg::reject();
}

namespace qz::buildings {

void Baupreisindextabelle_Registrieren(qz::mainf::TMainF_Anbindung &Anbindung)
{
    qz::mainf::TMainF_Anbindung *tabelle = &Anbindung;
    // The services are looked up when the window is requested, not at registration; without them
    // no window opens and the result is 0. The lambda keeps only a pointer to Anbindung, so that
    // object must stay alive and in place as long as the entry can be called.
    Anbindung.Fenster[QStringLiteral("TForm_Baupreisindextabelle")] = [tabelle](QWidget *besitzer, int) {
        qz::Dienste *dienste = Dienste_der_Anbindung(*tabelle);
        if (!dienste)
            return 0;
        TForm_Baupreisindextabelle fenster(dienste->Datenbank, besitzer);
        return fenster.exec();
    };
}

} // namespace qz::buildings
