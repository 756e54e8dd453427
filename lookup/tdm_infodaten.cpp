/*
 * Shows the addresses of table KUNDEN with the telephone rows of the current address, and searches
 * them. The address list, the telephone list and the search are three queries on one connection
 * and one transaction. Open_Nachschlag has to connect first; oeffne_datenbanken then starts the
 * transaction if needed and opens both lists, which Suchen requires. A successful search leaves
 * its hits open, and Weitersuchen steps through them and moves the address list along.
 */
#include "lookup/tdm_infodaten.h"

#include "core/dialogs.h"
#include "core/qzexception.h"
#include "core/tdm_datenbanken.h"
#include "lookup/nachschlagverbindung.h"
#include "platform/data/rowkeeper.h"
#include "platform/firebird/statement.h"
#include "platform/text/ausnahmeprotokoll.h"

using namespace qz;

namespace {

// The criteria's columns and parameters, in the order of the search dialog.
struct Kriterium {
    const char *spalte;
    const char *parameter;
};
// Suchen pairs entry i with criterion i of the Suchkriterien, so both must keep the same order and
// length.
constexpr Kriterium kKriterien[] = {
    {"K.FIRMA", "PFirma"},           {"K.FIRMA2", "PFirma2"},
    {"K.FIRMA3", "PFirma3"},         {"K.VORNAME", "PVorname"},
    {"K.NACHNAME", "PNachname"},     {"K.STRASSE", "PStrasse"},
    {"K.HAUSNUMMER", "PHausnummer"}, {"K.POSTLEITZAHL", "PPostleitzahl"},
    {"K.ORTSNAME", "POrtsname"},
};

// Indexed by the Sortierung value, so the order here has to follow that enumeration.
const char *const kSortSpalte[] = {"K.NACHNAME", "K.FIRMA", "K.POSTLEITZAHL", "K.ORTSNAME"};

// Ends without an ORDER BY, which oeffne_datenbanken appends; the alias K is needed by the sort
// columns.
const QString kKundenSpalten = QStringLiteral(
    "SELECT K.ANREDE, K.BERUF, K.FIRMA, K.FIRMA2, K.FIRMA3, K.HAUSNUMMER, K.ID, K.NACHNAME, K.NATION, K.ORTSNAME, "
    "K.POSTLEITZAHL, K.STRASSE, K.TITEL, K.VORNAME FROM KUNDEN K");

void Kein_Treffer()
{
    MessageDlg(QStringLiteral("Es wurde kein übereinstimmender Adresseintrag gefunden."), MessageType::Information,
               DialogButton::Ok);
}

} // namespace

TDM_Infodaten::TDM_Infodaten(TDM_Datenbanken *Datenbanken, QObject *owner)
    : QObject(owner)
    , m_dm(Datenbanken)
    , m_database(std::make_unique<fb::Database>())
    , m_transaction(std::make_unique<fb::Transaction>(m_database.get()))
    , m_kundenUpdate(std::make_unique<data::UpdateSQL>(QStringLiteral("KUNDEN"), QStringLiteral("ID")))
    , m_telefonUpdate(std::make_unique<data::UpdateSQL>(QStringLiteral("TELEFON"), QStringLiteral("ID")))
    , m_kunden(std::make_unique<data::Query>(m_database.get(), m_transaction.get()))
    , m_telefon(std::make_unique<data::Query>(m_database.get(), m_transaction.get()))
    , m_suche(std::make_unique<data::Query>(m_database.get(), m_transaction.get()))
{
    setObjectName(QStringLiteral("DM_Infodaten"));
    // In Firebird's dialect 1 a DATE also carries the time and double quotes enclose strings, so
    // statements on this connection must be written for it.
    m_database->setSqlDialect(1);
    m_transaction->setDefaultAction(fb::TransactionAction::Commit);
    m_kunden->setObjectName(QStringLiteral("Table_Kunden"));
    m_kunden->setUpdateObject(m_kundenUpdate.get());
    m_kunden->generatorField = {QStringLiteral("ID"), QStringLiteral("G_KUNDEN")};
    DS_Kunden = new data::DataSource(m_kunden.get(), this);

    m_telefon->setObjectName(QStringLiteral("Table_Telefon"));
    m_telefon->sql().setText(QStringLiteral("SELECT T.* FROM TELEFON T WHERE T.ID_KUNDEN=:ID ORDER BY T.ID"));
    m_telefon->setUpdateObject(m_telefonUpdate.get());
    m_telefon->generatorField = {QStringLiteral("ID"), QStringLiteral("G_TELEFON")};
    // The current address supplies the :ID parameter, which ties the telephone rows to it.
    m_telefon->setDataSource(DS_Kunden);
    // Gives a telephone row without an address the ID of the current one; an ID_KUNDEN already set
    // is kept.
    m_telefon->afterInsert = [this](data::DataSet &ds) {
        data::Field &kunde = ds.fieldByName(QStringLiteral("ID_KUNDEN"));
        if (kunde.isNull() && m_kunden->isActive() && !m_kunden->isEmpty())
            kunde.setValue(m_kunden->fieldByName(QStringLiteral("ID")).value());
    };
    m_telefon->afterEdit = m_telefon->afterInsert;
    DS_Telefon = new data::DataSource(m_telefon.get(), this);
    m_suche->setObjectName(QStringLiteral("Query_Suche"));
}

