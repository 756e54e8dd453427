// The dialog buttons of the entry window's first page and their marks.

#include "contract/tdm_kaeufer.h"
#include "contract/ui/tform_bemerkungen.h"
#include "contract/ui/tform_erfunb.h"
#include "contract/ui/tform_gemeinbedarfsflaechen.h"
#include "contract/ui/tform_landdialoge.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/mainwindowlink.h"
#include "core/tdm_datenbanken.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "widgets/controls/ui/tqz_dblookupcombobox.h"
#include "widgets/controls/ui/tqzbitbtn.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>

#include <map>

using namespace qz;
using namespace qz::contract;

namespace qz::contract {

namespace {
// Builds the dialog buttons of the entry window's first page, opens their dialogs and shows by a
// glyph which of them hold data. One table drives all three: Erzeuge_Dialogknoepfe makes a button
// per row, Dialog_Oeffnen finds the row again by object name, and Markiere_Knoepfe calls the mark
// methods of the rows. Dialogs that this code does not construct itself come from a register of
// factories keyed by class name, which must be filled before the click. The form letters have a
// second table, from which Formbriefe_Aufbauen makes menu entries that trigger the main window's
// actions.
std::map<QString, Dialogfabrik> &erfunbDialogregister()
{
    // Built on first use, so a registration during static initialisation also finds a finished
    // map.
    static std::map<QString, Dialogfabrik> r;
    return r;
}
} // namespace

void Dialog_Registrieren(const QString &Klasse, Dialogfabrik Fabrik)
{
    // Registering a class again replaces its earlier factory.
    erfunbDialogregister()[Klasse] = std::move(Fabrik);
}

void Dialog_Abmelden(const QString &Klasse)
{
    erfunbDialogregister().erase(Klasse);
}

bool Registrierten_Dialog_Zeigen(const QString &Klasse, QWidget *Besitzer, int Hilfekontext)
{
    const auto it = erfunbDialogregister().find(Klasse);
    if (it == erfunbDialogregister().end()) {
        // With no factory the user gets the message that the function is not available, and the
        // false result makes Dialog_Oeffnen stop before it refreshes any mark.
        qz::Funktion_Nicht_Verfuegbar();
        return false;
    }
    // the dialog may unregister itself while it shows
    const Dialogfabrik fabrik = it->second;
    fabrik(Besitzer, Hilfekontext);
    return true;
}

} // namespace qz::contract

