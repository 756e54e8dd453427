/*
 * Keeps the report's outline as a tree of nodes, each owned by the list it stands in, and shows it
 * to Qt views as a one-column item model whose indexes carry raw node pointers. Laden builds the
 * tree from rows, depth first; ticks and moves then change it in memory only, until Speichern
 * derives positions and parent links from the order of the tree. Adding and deleting entries work
 * differently: they write to the database at once, in transactions of their own. No node stores
 * its row, so numbers, indexes and moves look it up with Stelle each time. The report's ID has to
 * be set before loading or saving.
 */
#include "marketreport/outline/tinhaltsverzeichnis.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/qzexception.h"
#include "marketreport/entries/teintragnodedatatyp1.h"
#include "marketreport/entries/teintragnodedatatyp2.h"
#include "marketreport/entries/teintragnodedatatyp3.h"
#include "marketreport/entries/teintragnodedatatyp4.h"
#include "marketreport/store/gmb_zeilen.h"
#include "marketreport/store/tdm_grundstuecksmarktbericht.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <QDate>

using namespace qz;

namespace {

// Finds a node by its address, not its content, and gives its zero-based row, or -1 when it is not
// in the list. The search is linear and runs afresh on each call, so the result is only good until
// the list changes.
int Stelle(const std::vector<std::unique_ptr<TInhaltsverzeichnis::Knoten>> &Liste, const TInhaltsverzeichnis::Knoten *K)
{
    for (size_t i = 0; i < Liste.size(); ++i)
        if (Liste[i].get() == K)
            return static_cast<int>(i);
    return -1;
}

} // namespace

// Both references are kept, not copied, so the services and the module must outlive the model. The
// year starts as the current one.
TInhaltsverzeichnis::TInhaltsverzeichnis(gmb::Eintragsdienste &Dienste, TDM_Grundstuecksmarktbericht &Modul,
                                         QObject *parent)
    : QAbstractItemModel(parent)
    , m_dienste(Dienste)
    , m_modul(Modul)
    , m_jahr(QDate::currentDate().year())
{ }

// Defined here, where the entry classes are complete: the header only forward-declares
// TEintragNodeData, and a unique_ptr cannot delete an incomplete type.
TInhaltsverzeichnis::~TInhaltsverzeichnis() = default;

// --- the report ----------------------------------------------------------------------------------

void TInhaltsverzeichnis::Set_Jahr(int Jahr)
{
    m_jahr = Jahr;
    m_jahrGesetzt = true;
}

// The flag starts out true in the header, so without a call of Set_Jahr this gives the year in
// which the model was created instead of throwing.
int TInhaltsverzeichnis::Get_Jahr() const
{
    if (!m_jahrGesetzt)
        throw Exception(QStringLiteral("Es wurde noch kein Jahr für den GMB zugewiesen"));
    return m_jahr;
}

void TInhaltsverzeichnis::Set_Anzahl(int Anzahl)
{
    m_anzahl = Anzahl;
    m_anzahlGesetzt = true;
}

// As with the year, the flag starts true: the default of 5 is returned until Set_Anzahl is called.
int TInhaltsverzeichnis::Get_Anzahl() const
{
    if (!m_anzahlGesetzt)
        throw Exception(QStringLiteral("Es wurde noch kein Anzahl für den GMB zugewiesen"));
    return m_anzahl;
}

void TInhaltsverzeichnis::Set_ID_GMB(int ID)
{
    m_idGmb = ID;
    m_idGmbGesetzt = true;
}

// Throws until an ID was set. Laden, Speichern and the making of top-level entries all call this,
// so none of them can work on a report without an ID.
int TInhaltsverzeichnis::Get_ID_GMB() const
{
    if (!m_idGmbGesetzt)
        throw Exception(QStringLiteral("Es wurde noch keine ID für den zu öffnenden GMB zugewiesen"));
    return m_idGmb;
}

