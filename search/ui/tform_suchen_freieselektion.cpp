/*
 * Builds the search window "freie Selektion" and turns what is entered there into criteria for a
 * search run. The chosen sub-market and object kind yield ART, which decides the tabs offered and
 * the page a tab hosts; pages are created when their tab is first opened and are then kept hidden.
 * Values entered in sub-dialogs live on as named TSearchString children of the window, so they
 * outlast the dialogs. For a run, Erzeuge_alle_Seiten opens the pages, and Quelle and Umgebung
 * then hand out the controls, hidden values and settings. Controls are mostly found by object
 * name, so a renamed control must be renamed in the tables and loops here as well.
 */
#include "search/ui/tform_suchen_freieselektion.h"

#include "core/auswahllisten.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/qzexception.h"
#include "core/tdm_datenbanken.h"
#include "core/tstandardeinstellungen.h"
#include "lookup/tdm_nachschlagelisten.h"
#include "platform/data/dataset.h"
#include "platform/data/query.h"
#include "search/criteria/tsearchstring.h"
#include "search/engine/tsucheauswertung.h"
#include "search/profiles/tdm_suchprofile.h"
#include "search/ui/freieselektion_dialoge.h"
#include "search/ui/freieselektion_seiten.h"
#include "search/ui/kaufpreisauskunft_formulare.h"
#include "search/ui/tform_suchprofile.h"
#include "widgets/controls/ui/tbmdtcalpop.h"
#include "widgets/controls/ui/tqz_searchcombo.h"
#include "widgets/controls/ui/tqz_searchdate.h"
#include "widgets/controls/ui/tqz_searchedit.h"
#include "widgets/controls/ui/tqzbitbtn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <vector>

using namespace qz;
using namespace qz::search;

namespace {

using P = kfPruef;
using Q = kfQuelle;
using G = kfGruppe;

// The hidden values of the sub-dialogs, by component name.
const char *const kFsfVerborgen[] = {"FSSGemarkungsschluessel",
                                     "FSSKatasterkarte",
                                     "FSSLagebezeichnung",
                                     "FSSNutzung",
                                     "FSSBodenschaetzung",
                                     "FSSHinweis",
                                     "FSSNutzung_Teilflaeche",
                                     "FSSNutzung_Art",
                                     "FSSNutzung_Flaeche",
                                     "FSSNutzung_Bodenschaetzung",
                                     "FSSNutzung_AZ",
                                     "FSSNutzung_GZ",
                                     "FSSNutzung_EMZ",
                                     "FSSNutzung_BONITAET",
                                     "FSSGK_R",
                                     "FSSGK_H",
                                     "FSSGK_Radius",
                                     "FSSGK_R_Radius",
                                     "FSSGK_H_Radius",
                                     "FSSGemein_Flaeche",
                                     "FSSGemein_Ehemalig",
                                     "FSSGemein_Zukunft",
                                     "FSSKaeufer_PLZ",
                                     "FSSKaeufer_ORT",
                                     "FSSKaeufer_STRASSE",
                                     "FSSKaeufer_HausNR",
                                     "FSSKaeufer_Vorname",
                                     "FSSKaeufer_Nachname",
                                     "FSSKaeufer_Firma",
                                     "FSSKaeufer_ART"};

// The options of the derivation with their defaults.
struct fsfOption {
    const char *name;
    // Must suit the getter that reads the option: the yes/no options are compared with "ja", the
    // numeric ones go through StrToInt.
    const char *vorgabe;
};
// The constructor writes these defaults straight into the hidden values, past the setters and
// their check for >= 1, so the minimum count and the two look-back values must satisfy that bound
// by themselves.
const fsfOption kFsfOptionen[] = {
    {"FSS_SE_BRWAbleitung_BereinigterKP", "ja"},         {"FSS_SE_BRWAbleitung_RegJahr", "nein"},
    {"FSS_SE_BRWAbleitung_KaufpreisMindestanzahl", "8"}, {"FSS_SE_BRWAbleitung_MaximaleRueckschau_KP", "4"},
    {"FSS_SE_BRWAbleitung_MaximaleRueckschau_BRW", "4"}, {"FSS_SE_BRWAbleitung_Sortierung", "0"}};

// The cadastre dialog's edits and the hidden values they are kept in.
struct fsfPaar {
    // Also used as a plain pair of strings: Aufbauen puts the name of a unit label or the caption
    // of a check box into wert.
    const char *edit, *wert;
};
// Button1Click walks this table twice, once to fill the dialog and once to read it back. Each edit
// must exist in the dialog under exactly this name, as the edit found is used without a test.
const fsfPaar kFsfKataster[] = {
    {"SE_Gemarkungsschluessel", "FSSGemarkungsschluessel"},
    {"SE_Katasterkarte", "FSSKatasterkarte"},
    {"SE_Lagebezeichnung", "FSSLagebezeichnung"},
    {"SE_Nutzung", "FSSNutzung"},
    {"SE_Bodenschaetzung", "FSSBodenschaetzung"},
    {"SE_Hinweis", "FSSHinweis"},
    {"SE_Nutzung_Teilflaeche", "FSSNutzung_Teilflaeche"},
    {"SE_Nutzung_Art", "FSSNutzung_Art"},
    {"SE_Nutzung_Flaeche", "FSSNutzung_Flaeche"},
    {"SE_Nutzung_Bodenschaetzung", "FSSNutzung_Bodenschaetzung"},
    {"SE_Nutzung_AZ", "FSSNutzung_AZ"},
    {"SE_Nutzung_GZ", "FSSNutzung_GZ"},
    {"SE_Nutzung_EMZ", "FSSNutzung_EMZ"},
    {"SE_Nutzung_BONITAET", "FSSNutzung_BONITAET"},
};
// ... and the party dialog's (the kind aside).
const fsfPaar kFsfParteien[] = {
    {"SE_Kaeufer_PLZ", "FSSKaeufer_PLZ"},         {"SE_Kaeufer_Ort", "FSSKaeufer_ORT"},
    {"SE_Kaeufer_Strasse", "FSSKaeufer_STRASSE"}, {"SE_Kaeufer_Hausnr", "FSSKaeufer_HausNR"},
    {"SE_Kaeufer_Vorname", "FSSKaeufer_Vorname"}, {"SE_Kaeufer_Nachname", "FSSKaeufer_Nachname"},
    {"SE_Kaeufer_Firma", "FSSKaeufer_Firma"},
};
// ... and the public-use-area dialog's.
const fsfPaar kFsfGemein[] = {
    {"SE_Flaeche", "FSSGemein_Flaeche"}, {"SE_Ehemalig", "FSSGemein_Ehemalig"}, {"SE_Zukunft", "FSSGemein_Zukunft"}};

// The pages of each object-type tab (the first ones per object type, the
// permanent public-use page last).
std::vector<FS_Seite> fsfSeiten_der_Karte(FS_Karte k)
{
    // Hiding, freeing and the criteria source all walk these lists, so a page left out here would
    // stay on screen when its tab is left and would yield no criteria. For the tabs with a single
    // page, fsfSeite_fuer also takes the first entry as the page to show.
    switch (k) {
    case FS_Karte::Boden: return {FS_Seite::UBBL, FS_Seite::WerdendesBauland, FS_Seite::FlLandForst};
    case FS_Karte::BodenII: return {FS_Seite::BodenII};
    case FS_Karte::Erbbaurecht: return {FS_Seite::Erbbaurecht};
    case FS_Karte::Objekt: return {FS_Seite::Objekt};
    case FS_Karte::Gebaeude: return {FS_Seite::Gebaeude};
    case FS_Karte::Vergleichswert: return {FS_Seite::Vergleichswert};
    case FS_Karte::Ergebnis:
        return {FS_Seite::Erg_Bebaut, FS_Seite::Erg_WohnungsTeileigentum, FS_Seite::Erg_FlaechenLandForst,
                FS_Seite::Erg_UnBebaut, FS_Seite::Erg_BleibendeGBF};
    }
    return {};
}

// The tabs by component name and caption.
struct fsfKarte {
    // The table's order is the tab order. The name is read as Latin-1, the caption as UTF-8
    // because of the umlauts.
    FS_Karte karte;
    const char *name, *titel;
};
const fsfKarte kFsfKarten[] = {
    {FS_Karte::Boden, "TS_Wertmerkmale", "Boden"},
    {FS_Karte::BodenII, "TS_Wertmerkmale1", "Boden II"},
    {FS_Karte::Erbbaurecht, "TS_Wertmerkmale2", "Erbbaurechtsvertrag"},
    {FS_Karte::Objekt, "TS_Wertmerkmale3", "Wohnungseigentum"},
    {FS_Karte::Gebaeude, "TS_Wertmerkmale4", "Gebäude/Erträge"},
    {FS_Karte::Vergleichswert, "TS_Wertmerkmale5", "Vergleichswert"},
    {FS_Karte::Ergebnis, "TS_Ergebnisuebersicht", "Ergebnisübersicht"},
};

// The rows of the history tab: caption, stem of the edits, the date
// button's number, whether "durch" has a staff list, whether there is a
// "durch" and an "an".
struct fsfHistorie {
    // The stem forms the object names: "Sonstige" gives Lbl_Sonstige, SE_Sonstige_Am,
    // SE_Sonstige_Durch and SC_Sonstige_Durch. Lookups by object name heed upper and lower case,
    // so "ausgewertet" must stay in lower case to match SC_ausgewertet_Durch.
    const char *titel, *stamm;
    // Appended to QZ_SearchDate, so 4 gives QZ_SearchDate4. The number must be unique in the
    // window; 9 belongs to the row "Geprüft am".
    int datum;
    // durchListe counts only where durch is set. The "an" part is built with fixed object names,
    // so a second row with it would create duplicate names.
    bool durch, durchListe, an;
};
const fsfHistorie kFsfHistorie[] = {
    {"Kaufvertrag erfasst", "Erfasst", 1, true, false, false},
    {"zuletzt bearbeitet", "Bearbeitet", 2, true, false, false},
    {"sonstige Daten", "Sonstige", 3, true, true, false},
    {"abgesandt", "Abgesandt", 4, true, true, true},
    {"erinnert", "Erinnert", 5, true, true, false},
    {"eingegangen", "eingegangen", 6, false, false, false},
    {"ausgewertet", "ausgewertet", 7, true, true, false},
    {"vollständig bebarbeitet", "Vollst", 8, true, true, false},
};

// Names built at run time for the rows that take them, kept for the run.
const char *fsfName(const std::string &n)
{
    // The strings sit behind pointers because a growing vector moves its elements, and a short
    // string moved along would take its characters to a new address and leave the returned
    // pointers dangling. A repeated name gets a new entry on each call, so a second window adds
    // its names again.
    static std::vector<std::unique_ptr<std::string>> namen;
    namen.push_back(std::make_unique<std::string>(n));
    return namen.back()->c_str();
}

// The widgets named in a page that exists (none when missing).
QWidget *fsfKind(QObject *Seite, const char *Name)
{
    // Searches the whole tree below the page, so controls nested in group boxes are found as well.
    // Callers must test the result, as a name may be missing.
    return Seite ? Seite->findChild<QWidget *>(QString::fromLatin1(Name)) : nullptr;
}

// The window's criteria source: its own controls and hidden values, the
// kept check states of the cadastre dialog and the lists of the
// public-use-area dialog.
class fsfFensterquelle final : public Formular_Kriterienquelle
{
public:
    explicit fsfFensterquelle(const TForm_Suchen_FreieSelektion *F)
        : Formular_Kriterienquelle(F)
        , m_f(F)
    { }
    int Status(const QString &Name) const override
    {
        // Matches on part of the name, so any control name containing the word gets the kept
        // state. The cadastre dialog exists only while Button1Click runs, so its check boxes
        // cannot be asked later; the window keeps 0 for unchecked, 1 for checked and 2 for the
        // third state.
        if (Name.contains(QLatin1String("Bruchteilseigentum")))
            return m_f->Get_Bruchteilseigentum();
        if (Name.contains(QLatin1String("Hauptflurstueck")))
            return m_f->Get_Hauptflurstueck();
        return Formular_Kriterienquelle::Status(Name);
    }
    QStringList Eintraege(const QString &Liste) const override
    {
        // The lists come from the window and not from the dialog's combos, because the dialog is
        // not created before its button is first pressed, while a criterion may be needed without
        // that.
        const int i = Gemein(Liste);
        return i >= 0 ? m_f->Gemein_Texte[i] : Formular_Kriterienquelle::Eintraege(Liste);
    }
    QStringList Schluessel(const QString &Liste) const override
    {
        // Uses the same index as Eintraege, so text and key at one position belong together.
        const int i = Gemein(Liste);
        return i >= 0 ? m_f->Gemein_Schluessel[i] : Formular_Kriterienquelle::Schluessel(Liste);
    }

private:
    // The public-use lists by the dialog's list or hidden value name.
    static int Gemein(const QString &Liste)
    {
        // "SE_Flaeche" without its first three characters is "Flaeche", so both "SC_Flaeche" and
        // "FSSGemein_Flaeche" give index 0. The index also addresses Gemein_Texte and
        // Gemein_Schluessel, which are filled in the order of kFsfGemein. -1 sends the caller on
        // to the base class.
        for (int i = 0; i < 3; ++i)
            if (Liste == QLatin1String(kFsfGemein[i].wert)
                || Liste == QStringLiteral("SC_") + QString::fromLatin1(kFsfGemein[i].edit).mid(3))
                return i;
        return -1;
    }
    // Borrowed: the window must outlive the source.
    const TForm_Suchen_FreieSelektion *m_f;
};

// Gathers one criteria source per page, beside those for the window and the dialog of special
// features, so the search can ask by page without knowing the widgets.
class fsfQuelle final : public FreieSelektion_Quelle
{
public:
    explicit fsfQuelle(const TForm_Suchen_FreieSelektion *F)
        : m_fenster(F)
        , m_besonderheiten(F->Besonderheiten)
    {
        // Takes in the pages that exist at this moment. A page opened later is not known to this
        // object, so a source should be fetched after the pages have been created.
        for (FS_Karte k : kFS_Karten)
            for (FS_Seite s : fsfSeiten_der_Karte(k))
                if (TForm_StdTS_Suche *seite = F->Seite(s))
                    m_seiten.emplace(s, std::make_unique<Formular_Kriterienquelle>(seite));
    }
    // The pointer belongs to this object and is valid as long as it lives. A page that had not
    // been created yields nullptr, which the caller must expect.
    const Kriterienquelle *Seite(FS_Seite S) const override
    {
        if (S == FS_Seite::Fenster)
            return &m_fenster;
        if (S == FS_Seite::Besonderheiten)
            return &m_besonderheiten;
        const auto i = m_seiten.find(S);
        return i == m_seiten.end() ? nullptr : i->second.get();
    }

private:
    fsfFensterquelle m_fenster;
    Formular_Kriterienquelle m_besonderheiten;
    std::map<FS_Seite, std::unique_ptr<Formular_Kriterienquelle>> m_seiten;
};

// Focuses the tab and then the first control of the page.
void fsfErstes_Feld(QWidget *Karte, QWidget *Seite)
{
    Karte->setFocus();
    // Takes the controls in the order findChildren lists them, which need not be the tab order.
    // The page must be shown before the call, as a control on a hidden page does not count as
    // visible. If none qualifies, the focus stays on the tab set above.
    for (QWidget *w : Seite->findChildren<QWidget *>())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
}

// The text is read as UTF-8, which "m²" and the umlauts need. The object name lets later code find
// the label, as Suchart_Einrichten does to hide some; the parent owns the label.
QLabel *fsfLabel(QWidget *Eltern, const char *Name, const char *Text)
{
    auto *l = new QLabel(QString::fromUtf8(Text), Eltern);
    l->setObjectName(QString::fromLatin1(Name));
    return l;
}

} // namespace

