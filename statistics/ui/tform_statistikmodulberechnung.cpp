/*
 * Shows a column of commands beside two trees, the data above and their statistics below, and
 * keeps both trees in step column by column. The commands work on one value matrix, which the data
 * pane hands out through GetBerechnungspalten. The data tree leads: its column moves, removals and
 * widths are passed on to the statistics tree, while horizontal scrolling goes both ways. Column 0
 * of the trees stands for no matrix column, so matrix column n is tree column n + 1. A source is
 * set with Setze_SQL or Setze_Profil, Daten_Abrufen then reads it, and statistics, classes, charts
 * and output build on the matrix.
 */
#include "statistics/ui/tform_statistikmodulberechnung.h"

#include "core/dialogs.h"
#include "core/qzexception.h"
#include "core/tdbeinstellungen.h"
#include "core/tdm_datenbanken.h"
#include "core/ui/qz_allgemein.h"
#include "statistics/klassenbildung.h"
#include "statistics/klassenfarben.h"
#include "statistics/statistikberechnung.h"
#include "statistics/tstatistikdatenzusammenstellung.h"
#include "statistics/tstatistikmodulberechnungbaumklasse.h"
#include "statistics/tstatistikmodulberechnungspalten.h"
#include "statistics/tstatistikmodulstatistikbaumklasse.h"
#include "statistics/ui/statistikdiagramme.h"
#include "statistics/ui/tberechnungsbaumansicht.h"
#include "statistics/ui/tform_statistikmodulausgabeexcel.h"
#include "statistics/ui/tform_statistikmodulberechnungspalteumbenennen.h"
#include "statistics/ui/tform_statistikmodulberechnungsspalteneu.h"
#include "statistics/ui/tform_statistikmodulberechnungsspaltenloeschen.h"
#include "statistics/ui/tform_statistikmoduldatenzusammenstellung.h"
#include "statistics/ui/tform_statistikmodulklassenbildung.h"
#include "statistics/ui/tstatistikbaumdelegate.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QSplitter>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Last stop for an exception of a command: Meldung_Von turns it into the text of an error box with
// a single Ok button.
void fehler(const std::exception &e)
{
    qz::MessageDlg(qz::Meldung_Von(e), qz::MessageType::Error, qz::DialogButton::Ok);
}

// Runs a command; an error of the database or the formulas is shown.
template <class F>
void ausfuehren(F &&f)
{
    // An exception ends the command at the point where it was thrown, but the caller goes on after
    // ausfuehren. Results that the command was to fill must therefore have a usable start value.
    // Exceptions not derived from std::exception pass through.
    try {
        f();
    } catch (const std::exception &e) {
        fehler(e);
    }
}

// One row of the command table. The member pointers let a single loop in the constructor create
// the action, store it in its field of the window and connect it to its method.
struct Befehl {
    QAction *TForm_StatistikmodulBerechnung::*Aktion;
    const char *Name;
    // Text and Hinweis hold UTF-8 because of the umlauts and are read with fromUtf8; Name is plain
    // ASCII and serves as object name.
    const char *Text;
    const char *Hinweis;
    // nullptr for commands that need arguments or a check first; the constructor connects those by
    // hand after the loop.
    void (TForm_StatistikmodulBerechnung::*Ausfuehren)();
};

} // namespace

