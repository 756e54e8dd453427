/*
 * Lets the user determine the NHK 2010 cost value of a building in one modal dialog, from the
 * catalogue choice down to the rounded result. Choices are written into the record behind Rec(),
 * which belongs to the data module shared through DM_NHK2010(); Neu_Berechnen then has that module
 * calculate from the record and shows three figures. The catalogue boxes form a chain: the usage
 * group reloads the building kinds, the kind reloads the types, and kind and type decide which
 * factor rows are offered. NHK2010_Ermitteln is the way in and sets the building part first,
 * because column names depend on it. On acceptance done() posts the record and copies the
 * displayed results to the building's record.
 */
#include "nhk/ui/tform_nhk_2010.h"

#include "core/calcrout.h"
#include "core/db_utils.h"
#include "core/dienste.h"
#include "nhk/nhk2010_berechnung.h"
#include "nhk/nhk2010_bilder.h"
#include "nhk/nhk2010_ermittlung.h"
#include "nhk/nhk_abfragen.h"
#include "nhk/tdm_nachschlagelisten_nhk_2010.h"
#include "nhk/tdm_nhk2010.h"
#include "nhk/ui/nhk2000_ui_hilfen.h"
#include "nhk/ui/tform_nhk2010_dialoge.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"
#include "platform/data/ui/databinding.h"
#include "platform/text/ausnahmeprotokoll.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

using namespace qz;
using namespace qz::nhk2010;

// Hook for the form that edits the five standard weights. Button4Click stores the array only when
// the hook returns true; as long as it is empty, the button changes no weight.
std::function<bool(QWidget *, std::array<double, 5> &)> TForm_NHK_2010::Standardformular;