// --- tabs --------------------------------------------------------------------------------

TFS_Karte::TFS_Karte(QTabWidget *Reiter, const char *Name, const QString &Titel)
    : QWidget(Reiter)
    , m_reiter(Reiter)
{
    setObjectName(QString::fromLatin1(Name));
    // addTab moves the widget into the tab control's inner stack, so its parent is no longer the
    // tab control. That is why m_reiter is kept.
    Reiter->addTab(this, Titel);
}

// Asks the tab bar and not the widget: the widget of an offered tab is itself invisible while
// another tab is current.
bool TFS_Karte::Tab_Sichtbar() const
{
    return m_reiter->isTabVisible(m_reiter->indexOf(const_cast<TFS_Karte *>(this)));
}

void TFS_Karte::Setze_Tab_Sichtbar(bool Sichtbar)
{
    // The index is looked up at each call and not kept, since a tab's position depends on the tabs
    // added before it.
    m_reiter->setTabVisible(m_reiter->indexOf(this), Sichtbar);
}

void TFS_Karte::Seite_Einpassen(QWidget *Seite)
{
    // Remembered so that resizeEvent can fit the page again. Passing a null page ends this.
    m_seite = Seite;
    if (Seite)
        Seite->setGeometry(rect());
}

void TFS_Karte::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // A page that has meanwhile been given another parent is left alone, as this tab's rectangle
    // means nothing there.
    if (m_seite && m_seite->parentWidget() == this)
        m_seite->setGeometry(rect());
}

// --- creation ----------------------------------------------------------------------------

TForm_Suchen_FreieSelektion::TForm_Suchen_FreieSelektion(qz::Dienste &Dienste, QWidget *owner)
    : TForm_StdSuchForm(owner)
    , m_dienste(Dienste)
{
    setObjectName(QStringLiteral("Form_Suchen_FreieSelektion"));
    setWindowTitle(QStringLiteral("freie Selektion"));
    setProperty("HelpContext", 201000);
    BitBtn_Std_Help->setProperty("HelpContext", 201000);
    // The window must be the direct parent, as Wert and Setze_Wert look among its direct children
    // only. As children the values are also deleted with the window.
    for (const char *n : kFsfVerborgen)
        new TSearchString(this, QString::fromLatin1(n));
    for (const fsfOption &o : kFsfOptionen)
        (new TSearchString(this, QString::fromLatin1(o.name)))->Wert = QString::fromLatin1(o.vorgabe);
    // Kept for the life of the window, because its edits are a criteria source of their own, are
    // cleared by Zuruecksetzen and are passed to the pages as context.
    Besonderheiten = new TForm_Suche_Besonderheiten(m_dienste, this);
    Aufbauen();
    // Must follow Aufbauen, which creates the panel and the edit used there.
    GAAKennung_Freigeben();
    resize(1040, 700);
}

// Deletes the pages while m_seiten and m_karten still exist. Left to Qt, the pages would be
// deleted as children by the base class destructor, which runs after the members of this class are
// gone.
TForm_Suchen_FreieSelektion::~TForm_Suchen_FreieSelektion()
{
    // the result pages first, then the others in reverse tab order
    for (auto k = kFS_Karten.rbegin(); k != kFS_Karten.rend(); ++k)
        Freigeben_Seiten(*k);
}

