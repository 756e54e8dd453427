#pragma once

// A workstation with a new contract, a building of NHK 2010 and a small
// seeded catalogue of the equipment-standard form: one usage group with the
// condominium kind 4 and a house kind of three building-part rows each, a
// description in every cell, and the published figures of type 4.1 as the
// condominium's cost values.

#include "standards/nhk2010_standardform.h"
#include "tests/standards/teileigentumtest.h"

#include <gtest/gtest.h>

namespace qz::test {

inline constexpr int kEfh = 11;

class StandardformTest : public TeileigentumTest
{
protected:
    // One usage group with the condominium kind 4 and a house kind, three
    // building-part rows each with a description in every cell, and the
    // published figures of type 4.1 as the condominium's cost values.
    void katalog() override
    {
        QStringList s {
            "INSERT INTO N_NHK2010_NUTZUNGSGRUPPE (ID, BEZ, GEBAEUDEART, SORT_ORDER) VALUES (1, 'Wohnhäuser', 1, 1)",
            "INSERT INTO N_NHK2010_GEBAEUDEART (ID, ID_NUTZUNGSGRUPPE, BEZ) VALUES (4, 1, 'Wohnungseigentum')",
            "INSERT INTO N_NHK2010_GEBAEUDEART (ID, ID_NUTZUNGSGRUPPE, BEZ, LOGO_WAEGUNG) VALUES (11, 1, "
            "'Einfamilienhaus', 1)",
            "INSERT INTO N_NHK2010_GEBAEUDEART (ID, ID_NUTZUNGSGRUPPE, BEZ) VALUES (40, 1, 'Mehrfamilienhäuser mit bis "
            "zu 6 WE')",
            "INSERT INTO N_NHK2010_GEBAEUDETYP_BEZ (ID, BEZ) VALUES (90, 'Bauwerk')",
            "INSERT INTO N_NHK2010_GEBAEUDETYP (ID, ID_GEBAEUDEART, ID_N_TYP_BEZ) VALUES (91, 40, 90)",
            "INSERT INTO N_NHK2010_LISTE (ID, ID_GEBAEUDETYP, ID_STANDARD, NHK_WERT) VALUES (1, 91, 3, 825)",
            "INSERT INTO N_NHK2010_LISTE (ID, ID_GEBAEUDETYP, ID_STANDARD, NHK_WERT) VALUES (2, 91, 4, 985)",
            "INSERT INTO N_NHK2010_LISTE (ID, ID_GEBAEUDETYP, ID_STANDARD, NHK_WERT) VALUES (3, 91, 5, 1190)",
        };
        for (int k = 1; k <= 5; ++k)
            s << QStringLiteral("INSERT INTO N_NHK2010_STANDARD (ID, BEZ, FAKTOR, BEZ_NR) VALUES (%1, '%1,0', %1, %1)")
                     .arg(k);
        const std::pair<const char *, int> teile[] = {{"Außenwände", 23}, {"Dach", 15}, {"Fenster und Außentüren", 11}};
        int text = 1;
        for (int art : {4, kEfh})
            for (int r = 1; r <= 3; ++r) {
                s << QStringLiteral("INSERT INTO N_NHK2010_AUSSTATTUNGEN (ID, ID_NUTZUNGSGRUPPE, AUSSTD_NR, BEZ1, "
                                    "KOMBINATION, PROZENT) VALUES (%1, %2, %3, '%4', 0, %5)")
                         .arg(art * 10 + r)
                         .arg(art)
                         .arg(r)
                         .arg(QString::fromUtf8(teile[r - 1].first))
                         .arg(teile[r - 1].second);
                for (int k = 1; k <= 5; ++k)
                    s << QStringLiteral("INSERT INTO N_NHK2010_STD_TEXTE (ID, ID_NUTZUNGSGRUPPE, AUSSTD_NR, "
                                        "ID_STANDARD, TEXT) VALUES (%1, %2, %3, %4, 'Stufe %4 von Teil %3')")
                             .arg(text++)
                             .arg(art)
                             .arg(r)
                             .arg(k);
            }
        for (const QString &z : s)
            exec(z);
    }

    // A new contract with a building of NHK 2010 and its record open.
    TDM_NHK2010 &vertragMitGebaeude()
    {
        oeffnen();
        const int id = neuesGebaeude({{"NHK_BERART", 2}, {"NHK_BASISTABELLE", 3}, {"NHK_BASISJAHR", 2010}});
        TDM_NHK2010 &nhk = *DM_NHK2010();
        if (!nhk.IBQuery_NHK_2010().isActive() || nhk.ID_Gebaeude != id) {
            EXPECT_TRUE(nhk.Open_NHK2010(3, id, true));
        }
        nhk.ID_Gebaeudeart = kEfh;
        return nhk;
    }

    data::DataSet &te() { return teileigentumssatz(); }

    // Ticks a cell with its share (the remainder rule gives 1,0 in an empty row).
    static void ankreuzen(standards::TStandardraster &r, int zeile, int stufe) { r.Zelle_Umschalten(zeile, stufe); }
};

} // namespace qz::test
