/*
 * Edits the settings for reading the ALB source. Two tables drive the dialog: one ties each check
 * box to a flag, the other describes each statement page and the settings member behind it. The
 * constructor builds the widgets from them, FormShow copies settings into widgets, and
 * Button_OKClick copies them back and persists them. The connection test and the file buttons work
 * on the widgets alone, so what they do reaches the settings only through OK. Page number, memo
 * and table entry share one index.
 */
#include "cadastre/ui/tform_alb_odbc_einstellungen.h"

#include "cadastre/talbanweisung.h"
#include "cadastre/tdm_alb_odbc.h"
#include "core/dialogs.h"
#include "core/lesegrenzen.h"
#include "core/qzexception.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/ui/dateidialog.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTabWidget>
#include <QTextStream>
#include <QVBoxLayout>

using namespace qz;

namespace {

// a check box and the option it shows
struct Option {
    // Pointers to members instead of to objects, so that one constant table serves every instance:
    // this->*box is the widget of this dialog, and settings.*wert the flag it shows.
    QCheckBox *TForm_alb_odbc_einstellungen::*box;
    bool TModulspezifische_Einstellungen::*wert;
    const char *name;
    const char *text;
};

// A new option needs just an entry here and its two members; creating, loading and storing the box
// all loop over this table.
const Option kOptionen[] = {
    {&TForm_alb_odbc_einstellungen::CheckBox_Lage_Feld, &TModulspezifische_Einstellungen::ALB_ImportLageFeld,
     "CheckBox_Lage_Feld", "Lagebezeichnung in Feld übernehmen (max. 200 Zeichen) "},
    {&TForm_alb_odbc_einstellungen::CheckBox_Lage_Weitere, &TModulspezifische_Einstellungen::ALB_ImportLageWeitere,
     "CheckBox_Lage_Weitere", "Lagebezeichnung in weitere Angaben übernehmen"},
    {&TForm_alb_odbc_einstellungen::CheckBox_Nutzung_Feld, &TModulspezifische_Einstellungen::ALB_ImportNutzungFeld,
     "CheckBox_Nutzung_Feld", "Nutzung in Feld übernehmen (max. 200 Zeichen)"},
    {&TForm_alb_odbc_einstellungen::CheckBox_Nutzung_Weitere,
     &TModulspezifische_Einstellungen::ALB_ImportNutzungWeitere, "CheckBox_Nutzung_Weitere",
     "Nutzung in weitere Angaben übernehmen"},
    {&TForm_alb_odbc_einstellungen::CB_Gemarkungsschluessel, &TModulspezifische_Einstellungen::ALB_Gemarkungsschluessel,
     "CB_Gemarkungsschluessel", "Gemarkungsschlüssel zur Suche verwenden"},
};

// Each entry is a column name, a tab and its label, separated by newlines. It is a macro because
// adjacent string literals join at compile time, which lets the last page put f_GEMARKUNG in front
// of the same list.
#define QZ_ALB_FLURSTUECKFELDER                                                                                        \
    "f_KEY\tSchlüsselfeld\nf_FLAECHE\tFläche (m ²)\nf_TEILFLAECHE\tTeilfläche (m ²)\nf_KARTE\tBezeichnung der "   \
    "Katasterkarte\nf_LAGE\tLagebezeichnung\nf_NUTZUNG\tNutzung\nf_BODEN\tBodenschätzung\nf_HINWEIS\tHinweis\n"       \
    "f_GK_R\tMittelpunktskoordinate GK-Rechts\nf_GK_H\tMittelpunktskoordinate GK-Hoch\nf_GEM_SCHL\t"                   \
    "Gemarkungsschlüssel"

// The page of the memo that holds the parcels (by district key or name).
int parzellenseite(bool schluessel)
{
    // Indexes into Seiten(): 0 is "Flurstücke", 9 is "Flurstücke (Gemarkungsschlüssel)". Inserting
    // or moving a page there requires adjusting these numbers, or the connection test takes the
    // wrong statement.
    return schluessel ? 9 : 0;
}

} // namespace

