/*
 * Shows one of three index tables at a time in a grid that cannot be edited, with a combo box to
 * choose the table and buttons to step through the rows. The combo box index is the position in
 * kAnsichten, and title and table name are both looked up there. The constructor only builds the
 * controls; the first read comes from showEvent, later ones from a changed choice or the refresh
 * button, and all of them end in Oeffnen. The dialog borrows the caller's Tdm_Main, which must
 * outlive it and be connected before Oeffnen runs.
 */
#include "indexupdater/ui/tform_baupreisindextabelle.h"

#include "indexupdater/tdm_main.h"
#include "platform/firebird/statement.h"
#include "platform/text/numberformat.h"
#include "schema/baupreisindex_daten.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qz::indexupdater {

namespace {

// Ties a combo box position to its series and window title. Position 1, for example, is Buero in
// the box, in ComboBox1Change and in Oeffnen alike, so a new entry needs no change elsewhere in
// this code.
struct tb_Ansicht {
    schema::Baupreisindexreihe reihe;
    const char *titel;
};
// The combo box's items in order, with their captions.
constexpr tb_Ansicht kAnsichten[] = {
    {schema::Baupreisindexreihe::Wohngebaeude, "Baupreisindextabelle: Wohngebäude insgesamt"},
    {schema::Baupreisindexreihe::Buero, "Baupreisindextabelle: Bürogebäude"},
    {schema::Baupreisindexreihe::Gewerbe, "Baupreisindextabelle: Gewerbliche Betriebsgebäude"},
};

// An index value as "#.##": up to two decimals, none when whole, no
// thousands separator.
QString tb_Zahl(double w)
{
    return qz::text::formatFloat(QStringLiteral("0.##"), w);
}

} // namespace

TForm_Baupreisindextabelle::TForm_Baupreisindextabelle(Tdm_Main &dm, QWidget *parent)
    : QDialog(parent)
    , m_dm(dm)
    , ComboBox1(new QComboBox)
    , DBGrid1(new QTableWidget)
    , Memo1(new QLabel)
{
    setObjectName(QStringLiteral("Form_Baupreisindextabelle"));
    resize(1100, 600);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    for (const tb_Ansicht &a : kAnsichten)
        ComboBox1->addItem(schema::Reihenname(a.reihe));
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setMinimumSectionSize(48);
    // Two fixed columns, then one for each entry of kIndexspalten. Oeffnen builds its SELECT list
    // from the same constant in the same order, which is what keeps the headings above the right
    // values.
    QStringList kopf {QStringLiteral("Jahr"), QStringLiteral("Quartal")};
    for (int j : schema::kIndexspalten)
        kopf << QString::number(j);
    DBGrid1->setColumnCount(static_cast<int>(kopf.size()));
    DBGrid1->setHorizontalHeaderLabels(kopf);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setWordWrap(true);
    Memo1->setAutoFillBackground(true);
    Memo1->setStyleSheet(QStringLiteral("background-color: #ffff80; padding: 4px;"));
    Memo1->setText(QStringLiteral(
        "Wichtiger Hinweis zur Pflege der Baupreisindexreihe:\nFür eine korrekte Inter- und Extrapolation des "
        "Index im Sachwertverfahren muss die Tabelle wie die aktuelle Indextabelle des Wertermittlungshandbuchs "
        "aufgebaut sein. Quartalswerte sind nur für das letzte Indexjahr anzugeben. Liegen die vier Quartalswerte "
        "eines Jahres vor und ist der erste Quartalsindex des Folgejahres veröffentlicht, sind die vier Werte des "
        "Vorjahres zu mitteln und nur der Jahresdurchschnitt zu behalten (die Quartalszeilen werden gelöscht), "
        "oder der Jahreswert des Handbuchs ist zu übernehmen."));

    // the navigator: first, previous, next, last, refresh; nothing that edits
    auto *oben = new QHBoxLayout;
    oben->addWidget(new QLabel(QStringLiteral("Gebäudeart:")));
    oben->addWidget(ComboBox1);
    oben->addStretch();
    const struct {
        const char *text, *tipp;
        int schritt; // -2 first, -1 previous, 1 next, 2 last, 0 refresh
    } navigator[] = {{"|<", "Erster Datensatz", -2}, {"<", "Vorheriger Datensatz", -1},
                     {">", "Nächster Datensatz", 1}, {">|", "Letzter Datensatz", 2}, {"↻", "Aktualisieren", 0}};
    for (const auto &n : navigator) {
        auto *b = new QPushButton(QString::fromUtf8(n.text));
        b->setToolTip(QString::fromUtf8(n.tipp));
        b->setFixedWidth(36);
        // Copied into an int of its own because the click handler outlives the navigator array,
        // which ends with the constructor.
        const int schritt = n.schritt;
        connect(b, &QPushButton::clicked, this, [this, schritt] {
            // Read at click time, since a refresh can change the number of rows. An empty table
            // gives -1, and the range check below then rejects every target.
            const int letzte = DBGrid1->rowCount() - 1;
            if (schritt == 0) {
                Oeffnen();
                return;
            }
            int z = DBGrid1->currentRow();
            // With five rows letzte is 4: ">|" goes to 4, while ">" on row 4 yields 5 and is
            // ignored.
            z = schritt == -2 ? 0 : schritt == 2 ? letzte : z + schritt;
            if (z >= 0 && z <= letzte)
                DBGrid1->selectRow(z);
        });
        oben->addWidget(b);
    }
    auto *Button_OK = new QPushButton(QStringLiteral("S&chließen"));
    Button_OK->setObjectName(QStringLiteral("Button_OK"));
    connect(Button_OK, &QPushButton::clicked, this, &QDialog::accept);
    auto *unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(Button_OK);
    // Installing the layout makes the dialog the parent of the widgets created above without one,
    // so they are deleted with it.
    auto *l = new QVBoxLayout(this);
    l->addLayout(oben);
    l->addWidget(DBGrid1, 1);
    l->addWidget(Memo1);
    l->addLayout(unten);
    // Connected last: adding the first item already changes the current index from -1 to 0, which
    // would otherwise start a database read during construction.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TForm_Baupreisindextabelle::ComboBox1Change);
}

