#pragma once

#include <QString>

namespace qz {
class Datenbankdienst;
class Vertragssitzung;
class Wartedienst;
} // namespace qz

// The Gauss-Krueger coordinates of all parcels of the database as a CSV
// file (parcel ID, easting, northing; no header; German decimal comma):
// written for a GIS, read back to update the parcels. The import runs in a
// transaction of its own, each line committed by itself, and is refused
// while a contract is open.
class TDM_Koordinaten_ExImport
{
public:
    TDM_Koordinaten_ExImport(qz::Datenbankdienst &Datenbank, qz::Vertragssitzung &Vertrag, qz::Wartedienst &Warten);

    // The file name the export writes: ".csv" appended unless the name ends
    // in it (compared with case).
    static QString Exportdatei(const QString &Gewaehlt);
    // One line of the export.
    static QString Exportzeile(qint64 ID, double Rechts, double Hoch, int Nachkommastellen, const QString &Trenner);

    // true when the file was written (the message of success or failure is
    // shown)
    bool Exportiere_Koordinaten(const QString &Datei, int Nachkommastellen, const QString &Trenner);
    // true when the file was read to its end
    bool Importiere_Koordinaten(const QString &Datei, int Nachkommastellen, const QString &Trenner, bool Dezimalkomma);

private:
    qz::Datenbankdienst &m_datenbank;
    qz::Vertragssitzung &m_vertrag;
    qz::Wartedienst &m_warten;
};
