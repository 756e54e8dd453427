// The conversion of stored contracts outside the entry window: the land
// row in the land price index module under the contract's lock, one
// contract at a time, and the conversion of the entry window's land row.

#include "core/dienste.h"
#include "core/qzexception.h"
#include "core/tdbeinstellungen.h"
#include "core/tdm_datenbanken.h"
#include "landindex/anpanbrw_lauf.h"
#include "landindex/tdm_bodenpreisindex.h"
#include "platform/data/memorydataset.h"
#include "platform/data/query.h"
#include "tests/support/vertragsdatenbank.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

using namespace qz;
using qz::landindex::AnpAnBRW_Lauf;

namespace {

// The first entry switches the conversion as a whole, the others switch one factor each. The flag
// for the base value is kept out of this list, so in the settings row it stays empty until a test
// sets it.
const char *const kFlags[] = {"BP_ANPASSUNG_FLAG",    "BP_ANP_LAGE_FLAG",     "BP_ANP_GFZ_FLAG",
                              "BP_ANP_GRZ_FLAG",      "BP_ANP_FLAECHE_FLAG",  "BP_ANP_BAULNUTZ_FLAG",
                              "BP_ANP_BAUWEISE_FLAG", "BP_ANP_GRDSTFORM_FLAG"};

class AnpAnBRWLaufTest : public test::VertragsDatenbankTest
{
protected:
    // A stored contract whose land row has a plot shape of 0.8 and a
    // standard land value of 250.
    int vertrag()
    {
        auto dm = arbeitsplatz(QStringLiteral("Anleger"));
        // The ID -1 creates a new contract. It is committed and closed before the function
        // returns, since a lock still held by "Anleger" would keep the run from opening it.
        EXPECT_TRUE(dm->Open_Vertragsdaten(-1, false));
        const int id = dm->Offene_Vertrags_ID();
        dm->Commit_Vertrag();
        dm->Close_Vertragsdaten();
        // The stored conversion flag is 0, so a 1 found after a run must come from the settings
        // row. The change flag has to be 1, because 0 switches the conversion off. The expected
        // plot shape factor is 1 / 0.8 = 1.25.
        exec(QStringLiteral("UPDATE UNBEBAURLAND SET GRDST_ZUSCHNITT_FAKT=0.8, BRW_WERT=250, BP_ANPASSUNG_FLAG=0, "
                            "BODENPREISAENDERUNG_FLAG=1 "
                            "WHERE ID_VERTRAGSDATEN=%1")
                 .arg(id));
        return id;
    }

    // The settings: conversion on, only the plot shape ticked.
    void vorgaben(data::MemoryDataSet &v)
    {
        for (const char *f : kFlags)
            v.addFieldDef(QString::fromLatin1(f), data::FieldType::Integer);
        v.addFieldDef(QStringLiteral("BP_ANP_BASIS_BRW_FLAG"), data::FieldType::Integer);
        v.open();
        v.append();
        for (const char *f : kFlags)
            v.fieldByName(QString::fromLatin1(f)).setValue(0);
        // From here two flags are on: the conversion and the plot shape. The other factors stay
        // out of the product.
        v.fieldByName(QStringLiteral("BP_ANPASSUNG_FLAG")).setValue(1);
        v.fieldByName(QStringLiteral("BP_ANP_GRDSTFORM_FLAG")).setValue(1);
        v.post();
    }

    // The run of workstation "Meier" with the settings above.
    struct Lauf {
        // The parameter d is empty once dm has been initialised, so the later initialisers and the
        // body go through dm.
        explicit Lauf(std::unique_ptr<TDM_Datenbanken> d, bool recht)
            : dm(std::move(d))
            , modul(&dm->Dienste())
            , lauf(dm->Dienste(), modul)
        {
            dm->Recht_Vertraege_Neuberechnen = recht;
            lauf.Vorgabedaten = &v;
        }
        // The order of these members is binding. The module and the run are built from the
        // services of dm, so dm comes first and is destroyed last; v precedes the run that points
        // to it. Because of that pointer an object must not be copied or moved, hence the
        // unique_ptr. The structured bindings in the tests follow the same order.
        std::unique_ptr<TDM_Datenbanken> dm;
        TDM_Bodenpreisindex modul;
        data::MemoryDataSet v;
        AnpAnBRW_Lauf lauf;
    };
    std::unique_ptr<Lauf> lauf(bool recht = true)
    {
        auto l = std::make_unique<Lauf>(arbeitsplatz(QStringLiteral("Meier")), recht);
        vorgaben(l->v);
        return l;
    }

