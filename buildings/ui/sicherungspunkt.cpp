/*
 * Lets a building dialog be undone as a whole, although its changes are posted while it is open.
 * Ausfuehren sets a savepoint over the affected datasets, runs the dialog and then keeps or rolls
 * back its work according to the result. Each object settles its savepoint once: m_offen guards
 * Behalten, Verwerfen and the destructor. Setzen and Abschliessen log database errors instead of
 * passing them on, so such an error does not stop the dialog.
 */
#include "buildings/ui/sicherungspunkt.h"

#include "buildings/tdm_gebaeude.h"
#include "buildings/ui/gebaeude_ui.h"
#include "core/db_utils.h"
#include "core/dienste.h"
#include "nhk/tdm_nhk2010.h"
#include "platform/data/query.h"
#include "platform/firebird/statement.h"
#include "platform/text/ausnahmeprotokoll.h"

#include <algorithm>

using namespace qz;

namespace {

// Savepoint names are numbered: dialogs open on top of each other.
int sp_Naechste_Nummer()
{
    // The first name is QZ_GEBAEUDEDIALOG_1, the next QZ_GEBAEUDEDIALOG_2. In Firebird, reusing a
    // name within a transaction would replace the outer dialog's savepoint.
    static int nummer = 0;
    return ++nummer;
}

} // namespace

Sicherungspunkt::Sicherungspunkt(Datenbankdienst &Datenbank, std::vector<data::DataSet *> Mengen)
    : m_datenbank(Datenbank)
    , m_mengen(std::move(Mengen))
    , m_name(QStringLiteral("QZ_GEBAEUDEDIALOG_%1").arg(sp_Naechste_Nummer()))
{
    m_mengen.erase(std::remove(m_mengen.begin(), m_mengen.end(), nullptr), m_mengen.end());
    // Edits pending from before the dialog are posted ahead of the savepoint, so a later rollback
    // does not take them away.
    for (data::DataSet *ds : m_mengen)
        if (ds->isActive() && ds->state() == data::DataSetState::Edit)
            Post_DataSet(*ds);
    Anweisung(QStringLiteral("SAVEPOINT ") + m_name);
    // Set only after the statement succeeded; if it throws, the constructor fails and there is
    // nothing to release.
    m_offen = true;
}

// An object left unsettled, for instance because the dialog threw, keeps the changes. The
// exception is caught because one escaping a destructor would end the program.
Sicherungspunkt::~Sicherungspunkt()
{
    if (!m_offen)
        return;
    try {
        Behalten();
    } catch (...) {
        qz::Ausnahme_Protokollieren("Gebäudedialog: Freigabe des Sicherungspunkts");
    }
}

void Sicherungspunkt::Anweisung(const QString &Sql)
{
    std::unique_ptr<fb::Statement> s = m_datenbank.Create_IBSQL();
    s->setSql(Sql);
    s->execute();
    s->close();
}

void Sicherungspunkt::Behalten()
{
    if (!m_offen)
        return;
    // Cleared before the statement, so a failed release is not tried again by the destructor.
    m_offen = false;
    Anweisung(QStringLiteral("RELEASE SAVEPOINT ") + m_name);
}

void Sicherungspunkt::Verwerfen()
{
    if (!m_offen)
        return;
    m_offen = false;
    // Open edits are cancelled first; otherwise they would still be pending over rows that the
    // rollback has changed underneath them.
    for (data::DataSet *ds : m_mengen)
        if (ds->isActive() && ds->isEditing())
            ds->cancel();
    Anweisung(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_name);
    // Rolling back to a savepoint leaves the savepoint itself in place, so it is released
    // separately.
    Anweisung(QStringLiteral("RELEASE SAVEPOINT ") + m_name);
    // the rows as the transaction has them again
    for (data::DataSet *ds : m_mengen)
        if (ds->isActive())
            ds->refresh();
}

std::vector<data::DataSet *> Sicherungspunkt::Gebaeudemengen(Dienste &Dienste)
{
    std::vector<data::DataSet *> mengen;
    if (DM_Gebaeude)
        mengen = {&DM_Gebaeude->Gebaeude(),
                  &DM_Gebaeude->IBQuery_BauteilEinrichtung(),
                  &DM_Gebaeude->IBQuery_NHK_ZUABSCHLAG(),
                  &DM_Gebaeude->IBQuery_Aussenanlagen(),
                  &DM_Gebaeude->IBQuery_Sachwert(),
                  &DM_Gebaeude->IBQueryGebBildschirm()};
    if (Assigned_DM_NHK2010())
        mengen.push_back(&DM_NHK2010()->IBQuery_NHK_2010());
    mengen.push_back(&Dienste.Vertrag.Land());
    return mengen;
}

// A null result means no savepoint could be set; Ausfuehren then still runs the dialog, but
// cancelling it does not roll anything back.
std::unique_ptr<Sicherungspunkt> Sicherungspunkt::Setzen(Dienste &Dienste)
{
    try {
        return std::make_unique<Sicherungspunkt>(Dienste.Datenbank, Gebaeudemengen(Dienste));
    } catch (...) {
        qz::Ausnahme_Protokollieren("Gebäudedialog: Sicherungspunkt beim Öffnen");
        return nullptr;
    }
}

void Sicherungspunkt::Abschliessen(bool Ok)
{
    try {
        if (Ok)
            Behalten();
        else
            Verwerfen();
    } catch (...) {
        qz::Ausnahme_Protokollieren("Gebäudedialog: Rücknahme bis zum Öffnen des Dialogs");
    }
}

int Sicherungspunkt::Ausfuehren(Dienste &Dienste, const std::function<int()> &Dialog)
{
    // In a read-only contract there is nothing to undo, so the dialog runs without posting rows or
    // setting a savepoint.
    if (buildings::Nur_Lesen())
        return Dialog();
    const std::unique_ptr<Sicherungspunkt> punkt = Setzen(Dienste);
    const int ergebnis = Dialog();
    // Only the result 1 keeps the changes; 0 or 2, for example, rolls them back.
    if (punkt)
        punkt->Abschliessen(ergebnis == 1);
    return ergebnis;
}
