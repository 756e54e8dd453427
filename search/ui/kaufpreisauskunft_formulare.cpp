/*
 * Builds the search windows of the purchase price information from tables of rows and reads their
 * criteria back by object name. A window's constructor hands its table to the common base, which
 * lays out the rows, connects the radius checks and looks up the edits it needs. The pick lists
 * stay empty until Fuelle_Auswahllisten runs; it finds source and table in properties that were
 * set when the row was created. Formular_Kriterienquelle then finds the controls by the names from
 * the tables, so a renamed row breaks its readers without a compile error. The chosen display
 * profile and the replaceable routines live in one shared object for all windows.
 */
#include "search/ui/kaufpreisauskunft_formulare.h"

#include "core/auswahllisten.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/dienste.h"
#include "search/criteria/tsearchstring.h"
#include "search/profiles/suchkomponenten.h"
#include "search/profiles/tdm_suchprofile.h"
#include "search/ui/tform_suchprofile.h"
#include "widgets/controls/ui/tbmdtcalpop.h"
#include "widgets/controls/ui/tqz_searchcombo.h"
#include "widgets/controls/ui/tqz_searchdate.h"
#include "widgets/controls/ui/tqz_searchedit.h"
#include "widgets/controls/ui/tqzbitbtn.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <iterator>
#include <vector>

