/*
 * Provides three separate dialogs: one works out a building's gross volume from its dimensions,
 * one looks up a construction price index, and one shows practice tips. The first two work on the
 * current building row through the shared DM_Gebaeude, which they check for null before use. The
 * volume dialog puts the row into edit mode when shown, recalculates whenever an input field is
 * left, and posts on OK or cancels on any other way out. The index dialog writes its two choices
 * to the row as they change and looks up the index when a list is left. The tip window reads RTF
 * files from a folder and remembers in the registry which tips are switched off.
 */
#include "buildings/ui/tform_bruttorauminhalt.h"

#include "buildings/baupreisindexreihe.h"
#include "buildings/gebaeudefelder.h"
#include "buildings/rtf_text.h"
#include "buildings/tdm_gebaeude.h"
#include "buildings/tdm_nachschlagelisten_gebaeude.h"
#include "buildings/ui/gebaeude_ui.h"
#include "core/db_utils.h"
#include "core/dienste.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/registry/registry.h"
#include "platform/text/ausnahmeprotokoll.h"
#include "widgets/controls/ui/hinweisfeld.h"
#include "widgets/controls/ui/tqz_dbedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <cmath>

using namespace qz;
using qz::buildings::F;
using qz::buildings::Zahl;

// --- gross volume --------------------------------------------------------------------------------

TForm_Bruttorauminhalt::TForm_Bruttorauminhalt(QWidget *owner)
    : TForm_StdDlg(owner)
{
    setObjectName(QStringLiteral("Form_Bruttorauminhalt"));
    setWindowTitle(QStringLiteral("Bruttorauminhalt"));
    setProperty("HelpContext", 102860);
    // Keeps the button from closing the dialog by itself. The click handler below has to post the
    // row and set m_ok before done() runs.
    Button_OK->SetModalResult(ModalResult::None);
    auto *gruppe = new QGroupBox(QStringLiteral(" Berechnung des Bruttorauminhalts aus der überbauten Fläche "), this);
    auto *r = new QGridLayout(gruppe);
    // Without the data module the fields are created with no data source, and the dialog can still
    // be built.
    data::DataSource *q = DM_Gebaeude ? DM_Gebaeude->DS_Gebaeude : nullptr;
    r->addWidget(new QLabel(QStringLiteral("Fertigmaße"), gruppe), 0, 1);
    r->addWidget(new QLabel(QStringLiteral("Geschosshöhe"), gruppe), 0, 4);
    // edit points to the member pointer, so the loop can both assign the new field and recognise
    // DBEdit9 by its address.
    struct Zeile {
        TQZ_DBEdit **edit;
        const char *name, *caption, *feld, *einheit;
    };
    // The order here is the order on screen, which is why DBEdit7 stands before DBEdit6. Captions
    // and units contain umlauts and signs such as ° and are therefore read as UTF-8.
    const Zeile zeilen[] = {
        {&DBEdit1, "DBEdit1", "Länge [m]", "BRI_LAENGE", ""},
        {&DBEdit2, "DBEdit2", "Breite [m]", "BRI_BREITE", ""},
        {&DBEdit3, "DBEdit3", "KG [m]", "BRI_HOEHE_KG", ""},
        {&DBEdit4, "DBEdit4", "VG [m]", "BRI_HOEHE_VG", ""},
        {&DBEdit5, "DBEdit5", "DG [m]", "BRI_HOEHE_DG", ""},
        {&DBEdit7, "DBEdit7", "Kniestock [m]", "BRI_HOEHE_KNIESTOCK", ""},
        {&DBEdit6, "DBEdit6", "Dachneigung [°]", "BRI_DACHNEIGUNG", ""},
        {&DBEdit8, "DBEdit8", "Anzahl der Geschosse (ohne KG und ohne DG) n =", "BRI_ANZAHL_VG", ""},
        {&DBEdit9, "DBEdit9", "Bruttonrauminhalt BRI =", "KUBUS", "m³"},
    };
    // Row 0 holds the two headings, so the fields begin in row 1.
    int z = 1;
    for (const Zeile &zl : zeilen) {
        *zl.edit = buildings::Feldzeile(r, z++, QString::fromUtf8(zl.caption), q, QString::fromLatin1(zl.feld),
                                        QString::fromUtf8(zl.einheit), zl.edit != &DBEdit9);
        (*zl.edit)->setObjectName(QString::fromLatin1(zl.name));
        // DBEdit9 shows the result and needs no handler. The inputs recalculate when they are
        // left, not on each keystroke.
        if (zl.edit != &DBEdit9)
            buildings::Beim_Verlassen(*zl.edit, [this] { Check_Berechnung(); });
    }
    Hauptlayout->insertWidget(0, gruppe, 1);
    connect(Button_OK, &QPushButton::clicked, this, [this] {
        if (DM_Gebaeude)
            Post_DataSet(DM_Gebaeude->Gebaeude());
        // Set after posting and before done(), which decides by this flag whether the row is
        // cancelled. If posting throws, the flag stays false.
        m_ok = true;
        done(1);
    });
    resize(520, 360);
}

