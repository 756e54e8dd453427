/*
 * Feeds lists of command-line parameters to TKommandozeile::Lese and checks the public fields it
 * leaves behind. The tests cover how switches are recognised, how the values after the colon are
 * kept, which switches depend on \MDB_IMPORT, and what happens to a number that cannot be
 * converted. Most go through lies, which parses one list into a new object; the error test calls
 * Lese itself inside its try block.
 */
#include "core/qzexception.h"
#include "shell/kommandozeile.h"

#include <gtest/gtest.h>

namespace {

TKommandozeile lies(const QStringList &p)
{
    // A new object per call starts from the defaults, so a flag seen afterwards comes from this
    // list and not from an earlier one.
    TKommandozeile k;
    k.Lese(p);
    return k;
}

TEST(Kommandozeile, FlagsMatchByPrefixInAnyCase)
{
    struct Fall {
        const char *parameter;
        // A pointer to member lets one loop check a different flag per row, read below through
        // k.*f.feld.
        bool TKommandozeile::*feld;
    };
    // The trailing "jetzt" shows that text after the switch name is tolerated, and the lower-case
    // rows that case is ignored. Two different switches lead to GIS_Riwa_Aktiv.
    const Fall faelle[] = {
        {"\\show_sql", &TKommandozeile::SQL_Anzeigen},
        {"\\ENABLE_LOGGINGjetzt", &TKommandozeile::Logging_Aktiv},
        {"\\Unix", &TKommandozeile::Unix_Pfade},
        {"\\FAST_IMPORT", &TKommandozeile::Schnellimport},
        {"\\GIS_RIWA", &TKommandozeile::GIS_Riwa_Aktiv},
        {"\\RIWAGIS_START", &TKommandozeile::GIS_Riwa_Aktiv},
        {"\\GIS_CISMET", &TKommandozeile::GIS_CIS_Aktiv},
        {"\\btgis_start", &TKommandozeile::BTGIS_Start},
        {"\\WEBGIS_INTERGRAPH_START", &TKommandozeile::WebGIS_Intergraph_Start},
        {"\\GMVIEWER_START", &TKommandozeile::GMViewer_Start},
        {"\\INGRADA_START", &TKommandozeile::Ingrada_Start},
        {"\\VERTIS_BS_START", &TKommandozeile::Vertis_BS_Start},
        {"\\HDGIS_START", &TKommandozeile::HDGIS_Start},
    };
    for (const Fall &f : faelle) {
        const TKommandozeile k = lies({QString::fromLatin1(f.parameter)});
        EXPECT_TRUE(k.*f.feld) << f.parameter;
    }
    // the second Vexa variant, in lower case, switches both fields on
    const TKommandozeile vexa = lies({QStringLiteral("\\vexalink_enable2")});
    EXPECT_TRUE(vexa.VexaLink_Aktiv);
    EXPECT_TRUE(vexa.VexaLink2_Aktiv);
    // The recorded name is in upper case, without the backslash and without the 2 that was typed.
    EXPECT_TRUE(vexa.Schalternamen.contains(QStringLiteral("VEXALINK_ENABLE")));
    EXPECT_TRUE(lies({QStringLiteral("\\VERTIS_BS_START")}).Vertis_Start);
    // a switch in the middle of a word matches nothing
    EXPECT_FALSE(lies({QStringLiteral("x\\SHOW_SQL")}).SQL_Anzeigen);
}

TEST(Kommandozeile, ValuesKeepTheirCaseAndTheLastOneWins)
{
    // \SERVER comes twice, db1 and then Db2, and the later value has to win. The last parameter
    // has no backslash and must be passed over without an error.
    const TKommandozeile k =
        lies({QStringLiteral("\\WE_PASSWORT:GeHeim"), QStringLiteral("\\we_pfad:/opt/Korvel/korvel"),
              QStringLiteral("\\SERVER:db1"), QStringLiteral("\\SERVER:Db2"), QStringLiteral("\\WE_BENUTZER:Meier"),
              QStringLiteral("\\THPDB:Archiv"), QStringLiteral("\\THPSERVERNAME:srv"),
              QStringLiteral("\\ID_EINHEIT:4711"), QStringLiteral("\\GMB_MASTER"), QStringLiteral("unbekannt")});
    EXPECT_EQ(k.WE_Passwort, QStringLiteral("GeHeim"));
    EXPECT_EQ(k.Login_Passwort, QStringLiteral("GeHeim"));
    EXPECT_EQ(k.Korvel_Pfad, QStringLiteral("/opt/Korvel/korvel"));
    EXPECT_EQ(k.Server, QStringLiteral("Db2"));
    EXPECT_TRUE(k.WE_Benutzer_Gegeben);
    EXPECT_EQ(k.Login_Benutzer, QStringLiteral("Meier"));
    EXPECT_EQ(k.THP_DB, QStringLiteral("Archiv"));
    EXPECT_EQ(k.THP_Servername, QStringLiteral("srv"));
    EXPECT_EQ(k.ID_Einheit, QStringLiteral("4711"));
    EXPECT_TRUE(k.GMB_Master);
    // \we_pfad fills Korvel_Pfad, yet this flag stays off; its presence shows in Schalternamen
    // instead.
    EXPECT_FALSE(k.Pfad_Gegeben);
    EXPECT_TRUE(k.Schalternamen.contains(QStringLiteral("WE_PFAD")));
    // an empty user still selects the login without dialog
    EXPECT_TRUE(lies({QStringLiteral("\\WE_BENUTZER:")}).WE_Benutzer_Gegeben);
}

TEST(Kommandozeile, ImportSwitchesOnlyInImportMode)
{
    // Without \MDB_IMPORT in the list these switches leave the defaults in place, -1 for the start
    // number.
    const TKommandozeile ohne = lies({QStringLiteral("\\MDB_DATEI:alt.mdb"), QStringLiteral("\\MDB_UNSICHTBAR")});
    EXPECT_TRUE(ohne.MDB_Datei.isEmpty());
    EXPECT_FALSE(ohne.Stiller_Import);
    EXPECT_EQ(ohne.MDB_Start, -1);

    const TKommandozeile alle = lies({QStringLiteral("\\MDB_IMPORT")});
    EXPECT_TRUE(alle.MDB_Import);
    // With no limits given the range opens almost completely; its lower end is one above the
    // smallest 32-bit integer.
    EXPECT_EQ(alle.MDB_Start, -2147483647);
    EXPECT_EQ(alle.MDB_Ende, 2147483647);

    // \MDB_IMPORT stands last, so the import switches before it take effect only if the mode is
    // found regardless of its position.
    const TKommandozeile mit =
        lies({QStringLiteral("\\MDB_DATEI:Alt.mdb"), QStringLiteral("\\MDB_START:12"),
              QStringLiteral("\\MDB_UNSICHTBAR"), QStringLiteral("\\WE_BENUTZER:Korvel"),
              QStringLiteral("\\MDB_BENUTZER:Import"), QStringLiteral("\\MDB_PASSWORT:pw"),
              QStringLiteral("\\MDB_PASSWORTDATEI:/home/import/pw"), QStringLiteral("\\MDB_IMPORT")});
    EXPECT_EQ(mit.MDB_Datei, QStringLiteral("Alt.mdb"));
    EXPECT_EQ(mit.MDB_Start, 12);
    EXPECT_EQ(mit.MDB_Ende, 2147483647);
    EXPECT_TRUE(mit.Stiller_Import);
    // the user switch that comes last sets the login
    EXPECT_EQ(mit.Login_Benutzer, QStringLiteral("Import"));
    // a password on the command line is not read (every user of the
    // machine sees it): the import names a file, or gives it on standard
    // input
    EXPECT_TRUE(mit.Login_Passwort.isEmpty());
    EXPECT_EQ(mit.MDB_Passwortdatei, QStringLiteral("/home/import/pw"));
}

TEST(Kommandozeile, ARegisterNumberThatIsNoIntegerIsRefused)
{
    TKommandozeile k;
    try {
        k.Lese({QStringLiteral("\\MDB_IMPORT"), QStringLiteral("\\MDB_ENDE:zwölf")});
        // Reached when Lese returns normally; an exception of an unrelated type would pass the
        // catch and fail the test as well.
        FAIL() << "no error";
    } catch (const qz::EConvertError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("'zwölf' ist kein gültiger Integerwert."));
    }
}

} // namespace