namespace qz::search {

Kaufpreisauskunft_Dienste &Kaufpreisauskunft_Dienste_()
{
    // One object for the whole program, created at the first call. Its routines may be unset, so
    // callers test them before use.
    static Kaufpreisauskunft_Dienste dienste;
    return dienste;
}

QObject *Formular_Kriterienquelle::Finden(const QString &Name) const
{
    // Looks through all direct children first and goes deeper only when none matches, so the
    // control nearest to the form wins when a name occurs twice. Nested search forms can be found
    // themselves but are not entered, which keeps the equally named edits of a dialog owned by
    // this window out of the result.
    std::function<QObject *(const QObject *)> suche = [&](const QObject *knoten) -> QObject * {
        for (QObject *k : knoten->children())
            if (k->objectName() == Name)
                return k;
        for (QObject *k : knoten->children())
            if (!Ist_Suchformular(k))
                if (QObject *r = suche(k))
                    return r;
        return nullptr;
    };
    return suche(m_formular);
}

QString Formular_Kriterienquelle::Text(const QString &Name) const
{
    // A hidden criteria value comes first, then a line edit. A name that is not found gives the
    // same empty text as an empty field, so callers cannot tell the two apart.
    QObject *o = Finden(Name);
    if (auto *s = qobject_cast<TSearchString *>(o))
        return s->Wert;
    if (auto *e = qobject_cast<QLineEdit *>(o))
        return e->text();
    return QString();
}

int Formular_Kriterienquelle::Status(const QString &Name) const
{
    // A missing box counts as 2, the same as a partially checked one, so a window without the box
    // behaves as if the user had left the question open.
    auto *c = qobject_cast<QCheckBox *>(Finden(Name));
    if (!c)
        return 2;
    switch (c->checkState()) {
    case Qt::Unchecked: return 0;
    case Qt::Checked: return 1;
    default: return 2;
    }
}

bool Formular_Kriterienquelle::Markiert(const QString &Name) const
{
    auto *b = qobject_cast<QAbstractButton *>(Finden(Name));
    // Works for radio buttons, check boxes and checkable push buttons alike; a missing one counts
    // as not chosen.
    return b && b->isChecked();
}

int Formular_Kriterienquelle::Index(const QString &Name) const
{
    // A combo box of this name takes precedence over any other widget. Without a selected entry it
    // returns -1 itself, the same value as for an unknown name.
    if (auto *c = m_formular->findChild<QComboBox *>(Name))
        return c->currentIndex();
    // a radio group: the position of its chosen button
    if (auto *g = m_formular->findChild<QWidget *>(Name)) {
        // Only direct children count, in child order, so buttons in a nested box do not shift the
        // positions. With three buttons and the second one chosen the result is 1.
        const QList<QRadioButton *> knoepfe = g->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
        for (int i = 0; i < knoepfe.size(); ++i)
            if (knoepfe[i]->isChecked())
                return i;
    }
    return -1;
}

QStringList Formular_Kriterienquelle::Eintraege(const QString &Liste) const
{
    // The texts come in list order, so position i belongs to the key at position i of Schluessel
    // when the list has keys.
    QStringList texte;
    if (auto *c = qobject_cast<QComboBox *>(Finden(Liste)))
        for (int i = 0; i < c->count(); ++i)
            texte << c->itemText(i);
    return texte;
}

QStringList Formular_Kriterienquelle::Schluessel(const QString &Liste) const
{
    auto *c = qobject_cast<QComboBox *>(Finden(Liste));
    // The keys are kept in a property written by Auswahllisten_Fuellen. Lists filled with texts
    // only have an empty key list here, so its length must be checked before indexing by an
    // entry's position.
    return c ? c->property("Schluesselliste").toStringList() : QStringList();
}

bool Formular_Kriterienquelle::Sichtbar(const QString &Name) const
{
    // A hidden criteria value is no widget and a missing control has no state, so both count as
    // visible and are not left out for that reason.
    auto *w = qobject_cast<QWidget *>(Finden(Name));
    const auto *formular = qobject_cast<const QWidget *>(m_formular);
    if (!w || !formular)
        return true;
    // Asks whether the control would show if the form did, so the answer also holds while the form
    // itself is closed. A control inside a hidden box counts as hidden, and so does one on a tab
    // page that is not the current one.
    return w->isVisibleTo(formular);
}

QString Formular_Kriterienquelle::Beschriftung(const QString &Label) const
{
    // Accepts a label, a group box or a button, because the text that names a criterion may sit on
    // any of the three.
    QObject *o = Finden(Label);
    if (auto *l = qobject_cast<QLabel *>(o))
        return l->text();
    if (auto *g = qobject_cast<QGroupBox *>(o))
        return g->title();
    if (auto *b = qobject_cast<QAbstractButton *>(o))
        return b->text();
    return QString();
}

int Formular_Kriterienquelle::Tag(const QString &Name) const
{
    QObject *o = Finden(Name);
    // An unset property also converts to 0, so 0 means either no tag or no control.
    return o ? o->property("Tag").toInt() : 0;
}

int Formular_Kriterienquelle::Karte(const QString &Name) const
{
    auto *t = qobject_cast<QTabWidget *>(Finden(Name));
    // Returns -1 when the tab control is missing, which Qt also uses for a tab control without
    // pages.
    return t ? t->currentIndex() : -1;
}

namespace {

using P = kfPruef;
using Q = kfQuelle;
using G = kfGruppe;

// Rows shared by several windows. They must stay above the tables that copy them, because objects
// at namespace scope are initialised in the order of their definition within the file.
const kfZeile kGeeignet {
    "SE_Geeignet", "Zur Auswertung / Bewertung geeignet:", P::Steuer, false, "SC_Geeignet", Q::Schluessel,
    "N_GEEIGNET"};
const kfZeile kBautyp {"SE_BauweiseTyp", "Bauweise Typ:",        P::Steuer,        false,
                       "SC_BauweiseTyp", Q::Schluessel_Sortiert, "N_TYP_BAUL_NUTZ"};
const kfZeile kArtBaulNutz {"SE_Art_Baul_Nutz", "Art(en) der baul. Nutzung:", P::Steuer,        false,
                            "SC_Art_Baul_Nutz", Q::Schluessel_Sortiert,       "N_ART_BAUL_NUTZ"};
const kfZeile kGebaeudebez {"SE_Gebaeudebez", "Gebäudebezeichnung:", P::Keine, true, "SC_Gebaeudebez",
                            Q::Liste,         "N_NUTZUNG_BEBAUT"};

using kfTabelle = std::vector<kfZeile>;

// A window's rows from its blocks, in order.
kfTabelle kfBloecke(std::initializer_list<kfTabelle> bloecke)
{
    kfTabelle t;
    for (const kfTabelle &b : bloecke)
        t.insert(t.end(), b.begin(), b.end());
    return t;
}

// The centre coordinate of the radius search; the radius edit's name and
// the coordinates' labels differ between the windows.
kfTabelle kfRadius(const char *radius, const char *rechts = "GK-Rechts", const char *hoch = "GK-Hoch",
                   TQZ_SearchTypes typ = stAllgemein)
{
    // The three rows belong together: the base class reads both coordinates as soon as a window
    // has a radius edit, so none of them may be left out on its own.
    return {{"Ed_EntfX", rechts, P::Dezimal, true, nullptr, Q::Keine, nullptr, G::Radius, typ},
            {"Ed_EntfY", hoch, P::Dezimal, true, nullptr, Q::Keine, nullptr, G::Radius, typ},
            {radius, "Radius", P::Dezimal, true, nullptr, Q::Keine, nullptr, G::Radius, typ}};
}

// The group of each row decides on which of the two tabs it lands; the rows of one tab need not be
// adjacent.
const kfTabelle kNHK_Reiter = {
    {"Ed_Nutzungsgruppe", "Nutzungsgruppe:", P::Keine, true, "SC_Nutzungsgruppe", Q::NHK, "N_NHK2000_NUTZUNGSGRUPPE",
     G::NHK2000},
    {"Ed_Gebaeudeart", "Gebäudeart:", P::Keine, true, "SC_Gebaeudeart", Q::NHK, "N_NHK2000_GEBAEUDEART", G::NHK2000},
    {"Ed_Nutzungsgruppe2010", "Nutzungsgruppe:", P::Keine, true, "SC_Nutzungsgruppe2010", Q::NHK,
     "N_NHK2010_NUTZUNGSGRUPPE", G::NHK2010},
    {"Ed_Gebaeudeart2010", "Gebäudeart:", P::Keine, true, "SC_Gebaeudeart2010", Q::NHK, "N_NHK2010_GEBAEUDEART",
     G::NHK2010},
};

// Town, postcode and street of the windows with the town edit "Ed_Orte".
const kfTabelle kOrt = {
    {"Ed_Orte", "Ort / Gemeinde(n):"},
    {"SE_PLZ", "Postleitzahl(en):"},
    {"SE_Strasse", "Straße(n):", P::Keine, true, "SC_Strasse", Q::Strassen},
};

// Kept apart from the block below because the window for agricultural and forestry land and the
// one for hereditary building rights take them singly.
const kfZeile kGemarkung {"SE_Gemarkung", "Gemarkung:"};
const kfZeile kBRWNr {"SE_BRWNr", "BRW-Nr.:"};
const kfZeile kBaujahre[] = {{"Ed_Baujahr", "Baujahr:", P::Ganzzahl}, {"Ed_FiktBj", "fikt. Baujahr:", P::Ganzzahl}};
// The rows after the street in the windows of built object types.
const kfTabelle kBebautKopf = {
    kGemarkung,   kBRWNr,       {"SE_Vertragsdatum", "Vertragsdatum:", P::Datum, false, "DS_Vertragsdatum", Q::Datum},
    kBautyp,      kGebaeudebez, kBaujahre[0],
    kBaujahre[1],
};

// The rows of the windows, from top to bottom.
const kfTabelle &kfWTE()
{
    // The row Ed_WohnNutzFlaeche starts with the caption for residential property;
    // Anzeige_Einrichten switches it to "Nutzfläche:" for part ownership. The window for
    // hereditary building rights on apartments uses this table too.
    static const kfTabelle t = kfBloecke({
        kOrt,
        kBebautKopf,
        {{"Ed_Eigentume", "Anzahl der Eigentume im Gebäude:", P::Ganzzahl},
         {"Ed_Teilmarkt", "Teilmarkt:", P::Steuer, false, "SC_Teilmarkt", Q::Schluessel, "N_TEILMARKT"},
         {"Ed_Vermietungssituation", "Vermietungssituation:", P::Steuer, false, "SC_Vermietungssituation",
          Q::Schluessel, "N_VERMIETUNGSSITUATION"},
         {"Ed_WohnNutzFlaeche", "Wohnfläche:", P::Dezimal},
         {"Ed_Lagefaktor", "Wohnlagefaktor:", P::Dezimal},
         {"ED_Wohnlage", "Wohnlage:", P::Keine, true, "SC_Wohnlage", Q::Liste, "N_WOHNLAGE"},
         {"Ed_Ausstattungsstandard", "ASS-Standard:", P::Keine, true, "SC_Ausstattungsstandard", Q::Liste,
          "N_AUSSTATTUNGSSTANDARD"},
         {"Ed_AssFaktor", "ASS-Faktor:", P::Dezimal},
         {"Ed_BesEinr_Sonder", "Besondere Einrichtungen (Sondereigentum):", P::Keine, true, "SC_BesEinr_Sonder",
          Q::Liste, "N_BESONDERE_EINRICHTUNG"},
         {"Ed_BesEinr", "Besondere Einrichtungen (gemeinschaftl. Eigentum):", P::Keine, true, "SC_BesEinr", Q::Liste,
          "N_BESONDERE_EINRICHTUNG"},
         {"Ed_Besonder", "Besonderheiten (gemeinschaftl. Eigentum):", P::Keine, true, "SC_Besonder", Q::Liste,
          "N_BESONDERHEITEN"},
         kGeeignet},
        kfRadius("ed_Radius"),
        kNHK_Reiter,
    });
    return t;
}

// The rows for built and undeveloped land go into two boxes, of which RB_Bebaut_JaClick shows one.
// The NHK block has to follow the built rows: the tabs are placed inside the built box only if
// that box exists when the first NHK row is reached.
const kfTabelle &kfErbbau()
{
    auto bebaut = [](const char *edit, const char *label, P pruef, const char *liste = nullptr,
                     const char *tabelle = nullptr) {
        // The source follows from the list name: a row with a list reads plain texts from its
        // table, a row without one gets Keine and only an edit.
        return kfZeile {edit, label, pruef, true, liste, liste ? Q::Liste : Q::Keine, tabelle, G::Bebaut};
    };
    static const kfTabelle t = kfBloecke({
        kOrt,
        {kBRWNr,
         {"SE_Vertragsdatum", "Vertragsdatum:", P::Keine, false, "DS_Vertragsdatum", Q::Datum},
         kBautyp,
         {"SE_Kaeufer", "Käufer:", P::Steuer, false, "SC_Kaeufer", Q::Kaeufer},
         {"SE_Nutzungszweck", "Nutzungszweck", P::Steuer, true, "SC_Nutzungszweck", Q::Liste, "N_NUTZUNGSZWECK"},
         {"SE_Anpassungsmassstab", "Anpassungsmaßstab:", P::Keine, true, "SC_Anpassungsmassstab", Q::Liste,
          "N_ANPASSUNGSMASSTAB"},
         {"Ed_Besonder", "Besonderheiten:", P::Keine, true, "SC_Besonder", Q::Liste, "N_BESONDERHEITEN"},
         kGeeignet},
        kfRadius("ed_radius", "GK-R", "GK-H"),
        {bebaut("SE_Gebaeudebez", "Gebäudebezeichnung:", P::Keine, "SC_Gebaeudebez", "N_NUTZUNG_BEBAUT"),
         bebaut("ED_Nutzungsart", "Nutzungseinheiten:", P::Keine, "SC_Nutzungsart", "N_MIETEINHEIT_NUTZUNGSART"),
         bebaut("Ed_BesEinr", "Besondere Einrichtungen:", P::Keine, "SC_BesEinr", "N_BESONDERE_EINRICHTUNG"),
         bebaut("Ed_Baujahr", "Baujahr:", P::Ganzzahl), bebaut("Ed_FiktBj", "fikt. Baujahr:", P::Ganzzahl),
         bebaut("Ed_WFL", "Wohnfläche:", P::Dezimal), bebaut("Ed_Nutzfl", "Nutzfläche:", P::Dezimal),
         bebaut("Ed_BRI", "BRI:", P::Dezimal), bebaut("Ed_BGF", "BGF:", P::Dezimal)},
        kNHK_Reiter,
        {{"SE_Art_Baul_Nutz", "Art(en) der baul. Nutzung:", P::Keine, false, "SC_Art_Baul_Nutz", Q::Schluessel_Sortiert,
          "N_ART_BAUL_NUTZ", G::Unbebaut},
         {"Edit12", "GFZ, tatsächlich möglich:", P::Dezimal, false, nullptr, Q::Keine, nullptr, G::Unbebaut}},
    });
    return t;
}

const kfTabelle &kfFlLandForst()
{
    // The town edit is called SE_Ort here and there is no street list, which is why the base class
    // sets up no street lookup for this window. The two rows "Nutzung:" share their caption and
    // differ only in name and table.
    static const kfTabelle t = kfBloecke({
        {{"SE_Ort", "Ort / Gemeinde(n):"},
         {"SE_Plz", "Postleitzahl(en):"},
         kGemarkung,
         {"SE_Lage", "Lagebezeichnung:", P::Keine, true, "SC_Lage", Q::Liste, "N_FLURST_LAGEBEZ"},
         {"SE_BRWNr", "BRW-Nr. (nächste Baugebiet):"},
         {"SE_BRNr", "BRW-Nr. (Fl. Land- u. Forstw.):"},
         {"SE_Vertragsdatum", "Vertragsdatum:", P::Keine, false, "DS_Vertragsdatum", Q::Datum},
         {"SE_Flaeche", "Fläche: [m²]", P::Dezimal},
         {"SE_NutzungA", "Nutzung:", P::Keine, false, "SC_NutzungA", Q::Schluessel, "N_NUTZUNG_A"},
         {"SE_NutzungB", "Nutzung:", P::Keine, false, "SC_NutzungB", Q::Schluessel, "N_NUTZUNG_B"},
         {"SE_AZ", "AZ:", P::Dezimal},
         {"SE_GZ", "GZ:", P::Dezimal},
         {"SE_Bonitaet", "Bonität:", P::Dezimal},
         {"SE_Nutzungsart", "überwiegende Nutzungsart:", P::Keine, true, "SC_Nutzungsart", Q::Liste,
          "N_UEBERW_NUTZUNGSART"},
         {"SE_Besonderheiten", "Besonderheiten:", P::Keine, true, "SC_Besonderheiten", Q::Liste, "N_BESONDERHEITEN"},
         kGeeignet},
        kfRadius("ed_Radius"),
    });
    return t;
}

// The two building-land windows; the undeveloped one offers only the
// operators that suit a value and does not check its suitability edit.
kfTabelle kfBauland(bool werdend)
{
    // Developing land keeps stAllgemein everywhere, so the two types differ only in the window for
    // undeveloped land.
    const TQZ_SearchTypes text = werdend ? stAllgemein : stString;
    const TQZ_SearchTypes zahl = werdend ? stAllgemein : stNumber;
    kfTabelle t = {
        {"QZ_SearchEdit1", "Ort / Gemeinde(n):", P::Keine, true, nullptr, Q::Keine, nullptr, G::Haupt, text},
        {"SE_Plz", "Postleitzahl(en):"},
        {"SE_Strasse", "Straße(n):", P::Keine, true, "SC_Strasse", Q::Strassen, nullptr, G::Haupt, text},
        {"SE_Gemarkung", "Gemarkung:", P::Keine, true, nullptr, Q::Keine, nullptr, G::Haupt, text},
        kBRWNr,
        {"SE_Vertragsdatum", "Vertragsdatum:", P::Keine, true, "DS_Vertragsdatum", Q::Datum},
        {"SE_BauweiseTyp", "Bauweise Typ:", P::Steuer, false, "SC_BauweiseTyp", Q::Schluessel_Sortiert,
         "N_TYP_BAUL_NUTZ", G::Haupt, text},
        {"Edit18", "Fläche (m ²):", P::Dezimal, true, nullptr, Q::Keine, nullptr, G::Haupt, zahl},
        {"SE_Art_Baul_Nutz", "Art(en) der baul. Nutzung:", P::Steuer, false, "SC_Art_Baul_Nutz", Q::Schluessel_Sortiert,
         "N_ART_BAUL_NUTZ", G::Haupt, text},
        {"Edit12", "GFZ, tatsächlich möglich:", P::Dezimal, true, nullptr, Q::Keine, nullptr, G::Haupt, zahl},
        {"QZ_SearchEdit3", "Besonderheiten:", P::Keine, true, "ComboBox3", Q::Liste, "N_BESONDERHEITEN", G::Haupt,
         text},
        {"SE_Geeignet", "Zur Auswertung / Bewertung geeignet:", werdend ? P::Steuer : P::Keine, false, "SC_Geeignet",
         Q::Schluessel, "N_GEEIGNET"},
    };
    // Index 8 puts the development stage after the area (Edit18, index 7) and before
    // SE_Art_Baul_Nutz. A row added or removed further up shifts this place, so the number has to
    // change with it.
    if (werdend)
        t.insert(t.begin() + 8, {"QZ_SearchEdit4", "Entwicklungsstufe(n):", P::Steuer, false, "QZ_SearchCombo1",
                                 Q::Schluessel, "N_WERDBAUL_ENTWSTUFE"});
    return kfBloecke({t, kfRadius(werdend ? "ed_radius" : "ed_Radius", "GK-Rechts", "GK-Hoch", zahl)});
}

const kfTabelle &kfWerdBaul()
{
    // The table is kept because the window's constructor calls this function twice, once for
    // data() and once for size(); both must refer to the same vector.
    static const kfTabelle t = kfBauland(true);
    return t;
}

const kfTabelle &kfUnbebaut()
{
    static const kfTabelle t = kfBauland(false);
    return t;
}

const kfTabelle &kfBebGrdst()
{
    // No row is tagged for a built box, so the NHK tabs go straight into the right-hand column.
    static const kfTabelle t = kfBloecke({
        kOrt,
        kBebautKopf,
        {{"ED_Nutzungsart", "Nutzungseinheiten:", P::Keine, false, "SC_Nutzungsart", Q::Liste,
          "N_MIETEINHEIT_NUTZUNGSART"},
         {"Ed_WFL", "Wohnfläche:", P::Dezimal},
         {"Ed_Nutzfl", "Nutzfläche:", P::Dezimal},
         {"Ed_BRI", "BRI:", P::Dezimal},
         {"Ed_BGF", "BGF:", P::Dezimal},
         {"Ed_BesEinr", "Besondere Einrichtungen:", P::Keine, true, "SC_BesEinr", Q::Liste, "N_BESONDERE_EINRICHTUNG"},
         {"Ed_Besonder", "Besonderheiten:", P::Keine, true, "SC_Besonder", Q::Liste, "N_BESONDERHEITEN"},
         kGeeignet},
        kfRadius("ed_radius"),
        kNHK_Reiter,
    });
    return t;
}

// The row "bebaut:" with its two choices above the criteria.
void kfBebautZeile(QWidget *fenster, QBoxLayout *layout, QRadioButton *&ja, QRadioButton *&nein)
{
    auto *zeile = new QHBoxLayout;
    zeile->setContentsMargins(9, 6, 9, 0);
    zeile->addWidget(new QLabel(QStringLiteral("bebaut:"), fenster));
    ja = new QRadioButton(QStringLiteral("ja"), fenster);
    ja->setObjectName(QStringLiteral("RB_Bebaut_Ja"));
    // Both buttons have the window as parent, so Qt makes them exclude each other, and one of them
    // is chosen from the start.
    ja->setChecked(true);
    nein = new QRadioButton(QStringLiteral("nein"), fenster);
    nein->setObjectName(QStringLiteral("RB_Bebaut_Nein"));
    zeile->addWidget(ja);
    zeile->addWidget(nein);
    zeile->addStretch(1);
    // Position 0 puts the row above the criteria, provided the base constructor has already
    // inserted those.
    layout->insertLayout(0, zeile);
}

// Runs a routine when a widget gains or loses the focus.
class kfFokus : public QObject
{
public:
    // The widget becomes the parent, so the filter is deleted with it and nobody has to keep the
    // pointer.
    kfFokus(QWidget *w, QEvent::Type art, std::function<void()> f)
        : QObject(w)
        , m_art(art)
        , m_f(std::move(f))
    {
        w->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *e) override
    {
        // The routine runs before the widget handles the event itself; returning false lets the
        // event go on, without which the edit would not take or give up the focus properly.
        if (e->type() == m_art)
            m_f();
        return false;
    }

private:
    QEvent::Type m_art;
    std::function<void()> m_f;
};

QString kfText(const char *t)
{
    return QString::fromUtf8(t);
}

Suchfeldpruefung::Art kfArt(kfPruef p)
{
    // Steuer and everything not listed lead to the control field check. Keine would end there as
    // well, so the caller has to sort it out first, as Suchzeile_Anlegen does.
    switch (p) {
    case kfPruef::Datum: return Suchfeldpruefung::Art::Datum_Suche;
    case kfPruef::Ganzzahl: return Suchfeldpruefung::Art::Integer_Suche;
    case kfPruef::Dezimal: return Suchfeldpruefung::Art::Float_Suche;
    default: return Suchfeldpruefung::Art::Steuerfeld_Suche;
    }
}

void kfMeldung_Intervall(const QString &feld)
{
    MessageDlg(QStringLiteral("Bei der Radiussuche darf kein Intervall für ") + feld
                   + QStringLiteral(" angegeben werden!\nBitte korrigieren Sie den Wert."),
               MessageType::Information, DialogButton::Ok);
}

} // namespace

const std::vector<kfZeile> &NHK_Suchzeilen()
{
    // Hands out the table itself, not a copy; it lives as long as the program.
    return kNHK_Reiter;
}

// Fills three neighbouring grid cells: label, edit and, if the row has one, the date button or
// pick list. All of them get Eltern as parent, so they show and hide with it. The pick list is
// only prepared here, not filled.
TQZ_SearchEdit *Suchzeile_Anlegen(QGridLayout *Ziel, int Zeile, int Spalte, const kfZeile &Z, QWidget *Eltern)
{
    auto *label = new QLabel(kfText(Z.label), Eltern);
    // Without a name of its own the label is named after the edit: "SE_PLZ" gives "Label_SE_PLZ".
    label->setObjectName(Z.labelname ? QString::fromLatin1(Z.labelname)
                                     : QStringLiteral("Label_") + QString::fromLatin1(Z.edit));
    auto *edit = new TQZ_SearchEdit(Eltern);
    edit->setObjectName(QString::fromLatin1(Z.edit));
    edit->SetShowSearchEmpty(Z.leer);
    edit->SetSearchType(Z.typ);
    edit->setMinimumWidth(130);
    // The buddy is more than a keyboard aid: TForm_Kaufpreisauskunft_Basis::Beschriftung finds a
    // row's label through it.
    label->setBuddy(edit);
    Ziel->addWidget(label, Zeile, Spalte);
    Ziel->addWidget(edit, Zeile, Spalte + 1);
    if (Z.pruef != kfPruef::Keine)
        Pruefung_Binden(edit, kfArt(Z.pruef));
    // Must be tested before Z.liste, because a date row also gives the name of its button there
    // and would otherwise get a combo box.
    if (Z.quelle == kfQuelle::Datum) {
        auto *d = new TQZ_SearchDate(Eltern);
        d->setObjectName(QString::fromLatin1(Z.liste));
        d->SetEdit(edit);
        d->setFixedWidth(24);
        Ziel->addWidget(d, Zeile, Spalte + 2);
    } else if (Z.liste) {
        auto *c = new TQZ_SearchCombo(Eltern);
        c->setObjectName(QString::fromLatin1(Z.liste));
        c->SetEdit(edit);
        // a narrow box beside the edit whose list opens wide enough
        c->setMaximumWidth(TQZ_SearchCombo::kBreite);
        c->view()->setMinimumWidth(260);
        // Auswahllisten_Fuellen later reads these two properties to decide where the entries come
        // from. Rows without a table, such as streets and buyers, store an empty name.
        c->setProperty("Quelle", static_cast<int>(Z.quelle));
        c->setProperty("Tabelle", QString::fromLatin1(Z.tabelle ? Z.tabelle : ""));
        Ziel->addWidget(c, Zeile, Spalte + 2);
    }
    return edit;
}

QGridLayout *Suchgruppe_Anlegen(QWidget *Eltern, QBoxLayout *Ziel, const char *Titel,
                                std::initializer_list<kfZeile> Zeilen)
{
    // With a title the rows go into a new group box, without one directly into the layout passed
    // in; the parent of the controls changes accordingly.
    QWidget *kasten = Eltern;
    QBoxLayout *aussen = Ziel;
    if (Titel) {
        auto *g = new QGroupBox(kfText(Titel), Eltern);
        Ziel->addWidget(g);
        kasten = g;
        aussen = new QVBoxLayout(g);
    }
    auto *grid = new QGridLayout;
    aussen->addLayout(grid);
    // rowCount of an empty QGridLayout is 1, so the first line goes to grid row 1 and row 0 stays
    // empty. Each further call returns the next free row.
    for (const kfZeile &z : Zeilen)
        Suchzeile_Anlegen(grid, grid->rowCount(), 0, z, kasten);
    grid->setColumnStretch(1, 1);
    return grid;
}

QCheckBox *Suchkasten_Anlegen(QWidget *Eltern, const char *Name, const char *Text, bool Dreifach)
{
    auto *c = new QCheckBox(kfText(Text), Eltern);
    c->setObjectName(QString::fromLatin1(Name));
    c->setTristate(Dreifach);
    // A three-state box starts undecided, which Formular_Kriterienquelle::Status reports as 2. A
    // two-state box starts unchecked and reports 0.
    if (Dreifach)
        c->setCheckState(Qt::PartiallyChecked);
    return c;
}

void Bei_Fokus(QWidget *Widget, int Ereignis, std::function<void()> Routine)
{
    // The new filter belongs to the widget, so it is not lost although its pointer is dropped.
    // Ereignis has to be the number of a QEvent::Type.
    new kfFokus(Widget, static_cast<QEvent::Type>(Ereignis), std::move(Routine));
}

void Knoepfe_Rechts(TForm_StdDlg &Dialog)
{
    // The buttons keep fixed distances from the right edge, so this must run again after each
    // change of width. At a width of 880, OK starts at 600, Cancel at 704 and help at 808.
    const int w = Dialog.width();
    Dialog.Button_OK->move(w - 280, 4);
    Dialog.Button_Cancel->move(w - 176, 4);
    Dialog.BitBtn_Std_Help->move(w - 72, 4);
}

// Loads a search profile into the window, either the one set in Profil_ID or, if that is 0 or
// less, one the user picks. Both ways reset the window before loading, so criteria that the
// profile does not set do not remain from an earlier search. Cancelling the choice leaves the
// window as it was.
void Suchprofil_Oeffnen(TForm_StdSuchForm &Fenster, int Art, bool Standardprofile,
                        const std::function<void()> &Vor_Laden)
{
    // Without the profile module the button simply does nothing.
    if (!DM_Suchprofile)
        return;
    if (Fenster.Profil_ID <= 0) {
        TForm_Suchprofile dlg(&Fenster, *DM_Suchprofile, Art, 1);
        dlg.setProperty("HelpContext", 201320);
        dlg.BitBtn_Std_Help->setProperty("HelpContext", 201320);
        dlg.Standardprofile = Standardprofile;
        if (!dlg.Ausfuehren())
            return;
        // the name is taken before the reset, which empties every edit
        // below the window, the dialog's included
        const QString name = dlg.GetProfilname();
        // Runs only after a profile was picked in the dialog, before the reset; loading by
        // Profil_ID does not call it.
        if (Vor_Laden)
            Vor_Laden();
        Fenster.Bb_ZuruecksetzenClick();
        DM_Suchprofile->Suchprofil_Laden_Bezeichnung(name, Art, &Fenster);
        return;
    }
    Fenster.Bb_ZuruecksetzenClick();
    DM_Suchprofile->Suchprofil_Laden(Fenster.Profil_ID, Art, &Fenster);
}

// Fills the pick lists below the form from the properties set in Suchzeile_Anlegen. It can be
// called repeatedly, since each list it handles is emptied first.
void Auswahllisten_Fuellen(QObject *Formular, Dienste &Dienste)
{
    qz::fb::Database &db = Dienste.Datenbank.Hauptdatenbank();
    for (TQZ_SearchCombo *c : Formular->findChildren<TQZ_SearchCombo *>()) {
        const auto quelle = static_cast<kfQuelle>(c->property("Quelle").toInt());
        const QString tabelle = c->property("Tabelle").toString();
        // Declared inside the loop so that each list starts with no texts and no keys; nothing
        // carries over from the one before.
        QStringList texte, schluessel;
        switch (quelle) {
        case kfQuelle::Schluessel: Fill_Listen_Bez_ID(db, tabelle, texte, schluessel); break;
        case kfQuelle::Schluessel_Sortiert:
            Fill_Listen_Bez_ID_Order(db, tabelle, texte, QStringLiteral("SORT_ORDER"), schluessel);
            break;
        case kfQuelle::Liste: Fill_Liste_aus_Tabelle(db, tabelle, texte); break;
        case kfQuelle::NHK: Fill_Liste_aus_Tabelle_Sort(db, tabelle, texte, false); break;
        case kfQuelle::GAA:
            // (stays empty while the committee codes are not in use)
            if (qz::Auswahllisten *listen = Dienste.Vertrag.Auswahllisten();
                listen && Dienste.Anmeldung.GAA_Kennung_Aktiv()) {
                // The query has to be opened before its rows can be read. If the codes are not in
                // use, texte stays empty and the list is cleared below.
                listen->Open_GAA_Kennungen();
                Fill_Listen_Bez_ID_aus_Query(*listen->GAA_Kennungen(), texte, schluessel);
            }
            break;
        // Skips the rest of the loop body, so these lists keep their entries; a break would empty
        // them.
        default: continue; // filled by the window
        }
        c->clear();
        c->addItems(texte);
        // Written for text lists as well, where it stores an empty key list and so removes keys
        // from an earlier filling.
        c->setProperty("Schluesselliste", schluessel);
    }
}

void Strassen_Fuellen(TQZ_SearchCombo *Liste, const QString &Ort, Datenbankdienst &Datenbank)
{
    // Cleared first, so the streets of the previous town do not remain if the new one has none.
    Liste->clear();
    QStringList strassen;
    // A registered routine replaces the table lookup completely; its result is used even when it
    // is empty. The table lookup filters N_ORT_STRASSE by the town name as typed.
    if (Kaufpreisauskunft_Dienste_().Strassenliste)
        strassen = Kaufpreisauskunft_Dienste_().Strassenliste(Ort);
    else
        Fill_Liste_Filter(Datenbank.Hauptdatenbank(), QStringLiteral("N_ORT_STRASSE"), QStringLiteral("ORTNAME"),
                          strassen, Ort);
    Liste->addItems(strassen);
}

void Radius_Koordinate_Pruefen(QLineEdit *Koordinate, bool Rechts, const QLineEdit *Radius)
{
    // A colon marks an interval such as "100:200". It is allowed as long as no radius is given,
    // because only a radius search needs a single centre point.
    if (!Radius || Radius->text().isEmpty() || !Koordinate->text().contains(QLatin1Char(':')))
        return;
    kfMeldung_Intervall(Rechts ? QStringLiteral("GK-Rechts") : QStringLiteral("GK-Hoch"));
    // Takes out only the colon and leaves the digits to the user, so "100:200" becomes "100200".
    // setText triggers the same check again through textChanged, but without a colon that call
    // returns at once.
    Koordinate->setText(Koordinate->text().remove(QLatin1Char(':')));
    Koordinate->setFocus();
}

// Tests radius, easting and northing in this order and stops at the first interval, so one pass
// shows at most one message of its own. X and Y must not be null.
void Radius_Pruefen(const QLineEdit *X, const QLineEdit *Y, QLineEdit *Radius)
{
    if (Radius->text().isEmpty())
        return;
    if (Radius->text().contains(QLatin1Char(':'))) {
        kfMeldung_Intervall(QStringLiteral("Radius"));
        // The change calls this routine again through textChanged. The radius is then a single
        // value, so the inner call goes on to the coordinates and may report one of them.
        Radius->setText(Radius->text().remove(QLatin1Char(':')));
        Radius->setFocus();
    } else if (X->text().contains(QLatin1Char(':'))) {
        // The coordinate is only reported, not changed. Its own check removes the colon at its
        // next change or when it gets the focus.
        kfMeldung_Intervall(QStringLiteral("GK-Rechts"));
    } else if (Y->text().contains(QLatin1Char(':'))) {
        kfMeldung_Intervall(QStringLiteral("GK-Hoch"));
    }
}

} // namespace qz::search

