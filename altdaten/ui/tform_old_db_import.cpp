/*
 * Runs the import dialog: it opens an older database through the data module, lists its contracts
 * in a grid and copies the selected ones, or the whole list when nothing is selected. Grid rows
 * and module records share one index, so a row number is enough to position the module before
 * Kopiere takes over. Memo1 collects the messages and is the source for printing, saving and the
 * batch log. In batch mode the first show event starts a timer that opens, imports and accepts the
 * dialog, and closing it writes the log. File, print and check dialogs sit behind replaceable
 * static functions.
 */
#include "altdaten/ui/tform_old_db_import.h"

#include "altdaten/tdm_old_db_import.h"
#include "core/dialogs.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/ui/dateidialog.h"
#include "lookup/ui/protokolldruck.h"
#include "lookup/ui/tform_quendra_db_check.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <climits>

namespace {

// The columns of the grid: the visible ones first, then the hidden ones.
const QStringList &sichtbareSpalten()
{
    // The order here is the column order of the grid. Fuelle_Raster also uses this list to decide
    // which columns stay visible.
    static const QStringList s {QStringLiteral("REG_NR_STR"),      QStringLiteral("REG_JAHR"),
                                QStringLiteral("VERTRAGSDATUM"),   QStringLiteral("VERTRAGSTYP"),
                                QStringLiteral("GR_POSTLEITZAHL"), QStringLiteral("GR_ORTSNAME")};
    return s;
}

const QStringList &verborgeneSpalten()
{
    // These columns are loaded into the model like the others, but Fuelle_Raster hides them in the
    // view.
    static const QStringList s {QStringLiteral("NOTAR_AMTSGERICHT"), QStringLiteral("URKUNDENNR"),
                                QStringLiteral("EINGANGSDATUM"),     QStringLiteral("KAEUFER_TYP"),
                                QStringLiteral("VERKAEUFER_TYP"),    QStringLiteral("POSTLEITZAHL"),
                                QStringLiteral("KAUFPREIS"),         QStringLiteral("GR_STRASSE"),
                                QStringLiteral("GR_HAUSNUMMER"),     QStringLiteral("GEEIGNET"),
                                QStringLiteral("GR_GESAMTFLAECHE"),  QStringLiteral("GR_GESAMTTEILFLAECHE")};
    return s;
}

QToolButton *kleinerKnopf(const QString &hinweis, QStyle::StandardPixmap bild, QWidget *eltern, const QString &name)
{
    auto *b = new QToolButton(eltern);
    b->setObjectName(name);
    b->setToolTip(hinweis);
    b->setIcon(eltern->style()->standardIcon(bild));
    return b;
}

// An unattended run asks nobody: what would be a message box (a failed
// reconnection, say) goes to the messages and so to the log, answered with
// the button the box would have preset.
class Protokolldialoge : public qz::Dialogs
{
public:
    // The previous handler is remembered in the initialiser list, before install() replaces it;
    // the destructor puts it back. The object's scope is therefore exactly the time in which
    // messages go to the memo, which must outlive it.
    explicit Protokolldialoge(QPlainTextEdit &Memo)
        : m_memo(Memo)
        , m_vorher(qz::Dialogs::current())
    {
        qz::Dialogs::install(this);
    }
    ~Protokolldialoge() override { qz::Dialogs::install(&m_vorher); }
    Protokolldialoge(const Protokolldialoge &) = delete;
    Protokolldialoge &operator=(const Protokolldialoge &) = delete;

    qz::ModalResult message(const qz::MessageRequest &r) override
    {
        m_memo.appendPlainText(r.text);
        // Without a preset button the first one in the ordered list answers, and a request with no
        // buttons yields None, so the caller gets a result without waiting.
        if (r.defaultButton)
            return qz::resultOf(*r.defaultButton);
        const QList<qz::DialogButton> knoepfe = qz::orderedButtons(r.buttons);
        return knoepfe.isEmpty() ? qz::ModalResult::None : qz::resultOf(knoepfe.first());
    }

private:
    QPlainTextEdit &m_memo;
    qz::Dialogs &m_vorher;
};

} // namespace

