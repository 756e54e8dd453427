/*
 * Fills a grid with the analyses of one kind, loaded through the data module on the first show
 * only, so Setze_Art() has to be called before that. Grid row i belongs to m_zeilen[i]: m_zeilen
 * keeps what was loaded, the grid holds the user's changes, and Zeilen() merges the two. OK runs
 * through Bestaetigen(), which checks the merged rows and hands them to the data module. After
 * that, as after a cancel, done() has the pending changes written.
 */
#include "statistics/ui/tform_statistikmodulformelauswahl.h"

#include "core/dialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace qz::statistics;

namespace {

// The values are the grid's column numbers, so their order must match the header labels in
// Setze_Art() and the column count of 4 given to the grid.
enum Spalte { Auswahl, Bezeichnung, Formel, Beschreibung };

} // namespace

TForm_StatistikmodulFormelauswahl::TForm_StatistikmodulFormelauswahl(QWidget *owner, TDM_Datenbanken &dm)
    : TForm_StdDlg(owner)
    , m_dm(std::make_unique<TDM_FormelAuswahl>(dm))
{
    setObjectName(QStringLiteral("Form_StatistikmodulFormelauswahl"));
    resize(760, 520);
    Gruppe = new QGroupBox(this);
    Gruppe->setObjectName(QStringLiteral("Gruppe"));
    auto *v = new QVBoxLayout(Gruppe);
    Hinweis = new QLabel(Gruppe);
    Hinweis->setObjectName(QStringLiteral("Hinweis"));
    Hinweis->setWordWrap(true);
    Hinweis->setStyleSheet(QStringLiteral("background-color: #FFFF80; padding: 4px"));
    v->addWidget(Hinweis);
    Grid = new QTableWidget(0, 4, Gruppe);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Every trigger is on; the item flags set in showEvent() decide which cells can really be
    // edited.
    Grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    Grid->setColumnWidth(Auswahl, 60);
    Grid->setColumnWidth(Bezeichnung, 180);
    Grid->setColumnWidth(Formel, 240);
    v->addWidget(Grid, 2);
    auto *d = new QGridLayout;
    LabelAnalyse = new QLabel(Gruppe);
    LabelAnalyse->setObjectName(QStringLiteral("LabelAnalyse"));
    EditProfil = new QLineEdit(Gruppe);
    EditProfil->setObjectName(QStringLiteral("EditProfil"));
    EditProfil->setReadOnly(true);
    MemoProfil = new QPlainTextEdit(Gruppe);
    MemoProfil->setObjectName(QStringLiteral("MemoProfil"));
    MemoProfil->setReadOnly(true);
    MemoAnalyse = new QPlainTextEdit(Gruppe);
    MemoAnalyse->setObjectName(QStringLiteral("MemoAnalyse"));
    MemoAnalyse->setReadOnly(true);
    d->addWidget(LabelAnalyse, 0, 0);
    d->addWidget(EditProfil, 1, 0);
    d->addWidget(new QLabel(QStringLiteral("Beschreibung des Profils"), Gruppe), 0, 1);
    d->addWidget(MemoProfil, 1, 1, 2, 1);
    d->addWidget(new QLabel(QStringLiteral("Beschreibung der Analyse"), Gruppe), 0, 2);
    d->addWidget(MemoAnalyse, 1, 2, 2, 1);
    d->setRowStretch(2, 1);
    d->setColumnStretch(1, 1);
    d->setColumnStretch(2, 1);
    v->addLayout(d, 1);
    Hauptlayout->insertWidget(0, Gruppe, 1);

    connect(Grid, &QTableWidget::currentCellChanged, this, [this](int z) { Zeile_Gewaehlt(z); });
    // With no modal result of its own the button leaves closing to the handler below, which
    // accepts only after Bestaetigen() returned true.
    Button_OK->SetModalResult(qz::ModalResult::None);
    connect(Button_OK, &QPushButton::clicked, this, [this] {
        if (Bestaetigen())
            accept();
    });
    // Fills the title, hint and headers for a caller that sets no kind. It has to come after the
    // widgets it writes to are created.
    Setze_Art(0);
}

TForm_StatistikmodulFormelauswahl::~TForm_StatistikmodulFormelauswahl() = default;