void TForm_Suchen_FreieSelektion::Aufbauen()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    Hauptlayout->insertWidget(0, PageControl1, 1);

    // "Vertrags- und Grundstücksdaten"
    TS_Vertragsdaten = new QWidget(PageControl1);
    TS_Vertragsdaten->setObjectName(QStringLiteral("TS_Vertragsdaten"));
    PageControl1->addTab(TS_Vertragsdaten, QStringLiteral("Vertrags- und Grundstücksdaten"));
    auto *spalten = new QHBoxLayout(TS_Vertragsdaten);
    auto *links = new QVBoxLayout, *mitte = new QVBoxLayout, *rechts = new QVBoxLayout;
    spalten->addLayout(links, 1);
    spalten->addLayout(mitte, 1);
    spalten->addLayout(rechts, 1);
    QGridLayout *vertrag = Suchgruppe_Anlegen(
        TS_Vertragsdaten, links, " Vertragsdaten ",
        {{"SE_RegNr", "Reg.-Nr.:", P::Ganzzahl, false, nullptr, Q::Keine, nullptr, G::Haupt, stAllgemein, "Label1"},
         {"SE_RegJahr", "Reg.-Jahr:", P::Ganzzahl, false, nullptr, Q::Keine, nullptr, G::Haupt, stNumber, "Label53"},
         {"SE_Notar", "Notar / Amtsgericht:", P::Keine, true, "SC_Notar", Q::Liste, "N_Notar", G::Haupt, stString},
         {"SE_Urkundennr", "Urkundennr. / Az.:"},
         {"SE_Vertragsdatum", "Vertragsdatum:\n(gem. Vertrag )", P::Datum, false, "DS_Vertragsdatum", Q::Datum, nullptr,
          G::Haupt, stAllgemein, "Label4"},
         {"SE_Eingangsdatum", "Eingangsdatum:", P::Datum, true, "SD_Eingangsdatum", Q::Datum},
         {"SE_Vertragstyp", "Vertragstyp:", P::Steuer, false, "SC_Vertragstyp", Q::Schluessel, "N_VERTRAGSTYP"},
         {"SE_Kaeufer_Typ", "Käufer      Typ:", P::Steuer, false, "SC_Kaeufer_Typ", Q::Schluessel, "N_KAEUFER_TYP"},
         {"SE_KaeufertypErg", "", P::Keine, true, "SC_KaeufertypErg", Q::Keine, nullptr, G::Haupt, stString},
         {"SE_VerKaeufer_Typ", "Verkäufer Typ:", P::Steuer, false, "SC_VerKaeufer_Typ", Q::Schluessel, "N_KAEUFER_TYP"},
         {"SE_VerkaefertypErg", "", P::Keine, true, "SC_VerkaeufertypErg", Q::Keine, nullptr, G::Haupt, stString},
         {"SE_PLZ", "PLZ:", P::Keine, true, nullptr, Q::Keine, nullptr, G::Haupt, stNumber},
         {"SE_Kaufpreis", "Kaufpreis\n(€):", P::Dezimal, false, nullptr, Q::Keine, nullptr, G::Haupt, stNumber}});
    // The grid's parent is the group box around it. The controls added below by hand need it as
    // their parent, just like the rows already there.
    QWidget *gbVertrag = vertrag->parentWidget();
    {
        const int z = vertrag->rowCount();
        vertrag->addWidget(fsfLabel(gbVertrag, "Label29", "letzte Reg.-Nr.:"), z, 0);
        // A plain line edit for display: being no TQZ_SearchEdit, it is not found by Suchedit.
        auto *letzte = new QLineEdit(gbVertrag);
        letzte->setObjectName(QStringLiteral("VD_Letzte_RegNr"));
        letzte->setReadOnly(true);
        letzte->setEnabled(false);
        vertrag->addWidget(letzte, z, 1);
        vertrag->addWidget(Suchkasten_Anlegen(gbVertrag, "CheckBox_Fotos", "Fotos erfasst", true), z + 1, 1);
        btnAdressen = new TQZBitBtn(QStringLiteral("Adressen"), gbVertrag);
        btnAdressen->setObjectName(QStringLiteral("btnAdressen"));
        btnAdressen->setToolTip(QStringLiteral(" Käufer-/Verkäuferadressen abfragen "));
        vertrag->addWidget(btnAdressen, z + 2, 1);
        connect(btnAdressen, &QPushButton::clicked, this, [this] { btnAdressenClick(); });
    }
    links->addStretch(1);

    QGridLayout *grundstueck = Suchgruppe_Anlegen(
        TS_Vertragsdaten, mitte, " Grundstücksdaten ",
        {{"SE_Grundbuch_Bezirk", "Grundbuchbezirk:", P::Keine, true, nullptr, Q::Keine, nullptr, G::Haupt, stString,
          "Label10"},
         {"SE_Grundbuch_Band", "Band:", P::Ganzzahl, true, nullptr, Q::Keine, nullptr, G::Haupt, stAllgemein,
          "Label11"},
         {"SE_Grundbuch_Blatt", "Blatt", P::Keine, true, nullptr, Q::Keine, nullptr, G::Haupt, stAllgemein, "Label12"},
         {"SE_Grundbuch_lfdNr", "lfd. Nr.", P::Keine, true, nullptr, Q::Keine, nullptr, G::Haupt, stAllgemein,
          "Label13"},
         {"SE_Grundbuch_Rechte", "Rechte und Belastungen (Abt. II):", P::Keine, true, "SC_Grundbuch_Rechte", Q::Liste,
          "N_RECHTE_BELASTUNGEN", G::Haupt, stString, "lbl_Grundbuch_Rechte"},
         {"SE_Kataster_Gemarkung", "Gemarkung:", P::Keine, true, nullptr, Q::Keine, nullptr, G::Haupt, stString,
          "Label17"},
         {"SE_Kataster_Flur", "Flur:", P::Ganzzahl, true, nullptr, Q::Keine, nullptr, G::Haupt, stNumber, "Label18"},
         {"SE_Kataster_Flurstueck_1", "Flurstück:", P::Keine, false, nullptr, Q::Keine, nullptr, G::Haupt, stAllgemein,
          "Label19"},
         {"SE_Kataster_Flurstueck_2", "/", P::Keine, false},
         {"SE_Kataster_Flaeche", "Fläche:", P::Dezimal, true, nullptr, Q::Keine, nullptr, G::Haupt, stNumber,
          "Label23"},
         {"SE_Kataster_Teilflaeche", "Teilfläche:", P::Dezimal, true, nullptr, Q::Keine, nullptr, G::Haupt, stNumber,
          "Label27"},
         {"SE_GesamtTeilflaeche", "Gesamtteilfläche", P::Dezimal, true, nullptr, Q::Keine, nullptr, G::Haupt, stNumber,
          "Label35"},
         {"SE_Gesamtflaeche", "Gesamt(teil)fläche", P::Dezimal, true, nullptr, Q::Keine, nullptr, G::Haupt, stNumber,
          "Label58"},
         {"SE_Grdst_Strasse", "Straße:", P::Keine, true, "SC_Strasse", Q::Strassen, nullptr, G::Haupt, stString},
         {"SE_Grdst_Hausnr", "Haus-Nr.:", P::Keine, true, nullptr, Q::Keine, nullptr, G::Haupt, stString},
         {"SE_Grdst_PLZ", "Postleitzahl:", P::Keine, true, nullptr, Q::Keine, nullptr, G::Haupt, stNumber},
         {"SE_Grdst_Ort", "Ort / Gemeinde:", P::Keine, true, nullptr, Q::Keine, nullptr, G::Haupt, stString}});
    QWidget *gbGrundstueck = grundstueck->parentWidget();
    // the units beside the areas
    for (const fsfPaar &e : {fsfPaar {"SE_Kataster_Flaeche", "Label24"}, fsfPaar {"SE_Kataster_Teilflaeche", "Label30"},
                             fsfPaar {"SE_GesamtTeilflaeche", "Label40"}, fsfPaar {"SE_Gesamtflaeche", "Label56"}}) {
        // The row is taken from the edit's place in the grid, so rows can be added above without
        // touching this loop. Only the row is used; the other three variables are there because
        // getItemPosition wants them. The edit must lie directly in this grid.
        int zeile = 0, spalte = 0, zs = 0, ss = 0;
        grundstueck->getItemPosition(grundstueck->indexOf(Suchedit(QString::fromLatin1(e.edit))), &zeile, &spalte, &zs,
                                     &ss);
        grundstueck->addWidget(fsfLabel(gbGrundstueck, e.wert, "m²"), zeile, 2);
    }
    auto *weitere = new TQZBitBtn(QStringLiteral("weitere Angaben"), gbGrundstueck);
    weitere->setObjectName(QStringLiteral("Button1"));
    grundstueck->addWidget(weitere, grundstueck->rowCount(), 1);
    connect(weitere, &QPushButton::clicked, this, [this] { Button1Click(); });
    mitte->addStretch(1);

    QGridLayout *sonst = Suchgruppe_Anlegen(TS_Vertragsdaten, rechts, " ",
                                            {{"SE_Geeignet", "Zur Auswertung / Bewertung geeignet:", P::Steuer, false,
                                              "SC_Geeignet", Q::Schluessel, "N_GEEIGNET"}});
    QWidget *gbSonst = sonst->parentWidget();
    gbSonst->setObjectName(QStringLiteral("GB_Sonstiges"));
    CB_Teilmarkt = new QComboBox(gbSonst);
    CB_Teilmarkt->setObjectName(QStringLiteral("CB_Teilmarkt"));
    CB_Objektart = new QComboBox(gbSonst);
    CB_Objektart->setObjectName(QStringLiteral("CB_Objektart"));
    // The property "Tag" holds the key of the chosen entry, which Teilmarkt and Objektart read. 0
    // means that nothing has been chosen.
    for (QComboBox *c : {CB_Teilmarkt, CB_Objektart})
        c->setProperty("Tag", 0);
    const int z = sonst->rowCount();
    sonst->addWidget(fsfLabel(gbSonst, "Label59", "Teilmarkt"), z, 0);
    sonst->addWidget(CB_Teilmarkt, z, 1, 1, 2);
    sonst->addWidget(fsfLabel(gbSonst, "Label31", "Objektart"), z + 1, 0);
    sonst->addWidget(CB_Objektart, z + 1, 1, 1, 2);
    // activated is sent for a choice by the user but not for changes made in code. Refilling the
    // lists therefore does not run these handlers, and code that sets an index has to call
    // Setze_Teilmarkt or Setze_Objektart itself.
    connect(CB_Teilmarkt, &QComboBox::activated, this, [this] { CB_TeilmarktChange(); });
    connect(CB_Objektart, &QComboBox::activated, this, [this] { Setze_Objektart(); });
    auto *knopf1 = new TQZBitBtn(QStringLiteral(" Besonderheiten "), gbSonst);
    knopf1->setObjectName(QStringLiteral("SpeedButton1"));
    connect(knopf1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    sonst->addWidget(knopf1, z + 2, 0);
    sonst->addWidget(Suchkasten_Anlegen(gbSonst, "CheckBox_Besonderheiten", "Besonderheiten wurden erfasst", true),
                     z + 2, 1, 1, 2);
    auto *knopf7 = new TQZBitBtn(QStringLiteral("Gemeinbedarfsflächen"), gbSonst);
    knopf7->setObjectName(QStringLiteral("SpeedButton7"));
    connect(knopf7, &QPushButton::clicked, this, [this] { SpeedButton7Click(); });
    sonst->addWidget(knopf7, z + 3, 0);
    sonst->addWidget(Suchkasten_Anlegen(gbSonst, "CheckBox_Gemeinbedarf", "Gemeinbedarfsflächen", true), z + 3, 1, 1,
                     2);
    QGridLayout *arrondierung = Suchgruppe_Anlegen(
        TS_Vertragsdaten, rechts, " Arrondierungsflächen ",
        {{"SE_Arrondierung", "Typ", P::Steuer, false, "SC_Arrondierung", Q::Schluessel, "N_ARRONDIERUNG", G::Haupt,
          stAllgemein, "Label_Arrondierung"},
         {"SE_Bemerkung", "Bemerkung", P::Keine, true, nullptr, Q::Keine, nullptr, G::Haupt, stString, "Label38"}});
    arrondierung->addWidget(
        Suchkasten_Anlegen(arrondierung->parentWidget(), "CheckBox_Arrondierung", "Arrondierungsfläche", true),
        arrondierung->rowCount(), 1);
    rechts->addStretch(1);

    // the object-type tabs
    for (const fsfKarte &k : kFsfKarten) {
        // The tab for free entry fields belongs between the object-type tabs and the results, so
        // it is added here, right before the result tab.
        if (k.karte == FS_Karte::Ergebnis) {
            TS_Freie_Definition = new QWidget(PageControl1);
            TS_Freie_Definition->setObjectName(QStringLiteral("TS_Freie_Definition"));
            PageControl1->addTab(TS_Freie_Definition, QStringLiteral("freie Eingabefelder"));
        }
        // Karte reads this map with at, so each tab must be entered here before Setze_Seiten runs
        // for the first time.
        m_karten[k.karte] = new TFS_Karte(PageControl1, k.name, QString::fromUtf8(k.titel));
    }

    // "freie Eingabefelder"
    {
        auto *h = new QHBoxLayout(TS_Freie_Definition);
        auto *texte = new QVBoxLayout, *zahlen = new QVBoxLayout;
        h->addLayout(texte, 1);
        h->addLayout(zahlen, 1);
        static const char *const kTextlabel[] = {"Label48", "Label49", "Label50", "Label51",
                                                 "Label55", "Label60", "Label62", "Label63"};
        auto *gbText = new QGroupBox(QStringLiteral(" Textfelder "), TS_Freie_Definition);
        auto *gbZahl = new QGroupBox(QStringLiteral(" numerische Felder "), TS_Freie_Definition);
        auto *gText = new QGridLayout(gbText);
        auto *gZahl = new QGridLayout(gbZahl);
        // The count starts at 1 as the object names do, hence kTextlabel[n - 1]. The labels of the
        // numeric fields run on evenly from Label64 for n = 1 to Label71 for n = 8, while those of
        // the text fields have gaps and need the table.
        for (int n = 1; n <= 8; ++n) {
            const std::string i = std::to_string(n);
            Suchzeile_Anlegen(gText, n, 0,
                              {fsfName("QZ_SE_Frei_Text_" + i), fsfName("Beschreibung " + i), P::Keine, true,
                               fsfName("QZ_SC_Frei_Text_" + i), Q::Keine, nullptr, G::Haupt, stAllgemein,
                               kTextlabel[n - 1]},
                              gbText);
            Suchzeile_Anlegen(gZahl, n, 0,
                              {fsfName("QZ_SE_Frei_Zahl_" + i), fsfName("Wert " + i), P::Dezimal, true, nullptr,
                               Q::Keine, nullptr, G::Haupt, stAllgemein, fsfName("Label" + std::to_string(63 + n))},
                              gbZahl);
        }
        texte->addWidget(gbText);
        texte->addStretch(1);
        zahlen->addWidget(gbZahl);
        zahlen->addStretch(1);
    }

    // "Bearbeitung"
    TS_Historie = new QWidget(PageControl1);
    TS_Historie->setObjectName(QStringLiteral("TS_Historie"));
    PageControl1->addTab(TS_Historie, QStringLiteral("Bearbeitung"));
    {
        auto *h = new QHBoxLayout(TS_Historie);
        auto *links2 = new QVBoxLayout, *rechts2 = new QVBoxLayout;
        h->addLayout(links2, 3);
        h->addLayout(rechts2, 2);
        auto *gb = new QGroupBox(QStringLiteral(" Erfassung "), TS_Historie);
        auto *g = new QGridLayout(gb);
        int zeile = 0;
        for (const fsfHistorie &r : kFsfHistorie) {
            const std::string s = r.stamm;
            g->addWidget(fsfLabel(gb, fsfName("Lbl_" + s), r.titel), zeile, 0);
            // The parts of a row start at columns 1, 4 and 7, three apart, with the caption in
            // column 0. Parts of the same kind thus stand below each other even where a row lacks
            // one: "eingegangen" has only its date.
            Suchzeile_Anlegen(g, zeile, 1,
                              {fsfName("SE_" + s + "_Am"), "am", P::Datum, true,
                               fsfName("QZ_SearchDate" + std::to_string(r.datum)), Q::Datum, nullptr, G::Haupt,
                               stAllgemein, fsfName("Lbl_" + s + "_Am")},
                              gb);
            // Rows without a staff list pass no list name. "Erfasst" and "Bearbeitet" therefore
            // have an edit but no SC_ control, and Fuelle_Auswahllisten has no staff names to put
            // there.
            if (r.durch)
                Suchzeile_Anlegen(g, zeile, 4,
                                  {fsfName("SE_" + s + "_Durch"), "durch", P::Keine, true,
                                   r.durchListe ? fsfName("SC_" + s + "_Durch") : nullptr, Q::Keine, nullptr, G::Haupt,
                                   stString, fsfName("Lbl_" + s + "_Durch")},
                                  gb);
            if (r.an)
                Suchzeile_Anlegen(g, zeile, 7,
                                  {"SE_Abgesandt_An", "an", P::Keine, true, "SC_Abgesandt_An", Q::Liste,
                                   "N_FRAGEBOGEN_AN", G::Haupt, stString, "Lbl_Abgesandt_An"},
                                  gb);
            ++zeile;
        }
        links2->addWidget(gb);
        auto *sperre = new QGroupBox(QStringLiteral(" Vertragssperrung "), TS_Historie);
        (new QVBoxLayout(sperre))
            ->addWidget(Suchkasten_Anlegen(sperre, "CBVertragGesperrt", "Vertrag ist gesperrt", true));
        links2->addWidget(sperre);
        auto *pruefung = new QGroupBox(QStringLiteral(" Prüfung "), TS_Historie);
        auto *gp = new QGridLayout(pruefung);
        // The date button continues the numbering of the history rows, which use 1 to 8.
        Suchzeile_Anlegen(gp, 0, 0,
                          {"SE_Geprueft_Am", "Geprüft am", P::Datum, true, "QZ_SearchDate9", Q::Datum, nullptr,
                           G::Haupt, stAllgemein, "lbl_Geprueft"},
                          pruefung);
        Suchzeile_Anlegen(gp, 1, 0,
                          {"SE_Pruefstatus", "Prüfstatus", P::Keine, true, "SC_Pruefstatus", Q::Keine, nullptr,
                           G::Haupt, stString, "lbl_Pruefstatus"},
                          pruefung);
        links2->addWidget(pruefung);
        links2->addStretch(1);

        auto *auswertung = new QGroupBox(QStringLiteral(" für Auswertung geeignet "), TS_Historie);
        auswertung->setObjectName(QStringLiteral("Label41"));
        auto *ga = new QGridLayout(auswertung);
        int z = 0;
        for (const fsfPaar &c : {fsfPaar {"cbAuswertungBodenpreisindizes", "Bodenpreisindizes"},
                                 fsfPaar {"cbAuswertungLiegenschaftszinssatz", "Liegenschaftszinssatz"},
                                 fsfPaar {"cbAuswertungMarktanpassungsfaktor", "Sachwertfaktor"},
                                 fsfPaar {"cbAuswertungVergleichsfaktor", "Vergleichsfaktor"}})
            ga->addWidget(Suchkasten_Anlegen(auswertung, c.edit, c.wert, true), z++, 0, 1, 3);
        // z is 4 after the check boxes above, so these three take rows 4 to 6 and the box for the
        // proposed land value ends up in row 7. The check box stands in column 0, the edit in 1
        // and its list in 2.
        for (int n = 1; n <= 3; ++n) {
            const std::string i = std::to_string(n);
            ga->addWidget(
                Suchkasten_Anlegen(auswertung, fsfName("cb_Auswertung_Sonstige" + i), fsfName("Sonstiges " + i), true),
                z, 0);
            auto *e = new TQZ_SearchEdit(auswertung);
            e->setObjectName(QString::fromStdString("SE_Auswertung_Sonstige" + i));
            e->SetShowSearchEmpty(true);
            e->SetSearchType(stString);
            auto *c = new TQZ_SearchCombo(auswertung);
            c->setObjectName(QString::fromStdString("SC_Auswertung_Sonstige" + i));
            c->SetEdit(e);
            c->setMaximumWidth(TQZ_SearchCombo::kBreite);
            // The two properties carry what the other rows state in their description: the kind of
            // source and the lookup table.
            c->setProperty("Quelle", static_cast<int>(Q::Liste));
            c->setProperty("Tabelle", QStringLiteral("N_AUSWERTUNG_SONST"));
            ga->addWidget(e, z, 1);
            ga->addWidget(c, z++, 2);
        }
        ga->addWidget(Suchkasten_Anlegen(auswertung, "cbBodenrichtwertvorschlag", "Bodenrichtwertvorschlag", true), z,
                      0, 1, 3);
        rechts2->addWidget(auswertung);
        // A panel of its own, so that label, edit and list can be hidden or locked together.
        pnlGAAKennung = new QWidget(TS_Historie);
        pnlGAAKennung->setObjectName(QStringLiteral("pnlGAAKennung"));
        auto *gg = new QGridLayout(pnlGAAKennung);
        Suchzeile_Anlegen(gg, 0, 0,
                          {"SE_GAAKennung", "Gutachterausschusskennung", P::Steuer, false, "SC_GAAKennung", Q::Keine,
                           nullptr, G::Haupt, stAllgemein, "lbl_GAAKennung"},
                          pnlGAAKennung);
        rechts2->addWidget(pnlGAAKennung);
        rechts2->addStretch(1);
    }

    // the town and street edits help each other
    Bei_Fokus(Suchedit(QStringLiteral("SE_Grdst_Ort")), QEvent::FocusOut, [this] { SE_Grdst_OrtExit(); });
    Bei_Fokus(Suchedit(QStringLiteral("SE_Grdst_Strasse")), QEvent::FocusOut, [this] { SE_Grdst_StrasseExit(); });

    // the button bar
    const auto knopf = [this](const char *name, const QString &text, int links) {
        auto *b = new TQZBitBtn(text, Panel_X);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(links, 4, 150, 31);
        return b;
    };
    // The buttons have fixed places in the panel: left edges 156 apart at a width of 150 leave
    // gaps of 6, as in 114 + 150 + 6 = 270.
    BitBtnOpenProfil = knopf("BitBtnOpenProfil", QStringLiteral("&Suchprofil öffnen"), 114);
    BitBtnSaveProfile = knopf("BitBtnSaveProfile", QStringLiteral("Suchprofil &speichern"), 270);
    BitBtnFeldauswahl = knopf("BitBtnFeldauswahl", QStringLiteral("Anzeigeprofil öffnen"), 426);
    BitBtnSaveProfile->setVisible(false);
    connect(BitBtnOpenProfil, &QPushButton::clicked, this, [this] { BitBtnOpenProfilClick(); });
    connect(BitBtnSaveProfile, &QPushButton::clicked, this, [this] { BitBtnSaveProfileClick(); });
    connect(BitBtnFeldauswahl, &QPushButton::clicked, this, [this] { BitBtnFeldauswahlClick(); });
    // Connected only now, because the first addTab already makes a tab current and sends this
    // signal. PageControl1Change would then ask for tabs that are not yet in m_karten, and at
    // would throw.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    Setze_Seiten();
}

