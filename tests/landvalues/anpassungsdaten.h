/*
 * Seeds, on the contract test database, a derivation profile (900) and its group (901) with the
 * rows that adjustment tests start from. The constructor writes the group, zone "A", its step-2
 * definitions, settings and key-date factors; zonen_mit_verkaeufen() then builds on derivation row
 * 10 and group 901, so it depends on what the constructor wrote. It also replaces the
 * constructor's settings by two of its own. Rows carry fixed IDs that tie the tables together, so
 * a test adding rows must pick other IDs.
 */
#pragma once

// A derivation group on a test database with the settings, zones, sales and
// previous values that step 3 adjusts.

#include "core/tdm_datenbanken.h"
#include "landvalues/ableitung/tdm_bodenrichtwertableitung.h"
#include "tests/support/vertragsdatenbank.h"

namespace qz::test {

class Anpassungsdaten : public VertragsDatenbankTest
{
protected:
    Anpassungsdaten()
        : dm(arbeitsplatz())
        , modul(*dm)
    {
        exec(QStringLiteral("INSERT INTO SUCHPROFILE (ID, BEZEICHNUNG, ART) VALUES (900, 'Ableitung', 126)"));
        exec(QStringLiteral("INSERT INTO SUCHPROFILE (ID, BEZEICHNUNG, ART, ID_SUCHPROFILE, ART_FUNKTION) "
                            "VALUES (901, 'Gruppe', 2126, 900, 0)"));
        exec(QStringLiteral("INSERT INTO BRWABLEITUNG (ID, ID_SUCHPROFILE, BRW_ZONE) VALUES (10, 901, 'A')"));
        exec(QStringLiteral("INSERT INTO BRWABLEITUNGSCHRITT2 (ID, ID_BRWABLEITUNG, ART, BRW_NEU) "
                            "VALUES (1, 10, 7, '1,0')"));
        exec(QStringLiteral("INSERT INTO BRWABLEITUNGSCHRITT2 (ID, ID_BRWABLEITUNG, ART) VALUES (2, 10, 3)"));
        einstellung("7, 1, 9, 'Q', 'G', NULL, 2.5");
        einstellung("1, 1, 6, NULL, NULL, NULL, NULL");
        einstellung("31, 0, 1, NULL, NULL, NULL, NULL");
        // Emptied first, so that the three rows below are the whole table. Their key order runs
        // against their dates (ID 1 is 2008, ID 2 is 2006), and ID 3 names no date.
        exec(QStringLiteral("DELETE FROM N_BW_ANP_STICHTAG"));
        exec(QStringLiteral("INSERT INTO N_BW_ANP_STICHTAG (ID, STICHTAGDATUM, STICHTAGFAKTOR) "
                            "VALUES (1, '2008-01-01', 1.2)"));
        exec(QStringLiteral("INSERT INTO N_BW_ANP_STICHTAG (ID, STICHTAGDATUM, STICHTAGFAKTOR) "
                            "VALUES (2, '2006-01-01', 1.0)"));
        exec(QStringLiteral("INSERT INTO N_BW_ANP_STICHTAG (ID, STICHTAGFAKTOR) VALUES (3, 5)"));
    }

    // a setting of group 901: ART, AUSWAHL, ART_BERECHNUNG, QUELLE, GRUPPE,
    // FAKTOR, PROZENT
    void einstellung(const char *werte)
    {
        // The text goes into the statement as it stands: it must hold seven SQL literals in the
        // order above, with quotes round strings, NULL spelled out and a decimal point, as in 2.5.
        exec(QStringLiteral("INSERT INTO BRWABLEITUNGANPASSUNGEN (ID_SUCHPROFILE, ART, AUSWAHL, ART_BERECHNUNG, "
                            "QUELLE, GRUPPE, FAKTOR, PROZENT) VALUES (901, %1)")
                 .arg(QString::fromLatin1(werte)));
    }

