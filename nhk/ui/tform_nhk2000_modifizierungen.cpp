/*
 * Collects the factors that turn the base value of one standard level into its modified NHK 2000
 * value, and writes that value to the building's record on OK. The edits are tied to fields of the
 * modification record, and the calculation reads those fields, not the widgets. FormShow has to
 * come first: it opens the record and settles which object-size factor applies. Later changes by
 * edit, radio button or sub-dialog lead to Berechne_Modifizierten_Wert, which refreshes the
 * regional page and recomputes WERT. Sub-dialogs start only after the record has been posted. done
 * copies WERT into the column of the current level and closes the record.
 */
#include "nhk/ui/tform_nhk2000_modifizierungen.h"

#include "core/db_utils.h"
#include "core/dienste.h"
#include "nhk/nhk2000_rechnung.h"
#include "nhk/tdm_nachschlagelisten_nhk_2000.h"
#include "nhk/tdm_nhk2000.h"
#include "nhk/ui/nhk2000_ui_hilfen.h"
#include "nhk/ui/tform_nhk2000_faktoren.h"
#include "nhk/ui/tform_nhk2000_grundwert.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace qz;
using qz::nhk2000::Zahl;

namespace {

// Dereferences DM_NHK2000 unchecked, so callers test the pointer first; the `!DM_NHK2000 ||`
// guards below must stay in front of the call.
data::Query &Modif_M()
{
    return DM_NHK2000->IBQuery_NHK2000_MODIFIZIER();
}

// The building's own record: source of the usage group, kind, type and year, and target of the
// final value in done. Needs a non-null DM_NHK2000 as well.
data::Query &Modif_NHK()
{
    return DM_NHK2000->IBQuery_NHK_2000();
}

// Yields an empty string when the query is closed or has no row, so labels and lookup keys go
// blank instead of a field being read without a record.
QString Modif_Text(const char *feld)
{
    data::Query &n = Modif_NHK();
    return n.isActive() && !n.isEmpty() ? n.fieldByName(QString::fromLatin1(feld)).asString() : QString();
}

// The zero warnings of the factor edits by the field they show.
struct Modif_Faktor {
    const char *feld;
    nhk2000::Faktorfeld art;
};
// faktoredit searches this table by field name. A factor edit whose field is missing here gets no
// leave handler, so typing in it would neither warn about zero nor recalculate WERT.
const Modif_Faktor kModifFaktoren[] = {
    {"W_FAKTOR", nhk2000::Faktorfeld::Objekt_Wohnung},
    {"W_BRI_FAKTOR", nhk2000::Faktorfeld::Objekt_Rauminhalt},
    {"W_TAB_FAKTOR", nhk2000::Faktorfeld::Objekt_Tabelle},
    {"GF_FAKTOR", nhk2000::Faktorfeld::Geschosshoehe},
    {"S_FAKTOR", nhk2000::Faktorfeld::Sonstige},
    {"LANDKREIS_FAKTOR", nhk2000::Faktorfeld::Landkreis},
    {"BNDL_FAKTOR", nhk2000::Faktorfeld::Bundesland},
    {"GEM_FAKTOR", nhk2000::Faktorfeld::Gemeinde},
    {"INDIVIDUELL_FAKTOR", nhk2000::Faktorfeld::Individuell},
};

} // namespace

