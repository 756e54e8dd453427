/*
 * Lets the user plot the contracts of the current search result over two chosen characteristics,
 * compute key figures from them, and save the chart or hand it to a text document. Without
 * grouping the result list becomes one scatter series. With grouping open, each group marked for
 * display has its stored profile loaded into the search form and the search run through the
 * callback, and the new result list becomes one series. The current row of the group query in
 * DM_Suchprofile is shared by the grid, the group buttons and the drawing. Methods that edit
 * stored profiles therefore note the ids they need, close the grouping, do their work and open it
 * again on the right row.
 */
#include "diagrams/ui/tform_diagramm.h"

#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/ui/dateidialog.h"
#include "diagrams/diagrammdatei.h"
#include "diagrams/diagrammgruppen.h"
#include "diagrams/diagrammmerkmal.h"
#include "diagrams/diagrammtextdokument.h"
#include "diagrams/eungueltigessuchformular.h"
#include "diagrams/ui/hauptgruppendelegate.h"
#include "diagrams/ui/suchformbruecke.h"
#include "diagrams/ui/tdiagrammchart.h"
#include "diagrams/ui/tform_diagrammgruppe.h"
#include "diagrams/ui/tform_texterzeugung_diagramm.h"
#include "diagrams/ui/tformchartkonfig.h"
#include "platform/data/datasource.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"
#include "platform/data/ui/dbnavigator.h"
#include "search/profiles/tdm_suchprofile.h"
#include "statistics/diagrammeinheit.h"
#include "widgets/controls/ui/tcheckdbgrid.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

using namespace qz;
using namespace qz::diagrams;
using qz::data::Query;

