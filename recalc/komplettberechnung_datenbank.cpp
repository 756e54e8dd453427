/*
 * Sets up one query for each dataset of a contract and gives the steps of a recalculation these
 * queries and a cache of prepared statements, all bound to one transaction. A run calls Beginnen
 * first, works through Datenmenge and Anweisung, and ends with Festschreiben or Verwerfen. The
 * enum value of a dataset is the index into the definitions, the queries and their writers alike.
 * The object is a child of the data module, where Fuer finds it again by its object name.
 */
#include "recalc/komplettberechnung_datenbank.h"

#include "core/tdm_datenbanken.h"
#include "platform/data/query.h"
#include "platform/data/updatesql.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/text/ausnahmeprotokoll.h"

namespace qz::recalc {

namespace {

// The datasets: what each selects and by which key it writes back (no key:
// read only). The column lists hold every column a step reads or writes and
// the values of the calculation log; a step of its own adds its columns
// here. Rows of a contract or building come in the order of their parent's
// (parent, ID) index, so that a read walks only the parent's part of it
// (ordered by ID alone, a plan may walk the whole primary key instead).
struct Definition {
    Datensatz art;
    const char *name;
    const char *tabelle;
    // A null key leaves the query without an update object in the constructor; the rows below each
    // name one.
    const char *schluessel;
    const char *sql;
};

const Definition kDefinitionen[] = {
    // the row lock of the contract is taken with its first reading
    {Datensatz::Vertragsdaten, "IBQuery_Vertragsdaten", "VERTRAGSDATEN", "ID",
     "SELECT ID, REG_NR, REG_NR_STR, REG_JAHR, ART, KAUFPREIS, GR_GESAMTFLAECHE, BODENWERT_RELATIV, BONITAET, "
     "VERTRAGSDATUM, BODENWERT_REL_ORT "
     "FROM VERTRAGSDATEN WHERE ID=:ID WITH LOCK"},
    {Datensatz::UnbebautesBaureifesLand, "IBQuery_UnbebautesBaureifesLand", "UNBEBAURLAND", "ID_VERTRAGSDATEN",
     "SELECT * FROM UNBEBAURLAND WHERE ID_VERTRAGSDATEN=:ID"},
    {Datensatz::Teileigentum, "IBQuery_Teileigentum", "TEILEIGENTUM", "ID_VERTRAGSDATEN",
     "SELECT ID_VERTRAGSDATEN, ME_ANTEIL, ME_VON, SONDERNUTZUNG_WERT, STELLPLAETZE_WERT, REL_KAUFPREIS, "
     "BESEINR_WERT, BESBAUT_WERT, INVENTAR_WERT "
     "FROM TEILEIGENTUM WHERE ID_VERTRAGSDATEN=:ID"},
    {Datensatz::Gebaeude, "IBQuery_Gebaeude", "GEBAEUDE", "ID",
     "SELECT * FROM GEBAEUDE WHERE ID_VERTRAGSDATEN=:ID ORDER BY ID_VERTRAGSDATEN, ID"},
    {Datensatz::NHK_2010, "IBQuery_NHK_2010", "NHK_2010", "ID", "SELECT * FROM NHK_2010 WHERE ID_GEBAEUDE=:IDGEB"},
    {Datensatz::RND_Bestimmung, "IBQuery_RND_Bestimmung", "RND_BESTIMMUNG", "ID",
     "SELECT * FROM RND_BESTIMMUNG WHERE ID_GEBAEUDE=:ID ORDER BY ID_GEBAEUDE, ID"},
    {Datensatz::Mieteinheiten, "IBQuery_Mieteinheiten", "MIETEINHEITEN", "ID",
     "SELECT * FROM MIETEINHEITEN WHERE ID_GEBAEUDE=:ID ORDER BY ID_GEBAEUDE, ID"},
    {Datensatz::Sachwert, "IBQuery_Sachwert", "SACHWERT", "ID_VERTRAGSDATEN",
     "SELECT * FROM SACHWERT WHERE ID_VERTRAGSDATEN=:ID"},
    {Datensatz::Vergleichswert, "IBQuery_Vergleichswert", "VERGLEICHSWERT", "ID_VERTRAGSDATEN",
     "SELECT * FROM VERGLEICHSWERT WHERE ID_VERTRAGSDATEN=:ID"},
    {Datensatz::BWK, "IBQuery_BWK", "BWK", "ID", "SELECT * FROM BWK WHERE ID=:ID"},
};
// This checks the number of rows only. definition() indexes by the enum value, so a new dataset
// must also stand at the same position here as in Datensatz.
static_assert(std::size(kDefinitionen) == static_cast<size_t>(Datensatz::Anzahl));

const Definition &definition(Datensatz d)
{
    return kDefinitionen[static_cast<size_t>(d)];
}

} // namespace

Komplettberechnung_Datenbank::Komplettberechnung_Datenbank(TDM_Datenbanken &dm)
    : QObject(&dm)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("Komplettberechnung_Datenbank"));
    m_transaktion = std::make_unique<fb::Transaction>(dm.IBDatabase_Quendra, fb::TransactionOptions::editing());
    // With rollback as the default action, a transaction that ends without an explicit decision
    // does not keep half of a contract's writes.
    m_transaktion->setDefaultAction(fb::TransactionAction::Rollback);
    for (const Definition &d : kDefinitionen) {
        const auto i = static_cast<size_t>(d.art);
        m_mengen[i] = std::make_unique<data::Query>(dm.IBDatabase_Quendra, m_transaktion.get());
        data::Query &q = *m_mengen[i];
        q.setObjectName(QString::fromLatin1(d.name));
        q.sql().setText(QString::fromLatin1(d.sql));
        if (d.schluessel) {
            m_schreiber[i] =
                std::make_unique<data::UpdateSQL>(QString::fromLatin1(d.tabelle), QString::fromLatin1(d.schluessel));
            // The query gets a bare pointer while m_schreiber owns the writer, so the writer must
            // outlive the query; the destructor resets the queries explicitly for that reason.
            q.setUpdateObject(m_schreiber[i].get());
        }
    }
}

