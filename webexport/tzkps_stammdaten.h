#pragma once

// The master data of the web-edition export: the rows of the settings
// group "ZKPS_STAMMDATEN" (one per value, keyed by the name of its control
// in the master-data dialog). They are read and written in a transaction
// of their own, so that storing them never commits the work of an open
// contract.

#include <QHash>
#include <QList>
#include <QString>

#include <utility>

namespace qz {
class Datenbankdienst;
}

namespace qz::webexport {

class TZKPS_Stammdaten
{
public:
    static const QString Gruppe;

    explicit TZKPS_Stammdaten(qz::Datenbankdienst &datenbank)
        : m_db(datenbank)
    { }

    // Every value of the group by its key.
    QHash<QString, QString> Lesen();
    // Updates the row of each key or inserts it, all in one transaction that
    // is committed; raises (nothing stored) on a database error.
    void Schreiben(const QList<std::pair<QString, QString>> &werte);

private:
    qz::Datenbankdienst &m_db;
};

} // namespace qz::webexport
