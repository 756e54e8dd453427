/*
 * Derives a weighted NHK 2000 value for one building in a dialog and supplies its side dialogs: a
 * type choice by picture, a list of building kinds that have equipment tables, and fixed hint
 * texts. Choices are written straight into the open record of DM_NHK2000 and read back from there,
 * so that record is the shared state. The lists narrow from usage group to building kind, standard
 * and building type, and a change in one refills those below it. Weights and values of five levels
 * then give the result. Anzeigen must open the lookups before the record is used; done posts or
 * cancels the record and closes them.
 */
#include "nhk/ui/tform_nhk_2000.h"

#include "core/calcrout.h"
#include "core/db_utils.h"
#include "core/dienste.h"
#include "nhk/nhk2000_rechnung.h"
#include "nhk/tdm_nachschlagelisten_nhk_2000.h"
#include "nhk/tdm_nhk2000.h"
#include "nhk/ui/nhk2000_ui_hilfen.h"
#include "nhk/ui/tform_nhk2000_modifizierungen.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"
#include "platform/data/ui/databinding.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/data/ui/dbtableview.h"
#include "platform/text/numberformat.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

using namespace qz;
using qz::nhk2000::Zahl;

// Optional callback for the equipment form. Ausstattung_Waehlen tests it first and shows a message
// when it is empty. A true return means that the five weights passed to it may be written to the
// record.
qz::nhk2000::Ausstattungsformular TForm_NHK_2000::Ausstattungsstandard_Formular;

namespace {

// Dereferences DM_NHK2000 without a test, so a caller has to make sure first that the data module
// exists.
data::Query &Dlg_NHK()
{
    return DM_NHK2000->IBQuery_NHK_2000();
}

// Gives an empty string when the query is closed or has no row, so the refill methods can compare
// stored texts without a check of their own. To them a missing record and an empty text look the
// same.
QString Dlg_Text(const char *feld)
{
    data::Query &n = Dlg_NHK();
    return n.isActive() && !n.isEmpty() ? n.fieldByName(QString::fromLatin1(feld)).asString() : QString();
}

// Index 0 to 4 stands for level 1 to 5, from luxury down to simple, so a higher level number means
// plainer equipment. The ampersands define the Alt shortcuts.
const char *const kDlgKnoepfe[5] = {"NHK 2000 &luxus", "NHK 2000 &Stark. geh.", "NHK 2000 &gehoben", "NHK 2000 &mittel",
                                    "NHK 2000 &einfach"};

// Fills a combo and its parallel ID list from the BEZ and ID columns of a
// list, skipping IDs <= 0 and consecutive duplicates.
void Dlg_Fuelle(QComboBox *combo, QStringList &ids, data::Query &liste, std::function<void(int)> jeEintrag = {})
{
    // clear and the first addItem change the current index; without the blocker, index signals
    // would go out while the combo and its ID list are out of step.
    const QSignalBlocker sperre(combo);
    combo->clear();
    ids.clear();
    // A closed list leaves the combo and the IDs both empty, which keeps them parallel.
    if (!liste.isActive())
        return;
    // The start value can't equal an accepted ID, because those are above 0.
    int vorher = INT_MIN;
    for (data::Walk walk(liste); !liste.eof(); liste.next()) {
        const int id = static_cast<int>(Zahl(liste, QStringLiteral("ID")));
        // Duplicates are compared with the last accepted ID alone. IDs -1, 3, 3, 5 give two
        // entries, 3 and 5, but 3, 5, 3 would give three, so a list should arrive with equal IDs
        // side by side.
        if (id <= 0 || id == vorher)
            continue;
        vorher = id;
        combo->addItem(liste.fieldByName(QStringLiteral("BEZ")).asString());
        ids << QString::number(id);
        if (jeEintrag)
            jeEintrag(id);
    }
}

} // namespace

