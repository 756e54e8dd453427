/*
 * Extends the purchase price search window with what the derivation of standard land values needs:
 * the kind of object, the suitability, land features and the frame data of the evaluation. The
 * visible controls are the working state; on OK their values are copied into hidden TSearchString
 * children, which a search profile can hold, and after a profile is opened Profil_Uebernehmen
 * copies them back. The kind of object decides which criteria panels show, and the sort key
 * presets the numbers and hides those it does not use. Code that changes a combo itself must call
 * the matching adapt method afterwards, as the combos react to the user's choice alone.
 */
#include "landvalues/ui/tform_suche_brwableitung.h"

#include "core/dialogs.h"
#include "landvalues/ableitung/brwrahmendaten.h"
#include "platform/data/sqlconnection.h"
#include "search/criteria/tsearchstring.h"
#include "search/ui/freieselektion_dialoge.h"
#include "widgets/controls/ui/tqz_searchedit.h"
#include "widgets/controls/ui/tqzbitbtn.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

using namespace qz::search;

namespace {

using P = kfPruef;
using Q = kfQuelle;
using G = kfGruppe;

// The criteria rows: the main ones, the centre coordinate, the building-land
// panel (Bebaut) and the agricultural panel (Unbebaut).
const std::vector<kfZeile> &bsZeilen()
{
    // Static, so the rows live until the program ends and the pointer the constructor passes to
    // the base class stays valid.
    static const std::vector<kfZeile> z = {
        {"SE_VerKaeufer_Typ", "Verkäufer Typ:", P::Steuer, false, "SC_VerKaeufer_Typ", Q::Schluessel, "N_KAEUFER_TYP"},
        {"SE_Kaufpreis", "Kaufpreis: [€]", P::Dezimal, true, nullptr, Q::Keine, nullptr, G::Haupt, stNumber},
        {"SE_Gesamtflaeche", "Gesamt(teil)fläche: [m²]", P::Dezimal, true, nullptr, Q::Keine, nullptr, G::Haupt,
         stNumber},
        {"SE_BRW_Zone", "BRW-Zone (-Nr.):"},
        {"SE_BRW_Wert", "Wert (Alt): [€/m²]", P::Dezimal, true, nullptr, Q::Keine, nullptr, G::Haupt, stNumber},
        {"SE_BRW_Entwicklungsstufe", "Entwicklungsstufe:", P::Steuer, false, "SC_BRW_Entwicklungsstufe", Q::Schluessel,
         "N_ENTWICKLUNGSSTUFE"},
        {"SE_BRW_Art", "Art der (baul.) Nutzg.:", P::Steuer, false, "SC_BRW_Art", Q::Schluessel, "N_ART_BAUL_NUTZ"},
        {"SE_BRW_baSituation", "br-Situation:", P::Steuer, false, "SC_BRW_baSituation", Q::Schluessel_Sortiert,
         "N_ERSCHL_BEITRAG"},
        {"SE_Grdst_PLZ", "Postleitzahl:"},
        {"SE_Grdst_Ort", "Ort / Gemeinde:"},
        {"SE_Grdst_Strasse", "Straße:", P::Keine, true, "SC_Grdst_Strasse", Q::Strassen},
        {"SE_Kataster_Gemarkung", "Gemarkung:"},
        {"SE_Kataster_Flur", "Flur:", P::Ganzzahl, true, nullptr, Q::Keine, nullptr, G::Haupt, stNumber},
        {"SE_Kataster_Flurstueck_1", "Flurstück:"},
        {"SE_Kataster_Flurstueck_2", "Flurstück (Nenner):"},
        {"Ed_EntfX", "GK-Rechts:", P::Dezimal, true, nullptr, Q::Keine, nullptr, G::Radius, stNumber},
        {"Ed_EntfY", "GK-Hoch:", P::Dezimal, true, nullptr, Q::Keine, nullptr, G::Radius, stNumber},
        {"SE_Planungsrecht", "Planungsrecht:", P::Steuer, false, "SC_Planungsrecht", Q::Schluessel,
         "N_BAUW_PLANUNGSRECHT", G::Bebaut},
        {"SE_Bauweise_Art", "Art der baul. Nutzung:", P::Steuer, false, "SC_Bauweise_Art", Q::Schluessel,
         "N_ART_BAUL_NUTZ", G::Bebaut},
        {"SE_Bauweise_Typ", "Bauweise Typ:", P::Keine, true, "SC_Bauweise_Typ", Q::Liste, "N_TYP_BAUL_NUTZ", G::Bebaut},
        {"SE_Beitrag", "br-Situation (Beiträge):", P::Steuer, false, "SC_Beitrag", Q::Schluessel, "N_ERSCHL_BEITRAG",
         G::Bebaut},
        {"SE_BesFlLFWegen", "bes. Flächen d. L.- u. Fw. wg.:", P::Keine, true, "SC_BesFlLFWegen", Q::Liste,
         "N_BES_FL_LF_WEGEN ", G::Unbebaut},
        {"SE_Nutzungsart", "überw. Nutzungsart:", P::Keine, true, "SC_Nutzungsart", Q::Liste, "N_UEBERW_NUTZUNGSART",
         G::Unbebaut},
        {"SE_Erwerbszweck_A", "Erwerbszweck:", P::Steuer, false, "SC_Erwerbszweck_A", Q::Schluessel, "N_NUTZUNG_A",
         G::Unbebaut},
        {"SE_Erwerbszweck_B", "Erwerbszweck (B):", P::Steuer, false, "SC_Erwerbszweck_B", Q::Schluessel, "N_NUTZUNG_B",
         G::Unbebaut},
        {"SE_Nutzung_AZ", "AZ:", P::Ganzzahl, true, nullptr, Q::Keine, nullptr, G::Unbebaut, stNumber},
        {"SE_Nutzung_GZ", "GZ:", P::Ganzzahl, true, nullptr, Q::Keine, nullptr, G::Unbebaut, stNumber},
    };
    return z;
}

// The ten land-feature texts, kept hidden and edited in the land-feature
// dialog under the same name without "FSS_".
constexpr const char *kBesonderheiten[] = {"FSS_SE_Verhaelt_Nummer", "FSS_SE_Verhaelt_Beschr", "FSS_SE_Teilb_Nummer",
                                           "FSS_SE_Teilb_Beschr",    "FSS_SE_Teilb_Flaeche",   "FSS_SE_Teilb_Wert_qm",
                                           "FSS_SE_Teilb_Wert",      "FSS_SE_Bes_Nummer",      "FSS_SE_Bes_Beschr",
                                           "FSS_SE_Bes_Wert"};

// The frame data's whole numbers, kept in hidden texts of these names so
// that the group's profile holds them with its other criteria.
struct bsZahltext {
    const char *name;
    // A pointer to member, so that one static table serves each window; it is resolved with
    // this->*.
    QLineEdit *TForm_Suche_BRWAbleitung::*feld;
};
const bsZahltext kZahltexte[] = {
    {"FSS_SE_Mindestanzahl", &TForm_Suche_BRWAbleitung::SE_Mindestanzahl},
    {"FSS_SE_Rueckschau_KP", &TForm_Suche_BRWAbleitung::SE_Rueckschau_KP},
    {"FSS_SE_Rueckschau_BRW", &TForm_Suche_BRWAbleitung::SE_Rueckschau_BRW},
};

// The order is fixed by GetBRWAbleitung_Objektart, which turns the index into a code. The wording
// counts too: it is stored in profiles and looked up again by text.
const char *const kObjektarten[] = {"unbebautes baureifes Land", "werdendes Bauland",
                                    "Flächen der Land- und Forstwirtschaft"};

// The whole number in an edit, blanks around it ignored. Empty text, "4,5" or a number too large
// for int gives 0, which callers treat as no valid number.
int zahl(const QLineEdit *e)
{
    bool ok = false;
    const int n = e->text().trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

// Controls are built first, then the hidden texts, then the connections, and the reset comes last
// because it uses all of these.
TForm_Suche_BRWAbleitung::TForm_Suche_BRWAbleitung(qz::Dienste &Dienste, QWidget *owner)
    : TForm_Kaufpreisauskunft_Basis(Dienste, owner, "Form_Suche_BRWAbleitung",
                                    "gezielte Datenauswahl (Bodenrichtwerte)", 126, bsZeilen().data(),
                                    int(bsZeilen().size()), "SE_Grdst_Ort")
{
    Suchart = 126;
    setProperty("HelpContext", 1300600);
    BitBtn_Std_Help->setProperty("HelpContext", 1300600);
    BitBtnFeldauswahl->hide();
    auto *hinweis = new QLabel(QStringLiteral("Bei der \"gezielten Datenauswahl\" für die Ableitung von "
                                              "Bodenrichtwerten gelten automatisch die Suchkriterien: Teilmarkt "
                                              "\"unbebaute Grundstücke\"; Vertragstyp \"Kaufvertrag\" und der "
                                              "\"Vertrag ist gesperrt\"."),
                               this);
    hinweis->setObjectName(QStringLiteral("Label_Hinweis"));
    hinweis->setWordWrap(true);
    hinweis->setMargin(6);
    Hauptlayout->insertWidget(0, hinweis);

    auto *oben = new QWidget(this);
    auto *raster = new QGridLayout(oben);
    cbObjektart = new QComboBox(oben);
    cbObjektart->setObjectName(QStringLiteral("cbObjektart"));
    for (const char *a : kObjektarten)
        cbObjektart->addItem(QString::fromUtf8(a));
    auto *lObjektart = new QLabel(QStringLiteral("Objektart:"), oben);
    lObjektart->setBuddy(cbObjektart);
    raster->addWidget(lObjektart, 0, 0);
    raster->addWidget(cbObjektart, 0, 1);
    auto *geeignet = new QGroupBox(QStringLiteral("Zur Auswertung / Bewertung geeignet"), oben);
    auto *gv = new QHBoxLayout(geeignet);
    rbGeeignetJa = new QRadioButton(QStringLiteral("ja"), geeignet);
    rbGeeignetJa->setObjectName(QStringLiteral("rbGeeignetJa"));
    rbGeeignetBedingt = new QRadioButton(QStringLiteral("ja oder bedingt"), geeignet);
    rbGeeignetBedingt->setObjectName(QStringLiteral("rbGeeignetBedingt"));
    gv->addWidget(rbGeeignetJa);
    gv->addWidget(rbGeeignetBedingt);
    raster->addWidget(geeignet, 0, 2);
    raster->addWidget(Suchkasten_Anlegen(oben, "CheckBox_Besonderheiten", "Besonderheiten wurden erfasst", true), 1, 0,
                      1, 2);
    auto *knopf = new TQZBitBtn(QStringLiteral(" Eingabe zusätzlicher Besonderheiten "), oben);
    knopf->setObjectName(QStringLiteral("BitBtnBesonderheiten"));
    connect(knopf, &QPushButton::clicked, this, [this] { Besonderheiten_Eingeben(); });
    raster->addWidget(knopf, 1, 2);
    Hauptlayout->insertWidget(1, oben);

    // the agricultural check box and the developing-land stage
    if (m_unbebaut)
        static_cast<QVBoxLayout *>(m_unbebaut->layout())
            ->insertWidget(
                0, Suchkasten_Anlegen(m_unbebaut, "CheckBoxBesFlLFWegen", "bes. Flächen d. L.- u. Fw. wg.", true));
    // The group sits in a panel of its own so that Objektart_Anpassen can hide it as a whole.
    pnlWerdend = new QWidget(this);
    pnlWerdend->setObjectName(QStringLiteral("pnlWerdend"));
    auto *wv = new QVBoxLayout(pnlWerdend);
    wv->setContentsMargins(0, 0, 0, 0);
    Suchgruppe_Anlegen(pnlWerdend, wv, " werdendes Bauland ",
                       {{"SE_Entwicklungsstufe", "Entwicklungsstufe:", P::Steuer, false, "SC_Entwicklungsstufe",
                         Q::Schluessel, "N_WERDBAUL_ENTWSTUFE"}});

    // the frame data of step 1
    auto *rahmen = new QGroupBox(QStringLiteral("Rahmendaten der Auswertung"), this);
    rahmen->setObjectName(QStringLiteral("GB_Rahmendaten"));
    auto *rr = new QGridLayout(rahmen);
    CB_Sortierung = new QComboBox(rahmen);
    CB_Sortierung->setObjectName(QStringLiteral("CB_Sortierung"));
    CB_Sortierung->setMinimumWidth(200);
    // Creates an edit with its spin box. The spin box writes into the edit through the connection
    // below; the other direction is done by Zahl_Pruefen when the edit loses the focus.
    auto feld = [&](const char *name, const char *zaehler, int bis, QSpinBox *&z) {
        auto *e = new QLineEdit(rahmen);
        e->setObjectName(QString::fromLatin1(name));
        e->setMinimumWidth(90);
        z = new QSpinBox(rahmen);
        z->setObjectName(QString::fromLatin1(zaehler));
        // The lower bound of 1 agrees with Zahl_Pruefen, which accepts numbers above 0.
        z->setRange(1, bis);
        z->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        // The edit is the context object, so the connection ends with it. Text that already shows
        // the number is left alone, which keeps the cursor where it is.
        connect(z, &QSpinBox::valueChanged, e, [e](int v) {
            if (e->text().trimmed() != QString::number(v))
                e->setText(QString::number(v));
        });
        return e;
    };
    auto text = [&](const QString &t, const char *name) {
        auto *l = new QLabel(t, rahmen);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    SE_Mindestanzahl = feld("SE_Mindestanzahl", "udMindestanzahl", 500, udMindestanzahl);
    SE_Rueckschau_KP = feld("SE_Rueckschau_KP", "udRueckschau_KP", 100, udRueckschau_KP);
    SE_Rueckschau_BRW = feld("SE_Rueckschau_BRW", "udRueckschau_BRW", 100, udRueckschau_BRW);
    Label_Mindestanzahl =
        text(QStringLiteral("Kaufpreis-Mindestanzahl für einzelne BRW-Zone(-Nr.):"), "Label_Mindestanzahl");
    Label_Rueckschau_KP = text(QStringLiteral("maximale Rückschau für Kaufpreise:"), "Label_Rueckschau_KP");
    Label_Rueckschau_BRW = text(QStringLiteral("maximale Rückschau für Bodenrichtwerte:"), "Label_Rueckschau_BRW");
    Label_Jahre_BRW = text(QStringLiteral("Jahre"), "Label_Jahre_BRW");
    rr->addWidget(text(QStringLiteral("Sortierungsmerkmal:"), "Label_Sortierung"), 0, 0);
    rr->addWidget(CB_Sortierung, 0, 1, 1, 3);
    rr->addWidget(Label_Mindestanzahl, 1, 0);
    rr->addWidget(SE_Mindestanzahl, 1, 1);
    rr->addWidget(udMindestanzahl, 1, 2);
    rr->addWidget(Label_Rueckschau_KP, 2, 0);
    rr->addWidget(SE_Rueckschau_KP, 2, 1);
    rr->addWidget(udRueckschau_KP, 2, 2);
    rr->addWidget(text(QStringLiteral("Jahre"), "Label_Jahre_KP"), 2, 3);
    rr->addWidget(Label_Rueckschau_BRW, 3, 0);
    rr->addWidget(SE_Rueckschau_BRW, 3, 1);
    rr->addWidget(udRueckschau_BRW, 3, 2);
    rr->addWidget(Label_Jahre_BRW, 3, 3);
    // Each pair gets its own group box: radio buttons exclude each other among the children of one
    // parent, so a choice in one pair leaves the other pair alone.
    auto wahl = [&](int zeile, const QString &titel, QRadioButton *&a, const char *nameA, const QString &textA,
                    QRadioButton *&b, const char *nameB, const QString &textB) {
        auto *g = new QGroupBox(titel, rahmen);
        auto *v = new QVBoxLayout(g);
        a = new QRadioButton(textA, g);
        a->setObjectName(QString::fromLatin1(nameA));
        b = new QRadioButton(textB, g);
        b->setObjectName(QString::fromLatin1(nameB));
        v->addWidget(a);
        v->addWidget(b);
        rr->addWidget(g, zeile, 0, 1, 4);
    };
    wahl(4, QStringLiteral("Rückschau erfolgt über:"), RB_Vertragsdatum, "RB_Vertragsdatum",
         QStringLiteral("Vertragsdatum"), RB_RegNr, "RB_RegNr", QStringLiteral("Reg.-Nr."));
    wahl(5, QStringLiteral("Verwendung von:"), RB_BerKP, "RB_BerKP",
         QStringLiteral("bereinigten, jedoch noch nicht an die BRW-Eigenschaften angepassten Kaufpreisen"), RB_AngKP,
         "RB_AngKP", QStringLiteral("bereinigten und an die BRW-Eigenschaften angepassten Kaufpreisen"));
    auto *unten = new QHBoxLayout;
    unten->addWidget(pnlWerdend, 1);
    unten->addWidget(rahmen, 1);
    // Position 3 counts the hint at 0 and the upper row at 1, both inserted above; another insert
    // before them moves this one.
    Hauptlayout->insertLayout(3, unten);

    // No pointer is kept: the window owns these texts as direct children, and Text() finds them by
    // name.
    for (const char *n : {"FSS_SE_Objektart", "FSS_SE_Geeignet", "FSS_SE_BereinigterKP", "FSS_SE_RegNr"})
        new TSearchString(this, QString::fromLatin1(n));
    for (const bsZahltext &z : kZahltexte)
        new TSearchString(this, QString::fromLatin1(z.name));
    for (const char *n : kBesonderheiten)
        new TSearchString(this, QString::fromLatin1(n));
    // Created once and owned by this window; Besonderheiten_Eingeben fills it afresh at each
    // opening.
    Besonderheiten = new TForm_Suche_Besonderheiten(Dienste, this);

    // The signal activated comes from a choice by the user, not from setCurrentIndex, so resetting
    // or loading a profile does not run these handlers by itself.
    connect(cbObjektart, &QComboBox::activated, this, [this] { Objektart_Anpassen(); });
    connect(CB_Sortierung, &QComboBox::activated, this, [this] { Sortierung_Anpassen(); });
    for (auto [e, z, m] : {std::tuple {SE_Mindestanzahl, udMindestanzahl, qz::brw::Meldung_Mindestanzahl()},
                           std::tuple {SE_Rueckschau_KP, udRueckschau_KP, qz::brw::Meldung_Rueckschau()},
                           std::tuple {SE_Rueckschau_BRW, udRueckschau_BRW, qz::brw::Meldung_Rueckschau()}}) {
        // Copies for the handlers below, which capture by value and so keep their own edit, spin
        // box and message after the loop has ended.
        QLineEdit *feld = e;
        QSpinBox *zaehler = z;
        const QString meldung = m;
        // Remembers the text to go back to if the new one is refused. One member serves the three
        // edits, as it is taken anew whenever one of them gains the focus.
        Bei_Fokus(feld, QEvent::FocusIn, [this, feld] { m_vorher = feld->text(); });
        Bei_Fokus(feld, QEvent::FocusOut, [this, feld, zaehler, meldung] { Zahl_Pruefen(feld, zaehler, meldung); });
    }
    // the open-profile button: after loading, the controls follow the texts
    disconnect(BitBtnOpenProfil, &QPushButton::clicked, this, nullptr);
    // Takes the place of the click handling just disconnected; with both in place a click would be
    // handled twice.
    connect(BitBtnOpenProfil, &QPushButton::clicked, this, [this] {
        try {
            Suchprofil_Oeffnen(*this, Profilart(), false);
        } catch (...) {
            // Opening may fail after some texts were already changed, so the controls are brought
            // in line before the error is passed on.
            Profil_Uebernehmen();
            throw;
        }
        Profil_Uebernehmen();
    });
    // Needs the hidden texts as well as the controls, so it cannot move further up.
    Zuruecksetzen();
}

// Searches the direct children alone, so an object of the same name inside a panel is not found.
// The name must be one created in the constructor, as callers use the result without a null test.
TSearchString *TForm_Suche_BRWAbleitung::Text(const char *Name) const
{
    return findChild<TSearchString *>(QString::fromLatin1(Name), Qt::FindDirectChildrenOnly);
}

// Replaces the sort keys but keeps the selected position, not the selected text. The preset
// numbers are not applied here.
void TForm_Suche_BRWAbleitung::Setze_Sortierungen(const QStringList &Sortierungen)
{
    const int i = CB_Sortierung->currentIndex();
    CB_Sortierung->clear();
    CB_Sortierung->addItems(Sortierungen);
    // Position 2 stays 2 as long as there are three entries or more; position 4 in a list cut to
    // three entries falls back to 0.
    CB_Sortierung->setCurrentIndex(i < CB_Sortierung->count() ? i : 0);
}

// Resets the base criteria, the hidden texts and the frame data. A kind of object that is already
// selected is kept.
void TForm_Suche_BRWAbleitung::Zuruecksetzen()
{
    TForm_Kaufpreisauskunft_Basis::Zuruecksetzen();
    for (const char *n : kBesonderheiten)
        Text(n)->Wert.clear();
    for (const bsZahltext &z : kZahltexte)
        Text(z.name)->Wert.clear();
    rbGeeignetJa->setChecked(true);
    RB_Vertragsdatum->setChecked(true);
    RB_BerKP->setChecked(true);
    CB_Sortierung->setCurrentIndex(CB_Sortierung->count() > 0 ? 0 : -1);
    for (auto [e, z] : {std::pair {SE_Mindestanzahl, udMindestanzahl}, std::pair {SE_Rueckschau_KP, udRueckschau_KP},
                        std::pair {SE_Rueckschau_BRW, udRueckschau_BRW}}) {
        // Starting values: 8 for the minimum number, 4 for both look-backs. Sortierung_Anpassen at
        // the end replaces the minimum number and the land value look-back with the sort key's
        // presets, so the 4 for purchase prices is the one that stays.
        const int w = e == SE_Mindestanzahl ? 8 : 4;
        // The edit is set directly, because the spin box sends valueChanged only when its value
        // changes; at 8 already, it would not correct a differing text.
        e->setText(QString::number(w));
        z->setValue(w);
    }
    if (cbObjektart->currentIndex() < 0)
        cbObjektart->setCurrentIndex(0);
    Sortierung_Anpassen();
}

// Makes sure a kind of object is selected, then shows the panels belonging to it.
void TForm_Suche_BRWAbleitung::Initialisieren()
{
    if (cbObjektart->currentIndex() < 0)
        cbObjektart->setCurrentIndex(0);
    Objektart_Anpassen();
}

void TForm_Suche_BRWAbleitung::FormShow()
{
    TForm_Kaufpreisauskunft_Basis::FormShow();
    Objektart_Anpassen();
    // showing keeps the numbers of a loaded profile or of the clerk
    Sortierung_Zeigen();
}

// Shows the panels for the code of the selected kind: 1 the building-land panel, 3 that one and
// the developing-land stage, 4 the agricultural panel alone. Criteria that do not belong to the
// kind are emptied, since an entry in a hidden field would otherwise narrow the search unnoticed.
void TForm_Suche_BRWAbleitung::Objektart_Anpassen()
{
    const int art = GetBRWAbleitung_Objektart();
    auto leeren = [this](std::initializer_list<const char *> namen) {
        // A name without an edit is passed over.
        for (const char *n : namen)
            if (TQZ_SearchEdit *e = Suchedit(QString::fromLatin1(n)))
                e->clear();
    };
    if (m_bebaut)
        m_bebaut->setVisible(art != 4);
    if (m_unbebaut)
        m_unbebaut->setVisible(art == 4);
    pnlWerdend->setVisible(art == 3);
    if (art != 4) {
        leeren({"SE_BesFlLFWegen", "SE_Nutzungsart", "SE_Erwerbszweck_A", "SE_Erwerbszweck_B", "SE_Nutzung_AZ",
                "SE_Nutzung_GZ"});
        // Partially checked is the third state, neither checked nor unchecked, so no answer
        // remains from the hidden panel.
        if (auto *k = findChild<QCheckBox *>(QStringLiteral("CheckBoxBesFlLFWegen")))
            k->setCheckState(Qt::PartiallyChecked);
    } else {
        leeren({"SE_Planungsrecht", "SE_Bauweise_Art", "SE_Beitrag"});
    }
    if (art != 3)
        leeren({"SE_Entwicklungsstufe"});
}

// Overwrites the minimum number and the land value look-back with the presets of the selected sort
// key, including numbers typed before. The look-back for purchase prices is not changed.
void TForm_Suche_BRWAbleitung::Sortierung_Anpassen()
{
    const qz::brw::BRWSortierungsvorgabe v = qz::brw::Sortierung_Anpassen(CB_Sortierung->currentIndex());
    SE_Mindestanzahl->setText(v.Mindestanzahl);
    SE_Rueckschau_BRW->setText(v.Rueckschau_BRW);
    udRueckschau_BRW->setValue(v.Rueckschau_BRW.toInt());
    // With the row hidden the spin box keeps its value. A preset such as 0 would be raised to 1 by
    // the range, and the change would then be written over the text in the edit.
    if (v.Sichtbar)
        udMindestanzahl->setValue(v.Mindestanzahl.toInt());
    Sortierung_Zeigen();
}

// Sets the caption and the visibility but no numbers, so it can run on each showing without losing
// input. The row for the purchase price look-back stays visible for each sort key.
void TForm_Suche_BRWAbleitung::Sortierung_Zeigen()
{
    const qz::brw::BRWSortierungsvorgabe v = qz::brw::Sortierung_Anpassen(CB_Sortierung->currentIndex());
    Label_Rueckschau_KP->setText(v.Beschriftung_Rueckschau_KP);
    for (QWidget *w :
         std::initializer_list<QWidget *> {Label_Mindestanzahl, SE_Mindestanzahl, udMindestanzahl, Label_Rueckschau_BRW,
                                           SE_Rueckschau_BRW, udRueckschau_BRW, Label_Jahre_BRW})
        w->setVisible(v.Sichtbar);
}

// Checks an edit as it loses the focus. A whole number above 0 is accepted; empty text, 0, a
// negative number or other text brings the message and restores the text from when the focus came
// in.
void TForm_Suche_BRWAbleitung::Zahl_Pruefen(QLineEdit *Feld, QSpinBox *Zaehler, const QString &Meldung)
{
    bool ok = false;
    const int n = Feld->text().trimmed().toInt(&ok);
    if (ok && n > 0) {
        // A number beyond the spin box's range stays in the edit: 600 as minimum number is kept
        // although the spin box ends at 500. Passing it on would cut it to 500 and write that back
        // into the edit.
        if (n <= Zaehler->maximum())
            Zaehler->setValue(n);
        return;
    }
    qz::MessageDlg(Meldung, qz::MessageType::Information, qz::DialogButton::Ok);
    Feld->setText(m_vorher);
}

// Writes the state of the controls into the hidden texts. Profil_Uebernehmen compares with exactly
// these spellings, so both must change together. The land-feature texts are not handled here, as
// their dialog writes them directly.
void TForm_Suche_BRWAbleitung::Versteckte_Texte_Setzen()
{
    Text("FSS_SE_Geeignet")->Wert =
        rbGeeignetBedingt->isChecked() ? QStringLiteral("ja oder bedingt") : QStringLiteral("ja");
    Text("FSS_SE_BereinigterKP")->Wert = RB_BerKP->isChecked() ? QStringLiteral("ja") : QStringLiteral("nein");
    Text("FSS_SE_RegNr")->Wert = RB_RegNr->isChecked() ? QStringLiteral("ja") : QStringLiteral("nein");
    // The caption is stored, not the index, and is searched for again on loading.
    Text("FSS_SE_Objektart")->Wert = cbObjektart->currentText();
    // Goes through zahl, so " 12 " is stored as "12" and unreadable text as "0", which loading
    // skips as not above 0.
    for (const bsZahltext &z : kZahltexte)
        Text(z.name)->Wert = QString::number(zahl(this->*z.feld));
}

void TForm_Suche_BRWAbleitung::accept()
{
    // Comes before the base class accepts, so that the hidden texts are up to date for whatever it
    // does with the criteria.
    Versteckte_Texte_Setzen();
    TForm_Kaufpreisauskunft_Basis::accept();
}

void TForm_Suche_BRWAbleitung::Profil_Uebernehmen()
{
    // the numbers of the loaded grouping key, then the profile's own; a
    // profile stored without them keeps the key's defaults
    Sortierung_Anpassen();
    // Must follow Sortierung_Anpassen, which would otherwise overwrite the profile's numbers with
    // the presets.
    for (const bsZahltext &z : kZahltexte) {
        bool ok = false;
        const int n = Text(z.name)->Wert.trimmed().toInt(&ok);
        if (ok && n > 0)
            (this->*z.feld)->setText(QString::number(n));
    }
    // Setting the text of an edit does not move its spin box, so the spin boxes follow once the
    // edits are final. A look-back of 120 stays in the edit while the spin box, ending at 100,
    // keeps its value.
    for (auto [e, z] : {std::pair {SE_Mindestanzahl, udMindestanzahl}, std::pair {SE_Rueckschau_KP, udRueckschau_KP},
                        std::pair {SE_Rueckschau_BRW, udRueckschau_BRW}}) {
        const int n = zahl(e);
        if (n > 0 && n <= z->maximum())
            z->setValue(n);
    }
    const auto wert = [this](const char *n) { return Text(n)->Wert; };
    (wert("FSS_SE_Geeignet") == QLatin1String("ja oder bedingt") ? rbGeeignetBedingt : rbGeeignetJa)->setChecked(true);
    // a profile stored before any choice (a group's empty criteria) keeps
    // the cleaned prices, the form's default
    (wert("FSS_SE_BereinigterKP") == QLatin1String("nein") ? RB_AngKP : RB_BerKP)->setChecked(true);
    (wert("FSS_SE_RegNr") == QLatin1String("ja") ? RB_RegNr : RB_Vertragsdatum)->setChecked(true);
    // An empty or unknown caption gives -1, and the current kind of object stays selected.
    const int i = cbObjektart->findText(wert("FSS_SE_Objektart"));
    if (i >= 0)
        cbObjektart->setCurrentIndex(i);
    // Selecting by code does not trigger the handler, so the panels are adapted here. This also
    // empties loaded criteria that do not fit the kind of object.
    Objektart_Anpassen();
}

// Copies the hidden texts into the dialog, runs it and copies them back on OK. Filling it each
// time also discards what was typed before an earlier cancel.
void TForm_Suche_BRWAbleitung::Besonderheiten_Eingeben()
{
    // Skipping four characters removes "FSS_": "FSS_SE_Bes_Wert" finds the dialog's edit
    // "SE_Bes_Wert".
    auto feld = [this](const char *n) { return Besonderheiten->Suchedit(QString::fromLatin1(n + 4)); };
    for (const char *n : kBesonderheiten)
        if (TQZ_SearchEdit *e = feld(n))
            e->setText(Text(n)->Wert);
    // On cancel the hidden texts keep their values, as they have not been written yet.
    if (Besonderheiten->exec() != QDialog::Accepted)
        return;
    for (const char *n : kBesonderheiten)
        if (TQZ_SearchEdit *e = feld(n))
            Text(n)->Wert = e->text();
}

// The zero-based position in the list from Setze_Sortierungen, or -1 when nothing is selected.
int TForm_Suche_BRWAbleitung::GetBRWAbleitung_Sortierung() const
{
    return CB_Sortierung->currentIndex();
}

// Read from the edit, not the spin box, because the edit may hold a number beyond the spin box's
// range; 0 means there is no whole number in it.
int TForm_Suche_BRWAbleitung::GetBRWAbleitung_MaximaleRueckschau_KP() const
{
    return zahl(SE_Rueckschau_KP);
}

int TForm_Suche_BRWAbleitung::GetBRWAbleitung_MaximaleRueckschau_BRW() const
{
    return zahl(SE_Rueckschau_BRW);
}

// Gives the edit's number even while the sort key hides the row; it is then the preset from
// Sortierung_Anpassen unless a profile supplied its own.
int TForm_Suche_BRWAbleitung::GetBRWAbleitung_KaufpreisMindestanzahl() const
{
    return zahl(SE_Mindestanzahl);
}

// True when the look-back goes by "Reg.-Nr.", false when it goes by the contract date.
bool TForm_Suche_BRWAbleitung::GetBRWAbleitung_RegJahr() const
{
    return RB_RegNr->isChecked();
}

// True for the cleaned prices not yet adapted to the zone's properties, false for the adapted
// ones.
bool TForm_Suche_BRWAbleitung::GetBRWAbleitung_BereinigterKP() const
{
    return RB_BerKP->isChecked();
}

// Turns the position in kObjektarten into the code Objektart_Anpassen tests: 0 becomes 1, 1
// becomes 3, 2 becomes 4. The code 2 does not occur, and with nothing selected the result is 1, as
// for the first entry.
int TForm_Suche_BRWAbleitung::GetBRWAbleitung_Objektart() const
{
    switch (cbObjektart->currentIndex()) {
    case 1: return 3;
    case 2: return 4;
    default: return 1;
    }
}