    // Zones "A" (a sale, a previous value in the window), "B" (a sale, a
    // definition whose depth lookup fails for a failing coefficient of 99,
    // an earlier row) and "C" (no zone profile); the group's key date
    // 15.06.2010.
    void zonen_mit_verkaeufen()
    {
        exec(QStringLiteral("DELETE FROM BRWABLEITUNGANPASSUNGEN"));
        einstellung("1, 1, 3, NULL, NULL, NULL, 2");
        einstellung("4, 1, 1, 'Q', 'G', NULL, NULL");
        exec(QStringLiteral("INSERT INTO BRWABLEITUNG (ID, ID_SUCHPROFILE, BRW_ZONE) VALUES (11, 901, 'B')"));
        exec(QStringLiteral("INSERT INTO BRWABLEITUNG (ID, ID_SUCHPROFILE, BRW_ZONE) VALUES (12, 901, 'C')"));
        exec(QStringLiteral(
            "INSERT INTO BRWABLEITUNGSCHRITT2 (ID, ID_BRWABLEITUNG, ART, BRW_NEU) VALUES (3, 10, 4, '60')"));
        exec(QStringLiteral(
            "INSERT INTO BRWABLEITUNGSCHRITT2 (ID, ID_BRWABLEITUNG, ART, BRW_NEU) VALUES (4, 11, 4, '99')"));
        // zone profiles; "C" has none and is skipped
        exec(QStringLiteral(
            "INSERT INTO SUCHPROFILE (ID, BEZEICHNUNG, ART, ID_SUCHPROFILE) VALUES (911, 'A', 2626, 901)"));
        // Differs from zone 'B' in case and has blanks around it, so the two match only if both
        // are ignored.
        exec(QStringLiteral(
            "INSERT INTO SUCHPROFILE (ID, BEZEICHNUNG, ART, ID_SUCHPROFILE) VALUES (912, ' b ', 2626, 901)"));
        for (int id : {1, 2}) {
            exec(QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_NR_STR, REG_JAHR, ART, VERTRAGSDATUM) "
                                "VALUES (%1, %1, '%1', 2011, 1, '2007-06-15')")
                     .arg(id));
            // Both land rows name zone 'A'; sale 2 belongs to "B" solely through the search result
            // below, since 910 + 2 gives profile 912.
            exec(QStringLiteral(
                     "INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, BRW_ZONE, GRDST_TIEFE, KAUFPREIS_BEREINIGT_QM) "
                     "VALUES (%1, 'A', 40, 100)")
                     .arg(id));
            exec(QStringLiteral("INSERT INTO SUCHERGEBNIS (ID, ID_SUCHPROFILE, ID_VERTRAGSDATEN, AUSWAHL) "
                                "VALUES (%1, %2, %1, 1)")
                     .arg(id)
                     .arg(910 + id));
        }
        // One value two years before the group's key date and one on that date itself. STICHTAG
        // holds a day number, hence Tageszahl and no quotes.
        for (const QDate &d : {QDate(2008, 6, 15), QDate(2010, 6, 15)})
            exec(QStringLiteral("INSERT INTO N_BODENRICHTWERTE (ZONE, STICHTAG, WERT) VALUES ('A', %1, 200)")
                     .arg(brw::Tageszahl(d)));
        exec(QStringLiteral("INSERT INTO BRWABLEITUNGANPVERTRAG (ID_BRWABLEITUNG, ID_VERTRAGSDATEN, WERT_NEU) "
                            "VALUES (11, 2, 5)"));
        exec(QStringLiteral("UPDATE SUCHPROFILE SET BODENPREISINDEX_DATUM='2010-06-15' WHERE ID=901"));
    }

    // Must stay declared before modul, whose constructor receives *dm; destruction runs the other
    // way round.
    std::unique_ptr<TDM_Datenbanken> dm;
    brw::TDM_Bodenrichtwertableitung modul;
};

} // namespace qz::test
