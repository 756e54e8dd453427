#pragma once

// The imports of standard land values (N_BODENRICHTWERTE) and reference
// values (N_IMMOBILIENRICHTWERTE) from an outside source: every row of the
// source becomes a new row; coded attributes are given by their names and
// turned into keys. Names without a key go to the protocol. The deletion of
// the old rows and all new rows run in one transaction: any error rolls
// everything back and leaves the table as it was.

#include "landvalues/richtwertquelle.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

namespace qz {
class Datenbankdienst;
}

namespace qz::richtwert {

// An error that ends an import: its German text for the clerk.
class Importfehler : public std::runtime_error
{
public:
    explicit Importfehler(const QString &text)
        : std::runtime_error(text.toStdString())
        , m_text(text)
    { }
    const QString &text() const { return m_text; }

private:
    QString m_text;
};

// The day number of a key date of the source: a date number of a workbook
// cell, or a text in the German short format or as yyyy-mm-dd. False for
// anything else.
bool Quelldatum(const QVariant &Wert, int &Tag);
// A number of the source: a number, or a text in the program's or the
// German form. False for anything else.
bool Quellzahl(const QVariant &Wert, double &Zahl);
// The number of full storeys: the roman numeral a text holds, else the
// number.
bool Quellgeschosse(const QVariant &Wert, double &Zahl);

class Richtwertimport
{
public:
    explicit Richtwertimport(qz::Datenbankdienst &Datenbank);

    // Called before each row with its number from 1 and the row count.
    std::function<void(int Zeile, int Anzahl)> Fortschritt;
    // The names without a key (standard land values) and the rows of an
    // unknown kind (reference values), one line each.
    QStringList Protokoll;

    // The rows written; raises Importfehler (nothing is changed then).
    int Importiere_BRW(const Richtwertquelle &Quelle, bool Alte_Loeschen);
    int Importiere_IRW(const Richtwertquelle &Quelle, bool Alte_Loeschen);

private:
    // Raises Importfehler, the field named by its caption, when the value
    // cannot go into the column of the standard land value list.
    void Pruefe_BRW_Wert(const QString &Spalte, const QVariant &Wert);

    qz::Datenbankdienst &m_dm;
};

} // namespace qz::richtwert