// Hands the context to the data module, builds the controls in code and binds them to the record's
// data source. No data is read here; that happens in FormShow through Anzeigen.
TForm_NHK_2000::TForm_NHK_2000(qz::Dienste &dienste, QWidget *owner, const qz::nhk2000::NHK2000_Kontext &kontext)
    : TForm_StdDlg(owner)
    , m_kontext(kontext)
    , m_dienste(dienste)
{
    setObjectName(QStringLiteral("Form_NHK_2000"));
    // Without the data module the controls are still built, unbound, so that FormShow can report
    // the problem and close the dialog in the normal way.
    if (DM_NHK2000) {
        // The cast keeps values from 0 to 255 unchanged; 300 would arrive as 44.
        DM_NHK2000->Basistabelle = static_cast<quint8>(kontext.Modell);
        DM_NHK2000->Bezugseinheit = static_cast<quint8>(kontext.Bezugseinheit);
        DM_NHK2000->Gebaeude_Bez = kontext.Gebaeude_Bez;
        DM_NHK2000->Gebaeude_ID = kontext.Gebaeude_ID;
        DM_NHK2000->Baujahr_Vorgabe = kontext.Baujahr;
        // what the opener leaves empty stays as the buildings module set it
        // for the current building and contract
        for (auto [ziel, wert] : {std::pair {&DM_NHK2000->Grundstueck_PLZ, &kontext.Grundstueck_PLZ},
                                  std::pair {&DM_NHK2000->Grundstueck_Ort, &kontext.Grundstueck_Ort},
                                  std::pair {&DM_NHK2000->Bildpfad, &kontext.Bildpfad}})
            if (!wert->isEmpty())
                *ziel = *wert;
    }
    auto *flaeche = new QWidget(this);
    m_flaeche = flaeche;
    auto *layout = new QVBoxLayout(flaeche);
    auto *auswahl = new QFormLayout;
    ComboBox_Nutzungsgruppe = new QComboBox(flaeche);
    ComboBox_Gebaeudeart = new QComboBox(flaeche);
    ComboBox_Standard = new QComboBox(flaeche);
    ComboBox_Gebaeudetyp = new QComboBox(flaeche);
    // Editable, because Bild_Waehlen and Gebaeudetyp_Verlassen set the text directly, whether or
    // not the list contains it.
    ComboBox_Gebaeudetyp->setEditable(true);
    ComboBox_Ausstattungsstandard = new QComboBox(flaeche);
    // The order of these entries is data: the index is stored in AUSSTATTUNGSSTANDARD and passed
    // to Stufen_des_Bereichs, so a new order would change the meaning of saved records.
    ComboBox_Ausstattungsstandard->addItems(nhk2000::Ausstattungsbereiche());
    Label19 = new QLabel(QStringLiteral("Standard"), flaeche);
    Button3 = new QPushButton(QStringLiteral("Gebäudetyp"), flaeche);
    Button4 = new QPushButton(QStringLiteral("Ausstattungsstandard"), flaeche);
    auto *typ = new QHBoxLayout;
    typ->addWidget(ComboBox_Gebaeudetyp, 1);
    typ->addWidget(Button3);
    auto *bereich = new QHBoxLayout;
    bereich->addWidget(ComboBox_Ausstattungsstandard, 1);
    bereich->addWidget(Button4);
    auswahl->addRow(QStringLiteral("Nutzungsgruppe"), ComboBox_Nutzungsgruppe);
    auswahl->addRow(QStringLiteral("Gebäudeart"), ComboBox_Gebaeudeart);
    auswahl->addRow(Label19, ComboBox_Standard);
    auswahl->addRow(QStringLiteral("Gebäudetyp"), typ);
    auswahl->addRow(QStringLiteral("Ausstattungsstandard"), bereich);
    data::DataSource *ds = DM_NHK2000 ? DM_NHK2000->DS_NHK_2000 : nullptr;
    DBEdit13 = nhk2000::Feldedit(flaeche, ds, QStringLiteral("BAUJAHR"));
    auswahl->addRow(QStringLiteral("Baujahr (ggfs. fiktiv)"), DBEdit13);
    layout->addLayout(auswahl);

    auto *mitte = new QHBoxLayout;
    auto *stufen = new QGridLayout;
    for (int i = 0; i < 5; ++i) {
        // Levels count from 1 and the arrays from 0. The click handler captures this constant by
        // value, so each button keeps its own level after the loop has moved on.
        const int stufe = i + 1;
        Button_Stufe[i] = new QPushButton(QString::fromUtf8(kDlgKnoepfe[i]), flaeche);
        Edit_Gewicht[i] =
            nhk2000::Feldedit(flaeche, ds, nhk2000::Gewichtsspalte(stufe), false, [this] { Berechne_Gewichtung(); });
        Edit_Summe[i] =
            nhk2000::Feldedit(flaeche, ds, nhk2000::Summenspalte(stufe), false, [this] { Berechne_Gewichtung(); });
        Label_Stufe_Einheit[i] = new QLabel(flaeche);
        stufen->addWidget(Button_Stufe[i], i, 0);
        stufen->addWidget(Edit_Gewicht[i], i, 1);
        stufen->addWidget(new QLabel(QStringLiteral("%"), flaeche), i, 2);
        stufen->addWidget(Edit_Summe[i], i, 3);
        stufen->addWidget(Label_Stufe_Einheit[i], i, 4);
        connect(Button_Stufe[i], &QPushButton::clicked, this, [this, stufe] { Stufe_Ermitteln(stufe); });
    }
    mitte->addLayout(stufen, 1);
    Memo1 = new QPlainTextEdit(flaeche);
    Memo1->setReadOnly(true);
    Memo1->setEnabled(false);
    Memo1->setMaximumWidth(190);
    Memo1->hide();
    mitte->addWidget(Memo1);
    layout->addLayout(mitte);
    Label24 = new QLabel(flaeche);
    layout->addWidget(Label24);
    auto *ergebnis = new QHBoxLayout;
    Panel3 = new QLabel(flaeche);
    Panel3->setFrameShape(QFrame::Panel);
    Panel3->setMinimumWidth(100);
    // Not bound to the record. It shows the calculated result but can be overtyped, and done
    // parses its text, so a typed number wins over the calculated one.
    CurrencyEdit1 = new QLineEdit(flaeche);
    CurrencyEdit1->setObjectName(QStringLiteral("CurrencyEdit1"));
    Label_Einheit = new QLabel(flaeche);
    ergebnis->addWidget(Panel3);
    ergebnis->addWidget(new QLabel(QStringLiteral("rd.:"), flaeche));
    ergebnis->addWidget(CurrencyEdit1);
    ergebnis->addWidget(Label_Einheit);
    layout->addLayout(ergebnis);
    auto *korrektur = new QHBoxLayout;
    CheckBox1 = new QCheckBox(QStringLiteral("keine Baujahrskorrektur"), flaeche);
    BitBtn1 = new QPushButton(QStringLiteral("?"), flaeche);
    BitBtn1->setProperty("HelpContext", 10005);
    // The box and its help button stay hidden until Anzeigen finds that AWM_Art allows them.
    CheckBox1->hide();
    BitBtn1->hide();
    DBCheckBox1 = new QCheckBox(QStringLiteral("Ermittlung NHK ausgeben"), flaeche);
    if (ds)
        data::DataBinding::bind(DBCheckBox1, ds, QStringLiteral("DRUCKEN"));
    korrektur->addWidget(CheckBox1);
    korrektur->addWidget(BitBtn1);
    korrektur->addWidget(DBCheckBox1);
    korrektur->addStretch();
    layout->addLayout(korrektur);
    Hauptlayout->insertWidget(0, flaeche, 1);
    TimerClose = new QTimer(this);
    // Schliessen_Mit can run while the dialog is still being shown. The timer moves the reject to
    // the event loop, 250 ms later, instead of closing from inside FormShow.
    TimerClose->setSingleShot(true);
    TimerClose->setInterval(250);
    connect(TimerClose, &QTimer::timeout, this, [this] { reject(); });

    nhk2000::Beim_Verlassen(ComboBox_Nutzungsgruppe, [this] { Nutzungsgruppe_Verlassen(); });
    nhk2000::Beim_Verlassen(ComboBox_Gebaeudeart, [this] { Gebaeudeart_Verlassen(); });
    nhk2000::Beim_Verlassen(ComboBox_Standard, [this] { Standard_Verlassen(); });
    nhk2000::Beim_Verlassen(ComboBox_Gebaeudetyp, [this] { Gebaeudetyp_Verlassen(); });
    nhk2000::Beim_Verlassen(ComboBox_Ausstattungsstandard, [this] { Setze_Gewichtungsfelder(); });
    // activated is emitted on a choice by the user and not by setCurrentIndex, so restoring the
    // index in Anzeigen doesn't write to the record. Leaving the combo updates the weight fields
    // separately.
    connect(ComboBox_Ausstattungsstandard, &QComboBox::activated, this, [this](int index) {
        Fehler_Anzeigen([&] {
            Edit_DataSet(Dlg_NHK());
            Dlg_NHK().fieldByName(QStringLiteral("AUSSTATTUNGSSTANDARD")).setAsInteger(index);
        });
    });
    connect(CheckBox1, &QCheckBox::clicked, this, [this](bool an) {
        Fehler_Anzeigen([&] {
            Edit_DataSet(Dlg_NHK());
            // 1 stands for the ticked box, which means no correction for the year of construction,
            // although the column name reads the other way round.
            Dlg_NHK().fieldByName(QStringLiteral("BAUJ_KORREKTUR")).setAsInteger(an ? 1 : 0);
        });
    });
    connect(Button3, &QPushButton::clicked, this, [this] { Bild_Waehlen(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Ausstattung_Waehlen(); });
}

TForm_NHK_2000::~TForm_NHK_2000() = default;

// Shows the message and starts the delayed reject, but control goes back to the caller. Callers
// therefore have to return right after it, or they would go on working with tables that are not
// open.
void TForm_NHK_2000::Schliessen_Mit(const QString &meldung)
{
    nhk2000::Info(meldung);
    TimerClose->start();
}

void TForm_NHK_2000::FormShow()
{
    TForm_StdDlg::FormShow();
    DBCheckBox1->hide();
    // Reset before the first refill, so that a dialog shown again doesn't take lists from its last
    // run as loaded.
    Gruppe_Gefunden = Arten_Geladen = Stufen_Geladen = false;
    // -1 means that no building kind is known yet; Ausstattung_Waehlen passes the same value on
    // when it has none.
    Auswahl_Gebaeudeart_ID = -1;
    if (!DM_NHK2000 || !DM_Nachschlagelisten_NHK_2000) {
        Schliessen_Mit(QStringLiteral("Die NHK'2000 Tabellen lassen sich nicht öffnen!"));
        return;
    }
    Fehler_Anzeigen([this] { Anzeigen(); });
}

// Opens the lookups, checks that there are groups and a record, and then restores the stored
// choices from the top of the cascade down. Each early exit pairs Schliessen_Mit with a return,
// and the order matters because later steps read what earlier ones may have cleared in the record.
void TForm_NHK_2000::Anzeigen()
{
    const int modell = m_kontext.Modell;
    const QString keine = QStringLiteral("Zu der von Ihnen ausgewählten Basistabelle liegen keine Einträge vor.");
    // Model 2 is turned away before a table is opened. Of the remaining values, 0 and 1 have
    // window titles of their own and the rest share the individual one.
    if (modell == 2) {
        Schliessen_Mit(keine);
        return;
    }
    const int einheit = m_kontext.Bezugseinheit;
    // Units 1 and 2 are priced per m², any other value per m³. The result label below makes the
    // same split and adds the kind of area or volume.
    for (QLabel *l : Label_Stufe_Einheit)
        l->setText(einheit == 1 || einheit == 2 ? QStringLiteral("€/m²") : QStringLiteral("€/m³"));
    Label_Einheit->setText(einheit == 1   ? QStringLiteral("€/m² WF/NF")
                           : einheit == 2 ? QStringLiteral("€/m² BGF")
                                          : QStringLiteral("€/m³ BRI"));
    if (!DM_NHK2000->Open_NHK2000_Lookups(modell, m_kontext.Gebaeude_ID)) {
        Schliessen_Mit(QStringLiteral("Die NHK'2000 Tabellen lassen sich nicht öffnen!"));
        return;
    }
    Fuelle_Nutzungsgruppen();
    setWindowTitle(
        (modell == 0 ? QStringLiteral("Ermittlung der ausstattungsbezogenen NHK 2000 (nach Tarnholt) für das Gebäude: ")
         : modell == 1
             ? QStringLiteral("Ermittlung der ausstattungsbezogenen NHK 2000 (nach WertR) für das Gebäude: ")
             : QStringLiteral("Ermittlung der ausstattungsbezogenen NHK 2000 (individuell) für das Gebäude: "))
        + m_kontext.Gebaeude_Bez);
    if (ComboBox_Nutzungsgruppe->count() == 0) {
        Schliessen_Mit(keine);
        return;
    }
    data::Query &n = Dlg_NHK();
    // Without a row there is nothing to bind or edit, so the dialog ends here before the first
    // field access.
    if (n.isEmpty()) {
        Schliessen_Mit(QStringLiteral("Die NHK'2000 Tabellen lassen sich nicht öffnen!"));
        return;
    }
    // a read-only contract: the dialog only displays
    m_nurLesen = m_dienste.Vertrag.Get_Read_Only();
    // A read-only record is not put into edit mode here; Setze_Text and Pruefe_Stufen test the
    // same flag before they write.
    if (!m_nurLesen)
        Edit_DataSet(n);
    Berechne_Gewichtung();
    const data::Field &bereich = n.fieldByName(QStringLiteral("AUSSTATTUNGSSTANDARD"));
    // 0 is a valid range, so a null field must become -1, which shows no selection, and not 0.
    ComboBox_Ausstattungsstandard->setCurrentIndex(bereich.isNull() ? -1 : bereich.asInteger());
    ComboBox_Nutzungsgruppe->setCurrentIndex(ComboBox_Nutzungsgruppe->findText(Dlg_Text("NUTZUNGSGRUPPE")));
    if (ComboBox_Nutzungsgruppe->currentIndex() < 0)
        ComboBox_Nutzungsgruppe->setEditText(Dlg_Text("NUTZUNGSGRUPPE"));
    Setze_Gewichtungsfelder();
    // Runs the handler for leaving the group combo, which refills the lists below it. A stored
    // kind or standard that its refilled list no longer holds is cleared from the record on the
    // way.
    Nutzungsgruppe_Verlassen();
    // Must follow the cascade above, because that may just have cleared GEBAEUDEART.
    Auswahl_Gebaeudeart_ID = DM_Nachschlagelisten_NHK_2000->Suche_Gebaeudeart(Dlg_Text("GEBAEUDEART"));
    // An AWM_Art that is not set counts like 1; with any other value the box stays hidden.
    if (!m_kontext.AWM_Art || *m_kontext.AWM_Art == 1) {
        CheckBox1->show();
        BitBtn1->show();
        CheckBox1->setChecked(Zahl(n, QStringLiteral("BAUJ_KORREKTUR")) == 1);
    }
    // Disables the input area as a whole after it has been filled.
    m_flaeche->setEnabled(!m_nurLesen);
}

void TForm_NHK_2000::Fuelle_Nutzungsgruppen()
{
    data::Query &g = DM_Nachschlagelisten_NHK_2000->Query_NUTZUNGSGRUPPE();
    const QSignalBlocker sperre(ComboBox_Nutzungsgruppe);
    ComboBox_Nutzungsgruppe->clear();
    if (!g.isActive())
        return;
    for (data::Walk walk(g); !g.eof(); g.next())
        if (Zahl(g, QStringLiteral("ID")) > 0)
            ComboBox_Nutzungsgruppe->addItem(g.fieldByName(QStringLiteral("BEZ")).asString());
    // Nutzungsgruppe_Verlassen compares the current row with the chosen name, so the query is put
    // on a defined row after the loop.
    g.first();
}

// Common write path for the text choices. It does nothing in a read-only contract, switches the
// record to edit mode first, and stores an empty text as NULL.
void TForm_NHK_2000::Setze_Text(const char *feld, const QString &text)
{
    if (m_nurLesen)
        return;
    Fehler_Anzeigen([&] {
        Edit_DataSet(Dlg_NHK());
        data::Field &f = Dlg_NHK().fieldByName(QString::fromLatin1(feld));
        if (text.isEmpty())
            f.clear();
        else
            f.setAsString(text);
    });
}

// Stores the chosen group and moves the group query to its row, because the building kinds are
// then loaded for the group the query stands on. Gruppe_Gefunden tells the next step whether that
// row is the real choice.
void TForm_NHK_2000::Nutzungsgruppe_Verlassen()
{
    // The combo can also lose the focus while the dialog is closing itself after a failed start,
    // when the module or the open record may be missing.
    if (!DM_NHK2000 || !Dlg_NHK().isActive())
        return;
    const QString name = ComboBox_Nutzungsgruppe->currentText();
    Setze_Text("NUTZUNGSGRUPPE", name);
    data::Query &g = DM_Nachschlagelisten_NHK_2000->Query_NUTZUNGSGRUPPE();
    if (g.isActive()) {
        // When the query already stands on the chosen group, the search is skipped and the
        // position kept.
        if (g.isEmpty() || g.fieldByName(QStringLiteral("BEZ")).asString() != name) {
            Gruppe_Gefunden = false;
            // the group found is the one whose building types follow
            for (data::Walk walk(g); !g.eof(); g.next())
                if (g.fieldByName(QStringLiteral("BEZ")).asString() == name) {
                    Gruppe_Gefunden = true;
                    walk.release();
                    break;
                }
            // The first row is just a defined position here. Gruppe_Gefunden stays false, so its
            // building kinds are not loaded.
            if (!Gruppe_Gefunden)
                g.first();
        } else {
            Gruppe_Gefunden = true;
        }
    }
    Aktualisiere_Gebaeudearten();
}

// Empties the list first and refills it if a group was found, then selects the stored kind again.
// The call at the end runs in both cases, so that the lists below are emptied too.
void TForm_NHK_2000::Aktualisiere_Gebaeudearten()
{
    {
        const QSignalBlocker sperre(ComboBox_Gebaeudeart);
        ComboBox_Gebaeudeart->clear();
    }
    m_artIDs.clear();
    Arten_Geladen = false;
    if (Gruppe_Gefunden) {
        Fehler_Anzeigen([] { DM_Nachschlagelisten_NHK_2000->Open_Gebaeudeart(); });
        Dlg_Fuelle(ComboBox_Gebaeudeart, m_artIDs, DM_Nachschlagelisten_NHK_2000->Query_GEBAEUDEART());
        Arten_Geladen = true;
        const int i = ComboBox_Gebaeudeart->findText(Dlg_Text("GEBAEUDEART"));
        ComboBox_Gebaeudeart->setCurrentIndex(i);
        // The stored kind doesn't belong to the new group. Its standard is cleared with it, and
        // the memo goes because it lists the standards of the old kind.
        if (i < 0 && !Dlg_Text("GEBAEUDEART").isEmpty()) {
            Setze_Text("GEBAEUDEART", QString());
            Setze_Text("STANDARD", QString());
            Memo1->hide();
            Memo1->clear();
        }
    }
    Aktualisiere_Standards();
}

void TForm_NHK_2000::Aktualisiere_Standards()
{
    // Cleared before the check for a selected kind, so that levels of the former kind can't enable
    // the base value button in Stufe_Ermitteln.
    Stufe_Tabelliert.fill(false);
    {
        const QSignalBlocker sperre(ComboBox_Standard);
        ComboBox_Standard->clear();
    }
    m_stufenIDs.clear();
    Stufen_Geladen = false;
    const int art = ComboBox_Gebaeudeart->currentIndex();
    if (Arten_Geladen && art >= 0) {
        // Dlg_Fuelle fills the combo and m_artIDs together, so the combo index is a valid index
        // into the IDs.
        Fehler_Anzeigen([&] { DM_Nachschlagelisten_NHK_2000->Open_StandardListe(m_artIDs.at(art).toInt()); });
        Dlg_Fuelle(ComboBox_Standard, m_stufenIDs, DM_Nachschlagelisten_NHK_2000->Query_StandardListe(),
                   [this](int id) {
                       // IDs from 1 to 5 are the level numbers themselves: ID 2 sets entry 1.
                       // Other IDs appear in the list but mark no level as tabulated.
                       if (id >= 1 && id <= 5)
                           Stufe_Tabelliert[id - 1] = true;
                   });
        Stufen_Geladen = true;
        const int i = ComboBox_Standard->findText(Dlg_Text("STANDARD"));
        ComboBox_Standard->setCurrentIndex(i);
        if (i < 0 && !Dlg_Text("STANDARD").isEmpty())
            Setze_Text("STANDARD", QString());
        QStringList zeilen {QStringLiteral("Für das ausgewählte"), QStringLiteral("Gebäude sind für fol-"),
                            QStringLiteral("gende Ausstattungsstan-"), QStringLiteral("dards NHK 2000 tabelliert:")};
        for (int s = 0; s < ComboBox_Standard->count(); ++s)
            zeilen << QStringLiteral("- ") + ComboBox_Standard->itemText(s);
        Memo1->setPlainText(zeilen.join(QLatin1Char('\n')));
        // The first four lines are the fixed heading. Three standards give seven lines and show
        // the memo; with none it stays hidden.
        Memo1->setVisible(zeilen.size() > 4);
    }
    Aktualisiere_Gebaeudetypen();
}

// Last step of the cascade. Without a selected kind and standard it leaves the list empty and
// returns before it touches the stored type.
void TForm_NHK_2000::Aktualisiere_Gebaeudetypen()
{
    const QString bisher = Dlg_Text("GEBAEUDETYP");
    {
        const QSignalBlocker sperre(ComboBox_Gebaeudetyp);
        ComboBox_Gebaeudetyp->clear();
    }
    m_typIDs.clear();
    const int art = ComboBox_Gebaeudeart->currentIndex();
    if (!(Stufen_Geladen && ComboBox_Standard->currentIndex() >= 0 && art >= 0))
        return;
    Fehler_Anzeigen([&] { DM_Nachschlagelisten_NHK_2000->Open_Gebaeudetyp(m_artIDs.at(art).toInt()); });
    Dlg_Fuelle(ComboBox_Gebaeudetyp, m_typIDs, DM_Nachschlagelisten_NHK_2000->Query_Gebaeudetyp());
    int i = ComboBox_Gebaeudetyp->findText(bisher);
    // If the kind has a single type, there is nothing to choose and it is taken even when another
    // type or none was stored.
    if (i < 0 && ComboBox_Gebaeudetyp->count() == 1)
        i = 0;
    ComboBox_Gebaeudetyp->setCurrentIndex(i);
    if (i < 0) {
        ComboBox_Gebaeudetyp->setEditText(QString());
        if (!bisher.isEmpty())
            Setze_Text("GEBAEUDETYP", QString());
    } else if (ComboBox_Gebaeudetyp->itemText(i) != bisher) {
        // findText matches the exact text, so a difference can come only from the single-entry
        // choice above. An unchanged type is thus not written again.
        Setze_Text("GEBAEUDETYP", ComboBox_Gebaeudetyp->itemText(i));
    }
}

// Stores the kind, shows a hint for special kinds, settles what happens to equipment weights taken
// from another table, and refills the lists below. At the end it moves the focus past the
// standard, which is normally chosen without asking.
void TForm_NHK_2000::Gebaeudeart_Verlassen()
{
    if (!DM_NHK2000 || !Dlg_NHK().isActive())
        return;
    // Lifts the lock that a hint kind below may have put on Button3 during an earlier pass.
    Button3->setEnabled(true);
    Button4->setEnabled(true);
    ComboBox_Gebaeudetyp->setEnabled(true);
    const QString art = ComboBox_Gebaeudeart->currentText();
    Setze_Text("GEBAEUDEART", art);
    // The kinds are recognised by their exact text, so the wording must match BEZ in the kinds
    // table. The numbers select the text in TForm_NHK_Hinweis.
    const struct {
        const char *art;
        int hinweis;
    } hinweise[] = {{"Tankstellengebäude mit Pflege-/Waschanlage", 4},
                    {"1-2 geschossige Anbauten", 1},
                    {"Bauernhöfe/Bauernhäuser (Gesamtanlage)", 3}};
    for (const auto &h : hinweise) {
        if (art == QString::fromUtf8(h.art)) {
            TForm_NHK_Hinweis hinweis(h.hinweis, this);
            hinweis.exec();
            Button3->setEnabled(false);
            DBEdit13->setFocus();
        }
    }
    Auswahl_Gebaeudeart_ID = DM_Nachschlagelisten_NHK_2000->Suche_Gebaeudeart(art);
    data::Query &n = Dlg_NHK();
    // ID_OLD_GEBAEUDEART above 0 means that the weights came from the table of another kind, and
    // ID_GEBAEUDEART_AUSSTSTD is the kind they were set for. With 7 and 12 stored, a change to
    // kind 15 asks the question, while staying with 12 doesn't.
    if (Zahl(n, QStringLiteral("ID_OLD_GEBAEUDEART")) > 0
        && Zahl(n, QStringLiteral("ID_GEBAEUDEART_AUSSTSTD")) != Auswahl_Gebaeudeart_ID) {
        const bool ja = nhk2000::Frage(QStringLiteral("Sie haben die Gebäudeart gewechselt. Sollen die "
                                                      "Ausstattungsstandards der vorher ausgewählten Gebäudeart "
                                                      "übernommen werden?"),
                                       false);
        Fehler_Anzeigen([&] {
            Edit_DataSet(n);
            if (ja) {
                // The weights are now tied to the new kind, so the question doesn't come again
                // until the kind changes once more. The origin of the table stays recorded.
                n.fieldByName(QStringLiteral("ID_GEBAEUDEART_AUSSTSTD")).setAsInteger(Auswahl_Gebaeudeart_ID);
            } else {
                // Forgets the other table, so Ausstattung_Waehlen starts from the selected kind
                // again. The weights themselves are not changed here.
                n.fieldByName(QStringLiteral("ID_OLD_GEBAEUDEART")).setAsInteger(-1);
                n.fieldByName(QStringLiteral("ID_GEBAEUDEART_AUSSTSTD")).setAsInteger(-1);
            }
        });
    }
    // An earlier pass may have hidden the label and the combo further down.
    Label19->show();
    ComboBox_Standard->show();
    Aktualisiere_Standards();
    if (ComboBox_Standard->currentIndex() < 0) {
        // With no standards for this kind the cascade ends here, and the focus is left where it
        // is.
        if (ComboBox_Standard->count() == 0)
            return;
        ComboBox_Standard->setCurrentIndex(0);
    }
    // Has to be read before the calls below hide controls and move the focus.
    const bool zielTyp = ComboBox_Gebaeudetyp->hasFocus();
    // For kinds other than this one the standard is not asked for: the selected entry is stored at
    // once, and the focus goes to the type, or to the year of construction if the type combo is
    // disabled.
    if (art != QStringLiteral("TOM")) {
        Label19->hide();
        ComboBox_Standard->hide();
        Standard_Verlassen();
        (ComboBox_Gebaeudetyp->isEnabled() ? static_cast<QWidget *>(ComboBox_Gebaeudetyp) : DBEdit13)->setFocus();
    } else if (zielTyp) {
        ComboBox_Standard->setFocus();
    }
}

void TForm_NHK_2000::Standard_Verlassen()
{
    Setze_Text("STANDARD", ComboBox_Standard->currentText());
    // The type list depends on a standard being selected, so it is filled again after the change.
    Aktualisiere_Gebaeudetypen();
}

void TForm_NHK_2000::Gebaeudetyp_Verlassen()
{
    if (!DM_NHK2000 || !Dlg_NHK().isActive())
        return;
    Setze_Text("GEBAEUDETYP", ComboBox_Gebaeudetyp->currentText());
    if (ComboBox_Gebaeudetyp->currentText() == QStringLiteral("eingebaut")) {
        TForm_NHK_Hinweis hinweis(2, this);
        hinweis.exec();
        // This changes the visible text alone; the record still holds the typed value. Giving the
        // focus back makes the combo be left once more, and this handler then stores the new text.
        ComboBox_Gebaeudetyp->setEditText(QStringLiteral("angebaut"));
        ComboBox_Gebaeudetyp->setFocus();
    }
}

// Passes the stored group, kind and type to the picture dialog and takes over its type on OK.
// After a cancel the record and the combo stay as they were.
void TForm_NHK_2000::Bild_Waehlen()
{
    TForm_NHK2000_GebaeudeTyp dialog(m_dienste, this);
    dialog.Nutzungsgruppe = Dlg_Text("NUTZUNGSGRUPPE");
    dialog.Gebaeudeart = Dlg_Text("GEBAEUDEART");
    dialog.Gebaeudetyp_Alt = Dlg_Text("GEBAEUDETYP");
    if (dialog.exec() != static_cast<int>(ModalResult::Ok))
        return;
    Setze_Text("GEBAEUDETYP", dialog.Gebaeudetyp_Neu);
    ComboBox_Gebaeudetyp->setEditText(dialog.Gebaeudetyp_Neu);
    DBEdit13->setFocus();
}

// Lets the equipment form supply the five weights, derives the range from them, and records which
// kind's table was used. Gebaeudeart_Verlassen needs those two IDs later to decide whether to ask
// about a changed kind.
void TForm_NHK_2000::Ausstattung_Waehlen()
{
    if (!Ausstattungsstandard_Formular) {
        nhk2000::Info(
            QStringLiteral("Die Funktion \"Ausstattungsstandard\" ist in dieser Installation nicht verfügbar."));
        return;
    }
    data::Query &n = Dlg_NHK();
    Fehler_Anzeigen([&] {
        // Writes pending input first, so that the equipment form starts from a posted record.
        Post_DataSet(n);
        data::Query &g = DM_Nachschlagelisten_NHK_2000->Query_NUTZUNGSGRUPPE();
        // The remembered kind ID counts only while the group query stands on the stored group;
        // otherwise -1 says that no kind is known.
        int art = g.isActive() && !g.isEmpty()
                          && g.fieldByName(QStringLiteral("BEZ")).asString() == Dlg_Text("NUTZUNGSGRUPPE")
                      ? Auswahl_Gebaeudeart_ID
                      : -1;
        // A table borrowed from another kind earlier takes precedence. With kind 12 selected and 7
        // stored here, the form opens with 7.
        if (Zahl(n, QStringLiteral("ID_OLD_GEBAEUDEART")) > 0)
            art = static_cast<int>(Zahl(n, QStringLiteral("ID_OLD_GEBAEUDEART")));
        // Works in both directions: the form may replace this ID when another table is chosen, and
        // it is read back after the form has closed.
        DM_NHK2000->Gebaeudeart_ID = art;
        std::array<double, 5> gewichte {};
        if (Ausstattungsstandard_Formular(
                this, art, static_cast<int>(Zahl(n, QStringLiteral("ID_GEBAEUDEART_AUSSTSTD"))), gewichte)) {
            Edit_DataSet(n);
            for (int s = 1; s <= 5; ++s)
                n.fieldByName(nhk2000::Gewichtsspalte(s)).setAsFloat(gewichte[s - 1]);
            // The current range goes in along with the weights. A negative result leaves both the
            // combo and the stored range as they are.
            const int bereich = nhk2000::Bereich_aus_Gewichten(gewichte, ComboBox_Ausstattungsstandard->currentIndex());
            if (bereich >= 0) {
                ComboBox_Ausstattungsstandard->setCurrentIndex(bereich);
                n.fieldByName(QStringLiteral("AUSSTATTUNGSSTANDARD")).setAsInteger(bereich);
            }
            n.fieldByName(QStringLiteral("ID_GEBAEUDEART_AUSSTSTD")).setAsInteger(Auswahl_Gebaeudeart_ID);
            // the form may have shown the table of another kind the clerk chose
            const int gezeigt = DM_NHK2000->Gebaeudeart_ID;
            // -1 marks weights from the kind's own table. With kind 12 selected, a form that
            // showed 7 stores 7, and one that showed 12 stores -1.
            n.fieldByName(QStringLiteral("ID_OLD_GEBAEUDEART"))
                .setAsInteger(Auswahl_Gebaeudeart_ID == gezeigt ? -1 : gezeigt);
            Post_DataSet(n);
            ComboBox_Ausstattungsstandard->setFocus();
        }
    });
    Setze_Gewichtungsfelder();
    // The record was posted above, also when the form was cancelled, and the dialog goes on with
    // it in edit mode.
    Fehler_Anzeigen([&] { Edit_DataSet(n); });
}

// Locks all five levels first and then opens those of the chosen range, so nothing of the former
// range stays editable. It ends with a new calculation, which also sets the buttons and value
// fields.
void TForm_NHK_2000::Setze_Gewichtungsfelder()
{
    for (int i = 0; i < 5; ++i) {
        Edit_Gewicht[i]->setEnabled(false);
        Edit_Summe[i]->setEnabled(false);
        Button_Stufe[i]->setEnabled(false);
        QFont f = Button_Stufe[i]->font();
        f.setBold(false);
        Button_Stufe[i]->setFont(f);
        m_imBereich[i] = false;
    }
    const int bereich = ComboBox_Ausstattungsstandard->currentIndex();
    for (int s : nhk2000::Stufen_des_Bereichs(bereich)) {
        // Only the weight is opened here. Pruefe_Stufen enables the button and the value field
        // once the weight is above zero.
        Edit_Gewicht[s - 1]->setEnabled(true);
        QFont f = Button_Stufe[s - 1]->font();
        f.setBold(true);
        Button_Stufe[s - 1]->setFont(f);
        m_imBereich[s - 1] = true;
    }
    // For ranges 0 to 4, an empty weight of the first level is preset with 100, so a new record
    // can be calculated without typing. A stored 0 is not null and is kept. The index check comes
    // first because constFirst needs a list that isn't empty.
    if (bereich >= 0 && bereich <= 4 && !m_nurLesen && DM_NHK2000 && Dlg_NHK().isActive() && !Dlg_NHK().isEmpty()) {
        const int s = nhk2000::Stufen_des_Bereichs(bereich).constFirst();
        data::Field &g = Dlg_NHK().fieldByName(nhk2000::Gewichtsspalte(s));
        if (g.isNull())
            Fehler_Anzeigen([&] {
                Edit_DataSet(Dlg_NHK());
                g.setAsFloat(100.0);
            });
    }
    Berechne_Gewichtung();
}

// Opens or locks the button and value of each level in the range according to its weight. Levels
// outside the range keep the lock from Setze_Gewichtungsfelder.
void TForm_NHK_2000::Pruefe_Stufen()
{
    data::Query &n = Dlg_NHK();
    if (!m_nurLesen)
        Edit_DataSet(n);
    for (int i = 0; i < 5; ++i) {
        if (!m_imBereich[i])
            continue;
        // The small limit instead of an exact zero keeps a floating-point remainder from opening a
        // level.
        const bool leer = Zahl(n, nhk2000::Gewichtsspalte(i + 1)) < 0.001;
        Button_Stufe[i]->setEnabled(!leer);
        Edit_Summe[i]->setEnabled(!leer);
        // A level without weight must not keep an old value. Testing for a value above 0 avoids
        // writing a zero again at each calculation.
        if (leer && !m_nurLesen && Zahl(n, nhk2000::Summenspalte(i + 1)) > 0)
            n.fieldByName(nhk2000::Summenspalte(i + 1)).setAsFloat(0.0);
    }
}

// Reads weights and values from the record, not from the edits, and shows the weight check, the
// exact NHK and the result. It returns quietly while no record is open, since the edits can
// trigger it at any time.
void TForm_NHK_2000::Berechne_Gewichtung()
{
    if (!DM_NHK2000 || !Dlg_NHK().isActive() || Dlg_NHK().isEmpty())
        return;
    Fehler_Anzeigen([this] {
        // Must run first, because the enabled state of the buttons serves below as the sign that a
        // level takes part. With weight 0 in level 3 its button is off, and level 3 is left out.
        Pruefe_Stufen();
        data::Query &n = Dlg_NHK();
        std::array<nhk2000::Stufenanteil, 5> anteile {};
        for (int i = 0; i < 5; ++i)
            anteile[i] = {Button_Stufe[i]->isEnabled(), Zahl(n, nhk2000::Gewichtsspalte(i + 1)),
                          Zahl(n, nhk2000::Summenspalte(i + 1))};
        const nhk2000::Gewichtung g = nhk2000::Berechne_Gewichtung(anteile);
        Label24->setText(nhk2000::Gewichtungstext(g.summe));
        Panel3->setText(qz::text::formatFixed(g.nhk, 2, true));
        NHK_Ergebnis = g.ergebnis;
        // Replaces whatever was typed here, so a figure entered by hand lasts until the next
        // calculation.
        CurrencyEdit1->setText(qz::text::formatFixed(g.ergebnis, 2, true));
    });
}

// Opens the modifications dialog for one level, which gets that level through
// DM_NHK2000->Standard_ID. The weighted result is calculated again after OK, and then the focus
// moves on.
void TForm_NHK_2000::Stufe_Ermitteln(int stufe)
{
    bool ok = false;
    Fehler_Anzeigen([&] {
        Post_DataSet(Dlg_NHK());
        TForm_NHK2000_Modifizierungen dialog(m_dienste, this);
        dialog.setWindowTitle(QStringLiteral("Modifizierungen zum Grundwert NHK 2000"));
        dialog.Bruttorauminhalt = Bruttorauminhalt;
        dialog.AWM_Art = m_kontext.AWM_Art;
        // A base value can be looked up only for levels that the table holds for this kind;
        // Aktualisiere_Standards collected them.
        dialog.Button_Grundwert->setEnabled(Stufe_Tabelliert[stufe - 1]);
        DM_NHK2000->Standard_ID = stufe;
        Edit_DataSet(Dlg_NHK());
        ok = dialog.exec() == static_cast<int>(ModalResult::Ok);
        // The modifications dialog may have posted the record, so edit mode is set again before
        // the main dialog goes on.
        Edit_DataSet(Dlg_NHK());
    });
    if (ok)
        Berechne_Gewichtung();
    // the focus: the level's NHK edit or a weight of a higher level, else OK
    QWidget *ziel = Edit_Summe[stufe - 1]->isEnabled() ? Edit_Summe[stufe - 1] : nullptr;
    // For level 3 this tries indexes 1 and 0, thus levels 2 and 1. For level 1 the loop doesn't
    // run and the focus goes to OK.
    for (int i = stufe - 2; !ziel && i >= 0; --i)
        if (Edit_Gewicht[i]->isEnabled())
            ziel = Edit_Gewicht[i];
    (ziel ? ziel : static_cast<QWidget *>(Button_OK))->setFocus();
}

// Every way out passes through here. OK saves first, and a failed save keeps the dialog open.
// After that, pending changes are dropped and the lookups closed before the base class ends the
// dialog.
void TForm_NHK_2000::done(int r)
{
    // A second call, such as a late TimerClose after the dialog was already closed, must not touch
    // the record or the lookups again.
    if (m_geschlossen)
        return;
    if (r == static_cast<int>(ModalResult::Ok) && !m_nurLesen && DM_NHK2000 && Dlg_NHK().isActive()
        && !Dlg_NHK().isEmpty()) {
        bool gespeichert = false;
        Fehler_Anzeigen([&] {
            data::Query &n = Dlg_NHK();
            Edit_DataSet(n);
            // Weights outside the chosen range are set to NULL, so percentages from an earlier
            // range don't stay in the saved record.
            for (int i = 0; i < 5; ++i)
                if (!Edit_Gewicht[i]->isEnabled())
                    n.fieldByName(nhk2000::Gewichtsspalte(i + 1)).clear();
            Post_DataSet(n);
            double wert = 0;
            // Takes over a figure typed by hand. If the text isn't a number, the calculated result
            // stays.
            if (qz::text::strToFloatGrouped(CurrencyEdit1->text(), wert))
                NHK_Ergebnis = wert;
            // Set as the last step, so an error anywhere before it leaves the flag false and the
            // input on screen.
            gespeichert = true;
        });
        if (!gespeichert)
            return;
    }
    m_geschlossen = true;
    if (DM_NHK2000) {
        // After a successful OK the record is posted and this doesn't apply. On other ways out it
        // drops the changes since the last post; what Ausstattung_Waehlen or Stufe_Ermitteln has
        // posted is not taken back by it.
        if (Dlg_NHK().isActive() && Dlg_NHK().isEditing())
            Dlg_NHK().cancel();
        DM_NHK2000->Close_NHK2000_Lookups();
    }
    TForm_StdDlg::done(r);
}

// --- building type by picture --------------------------------------------------------------------------------

TForm_NHK2000_GebaeudeTyp::TForm_NHK2000_GebaeudeTyp(qz::Dienste &dienste, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_dienste(dienste)
{
    setObjectName(QStringLiteral("Form_NHK2000_GebaeudeTyp"));
    setWindowTitle(QStringLiteral("Gebäudetyp"));
    auto *flaeche = new QWidget(this);
    auto *raster = new QGridLayout(flaeche);
    for (int i = 0; i < 12; ++i) {
        m_panels[i] = new QFrame(flaeche);
        // The number at the end, counted from 1, is read back by eventFilter, so this name and the
        // one of the picture must keep their form.
        m_panels[i]->setObjectName(QStringLiteral("Panel_Pic%1").arg(i + 1));
        m_panels[i]->setAutoFillBackground(true);
        auto *l = new QVBoxLayout(m_panels[i]);
        m_bilder[i] = new QLabel(m_panels[i]);
        m_bilder[i]->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        m_bilder[i]->setFixedSize(140, 90);
        m_bilder[i]->setScaledContents(true);
        m_texte[i] = new QLabel(m_panels[i]);
        m_texte[i]->setAlignment(Qt::AlignLeft);
        l->addWidget(m_bilder[i]);
        l->addWidget(m_texte[i]);
        // The text label needs no filter of its own: a plain-text QLabel ignores mouse presses,
        // which then reach the panel.
        for (QWidget *w : {static_cast<QWidget *>(m_panels[i]), static_cast<QWidget *>(m_bilder[i])})
            w->installEventFilter(this);
        // Four panels to a row: index 6 lands in row 1, column 2, counted from 0.
        raster->addWidget(m_panels[i], i / 4, i % 4);
        m_panels[i]->hide();
    }
    Hauptlayout->insertWidget(0, flaeche, 1);
}

// Loads the types of the given kind into the panels and marks the stored one. The caller must set
// Nutzungsgruppe, Gebaeudeart and Gebaeudetyp_Alt before exec.
void TForm_NHK2000_GebaeudeTyp::FormShow()
{
    TForm_StdDlg::FormShow();
    for (int i = 0; i < 12; ++i) {
        m_bilder[i]->clear();
        m_panels[i]->hide();
    }
    if (Nutzungsgruppe.isEmpty() || Gebaeudeart.isEmpty() || !DM_NHK2000) {
        nhk2000::Info(QStringLiteral("Zur Auswahl des Gebäudetyps ist die Eingabe der \"Nutzungsgruppe\", der "
                                     "\"Gebäudeart\" und des \"Standards\" erforderlich. Bitte überprüfen Sie diese "
                                     "Eingaben."));
        // Rejects from the event loop, after this show handler has returned.
        QTimer::singleShot(0, this, [this] { reject(); });
        return;
    }
    Auswahl_Nr = 0;
    Fehler_Anzeigen([this] {
        std::unique_ptr<data::Query> q = m_dienste.Datenbank.Create_IBQuery();
        q->sql().setText(QStringLiteral(
            "SELECT DISTINCT L.BILD, T.BEZ FROM N_NHK2000_LISTE L, N_NHK2000_GEBAEUDETYP T, N_NHK2000_GEBAEUDEART A, "
            "N_NHK2000_NUTZUNGSGRUPPE O WHERE T.ID = L.ID_GEBAEUDETYP AND A.ID = L.ID_GEBAEUDEART AND O.ID = "
            "A.ID_NUTZUNGSGRUPPE AND O.BEZ = :NUTZ AND O.ART = :MODELL AND A.BEZ = :ART ORDER BY T.BEZ"));
        q->paramByName(QStringLiteral("NUTZ")).setValue(Nutzungsgruppe);
        q->paramByName(QStringLiteral("MODELL")).setValue(DM_NHK2000->Basistabelle);
        q->paramByName(QStringLiteral("ART")).setValue(Gebaeudeart);
        q->open();
        QString ordner = DM_NHK2000->Bildpfad;
        // An empty folder stays empty; adding a slash to it would make the file names point to the
        // root directory.
        if (!ordner.isEmpty() && !ordner.endsWith(QLatin1Char('\\')) && !ordner.endsWith(QLatin1Char('/')))
            ordner += QLatin1Char('/');
        int i = 0;
        // Stops at twelve types because there are twelve panels; further ones in the name order
        // are not offered.
        for (q->first(); !q->eof() && i < 12; q->next(), ++i) {
            const QString name = q->fieldByName(QStringLiteral("BEZ")).asString();
            // Directory and last suffix of the stored name are replaced, so a\b.c.bmp on Windows
            // becomes b.c.WMF in the picture folder.
            const QString datei = ordner
                                  + QFileInfo(q->fieldByName(QStringLiteral("BILD")).asString()).completeBaseName()
                                  + QStringLiteral(".WMF");
            QPixmap bild;
            // A missing or unreadable picture leaves the image empty, but the panel still appears
            // with its text and can be chosen.
            if (QFileInfo::exists(datei) && bild.load(datei))
                m_bilder[i]->setPixmap(bild);
            m_texte[i]->setText(name.size() > 38 ? name.left(40) + QStringLiteral("...") : name);
            // The tooltip also carries data: Markiere_Bild reads the full type name from the
            // panel's tooltip, since the visible text may be shortened.
            for (QWidget *w : {static_cast<QWidget *>(m_panels[i]), static_cast<QWidget *>(m_bilder[i]),
                               static_cast<QWidget *>(m_texte[i])})
                w->setToolTip(name);
            m_panels[i]->show();
            if (name == Gebaeudetyp_Alt)
                Auswahl_Nr = i + 1;
        }
    });
    // Without a match the first picture is marked, so pressing OK at once returns the first type.
    Markiere_Bild(Auswahl_Nr >= 1 && Auswahl_Nr <= 12 ? Auswahl_Nr : 1);
}

// Takes a number from 1 to 12 and doesn't check it. The number and Gebaeudetyp_Neu are set
// together, so the marked panel and the returned name agree.
void TForm_NHK2000_GebaeudeTyp::Markiere_Bild(int nr)
{
    Auswahl_Nr = nr;
    Gebaeudetyp_Neu = m_panels[nr - 1]->toolTip();
    for (int i = 0; i < 12; ++i) {
        QPalette p = m_panels[i]->palette();
        const bool an = i == nr - 1;
        // Window is the role that a panel with autoFillBackground paints; unmarked panels get the
        // dialog's button colour back.
        p.setColor(QPalette::Window, an ? QColor(0xA6, 0xCA, 0xF0) : palette().color(QPalette::Button));
        p.setColor(QPalette::WindowText, an ? Qt::blue : Qt::black);
        m_panels[i]->setPalette(p);
        m_texte[i]->setPalette(p);
    }
}

bool TForm_NHK2000_GebaeudeTyp::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
        // the number from the component name: Panel_Pic1-12, Image1-12
        const QString name = o->objectName();
        bool zahl = false;
        // Skips the 9 characters of Panel_Pic or the 5 of Image, so Image12 gives 12. Names
        // without a valid number fall through to the base class.
        const int nr = name.mid(name.startsWith(QStringLiteral("Panel_Pic")) ? 9 : 5).toInt(&zahl);
        if (zahl && nr >= 1 && nr <= 12) {
            Markiere_Bild(nr);
            // A double click marks the panel and then accepts it, just like a click followed by
            // OK.
            if (e->type() == QEvent::MouseButtonDblClick)
                done(static_cast<int>(ModalResult::Ok));
            return true;
        }
    }
    return TForm_StdDlg::eventFilter(o, e);
}

