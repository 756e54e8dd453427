#pragma once

// The settings of one GIS group (rows of EINSTELLUNGEN whose GRUPPE is the
// group of the "/GIS:" switch): the rows as the page edits them, their values
// written back by ID, and the load of further rows from a settings file.

#include <QList>
#include <QPair>
#include <QString>

#include <optional>
#include <vector>

namespace qz::fb {
class Database;
}

namespace qz::dbwart {

struct GIS_Einstellung {
    qint64 id = 0;
    QString kuerzel;
    QString wert;
};

// The rows of the group, by key.
std::vector<GIS_Einstellung> Lese_GIS_Einstellungen(fb::Database &db, const QString &gruppe);
// Writes the values of the rows by ID and commits.
void Schreibe_GIS_Einstellungen(fb::Database &db, const std::vector<GIS_Einstellung> &zeilen);

// The (key, value) pairs of a settings file: root "GISEinstellungen" with
// elements "Einstellung" holding "Kuerzel" and "Wert". Nothing when the file
// cannot be read, is no such document or holds no element below the root.
// Raises qz::Exception naming the file when it lies beyond the limits of
// outside files or is no whole XML document (empty, of another kind, cut
// short).
std::optional<QList<QPair<QString, QString>>> Lies_GIS_Datei(const QString &datei);

// Adds the row (group, key, value) unless the group already has the key (an
// existing key keeps its value); committed at once. The server's message
// passes on as std::exception.
void Uebertrage_GISEinstellung(fb::Database &db, const QString &kuerzel, const QString &wert, const QString &gruppe);

} // namespace qz::dbwart
