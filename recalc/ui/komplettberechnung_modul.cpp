/*
 * Adapts one TDM_Vertrag_Komplettberechnung to the two interfaces of the main window and the entry
 * window. Calls are handed on to the module; the two run methods also add its errors to the
 * caller's protocol. The state queries read the module's fields directly, so they describe the run
 * made last.
 */
#include "recalc/ui/komplettberechnung_modul.h"

#include "recalc/tdm_vertrag_komplettberechnung.h"

namespace qz::recalc {

Komplettberechnung_Modul::Komplettberechnung_Modul(QObject *Besitzer, TDM_Datenbanken &dm, int Vertrag_ID,
                                                   bool Einzelvertrag)
    // the callers switch the log off and let the run determine its options
    : m_modul(std::make_unique<TDM_Vertrag_Komplettberechnung>(Besitzer, dm, Vertrag_ID, false, true, Einzelvertrag))
{ }

// Defined here because the header only forward-declares the module's type, and unique_ptr needs
// the complete type to delete it.
Komplettberechnung_Modul::~Komplettberechnung_Modul() = default;

bool Komplettberechnung_Modul::Objektart_Berechenbar(int Art) const
{
    return TDM_Vertrag_Komplettberechnung::Objektart_Berechenbar(Art);
}

bool Komplettberechnung_Modul::Neuberechnung_Vertrag(QStringList &Meldungen)
{
    const bool ok = m_modul->Neuberechnung_Vertrag(Meldungen);
    // Appended after the run whatever its result, so the errors follow the notes.
    Meldungen << m_modul->Fehler;
    return ok;
}

bool Komplettberechnung_Modul::Neuberechnung_Vertraege(QVariant &Optionen, QStringList &Meldungen, int Index)
{
    Neuberechnungsoptionen o = Neuberechnungsoptionen::ausVariant(Optionen);
    // the batch shows no notes while it runs: they go to its protocol
    const bool ok = m_modul->Neuberechnung_Vertraege(o, Index, false, Meldungen);
    // Only the contract with index 0 writes the options back. What was settled for it thus reaches
    // later contracts through the caller's QVariant, while their own calls leave that value
    // unchanged.
    if (Index == 0)
        Optionen = o.alsVariant();
    Meldungen << m_modul->Fehler;
    return ok;
}

bool Komplettberechnung_Modul::Abgebrochen() const
{
    return m_modul->Neuberechnung_Abgebrochen;
}

bool Komplettberechnung_Modul::Werte_Belassen() const
{
    return m_modul->Werte_Belassen;
}

bool Komplettberechnung_Modul::Werte_Geaendert() const
{
    return m_modul->Werte_Geaendert;
}

bool Komplettberechnung_Modul::Gesperrt() const
{
    return m_modul->Gesperrt;
}

QString Komplettberechnung_Modul::Ursache() const
{
    return m_modul->Letzte_Protokollzeile;
}

} // namespace qz::recalc