std::function<int(TForm_Old_DB_Import &)> &TForm_Old_DB_Import::Zeigen()
{
    // Returned by reference from a function-local static, so a caller can assign another function
    // and later calls use it.
    static std::function<int(TForm_Old_DB_Import &)> z = [](TForm_Old_DB_Import &f) { return f.exec(); };
    return z;
}

std::function<QString(QWidget *, const QString &)> TForm_Old_DB_Import::Datei_Waehlen = [](QWidget *besitzer,
                                                                                           const QString &vorgabe) {
    // The dialog starts in the folder of the path already entered, with its file name preselected.
    // Cancelling yields an empty string, which the "..." handler takes as "keep the old path".
    QFileDialog d(besitzer, QString(), QFileInfo(vorgabe).absolutePath(),
                  QStringLiteral("Access-Datenbanken (*.mdb);;Alle Dateien (*)"));
    d.setFileMode(QFileDialog::ExistingFile);
    d.setDefaultSuffix(QStringLiteral("mdb"));
    d.selectFile(QFileInfo(vorgabe).fileName());
    return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first() : QString();
};

std::function<QString(QWidget *)> TForm_Old_DB_Import::Speicherdatei_Waehlen = [](QWidget *besitzer) {
    return qz::Speicherdialog(besitzer, QStringLiteral("Meldungen speichern"),
                              QDir::home().filePath(QStringLiteral("Tarnholt-DB Update Protokoll.txt")),
                              QStringLiteral("Textdateien (*.txt)"), QStringLiteral("txt"));
};

std::function<bool(QWidget *, QPrinter &)> TForm_Old_DB_Import::Drucker_Waehlen = [](QWidget *besitzer,
                                                                                     QPrinter &drucker) {
    QPrintDialog dialog(&drucker, besitzer);
    return dialog.exec() == QDialog::Accepted;
};

std::function<void(QWidget *, const QString &)> TForm_Old_DB_Import::Datenbank_Pruefen =
    [](QWidget *besitzer, const QString &pfad) { qz::lookup::Quendra_DB_Check_Zeigen(besitzer, pfad); };

