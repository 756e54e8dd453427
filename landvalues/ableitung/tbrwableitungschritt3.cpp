/*
 * Fills two parallel trees, one with the zones' sales and one with their previous standard land
 * values, each with old and adjusted amount and the factors between them. Laden reads both from
 * the database: Lies_Zonen gathers rows into zones, and the two Haenge functions turn a zone into
 * nodes with formatted factor texts. The column tables at the top tie a tree column to its title,
 * stored column and object types, and the text callbacks find a cell through them. Focus and
 * expansion are mirrored by zone name, with m_synchron stopping the echo. The constructor hooks
 * this object into both trees, so they have to outlive it.
 */
#include "landvalues/ableitung/tbrwableitungschritt3.h"

#include "core/tdm_datenbanken.h"
#include "landvalues/ableitung/brwableitungsbaum.h"
#include "landvalues/ableitung/brwknotendaten.h"
#include "landvalues/ableitung/tbrwanpassungslauf.h"
#include "landvalues/ableitung/tdm_bodenrichtwertableitung.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"
#include "platform/text/dateformat.h"
#include "platform/text/numberformat.h"

#include <array>

namespace qz::brw {

namespace {

// The object types a column belongs to (none: every type).
constexpr int kT1 = 1 << 1;
// The bit position is the number of the object type, which Spalten_zeigen relies on when it shifts
// 1 by Objektart. Type 3 is 8, and a column for types 1 and 3 carries 2 | 8 = 10.
constexpr int kT3 = 1 << 3;
constexpr int kT4 = 1 << 4;

struct Schritt3Spalte {
    // UTF-8 text, since titles contain characters such as € and ü; Spaltentitel converts it
    // accordingly.
    const char *titel;
    const char *feld; // the stored column whose text the cell shows
    int objektarten;
};

// The index in this table is the column number in the tree. Setze_Objektart, Vertraege_GetText and
// the selection for kBRWSpalten use these numbers directly, so a row inserted in the middle means
// changing them too. The first four columns have no stored column because Vertraege_GetText and
// the zone node supply their text.
const std::array<Schritt3Spalte, TBRWAbleitungSchritt3::kSpaltenVertraege> kVertragsspalten = {{
    {"BRW-Nr.", nullptr, 0},
    {"Vertrag", nullptr, 0},
    {"ber. Kaufpreis [€/m²]", nullptr, 0},
    {"ang. Kaufpreis [€/m²]", nullptr, 0},
    {"(Erschließung) Beitrag [€/m²]", "ERSCHLIESSUNG_BEITRAG", kT1 | kT3},
    {"Faktor", "FAKTOR", 0},
    {"allg. Wertverhältnisse", "FAKTOR_WERTVERHAELTNISSE", 0},
    {"Lage in der BRW-Zone", "FAKTOR_LAGE", kT1},
    {"Himmelsrichtung", "FAKTOR_HIMMELSRICHTUNG", kT1 | kT4},
    {"im Erschließungssystem", "FAKTOR_ERSCHLIESSUNGSSYSTEM", kT1},
    {"Sonstige", "FAKTOR_SONSTIGE", kT1 | kT4},
    {"Grundstücksfläche", "FAKTOR_FLAECHE", 0},
    {"Tiefe", "FAKTOR_TIEFE", 0},
    {"Breite", "FAKTOR_BREITE", 0},
    {"Zuschnitt", "FAKTOR_ZUSCHNITT", 0},
    {"GFZ", "FAKTOR_GFZ", kT1 | kT3},
    {"GRZ", "FAKTOR_GRZ", kT1 | kT3},
    {"BMZ", "FAKTOR_BMZ", kT1 | kT3},
    {"Art d. baul. Nutzung", "FAKTOR_ART_BAUL_NUTZUNG", kT1 | kT3},
    {"Bauweise", "FAKTOR_BAUWEISE", kT1 | kT3},
    {"Vollgeschosse", "FAKTOR_VOLLGESCHOSSE", kT1 | kT3},
    {"überw. Nutzungsart", "FAKTOR_UEBERW_NUTZUNGSART", kT4},
    {"Höhenlage in der Gemeinde", "FAKTOR_LAGE_GEMEINDE", kT4},
    {"Entf. zum nächsten Ort", "FAKTOR_ENTFERNUNG_ORT", kT4},
    {"Entf. Grdst. Erwerber", "FAKTOR_ENTFERNUNG_ERWERBER", kT4},
    {"Wegeerschließung", "FAKTOR_WEGEERSCHLIESSUNG", kT4},
    {"Waldrand", "FAKTOR_WALDRAND", kT4},
    {"Hängigkeit", "FAKTOR_HAENGIGKEIT", kT4},
    {"Güteklasse", "FAKTOR_GUETEKLASSE", kT4},
    {"Ackerzahl", "FAKTOR_ACKERZAHL", kT4},
    {"Grünlandzahl", "FAKTOR_GRUENLANDZAHL", kT4},
    {"Wartezeit", "FAKTOR_WARTEZEIT", kT3},
    {"Bonität", nullptr, kT4},
}};

// The previous values show the sales' factor columns that apply to them.
const std::array<Schritt3Spalte, TBRWAbleitungSchritt3::kSpaltenBRW> kBRWSpalten = [] {
    // Copies entries of the table above and therefore has to be defined after it. Four columns of
    // its own and 16 copied ones make 20, for which kSpaltenBRW must have room.
    std::array<Schritt3Spalte, TBRWAbleitungSchritt3::kSpaltenBRW> s {{
        {"BRW-Nr.", nullptr, 0},
        {"Stichtag", nullptr, 0},
        {"alter BRW [€/m²]", nullptr, 0},
        {"angep. BRW [€/m²]", nullptr, 0},
    }};
    // Column numbers in kVertragsspalten. The fourth, 10, puts "Sonstige" into column 4 + 3 = 7
    // here, along with its object types.
    const int aus_Vertraegen[] = {4, 5, 6, 10, 11, 12, 13, 15, 16, 17, 18, 19, 20, 21, 27, 28};
    for (size_t i = 0; i < std::size(aus_Vertraegen); ++i)
        s[4 + i] = kVertragsspalten[static_cast<size_t>(aus_Vertraegen[i])];
    return s;
}();

// The sales' factors the run shows no text for when they are zero.
const QSet<QString> kOhneNull = {QStringLiteral("FAKTOR_ENTFERNUNG_ERWERBER"),
                                 QStringLiteral("FAKTOR_ENTFERNUNG_ORT"),
                                 QStringLiteral("FAKTOR_ERSCHLIESSUNGSSYSTEM"),
                                 QStringLiteral("FAKTOR_GUETEKLASSE"),
                                 QStringLiteral("FAKTOR_HAENGIGKEIT"),
                                 QStringLiteral("FAKTOR_HIMMELSRICHTUNG"),
                                 QStringLiteral("FAKTOR_LAGE"),
                                 QStringLiteral("FAKTOR_LAGE_GEMEINDE"),
                                 QStringLiteral("FAKTOR_SONSTIGE"),
                                 QStringLiteral("FAKTOR_WALDRAND"),
                                 QStringLiteral("FAKTOR_WEGEERSCHLIESSUNG"),
                                 QStringLiteral("FAKTOR_ZUSCHNITT")};

// Shared by all factor texts, the contribution in ERSCHLIESSUNG_BEITRAG included.
const QString kFaktorMuster = QStringLiteral("0.00");

// The position of a stored column among a node's factor texts.
template <size_t N>
int Position(const std::array<const char *, N> &Spalten, const char *Feld)
{
    // Columns such as "Vertrag" have no stored column; the -1 makes Faktortext return an empty
    // text.
    if (!Feld)
        return -1;
    // Compares the characters and not the pointers, because equal names in two tables need not
    // share an address.
    for (size_t i = 0; i < N; ++i)
        if (qstrcmp(Spalten[i], Feld) == 0)
            return static_cast<int>(i);
    return -1;
}

// Two of the columns are members of the row, the others lie in its map by name. A name missing
// from the map gives an empty optional, which keeps "no factor" apart from a factor of 0.
std::optional<double> Wert_der_Spalte(const TAnpassungszeile &z, const QString &Name)
{
    if (Name == QLatin1String("FAKTOR"))
        return z.Faktor;
    if (Name == QLatin1String("ERSCHLIESSUNG_BEITRAG"))
        return z.Erschliessung_Beitrag;
    const auto it = z.Faktoren.constFind(Name);
    return it == z.Faktoren.constEnd() ? std::nullopt : std::optional<double>(*it);
}

// Texte is indexed like Spalten, and a text passed over stays as it was, which is empty for a new
// node. Both exceptions below apply to sales from a run alone; previous values and rows that do
// not come from a run show whatever number they have.
template <size_t N>
void Setze_Faktortexte(std::array<QString, N> &Texte, const std::array<const char *, N> &Spalten,
                       const TAnpassungszeile &z, const TSchritt3Herkunft &h, bool Vertrag)
{
    for (size_t i = 0; i < N; ++i) {
        const QString name = QString::fromLatin1(Spalten[i]);
        // In a run with Kaufpreise_bereinigt false, just the factor for the general value
        // conditions is given a text. The total in FAKTOR is left out as well, since its name
        // differs too.
        if (Vertrag && h.Aus_dem_Lauf && !h.Kaufpreise_bereinigt && name != QLatin1String("FAKTOR_WERTVERHAELTNISSE"))
            continue;
        const std::optional<double> w = Wert_der_Spalte(z, name);
        // In a run's sale, a FAKTOR_LAGE of 0 leaves the cell blank, while a FAKTOR_FLAECHE of 0
        // is written as a number because its name is not in the set.
        if (!w || (Vertrag && h.Aus_dem_Lauf && *w == 0 && kOhneNull.contains(name)))
            continue;
        Texte[i] = text::formatFloat(kFaktorMuster, *w);
    }
}

BRWKnoten *Zonenknoten(BRWAbleitungsbaum &Baum, const TBRWAnpassungszone &Zone)
{
    auto z = std::make_unique<TBRWNodeData>();
    // Trimmed as in Finde_Zone, so that padding around a stored name does not keep the two trees
    // from finding each other's zones.
    z->Zone = kurzerText(Zone.Zone.trimmed());
    z->ID = Zone.ID;
    z->Bildindex = kBildZone;
    return Baum.Anhaengen(nullptr, std::move(z));
}

std::optional<double> Feldzahl(const data::Field &f)
{
    return f.isNull() ? std::nullopt : std::optional<double>(f.asFloat());
}

// The stored row's values and factors.
TAnpassungszeile Gespeicherte_Zeile(data::Query &q, const QStringList &Faktorspalten)
{
    // FAKTOR and ERSCHLIESSUNG_BEITRAG are read by name here but enter the SELECT statements
    // through the Spalten() lists of the node classes, so these lists have to contain them.
    TAnpassungszeile z;
    z.Wert_Alt = Feldzahl(q.fieldByName(QStringLiteral("WERT_ALT")));
    z.Wert_Neu = Feldzahl(q.fieldByName(QStringLiteral("WERT_NEU")));
    z.Faktor = Feldzahl(q.fieldByName(QStringLiteral("FAKTOR")));
    z.Erschliessung_Beitrag = Feldzahl(q.fieldByName(QStringLiteral("ERSCHLIESSUNG_BEITRAG")));
    // A NULL column gets no entry in the map, so its cell stays blank instead of showing a zero.
    for (const QString &f : Faktorspalten)
        if (const std::optional<double> w = Feldzahl(q.fieldByName(f)))
            z.Faktoren.insert(f, *w);
    return z;
}

template <size_t N>
void Spaltentitel(BRWAbleitungsbaum &Baum, const std::array<Schritt3Spalte, N> &Spalten)
{
    for (size_t i = 0; i < N; ++i)
        Baum.Setze_Spaltentitel(static_cast<int>(i), QString::fromUtf8(Spalten[i].titel));
}

template <size_t N>
void Spalten_zeigen(BRWAbleitungsbaum &Baum, const std::array<Schritt3Spalte, N> &Spalten, int Objektart)
{
    // Numbers outside 0 to 30 give an empty mask, because shifting an int by them would be
    // undefined or reach the sign bit; then just the columns without object types show. Type 4
    // gives 16: "Himmelsrichtung" with 2 | 16 is shown, "GFZ" with 2 | 8 is hidden.
    const int art = Objektart >= 0 && Objektart < 31 ? 1 << Objektart : 0;
    for (size_t i = 0; i < N; ++i)
        Baum.Setze_Spalte_Sichtbar(static_cast<int>(i), Spalten[i].objektarten == 0 || (Spalten[i].objektarten & art));
}

// Goes from the tree column to the stored column's name and from there to its place among the
// node's texts, so the two orders may differ. Spalte is used as an index unchecked; the callers
// have tested its range.
template <size_t N, size_t M>
QString Faktortext(const std::array<Schritt3Spalte, N> &Spalten, const std::array<const char *, M> &Namen,
                   const std::array<QString, M> &Texte, int Spalte)
{
    const int i = Position(Namen, Spalten[static_cast<size_t>(Spalte)].feld);
    return i < 0 ? QString() : Texte[static_cast<size_t>(i)];
}

} // namespace

BRWKnoten *Haenge_Vertragszone_an(BRWAbleitungsbaum &Vertraege, const TBRWAnpassungszone &Zone,
                                  const TSchritt3Herkunft &Herkunft)
{
    // Attached before the sales, so a zone without any still gets its node.
    BRWKnoten *zone = Zonenknoten(Vertraege, Zone);
    for (qsizetype i = 0; i < Zone.Vertraege.size(); ++i) {
        const TAnpassungszeile &z = Zone.Vertraege[i];
        // Vertragsspalten runs parallel to Vertraege. If it is shorter, value() returns an empty
        // map, and number, year and date stay empty or 0 instead of the access failing.
        const QVariantMap s = Zone.Vertragsspalten.value(i);
        auto v = std::make_unique<TVertragAnpassungNodeData>();
        v->ID = z.ID_Vertragsdaten;
        v->Reg_Nr = kurzerText(s.value(QStringLiteral("REG_NR_STR")).toString());
        v->Reg_Jahr = static_cast<qint16>(s.value(QStringLiteral("REG_JAHR")).toInt());
        v->Vertragsdatum = Datum_der_Spalte(s.value(QStringLiteral("VERTRAGSDATUM")));
        // The node holds plain numbers, so a missing amount becomes 0.0 and can no longer be told
        // from a real 0.
        v->Kaufpreis_bereinigt = z.Wert_Alt.value_or(0.0);
        v->Kaufpreis_angepasst = z.Wert_Neu.value_or(0.0);
        Setze_Faktortexte(v->Faktoren, TVertragAnpassungNodeData::Spalten(), z, Herkunft, true);
        v->Bildindex = kBildEintrag;
        Vertraege.Anhaengen(zone, std::move(v));
    }
    return zone;
}

// The counterpart for the previous values. It passes false for Vertrag, so the origin in Herkunft
// suppresses none of the factor texts.
BRWKnoten *Haenge_BRWZone_an(BRWAbleitungsbaum &Bodenrichtwerte, const TBRWAnpassungszone &Zone,
                             const TSchritt3Herkunft &Herkunft)
{
    BRWKnoten *zone = Zonenknoten(Bodenrichtwerte, Zone);
    for (const TAnpassungszeile &z : Zone.Bodenrichtwerte) {
        auto b = std::make_unique<TBRWAnpassungNodeData>();
        b->BRW_Stichtag = z.Stichtag;
        b->Wert_Alt = z.Wert_Alt.value_or(0.0);
        b->Wert_Neu = z.Wert_Neu.value_or(0.0);
        Setze_Faktortexte(b->Faktoren, TBRWAnpassungNodeData::Spalten(), z, Herkunft, false);
        b->Bildindex = kBildEintrag;
        Bodenrichtwerte.Anhaengen(zone, std::move(b));
    }
    return zone;
}

TBRWAbleitungSchritt3::TBRWAbleitungSchritt3(BRWAbleitungsbaum &Vertraege, BRWAbleitungsbaum &Bodenrichtwerte,
                                             TDM_Bodenrichtwertableitung &Ableitung, TDM_Datenbanken &Datenbanken)
    : m_vertraege(Vertraege)
    , m_brw(Bodenrichtwerte)
    , m_ableitung(Ableitung)
    , m_dm(Datenbanken)
{
    // Both callbacks hold this object and are taken back in the destructor.
    m_vertraege.Setze_Textgeber([this](const BRWKnoten &k, int s) { return Vertraege_GetText(k, s); });
    m_brw.Setze_Textgeber([this](const BRWKnoten &k, int s) { return BRW_GetText(k, s); });
    Spaltentitel(m_vertraege, kVertragsspalten);
    Spaltentitel(m_brw, kBRWSpalten);
    for (BRWAbleitungsbaum *b : {&m_vertraege, &m_brw}) {
        // The tree is the context object of the connection, so Qt would cut it when the tree goes
        // but not when this object does. The handles are kept for that reason.
        m_verbindungen << QObject::connect(b, &BRWAbleitungsbaum::Fokus_Geaendert, b,
                                           [this, b] { Synchronisiere_Auswahl(*b, b->Fokus()); });
        m_verbindungen << QObject::connect(b, &BRWAbleitungsbaum::Aufklappen_Geaendert, b,
                                           [this, b](BRWKnoten *k) { Synchronisiere_Aufklappen(*b, k); });
    }
}

// A tree that lives on would otherwise call into the destroyed object on the next change of focus
// or the next repaint.
TBRWAbleitungSchritt3::~TBRWAbleitungSchritt3()
{
    for (const QMetaObject::Connection &c : std::as_const(m_verbindungen))
        QObject::disconnect(c);
    m_vertraege.Setze_Textgeber({});
    m_brw.Setze_Textgeber({});
}

void TBRWAbleitungSchritt3::Setze_Objektart(int Objektart_, bool Kaufpreise_bereinigt_)
{
    Objektart = Objektart_;
    Kaufpreise_bereinigt = Kaufpreise_bereinigt_;
    // Sets the visibility of all columns anew before the narrowing below, so columns hidden by an
    // earlier call come back when prices are to be adjusted again.
    Spalten_zeigen(m_vertraege, kVertragsspalten, Objektart);
    Spalten_zeigen(m_brw, kBRWSpalten, Objektart);
    // already adjusted prices carry only the date factor
    if (!Kaufpreise_bereinigt)
        for (int i = 4; i <= 31; ++i)
            if (i != 6)
                m_vertraege.Setze_Spalte_Sichtbar(i, false);
    m_vertraege.Setze_Spalte_Sichtbar(2, true);
}

QString TBRWAbleitungSchritt3::Vertraege_GetText(const BRWKnoten &Knoten, int Spalte) const
{
    // A node without a parent is a zone, which has text in the first column alone.
    if (!Knoten.Eltern())
        return Spalte == 0 && Knoten.Daten() ? Knoten.Daten()->Get_Bezeichnung() : QString();
    const auto *v = Knoten.Daten_als<TVertragAnpassungNodeData>();
    // The upper limit matters because Faktortext uses the column as an index into the table;
    // column 0 is left to the zones.
    if (!v || Spalte < 1 || Spalte >= kSpaltenVertraege)
        return {};
    switch (Spalte) {
    case 1: return v->Get_Bezeichnung();
    case 2: return Betrag_Text(v->Kaufpreis_bereinigt);
    case 3: return Betrag_Text(v->Kaufpreis_angepasst);
    default: return Faktortext(kVertragsspalten, TVertragAnpassungNodeData::Spalten(), v->Faktoren, Spalte);
    }
}

QString TBRWAbleitungSchritt3::BRW_GetText(const BRWKnoten &Knoten, int Spalte) const
{
    if (!Knoten.Eltern())
        return Spalte == 0 && Knoten.Daten() ? Knoten.Daten()->Get_Bezeichnung() : QString();
    const auto *b = Knoten.Daten_als<TBRWAnpassungNodeData>();
    // Same limits as for the sales, but against the shorter table of the previous values.
    if (!b || Spalte < 1 || Spalte >= kSpaltenBRW)
        return {};
    switch (Spalte) {
    case 1: return text::dateToStr(b->BRW_Stichtag);
    case 2: return Betrag_Text(b->Wert_Alt);
    case 3: return Betrag_Text(b->Wert_Neu);
    default: return Faktortext(kBRWSpalten, TBRWAnpassungNodeData::Spalten(), b->Faktoren, Spalte);
    }
}

void TBRWAbleitungSchritt3::Leeren()
{
    m_vertraege.Leeren();
    m_brw.Leeren();
}

// With 12 zones and 85 entries below them the title reads "BRW-Nr. (#12/85)". The counts are taken
// at the moment of the call, so it has to follow the filling of the trees.
void TBRWAbleitungSchritt3::Setze_Spaltentitel()
{
    for (BRWAbleitungsbaum *b : {&m_vertraege, &m_brw})
        b->Setze_Spaltentitel(0, QStringLiteral("BRW-Nr. (#%1/%2)").arg(b->Anzahl_Oben()).arg(b->Zaehle_Kindknoten()));
}

namespace {
// Searches the top level from the start and returns the first zone whose label equals the trimmed
// name, upper and lower case being distinct; null if there is none.
BRWKnoten *Finde_Zone(const BRWAbleitungsbaum &Baum, const QString &Zone)
{
    const QString name = Zone.trimmed();
    for (int i = 0; i < Baum.Anzahl_Oben(); ++i)
        if (Baum.Oben(i)->Daten() && Baum.Oben(i)->Daten()->Get_Bezeichnung() == name)
            return Baum.Oben(i);
    return nullptr;
}
} // namespace

BRWKnoten *TBRWAbleitungSchritt3::Finde_Vertragszone(const QString &Zone) const
{
    return Finde_Zone(m_vertraege, Zone);
}

BRWKnoten *TBRWAbleitungSchritt3::Finde_BRWZone(const QString &Zone) const
{
    return Finde_Zone(m_brw, Zone);
}

// Decides by address. The argument has to be one of the two trees, since anything else would count
// as the second one.
BRWAbleitungsbaum &TBRWAbleitungSchritt3::Anderer(const BRWAbleitungsbaum &Baum) const
{
    return &Baum == &m_vertraege ? m_brw : m_vertraege;
}

namespace {
// The zone node of a node and the zone node of the same name in the other tree.
BRWKnoten *Gegenstueck(const BRWKnoten *Knoten, const BRWAbleitungsbaum &Andere)
{
    // The trees have two levels, so the parent of an entry is its zone and a node without a parent
    // is the zone itself.
    const BRWKnoten *zone = Knoten->Eltern() ? Knoten->Eltern() : Knoten;
    return zone->Daten() ? Finde_Zone(Andere, zone->Daten()->Get_Bezeichnung()) : nullptr;
}
} // namespace

// Focusing a sale moves the other tree to the zone of the same name, not to a single value in it.
// If that zone is missing there, the other tree keeps its focus.
void TBRWAbleitungSchritt3::Synchronisiere_Auswahl(BRWAbleitungsbaum &Baum, BRWKnoten *Knoten)
{
    // Setting the focus in the other tree can raise its signal, which arrives here while the first
    // call is still running. The flag ends that second call; without it the trees would keep
    // answering each other.
    if (m_synchron || !Knoten)
        return;
    m_synchron = true;
    BRWAbleitungsbaum &andere = Anderer(Baum);
    if (BRWKnoten *k = Gegenstueck(Knoten, andere))
        andere.Setze_Fokus(k);
    m_synchron = false;
}

void TBRWAbleitungSchritt3::Synchronisiere_Aufklappen(BRWAbleitungsbaum &Baum, BRWKnoten *Knoten)
{
    if (m_synchron || !Knoten)
        return;
    m_synchron = true;
    BRWAbleitungsbaum &andere = Anderer(Baum);
    // Hands over the state instead of toggling it, so the two zones agree afterwards even if they
    // differed before.
    if (BRWKnoten *k = Gegenstueck(Knoten, andere))
        andere.Setze_Aufgeklappt(k, Knoten->Aufgeklappt());
    m_synchron = false;
}

namespace {
// Table and column are put into the statement as text, because a parameter can stand for a value
// but not for a name; they must come from the code, as in the two callers. COUNT of a column
// leaves out rows where it is NULL.
int Zaehle_Anpassungen(TDM_Datenbanken &dm, const QString &Tabelle, const QString &Spalte, int Gruppe)
{
    std::unique_ptr<data::Query> q = dm.Create_SQLQuery();
    q->sql() << QStringLiteral("SELECT") << QStringLiteral("  COUNT(%1.%2) AS ANZAHL").arg(Tabelle, Spalte)
             << QStringLiteral("FROM") << QStringLiteral("BRWABLEITUNG,") << Tabelle
             << QStringLiteral("WHERE BRWABLEITUNG.ID_SUCHPROFILE=:ID")
             << QStringLiteral("AND %1.ID_BRWABLEITUNG=BRWABLEITUNG.ID").arg(Tabelle);
    q->paramByName(QStringLiteral("ID")).setValue(Gruppe);
    q->open();
    return q->eof() ? 0 : q->fieldByName(QStringLiteral("ANZAHL")).asInteger();
}
} // namespace

int TBRWAbleitungSchritt3::Anzahl_Vertragsanpassungen(int Gruppe)
{
    return Zaehle_Anpassungen(m_dm, QStringLiteral("BRWABLEITUNGANPVERTRAG"), QStringLiteral("ID_VERTRAGSDATEN"),
                              Gruppe);
}

int TBRWAbleitungSchritt3::Anzahl_BRW_Anpassungen(int Gruppe)
{
    // Counts the column the join already requires, so each adjustment row of the group counts
    // once.
    return Zaehle_Anpassungen(m_dm, QStringLiteral("BRWABLEITUNGANPBRW"), QStringLiteral("ID_BRWABLEITUNG"), Gruppe);
}

// The adjustment tables know the zone row but not the group, hence the subselect. The rows of
// BRWABLEITUNG themselves remain, as steps 1 and 2 use them too.
void TBRWAbleitungSchritt3::Loesche_Schritt3(int Gruppe)
{
    const auto loesche = [&](const QString &Tabelle, BRWAbleitungsbaum &Baum) {
        std::unique_ptr<data::Query> q = m_dm.Create_SQLQuery();
        q->sql() << QStringLiteral("DELETE FROM ") + Tabelle << QStringLiteral("where ID_BRWABLEITUNG in")
                 << QStringLiteral("(select ID FROM BRWABLEITUNG") << QStringLiteral("WHERE ID_SUCHPROFILE=:ID)");
        q->paramByName(QStringLiteral("ID")).setValue(Gruppe);
        q->execSQL();
        // Emptied after its own statement has succeeded, so an error leaves this tree showing its
        // rows.
        Baum.Leeren();
    };
    loesche(QStringLiteral("BRWABLEITUNGANPVERTRAG"), m_vertraege);
    loesche(QStringLiteral("BRWABLEITUNGANPBRW"), m_brw);
}

void TBRWAbleitungSchritt3::Laden(int Gruppe)
{
    // Runs on leaving the method, also through an error. The titles come first there, because by
    // then the trees hold what could be loaded and the counts fit.
    struct Ende {
        TBRWAbleitungSchritt3 &s;
        ~Ende()
        {
            s.Setze_Spaltentitel();
            if (s.Rueckmeldung.Fortschritt_Ende)
                s.Rueckmeldung.Fortschritt_Ende();
        }
    } ende {*this};
    // The two counting statements run only if there is a progress window. Their sum suits the
    // loading below, where Lies_Zonen reports one step per row.
    if (Rueckmeldung.Fortschritt_Start)
        Rueckmeldung.Fortschritt_Start(QStringLiteral("Schritt 3 aus Datenbank laden."),
                                       Anzahl_Vertragsanpassungen(Gruppe) + Anzahl_BRW_Anpassungen(Gruppe));
    Lade_Vertragsanpassungen(Gruppe);
    Lade_BRW_Anpassungen(Gruppe);
}

namespace {
// Reads the rows of a statement ordered by zone into zones and hands each
// zone on when it is complete.
void Lies_Zonen(data::Query &q, const Schritt1Rueckmeldung &r, const std::function<void(TBRWAnpassungszone &)> &Zeile,
                const std::function<void(const TBRWAnpassungszone &)> &Fertig)
{
    TBRWAnpassungszone zone;
    // Needed besides the name: a first zone with an empty name would equal the fresh zone's empty
    // name and would not be opened.
    bool offen = false;
    for (data::Walk walk(q); !q.eof(); q.next()) {
        if (r.Fortschritt_Schritt)
            r.Fortschritt_Schritt();
        const QString name = q.fieldByName(QStringLiteral("BRW_ZONE")).asString();
        // A change of name closes the zone. Rows A, A, B open A at the first, hand it on at the
        // third and leave B for the end. Rows not ordered by BRW_ZONE would produce the same zone
        // several times.
        if (!offen || name != zone.Zone) {
            if (offen)
                Fertig(zone);
            zone = TBRWAnpassungszone();
            zone.Zone = name;
            // Taken from the zone's first row, so both statements have to supply a column of this
            // name.
            zone.ID = q.fieldByName(QStringLiteral("ID_BRWABLEITUNG")).asInteger();
            offen = true;
        }
        // Called after the possible change, so the row goes into its own zone and not into the one
        // before.
        Zeile(zone);
    }
    // No further row announces the end of the last zone. With no rows at all nothing is handed on.
    if (offen)
        Fertig(zone);
}
} // namespace

void TBRWAbleitungSchritt3::Lade_Vertragsanpassungen(int Gruppe)
{
    m_vertraege.Leeren();
    std::unique_ptr<data::Query> q = m_dm.Create_SQLQuery();
    q->sql() << QStringLiteral("SELECT") << QStringLiteral("  BRWABLEITUNG.ID AS ID_BRWABLEITUNG,")
             << QStringLiteral("  BRWABLEITUNG.BRW_ZONE,") << QStringLiteral("  BRWABLEITUNGANPVERTRAG.WERT_ALT,")
             << QStringLiteral("  BRWABLEITUNGANPVERTRAG.WERT_NEU,");
    // Takes the names from the same list that later places the factor texts, so a column added
    // there is also selected here. Each name brings its comma along, which is why fixed columns
    // have to follow.
    for (const char *s : TVertragAnpassungNodeData::Spalten())
        q->sql() << QStringLiteral("  BRWABLEITUNGANPVERTRAG.%1,").arg(QLatin1String(s));
    q->sql() << QStringLiteral("  VERTRAGSDATEN.ID AS ID_VERTRAGSDATEN,")
             << QStringLiteral("  VERTRAGSDATEN.VERTRAGSDATUM,") << QStringLiteral("  VERTRAGSDATEN.REG_NR_STR,")
             << QStringLiteral("  VERTRAGSDATEN.REG_JAHR") << QStringLiteral("FROM") << QStringLiteral("BRWABLEITUNG,")
             << QStringLiteral("BRWABLEITUNGANPVERTRAG,") << QStringLiteral("VERTRAGSDATEN")
             << QStringLiteral("WHERE BRWABLEITUNG.ID_SUCHPROFILE=:ID")
             << QStringLiteral("AND BRWABLEITUNGANPVERTRAG.ID_BRWABLEITUNG=BRWABLEITUNG.ID")
             << QStringLiteral("AND VERTRAGSDATEN.ID=BRWABLEITUNGANPVERTRAG.ID_VERTRAGSDATEN")
             << QStringLiteral("ORDER BY BRWABLEITUNG.BRW_ZONE,VERTRAGSDATEN.REG_JAHR,VERTRAGSDATEN.REG_NR");
    q->paramByName(QStringLiteral("ID")).setValue(Gruppe);
    q->open();
    const QStringList faktoren = Vertrag_Faktorspalten();
    // The first lambda reads the query's current row, so it works just during the walk; the second
    // attaches a zone as soon as it is complete.
    Lies_Zonen(
        *q, Rueckmeldung,
        [&](TBRWAnpassungszone &zone) {
            TAnpassungszeile z = Gespeicherte_Zeile(*q, faktoren);
            z.ID_Vertragsdaten = q->fieldByName(QStringLiteral("ID_VERTRAGSDATEN")).asInteger();
            zone.Vertraege << z;
            // Added together with the row above, which keeps both lists at the same index. The
            // keys are the ones Haenge_Vertragszone_an looks up.
            zone.Vertragsspalten << QVariantMap {
                {QStringLiteral("ID"), z.ID_Vertragsdaten},
                {QStringLiteral("REG_NR_STR"), q->fieldByName(QStringLiteral("REG_NR_STR")).asString()},
                {QStringLiteral("REG_JAHR"), q->fieldByName(QStringLiteral("REG_JAHR")).asInteger()},
                {QStringLiteral("VERTRAGSDATUM"), q->fieldByName(QStringLiteral("VERTRAGSDATUM")).value()}};
        },
        [&](const TBRWAnpassungszone &zone) { Haenge_Vertragszone_an(m_vertraege, zone, {}); });
}

// Same procedure as for the sales, without the contract table: an entry is identified by its
// reference date, by which a zone's values are sorted.
void TBRWAbleitungSchritt3::Lade_BRW_Anpassungen(int Gruppe)
{
    m_brw.Leeren();
    std::unique_ptr<data::Query> q = m_dm.Create_SQLQuery();
    // BRW_ZONE is needed to tell the zones apart in Lies_Zonen; the zone's ID is selected further
    // down from the adjustment table itself, where it equals BRWABLEITUNG.ID by the join.
    q->sql() << QStringLiteral("SELECT") << QStringLiteral("  BRWABLEITUNG.BRW_ZONE,");
    for (const char *s : TBRWAnpassungNodeData::Spalten())
        q->sql() << QStringLiteral("  BRWABLEITUNGANPBRW.%1,").arg(QLatin1String(s));
    q->sql() << QStringLiteral("  BRWABLEITUNGANPBRW.ID_BRWABLEITUNG,")
             << QStringLiteral("  BRWABLEITUNGANPBRW.WERT_ALT,") << QStringLiteral("  BRWABLEITUNGANPBRW.WERT_NEU,")
             << QStringLiteral("  BRWABLEITUNGANPBRW.STICHTAG") << QStringLiteral("FROM")
             << QStringLiteral("BRWABLEITUNG,") << QStringLiteral("BRWABLEITUNGANPBRW")
             << QStringLiteral("WHERE BRWABLEITUNG.ID_SUCHPROFILE=:ID")
             << QStringLiteral("AND BRWABLEITUNGANPBRW.ID_BRWABLEITUNG=BRWABLEITUNG.ID")
             << QStringLiteral("ORDER BY BRWABLEITUNG.BRW_ZONE,BRWABLEITUNGANPBRW.STICHTAG");
    q->paramByName(QStringLiteral("ID")).setValue(Gruppe);
    q->open();
    const QStringList faktoren = BRW_Faktorspalten();
    Lies_Zonen(
        *q, Rueckmeldung,
        [&](TBRWAnpassungszone &zone) {
            TAnpassungszeile z = Gespeicherte_Zeile(*q, faktoren);
            z.Stichtag = Datum_der_Spalte(q->fieldByName(QStringLiteral("STICHTAG")).value());
            // Vertragsspalten stays empty here, as Haenge_BRWZone_an takes all it needs from the
            // row.
            zone.Bodenrichtwerte << z;
        },
        [&](const TBRWAnpassungszone &zone) { Haenge_BRWZone_an(m_brw, zone, {}); });
}

} // namespace qz::brw
