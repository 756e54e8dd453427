/*
 * Builds a list window and its import dialog from a Fremdliste description, which supplies the
 * captions, the columns and the optional buttons. The window owns a Fremdlistendaten object whose
 * query feeds navigator, grid and single fields through one data source. The import dialog borrows
 * the same object, so its import works on the data of the window that opened it. Speichern() and
 * accept() post a pending row before they commit, while reject() and the destructor go through
 * Schliessen(). Fremdlisten_Anbinden() registers an opener for each list class.
 */
#include "lookup/ui/tform_fremdliste.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/mainf_anbindung.h"
#include "core/mainwindowlink.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "lookup/fremdlisten.h"
#include "lookup/tdm_nachschlagelisten.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/data/ui/databinding.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/data/ui/dbtableview.h"
#include "platform/firebird/transaction.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace qz::lookup;

namespace {

QLabel *fremdliste_hinweis(QWidget *owner, const QString &text)
{
    auto *l = new QLabel(text, owner);
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("background-color: #ffffc0; padding: 4px;"));
    return l;
}

TQZBitBtn *fremdliste_knopf(QWidget *owner, const QString &name, const QString &text)
{
    auto *b = new TQZBitBtn(text, owner);
    b->setObjectName(name);
    return b;
}

} // namespace

std::function<void(QWidget *, const QString &, int)> TForm_Fremdliste::Tabelle_Exportieren;
// A cancelled file dialog returns an empty string, which CSV_Importieren() takes as "no file". The
// hook can be replaced to supply a path without a dialog.
std::function<QString(QWidget *)> TForm_Fremdliste::CSV_Datei_Waehlen = [](QWidget *besitzer) {
    return QFileDialog::getOpenFileName(besitzer, QStringLiteral("CSV-Datei auswählen"), QString(),
                                        QStringLiteral("CSV-Datei (*.csv)"));
};

// The data object is created in the initialiser list because the data source in the body needs its
// query. The query is not opened here; that waits for Oeffnen(). The two optional buttons start as
// null, so code using them has to test them first.
TForm_Fremdliste::TForm_Fremdliste(const Fremdliste &Liste, qz::fb::Database *Datenbank,
                                   qz::fb::Transaction *Transaktion, TModulspezifische_Einstellungen *Einstellungen,
                                   QWidget *owner)
    : TForm_StdDlg(owner)
    , Button_Exportieren(nullptr)
    , Button_CSV(nullptr)
    , m_daten(std::make_unique<Fremdlistendaten>(Liste, Datenbank, Transaktion))
    , m_einstellungen(Einstellungen)
{
    // Drops the first character of the class name: "TForm_Abc" becomes the object name "Form_Abc".
    setObjectName(QString::fromLatin1(Liste.klasse).mid(1));
    setWindowTitle(QString::fromUtf8(Liste.caption));
    m_quelle = new qz::data::DataSource(&m_daten->Abfrage(), this);

    auto *gruppe = new QGroupBox(QStringLiteral(" Liste der Einträge "), this);
    auto *gl = new QVBoxLayout(gruppe);
    DBNavigator1 = new qz::data::DBNavigator(gruppe);
    DBNavigator1->setDataSource(m_quelle);
    gl->addWidget(DBNavigator1);
    DBGrid1 = new qz::data::DBTableView(gruppe);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(m_quelle);
    gl->addWidget(DBGrid1, 1);
    // The insert positions 0, 1 and 2 put grid, single fields and buttons, in this order, ahead of
    // what the base dialog already has in Hauptlayout. The stretch factor gives the grid the spare
    // height.
    Hauptlayout->insertWidget(0, gruppe, 1);

    auto *einzel = new QGroupBox(QStringLiteral(" Einzelansicht "), this);
    auto *form = new QFormLayout(einzel);
    // One edit per described column, bound to the same source as the grid, so the fields follow
    // the grid's current row. A column ABC gets the object name "DBEdit_ABC".
    for (int i = 0; i < Fremdliste_Spaltenzahl(Liste); ++i) {
        const QString spalte = QString::fromLatin1(Liste.spalten[i].spalte);
        auto *e = new QLineEdit(einzel);
        e->setObjectName(QStringLiteral("DBEdit_") + spalte);
        qz::data::DataBinding::bind(e, m_quelle, spalte);
        form->addRow(QString::fromUtf8(Liste.spalten[i].titel) + QLatin1Char(':'), e);
    }
    Hauptlayout->insertWidget(1, einzel);

    auto *knoepfe = new QHBoxLayout;
    Button_Speichern = fremdliste_knopf(this, QStringLiteral("Button_Speichern"), QStringLiteral("&Speichern"));
    Button_Importieren =
        fremdliste_knopf(this, QStringLiteral("Button_Importieren"), QStringLiteral("Liste &importieren"));
    knoepfe->addWidget(Button_Speichern);
    knoepfe->addWidget(Button_Importieren);
    connect(Button_Speichern, &QPushButton::clicked, this, &TForm_Fremdliste::Speichern);
    connect(Button_Importieren, &QPushButton::clicked, this, &TForm_Fremdliste::Liste_Importieren);
    if (!Liste.ohneExport) {
        Button_Exportieren =
            fremdliste_knopf(this, QStringLiteral("Button_Exportieren"), QStringLiteral("Liste &exportieren"));
        knoepfe->addWidget(Button_Exportieren);
        // The hook is tested at the click, so it may also be set after the window was built.
        connect(Button_Exportieren, &QPushButton::clicked, this, [this] {
            if (!Tabelle_Exportieren) {
                qz::MessageDlg(QStringLiteral("Der Export der Nachschlagetabellen steht nicht zur Verfügung."),
                               qz::MessageType::Information, qz::DialogButton::Ok);
                return;
            }
            // the export reads the table: it writes the list as the window
            // shows it, saved first
            Speichern();
            Tabelle_Exportieren(this, QString::fromLatin1(m_daten->Liste().tabelle), m_daten->Liste().exportspalten);
        });
    }
    if (Liste.csv) {
        Button_CSV = fremdliste_knopf(this, QStringLiteral("Button_CSV"), QStringLiteral("&CSV importieren"));
        knoepfe->addWidget(Button_CSV);
        connect(Button_CSV, &QPushButton::clicked, this, &TForm_Fremdliste::CSV_Importieren);
    }
    knoepfe->addStretch();
    Hauptlayout->insertLayout(2, knoepfe);
    resize(640, 560);
}