using namespace qz::search;

TForm_Kaufpreisauskunft_Basis::TForm_Kaufpreisauskunft_Basis(qz::Dienste &Dienste, QWidget *owner, const char *Name,
                                                             const char *Titel, int Grundart, const kfZeile *Zeilen,
                                                             int Anzahl, const char *Ortsedit)
    : TForm_StdSuchForm(owner)
    , m_dienste(Dienste)
    , m_grundart(Grundart)
    , m_ortsedit(QString::fromLatin1(Ortsedit))
{
    // The rows are read only while the constructor runs; afterwards the controls carry everything
    // that is needed. The pick lists remain empty until Fuelle_Auswahllisten is called.
    setObjectName(QString::fromLatin1(Name));
    setWindowTitle(kfText(Titel));
    setProperty("HelpContext", 202000);
    BitBtn_Std_Help->setProperty("HelpContext", 202000);

    BitBtnFeldauswahl = new TQZBitBtn(QStringLiteral("Anzeigeprofil öffnen"), Panel_X);
    BitBtnFeldauswahl->setObjectName(QStringLiteral("BitBtnFeldauswahl"));
    BitBtnFeldauswahl->setGeometry(114, 4, 150, 31);
    connect(BitBtnFeldauswahl, &QPushButton::clicked, this, [this] { BitBtnFeldauswahlClick(); });

    m_oben = new QWidget(this);
    Hauptlayout->insertWidget(0, m_oben, 1);
    // Created before Aufbauen, which places this button at the end of its work.
    BitBtnOpenProfil = new TQZBitBtn(QStringLiteral("&Suchprofil öffnen"), m_oben);
    BitBtnOpenProfil->setObjectName(QStringLiteral("BitBtnOpenProfil"));
    connect(BitBtnOpenProfil, &QPushButton::clicked, this, [this] { BitBtnOpenProfilClick(); });
    Aufbauen(Zeilen, Anzahl);

    // The lookups work only after Aufbauen has created the rows. A row that the window's table
    // lacks leaves its pointer null, so later code tests it.
    SE_Geeignet = Suchedit(QStringLiteral("SE_Geeignet"));
    SC_Geeignet = Auswahlliste(QStringLiteral("SC_Geeignet"));
    if (SE_Geeignet)
        SE_Geeignet->setToolTip(QStringLiteral(" NICHT nein"));
    Ed_EntfX = Suchedit(QStringLiteral("Ed_EntfX"));
    Ed_EntfY = Suchedit(QStringLiteral("Ed_EntfY"));
    // Object names are compared with their case, and the tables use both spellings, so both are
    // tried.
    Radius = Suchedit(QStringLiteral("ed_Radius"));
    if (!Radius)
        Radius = Suchedit(QStringLiteral("ed_radius"));
    // (a window without the radius search has none of these edits)
    for (TQZ_SearchEdit *k : {Ed_EntfX, Ed_EntfY}) {
        if (!k)
            continue;
        // The check runs at each change of the text, so with a radius given a typed colon is
        // reported at once. The focus filter below covers a radius that was entered after the
        // coordinate.
        connect(k, &QLineEdit::textChanged, this, [this, k] { Koordinate_Geaendert(k); });
        new kfFokus(k, QEvent::FocusIn, [this, k] { Koordinate_Geaendert(k); });
    }
    // Radius_Geaendert uses both coordinates without a test, which holds because kfRadius supplies
    // the three edits together.
    if (Radius)
        connect(Radius, &QLineEdit::textChanged, this, [this] { Radius_Geaendert(); });
    // the building-land window reacts to changes of the radius only
    if (Grundart != 1 && Radius)
        new kfFokus(Radius, QEvent::FocusIn, [this] { Radius_Geaendert(); });
    // The street list is read again when the user leaves the town edit, not at each keystroke,
    // which would cost a database query each time. Windows that reach this line must have the
    // named edit, since the filter is installed on it directly.
    if (m_ortsedit != QLatin1String("SE_Ort"))
        new kfFokus(Suchedit(m_ortsedit), QEvent::FocusOut, [this] { Strassen_Fuellen(); });
    resize(880, 560);
}