// Only builds and connects the widgets; record values arrive in FormShow. Grid rows, radio ids and
// object names set here are relied on by the handlers, so they are more than cosmetic.
TForm_NHK2000_Modifizierungen::TForm_NHK2000_Modifizierungen(qz::Dienste &dienste, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_dienste(dienste)
{
    setObjectName(QStringLiteral("Form_NHK2000_Modifizierungen"));
    setWindowTitle(QStringLiteral("Modifizierungen zum Grundwert NHK 2000"));
    setProperty("HelpContext", 102900);
    auto *flaeche = new QWidget(this);
    auto *layout = new QVBoxLayout(flaeche);
    // Null when the data module does not exist. The form can still be built then, and FormShow and
    // the handlers return early.
    data::DataSource *ds = DM_NHK2000 ? DM_NHK2000->DS_NHK2000_MODIFIZIER : nullptr;

    auto *daten = new QGroupBox(QStringLiteral("Gebäudedaten"), flaeche);
    auto *datenForm = new QFormLayout(daten);
    Label_Nutzungsgruppe = new QLabel(daten);
    Label_Gebaeudeart = new QLabel(daten);
    Label_Gebaeudetyp = new QLabel(daten);
    Label_Baujahr = new QLabel(daten);
    datenForm->addRow(QStringLiteral("Nutzungsgruppe:"), Label_Nutzungsgruppe);
    datenForm->addRow(QStringLiteral("Gebäudeart:"), Label_Gebaeudeart);
    datenForm->addRow(QStringLiteral("Gebäudetyp:"), Label_Gebaeudetyp);
    datenForm->addRow(QStringLiteral("Baujahr:"), Label_Baujahr);
    layout->addWidget(daten);

    auto *faktoren = new QGridLayout;
    int zeile = 0;
    // Captures zeile by reference, so each call moves on one grid row: the base value takes row 0.
    // The object-size row places a layout instead of one edit and therefore has to advance zeile
    // itself; it takes row 1, and the next two calls take 2 and 3.
    const auto knopfzeile = [&](QPushButton *knopf, QLineEdit *edit, QLabel *einheit = nullptr) {
        faktoren->addWidget(knopf, zeile, 0);
        faktoren->addWidget(edit, zeile, 1);
        if (einheit)
            faktoren->addWidget(einheit, zeile, 2);
        ++zeile;
    };
    // The handler copies the table entry f, because it runs long after the loop variable is gone;
    // the copied feld pointer stays valid since it points to a string literal. The enum travels as
    // an int to match Faktor_Verlassen, which casts it back.
    const auto faktoredit = [&](const char *feld) {
        std::function<void()> verlassen;
        for (const Modif_Faktor &f : kModifFaktoren)
            if (qstrcmp(f.feld, feld) == 0)
                verlassen = [this, f] { Faktor_Verlassen(QString::fromLatin1(f.feld), static_cast<int>(f.art)); };
        return nhk2000::Feldedit(flaeche, ds, QString::fromLatin1(feld), false, verlassen);
    };
    Button_Grundwert = new QPushButton(QStringLiteral("Ermittlung des modifizierten &Grundwerts"), flaeche);
    // Not built with faktoredit: the base value has no entry in the factor table, so its handler
    // recalculates directly, without a zero warning.
    Edit_GRUNDWERT =
        nhk2000::Feldedit(flaeche, ds, QStringLiteral("GRUNDWERT"), false, [this] { Berechne_Modifizierten_Wert(); });
    Label_Einheit_Grundwert = new QLabel(flaeche);
    knopfzeile(Button_Grundwert, Edit_GRUNDWERT, Label_Einheit_Grundwert);
    Button_Objekt = new QPushButton(QStringLiteral("&Wohnungsgröße"), flaeche);
    Edit_W_FAKTOR = faktoredit("W_FAKTOR");
    Edit_W_BRI_FAKTOR = faktoredit("W_BRI_FAKTOR");
    Edit_W_TAB_FAKTOR = faktoredit("W_TAB_FAKTOR");
    // The three object-size edits share one grid cell; Setze_Objektart shows the one that fits the
    // current kind.
    auto *objekt = new QHBoxLayout;
    objekt->addWidget(Edit_W_FAKTOR);
    objekt->addWidget(Edit_W_BRI_FAKTOR);
    objekt->addWidget(Edit_W_TAB_FAKTOR);
    faktoren->addWidget(Button_Objekt, zeile, 0);
    faktoren->addLayout(objekt, zeile++, 1);
    Button_Geschoss = new QPushButton(QStringLiteral("Geschoss&höhe"), flaeche);
    Button_Geschoss->setEnabled(false);
    Edit_GF_FAKTOR = faktoredit("GF_FAKTOR");
    knopfzeile(Button_Geschoss, Edit_GF_FAKTOR);
    Button_Sonstige = new QPushButton(QStringLiteral("Sonsti&ge"), flaeche);
    Edit_S_FAKTOR = faktoredit("S_FAKTOR");
    knopfzeile(Button_Sonstige, Edit_S_FAKTOR);
    layout->addLayout(faktoren);

    auto *regional = new QGroupBox(QStringLiteral("Regionalisierung"), flaeche);
    auto *regionalLayout = new QVBoxLayout(regional);
    auto *radios = new QHBoxLayout;
    m_regional = new QButtonGroup(this);
    Radio_Bundesland = new QRadioButton(QStringLiteral("Bundesland/Gemeindegröße"), regional);
    Radio_Keine = new QRadioButton(QStringLiteral("keine Regionalisierung"), regional);
    Radio_Landkreis = new QRadioButton(QStringLiteral("Landkreis/kreisfreie Städte"), regional);
    Radio_Individuell = new QRadioButton(QStringLiteral("individuelle Regionalisierung"), regional);
    // The ids are the values stored in BNDL_RF: 0 district, 1 federal state and municipality, 2
    // none, 3 individual. They differ from the display order and must not be renumbered, because a
    // click writes the id straight into the record.
    m_regional->addButton(Radio_Bundesland, 1);
    m_regional->addButton(Radio_Keine, 2);
    m_regional->addButton(Radio_Landkreis, 0);
    m_regional->addButton(Radio_Individuell, 3);
    for (QRadioButton *r : {Radio_Bundesland, Radio_Keine, Radio_Landkreis, Radio_Individuell})
        radios->addWidget(r);
    regionalLayout->addLayout(radios);
    // The pages are created as children of the tab widget but not added as tabs here;
    // Zeige_Regionalisierung adds the one that matches BNDL_RF.
    PageControl_Regional = new QTabWidget(regional);
    // page 0 federal state and municipality, 1 district, 2 individual
    for (QWidget *&s : m_seiten)
        s = new QWidget(PageControl_Regional);
    auto *bl = new QGridLayout(m_seiten[0]);
    Button1 = new QPushButton(QStringLiteral("&Bundesland"), m_seiten[0]);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("&Gemeindegröße"), m_seiten[0]);
    Button2->setObjectName(QStringLiteral("Button2"));
    Edit_BNDL_FAKTOR = faktoredit("BNDL_FAKTOR");
    Edit_GEM_FAKTOR = faktoredit("GEM_FAKTOR");
    bl->addWidget(Button1, 0, 0);
    bl->addWidget(Edit_BNDL_FAKTOR, 0, 1);
    bl->addWidget(Button2, 1, 0);
    bl->addWidget(Edit_GEM_FAKTOR, 1, 1);
    auto *lk = new QGridLayout(m_seiten[1]);
    Button10 = new QPushButton(QStringLiteral("Land&kreis/kreisfreie Stadt"), m_seiten[1]);
    Button10->setObjectName(QStringLiteral("Button10"));
    Edit_LANDKREIS_FAKTOR = faktoredit("LANDKREIS_FAKTOR");
    lk->addWidget(Button10, 0, 0);
    lk->addWidget(Edit_LANDKREIS_FAKTOR, 0, 1);
    auto *ind = new QFormLayout(m_seiten[2]);
    Edit_INDIVIDUELL_BEZ = nhk2000::Feldedit(m_seiten[2], ds, QStringLiteral("INDIVIDUELL_BEZ"));
    Edit_INDIVIDUELL_FAKTOR = faktoredit("INDIVIDUELL_FAKTOR");
    ind->addRow(QStringLiteral("Erläuterung zum individuellen Regionalfaktor"), Edit_INDIVIDUELL_BEZ);
    ind->addRow(QStringLiteral("Faktor"), Edit_INDIVIDUELL_FAKTOR);
    regionalLayout->addWidget(PageControl_Regional);
    layout->addWidget(regional);

    auto *wert = new QHBoxLayout;
    Label_Wert = new QLabel(flaeche);
    Edit_WERT = nhk2000::Feldedit(flaeche, ds, QStringLiteral("WERT"), true);
    Label_Einheit_Wert = new QLabel(flaeche);
    wert->addWidget(Label_Wert);
    wert->addWidget(Edit_WERT);
    wert->addWidget(Label_Einheit_Wert);
    layout->addLayout(wert);
    Hauptlayout->insertWidget(0, flaeche, 1);

    connect(Button_Grundwert, &QPushButton::clicked, this, [this] { Grundwert_Oeffnen(); });
    connect(Button_Objekt, &QPushButton::clicked, this, [this] { Objektgroesse_Oeffnen(); });
    connect(Button_Sonstige, &QPushButton::clicked, this, [this] { Sonstige_Oeffnen(); });
    // One handler serves the three buttons and tells them apart by object name, so the names set
    // above are part of the logic. b is captured by value because the loop variable ends with the
    // loop.
    for (QPushButton *b : {Button1, Button2, Button10})
        connect(b, &QPushButton::clicked, this, [this, b] { Regional_Oeffnen(b->objectName()); });
    // idClicked comes from user clicks, not from setChecked. Loading a record in Anzeigen
    // therefore does not run this handler, and Anzeigen has to write BNDL_RF and recalculate on
    // its own.
    connect(m_regional, &QButtonGroup::idClicked, this, [this](int id) {
        if (!DM_NHK2000 || !Modif_M().isActive())
            return;
        Fehler_Anzeigen([&] {
            Edit_DataSet(Modif_M());
            Modif_M().fieldByName(QStringLiteral("BNDL_RF")).setAsInteger(id);
        });
        Berechne_Modifizierten_Wert();
    });
}