void TForm_Bruttorauminhalt::showEvent(QShowEvent *e)
{
    TForm_StdDlg::showEvent(e);
    // Edit mode comes before the first calculation, so that the whole session can be undone with
    // one cancel() in done().
    if (DM_Gebaeude)
        Edit_DataSet(DM_Gebaeude->Gebaeude());
    Check_Berechnung();
}

// Recalculates the volume and then settles whether attic height and roof pitch can be entered. The
// rule itself is in Dacheingabe_Pruefen(), which gets both values and the previous state; this
// method turns its answer into enabled states, colours and the binding.
void TForm_Bruttorauminhalt::Check_Berechnung()
{
    if (!DM_Gebaeude)
        return;
    data::DataSet &g = DM_Gebaeude->Gebaeude();
    DM_Gebaeude->Berechne_BRI();
    // DBEdit1 is not disabled or recoloured here, so its style serves as the pattern for an open
    // field.
    const QString farbeLaenge = DBEdit1->styleSheet();
    const QString knopf = QStringLiteral("background: palette(button);");
    // The previous state is read back from the widgets, so the check starts from what the user
    // sees.
    m_dach.Neigung_Aktiv = DBEdit6->isEnabled();
    m_dach.Dachgeschoss_Aktiv = DBEdit5->isEnabled();
    m_dach.Neigung_Gebunden = !DBEdit6->DataField().isEmpty();
    // An unbound pitch counts as 0, whatever the row still contains: with 35 stored and the
    // binding removed, the check receives 0.0.
    const buildings::Dacheingabe neu = buildings::Dacheingabe_Pruefen(
        Zahl(g, "BRI_HOEHE_DG"), m_dach.Neigung_Gebunden ? Zahl(g, "BRI_DACHNEIGUNG") : 0.0, m_dach);
    DBEdit6->setEnabled(neu.Neigung_Aktiv);
    DBEdit6->setStyleSheet(neu.Neigung_Aktiv ? farbeLaenge : knopf);
    // Rebinds only on a change. The binding is removed before the text is cleared, so the field is
    // already detached from BRI_DACHNEIGUNG when it goes blank.
    if (neu.Neigung_Gebunden != m_dach.Neigung_Gebunden) {
        DBEdit6->SetDataField(neu.Neigung_Gebunden ? QStringLiteral("BRI_DACHNEIGUNG") : QString());
        if (!neu.Neigung_Gebunden)
            DBEdit6->clear();
    }
    DBEdit5->setEnabled(neu.Dachgeschoss_Aktiv);
    DBEdit5->setStyleSheet(neu.Dachgeschoss_Aktiv ? farbeLaenge : knopf);
    m_dach = neu;
}

// Closing by any way other than OK drops the edits to the row. The argument r is ignored: the
// dialog returns 1 after OK and otherwise 2, which is not QDialog::Rejected, so callers should
// compare with 1.
void TForm_Bruttorauminhalt::done(int r)
{
    if (!m_ok && DM_Gebaeude) {
        try {
            DM_Gebaeude->Gebaeude().cancel();
        } catch (...) {
            // An error while cancelling is logged and not passed on, so that the dialog still
            // closes.
            qz::Ausnahme_Protokollieren("Bruttorauminhalt: Verwerfen der Eingabe");
        }
    }
    TForm_StdDlg::done(m_ok ? 1 : 2);
}

// --- price index ------------------------------------------------------------------------------------