// The position of an entry is its page number everywhere: Memos is filled in this order, and the
// object names of memos and buttons are counted from it. The member pointer selects the settings
// list that holds the statement, so loading and storing need no case distinction per page.
const std::vector<TForm_alb_odbc_einstellungen::Seite> &TForm_alb_odbc_einstellungen::Seiten()
{
    using T = TModulspezifische_Einstellungen;
    // in the order of the save and load buttons (1/2, 3/4 ...)
    static const std::vector<Seite> s = {
        {"Flurstücke", &T::ALB_Flurstueck, "p_GEMARKUNG\np_FLUR\np_FLURSTUECK", QZ_ALB_FLURSTUECKFELDER, ""},
        {"Grundbuch (Schlüsself.)", &T::ALB_GrundbuchKey, "p_KEY",
         "f_BEZIRK\tGrundbuchbezirk\nf_BAND\tBand\nf_BLATT\tBlatt\nf_NR\tlaufende Nummer", ""},
        {"Lage", &T::ALB_Lage, "p_KEY", "f_LAGE\tLagebezeichnung",
         "Diese Abfrage ist optional und wird nur benutzt, wenn die SQL-Anweisung der Flurstücke kein Feld f_LAGE "
         "enthält."},
        {"Nutzungsart", &T::ALB_Nutzung, "p_KEY", "f_NUTZUNG\tNutzung\nf_NUTZKEY\tNutzungsartenschlüssel",
         "Diese Abfrage ist optional und wird nur benutzt, wenn die SQL-Anweisung der Flurstücke kein Feld f_NUTZUNG "
         "enthält."},
        {"Bodenschätzung", &T::ALB_Boden, "p_KEY",
         "f_TEILFLAECHE\tTeilfläche\nf_NUTZUNG\tNutzung\nf_FLAECHE\tFläche\nf_BODENSCH\tBodenschätzung\nf_AZ\t"
         "Ackerzahl\nf_GZ\tGrünlandzahl\nf_EMZ\tErtragsmesszahl",
         "Diese Abfrage wird nur bei Flächen der Land- und Forstwirtschaft benutzt."},
        {"Grundbuch", &T::ALB_Grundbuch, "p_BEZIRK\np_BAND\np_BLATT\np_LFDNR",
         "f_KEY\tSchlüsselfeld\nf_BEZIRK\tGrundbuchbezirk\nf_BAND\tBand\nf_BLATT\tBlatt\nf_NR\tlaufende Nummer", ""},
        {"Flurstück (Schlüsself.)", &T::ALB_FlurstueckKey, "p_KEY",
         "f_KEY\tSchlüsselfeld\nf_GEMARKUNG\tGemarkung\nf_FLUR\tFlur\nf_FLURSTUECK\tFlurstück\nf_FLAECHE\tFläche (m "
         "²)\nf_TEILFLAECHE\tTeilfläche (m ²)\nf_KARTE\tBezeichnung der Katasterkarte\nf_LAGE\tLagebezeichnung\n"
         "f_NUTZUNG\tNutzung\nf_BODEN\tBodenschätzung\nf_HINWEIS\tHinweis\nf_GK_R\tMittelpunktskoordinate GK-Rechts\n"
         "f_GK_H\tMittelpunktskoordinate GK-Hoch\nf_GEM_SCHL\tGemarkungsschlüssel",
         ""},
        {"Nutzungsartenschlüssel", &T::ALB_NutzKey, "p_KEY", "f_NUTZUNG\tNutzung",
         "Diese Abfrage wird nur benutzt, wenn die SQL-Anweisung der Nutzungsart das Feld f_NUTZKEY enthält."},
        {"Strasse/PLZ/Ort", &T::ALB_StrPlzOrt, "p_KEY",
         "f_PLZ\tPostleitzahl\nf_ORT\tOrt\nf_STRASSE\tStraße\nf_HNr\tHausnummer", ""},
        {"Flurstücke (Gemarkungsschlüssel)", &T::ALB_StrFluGes, "p_GEM_SCHL\np_FLUR\np_FLURSTUECK",
         "f_GEMARKUNG\tGemarkung\n" QZ_ALB_FLURSTUECKFELDER, ""},
    };
    // Built once on the first call and shared by all dialogs; the constructor can therefore keep
    // references to its entries while it loops.
    return s;
}

