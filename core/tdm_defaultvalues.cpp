/*
 * Default values are kept as text in the table DEFAULTVALUES, one per pair of table and field
 * name, and are read and changed here through a buffered client dataset. Oeffnen loads the rows
 * and must come before reading or writing, which otherwise throws ENotInitialized. The integer,
 * byte and boolean accessors convert to or from text and pass through the string versions. Writes
 * stay in the buffer until Schliessen applies them, while another Oeffnen discards them.
 */
#include "core/tdm_defaultvalues.h"

#include "platform/data/clientdataset.h"
#include "platform/data/query.h"
#include "platform/data/sqlconnection.h"
#include "platform/data/updatesql.h"

using namespace qz;

namespace {
// These words are the stored form of a boolean, so changing one alters how rows already in the
// table are read.
const QString kWahr = QStringLiteral("Wahr");
const QString kFalsch = QStringLiteral("Falsch");
} // namespace

TDM_DefaultValues::TDM_DefaultValues(data::SqlConnection *connection, QObject *owner)
    : QObject(owner)
    , m_connection(connection)
    , sqlds_INI_N_GUTACHTERAUSSCHUSSKENNUNG(std::make_unique<data::Query>(connection))
    , m_cds(std::make_unique<data::ClientDataSet>())
    , m_update(std::make_unique<data::UpdateSQL>())
{
    setObjectName(QStringLiteral("DM_DefaultValues"));
    data::Query &src = *sqlds_INI_N_GUTACHTERAUSSCHUSSKENNUNG;
    src.setAutoCommit(true);
    src.sql().setText(QStringLiteral("SELECT FELD, ID, TABELLE, WERT FROM DEFAULTVALUES"));
    m_cds->setObjectName(QStringLiteral("cdsDefaultValues"));
    // The dataset gets plain pointers to the query and, below, to the update object; the
    // unique_ptr members remain their owners.
    m_cds->setProvider(&src);
    m_cds->setKeyFields(QStringLiteral("ID"));
    m_cds->onNewRecord = [this](data::DataSet &) { cdsDefaultValuesNewRecord(); };
    // one row per pair: a pair another workstation stored meanwhile is
    // updated instead of doubled
    m_update->insertSQL.setText(QStringLiteral(
        "MERGE INTO DEFAULTVALUES D USING (SELECT CAST(:TABELLE AS VARCHAR(50)) TABELLE, "
        "CAST(:FELD AS VARCHAR(50)) FELD, CAST(:WERT AS VARCHAR(100)) WERT, CAST(:ID AS INTEGER) ID "
        "FROM RDB$DATABASE) N ON D.TABELLE = N.TABELLE AND D.FELD = N.FELD "
        "WHEN MATCHED THEN UPDATE SET WERT = N.WERT "
        "WHEN NOT MATCHED THEN INSERT (ID, TABELLE, FELD, WERT) VALUES (N.ID, N.TABELLE, N.FELD, N.WERT)"));
    m_update->modifySQL.setText(
        QStringLiteral("UPDATE DEFAULTVALUES SET TABELLE = :TABELLE, FELD = :FELD, WERT = :WERT "
                       "WHERE ID = :OLD_ID"));
    m_update->deleteSQL.setText(QStringLiteral("DELETE FROM DEFAULTVALUES WHERE ID = :OLD_ID"));
    m_cds->setUpdateObject(m_update.get());
}

TDM_DefaultValues::~TDM_DefaultValues() = default;

// Runs from onNewRecord while Schreibe_Vorgabewert appends, so the row has its ID before the other
// fields are filled. Each appended row costs one database query, even if the buffered change is
// later dropped.
void TDM_DefaultValues::cdsDefaultValuesNewRecord()
{
    data::Query key(m_connection);
    key.setAutoCommit(true);
    key.sql().setText(QStringLiteral("SELECT GEN FROM P_DEFAULTVALUES"));
    key.open();
    const int id = key.fieldAt(0).asInteger();
    key.close();
    m_cds->fieldByName(QStringLiteral("ID")).setAsInteger(id);
}

void TDM_DefaultValues::Oeffnen()
{
    if (m_cds->isActive()) {
        if (m_cds->changeCount() > 0)
            m_cds->cancelUpdates();
        m_cds->close();
    }
    sqlds_INI_N_GUTACHTERAUSSCHUSSKENNUNG->close();
    m_cds->open();
    m_cds->fieldByName(QStringLiteral("ID")).setRequired(true);
    // Set after the open, so that a first load that throws leaves the accessors locked.
    FInitialisiert = true;
}