namespace {

// What the window does before a dialog opens.
enum class ErfunbVorher { Nichts, Verlassen, VerlassenUndPosten };

// The dialog buttons: object name, caption, the dialog (a registered class
// or one of the window's own), what runs before, the mark refreshed after,
// and the help context of the button (a member of Hilfekontexte; null: the
// block of the object type plus the given offset is not used).
struct ErfunbDialogknopf {
    const char *name;
    const char *text;
    // Dialog_Oeffnen compares this with the names of the dialogs it builds itself; other names go
    // to the register, so the spelling must match the one used in Dialog_Registrieren.
    const char *klasse;
    ErfunbVorher vorher;
    // Null for a button whose glyph never changes after creation.
    void (TForm_erfunb::*markiere)();
    // Dialog_Oeffnen applies this member pointer to the contexts of the contract's object type;
    // null gives context 0.
    int Hilfekontexte::*hilfe;
};

// The order of the rows is the order on the page. The object names are keys for Dialogknopf and
// the mark methods, so a renamed button has to be renamed there as well.
const ErfunbDialogknopf kErfunbDialogknoepfe[] = {
    {"btnAdressen", "Adressen", "TForm_Kaeufer", ErfunbVorher::Nichts, &TForm_erfunb::Markiere_Adressen,
     &Hilfekontexte::Adressen},
    {"btnFotos", "Fotos etc.", "TForm_Externe_Objekte", ErfunbVorher::Nichts, &TForm_erfunb::Markiere_Fotos, nullptr},
    {"btnBesonderheiten", "Besonderheiten", "TForm_UBBL_Besonderheiten", ErfunbVorher::VerlassenUndPosten,
     &TForm_erfunb::Markiere_Besonderheiten, &Hilfekontexte::Besonderheiten},
    {"btnGemeinbedarf", "Gemeinbedarfsflächen", "TForm_Gemeinbedarfsflaechen", ErfunbVorher::VerlassenUndPosten,
     &TForm_erfunb::Markiere_Gemeinbedarf, &Hilfekontexte::Gemeinbedarf},
    {"btnBemerkungen", "Bemerkungen", "TForm_Bemerkungen", ErfunbVorher::Verlassen, &TForm_erfunb::Markiere_Bemerkungen,
     &Hilfekontexte::Bemerkungen},
    {"btnGisBemerkungen", "GIS-Bemerkungen", "TForm_Bemerkungen_GIS", ErfunbVorher::Verlassen,
     &TForm_erfunb::Markiere_GIS_Bemerkungen, nullptr},
    {"btnArrondierung", "Arrondierungsflächen", "TForm_Arrondierung", ErfunbVorher::VerlassenUndPosten,
     &TForm_erfunb::Markiere_Arrondierung, nullptr},
    {"btnKaeuferTyp", "Käufer-/Verkäufertyp", "TForm_Felderdaten", ErfunbVorher::Verlassen, nullptr, nullptr},
};

// The form letters of the main window offered by the button "Formbriefe":
// sub-menu caption (null: a separator), then the main window's actions.
struct ErfunbFormbriefe {
    const char *menue;
    // The strings' backing arrays live as long as the table because the rows are initialised as
    // aggregates. A constructor that stored the lists would leave them dangling.
    std::initializer_list<const char *> aktionen;
    const char *untermenue = nullptr;
    std::initializer_list<const char *> unteraktionen = {};
};
// Rows with the same caption end up in one sub-menu: the two rows "an Käufer" give one menu with
// the first letter, the nested menu for built-up plots and then the four letters of the second
// row.
const ErfunbFormbriefe kErfunbFormbriefe[] = {
    {"an Käufer",
     {"Action_Formbrief_K_unbeb_Grdst"},
     "bebaute Grundstücke",
     {"Action_Fb_K_beb_Grdst_EFH_ZFH",       "Action_Fb_K_beb_Grdst_pSchwimmhalle",
      "Action_Fb_K_beb_Grdst_Parkhaeuser",   "Action_Fb_K_beb_Grdst_MFH",
      "Action_Fb_K_beb_Grdst_Altenwohnheim", "Action_Fb_K_beb_Grdst_Gemischt_WGH",
      "Action_Fb_K_beb_Grdst_Werkstatt",     "Action_Fb_K_beb_Grdst_Lager",
      "Action_Fb_K_beb_Grdst_Verwaltung",    "Action_Fb_K_beb_Grdst_Ausstellung",
      "Action_Fb_K_beb_Grdst_Bank",          "Action_Fb_K_beb_Grdst_Hotel",
      "Action_Fb_K_beb_Grdst_Hallenbad",     "Action_Fb_K_beb_Grdst_Turnhalle",
      "Action_Fb_K_beb_Grdst_Funktion",      "Action_Fb_K_beb_Grdst_Schule",
      "Action_Fb_K_beb_Grdst_Krankenhaus",   "Action_Fb_K_beb_Grdst_Kirche",
      "Action_Fb_K_beb_Grdst_Reiten",        "Action_Fb_K_beb_Grdst_Pferde",
      "Action_Fb_K_beb_Grdst_Rinder",        "Action_Fb_K_beb_Grdst_Schweine",
      "Action_Fb_K_beb_Grdst_Gefluegel",     "Action_Fb_K_beb_Grdst_Landwirtschaft"}},
    {"an Käufer",
     {"Action_Formbrief_K_Wohnungseigentum", "Action_Formbrief_K_Teileigentum",
      "Action_Formbrief_K_Wohnungserbbaurecht", "Action_Formbrief_K_Teileigentumserbbaurecht"}},
    {"an Gemeinde", {"Action_Formbrief_G_Bauplanungsrecht", "Action_Formbrief_G_Erschl"}},
    {"an Baugenehmigungsbehörde", {"Action_Formbrief_B_Baulasten"}},
    {"an untere Denkmalschutzbehörde", {"Action_Formbrief_D_Denkmalschutz"}},
    {nullptr, {}},
    {"an Notare", {"Action_Formbrief_N_Vorkaufverzichtserklaerung"}},
};

// Returns a pointer into the constant table, which stays valid, or null for a name without a row,
// such as QZBtnFormbriefe.
const ErfunbDialogknopf *erfunbKnopf(const QString &name)
{
    for (const ErfunbDialogknopf &k : kErfunbDialogknoepfe)
        if (name == QLatin1String(k.name))
            return &k;
    return nullptr;
}

} // namespace

