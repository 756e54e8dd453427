/*
 * Edits the column definitions and two settings of one report variant, chosen by StatistikDynArt.
 * The rows come from the data module's query for that variant, and one DataSource on it feeds the
 * grid, both navigators and the bound fields, so both tabs stand on the same row. The two settings
 * take a separate path: FormShow() reads them from the variant's settings group, and
 * btnCloseClick() writes them back and commits. Changing the sort order rewrites the SQL of the
 * shared query, which outlives the form, so the destructor puts the descending order back.
 */
#include "dbwart/ui/tform_immobilienmarktbericht.h"

#include "core/db_utils.h"
#include "core/tdbeinstellungen.h"
#include "dbwart/tdm_dbwart.h"
#include "platform/data/datasource.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/data/ui/databinding.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/data/ui/dbtableview.h"
#include "platform/firebird/database.h"
#include "platform/firebird/transaction.h"

#include "dbwart/fehlertext.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace qz::dbwart {

namespace {

// These keys are the same for each variant; only the group from Gruppe() keeps the variants'
// values apart.
const QString kImbdGesamtspalten = QStringLiteral("GESAMTSPALTEN");
const QString kImbdTrenner = QStringLiteral("CSVTRENNER");
constexpr int kImbdKontext = 10025;

// Field name, width and title for each grid column, in display order. SPALTENNR has to stay first,
// because DBGrid1TitleClick() takes section 0 for the sortable column.
const QList<data::GridColumn> kImbdSpalten {
    {QStringLiteral("SPALTENNR"), 60, QStringLiteral("Feld Nr.")},
    {QStringLiteral("BEZ"), 220, QStringLiteral("Bezeichnung")},
    {QStringLiteral("FORMAT"), 80, QStringLiteral("Format")},
    {QStringLiteral("VORGABEWERT"), 100, QStringLiteral("Vorgabewert")},
    {QStringLiteral("SQL"), 260, QStringLiteral("SQL - Statement")}};

// Builds a navigator for either tab. Both get the same source, so moving in one also moves the
// other tab's row. The caller has to place the result in a layout, which gives it its parent.
data::DBNavigator *imbdNavigator(data::DataSource *quelle, const char *name)
{
    auto *n = new data::DBNavigator;
    n->setObjectName(QLatin1String(name));
    n->setDataSource(quelle);
    n->button(data::DBNavigator::Cancel)->hide();
    n->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    n->setMaximumHeight(30);
    return n;
}

} // namespace

// Allgemein leaves the switch and ends at "IMBD", as would a value with no case of its own.
// Reading and writing both ask this method, so a changed name would cut the form off from settings
// already stored.
QString TForm_Immobilienmarktbericht::Gruppe(StatistikDynArt art)
{
    switch (art) {
    case StatistikDynArt::Laender: return QStringLiteral("IMBD_LAENDER");
    case StatistikDynArt::Marktsegmente: return QStringLiteral("IMBD_MARKTSEGMENTE");
    case StatistikDynArt::Allgemein: break;
    }
    return QStringLiteral("IMBD");
}