void TInhaltsverzeichnis::Set_Bezeichnung(const QString &Bezeichnung)
{
    m_bezeichnung = Bezeichnung;
    m_bezeichnungGesetzt = true;
}

QString TInhaltsverzeichnis::Get_Bezeichnung() const
{
    if (!m_bezeichnungGesetzt)
        throw Exception(QStringLiteral("Es wurde noch keine Bezeichnung für den GMB zugewiesen"));
    return m_bezeichnung;
}

void TInhaltsverzeichnis::Set_GAAKennung(int Kennung)
{
    m_kennung = Kennung;
    m_kennungGesetzt = true;
}

int TInhaltsverzeichnis::Get_GAAKennung() const
{
    if (!m_kennungGesetzt)
        throw Exception(QStringLiteral("Die Gutachterausschusskennung wurde noch nicht eingetragen."));
    return m_kennung;
}

// --- loading -------------------------------------------------------------------------------------

std::unique_ptr<TEintragNodeData> TInhaltsverzeichnis::Eintrag_Erzeugen(const QVariantMap &Zeile, bool Oben,
                                                                        int Eltern_ID)
{
    // A null ART means a plain entry, the same as 0; only ART 1 to 4 gives a statistics entry.
    const QVariant artWert = Zeile.value(QStringLiteral("ART"));
    const int art = artWert.isNull() ? 0 : artWert.toInt();
    const QString kopf = Zeile.value(QStringLiteral("TEXT_INDIVIDUELL")).toString();
    const QString nummer = Zeile.value(QStringLiteral("NR_STANDARD")).toString();
    std::unique_ptr<TEintragNodeData> e;
    TEintragNodeDataStatistik *s = nullptr;
    switch (art) {
    case 0: e = std::make_unique<TEintragNodeData>(m_dienste.Datenbank, kopf, nummer); break;
    case 1: e = std::make_unique<TEintragNodeDataTyp1>(m_dienste, kopf, nummer); break;
    case 2: e = std::make_unique<TEintragNodeDataTyp2>(m_dienste, kopf, nummer); break;
    case 3: e = std::make_unique<TEintragNodeDataTyp3>(m_dienste, kopf, nummer); break;
    case 4: {
        auto t4 = std::make_unique<TEintragNodeDataTyp4>(m_dienste, kopf, nummer);
        // The entry points at this model's own settings, so later changes to them reach all
        // entries of type 4, and such an entry must not outlive the model.
        t4->Einstellungen = &Einstellungen;
        e = std::move(t4);
        break;
    }
    default: throw Exception(QStringLiteral("%1 ist kein gültiger Typ für einen Inhaltsverzeichniseintrag").arg(art));
    }
    // The cast is unchecked and relies on the classes made for ART 1 to 4 deriving from
    // TEintragNodeDataStatistik. A new ART above 0 has to keep to that.
    if (art > 0) {
        s = static_cast<TEintragNodeDataStatistik *>(e.get());
        s->Set_Jahr(Get_Jahr());
        s->Set_Anzahl(Get_Anzahl());
        // Calls the setter only for a column that holds a value; for a null one the entry keeps
        // the state its constructor gave it.
        auto wert = [&](const char *spalte, const std::function<void(int)> &setzen) {
            const QVariant v = Zeile.value(QString::fromLatin1(spalte));
            if (!v.isNull())
                setzen(v.toInt());
        };
        wert("ZEITRAUM", [s](int v) { s->Set_Zeitraum(v); });
        wert("CBZEITRAUM", [s](int v) { s->Set_CBZeitraum(v); });
        wert("ID_SUCHPROFIL", [s](int v) { s->Set_ID_Suchprofil(v); });
        if (art > 1) {
            wert("ID_SUCHPROFIL_DETAIL", [s](int v) { s->Set_ID_Suchprofil_Detail(v); });
            // Type 4 reads four bounds, AUSREISSERSCHRANKE_1 to AUSREISSERSCHRANKE_4, types 2 and
            // 3 only the first three; type 1 does not get here.
            for (int b = 1; b <= (art == 4 ? 4 : 3); ++b)
                wert(QStringLiteral("AUSREISSERSCHRANKE_%1").arg(b).toLatin1().constData(),
                     [s, b](int v) { s->Set_Ausreisserschranke(b, v); });
        }
    }
    e->Set_Beschreibung(Zeile.value(QStringLiteral("BESCHREIBUNG")).toString());
    e->Set_Text_Standard(Zeile.value(QStringLiteral("TEXT_STANDARD")).toString());
    e->Set_Nr_Standard(nummer);
    e->Set_Text_Individuell(kopf);
    e->Set_ID(Zeile.value(QStringLiteral("ID")).toInt());
    e->Set_Untertyp(Zeile.value(QStringLiteral("UNTERTYP")).toInt());
    e->Set_Automatischer_Eintrag(Zeile.value(QStringLiteral("AUTOMATISCHER_EINTRAG")).toInt() != 0);
    // the stored position, so that an entry saved before the outline keeps it
    if (const QVariant lfd = Zeile.value(QStringLiteral("LFD_NR")); !lfd.isNull())
        e->Set_LfdNr(lfd.toInt());
    // An entry carries one link only: the report's ID at the top level, the parent's ID below it.
    // Speichern restores the same split after moves.
    if (Oben)
        e->Set_ID_GMB(Get_ID_GMB());
    else
        e->Set_ID_Inhaltsverzeichnis(Eltern_ID);
    // Has to follow the last setter, so that values just read from the row do not stand as changes
    // to be saved.
    e->Aenderungen_Zuruecksetzen();
    return e;
}