void TForm_Suchen_FreieSelektion::resizeEvent(QResizeEvent *e)
{
    // The base class goes first, so the buttons are placed in a layout that already knows the new
    // size.
    TForm_StdSuchForm::resizeEvent(e);
    Knoepfe_Platzieren();
}

void TForm_Suchen_FreieSelektion::Knoepfe_Platzieren()
{
    Knoepfe_Rechts(*this);
}

// --- controls ----------------------------------------------------------------------------

TQZ_SearchEdit *TForm_Suchen_FreieSelektion::Suchedit(const QString &Name) const
{
    // Searches the whole tree below the window, with the opened pages and the dialogs it owns.
    // Object names must therefore be unique across all of these, or the first match is taken. An
    // unknown name gives null, which many callers here do not test, since they ask for controls
    // that Aufbauen creates.
    return findChild<TQZ_SearchEdit *>(Name);
}

TQZ_SearchCombo *TForm_Suchen_FreieSelektion::Auswahlliste(const QString &Name) const
{
    return findChild<TQZ_SearchCombo *>(Name);
}

QCheckBox *TForm_Suchen_FreieSelektion::Kasten(const QString &Name) const
{
    return findChild<QCheckBox *>(Name);
}

QString TForm_Suchen_FreieSelektion::Wert(const QString &Name) const
{
    // Looks at direct children only, so a value of the same name in a page or dialog below the
    // window is not picked up. An unknown name reads as empty text.
    const auto *s = findChild<TSearchString *>(Name, Qt::FindDirectChildrenOnly);
    return s ? s->Wert : QString();
}