TForm_NHK2000_Modifizierungen::~TForm_NHK2000_Modifizierungen() = default;

// Kinds other than 1 and 2 fall back to W_FAKTOR. The same mapping is spelled out in
// Setze_Objektart and Berechne_Modifizierten_Wert; a new kind has to be added in all three.
QLineEdit *TForm_NHK2000_Modifizierungen::Objektedit() const
{
    return Modifizierungsart == 1 ? Edit_W_BRI_FAKTOR : Modifizierungsart == 2 ? Edit_W_TAB_FAKTOR : Edit_W_FAKTOR;
}

void TForm_NHK2000_Modifizierungen::Setze_Objektart()
{
    Edit_W_FAKTOR->setVisible(Modifizierungsart == 0);
    Edit_W_BRI_FAKTOR->setVisible(Modifizierungsart == 1);
    Edit_W_TAB_FAKTOR->setVisible(Modifizierungsart == 2);
}

// Both data modules are needed, the lookup lists as well as the NHK data; if either is missing the
// dialog appears unfilled.
void TForm_NHK2000_Modifizierungen::FormShow()
{
    TForm_StdDlg::FormShow();
    if (!DM_NHK2000 || !DM_Nachschlagelisten_NHK_2000)
        return;
    Fehler_Anzeigen([this] { Anzeigen(); });
}

