/*
 * Holds the one result table of an entry and adds yearly sums from the database into it. Summen
 * adds to what the cells hold, so the table must be laid out and emptied for the same year list
 * beforehand; freeing it just means the next access starts again from a one-cell table.
 */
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

void TEintragNodeDataEinzeltabelle::Summen(qz::fb::Transaction &T, const qz::gmb::Profiltext &Selektion,
                                           const QStringList &Jahre)
{
    TGMBErgebnisTabelle &tab = Get_Tabelle();
    for (const QVariantMap &r : Abfrage(T, Summenanweisung(Selektion, Jahresbedingung(Jahre), QString(), true))) {
        // A row without a year, or with one outside the list, gives -1 and is left out.
        const int s = Jahresspalte(Jahre, r.value(QStringLiteral("REG_JAHR")));
        if (s >= 0)
            Summen_Addieren(r, &tab.Element(2, s), &tab.Element(3, s), &tab.Element(4, s));
    }
}