void TForm_Suchen_FreieSelektion::Setze_Wert(const QString &Name, const QString &Text)
{
    // An unknown name is passed over without notice, so a misspelt one shows up only as a value
    // that is never kept.
    if (auto *s = findChild<TSearchString *>(Name, Qt::FindDirectChildrenOnly))
        s->Wert = Text;
}

int TForm_Suchen_FreieSelektion::Teilmarkt() const
{
    // Set by Setze_Teilmarkt, not by the combo itself: after the index has been changed in code,
    // the old key is returned until Setze_Teilmarkt has run.
    return CB_Teilmarkt->property("Tag").toInt();
}

int TForm_Suchen_FreieSelektion::Objektart() const
{
    return CB_Objektart->property("Tag").toInt();
}

int TForm_Suchen_FreieSelektion::Zeige(QDialog *Dialog)
{
    // If the hook Dialog_Zeigen is set, it takes the place of the modal loop. Its return value
    // counts as the dialog's result, so it has to return ModalResult::Ok for the entries to be
    // taken over.
    return Dialog_Zeigen ? Dialog_Zeigen(Dialog) : Dialog->exec();
}

// --- options -----------------------------------------------------------------------------

namespace {

// Refuses negative values as well as 0. The setters call this before they write, so a refused
// value leaves the old one in place.
void fsfNicht_Null(int Wert, const char *Meldung)
{
    if (Wert < 1)
        throw qz::Exception(QString::fromUtf8(Meldung));
}

const char kFsfRueckschau[] = "Die max. Rückschau muss >= 1 sein.";

} // namespace

// Compares exactly with the "ja" that the setter writes; other text, empty text included, counts
// as no. GetBRWAbleitung_RegJahr works the same way.
bool TForm_Suchen_FreieSelektion::GetBRWAbleitung_BereinigterKP() const
{
    return Wert(QStringLiteral("FSS_SE_BRWAbleitung_BereinigterKP")) == QLatin1String("ja");
}

void TForm_Suchen_FreieSelektion::SetBRWAbleitung_BereinigterKP(bool W)
{
    Setze_Wert(QStringLiteral("FSS_SE_BRWAbleitung_BereinigterKP"), W ? QStringLiteral("ja") : QStringLiteral("nein"));
}

bool TForm_Suchen_FreieSelektion::GetBRWAbleitung_RegJahr() const
{
    return Wert(QStringLiteral("FSS_SE_BRWAbleitung_RegJahr")) == QLatin1String("ja");
}

void TForm_Suchen_FreieSelektion::SetBRWAbleitung_RegJahr(bool W)
{
    Setze_Wert(QStringLiteral("FSS_SE_BRWAbleitung_RegJahr"), W ? QStringLiteral("ja") : QStringLiteral("nein"));
}

int TForm_Suchen_FreieSelektion::GetBRWAbleitung_KaufpreisMindestanzahl() const
{
    return StrToInt(Wert(QStringLiteral("FSS_SE_BRWAbleitung_KaufpreisMindestanzahl")));
}

void TForm_Suchen_FreieSelektion::SetBRWAbleitung_KaufpreisMindestanzahl(int W)
{
    fsfNicht_Null(W, "Die Kaufpreis-Mindestanzahl muss >= 1 sein.");
    Setze_Wert(QStringLiteral("FSS_SE_BRWAbleitung_KaufpreisMindestanzahl"), QString::number(W));
}

int TForm_Suchen_FreieSelektion::GetBRWAbleitung_MaximaleRueckschau_KP() const
{
    return StrToInt(Wert(QStringLiteral("FSS_SE_BRWAbleitung_MaximaleRueckschau_KP")));
}

void TForm_Suchen_FreieSelektion::SetBRWAbleitung_MaximaleRueckschau_KP(int W)
{
    fsfNicht_Null(W, kFsfRueckschau);
    Setze_Wert(QStringLiteral("FSS_SE_BRWAbleitung_MaximaleRueckschau_KP"), QString::number(W));
}

int TForm_Suchen_FreieSelektion::GetBRWAbleitung_MaximaleRueckschau_BRW() const
{
    return StrToInt(Wert(QStringLiteral("FSS_SE_BRWAbleitung_MaximaleRueckschau_BRW")));
}

void TForm_Suchen_FreieSelektion::SetBRWAbleitung_MaximaleRueckschau_BRW(int W)
{
    fsfNicht_Null(W, kFsfRueckschau);
    Setze_Wert(QStringLiteral("FSS_SE_BRWAbleitung_MaximaleRueckschau_BRW"), QString::number(W));
}

int TForm_Suchen_FreieSelektion::GetBRWAbleitung_Sortierung() const
{
    return StrToInt(Wert(QStringLiteral("FSS_SE_BRWAbleitung_Sortierung")));
}

// Has no lower bound like the other numeric options, because 0 is a valid value here and the
// default.
void TForm_Suchen_FreieSelektion::SetBRWAbleitung_Sortierung(int W)
{
    Setze_Wert(QStringLiteral("FSS_SE_BRWAbleitung_Sortierung"), QString::number(W));
}

// --- lists -------------------------------------------------------------------------------

void TForm_Suchen_FreieSelektion::Fuelle_Auswahllisten()
{
    // The five lists below belong to the history rows with durchListe set. A new row of that kind
    // must be added here too, or its list stays empty.
    const QStringList mitarbeiter = Standardeinstellungen().Mitarbeiter_Namen;
    for (const char *n :
         {"SC_Sonstige_Durch", "SC_Abgesandt_Durch", "SC_ausgewertet_Durch", "SC_Erinnert_Durch", "SC_Vollst_Durch"})
        if (TQZ_SearchCombo *c = Auswahlliste(QString::fromLatin1(n))) {
            c->clear();
            c->addItems(mitarbeiter);
        }
    fb::Database &db = m_dienste.Datenbank.Hauptdatenbank();
    // Two conditions: the identifier must be active for the logon, and the contract side must have
    // its lookup lists, which may be null.
    if (m_dienste.Anmeldung.GAA_Kennung_Aktiv())
        if (qz::Auswahllisten *listen = m_dienste.Vertrag.Auswahllisten()) {
            listen->Open_GAA_Kennungen();
            QStringList texte, schluessel;
            Fill_Listen_Bez_ID_aus_Query(*listen->GAA_Kennungen(), texte, schluessel);
            TQZ_SearchCombo *c = Auswahlliste(QStringLiteral("SC_GAAKennung"));
            c->clear();
            c->addItems(texte);
            // Texts and keys run parallel, so the position of a key in this property is also the
            // index of its entry in the combo. GAAKennung_Festlegen and Zeige_GAAKennung rely on
            // this.
            c->setProperty("Schluesselliste", schluessel);
        }
    // the lists of the window's own rows (not those of its pages and dialogs)
    for (QWidget *karte : {TS_Vertragsdaten, TS_Historie})
        Auswahllisten_Fuellen(karte, m_dienste);
    Vertragslisten_Auffrischen();
    // The order follows kFsfGemein: area, former use, future use. The last two share one lookup
    // table and so offer the same entries.
    static const char *const kGemein[] = {"N_GEMEINBEDARF_1", "N_GEMEINBEDARF_2", "N_GEMEINBEDARF_2"};
    for (int i = 0; i < 3; ++i)
        Fill_Listen_Bez_ID(db, QString::fromLatin1(kGemein[i]), Gemein_Texte[i], Gemein_Schluessel[i]);
    // Comes after the list has been filled, because the text of a fixed identifier is looked up
    // there.
    Zeige_GAAKennung();
    // With data protection on, the names of the persons who recorded and last edited a contract
    // are hidden. These are the two rows without a staff list.
    const bool datenschutz = m_dienste.Anmeldung.Datenschutz_Erfasser();
    for (const char *n : {"Lbl_Erfasst_Durch", "SE_Erfasst_Durch", "Lbl_Bearbeitet_Durch", "SE_Bearbeitet_Durch"})
        if (auto *w = findChild<QWidget *>(QString::fromLatin1(n)))
            w->setVisible(!datenschutz);
    PageControl1->setCurrentWidget(TS_Vertragsdaten);
    Setze_Seiten();
}

// The sub-markets and object kinds as their lists hold them now (rows
// added since the last opening included); the chosen items stay chosen.
void TForm_Suchen_FreieSelektion::Vertragslisten_Auffrischen()
{
    // The texts are saved before the lists are cleared. Text and not index is remembered, because
    // added rows may shift the positions.
    const QString teilmarkt = CB_Teilmarkt->currentText();
    const QString objektart = CB_Objektart->currentText();
    Fill_Listen_Bez_ID(m_dienste.Datenbank.Hauptdatenbank(), QStringLiteral("N_VERTRAG_TEILMARKT"), m_teilmarktTexte,
                       m_teilmarktSchluessel);
    CB_Teilmarkt->clear();
    CB_Teilmarkt->addItems(m_teilmarktTexte);
    CB_Teilmarkt->setProperty("Schluesselliste", m_teilmarktSchluessel);
    // findText gives -1 if the text has vanished from the list; the first entry is then chosen
    // instead.
    CB_Teilmarkt->setCurrentIndex(std::max(0, int(CB_Teilmarkt->findText(teilmarkt))));
    CB_Teilmarkt->setProperty("Tag", -1); // the object kinds are read anew
    // With -1 in "Tag" the key found differs even for an unchanged sub-market, so Setze_Teilmarkt
    // goes through with its reload.
    Setze_Teilmarkt();
    const int i = CB_Objektart->findText(objektart);
    // Setze_Teilmarkt has already chosen entry 0 and derived ART from it. More work is needed only
    // if the old object kind stands further down; at -1 it no longer exists and entry 0 remains.
    if (i > 0 && i != CB_Objektart->currentIndex()) {
        CB_Objektart->setCurrentIndex(i);
        Setze_Objektart();
    }
}

