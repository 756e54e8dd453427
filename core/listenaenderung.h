#pragma once

#include <QString>

#include <functional>

namespace qz {

// Word that the rows of a lookup list were written (the editor of an
// extendable selection field saved them), so that the copies other parts
// of the program hold of that list are read again without a restart.
class Listenaenderung
{
public:
    using Beobachter = std::function<void(const QString &Tabelle)>;
    // Returns the number to sign off with.
    static int Anmelden(Beobachter B);
    static void Abmelden(int Nummer);
    // Tells every observer; an observer's failure does not stop the others
    // nor the caller (the rows are written already).
    static void Melden(const QString &Tabelle);
};

} // namespace qz