// Appends a node for the row, then reads the rows that name it as their parent and calls itself
// for each, so there is one query per node. Rows with equal LFD_NR are put in the order of their
// ID, which keeps the result stable.
void TInhaltsverzeichnis::Knoten_Anlegen(fb::Transaction &T, Knoten *Eltern, const QVariantMap &Zeile)
{
    auto k = std::make_unique<Knoten>();
    k->Eltern = Eltern;
    k->Haken = Zeile.value(QStringLiteral("AKTIV")).toInt() == 1;
    k->Eintrag = Eintrag_Erzeugen(Zeile, Eltern == nullptr, Eltern ? Eltern->Eintrag->Get_ID() : 0);
    // The plain pointer is taken before the move below. It stays good, as moving a unique_ptr or
    // growing the list does not move the node itself.
    Knoten *neu = k.get();
    (Eltern ? Eltern->Kinder : m_wurzeln).push_back(std::move(k));
    for (const QVariantMap &kind : qz::gmb::Zeilen_Lesen(
             m_dienste.Datenbank.Hauptdatenbank(), T,
             QStringLiteral("SELECT * FROM GMB_INHALTSVERZEICHNIS WHERE ID_GMB_INHALTSVERZEICHNIS=:ID "
                            "ORDER BY LFD_NR, ID"),
             {{QStringLiteral("ID"), neu->Eintrag->Get_ID()}}))
        Knoten_Anlegen(T, neu, kind);
}

void TInhaltsverzeichnis::Laden(fb::Transaction &Transaktion)
{
    // The reset must be announced before the nodes are freed, because indexes held by views point
    // straight at them.
    beginResetModel();
    m_wurzeln.clear();
    try {
        // Top-level rows are those with the report's ID and no parent. Get_ID_GMB may throw here,
        // which the handler below covers as well.
        const QList<QVariantMap> wurzeln =
            qz::gmb::Zeilen_Lesen(m_dienste.Datenbank.Hauptdatenbank(), Transaktion,
                                  QStringLiteral("SELECT * FROM GMB_INHALTSVERZEICHNIS WHERE ID_GMB=:ID_GMB AND "
                                                 "ID_GMB_INHALTSVERZEICHNIS IS NULL ORDER BY LFD_NR, ID"),
                                  {{QStringLiteral("ID_GMB"), Get_ID_GMB()}});
        if (Fortschritt.Starten)
            Fortschritt.Starten(static_cast<int>(wurzeln.size()), QStringLiteral("Inhaltsverzeichnis laden."));
        for (const QVariantMap &z : wurzeln) {
            if (Fortschritt.Schritt)
                Fortschritt.Schritt();
            Knoten_Anlegen(Transaktion, nullptr, z);
        }
    } catch (...) {
        // Closes the progress display and the model reset before passing the error on; otherwise
        // the views would stay in the middle of a reset. The tree keeps the nodes loaded so far.
        // The transaction is left to the caller.
        if (Fortschritt.Beenden)
            Fortschritt.Beenden();
        endResetModel();
        throw;
    }
    if (Fortschritt.Beenden)
        Fortschritt.Beenden();
    endResetModel();
}

