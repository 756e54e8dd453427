/*
 * Declares which stored figures of a contract derive from which inputs, and from that works out
 * which figures cannot be computed, what is missing, and which stored values a recalculation
 * changed. The computing itself happens elsewhere; here values are only read, compared and put
 * into messages. Conditions and inputs ask a Leser for table and column, so the same rules run on
 * open datasets, on a reader with overlaid values and on a Figurenstand snapshot.
 * Figuren_Vergleichen takes one snapshot from before and one from after the recalculation, plus
 * the typed columns gathered by Getippt_Merken.
 */
#include "core/abgeleitete_werte.h"

#include "core/calcrout.h"
#include "core/eine_von.h"
#include "platform/data/dataset.h"
#include "platform/data/field.h"
#include "platform/firebird/statement.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>

namespace qz::abgeleitet {

namespace {

// --- conditions ---------------------------------------------------------------------------------

int agwGanz(const Leser &L, const char *tabelle, const char *spalte)
{
    // An empty or unavailable value becomes -1, which none of the codes compared below uses. An
    // empty ART therefore matches no list, while an empty BERECHNUNGSART passes a test for "not
    // 1".
    const QVariant v = L.Wert(tabelle, spalte);
    return v.isNull() ? -1 : static_cast<int>(std::lround(v.toDouble()));
}

// Both columns must match: table 3 with another base year, or 2010 with another table, leaves the
// three NHK figures bound to this condition out of every check.
bool agwNHK2010(const Leser &L)
{
    return agwGanz(L, "GEBAEUDE", "NHK_BASISTABELLE") == 3 && agwGanz(L, "GEBAEUDE", "NHK_BASISJAHR") == 2010;
}

// differentiated, not a lump sum (BERECHNUNGSART 1)
bool agwDifferenziert(const Leser &L)
{
    // An empty BERECHNUNGSART reads as -1 and so counts as differentiated.
    return agwGanz(L, "GEBAEUDE", "BERECHNUNGSART") != 1;
}

// the depreciation of a model, refreshed where it was captured
bool agwAwmModell(const Leser &L)
{
    const int art = agwGanz(L, "GEBAEUDE", "AWM_ART");
    // With an empty AWM_PROZ the figure does not apply at all, so a missing GND or RND is then not
    // reported for it.
    return art >= 1 && art <= 4 && !L.Wert("GEBAEUDE", "AWM_PROZ").isNull();
}

// the production cost derived from the NHK of the building; a cost typed
// without one is captured
bool agwNHKKosten(const Leser &L)
{
    // Zahl turns an empty NHK_BASIS into 0, so an empty and a zero basis both take
    // HERSTELLUNGSWERT out of the derived figures.
    return agwDifferenziert(L) && !Ist_Null(L.Zahl("GEBAEUDE", "NHK_BASIS"));
}

bool agwMiteigentum(const Leser &L)
{
    return Eine_Von(agwGanz(L, "VERTRAGSDATEN", "ART"), {5, 6, 11, 12, 13, 14});
}

bool agwWohnungseigentum(const Leser &L)
{
    return Eine_Von(agwGanz(L, "VERTRAGSDATEN", "ART"), {5, 6, 13, 14});
}

bool agwWohnen(const Leser &L)
{
    return Eine_Von(agwGanz(L, "VERTRAGSDATEN", "ART"), {5, 13});
}

// The plain opposite of agwWohnen, so it is also true for an empty ART. In the table it only
// guards an input of REL_KAUFPREIS, whose own condition admits 5, 6, 13 and 14; there it
// effectively means 6 or 14.
bool agwGewerbe(const Leser &L)
{
    return !agwWohnen(L);
}

// --- the table ---------------------------------------------------------------------------------

const char *const V = "VERTRAGSDATEN";
const char *const L_ = "UNBEBAURLAND";
const char *const S = "SACHWERT";
const char *const G = "GEBAEUDE";
const char *const T = "TEILEIGENTUM";
const char *const N = "NHK_2010";

// Besides a plain column, an input may be spelled in three special ways. "A|B" lists alternatives
// of which the first filled one counts, "*MENGE" stands for the volume or area chosen by
// NHK_BERART, and the table "GEBAEUDE_ALLE" asks whether the column is filled in each building.
// Code that reads the declaration must handle all three, as agwEingabewert, agwSpalten and
// Figuren_Vergleichen do; a new spelling has to be added in each of them.
std::vector<Figur> agwTabelle()
{
    const Eingabe kaufpreis {V, "KAUFPREIS", "Kaufpreis"};
    const Eingabe flaeche {V, "GR_GESAMTFLAECHE", "Grundstücksfläche", true};
    const Eingabe bereinigt {L_, "GRUNDSTUECKSFLAECHE_BEREINIGT", "Grundstücksfläche (bereinigt)", true};
    const Eingabe kpBereinigt {L_, "KAUFPREIS_BEREINIGT", "bereinigter Kaufpreis"};
    const Eingabe bodenwert {L_, "BODENWERT", "Bodenwert"};
    const Eingabe herstellung {G, "HERSTELLUNGSWERT", "Herstellungskosten (Normgebäude)", false, true};
    const Eingabe awm {G, "AWM_PROZ", "Alterswertminderung", false, true};
    const Eingabe nhk2010 {N, "GEBAEUDETYP", "NHK-2010-Angaben des Gebäudes (Gebäudetyp)"};
    // Lookups go by table and column, so each pair may appear only once here: Figur_Von would
    // never reach a second entry. The order of the entries is also the order in which the messages
    // for one row come out.
    return {
        // the price and its conversions
        {V, "KAUFPREIS_QM", "Kaufpreis pro m²", {kaufpreis, flaeche}},
        {L_, "GRUNDSTUECKSFLAECHE_BEREINIGT", "Grundstücksfläche (bereinigt)", {flaeche}},
        {L_, "KAUFPREIS_BEREINIGT", "bereinigter Kaufpreis", {kaufpreis}},
        {L_, "KAUFPREIS_BEREINIGT_QM", "bereinigter Kaufpreis pro m²", {kpBereinigt, bereinigt}},
        {V, "BODENWERT_RELATIV", "relativer Bodenwert", {kaufpreis, bereinigt}},
        {V, "BODENWERT_REL_ORT", "ortsüblicher relativer Bodenwert", {{V, "BODENWERT_RELATIV", "relativer Bodenwert"}}},
        // the land
        {L_,
         "BODENWERT",
         "Bodenwert",
         {bereinigt,
          {L_, "BW_BA_ZUST_FREI|BRW_WERT", "angepasster Bodenrichtwert", true},
          {T, "ME_ANTEIL", "Miteigentumsanteil", true, false, agwMiteigentum}}},
        // the condominium
        {T,
         "REL_KAUFPREIS",
         "relativer Kaufpreis",
         {kaufpreis,
          {G, "FLAECHE_MEH_P", "Wohnfläche der Mieteinheiten", true, false, agwWohnen},
          {G, "FLAECHE_MEH_G", "Nutzfläche der Mieteinheiten", true, false, agwGewerbe}},
         agwWohnungseigentum},
        // the building
        {G, "ALTER_GEB", "Gebäudealter", {{G, "BAUJAHR", "Baujahr"}, {V, "VERTRAGSDATUM", "Vertragsdatum"}}},
        {G, "NHK10_NHKGEW", "NHK 2010 (gewichtet)", {nhk2010}, agwNHK2010, Option::NHK},
        {G, "NHK10_BASIS_NRUND", "NHK 2010 (ungerundet)", {nhk2010}, agwNHK2010, Option::NHK},
        {G, "NHK_BASIS", "NHK (Basisjahr)", {nhk2010}, agwNHK2010, Option::NHK},
        {G,
         "NHK_BAUPREISINDEX",
         "Baupreisindex Stichtag",
         {{G, "NHK_BASIS", "NHK (Basisjahr)", true},
          {G, "NHK_BASISJAHR", "Basisjahr der NHK"},
          {V, "VERTRAGSDATUM", "Vertragsdatum"}},
         nullptr,
         Option::NHK},
        {G,
         "HERSTELLUNGSWERT",
         "Herstellungskosten (Normgebäude)",
         {{G, "NHK_BAUPREISINDEXB", "Baupreisindex Basisjahr", true},
          {G, "NHK_BAUPREISINDEX", "Baupreisindex Stichtag", true},
          {G, "*MENGE", "Menge der Bezugseinheit", true}},
         agwNHKKosten},
        {G,
         "AWM_PROZ",
         "Alterswertminderung (Prozent)",
         {{G, "GND", "Gesamtnutzungsdauer", true}, {G, "RND", "Restnutzungsdauer"}},
         agwAwmModell},
        {G, "HERSTELLUNGSWERT_OBNK", "Herstellungskosten ohne Baunebenkosten", {herstellung}, agwDifferenziert},
        {G, "HERSTELLUNGSWERT_IBNK", "Herstellungskosten mit Baunebenkosten", {herstellung}, agwDifferenziert},
        {G, "AWM_WERT", "Alterswertminderung (Betrag)", {herstellung, awm}, agwDifferenziert},
        {G, "ZEITWERT", "Zeitwert", {herstellung, awm}, agwDifferenziert},
        {G, "GEBAEUDEWERT", "Gebäudesachwert", {herstellung, awm}, agwDifferenziert},
        // the Sachwert summary and the income
        {S, "ZEITWERT", "Zeitwert der baulichen Anlagen", {{S, "GEBAEUDEWERT|AAN_WERT", "Gebäudesachwert"}}},
        {S, "ZWSUMME1", "vorläufiger Sachwert", {bodenwert}},
        {S, "WERT", "Sachwert", {{S, "ZWSUMME1", "vorläufiger Sachwert"}}},
        {S, "WERT_RD", "Sachwert (gerundet)", {{S, "WERT", "Sachwert"}}},
        {S, "ANTEIL_BAUL_ANLAGEN", "Anteil der baulichen Anlagen", {kpBereinigt, bodenwert}},
        {S,
         "MARKTANPASSUNGSFAKTOR",
         "Sachwertfaktor",
         {kpBereinigt, {S, "ZWSUMME1", "vorläufiger Sachwert", true}, {S, "GEBAEUDEWERT", "Gebäudesachwert", true}}},
        {S, "REINERTRAG", "Reinertrag", {{S, "MIETE_ORT_JAHR", "ortsübliche Miete"}}},
        {S, "BER_KP_ROHERTRAG", "Rohertragsfaktor", {kpBereinigt, {S, "MIETE_ORT_JAHR", "ortsübliche Miete", true}}},
        {S, "BER_KP_REINERTRAG", "Reinertragsfaktor", {kpBereinigt, {S, "REINERTRAG", "Reinertrag", true}}},
        {S, "BERKP_O_NG", "Kaufpreis ohne Nebengebäude", {kpBereinigt}},
        {S, "BER_KP_BRIBGFUR", "Kaufpreis pro Bezugseinheit der Gebäude", {kpBereinigt}},
        {S,
         "BER_KP_WFNF",
         "Kaufpreis pro m² Wohn-/Nutzfläche",
         {kpBereinigt, {S, "FLAECHE_MIETEINHEITEN", "Wohn-/Nutzfläche der Mieteinheiten", true}}},
        {S,
         "BERKP_O_NG_WF",
         "Kaufpreis ohne Nebengebäude pro m² Wohnfläche",
         {kpBereinigt, {S, "FLAECHE_MEH_P", "Wohnfläche der Mieteinheiten", true}}},
        {S,
         "LIEGENSCHAFTSZINS",
         "Liegenschaftszinssatz",
         {{L_, "KAUFPREIS_BEREINIGT", "bereinigter Kaufpreis", true},
          bodenwert,
          {S, "MIETE_ORT_JAHR", "ortsübliche Miete", true},
          {"GEBAEUDE_ALLE", "RND", "Restnutzungsdauer jedes Gebäudes"}}},
    };
}

// Splits at each bar and keeps the order, which is the order of preference:
// "GEBAEUDEWERT|AAN_WERT" gives GEBAEUDEWERT, then AAN_WERT. A text without a bar comes back as
// its single element.
std::vector<std::string> agwAlternativen(const char *spalten)
{
    std::vector<std::string> a;
    std::string_view s(spalten);
    while (true) {
        const size_t p = s.find('|');
        a.emplace_back(s.substr(0, p));
        if (p == std::string_view::npos)
            break;
        s.remove_prefix(p + 1);
    }
    return a;
}

// The value of an input, null when it is not given.
QVariant agwEingabewert(const Eingabe &E, const Leser &L)
{
    // The 1 only marks the input as given; it is not a value to compute with. One building without
    // the column makes the whole input count as missing.
    if (std::string_view(E.tabelle) == "GEBAEUDE_ALLE")
        return L.Jedes_Gebaeude(E.spalten) ? QVariant(1) : QVariant();
    if (std::string_view(E.spalten) == "*MENGE") {
        const int berart = agwGanz(L, "GEBAEUDE", "NHK_BERART");
        // An empty NHK_BERART arrives as -1 and is rejected here together with codes above 3, so
        // the quantity counts as missing instead of being read from a column chosen by default.
        if (berart < 0 || berart > 3)
            return {};
        // Codes 0 and 3 measure by volume, 1 and 2 by area. With code 1, a filled KUBUS does not
        // help when FLAECHE is empty.
        const QVariant menge = L.Wert("GEBAEUDE", berart == 0 || berart == 3 ? "KUBUS" : "FLAECHE");
        return E.nullIstLeer && !menge.isNull() && Ist_Null(menge.toDouble()) ? QVariant() : menge;
    }
    // The first usable alternative wins. For "BW_BA_ZUST_FREI|BRW_WERT" with the first column
    // empty or 0 and BRW_WERT at 120, the result is 120, because this input treats a zero as
    // empty.
    for (const std::string &s : agwAlternativen(E.spalten)) {
        const QVariant v = L.Wert(E.tabelle, s);
        if (v.isNull())
            continue;
        // Only non-text values are tested for zero; a text such as "0" remains a given value.
        if (E.nullIstLeer && v.typeId() != QMetaType::QString && Ist_Null(v.toDouble()))
            continue;
        if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())
            continue;
        return v;
    }
    return {};
}

// Collects the display names of the missing inputs, following derived inputs back through their
// own figures. A derived input is named itself when something further back is missing; the deeper
// names are not passed up, so the clerk sees the inputs of the figure asked for.
QStringList agwFehlend(const Figur &F, const Leser &L, int tiefe)
{
    QStringList fehlt;
    // An empty list also results for a figure that does not apply, so callers that need to know
    // whether it can be computed must ask Gilt as well. The depth limit ends the recursion should
    // the declaration ever contain a circle.
    if (!Gilt(F, L) || tiefe > 16)
        return fehlt;
    for (const Eingabe &e : F.eingaben) {
        // An input whose condition fails is not needed for this contract, so its absence is no
        // reason to leave the figure alone.
        if (e.gilt && !e.gilt(L))
            continue;
        if (agwEingabewert(e, L).isNull()) {
            fehlt << QString::fromUtf8(e.name);
            // The name is already in the list, so the chain behind an empty input is not followed.
            continue;
        }
        // a derived input that stays as it is stops the chain; one that only
        // an option of the recalculation computes is a captured input too
        if (e.kette && !std::string_view(e.spalten).starts_with('*')) {
            // The lookup needs the exact column name. An input with alternatives joined by a bar
            // finds no figure and is judged by its value alone.
            const Figur *vor = Figur_Von(e.tabelle, e.spalten);
            if (vor && vor->option == Option::Keine && !agwFehlend(*vor, L, tiefe + 1).isEmpty())
                fehlt << QString::fromUtf8(e.name);
        }
    }
    fehlt.removeDuplicates();
    return fehlt;
}

} // namespace

