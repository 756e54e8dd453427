#pragma once

// The bounds a value must keep to enter a column of the databases: a text
// no longer than its column and of characters of code page 1252 (WIN1252),
// a number within the range of its column's type. Readers of outside files,
// imports and forms ask here before a statement runs, so that the clerk
// learns in German which field and which limit a value breaks instead of
// the engine's "string right truncation" or "numeric value is out of range".

#include "platform/data/types.h"

#include <QString>
#include <QVariant>

namespace qz::data {
class Field;
}
namespace qz::fb {
class Database;
}

namespace qz {

// A value a field of a dataset refused: its message names the field by its
// display label; a control that knows the caption the clerk sees names the
// field by it (Meldung_Fuer).
class Feldfehler : public qz::data::DataSetError
{
public:
    using DataSetError::DataSetError;
    virtual QString Meldung_Fuer(const QString &Feldname) const = 0;
    QString messageFor(const QString &caption) const override { return Meldung_Fuer(caption); }
};

} // namespace qz

namespace qz::Eingabegrenzen {

// Why a text cannot go into a text column of `laenge` characters (0: no
// bound of its length): a character WIN1252 cannot hold, a control
// character (a tab and line breaks excepted), or too long. Empty when it
// fits.
QString Textgrund(const QString &text, int laenge);
// Why a number cannot go into a column whose magnitude ends at `maximum`
// (0: no bound but a finite value); with `nichtNegativ`, a negative number
// is refused as well. Empty when it fits.
QString Zahlgrund(double zahl, double maximum, bool nichtNegativ = false);
// Either of the two for a field of a dataset over the column (text columns
// by their size, numbers by the field's maximum). Empty when it fits.
QString Grund(const qz::data::Field &feld, const QVariant &wert, bool nichtNegativ = false);

// The message for the clerk: the field by its caption, then the reason.
QString Meldung(const QString &feldname, const QString &grund);

// The limit of a column as the clerk reads it ("21.474.836,47").
QString Grenze(double maximum);

// The number of characters a text column of the database holds (CHAR or
// VARCHAR), read from the database's catalogue; 0 for a table or column it
// does not know or that holds no text.
int Textspalte_Laenge(qz::fb::Database &Datenbank, const QString &Tabelle, const QString &Spalte);

} // namespace qz::Eingabegrenzen
