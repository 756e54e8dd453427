#pragma once

#include <QString>

// The address of a parcel as the cadastre delivers it.
class TAdresse
{
public:
    TAdresse() = default;
    TAdresse(const QString &Postleitzahl, const QString &Ort, const QString &Strasse, const QString &Hausnummer);

    void Assign(const TAdresse &Quelle) { *this = Quelle; }
    // Town, street and house number all empty (the postcode does not count).
    bool Ist_Leer() const;

    QString Postleitzahl;
    QString Ort;
    QString Strasse;
    QString Hausnummer;
};
