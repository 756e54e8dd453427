/*
 * Builds the criteria window from the table BRW_Kriterien(): a label and a criteria edit per
 * entry, plus a pick combo where the entry has a list. The edits are kept in the table's order,
 * and that order is what later ties a text to its criterion. The combos are found again by their
 * object name "SC_" plus column, once Listen_Fuellen has read the lookup tables. Names and keys of
 * the key lists stay in m_schluessel, where the search looks them up. A search needs the data
 * module from Setze_Listen; without it nothing happens.
 */
#include "landvalues/ui/tform_suche_bodenrichtwert.h"

#include "core/db_utils.h"
#include "core/dienste.h"
#include "core/qz_allgemein.h"
#include "landvalues/tdm_nachschlagelisten_ubbl.h"
#include "platform/data/query.h"
#include "platform/text/ausnahmeprotokoll.h"
#include "widgets/controls/ui/tqz_searchcombo.h"
#include "widgets/controls/ui/tqz_searchedit.h"

#include <QAbstractItemView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <algorithm>
#include <functional>

namespace {

// The pick lists without keys: table, ordered by SORT_ORDER (else by ID).
struct Auswahlliste {
    // Must match the column of a criterion exactly: the constructor decides by it whether to
    // create a combo, and Listen_Fuellen finds that combo by it.
    const char *spalte;
    const char *tabelle;
    bool sortOrder;
};
const Auswahlliste kAuswahllisten[] = {
    {"LAGEQUALITAET", "N_LAGEQUALITAET", false},
    {"GEBIETSGLIEDERUNG", "N_GEBIETSGLIEDERUNG", false},
    {"VERFAHRENSGRUND", "N_VERFAHRENSGEBIET", false},
    {"BODENPREISINDEX_GEBIET", "N_BODENPREISINDEX_GEBIET", false},
    {"HAENGIGKEIT", "N_GRDST_HAENGIGKEIT", true},
    {"GUETEKLASSE", "N_BRW_GUETEKLASSE", true},
    {"AUFWUCHS", "N_AUFWUCHS", true},
    {"ERSCHLVERHAELTNISSE", "N_ERSCHLVERHAELTNISSE", true},
};

// The key lists: table and order column.
struct Schluesseltabelle {
    // The entry of m_schluessel to fill. Art_Erg has no row here because it reads only part of its
    // table, with a query of its own.
    BRW_Schluesselliste liste;
    const char *tabelle;
    const char *ordnung;
};
const Schluesseltabelle kSchluesseltabellen[] = {
    {BRW_Schluesselliste::Entwicklungsstufe, "N_ENTWICKLUNGSSTUFE", "ID"},
    {BRW_Schluesselliste::Art, "N_ART_BAUL_NUTZ", "SORT_ORDER"},
    {BRW_Schluesselliste::Mass, "N_MASS_BAUL_NUTZUNG", "ID"},
    {BRW_Schluesselliste::Beitrag, "N_ERSCHL_BEITRAG", "SORT_ORDER"},
    {BRW_Schluesselliste::Bauweise, "N_BAUWEISE", "ID"},
    {BRW_Schluesselliste::BW_GS, "N_BW_GS", "ID"},
};

// Limits the supplementary kinds of use by SORT_ORDER, not by ID; 41 is inside the range, 42 to 45
// are not, 46 is listed again.
const QString kZN_Bedingung = QStringLiteral(
    "WHERE (SORT_ORDER BETWEEN 19 AND 41) or (SORT_ORDER IN (46,47,48,49,51,52,53,55,56,57,73,74,75,76,77))");

} // namespace

