/*
 * Builds the tree of masks and fields from the catalogue tables and tells which field is focused
 * in it. Baum_Aufbauen reads masks, fields and their object types into local lists, sorts them and
 * hangs them into the shared TKnotenbaum from the root masks down. Objektarten_Filtern and
 * GetGewaehltesFeld then work on that tree and send no query of their own, so a change in the
 * tables shows only after the next build. The object-type class only supplies the node type that
 * counts and recognises it again.
 */
#include "dbwart/irw_feldauswahlbaumklasse.h"

#include "platform/firebird/statement.h"

#include <algorithm>
#include <map>

namespace qz::dbwart::IRW_FeldauswahlBaumklasse {

using namespace IRW_FeldauswahlHilfsklassen;

std::unique_ptr<FeldauswahlHilfsklassen::TBasicNodeData> TObjektartenBaumklasse::Neue_Objektart(
    const QString &bezeichnung, int objektart) const
{
    return std::make_unique<TNodeObjektart>(bezeichnung, objektart);
}

// A null pointer also ends in the empty result, because dynamic_cast of null gives null.
std::optional<int> TObjektartenBaumklasse::Zaehlende_Objektart(
    const FeldauswahlHilfsklassen::TBasicNodeData *daten) const
{
    if (auto *art = dynamic_cast<const TNodeObjektart *>(daten))
        return art->Objektart();
    return std::nullopt;
}

namespace {

struct Maskenzeile {
    QString bezeichnung;
    int sortierung;
    int id;
    // Kept as a QVariant so that an empty parent, the sign of a root mask, stays distinct from the
    // ID 0.
    QVariant eltern;
};

// Sort order and mask ID serve only to place the field while the tree is built, so they stand
// beside the field's own data.
struct Feldkopie {
    TEingabefeld::Daten zeile;
    int sortierung;
    int maske;
};

// Object types by the ID of their mask or field.
std::multimap<int, int> artenLesen(fb::Statement &s, const QString &sql)
{
    s.setSql(sql);
    // One ID may have several rows, and the multimap keeps each of them. The third column of the
    // two queries is not used.
    std::multimap<int, int> arten;
    for (s.execute(); !s.eof(); s.next())
        arten.emplace(static_cast<int>(s.asInteger(0)), static_cast<int>(s.asInteger(1)));
    s.close();
    return arten;
}

} // namespace

// Only references are kept, so tree, database and transaction must outlive this object; nothing is
// read before Baum_Aufbauen.
TIRW_FeldauswahlBaumklasse::TIRW_FeldauswahlBaumklasse(TKnotenbaum &baum, fb::Database &db, fb::Transaction &tr,
                                                       int hoechste)
    : m_baum(baum)
    , m_db(db)
    , m_tr(tr)
    , m_hoechste(hoechste)
{ }

void TIRW_FeldauswahlBaumklasse::Baum_Aufbauen()
{
    m_baum.Leeren();
    fb::Statement s(&m_db, &m_tr);
    // the four copies, read once
    s.setSql(QStringLiteral("SELECT   F.ART, F.BEZEICHNUNG, F.SORT_ORDER, Upper(t.table_prefix) as table_prefix, "
                            "F.FELDNAME AS FELDNAME, F.ID,   F.ID_N_FELDAUSWAHL_MASKE, F.MASKE, "
                            "F.ID_N_FELDAUSWAHL_TABELLEN, F.REF_TABELLE, F.REF_FELD, F.REF_ERGEBNIS FROM  "
                            "N_FELDAUSWAHL_FELD F,  n_feldauswahl_tabellen t WHERE F.AKTIV=1 and "
                            "t.id=f.id_n_feldauswahl_tabellen"));
    std::vector<Feldkopie> felder;
    for (s.execute(); !s.eof(); s.next()) {
        TEingabefeld::Daten z;
        z.art = static_cast<quint8>(s.asInteger(0));
        z.bezeichnung = s.asString(1);
        z.tabellenpraefix = s.asString(3);
        z.feldname = s.asString(4);
        z.id = static_cast<int>(s.asInteger(5));
        z.maske = s.asString(7);
        z.tabellenId = static_cast<int>(s.asInteger(8));
        z.refTabelle = s.asString(9);
        z.refFeld = s.asString(10);
        z.refErgebnis = s.asString(11);
        felder.push_back({z, static_cast<int>(s.asInteger(2)), static_cast<int>(s.asInteger(6))});
    }
    s.close();
    const auto feldarten =
        artenLesen(s, QStringLiteral("SELECT ID_N_FELDAUSWAHL_FELD, OBJEKTART, TEILMARKT FROM N_FELDAUSWAHL_FELD_ART"));
    s.setSql(QStringLiteral("SELECT BEZEICHNUNG, SORT_ORDER, ID, ID_N_FELDAUSWAHL_MASKE FROM N_FELDAUSWAHL_MASKE "
                            "WHERE AKTIV=1"));
    std::vector<Maskenzeile> masken;
    for (s.execute(); !s.eof(); s.next())
        masken.push_back(
            {s.asString(0), static_cast<int>(s.asInteger(1)), static_cast<int>(s.asInteger(2)), s.value(3)});
    s.close();
    const auto maskenarten = artenLesen(
        s, QStringLiteral("SELECT ID_N_FELDAUSWAHL_MASKE, OBJEKTART, TEILMARKT FROM N_FELDAUSWAHL_MASKE_ART"));
    // By sort order, then by name: (2, "A"), (1, "B"), (1, "A") becomes (1, "A"), (1, "B"), (2,
    // "A"). The nodes are added in list order, so this is also the order of siblings in the tree.
    std::stable_sort(masken.begin(), masken.end(), [](const Maskenzeile &a, const Maskenzeile &b) {
        return a.sortierung != b.sortierung ? a.sortierung < b.sortierung : a.bezeichnung < b.bezeichnung;
    });
    std::stable_sort(felder.begin(), felder.end(), [](const Feldkopie &a, const Feldkopie &b) {
        return a.sortierung != b.sortierung ? a.sortierung < b.sortierung : a.zeile.bezeichnung < b.zeile.bezeichnung;
    });

    // Adds one mask and, by calling itself, everything below it. It is a std::function because a
    // lambda held in an auto variable cannot name itself.
    std::function<void(TKnotenbaum::Knoten *, const Maskenzeile &)> maske = [&](TKnotenbaum::Knoten *eltern,
                                                                                const Maskenzeile &m) {
        auto daten = std::make_unique<TEingabemaske>(m.bezeichnung, m.id, m_hoechste);
        // Taken before the move, since daten is empty once the tree has taken over the node data.
        TEingabemaske *md = daten.get();
        TKnotenbaum::Knoten *knoten = m_baum.Hinzufuegen(eltern, std::move(daten));
        // Child masks go in before the mask's own fields and so stand above them.
        for (const Maskenzeile &kind : masken)
            if (!kind.eltern.isNull() && kind.eltern.toInt() == m.id)
                maske(knoten, kind);
        for (auto [a, b] = maskenarten.equal_range(m.id); a != b; ++a)
            md->Objektarten().Hinzufuegen(a->second);
        for (const Feldkopie &f : felder) {
            if (f.maske != m.id)
                continue;
            auto feld = std::make_unique<TEingabefeld>(f.zeile, m_hoechste);
            for (auto [a, b] = feldarten.equal_range(f.zeile.id); a != b; ++a)
                feld->Objektarten().Hinzufuegen(a->second);
            m_baum.Hinzufuegen(knoten, std::move(feld));
        }
    };
    // Only masks without a parent start a branch. A mask whose parent was not loaded, for instance
    // because it is inactive, is never reached and stays out with all that hangs below it.
    for (const Maskenzeile &m : masken)
        if (m.eltern.isNull())
            maske(nullptr, m);
    if (!m_baum.Wurzeln().empty())
        m_baum.Setze_Fokus(m_baum.Wurzeln().front().get());
}

void TIRW_FeldauswahlBaumklasse::Objektarten_Filtern(const TObjektarten &auswahl)
{
    // The callback hears false both for a focused mask and when no node has the focus.
    const TKnotenbaum::Knoten *fokus = m_baum.Filtern(auswahl);
    if (OnFeldGewaehlt)
        OnFeldGewaehlt(fokus && FeldauswahlHilfsklassen::Ist_Feld(fokus->daten.get()));
}

// The pointer is borrowed from the node's data; do not keep it across a rebuild of the tree.
const TEingabefeld *TIRW_FeldauswahlBaumklasse::GetGewaehltesFeld() const
{
    const TKnotenbaum::Knoten *k = m_baum.Fokus();
    return k ? dynamic_cast<const TEingabefeld *>(k->daten.get()) : nullptr;
}

} // namespace qz::dbwart::IRW_FeldauswahlBaumklasse
