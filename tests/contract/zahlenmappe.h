#pragma once

// A workbook of the data analysis with known numbers: one condominium
// contract of price 1234567,891 and three rental units of rent 8,5, 310,5
// and 295,3 per m² (sheet "Wohnungseigentum", columns "Kaufpreis" and
// "Miete", one row per unit), written under the process locale.

#include "dataanalysis/tdatenanalyseexport.h"
#include "platform/firebird/database.h"
#include "schema/startlisten.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

namespace qz::test {

inline constexpr double kZahlenmappe_Preis = 1234567.891;
inline constexpr double kZahlenmappe_Mieten[] = {8.5, 310.5, 295.3};

inline void Zahlenmappe_Schreiben(const QString &mappe)
{
    TestDatabase datei;
    std::unique_ptr<fb::Database> db = datei.attach();
    schema::Startlisten_Einspielen(*db, schema::DatabaseKind::Main);
    dataanalysis::TDM_Excel profile(db.get());
    profile.Bearbeitung_Beginnen();
    const int profil = profile.Profil_Anlegen(QStringLiteral("Zahlen"), QString());
    profile.Kopiere_Profilfelder(-2, profil);
    dataanalysis::Excel_Feld miete;
    miete.GRUPPE = QStringLiteral("MIETEINHEIT");
    miete.FELD = QStringLiteral("MIETE_TAT_QM");
    miete.TITEL_NEU = QStringLiteral("Miete");
    profile.Uebernehme_Feld(profil, miete);
    profile.Bearbeitung_Uebernehmen();
    // the SQL texts in the C form, whatever the locale
    TestDatabase::execute(datei.path(), QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, ART, VIEW_TEILMARKT, "
                                                       "VIEW_OBJEKTART, REG_NR_STR, KAUFPREIS) VALUES "
                                                       "(100, 5, 4, 13, '100', %1)")
                                            .arg(kZahlenmappe_Preis, 0, 'g', 17));
    TestDatabase::execute(datei.path(), QStringLiteral("INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, HAUPTGEBAEUDE) "
                                                       "VALUES (7, 100, 1)"));
    for (int i = 0; i < 3; ++i)
        TestDatabase::execute(datei.path(),
                              QStringLiteral("INSERT INTO MIETEINHEITEN (ID, ID_GEBAEUDE, ID_VERTRAGSDATEN, "
                                             "NUTZUNG_PRIVAT, MIETE_TAT_QM) VALUES (%1, 7, 100, 1, %2)")
                                  .arg(i + 1)
                                  .arg(kZahlenmappe_Mieten[i]));
    dataanalysis::TDatenanalyseExport e(db.get(), profile, profil, {});
    ASSERT_TRUE(e.Sammeln({{100, true, 4, 13}}));
    QString fehler;
    ASSERT_TRUE(e.Schreibe_Excel(mappe, {}, fehler)) << fehler.toStdString();
}

} // namespace qz::test