namespace {

// The caption is read as UTF-8 because the texts passed in contain umlauts and arrows, while
// object names are plain Latin-1.
QPushButton *tdKnopf(QWidget *eltern, const char *name, const char *text)
{
    auto *b = new QPushButton(QString::fromUtf8(text), eltern);
    b->setObjectName(QString::fromLatin1(name));
    // In a dialog push buttons are auto-default from the start, so Enter in the title field could
    // otherwise press one of them.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// m_art holds Suchart shifted by kHauptgruppe, the kind under which main groups are stored;
// sub-groups use m_art + 500. Both checks on the search form come before any widget is built, so a
// wrong argument ends in an exception and not in a half-built window.
TForm_Diagramm::TForm_Diagramm(int Suchart, std::function<void(bool, int)> Rueckruf, QObject *Suchformular,
                               Dienste Dienste, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_art(Suchart + kHauptgruppe)
    , m_rueckruf(std::move(Rueckruf))
    , m_suchform(Suchformular)
    , m_dienste(std::move(Dienste))
    , m_quelle(new qz::data::DataSource(nullptr, this))
{
    if (!Suchformular)
        throw EUngueltigesSuchformular(
            QStringLiteral("Es muss ein aktives Suchformular als Parameter übergebenen werden."));
    // The null check has to come first, since both inherits() and objectName() are called on the
    // object. The test goes by class name, so the class of the search form need not be known here.
    if (!Suchformular->inherits("TForm_StdSuchForm"))
        throw ENoSearchDialog(
            QStringLiteral("Das übergebene Formular \"%1\" ist kein Suchformular.").arg(Suchformular->objectName()));
    if (DM_Suchprofile)
        m_quelle->setDataSet(&DM_Suchprofile->Diagramm.Gruppen());
    setObjectName(QStringLiteral("Form_Diagramm"));
    setWindowTitle(QStringLiteral("Diagramm"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    setProperty("HelpContext", 1000100);
    BitBtn_Std_Help->setProperty("HelpContext", 1000200);
    Button_Cancel->setVisible(false);

    auto *teiler = new QSplitter(Qt::Horizontal, this);
    teiler->setObjectName(QStringLiteral("Splitter1"));
    auto *links = new QWidget(teiler);
    auto *ll = new QVBoxLayout(links);
    ll->setContentsMargins(0, 0, 0, 0);
    ll->addWidget(Kopfzeile());
    Chart1 = new TDiagrammChart(links);
    Chart1->setMinimumSize(420, 300);
    ll->addWidget(Chart1, 1);
    ProgressBar1 = new QProgressBar(links);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setMaximumHeight(12);
    ll->addWidget(ProgressBar1);
    ll->addWidget(Diagrammleiste());
    teiler->addWidget(links);
    teiler->addWidget(Seitenteil());
    teiler->setStretchFactor(0, 3);
    teiler->setStretchFactor(1, 2);
    // Index 0 puts the splitter ahead of what the base dialog has already laid out, and the
    // stretch of 1 gives it the spare height.
    Hauptlayout->insertWidget(0, teiler, 1);
    connect(Chart1, &TDiagrammChart::Doppelklick, this, [this] { Fehler_Anzeigen([this] { Einstellungen(); }); });
    // The signal's bool goes straight into setEnabled: true, for a moved or zoomed view, enables
    // the standard view button, and false disables it again.
    connect(Chart1, &TDiagrammChart::Ansicht_Geaendert, Button3, &QPushButton::setEnabled);
    // Needs PanelGruppierung and BitBtn3, so it can run only after Seitenteil() and
    // Diagrammleiste() have created them.
    Zeige_Gruppierung(false);
    resize(1200, 720);
}

// The group query belongs to DM_Suchprofile and not to this window. The data source lets go of it
// here, before the base class destroys the grid and the navigator that are bound to it.
TForm_Diagramm::~TForm_Diagramm()
{
    m_quelle->setDataSet(nullptr);
    Textdokument = nullptr;
    m_suchform = nullptr;
    m_rueckruf = nullptr;
}

// Returned without a parent; the constructor's layout takes ownership when the widget is added.
// The positions in both boxes are later translated by Merkmal_aus_Listenindex and
// Merkmal_aus_Y_Listenindex, so entries must keep the order in which X_Liste() and Y_Liste()
// deliver them.
QWidget *TForm_Diagramm::Kopfzeile()
{
    auto *w = new QWidget;
    auto *l = new QGridLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    ComboBoxXWert = new QComboBox(w);
    ComboBoxXWert->setObjectName(QStringLiteral("ComboBoxXWert"));
    ComboBoxXWert->addItems(X_Liste());
    ComboBoxYWert = new QComboBox(w);
    ComboBoxYWert->setObjectName(QStringLiteral("ComboBoxYWert"));
    ComboBoxYWert->addItems(Y_Liste());
    for (QComboBox *c : {ComboBoxXWert, ComboBoxYWert}) {
        c->setCurrentIndex(0);
        c->setMaxVisibleItems(20);
        c->setMinimumWidth(280);
    }
    EditTitle = new QLineEdit(w);
    EditTitle->setObjectName(QStringLiteral("EditTitle"));
    auto *titel = new QLabel(QStringLiteral("&Titel"), w);
    // The buddy makes the label's shortcut, Alt+T, move the focus into the title field.
    titel->setBuddy(EditTitle);
    Button1 = tdKnopf(w, "Button1", "&Diagramm aktualisieren");
    btnBerechnung = tdKnopf(w, "btnBerechnung", "Berechnung");
    l->addWidget(new QLabel(QStringLiteral("X-Achse"), w), 0, 0);
    l->addWidget(ComboBoxXWert, 0, 1);
    l->addWidget(new QLabel(QStringLiteral("Y-Achse"), w), 1, 0);
    l->addWidget(ComboBoxYWert, 1, 1);
    l->addWidget(titel, 2, 0);
    l->addWidget(EditTitle, 2, 1);
    l->addWidget(Button1, 0, 2);
    l->addWidget(btnBerechnung, 1, 2);
    l->setColumnStretch(1, 1);
    connect(Button1, &QPushButton::clicked, this, [this] { Fehler_Anzeigen([this] { Diagramm_Aktualisieren(); }); });
    connect(btnBerechnung, &QPushButton::clicked, this, [this] { Fehler_Anzeigen([this] { Berechnung(); }); });
    return w;
}

QWidget *TForm_Diagramm::Diagrammleiste()
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    auto *z1 = new QHBoxLayout;
    auto *z2 = new QHBoxLayout;
    // Creates a button, wires it and appends it to a row. The parent w is passed explicitly
    // because the row layouts are not yet attached to a widget at this point. The action is copied
    // into the click handler, which outlives this call.
    auto knopf = [this, w](QHBoxLayout *z, const char *name, const char *text, std::function<void()> was) {
        QPushButton *b = tdKnopf(w, name, text);
        connect(b, &QPushButton::clicked, this, [this, was] { Fehler_Anzeigen(was); });
        z->addWidget(b);
        return b;
    };
    BitBtn1 = knopf(z1, "BitBtn1", "Ver&größern", [this] { Chart1->Zoomen(1.2); });
    BitBtn2 = knopf(z1, "BitBtn2", "Ver&kleinern", [this] { Chart1->Zoomen(0.8); });
    Button3 = knopf(z1, "Button3", "Standard&ansicht", [this] { Chart1->Standardansicht(); });
    // Stays disabled until the chart reports a changed view through Ansicht_Geaendert.
    Button3->setEnabled(false);
    // The sign gives the direction and the number the share of the axis span in percent: 10 on the
    // bottom axis with a span of 200 is a shift by 20, and -10 is the same distance the other way.
    const struct {
        const char *name, *text;
        bool horizontal;
        double prozent;
    } pfeile[] = {{"SpeedButton1", "→", true, 10},
                  {"SpeedButton4", "←", true, -10},
                  {"SpeedButton3", "↑", false, 10},
                  {"SpeedButton2", "↓", false, -10}};
    // The entry is captured by value, since the table is gone once this function returns while the
    // handlers live as long as the buttons.
    for (const auto &p : pfeile)
        knopf(z1, p.name, p.text, [this, p] { Chart1->Verschieben(p.horizontal, p.prozent); })->setMaximumWidth(32);
    CheckBox2 = new QCheckBox(QStringLiteral("&Beschriftung"), w);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBoxLegende = new QCheckBox(QStringLiteral("&Legende"), w);
    CheckBoxLegende->setObjectName(QStringLiteral("CheckBoxLegende"));
    z1->addWidget(CheckBox2);
    z1->addWidget(CheckBoxLegende);
    z1->addStretch(1);
    // toggled also fires when the box is set from code, which is why Einstellungen() blocks the
    // signals while it adjusts the legend box.
    connect(CheckBox2, &QCheckBox::toggled, this, [this](bool an) { Chart1->Beschriftung_Setzen(an); });
    connect(CheckBoxLegende, &QCheckBox::toggled, this, [this](bool an) { Chart1->Legende_Setzen(an); });
    BitBtn4 = knopf(z2, "BitBtn4", "Diagramm-Einstell&ungen", [this] { Einstellungen(); });
    BitBtn3 = knopf(z2, "BitBtn3", "&Gruppierung aktivieren", [this] { Gruppierung_Aktivieren(); });
    Bb_extern_Textdokument = knopf(z2, "Bb_extern_Textdokument", "Te&xt erzeugen", [this] { Text_Erzeugen(); });
    BtnSpeichern = knopf(z2, "BtnSpeichern", "Diagramm s&peichern...", [this] {
        TModulspezifische_Einstellungen modul;
        // The filter pattern needs the file ending with its leading dot, the last argument takes
        // it without, hence mid(1). An empty path means that no file was chosen, and nothing is
        // written.
        const QString pfad =
            qz::Speicherdialog(this, QStringLiteral("Diagramm-Datei speichern"), modul.Pfad_Auswertungen,
                               QStringLiteral("Diagramm-Dateien (*%1)").arg(kDiagrammEndung), kDiagrammEndung.mid(1));
        if (!pfad.isEmpty())
            Diagramm_Speichern(pfad);
    });
    z2->addStretch(1);
    l->addLayout(z1);
    l->addLayout(z2);
    return w;
}

QWidget *TForm_Diagramm::Seitenteil()
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    auto *berechnung = new QGroupBox(QStringLiteral(" Berechnungen "), w);
    berechnung->setObjectName(QStringLiteral("PanelBerechnung"));
    auto *bl = new QVBoxLayout(berechnung);
    vtBerechnung = new QTreeWidget(berechnung);
    vtBerechnung->setObjectName(QStringLiteral("vtBerechnung"));
    vtBerechnung->setHeaderLabels({QStringLiteral("Wert"), QStringLiteral("Merkmal"), QStringLiteral("Ergebnis")});
    vtBerechnung->setRootIsDecorated(true);
    vtBerechnung->header()->setStretchLastSection(true);
    vtBerechnung->setColumnWidth(0, 150);
    vtBerechnung->setColumnWidth(1, 150);
    // Lets eventFilter() redistribute the column widths whenever the tree changes its size.
    vtBerechnung->installEventFilter(this);
    bl->addWidget(vtBerechnung);
    l->addWidget(berechnung, 1);

    PanelGruppierung = new QGroupBox(QStringLiteral(" Gruppierung "), w);
    PanelGruppierung->setObjectName(QStringLiteral("PanelGruppierung"));
    auto *gl = new QVBoxLayout(PanelGruppierung);
    auto *nav = new qz::data::DBNavigator(PanelGruppierung);
    nav->setObjectName(QStringLiteral("DBNavigator1"));
    nav->setDataSource(m_quelle);
    // Inserting and deleting go through the form's own buttons, because a new group also needs a
    // search profile and a deletion is confirmed first.
    for (auto b : {qz::data::DBNavigator::Insert, qz::data::DBNavigator::Delete, qz::data::DBNavigator::Post,
                   qz::data::DBNavigator::Cancel})
        nav->button(b)->setVisible(false);
    gl->addWidget(nav);
    CheckDBGrid1 = new TCheckDBGrid(PanelGruppierung);
    CheckDBGrid1->setObjectName(QStringLiteral("CheckDBGrid1"));
    CheckDBGrid1->setDataSource(m_quelle);
    // Without cell editors a double click is free to switch the display flag.
    CheckDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CheckDBGrid1->setColumnLayout({{QStringLiteral("DIAGRAMM_DARSTELLUNG"), 80, QStringLiteral("Darstellung"), true},
                                   {QStringLiteral("BEZEICHNUNG"), 180, QStringLiteral("Bezeichnung"), true},
                                   {QStringLiteral("ANZAHL_DATENSAETZE"), 60, QStringLiteral("Anzahl"), true}});
    TCheckColumn *c = CheckDBGrid1->Columns(0);
    c->Check = true;
    c->ReadOnly = true;
    Hauptgruppendelegate::Anbringen(CheckDBGrid1);
    gl->addWidget(CheckDBGrid1, 1);
    // Switches the display flag of the query's current row, whichever column was clicked: 1
    // becomes 0, and any other value becomes 1. The change is posted at once, but the chart shows
    // it only after the next Diagramm_Aktualisieren().
    connect(CheckDBGrid1, &QAbstractItemView::doubleClicked, this, [this] {
        Fehler_Anzeigen([this] {
            Query *q = Gruppen();
            if (!q || !q->isActive() || q->isEmpty())
                return;
            Edit_DataSet(*q);
            qz::data::Field &f = q->fieldByName(QStringLiteral("DIAGRAMM_DARSTELLUNG"));
            f.setAsInteger(f.asInteger() == 1 ? 0 : 1);
            Post_DataSet(*q);
        });
    });
    auto *k1 = new QHBoxLayout;
    auto *k2 = new QHBoxLayout;
    // One entry per button: the member that receives the pointer, name, caption, handler, and
    // whether it stands in the first or second row. A new group button needs only a new entry here
    // and its member and method.
    const struct {
        QPushButton *TForm_Diagramm::*feld;
        const char *name, *text;
        void (TForm_Diagramm::*was)();
        bool ersteZeile;
    } knoepfe[] = {
        {&TForm_Diagramm::Bb_Bearbeiten, "Bb_Bearbeiten", "Gruppe &bearbeiten", &TForm_Diagramm::Gruppe_Bearbeiten,
         true},
        {&TForm_Diagramm::BitBtnEditProfile, "BitBtnEditProfile", "&Suchprofil bearbeiten",
         &TForm_Diagramm::Suchprofil_Bearbeiten, true},
        {&TForm_Diagramm::BitBtnAddGroup, "BitBtnAddGroup", "Untergruppe a&nlegen",
         &TForm_Diagramm::Untergruppe_Anlegen, true},
        {&TForm_Diagramm::BitBtnDelGroup, "BitBtnDelGroup", "Gruppe &Löschen", &TForm_Diagramm::Gruppe_Loeschen, false},
        {&TForm_Diagramm::Bb_Textdokument, "Bb_Textdokument", "&Textdokument für aktuelle Gruppe",
         &TForm_Diagramm::Textdokument_Gruppe, false},
    };
    for (const auto &k : knoepfe) {
        QPushButton *b = tdKnopf(PanelGruppierung, k.name, k.text);
        this->*k.feld = b;
        // Only the method pointer is copied out of the table, which does not outlive this
        // function.
        connect(b, &QPushButton::clicked, this,
                [this, was = k.was] { Fehler_Anzeigen([this, was] { (this->*was)(); }); });
        (k.ersteZeile ? k1 : k2)->addWidget(b);
    }
    k1->addStretch(1);
    k2->addStretch(1);
    gl->addLayout(k1);
    gl->addLayout(k2);
    l->addWidget(PanelGruppierung, 1);
    return w;
}

// --- grouping --------------------------------------------------------------------------------

Query *TForm_Diagramm::Gruppen() const
{
    // Null without the data module. Callers that dereference the result first check
    // Gruppierung_Offen(), which can be true only if the module exists.
    return DM_Suchprofile ? &DM_Suchprofile->Diagramm.Gruppen() : nullptr;
}

bool TForm_Diagramm::Gruppierung_Offen() const
{
    return DM_Suchprofile && DM_Suchprofile->Diagramm.Offen();
}

int TForm_Diagramm::Haupt_ID() const
{
    // The main group's id is read from the query's parameter and not from a row, so it is right
    // whichever sub-group is current. It is 0 without the data module.
    Query *q = Gruppen();
    return q ? q->paramByName(QStringLiteral("ID1")).value().toInt() : 0;
}

bool TForm_Diagramm::Ist_Hauptgruppe() const
{
    return DM_Suchprofile && DM_Suchprofile->Ist_Diagramm_Hauptgruppe();
}

// Ids of 0 or below are ignored without a message; a group that cannot be opened is reported, and
// the panel stays as it was.
void TForm_Diagramm::Gruppierung_Oeffnen(int Gruppe)
{
    if (Gruppe <= 0 || !DM_Suchprofile)
        return;
    if (!DM_Suchprofile->Diagrammgruppierung_Oeffnen(Gruppe, m_art, m_art + 500)) {
        MessageDlg(QStringLiteral("Gruppierung läßt sich nicht öffnen."), MessageType::Error, DialogButton::Ok);
        return;
    }
    Zeige_Gruppierung(true);
}

// The panel and the button that activates grouping exclude each other: exactly one of them is set
// visible.
void TForm_Diagramm::Zeige_Gruppierung(bool An)
{
    PanelGruppierung->setVisible(An);
    PanelGruppierung->setEnabled(An);
    BitBtn3->setVisible(!An);
}

// Reopens the grouping of a main group and returns to the given row. If that row no longer exists,
// as when a new sub-group was discarded, the first row becomes current. When opening fails, no row
// is sought. The data module must exist.
void TForm_Diagramm::Zurueck_Zu(int Haupt, int Zeile)
{
    if (DM_Suchprofile->Diagrammgruppierung_Oeffnen(Haupt, m_art, m_art + 500)
        && !Gruppen()->locate(QStringLiteral("ID"), Zeile))
        Gruppen()->first();
}

void TForm_Diagramm::Lade_Gruppenprofil(int ID, int Offset)
{
    Profil_in_Suchform_Laden(m_suchform, ID, Offset);
}

// Subtracting kHauptgruppe undoes the shift made in the constructor, so the callback receives the
// original Suchart. Opening of the result list is permitted first, because the callback is what
// starts the search.
void TForm_Diagramm::Suche_Ausfuehren()
{
    m_dienste.Programm.Suchliste.Suchliste_Oeffnen_Erlauben(true);
    if (m_rueckruf)
        m_rueckruf(true, m_art - kHauptgruppe);
}

// Runs the search of the current group; its contracts are then available through Ausgabe(). Needs
// an open grouping with a current row. The offset tells the loader whether the profile is stored
// as a main group or as a sub-group.
void TForm_Diagramm::Gruppensuche()
{
    Lade_Gruppenprofil(Gruppen()->fieldByName(QStringLiteral("ID")).asInteger(),
                       Ist_Hauptgruppe() ? kHauptgruppe : kUntergruppe);
    Suche_Ausfuehren();
}

bool TForm_Diagramm::Suchform_Zeigen()
{
    // The qualified name is required, since the member of the same name hides the free function
    // inside this class.
    return qz::diagrams::Suchform_Zeigen(m_suchform);
}

// Stores the criteria now in the search form as a new main group and opens it as a grouping. A
// missing dialog service or a cancelled dialog leaves everything unchanged.
void TForm_Diagramm::Gruppierung_Aktivieren()
{
    if (!DM_Suchprofile)
        return;
    mainf::Profildialog d;
    d.Profilart = m_art;
    d.Modus = 0;
    d.Caption = QStringLiteral("Neue Diagrammgruppe anlegen");
    d.Name_Label = QStringLiteral("Name");
    d.Liste_Label = QStringLiteral("vorhandene Diagrammgruppen");
    d.Loeschen_Caption = QStringLiteral("Diagrammgruppe &löschen");
    d.Hilfekontext = 1000300;
    if (!m_dienste.Profildialog || !m_dienste.Profildialog(this, d))
        return;
    // The name, description, folder and type are what the dialog left in d. An id of 0 or below
    // counts as a failure, just like a grouping that cannot be opened.
    const int id = DM_Suchprofile->Suchprofil_Neu_Speichern(d.Profilname, m_art, d.Beschreibung, m_suchform, true,
                                                            d.Ordner.toInt(), d.Typ);
    if (id <= 0 || !DM_Suchprofile->Diagrammgruppierung_Oeffnen(id, m_art, m_art + 500)) {
        MessageDlg(QStringLiteral("Gruppierung läßt sich nicht öffnen."), MessageType::Error, DialogButton::Ok);
        return;
    }
    // The new main group gets the same yellow diamond that the ungrouped chart uses, and is marked
    // for display so that the next drawing includes it.
    Query &q = *Gruppen();
    Edit_DataSet(q);
    q.fieldByName(QStringLiteral("DIAGRAMM_FARBE_AKTIV")).setAsInteger(kFarbe_Gelb);
    q.fieldByName(QStringLiteral("DIAGRAMM_SYMBOL_AKTIV")).setAsInteger(kSymbol_Raute);
    q.fieldByName(QStringLiteral("DIAGRAMM_DARSTELLUNG")).setAsInteger(1);
    Post_DataSet(q);
    Zeige_Gruppierung(true);
}

// Works in two stages: the dialog fills the appended row, then the search form supplies the
// criteria. The main group's profile is loaded as the starting point, so the user only has to
// change what sets the sub-group apart.
void TForm_Diagramm::Untergruppe_Anlegen()
{
    if (!Gruppierung_Offen())
        return;
    Query &q = *Gruppen();
    q.append();
    TForm_Diagrammgruppe dlg(q, this);
    if (dlg.exec() != QDialog::Accepted)
        return;
    // Both ids are read before the grouping is closed, because they come from its current row and
    // its parameter.
    const int neu = q.fieldByName(QStringLiteral("ID")).asInteger();
    const int haupt = Haupt_ID();
    DM_Suchprofile->Diagrammgruppierung_Schliessen();
    Lade_Gruppenprofil(haupt, kHauptgruppe);
    // Criteria are asked for only if the search form has this button. If the user confirms the
    // form, the new row's profile is overwritten with its contents; if not, the row is deleted
    // again and Zurueck_Zu() falls back to the first group.
    if (m_suchform && m_suchform->findChild<QAbstractButton *>(QStringLiteral("BitBtnOpenProfil"))) {
        if (Suchform_Zeigen())
            DM_Suchprofile->Suchprofil_Ueberschreiben(neu, m_art + 500, m_suchform);
        else
            DM_Suchprofile->Suchprofil_Loeschen(neu);
    }
    Zurueck_Zu(haupt, neu);
}

void TForm_Diagramm::Gruppe_Bearbeiten()
{
    if (!Gruppierung_Offen() || Gruppen()->isEmpty())
        return;
    // The dialog works on the same query, so the row is put into edit mode before it opens.
    Edit_DataSet(*Gruppen());
    TForm_Diagrammgruppe dlg(*Gruppen(), this);
    dlg.exec();
}

void TForm_Diagramm::Suchprofil_Bearbeiten()
{
    if (!Gruppierung_Offen() || Gruppen()->isEmpty())
        return;
    // The id, the main id and the kind all depend on the open query and are therefore taken before
    // it is closed.
    const int gruppe = Gruppen()->fieldByName(QStringLiteral("ID")).asInteger();
    const int haupt = Haupt_ID();
    const bool istHaupt = Ist_Hauptgruppe();
    DM_Suchprofile->Diagrammgruppierung_Schliessen();
    Lade_Gruppenprofil(gruppe, istHaupt ? kHauptgruppe : kUntergruppe);
    // The profile must be written back under the kind it was read from, m_art for the main group
    // and m_art + 500 for a sub-group. If the form is not confirmed, the stored profile stays as
    // it is; the same row is selected again in both cases.
    if (Suchform_Zeigen())
        DM_Suchprofile->Suchprofil_Ueberschreiben(gruppe, istHaupt ? m_art : m_art + 500, m_suchform);
    Zurueck_Zu(haupt, gruppe);
}

// Deleting the main group ends the grouping as a whole, while deleting a sub-group removes only
// the current row. Both ask first, with No as the default answer.
void TForm_Diagramm::Gruppe_Loeschen()
{
    if (!Gruppierung_Offen() || Gruppen()->isEmpty())
        return;
    MessageRequest frage;
    frage.type = MessageType::Confirmation;
    frage.buttons = DialogButton::Yes | DialogButton::No;
    frage.defaultButton = DialogButton::No;
    frage.caption = QStringLiteral("Bestätigung");
    if (Ist_Hauptgruppe()) {
        frage.text =
            QStringLiteral("Sie haben zur Zeit die Obergruppe ausgewählt. Wenn Sie diese Gruppe löschen, werden "
                           "auch alle anderen Gruppen gelöscht. Sind Sie sicher, dass Sie die Gruppe löschen "
                           "wollen?");
        if (Dialogs::current().message(frage) != ModalResult::Yes)
            return;
        const int haupt = Haupt_ID();
        // The main group's search is run while its profile can still be loaded, so the result list
        // afterwards holds the contracts of the whole main group and not those of the sub-group
        // searched last.
        Lade_Gruppenprofil(haupt, kHauptgruppe);
        Suche_Ausfuehren();
        DM_Suchprofile->Diagrammgruppierung_Schliessen();
        // the sub-groups go with the main row (their reference cascades)
        DM_Suchprofile->Suchprofil_Loeschen(haupt);
        Zeige_Gruppierung(false);
        return;
    }
    frage.text = QStringLiteral("Sind Sie sicher, dass Sie die Gruppe löschen wollen?");
    if (Dialogs::current().message(frage) == ModalResult::Yes)
        Gruppen()->deleteRecord();
}

void TForm_Diagramm::Textdokument_Gruppe()
{
    if (!Gruppierung_Offen() || Gruppen()->isEmpty())
        return;
    // The search comes first so that the result list holds this group's contracts when the
    // document callback runs.
    Gruppensuche();
    if (Textdokument)
        Textdokument();
}

// --- drawing -------------------------------------------------------------------------------

qz::data::DataSet *TForm_Diagramm::Ausgabe() const
{
    // May be null, so callers test it. They also fetch it again after each group search instead of
    // keeping an older pointer.
    return m_dienste.Programm.Suchliste.Ausgabe();
}

// Collects the contract ids from the result list, opens the chart data for them and reads the
// rows. An empty list can mean several things, so Gesammelt tells whether the collecting
// succeeded; it stays true if only the opening of the data fails. Berechnung() uses it to keep its
// former results, whereas Erzeuge_Datenreihe() adds a series in either case.
QList<Diagrammzeile> TForm_Diagramm::Daten_Lesen(qz::data::DataSet &Vertraege, int X, int Y, bool Statistik,
                                                 bool &Gesammelt)
{
    QList<int> ids;
    ProgressBar1->setValue(0);
    // A progress bar with the range 0 to 0 shows an endless busy animation, so an empty list gets
    // the range 0 to 1.
    Gesammelt =
        Vertraege_Sammeln(Vertraege, X, Y, Statistik, ids, [this](int n) { ProgressBar1->setRange(0, std::max(1, n)); })
        == Sammlung::Ok;
    if (!Gesammelt) {
        m_dienste.Programm.Warten.Close_Warten();
        return {};
    }
    if (!DM_Suchprofile || !DM_Suchprofile->Diagrammdaten_Oeffnen(ids, X, Y)) {
        m_dienste.Programm.Warten.Close_Warten();
        return {};
    }
    m_dienste.Programm.Warten.Close_Warten();
    // Closes the chart data on leaving the function, also when reading throws. It is declared only
    // after the opening has succeeded, and the rows are in the returned list before it runs.
    struct Zu {
        ~Zu()
        {
            if (DM_Suchprofile)
                DM_Suchprofile->Diagrammdaten_Schliessen();
        }
    } zu;
    qz::data::DataSet &daten = *DM_Suchprofile->sqldsDiagramm();
    daten.last();
    ProgressBar1->setRange(0, std::max(1, daten.recordCount()));
    return Zeilen_Lesen(daten, X, Y, [this] { ProgressBar1->setValue(ProgressBar1->value() + 1); });
}

// Turns the rows into one series and returns their number, which the grouped drawing stores as the
// group's count. Points and labels are filled in the same pass, so entry i of one belongs to entry
// i of the other.
int TForm_Diagramm::Erzeuge_Datenreihe(qz::data::DataSet &Vertraege, int X, quint32 Farbe, int Symbol,
                                       const QString &Titel, int Y)
{
    bool gesammelt = false;
    const QList<Diagrammzeile> zeilen = Daten_Lesen(Vertraege, X, Y, false, gesammelt);
    QList<QPointF> punkte;
    QStringList texte;
    for (const Diagrammzeile &z : zeilen) {
        punkte << QPointF(z.X, z.Y);
        texte << z.Beschriftung;
    }
    Chart1->Reihe_Hinzufuegen(Titel, Farbe, int(qz::statistics::Punktstil_Aus_Symbol(qint16(Symbol))), punkte, texte);
    // Without bounds, as the test allows for, the bottom axis keeps those it had. The date flag is
    // taken from the chart, so the axis must be set up before this method is called.
    if (const auto x = Grenzen(zeilen, true, Chart1->X_Datum()))
        Chart1->Setze_X_Grenzen(x->Min, x->Max);
    return int(zeilen.size());
}

void TForm_Diagramm::Diagramm_Aktualisieren()
{
    Button1->setEnabled(false);
    Chart1->setEnabled(false);
    // Every way out, the early returns and exceptions included, makes the button and the chart
    // usable again.
    struct Ende {
        TForm_Diagramm *f;
        ~Ende()
        {
            f->Button1->setEnabled(true);
            f->Chart1->setEnabled(true);
            f->Chart1->setVisible(true);
        }
    } ende {this};
    const int x = Merkmal_aus_Listenindex(ComboBoxXWert->currentIndex());
    // A characteristic of 0 stands for no valid choice. Both axes are checked before anything in
    // the chart is touched, so a wrong selection leaves the old drawing in place.
    if (x == 0) {
        MessageDlg(QStringLiteral("Bitte wählen Sie einen gültigen Wert für die X-Achse aus."),
                   MessageType::Information, DialogButton::Ok);
        return;
    }
    const int y = Merkmal_aus_Y_Listenindex(ComboBoxYWert->currentIndex());
    if (y == 0) {
        MessageDlg(QStringLiteral("Bitte wählen Sie einen gültigen Wert für die Y-Achse aus."),
                   MessageType::Information, DialogButton::Ok);
        return;
    }
    Chart1->Setze_Titel(EditTitle->text());
    Chart1->Reihen_Entfernen();
    // The axes are set up before the first series, because Erzeuge_Datenreihe() asks the chart for
    // X_Datum() when it works out the bounds.
    Chart1->Setze_Achsenformat(Qt::Horizontal, x);
    Chart1->Setze_Achsenformat(Qt::Vertical, y);
    Chart1->Setze_Achsentitel(Get_Merkmal_Bezeichnung(x), Get_Merkmal_Bezeichnung(y));
    qz::data::DataSet *ausgabe = Ausgabe();
    if (!Gruppierung_Offen()) {
        if (ausgabe)
            Erzeuge_Datenreihe(*ausgabe, x, kFarbe_Gelb, kSymbol_Raute, QString(), y);
    } else {
        Query &q = *Gruppen();
        for (data::Walk walk(q); !q.eof(); q.next()) {
            // Groups not marked for display are neither searched nor drawn, and keep the count
            // from their last drawing.
            if (q.fieldByName(QStringLiteral("DIAGRAMM_DARSTELLUNG")).asInteger() != 1)
                continue;
            Gruppensuche();
            ausgabe = Ausgabe();
            // A missing result list counts as 0 rows. The colour is stored as $00BBGGRR: 65535 is
            // $0000FFFF, so blue is 0 and green and red are 255, which gives yellow.
            const int n = ausgabe ? Erzeuge_Datenreihe(
                              *ausgabe, x, quint32(q.fieldByName(QStringLiteral("DIAGRAMM_FARBE_AKTIV")).asLargeInt()),
                              q.fieldByName(QStringLiteral("DIAGRAMM_SYMBOL_AKTIV")).asInteger(),
                              q.fieldByName(QStringLiteral("BEZEICHNUNG")).asString(), y)
                                  : 0;
            // Writing the count into the row makes it appear in the grid's third column.
            Edit_DataSet(q);
            q.fieldByName(QStringLiteral("ANZAHL_DATENSAETZE")).setAsInteger(n);
            Post_DataSet(q);
        }
    }
    // The series have just been created, so the state of the check box is applied to them at the
    // end.
    Chart1->Beschriftung_Setzen(CheckBox2->isChecked());
}

// --- statistics ---------------------------------------------------------------------------

void TForm_Diagramm::Berechnung()
{
    // Computes the key figures of the current result list, or of the current group alone if a
    // grouping is open; unlike drawing, it does not go through all groups.
    btnBerechnung->setEnabled(false);
    struct An {
        QPushButton *b;
        ~An() { b->setEnabled(true); }
    } an {btnBerechnung};
    const int x = Merkmal_aus_Listenindex(ComboBoxXWert->currentIndex());
    const int y = Merkmal_aus_Y_Listenindex(ComboBoxYWert->currentIndex());
    // One valid axis is enough here, whereas drawing needs both.
    if (x == 0 && y == 0) {
        MessageDlg(QStringLiteral("Bitte wählen Sie mind. einen gültigen Wert aus."), MessageType::Information,
                   DialogButton::Ok);
        return;
    }
    if (Gruppierung_Offen() && !Gruppen()->isEmpty())
        Gruppensuche();
    qz::data::DataSet *ausgabe = Ausgabe();
    if (!ausgabe)
        return;
    bool gesammelt = false;
    const QList<Diagrammzeile> zeilen = Daten_Lesen(*ausgabe, x, y, true, gesammelt);
    // Returning before the tree is cleared keeps the former figures on display, and m_kennwerte
    // still matches them.
    if (!gesammelt)
        return;
    // Kept in the member because Text_Erzeugen() passes the same figures on to the document
    // dialog.
    m_kennwerte = Berechne_Kennwerte(zeilen, ComboBoxXWert->currentText(), x, ComboBoxYWert->currentText(), y);
    vtBerechnung->clear();
    for (const Kennwertgruppe &g : m_kennwerte) {
        auto *wurzel = new QTreeWidgetItem(vtBerechnung, {g.Wert});
        wurzel->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
        // the narrow first column would clip the caption of a characteristic
        wurzel->setFirstColumnSpanned(true);
        // The first column stays empty for the figures, since it carries the caption of the group
        // above them.
        for (const Kennwert &k : g.Kinder) {
            auto *kind = new QTreeWidgetItem(wurzel, {QString(), k.Merkmal, k.Ergebnis});
            kind->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
        }
    }
    vtBerechnung->expandAll();
}

// --- documents and files ------------------------------------------------------------------

void TForm_Diagramm::Text_Erzeugen()
{
    // Gathers the chart picture, the key figures and the search criteria for the document dialog.
    // The button stays locked until the dialog has closed or an exception has left the function.
    Bb_extern_Textdokument->setEnabled(false);
    struct An {
        QPushButton *b;
        ~An() { b->setEnabled(true); }
    } an {Bb_extern_Textdokument};
    const qz::documents::Texteinstellungen einstellungen =
        qz::documents::Texteinstellungen::Aus_Programm(&m_dienste.Programm);
    const QString ordner = Bildordner(einstellungen, QCoreApplication::applicationDirPath());
    const QString bild = ordner + QStringLiteral("Diagramm.png");
    // The file name is the same each time, so the old picture is removed first; otherwise a chart
    // without series would put the previous drawing into the document.
    QFile::remove(bild);
    if (!Chart1->chart()->series().isEmpty())
        Chart1->Als_PNG_Speichern(bild);
    TForm_Texterzeugung_Diagramm dlg(this);
    dlg.Einstellungen = einstellungen;
    // The tree is empty until a calculation has produced figures, and then the dialog gets none.
    if (vtBerechnung->topLevelItemCount() > 0)
        dlg.Setze_Kennwerte(m_kennwerte);
    dlg.Bild = bild;
    if (m_dienste.Kriterien) {
        const auto [beschriftungen, texte] = m_dienste.Kriterien();
        dlg.Setze_Kriterien(beschriftungen, texte);
    }
    dlg.exec();
}

// Writes the chart as it stands, without drawing it anew. A failure is shown to the user here and
// also returned, so callers need not report it again.
bool TForm_Diagramm::Diagramm_Speichern(const QString &Pfad)
{
    QString fehler;
    if (Diagrammdatei_Schreiben(Pfad, Chart1->Als_Datei(), fehler))
        return true;
    MessageDlg(fehler, MessageType::Error, DialogButton::Ok);
    return false;
}

void TForm_Diagramm::Einstellungen()
{
    TFormChartKonfig dlg(this, Chart1, Chart1->Steuerung());
    dlg.exec();
    // The dialog works on the chart itself and may have switched the legend. The box only follows
    // that state, and without the block its toggled signal would call Legende_Setzen() once more.
    CheckBoxLegende->blockSignals(true);
    CheckBoxLegende->setChecked(Chart1->chart()->legend()->isVisible());
    CheckBoxLegende->blockSignals(false);
}

bool TForm_Diagramm::eventFilter(QObject *o, QEvent *e)
{
    if (o == vtBerechnung && e->type() == QEvent::Resize) {
        // the caption column takes a fifth, the other two two fifths each
        const int b = vtBerechnung->viewport()->width();
        // 20 pixels are held back and the rest is split 1:2:2. A width of 520 gives 500 / 5 = 100
        // for the first column and (1040 - 40) / 5 = 200 for each of the others, 500 in total.
        vtBerechnung->setColumnWidth(0, int(std::lround((b - 20) / 5.0)));
        vtBerechnung->setColumnWidth(1, int(std::lround((2 * b - 40) / 5.0)));
        vtBerechnung->setColumnWidth(2, int(std::lround((2 * b - 40) / 5.0)));
    }
    // The event is only observed; the base class decides whether it goes on to the tree.
    return TForm_StdDlg::eventFilter(o, e);
}

// Accepting, rejecting and closing the window all end up here. The flag makes the grouping close
// only once, even if done() is called again.
void TForm_Diagramm::done(int r)
{
    if (!m_geschlossen) {
        m_geschlossen = true;
        // An error while closing the grouping is shown but must not keep the dialog open, so the
        // base class's done() still follows.
        try {
            if (DM_Suchprofile && DM_Suchprofile->Diagramm.Offen())
                DM_Suchprofile->Diagrammgruppierung_Schliessen();
        } catch (const std::exception &e) {
            MessageDlg(Meldung_Von(e), MessageType::Error, DialogButton::Ok);
        }
    }
    TForm_StdDlg::done(r);
}