// Loads the record and derives the dialog state from it. The order matters: the list row decides
// Modifizierungsart, this decides which factor edit shows and which factor may be reset to 1.0,
// and only then may the calculation at the end pick its object factor.
void TForm_NHK2000_Modifizierungen::Anzeigen()
{
    const int modell = DM_NHK2000->Basistabelle;
    const int stufe = DM_NHK2000->Standard_ID;
    const int einheit = DM_NHK2000->Bezugseinheit;
    setWindowTitle((modell == 0   ? QStringLiteral("NHK Ermittlung nach Tarnholt (")
                    : modell == 1 ? QStringLiteral("NHK Ermittlung nach WertR (")
                                  : QStringLiteral("NHK Ermittlung (individuell) ("))
                   + nhk2000::Stufe_Adjektiv(stufe) + QStringLiteral(" Ausstattungsstandard)"));
    Label_Einheit_Grundwert->setText(nhk2000::Einheit_Suffix(einheit));
    Label_Einheit_Wert->setText(nhk2000::Einheit_Suffix(einheit));
    Label_Wert->setText(QStringLiteral("NHK 2000 (") + nhk2000::Stufe_Kurz(stufe) + QStringLiteral(")"));

    // The record is opened and put into edit mode up front, because the steps below write the
    // object factor and BNDL_RF directly.
    DM_NHK2000->Open_Modifizier_Edit();
    data::Query &m = Modif_M();
    Edit_DataSet(m);
    // Collected once, since the same four texts serve the labels, the list lookup and the hint
    // messages.
    const nhk2000::Gebaeudedaten daten {Modif_Text("NUTZUNGSGRUPPE"), Modif_Text("GEBAEUDEART"),
                                        Modif_Text("GEBAEUDETYP"), nhk2000::Stufe_Kurz(stufe)};
    Label_Nutzungsgruppe->setText(daten.Nutzungsgruppe);
    Label_Gebaeudeart->setText(daten.Gebaeudeart);
    Label_Gebaeudetyp->setText(daten.Gebaeudetyp);
    Label_Baujahr->setText(Modif_Text("BAUJAHR"));
    DM_Nachschlagelisten_NHK_2000->Suche_Grundwert(daten.Nutzungsgruppe, daten.Gebaeudeart, daten.Gebaeudetyp, stufe,
                                                   modell);
    const nhk2000::Listenzeile z = nhk2000::Lese_Listenzeile(DM_Nachschlagelisten_NHK_2000->Query_SucheGrundwert());
    const bool em = DM_NHK2000->Hat_EM_ZuAbschlag(static_cast<int>(Zahl(m, QStringLiteral("ID_NHK2000_MOD_GRUNDW"))));
    Modifizierungsart = 0;
    // The button's enabled state is an input here: a button that is already disabled when the form
    // shows means no derivation from the list. The kind then stays 0 and only the hint appears.
    if (Button_Grundwert->isEnabled()) {
        Modifizierungsart = z.MODIFIZIERUNG_ART;
        // Kind 2 without a heading, or missing size data, may have disabled the button in an
        // earlier run, so it is enabled again before the new row is judged.
        Button_Objekt->setEnabled(true);
        if (Modifizierungsart == 1) {
            Button_Objekt->setText(QStringLiteral("Gebäude-&Rauminhalt"));
        } else if (Modifizierungsart == 2) {
            // For kind 2 the caption comes from the adjustment table's heading. Without a heading
            // there is nothing to open, so the button goes blank and disabled.
            QString ueberschrift;
            const bool da = DM_Nachschlagelisten_NHK_2000->Get_Anpassung_Ueberschrift(
                daten.Nutzungsgruppe, daten.Gebaeudeart, ueberschrift, modell, daten.Gebaeudetyp);
            Button_Objekt->setText(da ? ueberschrift : QString());
            Button_Objekt->setEnabled(da);
        }
        // The missing table value is checked first; only a row that has one is asked whether it
        // supports the chosen unit. Either failure shows a hint and blocks the base-value dialog,
        // while GRUNDWERT can still be typed in.
        if (nhk2000::Tabellenwert_Fehlt(modell, z)) {
            nhk2000::Memo_Info(this, QStringLiteral("Information"), nhk2000::Hinweis_Kein_Tabellenwert(daten));
            Button_Grundwert->setEnabled(false);
        } else {
            const QList<int> moeglich = nhk2000::Moegliche_Einheiten(modell, z);
            if (!moeglich.contains(einheit)) {
                nhk2000::Memo_Info(this, QStringLiteral("Information"),
                                   nhk2000::Hinweis_Einheit(daten, einheit, modell, moeglich));
                Button_Grundwert->setEnabled(false);
            }
        }
    } else {
        nhk2000::Memo_Info(this, QStringLiteral("Information"), nhk2000::Hinweis_Keine_Ableitung(daten));
    }
    Setze_Objektart();
    // Has to follow the kind selection, as it overrides the caption and enabled state set there.
    // Without size data the factor becomes 1.0, so that a value left from earlier does not enter
    // the calculation below.
    if (nhk2000::Objektgroesse_Ohne_Daten(Modifizierungsart, z, em)) {
        Button_Objekt->setEnabled(false);
        Button_Objekt->setText(QString());
        m.fieldByName(Modifizierungsart == 0 ? QStringLiteral("W_FAKTOR") : QStringLiteral("W_BRI_FAKTOR"))
            .setAsFloat(1.0);
    }
    DM_Nachschlagelisten_NHK_2000->Close_Grundwert();
    const int rf = static_cast<int>(Zahl(m, QStringLiteral("BNDL_RF")));
    QRadioButton *radio = rf == 0   ? Radio_Landkreis
                          : rf == 1 ? Radio_Bundesland
                          : rf == 3 ? Radio_Individuell
                                    : Radio_Keine;
    // Unknown codes select "none" on screen but are not overwritten: a stored 7 checks Radio_Keine
    // and stays 7 in the record, while a stored 3 checks Radio_Individuell and is written back as
    // 3.
    if (!radio->isChecked()) {
        radio->setChecked(true);
        if (rf >= 0 && rf <= 3)
            m.fieldByName(QStringLiteral("BNDL_RF")).setAsInteger(m_regional->id(radio));
    }
    Berechne_Modifizierten_Wert();
}

