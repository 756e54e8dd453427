/*
 * Applies the editing rules for program users and committee codes, mostly through handlers set on
 * their datasets. For users, the defaults of empty rights are filled in when a row is inserted or
 * edited, and a refused deletion becomes a text for the caller to show. The committee codes have a
 * query and transaction of their own, which Oeffnen starts and Schliessen or the destructor ends.
 */
#include "dbwart/programmbenutzer.h"

#include "core/db_utils.h"
#include "core/dialogs.h"
#include "dbwart/allgemein.h"
#include "dbwart/fehlertext.h"
#include "platform/data/datasource.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/data/types.h"
#include "platform/data/updatesql.h"
#include "platform/firebird/database.h"
#include "platform/firebird/transaction.h"
#include "platform/firebird/transactionoptions.h"

namespace qz::dbwart {

namespace {

struct Rechtvorgabe {
    const char *recht;
    int wert;
};

// VERTRAEGE_LOESCHEN, VERTRAEGE_NEUBERECHNEN and VN_GESPERRT get none.
const Rechtvorgabe kRechtvorgaben[] = {
    {"AKTUALISIEREN", 1},       {"EXPORTIEREN", 1},      {"IMPORTIEREN", 1},     {"CHANGE_AUSWAHL", 1},
    {"ZUGANG_UNBEBAUT", 1},     {"ZUGANG_BEBAUT", 1},    {"ZUGANG_ERBBAU", 1},   {"ZUGANG_WTE", 1},
    {"CHANGE_NACHSCHLAG", 1},   {"VERTRAGSPERREN", 1},   {"VERTRAGLOESCHEN", 1}, {"SUCHPROFILE_SQL", 0},
    {"SUCHPROFIL_SQL_EDIT", 0}, {"RECHTEVERWALTUNG", 0}, {"KOORDINATEN", 0},     {"PROGRAMMEINSTELLUNGEN", 1},
};

} // namespace

void Setze_Rechte_Vorgaben(data::DataSet &benutzer)
{
    for (const Rechtvorgabe &r : kRechtvorgaben)
        if (data::Field *f = benutzer.findField(QLatin1String(r.recht)); f && f->isNull())
            f->setValue(r.wert);
}

// Replaces handlers already set for these two events. An existing user gets missing rights only
// once the row is opened for editing.
void Richte_Programmzugang_Ein(data::DataSet &benutzer)
{
    benutzer.afterInsert = Setze_Rechte_Vorgaben;
    benutzer.afterEdit = Setze_Rechte_Vorgaben;
}

QString Loesche_Programmbenutzer(data::DataSet &benutzer)
{
    if (!benutzer.isActive() || benutzer.isEmpty())
        return {};
    // Read before the deletion, because afterwards the current row is no longer this user.
    const QString name = benutzer.fieldByName(QStringLiteral("NAME")).asString();
    try {
        benutzer.deleteRecord();
    } catch (const std::exception &e) {
        if (benutzer.isEditing())
            benutzer.cancel();
        // Both texts go into one arg call, so a "%2" within the user's name is not taken for a
        // placeholder.
        return QStringLiteral("Der Benutzer \"%1\" kann nicht gelöscht werden.\n\n%2").arg(name, Fehlertext(e));
    }
    // Empty is also the answer when there was no user to delete, so it does not prove a deletion.
    return {};
}

TGutachterausschusskennungen::TGutachterausschusskennungen(fb::Database &db, QObject *parent)
    : QObject(parent)
    , m_tr(std::make_unique<fb::Transaction>(&db))
    , m_update(std::make_unique<data::UpdateSQL>(QStringLiteral("N_GUTACHTERAUSSCHUSSKENNUNG")))
    , m_query(std::make_unique<data::Query>(&db, m_tr.get()))
    , m_quelle(new data::DataSource(m_query.get(), this))
{
    m_tr->setDefaultAction(fb::TransactionAction::Commit);
    m_tr->setOptions(fb::TransactionOptions::editing());
    data::Query &q = *m_query;
    q.setObjectName(QStringLiteral("IBQueryN_GUTACHTERAUSSCHUSSKENNUNG"));
    q.sql().setText(QStringLiteral("select * from N_GUTACHTERAUSSCHUSSKENNUNG"));
    q.setUpdateObject(m_update.get());
    q.generatorField = {QStringLiteral("ID"), QStringLiteral("G_BENUTZERVERWALTUNG")};
    q.beforeDelete = [](data::DataSet &ds) {
        if (ds.fieldByName(QStringLiteral("ID")).asInteger() == 0) {
            MessageDlg(kGaaNichtLoeschen, MessageType::Information, DialogButton::Ok);
            data::abortOperation();
        }
    };
    q.beforePost = [](data::DataSet &ds) {
        data::Field &sortierung = ds.fieldByName(QStringLiteral("SORT_ORDER"));
        data::Field &id = ds.fieldByName(QStringLiteral("ID"));
        // A new code with ID 12 and no sort order gets 12, while an order entered by hand stays.
        // Without an ID there is nothing to copy.
        if (sortierung.isNull() && !id.isNull())
            sortierung.setValue(id.value());
    };
}

TGutachterausschusskennungen::~TGutachterausschusskennungen()
{
    // An exception leaving a destructor would end the program. To learn of a failed close, call
    // Schliessen before the object goes.
    try {
        Schliessen();
    } catch (...) {
        // closing at the end of the run goes without a word
    }
}

void TGutachterausschusskennungen::Oeffnen()
{
    // A second call must not start the running transaction again.
    if (m_query->isActive())
        return;
    m_tr->start();
    m_query->open();
}

void TGutachterausschusskennungen::Schliessen()
{
    // The destructor comes here again after an explicit close, so the call must also cope with a
    // closed query.
    Eigenen_Datensatz_Schliessen(*m_query, *m_tr);
}

} // namespace qz::dbwart
