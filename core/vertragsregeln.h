#pragma once

// The rules of a contract row that need nothing but its values: the
// mandatory fields, the dates, the register number and the price. The entry
// window and the central data module call them with the row's values; they
// read no database and show nothing.

#include <QDate>
#include <QString>

#include <optional>

namespace qz::data {
class DataSet;
}

namespace qz::vertragsregeln {

// The values of a contract row (VERTRAGSDATEN) the rules look at; an empty
// column is an empty text, an invalid date, 0 or no value.
struct Vertragssatz {
    QString RegNrStr; // REG_NR_STR as typed
    QString RegJahr; // REG_JAHR as text
    QDate Vertragsdatum;
    QDate Eingangsdatum;
    int Vertragstyp = 0;
    std::optional<double> Kaufpreis;
    int Teilmarkt = 0; // VIEW_TEILMARKT
    int GemeinbedarfFlag = 0;
    int GemeinbedarfFeld1 = 0;
};

// The values of the current row of a dataset over VERTRAGSDATEN.
Vertragssatz Vertragssatz_Lesen(const data::DataSet &vertrag);

// The caption of the first mandatory field left empty, as its label names
// it ("Reg.-Nr.", "Jahr", "Vertragsdatum", "Vertragstyp", "Kaufpreis",
// "Teilmarkt"); empty when every one is filled. The price is not needed for
// contract type 3, the sub-market not for land of public use.
QString Fehlendes_Mussfeld(const Vertragssatz &v);

// The first date that does not fit: the receipt or the contract after
// today, the contract after its receipt; empty when both fit.
QString Datumsfehler(const Vertragssatz &v, const QDate &heute);

// A register year typed with more than four digits keeps its first four.
inline constexpr int kRegJahrStellen = 4;
bool RegJahr_Zu_Lang(const QString &text);
QString RegJahr_Meldung();

// REG_NR: the number of the leading digits of REG_NR_STR ("12a" -> 12);
// none when the text does not start with a digit; a number beyond the
// integer range raises EConvertError.
std::optional<int> RegNr_aus_Text(const QString &regNrStr);

// The price is a mandatory field except for contract type 3 (no price).
bool Kaufpreis_Pflicht(int vertragstyp);
// The message for a price the row must not take; empty when it fits.
QString Kaufpreisfehler(std::optional<double> kaufpreis);
// The price per m²: price / total area; none for an empty or zero area.
std::optional<long double> Kaufpreis_qm(std::optional<double> kaufpreis, std::optional<double> gesamtflaeche);
// GEMEINBEDARF_FLAG follows the first public-use field.
int Gemeinbedarf_Flag(int gemeinbedarfFeld1);
// Whether the standard land value differs from the relative land value by
// more than 25% (the ratio outside 0.75 to 1.25).
bool RelBodenwert_Weicht_Ab(long double richtwert, long double relativ);

} // namespace qz::vertragsregeln
