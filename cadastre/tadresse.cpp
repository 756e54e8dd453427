/*
 * Fills an address from four texts; one that holds only a postcode still counts as empty.
 */
#include "cadastre/tadresse.h"

TAdresse::TAdresse(const QString &Postleitzahl, const QString &Ort, const QString &Strasse, const QString &Hausnummer)
    : Postleitzahl(Postleitzahl)
    , Ort(Ort)
    , Strasse(Strasse)
    , Hausnummer(Hausnummer)
{ }

bool TAdresse::Ist_Leer() const
{
    return Ort.isEmpty() && Strasse.isEmpty() && Hausnummer.isEmpty();
}