// Lays out the rows in three columns: two for the main criteria and one for the boxes. Boxes and
// tabs are created when the first row of their group turns up, so the order of the table decides
// how they are stacked, and a window without such rows has no empty box.
void TForm_Kaufpreisauskunft_Basis::Aufbauen(const kfZeile *Zeilen, int Anzahl)
{
    auto *h = new QHBoxLayout(m_oben);
    QGridLayout *spalten[2] = {new QGridLayout, new QGridLayout};
    h->addLayout(spalten[0], 1);
    h->addLayout(spalten[1], 1);
    auto *rechts = new QVBoxLayout;
    h->addLayout(rechts, 1);

    // The main rows are counted beforehand, because the split into two columns depends on their
    // total.
    int haupt = 0;
    for (int i = 0; i < Anzahl; ++i)
        haupt += Zeilen[i].gruppe == kfGruppe::Haupt;

    QGridLayout *radius = nullptr;
    QGridLayout *bebaut = nullptr;
    QGridLayout *unbebaut = nullptr;
    QTabWidget *nhk = nullptr;
    QGridLayout *nhk2000 = nullptr;
    QGridLayout *nhk2010 = nullptr;
    // The outer vertical layout leaves room below the grid for further widgets; the NHK tabs and
    // the profile button are added there.
    const auto gruppenkasten = [&](const char *name, const char *titel, QVBoxLayout *ziel) {
        auto *g = new QGroupBox(kfText(titel), m_oben);
        g->setObjectName(QString::fromLatin1(name));
        auto *v = new QVBoxLayout(g);
        auto *grid = new QGridLayout;
        v->addLayout(grid);
        ziel->addWidget(g);
        return std::make_pair(g, grid);
    };
    const auto nhk_seiten = [&]() {
        if (nhk)
            return;
        nhk = new QTabWidget(m_oben);
        nhk->setObjectName(QStringLiteral("PageControl1"));
        for (const char *n : {"TS_NHK2000", "TS_NHK2010"}) {
            auto *seite = new QWidget(nhk);
            seite->setObjectName(QString::fromLatin1(n));
            auto *grid = new QGridLayout(seite);
            nhk->addTab(seite, QByteArray(n) == "TS_NHK2000" ? QStringLiteral("NHK 2000") : QStringLiteral("NHK 2010"));
            (QByteArray(n) == "TS_NHK2000" ? nhk2000 : nhk2010) = grid;
        }
        // Inside the built box the tabs disappear together with it. The cast relies on the
        // vertical layout that gruppenkasten gives each box.
        if (bebaut)
            static_cast<QVBoxLayout *>(m_bebaut->layout())->addWidget(nhk);
        else
            rechts->addWidget(nhk);
    };

    int hauptZeile = 0;
    QGridLayout *gaa = nullptr;
    for (int i = 0; i < Anzahl; ++i) {
        const kfZeile &z = Zeilen[i];
        QGridLayout *ziel = nullptr;
        switch (z.gruppe) {
        case kfGruppe::GAA:
            if (!gaa) {
                // hidden until the pick lists are filled with codes in use
                m_gaa = new QWidget(m_oben);
                m_gaa->setObjectName(QStringLiteral("pnlGAAKennung"));
                // Fuelle_Auswahllisten decides on the visibility later, once it asks whether the
                // codes are active.
                m_gaa->setVisible(false);
                gaa = new QGridLayout(m_gaa);
                gaa->setContentsMargins(0, 0, 0, 0);
                rechts->addWidget(m_gaa);
            }
            ziel = gaa;
            break;
        // Up to 12 main rows stay in the left column; beyond that the first half, rounded up,
        // stays left. With 13 rows the limit is (13 + 1) / 2 = 7, so rows 0 to 6 go left and 7 to
        // 12 right.
        case kfGruppe::Haupt: ziel = spalten[haupt > 12 && hauptZeile >= (haupt + 1) / 2 ? 1 : 0]; break;
        case kfGruppe::Radius:
            if (!radius)
                radius = gruppenkasten("GB_Mittelpunkt", "Mittelpunktskoordinate", rechts).second;
            ziel = radius;
            break;
        case kfGruppe::Bebaut:
            if (!bebaut) {
                auto g = gruppenkasten("GB_Bebaut", " bebaut ", rechts);
                m_bebaut = g.first;
                bebaut = g.second;
            }
            ziel = bebaut;
            break;
        case kfGruppe::Unbebaut:
            if (!unbebaut) {
                auto g = gruppenkasten("GB_Unbebaut", " unbebaut ", rechts);
                m_unbebaut = g.first;
                unbebaut = g.second;
            }
            ziel = unbebaut;
            break;
        case kfGruppe::NHK2000:
        case kfGruppe::NHK2010:
            // Creates both pages at the first NHK row of either kind, so both target grids exist
            // from then on.
            nhk_seiten();
            ziel = z.gruppe == kfGruppe::NHK2000 ? nhk2000 : nhk2010;
            break;
        }
        // For a grid in a box or on a tab page this is that box or page, so the controls hide with
        // it; m_oben serves only a grid that has no parent widget yet.
        QWidget *eltern = ziel->parentWidget() ? ziel->parentWidget() : m_oben;
        Suchzeile_Anlegen(ziel, ziel->rowCount(), 0, z, eltern);
        ziel->setColumnStretch(1, 1);
        if (z.gruppe == kfGruppe::Haupt)
            ++hauptZeile;
    }
    if (m_bebaut)
        static_cast<QVBoxLayout *>(m_bebaut->layout())->addWidget(BitBtnOpenProfil);
    else
        rechts->addWidget(BitBtnOpenProfil);
    rechts->addStretch(1);
    // rowCount is one past the last row, so the stretch falls on an empty row and pushes the
    // criteria to the top.
    for (QGridLayout *s : spalten)
        s->setRowStretch(s->rowCount(), 1);
}