// Builds the whole window in code and wires it up, but reads no settings and opens nothing; that
// waits for showEvent, because the caller sets the batch fields only after construction. Modul and
// Einstellungen are kept as references and must outlive the window.
TForm_Old_DB_Import::TForm_Old_DB_Import(TDM_Old_DB_Import &Modul, TModulspezifische_Einstellungen &Einstellungen,
                                         bool GAA_Kennung_Aktiv, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_modul(Modul)
    , m_einstellungen(Einstellungen)
    , m_gaa(GAA_Kennung_Aktiv)
{
    setObjectName(QStringLiteral("Form_Old_DB_Import"));
    setWindowTitle(QStringLiteral("Import-Schnittstelle (Altdatenübernahme)"));
    setSizeGripEnabled(true);

    // the file and its buttons
    auto *dateizeile = new QHBoxLayout;
    dateizeile->addWidget(new QLabel(QStringLiteral("zu importierende Access-Datenbank"), this));
    Edit_Datei = new QLineEdit(this);
    Edit_Datei->setObjectName(QStringLiteral("Edit_Datei"));
    dateizeile->addWidget(Edit_Datei, 1);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    dateizeile->addWidget(SpeedButton1);
    // The rows are inserted at rising indexes 0 to 7, which puts them in this order ahead of
    // anything the base form has placed in Hauptlayout. A new row in between means renumbering the
    // ones after it.
    Hauptlayout->insertLayout(0, dateizeile);
    auto *knopfzeile = new QHBoxLayout;
    Button3 = new TQZBitBtn(QStringLiteral("Datenbank überprüfen"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button1 = new TQZBitBtn(QStringLiteral("MDB-Öffnen"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    knopfzeile->addWidget(Button3);
    knopfzeile->addWidget(Button1);
    knopfzeile->addStretch();
    Hauptlayout->insertLayout(1, knopfzeile);

    // navigator and grid of the source contracts
    DBNavigator1 = new QWidget(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    auto *nav = new QHBoxLayout(DBNavigator1);
    nav->setContentsMargins(0, 0, 0, 0);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows may be selected, and Import_Starten copies just those. An empty selection
    // stands for the whole list.
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 6);
    m_modell = new QStandardItemModel(this);
    DBGrid1->setModel(m_modell);
    // Moves grid and module together. The target is clamped, so with 10 rows "Weiter" on row 9
    // asks for 10 and stays on 9, and "Zurueck" on row 0 asks for -1 and stays on 0. The empty
    // grid is left out first, since std::clamp needs an upper limit that is not below the lower
    // one.
    const auto gehe = [this](int zeile) {
        if (m_modell->rowCount() == 0)
            return;
        zeile = std::clamp(zeile, 0, m_modell->rowCount() - 1);
        DBGrid1->setCurrentIndex(m_modell->index(zeile, 0));
        m_modul.Gehe_Zu(zeile);
    };
    const struct {
        const char *name;
        QStyle::StandardPixmap bild;
        const char *hinweis;
        // A function instead of a number, because the target depends on the current row and row
        // count at the time of the click.
        std::function<int()> ziel;
    } navigation[] = {
        {"Erster", QStyle::SP_MediaSkipBackward, "Erster Datensatz", [] { return 0; }},
        {"Zurueck", QStyle::SP_MediaSeekBackward, "Vorheriger Datensatz",
         [this] { return DBGrid1->currentIndex().row() - 1; }},
        {"Weiter", QStyle::SP_MediaSeekForward, "Nächster Datensatz",
         [this] { return DBGrid1->currentIndex().row() + 1; }},
        {"Letzter", QStyle::SP_MediaSkipForward, "Letzter Datensatz", [this] { return m_modell->rowCount() - 1; }},
    };
    for (const auto &n : navigation) {
        QToolButton *b = kleinerKnopf(QString::fromUtf8(n.hinweis), n.bild, DBNavigator1, QString::fromLatin1(n.name));
        // Both functions are captured by copy, since gehe and the navigation array end with the
        // constructor while the buttons live on.
        connect(b, &QToolButton::clicked, this, [gehe, ziel = n.ziel] { gehe(ziel()); });
        nav->addWidget(b);
    }
    nav->addStretch();
    Hauptlayout->insertWidget(2, DBNavigator1);
    Hauptlayout->insertWidget(3, DBGrid1, 2);

    // committee codes
    GroupBox_GAA = new QGroupBox(QStringLiteral(" Gutachterausschusskennung "), this);
    GroupBox_GAA->setObjectName(QStringLiteral("GroupBox_GAA"));
    auto *gaa = new QHBoxLayout(GroupBox_GAA);
    RadioButton_Beibehalten = new QRadioButton(QStringLiteral("ursprüngliche Kennung beibehalten"), GroupBox_GAA);
    RadioButton_Umstellen = new QRadioButton(QStringLiteral("auf neue Kennung umstellen"), GroupBox_GAA);
    // Keeping the original codes is the default, so converting them takes a deliberate choice.
    RadioButton_Beibehalten->setChecked(true);
    ComboBox_GAA = new QComboBox(GroupBox_GAA);
    ComboBox_GAA->setObjectName(QStringLiteral("ComboBox_GAA"));
    gaa->addWidget(RadioButton_Beibehalten);
    gaa->addWidget(RadioButton_Umstellen);
    gaa->addWidget(ComboBox_GAA, 1);
    Hauptlayout->insertWidget(4, GroupBox_GAA);

    // the run
    auto *laufzeile = new QHBoxLayout;
    Button2 = new TQZBitBtn(QStringLiteral("Import starten"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    Label_Position = new QLabel(this);
    Label_Position->setObjectName(QStringLiteral("Label_Position"));
    laufzeile->addWidget(Button2);
    laufzeile->addWidget(ProgressBar1, 1);
    Hauptlayout->insertLayout(5, laufzeile);
    Hauptlayout->insertWidget(6, Label_Position);

    // the messages
    GroupBox_Meldungen = new QGroupBox(QStringLiteral(" Meldungen "), this);
    GroupBox_Meldungen->setObjectName(QStringLiteral("GroupBox_Meldungen"));
    auto *ml = new QHBoxLayout(GroupBox_Meldungen);
    Memo1 = new QPlainTextEdit(GroupBox_Meldungen);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ml->addWidget(Memo1, 1);
    auto *mk = new QVBoxLayout;
    sbPrint = kleinerKnopf(QStringLiteral("Meldungen ausdrucken"), QStyle::SP_FileDialogDetailedView,
                           GroupBox_Meldungen, QStringLiteral("sbPrint"));
    SpeedButton2 = kleinerKnopf(QStringLiteral("Meldungen speichern"), QStyle::SP_DialogSaveButton, GroupBox_Meldungen,
                                QStringLiteral("SpeedButton2"));
    mk->addWidget(sbPrint);
    mk->addWidget(SpeedButton2);
    mk->addStretch();
    ml->addLayout(mk);
    Hauptlayout->insertWidget(7, GroupBox_Meldungen, 2);

    Button_OK->setText(QStringLiteral("S&chließen"));
    Button_Cancel->setVisible(false);
    TimerImport = new QTimer(this);
    // Fires once per start, 100 ms after showEvent starts it, so the batch run begins from the
    // event loop and not inside the show event.
    TimerImport->setSingleShot(true);
    TimerImport->setInterval(100);

    // The grid, its navigator and the start button appear once Datenbank_Oeffnen succeeds; the
    // progress bar and position label belong to a running import.
    DBNavigator1->setVisible(false);
    DBGrid1->setVisible(false);
    Button2->setVisible(false);
    ProgressBar1->setVisible(false);
    Label_Position->setVisible(false);

    connect(SpeedButton1, &QToolButton::clicked, this, [this] {
        const QString datei = Datei_Waehlen ? Datei_Waehlen(this, Edit_Datei->text()) : QString();
        if (!datei.isEmpty())
            Edit_Datei->setText(datei);
    });
    connect(Button3, &QPushButton::clicked, this, [this] {
        if (Datenbank_Pruefen)
            Datenbank_Pruefen(this, Edit_Datei->text());
    });
    connect(Button1, &QPushButton::clicked, this, &TForm_Old_DB_Import::Datenbank_Oeffnen);
    connect(Button2, &QPushButton::clicked, this, &TForm_Old_DB_Import::Import_Starten);
    connect(sbPrint, &QToolButton::clicked, this, [this] {
        // the printer with its default settings, the job's title, portrait
        QPrinter drucker;
        drucker.setDocName(QStringLiteral("Tarnholt-DB Update Protokoll"));
        drucker.setPageOrientation(QPageLayout::Portrait);
        // Cancelling the print dialog ends here, before anything is drawn.
        if (!Drucker_Waehlen || !Drucker_Waehlen(this, drucker))
            return;
        qz::lookup::Zeichne_Protokoll(drucker, QStringLiteral("Tarnholt-Quendra Import-Schnittstelle Protokoll"),
                                      QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy - h:mm:ss")),
                                      Meldungen());
    });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] {
        const QString datei = Speicherdatei_Waehlen ? Speicherdatei_Waehlen(this) : QString();
        if (!datei.isEmpty())
            Meldungen_Speichern(datei);
    });
    connect(Button_OK, &QPushButton::clicked, this, [this] {
        // "S&chließen" keeps the path of an interactive import
        if (!Batchmodus) {
            // A batch run does not get here with its own file, so the path the clerk last used
            // stays in the settings.
            m_einstellungen.ImportSchnittstelle_Datei = Edit_Datei->text();
            m_einstellungen.Schreibe_Registry();
        }
    });
    connect(TimerImport, &QTimer::timeout, this, [this] {
        TimerImport->stop();
        {
            // The inner block limits the redirected dialogs to opening and importing; the previous
            // handler is back before accept() closes the window.
            const Protokolldialoge dialoge(*Memo1);
            if (Datenbank_Oeffnen())
                Import_Starten();
        }
        // Reached even when the file could not be opened, so an unattended run ends either way.
        // Closing goes through done(), which writes the log with whatever messages have collected.
        accept();
    });
    resize(760, 640);
}

TForm_Old_DB_Import::~TForm_Old_DB_Import() = default;

void TForm_Old_DB_Import::Set_Start_ID(int ID)
{
    // The separate flag marks the bound as set, so 0 or a negative number is a valid bound and a
    // run without this call has no lower limit.
    m_start = ID;
    m_start_gesetzt = true;
}

void TForm_Old_DB_Import::Set_Ende_ID(int ID)
{
    // As with the lower bound, the flag decides whether the limit applies, not the value.
    m_ende = ID;
    m_ende_gesetzt = true;
}

void TForm_Old_DB_Import::showEvent(QShowEvent *e)
{
    TForm_StdDlg::showEvent(e);
    // A window can receive several show events, for instance after being hidden. Only the first
    // one initialises, otherwise a path typed meanwhile would be overwritten and a batch run would
    // start again.
    if (m_gezeigt)
        return;
    m_gezeigt = true;
    GroupBox_GAA->setVisible(m_gaa);
    if (m_gaa) {
        ComboBox_GAA->clear();
        ComboBox_GAA->addItems(m_modul.GAA_Bezeichnungen());
        // Preselects the first code; with an empty list the index is -1, meaning no selection.
        ComboBox_GAA->setCurrentIndex(ComboBox_GAA->count() > 0 ? 0 : -1);
    }
    Edit_Datei->setText(m_einstellungen.ImportSchnittstelle_Datei);
    if (Batchmodus) {
        // a batch run keeps the committee codes of the source contracts
        Edit_Datei->setText(Batch_Datei);
        // Hiding the group does more than tidy the window: Kopiere converts codes only while the
        // group is visible, so this is what makes a batch run keep them.
        GroupBox_GAA->setVisible(false);
        Button3->setVisible(false);
        Button1->setVisible(false);
        TimerImport->start();
    }
}

// Serves both the button and the batch timer. On failure it returns before touching grid or
// buttons, so the clerk can correct the path and try again.
bool TForm_Old_DB_Import::Datenbank_Oeffnen()
{
    // The handler has to be in place before Open_Datenbank, whose failure it is meant to record.
    if (Batchmodus) {
        // unattended: the error goes to the log, nobody is asked to confirm
        m_modul.Fehler_Melden = [this](const QString &text) { Memo1->appendPlainText(text); };
    }
    if (!m_modul.Open_Datenbank(Edit_Datei->text()))
        return false;
    Fuelle_Raster();
    DBNavigator1->setVisible(true);
    DBGrid1->setVisible(true);
    Button2->setVisible(true);
    // Hidden while a database is open; Import_Starten shows it again after an interactive run has
    // closed the database.
    Button1->setVisible(false);
    return true;
}

// Rebuilds the grid from the open database. Row z is filled from record z and the rows are not
// sorted, which is what lets the navigator and Import_Starten pass a row number straight to
// Gehe_Zu. Sorting the view's model would break that link.
void TForm_Old_DB_Import::Fuelle_Raster()
{
    m_modell->clear();
    QStringList spalten;
    for (const QString &s : sichtbareSpalten() + verborgeneSpalten())
        if (m_modul.Vertragsspalten().contains(s))
            spalten << s;
    m_modell->setColumnCount(static_cast<int>(spalten.size()));
    m_modell->setHorizontalHeaderLabels(spalten);
    const QLocale de(QLocale::German, QLocale::Germany);
    for (int z = 0; z < m_modul.Anzahl(); ++z) {
        QList<QStandardItem *> zeile;
        for (const QString &s : spalten) {
            const QVariant w = m_modul.Vertragswert(z, s);
            QString text = w.toString();
            if (s.contains(QLatin1String("DATUM"))) {
                // Cutting to 19 characters drops fractions of a second: "1998-03-05T00:00:00.000"
                // becomes "1998-03-05T00:00:00" and is shown as "05.03.1998". Text that does not
                // parse as a date is displayed unchanged.
                const QDateTime dt = QDateTime::fromString(text.left(19), Qt::ISODate);
                if (dt.isValid())
                    text = de.toString(dt.date(), QStringLiteral("dd.MM.yyyy"));
            }
            zeile << new QStandardItem(text);
        }
        m_modell->appendRow(zeile);
    }
    for (int c = 0; c < spalten.size(); ++c)
        DBGrid1->setColumnHidden(c, !sichtbareSpalten().contains(spalten.at(c)));
    DBGrid1->resizeColumnsToContents();
    if (m_modell->rowCount() > 0)
        DBGrid1->setCurrentIndex(m_modell->index(0, 0));
    // Setting the current index also selects its row. Without clearing that selection, pressing
    // "Import starten" straight away would import just the first contract instead of the whole
    // list. The current row itself stays, so the navigator has a starting point.
    DBGrid1->clearSelection();
}

// Copies the record the module currently stands on, so the caller must call Gehe_Zu first. Zaehler
// is shared across the whole run and counts the contracts within the key bounds.
void TForm_Old_DB_Import::Kopiere(QStringList &Protokoll, int &Zaehler)
{
    const int id = m_modul.Wert(QStringLiteral("ID")).toInt();
    // Both bounds are inclusive: with 100 and 200 set, IDs 100 and 200 are copied while 99 and 201
    // are passed over. Skipped contracts do not raise the counter.
    if ((m_start_gesetzt && id < m_start) || (m_ende_gesetzt && id > m_ende))
        return;
    ++Zaehler;
    // The check comes before the copy: the first 199 contracts use the first connection, and the
    // 200th is the first on the renewed one. The reconnection thus falls between two contracts and
    // not within one.
    if (Zaehler % 200 == 0 && Neu_Verbinden) {
        // bounds what a long run holds open
        Neu_Verbinden();
        // The module is told after the databases are back, before it copies the next contract.
        m_modul.Verbindung_Erneuert();
    }
    // The list is reused for each contract; without clearing it, earlier lines would appear again
    // in the memo.
    Protokoll.clear();
    // Codes are converted only if the option is chosen and the group is on screen. Without
    // committee codes, or in batch mode, the group is hidden and the original codes stay whatever
    // the radio button says.
    m_modul.Kopiere_Vertrag(Protokoll, RadioButton_Umstellen->isChecked() && GroupBox_GAA->isVisible(),
                            ComboBox_GAA->currentText());
    for (const QString &z : Protokoll)
        Memo1->appendPlainText(z);
}

// Runs the import over the open database and closes it at the end, after an exception too, so
// another import needs the file opened again. The loop runs in the GUI thread and returns when the
// run is over.
void TForm_Old_DB_Import::Import_Starten()
{
    int zaehler = 0;
    // The flag counts only together with batch mode; an interactive run keeps its grid and
    // messages on screen.
    const bool unsichtbar = Batchmodus && Unsichtbar;
    if (unsichtbar) {
        GroupBox_Meldungen->setVisible(false);
        DBGrid1->setVisible(false);
        DBNavigator1->setVisible(false);
        DBGrid1->setUpdatesEnabled(false);
        Label_Position->setVisible(true);
    }
    Button2->setVisible(false);
    ProgressBar1->setVisible(true);
    ProgressBar1->setValue(0);
    // In batch mode the memo may already hold messages from opening the file, and these belong in
    // the log.
    if (!Batchmodus)
        Memo1->clear();
    // Declared outside the try block so that the handler can still reach the lines of the contract
    // that failed.
    QStringList protokoll;
    try {
        QModelIndexList auswahl = DBGrid1->selectionModel()->selectedRows();
        // No selection means the whole list, which is also the batch case, since Fuelle_Raster
        // leaves nothing selected.
        if (auswahl.isEmpty()) {
            ProgressBar1->setMaximum(m_modul.Anzahl());
            for (int z = 0; z < m_modul.Anzahl(); ++z) {
                ProgressBar1->setValue(z + 1);
                m_modul.Gehe_Zu(z);
                if (unsichtbar) {
                    // Handles pending events between contracts, so the position label can be
                    // repainted while this loop holds up the normal event loop.
                    QApplication::processEvents();
                    Label_Position->setText(QStringLiteral("ID: %1; Reg-Jahr: %2; Reg-Nr: %3")
                                                .arg(m_modul.Wert(QStringLiteral("ID")).toInt())
                                                .arg(m_modul.Wert(QStringLiteral("REG_JAHR")).toInt())
                                                .arg(m_modul.Wert(QStringLiteral("REG_NR_STR")).toString()));
                }
                Kopiere(protokoll, zaehler);
            }
        } else {
            // the chosen rows in the order of the list
            std::sort(auswahl.begin(), auswahl.end(),
                      [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
            // The bar counts selected rows, not the whole list: 3 rows chosen out of 500 give a
            // maximum of 3. Contracts outside the key bounds advance it as well.
            ProgressBar1->setMaximum(static_cast<int>(auswahl.size()));
            int schritt = 0;
            for (const QModelIndex &i : auswahl) {
                ProgressBar1->setValue(++schritt);
                m_modul.Gehe_Zu(i.row());
                Kopiere(protokoll, zaehler);
            }
        }
    } catch (const std::exception &e) {
        // When Kopiere_Vertrag throws, Kopiere does not get to append its lines, so they are added
        // here ahead of the exception text. The exception ends the run; the remaining contracts
        // are not tried.
        for (const QString &z : protokoll)
            Memo1->appendPlainText(z);
        Memo1->appendPlainText(QStringLiteral("Exception (%1):%2")
                                   .arg(QString::fromLatin1(typeid(e).name()), QString::fromUtf8(e.what())));
    }
    ProgressBar1->setVisible(false);
    Label_Position->setVisible(false);
    GroupBox_Meldungen->setVisible(true);
    // Undoes the setUpdatesEnabled(false) of the run without window; left off, the grid would not
    // repaint for the next file.
    DBGrid1->setUpdatesEnabled(true);
    DBGrid1->setVisible(true);
    DBNavigator1->setVisible(true);
    Button1->setVisible(!Batchmodus);
    m_modul.Close_Datenbank();
    // The rows stood for records of the database just closed, so they go with it.
    m_modell->clear();
    DBGrid1->setVisible(false);
    DBNavigator1->setVisible(false);
}

QStringList TForm_Old_DB_Import::Meldungen() const
{
    const QString text = Memo1->toPlainText();
    // Splitting an empty text would give a list with one empty string, and saving or printing
    // would then contain a blank line.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

bool TForm_Old_DB_Import::Meldungen_Speichern(const QString &Datei) const
{
    QFile f(Datei);
    // Replaces an existing file, unlike the batch log, which is appended to. Returns false if the
    // file cannot be opened.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream s(&f);
    for (const QString &z : Meldungen())
        s << z << '\n';
    return true;
}

// Both closeEvent and done call this, and one closing can pass through both, so the flag lets the
// log be written once. Interactive runs and a blank log path write nothing.
void TForm_Old_DB_Import::Schreibe_Log()
{
    if (!Batchmodus || Batch_Log.trimmed().isEmpty() || m_log_geschrieben)
        return;
    // Set before the file is opened, so a log that cannot be opened is not tried a second time.
    m_log_geschrieben = true;
    QFile f(Batch_Log);
    // Appending keeps the earlier runs in the same file; the heading line below separates them.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    QTextStream s(&f);
    const QLocale de(QLocale::German, QLocale::Germany);
    const QDateTime jetzt = QDateTime::currentDateTime();
    // the short date and the time of the clerks' form ("15.12.26 13:24:47")
    s << QStringLiteral("****** Nächster Durchlauf: ") << de.toString(jetzt.date(), QLocale::ShortFormat)
      << QLatin1Char(' ') << jetzt.time().toString(QStringLiteral("HH:mm:ss")) << QStringLiteral("**********") << '\n';
    for (const QString &z : Meldungen())
        s << z << '\n';
}

void TForm_Old_DB_Import::closeEvent(QCloseEvent *e)
{
    // Written before the base class handles the closing, while Memo1 still holds the messages.
    Schreibe_Log();
    TForm_StdDlg::closeEvent(e);
}

void TForm_Old_DB_Import::done(int r)
{
    // Covers the ends that send no close event, such as the accept() of the batch timer.
    Schreibe_Log();
    TForm_StdDlg::done(r);
}