// --- building kinds with equipment descriptions ----------------------------------------------------------

TForm_NHK2000_Nutzungsgruppe::TForm_NHK2000_Nutzungsgruppe(qz::Dienste &dienste, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_dienste(dienste)
{
    setObjectName(QStringLiteral("Form_NHK2000_Nutzungsgruppe"));
    setWindowTitle(QStringLiteral("Nutzungsgruppen"));
    auto *flaeche = new QWidget(this);
    auto *layout = new QVBoxLayout(flaeche);
    auto *hinweis = new QPlainTextEdit(flaeche);
    hinweis->setReadOnly(true);
    hinweis->setMaximumHeight(70);
    hinweis->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #ffffe1; }"));
    hinweis->setPlainText(QStringLiteral(
        "Zu der von Ihnen gewählten Gebäudeart ist derzeit noch keine Tabelle zur Ermittlung des "
        "Ausstattungsstandards hinterlegt. Sie können alternativ aus nachfolgender Liste eine "
        "Ausstattungsstandardtabelle auswählen, oder nach Abbruch den Ausstattungsstandard mittels Pull-Down-Menü "
        "auswählen."));
    layout->addWidget(hinweis);
    auto *gruppe = new QGroupBox(QStringLiteral("Selektion nach Nutzungsgruppen"), flaeche);
    m_gruppen = gruppe;
    // A layout created with the group box as parent becomes its layout; FormShow fetches it from
    // there to add the buttons.
    new QGridLayout(gruppe);
    m_knoepfe = new QButtonGroup(this);
    layout->addWidget(gruppe);
    auto *navigator = new data::DBNavigator(flaeche);
    navigator->browseOnly();
    m_grid = new data::DBTableView(flaeche);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(navigator);
    layout->addWidget(m_grid, 1);
    Hauptlayout->insertWidget(0, flaeche, 1);
    m_arten = m_dienste.Datenbank.Create_IBQuery();
    // The join leaves out kinds without equipment descriptions, and DISTINCT reduces their many
    // description rows to one row for each kind.
    m_arten->sql().setText(
        QStringLiteral("SELECT DISTINCT N.ID, N.BEZ FROM N_NHK2000_GEBAEUDEART N, N_NHK2000_AUSSTATTUNGEN A WHERE "
                       "N.ID_NUTZUNGSGRUPPE=:ID AND A.ID_GEBAEUDEART=N.ID ORDER BY N.BEZ"));
    m_quelle = std::make_unique<data::DataSource>(m_arten.get());
    m_grid->setDataSource(m_quelle.get());
    navigator->setDataSource(m_quelle.get());
    connect(m_knoepfe, &QButtonGroup::idClicked, this, [this](int i) { Gruppe_Gewaehlt(i); });
    resize(520, 480);
}

TForm_NHK2000_Nutzungsgruppe::~TForm_NHK2000_Nutzungsgruppe()
{
    // The grid is a child widget and is destroyed by the base class after the members, so it has
    // to let go of m_quelle before that is deleted.
    m_grid->setDataSource(nullptr);
}

// Builds one radio button for each usage group of the current base table that has a kind with
// equipment descriptions, then opens the list of the preselected group.
void TForm_NHK2000_Nutzungsgruppe::FormShow()
{
    TForm_StdDlg::FormShow();
    if (!DM_NHK2000)
        return;
    Fehler_Anzeigen([this] {
        std::unique_ptr<data::Query> q = m_dienste.Datenbank.Create_IBQuery();
        q->sql().setText(QStringLiteral(
            "SELECT DISTINCT O.ID, O.BEZ FROM N_NHK2000_NUTZUNGSGRUPPE O, N_NHK2000_GEBAEUDEART N, "
            "N_NHK2000_AUSSTATTUNGEN A WHERE O.ART=:ART AND N.ID_NUTZUNGSGRUPPE=O.ID AND A.ID_GEBAEUDEART=N.ID "
            "ORDER BY O.BEZ"));
        q->paramByName(QStringLiteral("ART")).setValue(DM_NHK2000->Basistabelle);
        q->open();
        auto *raster = static_cast<QGridLayout *>(m_gruppen->layout());
        Gruppen_IDs.clear();
        QString vorher;
        for (q->first(); !q->eof(); q->next()) {
            const QString name = q->fieldByName(QStringLiteral("BEZ")).asString();
            if (!Gruppen_IDs.isEmpty() && name == vorher)
                continue; // consecutive equal names once
            vorher = name;
            // The button ID equals the position in Gruppen_IDs, so Gruppe_Gewaehlt can use it
            // directly as an index.
            const int i = int(Gruppen_IDs.size());
            auto *knopf = new QRadioButton(name, m_gruppen);
            m_knoepfe->addButton(knopf, i);
            raster->addWidget(knopf, i % 15, i / 15); // a new column after every 15 entries
            Gruppen_IDs << q->fieldByName(QStringLiteral("ID")).asInteger();
        }
    });
    if (Gruppen_IDs.isEmpty())
        return;
    // Before the dialog runs, Gebaeudeart_Ergebnis is looked up among the group IDs; done later
    // puts a kind ID into it. indexOf gives -1 for an unknown ID, and max turns that into the
    // first group.
    const int vorwahl = std::max(0, int(Gruppen_IDs.indexOf(Gebaeudeart_Ergebnis)));
    m_knoepfe->button(vorwahl)->setChecked(true);
    // setChecked doesn't emit idClicked, so the kinds of the preselected group are loaded by a
    // direct call.
    Gruppe_Gewaehlt(vorwahl);
}

void TForm_NHK2000_Nutzungsgruppe::Gruppe_Gewaehlt(int index)
{
    if (!m_arten || index < 0 || index >= Gruppen_IDs.size())
        return;
    Fehler_Anzeigen([&] {
        // The query is closed before the new group ID is set and opened again, since the parameter
        // takes effect on opening.
        m_arten->close();
        m_arten->paramByName(QStringLiteral("ID")).setValue(Gruppen_IDs.at(index));
        m_arten->open();
        m_grid->setColumnLayout({{QStringLiteral("BEZ"), 420, QStringLiteral("Gebäudeart")}});
    });
}

void TForm_NHK2000_Nutzungsgruppe::done(int r)
{
    const bool ok = r == static_cast<int>(ModalResult::Ok);
    // Has to be read before the query is closed below. -1 stands for a cancel or for a list
    // without a row.
    Gebaeudeart_Ergebnis = ok && m_arten && m_arten->isActive() && !m_arten->isEmpty()
                               ? m_arten->fieldByName(QStringLiteral("ID")).asInteger()
                               : -1;
    if (m_arten)
        m_arten->close();
    TForm_StdDlg::done(r);
}

// --- fixed hints -----------------------------------------------------------------------------------------

QStringList TForm_NHK_Hinweis::Text(int hinweis)
{
    // Gebaeudeart_Verlassen uses the numbers 1, 3 and 4, Gebaeudetyp_Verlassen uses 2. An unknown
    // number gives an empty list and thus an empty hint.
    switch (hinweis) {
    case 1:
        // This is advice to the user. Gebaeudeart_Verlassen changes neither the group nor a value,
        // so a base value of 300 has to be entered as 270 by hand.
        return {QStringLiteral("Für die ausgewählte Gebäudeart: 1-2 geschossige Anbauten "),
                QStringLiteral("liegen keine speziellen Tabellenwerte nach Tarnholt vor. "),
                QStringLiteral("Zur Bestimmung der NHK'2000 für den Anbau wählen Sie in der "),
                QStringLiteral("Nutzungsgruppe: Ein- und Zweifamilienwohnhäuser die "),
                QStringLiteral("Gebäudeart des Hauptgebäudes aus und reduzieren den für das "),
                QStringLiteral("Hauptgebäude angegebenen Grundwert NHK '2000 um 10%."),
                QStringLiteral("Die Auswahl der Nutzungsgruppe sollten Sie deshalb auf "),
                QStringLiteral("\"Ein- und Zweifamilienwohnhäuser\" ändern!")};
    case 2:
        // The change announced in this text is made by Gebaeudetyp_Verlassen once the hint is
        // closed, so the two must stay in step.
        return {QStringLiteral("Bei eingebauten Schwimmhallen sind (nur) für den Gebäudeteil, "),
                QStringLiteral("in dem das Schwimmbad eingebaut ist, die NHK für angebaute "),
                QStringLiteral("Schwimmhallen anzusetzen. "),
                QString(),
                QStringLiteral("Die Auswahl des Gebäudetyps wird deshalb automatisch auf "),
                QStringLiteral("\"angebaut\" geändert!"),
                QString(),
                QStringLiteral("Überprüfen Sie ggf. Ihre Eingabe des BRI!")};
    case 3:
        return {QStringLiteral("Für die ausgewählte Gebäudeart: Bauernhöfe/Bauernhäuser "),
                QStringLiteral("(Gesamtanlage) liegen keine speziellen Tabellenwerte nach "),
                QStringLiteral("Tarnholt vor. Zur Bestimmung der NHK'2000 wechseln Sie "),
                QStringLiteral("deshalb in die Nutzungsgruppe: Ein- und Zweifamilienwohn-"),
                QStringLiteral("häuser und wählen eine dem Bewertungsobjekt entsprechen-"),
                QStringLiteral("de Gebäudeart aus."),
                QString(),
                QStringLiteral("Beachten Sie bitte, daß den Bauernhöfen/Bauernhäusern "),
                QStringLiteral("eine gegenüber den Ein- und Zweifamilienwohnhäusern "),
                QStringLiteral("niedrigere Gesamtnutzungsdauer zugeordnet ist.")};
    case 4:
        return {QStringLiteral("Bei (Teil-)Unterkellerung: Kelleranteil 175 €/m³ BRI."),
                QString(),
                QStringLiteral("Besonders zu bewerten:"),
                QStringLiteral("- Kragdach über Zapfinsel"),
                QStringLiteral("- Erdtanks, Tanksäulen mit Sockel"),
                QStringLiteral("- Reparaturgruben und Hebebühnen")};
    }
    return {};
}

TForm_NHK_Hinweis::TForm_NHK_Hinweis(int hinweis, QWidget *owner)
    : TForm_StdDlg(owner)
{
    setObjectName(QStringLiteral("Form_NHK_Hinweis"));
    setWindowTitle(QStringLiteral("Hinweis"));
    auto *text = new QLabel(Text(hinweis).join(QLatin1Char('\n')), this);
    text->setMargin(8);
    Hauptlayout->insertWidget(0, text, 1);
    // A hint has nothing to cancel and no help page of its own, so just the OK button remains.
    Button_Cancel->hide();
    BitBtn_Std_Help->hide();
}

namespace qz::nhk2000 {

// Runs the dialog modally and returns true on OK. After a cancel, or when the dialog closes itself
// because tables or entries are missing, it returns false and leaves ergebnis untouched.
bool NHK2000_Ermitteln(QWidget *besitzer, Dienste &dienste, const NHK2000_Kontext &kontext, double &ergebnis)
{
    TForm_NHK_2000 dialog(dienste, besitzer, kontext);
    if (dialog.exec() != static_cast<int>(ModalResult::Ok))
        return false;
    // By now done has replaced the calculated figure with the one in the result field, if that
    // could be read as a number.
    ergebnis = dialog.NHK_Ergebnis;
    return true;
}

} // namespace qz::nhk2000
