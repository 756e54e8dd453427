#pragma once

// Small reads and writes of the NHK data modules: one value of a statement
// with bound parameters, a statement without result, and the reopening of a
// list query with its first rows fetched.

#include <QString>
#include <QVariant>

#include <initializer_list>
#include <memory>
#include <utility>

namespace qz {
class Datenbankdienst;
class Vertragssitzung;
} // namespace qz

namespace qz::fb {
class Database;
class Statement;
class Transaction;
} // namespace qz::fb

namespace qz::data {
class DataSet;
class Query;
} // namespace qz::data

namespace qz::nhk {

using Parameter = std::initializer_list<std::pair<const char *, QVariant>>;

// The first column of the first row; a null value when there is no row.
// Database errors pass to the caller.
QVariant Erster_Wert(fb::Database *db, fb::Transaction *t, const QString &sql, Parameter parameter = {});
// The same through a statement of the caller (its database and transaction).
QVariant Erster_Wert(fb::Statement &s, const QString &sql, Parameter parameter = {});
// The same in the edit transaction of the main database.
QVariant Erster_Wert(Datenbankdienst &datenbank, const QString &sql, Parameter parameter = {});
// Executes a statement without result rows; the number of rows it touched.
int Ausfuehren(fb::Database *db, fb::Transaction *t, const QString &sql, Parameter parameter = {});
int Ausfuehren(Datenbankdienst &datenbank, const QString &sql, Parameter parameter = {});
// Closes the query, sets the parameters, opens it, moves up to `vorlauf`
// rows forward (so those rows are fetched) and back to the first row.
void Oeffne_Liste(data::Query &query, Parameter parameter = {}, int vorlauf = 8);
// Opens the building kinds (parameter ID) of the usage group the group list
// stands on; of no group while that list is closed or empty.
void Oeffne_Gebaeudearten(data::Query &Gebaeudearten, data::Query &Nutzungsgruppen);
// An integer key read by Erster_Wert: `fehlt` when there is no row or the
// value is empty.
int Erster_Schluessel(fb::Database *db, fb::Transaction *t, const QString &sql, Parameter parameter, int fehlt);

} // namespace qz::nhk

class TDM_Datenbanken;

namespace qz::nhk {

// Puts the current building of the buildings module into edit state (an
// NHK record that changes leaves its building pending as well); nothing
// without a buildings module or a current building.
void Gebaeude_Bearbeiten(Vertragssitzung &vertrag);
// A query of a data module, named for the log, in the edit transaction of
// the main database; an empty statement leaves its text empty.
std::unique_ptr<data::Query> Abfrage(Datenbankdienst &datenbank, const char *name, const QString &sql);
std::unique_ptr<data::Query> Abfrage(TDM_Datenbanken *dm, const char *name, const QString &sql);
// The ID of the current building of the buildings module; null without one.
QVariant Aktuelles_Gebaeude(Vertragssitzung &vertrag);
// The buildings module's dataset on its current building; null without one.
data::DataSet *Aktueller_Gebaeudedatensatz(Vertragssitzung &vertrag);

} // namespace qz::nhk

namespace qz::nhk {

// The product of the first column over all rows, starting from 1 (1 without
// rows); an empty value counts as 0.
double Produkt(Datenbankdienst &datenbank, const QString &sql, Parameter parameter);

} // namespace qz::nhk
