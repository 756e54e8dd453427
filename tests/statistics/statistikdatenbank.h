#pragma once

// A fresh main database with a field catalogue of two tables (the
// contract with its price, the land register with its sheet), 200
// contracts priced 100 * ID (contract 2 with three land-register rows) and
// two general profiles; the central data module with a session.

#include "core/tdm_datenbanken.h"
#include "statistics/tstatistikmodulberechnungspalten.h"
#include "tests/support/vertragsdatenbank.h"

#include <gtest/gtest.h>

namespace qz::test {

class StatistikDatenbankTest : public VertragsDatenbankTest
{
protected:
    void SetUp() override
    {
        exec(QStringList {
            "INSERT INTO N_FELDAUSWAHL_TABELLEN (ID, ID_N_FELDAUSWAHL_TABELLEN, TABELLE, TABELLE_AS, TABLE_PREFIX, "
            "JOIN_ANWEISUNG, ORDER_ANWEISUNG, EIGENE_ID, PFLICHTTABELLE, RELATION) VALUES (1, NULL, 'VERTRAGSDATEN', "
            "'VERTRAGSDATEN', 'VD_', 'vertragsdaten', 'vertragsdaten.id', 1, 1, 0)",
            "INSERT INTO N_FELDAUSWAHL_TABELLEN (ID, ID_N_FELDAUSWAHL_TABELLEN, TABELLE, TABELLE_AS, TABLE_PREFIX, "
            "JOIN_ANWEISUNG, ORDER_ANWEISUNG, EIGENE_ID, PFLICHTTABELLE, RELATION) VALUES (2, 1, 'GRUNDBUCH', "
            "'GRUNDBUCH', 'GB_', 'left outer join grundbuch on grundbuch.id_vertragsdaten=vertragsdaten.id', "
            "'grundbuch.id', 1, 0, 1)",
            "INSERT INTO N_FELDAUSWAHL_MASKE (ID, BEZEICHNUNG, SORT_ORDER, ID_N_FELDAUSWAHL_MASKE, AKTIV) VALUES (1, "
            "'Vertrag', 1, NULL, 1)",
            "INSERT INTO N_FELDAUSWAHL_FELD (ID, BEZEICHNUNG, SORT_ORDER, ART, FELDNAME, ID_N_FELDAUSWAHL_MASKE, "
            "ID_N_FELDAUSWAHL_TABELLEN, AKTIV) VALUES (10, 'Kaufpreis', 1, 1, 'KAUFPREIS', 1, 1, 1)",
            "INSERT INTO N_FELDAUSWAHL_FELD (ID, BEZEICHNUNG, SORT_ORDER, ART, FELDNAME, ID_N_FELDAUSWAHL_MASKE, "
            "ID_N_FELDAUSWAHL_TABELLEN, AKTIV) VALUES (20, 'Blatt', 2, 4, 'GRUNDBUCHBLATT', 1, 2, 1)",
            "INSERT INTO PROFILE (ID, ART, BEZEICHNUNG, QZ_STANDARD) VALUES (1, 2, 'Auswertung', 0)",
            "INSERT INTO PROFILE (ID, ART, BEZEICHNUNG, QZ_STANDARD) VALUES (2, 2, 'Groß', 0)",
        });
        // contracts 1..n with prices 100 * ID; contract 2 has three land register rows
        exec(
            QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 200) DO BEGIN "
                           "INSERT INTO VERTRAGSDATEN (ID, REG_NR_STR, REG_NR, REG_JAHR, VIEW_TEILMARKT, "
                           "VIEW_OBJEKTART, KAUFPREIS) VALUES (:I, :I, :I, 2020, 1, 1, 100 * :I); I = I + 1; END END"));
        for (int g = 1; g <= 3; ++g)
            exec(QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN, GRUNDBUCHBLATT) VALUES (%1, 2, 'B%1')")
                     .arg(g));
        dm = arbeitsplatz();
        dm->Session_ID = dm->Get_Session_ID();
    }

    std::unique_ptr<TDM_Datenbanken> dm;
    TStatistikmodulBerechnungspalten matrix;
};

} // namespace qz::test