TForm_BPI_Kopie::TForm_BPI_Kopie(qz::Vertragssitzung &Vertrag, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_vertrag(Vertrag)
{
    setObjectName(QStringLiteral("Form_BPI_Kopie"));
    setWindowTitle(QStringLiteral("Hinweis"));
    setProperty("HelpContext", 60111);
    auto *flaeche = new QWidget(this);
    auto *r = new QGridLayout(flaeche);
    auto *notiz = new QLabel(
        QStringLiteral(
            "Hier wird der Baupreisindex auf der Grundlage der Baupreisindex-\ntabelle für die ausgewählte "
            "Gebäudeart des statistischen \nBundes-\namtes in Wiesbaden sachgemäß bezogen auf den "
            "Wertermitt-\nlungsstichtag (WST) ermittelt\n\nMöchten Sie zur Ermittlung des Herstellungswerts "
            "des Normge-\nbäudes den letzten tabellierten Baupreisindex verwenden, so \nmarkieren Sie diesen "
            "auf diesem Dialogfeld mit der Maus und \nbestätigen die Eingabe mit OK.\nAnderenfalls betätigen "
            "Sie die Schaltfläche Abbrechen."),
        flaeche);
    qz::Als_Hinweis(notiz);
    r->addWidget(notiz, 0, 0, 1, 3);
    dbcb_bpi_basisjahr = new QComboBox(flaeche);
    dbcb_bpi_basisjahr->setObjectName(QStringLiteral("dbcb_bpi_basisjahr"));
    // Editable, so a base year missing from the list can be typed in.
    dbcb_bpi_basisjahr->setEditable(true);
    dbcb_bpi_basisjahr->addItems(
        QStringLiteral("1913 1914 1938 1950 1958 1962 1970 1976 1980 1985 1991 1995 2000 2005 2010")
            .split(QLatin1Char(' ')));
    r->addWidget(new QLabel(QStringLiteral("Basisjahr:"), flaeche), 1, 0);
    r->addWidget(dbcb_bpi_basisjahr, 1, 1);
    r->addWidget(new QLabel(QStringLiteral("=  100"), flaeche), 1, 2);
    dbcb_gebart = new QComboBox(flaeche);
    dbcb_gebart->setObjectName(QStringLiteral("dbcb_gebart"));
    dbcb_gebart->addItems({QStringLiteral("Wohngebäude insgesamt"), QStringLiteral("Bürogebäude"),
                           QStringLiteral("Gewerbliche Betriebsgebäude")});
    r->addWidget(new QLabel(QStringLiteral("Gebäudeart:"), flaeche), 2, 0);
    r->addWidget(dbcb_gebart, 2, 1, 1, 2);
    RadioButton1 = new QRadioButton(QStringLiteral("tabellierter Baupreisindex am WST:"), flaeche);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    // A single auto-exclusive radio button could not be unticked by clicking it again.
    RadioButton1->setAutoExclusive(false);
    Label3 = new QLabel(flaeche);
    Label3->setObjectName(QStringLiteral("Label3"));
    r->addWidget(RadioButton1, 3, 0, 1, 2);
    r->addWidget(Label3, 3, 2);
    Hauptlayout->insertWidget(0, flaeche, 1);
    // the lists write their field of the building row
    auto schreiben = [this](QComboBox *c, const char *feld) {
        connect(c, &QComboBox::currentTextChanged, this, [this, feld](const QString &t) {
            // c_aktiv stays false until showEvent(), so changes of text made before the dialog is
            // shown do not reach the building row.
            if (buildings::Nur_Lesen() || !DM_Gebaeude || !c_aktiv)
                return;
            Edit_DataSet(DM_Gebaeude->Gebaeude());
            F(DM_Gebaeude->Gebaeude(), feld).setAsString(t);
        });
        buildings::Beim_Verlassen(c, [this] {
            if (!buildings::Nur_Lesen())
                Index_Ermitteln();
        });
    };
    c_aktiv = false;
    schreiben(dbcb_bpi_basisjahr, "BPI_BASISJAHR");
    schreiben(dbcb_gebart, "BPI_TABELLE");
    resize(470, 380);
}

QString TForm_BPI_Kopie::Indextabelle(const QString &BPI_Tabelle)
{
    return buildings::Baupreisindexreihe::Indextabelle(BPI_Tabelle);
}

// Looks up the index for the chosen building type and base year and shows it in Label3. It needs
// both data modules and does nothing if one is missing.
void TForm_BPI_Kopie::Index_Ermitteln()
{
    if (!DM_Gebaeude || !DM_Nachschlagelisten_Gebaeude)
        return;
    const QString tabelle = Indextabelle(dbcb_gebart->currentText());
    data::Query &q = DM_Nachschlagelisten_Gebaeude->Query_Baupreisindex();
    q.close();
    // A table name cannot be a query parameter, so it is joined into the text. Because of the
    // sorting, last() lands on the newest quarter: the fourth quarter of 2010 comes after the
    // third.
    q.sql().setText(QStringLiteral("SELECT * FROM ") + tabelle
                    + QStringLiteral(" WHERE ID > 0 ORDER BY JAHR, QUARTAL"));
    q.open();
    q.last();
    // Brings the typed year into a plain form: " 2000 " becomes "2000", and text that is not a
    // number becomes "0".
    const QString jahr = QString::number(dbcb_bpi_basisjahr->currentText().trimmed().toInt());
    const QDate vertrag = F(m_vertrag.Vertragsdaten(), "VERTRAGSDATUM").asDate();
    double index = 0;
    try {
        // The contract date goes into Letztes_Baupreisindex_Datum(), and the date it returns
        // selects the index.
        index =
            DM_Gebaeude->Lese_Baupreisindex(jahr, tabelle, DM_Gebaeude->Letztes_Baupreisindex_Datum(tabelle, vertrag));
    } catch (const std::exception &) {
        // A failed lookup does not interrupt the dialog; the label then reads 0,00.
        index = 0;
    }
    // Optional callback. It also runs after a failed lookup, and before the label changes.
    if (Aktualisiere_Baupreisindex)
        Aktualisiere_Baupreisindex();
    // asprintf writes a point whatever the locale, so the comma is put in afterwards: 123.456
    // becomes "123.46" and then "123,46".
    Label3->setText(QString::asprintf("%.2f", index).replace(QLatin1Char('.'), QLatin1Char(',')));
    RadioButton1->setChecked(true);
}

void TForm_BPI_Kopie::showEvent(QShowEvent *e)
{
    TForm_StdDlg::showEvent(e);
    // From here on the lists may write to the row.
    c_aktiv = true;
    if (buildings::Nur_Lesen()) {
        for (QWidget *w : {static_cast<QWidget *>(dbcb_bpi_basisjahr), static_cast<QWidget *>(dbcb_gebart),
                           static_cast<QWidget *>(RadioButton1)})
            w->setEnabled(false);
        // In read-only mode the lookup is skipped as well, so Label3 stays empty.
        return;
    }
    Index_Ermitteln();
}

// --- tip window -----------------------------------------------------------------------------------------

namespace {
// Each tip stores one Boolean value under this key, named by its Kennung; true means the tip is no
// longer shown.
const QString kTippSchluessel = QStringLiteral("Software\\QZSoftware\\Quendra\\Tipps\\");
}

TfrmTippFenster::TfrmTippFenster(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmTippFenster"));
    setWindowTitle(QStringLiteral("Praxis-Tipp"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    auto *v = new QVBoxLayout(this);
    RichEdit1 = new QTextBrowser(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setFrameShape(QFrame::NoFrame);
    // A click on a link must not replace the tip with another page.
    RichEdit1->setOpenLinks(false);
    // Leaves the keyboard to the tick box and the button.
    RichEdit1->setFocusPolicy(Qt::NoFocus);
    RichEdit1->viewport()->setCursor(Qt::ArrowCursor);
    RichEdit1->setStyleSheet(QStringLiteral("background: white;"));
    v->addWidget(RichEdit1, 1);
    auto *unten = new QHBoxLayout;
    CheckBox1 = new QCheckBox(QStringLiteral("Nicht nochmal anzeigen."), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    BitBtn1 = new QPushButton(QStringLiteral("&Schließen"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    unten->addWidget(CheckBox1, 1);
    unten->addWidget(BitBtn1);
    v->addLayout(unten);
    // The choice is saved by this button alone; closing through the title bar stores nothing. A
    // failed write is logged and the window closes all the same.
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        try {
            Registry().writeBool(kTippSchluessel, Kennung, CheckBox1->isChecked());
        } catch (...) {
            qz::Ausnahme_Protokollieren("Bruttorauminhalt: Speichern des Hinweisschalters");
        }
        done(1);
    });
    resize(520, 380);
}

void TfrmTippFenster::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    CheckBox1->setChecked(false);
    CheckBox1->setFocus();
}

// If the registry cannot be read, the tip counts as not switched off and is shown.
bool TfrmTippFenster::Abgeschaltet(const QString &Kennung)
{
    try {
        return Registry().readBool(kTippSchluessel, Kennung, false);
    } catch (...) {
        return false;
    }
}

// Returns true if the tip was displayed, and false if it is switched off, its file cannot be
// opened or an exception occurs. The switch is checked first, so a disabled tip costs no file
// access.
bool TfrmTippFenster::Zeige_Tipp(const QString &Datei, const QString &Kennung, const QString &Programmordner,
                                 const std::function<void(TfrmTippFenster &)> &Zeigen)
{
    if (Abgeschaltet(Kennung))
        return false;
    try {
        // An empty Programmordner stands for the program's own folder. With "C:/Prog" and "a.rtf"
        // the file read is "C:/Prog/tipps/a.rtf".
        const QString ordner = QDir(Programmordner.isEmpty() ? QCoreApplication::applicationDirPath() : Programmordner)
                                   .filePath(QStringLiteral("tipps"));
        QFile f(QDir(ordner).filePath(Datei));
        if (!f.open(QIODevice::ReadOnly))
            return false;
        TfrmTippFenster fenster;
        fenster.Ordner = ordner;
        fenster.Kennung = Kennung;
        fenster.RichEdit1->setHtml(buildings::Rtf_zu_Html(f.readAll()));
        // A caller can pass Zeigen to display the window in its own way instead of through exec().
        // The window lives on the stack, so Zeigen must not keep the reference after it returns.
        if (Zeigen)
            Zeigen(fenster);
        else
            fenster.exec();
        return true;
    } catch (...) {
        return false;
    }
}
