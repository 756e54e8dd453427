#pragma once

// A workstation with a new contract, a building with its NHK 2000 record
// and a small seeded NHK 2000 catalogue: a house kind of six building parts
// (the second a combination), a kind of fourteen, a kind without a table,
// and the apartment-building kinds of both condominium models.

#include "core/tdm_defaultvalues.h"
#include "tests/standards/teileigentumtest.h"

#include <gtest/gtest.h>

namespace qz::test {

inline constexpr int kHaus2000 = 100;
inline constexpr int kGross2000 = 200;
inline constexpr int kOhneTabelle2000 = 150;
inline constexpr int kMfh2000 = 300;
inline constexpr int kKopfhaus2000 = 301;

class NHK2000StandardTest : public TeileigentumTest
{
protected:
    // Building part n of kind k has the ID 100·k + n and the share 10 + n.
    void katalog() override
    {
        QStringList s {
            "INSERT INTO N_NHK2000_NUTZUNGSGRUPPE (ID, BEZ, ART) VALUES (1, 'Ein- und Zweifamilienhäuser', 0)",
            "INSERT INTO N_NHK2000_NUTZUNGSGRUPPE (ID, BEZ, ART) VALUES (2, 'Mehrfamilien-Wohnhäuser (MFH)', 0)",
            "INSERT INTO N_NHK2000_NUTZUNGSGRUPPE (ID, BEZ, ART) VALUES (3, 'Mehrfamilien - Wohnhäuser', 0)",
            "INSERT INTO N_NHK2000_NUTZUNGSGRUPPE (ID, BEZ, ART) VALUES (10001, 'Mehrfamilien - Wohnhäuser', 1)",
            "INSERT INTO N_NHK2000_GEBAEUDEART (ID, BEZ, ID_NUTZUNGSGRUPPE) VALUES (100, 'Freistehendes EFH', 1)",
            "INSERT INTO N_NHK2000_GEBAEUDEART (ID, BEZ, ID_NUTZUNGSGRUPPE) VALUES (150, 'Reihenhaus', 1)",
            "INSERT INTO N_NHK2000_GEBAEUDEART (ID, BEZ, ID_NUTZUNGSGRUPPE) VALUES (200, 'Großbau', 1)",
            "INSERT INTO N_NHK2000_GEBAEUDEART (ID, BEZ, ID_NUTZUNGSGRUPPE) VALUES (300, 'MFH - zweigeschossig', 2)",
            "INSERT INTO N_NHK2000_GEBAEUDEART (ID, BEZ, ID_NUTZUNGSGRUPPE) VALUES (299, 'Kopfhaus', 3)",
            "INSERT INTO N_NHK2000_GEBAEUDEART (ID, BEZ, ID_NUTZUNGSGRUPPE) VALUES (301, 'Kopfhaus', 10001)",
        };
        const char *stufen[] = {"luxus", "stark gehoben", "gehoben", "mittel", "einfach"};
        for (int id = 1; id <= 5; ++id)
            s << QStringLiteral("INSERT INTO N_NHK2000_STANDARD (ID, BEZ) VALUES (%1, '%2')")
                     .arg(id)
                     .arg(stufen[id - 1]);
        const std::pair<int, int> arten[] = {
            {kHaus2000, 6}, {kGross2000, 14}, {kMfh2000, 3}, {299, 2}, {kKopfhaus2000, 2}};
        int text = 1;
        for (const auto &[art, teile] : arten)
            for (int n = 1; n <= teile; ++n) {
                s << QStringLiteral("INSERT INTO N_NHK2000_AUSSTATTUNGEN (ID, ID_GEBAEUDEART, AUSSTD_NR, BEZ1, BEZ2, "
                                    "BEZ3, BEZ4, BEZ5, KOMBINATION, PROZENT) VALUES (%1, %2, %3, 'Teil %3', 'b', 'c', "
                                    "'d', 'e', %4, %5)")
                         .arg(art * 100 + n)
                         .arg(art)
                         .arg(n)
                         .arg(art == kHaus2000 && n == 2 ? 1 : 0)
                         .arg(10 + n);
                for (int standard = 1; standard <= 5; ++standard)
                    s << QStringLiteral("INSERT INTO N_NHK2000_STD_TEXTE (ID, ID_GEBAEUDEART, ID_STANDARD, AUSSTD_NR, "
                                        "TEXT) VALUES (%1, %2, %3, %4, 'Teil %4 Stufe %3')")
                             .arg(text++)
                             .arg(art)
                             .arg(standard)
                             .arg(n);
            }
        exec(s);
    }

    // A new contract with a building and its NHK 2000 record of kind `art`.
    TDM_NHK2000 &vertragMitGebaeude(int art = kHaus2000)
    {
        oeffnen();
        offen = true;
        const int id = neuesGebaeude();
        EXPECT_TRUE(nhk2000->Open_NHK2000(0, id, false));
        nhk2000->Gebaeudeart_ID = art;
        return *nhk2000;
    }

    // The condominium record of the open contract (a new contract first).
    data::DataSet &te(const QVariant &basistabelle = QVariant())
    {
        if (!offen) {
            oeffnen();
            offen = true;
        }
        data::DataSet &t = teileigentumssatz();
        setze(t, {{"BASISTABELLE", basistabelle}});
        return t;
    }

    void vorgabeModell(int basistabelle)
    {
        TDM_DefaultValues v(dm->SQLConnectionQuendra);
        v.Oeffnen();
        v.Schreibe_Vorgabewert_Integer(QStringLiteral("TEILEIGENTUM"), QStringLiteral("BASISTABELLE"), basistabelle);
        v.Schliessen();
    }

    int vorgabeModell()
    {
        TDM_DefaultValues v(dm->SQLConnectionQuendra);
        v.Oeffnen();
        const int b = v.Lese_Vorgabewert_Integer(QStringLiteral("TEILEIGENTUM"), QStringLiteral("BASISTABELLE"), -1);
        v.Schliessen();
        return b;
    }

    bool offen = false;
};

} // namespace qz::test
