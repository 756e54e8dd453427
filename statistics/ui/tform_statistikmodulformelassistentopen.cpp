/*
 * Lets the user pick a stored formula by name, or store one under a name, with filtering, deleting
 * and renaming on the way. Formulas of one kind are read from the store into m_alle, and Laden
 * copies those that pass the filter into m_gezeigt, whose index equals the row in the table. The
 * choice on OK goes by the text in the name field, not by the selected row; selecting a row merely
 * fills that field and the description. The kind has to be set before Ausfuehren, and for saving
 * also the formula text, since Bestaetigen passes both to the store.
 */
#include "statistics/ui/tform_statistikmodulformelassistentopen.h"

#include "core/dialogs.h"
#include "core/qzexception.h"
#include "widgets/forms/ui/tform_suchprofilumbenennen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

using namespace qz::statistics;

namespace {

void info(const QString &t)
{
    qz::MessageDlg(t, qz::MessageType::Information, qz::DialogButton::Ok);
}

// Anything but Yes counts as no, so closing the box never starts a deletion or an overwrite.
bool frage(const QString &t)
{
    return qz::MessageDlg(t, qz::MessageType::Confirmation, qz::DialogButton::Yes | qz::DialogButton::No)
           == qz::ModalResult::Yes;
}

} // namespace

TForm_StatistikmodulFormelassistentOpen::TForm_StatistikmodulFormelassistentOpen(QWidget *owner, TDM_Datenbanken &dm)
    : TForm_StdDlg(owner)
    , m_dm(dm)
    , m_store(std::make_unique<TDM_FormelAssistent>(dm))
{
    setObjectName(QStringLiteral("Form_StatistikmodulFormelassistentOpen"));
    setMinimumSize(520, 280);
    resize(620, 400);
    auto *g = new QGridLayout;
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 1);
    auto *filterZeile = new QHBoxLayout;
    auto *filterLabel = new QLabel(QStringLiteral("&Filter:"), this);
    EditFilter = new QLineEdit(this);
    EditFilter->setObjectName(QStringLiteral("EditFilter"));
    filterLabel->setBuddy(EditFilter);
    filterZeile->addWidget(filterLabel);
    filterZeile->addWidget(EditFilter, 1);
    g->addLayout(filterZeile, 0, 0);
    g->addWidget(new QLabel(QStringLiteral("vorhandene Formeln"), this), 1, 0);
    // the navigator
    auto *navi = new QHBoxLayout;
    const struct {
        const char *text;
        const char *hinweis;
        int schritt; // -2 first, -1 prior, 1 next, 2 last
    } knoepfe[] = {{"|<", "Erster Datensatz", -2},
                   {"<", "Voriger Datensatz", -1},
                   {">", "Nächster Datensatz", 1},
                   {">|", "Letzter Datensatz", 2}};
    for (const auto &k : knoepfe) {
        auto *b = new QToolButton(this);
        b->setText(QString::fromUtf8(k.text));
        // The tooltip text holds an umlaut and is decoded as UTF-8 here.
        b->setToolTip(QString::fromUtf8(k.hinweis));
        const int schritt = k.schritt;
        connect(b, &QToolButton::clicked, this, [this, schritt] {
            const int n = Liste->rowCount();
            if (n == 0)
                return;
            const int z = Liste->currentRow();
            // Clamping keeps the step inside the list: with 3 rows, "next" on row 2 stays on 2 and
            // "prior" on row 0 stays on 0. Without a current row z is -1, and both steps lead to
            // row 0. The n == 0 case must be left earlier, because the upper bound would then be
            // -1, below the lower one.
            const int neu = schritt == -2 ? 0 : schritt == 2 ? n - 1 : std::clamp(z + schritt, 0, n - 1);
            Liste->setCurrentCell(neu, 0);
        });
        navi->addWidget(b);
    }
    navi->addStretch();
    g->addLayout(navi, 2, 0);
    Liste = new QTableWidget(0, 2, this);
    Liste->setObjectName(QStringLiteral("Liste"));
    Liste->setHorizontalHeaderLabels({QStringLiteral("Bezeichnung"), QStringLiteral("Formel")});
    Liste->horizontalHeader()->setStretchLastSection(true);
    Liste->verticalHeader()->hide();
    Liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    Liste->setSelectionMode(QAbstractItemView::SingleSelection);
    Liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->addWidget(Liste, 3, 0);
    g->setRowStretch(3, 1);
    g->addWidget(new QLabel(QStringLiteral("Beschreibung"), this), 1, 1);
    MemoBeschreibung = new QPlainTextEdit(this);
    MemoBeschreibung->setObjectName(QStringLiteral("MemoBeschreibung"));
    // Spans grid rows 2 and 3, so the description stands beside both the navigator and the list.
    g->addWidget(MemoBeschreibung, 2, 1, 2, 1);
    auto *nameLabel = new QLabel(QStringLiteral("Formel-Bezeichnung"), this);
    EditName = new QLineEdit(this);
    EditName->setObjectName(QStringLiteral("EditName"));
    EditName->setMaxLength(100);
    nameLabel->setBuddy(EditName);
    g->addWidget(nameLabel, 4, 0, 1, 2);
    g->addWidget(EditName, 5, 0, 1, 2);
    g->setContentsMargins(0, 0, 0, 8);
    Hauptlayout->insertLayout(0, g, 1);

    btnLoeschen = new QPushButton(QStringLiteral("Formel &löschen"), Panel_X);
    btnLoeschen->setObjectName(QStringLiteral("btnLoeschen"));
    btnLoeschen->setToolTip(QStringLiteral("Löscht die ausgewählte Formel"));
    // Push buttons in a QDialog are auto-default; switching this off keeps the Enter key from
    // triggering a deletion.
    btnLoeschen->setAutoDefault(false);
    btnUmbenennen = new QPushButton(QStringLiteral("Formel &umbenennen"), Panel_X);
    btnUmbenennen->setObjectName(QStringLiteral("btnUmbenennen"));
    btnUmbenennen->setToolTip(QStringLiteral("Die ausgewählte Formel umbenennen."));
    btnUmbenennen->setAutoDefault(false);
    Knoepfe_Einordnen();

    // Aktuelle_ID is evaluated before Laden clears m_gezeigt, so the selection stays on the same
    // formula while it still passes the filter.
    connect(EditFilter, &QLineEdit::textChanged, this, [this] { Laden(Aktuelle_ID()); });
    connect(Liste, &QTableWidget::currentCellChanged, this, [this] { Zeile_Gewaehlt(); });
    // Laden selects a row with signals blocked, and a click on the row that is already current
    // emits no currentCellChanged. This connection fills the fields in that case too.
    connect(Liste, &QTableWidget::cellClicked, this, [this] { Zeile_Gewaehlt(); });
    connect(Liste, &QTableWidget::cellDoubleClicked, this, [this] {
        if (Bestaetigen())
            accept();
    });
    connect(btnLoeschen, &QPushButton::clicked, this, [this] { Fehler_Anzeigen([this] { Loeschen(); }); });
    connect(btnUmbenennen, &QPushButton::clicked, this, [this] { Fehler_Anzeigen([this] { Umbenennen(); }); });
    // The button must not close the dialog by itself; accept is called below once Bestaetigen has
    // agreed.
    Button_OK->SetModalResult(qz::ModalResult::None);
    connect(Button_OK, &QPushButton::clicked, this, [this] {
        // Starts as false and is assigned after Bestaetigen returns, so an exception thrown in it
        // does not lead to accept.
        bool ok = false;
        Fehler_Anzeigen([&] { ok = Bestaetigen(); });
        if (ok)
            accept();
    });
    // Needs MemoBeschreibung, so it comes after the widgets are built.
    Setze_Modus(Oeffnen);
}