// Builds the widgets first and the connections last, since the lambdas use both trees and the
// actions. The statistics model is a child of this window and is deleted with it.
TForm_StatistikmodulBerechnung::TForm_StatistikmodulBerechnung(QWidget *owner, TDM_Datenbanken &dm)
    : TForm_Std(owner)
    , m_dm(dm)
    , m_statistik(new TStatistikmodulStatistikBaumklasse(this))
{
    setObjectName(QStringLiteral("Form_StatistikmodulBerechnung"));
    // Qt::Widget makes the form an embedded part of its owner instead of a window with a frame of
    // its own.
    setWindowFlags(Qt::Widget);
    auto *haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);
    toolBarBerechnung = new QGroupBox(QStringLiteral("Daten"), this);
    toolBarBerechnung->setObjectName(QStringLiteral("toolBarBerechnung"));
    // Child widgets inherit the font of the group box. Bold is meant for its title, so the buttons
    // and both panes get the normal font back explicitly.
    QFont fett = toolBarBerechnung->font();
    fett.setBold(true);
    toolBarBerechnung->setFont(fett);
    // the commands one below the other beside the data
    auto *panel = new QHBoxLayout(toolBarBerechnung);
    auto *knoepfe = new QVBoxLayout;
    knoepfe->setSpacing(2);
    // The order of the rows is the order of the buttons from top to bottom.
    static const Befehl befehle[] = {
        {&TForm_StatistikmodulBerechnung::ActionDatenAbrufen, "ActionDatenAbrufen", "Daten abrufen",
         "Alle Daten aus der Datenbank abrufen", &TForm_StatistikmodulBerechnung::Daten_Abrufen},
        {&TForm_StatistikmodulBerechnung::ActionSave, "ActionSave", "Feldauswahl speichern",
         "Speichert die aktuelle Zusammenstellung der Daten in der Datenbank", nullptr},
        {&TForm_StatistikmodulBerechnung::ActionCalcStatistik, "ActionCalcStatistik", "Statistiken berechnen",
         "Statistiken (Summen, Mittelwerte, Median, ...) berechnen",
         &TForm_StatistikmodulBerechnung::Statistiken_Berechnen},
        {&TForm_StatistikmodulBerechnung::ActionDiagramm, "ActionDiagramm", "Diagramm/Histogramm",
         "Diagramm/Histogramm erstellen", &TForm_StatistikmodulBerechnung::Diagramm},
        {&TForm_StatistikmodulBerechnung::ActionKlassenbildung, "ActionKlassenbildung", "Klassenbildung",
         "Daten in Klassen einteilen", &TForm_StatistikmodulBerechnung::Klassenbildung},
        {&TForm_StatistikmodulBerechnung::ActionSpalteRename, "ActionSpalteRename", "Spalte umbennen",
         "Der aktuellen Spalte ein neues Kürzel geben", nullptr},
        {&TForm_StatistikmodulBerechnung::ActionAddBerechnungsspalte, "ActionAddBerechnungsspalte",
         "Berechnungsspalte anlegen", "Eine neue Berechnungsspalte anlegen",
         &TForm_StatistikmodulBerechnung::Berechnungsspalte_Anlegen},
        {&TForm_StatistikmodulBerechnung::ActionDeleteBerechnungsspalte, "ActionDeleteBerechnungsspalte",
         "Berechnungsspalte löschen", "Eine bestehende Berechnungsspalte löschen",
         &TForm_StatistikmodulBerechnung::Berechnungsspalte_Loeschen},
        {&TForm_StatistikmodulBerechnung::ActionDatenausgabe, "ActionDatenausgabe", "&Datenausgabe (Excel, txt)",
         "Daten nach Excel/Textdatei übergeben", &TForm_StatistikmodulBerechnung::Datenausgabe},
        {&TForm_StatistikmodulBerechnung::ActionStatistikmodul, "ActionStatistikmodul", "stat. Auswertung",
         "stat. Auswertung erstellen", nullptr},
    };
    QFont normal = font();
    normal.setBold(false);
    for (const Befehl &b : befehle) {
        QAction *a = new QAction(QString::fromUtf8(b.Text), this);
        a->setObjectName(QLatin1String(b.Name));
        a->setToolTip(QString::fromUtf8(b.Hinweis));
        // Writes the action into the window's field that the row names; the connections below and
        // other users of the field rely on every row having run.
        this->*b.Aktion = a;
        if (b.Ausfuehren)
            connect(a, &QAction::triggered, this, b.Ausfuehren);
        auto *k = new QToolButton(toolBarBerechnung);
        // Cuts the six letters of "Action" off the name, so "ActionSave" gives the button
        // "btnSave". A new row needs a name with this prefix.
        k->setObjectName(QStringLiteral("btn") + QLatin1String(b.Name).mid(6));
        k->setDefaultAction(a);
        k->setFont(normal);
        k->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        knoepfe->addWidget(k);
    }
    knoepfe->addStretch(1);
    panel->addLayout(knoepfe);
    Splitter = new QSplitter(Qt::Vertical, toolBarBerechnung);
    Splitter->setObjectName(QStringLiteral("Splitter1"));
    // Neither pane can be dragged shut; together with the minimum heights, data and statistics
    // both stay visible.
    Splitter->setChildrenCollapsible(false);
    Datenzusammenstellung = new TForm_StatistikmodulDatenzusammenstellung(Splitter, dm);
    Datenzusammenstellung->setObjectName(QStringLiteral("PanelDatenzusammenstellung"));
    Datenzusammenstellung->setFont(normal);
    Datenzusammenstellung->setMinimumHeight(90);
    vtStatistik = new QTreeView(Splitter);
    vtStatistik->setObjectName(QStringLiteral("vtStatistik"));
    vtStatistik->setFont(normal);
    vtStatistik->setModel(m_statistik);
    vtStatistik->setItemDelegate(new TStatistikbaumDelegate(vtStatistik));
    vtStatistik->header()->hide();
    // A tree's header stretches its last section by default, which would override the width taken
    // over from the data tree.
    vtStatistik->header()->setStretchLastSection(false);
    vtStatistik->setRootIsDecorated(true);
    vtStatistik->setIndentation(12);
    vtStatistik->setMinimumHeight(60);
    Splitter->addWidget(Datenzusammenstellung);
    Splitter->addWidget(vtStatistik);
    // Extra height goes to the data pane when the window grows; the sizes below give the starting
    // proportion of 330 to 200.
    Splitter->setStretchFactor(0, 1);
    Splitter->setSizes({330, 200});
    panel->addWidget(Splitter, 1);
    haupt->addWidget(toolBarBerechnung);

    // The button has no use for the profile number, so both output arguments are thrown away; true
    // asks for the saving of the data selection.
    connect(ActionSave, &QAction::triggered, this, [this] {
        int profil = -1;
        QString name;
        Speichern(profil, name, true);
    });
    connect(ActionSpalteRename, &QAction::triggered, this, [this] {
        // currentIndex gives column -1 when nothing is current, and column 0 has no matrix column.
        // The test for greater than 0 stops both; tree column 3 becomes matrix column 2.
        const int spalte = Datenzusammenstellung->vtStatistikmodulBerechnung->currentIndex().column();
        if (spalte > 0 && GetBerechnungspalten().Spaltenanzahl() > 0)
            Spalte_Umbenennen(spalte - 1);
    });
    connect(ActionStatistikmodul, &QAction::triggered, this, [this] {
        if (Statistische_Auswertung)
            Statistische_Auswertung();
    });
    // The column arrives as a matrix index. The result is true only after Ok, and
    // Spalte_Umbenennen refreshes the titles on it.
    Datenzusammenstellung->Umbenennen = [this](QWidget *besitzer, int spalte) {
        TForm_StatistikmodulBerechnungSpalteUmbenennen dialog(besitzer, GetBerechnungspalten());
        dialog.Setze_Spalte(spalte);
        dialog.Erstellung_Abschliessen();
        return dialog.exec() == QDialog::Accepted;
    };

    // the statistics tree keeps the calculation tree's columns and scrolling
    TBerechnungsbaumAnsicht *rechnung = Datenzusammenstellung->vtStatistikmodulBerechnung;
    QAbstractItemModel *modell = rechnung->model();
    // A reset or a new layout may change number and widths of the columns at once, so the
    // statistics tree is compared as a whole instead of by single steps.
    connect(modell, &QAbstractItemModel::modelReset, this,
            &TForm_StatistikmodulBerechnung::Statistikspalten_Angleichen);
    connect(modell, &QAbstractItemModel::layoutChanged, this,
            &TForm_StatistikmodulBerechnung::Statistikspalten_Angleichen);
    connect(modell, &QAbstractItemModel::columnsMoved, this,
            [this](const QModelIndex &, int von, int, const QModelIndex &, int nach) {
                // Qt reports the target as the column before which the moved one is inserted,
                // counted before the move. Moving column 2 before column 5 gives nach = 5, but it
                // ends at 4 because its old place closes up; moving 4 before 2 ends at 2
                // unchanged.
                m_statistik->Spalte_Verschieben(von, nach > von ? nach - 1 : nach);
                Gruppen_Aufklappen();
                Statistikspalten_Angleichen();
            });
    connect(Datenzusammenstellung, &TForm_StatistikmodulDatenzusammenstellung::Spalte_Entfernt, this,
            [this](int index) {
                // The signal carries the matrix index, so matrix column 2 is removed as tree
                // column 3.
                m_statistik->Spalte_Entfernen(index + 1);
                Gruppen_Aufklappen();
            });
    connect(rechnung->header(), &QHeaderView::sectionResized, this, [this](int spalte, int, int breite) {
        // The header can report a section that the statistics do not have yet. With 4 columns and
        // a report for section 5 the model first grows to 6, so that the section to be resized
        // exists.
        if (spalte >= m_statistik->columnCount())
            m_statistik->Setze_Spaltenanzahl(spalte + 1);
        vtStatistik->header()->resizeSection(spalte, breite);
    });
    // Makes the handler for one direction of the scrolling. It is used twice, once for each bar as
    // the target.
    auto scrollen = [this](QScrollBar *nach) {
        return [this, nach](int wert) {
            if (m_sperre)
                return;
            // Setting the other bar makes it signal in turn, and its handler would set this bar
            // back, which matters when the two ranges differ. The flag, shared by both handlers,
            // stops that echo.
            m_sperre = true;
            nach->setValue(wert);
            m_sperre = false;
        };
    };
    connect(rechnung->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            scrollen(vtStatistik->horizontalScrollBar()));
    connect(vtStatistik->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            scrollen(rechnung->horizontalScrollBar()));
    Statistikspalten_Angleichen();
}

