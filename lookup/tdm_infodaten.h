#pragma once

#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/data/updatesql.h"
#include "platform/firebird/database.h"
#include "platform/firebird/transaction.h"

#include <QObject>
#include <QStringList>

#include <array>
#include <memory>

class TDM_Datenbanken;

// The address database in the lookup database: addresses (KUNDEN) with
// their telephone, fax and e-mail entries (TELEFON), the prefix search over
// them and the sorted address list. Own connection and transaction, which
// commits by default when the module is released. Created for one use of
// the address windows.
class TDM_Infodaten : public QObject
{
    Q_OBJECT
public:
    // The search criteria in their order: company lines 1 to 3, first name,
    // surname, street, house number, postcode, place.
    using Suchkriterien = std::array<QString, 9>;
    // Sort orders of the address list: surname, company, postcode, place.
    enum Sortierung { NachName = 0, NachFirma = 1, NachPLZ = 2, NachOrt = 3 };

    explicit TDM_Infodaten(TDM_Datenbanken *Datenbanken, QObject *owner = nullptr);
    ~TDM_Infodaten() override;

    qz::fb::Database *IBDatabase_Infodaten() const { return m_database.get(); }
    qz::fb::Transaction *IBTransaction_Infodaten() const { return m_transaction.get(); }
    qz::data::Query *Table_Kunden() const { return m_kunden.get(); }
    qz::data::Query *Table_Telefon() const { return m_telefon.get(); }
    qz::data::Query *Query_Suche() const { return m_suche.get(); }
    qz::data::DataSource *DS_Kunden = nullptr;
    qz::data::DataSource *DS_Telefon = nullptr;

    // Connects to the lookup database beside the main database; a failure
    // shows the connection error window.
    bool Open_Nachschlag();
    bool DB_Open(const QString &Datenbankname, QString &Fehlertext);
    void Trenne_Nachschlag();

    // Opens the address list (sorted) and the telephone entries of the
    // current address; closes them.
    void oeffne_datenbanken(Sortierung Sortierung = NachName);
    void schliesse_datenbanken();

    // Rebuilds the address list in another order and keeps the current
    // address (else the next, else the first).
    void Kundenliste_Aktualisieren(Sortierung Sortierung);
    // Searches the addresses whose columns begin with the given criteria
    // (empty criteria add nothing) and moves the list to the first hit;
    // false with the not-found message when none matches.
    bool Suchen(const Suchkriterien &Kriterien, Sortierung Sortierung);
    // The next hit of the search; at its end the message, and the search is
    // closed.
    void Weitersuchen();

    // Deletes every address and commits at once.
    void Alle_Kunden_Loeschen();

private:
    TDM_Datenbanken *m_dm;
    std::unique_ptr<qz::fb::Database> m_database;
    std::unique_ptr<qz::fb::Transaction> m_transaction;
    std::unique_ptr<qz::data::UpdateSQL> m_kundenUpdate;
    std::unique_ptr<qz::data::UpdateSQL> m_telefonUpdate;
    std::unique_ptr<qz::data::Query> m_kunden;
    std::unique_ptr<qz::data::Query> m_telefon;
    std::unique_ptr<qz::data::Query> m_suche;
};