// Keeps at most one regional page in the tab widget. Code 1 gives page 0, code 0 page 1 and code 3
// page 2; code 2 hides the widget, and other codes leave it as it is.
void TForm_NHK2000_Modifizierungen::Zeige_Regionalisierung()
{
    if (!DM_NHK2000 || !Modif_M().isActive())
        return;
    const int rf = static_cast<int>(Zahl(Modif_M(), QStringLiteral("BNDL_RF")));
    const int seite = rf == 1 ? 0 : rf == 0 ? 1 : rf == 3 ? 2 : -1;
    if (rf == 2) {
        PageControl_Regional->hide();
        return;
    }
    if (seite < 0)
        return;
    const QString titel[3] = {QStringLiteral("Bundesland/Gemeindegröße"), QStringLiteral("Landkreis/kreisfreie Städte"),
                              QStringLiteral("individuelle Regionalisierung")};
    // removeTab only detaches a page and does not delete it, so the m_seiten pointers and the
    // edits on them stay valid and can be added again. With the widget emptied, the new page has
    // index 0.
    while (PageControl_Regional->count() > 0)
        PageControl_Regional->removeTab(0);
    PageControl_Regional->addTab(m_seiten[seite], titel[seite]);
    PageControl_Regional->setCurrentIndex(0);
    PageControl_Regional->show();
}