// Frees the nodes only; ID, year, name and the other report values stay set. Any Knoten pointer
// kept outside is invalid afterwards.
void TInhaltsverzeichnis::Leeren()
{
    beginResetModel();
    m_wurzeln.clear();
    endResetModel();
}

// The callback may change a node but must not add to or remove from the list being walked, as that
// would invalidate the running loop.
void TInhaltsverzeichnis::Fuer_Alle(const std::function<void(Knoten &)> &Tun) const
{
    std::function<void(const std::vector<std::unique_ptr<Knoten>> &)> ebene =
        [&](const std::vector<std::unique_ptr<Knoten>> &l) {
            for (const auto &k : l) {
                Tun(*k);
                ebene(k->Kinder);
            }
        };
    ebene(m_wurzeln);
}

// --- saving --------------------------------------------------------------------------------------

void TInhaltsverzeichnis::Speichern()
{
    // The maximum is the number of top-level entries, since a step is reported once per root after
    // its whole branch is written.
    if (Fortschritt.Starten)
        Fortschritt.Starten(static_cast<int>(m_wurzeln.size()),
                            QStringLiteral("Grundstücksmarktbericht in Datenbank speichern."));
    int i = 0;
    for (const auto &k : m_wurzeln) {
        TEintragNodeData &e = *k->Eintrag;
        ++i;
        // Setters are called only where the value differs, so entries that kept their place are
        // not marked as changed. With A, B, C at 1, 2, 3, moving C up once gives A, C, B: C gets
        // 2, B gets 3 and A is left alone.
        if (e.ID_GMB_Ist_Null() || e.Get_ID_GMB() != Get_ID_GMB())
            e.Set_ID_GMB(Get_ID_GMB());
        if (e.LfdNr_Ist_Null() || e.Get_LfdNr() != i)
            e.Set_LfdNr(i);
        // A former child that Eintrag_Links brought to the top level still names its old parent;
        // without this, Laden would not find it among the roots.
        if (!e.ID_Inhaltsverzeichnis_Ist_Null())
            e.Loesche_ID_Inhaltsverzeichnis();
        Zweig_Speichern(*k);
        if (Fortschritt.Schritt)
            Fortschritt.Schritt();
    }
    if (Fortschritt.Beenden)
        Fortschritt.Beenden();
}

void TInhaltsverzeichnis::Zweig_Speichern(Knoten &K)
{
    // The parent is saved before its children, because their links below take the ID it holds
    // after saving.
    K.Eintrag->Speichern();
    int i = 0;
    for (const auto &kind : K.Kinder) {
        TEintragNodeData &e = *kind->Eintrag;
        ++i;
        if (e.ID_Inhaltsverzeichnis_Ist_Null() || e.Get_ID_Inhaltsverzeichnis() != K.Eintrag->Get_ID())
            e.Set_ID_Inhaltsverzeichnis(K.Eintrag->Get_ID());
        // An entry moved down from the top level by Eintrag_Rechts still has the report's ID,
        // which a child does not carry.
        if (!e.ID_GMB_Ist_Null())
            e.Loesche_ID_GMB();
        if (e.LfdNr_Ist_Null() || e.Get_LfdNr() != i)
            e.Set_LfdNr(i);
        Zweig_Speichern(*kind);
    }
}

