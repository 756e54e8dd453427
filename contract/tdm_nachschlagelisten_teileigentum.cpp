/*
 * Supplies the single lookup list N_TEILMARKT through TDM_Listenmodul and exposes its query and
 * data source as ready pointers.
 */
#include "contract/tdm_nachschlagelisten_teileigentum.h"

namespace {

const TDM_Listenmodul::Listendefinition kTeileigentumListen[] = {
    {"N_TEILMARKT", "IBQuery_N_TEILMARKT", "DS_N_TEILMARKT", "select *  from N_TEILMARKT;"},
};

} // namespace

// The base constructor has filled its entries before the two lookups run. Both names must match
// the table name in kTeileigentumListen, or the const members stay null for good.
TDM_Nachschlagelisten_Teileigentum::TDM_Nachschlagelisten_Teileigentum(TDM_Datenbanken *Datenbanken, QObject *owner)
    : TDM_Listenmodul(Datenbanken, owner, QStringLiteral("DM_Nachschlagelisten_Teileigentum"), kTeileigentumListen)
    , IBTransaction_Teileigentum(m_transaktion.get())
    , IBQuery_N_TEILMARKT(Liste(QStringLiteral("N_TEILMARKT")))
    , DS_N_TEILMARKT(Quelle(QStringLiteral("N_TEILMARKT")))
{ }

TDM_Nachschlagelisten_Teileigentum::~TDM_Nachschlagelisten_Teileigentum() = default;

bool TDM_Nachschlagelisten_Teileigentum::Open_Teileigentum()
{
    return Listen_Oeffnen(QStringLiteral("function TDM_Nachschlagelisten_Teileigentum.Open_Teileigentum"));
}

void TDM_Nachschlagelisten_Teileigentum::Close_Teileigentum()
{
    Listen_Schliessen();
}