// With B_Standard set, showing the dialog goes back to the first series. With it cleared nothing
// is read here, and the caller has to call Oeffnen.
void TForm_Baupreisindextabelle::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (B_Standard) {
        Memo1->show();
        // Setting index 0 when it is already current sends no signal, so that case has to read the
        // table directly.
        if (ComboBox1->currentIndex() != 0)
            ComboBox1->setCurrentIndex(0); // reopens through the change handler
        else
            Oeffnen();
        // Must follow the switch above, because ComboBox1Change sets a title of its own.
        setWindowTitle(QStringLiteral("Baupreisindextabelle: Deutschland insgesamt (Neubau Wohngebäude)"));
    }
}

void TForm_Baupreisindextabelle::ComboBox1Change(int index)
{
    // An index outside the list, such as -1 for no selection, falls back to the first entry.
    const int i = index >= 0 && index < static_cast<int>(std::size(kAnsichten)) ? index : 0;
    setWindowTitle(QString::fromUtf8(kAnsichten[i].titel));
    Oeffnen();
}

void TForm_Baupreisindextabelle::Oeffnen()
{
    const int i = std::max(0, ComboBox1->currentIndex());
    const QString tabelle = QLatin1String(schema::Indextabelle(kAnsichten[i].reihe));
    QStringList spalten {QStringLiteral("JAHR"), QStringLiteral("QUARTAL")};
    for (int j : schema::kIndexspalten)
        spalten << *schema::Basisjahr_Spalte(j);
    // Removes the rows but keeps columns and headings. If the query throws, the grid stays empty.
    DBGrid1->setRowCount(0);
    // The statement needs a running transaction. It is not committed here and stays open after the
    // read.
    m_dm.transaction().ensureStarted();
    fb::Statement s(&m_dm.database(), &m_dm.transaction());
    s.setSql(QStringLiteral("SELECT %1 FROM %2 WHERE ID > 0 ORDER BY JAHR, QUARTAL")
                 .arg(spalten.join(QStringLiteral(", ")), tabelle));
    s.execute();
    for (int z = 0; !s.eof(); s.next(), ++z) {
        DBGrid1->insertRow(z);
        for (int c = 0; c < s.columnCount(); ++c) {
            // A NULL column leaves the cell blank, which keeps it apart from a stored 0. Columns 0
            // and 1 are year and quarter and are read as integers, the rest as index values.
            QString text;
            if (!s.isNull(c))
                text = c < 2 ? QString::number(s.asInteger(c)) : tb_Zahl(s.asDouble(c));
            auto *zelle = new QTableWidgetItem(text);
            zelle->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGrid1->setItem(z, c, zelle);
        }
    }
    s.close();
    DBGrid1->resizeColumnsToContents();
    DBGrid1->resizeRowsToContents();
    // Rows are sorted by year and quarter, so the last one is selected as the newest; the
    // navigator steps on from there.
    if (DBGrid1->rowCount() > 0) {
        DBGrid1->selectRow(DBGrid1->rowCount() - 1);
        DBGrid1->scrollToBottom();
    }
}

} // namespace qz::indexupdater