// --- numbers and ticks ---------------------------------------------------------------------------

std::vector<std::unique_ptr<TInhaltsverzeichnis::Knoten>> &TInhaltsverzeichnis::Geschwister(Knoten &K)
{
    // Hands out the live list, not a copy: callers insert, swap and erase through it.
    return K.Eltern ? K.Eltern->Kinder : m_wurzeln;
}

// Climbs from the node to its root and puts each one-based position in front. The third child of
// the second root gives 3, then 2 before it: "2.3". Nothing is cached, so numbers are right after
// every move.
QString TInhaltsverzeichnis::Nummer(const Knoten &K) const
{
    QStringList teile;
    for (const Knoten *k = &K; k; k = k->Eltern)
        teile.prepend(QString::number(Stelle(k->Eltern ? k->Eltern->Kinder : m_wurzeln, k) + 1));
    return teile.join(u'.');
}

QString TInhaltsverzeichnis::Knotentext(const Knoten &K) const
{
    return Nummer(K) + u' ' + K.Eintrag->Get_Bezeichnung();
}

void TInhaltsverzeichnis::Geaendert(Knoten &K)
{
    const QModelIndex i = Index_von(&K);
    emit dataChanged(i, i, {Qt::CheckStateRole, Qt::DisplayRole});
}

// Sets the tick in two places that must agree: in the entry and in the node, which the check box
// and Anzahl_Aktive read. Then it goes down the branch.
void TInhaltsverzeichnis::Haken_Setzen(Knoten &K, bool Wert)
{
    K.Eintrag->Set_Aktiv(Wert);
    K.Haken = Wert;
    Geaendert(K);
    for (const auto &kind : K.Kinder)
        Haken_Setzen(*kind, Wert);
}

// Ancestors are ticked directly and not through Haken_Setzen, which would tick all their other
// children too. Ticking 2.1.3 thus ticks 2.1 and 2, but not 2.1.1. Unticking leaves the ancestors
// as they are.
void TInhaltsverzeichnis::Aktiv_Setzen(Knoten &K, bool Wert)
{
    if (Wert)
        for (Knoten *v = K.Eltern; v; v = v->Eltern) {
            v->Eintrag->Set_Aktiv(true);
            v->Haken = true;
            Geaendert(*v);
        }
    Haken_Setzen(K, Wert);
}

void TInhaltsverzeichnis::Alle_Auswaehlen()
{
    for (const auto &k : m_wurzeln)
        Aktiv_Setzen(*k, true);
}

void TInhaltsverzeichnis::Alle_Abwaehlen()
{
    for (const auto &k : m_wurzeln)
        Aktiv_Setzen(*k, false);
}

// Does not look below an unticked node. A ticked root with one ticked and one unticked child
// counts 2. Moves leave ticks alone, so a ticked entry can come to stand under an unticked one; it
// then counts 0.
int TInhaltsverzeichnis::Anzahl_Aktive() const
{
    std::function<int(const std::vector<std::unique_ptr<Knoten>> &)> zaehlen =
        [&](const std::vector<std::unique_ptr<Knoten>> &l) {
            int n = 0;
            for (const auto &k : l)
                if (k->Haken)
                    n += 1 + zaehlen(k->Kinder);
            return n;
        };
    return zaehlen(m_wurzeln);
}

void TInhaltsverzeichnis::Eintrag_Neu_Zeichnen(const Knoten &K)
{
    // The const_cast only fits the signature of Geaendert, which does not alter the node.
    Geaendert(const_cast<Knoten &>(K));
}

// --- moves ----------------------------------------------------------------------------------------