TQZ_SearchEdit *TForm_Kaufpreisauskunft_Basis::Suchedit(const QString &Name) const
{
    // Null when the window has no such row or the name belongs to another kind of control; upper
    // and lower case matter.
    return findChild<TQZ_SearchEdit *>(Name);
}

TQZ_SearchCombo *TForm_Kaufpreisauskunft_Basis::Auswahlliste(const QString &Name) const
{
    return findChild<TQZ_SearchCombo *>(Name);
}

QLabel *TForm_Kaufpreisauskunft_Basis::Beschriftung(const QString &Edit) const
{
    // Searches by buddy and not by label name, so it still works for labels with a name of their
    // own or a changed one. Null when no label belongs to the edit.
    for (QLabel *l : findChildren<QLabel *>())
        if (l->buddy() && l->buddy()->objectName() == Edit)
            return l;
    return nullptr;
}

int TForm_Kaufpreisauskunft_Basis::Profilart() const
{
    // The number under which profiles are listed and loaded. Suchart plays no part: the window
    // with Suchart 11 has base kind 5 from its parent class and so shares that window's numbering.
    return m_grundart + Profil_Art;
}

void TForm_Kaufpreisauskunft_Basis::Fuelle_Auswahllisten()
{
    Auswahllisten_Fuellen(this, m_dienste);
    // Asked at each filling, so the panel follows the current setting and not the one at
    // construction.
    if (m_gaa)
        m_gaa->setVisible(m_dienste.Anmeldung.GAA_Kennung_Aktiv());
}