// Covers a window destroyed without accept() or reject(). After either of them this is a further
// call on a list already closed, which Schliessen() has to tolerate.
TForm_Fremdliste::~TForm_Fremdliste()
{
    m_daten->Schliessen();
}

// Qt sends a show event each time the window appears again, so the flag limits the opening to the
// first one. A caller may also run Oeffnen() before showing the window.
void TForm_Fremdliste::showEvent(QShowEvent *e)
{
    TForm_StdDlg::showEvent(e);
    if (!m_geoeffnet)
        Oeffnen();
}

void TForm_Fremdliste::Oeffnen()
{
    // Set before the opening, so that a show event arriving during it, or after a failed attempt,
    // does not start a second one.
    m_geoeffnet = true;
    m_daten->Oeffnen();
}

void TForm_Fremdliste::Speichern()
{
    qz::data::Query &q = m_daten->Abfrage();
    // The row being edited must be posted first; otherwise the commit below would not contain it.
    if (q.isActive() && q.isEditing())
        q.post();
    // saved is stored: the list stays open in its transaction
    if (m_daten->Transaktion()->isActive())
        m_daten->Transaktion()->commitRetaining();
}

void TForm_Fremdliste::Liste_Importieren()
{
    TModulspezifische_Einstellungen standard;
    TForm_Fremdzugriff dialog(*m_daten, m_einstellungen ? *m_einstellungen : standard, this);
    // The result is not used: the import runs from a button while the dialog is open, so rows may
    // have changed even if it is closed with Cancel.
    dialog.exec();
    qz::data::Query &q = m_daten->Abfrage();
    if (!m_daten->Liste().ohneExport) { // the district-key list of places stays open
        // Running the query again brings the imported rows into the grid and the single fields.
        q.close();
        q.open();
    }
}

void TForm_Fremdliste::CSV_Importieren()
{
    // An unset hook and a cancelled choice both end as an empty name, and nothing is imported.
    const QString datei = CSV_Datei_Waehlen ? CSV_Datei_Waehlen(this) : QString();
    if (datei.isEmpty())
        return;
    m_daten->CSV_Importieren(datei);
}