void TForm_StatistikmodulFormelauswahl::Setze_Art(int art)
{
    // Anything but 1 counts as regression; the same test picks the texts, so kind and wording stay
    // in step.
    m_art = art == 1 ? Analyseart::Signifikanz : Analyseart::Regression;
    const QString analyse = art == 1 ? QStringLiteral("Signifikanzanalyse") : QStringLiteral("Regressionsanalyse");
    // The plural is made by appending: "Regressionsanalyse" becomes "Regressionsanalysen
    // auswählen".
    setWindowTitle(analyse + QStringLiteral("n auswählen"));
    Gruppe->setTitle(analyse + QLatin1Char('n'));
    Hinweis->setText(QStringLiteral("Wählen Sie die %1 aus, die im Formelassistenten angeboten werden soll.\n"
                                    "Jede ausgewählte %1 muss eine eindeutige Bezeichnung erhalten.")
                         .arg(analyse));
    Grid->setHorizontalHeaderLabels(
        {QStringLiteral("Auswahl"), QStringLiteral("Bezeichnung"), analyse, QStringLiteral("Beschreibung")});
    LabelAnalyse->setText(analyse);
}

void TForm_StatistikmodulFormelauswahl::showEvent(QShowEvent *e)
{
    TForm_StdDlg::showEvent(e);
    // Showing the dialog again must not reload, or ticks and texts entered so far would be lost.
    if (m_geladen)
        return;
    m_geladen = true;
    Fehler_Anzeigen([this] {
        m_zeilen = m_dm->Analysen(m_art);
        // Keeps Zeile_Gewaehlt() from being called while the rows are half built; the block ends
        // with the lambda.
        const QSignalBlocker sperre(Grid);
        Grid->setRowCount(int(m_zeilen.size()));
        for (size_t i = 0; i < m_zeilen.size(); ++i) {
            const TDM_FormelAuswahl::Zeile &z = m_zeilen[i];
            auto *a = new QTableWidgetItem;
            // Without the editable flag the cell offers just its tick, the only thing Zeilen()
            // reads from it.
            a->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            a->setCheckState(z.Ausgewaehlt ? Qt::Checked : Qt::Unchecked);
            Grid->setItem(int(i), Auswahl, a);
            Grid->setItem(int(i), Bezeichnung, new QTableWidgetItem(z.Bezeichnung));
            auto *f = new QTableWidgetItem(z.Formel);
            // The formula is for display; Zeilen() does not read it back.
            f->setFlags(f->flags() & ~Qt::ItemIsEditable);
            Grid->setItem(int(i), Formel, f);
            Grid->setItem(int(i), Beschreibung, new QTableWidgetItem(z.Beschreibung));
        }
    });
    if (!m_zeilen.empty())
        Grid->setCurrentCell(0, Bezeichnung);
    // Needed for an empty grid, where no cell becomes current: currentRow() is -1 and the profile
    // fields are cleared.
    Zeile_Gewaehlt(Grid->currentRow());
}

void TForm_StatistikmodulFormelauswahl::Zeile_Gewaehlt(int zeile)
{
    if (zeile < 0 || zeile >= int(m_zeilen.size())) {
        EditProfil->clear();
        MemoProfil->clear();
        MemoAnalyse->clear();
        return;
    }
    const TDM_FormelAuswahl::Zeile &z = m_zeilen[size_t(zeile)];
    m_dm->Verknuepfen(z.ID);
    EditProfil->setText(z.Profil);
    MemoProfil->setPlainText(z.Profilnotiz);
    MemoAnalyse->setPlainText(z.Analysenotiz);
}

std::vector<TDM_FormelAuswahl::Zeile> TForm_StatistikmodulFormelauswahl::Zeilen() const
{
    // Works on a copy, so m_zeilen keeps the loaded state, and fields without an editable cell,
    // such as ID, come through unchanged.
    std::vector<TDM_FormelAuswahl::Zeile> z = m_zeilen;
    for (size_t i = 0; i < z.size() && int(i) < Grid->rowCount(); ++i) {
        z[i].Ausgewaehlt = Grid->item(int(i), Auswahl)->checkState() == Qt::Checked;
        z[i].Bezeichnung = Grid->item(int(i), Bezeichnung)->text();
        z[i].Beschreibung = Grid->item(int(i), Beschreibung)->text();
    }
    return z;
}

bool TForm_StatistikmodulFormelauswahl::Bestaetigen()
{
    // a cell being edited gives up its text when it loses the focus
    Button_OK->setFocus();
    Zeile_Gewaehlt(Grid->currentRow());
    const std::vector<TDM_FormelAuswahl::Zeile> z = Zeilen();
    // A returned message means the rows are refused: the dialog stays open with the user's entries
    // still in the grid.
    if (const auto meldung = TDM_FormelAuswahl::Pruefen(z)) {
        qz::MessageDlg(*meldung, qz::MessageType::Information, qz::DialogButton::Ok);
        return false;
    }
    // Runs before accept(), so the changes are with the data module when done() calls Schreiben().
    m_dm->Uebernehmen(z);
    return true;
}

void TForm_StatistikmodulFormelauswahl::done(int r)
{
    // whichever way the dialog closes, what is pending is written
    Fehler_Anzeigen([this] { m_dm->Schreiben(); });
    TForm_StdDlg::done(r);
}
