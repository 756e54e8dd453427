#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace qz::statistics {

// The data compilation of the statistics module as its field-selection
// panel acts on it: fields added and removed, the compilation's columns,
// a stored field selection loaded.
struct Feldauswahl_Zusammenstellung {
    struct Spalte {
        bool Berechnet = false;
        QString Formel;
        int Nachkommastellen = 0;
        int Feld_ID = -1;
        QString Kuerzel;
    };
    std::function<void(int feldId)> Feld_Hinzufuegen;
    std::function<void(int feldId)> Feld_Entfernen;
    std::function<QList<Spalte>()> Spalten;
    std::function<void(int profil)> Feldauswahl_Laden;
};

} // namespace qz::statistics