std::unique_ptr<TInhaltsverzeichnis::Knoten> TInhaltsverzeichnis::Herausnehmen(Knoten &K)
{
    // Takes a node out of its list and passes ownership to the caller. K must be in the list, as
    // its row is used unchecked. Eltern still names the old parent, and the begin and end calls
    // for the views are up to the caller.
    auto &l = Geschwister(K);
    const int r = Stelle(l, &K);
    std::unique_ptr<Knoten> k = std::move(l[static_cast<size_t>(r)]);
    l.erase(l.begin() + r);
    return k;
}

bool TInhaltsverzeichnis::Eintrag_Oben(Knoten &K)
{
    auto &l = Geschwister(K);
    const int r = Stelle(l, &K);
    // Covers both the first entry and one that is not in the list (-1).
    if (r <= 0)
        return false;
    const QModelIndex eltern = Index_von(K.Eltern);
    beginMoveRows(eltern, r, r, eltern, r - 1);
    std::swap(l[static_cast<size_t>(r)], l[static_cast<size_t>(r - 1)]);
    endMoveRows();
    return true;
}

bool TInhaltsverzeichnis::Eintrag_Unten(Knoten &K)
{
    auto &l = Geschwister(K);
    const int r = Stelle(l, &K);
    if (r < 0 || r + 1 >= static_cast<int>(l.size()))
        return false;
    const QModelIndex eltern = Index_von(K.Eltern);
    // Qt counts the target row before the move, as the row to insert in front of. To go below its
    // neighbour at r + 1 an entry therefore names r + 2; r + 1 would mean no move.
    beginMoveRows(eltern, r, r, eltern, r + 2);
    std::swap(l[static_cast<size_t>(r)], l[static_cast<size_t>(r + 1)]);
    endMoveRows();
    return true;
}

// Lifts the entry one level, to the place just before its former parent. Entry 2.3 becomes 2 and
// its old parent moves on to 3. Its own children come along.
bool TInhaltsverzeichnis::Eintrag_Links(Knoten &K)
{
    Knoten *p = K.Eltern;
    if (!p)
        return false;
    const int r = Stelle(p->Kinder, &K);
    auto &ziel = Geschwister(*p);
    const int vor = Stelle(ziel, p);
    beginMoveRows(Index_von(p), r, r, Index_von(p->Eltern), vor);
    std::unique_ptr<Knoten> k = Herausnehmen(K);
    // Set only after Herausnehmen, which finds the list to take the node from through the old
    // parent.
    k->Eltern = p->Eltern;
    ziel.insert(ziel.begin() + vor, std::move(k));
    endMoveRows();
    return true;
}

bool TInhaltsverzeichnis::Eintrag_Rechts(Knoten &K)
{
    auto &l = Geschwister(K);
    const int r = Stelle(l, &K);
    // The new parent is the sibling before or, for the first entry, the one after it. Entry 2
    // becomes the first child of 1, so 1.1; entry 1 goes under the former 2, which moves up to 1,
    // and is 1.1 too. A lone entry has no such sibling and stays.
    Knoten *neu = r > 0 ? l[static_cast<size_t>(r - 1)].get()
                        : (r + 1 < static_cast<int>(l.size()) ? l[static_cast<size_t>(r + 1)].get() : nullptr);
    if (!neu)
        return false;
    // Both indexes must be made before the node is taken out, since the row of the new parent
    // shifts when the entry stood before it.
    beginMoveRows(Index_von(K.Eltern), r, r, Index_von(neu), 0);
    std::unique_ptr<Knoten> k = Herausnehmen(K);
    k->Eltern = neu;
    neu->Kinder.insert(neu->Kinder.begin(), std::move(k));
    endMoveRows();
    return true;
}

// --- adding and deleting --------------------------------------------------------------------------