void TForm_erfunb::Erzeuge_Dialogknoepfe(QWidget *seite)
{
    // in rows of five, so that the page fits the window's width
    constexpr int kSpalten = 5;
    // Created without a parent; addLayout at the end hands it to the page's layout.
    auto *zeile = new QGridLayout;
    int platz = 0;
    auto dazu = [&](QWidget *w) {
        // Integer division gives the row and the remainder the column. The eight table buttons
        // take places 0 to 7, so the form letters at place 8 land in row 1, column 3.
        zeile->addWidget(w, platz / kSpalten, platz % kSpalten);
        ++platz;
    };
    for (const ErfunbDialogknopf &k : kErfunbDialogknoepfe) {
        auto *b = new TQZBitBtn(QString::fromUtf8(k.text), seite);
        b->setObjectName(QString::fromLatin1(k.name));
        const QString name = b->objectName();
        // The slot keeps only the name and looks the row up again on the click. Fehler_Anzeigen
        // encloses the whole opening, including the posting before it.
        connect(b, &QPushButton::clicked, this, [this, name] { Fehler_Anzeigen([&] { Dialog_Oeffnen(name); }); });
        Setze_Assistent_Glyph(b, false);
        dazu(b);
        m_dialogknoepfe[name] = b;
    }
    QZBtnFormbriefe = new TQZBitBtn(QStringLiteral("Formbriefe"), seite);
    QZBtnFormbriefe->setObjectName(QStringLiteral("QZBtnFormbriefe"));
    PopupMenuFormbriefe = new QMenu(QZBtnFormbriefe);
    PopupMenuFormbriefe->setObjectName(QStringLiteral("PopupMenuFormbriefe"));
    // Gives the button its menu at first; Befehle_Anbinden detaches it later and opens the menu
    // from its own click handler.
    QZBtnFormbriefe->setMenu(PopupMenuFormbriefe);
    // the main window's actions are looked up when the menu opens: the
    // window may be shown before it belongs to the main window
    connect(PopupMenuFormbriefe, &QMenu::aboutToShow, this, [this] { Formbriefe_Aufbauen(); });
    dazu(QZBtnFormbriefe);
    // Column 5 lies behind the five used ones and takes the spare width, so the buttons stay
    // together on the left.
    zeile->setColumnStretch(kSpalten, 1);
    static_cast<QBoxLayout *>(seite->layout())->addLayout(zeile);
}

void TForm_erfunb::Formbriefe_Aufbauen()
{
    QMenu *popup = PopupMenuFormbriefe;
    // The menu is rebuilt at each opening, and without clearing it first the entries would pile
    // up.
    popup->clear();
    QWidget *haupt = window();
    // An entry of the main window's letter: it writes to this window's
    // contract, so it stands here even while a result list hides the main
    // menu's letters of one object type (those go to its hits).
    auto eintrag = [haupt](QMenu *m, const char *name) {
        // An action that is not found under the top-level window simply gets no entry, so a wrong
        // name in the table shows up only as a missing letter.
        QAction *a = haupt ? haupt->findChild<QAction *>(QString::fromLatin1(name)) : nullptr;
        if (!a)
            return;
        // A separate entry rather than the main window's own action, so it can be enabled here
        // while the original is hidden. Icon, text and state are copied at this moment, which is
        // why the menu has to be rebuilt to stay current.
        QAction *e = m->addAction(a->icon(), a->text());
        e->setObjectName(a->objectName());
        // a hidden action counts as disabled: only a shown one tells
        e->setEnabled(a->isEnabled() || !a->isVisible());
        connect(e, &QAction::triggered, a, &QAction::trigger);
    };
    std::map<QString, QMenu *> menues;
    for (const ErfunbFormbriefe &f : kErfunbFormbriefe) {
        if (!f.menue) {
            popup->addSeparator();
            continue;
        }
        // The reference points into the map, so assigning m below stores the new sub-menu for
        // later rows with the same caption.
        QMenu *&m = menues[QString::fromUtf8(f.menue)];
        if (!m)
            m = popup->addMenu(QString::fromUtf8(f.menue));
        for (const char *name : f.aktionen)
            eintrag(m, name);
        if (f.untermenue) {
            QMenu *u = m->addMenu(QString::fromUtf8(f.untermenue));
            for (const char *name : f.unteraktionen)
                eintrag(u, name);
        }
    }
}