// Posts, commits, closes the query and only then ends the dialog. Unlike Speichern() it uses a
// full commit, since the list need not stay open afterwards. The destructor's Schliessen() then
// finds no changes left to undo.
void TForm_Fremdliste::accept()
{
    qz::data::Query &q = m_daten->Abfrage();
    if (q.isActive() && q.isEditing())
        q.post();
    if (m_daten->Transaktion()->isActive())
        m_daten->Transaktion()->commit();
    m_daten->Abfrage().close();
    TForm_StdDlg::accept();
}

void TForm_Fremdliste::reject()
{
    // A row still being edited is not posted here, in contrast to accept().
    m_daten->Schliessen();
    TForm_StdDlg::reject();
}

// --- the access dialog --------------------------------------------------------------------

TForm_Fremdzugriff::TForm_Fremdzugriff(Fremdlistendaten &Daten, TModulspezifische_Einstellungen &Einstellungen,
                                       QWidget *owner)
    : TForm_StdDlg(owner)
    , Button_Beispiel_Xlsx(nullptr)
    , m_daten(Daten)
    , m_einstellungen(Einstellungen)
{
    // The dialog holds data and settings by reference, so both must outlive it. The description l
    // decides the captions, the hints and whether there is a second sample button.
    const Fremdliste &l = Daten.Liste();
    setObjectName(QString::fromLatin1(l.dialogklasse).mid(1));
    setWindowTitle(QString::fromUtf8(l.dialogcaption));
    auto *form = new QFormLayout;
    Edit_Connection_String = new QLineEdit(this);
    Edit_Connection_String->setObjectName(QStringLiteral("Edit_Connection_String"));
    form->addRow(QStringLiteral("ConnectionString"), Edit_Connection_String);
    Memo_SQL = new QPlainTextEdit(this);
    Memo_SQL->setObjectName(QStringLiteral("Memo_SQL"));
    form->addRow(QStringLiteral("SQL-Anweisung"), Memo_SQL);
    Hauptlayout->insertLayout(0, form, 1);
    Hauptlayout->insertWidget(1, fremdliste_hinweis(this, Hinweis_Zeilen(l).join(QLatin1Char('\n'))));
    // The three texts go into one arg() call, which replaces all markers in a single pass; a "%"
    // followed by a digit inside a name is therefore not taken for a marker.
    Hauptlayout->insertWidget(
        2, fremdliste_hinweis(this, QStringLiteral("Beispiel: Arbeitsmappe \"%1.xls\", Tabellenblatt \"%2\" mit den "
                                                   "Spalten %3.")
                                        .arg(QString::fromUtf8(l.beispieldatei), QString::fromUtf8(l.blatt),
                                             Beispiel_Spalten(l).join(QStringLiteral(", ")))));
    // One row per column, with the alias on the left and the table column it belongs to on the
    // right.
    QStringList legende;
    for (int i = 0; i < Fremdliste_Spaltenzahl(l); ++i)
        legende << QStringLiteral("%1 → %2").arg(QString::fromLatin1(l.spalten[i].alias),
                                                 QString::fromLatin1(l.spalten[i].spalte));
    Hauptlayout->insertWidget(3, new QLabel(legende.join(QLatin1Char('\n')), this));

    auto *knoepfe = new QHBoxLayout;
    // With two sample buttons the first one has to name its Excel generation; alone it keeps the
    // general caption.
    Button_Beispiel = fremdliste_knopf(this, QStringLiteral("Button_Beispiel"),
                                       l.beispielXlsx ? QStringLiteral("Excel (vor 2007) Beispiel erstellen")
                                                      : QStringLiteral("EXCEL Beispiel erstellen"));
    knoepfe->addWidget(Button_Beispiel);
    connect(Button_Beispiel, &QPushButton::clicked, this, [this] { Beispiel(false); });
    if (l.beispielXlsx) {
        Button_Beispiel_Xlsx = fremdliste_knopf(this, QStringLiteral("Button_Beispiel_Xlsx"),
                                                QStringLiteral("Excel (ab 2007)  Beispiel erstellen"));
        knoepfe->addWidget(Button_Beispiel_Xlsx);
        connect(Button_Beispiel_Xlsx, &QPushButton::clicked, this, [this] { Beispiel(true); });
    }
    Button_Testen = fremdliste_knopf(this, QStringLiteral("Button_Testen"), QStringLiteral("Verbindung testen"));
    Button_Import = fremdliste_knopf(this, QStringLiteral("Button_Import"), QString::fromUtf8(l.importknopf));
    knoepfe->addWidget(Button_Testen);
    knoepfe->addWidget(Button_Import);
    knoepfe->addStretch();
    Hauptlayout->insertLayout(4, knoepfe);
    connect(Button_Testen, &QPushButton::clicked, this, &TForm_Fremdzugriff::Verbindung_Testen);
    connect(Button_Import, &QPushButton::clicked, this, &TForm_Fremdzugriff::Importieren);

    // Fremdliste_Verbindung() and Fremdliste_SQL() are used here for reading and in accept() for
    // writing, so both sides reach the same entries. The SQL is kept as a list of lines and joined
    // for the memo.
    Edit_Connection_String->setText(Fremdliste_Verbindung(m_einstellungen, l));
    Memo_SQL->setPlainText(Fremdliste_SQL(m_einstellungen, l).join(QLatin1Char('\n')));
    resize(620, 520);
}