TInhaltsverzeichnis::Knoten *TInhaltsverzeichnis::Eintrag_Hinzufuegen(Knoten *Fokus, TEintragNodeData *Vorlage)
{
    // The copy is made in the database by ID, so the focused entry and the template must be saved
    // already; the same goes for the focused entry's parent, checked next.
    if (!Fokus || !Vorlage || !m_idGmbGesetzt || Fokus->Eintrag->ID_Ist_Null() || Vorlage->ID_Ist_Null())
        return nullptr;
    if (Fokus->Eltern && Fokus->Eltern->Eintrag->ID_Ist_Null())
        return nullptr;
    std::unique_ptr<fb::Transaction> t = m_dienste.Datenbank.Create_IBTransaction();
    t->start();
    QStringList meldungen;
    int neu = -1;
    const bool oben = Fokus->Eltern == nullptr;
    const int elternId = oben ? 0 : Fokus->Eltern->Eintrag->Get_ID();
    if (!m_modul.Eintrag_Kopieren(oben, Get_ID_GMB(), *t, meldungen, neu, Vorlage->Get_ID(), elternId)) {
        t->rollback();
        if (!meldungen.isEmpty())
            MessageDlg(meldungen.join(QStringLiteral("\r\n")), MessageType::Information, DialogButton::Ok);
        return nullptr;
    }
    // the new row as loading reads it: bounds, periods and profiles included
    const QList<QVariantMap> zeile = qz::gmb::Zeilen_Lesen(
        m_dienste.Datenbank.Hauptdatenbank(), *t, QStringLiteral("SELECT * FROM GMB_INHALTSVERZEICHNIS WHERE ID=:ID"),
        {{QStringLiteral("ID"), neu}});
    // The new row was read in the same transaction, which sees its own insert before the commit.
    t->commit();
    if (zeile.isEmpty())
        return nullptr;
    auto k = std::make_unique<Knoten>();
    k->Eltern = Fokus->Eltern;
    k->Haken = zeile.first().value(QStringLiteral("AKTIV")).toInt() == 1;
    k->Eintrag = Eintrag_Erzeugen(zeile.first(), oben, elternId);
    auto &l = Geschwister(*Fokus);
    // The new node goes behind the last sibling, not next to the focused one. The returned pointer
    // is owned by the tree.
    const int r = static_cast<int>(l.size());
    beginInsertRows(Index_von(Fokus->Eltern), r, r);
    Knoten *ergebnis = k.get();
    l.push_back(std::move(k));
    endInsertRows();
    return ergebnis;
}

bool TInhaltsverzeichnis::Eintrag_Loeschen(Knoten &K)
{
    if (K.Eintrag->Get_Automatischer_Eintrag()) {
        MessageDlg(QStringLiteral("Sie haben einen Vorgabe-Gliederungspunkt zum Löschen ausgewählt.\r\nEs können aber "
                                  "nur manuell hinzugefügte Gliederungspunkt gelöscht werden."),
                   MessageType::Information, DialogButton::Ok);
        return false;
    }
    if (MessageDlg(QStringLiteral("Soll der Gliederungspunkt \"%1\" gelöscht werden?").arg(Knotentext(K)),
                   MessageType::Confirmation, DialogButton::Yes | DialogButton::No)
        != ModalResult::Yes)
        return false;
    // The entry and its whole subtree are deleted in a single transaction, so their rows vanish
    // together at the commit.
    std::unique_ptr<fb::Transaction> t = m_dienste.Datenbank.Create_IBTransaction();
    t->start();
    Zweig_Loeschen(*t, K);
    t->commit();
    return true;
}

void TInhaltsverzeichnis::Zweig_Loeschen(fb::Transaction &T, Knoten &K)
{
    // Children go first, so no row is deleted while rows still refer to it. Each call removes the
    // last child from the list, which ends the loop.
    while (!K.Kinder.empty())
        Zweig_Loeschen(T, *K.Kinder.back());
    // Flag and ID are copied now because the node is gone before the DELETE runs.
    const bool gespeichert = !K.Eintrag->ID_Ist_Null();
    const int id = K.Eintrag->Get_ID();
    auto &l = Geschwister(K);
    const int r = Stelle(l, &K);
    beginRemoveRows(Index_von(K.Eltern), r, r);
    // The returned owner is dropped, which destroys the node and its entry at once; K must not be
    // used from here on.
    Herausnehmen(K);
    endRemoveRows();
    // An entry that was never saved has no row to delete.
    if (gespeichert)
        qz::gmb::Zeilen_Lesen(m_dienste.Datenbank.Hauptdatenbank(), T,
                              QStringLiteral("DELETE FROM GMB_INHALTSVERZEICHNIS WHERE ID=:ID"),
                              {{QStringLiteral("ID"), id}});
}