// Null and 0 cannot be told apart in the result; where the difference matters, Wert has to be
// asked.
double Leser::Zahl(std::string_view Tabelle, std::string_view Spalte) const
{
    const QVariant v = Wert(Tabelle, Spalte);
    return v.isNull() ? 0.0 : v.toDouble();
}

// Built on the first call and not changed afterwards, so the pointers handed out by Figur_Von stay
// valid for the rest of the program.
const std::vector<Figur> &Figuren()
{
    static const std::vector<Figur> f = agwTabelle();
    return f;
}

// The comparison is exact, including case, and the result is null for a column that is not
// declared as a figure.
const Figur *Figur_Von(std::string_view Tabelle, std::string_view Spalte)
{
    for (const Figur &f : Figuren())
        if (Tabelle == f.tabelle && Spalte == f.spalte)
            return &f;
    return nullptr;
}

bool Gilt(const Figur &F, const Leser &L)
{
    return !F.gilt || F.gilt(L);
}

QStringList Fehlende_Eingaben(const Figur &F, const Leser &L)
{
    return agwFehlend(F, L, 0);
}

// A column that is not declared yields an empty list, the same answer as a figure with nothing
// missing.
QStringList Fehlende_Eingaben(std::string_view Tabelle, std::string_view Spalte, const Leser &L)
{
    const Figur *f = Figur_Von(Tabelle, Spalte);
    return f ? Fehlende_Eingaben(*f, L) : QStringList();
}

