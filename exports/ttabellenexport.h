#pragma once

// The lookup lists that their windows import from workbooks, written into
// a new workbook (.xlsx) under the headings their windows show (an import
// names them in its statement, "SELECT [Gemarkungsschlüssel] AS
// s_SCHLUESSEL ..."): one sheet per list, the headings in row 1, the rows
// below in the list's order, every column as text ("@").

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

namespace qz {
class Datenbankdienst;
}

class TTabellenexport
{
public:
    struct Spalte {
        QString kopf;
        const char *feld;
    };
    struct Liste {
        const char *tabelle;
        const char *name; // in the proposed file name
        const char *blatt;
        const char *ordnung; // ORDER BY of the rows, empty: as stored
        QList<Spalte> spalten;
    };
    // The six lists; null for a table that is none of them.
    static const Liste *Finden(const QString &tabelle);
    static const QList<Liste> &Listen();

    explicit TTabellenexport(qz::Datenbankdienst &datenbank);

    // The proposed file: the folder, the list's name, the time as
    // yyyymmdd_hhmm, ".xlsx".
    static QString Vorgeschlagener_Name(const QString &ordner, const QString &tabelle, const QDateTime &jetzt);

    // Writes the list with the caller's number of columns (a column beyond
    // it is left out). False when the run was cancelled or the file not
    // saved: an existing file is asked for, unless it was there before the
    // run and ersetzen says the clerk agreed. Raises qz::Exception.
    bool Exportieren(const QString &tabelle, int spalten, const QString &datei, bool ersetzen = false);

    // The number of rows, then one step per row; false stops the run.
    std::function<void(int)> Fortschritt_Maximum;
    std::function<bool()> Fortschritt_Schritt;

private:
    qz::Datenbankdienst &m_db;
};
