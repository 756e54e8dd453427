// The NHK records and the building overview follow the current building.

#include "buildings/tdm_gebaeude.h"

#include "buildings/gebaeudefelder.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/mainwindowlink.h"
#include "core/qz_allgemein.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "nhk/tdm_nhk2000.h"
#include "nhk/tdm_nhk2010.h"
#include "platform/data/query.h"
#include "platform/firebird/database.h"
#include "schema/schemaupdater.h"

#include <QFileInfo>

using namespace qz;
using qz::buildings::F;
using qz::buildings::Zahl;

namespace {

// Clears the flag again when the block is left, also by an exception.
class Sperre
{
public:
    // The flag is held by reference and must outlive the guard. Guards on one flag do not nest:
    // the inner one would already set it to false, so callers test the flag before they create
    // one.
    explicit Sperre(bool &flag)
        : m_flag(flag)
    {
        m_flag = true;
    }
    ~Sperre() { m_flag = false; }
    Sperre(const Sperre &) = delete;
    Sperre &operator=(const Sperre &) = delete;

private:
    bool &m_flag;
};

} // namespace

// Fills the part of the NHK context that does not depend on the building; NHK_Kontext_Gebaeude
// fills the rest.
void TDM_Gebaeude::NHK_Kontext_Verbindung()
{
    TDM_NHK2000 *nhk = DM_NHK2000;
    if (!nhk)
        return;
    TModulspezifische_Einstellungen *einstellungen = MainWindowLink::current().Modulspezifische_Einstellungen();
    QString bildpfad = einstellungen ? einstellungen->Pfad_System : QString();
    Ergaenze_Backslash(bildpfad);
    nhk->Bildpfad = bildpfad + QStringLiteral("NHK95_Bilder");
    // the folder of the attached database (the settings name it only
    // before the first attachment; read at every calculation they would
    // cost a file read each)
    const fb::Database *db = m_dm->IBDatabase_Quendra;
    if (db && db->isConnected())
        nhk->DB_Pfad = QFileInfo(db->databaseName()).path() + QLatin1Char('/');
    else
        nhk->DB_Pfad = einstellungen ? einstellungen->GetPfad_Datenbank() : QString();
    // Server name and path count only as a pair. Clearing first drops a server left by an earlier
    // call; with one of the two empty, DB_Pfad keeps the folder set above.
    nhk->DB_Server.clear();
    if (!m_dm->Server_Name.isEmpty() && !m_dm->Server_Pfad.isEmpty()) {
        nhk->DB_Pfad = m_dm->Server_Pfad;
        nhk->DB_Server = m_dm->Server_Name;
    }
    // Without an open contract row both texts become empty, so no place of a previous contract
    // remains.
    data::Query &v = *m_dm->IBQuery_Vertragsdaten;
    const bool vertrag = v.isActive() && !v.isEmpty();
    nhk->Grundstueck_PLZ = vertrag ? F(v, "GR_POSTLEITZAHL").asString() : QString();
    nhk->Grundstueck_Ort = vertrag ? F(v, "GR_ORTSNAME").asString() : QString();
    nhk->Nachschlag_DB_Name = schema::kLookupDatabaseFile;
    nhk->Server_Unix = Server_Unix ? 1 : 0;
}

// Checks nothing itself: the caller must have made sure, as NHK_Folgen does, that DM_NHK2000
// exists and m_gebaeude stands on a row.
void TDM_Gebaeude::NHK_Kontext_Gebaeude()
{
    TDM_NHK2000 *nhk = DM_NHK2000;
    data::Query &g = *m_gebaeude;
    nhk->Basistabelle = static_cast<quint8>(F(g, "NHK_BASISTABELLE").asInteger());
    nhk->Bezugseinheit = static_cast<quint8>(F(g, "NHK_BERART").asInteger());
    nhk->Gebaeude_Bez = F(g, "BEZEICHNUNG").asString();
    nhk->Gebaeude_ID = F(g, "ID").asInteger();
    // A missing year is passed on as -1, which cannot be mistaken for a year.
    nhk->Baujahr_Vorgabe = F(g, "BAUJAHR").isNull() ? -1 : F(g, "BAUJAHR").asInteger();
}

