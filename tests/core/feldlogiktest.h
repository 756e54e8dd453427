#pragma once

// A workstation with the contract field logic and the modules it calls:
// land features, condominium, land lookup lists, default values and a
// stand-in for the current building of the buildings module.

#include "contract/tdm_besonderheiten.h"
#include "contract/tdm_wohnungsteileigentum.h"
#include "core/db_utils.h"
#include "core/feldlogikdienste.h"
#include "core/mainwindowlink.h"
#include "core/tdm_datenbanken.h"
#include "core/tdm_defaultvalues.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "landvalues/tdm_nachschlagelisten_ubbl.h"
#include "platform/data/memorydataset.h"
#include "platform/data/query.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "tests/support/printers.h"
#include "tests/support/vertragsdatenbank.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>

#include <array>

#include <cmath>
#include <limits>

namespace qz::test {

// The current building: one row with living and commercial area.
struct TestGebaeude : TDM_Datenbanken::Gebaeude_Dienst {
    data::MemoryDataSet ds;
    TestGebaeude()
    {
        ds.addFieldDef(QStringLiteral("FLAECHE_MEH_P"), data::FieldType::Float);
        ds.addFieldDef(QStringLiteral("FLAECHE_MEH_G"), data::FieldType::Float);
        ds.open();
        ds.append();
        ds.post();
    }
    void setze(QVariant wohnen, QVariant gewerbe)
    {
        ds.edit();
        ds.fieldByName(QStringLiteral("FLAECHE_MEH_P")).setValue(wohnen);
        ds.fieldByName(QStringLiteral("FLAECHE_MEH_G")).setValue(gewerbe);
        ds.post();
    }
    data::DataSet *IBQuery_Gebaeude() override { return &ds; }
};

inline constexpr double kLeer = std::numeric_limits<double>::quiet_NaN();

class FeldlogikTest : public VertragsDatenbankTest
{
protected:
    void SetUp() override
    {
        dm = std::make_unique<TDM_Datenbanken>();
        dm->Benutzer_Name = QStringLiteral("Meier");
        ASSERT_TRUE(dm->Check_Connection());
        // a clerk with access to every sub-market
        dm->Recht_Zugang_Unbebaut = dm->Recht_Zugang_Bebaut = dm->Recht_Zugang_Erbbau = dm->Recht_Zugang_WTE = true;
        vorgaben = std::make_unique<TDM_DefaultValues>(dm->SQLConnectionQuendra);
        dm->Set_DefaultValues(vorgaben.get());
        besonderheiten = std::make_unique<TDM_Besonderheiten>(dm.get());
        teileigentum = std::make_unique<TDM_WohnungsTeileigentum>(dm.get());
        ubbl = std::make_unique<TDM_Nachschlagelisten_ubbl>(dm.get());
        dm->Set_Gebaeude_Dienst(&gebaeude);
    }

    void TearDown() override
    {
        if (dm) {
            try {
                dm->Close_Vertragsdaten();
            } catch (...) {
                // the test's own result counts, not a failed close after it
            }
            dm->Set_Gebaeude_Dienst(nullptr);
        }
        ubbl.reset();
        teileigentum.reset();
        besonderheiten.reset();
        vorgaben.reset();
        dm.reset();
    }