// Hands out the static function by reference, so that an assignment replaces the file choice for
// all instances. The default passes "sql" as suffix when saving, whereas opening returns the path
// exactly as chosen.
std::function<QString(QWidget *, bool, const QString &)> &TForm_alb_odbc_einstellungen::Datei_Waehlen()
{
    static std::function<QString(QWidget *, bool, const QString &)> w = [](QWidget *b, bool speichern,
                                                                           const QString &ordner) {
        const QString filter = QStringLiteral("SQL-Dateien (*.sql);;Alle Dateien (*.*)");
        if (speichern)
            return qz::Speicherdialog(b, QString(), ordner, filter, QStringLiteral("sql"));
        return QFileDialog::getOpenFileName(b, QString(), ordner, filter);
    };
    return w;
}

// Keeps a reference to the settings, which must therefore outlive the dialog.
TForm_alb_odbc_einstellungen::TForm_alb_odbc_einstellungen(QWidget *owner,
                                                           TModulspezifische_Einstellungen &Einstellungen)
    : TForm_StdDlg(owner)
    , m_einstellungen(Einstellungen)
{
    setObjectName(QStringLiteral("Form_alb_odbc_einstellungen"));
    setWindowTitle(QStringLiteral("ALB-Zugriff Einstellungen"));
    setSizeGripEnabled(true);
    resize(760, 640);
    auto *flaeche = new QWidget(this);
    auto *spalte = new QVBoxLayout(flaeche);
    auto *verbindung = new QGroupBox(flaeche);
    auto *form = new QFormLayout(verbindung);
    Edit_Connection_String = new QLineEdit(verbindung);
    Edit_Connection_String->setObjectName(QStringLiteral("Edit_Connection_String"));
    Edit_Connection_String->setToolTip(
        QStringLiteral("Beispiele für Verbindungszeichenfolgen finden Sie unter www.connectionstrings.com"));
    form->addRow(QStringLiteral("ConnectionString"), Edit_Connection_String);
    Edit_Benutzer = new QLineEdit(verbindung);
    Edit_Benutzer->setObjectName(QStringLiteral("Edit_Benutzer"));
    form->addRow(QStringLiteral("Benutzername (@Benutzer@)"), Edit_Benutzer);
    Edit_Passwort = new QLineEdit(verbindung);
    Edit_Passwort->setObjectName(QStringLiteral("Edit_Passwort"));
    Edit_Passwort->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Passwort (@Passwort@)"), Edit_Passwort);
    auto *hinweis = new QLabel(
        QStringLiteral("@Benutzer@ und @Passwort@ werden im \nConnection String durch die Eingaben ersetzt."),
        verbindung);
    hinweis->setStyleSheet(QStringLiteral("background-color: #ffff80;"));
    form->addRow(hinweis);
    spalte->addWidget(verbindung);
    auto *optionen = new QGroupBox(flaeche);
    auto *raster = new QGridLayout(optionen);
    int i = 0;
    for (const Option &o : kOptionen) {
        auto *c = new QCheckBox(QString::fromUtf8(o.text), optionen);
        c->setObjectName(QString::fromLatin1(o.name));
        // Stores the new box in the member that the table names. FormShow and Button_OKClick reach
        // it through the same pointer, so every box must exist before the FormShow call at the
        // end.
        this->*o.box = c;
        // Two boxes per row: index 3 lands in row 1, column 1, and index 4 in row 2, column 0.
        raster->addWidget(c, i / 2, i % 2);
        ++i;
    }
    spalte->addWidget(optionen);

    PageControl1 = new QTabWidget(flaeche);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    const std::vector<Seite> &seiten = Seiten();
    for (size_t n = 0; n < seiten.size(); ++n) {
        const Seite &s = seiten[n];
        auto *seite = new QWidget(PageControl1);
        auto *zeilen = new QHBoxLayout(seite);
        auto *links = new QVBoxLayout;
        auto *memo = new QPlainTextEdit(seite);
        // Names count from 1 while n counts from 0. For n = 2 the memo is Memo3, its save button
        // SpeedButton5 (2 * 2 + 1) and its load button SpeedButton6 (2 * 2 + 2).
        memo->setObjectName(QStringLiteral("Memo%1").arg(n + 1));
        // Without wrapping, each line seen is a line of the statement as it is stored.
        memo->setLineWrapMode(QPlainTextEdit::NoWrap);
        links->addWidget(memo, 1);
        auto *knoepfe = new QHBoxLayout;
        auto *speichern = new QPushButton(QStringLiteral("Speichern"), seite);
        speichern->setObjectName(QStringLiteral("SpeedButton%1").arg(2 * n + 1));
        auto *laden = new QPushButton(QStringLiteral("Laden"), seite);
        laden->setObjectName(QStringLiteral("SpeedButton%1").arg(2 * n + 2));
        knoepfe->addWidget(speichern);
        knoepfe->addWidget(laden);
        knoepfe->addStretch(1);
        links->addLayout(knoepfe);
        zeilen->addLayout(links, 3);
        auto *rechts = new QVBoxLayout;
        auto *p = new QLabel(QStringLiteral("Folgende Parameter (:p_xxx) sind in der SQL-Anweisung erforderlich:\n")
                                 + QString::fromUtf8(s.Parameter),
                             seite);
        p->setWordWrap(true);
        rechts->addWidget(p);
        // The tab between name and label becomes an equals sign, so "f_BAND\tBand" is shown as
        // "f_BAND = Band".
        auto *f = new QLabel(QStringLiteral("Tarnholt-Quendra erkennt folgende Felder (f_xxx) in der SQL-Anweisung:\n")
                                 + QString::fromUtf8(s.Felder).replace(QLatin1Char('\t'), QStringLiteral(" = ")),
                             seite);
        f->setWordWrap(true);
        rechts->addWidget(f);
        // Looks at the first character, so Hinweis must not be null; a page with an empty note
        // gets no yellow label.
        if (*s.Hinweis) {
            auto *h = new QLabel(QString::fromUtf8(s.Hinweis), seite);
            h->setWordWrap(true);
            h->setStyleSheet(QStringLiteral("background-color: #ffff80;"));
            rechts->addWidget(h);
        }
        rechts->addStretch(1);
        zeilen->addLayout(rechts, 2);
        PageControl1->addTab(seite, QString::fromUtf8(s.Titel));
        // The push order makes Memos[n] belong to Seiten()[n], on which loading, storing and the
        // file buttons rely.
        Memos.push_back(memo);
        // The click handlers capture this copy by value, because the loop variable no longer
        // exists when a button is pressed.
        const int nr = static_cast<int>(n);
        connect(speichern, &QPushButton::clicked, this, [this, nr] { Fehler_Anzeigen([&] { Datei(nr, true); }); });
        connect(laden, &QPushButton::clicked, this, [this, nr] { Fehler_Anzeigen([&] { Datei(nr, false); }); });
    }
    spalte->addWidget(PageControl1, 1);
    Hauptlayout->insertWidget(0, flaeche, 1);

    BitBtn1 = new TQZBitBtn(QStringLiteral("Verbindung testen"), Panel_X);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setMinimumSize(93, 31);
    Knopfleiste->insertWidget(1, BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        Fehler_Anzeigen([this] {
            // The test runs first and its text is shown afterwards; if it throws, the message box
            // is skipped and Fehler_Anzeigen deals with the error.
            const QString text = BitBtn1Click();
            MessageDlg(text, MessageType::Information, DialogButton::Ok);
        });
    });
    // Takes the closing away from the button itself. The handler below calls done() only after
    // Button_OKClick has returned, so an exception while storing leaves the dialog open with its
    // input.
    Button_OK->SetModalResult(ModalResult::None);
    connect(Button_OK, &QPushButton::clicked, this, [this] {
        Fehler_Anzeigen([this] {
            Button_OKClick();
            done(static_cast<int>(ModalResult::Ok));
        });
    });
    // Fills the widgets during construction, so their contents can be read before the dialog is
    // shown. It has to come last because it accesses every memo and check box. In a constructor
    // the virtual call resolves to this class's version.
    FormShow();
}

