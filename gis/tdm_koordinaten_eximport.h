#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace qz {
class Datenbankdienst;
class Vertragssitzung;
class Wartedienst;
} // namespace qz

// The Gauss-Krueger coordinates of all parcels of the database as a CSV
// file for a GIS (German decimal comma): a heading line, then per parcel its
// key, the contract (register number/year), district, Flur and parcel
// number, easting and northing (empty where the parcel has none yet). The
// import reads such a file back by its headings (the columns "ID",
// "Rechtswert" and "Hochwert"; a line without coordinates is left out), or
// a file without headings as lines of key, easting and northing. Every line
// is checked before anything is written: a line that cannot be read (no
// number, a coordinate that names no place: negative, 0 or of more than
// eight digits before the comma; too few fields) refuses the whole file.
// The file is read twice, a line at a time (checked, then written), and
// only the first twenty lines of each kind are kept for the message. The
// lines are written in one transaction of the import's own and committed
// together; it is refused while a contract is open.
class TDM_Koordinaten_ExImport
{
public:
    TDM_Koordinaten_ExImport(qz::Datenbankdienst &Datenbank, qz::Vertragssitzung &Vertrag, qz::Wartedienst &Warten);

    // The file name the export writes: ".csv" appended to a name without an
    // ending, as the save dialog appends it before it asks whether the file
    // may be replaced (qz::Speicherziel).
    static QString Exportdatei(const QString &Gewaehlt);
    // The headings of the export.
    static QStringList Exportspalten();
    // One line of the export: key, readable parcel (contract, district,
    // Flur, parcel number; a text with the separator or a quote in double
    // quotes), easting and northing (empty when null).
    static QString Exportzeile(qint64 ID, const QStringList &Flurstueck, const QVariant &Rechts, const QVariant &Hoch,
                               int Nachkommastellen, const QString &Trenner);

    // true when the file was written (the message of success or failure is
    // shown)
    bool Exportiere_Koordinaten(const QString &Datei, int Nachkommastellen, const QString &Trenner);
    // The most decimals the coordinates are rounded to (a double holds
    // fifteen significant digits).
    static constexpr int kHoechsteNachkommastellen = 15;
    // The number of decimals typed in the dialog; the message when it is no
    // whole number or outside 0 to kHoechsteNachkommastellen (empty when it
    // fits).
    static QString Nachkommastellen_Lesen(const QString &Text, int &Stellen);

    // true when the file was taken: the closing message counts the lines
    // taken and skipped (a parcel the database lacks, a line without
    // coordinates), naming each skipped one; a refused file names each line
    // that cannot be read and changes nothing.
    bool Importiere_Koordinaten(const QString &Datei, int Nachkommastellen, const QString &Trenner, bool Dezimalkomma);

private:
    qz::Datenbankdienst &m_datenbank;
    qz::Vertragssitzung &m_vertrag;
    qz::Wartedienst &m_warten;
};