// Undeclared columns count as computable, since nothing is known that would hold them back. For a
// declared one Gilt must be tested separately, because the list of missing inputs is empty for a
// figure that does not apply.
bool Berechenbar(std::string_view Tabelle, std::string_view Spalte, const Leser &L)
{
    const Figur *f = Figur_Von(Tabelle, Spalte);
    return !f || (Gilt(*f, L) && Fehlende_Eingaben(*f, L).isEmpty());
}

// A null Gebaeude means the figure belongs to no building, while an empty but non-null one still
// gets the building prefix. With "Kaufpreis pro m²", the one missing input "Grundstücksfläche",
// Erfasst true and no building, the result is "Kaufpreis pro m² nicht neu berechnet, es fehlt:
// Grundstücksfläche; der erfasste Wert bleibt bestehen."
QString Belassen_Zeile(const Figur &F, const QStringList &Fehlend, bool Erfasst, const QString &Gebaeude)
{
    const bool gebaeude = !Gebaeude.isNull();
    const QString schluss = !Erfasst   ? QStringLiteral("der Wert bleibt leer.")
                            : gebaeude ? QStringLiteral("die erfassten Werte bleiben bestehen.")
                                       : QStringLiteral("der erfasste Wert bleibt bestehen.");
    return (gebaeude ? QStringLiteral("Gebäude '%1': ").arg(Gebaeude) : QString())
           + QStringLiteral("%1 nicht %2berechnet, es %3: %4; %5")
                 .arg(QString::fromUtf8(F.name), Erfasst ? QStringLiteral("neu ") : QString(),
                      Fehlend.size() > 1 ? QStringLiteral("fehlen") : QStringLiteral("fehlt"),
                      Fehlend.join(QStringLiteral(", ")), schluss);
}