TForm_StatistikmodulFormelassistentOpen::~TForm_StatistikmodulFormelassistentOpen() = default;

void TForm_StatistikmodulFormelassistentOpen::Setze_Modus(int modus)
{
    // Any value other than Speichern is treated as Oeffnen.
    m_modus = modus == Speichern ? Speichern : Oeffnen;
    setWindowTitle(m_modus == Speichern ? QStringLiteral("Formel speichern") : QStringLiteral("Formel öffnen"));
    MemoBeschreibung->setReadOnly(m_modus == Oeffnen);
}

bool TForm_StatistikmodulFormelassistentOpen::Ausfuehren()
{
    // A negative kind means that none was set; it is refused before the dialog appears.
    if (m_art < 0)
        throw qz::Exception(QStringLiteral("Es wurde keine gültige Art eingestellt."));
    return exec() == QDialog::Accepted;
}

void TForm_StatistikmodulFormelassistentOpen::showEvent(QShowEvent *e)
{
    TForm_StdDlg::showEvent(e);
    if (m_art < 0)
        return;
    Fehler_Anzeigen([this] {
        // Read again at each showing, so changes made in the store in the meantime appear.
        m_alle = m_store->Formeln(m_art);
        Laden(0);
    });
    EditName->setFocus();
}

// Returns 0 when no row is current, so 0 serves as "no formula" for the callers.
int TForm_StatistikmodulFormelassistentOpen::Aktuelle_ID() const
{
    const int z = Liste->currentRow();
    return z >= 0 && z < int(m_gezeigt.size()) ? m_gezeigt[size_t(z)].ID : 0;
}