// Gathers the factors from the record and stores the result in WERT. It returns quietly without an
// open, non-empty record, so handlers may call it without checking. The regional page is refreshed
// first, which is how a radio click switches pages.
void TForm_NHK2000_Modifizierungen::Berechne_Modifizierten_Wert()
{
    if (!DM_NHK2000 || !Modif_M().isActive() || Modif_M().isEmpty())
        return;
    Zeige_Regionalisierung();
    Fehler_Anzeigen([this] {
        data::Query &m = Modif_M();
        // Callers may arrive with a posted record, as Grundwert_Oeffnen does, so edit mode is
        // requested here before WERT is written.
        Edit_DataSet(m);
        const auto f = [&](const char *feld) { return Zahl(m, QString::fromLatin1(feld)); };
        nhk2000::Modifizierung mod;
        // A null BNDL_RF counts as 2, no regionalisation; read as a plain number it could be
        // mistaken for a real code such as 0, the district.
        mod.BNDL_RF = m.fieldByName(QStringLiteral("BNDL_RF")).isNull() ? 2 : static_cast<int>(f("BNDL_RF"));
        mod.GRUNDWERT = f("GRUNDWERT");
        // Only the factor of the current kind counts. With kind 1, W_FAKTOR 1.10 and W_BRI_FAKTOR
        // 0.95, the calculation gets 0.95 and the 1.10 stays in the record without effect.
        mod.Objektfaktor = f(Modifizierungsart == 1   ? "W_BRI_FAKTOR"
                             : Modifizierungsart == 2 ? "W_TAB_FAKTOR"
                                                      : "W_FAKTOR");
        mod.GF_FAKTOR = f("GF_FAKTOR");
        mod.S_FAKTOR = f("S_FAKTOR");
        // These two have no edit in this dialog; they are used as the record holds them.
        mod.GB_FAKTOR = f("GB_FAKTOR");
        mod.GT_FAKTOR = f("GT_FAKTOR");
        mod.BNDL_FAKTOR = f("BNDL_FAKTOR");
        mod.GEM_FAKTOR = f("GEM_FAKTOR");
        mod.LANDKREIS_FAKTOR = f("LANDKREIS_FAKTOR");
        mod.INDIVIDUELL_FAKTOR = f("INDIVIDUELL_FAKTOR");
        // With no result, WERT keeps its previous value instead of being cleared.
        if (const std::optional<double> wert = nhk2000::Modifizierter_Wert(mod))
            m.fieldByName(QStringLiteral("WERT")).setAsFloat(*wert);
    });
}

// A zero factor brings a warning and no recalculation, so WERT still shows the last result. The
// zero itself is not reset here, and a later recalculation reads it from the record. The object
// button's caption is passed along because it changes with the kind.
void TForm_NHK2000_Modifizierungen::Faktor_Verlassen(const QString &feld, int art)
{
    if (!DM_NHK2000 || !Modif_M().isActive())
        return;
    if (nhk2000::Faktor_Ist_Null(Zahl(Modif_M(), feld))) {
        nhk2000::Info(nhk2000::Nullfaktor_Warnung(static_cast<nhk2000::Faktorfeld>(art), Button_Objekt->text()));
        return;
    }
    Berechne_Modifizierten_Wert();
}