TForm_StatistikmodulBerechnung::~TForm_StatistikmodulBerechnung()
{
    // The trees go after this window's own part, and as they go they still
    // signal (a tree that is hidden or loses its model resets its scroll
    // bars): nothing of that may reach this window or the other tree, which
    // may be gone already.
    Baeume_Trennen();
}

// Cuts the signals of the listed objects to this window. The lambdas are cut too, because they
// were connected with this window as their context. A new connection from a tree to this window
// needs its source in the list.
void TForm_StatistikmodulBerechnung::Baeume_Trennen()
{
    TBerechnungsbaumAnsicht *rechnung = Datenzusammenstellung->vtStatistikmodulBerechnung;
    for (QObject *quelle :
         std::initializer_list<QObject *> {rechnung->model(), rechnung->header(), rechnung->horizontalScrollBar(),
                                           vtStatistik->horizontalScrollBar(), Datenzusammenstellung})
        disconnect(quelle, nullptr, this, nullptr);
}

// Hands out the data pane's own matrix, not a copy: changes made by the dialogs act on it
// directly, and the reference must not outlive the pane.
TStatistikmodulBerechnungspalten &TForm_StatistikmodulBerechnung::GetBerechnungspalten() const
{
    return Datenzusammenstellung->Wertematrix();
}

