#pragma once

#include <QString>

#include <optional>

class TModulspezifische_Einstellungen;

// The start and end colour of the class gradient as the module settings
// keep them ("Klassen-StartColor", "Klassen-EndColor" in "Datenanalyse"):
// the text of a colour, a colour name such as "clRed" or "$" and eight
// hexadecimal digits (0x00BBGGRR).
namespace qz::statistics {

struct Klassenfarben {
    qint32 Start = 0x00C2FAFF;
    qint32 Ende = 0x002C489E;
};

// The colour of a text; nothing for a text that names none.
std::optional<qint32> Farbe_Aus_Text(const QString &text);
// The name of a named colour, otherwise "$" and eight hexadecimal digits.
QString Farbe_Als_Text(qint32 farbe);

// A stored text that names no colour reads as the default.
Klassenfarben Klassenfarben_Lesen(const TModulspezifische_Einstellungen &modul);
// The colours of the running program's module settings (the defaults
// without any).
Klassenfarben Klassenfarben_Lesen();
void Klassenfarben_Schreiben(TModulspezifische_Einstellungen &modul, const Klassenfarben &farben);

} // namespace qz::statistics