TQZBitBtn *TForm_erfunb::Dialogknopf(const QString &Name) const
{
    const auto it = m_dialogknoepfe.find(Name);
    // Null for an unknown name; Setze_GIS_Knoepfe tests for it before use.
    return it == m_dialogknoepfe.end() ? nullptr : it->second;
}

void TForm_erfunb::Verlasse_Auswahlfeld()
{
    QWidget *f = QApplication::focusWidget();
    for (QWidget *combo : {static_cast<QWidget *>(DBLC_Teilmarkt), static_cast<QWidget *>(DBLC_Objektart)}) {
        // The focus may sit in a child of the combo box, such as its edit field, so descendants
        // count as well. With the focus elsewhere, or none at all, the loop ends without doing
        // anything.
        if (!f || (f != combo && !combo->isAncestorOf(f)))
            continue;
        // Moving the focus on makes the combo box handle its exit, so a choice just made takes
        // effect before the dialog opens and reads the contract.
        focusNextChild();
        // without an active window no focus event comes: the exit handler
        // runs here
        if (QApplication::focusWidget() == f) {
            if (combo == DBLC_Teilmarkt)
                Teilmarkt_Verlassen();
            else
                Objektart_Verlassen();
        }
        return;
    }
}

void TForm_erfunb::Dialog_Oeffnen(const QString &Knopf)
{
    const ErfunbDialogknopf *k = erfunbKnopf(Knopf);
    // Without an open contract the click does nothing.
    if (!k || !m_dm->IBQuery_Vertragsdaten->isActive())
        return;
    if (k->vorher != ErfunbVorher::Nichts)
        Verlasse_Auswahlfeld();
    data::Query &v = *m_dm->IBQuery_Vertragsdaten;
    // Posting follows the exit of the combo box, so that the value it leaves behind is posted too.
    // A read-only contract is not posted.
    if (k->vorher == ErfunbVorher::VerlassenUndPosten && !Nur_Lesen())
        Post_DataSet(v);
    const int hilfe = k->hilfe ? Hilfekontexte_von(Wert("ART")).*(k->hilfe) : 0;
    const QString klasse = QString::fromLatin1(k->klasse);
    if (klasse == QLatin1String("TForm_Bemerkungen")) {
        // Both remarks buttons share one method, which sets the help context itself, so the value
        // computed above is not used for them.
        Bemerkungen_Oeffnen(false);
    } else if (klasse == QLatin1String("TForm_Bemerkungen_GIS")) {
        Bemerkungen_Oeffnen(true);
    } else if (klasse == QLatin1String("TForm_UBBL_Besonderheiten")) {
        TForm_UBBL_Besonderheiten d(m_dienste, this);
        d.setProperty("HelpContext", hilfe);
        Dialog_Zeigen(d);
    } else if (klasse == QLatin1String("TForm_Gemeinbedarfsflaechen")) {
        TForm_Gemeinbedarfsflaechen d(m_dienste, this);
        d.setProperty("HelpContext", hilfe);
        Dialog_Zeigen(d);
    } else if (!Registrierten_Dialog_Zeigen(klasse, this, hilfe)) {
        return;
    }
    // Runs whether the dialog was accepted or cancelled, since the mark is worked out anew from
    // the data and not from the result.
    if (k->markiere)
        (this->*(k->markiere))();
    if (klasse == QLatin1String("TForm_Gemeinbedarfsflaechen")) {
        // The object types are loaded again and the pages set anew after this dialog, even if it
        // was cancelled.
        Oeffne_Objektarten();
        Setze_Seiten();
    }
}