TDM_Infodaten::~TDM_Infodaten()
{
    // An exception leaving a destructor would end the program, so failures are only logged. The
    // queries are closed before the commit, and the connection goes last.
    try {
        schliesse_datenbanken();
        m_suche->close();
        if (m_transaction->isActive())
            m_transaction->commit();
        Trenne_Nachschlag();
    } catch (...) {
        qz::Ausnahme_Protokollieren("Infodaten: Schließen beim Abbau");
    }
}

bool TDM_Infodaten::Open_Nachschlag()
{
    const QString name = m_dm->Get_Nachschlag_DB_Dateiname();
    // The lambda refers to the local name and is therefore usable only during this call.
    return lookup::Nachschlag_Oeffnen(*m_dm, *m_database, name,
                                      [&](QString &Fehlertext) { return DB_Open(name, Fehlertext); });
}

bool TDM_Infodaten::DB_Open(const QString &Datenbankname, QString &Fehlertext)
{
    return lookup::Nachschlag_Verbinden(*m_database, Datenbankname, Fehlertext);
}

void TDM_Infodaten::Trenne_Nachschlag()
{
    if (m_database->isConnected())
        m_database->close();
}

// --- address list ----------------------------------------------------------------

void TDM_Infodaten::oeffne_datenbanken(Sortierung Sortierung)
{
    // A running transaction is kept, so re-sorting the list does not end it.
    if (!m_transaction->isActive())
        m_transaction->start();
    m_kunden->close();
    m_kunden->sql().setText(kKundenSpalten + QStringLiteral("\nORDER BY ")
                            + QString::fromLatin1(kSortSpalte[Sortierung]));
    m_kunden->open();
    m_telefon->open();
}

void TDM_Infodaten::schliesse_datenbanken()
{
    m_telefon->close();
    m_kunden->close();
}

void TDM_Infodaten::Kundenliste_Aktualisieren(Sortierung Sortierung)
{
    // Remembers the current address and its successor, because reopening loses the position. With
    // 17 current and 23 next, the list returns to 17, or to 23 if 17 has been deleted, and
    // otherwise to the first row.
    QVariant aktuell, naechste;
    if (m_kunden->isActive() && !m_kunden->isEmpty()) {
        aktuell = m_kunden->fieldByName(QStringLiteral("ID")).value();
        if (m_kunden->next())
            naechste = m_kunden->fieldByName(QStringLiteral("ID")).value();
    }
    oeffne_datenbanken(Sortierung);
    if (!(aktuell.isValid() && m_kunden->locate(QStringLiteral("ID"), {aktuell}))
        && !(naechste.isValid() && m_kunden->locate(QStringLiteral("ID"), {naechste})))
        m_kunden->first();
}

