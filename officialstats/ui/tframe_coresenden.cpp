/*
 * Lists the deliveries in a grid and lets the user send, store, show or delete them; the work
 * itself is done by TCoreSenden, this class only passes it values and redraws. The first show
 * event loads the dataset through Anzeigen_vorbereiten, and m_quelle links it to the grid. When
 * the current row changes, Zeile_Uebernehmen copies that row's path into txt_Pfad and refreshes
 * the buttons. Sending and deleting then act on the text in txt_Pfad, which may also have been
 * typed or picked, and not on the row itself. Two delegates change how cells are painted and leave
 * the data as it is.
 */
#include "officialstats/ui/tframe_coresenden.h"

#include "platform/data/datasource.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/data/ui/dbtableview.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// The centred columns; those of "Gesendet" and "Protokoll" show a bold
// tick, green when the field holds "P", red otherwise.
class Mittelspalte : public QStyledItemDelegate
{
public:
    Mittelspalte(bool haken, QObject *eltern)
        : QStyledItemDelegate(eltern)
        , m_haken(haken)
    { }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base call fills the text, font and palette from the model, so it has to run before
        // the overrides below.
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = Qt::AlignCenter;
        if (!m_haken)
            return;
        // Only "P" is replaced by the tick; another value keeps its own text and is merely drawn
        // bold and red, so an empty field shows nothing.
        const bool gesetzt = option->text == QLatin1String("P");
        if (gesetzt)
            option->text = QStringLiteral("\u2714");
        option->font.setBold(true);
        option->font.setPixelSize(20);
        option->palette.setColor(QPalette::Text, gesetzt ? QColor(0, 150, 0) : QColor(200, 0, 0));
        // Selected cells are painted with HighlightedText instead of Text, so without this second
        // colour the state could not be told in the selected row.
        option->palette.setColor(QPalette::HighlightedText, gesetzt ? QColor(0, 200, 0) : QColor(255, 90, 90));
    }

private:
    // True for the tick columns, false for those that are only centred.
    bool m_haken;
};

// The column "Datei": the delivery's file name, the whole path as the
// cell's tooltip. The names of one run begin alike and differ in their
// ends (quarter, date and time of the run), so a name wider than the column
// is shortened at its beginning.
class Dateispalte : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant &value, const QLocale &locale) const override
    {
        const QString pfad = value.toString();
        const QString name = QFileInfo(pfad).fileName();
        // A path without a file part, such as one that ends in "/", yields an empty name; the
        // value is then shown unshortened. "C:/Stat/Q1.xml" becomes "Q1.xml", and the file need
        // not exist for that.
        return name.isEmpty() ? QStyledItemDelegate::displayText(value, locale) : name;
    }

    bool helpEvent(QHelpEvent *ereignis, QAbstractItemView *ansicht, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        if (ereignis && ereignis->type() == QEvent::ToolTip) {
            // displayText alters only what is painted; the model's DisplayRole still holds the
            // whole path, so the tooltip can read it from there.
            const QString pfad = index.data(Qt::DisplayRole).toString();
            if (!pfad.isEmpty()) {
                QToolTip::showText(ereignis->globalPos(), QDir::toNativeSeparators(pfad), ansicht);
                return true;
            }
        }
        return QStyledItemDelegate::helpEvent(ereignis, ansicht, option, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->textElideMode = Qt::ElideLeft;
    }
};

QPushButton *Knopf(QWidget *eltern, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, eltern);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

