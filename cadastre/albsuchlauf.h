#pragma once

#include <QString>

#include <functional>

class TALBAnweisung;
class TDM_ALB_ODBC;
struct TALBUebernahme;

// What the two ALB searches share: their messages, their separator line,
// opening the search statement and the preview pass.
namespace qz::cadastre {

// 67 dashes, each followed by a blank but the last.
QString ALB_Trennlinie();
// An information box with OK.
void ALB_Hinweis(const QString &Text);
// Connects when needed and opens the statement; false after the message
// "Tabelle läßt sich mit den angegebenen Parametern nicht öffnen." (with
// the error in brackets when Mit_Fehler).
bool ALB_Oeffnen(TDM_ALB_ODBC &Modul, TALBAnweisung &Anweisung, bool Mit_Fehler);
// The preview: for each row its parameters (false: the pass ends), the
// statement opened and "<text>: wurde gefunden" or "…: wurde nicht
// gefunden" in the protocol; the separator line at the end.
void ALB_Vorschau(TDM_ALB_ODBC &Modul, TALBAnweisung &Anweisung, int Zeilen,
                  const std::function<bool(int)> &Setze_Parameter, const std::function<QString(int)> &Text,
                  TALBUebernahme &Lauf);

// The import: for each row its parameters (false: the pass ends), the
// statement opened (with its error in brackets), "<text>: wurde nicht
// gefunden" (and the result no longer OK) or the row's data taken over;
// the separator line at the end.
void ALB_Import(TDM_ALB_ODBC &Modul, TALBAnweisung &Anweisung, int Zeilen,
                const std::function<bool(int)> &Setze_Parameter, const std::function<QString(int)> &Text,
                const std::function<void(int)> &Uebernehmen, TALBUebernahme &Lauf);

} // namespace qz::cadastre