// Rebuilds m_gezeigt and the table together and selects the formula with the given ID, or the
// first row if it is not among those shown. An empty result gives row -1, that is no selection.
void TForm_StatistikmodulFormelassistentOpen::Laden(int id)
{
    m_gezeigt.clear();
    for (const auto &f : m_alle)
        if (Filter_Passt(EditFilter->text(), f.Bezeichnung))
            m_gezeigt.push_back(f);
    // Keeps currentCellChanged from reaching Zeile_Gewaehlt, so a name being typed for saving is
    // not overwritten when the filter changes. Callers that want other text in the fields must set
    // it themselves.
    const QSignalBlocker sperre(Liste);
    Liste->setRowCount(int(m_gezeigt.size()));
    int aktuell = m_gezeigt.empty() ? -1 : 0;
    for (size_t i = 0; i < m_gezeigt.size(); ++i) {
        Liste->setItem(int(i), 0, new QTableWidgetItem(m_gezeigt[i].Bezeichnung));
        Liste->setItem(int(i), 1, new QTableWidgetItem(m_gezeigt[i].Formel));
        if (m_gezeigt[i].ID == id)
            aktuell = int(i);
    }
    Liste->setCurrentCell(aktuell, 0);
}

void TForm_StatistikmodulFormelassistentOpen::Zeile_Gewaehlt()
{
    const int z = Liste->currentRow();
    if (z < 0 || z >= int(m_gezeigt.size()))
        return;
    EditName->setText(m_gezeigt[size_t(z)].Bezeichnung);
    MemoBeschreibung->setPlainText(m_gezeigt[size_t(z)].Beschreibung);
}

bool TForm_StatistikmodulFormelassistentOpen::Bestaetigen()
{
    // Trimmed first, so a name of blanks alone is refused as empty.
    const QString name = EditName->text().trimmed();
    if (name.isEmpty()) {
        info(QStringLiteral("Bitte geben Sie eine Formel-Bezeichnung ein."));
        EditName->setFocus();
        return false;
    }
    // the look-up follows the store's rule, over all formulas of the kind
    // (also those the filter hides), so that no formula is replaced unasked
    const std::vector<TDM_FormelAssistent::Freie_Formel> gleich = m_store->Formeln_mit_Namen(m_art, name);
    if (m_modus == Oeffnen) {
        if (gleich.empty()) {
            info(QStringLiteral("Der eingegebene Name existiert nicht. Bitte wählen Sie einen Eintrag aus der Liste."));
            return false;
        }
        // With several matches the first one from the store is taken.
        m_id = gleich.front().ID;
        m_formel = gleich.front().Formel;
        return true;
    }
    if (!gleich.empty()
        && !frage(QStringLiteral("Der eingegebene Name existiert bereits. Soll das vorhandene Formel überschrieben "
                                 "werden?")))
        return false;
    // The description is passed as separate lines: a text of two lines becomes a list of two
    // strings.
    m_id = m_store->Speichere_Formel(name, m_formel, true, MemoBeschreibung->toPlainText().split(QLatin1Char('\n')),
                                     m_art);
    return true;
}

void TForm_StatistikmodulFormelassistentOpen::Loeschen()
{
    const int z = Liste->currentRow();
    if (z < 0 || z >= int(m_gezeigt.size()))
        return;
    const auto f = m_gezeigt[size_t(z)];
    if (!frage(QStringLiteral("Soll die Formel \"%1\" gelöscht werden?").arg(f.Bezeichnung)))
        return;
    m_store->Loesche_Formel(f.ID);
    m_alle = m_store->Formeln(m_art);
    // Must be read before Laden, while m_gezeigt still has the old rows. Deleting row 1 of 3 moves
    // the selection to the formula from row 2; deleting the last row gives 0 and so selects the
    // first.
    const int naechste = z + 1 < int(m_gezeigt.size()) ? m_gezeigt[size_t(z + 1)].ID : 0;
    Laden(naechste);
    // With no row left to choose, the fields would otherwise keep the deleted formula's text.
    if (m_gezeigt.empty()) {
        EditName->clear();
        MemoBeschreibung->clear();
    }
}

void TForm_StatistikmodulFormelassistentOpen::Umbenennen()
{
    const int id = Aktuelle_ID();
    if (id == 0)
        return;
    const QString alt = Liste->item(Liste->currentRow(), 0)->text();
    TForm_SuchprofilUmbenennen d(this);
    d.setWindowTitle(QStringLiteral("Formel umbenennen"));
    d.SetAlteBezeichnung(alt);
    d.SetNeueBezeichnung(alt);
    if (d.exec() != QDialog::Accepted)
        return;
    const QString neu = d.NeueBezeichnung().trimmed();
    if (neu.isEmpty()) {
        info(QStringLiteral("Bitte geben Sie eine Formel-Bezeichnung ein."));
        return;
    }
    // a second formula of the same name would be replaced with the first
    for (const auto &f : m_store->Formeln_mit_Namen(m_art, neu))
        if (f.ID != id) {
            info(QStringLiteral("Eine Formel mit der Bezeichnung \"%1\" existiert bereits.").arg(f.Bezeichnung));
            return;
        }
    m_store->Benenne_Formel_Um(id, neu);
    // m_alle still holds the old name, and both the filter and the table work from it.
    m_alle = m_store->Formeln(m_art);
    Laden(id);
    // Laden does not touch the name field, so the new name is entered here.
    EditName->setText(neu);
}
