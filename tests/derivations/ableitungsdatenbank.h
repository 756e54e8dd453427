/*
 * Provides the fixture on which the derivation tests stand. SetUp first creates the contracts
 * through the ordinary workplace, then sets their dates and price changes by SQL, adds the search
 * profiles, and only after that opens the module and its grouping, so that these find finished
 * rows. The helpers let a test choose which contracts a search returns, hand that search to the
 * derivation and read the stored result back by SQL.
 */
#pragma once

// Four contracts of 2020 with their land price changes, a derivation 100
// with its group 101 (criteria: contract period 2020), and the land price
// index module with its grouping open on group 101: the ground of the
// derivation tests.

#include "core/calcrout.h"
#include "core/dienste.h"
#include "core/tdm_datenbanken.h"
#include "derivations/bodenpreisindexableitung.h"
#include "landindex/bodenpreisindexgruppierung.h"
#include "landindex/tdm_bodenpreisindex.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "search/profiles/tdm_suchprofile.h"
#include "tests/support/vertragsdatenbank.h"

#include <gtest/gtest.h>

namespace qz::test {

class AbleitungTest : public VertragsDatenbankTest
{
protected:
    // Four contracts of 2020 with land price changes around 0.5 x - 1.2 and
    // the standard land value date 01.01.2020; a derivation 100 with the
    // group 101, whose criteria hold the contract period of 2020.
    void SetUp() override
    {
        const char *daten[] = {"15.01.2020", "01.04.2020", "01.07.2020", "20.11.2020"};
        // The four deviations add up to 0, so the points scatter around the line without shifting
        // it as a whole.
        const double abw[] = {0.01, -0.02, 0.015, -0.005};
        for (int i = 0; i < 4; ++i) {
            auto a = arbeitsplatz(QStringLiteral("Anleger"));
            // The ID is read while the contract is still open, as the updates below need it to
            // find the rows.
            ASSERT_TRUE(a->Open_Vertragsdaten(-1, false));
            v[i] = a->Offene_Vertrags_ID();
            a->Commit_Vertrag();
            a->Close_Vertragsdaten();
            // Day numbers are divided by 10000 to keep x small. A day number of 43845, for
            // example, gives x = 4.3845, and with the first deviation 0.5 * 4.3845 - 1.2 + 0.01 =
            // 1.002250 is written. The number is formatted with a decimal point whatever the
            // locale, as SQL needs.
            const double x = qz::derivations::Indexschaetzung::Tageszahl(QString::fromLatin1(daten[i])).value() / 1e4;
            exec({QStringLiteral("UPDATE VERTRAGSDATEN SET VERTRAGSDATUM='%1' WHERE ID=%2")
                      .arg(QString::fromLatin1(daten[i]))
                      .arg(v[i]),
                  QStringLiteral("UPDATE UNBEBAURLAND SET BRW_STICHTAG='01.01.2020 10:00', BODENPREIS_AENDERUNG=%1 "
                                 "WHERE ID_VERTRAGSDATEN=%2")
                      .arg(0.5 * x - 1.2 + abw[i], 0, 'f', 6)
                      .arg(v[i])});
        }
        // Profile 100 goes in before group 101, which refers to it. The ART values 2207 and 2707
        // must match those passed to Open_Gruppierung below.
        exec({QStringLiteral("INSERT INTO SUCHPROFILE (ID, ART, BEZEICHNUNG) VALUES (100, 2207, 'Index')"),
              QStringLiteral(
                  "INSERT INTO SUCHPROFILE (ID, ART, ID_SUCHPROFILE, BEZEICHNUNG, ART_FUNKTION, DIAGRAMM_DARSTELLUNG, "
                  "DIAGRAMM_FARBE_AKTIV, DIAGRAMM_SYMBOL_AKTIV, DIAGRAMM_FARBE_PASSIV, DIAGRAMM_SYMBOL_PASSIV, "
                  "DIAGRAMM_FARBE_KURVE, DIAGRAMM_FARBE_FIX, DIAGRAMM_SYMBOL_FIX) "
                  "VALUES (101, 2707, 100, 'Mitte', 1, 1, 16711680, 8, 8421504, 6, 255, 32768, 1)"),
              QStringLiteral("INSERT INTO SUCHFELDER (ID, ID_SUCHPROFILE, FORMULAR, KOMPONENTE, WERT) "
                             "VALUES (1, 101, 'TForm_SucheBodenpreisindizes', 'SE_Vertragsdatum', "
                             "'01.01.2020:31.12.2020')")});
        // A new workplace, kept for the whole test; those of the loop ended with their rounds.
        dm = arbeitsplatz();
        modul = std::make_unique<TDM_Bodenpreisindex>(&dm->Dienste());
        profile = std::make_unique<TDM_Suchprofile>(dm->Dienste().Datenbank);
        abl = std::make_unique<qz::derivations::Bodenpreisindex_Ableitung>(dm->IBDatabase_Quendra, modul->Gruppierung(),
                                                                           profile.get());
        ASSERT_TRUE(g().Open_Gruppierung(100, 2207, 2707));
        // One step after opening, the derivation must stand on group 101; the assertion stops the
        // test if it stands elsewhere.
        g().Gruppierung().next();
        ASSERT_EQ(abl->Gruppen_ID(), 101);
    }

    landindex::Bodenpreisindex_Gruppierung &g() { return modul->Gruppierung(); }
    // Reads one column of a profile straight from the table, by default of group 101; pass 100 for
    // the derivation itself.
    QVariant wert(const char *spalte, int id = 101)
    {
        return scalar(
            QStringLiteral("SELECT %1 FROM SUCHPROFILE WHERE ID=%2").arg(QString::fromLatin1(spalte)).arg(id));
    }
    int zahl(const QString &sql) { return scalar(sql).toInt(); }
    // Builds a search that returns the first bis contracts: with IDs 7 and 8, suche(2) asks for IN
    // (7,8). bis must lie between 1 and 4, as 0 gives an empty IN list and more than 4 reads past
    // v.
    QString suche(int bis = 4) const
    {
        QStringList ids;
        for (int i = 0; i < bis; ++i)
            ids << QString::number(v[i]);
        return QStringLiteral("SELECT DISTINCT VERTRAGSDATEN.ID FROM VERTRAGSDATEN WHERE VERTRAGSDATEN.ID IN (%1) "
                              "ORDER BY VERTRAGSDATEN.ID")
            .arg(ids.join(QLatin1Char(',')));
    }
    // Replaces the search form by a callback that returns the given SQL, so a test decides what is
    // found. The lambda holds its own copy of the text.
    qz::derivations::Bodenpreisindex_Ableitung::Kopie kopieren(bool fragen, const QString &sql,
                                                               QStringList *details = nullptr)
    {
        return abl->Suchergebnis_Kopieren(
            fragen, [sql] { return sql; }, details);
    }

    int v[4] = {};
    // The next four build on each other in this order and are destroyed in reverse, so abl goes
    // before the grouping, profiles and database it was given.
    std::unique_ptr<TDM_Datenbanken> dm;
    std::unique_ptr<TDM_Bodenpreisindex> modul;
    std::unique_ptr<TDM_Suchprofile> profile;
    std::unique_ptr<qz::derivations::Bodenpreisindex_Ableitung> abl;
};

} // namespace qz::test
