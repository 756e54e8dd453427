#pragma once

// The values the captured fields of a contract and of the standard land
// value list can take, declared once: each amount, area, rent, count, share,
// percentage, year and date a clerk, an import or an outside program
// writes, with the caption the clerk knows it by and the range of its kind
// (no negative amount, area, rent or count, a percentage that is a share
// within 0 to 100, a year within the span a contract can name, a contract or receipt date not before the first of
// January 1900, the day zero of the day counts the program and its workbooks
// keep dates in). The text fields are declared with their captions too; how
// many characters each holds is read from the schema, never repeated here.
// (The price's bounds are the contract rules'.)
// Every dataset of the process holds an assignment to a column of the
// databases against them (Einschalten): a number or date outside its range,
// a text longer than its column or holding a control character is refused
// with a German message naming the field before anything is stored or
// derived from it, on every road (window, grid, dialog, import, outside
// answer). Roads that write with statements of their own ask Grund and
// Textgrund.

#include "core/eingabegrenzen.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <vector>

namespace qz::data {
class Field;
}
namespace qz::fb {
class Database;
}

namespace qz::Wertebereiche {

// The refusal, the field named by its caption.
class Fehler : public qz::Feldfehler
{
public:
    Fehler(const QString &feldname, const QString &grund);
    const QString &Grund() const { return m_grund; }
    QString Meldung_Fuer(const QString &Feldname) const override;

private:
    QString m_grund;
};

// The message for the field so named.
QString Meldung(const QString &feldname, const QString &grund);

// The earliest date a contract or its receipt can carry.
QDate Fruehestes_Datum();

// The kinds of fields and their ranges.
enum class Art {
    Betrag, // an amount of money, 0 or more
    Flaeche, // an area in m², 0 or more
    Mass, // a length, height, distance, volume, ratio or index, 0 or more
    Miete, // a rent, 0 or more
    Anzahl, // a count, 0 or more
    Anteil, // a share as a fraction's numerator or denominator, 0 or more
    Prozent, // a share in percent, 0 to 100
    Dauer, // a span of years, 0 or more
    Jahr, // a year of building, modernisation or a right, 1000 to 2200 (0: none)
    Registerjahr, // the register year of a contract, 1900 to 2200
    Ablaufjahr, // the year a right ends, 1000 to 2999 (0: none)
    Datum, // a contract's or receipt's date, not before 01.01.1900
    Kaufpreis, // the contract rules' price bounds
    Text, // a text: its length from the schema, no control characters
};

// One declared field.
struct Feld {
    QString Tabelle;
    QString Spalte;
    Art Wertart;
    QString Beschriftung;
    // "TABLE.COLUMN"
    QString Ort() const { return Tabelle + QLatin1Char('.') + Spalte; }
};

// Every declared field, in the order of the declaration.
const std::vector<Feld> &Felder();
// The declared field of the column ("TABLE.COLUMN"), null when none is.
const Feld *Feld_Von(const QString &Spalte);
// The caption of the declared column; empty when it is not declared.
QString Beschriftung(const QString &Spalte);
// The smallest and largest value of a kind (dates: none; texts: none).
double Kleinster_Wert(Art art);
double Groesster_Wert(Art art);

// Why the value cannot go into the column ("TABLE.COLUMN" as a field's
// origin names it); empty when it can or the column has no rule.
QString Grund(const QString &Spalte, const QVariant &Wert);
// Why a text cannot go into a column of `laenge` characters (0: no
// bound): a character WIN1252 cannot hold, a control character, or more
// characters than the column holds. Empty when it fits.
QString Textgrund(const QString &text, int laenge);
// Raises Fehler when the value breaks the rule of the field's column; the
// field is named by its display label, or the declared caption where the
// label is only the column's name.
void Pruefe(const qz::data::Field &feld, const QVariant &wert);
// The same for a text assigned to a text field of a database column (the
// code page's own refusal first, Zeichensatzpruefung).
void Pruefe_Text(const qz::data::Field &feld, const QString &text);
// The name of the field for a message: its display label, or the declared
// caption where the label is only the column's name.
QString Feldname(const qz::data::Field &feld);
// A text written into a column by a statement of its own (a name typed into
// a dialog): raises Fehler, the field named Feldname, when the column cannot
// hold it; the column's length read once from the database's catalogue.
void Pruefe_Spaltentext(qz::fb::Database &Datenbank, const QString &Tabelle, const QString &Spalte,
                        const QString &Feldname, const QString &Text);
// Makes every dataset of the process check the values and texts of the
// columns of the databases.
void Einschalten();

} // namespace qz::Wertebereiche