    // A stored contract of the sub-market and object kind (ART follows),
    // with a total area; child rows may be added before it is opened.
    int anlegen(int teilmarkt, int objektart, const QString &flaeche = QStringLiteral("NULL"))
    {
        const int id = ++m_naechsteId;
        exec(QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, VIEW_TEILMARKT, VIEW_OBJEKTART, ART, GR_GESAMTFLAECHE) "
                            "VALUES (%1, %2, %3, %4, %5)")
                 .arg(id)
                 .arg(teilmarkt)
                 .arg(objektart)
                 .arg(TDM_Datenbanken::Get_ART_aus_Teilmarkt(teilmarkt, objektart))
                 .arg(flaeche));
        return id;
    }

    // The rows of a contract the cleaned price reads: a special feature, a
    // modernisation value, a deviating sub-area and the condominium row with
    // its extras (parts, fittings, inventory, special use, parking) and share.
    struct Preiszeilen {
        double besonderheit = 0, modernisierung = 0, teilflaeche = 0, teilwert = 0;
        std::array<double, 5> te {};
        double anteil = 1, von = 1;
    };
    void preiszeilen(int id, const Preiszeilen &z)
    {
        const auto zeile = [&](const char *tabelle, const char *generator, double wert) {
            if (wert != 0)
                exec(QStringLiteral("INSERT INTO %1 (ID, ID_VERTRAGSDATEN, WERT) VALUES (GEN_ID(%2, 1), %3, %4)")
                         .arg(QString::fromLatin1(tabelle), QString::fromLatin1(generator))
                         .arg(id)
                         .arg(wert));
        };
        zeile("BESONDERHEITEN", "G_BESONDERHEITEN", z.besonderheit);
        zeile("BESONDERHEITEN_WERT", "G_BESONDERHEITEN", z.modernisierung);
        if (z.teilflaeche != 0)
            exec(QStringLiteral("INSERT INTO ABW_TEILBEREICHE (ID, ID_VERTRAGSDATEN, FLAECHE, WERT) VALUES "
                                "(GEN_ID(G_ABW_TEILBEREICHE, 1), %1, %2, %3)")
                     .arg(id)
                     .arg(z.teilflaeche)
                     .arg(z.teilwert));
        exec(QStringLiteral(
                 "INSERT INTO TEILEIGENTUM (ID_VERTRAGSDATEN, BESBAUT_WERT, BESEINR_WERT, INVENTAR_WERT, "
                 "SONDERNUTZUNG_WERT, STELLPLAETZE_WERT, ME_ANTEIL, ME_VON) VALUES (%1, %2, %3, %4, %5, %6, %7, %8)")
                 .arg(id)
                 .arg(z.te[0])
                 .arg(z.te[1])
                 .arg(z.te[2])
                 .arg(z.te[3])
                 .arg(z.te[4])
                 .arg(z.anteil)
                 .arg(z.von));
    }

    void oeffnen(int id, bool lesen = false)
    {
        ASSERT_TRUE(dm->Open_Vertragsdaten(id, lesen)) << dm->Fehlerliste.join(QLatin1Char('\n')).toStdString();
    }

    data::Query &v() { return *dm->IBQuery_Vertragsdaten; }
    data::Query &land() { return *dm->IBQuery_UnbebautesBaureifesLand; }
    data::Query &erbbau() { return *dm->IBQuery_Erbbau; }
    data::DataSet &te() { return *teileigentum->IBQuery_Teileigentum(); }

    // Typed by the clerk: the dataset goes into edit state, the field's
    // handlers run.
    static void setze(data::DataSet &ds, const char *feld, const QVariant &wert)
    {
        Edit_DataSet(ds);
        ds.fieldByName(QString::fromLatin1(feld)).setValue(wert);
    }
    // The value of a field; NaN for an empty one.
    static double wert(const data::DataSet &ds, const char *feld)
    {
        const data::Field &f = ds.fieldByName(QString::fromLatin1(feld));
        return f.isNull() ? kLeer : f.asFloat();
    }

    TestGebaeude gebaeude;
    std::unique_ptr<TDM_Datenbanken> dm;
    std::unique_ptr<TDM_DefaultValues> vorgaben;
    std::unique_ptr<TDM_Besonderheiten> besonderheiten;
    std::unique_ptr<TDM_WohnungsTeileigentum> teileigentum;
    std::unique_ptr<TDM_Nachschlagelisten_ubbl> ubbl;

private:
    int m_naechsteId = 1000;
};

// Equal values, or both empty.
inline ::testing::AssertionResult GleichOderLeer(double ist, double soll, double toleranz = 1e-9)
{
    if (std::isnan(soll) ? std::isnan(ist) : (!std::isnan(ist) && std::fabs(ist - soll) <= toleranz))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "ist " << ist << ", soll " << soll;
}

} // namespace qz::test