TForm_Suche_Bodenrichtwert::TForm_Suche_Bodenrichtwert(qz::Dienste &Dienste, QWidget *owner)
    : TForm_StdSuchForm(owner)
    , m_dienste(Dienste)
{
    setObjectName(QStringLiteral("Form_Suche_Bodenrichtwert"));
    setWindowTitle(QStringLiteral("Bodenrichtwert suchen"));
    auto *flaeche = new QWidget(this);
    auto *raster = new QGridLayout(flaeche);
    const std::span<const BRW_Kriterium> kriterien = BRW_Kriterien();
    // Half the criteria, rounded up, go into the left block. With 25 criteria that is 13 rows, so
    // index 12 is the last on the left and index 13 starts the right block at row 0.
    const int proSpalte = static_cast<int>(kriterien.size() + 1) / 2;
    for (size_t i = 0; i < kriterien.size(); ++i) {
        const BRW_Kriterium &k = kriterien[i];
        const int zeile = static_cast<int>(i) % proSpalte;
        // A block takes three grid columns: label, edit with combo, and a gap. The right block
        // therefore starts at column 3, which is why columns 1 and 4 stretch and column 2 has a
        // minimum width below.
        const int spalte = static_cast<int>(i) / proSpalte * 3;
        auto *edit = new TQZ_SearchEdit(flaeche);
        edit->setObjectName(QString::fromLatin1(k.name));
        edit->SetShowSearchEmpty(true);
        edit->SetSearchType(k.wandler == BRW_Wandler::Text ? stString : stNumber);
        edit->setMinimumWidth(150);
        auto *label = new QLabel(QString::fromUtf8(k.beschriftung), flaeche);
        label->setBuddy(edit);
        raster->addWidget(label, zeile, spalte);
        auto *zelle = new QHBoxLayout;
        zelle->setSpacing(0);
        zelle->addWidget(edit, 1);
        // A combo is created for key criteria, for the key date and for columns named in
        // kAuswahllisten; other criteria are typed without a list.
        const bool liste = k.wandler == BRW_Wandler::Schluessel || k.wandler == BRW_Wandler::Stichtag
                           || std::any_of(std::begin(kAuswahllisten), std::end(kAuswahllisten),
                                          [&k](const Auswahlliste &a) { return qstrcmp(a.spalte, k.spalte) == 0; });
        if (liste) {
            auto *c = new TQZ_SearchCombo(flaeche);
            // Named by the column, while the edit carries the criterion's name; Listen_Fuellen
            // relies on this form of the name.
            c->setObjectName(QStringLiteral("SC_") + QString::fromLatin1(k.spalte));
            c->SetEdit(edit);
            c->setMaximumWidth(TQZ_SearchCombo::kBreite);
            c->view()->setMinimumWidth(260);
            zelle->addWidget(c);
        }
        raster->addLayout(zelle, zeile, spalte + 1);
        // Added for each criterion, with or without a combo, so that an index into m_edits is also
        // an index into BRW_Kriterien().
        m_edits.push_back(edit);
    }
    raster->setColumnStretch(1, 1);
    raster->setColumnStretch(4, 1);
    raster->setColumnMinimumWidth(2, 12);
    Hauptlayout->insertWidget(0, flaeche, 1);
    // Must follow the loop, since it fills the combos by searching for them among the window's
    // children.
    Listen_Fuellen();
}

TForm_Suche_Bodenrichtwert::~TForm_Suche_Bodenrichtwert() = default;

// Finds the position of the column in BRW_Kriterien() and returns the edit at the same position;
// the comparison is case-sensitive, and an unknown column gives null.
TQZ_SearchEdit *TForm_Suche_Bodenrichtwert::Suchfeld(const QString &Spalte) const
{
    const std::span<const BRW_Kriterium> kriterien = BRW_Kriterien();
    for (size_t i = 0; i < kriterien.size(); ++i)
        if (Spalte == QLatin1String(kriterien[i].spalte))
            return m_edits.at(i);
    return nullptr;
}