// A failed apply is held back until both datasets are closed and then rethrown. The caller learns
// of the error, but the buffer is already gone and the changes cannot be applied again from here.
void TDM_DefaultValues::Schliessen()
{
    FInitialisiert = false;
    std::exception_ptr failure;
    if (m_cds->isActive() && m_cds->changeCount() > 0) {
        try {
            m_cds->applyUpdates(0);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    m_cds->close();
    sqlds_INI_N_GUTACHTERAUSSCHUSSKENNUNG->close();
    if (failure)
        std::rethrow_exception(failure);
}

// Needs no prior Oeffnen: a closed dataset counts as 0 changes.
int TDM_DefaultValues::Anzahl_Aenderungen() const
{
    return m_cds->isActive() ? m_cds->changeCount() : 0;
}

void TDM_DefaultValues::Check_Initialisiert() const
{
    if (!FInitialisiert)
        throw ENotInitialized(QStringLiteral("Datenverbindung wurde nicht initialisiert."));
}

// Moves the dataset's current row despite being const. Callers read or edit WERT on that row
// directly after a hit, so nothing may move the cursor in between.
bool TDM_DefaultValues::Suche(const QString &Tabelle, const QString &Feld) const
{
    return m_cds->locate(QStringLiteral("TABELLE;FELD"), {Tabelle, Feld}, {true, false});
}

// Vorgabe is returned only when the pair has no row; a stored empty text counts as a value and is
// returned as it is.
QString TDM_DefaultValues::Lese_Vorgabewert(const QString &Tabelle, const QString &Feld, const QString &Vorgabe) const
{
    Check_Initialisiert();
    if (Suche(Tabelle, Feld))
        return m_cds->fieldByName(QStringLiteral("WERT")).asString();
    return Vorgabe;
}

// The default makes the round trip through text as well: 5 becomes "5" and is parsed back to 5.
int TDM_DefaultValues::Lese_Vorgabewert_Integer(const QString &Tabelle, const QString &Feld, int Vorgabe) const
{
    return StrToInt(Lese_Vorgabewert(Tabelle, Feld, QString::number(Vorgabe)));
}

quint8 TDM_DefaultValues::Lese_Vorgabewert_Byte(const QString &Tabelle, const QString &Feld, quint8 Vorgabe) const
{
    return Als_Byte(Lese_Vorgabewert(Tabelle, Feld, QString::number(Vorgabe)));
}

bool TDM_DefaultValues::Lese_Vorgabewert_Boolean(const QString &Tabelle, const QString &Feld, bool Vorgabe) const
{
    return Als_Boolean(Lese_Vorgabewert(Tabelle, Feld, Text_Boolean(Vorgabe)));
}

// Keeps the low eight bits instead of limiting the range: "300" gives 44 and "-1" gives 255.
quint8 TDM_DefaultValues::Als_Byte(const QString &Wert)
{
    return static_cast<quint8>(StrToInt(Wert) & 0xff);
}

// The match is exact, so "wahr", "1" and an empty text all give false.
bool TDM_DefaultValues::Als_Boolean(const QString &Wert)
{
    return Wert == kWahr;
}

QString TDM_DefaultValues::Text_Boolean(bool Wert)
{
    return Wert ? kWahr : kFalsch;
}

void TDM_DefaultValues::Schreibe_Vorgabewert(const QString &Tabelle, const QString &Feld, const QString &Wert)
{
    Check_Initialisiert();
    if (Suche(Tabelle, Feld)) {
        // An equal value returns before edit, so rewriting the same setting adds nothing to
        // Anzahl_Aenderungen.
        if (m_cds->fieldByName(QStringLiteral("WERT")).asString() == Wert)
            return;
        m_cds->edit();
    } else {
        // Triggers cdsDefaultValuesNewRecord, which supplies the ID; the pair and the value follow
        // below.
        m_cds->append();
    }
    m_cds->fieldByName(QStringLiteral("TABELLE")).setAsString(Tabelle);
    m_cds->fieldByName(QStringLiteral("FELD")).setAsString(Feld);
    m_cds->fieldByName(QStringLiteral("WERT")).setAsString(Wert);
    m_cds->post();
}

void TDM_DefaultValues::Schreibe_Vorgabewert_Integer(const QString &Tabelle, const QString &Feld, int Wert)
{
    Schreibe_Vorgabewert(Tabelle, Feld, QString::number(Wert));
}

void TDM_DefaultValues::Schreibe_Vorgabewert_Boolean(const QString &Tabelle, const QString &Feld, bool Wert)
{
    Schreibe_Vorgabewert(Tabelle, Feld, Wert ? kWahr : kFalsch);
}
