#pragma once

// A fresh main database with the lookup rows the export's head reads, and
// contracts written row by row: the ground of the tests that export
// contracts.

#include "tests/support/vertragsdatenbank.h"
#include "webexport/tdm_zkps_export.h"

#include <QStringList>

namespace qz::test {

class ZkpsVertrag : public VertragsDatenbankTest
{
protected:
    ZkpsVertrag()
        : dm(arbeitsplatz())
    {
        exec({QStringLiteral("INSERT INTO N_KAEUFER_TYP (ID, BEZ) VALUES (1, 'Privatperson')"),
              QStringLiteral("INSERT INTO N_KAEUFER_TYP (ID, BEZ) VALUES (3, 'Gemeinde')"),
              QStringLiteral("INSERT INTO N_GEEIGNET (ID, BEZ) VALUES (1, 'ja')"),
              QStringLiteral("INSERT INTO N_GUTACHTERAUSSCHUSSKENNUNG (ID, BEZ, BEZ_QUENDRAWEB) VALUES (1, 'Köln', "
                             "'gaa_koeln')")});
    }

    void Stammdatum(const QString &schluessel, const QString &wert)
    {
        exec(QStringLiteral("INSERT INTO EINSTELLUNGEN (ID, GRUPPE, KUERZEL, WERT) VALUES (%1, 'ZKPS_STAMMDATEN', "
                            "'%2', '%3')")
                 .arg(++m_einstellung)
                 .arg(schluessel, wert));
    }

    // A row of a table from "COLUMN=value" pairs separated by ";".
    void Zeile(const QString &tabelle, const QString &paare)
    {
        QStringList spalten, werte;
        for (const QString &paar : paare.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            spalten << paar.section(QLatin1Char('='), 0, 0);
            werte << paar.section(QLatin1Char('='), 1);
        }
        exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(tabelle, spalten.join(QStringLiteral(", ")), werte.join(QStringLiteral(", "))));
    }

    // A contract of 2024 with its land row; `spalten` adds columns of
    // VERTRAGSDATEN, `land` of UNBEBAURLAND.
    void Vertrag(int id, int art, const QString &spalten = {}, const QString &land = {})
    {
        Zeile(QStringLiteral("VERTRAGSDATEN"),
              QStringLiteral("ID=%1;REG_NR_STR='%1';REG_NR=%1;REG_JAHR=2024;ART=%2;").arg(id).arg(art) + spalten);
        Zeile(QStringLiteral("UNBEBAURLAND"), QStringLiteral("ID_VERTRAGSDATEN=%1;").arg(id) + land);
    }

    // One run for the contract: a run reads the database as it stood at its
    // start.
    std::unique_ptr<webexport::TVertrag> Export(int id)
    {
        modul = std::make_unique<webexport::TDM_ZKPS_Export>(dm->Dienste().Datenbank);
        return modul->Erzeuge_Vertrag(id);
    }

    std::unique_ptr<TDM_Datenbanken> dm;
    std::unique_ptr<webexport::TDM_ZKPS_Export> modul;
    int m_einstellung = 90000;
};

} // namespace qz::test
