#pragma once

// The hit list of a search: the contracts a search statement selects, read
// into a list of the search engine's own. The engine opens it with the
// statement of each run and hands it to its caller with the request that ran;
// the result window holds it, shows it and gives it to the outputs. Besides
// the columns of the statement the list has the designations of sub-market
// and object type, the committee's name (a column of the statement or looked
// up in the committee list) and the print mark; it can be ordered by any of
// its columns.
//
// The statement pieces name the columns every search statement delivers, in
// the order of the list.

#include "core/dienste.h"

#include <QMetaObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QObject;

namespace qz {
class Auswahllisten;
namespace fb {
class Database;
class Transaction;
} // namespace fb
namespace data {
class ClientDataSet;
class DataSource;
class Field;
class Query;
} // namespace data
} // namespace qz

namespace qz::search {

class Trefferliste final : public Trefferquelle
{
public:
    // Verbindung: the light connection the statement runs on; Transaktion:
    // the list transaction held while the list is open (rolled back when it
    // closes); Listen: the selection lists of sub-markets, object types and
    // committees (may be null: the designations stay empty); Besitzer: the
    // owner of connection and transaction (the central data module): when
    // it ends, the list closes and lets go of them.
    Trefferliste(fb::Database &Verbindung, fb::Transaction &Transaktion, Auswahllisten *Listen, QObject &Besitzer);
    ~Trefferliste() override;
    Trefferliste(const Trefferliste &) = delete;
    Trefferliste &operator=(const Trefferliste &) = delete;

    // The SELECT columns of a search statement whose FROM names the
    // committee table of Suche_Tabellen, and its WHERE that joins it.
    static QString Suche_Felder();
    static QString Suche_Tabellen();
    static QString Suche_Where();
    // The same for the statement written from a search's criteria, which
    // names no committee table (its conditions follow as "AND" lines).
    static QString Kriterien_Felder();
    static QString Kriterien_Where();

    // Opens the list with a statement (a finished one closes first). With
    // Nur_Lesend the statement runs in a read-only transaction of its own
    // (text a user wrote, which must change nothing).
    void Oeffnen(const QStringList &Anweisung, bool Nur_Lesend = false);
    void Schliessen();
    bool Offen() const;
    // Whether the owner of the connection has ended (the list opens no more).
    bool Verwaist() const { return !m_abfrage; }
    // The number of hits (0 while closed).
    int Anzahl() const;
    // Orders the list by the fields (";"-separated; none: the order of the
    // statement).
    void Sortieren(const QString &Felder, bool Aufsteigend);

    data::ClientDataSet &Liste() { return *m_liste; }
    const data::ClientDataSet &Liste() const { return *m_liste; }
    // A data source on the list for grids.
    data::DataSource *Quelle() const { return m_quelle.get(); }

    // Told the number of hits after each opening.
    std::function<void(int)> Anzahl_Anzeigen;

    // Trefferquelle
    data::DataSet *Treffer() override;
    QStringList Anweisung() const override;

private:
    void Vor_Oeffnen();
    void Nach_Oeffnen();
    void Berechnen();
    void Verwaisen();

    fb::Transaction *m_transaktion;
    Auswahllisten *m_listen;
    std::unique_ptr<data::Query> m_abfrage;
    std::unique_ptr<data::ClientDataSet> m_liste;
    std::unique_ptr<data::DataSource> m_quelle;
    // The fields Berechnen reads and writes for every row, found by name
    // once per opening (null until then).
    struct Rechenfelder {
        data::Field *teilmarkt = nullptr, *objektart = nullptr, *strTeilmarkt = nullptr, *strObjektart = nullptr;
        data::Field *gemeinbedarfFeld = nullptr, *gemeinbedarfFlag = nullptr, *druckflag = nullptr;
    };
    Rechenfelder m_rechenfelder;
    bool m_geoeffnet = false; // a statement was set by Oeffnen
    QStringList m_anweisung; // the statement as it ran
    QMetaObject::Connection m_besitzerEnde;
};

} // namespace qz::search
