#pragma once

// A mean capitalisation rate derivation 300 with its group 301 over the four
// contracts of the derivation tests, each with a main building and a rate.

#include "search/profiles/suchprofilgruppierung.h"
#include "tests/derivations/ableitungsdatenbank.h"

namespace qz::test {

class ZinssatzmittelTest : public AbleitungTest
{
protected:
    // Derivation 300 (kind 2124) with its group 301; the four contracts in
    // group 301 with the rates 4, 5, 6 (active) and 9 (inactive), each with
    // a main building; the first with an NHK 2000 year of construction.
    void SetUp() override
    {
        AbleitungTest::SetUp();
        g().Close_Gruppierung();
        const double zins[] = {4.0, 5.0, 6.0, 9.0};
        QStringList sql = {
            QStringLiteral("INSERT INTO SUCHPROFILE (ID, ART, BEZEICHNUNG) VALUES (300, 2124, 'Zins')"),
            QStringLiteral("INSERT INTO SUCHPROFILE (ID, ART, ID_SUCHPROFILE, BEZEICHNUNG, DIAGRAMM_DARSTELLUNG) "
                           "VALUES (301, 2624, 300, 'Gruppe', 1)"),
        };
        for (int i = 0; i < 4; ++i) {
            sql << QStringLiteral("INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, HAUPTGEBAEUDE, BAUJAHR, RND) "
                                  "VALUES (%1, %2, 1, 1970, 40)")
                       .arg(9001 + i)
                       .arg(v[i])
                << QStringLiteral("UPDATE OR INSERT INTO SACHWERT (ID_VERTRAGSDATEN, LIEGENSCHAFTSZINS, "
                                  "MIETE_ORT_JAHR) VALUES (%1, %2, 12000) MATCHING (ID_VERTRAGSDATEN)")
                       .arg(v[i])
                       .arg(zins[i])
                << QStringLiteral("INSERT INTO SUCHERGEBNIS (ID, ID_SUCHPROFILE, ID_VERTRAGSDATEN, AUSWAHL) "
                                  "VALUES (%1, 301, %2, %3)")
                       .arg(500 + i)
                       .arg(v[i])
                       .arg(i < 3 ? 1 : 0);
        }
        sql << QStringLiteral("INSERT INTO NHK_2000 (ID, ID_GEBAEUDE, BAUJAHR) VALUES (9001, 9001, 1985)");
        exec(sql);
        oeffnen();
    }
    void oeffnen()
    {
        ASSERT_TRUE(profile->Liegenschaftszinsgruppierung_Oeffnen(300, 2124, 2, 2624));
        profile->Liegenschaftszins.Gruppen().next();
        ASSERT_FALSE(profile->Ist_Liegenschaftszins_Hauptgruppe());
    }
    search::Suchprofilgruppierung &lz() { return profile->Liegenschaftszins; }
};

} // namespace qz::test
