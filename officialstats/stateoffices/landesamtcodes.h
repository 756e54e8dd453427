#pragma once

// The field notation of the state-office records and the code rules that
// need no database: the kind of plot, the kind of building area, the
// periods of a run and the small text routines of the workbook.

#include <QDate>
#include <QString>

#include <optional>

struct Landesamtvertrag;

namespace qz::officialstats::landesamt {

enum class Land { Sachsen, MV, Thueringen, Bayern, Saarland };

// The text right-aligned in n characters: cut to its first n characters,
// blanks in front of a shorter one.
QString Text(const QString &text, int n);
// The whole number with at least n digits, leading zeros.
QString Ziffern(qint64 zahl, int n);
// As Ziffern, then only its first n characters.
QString Ziffern_gekappt(qint64 zahl, int n);
// Every blank turned into "0".
QString Nullen(QString satz);

// "4", "5", "2", "3" (Thuringia "1" for a farm), "1"; none when the kind
// cannot be determined.
std::optional<QString> Art_des_Grundstuecks(const Landesamtvertrag &v, Land land);
// "1" to "6"; none when the kind cannot be determined. Bavaria's rule for
// "5" asks for N 1, 2, 8 or 9 with a type other than 11 and 14, the others'
// for N 1, 2, 8 or 9 of ART 1 with type 13.
std::optional<QString> Art_des_Baugebiets(const Landesamtvertrag &v, Land land);

// The period of a building-land run (Saarland: agricultural land too); a
// quarter outside 1 to 4 raises "Ungültige Angabe für Quartal.". Bavaria
// counts deliveries 1 to 5 from 1 January, the fifth the whole year.
void Ermittle_Zeitraum_Quartal(Land land, int jahr, int quartal, QDate &von, QDate &bis);
// 1 January to 31 December.
void Ermittle_Zeitraum_Jahr(int jahr, QDate &von, QDate &bis);

// Its first "-" turned into "0".
QString Ersetze_Bindestrich(QString text);
// "0" for a text that is empty after trimming.
QString Leer_zu_Null(const QString &text);
// The trimmed text, "0" for an empty one.
QString Leer_durch_Null(const QString &text);

// Halves to the even neighbour.
qint64 Ganzzahl(double wert);

} // namespace qz::officialstats::landesamt