void TForm_Kaufpreisauskunft_Basis::Zuruecksetzen()
{
    // Must come first, because the reset empties the edits and would wipe out the default set
    // below.
    TForm_StdSuchForm::Zuruecksetzen();
    if (SE_Geeignet)
        SE_Geeignet->setText(QStringLiteral("\\nein"));
}

void TForm_Kaufpreisauskunft_Basis::FormShow()
{
    TForm_StdSuchForm::FormShow();
    // Runs at showing time because the caption depends on Suchart, which can be changed after
    // construction.
    Anzeige_Einrichten();
    if (TQZ_SearchEdit *ort = Suchedit(m_ortsedit))
        ort->setFocus();
}

void TForm_Kaufpreisauskunft_Basis::resizeEvent(QResizeEvent *e)
{
    TForm_StdSuchForm::resizeEvent(e);
    // The buttons sit at fixed positions without a layout, so they have to be moved along by hand.
    Buttons_Platzieren();
}

void TForm_Kaufpreisauskunft_Basis::Buttons_Platzieren()
{
    Knoepfe_Rechts(*this);
}

void TForm_Kaufpreisauskunft_Basis::Koordinate_Geaendert(TQZ_SearchEdit *Koordinate)
{
    // The pointer comparison only chooses the name in the message; an edit other than Ed_EntfX is
    // reported as northing.
    Radius_Koordinate_Pruefen(Koordinate, Koordinate == Ed_EntfX, Radius);
}

