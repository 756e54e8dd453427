/*
 * Evaluates the formula with TMathParser and records each name the parser asks a value for.
 */
#include "statistics/tformelvariablenliste.h"

#include "statistics/tmathparser.h"

void TFormelVariablenliste::Variablen_Ermitteln(const QString &formel, QStringList &liste)
{
    liste.clear();
    TMathParser parser;
    parser.OnGetVar = [&liste](QObject *, const QString &name, long double &wert, bool &gefunden) {
        if (!liste.contains(name, Qt::CaseInsensitive))
            liste << name;
        wert = 1;
        // A name left unfound would count as a syntax error and end the parse.
        gefunden = true;
    };
    parser.SetParseString(formel);
    parser.Parse();
}