// Recalculates only after OK. ok starts as false, so a failure inside the block also leaves WERT
// alone.
void TForm_NHK2000_Modifizierungen::Grundwert_Oeffnen()
{
    if (!DM_NHK2000)
        return;
    bool ok = false;
    Fehler_Anzeigen([&] {
        Post_DataSet(Modif_M());
        auto *dialog = new TForm_NHK2000_Modifizierung_Grundwert(m_dienste, this);
        dialog->Standard_Text = nhk2000::Stufe_Kurz(DM_NHK2000->Standard_ID);
        // The building's own year wins over the default: with a default of 1950 and BAUJAHR 1962
        // the dialog gets 1962, and with BAUJAHR null or no building row it gets 1950.
        int jahr = DM_NHK2000->Baujahr_Vorgabe;
        data::Query &n = Modif_NHK();
        if (n.isActive() && !n.isEmpty() && !n.fieldByName(QStringLiteral("BAUJAHR")).isNull())
            jahr = n.fieldByName(QStringLiteral("BAUJAHR")).asInteger();
        dialog->Baujahr = jahr;
        dialog->AWM_Art = AWM_Art;
        ok = dialog->exec() == static_cast<int>(ModalResult::Ok);
        delete dialog;
    });
    if (ok)
        Berechne_Modifizierten_Wert();
}

// Opens the dialog that fits Modifizierungsart, which Anzeigen must have set. The list row is
// looked up anew, and so is the surcharge flag, since the base-value dialog may have been used in
// between.
void TForm_NHK2000_Modifizierungen::Objektgroesse_Oeffnen()
{
    if (!DM_NHK2000 || !DM_Nachschlagelisten_NHK_2000)
        return;
    const int modell = DM_NHK2000->Basistabelle;
    // The lookup keys come from the labels, so their text must stay exactly what Anzeigen put
    // there; decorating it would break the search.
    const QString gruppe = Label_Nutzungsgruppe->text(), art = Label_Gebaeudeart->text(),
                  typ = Label_Gebaeudetyp->text();
    bool weiter = true;
    Fehler_Anzeigen([&] {
        data::Query &m = Modif_M();
        DM_Nachschlagelisten_NHK_2000->Suche_Grundwert(gruppe, art, typ, DM_NHK2000->Standard_ID, modell);
        const nhk2000::Listenzeile z = nhk2000::Lese_Listenzeile(DM_Nachschlagelisten_NHK_2000->Query_SucheGrundwert());
        const bool em =
            DM_NHK2000->Hat_EM_ZuAbschlag(static_cast<int>(Zahl(m, QStringLiteral("ID_NHK2000_MOD_GRUNDW"))));
        // The query can close here because z already holds the row's values; the code below uses
        // only z.
        DM_Nachschlagelisten_NHK_2000->Close_Grundwert();
        if (nhk2000::Objektgroesse_Ohne_Daten(Modifizierungsart, z, em)) {
            Button_Objekt->setEnabled(false);
            Edit_DataSet(m);
            m.fieldByName(Modifizierungsart == 0 ? QStringLiteral("W_FAKTOR") : QStringLiteral("W_BRI_FAKTOR"))
                .setAsFloat(1.0);
            // Skips the recalculation after the block: no dialog ran, and the factor was just set
            // to 1.0.
            weiter = false;
            return;
        }
        Post_DataSet(m);
        if (Modifizierungsart == 0) {
            TForm_NHK200_Moddifizierung_Wohnung dialog(this);
            dialog.Wohnungsgroesse_Standard = z.WFL;
            dialog.exec();
        } else if (Modifizierungsart == 1) {
            // The standard volume depends on the surcharge flag as well as on the row, while
            // Bruttorauminhalt is the building's volume held by this form.
            TForm_NHK200_Moddifizierung_BRI dialog(this);
            dialog.BRI_Standard = nhk2000::Standardvolumen(z, em);
            dialog.Bruttorauminhalt = Bruttorauminhalt;
            dialog.exec();
        } else if (DM_Nachschlagelisten_NHK_2000->Open_Anpassung(gruppe, art, modell, typ)) {
            // The adjustment query was opened by the condition above and has to stay open until
            // exec returns; it is closed only on this branch, where opening succeeded.
            TForm_NHK200_Modifizierung_TAB dialog(this);
            dialog.exec();
            DM_Nachschlagelisten_NHK_2000->Close_Anpassung();
        } else {
            nhk2000::Info(QStringLiteral("Modifizierungstabelle für aktuelle Auswahl kann nicht geöffnet werden."));
        }
        // Undoes the post above for each kind, including the case where the table could not be
        // opened.
        Edit_DataSet(m);
    });
    if (weiter)
        Berechne_Modifizierten_Wert();
}

