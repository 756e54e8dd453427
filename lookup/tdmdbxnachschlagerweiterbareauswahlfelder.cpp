/*
 * Serves four lookup lists to the windows bound to them, all read through one shared transaction
 * whose default action is rollback. Three of the lists open and close as one group. The committee
 * codes form a second group that also takes new rows, written through a separate transaction.
 * Opening either group closes it first, so a repeated open reads the tables afresh. The observer
 * registered in the constructor uses this to refresh an open group after its table was saved.
 */
#include "lookup/tdmdbxnachschlagerweiterbareauswahlfelder.h"

#include "core/listenaenderung.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/data/updatesql.h"
#include "platform/firebird/transaction.h"
#include "platform/text/ausnahmeprotokoll.h"

using namespace qz;

// Members are initialised in the order the header declares them, so both transactions exist before
// the queries take their raw pointers. Keep the transactions above the queries there.
TdmDBXNachschlagErweiterbareAuswahlfelder::TdmDBXNachschlagErweiterbareAuswahlfelder(fb::Database *database,
                                                                                     QObject *owner)
    : QObject(owner)
    , IBTransactionNachschlagReadOnly(std::make_unique<fb::Transaction>(database, fb::TransactionOptions::lists()))
    , IBTransactionGAAKennung(std::make_unique<fb::Transaction>(database, fb::TransactionOptions::editing()))
    , sqldsN_BOOLEAN_LEER(std::make_unique<data::Query>(database, IBTransactionNachschlagReadOnly.get()))
    , cdsN_VERTRAG_TEILMARKT(std::make_unique<data::Query>(database, IBTransactionNachschlagReadOnly.get()))
    , cdsn_VERTRAG_OBJEKTART_TEXT(std::make_unique<data::Query>(database, IBTransactionNachschlagReadOnly.get()))
    , cds_INI_N_GUTACHTERAUSSCHUSSKENNUNG(
          std::make_unique<data::Query>(database, IBTransactionNachschlagReadOnly.get()))
    , dsN_BOOLEAN_LEER(new data::DataSource(sqldsN_BOOLEAN_LEER.get(), this))
    , DS_N_VERTRAG_TEILMARKT(new data::DataSource(cdsN_VERTRAG_TEILMARKT.get(), this))
    , ds_INI_N_GUTACHTERAUSSCHUSSKENNUNG(new data::DataSource(cds_INI_N_GUTACHTERAUSSCHUSSKENNUNG.get(), this))
    , m_database(database)
    , m_gaaUpdate(std::make_unique<data::UpdateSQL>(QStringLiteral("N_GUTACHTERAUSSCHUSSKENNUNG")))
{
    setObjectName(QStringLiteral("dmDBXNachschlagErweiterbareAuswahlfelder"));
    IBTransactionNachschlagReadOnly->setDefaultAction(fb::TransactionAction::Rollback);
    IBTransactionGAAKennung->setDefaultAction(fb::TransactionAction::Commit);
    sqldsN_BOOLEAN_LEER->sql().setText(QStringLiteral("SELECT ID,BEZ FROM N_BOOLEAN_LEER order by id"));
    cdsN_VERTRAG_TEILMARKT->sql().setText(QStringLiteral("select id,bez from N_VERTRAG_TEILMARKT"));
    cdsn_VERTRAG_OBJEKTART_TEXT->sql().setText(
        QStringLiteral("select BEZ, ID, ID_N_VERTRAG_TEILMARKT, SORT_ORDER from N_VERTRAG_OBJEKTART"));
    data::Query &gaa = *cds_INI_N_GUTACHTERAUSSCHUSSKENNUNG;
    gaa.sql().setText(QStringLiteral("SELECT ID,BEZ,SORT_ORDER FROM N_GUTACHTERAUSSCHUSSKENNUNG"));
    // Reads back a single row by its key, with the same columns as the list itself.
    m_gaaUpdate->refreshSQL.setText(
        QStringLiteral("SELECT ID,BEZ,SORT_ORDER FROM N_GUTACHTERAUSSCHUSSKENNUNG WHERE ID = :ID"));
    gaa.setUpdateObject(m_gaaUpdate.get());
    // read like the other lists; what is added is written in a transaction
    // of its own, which a close commits
    gaa.setWriteTransaction(IBTransactionGAAKennung.get());
    gaa.onNewRecord = [this](data::DataSet &) { cds_INI_N_GUTACHTERAUSSCHUSSKENNUNGNewRecord(); };
    sqldsN_BOOLEAN_LEER->setObjectName(QStringLiteral("sqldsN_BOOLEAN_LEER"));
    cdsN_VERTRAG_TEILMARKT->setObjectName(QStringLiteral("cdsN_VERTRAG_TEILMARKT"));
    cdsn_VERTRAG_OBJEKTART_TEXT->setObjectName(QStringLiteral("cdsn_VERTRAG_OBJEKTART_TEXT"));
    gaa.setObjectName(QStringLiteral("cds_INI_N_GUTACHTERAUSSCHUSSKENNUNG"));
    // The callback captures this, so the returned handle is kept for the destructor to unregister
    // it.
    m_beobachter = Listenaenderung::Anmelden([this](const QString &t) { Liste_Gespeichert(t); });
}