    // The column name is pasted into the SQL text, so pass only fixed names. An empty column comes
    // back as a null QVariant, which the tests use as the sign that nothing was stored.
    QVariant spalte(const char *name, int id)
    {
        return scalar(QStringLiteral("SELECT %1 FROM UNBEBAURLAND WHERE ID_VERTRAGSDATEN=%2")
                          .arg(QString::fromLatin1(name))
                          .arg(id));
    }
    // The name stays in the table after the lock is released, so it tells who opened the contract
    // last. Whether it is locked now is answered by Vertrag_Locked.
    QString halter(int id)
    {
        return scalar(QStringLiteral("SELECT USER_GESPERRT FROM VERTRAG_USER WHERE ID_VERTRAGSDATEN=%1").arg(id))
            .toString();
    }
};

} // namespace

TEST_F(AnpAnBRWLaufTest, StoresEachContractAndReleasesItsLock)
{
    const int id = vertrag();
    auto l = lauf();
    // From this line on, lauf means the bound member and hides the fixture's method of the same
    // name.
    auto &[dm, modul, v, lauf] = *l;
    QStringList protokoll;
    EXPECT_TRUE(lauf.Vertrag(id, protokoll));
    // Heading and closing line alone mean that the conversion had nothing to remark.
    ASSERT_EQ(protokoll.size(), 2) << protokoll.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(protokoll[0].endsWith(QStringLiteral(" wird bearbeitet:")));
    EXPECT_EQ(protokoll[1], QStringLiteral("*****************************"));
    // committed, and the contract is free again
    EXPECT_DOUBLE_EQ(spalte("BP_ANP_GRDSTFORM_FAKT", id).toDouble(), 1.25);
    EXPECT_DOUBLE_EQ(spalte("BP_ANP_BRW_BAFREI", id).toDouble(), 250.0);
    EXPECT_EQ(spalte("BP_ANPASSUNG_FLAG", id).toInt(), 1);
    EXPECT_EQ(halter(id), QStringLiteral("Meier"));
    // A third workstation asks, because the name "Meier" is still in the table although the lock
    // is gone.
    EXPECT_FALSE(arbeitsplatz(QStringLiteral("Schulz"))->Vertrag_Locked(id));
}

TEST_F(AnpAnBRWLaufTest, AContractHeldElsewhereIsSkippedWithoutWaitingAndKeepsItsHolder)
{
    const int id = vertrag();
    auto schulz = arbeitsplatz(QStringLiteral("Schulz"));
    // Opened for writing and kept open, so Schulz holds the lock during both attempts below.
    ASSERT_TRUE(schulz->Open_Vertragsdaten(id, false));
    auto l = lauf();
    auto &[dm, modul, v, lauf] = *l;

    // the module's own lock is refused at once and names nobody else
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(modul.Open_Vertrag_Boden(id));
    // The limit of three seconds tells an immediate refusal from one that comes after waiting for
    // the lock.
    EXPECT_LT(timer.elapsed(), 3000);
    EXPECT_EQ(halter(id), QStringLiteral("Schulz"));
    EXPECT_FALSE(modul.IBQuery_UnbebautesBaureifesLand->isActive());

    QStringList protokoll;
    EXPECT_FALSE(lauf.Vertrag(id, protokoll));
    EXPECT_TRUE(protokoll.contains(
        QStringLiteral("Kann nicht bearbeitet werden, da zur Zeit von Benutzer \"Schulz\" geöffnet!")))
        << protokoll.join(QLatin1Char('\n')).toStdString();
    // Neither refused attempt may write its own name over that of the real holder.
    EXPECT_EQ(halter(id), QStringLiteral("Schulz"));
    EXPECT_TRUE(spalte("BP_ANP_GRDSTFORM_FAKT", id).isNull());
    schulz->Close_Vertragsdaten();
}

