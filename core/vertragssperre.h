#pragma once

// The statements the central data module runs at every opening, change and
// saving of a contract (the lock, and the sums the price logic reads),
// prepared once per module.

#include "core/tdm_datenbanken.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <QString>

#include <memory>

struct TDM_Datenbanken::Sperranweisungen {
    explicit Sperranweisungen(TDM_Datenbanken &dm);

    // in the edit transaction: the dummy update that holds the row lock, the
    // holder's name as the other workstations read it, and both at once (the
    // name and whether the holder's row exists, read under the lock taken)
    qz::fb::Statement zeile;
    qz::fb::Statement halter;
    qz::fb::Statement zeileMitHalter;
    // in the holder transaction: the holder's empty row, and the name
    qz::fb::Statement halterAnlegen;
    qz::fb::Statement halterNennen;
    // Vertrag_Locked's probe: the dummy update in a transaction that never
    // waits and is rolled back
    std::unique_ptr<qz::fb::Transaction> probe;
    qz::fb::Statement probeZeile;
};