// Closes both NHK modules, sets the context and reopens them, so the new building's values are in
// place when the opening runs. With Listen_Wenn_Geschlossen the last argument is true only for a
// module that was closed before; without it, it is true for both.
void TDM_Gebaeude::NHK_Folgen(bool Listen_Wenn_Geschlossen)
{
    data::Query &g = *m_gebaeude;
    if (!DM_NHK2000 || !g.isActive() || g.isEmpty())
        return;
    TDM_NHK2000 &nhk2000 = *DM_NHK2000;
    TDM_NHK2010 &nhk2010 = *DM_NHK2010();
    // the lookup lists are opened with the first building and kept
    const bool offen2000 = nhk2000.IBQuery_NHK_2000().isActive();
    // Has to be read before the Close calls. Example: with Listen_Wenn_Geschlossen set, 2000 open
    // and 2010 closed, the calls below pass false and true.
    const bool offen2010 = nhk2010.IBQuery_NHK_2010().isActive();
    nhk2000.Close_NHK2000(false);
    nhk2010.Close_NHK2010(false);
    NHK_Kontext_Gebaeude();
    const int modell = F(g, "NHK_BASISTABELLE").asInteger();
    const int id = F(g, "ID").asInteger();
    nhk2000.Open_NHK2000(modell, id, Listen_Wenn_Geschlossen ? !offen2000 : true);
    nhk2010.Open_NHK2010(modell, id, Listen_Wenn_Geschlossen ? !offen2010 : true);
}

// Only informs and changes no data. 1950 against an actual 1960 brings the message, equal years do
// not; without an NHK row the year counts as 0.
void TDM_Gebaeude::Pruefe_Fiktives_Baujahr()
{
    if (!m_uebersicht->isActive() || Synchronisierung_aktiv || m_gebaeude->isEmpty() || !DM_NHK2000)
        return;
    data::Query &nhk = DM_NHK2000->IBQuery_NHK_2000();
    const int fiktiv = nhk.isActive() && !nhk.isEmpty() ? F(nhk, "BAUJAHR").asInteger() : 0;
    if (fiktiv < F(*m_gebaeude, "BAUJAHR").asInteger())
        MessageDlg(QStringLiteral("Das fiktive Baujahr ist älter als das eingegebene tatsächliche Baujahr. \r\nBitte "
                                  "heben Sie diesen Widerspruch auf."),
                   MessageType::Information, DialogButton::Ok);
}

// --- building overview -------------------------------------------------------------------------

void TDM_Gebaeude::Open_Gebaeudeuebersicht()
{
    m_uebersicht->close();
    // The -1 is a placeholder: the refresh below returns at once on a closed query, so it is
    // opened first and then gets the real contract ID.
    m_uebersicht->paramByName(QStringLiteral("id")).setValue(-1);
    m_uebersicht->open();
    Aktualisiere_Gebaeudeuebersicht();
}

void TDM_Gebaeude::Close_Gebaeudeuebersicht()
{
    m_uebersicht->close();
}

void TDM_Gebaeude::Aktualisiere_Gebaeudeuebersicht()
{
    data::Query &u = *m_uebersicht;
    data::Query &g = *m_gebaeude;
    if (!u.isActive() || Synchronisierung_aktiv || !g.isActive() || g.isEmpty())
        return;
    // Reopening and locating move the overview's cursor; the flag keeps UebersichtAfterScroll from
    // moving the building in turn. It is released on each return.
    Sperre sperre(Synchronisierung_aktiv);
    if (DM_NHK2000 && DM_NHK2000->IBQuery_NHK_2000().isActive())
        Post_DataSet(DM_NHK2000->IBQuery_NHK_2000());
    Post_DataSet(g);
    // Must be taken before the close. An empty overview gives a null value, and the search goes
    // straight to the current building.
    const QVariant merk = u.isEmpty() ? QVariant() : F(u, "ID").value();
    u.close();
    u.paramByName(QStringLiteral("id")).setValue(Vertrag_ID());
    u.open();
    // The row selected before has priority, the current building is the fallback; the message
    // appears only when neither is found.
    if ((!merk.isNull() && u.locate(QStringLiteral("ID"), merk)) || u.locate(QStringLiteral("ID"), F(g, "ID").value()))
        return;
    MessageDlg(QStringLiteral("Übersicht und aktueller Gebäudedatensatz können nicht synchronisiert werden."),
               MessageType::Error, DialogButton::Ok);
}

// The opposite direction to Aktualisiere_Gebaeudeuebersicht: the row selected in the overview
// moves the building cursor.
void TDM_Gebaeude::UebersichtAfterScroll(data::DataSet &u)
{
    data::Query &g = *m_gebaeude;
    if (!g.isActive() || Synchronisierung_aktiv || u.isEmpty())
        return;
    // Pending edits are posted before the locate, while the cursor still stands on the building
    // they belong to.
    if (DM_NHK2000 && DM_NHK2000->IBQuery_NHK_2000().isActive())
        Post_DataSet(DM_NHK2000->IBQuery_NHK_2000());
    Post_DataSet(g);
    g.locate(QStringLiteral("ID"), F(u, "ID").value());
}
