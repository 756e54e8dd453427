#pragma once

#include <QString>

namespace qz {
class Datenbankdienst;
}

// The rows of the cadastre settings in EINSTELLUNGEN. Group and key are
// matched without regard to case; every value is bound as a parameter.
// Each write runs in a transaction of its own and is committed by itself,
// apart from the transaction of the open contract.
class TAlkisDatabaseManager
{
public:
    explicit TAlkisDatabaseManager(qz::Datenbankdienst &Datenbank);

    bool einstellungExists(const QString &Gruppe, const QString &Kuerzel);
    // WERT of the first row, empty without one.
    QString readEinstellung(const QString &Gruppe, const QString &Kuerzel);
    // Updates the row, or inserts it with the key in upper case.
    void writeEinstellung(const QString &Gruppe, const QString &Kuerzel, const QString &Wert);
    // Removes the row (a setting that was emptied).
    void deleteEinstellung(const QString &Gruppe, const QString &Kuerzel);

private:
    qz::Datenbankdienst &m_datenbank;
};