// Wires the widgets to the variant's dataset but does not open it. FormShow() is called from here
// as the last step, since it fills the edits and lays out the grid built before.
TForm_Immobilienmarktbericht::TForm_Immobilienmarktbericht(TDM_DBWart &dm, StatistikDynArt art, QWidget *owner)
    : TForm_Std(owner)
    , edtGesamtspalten(new QLineEdit)
    , edtCSVTrenner(new QLineEdit)
    , PC_IMBD(new QTabWidget)
    , TS_Uebersicht(new QWidget)
    , TS_Einzelansicht(new QWidget)
    , DBGrid1(new data::DBTableView)
    , DBEdit_Spalte(new QLineEdit)
    , DBEdit_Bez(new QLineEdit)
    , DBEdit_Format(new QLineEdit)
    , DBEdit_Vorgabewert(new QLineEdit)
    , DBMemo_SQL(new QPlainTextEdit)
    , btnCopyColumn(new QPushButton(QStringLiteral("Spalte kopieren")))
    , Button1(new QPushButton(QStringLiteral("SQL testen")))
    , btnClose(new QPushButton(QStringLiteral("&Schließen")))
    , BitBtn_Std_Help(new QPushButton(QStringLiteral("&Hilfe")))
    , m_dm(dm)
    , m_art(art)
    , m_quelle(new data::DataSource(&dm.Statistik_Dyn(art).Spalten(), this))
{
    setObjectName(QStringLiteral("Form_Immobilienmarktbericht"));
    setProperty("HelpContext", kImbdKontext);
    const std::pair<QWidget *, const char *> namen[] = {
        {edtGesamtspalten, "edtGesamtspalten"}, {edtCSVTrenner, "edtCSVTrenner"}, {PC_IMBD, "PC_IMBD"},
        {TS_Uebersicht, "TS_Uebersicht"}, {TS_Einzelansicht, "TS_Einzelansicht"}, {DBGrid1, "DBGrid1"},
        {DBEdit_Spalte, "DBEdit_Spalte"}, {DBEdit_Bez, "DBEdit_Bez"}, {DBEdit_Format, "DBEdit_Format"},
        {DBEdit_Vorgabewert, "DBEdit_Vorgabewert"}, {DBMemo_SQL, "DBMemo_SQL"}, {btnCopyColumn, "btnCopyColumn"},
        {Button1, "Button1"}, {btnClose, "btnClose"}, {BitBtn_Std_Help, "BitBtn_Std_Help"}};
    for (const auto &[w, name] : namen)
        w->setObjectName(QLatin1String(name));

    auto *allgemein = new QGroupBox(QStringLiteral("Allgemeine Einstellungen"));
    auto *af = new QFormLayout(allgemein);
    af->addRow(QStringLiteral("Gesamtspalten:"), edtGesamtspalten);
    af->addRow(QStringLiteral("CSV - Trenner:"), edtCSVTrenner);

    DBGrid1->setDataSource(m_quelle);
    // The grid only shows rows and selects them whole; changes are typed into the bound fields of
    // the single view.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBNavigator1 = imbdNavigator(m_quelle, "DBNavigator1");
    DBNavigator1->setGrid(DBGrid1);
    auto *ul = new QVBoxLayout(TS_Uebersicht);
    ul->addWidget(DBGrid1, 1);
    ul->addWidget(DBNavigator1, 0, Qt::AlignLeft);

    DBNavigator2 = imbdNavigator(m_quelle, "DBNavigator2");
    auto *ef = new QFormLayout;
    ef->addRow(QStringLiteral("Spalte:"), DBEdit_Spalte);
    ef->addRow(QStringLiteral("Bezeichnung:"), DBEdit_Bez);
    ef->addRow(QStringLiteral("Format:"), DBEdit_Format);
    ef->addRow(QStringLiteral("Vorgabewert:"), DBEdit_Vorgabewert);
    ef->addRow(QStringLiteral("SQL - Statement:"), DBMemo_SQL);
    const std::pair<QLineEdit *, const char *> felder[] = {
        {DBEdit_Spalte, "SPALTENNR"}, {DBEdit_Bez, "BEZ"}, {DBEdit_Format, "FORMAT"}, {DBEdit_Vorgabewert, "VORGABEWERT"}};
    // The bound fields follow the source's current row, so nothing has to be loaded by hand when
    // the row or the tab changes.
    for (const auto &[edit, feld] : felder)
        data::DataBinding::bind(edit, m_quelle, QLatin1String(feld));
    data::DataBinding::bind(DBMemo_SQL, m_quelle, QStringLiteral("SQL"));
    auto *el = new QVBoxLayout(TS_Einzelansicht);
    el->addLayout(ef);
    auto *ek = new QHBoxLayout;
    ek->addWidget(DBNavigator2);
    ek->addStretch();
    ek->addWidget(btnCopyColumn);
    ek->addWidget(Button1);
    el->addLayout(ek);

    PC_IMBD->addTab(TS_Uebersicht, QStringLiteral("Übersicht"));
    PC_IMBD->addTab(TS_Einzelansicht, QStringLiteral("Einzelansicht"));
    auto *spalten = new QGroupBox(QStringLiteral("Spalteneinstellungen"));
    (new QVBoxLayout(spalten))->addWidget(PC_IMBD);

    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(btnClose);
    knoepfe->addWidget(BitBtn_Std_Help);
    auto *haupt = new QVBoxLayout(this);
    haupt->addWidget(allgemein);
    haupt->addWidget(spalten, 1);
    haupt->addLayout(knoepfe);
    resize(820, 560);

    // the overview's insert button continues in the single view
    connect(DBNavigator1->button(data::DBNavigator::Insert), &QToolButton::clicked, this,
            [this] { PC_IMBD->setCurrentWidget(TS_Einzelansicht); });
    // The section number goes on unchanged; DBGrid1TitleClick() decides whether it matters.
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int spalte) { Fehler_Anzeigen([this, spalte] { DBGrid1TitleClick(spalte); }); });
    connect(btnCopyColumn, &QPushButton::clicked, this, [this] { Fehler_Anzeigen([this] { btnCopyColumnClick(); }); });
    connect(Button1, &QPushButton::clicked, this, [this] { Fehler_Anzeigen([this] { Button1Click(); }); });
    connect(btnClose, &QPushButton::clicked, this, [this] { Fehler_Anzeigen([this] { btnCloseClick(); }); });
    connect(BitBtn_Std_Help, &QPushButton::clicked, this, [] { Hilfe_Oeffnen(kImbdKontext); });
    connect(PC_IMBD, &QTabWidget::currentChanged, this, [this] { update(); });
    FormShow();
}