void TForm_Suchen_FreieSelektion::FormShow()
{
    TForm_StdSuchForm::FormShow();
    Vertragslisten_Auffrischen();
    PageControl1->setCurrentWidget(TS_Vertragsdaten);
    Setze_Seiten();
    // This list and the two below were built without a lookup table (Q::Keine), so
    // Auswahllisten_Fuellen has no table to go by. They are filled here at each showing.
    TQZ_SearchCombo *pruefstatus = Auswahlliste(QStringLiteral("SC_Pruefstatus"));
    pruefstatus->clear();
    pruefstatus->addItems(m_dienste.Datenbank.Plausi_Meldungsarten());
    QStringList erg;
    Fill_Liste_aus_Tabelle(m_dienste.Datenbank.Hauptdatenbank(), QStringLiteral("N_VKAEUFERTYP_ERG"), erg);
    for (const char *n : {"SC_VerkaeufertypErg", "SC_KaeufertypErg"}) {
        TQZ_SearchCombo *c = Auswahlliste(QString::fromLatin1(n));
        c->clear();
        c->addItems(erg);
    }
    Adressenglyph();
}

void TForm_Suchen_FreieSelektion::Adressenglyph()
{
    bool gesetzt = false;
    for (const char *n : {"FSSKaeufer_Vorname", "FSSKaeufer_Nachname", "FSSKaeufer_PLZ", "FSSKaeufer_ORT",
                          "FSSKaeufer_STRASSE", "FSSKaeufer_HausNR", "FSSKaeufer_ART", "FSSKaeufer_Firma"})
        gesetzt = gesetzt || !Wert(QString::fromLatin1(n)).trimmed().isEmpty();
    Setze_Assistent_Glyph(btnAdressen, gesetzt);
}

// --- sub-market, object kind and tabs ---------------------------------------------------------

void TForm_Suchen_FreieSelektion::Setze_Teilmarkt()
{
    // The key is found through the displayed text. Without a match it stays 0, which stands for no
    // sub-market; of several equal texts the last one counts.
    int schluessel = 0;
    for (int i = 0; i < m_teilmarktTexte.size(); ++i)
        if (m_teilmarktTexte[i] == CB_Teilmarkt->currentText())
            schluessel = m_teilmarktSchluessel.value(i).toInt();
    // Choosing the same sub-market again must not reload, as that would throw away the chosen
    // object kind.
    if (schluessel != Teilmarkt()) {
        CB_Teilmarkt->setProperty("Tag", schluessel);
        m_objektartTexte.clear();
        m_objektartSchluessel.clear();
        // the object kinds of the sub-market as the lookup list offers them for searching
        std::unique_ptr<data::Query> q = m_dienste.Datenbank.Create_IBQuery();
        q->sql().setText(QStringLiteral(
            "select ID, BEZ, ID_N_VERTRAG_TEILMARKT from N_VERTRAG_OBJEKTART WHERE ID_N_VERTRAG_TEILMARKT=:ID"));
        q->paramByName(QStringLiteral("ID")).setValue(schluessel);
        Fill_Listen_Bez_ID_aus_Query(*q, m_objektartTexte, m_objektartSchluessel);
        q->close();
        CB_Objektart->clear();
        CB_Objektart->addItems(m_objektartTexte);
        CB_Objektart->setCurrentIndex(CB_Objektart->count() > 0 ? 0 : -1);
        CB_Objektart->setProperty("Tag", 0);
        // Called directly, since setting the index in code does not send activated. It derives ART
        // for the first object kind, or for none if the list is empty.
        Setze_Objektart();
    }
    // Permanent public-use areas need the result tab even where the object type offers none. This
    // only switches the tab on; Setze_Seiten is the place that can hide it again.
    if (Ist_Bleibende_Gemeinbedarfsflaeche(schluessel, QString(), false))
        Karte(FS_Karte::Ergebnis)->setProperty("visible", true);
}

void TForm_Suchen_FreieSelektion::Setze_Objektart()
{
    int schluessel = 0;
    for (int i = 0; i < m_objektartTexte.size(); ++i)
        if (m_objektartTexte[i] == CB_Objektart->currentText())
            schluessel = m_objektartSchluessel.value(i).toInt();
    // Stored before the calls below, as code outside this method reads the key through Objektart.
    CB_Objektart->setProperty("Tag", schluessel);
    // ART must be set before Setze_Seiten and FS_Titel, which both depend on it. Without a key an
    // empty text is passed, so that the entry on display is not taken for a chosen object kind.
    ART = TDM_Datenbanken::Get_ART_der_Liste(Teilmarkt(), schluessel,
                                             schluessel ? CB_Objektart->currentText() : QString());
    Setze_Seiten();
    setWindowTitle(FS_Titel(Teilmarkt(), ART));
    if (Ist_Bleibende_Gemeinbedarfsflaeche(Teilmarkt(), QString(), false))
        Karte(FS_Karte::Ergebnis)->setProperty("visible", true);
}

void TForm_Suchen_FreieSelektion::CB_TeilmarktChange()
{
    Setze_Teilmarkt();
    // Setze_Teilmarkt updates the tabs only when the key has changed; this call also covers a
    // repeated choice.
    Setze_Seiten();
}

bool TForm_Suchen_FreieSelektion::Ist_Bleibende_Gemeinbedarfsflaeche(int Teilmarkt_, const QString &Text,
                                                                     bool Text_Pruefen) const
{
    // With Text_Pruefen false the argument Text is ignored and the area kept from the public-use
    // dialog decides. With true, a text can be judged that has not been stored yet.
    return FS_Bleibende_Gemeinbedarfsflaeche(Teilmarkt_, Text_Pruefen ? Text : Get_Gemein_Flaeche(),
                                             CB_Objektart->currentText());
}

QWidget *TForm_Suchen_FreieSelektion::Karte(FS_Karte K) const
{
    // Throws if the tab is not in the map, so this must not be called before Aufbauen has created
    // the tabs.
    return m_karten.at(K);
}

bool TForm_Suchen_FreieSelektion::Karte_Sichtbar(FS_Karte K) const
{
    return Karte(K)->property("visible").toBool();
}

void TForm_Suchen_FreieSelektion::Setze_Seiten()
{
    // One tab serves both kinds of ownership, and its caption follows ART: 5, 11 and 13 give
    // "Wohnungseigentum", 6, 12 and 14 "Teileigentum". For other types the last caption stays.
    const int i = PageControl1->indexOf(Karte(FS_Karte::Objekt));
    if (ART == 5 || ART == 11 || ART == 13)
        PageControl1->setTabText(i, QStringLiteral("Wohnungseigentum"));
    else if (ART == 6 || ART == 12 || ART == 14)
        PageControl1->setTabText(i, QStringLiteral("Teileigentum"));
    const bool bleibend = Ist_Bleibende_Gemeinbedarfsflaeche(Teilmarkt(), QString(), false);
    // The tabs follow the object type alone, except the result tab, which permanent public use can
    // also bring up.
    for (FS_Karte k : kFS_Karten)
        Karte(k)->setProperty("visible", FS_Karte_Sichtbar(k, ART) || (k == FS_Karte::Ergebnis && bleibend));
}

TForm_StdTS_Suche *TForm_Suchen_FreieSelektion::Seite(FS_Seite S) const
{
    const auto i = m_seiten.find(S);
    // Null stands both for a page that was never opened and for one that has been deleted, since
    // the map holds QPointers.
    return i == m_seiten.end() ? nullptr : i->second.data();
}

namespace {

// The page a tab hosts for the object type (none for the result tab of a
// type without result page).
std::optional<FS_Seite> fsfSeite_fuer(FS_Karte k, int art)
{
    // ART 19, for instance, gives the page for agricultural and forest land on the first tab and
    // the matching result page on the last. The page for permanent public use is never chosen
    // here, because it does not depend on ART; PageControl1Change adds it.
    switch (k) {
    case FS_Karte::Boden:
        return art == 3 ? FS_Seite::WerdendesBauland : art == 4 || art == 19 ? FS_Seite::FlLandForst : FS_Seite::UBBL;
    case FS_Karte::Ergebnis:
        switch (art) {
        case 1: return FS_Seite::Erg_UnBebaut;
        case 2:
        case 8:
        case 10: return FS_Seite::Erg_Bebaut;
        case 4:
        case 19: return FS_Seite::Erg_FlaechenLandForst;
        case 5:
        case 6: return FS_Seite::Erg_WohnungsTeileigentum;
        default: return std::nullopt;
        }
    // The tabs that end up here have exactly one page, so the first is the right one.
    default: return fsfSeiten_der_Karte(k).front();
    }
}

} // namespace

void TForm_Suchen_FreieSelektion::PageControl1Change()
{
    QWidget *aktiv = PageControl1->currentWidget();
    for (FS_Karte k : kFS_Karten) {
        QWidget *karte = Karte(k);
        if (karte != aktiv) {
            // Pages are hidden and not deleted, so their entries survive a change of tab. All
            // pages of the tab are hidden, as it may have shown a different one under an earlier
            // object type.
            Schliesse_Seiten(k);
            continue;
        }
        // No page is chosen if the tab is open only because of permanent public use; its special
        // page then follows further below.
        const std::optional<FS_Seite> s = FS_Karte_Sichtbar(k, ART) ? fsfSeite_fuer(k, ART) : std::nullopt;
        if (s) {
            // A reference into the map: the entry is created empty on first access, and the
            // assignment below fills it.
            QPointer<TForm_StdTS_Suche> &seite = m_seiten[*s];
            if (!seite) {
                seite = FS_Seite_Erzeugen(*s, m_dienste, this);
                if (!seite)
                    continue;
                // The page is created with the window as owner and moved into the tab afterwards.
                // setParent hides a widget, so the show below is needed even for a new page.
                seite->setParent(karte);
            }
            // Done at each opening and not just after creation, because ART may have changed since
            // the page was last shown.
            FS_Seite_Vorbereiten(seite, *s, FS_Seitenkontext {ART, Besonderheiten});
            if (auto *k = qobject_cast<TFS_Karte *>(karte))
                k->Seite_Einpassen(seite);
            else
                seite->move(0, 0);
            seite->show();
            const bool fokus = k == FS_Karte::Erbbaurecht || k == FS_Karte::Gebaeude || k == FS_Karte::Vergleichswert
                               || k == FS_Karte::Ergebnis;
            // While the window itself is hidden, as it may be when Erzeuge_alle_Seiten walks the
            // tabs, nothing takes the focus.
            if (fokus && isVisible())
                fsfErstes_Feld(karte, seite);
        }
        if (k == FS_Karte::Ergebnis && Ist_Bleibende_Gemeinbedarfsflaeche(Teilmarkt(), QString(), false))
            Zeige_Seite_BleibendeGBF(true);
    }
    if (aktiv == TS_Freie_Definition)
        for (int n = 1; n <= 8; ++n) {
            // The suggestions depend on the object type and so are read at each opening of the
            // tab. With ART 5 and n = 3 the condition reads "ART=5 AND NUMMER=3" and fills
            // QZ_SC_Frei_Text_3.
            QStringList texte;
            Fill_Liste_Where_Ex(m_dienste.Datenbank.Hauptdatenbank(), QStringLiteral("N_FREIE_DEFINITION_TEXT"),
                                QStringLiteral("ART=%1 AND NUMMER=%2").arg(ART).arg(n), texte, true,
                                QStringLiteral("BEZ"));
            TQZ_SearchCombo *c = Auswahlliste(QStringLiteral("QZ_SC_Frei_Text_%1").arg(n));
            c->clear();
            c->addItems(texte);
        }
}

