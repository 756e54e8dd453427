#pragma once

// Invented but plausible contracts for trying the program out and for the
// measurements: places, land-register entries and parcels, prices by object
// type and year, buildings with NHK 2010 data and rental units,
// condominiums. The same seed on the same starting database gives the same
// rows, keys included (keys come from the tables' generators).

#include "schema/schemaupdater.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace qz::fb {
class Database;
}

namespace qz::schema {

// The seed of `qzschema beispiel` and of the benchmark databases.
constexpr quint32 kBeispielSaat = 20100101;

// Appends `anzahl` contracts to an open main database (one with the starter
// lists: the contracts use their codes). Writes in few large transactions;
// `fortschritt` hears the count written so far.
void Beispielvertraege_Anlegen(fb::Database &db, int anzahl, quint32 saat = kBeispielSaat,
                               const std::function<void(int)> &fortschritt = {});

// The tables the contracts are written to, parents first.
QStringList Beispieltabellen();

// Creates the main database `datei` (which must not exist) with the schema,
// the starter lists and the published reference figures, and fills it with
// `anzahl` example contracts; forced writes are on when it is handed over.
void Beispieldatenbank_Anlegen(const QString &datei, int anzahl, quint32 saat = kBeispielSaat,
                               const QString &user = QStringLiteral("SYSDBA"), const QString &password = QString(),
                               const std::function<void(int)> &fortschritt = {});

// Enters the places of the examples with their post codes into an open
// lookup database (the place list, N_ORT); places already there stay.
void Beispielorte_Eintragen(fb::Database &db);

// Creates the lookup database `datei` (which must not exist) with the
// schema and the places of the examples.
void Beispiel_Nachschlagedatenbank_Anlegen(const QString &datei, const QString &user = QStringLiteral("SYSDBA"),
                                           const QString &password = QString());

} // namespace qz::schema