void TdmDBXNachschlagErweiterbareAuswahlfelder::Liste_Gespeichert(const QString &Tabelle)
{
    const QString t = Tabelle.trimmed().toUpper();
    // The table name was trimmed and upper-cased above, so " n_boolean_leer " matches too. The
    // sub-market list stands for its whole group, because the three are opened together; a closed
    // group stays closed. The committee codes are left alone while a row is being edited, since
    // reopening would close the list under the user's entry.
    if ((t == QLatin1String("N_VERTRAG_TEILMARKT") || t == QLatin1String("N_VERTRAG_OBJEKTART")
         || t == QLatin1String("N_BOOLEAN_LEER"))
        && cdsN_VERTRAG_TEILMARKT->isActive())
        Open_Vertrag_Listen();
    else if (t == QLatin1String("N_GUTACHTERAUSSCHUSSKENNUNG") && cds_INI_N_GUTACHTERAUSSCHUSSKENNUNG->isActive()
             && !cds_INI_N_GUTACHTERAUSSCHUSSKENNUNG->isEditing())
        Open_GAA_Kennungen();
}

TdmDBXNachschlagErweiterbareAuswahlfelder::~TdmDBXNachschlagErweiterbareAuswahlfelder()
{
    // Unregistered before the lists close, so that no notification can reopen them during
    // teardown.
    Listenaenderung::Abmelden(m_beobachter);
    // An exception leaving a destructor would end the program, so a failed close or commit is only
    // logged.
    try {
        Close_GAA_Kennungen();
        Close_Vertrag_Listen();
    } catch (...) {
        qz::Ausnahme_Protokollieren("Erweiterbare Auswahlfelder: Schließen beim Abbau");
    }
}

void TdmDBXNachschlagErweiterbareAuswahlfelder::oeffnenVorlesen(data::Query &query)
{
    // the first rows are fetched at once
    query.open();
    // Moving 20 rows ahead makes the query fetch them now; first() then puts the cursor back at
    // the start. Shorter lists simply end earlier.
    query.moveBy(20);
    query.first();
}

void TdmDBXNachschlagErweiterbareAuswahlfelder::Open_Vertrag_Listen()
{
    Close_Vertrag_Listen();
    oeffnenVorlesen(*sqldsN_BOOLEAN_LEER);
    oeffnenVorlesen(*cdsN_VERTRAG_TEILMARKT);
    oeffnenVorlesen(*cdsn_VERTRAG_OBJEKTART_TEXT);
}

void TdmDBXNachschlagErweiterbareAuswahlfelder::Close_Vertrag_Listen()
{
    // The shared read transaction is not ended here, because the committee codes read through it
    // as well.
    cdsn_VERTRAG_OBJEKTART_TEXT->close();
    cdsN_VERTRAG_TEILMARKT->close();
    sqldsN_BOOLEAN_LEER->close();
}

void TdmDBXNachschlagErweiterbareAuswahlfelder::Open_GAA_Kennungen()
{
    Close_GAA_Kennungen();
    oeffnenVorlesen(*cds_INI_N_GUTACHTERAUSSCHUSSKENNUNG);
}

void TdmDBXNachschlagErweiterbareAuswahlfelder::Close_GAA_Kennungen()
{
    cds_INI_N_GUTACHTERAUSSCHUSSKENNUNG->close();
    // Committed only after the list is closed, and only if the write transaction was started.
    // Open_GAA_Kennungen comes through here too, so a reread first commits what was added before.
    if (IBTransactionGAAKennung->isActive())
        IBTransactionGAAKennung->commit();
}

data::DataSet *TdmDBXNachschlagErweiterbareAuswahlfelder::GAA_Kennungen()
{
    return cds_INI_N_GUTACHTERAUSSCHUSSKENNUNG.get();
}

data::DataSet *TdmDBXNachschlagErweiterbareAuswahlfelder::Teilmarkt_Liste()
{
    return cdsN_VERTRAG_TEILMARKT.get();
}

data::DataSet *TdmDBXNachschlagErweiterbareAuswahlfelder::Objektart_Liste()
{
    return cdsn_VERTRAG_OBJEKTART_TEXT.get();
}

void TdmDBXNachschlagErweiterbareAuswahlfelder::Get_GAA_Kennung(int id, QString &bezeichnung)
{
    data::Query &gaa = *cds_INI_N_GUTACHTERAUSSCHUSSKENNUNG;
    if (!gaa.isActive())
        throw Exception(QStringLiteral("Nachschlageliste für GAA-Kennungen ist nicht aktiv."));
    if (id == -1)
        throw Exception(QStringLiteral("(-1) ist keine gültige GAA-Kennung."));
    // The designation alone cannot tell a missing row from a row whose BEZ is null, so the ID is
    // looked up as well. If code 7 exists with a null BEZ, the result is an empty string; if it
    // does not exist, an exception follows and bezeichnung keeps its old value.
    const QVariant bez = gaa.lookup(QStringLiteral("ID"), {id}, QStringLiteral("BEZ"));
    bool found = !gaa.lookup(QStringLiteral("ID"), {id}, QStringLiteral("ID")).isNull();
    if (!found)
        throw Exception(QStringLiteral("Zur ID \"%1\" kann keine Kennung gefunden werden.").arg(id));
    bezeichnung = bez.toString();
}

void TdmDBXNachschlagErweiterbareAuswahlfelder::cds_INI_N_GUTACHTERAUSSCHUSSKENNUNGNewRecord()
{
    // a key no other workstation can draw: the table's generator
    data::Query &gaa = *cds_INI_N_GUTACHTERAUSSCHUSSKENNUNG;
    // Firebird generators run outside transaction control, so an abandoned entry leaves a gap in
    // the numbers. A drawn value of 42 becomes both ID and SORT_ORDER.
    const qint64 id = gaa.generatorValue(QStringLiteral("G_N_GUTACHTERAUSSCHUSSKENNUNG"));
    gaa.fieldByName(QStringLiteral("ID")).setAsInteger(id);
    gaa.fieldByName(QStringLiteral("SORT_ORDER")).setAsInteger(id);
}