void TForm_erfunb::Bemerkungen_Oeffnen(bool Gis)
{
    // The flag selects the text source, the title, the text modules, the help context and, after
    // OK, the field that records whether there is text.
    data::DataSource *quelle = Gis ? m_dm->DS_Gis_Bemerkung : m_dm->DS_Vertrag_Bemerkung;
    TForm_Bemerkungen d(m_dienste, this);
    d.setWindowTitle(Gis ? QStringLiteral("GIS-Bemerkungen") : QStringLiteral("Bemerkungen"));
    d.Setze_Datenfeld(quelle, QStringLiteral("TEXT"));
    d.Textbaustein_ID = Gis ? 0 : 1001;
    d.Bemerkung_Eignung = !Gis;
    d.GD_Sb_Textbausteine->setVisible(!Gis);
    if (!Gis)
        d.setProperty("HelpContext", Hilfekontexte_von(Wert("ART")).Bemerkungen);
    const bool ok = Dialog_Zeigen(d) == QDialog::Accepted;
    if (ok && !Nur_Lesen()) {
        data::Field *text = d.Memofeld();
        // A null or empty text counts as no remark; a single blank already sets the flag to 1.
        const bool zeilen = text && !text->isNull() && !text->asString().isEmpty();
        data::Query &v = *m_dm->IBQuery_Vertragsdaten;
        // The record must be in edit mode before the field is written. It is not posted here, so
        // the flag is stored with a later post. Dialog_Oeffnen refreshes the mark afterwards, and
        // that mark tests this flag.
        Edit_DataSet(v);
        v.fieldByName(Gis ? QStringLiteral("FLAG_BEMERKUNG_GIS") : QStringLiteral("FLAG_BEMERKUNG"))
            .setAsInteger(zeilen ? 1 : 0);
    }
}

// --- marks -------------------------------------------------------------------------------

void TForm_erfunb::Markiere_Knoepfe()
{
    Setze_GIS_Knoepfe();
    // Sets the glyphs afresh from the current contract; rows without a mark method are skipped, as
    // calling a null member pointer is undefined.
    for (const ErfunbDialogknopf &k : kErfunbDialogknoepfe)
        if (k.markiere)
            (this->*(k.markiere))();
}

void TForm_erfunb::Markiere_Adressen()
{
    // The active test comes first, so the addresses are not counted while no contract is open.
    const bool daten = m_dm->IBQuery_Vertragsdaten->isActive() && TDM_Kaeufer::Anzahl_Erfasste_Adressen(*m_dm) > 0;
    Setze_Assistent_Glyph(Dialogknopf(QStringLiteral("btnAdressen")), daten);
}

void TForm_erfunb::Markiere_Fotos()
{
    Setze_Assistent_Glyph(Dialogknopf(QStringLiteral("btnFotos")),
                          m_dm->IBQuery_Vertragsdaten->isActive() && m_dm->CheckExtObjekte());
}

void TForm_erfunb::Markiere_Arrondierung()
{
    Setze_Assistent_Glyph(Dialogknopf(QStringLiteral("btnArrondierung")), Wert("ARRONDIERUNG_FLAG") != 0);
}

void TForm_erfunb::Markiere_Bemerkungen()
{
    Setze_Assistent_Glyph(Dialogknopf(QStringLiteral("btnBemerkungen")), Wert("FLAG_BEMERKUNG") != 0);
}

void TForm_erfunb::Markiere_GIS_Bemerkungen()
{
    // The hook may be empty, so it is tested before the call. With the link missing or switched
    // off the glyph stays off even when FLAG_BEMERKUNG_GIS is 1.
    const bool link = GIS_Bemerkungslink_Aktiv && GIS_Bemerkungslink_Aktiv();
    Setze_Assistent_Glyph(Dialogknopf(QStringLiteral("btnGisBemerkungen")), link && Wert("FLAG_BEMERKUNG_GIS") != 0);
}

void TForm_erfunb::Markiere_Gemeinbedarf()
{
    // Any value other than 0 counts as set, as in the other marks that rest on a flag.
    Setze_Assistent_Glyph(Dialogknopf(QStringLiteral("btnGemeinbedarf")), Wert("GEMEINBEDARF_FLAG") != 0);
}

void TForm_erfunb::Markiere_Besonderheiten()
{
    Setze_Assistent_Glyph(Dialogknopf(QStringLiteral("btnBesonderheiten")), Wert("BESONDERHEITEN_FLAG") != 0);
}