// --- reading datasets ---------------------------------------------------------------------------

Datenmengen_Leser::Datenmengen_Leser(std::map<std::string, const data::DataSet *> Mengen,
                                     std::function<bool(std::string_view)> Jedes_Gebaeude)
    : m_mengen(std::move(Mengen))
    , m_jedes(std::move(Jedes_Gebaeude))
{ }

QVariant Datenmengen_Leser::Wert(std::string_view Tabelle, std::string_view Spalte) const
{
    const auto it = m_mengen.find(std::string(Tabelle));
    // An absent, closed or empty dataset answers like an empty column, so callers need no check of
    // their own. The reader does not own the datasets, which must outlive it.
    if (it == m_mengen.end() || !it->second || !it->second->isActive() || it->second->isEmpty())
        return {};
    const data::DataSet &ds = *it->second;
    if (Tabelle == N) {
        // the record of this building only
        const auto g = m_mengen.find(G);
        // The NHK_2010 row counts only while its ID_GEBAEUDE equals the ID of the current GEBAEUDE
        // row. Without this test, a dataset still standing on another building's record would make
        // the Gebäudetyp look given.
        const data::Field *id = ds.findField(QStringLiteral("ID_GEBAEUDE"));
        if (g == m_mengen.end() || !g->second || !g->second->isActive() || g->second->isEmpty() || !id
            || id->value() != g->second->fieldByName(QStringLiteral("ID")).value())
            return {};
    }
    // The length is passed along because a string_view need not end with a null character.
    const data::Field *f = ds.findField(QString::fromLatin1(Spalte.data(), qsizetype(Spalte.size())));
    return f && !f->isNull() ? f->value() : QVariant();
}