TEST_F(AnpAnBRWLaufTest, AnErrorDiscardsOnlyThatContractAndIsLogged)
{
    const int eins = vertrag();
    const int zwei = vertrag();
    auto l = lauf();
    auto &[dm, modul, v, lauf] = *l;
    v.edit();
    v.fieldByName(QStringLiteral("BP_ANP_BASIS_BRW_FLAG")).setValue(1);
    v.post();
    // the base value is written, then the second contract fails
    lauf.Uebernehme_Basis_BRW = [&](data::DataSet &land, QStringList &) {
        // The value is set before the exception is thrown, so the second contract already has a
        // pending change. Finding the column empty later proves that it was rolled back.
        land.fieldByName(QStringLiteral("BP_ANP_BASIS_BRW")).setValue(400.0);
        if (land.fieldByName(QStringLiteral("ID_VERTRAGSDATEN")).asInteger() == zwei)
            throw qz::Exception(QStringLiteral("Basis-BRW nicht lesbar."));
        return true;
    };
    QStringList protokoll;
    EXPECT_TRUE(lauf.Vertrag(eins, protokoll));
    EXPECT_FALSE(lauf.Vertrag(zwei, protokoll));
    EXPECT_TRUE(protokoll.contains(QStringLiteral("Fehler: Basis-BRW nicht lesbar. Der Vertrag bleibt unverändert.")))
        << protokoll.join(QLatin1Char('\n')).toStdString();
    ASSERT_FALSE(dm->Fehlerliste.isEmpty());
    EXPECT_TRUE(dm->Fehlerliste.last().contains(QStringLiteral("Basis-BRW nicht lesbar.")));
    // The first contract was committed on its own, so the failure of the second does not touch its
    // 400 and 1.25.
    EXPECT_DOUBLE_EQ(spalte("BP_ANP_BASIS_BRW", eins).toDouble(), 400.0);
    EXPECT_DOUBLE_EQ(spalte("BP_ANP_GRDSTFORM_FAKT", eins).toDouble(), 1.25);
    EXPECT_TRUE(spalte("BP_ANP_BASIS_BRW", zwei).isNull());
    EXPECT_TRUE(spalte("BP_ANP_GRDSTFORM_FAKT", zwei).isNull());
    EXPECT_FALSE(arbeitsplatz(QStringLiteral("Schulz"))->Vertrag_Locked(zwei));
}

TEST_F(AnpAnBRWLaufTest, WithoutTheRightOrALandRowNothingIsChanged)
{
    const int id = vertrag();
    auto l = lauf(false);
    auto &[dm, modul, v, lauf] = *l;
    QString meldung;
    EXPECT_FALSE(AnpAnBRW_Lauf::Berechtigt(dm->Dienste().Anmeldung, meldung));
    const QString keinRecht = QStringLiteral("Sie haben keine Berechtigung für die Neuberechnung mehrerer Verträge.");
    EXPECT_EQ(meldung, keinRecht);
    QStringList protokoll;
    EXPECT_FALSE(lauf.Vertrag(id, protokoll));
    // This single line, without the heading, shows that the right is checked before the contract
    // is taken up.
    EXPECT_EQ(protokoll, QStringList {keinRecht});
    EXPECT_TRUE(spalte("BP_ANP_GRDSTFORM_FAKT", id).isNull());

    dm->Recht_Vertraege_Neuberechnen = true;
    EXPECT_TRUE(AnpAnBRW_Lauf::Berechtigt(dm->Dienste().Anmeldung, meldung));
    // A successful check also clears the text left by the refused one.
    EXPECT_TRUE(meldung.isEmpty());
    // The contract remains and only its land row goes, so the run gets as far as the lock and must
    // release it again.
    exec(QStringLiteral("DELETE FROM UNBEBAURLAND WHERE ID_VERTRAGSDATEN=%1").arg(id));
    protokoll.clear();
    EXPECT_FALSE(lauf.Vertrag(id, protokoll));
    EXPECT_TRUE(protokoll.contains(QStringLiteral("Keine Angaben auf der Seite \"Boden\"!")));
    EXPECT_FALSE(arbeitsplatz(QStringLiteral("Schulz"))->Vertrag_Locked(id));
}