void TForm_Kaufpreisauskunft_Basis::Radius_Geaendert()
{
    Radius_Pruefen(Ed_EntfX, Ed_EntfY, Radius);
}

void TForm_Kaufpreisauskunft_Basis::Strassen_Fuellen()
{
    TQZ_SearchCombo *c = Auswahlliste(QStringLiteral("SC_Strasse"));
    TQZ_SearchEdit *ort = Suchedit(m_ortsedit);
    // The qualified name is needed, since the member function of the same name hides the free one.
    // Windows without a street list skip the call.
    if (c && ort)
        qz::search::Strassen_Fuellen(c, ort->text(), m_dienste.Datenbank);
}

void TForm_Kaufpreisauskunft_Basis::BitBtnOpenProfilClick()
{
    Suchprofil_Oeffnen(*this, Profilart(), false);
}

void TForm_Kaufpreisauskunft_Basis::BitBtnFeldauswahlClick()
{
    Kaufpreisauskunft_Dienste &d = Kaufpreisauskunft_Dienste_();
    int profil = 0;
    QString name;
    // No registered chooser or a cancelled choice leaves both the button and the stored profile
    // unchanged.
    if (!d.Anzeigeprofil_Waehlen || !d.Anzeigeprofil_Waehlen(this, profil, name))
        return;
    // Stored in the shared object, so the choice applies beyond this window. The caption below is
    // the same for each profile; only the tooltip tells which one is loaded.
    d.Anzeigeprofil_ID = profil;
    BitBtnFeldauswahl->setIcon(Button_OK->icon());
    BitBtnFeldauswahl->setToolTip(name);
    BitBtnFeldauswahl->setText(QStringLiteral("Profil geladen"));
}

// --- the seven windows ------------------------------------------------------------------

TForm_Suchen_UnbebautesBaureifesLand::TForm_Suchen_UnbebautesBaureifesLand(qz::Dienste &Dienste, QWidget *owner)
    : TForm_Kaufpreisauskunft_Basis(Dienste, owner, "Form_Suchen_UnbebautesBaureifesLand",
                                    "Kaufpreisauskunft: unbebautes baureifes Land", 1, kfUnbebaut().data(),
                                    int(kfUnbebaut().size()), "QZ_SearchEdit1")
{
    // The base kind 1 passed above is also what keeps the base constructor from checking the
    // radius when it gets the focus.
    Suchart = 1;
}

TForm_Kaufpreisauskunft_BebGrdst::TForm_Kaufpreisauskunft_BebGrdst(qz::Dienste &Dienste, QWidget *owner)
    : TForm_Kaufpreisauskunft_Basis(Dienste, owner, "Form_Kaufpreisauskunft_BebGrdst",
                                    "Kaufpreisauskunft: bebaute Grundstücke", 2, kfBebGrdst().data(),
                                    int(kfBebGrdst().size()), "Ed_Orte")
{
    Suchart = 2;
}

TForm_Kaufpreisauskunft_Werd_Baul::TForm_Kaufpreisauskunft_Werd_Baul(qz::Dienste &Dienste, QWidget *owner)
    : TForm_Kaufpreisauskunft_Basis(Dienste, owner, "Form_Kaufpreisauskunft_Werd_Baul",
                                    "Kaufpreisauskunft: werdendes Bauland", 3, kfWerdBaul().data(),
                                    int(kfWerdBaul().size()), "QZ_SearchEdit1")
{
    Suchart = 3;
    auto *kopf = new QLabel(QStringLiteral(" werdendes Bauland (Bauerwartungsland, Rohbauland) "), this);
    kopf->setObjectName(QStringLiteral("Label_Kopf"));
    // The base constructor has already put the criteria at position 0, so inserting there again
    // places the heading above them.
    Hauptlayout->insertWidget(0, kopf);
}

