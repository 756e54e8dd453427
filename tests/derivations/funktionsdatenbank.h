/*
 * Writes extra rows into the inherited test database and then opens one of two groupings on them.
 * SetUp runs the base fixture, closes the grouping that is in the way, executes all statements and
 * only then builds the derivation and moves to group 401. A test that needs the
 * capitalisation-rate group calls lzOeffnen itself. Both openers work on the same inherited
 * profile, and protokoll reads back the log a calculation stored.
 */
#pragma once

// A Sachwertfaktor derivation 400 with its group 401 over the four contracts
// of the derivation tests, whose factors follow k = 0.8 * vSW^-0.1 exactly,
// and the capitalisation-rate group 301 of the mean tests with distinct
// remaining useful lives.

#include "derivations/sachwertfaktorableitung.h"
#include "derivations/zinssatzfunktion.h"
#include "search/profiles/suchprofilgruppierung.h"
#include "tests/derivations/zinssatzdatenbank.h"

#include <cmath>

namespace qz::test {

class FunktionsableitungTest : public ZinssatzmittelTest
{
protected:
    // Values before division by 1e6, so the factors run from 0.8 * 0.15^-0.1 = 0.967 down to 0.8 *
    // 2.3^-0.1 = 0.736. Entry i of both arrays belongs to contract v[i].
    static constexpr double kSW[4] = {150000, 420000, 780000, 2300000};
    static constexpr double kBW[4] = {100, 120, 150, 171};

    void SetUp() override
    {
        ZinssatzmittelTest::SetUp();
        profile->Liegenschaftszinsgruppierung_Schliessen();
        QStringList sql = {
            QStringLiteral("INSERT INTO SUCHPROFILE (ID, ART, BEZEICHNUNG) VALUES (400, 2121, 'Sachwert')"),
            QStringLiteral("INSERT INTO SUCHPROFILE (ID, ART, ID_SUCHPROFILE, BEZEICHNUNG, DIAGRAMM_DARSTELLUNG) "
                           "VALUES (401, 2621, 400, 'Gruppe', 1)"),
        };
        // The factor keeps 17 significant digits so that it reads back as the same double and the
        // fit stays exact. The remaining lives become 20, 35, 50 and 65, and the hits take the IDs
        // 600 to 603.
        for (int i = 0; i < 4; ++i)
            sql << QStringLiteral("UPDATE SACHWERT SET ZWSUMME1=%1, MARKTANPASSUNGSFAKTOR=%2 WHERE ID_VERTRAGSDATEN=%3")
                       .arg(kSW[i], 0, 'f', 2)
                       .arg(0.8 * std::pow(kSW[i] / 1e6, -0.1), 0, 'g', 17)
                       .arg(v[i])
                << QStringLiteral("UPDATE UNBEBAURLAND SET BRW_WERT=%1 WHERE ID_VERTRAGSDATEN=%2").arg(kBW[i]).arg(v[i])
                << QStringLiteral("UPDATE GEBAEUDE SET RND=%1 WHERE ID_VERTRAGSDATEN=%2").arg(20 + 15 * i).arg(v[i])
                << QStringLiteral("INSERT INTO SUCHERGEBNIS (ID, ID_SUCHPROFILE, ID_VERTRAGSDATEN, AUSWAHL) "
                                  "VALUES (%1, 401, %2, 1)")
                       .arg(600 + i)
                       .arg(v[i]);
        exec(sql);
        sw = std::make_unique<derivations::Sachwertfaktor_Ableitung>(dm->IBDatabase_Quendra, *profile);
        swOeffnen();
    }
    void swOeffnen()
    {
        ASSERT_TRUE(profile->Marktanpassungsgruppierung_Oeffnen(400, 2121, 2621));
        profile->Marktanpassung.Gruppen().next();
        ASSERT_EQ(profile->Marktanpassung.Gruppen().fieldByName(QStringLiteral("ID")).asInteger(), 401);
    }
    void lzOeffnen()
    {
        ASSERT_TRUE(profile->Liegenschaftszinsgruppierung_Oeffnen(300, 2124, 1, 2624));
        profile->Liegenschaftszins.Gruppen().next();
    }
    QString protokoll(int gruppe)
    {
        return scalar(QStringLiteral("SELECT M.TEXT FROM MEMOFELDER M JOIN SUCHPROFILE S ON "
                                     "S.BERECHNUNGSPROTOKOLL=M.ID WHERE S.ID=%1")
                          .arg(gruppe))
            .toString();
    }

    std::unique_ptr<derivations::Sachwertfaktor_Ableitung> sw;
};

} // namespace qz::test
