/*
 * Maps entry kinds to export labels and images, and edits the slots of a value row, which grows on
 * demand.
 */
#include "statistics/tstatistikbaumeintragwerteliste.h"

#include <array>

QString TStatistikBaumEintragEinzelWert::Exportbezeichnung(quint8 art)
{
    // Indexed by Eintragsart; Freitext (7) and Leer (8) lie past the end.
    static const std::array<const char *, 7> texte = {"Anzahl ",     "Summe ",     "Min. ", "Max. ",
                                                      "Mittelwert ", "Std.-Abw. ", "Med. "};
    return art < texte.size() ? QString::fromLatin1(texte[art]) : QString();
}

int TStatistikBaumEintragEinzelWert::Bildindex(quint8 art)
{
    static const std::array<int, 7> bilder = {1, 0, 4, 2, 5, 6, 3};
    return art < bilder.size() ? bilder[art] : -1;
}

TStatistikBaumEintragEinzelWert &TStatistikBaumEintragWerteliste::Get_Eintrag(int i)
{
    if (i >= Anzahl())
        Setze_Anzahl(i + 1);
    // The reference holds only until the list grows or shrinks.
    return m_eintraege[size_t(i)];
}

void TStatistikBaumEintragWerteliste::Loeschen(int i)
{
    if (i >= 0 && i < Anzahl())
        m_eintraege.erase(m_eintraege.begin() + i);
}

void TStatistikBaumEintragWerteliste::Verschieben(int von, int nach)
{
    if (von < 0 || nach < 0)
        return;
    // Grows the row so that both slots exist.
    Get_Eintrag(std::max(von, nach));
    TStatistikBaumEintragEinzelWert e = m_eintraege[size_t(von)];
    m_eintraege.erase(m_eintraege.begin() + von);
    // The target counts after the removal: moving 0 to 2 turns A B C into B C A.
    m_eintraege.insert(m_eintraege.begin() + nach, e);
}