void TForm_Suche_Bodenrichtwert::Listen_Fuellen()
{
    auto auswahl = [this](const char *spalte, const QStringList &texte) {
        if (auto *c = findChild<TQZ_SearchCombo *>(QStringLiteral("SC_") + QString::fromLatin1(spalte))) {
            c->clear();
            c->addItems(texte);
            // Filling an empty combo makes Qt select its first entry; -1 takes that back so that
            // nothing looks chosen.
            c->setCurrentIndex(-1);
        }
    };
    QStringList stichtage;
    Fuelle_Jahresstichtage(stichtage);
    auswahl("STICHTAG", stichtage);
    qz::fb::Database &db = m_dienste.Datenbank.Hauptdatenbank();
    // each list on its own: the criteria stay usable without a pick list
    // whose table cannot be read
    auto lesen = [](const std::function<void()> &f) {
        try {
            f();
        } catch (const std::exception &) {
            qz::Ausnahme_Protokollieren("Bodenrichtwert suchen: Auswahlliste");
        }
    };
    for (const Schluesseltabelle &t : kSchluesseltabellen)
        lesen([&] {
            // The entry is created before its table is read, so it exists even when reading fails.
            BRW_Namen_Schluessel &l = m_schluessel[t.liste];
            Fill_Listen_Bez_ID_Order(db, QString::fromLatin1(t.tabelle), l.Namen, QString::fromLatin1(t.ordnung),
                                     l.Schluessel);
        });
    // the supplementary kinds of use in their standard range
    lesen([&] {
        std::unique_ptr<qz::data::Query> q = m_dienste.Datenbank.Create_SQLQuery();
        q->sql().setLines({QStringLiteral("SELECT ID, BEZ FROM N_ART_BAUL_NUTZ"), kZN_Bedingung,
                           QStringLiteral("ORDER BY SORT_ORDER")});
        BRW_Namen_Schluessel &erg = m_schluessel[BRW_Schluesselliste::Art_Erg];
        q->open();
        Fill_Listen_Bez_ID_aus_Query(*q, erg.Namen, erg.Schluessel);
        q->close();
    });
    // Runs after the key lists and the supplementary kinds have been read, because it copies their
    // names from m_schluessel; a list that was not filled gives an empty combo.
    for (const BRW_Kriterium &k : BRW_Kriterien())
        if (k.wandler == BRW_Wandler::Schluessel)
            auswahl(k.spalte, m_schluessel[k.liste].Namen);
    for (const Auswahlliste &a : kAuswahllisten)
        lesen([&] {
            // These texts go into the combo alone, with no keys to keep. If reading throws, the
            // combo is not touched.
            QStringList texte;
            Fill_Liste_aus_Tabelle_Sort(db, QString::fromLatin1(a.tabelle), texte, a.sortOrder);
            auswahl(a.spalte, texte);
        });
}

void TForm_Suche_Bodenrichtwert::FormShow()
{
    TForm_StdSuchForm::FormShow();
    // m_listen is a QPointer and turns null when the data module is destroyed, so it is tested at
    // each use.
    if (m_listen)
        m_listen->ZN_Art_Baul_Nutz_Standard();
    if (!m_edits.empty())
        m_edits.front()->setFocus();
}

void TForm_Suche_Bodenrichtwert::Suche_Ausfuehren()
{
    if (!m_listen)
        return;
    QStringList texte;
    // One text per criterion, empty ones included: leaving one out would shift the following texts
    // to the wrong criteria.
    for (TQZ_SearchEdit *e : m_edits)
        texte << e->text();
    // The lambda hands out references into m_schluessel. A std::map does not move its entries, so
    // they stay valid even if asking for a list not yet present inserts an empty one.
    const QStringList bedingungen = BRW_Suchbedingungen(
        texte, [this](BRW_Schluesselliste l) -> const BRW_Namen_Schluessel & { return m_schluessel[l]; },
        m_listen->Server_Hauptversion());
    m_listen->Close_BRWListe();
    m_listen->Open_BRWListe(BRW_Suchanweisung(bedingungen));
}