bool TDM_Infodaten::Suchen(const Suchkriterien &Kriterien, Sortierung Sortierung)
{
    if (!m_kunden->isActive() || m_kunden->isEmpty()) {
        MessageDlg(QStringLiteral("Es sind keine Adresseinträge vorhanden."), MessageType::Information,
                   DialogButton::Ok);
        return false;
    }
    m_suche->close();
    QStringList sql {QStringLiteral("Select K.* from KUNDEN K")};
    // Only filled criteria enter the statement. While the list holds just the SELECT line the
    // condition starts with WHERE, later ones with AND: last name "Mei" and town "Ulm" give "WHERE
    // K.NACHNAME LIKE :PNachname" and "AND K.ORTSNAME LIKE :POrtsname", bound below as "Mei%" and
    // "Ulm%". With no criterion every address is a hit.
    for (size_t i = 0; i < Kriterien.size(); ++i)
        if (!Kriterien[i].isEmpty())
            sql << (sql.size() == 1 ? QStringLiteral("WHERE ") : QStringLiteral("AND "))
                       + QString::fromLatin1(kKriterien[i].spalte) + QStringLiteral(" LIKE :")
                       + QString::fromLatin1(kKriterien[i].parameter);
    sql << QStringLiteral("ORDER BY ")
               + QString::fromLatin1(Sortierung == NachName ? "NACHNAME" : kSortSpalte[Sortierung]);
    m_suche->sql().setText(sql.join(QLatin1Char('\n')));
    // the typed text is bound, never part of the statement; a trailing %
    // matches the beginning of the column
    for (size_t i = 0; i < Kriterien.size(); ++i)
        if (!Kriterien[i].isEmpty())
            m_suche->paramByName(QString::fromLatin1(kKriterien[i].parameter))
                .setValue(Kriterien[i] + QLatin1Char('%'));
    m_suche->open();
    if (m_suche->isEmpty()) {
        Kein_Treffer();
        m_suche->close();
        return false;
    }
    const QVariant id = m_suche->fieldByName(QStringLiteral("ID")).value();
    // Moves the list to the first hit; if the list does not contain it, the first row is shown and
    // the result is still true.
    if (m_kunden->fieldByName(QStringLiteral("ID")).value() != id && !m_kunden->locate(QStringLiteral("ID"), {id}))
        m_kunden->first();
    return true;
}

void TDM_Infodaten::Weitersuchen()
{
    // Without a preceding successful search, or once the hits are used up, there is nothing to
    // continue.
    if (!m_suche->isActive())
        return;
    if (!m_suche->next()) {
        Kein_Treffer();
        m_suche->close();
        return;
    }
    const int id = m_suche->fieldByName(QStringLiteral("ID")).asInteger();
    // The list already stands on this hit, so it need not move; the next call goes on to the
    // following hit.
    if (id <= 0 || m_kunden->fieldByName(QStringLiteral("ID")).asInteger() == id)
        return;
    // forward from the current address to the one found; without one the
    // address shown stays
    data::RowKeeper halten(*m_kunden);
    while (m_kunden->next())
        if (m_kunden->fieldByName(QStringLiteral("ID")).asInteger() == id) {
            // Gives up the held position so that the list stays on the address found.
            halten.release();
            return;
        }
}

void TDM_Infodaten::Alle_Kunden_Loeschen()
{
    const bool offen = m_kunden->isActive();
    if (offen) {
        // A row that cannot be posted is logged and does not stop the deletion.
        try {
            if (m_telefon->isEditing())
                m_telefon->post();
            if (m_kunden->isEditing())
                m_kunden->post();
        } catch (...) {
            qz::Ausnahme_Protokollieren("Infodaten: Speichern vor dem Schließen");
        }
        schliesse_datenbanken();
    }
    // Drops whatever is uncommitted, including the rows just posted, so that the DELETE runs and
    // is committed in a transaction of its own.
    if (m_transaction->isActive())
        m_transaction->rollback();
    m_transaction->start();
    fb::Statement s(m_database.get(), m_transaction.get());
    s.setSql(QStringLiteral("DELETE FROM KUNDEN"));
    s.execute();
    m_transaction->commit();
    // The commit ended the transaction; a new one is started even when the lists were closed
    // before and stay closed.
    m_transaction->start();
    if (offen)
        oeffne_datenbanken();
}