// Reloads every widget from the settings, so a further call replaces input that was not stored
// with OK.
void TForm_alb_odbc_einstellungen::FormShow()
{
    TForm_StdDlg::FormShow();
    Edit_Connection_String->setText(m_einstellungen.ALB_ConnectionString);
    Edit_Benutzer->setText(m_einstellungen.ALB_Benutzer);
    // The password is fetched through Lese_Passwort, as Button_OKClick leaves the settings member
    // empty.
    Edit_Passwort->setText(TDM_ALB_ODBC::Lese_Passwort(m_einstellungen));
    const std::vector<Seite> &seiten = Seiten();
    // A statement is held as a list of lines; joining with a newline is the counterpart of the
    // split in Button_OKClick.
    for (size_t n = 0; n < seiten.size(); ++n)
        Memos[n]->setPlainText((m_einstellungen.*seiten[n].Anweisung).join(QLatin1Char('\n')));
    for (const Option &o : kOptionen)
        (this->*o.box)->setChecked(m_einstellungen.*o.wert);
}

// Copies all widgets into the settings object first and persists it last, so that the single write
// at the end covers connection, statements and options together.
void TForm_alb_odbc_einstellungen::Button_OKClick()
{
    m_einstellungen.ALB_ConnectionString = Edit_Connection_String->text();
    m_einstellungen.ALB_Benutzer = Edit_Benutzer->text();
    // the password goes to the secret store, never into the settings file
    m_einstellungen.ALB_Passwort.clear();
    TDM_ALB_ODBC::Schreibe_Passwort(m_einstellungen, Edit_Passwort->text());
    const std::vector<Seite> &seiten = Seiten();
    for (size_t n = 0; n < seiten.size(); ++n) {
        QStringList zeilen;
        // Drops lines that are blank after trimming but stores the others untrimmed. "SELECT a",
        // an empty line and "  FROM b" become two entries, the second with its indentation. An
        // empty memo gives an empty list.
        for (const QString &z : Memos[n]->toPlainText().split(QLatin1Char('\n')))
            if (!z.trimmed().isEmpty())
                zeilen << z;
        m_einstellungen.*seiten[n].Anweisung = zeilen;
    }
    for (const Option &o : kOptionen)
        m_einstellungen.*o.wert = (this->*o.box)->isChecked();
    m_einstellungen.Schreibe_Registry();
}