// Without a callback the answer is no, so inputs on "GEBAEUDE_ALLE" then count as missing.
bool Datenmengen_Leser::Jedes_Gebaeude(std::string_view Spalte) const
{
    return m_jedes && m_jedes(Spalte);
}

Ergaenzter_Leser::Ergaenzter_Leser(const Leser &Basis, std::map<std::pair<std::string, std::string>, QVariant> Werte)
    : m_basis(Basis)
    , m_werte(std::move(Werte))
{ }

// An overlaid entry wins even when its value is null, so a caller can also make a filled column
// look empty. Only pairs without an entry go to the base reader.
QVariant Ergaenzter_Leser::Wert(std::string_view Tabelle, std::string_view Spalte) const
{
    const auto it = m_werte.find({std::string(Tabelle), std::string(Spalte)});
    return it != m_werte.end() ? it->second : m_basis.Wert(Tabelle, Spalte);
}

// The overlay has no part in this: a replaced RND of the current building does not change the
// answer about all buildings.
bool Ergaenzter_Leser::Jedes_Gebaeude(std::string_view Spalte) const
{
    return m_basis.Jedes_Gebaeude(Spalte);
}

// --- the figures as stored ----------------------------------------------------------------------

namespace {

// The columns of a table the declaration names (figures and inputs).
std::set<std::string> agwSpalten(std::string_view tabelle)
{
    // A sorted set without duplicates: Figurenstand_Lesen relies on its fixed order to match the
    // selected columns with the result positions.
    std::set<std::string> s;
    for (const Figur &f : Figuren()) {
        if (tabelle == f.tabelle)
            s.insert(f.spalte);
        for (const Eingabe &e : f.eingaben) {
            std::string_view t = e.tabelle;
            // The pseudo table is read from the real building rows, so its columns, such as RND,
            // must be loaded with them.
            if (t == "GEBAEUDE_ALLE")
                t = G;
            if (t != tabelle)
                continue;
            if (std::string_view(e.spalten) == "*MENGE") {
                // The quantity is no column, so the three columns agwEingabewert may need for it
                // are loaded in its place.
                for (const char *m : {"NHK_BERART", "FLAECHE", "KUBUS"})
                    s.insert(m);
                continue;
            }
            for (const std::string &a : agwAlternativen(e.spalten))
                s.insert(a);
        }
    }
    // what the conditions read
    if (tabelle == G)
        for (const char *m : {"NHK_BASISTABELLE", "NHK_BASISJAHR", "BERECHNUNGSART", "AWM_ART", "BEZEICHNUNG"})
            s.insert(m);
    if (tabelle == V)
        s.insert("ART");
    return s;
}

// Reads a snapshot from the point of view of one row. For a building row, GEBAEUDE and NHK_2010
// mean that building; for a row of another table they mean the first building in the snapshot.
// Other tables are answered from their first row. Snapshot and row are held by reference and must
// outlive the reader.
class agwStandLeser : public Leser
{
public:
    agwStandLeser(const Figurenstand &s, const Figurenstand::Zeile &z)
        : m_s(s)
        , m_z(z)
    { }
    QVariant Wert(std::string_view Tabelle, std::string_view Spalte) const override
    {
        const Figurenstand::Zeile *z = nullptr;
        std::string spalte(Spalte);
        if (Tabelle == N) {
            z = m_z.tabelle == G ? &m_z : erstesGebaeude();
            // The NHK values sit in the building's own row under a prefixed key such as
            // "NHK_2010.GEBAEUDETYP", the form in which Figurenstand_Lesen stores them.
            spalte = std::string(N) + "." + spalte;
        } else if (Tabelle == G) {
            z = m_z.tabelle == G ? &m_z : erstesGebaeude();
        } else {
            for (const Figurenstand::Zeile &k : m_s.zeilen)
                if (k.tabelle == Tabelle) {
                    z = &k;
                    break;
                }
        }
        if (!z)
            return {};
        const auto it = z->werte.find(spalte);
        return it == z->werte.end() ? QVariant() : it->second;
    }
    bool Jedes_Gebaeude(std::string_view Spalte) const override
    {
        // Stays false when the snapshot has no building, so "every building" is not fulfilled by
        // none. A stored 0 counts as filled here; only null does not.
        bool eines = false;
        for (const Figurenstand::Zeile &k : m_s.zeilen) {
            if (k.tabelle != G)
                continue;
            eines = true;
            const auto it = k.werte.find(std::string(Spalte));
            if (it == k.werte.end() || it->second.isNull())
                return false;
        }
        return eines;
    }

private:
    const Figurenstand::Zeile *erstesGebaeude() const
    {
        for (const Figurenstand::Zeile &k : m_s.zeilen)
            if (k.tabelle == G)
                return &k;
        return nullptr;
    }
    const Figurenstand &m_s;
    const Figurenstand::Zeile &m_z;
};

QString agwText(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("leer");
    bool ok = false;
    const double d = v.toDouble(&ok);
    // A text that happens to look like a number converts successfully, so the type is tested too
    // and the text is shown as it stands. Other numbers get German notation with two decimals:
    // 1234.5 becomes "1.234,50".
    if (!ok || v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        return v.toString();
    return QLocale(QLocale::German, QLocale::Germany).toString(d, 'f', 2);
}

// Null equals only null, not 0. Numbers may differ by a billionth of the first value, at least
// 1e-9, so that rounding noise is not reported as a change: at 200000 the tolerance is 0.0002.
bool agwGleich(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    bool oa = false, ob = false;
    const double x = a.toDouble(&oa), y = b.toDouble(&ob);
    if (oa && ob && a.typeId() != QMetaType::QString)
        return std::fabs(x - y) <= 1e-9 * std::max(1.0, std::fabs(x));
    return a == b;
}

} // namespace

// The reader keeps references to both arguments, so neither may be a temporary or be destroyed
// before it.
std::unique_ptr<Leser> Stand_Leser(const Figurenstand &Stand, const Figurenstand::Zeile &Zeile)
{
    return std::make_unique<agwStandLeser>(Stand, Zeile);
}

Figurenstand Figurenstand_Lesen(const Anweisung_Holen &Anweisung, int Vertrag)
{
    Figurenstand stand;
    // Reads one table into rows of the snapshot. The columns come from the declaration, so a
    // figure or input added there is loaded without a change here, provided the column exists in
    // the database.
    const auto lesen = [&](const char *tabelle, const QString &von, const std::set<std::string> &spalten,
                           const std::set<std::string> &nhk) {
        // The key takes position 0, which is why the values are read from position 1 on.
        QStringList auswahl {std::string_view(tabelle) == G || std::string_view(tabelle) == V
                                 ? QStringLiteral("T.ID")
                                 : QStringLiteral("T.ID_VERTRAGSDATEN")};
        for (const std::string &s : spalten)
            auswahl << QStringLiteral("T.") + QString::fromStdString(s);
        for (const std::string &s : nhk)
            auswahl << QStringLiteral("N.") + QString::fromStdString(s);
        fb::Statement &q = Anweisung(QStringLiteral("SELECT %1 FROM %2").arg(auswahl.join(QStringLiteral(", ")), von));
        q.param(0).setValue(Vertrag);
        // The statement belongs to whoever supplied it and outlives this call, so it is closed on
        // the failure path too before the error goes on to the caller.
        try {
            for (q.execute(); !q.eof(); q.next()) {
                Figurenstand::Zeile z;
                z.tabelle = tabelle;
                if (std::string_view(tabelle) == G)
                    z.schluessel = q.value(0).toString();
                // Runs on through both loops and must follow exactly the order in which the select
                // list was built. For VERTRAGSDATEN, position 0 is the ID and position 1 is ART,
                // the first name in the sorted set. It advances for null columns as well.
                int i = 1;
                for (const std::string &s : spalten)
                    z.werte[s] = q.isNull(i) ? QVariant() : q.value(i), ++i;
                for (const std::string &s : nhk)
                    z.werte[std::string(N) + "." + s] = q.isNull(i) ? QVariant() : q.value(i), ++i;
                if (std::string_view(tabelle) == G) {
                    z.gebaeude = z.werte["BEZEICHNUNG"].toString();
                    // A null name would mean "no building" to Belassen_Zeile and
                    // Figuren_Vergleichen, so an unnamed building gets an empty, non-null one.
                    if (z.gebaeude.isNull())
                        z.gebaeude = QStringLiteral("");
                }
                stand.zeilen.push_back(std::move(z));
            }
        } catch (...) {
            q.close();
            throw;
        }
        q.close();
    };
    lesen(V, QStringLiteral("VERTRAGSDATEN T WHERE T.ID = ?"), agwSpalten(V), {});
    for (const char *t : {L_, T, S})
        lesen(t, QStringLiteral("%1 T WHERE T.ID_VERTRAGSDATEN = ?").arg(QLatin1String(t)), agwSpalten(t), {});
    // The left join keeps buildings without an NHK record; their NHK values are then null. Sorting
    // by ID settles which building is the first, the one agwStandLeser uses for rows of other
    // tables.
    lesen(G,
          QStringLiteral("GEBAEUDE T LEFT JOIN NHK_2010 N ON N.ID_GEBAEUDE = T.ID WHERE T.ID_VERTRAGSDATEN = ? ORDER "
                         "BY T.ID"),
          agwSpalten(G), agwSpalten(N));
    stand.gelesen = true;
    return stand;
}

// Builds the same kind of snapshot from open datasets. Tables whose dataset is absent, closed or
// empty get no row, and columns a dataset lacks get no entry; both later read as null.
Figurenstand Figurenstand_Aus_Datenmengen(const std::map<std::string, const data::DataSet *> &Mengen)
{
    Figurenstand stand;
    for (const char *tabelle : {V, L_, T, S, G}) {
        const auto it = Mengen.find(tabelle);
        // The map hands out const pointers, but fetchAll below needs a dataset that can be
        // changed.
        data::DataSet *ds = it == Mengen.end() ? nullptr : const_cast<data::DataSet *>(it->second);
        if (!ds || !ds->isActive() || ds->isEmpty())
            continue;
        std::vector<std::pair<std::string, const data::Field *>> felder;
        for (const std::string &s : agwSpalten(tabelle))
            if (const data::Field *f = ds->findField(QString::fromStdString(s)))
                felder.emplace_back(s, f);
        const data::Field *id = ds->findField(QStringLiteral("ID"));
        // These tables contribute one row, the current record; only GEBAEUDE is read through row
        // by row.
        if (std::string_view(tabelle) != G) {
            Figurenstand::Zeile z;
            z.tabelle = tabelle;
            for (const auto &[s, f] : felder)
                z.werte[s] = f->isNull() ? QVariant() : f->value();
            stand.zeilen.push_back(std::move(z));
            continue;
        }
        // every building as the dataset holds it, in the order of their keys
        ds->fetchAll();
        std::vector<Figurenstand::Zeile> gebaeude;
        for (int i = 0; i < ds->recordCount(); ++i) {
            Figurenstand::Zeile z;
            z.tabelle = tabelle;
            z.schluessel = id ? ds->valueAt(i, *id).toString() : QString();
            for (const auto &[s, f] : felder)
                z.werte[s] = ds->valueAt(i, *f);
            z.gebaeude = z.werte["BEZEICHNUNG"].toString();
            if (z.gebaeude.isNull())
                z.gebaeude = QStringLiteral("");
            gebaeude.push_back(std::move(z));
        }
        // The keys are texts, so they are compared as numbers: 9 comes before 10, as in the ORDER
        // BY of Figurenstand_Lesen. Both snapshots thus agree on the first building.
        std::sort(gebaeude.begin(), gebaeude.end(), [](const Figurenstand::Zeile &a, const Figurenstand::Zeile &b) {
            return a.schluessel.toLongLong() < b.schluessel.toLongLong();
        });
        for (Figurenstand::Zeile &z : gebaeude)
            stand.zeilen.push_back(std::move(z));
    }
    stand.gelesen = true;
    return stand;
}

// Sorts the findings into three lists: belassen for captured values that stay because an input is
// missing, leer for figures that stay empty for that reason, and geaendert for values that differ
// although none of their inputs changed. Figures that do not apply are passed over.
Figurenzeilen Figuren_Vergleichen(const Figurenstand &Vorher, const Figurenstand &Nachher, const QSet<QString> &Getippt,
                                  const QList<Option> &Optionen)
{
    Figurenzeilen z;
    // Tables other than GEBAEUDE leave the key empty, so their rows are matched by table alone. A
    // building added in between finds no partner.
    const auto vorherDer = [&Vorher](const Figurenstand::Zeile &n) -> const Figurenstand::Zeile * {
        for (const Figurenstand::Zeile &v : Vorher.zeilen)
            if (v.tabelle == n.tabelle && v.schluessel == n.schluessel)
                return &v;
        return nullptr;
    };
    // an empty figure is named where the contract has a Sachwert summary,
    // whose figures follow from the others (elsewhere an empty figure of
    // another object type's is no news)
    const bool sachwert = std::any_of(Nachher.zeilen.begin(), Nachher.zeilen.end(),
                                      [](const Figurenstand::Zeile &z) { return z.tabelle == S; });
    for (const Figurenstand::Zeile &n : Nachher.zeilen) {
        const agwStandLeser leser(Nachher, n);
        const Figurenstand::Zeile *v = vorherDer(n);
        // Without an earlier row there is nothing to compare, so a new building can only yield
        // messages about missing inputs.
        const std::optional<agwStandLeser> vorLeser =
            v ? std::optional<agwStandLeser>(std::in_place, Vorher, *v) : std::nullopt;
        const QString gebaeude = n.tabelle == G ? n.gebaeude : QString();
        for (const Figur &f : Figuren()) {
            if (n.tabelle != f.tabelle || !Gilt(f, leser))
                continue;
            const QVariant wert = leser.Wert(f.tabelle, f.spalte);
            const QStringList fehlt = Fehlende_Eingaben(f, leser);
            // A figure tied to an option is reported as missing its inputs only when that option
            // was chosen for this run.
            if (!fehlt.isEmpty() && (f.option == Option::Keine || Optionen.contains(f.option))) {
                // a 0 an earlier computation wrote for want of the input is
                // no captured figure to report
                if (!wert.isNull() && !(wert.typeId() != QMetaType::QString && Ist_Null(wert.toDouble())))
                    z.belassen << Belassen_Zeile(f, fehlt, true, gebaeude);
                else if (wert.isNull() && sachwert)
                    z.leer << Belassen_Zeile(f, fehlt, false, gebaeude);
                // Also reached for a stored 0, which lands in no list. A figure with missing
                // inputs is never compared with its earlier value.
                continue;
            }
            // a figure of an option changes when the clerk asks for it
            if (!fehlt.isEmpty() || !vorLeser || f.option != Option::Keine || Getippt.contains(QLatin1String(f.spalte)))
                continue;
            const QVariant alt = vorLeser->Wert(f.tabelle, f.spalte);
            // A figure filled for the first time is not reported; only a replaced value is.
            if (alt.isNull() || agwGleich(alt, wert))
                continue;
            // an input that changed (or the clerk typed) explains the change
            bool eingabeGeaendert = false;
            for (const Eingabe &e : f.eingaben) {
                // These two spellings name no single column, so the resolved inputs are compared.
                // For "GEBAEUDE_ALLE" this notices only whether all buildings are filled, not a
                // changed number in one of them.
                if (std::string_view(e.tabelle) == "GEBAEUDE_ALLE" || std::string_view(e.spalten).starts_with('*')) {
                    if (!agwGleich(agwEingabewert(e, *vorLeser), agwEingabewert(e, leser)))
                        eingabeGeaendert = true;
                    continue;
                }
                // Each alternative is checked, not just the one in use, so a change in any of them
                // explains the new figure.
                for (const std::string &s : agwAlternativen(e.spalten))
                    if (Getippt.contains(QString::fromStdString(s))
                        || !agwGleich(vorLeser->Wert(e.tabelle, s), leser.Wert(e.tabelle, s)))
                        eingabeGeaendert = true;
            }
            if (eingabeGeaendert)
                continue;
            // Example: KAUFPREIS 60000 and GR_GESAMTFLAECHE 500 are unchanged, but KAUFPREIS_QM
            // goes from 100 to 120. The line reads "Kaufpreis pro m² aus den erfassten Eingaben
            // neu berechnet: 100,00 -> 120,00".
            z.geaendert << (gebaeude.isNull() ? QString() : QStringLiteral("Gebäude '%1': ").arg(gebaeude))
                               + QStringLiteral("%1 aus den erfassten Eingaben neu berechnet: %2 -> %3")
                                     .arg(QString::fromUtf8(f.name), agwText(alt), agwText(wert));
        }
    }
    return z;
}

namespace {
// Guards the set below, which is shared by the whole process; both functions that touch the set
// take this lock first.
std::mutex &agwSperre()
{
    static std::mutex m;
    return m;
}
QSet<QString> &agwGetippt()
{
    static QSet<QString> s;
    return s;
}
} // namespace

// Upper case matches the spelling of the declared columns, which Figuren_Vergleichen looks up
// exactly. Only the column is kept, not its table, and typing it repeatedly leaves one entry.
void Getippt_Merken(const QString &Spalte)
{
    const std::lock_guard<std::mutex> l(agwSperre());
    agwGetippt().insert(Spalte.toUpper());
}

// Hands over the set and empties it under one lock, so no column typed in between is lost. Calling
// it consumes the entries: a second call returns an empty set until something is typed again.
QSet<QString> Getippt_Nehmen()
{
    const std::lock_guard<std::mutex> l(agwSperre());
    return std::exchange(agwGetippt(), {});
}

} // namespace qz::abgeleitet
