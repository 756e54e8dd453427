/*
 * Gives the recalculation tests a database, a workstation data module and short helpers around one
 * calculation run. A test typically inserts contracts and settings by SQL, calls the run helper
 * and reads single columns back. The options dialog is replaced by a function that records what it
 * was offered and returns the answer the test has set. That function and the calculation steps are
 * registered statically, so the tear-down has to remove them again.
 */
#pragma once

// The ground of the recalculation tests: a fresh database with seeded
// contracts, the options dialog answered by the test, and one run of a
// contract as the result list's batch starts it.

#include "core/tdm_datenbanken.h"
#include "platform/data/query.h"
#include "recalc/tdm_vertrag_komplettberechnung.h"
#include "tests/support/vertragsdatenbank.h"

#include <gtest/gtest.h>

#include <memory>

using qz::recalc::Neuberechnungsoptionen;

namespace qz::test {

class KomplettberechnungTest : public VertragsDatenbankTest
{
protected:
    void SetUp() override
    {
        dm = arbeitsplatz();
        // a clerk with access to every sub-market
        dm->Recht_Zugang_Unbebaut = dm->Recht_Zugang_Bebaut = dm->Recht_Zugang_Erbbau = dm->Recht_Zugang_WTE = true;
        // Called in place of the dialog: counts the call, keeps the offered options in vorgabe and
        // overwrites them with antwort. With dialogOk set to false it acts like a cancelled
        // dialog.
        TDM_Vertrag_Komplettberechnung::Optionsdialog_Anzeigen() = [this](QObject *, Neuberechnungsoptionen &o) {
            ++dialoge;
            vorgabe = o;
            o = antwort;
            return dialogOk;
        };
    }
    void TearDown() override
    {
        // The function captures this fixture, so it must not stay registered once the fixture is
        // destroyed.
        TDM_Vertrag_Komplettberechnung::Optionsdialog_Anzeigen() = nullptr;
        // Removes steps under these names, so that one registered by a test does not act in the
        // next one.
        for (const QString &s : {QStringLiteral("Calc_KPBRW"), QStringLiteral("Calc_Rel_Bodenwert"),
                                 QStringLiteral("Calc_NHK2010_Gebaeude")})
            TDM_Vertrag_Komplettberechnung::Schritt_Entfernen(s);
    }

    // A contract with its land row; spalten/werte fill further columns of the land row.
    void vertrag(int id, int art, double kaufpreis, double flaeche, const QString &land = QString(),
                 const QString &landWerte = QString())
    {
        // The id also serves as register number. BODENWERT_RELATIV starts at 99, so a test can
        // tell a recalculated value from an untouched one.
        exec(QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_NR_STR, REG_JAHR, ART, KAUFPREIS, "
                            "GR_GESAMTFLAECHE, BODENWERT_RELATIV) VALUES (%1, %1, '%1', 2020, %2, %3, %4, 99)")
                 .arg(id)
                 .arg(art)
                 .arg(kaufpreis)
                 .arg(flaeche));
        // land and landWerte are comma lists of equal length and go into the SQL as they are, so
        // text values need their own quotes. For id 1, "BRW_WERT" and "100" give
        // (ID_VERTRAGSDATEN, BRW_WERT) VALUES (1, 100).
        exec(QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN%1) VALUES (%2%3)")
                 .arg(land.isEmpty() ? QString() : QStringLiteral(", ") + land)
                 .arg(id)
                 .arg(landWerte.isEmpty() ? QString() : QStringLiteral(", ") + landWerte));
    }
    QVariant land(int id, const char *spalte)
    {
        return scalar(QStringLiteral("SELECT %1 FROM UNBEBAURLAND WHERE ID_VERTRAGSDATEN=%2")
                          .arg(QString::fromLatin1(spalte))
                          .arg(id));
    }
    QVariant kopf(int id, const char *spalte)
    {
        return scalar(
            QStringLiteral("SELECT %1 FROM VERTRAGSDATEN WHERE ID=%2").arg(QString::fromLatin1(spalte)).arg(id));
    }
    void einstellung(const char *schluessel, const char *wert)
    {
        // Static, so the numbers run on across tests in the same process; the first row gets 901.
        static int id = 900;
        exec(QStringLiteral("INSERT INTO EINSTELLUNGEN (GRUPPE, ID, KUERZEL, WERT) VALUES ('NEUBERECHNUNG', %1, '%2', "
                            "'%3')")
                 .arg(++id)
                 .arg(QString::fromLatin1(schluessel), QString::fromLatin1(wert)));
    }
    // One batch contract (options taken over), the run's result.
    bool rechnen(int id, QStringList *hinweise = nullptr, Neuberechnungsoptionen o = {})
    {
        // Kept in a member so that a test can still look at the module after the run; the next
        // call replaces it.
        m = std::make_unique<TDM_Vertrag_Komplettberechnung>(nullptr, *dm, id, false, true, false);
        m->Pfad_Nachschlagetabellen = nachschlagepfad;
        QStringList h;
        const bool ok = m->Neuberechnung_Vertraege(o, 1, false, h);
        // The notes are handed over whether or not the run succeeded.
        if (hinweise)
            *hinweise = h;
        return ok;
    }

    // A row of another table of the contract.
    QVariant wert(const char *tabelle, const char *schluessel, int id, const char *spalte)
    {
        return scalar(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3=%4")
                .arg(QString::fromLatin1(spalte), QString::fromLatin1(tabelle), QString::fromLatin1(schluessel))
                .arg(id));
    }

    // Declared before m, which is built on *dm, so that m is destroyed first.
    std::unique_ptr<TDM_Datenbanken> dm;
    // A directory that does not exist: a test that needs lookup tables has to set its own path
    // before the run.
    QString nachschlagepfad = QStringLiteral("/nicht/vorhanden/");
    std::unique_ptr<TDM_Vertrag_Komplettberechnung> m;
    int dialoge = 0;
    bool dialogOk = true;
    Neuberechnungsoptionen vorgabe;
    Neuberechnungsoptionen antwort;
};

} // namespace qz::test