// Brings the column count in line first, because only existing sections can be resized, then
// copies every width from the data tree. The groups are opened again only when the count has
// changed; a caller that altered the rows must call Gruppen_Aufklappen itself.
void TForm_StatistikmodulBerechnung::Statistikspalten_Angleichen()
{
    TBerechnungsbaumAnsicht *rechnung = Datenzusammenstellung->vtStatistikmodulBerechnung;
    if (m_statistik->columnCount() != rechnung->model()->columnCount()) {
        m_statistik->Setze_Spaltenanzahl(rechnung->model()->columnCount());
        Gruppen_Aufklappen();
    }
    for (int i = 0; i < m_statistik->columnCount(); ++i)
        vtStatistik->header()->resizeSection(i, rechnung->header()->sectionSize(i));
}

// Spans and expansion belong to the view, not to the model, and are lost when the model resets.
// That is why this is repeated after changes to the statistics.
void TForm_StatistikmodulBerechnung::Gruppen_Aufklappen()
{
    // a group's caption over the whole row
    for (int g = 0; g < m_statistik->Gruppenanzahl(); ++g)
        vtStatistik->setFirstColumnSpanned(g, QModelIndex(), true);
    vtStatistik->expandAll();
}

// Sets the statement and switches the pane to source 0, the SQL text; Setze_Profil does the same
// with source 1, a stored profile. Nothing is read until Daten_Abrufen.
void TForm_StatistikmodulBerechnung::Setze_SQL(const QString &sql)
{
    Datenzusammenstellung->Setze_SQL(sql);
    Datenzusammenstellung->Setze_Quelle(0);
}

void TForm_StatistikmodulBerechnung::Setze_Profil(int profil)
{
    Datenzusammenstellung->Setze_Profil(profil);
    Datenzusammenstellung->Setze_Quelle(1);
}

void TForm_StatistikmodulBerechnung::Setze_Quelle(int quelle)
{
    Datenzusammenstellung->Setze_Quelle(quelle);
}