namespace {

// Needs an editable box, since QComboBox::lineEdit() is null for any other.
void n10_Anfang_Zeigen(QComboBox *c, const QString &text)
{
    c->lineEdit()->setCursorPosition(0);
    c->setToolTip(text);
}

// Builds a box that the user can only pick from, while code can still put a text into it that is
// not among its items.
QComboBox *n10_Liste(QWidget *eltern, const char *name)
{
    auto *c = new QComboBox(eltern);
    c->setObjectName(QString::fromLatin1(name));
    // the box shows a stored name even when the catalogue no longer has it
    c->setEditable(true);
    // Read-only stops typing but not setEditText, which n10_Zeige_Text relies on.
    c->lineEdit()->setReadOnly(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumWidth(320);
    // a name longer than the box shows its beginning (the edit would show
    // its end, where "Keller-, Erd- und Obergeschoss" reads as "Erd- und
    // Obergeschoss"), the whole name as tip
    QObject::connect(c, &QComboBox::currentTextChanged, c, [c](const QString &text) { n10_Anfang_Zeigen(c, text); });
    return c;
}

// The item equal to the text selected, else the text shown as it is.
void n10_Zeige_Text(QComboBox *c, const QString &text)
{
    // The blocker also silences currentTextChanged, so the handler connected in n10_Liste does not
    // run; that is why cursor and tip are set by hand at the end.
    const QSignalBlocker sperre(c);
    const int i = c->findText(text);
    c->setCurrentIndex(i);
    // Has to come after setCurrentIndex: for a name not in the list i is -1, and selecting -1
    // empties the edit.
    c->setEditText(text);
    n10_Anfang_Zeigen(c, text);
}

// A closed or empty dataset yields an empty string, so callers can ask before a record is loaded.
QString n10_Text(const data::DataSet &ds, const QString &feld)
{
    return ds.isActive() && !ds.isEmpty() ? ds.fieldByName(feld).asString() : QString();
}

// True restores the normal look, false paints the grey of a locked field. Only the colour changes;
// enabling or read-only state has to be set separately.
void n10_Farbe(QWidget *w, bool fenster)
{
    w->setStyleSheet(fenster ? QString() : QStringLiteral("background: palette(button);"));
}

// There is no lower bound here: the test relies on no enumerator lying below Regel1, as
// Ist_Zeile_Sichtbar subtracts Regel1 to get an array index.
bool n10_Regelreihe(Reihe r)
{
    return r <= Reihe::Regel7;
}

bool n10_Eigenreihe(Reihe r)
{
    return r >= Reihe::Eigen1 && r <= Reihe::Eigen9;
}

} // namespace

// Builds the controls only. Nothing is read from the data module before FormShow, which also binds
// the fields.
TForm_NHK_2010::TForm_NHK_2010(qz::Dienste &dienste, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_dienste(dienste)
{
    setObjectName(QStringLiteral("Form_NHK_2010"));
    setWindowTitle(QStringLiteral("NHK 2010"));
    BitBtn_Std_Help->setProperty("HelpContext", 10583);
    Button_FHelp->setProperty("HelpContext", 10007);
    Button_FHelp->show();
    Aufbauen();
    // Set last, because DBCB_OBJGROESSEClick ignores clicks until the form is complete.
    m_erstellt = true;
}

TForm_NHK_2010::~TForm_NHK_2010() = default;

// Builds one factor row and files its controls under the numeric value of the row. A row without
// assistant or help button leaves that array entry unset, so users of Assistent and Hilfe test the
// pointer first. Tick and edit share the returned container, which is how other methods hide a
// whole row: through Haken[i]->parentWidget().
QWidget *TForm_NHK_2010::Baue_Faktorzeile(QWidget *eltern, Reihe reihe, bool mit_assistent, bool mit_hilfe)
{
    const int i = static_cast<int>(reihe);
    auto *zeile = new QWidget(eltern);
    auto *l = new QHBoxLayout(zeile);
    l->setContentsMargins(0, 0, 0, 0);
    Haken[i] = new QCheckBox(zeile);
    Haken[i]->setObjectName(QStringLiteral("Haken%1").arg(i));
    Faktor[i] = new QLineEdit(zeile);
    Faktor[i]->setObjectName(QStringLiteral("Faktor%1").arg(i));
    Faktor[i]->setFixedWidth(70);
    Faktor[i]->setAlignment(Qt::AlignRight);
    l->addWidget(Haken[i], 1);
    l->addWidget(Faktor[i]);
    if (mit_assistent) {
        Assistent[i] = new QPushButton(QStringLiteral("..."), zeile);
        Assistent[i]->setFixedWidth(28);
        l->addWidget(Assistent[i]);
    }
    if (mit_hilfe) {
        Hilfe[i] = new QPushButton(QStringLiteral("?"), zeile);
        Hilfe[i]->setFixedWidth(24);
        l->addWidget(Hilfe[i]);
        connect(Hilfe[i], &QPushButton::clicked, this, [this, i] { Starte_Fachhilfe(Hilfe[i]); });
    }
    // clicked comes from the user, not from setChecked, so a tick set from the record does not
    // start the handler.
    connect(Haken[i], &QCheckBox::clicked, this, [this, reihe] { DBCB_OBJGROESSEClick(reihe); });
    // leaving a factor recomputes (after the binding has written it)
    nhk2000::Beim_Verlassen(Faktor[i], [this] { Neu_Berechnen(); });
    return zeile;
}

// Creates all controls once and connects them at the end. The connections index Assistent
// directly, so the factor rows must exist by then, built with an assistant button for the rule
// rows, the object size and the Sonstige row.
void TForm_NHK_2010::Aufbauen()
{
    auto *flaeche = new QWidget(this);
    auto *haupt = new QVBoxLayout(flaeche);

    // --- catalogue chain ---
    auto *gruppe1 = new QGroupBox(QStringLiteral(" Gebäudedaten "), flaeche);
    auto *g1 = new QHBoxLayout(gruppe1);
    auto *links = new QVBoxLayout;
    PanelNutzAnbau = new QWidget(gruppe1);
    auto *na = new QGridLayout(PanelNutzAnbau);
    na->setContentsMargins(0, 0, 0, 0);
    ComboBox_Nutzungsgruppe = n10_Liste(PanelNutzAnbau, "ComboBox_Nutzungsgruppe");
    ComboBox_Gebaeudeart = n10_Liste(PanelNutzAnbau, "ComboBox_Gebaeudeart");
    Label7 = new QLabel(QStringLiteral("Anbauweisen"), PanelNutzAnbau);
    na->addWidget(new QLabel(QStringLiteral("Nutzungsgruppe"), PanelNutzAnbau), 0, 0);
    na->addWidget(ComboBox_Nutzungsgruppe, 0, 1);
    na->addWidget(Label7, 1, 0);
    na->addWidget(ComboBox_Gebaeudeart, 1, 1);
    links->addWidget(PanelNutzAnbau);
    PanelGebaeudeart = new QWidget(gruppe1);
    auto *ga = new QHBoxLayout(PanelGebaeudeart);
    ga->setContentsMargins(0, 0, 0, 0);
    ComboBox_Gebaeudetyp = n10_Liste(PanelGebaeudeart, "ComboBox_Gebaeudetyp");
    Button3 = new QPushButton(QStringLiteral("..."), PanelGebaeudeart);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setToolTip(QStringLiteral("Gebäudetyp nach Bildern auswählen"));
    ga->addWidget(new QLabel(QStringLiteral("Gebäudetyp"), PanelGebaeudeart));
    ga->addWidget(ComboBox_Gebaeudetyp, 1);
    ga->addWidget(Button3);
    links->addWidget(PanelGebaeudeart);
    Panel_Baujahr = new QWidget(gruppe1);
    auto *pb = new QHBoxLayout(Panel_Baujahr);
    pb->setContentsMargins(0, 0, 0, 0);
    DBEditStandardAlsWert = new QLineEdit(Panel_Baujahr);
    DBEditStandardAlsWert->setObjectName(QStringLiteral("DBEditStandardAlsWert"));
    DBEditStandardAlsWert->setFixedWidth(60);
    Button4 = new QPushButton(QStringLiteral("Ausstattungsstandard"), Panel_Baujahr);
    Button4->setObjectName(QStringLiteral("Button4"));
    ComboBox_Ausstattungsstandard = new QComboBox(Panel_Baujahr);
    ComboBox_Ausstattungsstandard->setObjectName(QStringLiteral("ComboBox_Ausstattungsstandard"));
    ComboBox_Ausstattungsstandard->setEditable(true);
    // The order of the items carries meaning: Zeige_Standard selects index id - 1, so the id 3
    // lands on "3,0". The box is hidden just below but stays in use as the holder of the current
    // step, which Stufe_der_Box reads from its text.
    ComboBox_Ausstattungsstandard->addItems({QStringLiteral("1,0"), QStringLiteral("2,0"), QStringLiteral("3,0"),
                                             QStringLiteral("4,0"), QStringLiteral("5,0")});
    ComboBox_Ausstattungsstandard->hide();
    BitBtn8 = new QPushButton(QStringLiteral("?"), Panel_Baujahr);
    BitBtn8->setFixedWidth(24);
    BitBtn8->setProperty("HelpContext", 10007);
    pb->addWidget(new QLabel(QStringLiteral("Standard"), Panel_Baujahr));
    pb->addWidget(DBEditStandardAlsWert);
    pb->addWidget(Button4);
    pb->addWidget(ComboBox_Ausstattungsstandard);
    pb->addStretch(1);
    pb->addWidget(BitBtn8);
    links->addWidget(Panel_Baujahr);
    g1->addLayout(links, 1);
    Image1 = new QLabel(gruppe1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(130, 120);
    Image1->setAlignment(Qt::AlignCenter);
    g1->addWidget(Image1);
    haupt->addWidget(gruppe1);

    // --- correction factors ---
    GroupBox6 = new QGroupBox(QStringLiteral(" Korrektur- und Anpassungsfaktoren "), flaeche);
    auto *g6 = new QVBoxLayout(GroupBox6);
    GroupBox3 = new QGroupBox(QStringLiteral(" gemäß Anlage 4 zu § 12 Abs. 5 Satz 3 ImmoWertV 21 "), GroupBox6);
    auto *g3 = new QVBoxLayout(GroupBox3);
    // Each rule row gets both buttons here; Zeige_Korrekturfaktoren later hides those the chosen
    // building has no use for.
    for (int k = 1; k <= kRegelzeilen; ++k)
        g3->addWidget(Baue_Faktorzeile(GroupBox3, Regelreihe(k), true, true));
    GroupBox4 = new QGroupBox(QStringLiteral(" gemäß Tarnholt "), GroupBox6);
    auto *g4 = new QVBoxLayout(GroupBox4);
    g4->addWidget(Baue_Faktorzeile(GroupBox4, Reihe::Objektgroesse, true, false));
    // The first three own rows sit in a panel of their own so that Ordne_Gruppen_An can show or
    // hide them together.
    PanelKF_Spr = new QWidget(GroupBox4);
    auto *kf = new QVBoxLayout(PanelKF_Spr);
    kf->setContentsMargins(0, 0, 0, 0);
    for (int k = 1; k <= 3; ++k)
        kf->addWidget(Baue_Faktorzeile(PanelKF_Spr, Eigenreihe(k), false, true));
    g4->addWidget(PanelKF_Spr);
    for (int k = 4; k <= kEigenzeilen; ++k)
        g4->addWidget(Baue_Faktorzeile(GroupBox4, Eigenreihe(k), false, true));
    GroupBox5 = new QGroupBox(QStringLiteral(" Sonstige "), GroupBox6);
    auto *g5 = new QVBoxLayout(GroupBox5);
    g5->addWidget(Baue_Faktorzeile(GroupBox5, Reihe::Sonstige, true, false));
    Haken[static_cast<int>(Reihe::Sonstige)]->setText(QStringLiteral("sonstiges:"));
    g6->addWidget(GroupBox3);
    g6->addWidget(GroupBox4);
    g6->addWidget(GroupBox5);
    haupt->addWidget(GroupBox6);

    // --- results ---
    GroupBox2 = new QGroupBox(QStringLiteral(" Ergebnis "), flaeche);
    auto *g2 = new QGridLayout(GroupBox2);
    // The texts of these labels are more than display: done() parses them back into numbers when
    // it stores the results, so they must stay readable for Zahl_aus_Anzeige.
    const auto wertpanel = [&](const char *name) {
        auto *p = new QLabel(QStringLiteral("0,00"), GroupBox2);
        p->setObjectName(QString::fromLatin1(name));
        p->setFrameShape(QFrame::Panel);
        p->setFrameShadow(QFrame::Sunken);
        p->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        p->setMinimumWidth(110);
        return p;
    };
    Panel3 = wertpanel("Panel3");
    Panel6 = wertpanel("Panel6");
    Label20 = new QLabel(QStringLiteral("€/m² BGF"), GroupBox2);
    Label9 = new QLabel(QStringLiteral("€/m² BGF"), GroupBox2);
    lbergebnis = new QLabel(QStringLiteral("€/m² BGF"), GroupBox2);
    CurrencyEdit1 = new QLineEdit(GroupBox2);
    CurrencyEdit1->setObjectName(QStringLiteral("CurrencyEdit1"));
    CurrencyEdit1->setAlignment(Qt::AlignRight);
    QZBitBtn1 = new QPushButton(QStringLiteral("Ermittlung"), GroupBox2);
    QZBitBtn1->setObjectName(QStringLiteral("QZBitBtn1"));
    g2->addWidget(new QLabel(QStringLiteral("standardbezogene NHK 2010:"), GroupBox2), 0, 0);
    g2->addWidget(Panel3, 0, 1);
    g2->addWidget(Label20, 0, 2);
    g2->addWidget(QZBitBtn1, 0, 3);
    g2->addWidget(new QLabel(QStringLiteral("standardbezogene NHK 2010 inkl. Korrekturen:"), GroupBox2), 1, 0);
    g2->addWidget(Panel6, 1, 1);
    g2->addWidget(Label9, 1, 2);
    g2->addWidget(new QLabel(QStringLiteral(" rd.:"), GroupBox2), 2, 0, Qt::AlignRight);
    g2->addWidget(CurrencyEdit1, 2, 1);
    g2->addWidget(lbergebnis, 2, 2);
    haupt->addWidget(GroupBox2);
    Hauptlayout->insertWidget(0, flaeche, 1);

    // FormShow starts this timer when there is nothing to choose from. The short delay lets the
    // showing finish before the dialog is closed, and closing as rejected means that done() stores
    // nothing.
    TimerClose = new QTimer(this);
    TimerClose->setInterval(250);
    TimerClose->setSingleShot(true);
    connect(TimerClose, &QTimer::timeout, this, [this] {
        TimerClose->stop();
        done(QDialog::Rejected);
    });

    nhk2000::Beim_Verlassen(ComboBox_Nutzungsgruppe, [this] { ComboBox_NutzungsgruppeExit(); });
    nhk2000::Beim_Verlassen(ComboBox_Gebaeudeart, [this] { ComboBox_GebaeudeartExit(); });
    nhk2000::Beim_Verlassen(ComboBox_Gebaeudetyp, [this] { ComboBox_GebaeudetypExit(); });
    nhk2000::Beim_Verlassen(DBEditStandardAlsWert, [this] { DBEditStandardAlsWertExit(); });
    ComboBox_Gebaeudetyp->installEventFilter(this);
    // This signal also fires when code changes the index. Methods that do so set m_typ_aendert,
    // block the signals, or accept that the choice is checked again.
    connect(ComboBox_Gebaeudetyp, &QComboBox::currentIndexChanged, this, [this] { ComboBox_GebaeudetypChange(); });
    connect(ComboBox_Ausstattungsstandard, &QComboBox::currentIndexChanged, this,
            [this] { ComboBox_AusstattungsstandardExit(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(QZBitBtn1, &QPushButton::clicked, this, [this] { QZBitBtn1Click(); });
    for (int k = 1; k <= kRegelzeilen; ++k)
        connect(Assistent[static_cast<int>(Regelreihe(k))], &QPushButton::clicked, this, [this, k] { QZBB1Click(k); });
    connect(Assistent[static_cast<int>(Reihe::Objektgroesse)], &QPushButton::clicked, this,
            [this] { QZBitBtn_OBJGROESSEClick(); });
    connect(Assistent[static_cast<int>(Reihe::Sonstige)], &QPushButton::clicked, this,
            [this] { QZBitBtn_SonstClick(); });
    connect(BitBtn8, &QPushButton::clicked, this, [this] { Starte_Fachhilfe(BitBtn8); });
    // entering the type box remembers what it showed
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *neu) {
        // The signal covers the whole application, so the new focus widget is compared with the
        // box and its children. It is null when the focus leaves the application, hence the first
        // test.
        if (neu && (neu == ComboBox_Gebaeudetyp || ComboBox_Gebaeudetyp->isAncestorOf(neu)))
            ComboBox_GebaeudetypEnter();
    });
}

// --- small access ---------------------------------------------------------------------------

data::Query &TForm_NHK_2010::Rec() const
{
    // The query belongs to the data module, not to the form: what is written here is what
    // Berechne_NHK2010 and the bound controls work with.
    return DM_NHK2010()->IBQuery_NHK_2010();
}

bool TForm_NHK_2010::Nur_Lesen() const
{
    return m_dienste.Vertrag.Get_Read_Only();
}

// Part 0 leaves the building data open to change; parts 1 and 2 lock it and leave the type to
// choose. Part 2 keeps its type in GEBAEUDETYP_MIX, the others in GEBAEUDETYP, and done() adds the
// number of parts 1 and 2 to the result columns.
int TForm_NHK_2010::Gebaeudeteil() const
{
    return DM_NHK2010()->Gebaeudeteil;
}

// The value 1 stands for living area (WF); the form labels every other value as BGF.
int TForm_NHK_2010::Bezugseinheit() const
{
    return Bezugseinheit_des_Gebaeudes(m_dienste.Vertrag);
}

// Looks up the stored group, not the text in the box, so a new choice has to be written to
// NUTZUNGSGRUPPE before this is asked. The messages and checks below treat 1 as one- and
// two-family houses, 2 as multi-family houses and 3 as residential houses with mixed use.
int TForm_NHK_2010::Nutzungsgruppe_ID() const
{
    return DM_Nachschlagelisten_NHK_2010()->Get_ID_Nutzungsgruppe(n10_Text(Rec(), QStringLiteral("NUTZUNGSGRUPPE")));
}

QString TForm_NHK_2010::Gespeicherter_Typ() const
{
    return n10_Text(Rec(), Gebaeudeteil() == 2 ? QStringLiteral("GEBAEUDETYP_MIX") : QStringLiteral("GEBAEUDETYP"));
}

// Silently does nothing for a read-only contract or without a record, so handlers can call it
// without checks of their own. A null value clears the field. The record is left in edit state;
// posting happens elsewhere, at the latest in done().
void TForm_NHK_2010::Setze_Feld(const QString &feld, const QVariant &wert)
{
    if (Nur_Lesen() || !Rec().isActive() || Rec().isEmpty())
        return;
    // The dataset has to be in edit state before a field takes a value; the helper is called
    // before each group of writes in this form.
    Edit_DataSet(Rec());
    data::Field &f = Rec().fieldByName(feld);
    if (wert.isNull())
        f.clear();
    else
        f.setValue(wert);
}

void TForm_NHK_2010::Setze_Typ(const QString &typ)
{
    Setze_Feld(Gebaeudeteil() == 2 ? QStringLiteral("GEBAEUDETYP_MIX") : QStringLiteral("GEBAEUDETYP"), typ);
}

// Turns the shown step text into its id. Callers that want to restore a step test for a value
// above 0, as a text without a step has no usable id.
int TForm_NHK_2010::Stufe_der_Box() const
{
    return DM_Nachschlagelisten_NHK_2010()->Get_ID_Standard(ComboBox_Ausstattungsstandard->currentText());
}

// Calculates from what the data module holds, not from the controls, so each handler writes its
// change to the record before calling this. If the module reports that it could not calculate, or
// the contract is read-only, the figures shown before stay.
void TForm_NHK_2010::Neu_Berechnen()
{
    if (Nur_Lesen())
        return;
    Fehler_Anzeigen([this] {
        const Ergebnis e = DM_NHK2010()->Berechne_NHK2010();
        if (!e.Berechnet)
            return;
        Panel3->setText(Zahltext(e.Gewichtete_NHK, 2));
        Panel6->setText(Zahltext(e.Korrigierte_NHK, 2));
        CurrencyEdit1->setText(Zahltext(e.Gerundete_NHK, 2));
    });
}

// --- opening --------------------------------------------------------------------------------

void TForm_NHK_2010::FormShow()
{
    // The order below matters: fields are bound and the group list filled, then the boxes take the
    // stored names, then the chain is run from the group down, and only then are factors checked
    // and results calculated. Access is cut back at the very end.
    TForm_StdDlg::FormShow();
    // While this is false check_korrekturfaktoren returns at once, so nothing that happens during
    // loading fills in default factors from a half-built form.
    m_oeffnung_fertig = false;
    Binde_Datenfelder();
    m_arten_gelistet = false;
    m_gruppe_gefunden = false;
    const int einheit = Bezugseinheit();
    Label20->setText(QStringLiteral("€/m² BGF"));
    lbergebnis->setText(einheit == 1 ? QStringLiteral("€/m² WF") : Label20->text());
    Fuelle_Nutzungsgruppen();
    if (data::DataSet *g = nhk::Aktueller_Gebaeudedatensatz(m_dienste.Vertrag))
        setWindowTitle(QStringLiteral("Ermittlung der standardbezogenen NHK 2010 für das Gebäude: ")
                       + g->fieldByName(QStringLiteral("BEZEICHNUNG")).asString());
    // Without groups the rest of the form has nothing to work on. The close is left to the timer
    // because this code still runs inside the showing of the dialog.
    if (ComboBox_Nutzungsgruppe->count() == 0) {
        nhk2000::Info(QStringLiteral("Zu der von Ihnen ausgewählten Basistabelle liegen keine Einträge vor."));
        TimerClose->start();
        return;
    }
    Fehler_Anzeigen([&] {
        if (!Nur_Lesen())
            Edit_DataSet(Rec());
        Zeige_Standard();
        // The boxes must show the stored names before the exit handler is called below: it takes
        // the box text as the user's choice and would otherwise write an empty group over the
        // saved one.
        n10_Zeige_Text(ComboBox_Nutzungsgruppe, n10_Text(Rec(), QStringLiteral("NUTZUNGSGRUPPE")));
        n10_Zeige_Text(ComboBox_Gebaeudeart, n10_Text(Rec(), QStringLiteral("GEBAEUDEART")));
        // Parts 1 and 2 both lock the building data; they differ in the column from which the type
        // is shown.
        if (Gebaeudeteil() == 2) {
            n10_Zeige_Text(ComboBox_Gebaeudetyp, n10_Text(Rec(), QStringLiteral("GEBAEUDETYP_MIX")));
            Sperre_Gebaeudedaten();
        } else {
            if (Gebaeudeteil() == 1)
                Sperre_Gebaeudedaten();
            n10_Zeige_Text(ComboBox_Gebaeudetyp, n10_Text(Rec(), QStringLiteral("GEBAEUDETYP")));
        }
        // Runs the same path as leaving the group box by hand, which loads kinds and types and
        // settles the standard for the stored group.
        ComboBox_NutzungsgruppeExit();
        Zeige_Korrekturfaktoren();
        // Has to be set after the factor rows are known and before the check, which would skip its
        // work otherwise.
        m_oeffnung_fertig = true;
        check_korrekturfaktoren();
        if (einheit == 1) {
            for (QLabel *l : {Label20, Label9, lbergebnis})
                l->setText(QStringLiteral("€/m² WF"));
            // Set again here because the exit handler returns early when the stored group has no
            // living-area values, before it reaches the caption.
            Setze_Beschriftung_Objektgroesse();
        }
        updatecaption_standardeinordnung();
        Setze_Standardwert_Editierbar();
        Neu_Berechnen();
    });
    // With locked building data the first panel is disabled, so the focus moves on to the type, or
    // to the standard value if no type is offered.
    if (PanelNutzAnbau->isEnabled())
        ComboBox_Nutzungsgruppe->setFocus();
    else if (PanelGebaeudeart->isVisible())
        ComboBox_Gebaeudetyp->setFocus();
    else
        DBEditStandardAlsWert->setFocus();
    // Last, since earlier steps such as check_korrekturfaktoren enable controls again.
    Setze_Schreibschutz();
}

// Lists the groups with a positive ID; other rows are left out. If the query is not open the box
// stays empty, which makes FormShow close the dialog.
void TForm_NHK_2010::Fuelle_Nutzungsgruppen()
{
    const QSignalBlocker sperre(ComboBox_Nutzungsgruppe);
    ComboBox_Nutzungsgruppe->clear();
    data::Query &q = DM_NHK2010()->Query_NUTZUNGSGRUPPE();
    if (!q.isActive())
        return;
    for (data::Walk walk(q); !q.eof(); q.next()) {
        if (q.fieldByName(QStringLiteral("ID")).asInteger() <= 0)
            continue;
        // The column may be absent from the query or null; both count as not set, and only the
        // value 1 selects the other symbol.
        const data::Field *th = q.findField(QStringLiteral("TH_STANDARD"));
        ComboBox_Nutzungsgruppe->addItem(QIcon(Katalogsymbol(th && !th->isNull() && th->asInteger() == 1)),
                                         q.fieldByName(QStringLiteral("BEZ")).asString());
    }
}

// Takes access away and never grants it, so it can run after controls have been locked for other
// reasons. Of the edits, those bound to a field and the rounded result are covered; the inner
// edits of the combo boxes are found too but skipped, as the boxes are handled below.
void TForm_NHK_2010::Setze_Schreibschutz()
{
    const bool frei = !Nur_Lesen();
    for (QLineEdit *e : findChildren<QLineEdit *>()) {
        if (!data::DataBinding::of(e) && e != CurrencyEdit1)
            continue;
        if (!frei) {
            e->setEnabled(false);
            e->setReadOnly(true);
        }
    }
    for (QCheckBox *c : findChildren<QCheckBox *>())
        if (!frei)
            c->setEnabled(false);
    // isEnabled() is also false when a parent is disabled, so a box inside a locked panel becomes
    // disabled in its own right here, even for a writable contract.
    for (QComboBox *c : {ComboBox_Nutzungsgruppe, ComboBox_Gebaeudeart, ComboBox_Gebaeudetyp})
        c->setEnabled(frei && c->isEnabled());
}

// --- catalogue chain ------------------------------------------------------------------------

void TForm_NHK_2010::ComboBox_NutzungsgruppeExit()
{
    // Leaving the box towards Cancel must neither write nor complain, or the user could not
    // abandon a wrong choice without a message.
    if (QApplication::focusWidget() == Button_Cancel)
        return;
    const QString text = ComboBox_Nutzungsgruppe->currentText();
    TDM_Nachschlagelisten_NHK_2010 &listen = *DM_Nachschlagelisten_NHK_2010();
    // For living area only the groups with id 1 and 2 have values. Any other is refused before the
    // record is touched, so the previously stored group stays. An empty text passes, as there is
    // nothing to check yet.
    if (Bezugseinheit() == 1 && !text.isEmpty()) {
        const int id = listen.Get_ID_Nutzungsgruppe(text);
        if (id != 1 && id != 2) {
            nhk2000::Info(QStringLiteral("Für Wohnfläche (WF) sind nur NHK 2010 Werte für die Nutzungsgruppen "
                                         "\"Ein-/Zweifamilienhäuser\" und \"Mehrfamilienhäuser\" hinterlegt.")
                          + QLatin1Char('\r')
                          + QStringLiteral("Bitte ändern Sie die Bezugsfläche oder Nutzungsgruppe."));
            ComboBox_Nutzungsgruppe->setFocus();
            Zeige_Gebaeudeart_Panel(text);
            return;
        }
    }
    Setze_Feld(QStringLiteral("NUTZUNGSGRUPPE"), text);
    data::Query &gruppen = DM_NHK2010()->Query_NUTZUNGSGRUPPE();
    if (!gruppen.isActive())
        return;
    // The search uses the stored name, not the box text, because Setze_Feld writes nothing for a
    // read-only contract and the chain must then follow the record.
    const QString gespeichert = n10_Text(Rec(), QStringLiteral("NUTZUNGSGRUPPE"));
    m_gruppe_gefunden = !gruppen.isEmpty() && gruppen.fieldByName(QStringLiteral("BEZ")).asString() == gespeichert;
    // Saves the walk when the query already stands on the stored group.
    if (!m_gruppe_gefunden) {
        // the group found is the one whose building types follow
        for (data::Walk walk(gruppen); !gruppen.eof(); gruppen.next())
            if (gruppen.fieldByName(QStringLiteral("BEZ")).asString() == gespeichert) {
                m_gruppe_gefunden = true;
                walk.release();
                break;
            }
        // An unknown group puts the query on its first row, but m_gruppe_gefunden stays false, so
        // Lade_Gebaeudearten offers no kinds from that row.
        if (!m_gruppe_gefunden)
            gruppen.first();
    }
    // Open_Gebaeudeart is called without naming a group, so the group query must be on the right
    // row and m_gruppe_gefunden decided before this.
    Lade_Gebaeudearten();
    Zeige_Gebaeudeart_Panel(text);
    TDM_NHK2010 &nhk = *DM_NHK2010();
    nhk.ID_Gebaeudeart = listen.Suche_Gebaeudeart_Akt_Nutzungsgruppe(ComboBox_Gebaeudeart->currentText());
    // A kind without equipment rows has no weights to enter in Button4Click, so its standard
    // number is worked out here from the step in the box.
    if (listen.Get_Anzahl_Ausstattungen(nhk.ID_Gebaeudeart) == 0) {
        nhk.Berechne_Standardkennzahl(ComboBox_Ausstattungsstandard->currentText());
        Setze_Standardwert_Editierbar();
    }
    Zeige_Standard();
    Setze_Beschriftung_Objektgroesse();
}

// Refills the kinds for the group found and then always reloads the types, even when no group was
// found and the list stays empty.
void TForm_NHK_2010::Lade_Gebaeudearten()
{
    const QSignalBlocker sperre(ComboBox_Gebaeudeart);
    ComboBox_Gebaeudeart->clear();
    m_arten_gelistet = false;
    if (m_gruppe_gefunden) {
        TDM_NHK2010 &nhk = *DM_NHK2010();
        nhk.Open_Gebaeudeart();
        data::Query &q = nhk.Query_GEBAEUDEART();
        for (data::Walk walk(q); !q.eof(); q.next()) {
            const data::Field *th = q.findField(QStringLiteral("TH_STANDARD"));
            ComboBox_Gebaeudeart->addItem(QIcon(Katalogsymbol(th && !th->isNull() && th->asInteger() == 1)),
                                          q.fieldByName(QStringLiteral("BEZ")).asString());
        }
        m_arten_gelistet = true;
        const QString art = n10_Text(Rec(), QStringLiteral("GEBAEUDEART"));
        // After a change of group the stored kind may not exist in the new list. Kind and standard
        // belong together, so both are cleared instead of keeping a pair from the old group.
        if (ComboBox_Gebaeudeart->findText(art) < 0 && !Nur_Lesen()) {
            Setze_Feld(QStringLiteral("GEBAEUDEART"), QVariant());
            Setze_Feld(QStringLiteral("STANDARD"), QVariant());
        }
        n10_Zeige_Text(ComboBox_Gebaeudeart, n10_Text(Rec(), QStringLiteral("GEBAEUDEART")));
    }
    Lade_Gebaeudetypen();
}

// Refills the types of the current kind and brings record and box into line. A stored type missing
// from the new list is cleared from the record, and a list with just one type selects it.
void TForm_NHK_2010::Lade_Gebaeudetypen()
{
    // Together with the blocker this keeps ComboBox_GebaeudetypChange from treating the refill as
    // a choice by the user.
    m_typ_aendert = true;
    const QSignalBlocker sperre(ComboBox_Gebaeudetyp);
    ComboBox_Gebaeudetyp->clear();
    m_typ_ids.clear();
    TDM_NHK2010 &nhk = *DM_NHK2010();
    data::Query &q = nhk.Query_Gebaeudetyp();
    QString letzter;
    try {
        nhk.Open_Gebaeudetyp(
            DM_Nachschlagelisten_NHK_2010()->Suche_Gebaeudeart_Akt_Nutzungsgruppe(ComboBox_Gebaeudeart->currentText()));
        QString vorher;
        for (data::Walk walk(q); !q.eof(); q.next()) {
            const QString id = q.fieldByName(QStringLiteral("ID")).asString();
            letzter = q.fieldByName(QStringLiteral("BEZ")).asString();
            // Drops rows without a positive ID and repeats that follow each other: IDs 0, 12, 12,
            // 15 give two items, 12 and 15. Equal IDs further apart would both be listed, so the
            // query order matters. The name is read before this test, so the last row counts for
            // the "Bauwerk" check even when it is skipped.
            if (id.toInt() <= 0 || id == vorher)
                continue;
            vorher = id;
            const data::Field *th = q.findField(QStringLiteral("TH_STANDARD"));
            ComboBox_Gebaeudetyp->addItem(QIcon(Katalogsymbol(th && !th->isNull() && th->asInteger() == 1)), letzter);
            // Added in step with addItem, so that position n here belongs to item n of the box.
            m_typ_ids << id;
        }
    } catch (const std::exception &) {
        // the box stays as it is
    }
    const QString typ = Gespeicherter_Typ();
    if (ComboBox_Gebaeudetyp->findText(typ) < 0)
        Setze_Typ(QString());
    n10_Zeige_Text(ComboBox_Gebaeudetyp, Gespeicherter_Typ());
    // Only the box changes here. The record follows when ComboBox_GebaeudetypExit or done() writes
    // the box text.
    if (ComboBox_Gebaeudetyp->count() == 1)
        ComboBox_Gebaeudetyp->setCurrentIndex(0);
    // When the list ends with "Bauwerk" there is no choice to make: that name becomes the type and
    // the mix flag is cleared.
    if (letzter == QLatin1String("Bauwerk")) {
        Setze_Feld(QStringLiteral("FLAG_GEBAEUDEMIX"), 0);
        // the column of the part: the second type of a mix keeps to its twin
        Setze_Typ(QStringLiteral("Bauwerk"));
        n10_Zeige_Text(ComboBox_Gebaeudetyp, QStringLiteral("Bauwerk"));
    }
    // The index that ComboBox_GebaeudetypChange goes back to when a type is refused.
    m_typindex = ComboBox_Gebaeudetyp->currentIndex();
    m_typ_aendert = false;
}

// Decides whether the group has a separate type box. If not, the box of the kinds takes over the
// caption "Gebäudetyp" and the first type in the hidden box is used. The closing call stores the
// type, reloads the rows and recalculates, so callers get everything that hangs on the type from
// this one call.
void TForm_NHK_2010::Zeige_Gebaeudeart_Panel(const QString &nutzungsgruppe)
{
    if (DM_NHK2010()->Check_Nutzungsgruppe_Gebaeudeart(nutzungsgruppe)) {
        PanelGebaeudeart->show();
        Label7->setText(QStringLiteral("Anbauweisen"));
    } else {
        PanelGebaeudeart->hide();
        Setze_Feld(QStringLiteral("FLAG_GEBAEUDEMIX"), 0);
        Label7->setText(QStringLiteral("Gebäudetyp"));
        if (ComboBox_Gebaeudetyp->count() > 0)
            ComboBox_Gebaeudetyp->setCurrentIndex(0);
    }
    ComboBox_GebaeudetypExit();
}

// Stores the new kind first, then updates what depends on it: types, factor rows, standard. The
// lookups below it go by the text of the kind box. Does nothing for a read-only contract.
void TForm_NHK_2010::ComboBox_GebaeudeartExit()
{
    if (Nur_Lesen())
        return;
    Button3->setEnabled(true);
    Button4->setEnabled(true);
    ComboBox_Gebaeudetyp->setEnabled(true);
    Setze_Feld(QStringLiteral("GEBAEUDEART"), ComboBox_Gebaeudeart->currentText());
    Zeige_Gebaeudeart_Panel(ComboBox_Nutzungsgruppe->currentText());
    Lade_Gebaeudetypen();
    Zeige_Korrekturfaktoren();
    updatecaption_standardeinordnung();
    Zeige_Standard();
    DM_NHK2010()->Berechne_Standardkennzahl(ComboBox_Ausstattungsstandard->currentText());
    Setze_Standardwert_Editierbar();
    const int vorgabe = DM_Nachschlagelisten_NHK_2010()->GetStandardvorgabe(ComboBox_Gebaeudeart->currentText());
    // -1 means that the kind prescribes no standard. Any other value is written as the standard
    // value, and the edit is greyed and locked so that it cannot be changed by hand.
    if (vorgabe != -1) {
        Setze_Feld(QStringLiteral("STANDARD_WERT"), vorgabe);
        n10_Farbe(DBEditStandardAlsWert, false);
        DBEditStandardAlsWert->setReadOnly(true);
    }
    if (PanelGebaeudeart->isVisible())
        ComboBox_Gebaeudetyp->setFocus();
}

// Takes a snapshot of type, step and index. ComboBox_GebaeudetypExit compares against it to see
// whether the type changed, and ComboBox_GebaeudetypChange returns to the index after a refusal.
void TForm_NHK_2010::ComboBox_GebaeudetypEnter()
{
    m_typ_beim_eintritt = ComboBox_Gebaeudetyp->currentText();
    m_stufe_beim_eintritt = Stufe_der_Box();
    m_typindex = ComboBox_Gebaeudetyp->currentIndex();
}

// Accepts or refuses a type as soon as it is picked, before it reaches the record. If index 4 is
// picked while m_typindex is 2 and the type is not selectable, the box goes back to 2 and the
// picture is hidden.
void TForm_NHK_2010::ComboBox_GebaeudetypChange()
{
    if (m_typ_aendert)
        return;
    // Setting the index back below emits the same signal again; the flag ends that second call at
    // once.
    m_typ_aendert = true;
    const int einheit = Bezugseinheit();
    if (DM_Nachschlagelisten_NHK_2010()->Get_Gebaeudetyp_Auswaehlbar(ComboBox_Gebaeudetyp->currentText(), einheit)) {
        m_typindex = ComboBox_Gebaeudetyp->currentIndex();
        Zeige_Bild_Gebaeudetyp();
    } else {
        const QString text = Auswahl_Meldung(einheit);
        // An empty message means the choice is taken back without comment.
        if (!text.isEmpty())
            nhk2000::Info(text);
        ComboBox_Gebaeudetyp->setCurrentIndex(m_typindex);
        Image1->hide();
    }
    m_typ_aendert = false;
}

// The type is stored first because Lade_Gebaeudetypen empties the box and then selects by the
// stored name; in the other order the new choice would be lost. Calculation comes last, after the
// standard has been written.
void TForm_NHK_2010::ComboBox_GebaeudetypExit()
{
    Setze_Typ(ComboBox_Gebaeudetyp->currentText());
    Zeige_Korrekturfaktoren();
    Lade_Gebaeudetypen();
    updatecaption_standardeinordnung();
    if (ComboBox_Gebaeudetyp->currentText() == m_typ_beim_eintritt && m_stufe_beim_eintritt > 0) {
        try {
            QString name;
            DM_Nachschlagelisten_NHK_2010()->Get_Bez_Standard(m_stufe_beim_eintritt, name);
            const QSignalBlocker sperre(ComboBox_Ausstattungsstandard);
            n10_Zeige_Text(ComboBox_Ausstattungsstandard, name);
        } catch (const std::exception &) {
            // the box stays as it is
        }
    }
    Zeige_Standard();
    Neu_Berechnen();
}

// Shows the picture for the type in the box. No file name and a file that cannot be loaded both
// end in a null pixmap and hide the label.
void TForm_NHK_2010::Zeige_Bild_Gebaeudetyp()
{
    const QString datei = Typbild_zum_Typ(m_dienste.Datenbank, ComboBox_Gebaeudetyp->currentText());
    const QPixmap bild = datei.isEmpty() ? QPixmap() : QPixmap(datei);
    if (bild.isNull()) {
        Image1->clear();
        Image1->hide();
        return;
    }
    Image1->setPixmap(bild.scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    Image1->show();
}

// Derives the step from STANDARD_WERT, selects it in the hidden box and writes it to STANDARD. A
// missing or null value counts as 0. If the text has no step the box is emptied; otherwise id 4,
// for example, selects index 3, "4,0".
void TForm_NHK_2010::Zeige_Standard()
{
    const data::Field *w =
        Rec().isActive() && !Rec().isEmpty() ? Rec().findField(QStringLiteral("STANDARD_WERT")) : nullptr;
    const QString text = Standardtext(w && !w->isNull() ? w->asFloat() : 0.0);
    const int id = DM_Nachschlagelisten_NHK_2010()->Get_ID_Standard(text);
    {
        // Without the blocker the change of index would run ComboBox_AusstattungsstandardExit and
        // calculate in the middle of the update.
        const QSignalBlocker sperre(ComboBox_Ausstattungsstandard);
        if (id == -1)
            n10_Zeige_Text(ComboBox_Ausstattungsstandard, QString());
        else
            ComboBox_Ausstattungsstandard->setCurrentIndex(id - 1);
    }
    Setze_Feld(QStringLiteral("STANDARD"), Stufe_der_Box());
}

// Checks the value in the record, not the text in the edit, so the binding has to have written it
// before this runs. On a value that is not allowed the focus returns to the edit, and step and
// results stay as they were.
void TForm_NHK_2010::DBEditStandardAlsWertExit()
{
    const data::Field &w = Rec().fieldByName(QStringLiteral("STANDARD_WERT"));
    if (!nhk2010::Standardwert_Zulaessig(w.isNull() ? std::nullopt : std::optional<double>(w.asFloat()))) {
        nhk2000::Info(QString::fromUtf8(nhk2010::kStandardwertMeldung));
        DBEditStandardAlsWert->setFocus();
        return;
    }
    Zeige_Standard();
    Setze_Feld(QStringLiteral("STANDARD"), Stufe_der_Box());
    Neu_Berechnen();
}

// Runs when the index changes, not when the box is left; see the connection in Aufbauen.
void TForm_NHK_2010::ComboBox_AusstattungsstandardExit()
{
    Setze_Feld(QStringLiteral("STANDARD"), Stufe_der_Box());
    Neu_Berechnen();
}

// A standard prescribed by the kind locks the edit whatever the part. For part 0 it is otherwise
// free unless FLAG_GEWICHTETE_NHK is 1. Other parts are left untouched, as Sperre_Gebaeudedaten
// has disabled the whole panel. The colour ignores read-only contracts; the read-only state does
// not.
void TForm_NHK_2010::Setze_Standardwert_Editierbar()
{
    bool frei = true;
    if (DM_NHK2010()->Get_Standardvorgabe(ComboBox_Gebaeudeart->currentText()) != -1)
        frei = false;
    else if (Gebaeudeteil() == 0)
        frei = nhk2000::Zahl(Rec(), QStringLiteral("FLAG_GEWICHTETE_NHK")) != 1;
    else
        return;
    n10_Farbe(DBEditStandardAlsWert, frei);
    DBEditStandardAlsWert->setReadOnly(!frei || Nur_Lesen());
}

// Opens the form for the five weights, but only for a kind that has equipment rows. The weights
// have to be in the record before the standard number is worked out, and that before the results
// are calculated.
void TForm_NHK_2010::Button4Click()
{
    TDM_NHK2010 &nhk = *DM_NHK2010();
    TDM_Nachschlagelisten_NHK_2010 &listen = *DM_Nachschlagelisten_NHK_2010();
    nhk.ID_Gebaeudeart = listen.Suche_Gebaeudeart_Akt_Nutzungsgruppe(ComboBox_Gebaeudeart->currentText());
    if (listen.Get_Anzahl_Ausstattungen(nhk.ID_Gebaeudeart) <= 0) {
        nhk2000::Info(QStringLiteral("Für die ausgewählten Gebäudedaten stehen keine differenzierten "
                                     "Standardtabellen zur Verfügung."));
        return;
    }
    std::array<double, 5> anteile {};
    if (!Standardformular || !Standardformular(this, anteile))
        return;
    // a read-only contract only shows the form
    if (Nur_Lesen())
        return;
    Fehler_Anzeigen([&] {
        Edit_DataSet(Rec());
        // Columns count from 1 and the array from 0: anteile[0] goes to GEWICHT_1 and anteile[4]
        // to GEWICHT_5.
        for (int k = 1; k <= 5; ++k)
            Rec().fieldByName(QStringLiteral("GEWICHT_%1").arg(k)).setAsFloat(anteile[k - 1]);
        // This posts the separate equipment dataset; the main record stays in edit state.
        Post_DataSet(nhk.IBQuery_NHK_2010_AUSST_STD());
        nhk.Berechne_Standardkennzahl(ComboBox_Ausstattungsstandard->currentText());
        Setze_Standardwert_Editierbar();
        Neu_Berechnen();
    });
}

// Picks the type by picture. The dialog starts from the stored names, and an accepted type takes
// the same route as one from the list: record, box, factor rows, calculation.
void TForm_NHK_2010::Button3Click()
{
    if (Nur_Lesen())
        return;
    const QString typ_vorher = ComboBox_Gebaeudetyp->currentText();
    const int stufe_vorher = Stufe_der_Box();
    Fehler_Anzeigen([&] {
        TForm_NHK2010_GebaeudeTyp wahl(m_dienste, this);
        wahl.Nutzungsgruppe = n10_Text(Rec(), QStringLiteral("NUTZUNGSGRUPPE"));
        wahl.Gebaeudeart = n10_Text(Rec(), QStringLiteral("GEBAEUDEART"));
        wahl.Gebaeudetyp = Gespeicherter_Typ();
        if (wahl.exec() == QDialog::Accepted) {
            Setze_Typ(wahl.Gewaehlter_Typ);
            n10_Zeige_Text(ComboBox_Gebaeudetyp, wahl.Gewaehlter_Typ);
            Zeige_Korrekturfaktoren();
            Neu_Berechnen();
            ComboBox_Gebaeudetyp->setFocus();
        }
    });
    // If the type is the same as before, after a cancelled choice for instance, the step text
    // shown at the start is put back. Signals are blocked so that this alone does not calculate.
    if (ComboBox_Gebaeudetyp->currentText() == typ_vorher && stufe_vorher > 0) {
        QString name;
        DM_Nachschlagelisten_NHK_2010()->Get_Bez_Standard(stufe_vorher, name);
        const QSignalBlocker sperre(ComboBox_Ausstattungsstandard);
        n10_Zeige_Text(ComboBox_Ausstattungsstandard, name);
    }
}

// Brings the standard number up to date with the shown step before the calculation view opens. How
// the view was closed makes no difference here.
void TForm_NHK_2010::QZBitBtn1Click()
{
    if (Nur_Lesen())
        return;
    Fehler_Anzeigen([this] {
        TForm_NHK2010_Ermittlung ansicht(m_dienste, this);
        if (!ComboBox_Ausstattungsstandard->currentText().isEmpty())
            DM_NHK2010()->Berechne_Standardkennzahl(ComboBox_Ausstattungsstandard->currentText());
        ansicht.exec();
    });
}

// Locks what parts 1 and 2 may not change. The type panel is left out on purpose of the lock,
// since each part has a type of its own to choose.
void TForm_NHK_2010::Sperre_Gebaeudedaten()
{
    for (QComboBox *c : {ComboBox_Nutzungsgruppe, ComboBox_Ausstattungsstandard, ComboBox_Gebaeudeart})
        n10_Farbe(c, false);
    PanelNutzAnbau->setEnabled(false);
    Panel_Baujahr->setEnabled(false);
    n10_Farbe(DBEditStandardAlsWert, false);
    Button4->setEnabled(false);
}

// Sets no caption: it shows the standard row when the step box has a first item and hides it
// otherwise, as itemText(0) is empty for an empty box.
void TForm_NHK_2010::updatecaption_standardeinordnung()
{
    Panel_Baujahr->setVisible(!ComboBox_Ausstattungsstandard->itemText(0).isEmpty());
}

// All ways of closing pass through here. Acceptance saves first and closes only if that succeeded;
// any other result goes straight to the base class.
void TForm_NHK_2010::done(int r)
{
    if (r == QDialog::Accepted) {
        // A read-only contract closes as accepted without writing, and NHK_Gerundet keeps the
        // value it had.
        if (Nur_Lesen()) {
            TForm_StdDlg::done(r);
            return;
        }
        // Becomes true only as the last step of the save. An error caught by Fehler_Anzeigen
        // leaves it false, and the dialog stays open with its entries.
        bool gespeichert = false;
        Fehler_Anzeigen([&] {
            data::Query &rec = Rec();
            Edit_DataSet(rec);
            rec.fieldByName(QStringLiteral("NUTZUNGSGRUPPE")).setAsString(ComboBox_Nutzungsgruppe->currentText());
            rec.fieldByName(QStringLiteral("GEBAEUDEART")).setAsString(ComboBox_Gebaeudeart->currentText());
            rec.fieldByName(Gebaeudeteil() == 2 ? QStringLiteral("GEBAEUDETYP_MIX") : QStringLiteral("GEBAEUDETYP"))
                .setAsString(ComboBox_Gebaeudetyp->currentText());
            rec.fieldByName(QStringLiteral("STANDARD")).setAsInteger(Stufe_der_Box());
            Post_DataSet(rec);
            if (data::DataSet *g = nhk::Aktueller_Gebaeudedatensatz(m_dienste.Vertrag)) {
                Edit_DataSet(*g);
                // Part 0 has no number in its columns: NHK10_NHKGEW and NHK10_BASIS_NRUND. Part 2
                // gives NHK10_NHKGEW2 and NHK10_BASIS2_NRUND. An empty display leaves its column
                // unchanged.
                const QString teil = Gebaeudeteil() == 0 ? QString() : QString::number(Gebaeudeteil());
                if (!Panel3->text().isEmpty())
                    g->fieldByName(QStringLiteral("NHK10_NHKGEW") + teil).setAsFloat(Zahl_aus_Anzeige(Panel3->text()));
                if (!Panel6->text().isEmpty())
                    g->fieldByName(QStringLiteral("NHK10_BASIS%1_NRUND").arg(teil))
                        .setAsFloat(Zahl_aus_Anzeige(Panel6->text()));
                Post_DataSet(*g);
            }
            // Read from the edit and not from the calculation, so a figure typed over the result
            // is the one handed back. The next Neu_Berechnen would replace it again.
            NHK_Gerundet = CurrencyEdit1->text().trimmed().isEmpty() ? 0.0 : Zahl_aus_Anzeige(CurrencyEdit1->text());
            gespeichert = true;
        });
        if (!gespeichert)
            return;
    }
    TForm_StdDlg::done(r);
}

// --- correction-factor rows -----------------------------------------------------------------

void TForm_NHK_2010::Binde_Datenfelder()
{
    // Binds once per dialog, even if it is shown again. The columns depend on the building part at
    // that moment, so a later change of Gebaeudeteil would not reach the controls.
    if (m_gebunden)
        return;
    m_gebunden = true;
    data::DataSource *quelle = DM_NHK2010()->DS_NHK_2010;
    for (int i = 0; i < kReihen; ++i) {
        const Spaltenpaar s = Spalten(static_cast<Reihe>(i), Gebaeudeteil());
        data::DataBinding::bind(Haken[i], quelle, s.Haken);
        data::DataBinding::bind(Faktor[i], quelle, s.Faktor);
    }
    data::DataBinding::bind(DBEditStandardAlsWert, quelle, QStringLiteral("STANDARD_WERT"));
}

// Asks the assignment read last, not the widgets, so the answer also holds while the dialog or a
// group box is hidden. Regel3 looks at Regel[2]. Object size and the Sonstige row count as visible
// here; the former is handled in Ordne_Gruppen_An.
bool TForm_NHK_2010::Ist_Zeile_Sichtbar(Reihe reihe) const
{
    const int i = static_cast<int>(reihe);
    if (n10_Regelreihe(reihe))
        return m_belegung.Regel[i - static_cast<int>(Reihe::Regel1)].has_value();
    if (n10_Eigenreihe(reihe))
        return m_belegung.Eigen[i - static_cast<int>(Reihe::Eigen1)].has_value();
    return true;
}

// Reads which factors the kind and type offer for the reference unit, then sets up the rows to
// match: caption, help context, buttons, visibility. Call it after each change of kind or type.
void TForm_NHK_2010::Zeige_Korrekturfaktoren()
{
    TDM_Nachschlagelisten_NHK_2010 &listen = *DM_Nachschlagelisten_NHK_2010();
    const int art = listen.Suche_Gebaeudeart_Akt_Nutzungsgruppe(ComboBox_Gebaeudeart->currentText());
    const int typ = listen.Suche_Gebaeudetyp_Bez(ComboBox_Gebaeudetyp->currentText());
    m_belegung = Lies_Faktorbelegung(art, typ, ComboBox_Gebaeudetyp->currentText(), Bezugseinheit());
    const auto zeige = [&](Reihe reihe, const std::optional<Faktorzeile> &z) {
        const int i = static_cast<int>(reihe);
        Haken[i]->parentWidget()->setVisible(z.has_value());
        if (Hilfe[i])
            Hilfe[i]->setVisible(z && z->Hilfe);
        if (Assistent[i])
            Assistent[i]->setVisible(z && z->Assistent);
        if (!z)
            return;
        Haken[i]->setText(z->Beschriftung);
        if (z->Hilfe && Hilfe[i])
            Hilfe[i]->setProperty("HelpContext", *z->Hilfe);
    };
    for (int k = 1; k <= kRegelzeilen; ++k) {
        zeige(Regelreihe(k), m_belegung.Regel[k - 1]);
        // 0 stands for a row without an assistant; QZBB1Click passes the number on to
        // Starte_Assistent.
        Assistent_Nr[k - 1] = m_belegung.Regel[k - 1] ? m_belegung.Regel[k - 1]->Assistent.value_or(0) : 0;
    }
    for (int k = 1; k <= kEigenzeilen; ++k)
        zeige(Eigenreihe(k), m_belegung.Eigen[k - 1]);
    // Clearing comes before the new arrangement because it looks at whether the object-size row
    // was shown so far.
    Loesche_Verborgene_Faktoren();
    Ordne_Gruppen_An(m_belegung.Anzahl_Regel, m_belegung.Anzahl_Eigen);
}

// Clears factor and tick of rule and own rows that are not offered, so that no factor the user
// cannot see enters the product. The Sonstige row is never touched. isVisibleTo(GroupBox4) tells
// whether the object-size row itself was hidden, regardless of whether the dialog is on screen
// yet.
void TForm_NHK_2010::Loesche_Verborgene_Faktoren()
{
    if (Nur_Lesen() || !Rec().isActive() || Rec().isEmpty())
        return;
    Edit_DataSet(Rec());
    const auto loesche = [&](Reihe reihe) {
        const Spaltenpaar s = Spalten(reihe, Gebaeudeteil());
        Rec().fieldByName(s.Faktor).clear();
        Rec().fieldByName(s.Haken).setAsInteger(0);
    };
    for (int i = 0; i < kReihen; ++i) {
        const auto reihe = static_cast<Reihe>(i);
        if ((n10_Regelreihe(reihe) || n10_Eigenreihe(reihe)) && !Ist_Zeile_Sichtbar(reihe))
            loesche(reihe);
    }
    // the object-size row that the previous layout did not offer
    if (!Haken[static_cast<int>(Reihe::Objektgroesse)]->parentWidget()->isVisibleTo(GroupBox4))
        loesche(Reihe::Objektgroesse);
}

// Groups 1 to 3 have the object-size row, and it counts as one more own row. With group 2 and no
// catalogue rows at all, eigen goes from 0 to 1: GroupBox4 stays visible for that row while
// GroupBox3 disappears.
void TForm_NHK_2010::Ordne_Gruppen_An(int regel, int eigen)
{
    const int gruppe = Nutzungsgruppe_ID();
    QWidget *objektgroesse = Haken[static_cast<int>(Reihe::Objektgroesse)]->parentWidget();
    if (gruppe < 1 || gruppe > 3) {
        objektgroesse->hide();
        PanelKF_Spr->show();
    } else {
        objektgroesse->show();
        PanelKF_Spr->setVisible(Ist_Zeile_Sichtbar(Reihe::Eigen1));
        ++eigen;
    }
    GroupBox3->setVisible(regel > 0);
    GroupBox4->setVisible(eigen > 0);
    Zeige_Bild_Gebaeudetyp();
}

// Default factor from the catalogue for the kind and type now shown. Rows that are not offered,
// and those outside the rule and own rows, give 0.
double TForm_NHK_2010::Ermittle_Vorgabefaktor(Reihe reihe)
{
    TDM_Nachschlagelisten_NHK_2010 &listen = *DM_Nachschlagelisten_NHK_2010();
    const int art = listen.Suche_Gebaeudeart_Akt_Nutzungsgruppe(ComboBox_Gebaeudeart->currentText());
    const int typ = listen.Suche_Gebaeudetyp_Bez(ComboBox_Gebaeudetyp->currentText());
    const Faktorbelegung b = Lies_Faktorbelegung(art, typ, ComboBox_Gebaeudetyp->currentText(), Bezugseinheit());
    const int i = static_cast<int>(reihe);
    if (n10_Regelreihe(reihe)) {
        const auto &z = b.Regel[i - static_cast<int>(Reihe::Regel1)];
        return z ? z->Vorgabe : 0.0;
    }
    if (n10_Eigenreihe(reihe)) {
        const auto &z = b.Eigen[i - static_cast<int>(Reihe::Eigen1)];
        return z ? z->Vorgabe : 0.0;
    }
    return 0.0;
}

// Brings colour, access and content of the factor rows into line with their ticks. Ticks are taken
// from the record when there is one and from the check boxes otherwise, so a changed tick has to
// be written before the call.
void TForm_NHK_2010::check_korrekturfaktoren()
{
    if (!m_oeffnung_fertig)
        return;
    data::Query &rec = Rec();
    const bool offen = rec.isActive() && !rec.isEmpty();
    if (offen && !Nur_Lesen()) {
        try {
            Edit_DataSet(rec);
        } catch (const std::exception &) {
            // Failing to enter edit state is only logged; the rows are still coloured and enabled
            // below.
            qz::Ausnahme_Protokollieren("NHK 2010: Bearbeiten des Datensatzes");
        }
    }
    for (int i = 0; i < kReihen; ++i) {
        const auto reihe = static_cast<Reihe>(i);
        const Spaltenpaar s = Spalten(reihe, Gebaeudeteil());
        const bool an = offen ? nhk2000::Zahl(rec, s.Haken) == 1 : Haken[i]->isChecked();
        n10_Farbe(Faktor[i], an);
        Faktor[i]->setEnabled(an);
        if (Assistent[i])
            Assistent[i]->setEnabled(an);
        if (!an) {
            // an unticked row does not enter the product whatever it holds
            Faktor[i]->clear();
            continue;
        }
        const bool katalog = n10_Regelreihe(reihe) || n10_Eigenreihe(reihe);
        // Only an empty factor gets the catalogue default. Ticking a row that already holds 1.05
        // keeps 1.05, so a value entered by hand is not overwritten.
        if (katalog && offen && !Nur_Lesen() && rec.fieldByName(s.Faktor).isNull())
            rec.fieldByName(s.Faktor).setAsFloat(Ermittle_Vorgabefaktor(reihe));
    }
}

// Some rows may not be ticked together. Ausgeschlossene_Reihe names the one to drop for this group
// and this tick, if any, and its tick is taken out of the record. The display follows in
// check_korrekturfaktoren.
void TForm_NHK_2010::Pruefe_Ausschluss_Objektgroesse(Reihe reihe)
{
    data::Query &rec = Rec();
    if (Nur_Lesen() || !rec.isActive() || rec.isEmpty())
        return;
    const std::optional<Reihe> aus =
        Ausgeschlossene_Reihe(Nutzungsgruppe_ID(), reihe, Haken[static_cast<int>(reihe)]->isChecked());
    if (!aus)
        return;
    Edit_DataSet(rec);
    rec.fieldByName(Spalten(*aus, Gebaeudeteil()).Haken).setAsInteger(0);
}

// Handles the tick of every factor row, not just the object size. The excluded row and the new
// tick are written first, since check_korrekturfaktoren reads both from the record; the
// calculation then sees the final state.
void TForm_NHK_2010::DBCB_OBJGROESSEClick(Reihe reihe)
{
    if (!m_erstellt || Nur_Lesen())
        return;
    Fehler_Anzeigen([&] {
        Pruefe_Ausschluss_Objektgroesse(reihe);
        data::Query &rec = Rec();
        if (rec.isActive() && !rec.isEmpty()) {
            Edit_DataSet(rec);
            rec.fieldByName(Spalten(reihe, Gebaeudeteil()).Haken)
                .setAsInteger(Haken[static_cast<int>(reihe)]->isChecked() ? 1 : 0);
            check_korrekturfaktoren();
        }
        Neu_Berechnen();
    });
}

// Fetches a factor from the assistant of a rule row, numbered from 1, and stores it. Numbers
// outside the rule rows are ignored.
void TForm_NHK_2010::QZBB1Click(int zeile)
{
    if (Nur_Lesen() || zeile < 1 || zeile > kRegelzeilen)
        return;
    Fehler_Anzeigen([&] {
        const Reihe reihe = Regelreihe(zeile);
        Edit_DataSet(Rec());
        // The detour through the display text cuts the factor to the two decimals the user sees:
        // 1.0349 becomes "1,03" and is stored as 1.03.
        const double wert = Zahl_aus_Anzeige(Zahltext(Starte_Assistent(Assistent_Nr[zeile - 1]), 2));
        // Needed a second time because Starte_Assistent posts the record for some assistants,
        // which ends the edit state.
        Edit_DataSet(Rec());
        Rec().fieldByName(Spalten(reihe, Gebaeudeteil()).Faktor).setAsFloat(wert);
        Faktor[static_cast<int>(reihe)]->setFocus();
        Neu_Berechnen();
        Post_DataSet(Rec());
    });
}

// Only the numbers 4 and 5 lead to an assistant; for any other a message asks for a manual value.
// Both a missing assistant and a cancelled one return 0.
double TForm_NHK_2010::Starte_Assistent(int nummer)
{
    if (nummer == 4) {
        Post_DataSet(Rec());
        TForm_NHK2010_Assi_BGF assistent(this);
        assistent.NHK_Dialog = this;
        if (assistent.exec() != QDialog::Accepted || assistent.Panel3->text().isEmpty())
            return 0;
        return Zahl_aus_Anzeige(assistent.Panel3->text());
    }
    if (nummer == 5)
        return Starte_Wohnungsgroessen_Assistent();
    nhk2000::Info(QStringLiteral("Derzeit ist kein Assistent zum ausgewählten Korrekturfaktor hinterlegt.")
                  + QLatin1Char('\n') + QStringLiteral("Bitte vergeben Sie einen manuellen Wert."));
    return 0;
}

// Opens the list row for the stored type and the step nearest to the standard value: 2.6 is
// rounded to 3 before the lookup. The size dialogs are opened after this.
void TForm_NHK_2010::Oeffne_Listenzeile()
{
    TDM_Nachschlagelisten_NHK_2010 &listen = *DM_Nachschlagelisten_NHK_2010();
    const int stufe = static_cast<int>(Runden(0, nhk2000::Zahl(Rec(), QStringLiteral("STANDARD_WERT"))));
    const int typ = listen.Get_ID_Gebaeudetyp(n10_Text(Rec(), QStringLiteral("GEBAEUDETYP")),
                                              n10_Text(Rec(), QStringLiteral("GEBAEUDEART")));
    nhk::Oeffne_Liste(listen.Query_Liste(), {{"IDG", typ}, {"IDS", stufe}}, 0);
}

// Accepts groups 2 and 3 and returns 0 for others or on cancel. The factor comes from W_FAKTOR2,
// while the object-size assistant reads W_FAKTOR from the same query.
double TForm_NHK_2010::Starte_Wohnungsgroessen_Assistent()
{
    const int gruppe = Nutzungsgruppe_ID();
    if (gruppe != 2 && gruppe != 3) {
        nhk2000::Info(QStringLiteral("Die Korrekturfaktoren für Wohnungsgrößen stehen nur für Mehrfamilienhäuser zur "
                                     "Verfügung."));
        return 0;
    }
    Post_DataSet(Rec());
    Oeffne_Listenzeile();
    TForm_NHK2010_Moddifizierung_Wohnung_GR dialog(m_dienste, this);
    dialog.setWindowTitle(QStringLiteral("Modifizierung aufgrund Wohnungsgröße (gemäß SW-RL)"));
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    return nhk2000::Zahl(DM_NHK2010()->IBQuery_NHK2010_MODIFIZIER(), QStringLiteral("W_FAKTOR2"));
}

void TForm_NHK_2010::QZBitBtn_OBJGROESSEClick()
{
    // a read-only contract keeps its factors
    if (Nur_Lesen())
        return;
    // Reference unit and group choose the dialog. For living area, group 1 works with the object
    // size, group 2 with the average dwelling size, and group 3 has no factors. For other units,
    // group 1 gets the gross floor area dialog and groups 2 and 3 the average dwelling size.
    const int gruppe = Nutzungsgruppe_ID();
    if (gruppe < 1 || gruppe > 3) {
        nhk2000::Info(QStringLiteral("Die Korrekturfaktoren für Objektgrößen stehen nur für "
                                     "Ein-/Zweifamilienhäuser, Mehrfamilienhäuser und Wohnhäuser mit Mischnutzung zur "
                                     "Verfügung."));
        return;
    }
    const int einheit = Bezugseinheit();
    Fehler_Anzeigen([&] {
        Post_DataSet(Rec());
        Oeffne_Listenzeile();
        std::unique_ptr<TForm_NHK2010_Modifizierung> dialog;
        // Uses the dialog through the pointer, so it may be called only after one of the branches
        // has created it.
        const auto mittel = [&] {
            dialog->Label4->setText(QStringLiteral("Ø Wohnungsgröße des Bewertungsobjekts"));
            dialog->Label5->setText(QStringLiteral("Ø Wohnungsgröße des Standardobjekts"));
        };
        if (einheit == 1) {
            if (gruppe == 3) {
                nhk2000::Info(QStringLiteral("Die Korrekturfaktoren für Objektgrößen (Wohnfläche) stehen nur für "
                                             "Ein-/Zweifamilienhäuser und Mehrfamilienhäuser zur Verfügung."));
                return;
            }
            dialog = std::make_unique<TForm_NHK2010_Moddifizierung_Wohnung>(m_dienste, this);
            if (gruppe == 1) {
                dialog->setWindowTitle(QStringLiteral("Modifizierung aufgrund Objektgröße"));
                dialog->Label3->setText(QStringLiteral("Modifizierung aufgrund Objektgröße"));
                dialog->Label4->setText(QStringLiteral("Objektgröße des Bewertungsobjekts"));
                dialog->Label5->setText(QStringLiteral("Objektgröße des Standardobjekts"));
                dialog->Vorgabe_Groesse = Bezugsgroesse;
            } else {
                mittel();
                dialog->setWindowTitle(QStringLiteral("Modifizierung aufgrund Wohnungsgröße (gemäß Tarnholt)"));
            }
        } else if (gruppe == 1) {
            dialog = std::make_unique<TForm_NHK2010_Moddifizierung_BGF>(m_dienste, this);
            dialog->Label4->setText(QStringLiteral("Bruttogrundfläche des Bewertungsobjekts"));
            dialog->Vorgabe_Groesse = Bezugsgroesse;
        } else {
            dialog = std::make_unique<TForm_NHK2010_Moddifizierung_Wohnung>(m_dienste, this);
            mittel();
            dialog->Vorgabe_Groesse = Bezugsgroesse;
        }
        if (dialog->exec() != QDialog::Accepted)
            return;
        // Living area with group 2 is the one case that gets no preset size and hands none back;
        // Flaeche_Objektgroesse then keeps its earlier value.
        if (!(einheit == 1 && gruppe == 2))
            Flaeche_Objektgroesse = dialog->Groesse_Bewertungsobjekt;
        // The record was posted before the dialog opened, so it has to be put into edit state
        // again.
        Edit_DataSet(Rec());
        Rec()
            .fieldByName(Spalten(Reihe::Objektgroesse, Gebaeudeteil()).Faktor)
            .setAsFloat(nhk2000::Zahl(DM_NHK2010()->IBQuery_NHK2010_MODIFIZIER(), QStringLiteral("W_FAKTOR")));
        Neu_Berechnen();
        Faktor[static_cast<int>(Reihe::Objektgroesse)]->setFocus();
    });
}

// Takes the factor for the Sonstige row from its dialog. Part 2 reads S_FAKTOR2 instead of
// S_FAKTOR, and Spalten picks the matching target column. Cancelling leaves the factor as it was.
void TForm_NHK_2010::QZBitBtn_SonstClick()
{
    if (Nur_Lesen())
        return;
    Fehler_Anzeigen([&] {
        Post_DataSet(Rec());
        TForm_NHK2010_Sonstige dialog(m_dienste, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        Edit_DataSet(Rec());
        Rec()
            .fieldByName(Spalten(Reihe::Sonstige, Gebaeudeteil()).Faktor)
            .setAsFloat(nhk2000::Zahl(DM_NHK2010()->IBQuery_NHK2010_MODIFIZIER(),
                                      Gebaeudeteil() == 2 ? QStringLiteral("S_FAKTOR2") : QStringLiteral("S_FAKTOR")));
        Neu_Berechnen();
        Faktor[static_cast<int>(Reihe::Sonstige)]->setFocus();
    });
}

// Depends on the stored group, so it has to run after NUTZUNGSGRUPPE is written. Group 2 with
// living area reads "Ø Wohnungsgröße"; the same group with BGF reads "Objektgröße".
void TForm_NHK_2010::Setze_Beschriftung_Objektgroesse()
{
    const int gruppe = Nutzungsgruppe_ID();
    Haken[static_cast<int>(Reihe::Objektgroesse)]->setText((gruppe == 2 || gruppe == 3) && Bezugseinheit() == 1
                                                               ? QStringLiteral("Ø Wohnungsgröße")
                                                               : QStringLiteral("Objektgröße"));
}

// The output parameters are written only when the function returns true; after a cancel the
// caller's values are unchanged. The part set here stays in the shared data module after the
// dialog has closed.
bool qz::nhk2010::NHK2010_Ermitteln(QWidget *besitzer, Dienste &dienste, int gebaeudeteil, double bezugsgroesse,
                                    double &gerundet, double &flaeche_objektgroesse)
{
    DM_NHK2010()->Gebaeudeteil = gebaeudeteil;
    TForm_NHK_2010 dialog(dienste, besitzer);
    dialog.Bezugsgroesse = bezugsgroesse;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    gerundet = dialog.NHK_Gerundet;
    flaeche_objektgroesse = dialog.Flaeche_Objektgroesse;
    return true;
}
