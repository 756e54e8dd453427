/*
 * Supplies five lookup lists by handing a fixed table of statements to TDM_Listenmodul, which does
 * the opening, closing and logging. The first instance built also becomes the global
 * DM_Nachschlagelisten_Erbbau.
 */
#include "contract/tdm_nachschlagelisten_erbbau.h"

QPointer<TDM_Nachschlagelisten_Erbbau> DM_Nachschlagelisten_Erbbau;

namespace {

// in the order of their opening
const TDM_Listenmodul::Listendefinition kErbbauListen[] = {
    {"N_HEIMFALLVEREINBARUNG", "IBQuery_N_HEIMFALLVEREINBARUNG", "DS_N_HEIMFALLVEREINBARUNG",
     "select BEZ, ID from N_HEIMFALLVEREINBARUNG"},
    {"N_ZAHLWEISE", "IBQuery_N_Zahlweise", "DS_N_Zahlweise", "select BEZ, ID from N_ZAHLWEISE"},
    {"N_ERBBAUGRDST_KAEUFER", "IBQuery_N_ERBBAUGRDST_KAEUFER", "DS_N_ERBBAUGRDST_KAEUFER",
     "select BEZ, ID from N_ERBBAUGRDST_KAEUFER"},
    {"N_ERBBAURECHT_KAEUFER", "IBQuery_N_ERBBAURECHT_KAEUFER", "DS_N_ERBBAURECHT_KAEUFER",
     "select BEZ, ID from N_ERBBAURECHT_KAEUFER"},
    {"N_ANKAUFSBESONDERHEITEN", "IBQuery_N_ANKAUFSBESONDERHEITEN", "DS_N_ANKAUFSBESONDERHEITEN",
     "select BEZ, ID, SORT_ORDER from N_ANKAUFSBESONDERHEITEN"},
};

} // namespace

// The base class has built the transaction by the time this pointer is copied from it; the base
// keeps ownership.
TDM_Nachschlagelisten_Erbbau::TDM_Nachschlagelisten_Erbbau(TDM_Datenbanken *Datenbanken, QObject *owner)
    : TDM_Listenmodul(Datenbanken, owner, QStringLiteral("DM_Nachschlagelisten_Erbbau"), kErbbauListen)
    , IBTransaction_Erbbau(m_transaktion.get())
{
    // A further instance does not replace the first. The QPointer turns null by itself when that
    // one is destroyed, so the destructor has nothing to reset.
    if (!DM_Nachschlagelisten_Erbbau)
        DM_Nachschlagelisten_Erbbau = this;
}

TDM_Nachschlagelisten_Erbbau::~TDM_Nachschlagelisten_Erbbau() = default;

bool TDM_Nachschlagelisten_Erbbau::Open_Erbbau()
{
    return Listen_Oeffnen(QStringLiteral("function TDM_Nachschlagelisten_Erbbau.Open_Erbbau"));
}

void TDM_Nachschlagelisten_Erbbau::Close_Erbbau()
{
    Listen_Schliessen();
}