void TForm_Suchen_FreieSelektion::Zeige_Seite_BleibendeGBF(bool Fokus)
{
    QPointer<TForm_StdTS_Suche> &seite = m_seiten[FS_Seite::Erg_BleibendeGBF];
    QWidget *karte = Karte(FS_Karte::Ergebnis);
    if (!seite) {
        seite = FS_Seite_Erzeugen(FS_Seite::Erg_BleibendeGBF, m_dienste, this);
        if (!seite)
            return;
        seite->setParent(karte);
        // This page keeps its own size in the top left corner and is not fitted to the tab, since
        // its controls are arranged by fixed coordinates below.
        seite->move(0, 0);
    }
    // In sub-market 2 the areas and the prices per square metre do not apply, so their fields go
    // and the page shrinks. The choice is made anew at each call, because the page outlives a
    // change of sub-market.
    const bool schmal = Teilmarkt() == 2;
    for (const char *n :
         {"lbl_Erg_Gesamtflaeche1", "lbl_Erg_Gesamtflaeche2", "lbl_Erg_GesamtflaecheBereinigt1",
          "lbl_Erg_GesamtflaecheBereinigt2", "lbl_Erg_KaufpreisQM2", "lbl_Erg_KaufpreisBereinigtQM2",
          "SE_Erg_Gesamtflaeche", "SE_Erg_GesamtflaecheBereinigt", "SE_Erg_KaufpreisBereinigtQM", "SE_Erg_KaufpreisQM"})
        if (QWidget *w = fsfKind(seite, n))
            w->setVisible(!schmal);
    // the adjusted price moves up to the row of the price per square metre
    QWidget *preis = fsfKind(seite, "SE_Erg_KaufpreisBereinigt");
    QWidget *qm = fsfKind(seite, "SE_Erg_KaufpreisQM");
    if (preis) {
        // The offset is taken from the edit and applied to its labels too, so they keep their
        // places beside it. If the price stands at 80 and the price per square metre at 50, the
        // offset is -30; back in another sub-market it is 80 - 50 = +30. A second call in the same
        // state gives 0.
        const int ziel = schmal ? (qm ? qm->y() : preis->y()) : 80;
        const int versatz = ziel - preis->y();
        for (const char *n :
             {"lbl_Erg_KaufpreisBereinigt1", "lbl_Erg_KaufpreisBereinigt2", "SE_Erg_KaufpreisBereinigt"})
            if (QWidget *w = fsfKind(seite, n))
                w->move(w->x(), w->y() + versatz);
    }
    if (QWidget *rahmen = fsfKind(seite, "Bevel1"))
        rahmen->resize(schmal ? QSize(393, 81) : QSize(697, 129));
    seite->show();
    if (Fokus && isVisible())
        fsfErstes_Feld(karte, seite);
}

void TForm_Suchen_FreieSelektion::Erzeuge_alle_Seiten()
{
    // Making a tab current sends currentChanged, and PageControl1Change then creates its page.
    // Quelle can offer only pages that exist, so this has to run first if tabs the user never
    // opened are to count as well.
    for (FS_Karte k : kFS_Karten)
        if (Karte_Sichtbar(k))
            PageControl1->setCurrentWidget(Karte(k));
    PageControl1->setCurrentWidget(TS_Vertragsdaten);
}

void TForm_Suchen_FreieSelektion::Schliesse_Seiten(FS_Karte K)
{
    for (FS_Seite s : fsfSeiten_der_Karte(K))
        if (TForm_StdTS_Suche *seite = Seite(s))
            seite->hide();
}

void TForm_Suchen_FreieSelektion::Freigeben_Seiten(FS_Karte K)
{
    for (FS_Seite s : fsfSeiten_der_Karte(K)) {
        // Deleting null does nothing, so pages never opened need no test. Erasing is allowed
        // inside the loop, as it walks a separate list and not m_seiten.
        delete Seite(s);
        m_seiten.erase(s);
    }
}

// --- reset -------------------------------------------------------------------------------

void TForm_Suchen_FreieSelektion::Seite_Zuruecksetzen(TForm_StdTS_Suche *S)
{
    // Accepts null, since the callers pass pages that may not have been opened yet.
    if (S)
        S->Felder_ZuruecksetzenClick();
}

void TForm_Suchen_FreieSelektion::Zuruecksetzen()
{
    TForm_StdSuchForm::Zuruecksetzen();
    QWidget *aktiv = PageControl1->currentWidget();
    // The reach depends on the current tab: on one of the three general tabs the hidden values,
    // check boxes and pages are reset together, on an object-type tab just the page belonging to
    // it.
    if (aktiv == TS_Vertragsdaten || aktiv == TS_Historie || aktiv == TS_Freie_Definition) {
        // The options of the derivation are not in this list, so the loop leaves them as they are.
        for (const char *n : kFsfVerborgen)
            Setze_Wert(QString::fromLatin1(n), QString());
        // 2 is the third check state, the one Button1Click shows as partially checked. The boxes
        // of the window below go to the same state.
        m_bruchteilseigentum = 2;
        m_hauptflurstueck = 2;
        Setze_Assistent_Glyph(btnAdressen, false);
        for (const char *n :
             {"CheckBox_Arrondierung", "CheckBox_Besonderheiten", "CheckBox_Fotos", "CheckBox_Gemeinbedarf",
              "CBVertragGesperrt", "cbAuswertungBodenpreisindizes", "cbAuswertungLiegenschaftszinssatz",
              "cbAuswertungMarktanpassungsfaktor", "cbAuswertungVergleichsfaktor", "cbBodenrichtwertvorschlag",
              "cb_Auswertung_Sonstige1", "cb_Auswertung_Sonstige2", "cb_Auswertung_Sonstige3"})
            Kasten(QString::fromLatin1(n))->setCheckState(Qt::PartiallyChecked);
        for (TQZ_SearchEdit *e : Besonderheiten->Suchedits())
            e->clear();
        for (auto &[art, seite] : m_seiten)
            Seite_Zuruecksetzen(seite);
    } else {
        for (FS_Karte k : kFS_Karten)
            if (Karte(k) == aktiv) {
                if (const std::optional<FS_Seite> s = fsfSeite_fuer(k, ART))
                    Seite_Zuruecksetzen(Seite(*s));
                // The result tab can show this page beside or instead of the one for ART, so it is
                // reset separately.
                if (k == FS_Karte::Ergebnis)
                    Seite_Zuruecksetzen(Seite(FS_Seite::Erg_BleibendeGBF));
            }
    }
    // Reads the key again from the text now displayed, so that the object kinds, ART and the tabs
    // match it after the reset.
    Setze_Teilmarkt();
    // A fixed identifier is not a free entry: its text is written back in case the reset has
    // emptied the edit.
    Zeige_GAAKennung();
}

// --- committee identifier ------------------------------------------------------------------

void TForm_Suchen_FreieSelektion::GAAKennung_Festlegen(int Kennung)
{
    m_gaaKennung = Kennung;
    m_gaaFest = true;
    pnlGAAKennung->setEnabled(false);
    TQZ_SearchCombo *c = Auswahlliste(QStringLiteral("SC_GAAKennung"));
    // An identifier missing from the list gives -1, which leaves the combo without a choice.
    c->setCurrentIndex(c->property("Schluesselliste").toStringList().indexOf(QString::number(Kennung)));
    // GAAKennung_Freigeben turns this on again; panel, flag and AllowLoad have to change together
    // in both methods.
    Suchedit(QStringLiteral("SE_GAAKennung"))->AllowLoad = false;
}

void TForm_Suchen_FreieSelektion::GAAKennung_Freigeben()
{
    // -1 is just a filler here: whether an identifier is fixed is decided by m_gaaFest alone.
    m_gaaKennung = -1;
    m_gaaFest = false;
    pnlGAAKennung->setEnabled(true);
    Suchedit(QStringLiteral("SE_GAAKennung"))->AllowLoad = true;
}

void TForm_Suchen_FreieSelektion::Zeige_GAAKennung()
{
    TQZ_SearchEdit *e = Suchedit(QStringLiteral("SE_GAAKennung"));
    // Set back first, so that an identifier released since the last call loses the grey background
    // that is given at the end.
    e->setBackgroundRole(QPalette::Base);
    pnlGAAKennung->setVisible(m_dienste.Anmeldung.GAA_Kennung_Aktiv());
    if (!m_gaaFest)
        return;
    pnlGAAKennung->setEnabled(false);
    const TQZ_SearchCombo *c = Auswahlliste(QStringLiteral("SC_GAAKennung"));
    const int i = c->property("Schluesselliste").toStringList().indexOf(QString::number(m_gaaKennung));
    // Stays empty if the key is not in the list, for example because the list has not been filled
    // yet.
    e->setText(i >= 0 ? c->itemText(i) : QString());
    e->setBackgroundRole(QPalette::Button);
}

// --- the sub-dialogs -------------------------------------------------------------------------

void TForm_Suchen_FreieSelektion::SpeedButton1Click()
{
    // The result is not needed: the dialog stays alive and its edits are read directly as
    // criteria, so there is nothing to copy back.
    Zeige(Besonderheiten);
}

void TForm_Suchen_FreieSelektion::btnAdressenClick()
{
    TForm_Suche_VKaeufer dlg(this);
    for (const fsfPaar &p : kFsfParteien) {
        const QString w = Wert(QString::fromLatin1(p.wert));
        if (w.trimmed() != QLatin1String("\\"))
            dlg.findChild<TQZ_SearchEdit *>(QString::fromLatin1(p.edit))->setText(w);
    }
    const FS_Parteien vorher = FS_Kaeuferart_Lesen(Get_Kaeufer_Art());
    dlg.ckb_Kaeufer->setChecked(vorher.Kaeufer);
    dlg.ckb_Verkaeufer->setChecked(vorher.Verkaeufer);
    dlg.ckb_Sonstige->setChecked(vorher.Sonstige);
    // On any other result neither the addresses nor the party kind are touched.
    if (Zeige(&dlg) == static_cast<int>(ModalResult::Ok)) {
        bool leer = true;
        for (const fsfPaar &p : kFsfParteien) {
            const QString w = dlg.findChild<TQZ_SearchEdit *>(QString::fromLatin1(p.edit))->text().trimmed();
            Setze_Wert(QString::fromLatin1(p.wert), w);
            leer = leer && w.isEmpty();
        }
        const FS_Parteien parteien {dlg.ckb_Kaeufer->isChecked(), dlg.ckb_Verkaeufer->isChecked(),
                                    dlg.ckb_Sonstige->isChecked()};
        // a kind without address still joins the parties: the values
        // "\ " state no address criterion of their own
        if (leer && (parteien.Kaeufer || parteien.Verkaeufer || parteien.Sonstige))
            for (const fsfPaar &p : kFsfParteien)
                Setze_Wert(QString::fromLatin1(p.wert), QStringLiteral("\\ "));
        // Written after the addresses, in the coded form that FS_Kaeuferart_Lesen takes apart when
        // the dialog is next opened.
        Setze_Wert(QStringLiteral("FSSKaeufer_ART"), FS_Kaeuferart_Kodieren(parteien));
    }
    Adressenglyph();
}