TForm_Kaufpreisauskunft_FlLandForst::TForm_Kaufpreisauskunft_FlLandForst(qz::Dienste &Dienste, QWidget *owner)
    : TForm_Kaufpreisauskunft_Basis(Dienste, owner, "Form_Kaufpreisauskunft_FlLandForst",
                                    "Kaufpreisauskunft: Objektart: land- und forstw. Flächen", 4,
                                    kfFlLandForst().data(), int(kfFlLandForst().size()), "SE_Ort")
{
    Suchart = 4;
}

TForm_Kaufpreisauskunft_WTE::TForm_Kaufpreisauskunft_WTE(qz::Dienste &Dienste, QWidget *owner)
    : TForm_Kaufpreisauskunft_WTE(Dienste, owner, "Form_Kaufpreisauskunft_WTE")
{ }

// Takes the object name as a parameter so that the derived window can reuse table and base kind
// under its own name.
TForm_Kaufpreisauskunft_WTE::TForm_Kaufpreisauskunft_WTE(qz::Dienste &Dienste, QWidget *owner, const char *Name)
    : TForm_Kaufpreisauskunft_Basis(Dienste, owner, Name, "Kaufpreisauskunft: Wohnungseigentum", 5, kfWTE().data(),
                                    int(kfWTE().size()), "Ed_Orte")
{
    Suchart = 5;
    // Replaces the generated name "Label_Ed_WohnNutzFlaeche". Anzeige_Einrichten is not affected,
    // as it finds the label through its buddy.
    if (QLabel *l = Beschriftung(QStringLiteral("Ed_WohnNutzFlaeche")))
        l->setObjectName(QStringLiteral("Label_WohnNutzFlaeche"));
}

void TForm_Kaufpreisauskunft_WTE::Anzeige_Einrichten()
{
    // Each value other than 5 counts as part ownership. The label lookup below is not tested, so
    // the row Ed_WohnNutzFlaeche must stay in kfWTE.
    const bool wohnen = Suchart == 5;
    setWindowTitle(wohnen ? QStringLiteral("Kaufpreisauskunft: Wohnungseigentum")
                          : QStringLiteral("Kaufpreisauskunft: Teileigentum"));
    Beschriftung(QStringLiteral("Ed_WohnNutzFlaeche"))
        ->setText(wohnen ? QStringLiteral("Wohnfläche:") : QStringLiteral("Nutzfläche:"));
}

TForm_Kaufpreisauskunft_WTE_EBR::TForm_Kaufpreisauskunft_WTE_EBR(qz::Dienste &Dienste, QWidget *owner)
    : TForm_Kaufpreisauskunft_WTE(Dienste, owner, "Form_Kaufpreisauskunft_WTE_EBR")
{
    // Overwrites the 5 that the parent constructor has just set; the base kind stays 5.
    Suchart = 11;
    kfBebautZeile(this, Hauptlayout, RB_Bebaut_Ja, RB_Bebaut_Nein);
    // the choice stays "ja" (the enquiry document reads it)
    RB_Bebaut_Nein->setEnabled(false);
}

void TForm_Kaufpreisauskunft_WTE_EBR::Anzeige_Einrichten()
{
    // Replaces the parent's version without calling it, since 11 and 13 would both count as part
    // ownership there.
    const bool wohnen = Suchart == 11 || Suchart == 13;
    setWindowTitle(wohnen ? QStringLiteral("Kaufpreisauskunft: Wohnungserbbaurecht")
                          : QStringLiteral("Kaufpreisauskunft: Teileigentumserbbaurecht"));
    Beschriftung(QStringLiteral("Ed_WohnNutzFlaeche"))
        ->setText(wohnen ? QStringLiteral("Wohnfläche:") : QStringLiteral("Nutzfläche:"));
}

TForm_Kaufpreisauskunft_Erbbau::TForm_Kaufpreisauskunft_Erbbau(qz::Dienste &Dienste, QWidget *owner)
    : TForm_Kaufpreisauskunft_Basis(Dienste, owner, "Form_Kaufpreisauskunft_Erbbau", "Kaufpreisauskunft: Erbbaurecht",
                                    7, kfErbbau().data(), int(kfErbbau().size()), "Ed_Orte")
{
    Suchart = 7;
    // Aufbauen has set both pointers, because kfErbbau has rows of both groups. The casts hold
    // since gruppenkasten creates nothing but group boxes.
    GB_Bebaut = static_cast<QGroupBox *>(m_bebaut);
    GB_Unbebaut = static_cast<QGroupBox *>(m_unbebaut);
    kfBebautZeile(this, Hauptlayout, RB_Bebaut_Ja, RB_Bebaut_Nein);
    for (QRadioButton *b : {RB_Bebaut_Ja, RB_Bebaut_Nein})
        connect(b, &QRadioButton::clicked, this, [this] { RB_Bebaut_JaClick(); });
    // The signal clicked is sent for user actions, not for setChecked, so the initial state has to
    // be applied here. Code that switches the buttons itself needs this call too.
    RB_Bebaut_JaClick();
}

void TForm_Kaufpreisauskunft_Erbbau::RB_Bebaut_JaClick()
{
    // Exactly one of the two boxes shows. The values in the hidden one are kept, and
    // Formular_Kriterienquelle::Sichtbar reports its criteria as not visible.
    const bool ja = RB_Bebaut_Ja->isChecked();
    GB_Bebaut->setVisible(ja);
    GB_Unbebaut->setVisible(!ja);
}

void TForm_Kaufpreisauskunft_Erbbau::Anzeige_Einrichten()
{
    setWindowTitle(Suchart == 7 || Suchart == 8 ? QStringLiteral("Kaufpreisauskunft: Erbbaurecht")
                                                : QStringLiteral("Kaufpreisauskunft: Erbbaugrundstück"));
}

void TForm_Kaufpreisauskunft_Erbbau::Suchart_Setzen(int Art)
{
    // Kinds up to 8 share one buyer list, higher ones the other. Going from 7 to 8 keeps the list,
    // going from 8 to 9 loads the other one.
    const int paar = Art <= 8 ? 7 : 9;
    Suchart = Art;
    // A value of 0 means that no buyer list has been loaded yet; Fuelle_Auswahllisten will do it
    // then. Suchart is set before, because Kaeufer_Fuellen chooses by it.
    if (m_kaeuferArt != 0 && m_kaeuferArt != paar)
        Kaeufer_Fuellen();
}

void TForm_Kaufpreisauskunft_Erbbau::Fuelle_Auswahllisten()
{
    TForm_Kaufpreisauskunft_Basis::Fuelle_Auswahllisten();
    // The base skips this list because its source kfQuelle::Kaeufer falls into the default branch
    // of Auswahllisten_Fuellen.
    Kaeufer_Fuellen();
}

void TForm_Kaufpreisauskunft_Erbbau::Kaeufer_Fuellen()
{
    // Remembers which list is loaded, so that Suchart_Setzen can avoid reading it again.
    m_kaeuferArt = Suchart <= 8 ? 7 : 9;
    QStringList texte, schluessel;
    Fill_Listen_Bez_ID(Suchdienste().Datenbank.Hauptdatenbank(),
                       m_kaeuferArt == 7 ? QStringLiteral("N_ERBBAURECHT_KAEUFER")
                                         : QStringLiteral("N_ERBBAUGRDST_KAEUFER"),
                       texte, schluessel);
    TQZ_SearchCombo *c = Auswahlliste(QStringLiteral("SC_Kaeufer"));
    c->clear();
    c->addItems(texte);
    // Keeps the keys in the order of the entries, as for the lists of the base, so that
    // Formular_Kriterienquelle::Schluessel can return them. The row SC_Kaeufer must exist, as the
    // pointer is not tested.
    c->setProperty("Schluesselliste", schluessel);
}
