/*
 * Grid of the contracts found, shared by the three selection dialogs, with a navigator above and
 * an optional photo check box below. The columns come from one table, and navigator and grid use
 * the same data source, so they move together. The first column carries the ticks, and a click on
 * its title inverts them through the data module. Dialogs adjust the grid afterwards with
 * Setze_Titel and GAA_Spalte_Einrichten, which address columns by position.
 */
#include "recalc/ui/vertragsauswahlraster.h"

#include "core/dialogs.h"
#include "core/tdm_datenbanken.h"
#include "platform/data/ui/dbnavigator.h"
#include "widgets/controls/tcheckcolumn.h"
#include "widgets/controls/ui/tcheckdbgrid.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A breite of 0 stands for the width given to the constructor. nurLesen becomes the column's
// ReadOnly.
struct Spalte {
    const char *feld;
    const char *titel;
    int breite; // -1: the grid's default
    bool nurLesen;
};

// the first column's width comes from the dialog
const Spalte kSpalten[] = {
    {"DRUCKFLAG", "Drucken", 0, false},
    {"LU_GUTACHTERAUSSCHUSSKENNUNG", "GAA-Kennung", 73, false},
    {"REG_NR_STR", "Reg.-Nr.", 50, true},
    {"REG_JAHR", "Reg.-Jahr", 50, true},
    {"STR_TEILMARKT", "Teilmarkt", 160, false},
    {"STR_OBJEKTART", "Objektart", 160, false},
    {"AUFTEILUNGSPLAN_NR", "Aufteilungsplan Nr.", 93, false},
    {"NOTAR_AMTSGERICHT", "Notar / Amtsgericht", 131, true},
    {"URKUNDENNR", "Urkundennr. / Az.", 86, true},
    {"VERTRAGSDATUM", "Vertragsdatum", 73, true},
    {"POSTLEITZAHL", "Postleitzahl", 80, true},
    {"KAUFPREIS", "Kaufpreis [€]", -1, true},
    {"GR_STRASSE", "Straße", 200, true},
    {"GR_HAUSNUMMER", "Haus-Nr", 80, true},
    {"GR_POSTLEITZAHL", "Postleitzahl", 80, true},
    {"GR_ORTSNAME", "Ort / Gemeinde", 200, true},
    {"GR_GESAMTFLAECHE", "Gesamtfläche [m²]", 91, true},
};

} // namespace

Vertragsauswahlraster::Vertragsauswahlraster(TDM_Datenbanken &dm, int Druckflagbreite, QWidget *parent)
    : QFrame(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("Panel1"));
    setFrameShape(QFrame::StyledPanel);
    auto *l = new QVBoxLayout(this);
    DBNavigator1 = new qz::data::DBNavigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->browseOnly();
    CheckDBGrid1 = new TCheckDBGrid(this);
    CheckDBGrid1->setObjectName(QStringLiteral("CheckDBGrid1"));
    CheckDBGrid1->AllowAppend = false;
    CBFotoExport = new QCheckBox(QStringLiteral("in Datenbank gespeicherte Fotos etc. exportieren"), this);
    CBFotoExport->setObjectName(QStringLiteral("CBFotoExport"));
    CBFotoExport->hide();
    l->addWidget(DBNavigator1, 0, Qt::AlignLeft);
    l->addWidget(CheckDBGrid1, 1);
    l->addWidget(CBFotoExport);

    DBNavigator1->setDataSource(dm.DS_Vertraege_Auswaehlen);
    CheckDBGrid1->setDataSource(dm.DS_Vertraege_Auswaehlen);
    QList<qz::data::GridColumn> spalten;
    for (const Spalte &s : kSpalten)
        spalten << qz::data::GridColumn {QString::fromLatin1(s.feld), s.breite == 0 ? Druckflagbreite : s.breite,
                                         QString::fromUtf8(s.titel), true};
    // a title is never cut: its column is at least as wide as its text
    const QFontMetrics fm(CheckDBGrid1->horizontalHeader()->font());
    // Widths of -1 are left out so that the grid's default stays in force. A column of 50 whose
    // title measures 60 pixels becomes 80 wide.
    for (qz::data::GridColumn &c : spalten)
        if (c.width > 0)
            c.width = std::max(c.width, fm.horizontalAdvance(c.title) + 20);
    CheckDBGrid1->setColumnLayout(spalten);
    // Runs after setColumnLayout, when position i in the grid matches row i of the table. Only the
    // first column becomes a check column.
    for (int i = 0; i < static_cast<int>(std::size(kSpalten)); ++i)
        if (TCheckColumn *c = CheckDBGrid1->Columns(i)) {
            c->Check = i == 0;
            c->ReadOnly = kSpalten[i].nurLesen;
        }
    // The signal delivers the logical index, while the handler works with the displayed position;
    // the two differ once a column has been moved.
    connect(CheckDBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int logisch) { CheckDBGrid1TitleClick(CheckDBGrid1->horizontalHeader()->visualIndex(logisch)); });
}

// An empty title keeps the one from the table. The column is only widened: at a width of 59, a
// title of 70 pixels gives 90 and one of 30 leaves 59.
void Vertragsauswahlraster::Setze_Titel(const QString &Titel)
{
    if (Titel.isEmpty())
        return;
    CheckDBGrid1->setTitleAt(0, Titel);
    const QFontMetrics fm(CheckDBGrid1->horizontalHeader()->font());
    CheckDBGrid1->setWidthAt(0, std::max(CheckDBGrid1->widthAt(0), fm.horizontalAdvance(Titel) + 20));
}

// Position 1 is the column GAA-Kennung of the table, so its row must stay second. The dialogs call
// this at showing and thereby use the flag's value of that moment.
void Vertragsauswahlraster::GAA_Spalte_Einrichten()
{
    CheckDBGrid1->setVisibleAt(1, m_dm.GAA_Kennung_Aktiv);
}

// Goes by the field name and not by the position, so clicks on other titles do nothing.
void Vertragsauswahlraster::CheckDBGrid1TitleClick(int Spalte)
{
    if (CheckDBGrid1->fieldNameAt(Spalte).compare(QLatin1String("DRUCKFLAG"), Qt::CaseInsensitive) == 0)
        m_dm.Invert_Druckflag();
}

// No is the default button, so pressing Enter straight away does not confirm. Any result other
// than Yes counts as a refusal.
bool Vertragsauswahlraster::Bestaetigt(const QString &Text)
{
    qz::MessageRequest frage;
    frage.text = Text;
    frage.type = qz::MessageType::Confirmation;
    frage.caption = QStringLiteral("Bestätigung");
    frage.buttons = qz::DialogButton::Yes | qz::DialogButton::No;
    frage.defaultButton = qz::DialogButton::No;
    return qz::Dialogs::current().message(frage) == qz::ModalResult::Yes;
}
