/*
 * Keeps the SUCHPROFILE_SQL rows in an in-memory dataset that controls edit through
 * dsSuchprofileSQL, and writes the collected changes back when the list is closed. Oeffnen and
 * Schliessen bracket such a session; the handlers set in Initialisieren fetch the key of a new row
 * and refuse a post without a name. Lese_SQL goes past this buffer and queries the database
 * itself, so it does not see edits that are still waiting to be applied. Both constructors end in
 * Initialisieren, but only the one taking the service object registers itself in
 * DM_SuchprofileSQL.
 */
#include "search/profiles/tdm_suchprofilesql.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "platform/data/clientdataset.h"
#include "platform/data/datasource.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/data/types.h"
#include "platform/data/updatesql.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

using namespace qz;

namespace {

QStringList suchprofilsql_zeilen(const QString &text)
{
    // The pair CR LF has to be replaced before the lone CR; the other way round each pair would
    // become two breaks and add an empty line. "a\r\nb\rc" gives the three lines a, b and c, and
    // an empty text gives one empty line, not an empty list.
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return t.split(u'\n');
}

} // namespace

TDM_SuchprofileSQL *DM_SuchprofileSQL = nullptr;

TDM_SuchprofileSQL::TDM_SuchprofileSQL(qz::Datenbankdienst &Datenbank)
    : QObject(nullptr)
    , m_db(&Datenbank.Hauptdatenbank())
{
    Initialisieren();
    DM_SuchprofileSQL = this;
}

TDM_SuchprofileSQL::TDM_SuchprofileSQL(fb::Database *Datenbank, QObject *owner)
    : QObject(owner)
    , m_db(Datenbank)
{
    Initialisieren();
}

TDM_SuchprofileSQL::~TDM_SuchprofileSQL()
{
    // An instance made with an owner never enters the global pointer, so it must not clear it when
    // it goes.
    if (DM_SuchprofileSQL == this)
        DM_SuchprofileSQL = nullptr;
}

QString TDM_SuchprofileSQL::Meldung_Bezeichnung_Leer()
{
    return QStringLiteral("Das Feld Bezeichnung darf nicht leer sein.");
}

void TDM_SuchprofileSQL::Initialisieren()
{
    setObjectName(QStringLiteral("DM_SuchprofileSQL"));
    m_sqlDataSet = std::make_unique<data::Query>(m_db);
    m_sqlDataSet->setObjectName(QStringLiteral("SQLDataSetSuchprofileSQL"));
    m_sqlDataSet->setAutoCommit(true);
    m_sqlDataSet->sql().setLines({QStringLiteral("select "),
                                  QStringLiteral(" BESCHREIBUNG, BEZEICHNUNG, ID, SQL_FROM, SQL_WHERE"),
                                  QStringLiteral("from "), QStringLiteral(" SUCHPROFILE_SQL")});
    m_update = std::make_unique<data::UpdateSQL>(QStringLiteral("SUCHPROFILE_SQL"));
    m_update->insertSQL.setLines(
        {QStringLiteral("INSERT INTO SUCHPROFILE_SQL (ID, BEZEICHNUNG, BESCHREIBUNG, SQL_FROM, "
                        "SQL_WHERE)"),
         QStringLiteral("VALUES (:ID, :BEZEICHNUNG, :BESCHREIBUNG, :SQL_FROM, :SQL_WHERE)")});
    // The row is found by :OLD_ID because ID is itself among the columns that are set.
    m_update->modifySQL.setLines({QStringLiteral("UPDATE SUCHPROFILE_SQL SET ID = :ID, BEZEICHNUNG = :BEZEICHNUNG, "
                                                 "BESCHREIBUNG = :BESCHREIBUNG, SQL_FROM = :SQL_FROM, "
                                                 "SQL_WHERE = :SQL_WHERE"),
                                  QStringLiteral("WHERE ID = :OLD_ID")});
    m_update->deleteSQL.setLines({QStringLiteral("DELETE FROM SUCHPROFILE_SQL WHERE ID = :OLD_ID")});
    m_cds = std::make_unique<data::ClientDataSet>();
    m_cds->setObjectName(QStringLiteral("cdsSuchprofileSQL"));
    // The dataset gets plain pointers to the query and the update object. m_cds is declared after
    // both in the class and is therefore destroyed before them; keep that order.
    m_cds->setProvider(m_sqlDataSet.get());
    m_cds->setUpdateObject(m_update.get());
    m_cds->addIndex(QStringLiteral("BEZEICHNUNG"), QStringLiteral("BEZEICHNUNG"), true, false);
    m_cds->onNewRecord = [this](data::DataSet &) { cdsSuchprofileSQLNewRecord(); };
    m_cds->beforePost = [this](data::DataSet &) { cdsSuchprofileSQLBeforePost(); };
    dsSuchprofileSQL = new data::DataSource(m_cds.get(), this);
}

// Uses a short transaction of its own, committed at once, so that none stays open while the row is
// being filled in.
void TDM_SuchprofileSQL::cdsSuchprofileSQLNewRecord()
{
    // the key is taken when the row starts, also when it is cancelled later
    fb::Transaction t(m_db, fb::TransactionOptions::editing());
    t.start();
    fb::Statement s(m_db, &t);
    s.setSql(QStringLiteral("SELECT GEN FROM P_SUCHPROFILE_SQL"));
    s.execute();
    const qint64 id = s.asInteger(0);
    s.close();
    t.commit();
    m_cds->fieldByName(QStringLiteral("ID")).setValue(id);
}

void TDM_SuchprofileSQL::cdsSuchprofileSQLBeforePost()
{
    // A name of blanks alone counts as empty too.
    if (m_cds->fieldByName(QStringLiteral("BEZEICHNUNG")).asString().trimmed().isEmpty()) {
        MessageDlg(Meldung_Bezeichnung_Leer(), MessageType::Information, DialogButton::Ok);
        data::abortOperation();
    }
}

void TDM_SuchprofileSQL::Oeffnen()
{
    // Closing first also writes edits left over from an earlier opening, so reading again does not
    // drop them.
    Schliessen();
    m_cds->open();
    m_cds->setIndexName(QStringLiteral("BEZEICHNUNG"));
}

void TDM_SuchprofileSQL::Schliessen()
{
    if (!m_cds->isActive())
        return;
    // A row still being edited is posted first so that its changes are among those counted and
    // applied below; this post passes the BEZEICHNUNG check as well.
    if (m_cds->isEditing())
        m_cds->post();
    if (m_cds->changeCount() > 0)
        m_cds->applyUpdates(0);
    m_cds->close();
}

bool TDM_SuchprofileSQL::Lese_SQL(int ID, QStringList &SQL_From, QStringList &SQL_Where)
{
    fb::Transaction t(m_db, fb::TransactionOptions::lists());
    t.start();
    fb::Statement s(m_db, &t);
    s.setSql(QStringLiteral("select SQL_FROM, SQL_WHERE from SUCHPROFILE_SQL where ID=:ID"));
    s.param(QStringLiteral("ID")).setValue(ID);
    s.execute();
    const bool da = !s.eof();
    if (da) {
        // A NULL column is read as empty text and so yields a list with one empty line.
        SQL_From = suchprofilsql_zeilen(s.isNull(0) ? QString() : s.asString(0));
        SQL_Where = suchprofilsql_zeilen(s.isNull(1) ? QString() : s.asString(1));
    }
    s.close();
    t.rollback();
    return da;
}
