#include "marketreport/entries/teintragnodedataeinzeltabelle.h"

#include "marketreport/store/tgmbergebnistabelle.h"

TEintragNodeDataEinzeltabelle::TEintragNodeDataEinzeltabelle(qz::gmb::Eintragsdienste &Dienste,
                                                             const QString &Ueberschrift, const QString &Nummer)
    : TEintragNodeDataStatistik(Dienste, Ueberschrift, Nummer,
                                {SP_ID_SUCHPROFIL, SP_ID_SUCHPROFIL_DETAIL, SP_AUSREISSERSCHRANKE_1,
                                 SP_AUSREISSERSCHRANKE_2, SP_AUSREISSERSCHRANKE_3, SP_ZEITRAUM, SP_CBZEITRAUM})
{ }

TEintragNodeDataEinzeltabelle::~TEintragNodeDataEinzeltabelle() = default;

void TEintragNodeDataEinzeltabelle::Tabellen_Freigeben()
{
    m_tabelle.reset();
}

TGMBErgebnisTabelle &TEintragNodeDataEinzeltabelle::Get_Tabelle()
{
    return Angelegt(m_tabelle);
}