TEST_F(AnpAnBRWLaufTest, TheReadOnlyContractOfTheEntryWindowIsLeftAlone)
{
    const int id = vertrag();
    // Calc_AnpAnBRW takes the flags from the row it is given. With no settings row here, every
    // factor flag is set explicitly in the contract.
    exec(QStringLiteral("UPDATE UNBEBAURLAND SET BP_ANPASSUNG_FLAG=1, BP_ANP_GRDSTFORM_FLAG=1, BP_ANP_LAGE_FLAG=0, "
                        "BP_ANP_GFZ_FLAG=0, BP_ANP_GRZ_FLAG=0, BP_ANP_FLAECHE_FLAG=0, BP_ANP_BAULNUTZ_FLAG=0, "
                        "BP_ANP_BAUWEISE_FLAG=0 WHERE ID_VERTRAGSDATEN=%1")
             .arg(id));
    auto dm = arbeitsplatz(QStringLiteral("Meier"));
    TDM_Bodenpreisindex modul(&dm->Dienste());
    for (const bool nurLesen : {true, false}) {
        ASSERT_TRUE(dm->Open_Vertragsdaten(id, nurLesen));
        ASSERT_EQ(dm->Get_Read_Only(), nurLesen);
        data::Query &land = *dm->IBQuery_UnbebautesBaureifesLand;
        // The old line serves as a marker: it survives if the row is left alone and is gone once a
        // conversion has cleared the protocol.
        QStringList protokoll {QStringLiteral("alt")};
        modul.Calc_AnpAnBRW(land, protokoll);
        // After a conversion the row is still in edit mode; storing or discarding is up to the
        // caller, here the rollback below.
        EXPECT_EQ(land.isEditing(), !nurLesen) << nurLesen;
        EXPECT_EQ(protokoll.isEmpty(), !nurLesen) << nurLesen;
        EXPECT_EQ(land.fieldByName(QStringLiteral("BP_ANP_GRDSTFORM_FAKT")).isNull(), nurLesen) << nurLesen;
        if (!nurLesen)
            dm->Rollback_Vertrag();
        dm->Close_Vertragsdaten();
    }
}

TEST_F(AnpAnBRWLaufTest, TheTwinAtFloorSpaceIndexOneFollowsTheCentralSetting)
{
    const int id = vertrag();
    // The values 123 and 9 are markers. If they are still there after the conversion, the twin
    // columns were not written.
    exec(QStringLiteral("UPDATE UNBEBAURLAND SET BP_ANPASSUNG_FLAG=1, BP_ANP_GRDSTFORM_FLAG=1, BP_ANP_LAGE_FLAG=0, "
                        "BP_ANP_GFZ_FLAG=0, BP_ANP_GRZ_FLAG=0, BP_ANP_FLAECHE_FLAG=0, BP_ANP_BAULNUTZ_FLAG=0, "
                        "BP_ANP_BAUWEISE_FLAG=0, KAUFPREIS_ANGEPASST_10=123, BP_ANP_PRODUKT_10=9 "
                        "WHERE ID_VERTRAGSDATEN=%1")
             .arg(id));
    auto dm = arbeitsplatz(QStringLiteral("Meier"));
    TDM_Bodenpreisindex modul(&dm->Dienste());
    // no setting counts as on; anything but "1" leaves the twin alone
    const struct {
        const char *wert;
        bool zwilling;
    } faelle[] = {{nullptr, true}, {"0", false}, {"1", true}};
    // The case without a setting has to run first, because a value written by a later case stays
    // in the database.
    for (const auto &f : faelle) {
        if (f.wert) {
            TDBEinstellungen e;
            e.setIBDatabase(dm->IBDatabase_Quendra);
            e.WriteString(QStringLiteral("INFOANZEIGEN"), QStringLiteral("GFZ"), QString::fromLatin1(f.wert));
        }
        ASSERT_TRUE(modul.Open_Vertrag_Boden(id));
        data::Query &land = *modul.IBQuery_UnbebautesBaureifesLand;
        QStringList protokoll;
        modul.Calc_AnpAnBRW(land, protokoll);
        EXPECT_DOUBLE_EQ(land.fieldByName(QStringLiteral("BP_ANP_GRDSTFORM_FAKT")).asFloat(), 1.25);
        EXPECT_EQ(land.fieldByName(QStringLiteral("BP_ANP_PRODUKT_10")).asFloat() == 9.0, !f.zwilling) << f.zwilling;
        EXPECT_EQ(land.fieldByName(QStringLiteral("KAUFPREIS_ANGEPASST_10")).asFloat() == 123.0, !f.zwilling)
            << f.zwilling;
        // Discarding brings the markers back, so each case starts from the same stored row.
        modul.Verwerfen_Vertrag_Boden();
    }
}