Komplettberechnung_Datenbank::~Komplettberechnung_Datenbank()
{
    // the datasets and statements go before their transaction
    for (auto &q : m_mengen)
        q.reset();
    m_anweisungen.clear();
    if (m_transaktion && m_transaktion->isActive()) {
        // An exception leaving a destructor would end the program, so a failed rollback is only
        // logged.
        try {
            m_transaktion->rollback();
        } catch (...) {
            qz::Ausnahme_Protokollieren("Neuberechnung: Rücknahme beim Abbau");
        }
    }
}

Komplettberechnung_Datenbank &Komplettberechnung_Datenbank::Fuer(TDM_Datenbanken &dm)
{
    auto *d = dm.findChild<Komplettberechnung_Datenbank *>(QStringLiteral("Komplettberechnung_Datenbank"),
                                                           Qt::FindDirectChildrenOnly);
    return d ? *d : *new Komplettberechnung_Datenbank(dm);
}

data::Query &Komplettberechnung_Datenbank::Datenmenge(Datensatz d) const
{
    return *m_mengen[static_cast<size_t>(d)];
}

QString Komplettberechnung_Datenbank::Name(Datensatz d)
{
    return QString::fromLatin1(definition(d).name);
}

fb::Statement &Komplettberechnung_Datenbank::Anweisung(const QString &sql)
{
    // The SQL text itself is the key, so texts that differ by one blank are prepared separately.
    // An unknown text inserts a null pointer that is filled below; the caller's reference stays
    // valid while the hash grows, because the statement lives on the heap.
    std::shared_ptr<fb::Statement> &s = m_anweisungen[sql];
    if (!s) {
        s = std::make_shared<fb::Statement>(m_dm.IBDatabase_Quendra, m_transaktion.get());
        s->setSql(sql);
    }
    return *s;
}

void Komplettberechnung_Datenbank::Beginnen()
{
    if (m_transaktion->isActive())
        m_transaktion->rollback();
    m_transaktion->start();
}

Komplettberechnung_Datenbank::Vorab Komplettberechnung_Datenbank::Vorab_Lesen(int Vertrag_ID)
{
    // The left join yields a row even without a holder. No row therefore means the contract is
    // gone, while a row with a null second column means that only the holder's row is missing.
    fb::Statement &s = Anweisung(QStringLiteral("SELECT V.VIEW_TEILMARKT, U.ID_VERTRAGSDATEN FROM VERTRAGSDATEN V "
                                                "LEFT JOIN VERTRAG_USER U ON U.ID_VERTRAGSDATEN=V.ID WHERE V.ID=?"));
    s.param(0).setValue(Vertrag_ID);
    s.execute();
    Vorab v;
    if (!s.eof()) {
        v.Vertrag = true;
        v.Teilmarkt = s.isNull(0) ? 0 : static_cast<int>(s.asInteger(0));
        v.Halter = !s.isNull(1);
    }
    // The statement stays in the cache and is executed again for the next contract, so its cursor
    // is closed after each reading.
    s.close();
    return v;
}

QString Komplettberechnung_Datenbank::Halter(int Vertrag_ID)
{
    fb::Statement &s = Anweisung(QStringLiteral("SELECT USER_GESPERRT FROM VERTRAG_USER WHERE ID_VERTRAGSDATEN=?"));
    s.param(0).setValue(Vertrag_ID);
    s.execute();
    const QString name = s.eof() || s.isNull(0) ? QString() : s.asString(0);
    s.close();
    return name;
}

void Komplettberechnung_Datenbank::Festschreiben()
{
    if (m_transaktion->isActive())
        m_transaktion->commit();
}

void Komplettberechnung_Datenbank::Zwischenfestschreiben(int Vertrag_ID)
{
    if (!m_transaktion->isActive())
        return;
    // What is committed here is out of reach of a later Verwerfen. The commit gives up the row
    // lock, so the contract is locked once more; as the transaction does not wait, that statement
    // fails if another workstation was quicker.
    m_transaktion->commitRetaining();
    fb::Statement &s = Anweisung(QStringLiteral("SELECT ID FROM VERTRAGSDATEN WHERE ID=? WITH LOCK"));
    s.param(0).setValue(Vertrag_ID);
    s.execute();
    s.close();
}

void Komplettberechnung_Datenbank::Verwerfen()
{
    // Pending edits are cancelled while their transaction still exists, then the transaction
    // itself is rolled back.
    for (auto &q : m_mengen)
        if (q->isActive() && q->isEditing())
            q->cancel();
    if (m_transaktion->isActive())
        m_transaktion->rollback();
}

} // namespace qz::recalc