void TForm_StatistikmodulBerechnung::Daten_Abrufen()
{
    // without a column there is nothing to read: the clerk learns what to do
    if (GetBerechnungspalten().Spaltenanzahl() == 0) {
        qz::MessageDlg(QStringLiteral("Es wurde noch kein Feld ausgewählt.\r\nBitte wählen Sie zuerst über die "
                                      "Feldauswahl die Felder aus, deren Daten abgerufen werden sollen."),
                       qz::MessageType::Information, qz::DialogButton::Ok);
        return;
    }
    ausfuehren([this] { Datenzusammenstellung->Daten_Abrufen(); });
}

// Returns true only when the selection is stored, and profil then holds its number. In every other
// case profil stays -1. Without columns, without a profile dialog or after a cancel it returns
// without a message.
bool TForm_StatistikmodulBerechnung::Speichern(int &profil, QString &name, bool datenzusammenstellung)
{
    profil = -1;
    name.clear();
    if (GetBerechnungspalten().Spaltenanzahl() == 0 || !Profildialog)
        return false;
    // The dialog supplies the profile number, under which the selection is then stored.
    int id = -1;
    if (!Profildialog(this, datenzusammenstellung ? 1 : 2, 0, id))
        return false;
    bool gespeichert = false;
    try {
        // An exception leaves gespeichert false, so a thrown error and a returned false take the
        // same way back below.
        gespeichert = Datenzusammenstellung->Speichern(id);
    } catch (const std::exception &) {
        // the statement was shown as it failed
    }
    if (!gespeichert) {
        // nothing of it stays: the profile row goes again
        ausfuehren([this, id] { Datenzusammenstellung->Zusammenstellung().Profil_Verwerfen(id); });
        // Still reached when discarding the profile fails, since ausfuehren catches that error.
        qz::MessageDlg(QStringLiteral("Die Datenzusammenstellung konnte nicht gespeichert werden."),
                       qz::MessageType::Error, qz::DialogButton::Ok);
        return false;
    }
    profil = id;
    return true;
}

// Recalculates everything: old statistics go first, so a failed calculation cannot leave the
// values of earlier data standing.
void TForm_StatistikmodulBerechnung::Statistiken_Berechnen()
{
    m_statistik->Leeren();
    {
        // The inner block limits the life of the wait window to the calculation; it is gone before
        // the columns are adjusted.
        std::unique_ptr<qz::WaitWindow> warten =
            qz::Dialogs::current().showWait(QStringLiteral("Summen, Mittelwerte, etc. berechnen"));
        const qz::statistics::Klassenfarben f = qz::statistics::Klassenfarben_Lesen();
        ausfuehren(
            [&] { qz::statistics::Statistiken_Berechnen(*m_statistik, GetBerechnungspalten(), f.Start, f.Ende); });
    }
    // The alignment opens the groups only if the column count differed, hence the separate call
    // after it for new groups with an unchanged count.
    Statistikspalten_Angleichen();
    Gruppen_Aufklappen();
    // a column as wide as its statistics, so that no sum is cut off; the
    // statistics follow the data columns' widths
    TBerechnungsbaumAnsicht *rechnung = Datenzusammenstellung->vtStatistikmodulBerechnung;
    for (int i = 1; i < m_statistik->columnCount(); ++i) {
        // QTreeView makes this method protected while the base class has it public, so the cast
        // gives access; being virtual, the tree's own version still runs.
        const int noetig = static_cast<QAbstractItemView *>(vtStatistik)->sizeHintForColumn(i);
        // Columns are only widened: a need of 120 against 80 gives 120, a need of 60 leaves 80.
        // The data header is the one resized, and its sectionResized signal carries the width to
        // the statistics tree.
        if (noetig > rechnung->header()->sectionSize(i))
            rechnung->header()->resizeSection(i, noetig);
    }
}