// The initialiser list copies Statistikordner before the body moves umgebung into the core;
// reading the folder from umgebung after that move would find it in an unspecified state.
TFrame_CoreSenden::TFrame_CoreSenden(QWidget *owner, qz::Datenbankdienst &datenbank, int id,
                                     TCoreSenden::Umgebung umgebung)
    : QWidget(owner)
    , m_id(id)
    , m_statistikordner(umgebung.Statistikordner)
{
    setObjectName(QStringLiteral("Frame_CoreSenden"));
    m_core = std::make_unique<TCoreSenden>(datenbank, std::move(umgebung));
    m_quelle = new qz::data::DataSource(&m_core->Datensatz(), this);

    Label1 = new QLabel(QStringLiteral("Bitte geben Sie die Statistikdatei an, die gesendet werden soll."), this);
    txt_Pfad = new QLineEdit(this);
    txt_Pfad->setObjectName(QStringLiteral("txt_Pfad"));
    btn_Durchsuchen = new QToolButton(this);
    btn_Durchsuchen->setObjectName(QStringLiteral("btn_Durchsuchen"));
    btn_Durchsuchen->setText(QStringLiteral("..."));
    btn_Durchsuchen->setToolTip(QStringLiteral("Datei auswählen"));
    DBGrid1 = new qz::data::DBTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    btn_Senden = Knopf(this, "btn_Senden", QStringLiteral("&Datei senden"));
    btn_Speichern = Knopf(this, "btn_Speichern", QStringLiteral("&Protokoll &speichern"));
    btn_Anzeigen = Knopf(this, "btn_Anzeigen", QStringLiteral("&Protokoll &anzeigen"));
    BitBtn1 = Knopf(this, "BitBtn1", QStringLiteral("&Datei löschen"));
    btn_Speichern->setEnabled(false);
    btn_Anzeigen->setEnabled(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    auto *pfad = new QHBoxLayout;
    pfad->addWidget(txt_Pfad, 1);
    pfad->addWidget(btn_Durchsuchen);
    layout->addLayout(pfad);
    layout->addWidget(DBGrid1, 1);
    auto *knoepfe = new QHBoxLayout;
    for (QPushButton *b : {btn_Senden, btn_Speichern, btn_Anzeigen, BitBtn1})
        knoepfe->addWidget(b);
    knoepfe->addStretch(1);
    layout->addLayout(knoepfe);

    connect(btn_Durchsuchen, &QToolButton::clicked, this, [this] { btn_DurchsuchenClick(); });
    connect(btn_Senden, &QPushButton::clicked, this, [this] { btn_SendenClick(); });
    connect(btn_Speichern, &QPushButton::clicked, this, [this] { btn_SpeichernClick(); });
    connect(btn_Anzeigen, &QPushButton::clicked, this, [this] { btn_AnzeigenClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(txt_Pfad, &QLineEdit::textChanged, this, [this] { Schaltflaechen_aktualisieren(); });
    // Only a notification without a field refills the path. One that names a single field is
    // ignored, so a path typed by hand survives it.
    m_quelle->onDataChange = [this](qz::data::DataSource &, qz::data::Field *feld) {
        if (!feld)
            Zeile_Uebernehmen();
    };
}

// Members are destroyed before QWidget deletes its child objects, so m_core and its dataset go
// first while m_quelle still exists. The link between them therefore has to be cut here.
TFrame_CoreSenden::~TFrame_CoreSenden()
{
    // The list closes its dataset when it goes; the path field and the
    // buttons must not follow that any more.
    m_quelle->setDataSet(nullptr);
}

void TFrame_CoreSenden::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (!m_vorbereitet) {
        // Set before the loading starts, so that a further show event, even one raised during the
        // loading, does not load again.
        m_vorbereitet = true;
        Anzeigen_vorbereiten();
    }
}

void TFrame_CoreSenden::Anzeigen_vorbereiten()
{
    m_core->Anzeigen_vorbereiten(m_id);
    // The method is public and may run again to reload the rows; the grid is set up just once, or
    // each call would create another set of delegates.
    if (!DBGrid1->dataSource()) {
        DBGrid1->setDataSource(m_quelle);
        static const std::pair<const char *, int> spalten[] = {
            {"JAHR", 50},
            {"QUARTAL", 55},
            {"MELDEZEITPUNKT", 100},
            {"ORIGINALDATEI", 200},
            {"EINGANGSSTEMPEL", 130},
            {"GESENDET", 60},
            {"PROTOKOLL_LOKAL", 65},
        };
        QList<qz::data::GridColumn> layout;
        for (const auto &[feld, breite] : spalten)
            layout << qz::data::GridColumn {QString::fromLatin1(feld), breite, QString(), true};
        DBGrid1->setColumnLayout(layout);
        // Delegates are attached by position, so the field name is looked up for each column of
        // the finished layout. JAHR gets a centred delegate without tick, GESENDET one with it,
        // and EINGANGSSTEMPEL keeps the default. The view does not own its delegates; the parent
        // DBGrid1 deletes them.
        for (int i = 0; i < DBGrid1->gridColumnCount(); ++i) {
            const QString feld = DBGrid1->fieldNameAt(i);
            const bool haken = feld == QLatin1String("GESENDET") || feld == QLatin1String("PROTOKOLL_LOKAL");
            if (haken || feld == QLatin1String("JAHR") || feld == QLatin1String("QUARTAL")
                || feld == QLatin1String("MELDEZEITPUNKT"))
                DBGrid1->setItemDelegateForColumn(i, new Mittelspalte(haken, DBGrid1));
            else if (feld == QLatin1String("ORIGINALDATEI"))
                DBGrid1->setItemDelegateForColumn(i, new Dateispalte(DBGrid1));
        }
    }
    Zeile_Uebernehmen();
}

void TFrame_CoreSenden::Zeile_Uebernehmen()
{
    const qz::data::Query &q = m_core->Datensatz();
    // Without an open query or without rows there is no field to read, and the path is emptied.
    txt_Pfad->setText(q.isActive() && !q.isEmpty() ? q.fieldByName(QStringLiteral("ORIGINALDATEI")).value().toString()
                                                   : QString());
    // setText emits textChanged only if the text differs, so moving between rows with the same
    // path would leave the buttons stale without this call.
    Schaltflaechen_aktualisieren();
}

void TFrame_CoreSenden::Schaltflaechen_aktualisieren()
{
    const TCoreSenden::Schaltflaechen s = m_core->Schaltflaechen_aktualisieren();
    btn_Anzeigen->setEnabled(s.Anzeigen);
    btn_Speichern->setEnabled(s.Speichern);
    // These two stay enabled even with an empty path; their click handlers deal with that case.
    btn_Senden->setEnabled(true);
    BitBtn1->setEnabled(true);
}

void TFrame_CoreSenden::btn_DurchsuchenClick()
{
    const QString datei = QFileDialog::getOpenFileName(this, QStringLiteral("Lieferung auswählen"), m_statistikordner,
                                                       QStringLiteral("XML-Datei (*.xml)"));
    // A cancelled dialog returns an empty string, and the path already in the field is kept.
    if (!datei.isEmpty())
        txt_Pfad->setText(datei);
}

void TFrame_CoreSenden::btn_SendenClick()
{
    if (txt_Pfad->text().isEmpty()) {
        // The core is called with the empty path too, and afterwards the cursor is put where the
        // path is missing.
        m_core->Senden(QString());
        txt_Pfad->setFocus();
        return;
    }
    m_core->Senden(txt_Pfad->text());
    DBGrid1->viewport()->update();
    // Puts the current row's path back into the field, so a path typed for this sending is
    // replaced by it.
    Zeile_Uebernehmen();
}

void TFrame_CoreSenden::btn_SpeichernClick()
{
    m_core->Protokoll_Speichern();
    DBGrid1->viewport()->update();
    Zeile_Uebernehmen();
}

void TFrame_CoreSenden::btn_AnzeigenClick()
{
    m_core->Protokoll_Anzeigen();
}

void TFrame_CoreSenden::BitBtn1Click()
{
    if (txt_Pfad->text().isEmpty()) {
        m_core->Loeschen(QString());
        txt_Pfad->setFocus();
        return;
    }
    m_core->Loeschen(txt_Pfad->text());
    // Another row, or none, may be current after the deletion; the field must not go on showing
    // the old path.
    Zeile_Uebernehmen();
}

// Nothing in this class calls it, not even the destructor, so the owner has to do so before the
// frame goes.
void TFrame_CoreSenden::Beenden()
{
    m_core->Beenden();
}