// Overwrites both fields with the sample. The settings stay unchanged until OK, so Cancel brings
// the earlier texts back at the next opening.
void TForm_Fremdzugriff::Beispiel(bool Xlsx)
{
    Edit_Connection_String->setText(Beispiel_Verbindung(m_daten.Liste(), Xlsx));
    Memo_SQL->setPlainText(Beispiel_SQL(m_daten.Liste()).join(QLatin1Char('\n')));
}

// Tests what the fields show at the moment, not the stored settings. The static call gets no list
// object, only the two texts.
bool TForm_Fremdzugriff::Verbindung_Testen()
{
    return Fremdlistendaten::Verbindung_Testen(Edit_Connection_String->text(), Memo_SQL->toPlainText());
}

// Imports with the texts in the fields, even if they were not stored yet. The dialog stays open
// afterwards, and the list window decides whether the rows are committed.
bool TForm_Fremdzugriff::Importieren()
{
    return m_daten.Importieren(Edit_Connection_String->text(), Memo_SQL->toPlainText());
}

void TForm_Fremdzugriff::accept()
{
    const Fremdliste &l = m_daten.Liste();
    // The accessor yields a reference into the settings object, so this assignment changes the
    // settings themselves.
    Fremdliste_Verbindung(m_einstellungen, l) = Edit_Connection_String->text();
    QStringList zeilen = Memo_SQL->toPlainText().split(QLatin1Char('\n'));
    // Blank lines are dropped, but the others keep their indentation: "SELECT a", "", "  FROM b"
    // is stored as "SELECT a" and "  FROM b".
    zeilen.removeIf([](const QString &z) { return z.trimmed().isEmpty(); });
    Fremdliste_SQL(m_einstellungen, l) = zeilen;
    // The settings object already holds the new values at this point. If the write fails, the
    // message appears and the dialog stays open, so OK can be tried again.
    try {
        m_einstellungen.Schreibe_Registry();
    } catch (const std::exception &f) {
        qz::MessageDlg(QString::fromStdString(f.what()), qz::MessageType::Error, qz::DialogButton::Ok);
        return;
    }
    TForm_StdDlg::accept();
}

namespace qz::lookup {

void Fremdlisten_Anbinden(qz::mainf::TMainF_Anbindung &anbindung)
{
    for (const QString &klasse : Fremdlisten_Klassen()) {
        // klasse and the services getter are captured by value, because the loop variable and the
        // link table reference must not be needed when the window is opened later.
        anbindung.Fenster[klasse] = [klasse, dienste = anbindung.Dienste](QWidget *besitzer, int) {
            qz::Dienste *d = dienste ? dienste() : nullptr;
            // Without services or data module no window appears; the 0 equals QDialog::Rejected.
            if (!d || !DM_Nachschlagelisten)
                return 0;
            // The dereference relies on Fremdliste_zu() knowing each name that
            // Fremdlisten_Klassen() returns. The data module keeps ownership of the transaction,
            // and the list windows opened here all work in that same one.
            TForm_Fremdliste fenster(*Fremdliste_zu(klasse), &d->Datenbank.Hauptdatenbank(),
                                     DM_Nachschlagelisten->IBTransaction_Listenpflege.get(),
                                     MainWindowLink::current().Modulspezifische_Einstellungen(), besitzer);
            return fenster.exec();
        };
    }
}

} // namespace qz::lookup