void TForm_StatistikmodulBerechnung::Klassenbildung()
{
    TForm_StatistikmodulKlassenbildung dialog(this, GetBerechnungspalten());
    dialog.Erstellung_Abschliessen();
    if (dialog.exec() != QDialog::Accepted)
        return;
    TStatistikmodulBerechnungBaumklasse &baum = Datenzusammenstellung->Baum();
    const qz::statistics::Klassenfarben f = qz::statistics::Klassenfarben_Lesen();
    // The colours are handed to the tree before the classes are assigned and the tree is redrawn,
    // so the new picture uses the current settings.
    baum.Setze_Klassenfarben(f.Start, f.Ende);
    // Counts what could not be classified. It stays 0 when the assignment throws, so the error box
    // is not followed by this warning as well.
    int ohneWert = 0;
    ausfuehren([&] { ohneWert = qz::statistics::Klassen_Zuordnen(GetBerechnungspalten()); });
    if (ohneWert > 0)
        qz::MessageDlg(
            QStringLiteral(
                "Mit dem gewählten Feld kann keine vollständige Klassifizierung Ihrer Feldauswahl erfolgen.\r\n"
                "Aufgrund von 1:n Verknüpfungen zwischen Eingabemasken entstehen bei bestimmten \r\n"
                "Kombinationen von Feldern Leerzeilen, die nicht klassifiziert werden können.\r\n"
                "Achten Sie bei der Feldauswahl darauf, dass die Felder nur in einer 1:1 Verbindung in \r\n"
                "Tarnholt-Quendra erfasst werden können."),
            qz::MessageType::Warning, qz::DialogButton::Ok);
    baum.Neu_Zeichnen();
}

void TForm_StatistikmodulBerechnung::Spalte_Umbenennen(int matrixspalte)
{
    // The callback is tested first because an empty std::function would throw when called. Titles
    // are refreshed only if the dialog was accepted.
    if (Datenzusammenstellung->Umbenennen && Datenzusammenstellung->Umbenennen(this, matrixspalte))
        Datenzusammenstellung->Baum().Spaltentitel_Aktualisieren();
}

// Both steps share one ausfuehren: if adding the column throws, the calculation is skipped and no
// other column is calculated in its place.
void TForm_StatistikmodulBerechnung::Berechnungsspalte_Anlegen()
{
    TForm_StatistikmodulBerechnungsspalteNeu dialog(this, GetBerechnungspalten());
    dialog.Erstellung_Abschliessen();
    if (dialog.exec() != QDialog::Accepted)
        return;
    ausfuehren([&] {
        Datenzusammenstellung->Berechnete_Spalte_Hinzufuegen(dialog.Get_Formel(), dialog.Get_Kuerzel(),
                                                             dialog.Get_Nachkommastellen());
        // The new column is the last of the matrix; with 5 columns after adding, index 4 is
        // calculated.
        Datenzusammenstellung->Spalte_Berechnen(GetBerechnungspalten().Spaltenanzahl() - 1);
    });
}

// Looks for a first calculated column and returns silently if there is none, so the dialog does
// not open with nothing to offer.
void TForm_StatistikmodulBerechnung::Berechnungsspalte_Loeschen()
{
    const TStatistikmodulBerechnungspalten &m = GetBerechnungspalten();
    bool berechnet = false;
    for (int j = 0; j < m.Spaltenanzahl() && !berechnet; ++j)
        berechnet = m.GetSpalte(j)->Berechnet();
    if (!berechnet)
        return;
    TForm_StatistikmodulBerechnungsspaltenLoeschen dialog(this, m);
    dialog.Erstellung_Abschliessen();
    // A negative choice means that no column was picked, even though the dialog was accepted.
    if (dialog.exec() == QDialog::Accepted && dialog.Gewaehlte_Spalte() >= 0)
        Datenzusammenstellung->Spalte_Entfernen(dialog.Gewaehlte_Spalte());
}

void TForm_StatistikmodulBerechnung::Diagramm()
{
    qz::statistics::Modul_Diagramm_Zeigen(this, GetBerechnungspalten());
}

// The dialog keeps references to the matrix and the statistics instead of copies; both outlive it,
// as it runs modally on the stack here.
void TForm_StatistikmodulBerechnung::Datenausgabe()
{
    TForm_StatistikmodulAusgabeExcel dialog(this, GetBerechnungspalten(), *m_statistik, m_dm.Dienste().Anmeldung);
    if (Selektionskriterien)
        dialog.Selektionskriterien = Selektionskriterien();
    // Called by the dialog with a written file. The settings are read at that moment, with
    // separate switches for the workbook and for the document, and the file is opened only if its
    // switch is on.
    dialog.Oeffnen = [this](const QString &datei, bool excel) {
        TDBEinstellungen e;
        e.setIBDatabase(m_dm.IBDatabase_Quendra);
        if (e.ReadBool(QStringLiteral("DATENANALYSE"),
                       excel ? QStringLiteral("EXCEL_STARTEN") : QStringLiteral("WORD_STARTEN"), true))
            Oeffne_Datei(datei);
    };
    dialog.Erstellung_Abschliessen();
    dialog.exec();
}
