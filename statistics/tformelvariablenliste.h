#pragma once

#include <QString>
#include <QStringList>

// The variables of a formula of the formula language: each name once (the
// first spelling), in the order of its first appearance. A syntax error
// ends the collection with the names read so far.
class TFormelVariablenliste
{
public:
    static void Variablen_Ermitteln(const QString &formel, QStringList &liste);
};
