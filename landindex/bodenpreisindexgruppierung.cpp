/*
 * Keeps a land price index derivation open for editing: its rows in SUCHPROFILE are the master,
 * the result rows of the current group and the protocol memo are details. Scrolling m_gruppen
 * reopens m_ergebnis through afterScroll; the memo is fetched on request through the link stored
 * in the group row. These queries share m_trans, so marks changed by direct UPDATE statements show
 * up at the next reopen and become permanent when Close_Gruppierung commits. The list of stored
 * derivations follows the same scheme on m_dlgTrans, so it can be opened and closed independently.
 */
#include "landindex/bodenpreisindexgruppierung.h"

#include "core/etabellegeschlossen.h"
#include "core/qzexception.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/data/updatesql.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <initializer_list>
#include <utility>

using qz::data::DataSet;
using qz::data::Field;
using qz::data::Query;

namespace qz::landindex {

namespace {

// Shared by m_gruppen and m_dlgGruppen. The first condition finds the derivation's own row, the
// second its groups, so an opened derivation is one result set of both kinds of row.
const QStringList kBpgGruppenSql = {
    QStringLiteral("SELECT * FROM"), QStringLiteral("SUCHPROFILE"), QStringLiteral("WHERE ((ID=:ID1) AND (ART=:ART1))"),
    QStringLiteral("OR ((ID_SUCHPROFILE=:ID2) AND (ART=:ART2))"), QStringLiteral("ORDER BY ID")};

const QStringList kBpgErgebnisSql = {
    QStringLiteral("SELECT E.ID, E.ID_SUCHPROFILE, E.ID_VERTRAGSDATEN, E.AUSWAHL, E.AUSWAHL_ANPASSUNG,"),
    QStringLiteral("  V.REG_NR_STR, V.REG_JAHR, V.VERTRAGSDATUM,"),
    QStringLiteral("  U.BRW_WERT, U.BRW_ZONE, U.BRW_STICHTAG, U.BP_ANP_BASIS_BRW_STICHTAG, U.BP_ANP_BASIS_BRW_FLAG,"),
    QStringLiteral("  U.KAUFPREIS_ANGEPASST, U.BODENPREIS_AENDERUNG,"),
    QStringLiteral("  T.BEZ AS BAUWEISE_TYP, A.BEZ AS ART_BAUL_NUTZUNG"),
    QStringLiteral("FROM SUCHERGEBNIS E"),
    QStringLiteral("  LEFT OUTER JOIN VERTRAGSDATEN V ON V.ID=E.ID_VERTRAGSDATEN"),
    QStringLiteral("  LEFT OUTER JOIN UNBEBAURLAND U ON U.ID_VERTRAGSDATEN=E.ID_VERTRAGSDATEN"),
    QStringLiteral("  LEFT OUTER JOIN N_TYP_BAUL_NUTZ T ON T.ID=U.BAUW_TYP"),
    QStringLiteral("  LEFT OUTER JOIN N_ART_BAUL_NUTZ A ON A.ID=U.BAUW_ART_NUTZUNG"),
    QStringLiteral("WHERE E.ID_SUCHPROFILE=:ID"),
    QStringLiteral("ORDER BY V.REG_JAHR, V.REG_NR")};

// The defaults of a new group row (colours are Windows colour values).
const std::pair<const char *, QVariant> kBpgNeueGruppe[] = {
    {"DIAGRAMM_FARBE_FIX", 255},     {"DIAGRAMM_SYMBOL_FIX", 8},       {"DIAGRAMM_FARBE_AKTIV", 65535},
    {"DIAGRAMM_SYMBOL_AKTIV", 8},    {"DIAGRAMM_FARBE_PASSIV", 65535}, {"DIAGRAMM_SYMBOL_PASSIV", 6},
    {"DIAGRAMM_FARBE_KURVE", 65535}, {"DIAGRAMM_DARSTELLUNG", 1},      {"ART_FUNKTION", 1},
    {"MARKTANPASSUNG_A", {}},        {"MARKTANPASSUNG_B", {}},         {"MARKTANPASSUNG_C", {}},
    {"MARKTANPASSUNG_D", {}},        {"MARKTANPASSUNG_SIGMA_A", {}},   {"MARKTANPASSUNG_SIGMA_B", {}},
    {"MARKTANPASSUNG_SIGMA_C", {}},  {"MARKTANPASSUNG_SIGMA_D", {}},
};

// Display formats of the grouping's columns.
const std::pair<const char *, const char *> kBpgFormate[] = {
    {"MARKTANPASSUNG_A", "0.000##"},       {"INDEXSTICHTAG_WERT", "0.000##"},     {"BODENPREISINDEX", "0.000##"},
    {"MARKTANPASSUNG_B", "0.00000"},       {"MARKTANPASSUNG_C", "0.00000"},       {"MARKTANPASSUNG_D", "0.00000"},
    {"MARKTANPASSUNG_SIGMA_A", "0.00000"}, {"MARKTANPASSUNG_SIGMA_B", "0.00000"}, {"MARKTANPASSUNG_SIGMA_C", "0.00000"},
    {"MARKTANPASSUNG_SIGMA_D", "0.00000"}, {"KORRELATIONSKOEFF", "0.00000"},      {"BESTIMMTHEITSMASS", "0.00000"},
};

// Runs one statement inside t and leaves the commit to the owner of t. The change bypasses the
// open queries, so the caller has to reopen m_ergebnis to show it.
void bpgAusfuehren(fb::Database *db, fb::Transaction &t, const QString &sql,
                   std::initializer_list<std::pair<const char *, QVariant>> params)
{
    t.ensureStarted();
    fb::Statement s(db, &t);
    s.setSql(sql);
    for (const auto &[name, wert] : params)
        s.param(QString::fromLatin1(name)).setValue(wert);
    s.execute();
}

// Both ID parameters get the same derivation. onNewRecord later reads ID2 and ART2 back from
// m_gruppen, so these parameters must stay set while the grouping is open.
void bpgGruppenParameter(Query &q, const QVariant &id, const QVariant &art1, const QVariant &art2)
{
    q.paramByName(QStringLiteral("ID1")).setValue(id);
    q.paramByName(QStringLiteral("ID2")).setValue(id);
    q.paramByName(QStringLiteral("ART1")).setValue(art1);
    q.paramByName(QStringLiteral("ART2")).setValue(art2);
}

} // namespace

// Wires the queries, their write statements and the events but opens nothing. The handlers capture
// this, which holds because the class can be neither copied nor moved.
Bodenpreisindex_Gruppierung::Bodenpreisindex_Gruppierung(fb::Database *Datenbank)
    : m_db(Datenbank)
    , m_trans(std::make_unique<fb::Transaction>(Datenbank, fb::TransactionOptions::editing()))
    , m_dlgTrans(std::make_unique<fb::Transaction>(Datenbank, fb::TransactionOptions::editing()))
    , m_gruppen(std::make_unique<Query>(Datenbank, m_trans.get()))
    , m_gruppenUpdate(std::make_unique<data::UpdateSQL>(QStringLiteral("SUCHPROFILE")))
    , m_memo(std::make_unique<Query>(Datenbank, m_trans.get()))
    , m_memoUpdate(std::make_unique<data::UpdateSQL>(QStringLiteral("MEMOFELDER")))
    , m_ergebnis(std::make_unique<Query>(Datenbank, m_trans.get()))
    , m_ergebnisUpdate(std::make_unique<data::UpdateSQL>())
    , m_dlg(std::make_unique<Query>(Datenbank, m_dlgTrans.get()))
    , m_dlgGruppen(std::make_unique<Query>(Datenbank, m_dlgTrans.get()))
    , m_funktionen(std::make_unique<Query>(Datenbank, m_trans.get()))
{
    Query &g = *m_gruppen;
    g.setObjectName(QStringLiteral("IBDataSetBodenpreisindizesGruppierung"));
    g.sql().setLines(kBpgGruppenSql);
    g.setUpdateObject(m_gruppenUpdate.get());
    g.generatorField = {QStringLiteral("ID"), QStringLiteral("G_SUCHPROFILE")};
    for (const auto &[name, format] : kBpgFormate)
        if (QLatin1String(name) != QLatin1String("BESTIMMTHEITSMASS"))
            g.declareField(QString::fromLatin1(name)).setDisplayFormat(QString::fromLatin1(format));
    g.declareField(QStringLiteral("BESTIMMTHEITSMASS"), data::FieldKind::Calculated, data::FieldType::Float)
        .setDisplayFormat(QStringLiteral("0.00000"));
    // Squares the correlation coefficient: 0.9 gives 0.81, shown as 0.81000. A null coefficient
    // leaves the result empty instead of showing 0.
    g.onCalcFields = [](DataSet &ds) {
        const Field &r = ds.fieldByName(QStringLiteral("KORRELATIONSKOEFF"));
        Field &b = ds.fieldByName(QStringLiteral("BESTIMMTHEITSMASS"));
        if (r.isNull())
            b.clear();
        else
            b.setAsFloat(r.asFloat() * r.asFloat());
    };
    m_funktionen->setObjectName(QStringLiteral("IBDataSetN_Ausgleichung_Funktion"));
    m_funktionen->sql().setText(QStringLiteral("SELECT ID,BEZ FROM N_AUSGLEICHUNG_FUNKTION ORDER BY ID"));
    // Shows the BEZ of the row in m_funktionen whose ID equals ART_FUNKTION, which is why
    // Open_Gruppierung opens m_funktionen before the groups.
    Field &lu = g.declareField(QStringLiteral("LU_AUSGLEICHUNG_FUNKTION"), data::FieldKind::Lookup,
                               data::FieldType::String, 100);
    lu.lookupDataSet = m_funktionen.get();
    lu.keyFields = QStringLiteral("ART_FUNKTION");
    lu.lookupKeyFields = QStringLiteral("ID");
    lu.lookupResultField = QStringLiteral("BEZ");
    // A new row takes its parent and kind from the parameters of the open query, so it meets the
    // second condition of kBpgGruppenSql and is found again after a reopen.
    g.onNewRecord = [this](DataSet &ds) {
        ds.fieldByName(QStringLiteral("ID_SUCHPROFILE"))
            .setValue(m_gruppen->paramByName(QStringLiteral("ID2")).value());
        ds.fieldByName(QStringLiteral("ART")).setValue(m_gruppen->paramByName(QStringLiteral("ART2")).value());
        for (const auto &[name, wert] : kBpgNeueGruppe)
            ds.fieldByName(QString::fromLatin1(name)).setValue(wert);
    };
    // Makes the result rows follow the current group. While the group row is being edited the
    // reopen is skipped and the result rows stay as they are.
    g.afterScroll = [this](DataSet &) {
        if (!m_gruppen->isEditing())
            Ergebnis_Oeffnen();
    };

    Query &m = *m_memo;
    m.setObjectName(QStringLiteral("IBDataSetBodenpreisindizesMemo"));
    m.sql().setText(QStringLiteral("SELECT * FROM MEMOFELDER WHERE ID=:ID"));
    m.setUpdateObject(m_memoUpdate.get());
    m.generatorField = {QStringLiteral("ID"), QStringLiteral("G_MEMOFELDER")};

    Query &e = *m_ergebnis;
    e.setObjectName(QStringLiteral("IBDataSetBodenpreisindizesErgebnisDisplay"));
    e.sql().setLines(kBpgErgebnisSql);
    // Spelled out because the SELECT joins several tables: the contract and land columns are
    // display data and are not written. OLD_ID addresses the row by its ID before the edit.
    m_ergebnisUpdate->modifySQL.setText(
        QStringLiteral("UPDATE SUCHERGEBNIS SET ID_SUCHPROFILE=:ID_SUCHPROFILE, ID_VERTRAGSDATEN=:ID_VERTRAGSDATEN, "
                       "AUSWAHL=:AUSWAHL, AUSWAHL_ANPASSUNG=:AUSWAHL_ANPASSUNG WHERE ID=:OLD_ID"));
    m_ergebnisUpdate->insertSQL.setText(
        QStringLiteral("INSERT INTO SUCHERGEBNIS (ID, ID_SUCHPROFILE, ID_VERTRAGSDATEN, AUSWAHL, AUSWAHL_ANPASSUNG) "
                       "VALUES (:ID, :ID_SUCHPROFILE, :ID_VERTRAGSDATEN, :AUSWAHL, :AUSWAHL_ANPASSUNG)"));
    m_ergebnisUpdate->deleteSQL.setText(QStringLiteral("DELETE FROM SUCHERGEBNIS WHERE ID=:OLD_ID"));
    e.setUpdateObject(m_ergebnisUpdate.get());
    e.declareField(QStringLiteral("KAUFPREIS_ANGEPASST")).setDisplayFormat(QStringLiteral("#,###,##0.00"));
    e.declareField(QStringLiteral("BODENPREIS_AENDERUNG")).setDisplayFormat(QStringLiteral("0.000"));
    e.declareField(QStringLiteral("AKT_BRW_STICHTAG"), data::FieldKind::Calculated, data::FieldType::Date);
    // Takes the base date when BP_ANP_BASIS_BRW_FLAG is set and not 0, else BRW_STICHTAG. A null
    // flag counts as not set.
    e.onCalcFields = [](DataSet &ds) {
        const Field &basis = ds.fieldByName(QStringLiteral("BP_ANP_BASIS_BRW_FLAG"));
        const bool mitBasis = !basis.isNull() && basis.asInteger() != 0;
        ds.fieldByName(QStringLiteral("AKT_BRW_STICHTAG"))
            .setValue(
                ds.fieldByName(mitBasis ? QStringLiteral("BP_ANP_BASIS_BRW_STICHTAG") : QStringLiteral("BRW_STICHTAG"))
                    .value());
    };

    m_dlg->setObjectName(QStringLiteral("IBDataSetDlgSUCHPROFILE"));
    m_dlg->afterScroll = [this](DataSet &) { Gruppen_Der_Ableitung(); };
    m_dlgGruppen->setObjectName(QStringLiteral("IBDataSetBodenpreisindizesGruppen"));
    m_dlgGruppen->sql().setLines(kBpgGruppenSql);
}

// Defaulted here because unique_ptr needs the complete Query, UpdateSQL and Transaction types to
// delete them, and the header just forward declares them.
Bodenpreisindex_Gruppierung::~Bodenpreisindex_Gruppierung() = default;

bool Bodenpreisindex_Gruppierung::Offen() const
{
    return m_gruppen->isActive();
}

// Starts with a full close, so pending edits of a grouping still open are posted and committed
// before the parameters change. If no row matches, the second close also ends the transaction just
// started.
bool Bodenpreisindex_Gruppierung::Open_Gruppierung(int ID, int ART1, int ART2)
{
    Close_Gruppierung();
    m_trans->ensureStarted();
    m_id1 = ID;
    bpgGruppenParameter(*m_gruppen, ID, ART1, ART2);
    if (!m_funktionen->isActive())
        m_funktionen->open();
    m_gruppen->open();
    if (m_gruppen->isEmpty()) {
        Close_Gruppierung();
        return false;
    }
    m_gruppen->first();
    Ergebnis_Oeffnen();
    return true;
}

// The order matters: memo and result rows depend on the current group and go first, a pending edit
// of the group is posted before its query closes, and the commit comes last so that it covers
// these posts.
void Bodenpreisindex_Gruppierung::Close_Gruppierung()
{
    Close_Berechnungsprotokoll();
    m_ergebnis->close();
    if (m_gruppen->isActive() && m_gruppen->isEditing())
        m_gruppen->post();
    m_gruppen->close();
    m_funktionen->close();
    if (m_trans->isActive())
        m_trans->commit();
}

// Compares with m_id1, the ID given to Open_Gruppierung: after opening ID 12, row 12 is the
// derivation itself and a row 15 with ID_SUCHPROFILE 12 is one of its groups.
bool Bodenpreisindex_Gruppierung::Ist_Hauptgruppe() const
{
    if (!Offen())
        throw ETabelleGeschlossen(QStringLiteral("IBDataSetBodenpreisindizesGruppierung ist nicht geöffnet."));
    return m_gruppen->fieldByName(QStringLiteral("ID")).asInteger() == m_id1;
}

void Bodenpreisindex_Gruppierung::Ergebnis_Oeffnen()
{
    m_ergebnis->close();
    if (!Offen() || m_gruppen->isEmpty())
        return;
    m_ergebnis->paramByName(QStringLiteral("ID")).setValue(m_gruppen->fieldByName(QStringLiteral("ID")).value());
    m_ergebnis->open();
}

void Bodenpreisindex_Gruppierung::Ergebnis_Zu(const QVariant &ID)
{
    if (!m_ergebnis->isActive())
        return;
    if (!ID.isValid() || !m_ergebnis->locate(QStringLiteral("ID"), ID))
        m_ergebnis->first();
}

void Bodenpreisindex_Gruppierung::Refresh_Ergebnis()
{
    if (!m_ergebnis->isActive())
        return;
    // The current ID must be read before the close. The query keeps its ID parameter, so the
    // reopen shows the same group with the changes made directly in the table.
    const QVariant id = m_ergebnis->isEmpty() ? QVariant() : m_ergebnis->fieldByName(QStringLiteral("ID")).value();
    m_ergebnis->disableControls();
    m_ergebnis->close();
    m_ergebnis->open();
    Ergebnis_Zu(id);
    m_ergebnis->enableControls();
}

void Bodenpreisindex_Gruppierung::Refresh_Gruppierung()
{
    if (!m_ergebnis->isActive())
        return;
    // Both positions and the parameters are taken first, because Close_Gruppierung posts, commits
    // and gives up the current rows. The reopen then runs in a newly started transaction.
    const QVariant ergebnis =
        m_ergebnis->isEmpty() ? QVariant() : m_ergebnis->fieldByName(QStringLiteral("ID")).value();
    const QVariant gruppe = m_gruppen->fieldByName(QStringLiteral("ID")).value();
    const int id = m_gruppen->paramByName(QStringLiteral("ID1")).value().toInt();
    const int art1 = m_gruppen->paramByName(QStringLiteral("ART1")).value().toInt();
    const int art2 = m_gruppen->paramByName(QStringLiteral("ART2")).value().toInt();
    Close_Gruppierung();
    if (!Open_Gruppierung(id, art1, art2))
        return;
    if (!m_gruppen->locate(QStringLiteral("ID"), gruppe))
        m_gruppen->first();
    // The result rows must belong to the group just located before the old result row is looked
    // up; otherwise the search could run among the rows of another group.
    Ergebnis_Oeffnen();
    Ergebnis_Zu(ergebnis);
}

// Flips the stored mark, not the value on display: null and 0 become 1, 1 becomes 0. Spalte goes
// into the SQL text because a column name cannot be a parameter, so it must be a fixed name as in
// the two callers below.
void Bodenpreisindex_Gruppierung::Umschalten(int ErgebnisID, const char *Spalte)
{
    m_trans->ensureStarted();
    const QString spalte = QString::fromLatin1(Spalte);
    int wert = 0;
    {
        fb::Statement s(m_db, m_trans.get());
        s.setSql(QStringLiteral("SELECT %1 FROM SUCHERGEBNIS WHERE ID=:ID").arg(spalte));
        s.param(QStringLiteral("ID")).setValue(ErgebnisID);
        s.execute();
        if (s.eof())
            throw qz::Exception(QStringLiteral("Datensatz existiert nicht in der Ergebnistabelle."));
        wert = s.value(0).isNull() ? 0 : s.value(0).toInt();
    }
    bpgAusfuehren(m_db, *m_trans, QStringLiteral("UPDATE SUCHERGEBNIS SET %1=:W WHERE ID=:ID").arg(spalte),
                  {{"W", wert == 1 ? 0 : 1}, {"ID", ErgebnisID}});
    // Refresh_Ergebnis returns to the row that was current, which need not be the one toggled,
    // hence the second move.
    Refresh_Ergebnis();
    Ergebnis_Zu(ErgebnisID);
}

void Bodenpreisindex_Gruppierung::Auswahl_Umschalten(int ErgebnisID)
{
    Umschalten(ErgebnisID, "AUSWAHL");
}

void Bodenpreisindex_Gruppierung::Auswahl_Anpassung_Umschalten(int ErgebnisID)
{
    Umschalten(ErgebnisID, "AUSWAHL_ANPASSUNG");
}

// Swaps the marks of a whole group in three updates with null as the intermediate state. Rows with
// 0, 1 and null become null, 1, null, then null, 0, null, and end as 1, 0, 1. Setting 0 to 1 first
// would let the statement for 1 turn the same rows back.
void Bodenpreisindex_Gruppierung::Auswahl_Anpassung_Invertieren()
{
    if (!m_ergebnis->isActive())
        return;
    const QVariant aktuell = m_ergebnis->isEmpty() ? QVariant() : m_ergebnis->fieldByName(QStringLiteral("ID")).value();
    // Taken from the parameter of m_ergebnis and not from m_gruppen, so the updates hit the group
    // whose rows are on display.
    const QVariant gruppe = m_ergebnis->paramByName(QStringLiteral("ID")).value();
    // 0 becomes empty, 1 becomes 0, empty becomes 1
    for (const char *sql :
         {"UPDATE SUCHERGEBNIS SET AUSWAHL_ANPASSUNG=NULL WHERE ID_SUCHPROFILE=:G AND AUSWAHL_ANPASSUNG=0",
          "UPDATE SUCHERGEBNIS SET AUSWAHL_ANPASSUNG=0 WHERE ID_SUCHPROFILE=:G AND AUSWAHL_ANPASSUNG=1",
          "UPDATE SUCHERGEBNIS SET AUSWAHL_ANPASSUNG=1 WHERE ID_SUCHPROFILE=:G AND AUSWAHL_ANPASSUNG IS NULL"})
        bpgAusfuehren(m_db, *m_trans, QString::fromLatin1(sql), {{"G", gruppe}});
    Refresh_Ergebnis();
    Ergebnis_Zu(aktuell);
}

void Bodenpreisindex_Gruppierung::Open_Berechnungsprotokoll()
{
    if (!Offen())
        return;
    Close_Berechnungsprotokoll();
    Field &verweis = m_gruppen->fieldByName(QStringLiteral("BERECHNUNGSPROTOKOLL"));
    if (verweis.isNull()) {
        // The query is opened with ID 0 to have a dataset to append to. The new row's ID must be
        // read after the post and before the close.
        m_memo->paramByName(QStringLiteral("ID")).setValue(0);
        m_memo->open();
        m_memo->append();
        m_memo->post();
        const QVariant neu = m_memo->fieldByName(QStringLiteral("ID")).value();
        m_memo->close();
        // A group already being edited stays in that edit, so its other pending changes are posted
        // together with the link.
        if (!m_gruppen->isEditing())
            m_gruppen->edit();
        verweis.setValue(neu);
        // the link is stored at once: a protocol never loses its group
        m_gruppen->post();
    }
    m_memo->paramByName(QStringLiteral("ID")).setValue(verweis.value());
    m_memo->open();
}

void Bodenpreisindex_Gruppierung::Close_Berechnungsprotokoll()
{
    if (!m_memo->isActive())
        return;
    if (m_memo->isEditing())
        m_memo->post();
    m_memo->close();
}

void Bodenpreisindex_Gruppierung::Open_Gespeicherte_Ableitungen()
{
    Close_Gespeicherte_Ableitungen();
    m_dlgTrans->ensureStarted();
    // the land price index derivations of free selection (207) and of
    // targeted data selection (125)
    m_dlg->sql().setLines({QStringLiteral("SELECT * FROM"), QStringLiteral("SUCHPROFILE"),
                           QStringLiteral("WHERE ART = 2207"), QStringLiteral("OR ART = 2125"),
                           QStringLiteral("ORDER BY ART, BEZEICHNUNG")});
    m_dlg->open();
    Gruppen_Der_Ableitung();
}

void Bodenpreisindex_Gruppierung::Gruppen_Der_Ableitung()
{
    m_dlgGruppen->close();
    if (!m_dlg->isActive() || m_dlg->isEmpty())
        return;
    const int art = m_dlg->fieldByName(QStringLiteral("ART")).asInteger();
    // The groups' kind is the derivation's kind plus 500: 2207 has groups of kind 2707, 2125 has
    // groups of kind 2625.
    bpgGruppenParameter(*m_dlgGruppen, m_dlg->fieldByName(QStringLiteral("ID")).value(), art, art + 500);
    m_dlgGruppen->open();
}

// Posts and commits on m_dlgTrans alone, so an open grouping and its uncommitted marks are not
// affected.
void Bodenpreisindex_Gruppierung::Close_Gespeicherte_Ableitungen()
{
    m_dlgGruppen->close();
    if (m_dlg->isActive() && m_dlg->isEditing())
        m_dlg->post();
    m_dlg->close();
    if (m_dlgTrans->isActive())
        m_dlgTrans->commit();
}

} // namespace qz::landindex
