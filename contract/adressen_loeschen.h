#pragma once

#include <QList>

#include <functional>

namespace qz {
struct Dienste;
}

namespace qz::contract {

// What "Adressen löschen" did: the contracts whose parties were removed, the
// parties removed, and the contracts left alone because another
// workstation holds them.
struct Adressen_Loeschen_Ergebnis {
    int Vertraege = 0;
    int Parteien = 0;
    QList<int> Uebersprungen;
    bool Abgebrochen = false;
};

// Removes the parties of the given contracts, each contract in a
// transaction of its own that is committed at once (an abort keeps what was
// done). Needs the right to delete contracts; without it the message and
// nothing else. Weiter is asked before each contract with the number done
// so far; false aborts. Ends with a message of what was deleted.
Adressen_Loeschen_Ergebnis Adressen_Loeschen(qz::Dienste &dm, const QList<int> &Vertrags_IDs,
                                             const std::function<bool(int Erledigt)> &Weiter = {});

} // namespace qz::contract