void TForm_Suchen_FreieSelektion::Button1Click()
{
    TForm_Suchen_Frei_Kataster dlg(m_dienste, this);
    const auto edit = [&dlg](const char *n) { return dlg.Suchedit(QString::fromLatin1(n)); };
    for (const fsfPaar &p : kFsfKataster)
        edit(p.edit)->setText(Wert(QString::fromLatin1(p.wert)));
    // the centre first, then the radius: its guard sees the centre
    dlg.Ed_EntfX->setText(Get_GK_R());
    dlg.Ed_EntfY->setText(Get_GK_H());
    dlg.ED_Radius->setText(Get_GK_Radius());
    // Turns the kept number into a check state, and the lambda status below turns it back. The two
    // must match, or a state would change merely by opening the dialog and confirming it.
    const auto zustand = [](int z) { return z == 0 ? Qt::Unchecked : z == 1 ? Qt::Checked : Qt::PartiallyChecked; };
    dlg.CheckBox_Bruchteilseigentum->setCheckState(zustand(m_bruchteilseigentum));
    dlg.CheckBox_Hauptflurstueck->setCheckState(zustand(m_hauptflurstueck));
    if (Zeige(&dlg) != static_cast<int>(ModalResult::Ok))
        return;
    for (const fsfPaar &p : kFsfKataster)
        Setze_Wert(QString::fromLatin1(p.wert), edit(p.edit)->text());
    const auto status = [](const QCheckBox *c) {
        return c->checkState() == Qt::Unchecked ? 0 : c->checkState() == Qt::Checked ? 1 : 2;
    };
    m_bruchteilseigentum = status(dlg.CheckBox_Bruchteilseigentum);
    m_hauptflurstueck = status(dlg.CheckBox_Hauptflurstueck);
    const QString x = dlg.Ed_EntfX->text(), y = dlg.Ed_EntfY->text(), r = dlg.ED_Radius->text();
    // Radius and centre are kept as typed, so the dialog can show them again; the ranges worked
    // out from them for both axes go into values of their own.
    Setze_Wert(QStringLiteral("FSSGK_Radius"), r);
    if (!r.isEmpty()) {
        // the dialog refused anything that forms no range
        Setze_Wert(QStringLiteral("FSSGK_R_Radius"), FS_Radiusbereich(x, r).value_or(QString()));
        Setze_Wert(QStringLiteral("FSSGK_H_Radius"), FS_Radiusbereich(y, r).value_or(QString()));
    }
    Setze_Wert(QStringLiteral("FSSGK_R"), x);
    Setze_Wert(QStringLiteral("FSSGK_H"), y);
}

void TForm_Suchen_FreieSelektion::SpeedButton7Click()
{
    // Created at first use and then kept, unlike the address and cadastre dialogs, which live for
    // one call.
    if (!m_gemeinbedarf)
        m_gemeinbedarf = new TForm_Suche_Gemeinbedarfsflaechen(this);
    // The order must match kFsfGemein and Gemein_Texte, because one index addresses all three.
    TQZ_SearchCombo *listen[] = {m_gemeinbedarf->SC_Flaeche, m_gemeinbedarf->SC_Ehemalig, m_gemeinbedarf->SC_Zukunft};
    for (int i = 0; i < 3; ++i) {
        listen[i]->clear();
        listen[i]->addItems(Gemein_Texte[i]);
        listen[i]->setProperty("Schluesselliste", Gemein_Schluessel[i]);
        // The edits are set again from the kept values at each opening, so entries from a
        // cancelled dialog do not come back.
        m_gemeinbedarf->findChild<TQZ_SearchEdit *>(QString::fromLatin1(kFsfGemein[i].edit))
            ->setText(Wert(QString::fromLatin1(kFsfGemein[i].wert)));
    }
    if (Zeige(m_gemeinbedarf) != static_cast<int>(ModalResult::Ok))
        return;
    for (const fsfPaar &p : kFsfGemein)
        Setze_Wert(QString::fromLatin1(p.wert),
                   m_gemeinbedarf->findChild<TQZ_SearchEdit *>(QString::fromLatin1(p.edit))->text());
    // The chosen area can decide whether the case counts as permanent public use, so the result
    // tab is judged again. The other branch works out the tabs afresh and can hide it.
    if (Ist_Bleibende_Gemeinbedarfsflaeche(Teilmarkt(), QString(), false))
        Karte(FS_Karte::Ergebnis)->setProperty("visible", true);
    else
        Setze_Seiten();
}

void TForm_Suchen_FreieSelektion::SE_Grdst_OrtExit()
{
    // Runs when the town edit loses the focus, so the street list follows the town just entered.
    Strassen_Fuellen(Auswahlliste(QStringLiteral("SC_Strasse")), Suchedit(QStringLiteral("SE_Grdst_Ort"))->text(),
                     m_dienste.Datenbank);
}

void TForm_Suchen_FreieSelektion::SE_Grdst_StrasseExit()
{
    TQZ_SearchEdit *ort = Suchedit(QStringLiteral("SE_Grdst_Ort"));
    const QString strasse = Suchedit(QStringLiteral("SE_Grdst_Strasse"))->text();
    // The town is filled in only where it is empty, so an entry of the user is never overwritten.
    // Without a street or without the lookup module there is nothing to search.
    if (!ort->text().isEmpty() || strasse.isEmpty() || !DM_Nachschlagelisten)
        return;
    QString gefunden;
    DM_Nachschlagelisten->Suche_Ort_zu_Strasse(strasse, gefunden);
    if (!gefunden.isEmpty())
        ort->setText(gefunden);
}

// --- profiles ----------------------------------------------------------------------------

void TForm_Suchen_FreieSelektion::BitBtnOpenProfilClick()
{
    // Search kind 209 works with standard profiles, here as in saving.
    Suchprofil_Oeffnen(*this, Profilart(), Suchart == 209,
                       [this] { PageControl1->setCurrentWidget(TS_Vertragsdaten); });
}

void TForm_Suchen_FreieSelektion::BitBtnSaveProfileClick()
{
    // Without the profile module there is nowhere to save, so the dialog does not even open.
    if (!DM_Suchprofile)
        return;
    TForm_Suchprofile dlg(this, *DM_Suchprofile, Profilart(), 0);
    dlg.setProperty("HelpContext", 301700);
    dlg.BitBtn_Std_Help->setProperty("HelpContext", 301700);
    dlg.Standardprofile = Suchart == 209;
    if (!dlg.Ausfuehren())
        return;
    // The window itself is passed as the source of the values, while name, description, folder and
    // type come from the dialog, which must still exist at this point.
    DM_Suchprofile->Suchprofil_Neu_Speichern(dlg.GetProfilname(), Profilart(), dlg.Beschreibung(), this, false,
                                             dlg.Ordner_ID, dlg.Profiltyp);
}

void TForm_Suchen_FreieSelektion::BitBtnFeldauswahlClick()
{
    Kaufpreisauskunft_Dienste &d = Kaufpreisauskunft_Dienste_();
    int profil = 0;
    QString name;
    // The choice of a display profile is a function that is plugged in from elsewhere. If it is
    // not set, the user gets a message, as calling an empty std::function would throw.
    if (!d.Anzeigeprofil_Waehlen) {
        MessageDlg(TSucheAuswertung::Meldung_Nicht_Verfuegbar(), MessageType::Information, DialogButton::Ok);
        return;
    }
    if (!d.Anzeigeprofil_Waehlen(this, profil, name))
        return;
    // d is a reference to the shared services, so the chosen profile is known beyond this window.
    // On cancelling, the previous one remains.
    d.Anzeigeprofil_ID = profil;
    BitBtnFeldauswahl->setIcon(QIcon());
    BitBtnFeldauswahl->setToolTip(name);
    BitBtnFeldauswahl->setIcon(Button_OK->icon());
    BitBtnFeldauswahl->setText(QStringLiteral("Profil geladen"));
}

// --- the kind and the run ------------------------------------------------------------------

void TForm_Suchen_FreieSelektion::Suchart_Einrichten(int Art)
{
    Suchart = Art;
    const bool ableitung = Art == 208;
    // Search kind 208, the derivation, does without registration number, year and contract date.
    // The rows are switched in both directions, so the window can be set up for another kind
    // afterwards.
    for (const char *n : {"Label1", "SE_RegNr", "Label53", "SE_RegJahr", "Label29", "VD_Letzte_RegNr", "Label4",
                          "SE_Vertragsdatum", "DS_Vertragsdatum"})
        if (auto *w = findChild<QWidget *>(QString::fromLatin1(n)))
            w->setVisible(!ableitung);
    BitBtnFeldauswahl->setVisible(Art != 209);
    // The window and its help button must carry the same number; kind 209, for example, gets
    // 301500 for both.
    const int hilfe = Art == 208 ? 1300120 : Art == 209 ? 301500 : 201000;
    setProperty("HelpContext", hilfe);
    BitBtn_Std_Help->setProperty("HelpContext", hilfe);
}

std::unique_ptr<FreieSelektion_Quelle> TForm_Suchen_FreieSelektion::Quelle() const
{
    // The object refers to this window and to the pages existing now, so it must not outlive them.
    return std::make_unique<fsfQuelle>(this);
}

FreieSelektion_Umgebung TForm_Suchen_FreieSelektion::Umgebung(const TSucheAuswertung &Engine) const
{
    FreieSelektion_Umgebung u;
    // Search kind and key date come from the engine and not from the window, so the values of the
    // actual run apply.
    u.Suchart = Engine.Suchart;
    u.Stichtag = Engine.Stichtag;
    u.GAA_Kennung_Aktiv = m_dienste.Anmeldung.GAA_Kennung_Aktiv();
    u.ART = ART;
    // The caption is looked up by the stored key and not read from the combo, so it is empty as
    // long as no object kind has been chosen.
    const int i = m_objektartSchluessel.indexOf(QString::number(Objektart()));
    u.Objektart_Bezeichnung = i >= 0 ? m_objektartTexte.value(i) : QString();
    u.Datenschutz_Erfasser_Bearbeiter = m_dienste.Anmeldung.Datenschutz_Erfasser();
    u.Bleibende_Gemeinbedarfsflaeche = Ist_Bleibende_Gemeinbedarfsflaeche(Teilmarkt(), QString(), false);
    // Copied as it stands now: a later change of the options does not reach a run that already has
    // its environment.
    u.BRWAbleitung_MaximaleRueckschau_KP = GetBRWAbleitung_MaximaleRueckschau_KP();
    u.BRWAbleitung_RegJahr = GetBRWAbleitung_RegJahr();
    return u;
}