// Fills the two edits from the settings group and picks the title by variant. "746" and ";" are
// handed over as defaults for settings without a stored value.
void TForm_Immobilienmarktbericht::FormShow()
{
    TDBEinstellungen store;
    store.setIBDatabase(&m_dm.Quendra());
    const QString gruppe = Gruppe(m_art);
    edtGesamtspalten->setText(store.ReadString(gruppe, kImbdGesamtspalten, QStringLiteral("746")));
    edtCSVTrenner->setText(store.ReadString(gruppe, kImbdTrenner, QStringLiteral(";")));
    switch (m_art) {
    case StatistikDynArt::Laender:
        setWindowTitle(QStringLiteral("Einstellungen Immobilienmarktbericht Länder"));
        break;
    case StatistikDynArt::Marktsegmente:
        setWindowTitle(QStringLiteral("Einstellungen Immobilienmarktbericht Marktsegmente"));
        break;
    case StatistikDynArt::Allgemein:
        setWindowTitle(QStringLiteral("Einstellungen Immobilienmarktbericht"));
        break;
    }
    // The columns can only be laid out on an open dataset. If the caller has not opened it yet,
    // this step is skipped and the rest of the form is still filled.
    if (m_quelle->dataSet() && m_quelle->dataSet()->isActive())
        DBGrid1->setColumnLayout(kImbdSpalten);
}

// Stores the texts exactly as typed, with no check of number or separator.
void TForm_Immobilienmarktbericht::btnCloseClick()
{
    TDBEinstellungen store;
    store.setIBDatabase(&m_dm.Quendra());
    const QString gruppe = Gruppe(m_art);
    store.WriteString(gruppe, kImbdGesamtspalten, edtGesamtspalten->text());
    store.WriteString(gruppe, kImbdTrenner, edtCSVTrenner->text());
    // The commit comes before accept(), so the settings are in the database when the caller goes
    // on. It ends the database's default transaction and with it takes in whatever else is pending
    // there.
    if (fb::Transaction *t = m_dm.Quendra().defaultTransaction(); t && t->isActive())
        t->commit();
    accept();
}

// m_aufsteigend starts as false, so the first click on the title calls ordnen(true) and the second
// ordnen(false). Other columns do not sort.
void TForm_Immobilienmarktbericht::DBGrid1TitleClick(int spalte)
{
    if (spalte == 0)
        ordnen(!m_aufsteigend);
}

// Sorts by reopening the query with a new ORDER BY instead of sorting in the grid. For example,
// ordnen(true) ends the text with "ORDER BY SPALTENNR ASC".
void TForm_Immobilienmarktbericht::ordnen(bool aufsteigend)
{
    data::Query &q = m_dm.Statistik_Dyn(m_art).Spalten();
    // A pending edit has to be posted before close(). If posting throws, the flag, the SQL text
    // and the open dataset are all still as they were.
    Post_DataSet(q);
    m_aufsteigend = aufsteigend;
    q.close();
    q.sql().setText(QStringLiteral("select * from %1 ORDER BY SPALTENNR %2")
                        .arg(TStatistikDynSpalten::Tabelle(m_art),
                             m_aufsteigend ? QStringLiteral("ASC") : QStringLiteral("DESC")));
    q.open();
    // The reopened dataset needs the column layout again, as in FormShow().
    DBGrid1->setColumnLayout(kImbdSpalten);
}

// Runs while the grid and the source still exist, because Qt deletes child objects only in the
// base destructor; ordnen() uses the grid.
TForm_Immobilienmarktbericht::~TForm_Immobilienmarktbericht()
{
    // the dataset opens in descending order the next time
    if (!m_aufsteigend)
        return;
    // Destructors are noexcept by default, so an exception leaving this one would end the program.
    try {
        ordnen(false);
    } catch (...) {
        // a row that cannot be posted stays for the caller's closing
    }
}

// Works in three steps: post the current row, remember its values, then append and fill in the new
// row. With no open dataset or no row there is nothing to copy.
void TForm_Immobilienmarktbericht::btnCopyColumnClick()
{
    data::Query &q = m_dm.Statistik_Dyn(m_art).Spalten();
    if (!q.isActive() || q.isEmpty())
        return;
    Post_DataSet(q);
    // The values must be collected before append(), which makes the new row current; reading
    // afterwards would return the new row's fields.
    QList<std::pair<QString, QVariant>> werte;
    // ID is left out so that the copy does not carry the key of its model. A row with ID 7 and
    // SPALTENNR 12 yields a new one with SPALTENNR 12 and no ID taken over.
    for (const QString &name : q.fieldNames())
        if (name != QLatin1String("ID") && !q.fieldByName(name).isReadOnly())
            werte.append({name, q.fieldByName(name).value()});
    q.append();
    for (const auto &[name, wert] : std::as_const(werte))
        q.fieldByName(name).setValue(wert);
}

// Tests the text in the memo, so a statement can be tried before its row is posted. It is passed
// as lines: a statement over two lines gives two entries, and blank lines stay as empty ones.
void TForm_Immobilienmarktbericht::Button1Click()
{
    m_dm.Teste_SQL(DBMemo_SQL->toPlainText().split(QLatin1Char('\n')));
}

} // namespace qz::dbwart
