/*
 * Holds the data behind an editor for plausibility rules and their message kinds: queries whose
 * handlers fill in, number and check rows, and two in-memory lists. Open_Plausi starts the
 * transaction shared by the kinds, the rules and the visible kinds; edits then run through the
 * handlers set in the constructor, and Close_Plausi posts or cancels what is pending and commits
 * or rolls back. The searches by name run in that same transaction. The outcome of the check
 * before a rule is posted is kept in m_status for Status().
 */
#include "dbwart/tplausidaten.h"

#include "core/db_utils.h"
#include "core/dialogs.h"
#include "dbwart/prioritaeten.h"
#include "platform/data/field.h"
#include "platform/data/memorydataset.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"
#include "platform/data/types.h"
#include "platform/data/updatesql.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/firebird/transactionoptions.h"

namespace qz::dbwart {

namespace {

const char *const kPflichtfelder[] = {"BEZ", "MELDUNGSART", "BESCHREIBUNG", "SQLSTATEMENT"};

// Text made only of blanks counts as not filled, just like null.
bool gefuellt(const data::DataSet &ds, const char *feld)
{
    const data::Field &f = ds.fieldByName(QLatin1String(feld));
    return !f.isNull() && !f.asString().trimmed().isEmpty();
}

// The flags store 1 and 0; the delivered yes/no list keys "ja" by 1 and
// "nein" by 2, so the texts are given here.
void Ja_Nein_Text(data::DataSet &ds, const char *flag, const char *text)
{
    // Every value other than 1 reads as "nein", not just 0.
    ds.fieldByName(QLatin1String(text))
        .setValue(ds.fieldByName(QLatin1String(flag)).asInteger() == 1 ? QStringLiteral("ja") : QStringLiteral("nein"));
}

// The rule list of the tick dialog and the kind list of an import.
void Regelliste_Definieren(data::MemoryDataSet &liste)
{
    liste.addFieldDef(QStringLiteral("ID"), data::FieldType::Integer);
    liste.addFieldDef(QStringLiteral("DRUCKFLAG"), data::FieldType::Integer);
    liste.addFieldDef(QStringLiteral("BESCHREIBUNG"), data::FieldType::String, 100);
    liste.addFieldDef(QStringLiteral("BEZ"), data::FieldType::String, 50);
    liste.addFieldDef(QStringLiteral("AKTIV"), data::FieldType::Integer);
    liste.addFieldDef(QStringLiteral("SQLSTATEMENT"), data::FieldType::String, 3000);
    liste.addFieldDef(QStringLiteral("MELDUNGSART"), data::FieldType::Integer);
}

void Meldungsliste_Definieren(data::MemoryDataSet &liste)
{
    liste.addFieldDef(QStringLiteral("BEZ"), data::FieldType::String, 50);
    for (const char *n : {"ID", "PRIORITAET", "SICHTBAR", "STANDARD", "ZEILE"})
        liste.addFieldDef(QLatin1String(n), data::FieldType::Integer);
}

} // namespace

QString Pruefung_Unvollstaendig_Meldung(const QString &name)
{
    return QStringLiteral(
               "Prüfungsname \"%1\" kann nicht gespeichert werden, da nicht alle Eingabefelder erfasst sind!")
        .arg(name);
}

// Not the opposite of Pruefung_Leer: a rule with only BEZ filled is neither complete nor empty.
bool Pruefung_Vollstaendig(const data::DataSet &pruefung)
{
    for (const char *f : kPflichtfelder)
        if (!gefuellt(pruefung, f))
            return false;
    return true;
}

bool Pruefung_Leer(const data::DataSet &pruefung)
{
    for (const char *f : kPflichtfelder)
        if (gefuellt(pruefung, f))
            return false;
    return true;
}

// The members are declared so that the transaction and the update objects are created before the
// queries that point to them and destroyed after them; keep that order. m_boolean is not tied to
// m_tr, so restarting or rolling back m_tr leaves the yes/no list alone.
TPlausiDaten::TPlausiDaten(fb::Database &db, QObject *parent)
    : QObject(parent)
    , m_tr(std::make_unique<fb::Transaction>(&db))
    , m_updateMeldungsarten(std::make_unique<data::UpdateSQL>(QStringLiteral("N_PLAUSI_MELDUNGSART")))
    , m_updatePruefungen(std::make_unique<data::UpdateSQL>(QStringLiteral("PLAUSIBILITAET")))
    , m_meldungsarten(std::make_unique<data::Query>(&db, m_tr.get()))
    , m_pruefungen(std::make_unique<data::Query>(&db, m_tr.get()))
    , m_sichtbar(std::make_unique<data::Query>(&db, m_tr.get()))
    , m_boolean(std::make_unique<data::Query>(&db))
    , m_plausiAuswahl(std::make_unique<data::MemoryDataSet>())
    , m_meldung(std::make_unique<data::MemoryDataSet>())
{
    m_tr->setOptions(fb::TransactionOptions::editing());
    m_tr->setDefaultAction(fb::TransactionAction::Rollback);

    data::Query &arten = *m_meldungsarten;
    arten.setObjectName(QStringLiteral("IBQuery_N_PLAUSI_MELDUNGSART"));
    arten.sql().setText(QStringLiteral("select * from N_PLAUSI_MELDUNGSART ORDER BY PRIORITAET"));
    arten.setUpdateObject(m_updateMeldungsarten.get());
    arten.generatorField = {QStringLiteral("ID"), QStringLiteral("G_N_PLAUSI_MELDUNGSART")};
    arten.afterOpen = [](data::DataSet &ds) { Nummeriere_Prioritaeten(ds); };
    // a new kind's provisional place: after the last kind when appended,
    // else before the kind it was inserted at
    arten.beforeInsert = [this](data::DataSet &ds) {
        // Both values must be taken before the insert, while the current row is still the one
        // inserted at and the count leaves out the new row. An empty list gives 0 for both.
        m_einfuegeReferenz = ds.isEmpty() ? 0 : ds.fieldByName(QStringLiteral("PRIORITAET")).asInteger();
        m_artenAnzahl = ds.recordCount();
    };
    arten.onNewRecord = [this](data::DataSet &ds) {
        const bool amEnde = ds.recNo() >= ds.recordCount();
        // For kinds at 10, 20 and 30, appending passes 3 * 10 = 30, and inserting at the second
        // kind passes its own 20.
        Setze_Prioritaet_Neu(ds, amEnde ? m_artenAnzahl * 10 : m_einfuegeReferenz);
        data::Field &sichtbar = ds.fieldByName(QStringLiteral("SICHTBAR"));
        if (sichtbar.isNull())
            sichtbar.setValue(1);
    };
    arten.afterPost = [](data::DataSet &ds) { Ordne_Prioritaet_Nach_Post(ds); };
    arten.afterDelete = [](data::DataSet &ds) { Schliesse_Prioritaetsluecken(ds); };
    arten.beforeDelete = [](data::DataSet &ds) {
        // Kinds with STANDARD = 1 are kept: the abort comes before the row is removed, so the
        // other priorities stay as they are.
        if (ds.fieldByName(QStringLiteral("STANDARD")).asInteger() == 1) {
            MessageDlg(kMeldungsartNichtLoeschen, MessageType::Information, DialogButton::Ok);
            data::abortOperation();
        }
    };
    arten.declareField(QStringLiteral("CALC_STR_SICHTBART"), data::FieldKind::Calculated, data::FieldType::String, 50);
    arten.onCalcFields = [](data::DataSet &ds) { Ja_Nein_Text(ds, "SICHTBAR", "CALC_STR_SICHTBART"); };

    data::Query &regeln = *m_pruefungen;
    regeln.setObjectName(QStringLiteral("IBQuery_Plausibilitaet"));
    regeln.sql().setText(QStringLiteral("select * from PLAUSIBILITAET"));
    regeln.setUpdateObject(m_updatePruefungen.get());
    regeln.generatorField = {QStringLiteral("ID"), QStringLiteral("G_PLAUSIBILITAET")};
    regeln.onNewRecord = [](data::DataSet &ds) {
        data::Field &aktiv = ds.fieldByName(QStringLiteral("AKTIV"));
        if (aktiv.isNull())
            aktiv.setValue(0);
        data::Field &sql = ds.fieldByName(QStringLiteral("SQLSTATEMENT"));
        // A new rule thus has SQLSTATEMENT filled from the start, so the test for an empty rule in
        // beforePost has to leave this column out. Pruefung_Leer tests it too and would not call
        // such a rule empty.
        if (sql.isNull() || sql.asString().isEmpty())
            sql.setValue(kPlausiStandardSQL);
    };
    regeln.beforePost = [this](data::DataSet &ds) {
        // an entirely empty first rule is left to the editor to remove
        const bool keineAndere = ds.recordCount() <= (ds.state() == data::DataSetState::Insert ? 1 : 0);
        // Leer needs a new rule and a record count of at most 1. For an existing row being edited
        // the limit is 0, so clearing the only rule ends as Unvollstaendig, with the message.
        if (!gefuellt(ds, "BEZ") && !gefuellt(ds, "MELDUNGSART") && !gefuellt(ds, "BESCHREIBUNG") && keineAndere) {
            m_status = Pruefungsstatus::Leer;
        } else if (Pruefung_Vollstaendig(ds)) {
            m_status = Pruefungsstatus::Vollstaendig;
        } else {
            MessageDlg(Pruefung_Unvollstaendig_Meldung(ds.fieldByName(QStringLiteral("BEZ")).asString()),
                       MessageType::Information, DialogButton::Ok);
            m_status = Pruefungsstatus::Unvollstaendig;
        }
    };
    regeln.declareField(QStringLiteral("Calc_Str_Aktiv"), data::FieldKind::Calculated, data::FieldType::String, 50);
    regeln.onCalcFields = [](data::DataSet &ds) { Ja_Nein_Text(ds, "AKTIV", "Calc_Str_Aktiv"); };
    data::Field &meldung =
        regeln.declareField(QStringLiteral("Calc_Str_Meldung"), data::FieldKind::Lookup, data::FieldType::String, 50);
    // Looks in all kinds, not in m_sichtbar, so a rule still shows the name of its kind when that
    // kind has SICHTBAR = 0.
    meldung.lookupDataSet = m_meldungsarten.get();
    meldung.keyFields = QStringLiteral("MELDUNGSART");
    meldung.lookupKeyFields = QStringLiteral("ID");
    meldung.lookupResultField = QStringLiteral("BEZ");

    m_sichtbar->setObjectName(QStringLiteral("IBQuery_Meldungsart"));
    m_sichtbar->sql().setLines({QStringLiteral("select * from N_PLAUSI_MELDUNGSART"),
                                QStringLiteral("WHERE SICHTBAR = 1"), QStringLiteral("ORDER BY PRIORITAET")});
    m_boolean->setObjectName(QStringLiteral("IBQuery_Boolean"));
    m_boolean->sql().setText(QStringLiteral("select ID, BEZ from N_BOOLEAN"));

    // The two lists get only their columns here, no rows; whoever uses Plausi_Auswaehlen and
    // Meldung fills them.
    m_plausiAuswahl->setObjectName(QStringLiteral("MemoryData_Plausi_Auswaehlen"));
    Regelliste_Definieren(*m_plausiAuswahl);
    m_meldung->setObjectName(QStringLiteral("MemoryData_Meldung"));
    Meldungsliste_Definieren(*m_meldung);
}

TPlausiDaten::~TPlausiDaten()
{
    try {
        // Pending edits are dropped and the transaction is rolled back. An exception leaving a
        // destructor would end the program, so it stops here.
        Close_Plausi(false);
    } catch (...) {
        // the end of the run discards what was not confirmed
    }
}

bool TPlausiDaten::Ist_Offen() const
{
    // The kinds stand for all three queries of the transaction, which Open_Plausi and Close_Plausi
    // open and close together.
    return m_meldungsarten->isActive();
}

void TPlausiDaten::Open_Plausi()
{
    if (!m_boolean->isActive())
        m_boolean->open();
    // A transaction still running is dropped with its uncommitted changes, so the editor starts
    // from the committed state.
    if (m_tr->isActive())
        m_tr->rollback();
    m_tr->start();
    // The kinds are opened first, since Calc_Str_Meldung of the rules looks up its text in them.
    for (data::Query *q : {m_meldungsarten.get(), m_pruefungen.get(), m_sichtbar.get()}) {
        q->open();
        q->first();
    }
}

void TPlausiDaten::Close_Plausi(bool speichern)
{
    if (m_boolean->isActive())
        m_boolean->close();
    // Closing without saving drops what is being edited: a rule half typed
    // in is discarded, not posted and checked.
    auto abschliessen = [speichern](data::Query &q) {
        if (!q.isActive() || !q.isEditing())
            return;
        speichern ? Post_DataSet(q) : q.cancel();
    };
    if (m_meldungsarten->isActive()) {
        // Pending rows are settled before their query closes, and both queries before the
        // transaction ends, so a commit includes the last edit. An exception while posting leaves
        // the method before the commit.
        abschliessen(*m_meldungsarten);
        m_meldungsarten->close();
        abschliessen(*m_pruefungen);
        m_pruefungen->close();
        m_sichtbar->close();
    }
    if (m_tr->isActive())
        speichern ? m_tr->commit() : m_tr->rollback();
}

bool TPlausiDaten::Existiert_Meldungsart(const QString &bez)
{
    // Runs in the editor's transaction, so kinds already written there count before they are
    // committed.
    fb::Statement s(m_meldungsarten->database(), m_tr.get());
    s.setSql(QStringLiteral("select Count(ID) from N_PLAUSI_MELDUNGSART WHERE BEZ=:BEZ"));
    s.param(QStringLiteral("BEZ")).setValue(bez);
    s.execute();
    const bool da = !s.eof() && s.asInteger(0) > 0;
    s.close();
    return da;
}

int TPlausiDaten::Get_Meldungsart_ID(const QString &bez)
{
    fb::Statement s(m_meldungsarten->database(), m_tr.get());
    s.setSql(QStringLiteral("select ID from N_PLAUSI_MELDUNGSART WHERE BEZ=:BEZ"));
    s.param(QStringLiteral("BEZ")).setValue(bez);
    s.execute();
    // 0 means that no kind has this name.
    const int id = s.eof() ? 0 : int(s.asInteger(0));
    s.close();
    return id;
}

void TPlausiDaten::Kehre_Druckflag_Um(data::DataSet &liste)
{
    if (!liste.isActive())
        return;
    // A row still being edited is posted first, so the walk finds its value stored.
    Post_DataSet(liste);
    // walk lives exactly as long as the loop, so the return to the earlier row comes after the
    // last row is inverted.
    for (data::Walk walk(liste, data::RowKeeper::Controls::Disable); !liste.eof(); liste.next()) {
        data::Field &flag = liste.fieldByName(QStringLiteral("DRUCKFLAG"));
        liste.edit();
        // Any nonzero value becomes 0, so inverting a 5 twice gives 0 and then 1, not 5 again.
        flag.setValue(flag.asInteger() != 0 ? 0 : 1);
        liste.post();
    }
}

} // namespace qz::dbwart