// Reads the widgets and not m_einstellungen, so input can be tried out before OK, and nothing is
// stored by it.
QString TForm_alb_odbc_einstellungen::BitBtn1Click()
{
    const bool schluessel = CB_Gemarkungsschluessel->isChecked();
    const QString text =
        TDM_ALB_ODBC::Verbindungstext(Edit_Connection_String->text(), Edit_Benutzer->text(), Edit_Passwort->text());
    // The check box, not the visible tab, decides which statement is tested: ticked takes
    // Memos[9], unticked Memos[0]. Unlike on storing, blank lines are passed along.
    const QStringList zeilen = Memos[size_t(parzellenseite(schluessel))]->toPlainText().split(QLatin1Char('\n'));
    TALBAnweisung anweisung;
    return TDM_ALB_ODBC::Verbindungstest(text, zeilen, schluessel, anweisung);
}

// Seite indexes Memos without a range check, so it must be from 0 to Memos.size() - 1; the buttons
// pass the number of their own page.
void TForm_alb_odbc_einstellungen::Datei(int Seite, bool Speichern)
{
    // The configured path only suggests the starting folder; the choice made here does not change
    // it.
    const QString datei = Datei_Waehlen()(this, Speichern, m_einstellungen.ALB_SQLPfad);
    if (datei.isEmpty())
        return;
    QPlainTextEdit *memo = Memos[size_t(Seite)];
    if (Speichern) {
        // QSaveFile writes to a temporary file and replaces the target only in commit(), so a
        // failure keeps an existing file intact. A failed write also makes commit() return false,
        // which is why one check after it is enough.
        QSaveFile f(datei);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
            throw Exception(QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(datei));
        // The newline ends the last line of the file. Loading trims it off again, so repeated
        // saving and loading does not add empty lines.
        f.write(memo->toPlainText().toUtf8() + '\n');
        if (!f.commit())
            throw Exception(QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(datei));
        return;
    }
    // an image, an empty file or one beyond the limits leaves the statement as it is
    memo->setPlainText(Lesegrenzen::Lies_Ganze_Textdatei(datei).trimmed());
}