// The dialog's result is not looked at: edit mode and recalculation follow after Cancel too.
void TForm_NHK2000_Modifizierungen::Sonstige_Oeffnen()
{
    if (!DM_NHK2000)
        return;
    Fehler_Anzeigen([this] {
        Post_DataSet(Modif_M());
        TForm_NHK2000_Sonstige dialog(m_dienste, this);
        dialog.exec();
        Edit_DataSet(Modif_M());
    });
    Berechne_Modifizierten_Wert();
}

void TForm_NHK2000_Modifizierungen::Regional_Oeffnen(const QString &knopf)
{
    // the number from the button's name: "Button1", "Button2", "Button10"
    bool zahl = false;
    // "Button" has six characters, so the number starts at index 6; two characters cover numbers
    // up to 99. If the rest is not a number, zahl is false and nothing opens.
    const int nummer = knopf.mid(6, 2).toInt(&zahl);
    if (!zahl || !DM_NHK2000)
        return;
    Fehler_Anzeigen([&] {
        Post_DataSet(Modif_M());
        if (nummer == 10) {
            // The hint always comes before the district dialog, and its result does not matter:
            // closing it in whatever way leads on to the selection.
            TForm_Nhk_2000_Hinweis hinweis(this);
            hinweis.exec();
            TForm_Nhk2000_Landkreis dialog(m_dienste, this);
            dialog.exec();
        } else {
            TForm_NHK2000_Modifizierung_Edit dialog(m_dienste, this);
            // One dialog serves both buttons: number 1 opens it for the federal state, number 2
            // for the municipality size.
            dialog.Bundesland = nummer == 1;
            dialog.exec();
        }
        Edit_DataSet(Modif_M());
    });
    Berechne_Modifizierten_Wert();
}

// OK saves first and may refuse to close; other results go straight to closing the record. As long
// as the base done is not called, the dialog stays open.
void TForm_NHK2000_Modifizierungen::done(int r)
{
    if (r == static_cast<int>(ModalResult::Ok) && DM_NHK2000 && Modif_M().isActive()) {
        data::Query &m = Modif_M();
        // Answering no puts the focus on the base value and returns with the record still open, so
        // the user can carry on.
        if (nhk2000::Wert_Erfordert_Nachfrage(Zahl(m, QStringLiteral("WERT")))
            && !nhk2000::Frage(QStringLiteral("Sie haben die NHK ´2000 mit 0,00 € ermittelt. Wollen Sie trotzdem "
                                              "fortfahren?"))) {
            Edit_GRUNDWERT->setFocus();
            return;
        }
        // Set only after both posts went through. If either fails, the dialog stays open and the
        // input is kept.
        bool gespeichert = false;
        Fehler_Anzeigen([&] {
            // The modification record is posted before its WERT is copied, so the building's
            // record takes over the stored value. The target column depends on the standard level,
            // which lets each level keep its own result.
            Post_DataSet(m);
            data::Query &n = Modif_NHK();
            Edit_DataSet(n);
            n.fieldByName(nhk2000::Summenspalte(DM_NHK2000->Standard_ID))
                .setValue(m.fieldByName(QStringLiteral("WERT")).value());
            Post_DataSet(n);
            gespeichert = true;
        });
        if (!gespeichert)
            return;
    }
    // Runs for OK and Cancel alike, and must come after the copy above, which still reads WERT
    // from the open record.
    if (DM_NHK2000)
        DM_NHK2000->Close_Modifizier();
    TForm_StdDlg::done(r);
}