// --- the item model -------------------------------------------------------------------------------

TInhaltsverzeichnis::Knoten *TInhaltsverzeichnis::Knoten_von(const QModelIndex &Index) const
{
    // The pointer is the one stored by index() or Index_von, so the index must come from this
    // model and its node must still exist. An invalid index gives null.
    return Index.isValid() ? static_cast<Knoten *>(Index.internalPointer()) : nullptr;
}

// Null gives the invalid index, which Qt takes for the invisible root. Callers can therefore pass
// K.Eltern for top-level nodes without a special case.
QModelIndex TInhaltsverzeichnis::Index_von(const Knoten *K) const
{
    if (!K)
        return {};
    const auto &l = K->Eltern ? K->Eltern->Kinder : m_wurzeln;
    return createIndex(Stelle(l, K), 0, const_cast<Knoten *>(K));
}

QModelIndex TInhaltsverzeichnis::index(int row, int column, const QModelIndex &parent) const
{
    const auto &l = parent.isValid() ? Knoten_von(parent)->Kinder : m_wurzeln;
    if (column != 0 || row < 0 || row >= static_cast<int>(l.size()))
        return {};
    return createIndex(row, 0, l[static_cast<size_t>(row)].get());
}

QModelIndex TInhaltsverzeichnis::parent(const QModelIndex &child) const
{
    const Knoten *k = Knoten_von(child);
    return k ? Index_von(k->Eltern) : QModelIndex();
}

int TInhaltsverzeichnis::rowCount(const QModelIndex &parent) const
{
    // By Qt's convention only column 0 has children.
    if (parent.column() > 0)
        return 0;
    return static_cast<int>(parent.isValid() ? Knoten_von(parent)->Kinder.size() : m_wurzeln.size());
}

int TInhaltsverzeichnis::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant TInhaltsverzeichnis::data(const QModelIndex &index, int role) const
{
    const Knoten *k = Knoten_von(index);
    if (!k)
        return {};
    switch (role) {
    case Qt::DisplayRole: return Knotentext(*k);
    case Qt::CheckStateRole: {
        if (!k->Haken)
            return Qt::Unchecked;
        // a ticked entry with unticked entries below it shows that
        bool alle = true;
        // Looks through the whole subtree, so one unticked entry at any depth makes the box
        // partial. An unticked entry never gets here and shows as unticked whatever lies below it.
        std::function<void(const Knoten &)> pruefen = [&](const Knoten &n) {
            for (const auto &c : n.Kinder) {
                alle = alle && c->Haken;
                pruefen(*c);
            }
        };
        pruefen(*k);
        return alle ? Qt::Checked : Qt::PartiallyChecked;
    }
    case Bildrolle: return k->Eintrag->Get_Automatischer_Eintrag() ? 0 : 1;
    default: return {};
    }
}

bool TInhaltsverzeichnis::setData(const QModelIndex &index, const QVariant &value, int role)
{
    Knoten *k = Knoten_von(index);
    if (!k || role != Qt::CheckStateRole)
        return false;
    // Anything but Unchecked ticks the entry, a partial state included. Aktiv_Setzen tells the
    // views itself, so no signal is sent here.
    Aktiv_Setzen(*k, value.toInt() != Qt::Unchecked);
    return true;
}

Qt::ItemFlags TInhaltsverzeichnis::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // The user-checkable flag is what lets a view send clicks on the box to setData; without the
    // editable flag, captions cannot be typed over.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}

QVariant TInhaltsverzeichnis::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return QStringLiteral("Gliederungspunkt / Überschrift");
    return {};
}
