// The run of the complete recalculation over a small seeded database: the
// object types it computes, the price adjustments of a contract, a zero
// divisor, a failing step that leaves nothing behind, a contract held by
// another workstation, the options and their dialog, the calculation log and
// the batch of the result list.

#include "core/tdm_datenbanken.h"
#include "platform/data/field.h"
#include "platform/data/memorydataset.h"
#include "platform/data/query.h"
#include "platform/firebird/statementtrace.h"
#include "recalc/komplettberechnung_datenbank.h"
#include "recalc/tdm_vertrag_komplettberechnung.h"
#include "recalc/ui/komplettberechnung_modul.h"
#include "search/results/ergebnisausgabe.h"
#include "tests/recalc/komplettberechnung_fixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qz;
using qz::recalc::Neuberechnungsoptionen;
using qz::test::KomplettberechnungTest;

TEST(Objektarten, BerechenbarSindEinsBisVierzehnUndNeunzehn)
{
    for (int art = -1; art <= 20; ++art)
        EXPECT_EQ(TDM_Vertrag_Komplettberechnung::Objektart_Berechenbar(art), (art >= 1 && art <= 14) || art == 19)
            << art;
}

// The conversion of the price to the standard land value belongs to
// building land: an agricultural contract keeps none of its figures, as
// every save of it leaves them.
TEST_F(KomplettberechnungTest, AgriculturalContractGetsItsCleanedPriceAndSoilQualityButNoConversion)
{
    vertrag(1, 4, 100000, 15000,
            QStringLiteral("ANP_ZUSCHLAEGE, BP_ANP_ZUSCHLAEGE_FLAG, KAUFPREIS_ANGEPASST, "
                           "BP_ANP_BRW_BAFREI, BP_ANP_KAUFPREIS_BAFREI, BODENPREIS_AENDERUNG"),
            QStringLiteral("1.5, 1, 7, 5, 8.1, 1.4"));
    exec(QStringList {QStringLiteral("INSERT INTO BESONDERHEITEN (ID, ID_VERTRAGSDATEN, WERT) VALUES (1, 1, 600)"),
                      QStringLiteral("INSERT INTO BESONDERHEITEN (ID, ID_VERTRAGSDATEN, WERT) VALUES (2, 1, 400)"),
                      QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (1, 1)"),
                      QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH) VALUES (1, 1)"),
                      QStringLiteral("INSERT INTO NUTZUNGEN (ID, ID_FLURSTUECKE, FLAECHE, AZ, GZ, EMZ) VALUES (1, 1, "
                                     "10000, 50, 0, 5000)"),
                      QStringLiteral("INSERT INTO NUTZUNGEN (ID, ID_FLURSTUECKE, FLAECHE, AZ, GZ, EMZ) VALUES (2, 1, "
                                     "5000, 0, 40, 3000)"),
                      // a use without soil figures is left out
                      QStringLiteral("INSERT INTO NUTZUNGEN (ID, ID_FLURSTUECKE, FLAECHE, AZ, GZ, EMZ) VALUES (3, 1, "
                                     "9000, 0, 0, 9000)")});
    QStringList hinweise;
    ASSERT_TRUE(rechnen(1, &hinweise)) << m->Fehler.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(hinweise.isEmpty()) << hinweise.join(QLatin1Char('\n')).toStdString();
    EXPECT_DOUBLE_EQ(land(1, "SUMME_BESONDERHEITEN").toDouble(), 1000);
    EXPECT_DOUBLE_EQ(land(1, "FLAECHE_ABW_TEILB").toDouble(), 0);
    EXPECT_DOUBLE_EQ(land(1, "GRUNDSTUECKSFLAECHE_BEREINIGT").toDouble(), 15000);
    EXPECT_DOUBLE_EQ(kopf(1, "BODENWERT_RELATIV").toDouble(), 6.6);
    EXPECT_DOUBLE_EQ(kopf(1, "BONITAET").toDouble(), 53); // 8000 / 15000 x 100
    EXPECT_DOUBLE_EQ(land(1, "KAUFPREIS_BEREINIGT").toDouble(), 99000);
    EXPECT_DOUBLE_EQ(land(1, "KAUFPREIS_BEREINIGT_QM").toDouble(), 6.6);
    EXPECT_TRUE(land(1, "BP_ANP_KAUFPREIS_BAFREI").isNull());
    EXPECT_TRUE(land(1, "BODENPREIS_AENDERUNG").isNull());
}

TEST_F(KomplettberechnungTest, WithoutFeatureRowsTheSumsAreZeroAndTheAreaStays)
{
    vertrag(1, 7, 50000, 1234.567);
    ASSERT_TRUE(rechnen(1));
    EXPECT_DOUBLE_EQ(land(1, "SUMME_BESONDERHEITEN").toDouble(), 0);
    EXPECT_DOUBLE_EQ(land(1, "FLAECHE_ABW_TEILB").toDouble(), 0);
    EXPECT_DOUBLE_EQ(land(1, "GRUNDSTUECKSFLAECHE_BEREINIGT").toDouble(), 1234.57);
    EXPECT_DOUBLE_EQ(kopf(1, "BODENWERT_RELATIV").toDouble(), 40.5);
}

TEST_F(KomplettberechnungTest, CondominiumScalesTheDeviatingPartAreasByItsShare)
{
    struct Fall {
        const char *anteil;
        double summe, flaecheAbw;
    };
    const Fall faelle[] = {{"250, 1000", 2500, 12.5}, {"250, 0", 0, 50}};
    int id = 0;
    for (const Fall &f : faelle) {
        ++id;
        vertrag(id, 5, 200000, 1000);
        exec(QStringList {
            QStringLiteral("INSERT INTO TEILEIGENTUM (ID_VERTRAGSDATEN, ME_ANTEIL, ME_VON, INVENTAR_WERT, "
                           "SONDERNUTZUNG_WERT) VALUES (%1, %2, 1000, 500)")
                .arg(id)
                .arg(QString::fromLatin1(f.anteil)),
            QStringLiteral("INSERT INTO ABW_TEILBEREICHE (ID, ID_VERTRAGSDATEN, WERT, FLAECHE) VALUES (%1, %1, 10000, "
                           "50)")
                .arg(id)});
        QStringList hinweise;
        ASSERT_TRUE(rechnen(id, &hinweise)) << m->Fehler.join(QLatin1Char('\n')).toStdString();
        EXPECT_DOUBLE_EQ(land(id, "SUMME_BESONDERHEITEN").toDouble(), f.summe) << id;
        EXPECT_DOUBLE_EQ(land(id, "FLAECHE_ABW_TEILB").toDouble(), f.flaecheAbw) << id;
        // the cleaned area deducts the full part areas
        EXPECT_DOUBLE_EQ(land(id, "GRUNDSTUECKSFLAECHE_BEREINIGT").toDouble(), 950) << id;
        // less inventory and special use
        EXPECT_DOUBLE_EQ(land(id, "KAUFPREIS_BEREINIGT").toDouble(), 200000 - f.summe - 1000 - 500) << id;
        // without its Sachwert row the contract keeps its other values
        EXPECT_TRUE(hinweise.contains(
            QStringLiteral("Zum Vertrag ist kein Sachwert erfasst, der Sachwert wurde nicht berechnet.")));
        // without a building there is no area to relate the price to
        EXPECT_TRUE(wert("TEILEIGENTUM", "ID_VERTRAGSDATEN", id, "REL_KAUFPREIS").isNull()) << id;
        EXPECT_TRUE(land(id, "BP_ANP_KAUFPREIS_BAFREI").isNull()) << "not touched for a condominium";
    }
}

// A divisor of 0 is no value: the figures over it stay as captured (the
// cleaned price per m² of 11), and a note names them.
TEST_F(KomplettberechnungTest, AZeroDivisorLeavesTheCapturedFigure)
{
    // the deviating part areas take the whole plot, the standard land value is 0
    vertrag(1, 4, 10000, 50,
            QStringLiteral("KAUFPREIS_BEREINIGT_QM, BP_ANP_KAUFPREIS_BAFREI, KAUFPREIS_ANGEPASST, "
                           "BP_ANP_BRW_BAFREI, BODENPREIS_AENDERUNG"),
            QStringLiteral("11, 12, 7, 0, 9.9"));
    exec(QStringLiteral("INSERT INTO ABW_TEILBEREICHE (ID, ID_VERTRAGSDATEN, WERT, FLAECHE) VALUES (1, 1, 0, 50)"));
    QStringList hinweise;
    ASSERT_TRUE(rechnen(1, &hinweise)) << m->Fehler.join(QLatin1Char('\n')).toStdString();
    EXPECT_DOUBLE_EQ(land(1, "GRUNDSTUECKSFLAECHE_BEREINIGT").toDouble(), 0);
    EXPECT_DOUBLE_EQ(land(1, "KAUFPREIS_BEREINIGT").toDouble(), 10000);
    EXPECT_DOUBLE_EQ(land(1, "KAUFPREIS_BEREINIGT_QM").toDouble(), 11);
    EXPECT_TRUE(hinweise.contains(QStringLiteral("bereinigter Kaufpreis pro m² nicht neu berechnet, es fehlt: "
                                                 "Grundstücksfläche (bereinigt); der erfasste Wert bleibt bestehen.")))
        << hinweise.join(u'\n').toStdString();
    for (const char *spalte : {"BP_ANP_KAUFPREIS_BAFREI", "BODENPREIS_AENDERUNG"})
        EXPECT_TRUE(land(1, spalte).isNull()) << spalte;
    EXPECT_DOUBLE_EQ(kopf(1, "BODENWERT_RELATIV").toDouble(), 99);
    EXPECT_TRUE(kopf(1, "BONITAET").isNull());
}

// Without a price the relative land value is not known: a captured one
// stays, with its line, and an empty one stays empty (not 0).
TEST_F(KomplettberechnungTest, WithoutAPriceTheRelativeLandValueStaysAsCaptured)
{
    vertrag(1, 1, 0, 500); // its relative land value 99
    vertrag(2, 1, 0, 500);
    exec({QStringLiteral("UPDATE VERTRAGSDATEN SET KAUFPREIS = NULL WHERE ID = 1"),
          QStringLiteral("UPDATE VERTRAGSDATEN SET KAUFPREIS = NULL, BODENWERT_RELATIV = NULL WHERE ID = 2")});
    QStringList hinweise;
    ASSERT_TRUE(rechnen(1, &hinweise)) << m->Fehler.join(QLatin1Char('\n')).toStdString();
    EXPECT_DOUBLE_EQ(kopf(1, "BODENWERT_RELATIV").toDouble(), 99);
    EXPECT_TRUE(m->Werte_Belassen);
    EXPECT_TRUE(hinweise.contains(QStringLiteral("relativer Bodenwert nicht neu berechnet, es fehlt: Kaufpreis; der "
                                                 "erfasste Wert bleibt bestehen.")))
        << hinweise.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(rechnen(2, &hinweise)) << m->Fehler.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(kopf(2, "BODENWERT_RELATIV").isNull());
    EXPECT_FALSE(m->Werte_Belassen);
}

TEST_F(KomplettberechnungTest, AFailingStepLeavesItsErrorAndNoHalfWrittenContract)
{
    vertrag(1, 3, 100000, 1000, QStringLiteral("SUMME_BESONDERHEITEN"), QStringLiteral("5"));
    exec(QStringLiteral("INSERT INTO BESONDERHEITEN (ID, ID_VERTRAGSDATEN, WERT) VALUES (1, 1, 2000)"));
    // the step writes the land row, then fails
    TDM_Vertrag_Komplettberechnung::Schritt_Registrieren(
        QStringLiteral("Calc_KPBRW"), [](TDM_Vertrag_Komplettberechnung &k) {
            data::Query &l = k.Menge(recalc::Datensatz::UnbebautesBaureifesLand);
            l.post();
            throw std::runtime_error("Kein Bodenrichtwert");
        });
    ASSERT_FALSE(rechnen(1));
    EXPECT_EQ(m->Fehler, QStringList {"Fehler 'Calc_KPBRW': Kein Bodenrichtwert"});
    EXPECT_EQ(m->Letzte_Protokollzeile, "Fehler 'Calc_KPBRW': Kein Bodenrichtwert");
    EXPECT_DOUBLE_EQ(land(1, "SUMME_BESONDERHEITEN").toDouble(), 5);
    EXPECT_DOUBLE_EQ(kopf(1, "BODENWERT_RELATIV").toDouble(), 99);
    EXPECT_TRUE(land(1, "KAUFPREIS_BEREINIGT").isNull()) << "the later steps do not run";

    // through the result list's module the error is a line of the protocol
    recalc::Komplettberechnung_Modul modul(nullptr, *dm, 1, false);
    QVariant optionen;
    QStringList meldungen;
    EXPECT_FALSE(modul.Neuberechnung_Vertraege(optionen, meldungen, 0));
    EXPECT_FALSE(modul.Abgebrochen());
    EXPECT_TRUE(meldungen.contains(QStringLiteral("Fehler 'Calc_KPBRW': Kein Bodenrichtwert")));
}

TEST_F(KomplettberechnungTest, AContractHeldElsewhereIsSkippedUntouched)
{
    vertrag(1, 4, 100000, 15000);
    auto anderer = arbeitsplatz(QStringLiteral("Schulz"));
    ASSERT_TRUE(anderer->Open_Vertragsdaten(1, false));
    EXPECT_FALSE(rechnen(1));
    EXPECT_TRUE(m->Gesperrt);
    EXPECT_TRUE(land(1, "SUMME_BESONDERHEITEN").isNull());
    EXPECT_DOUBLE_EQ(kopf(1, "BODENWERT_RELATIV").toDouble(), 99);
    anderer->Rollback_Vertrag();
    anderer->Close_Vertragsdaten();
    EXPECT_TRUE(rechnen(1));
    EXPECT_FALSE(m->Gesperrt);
    EXPECT_DOUBLE_EQ(land(1, "SUMME_BESONDERHEITEN").toDouble(), 0);
}

// While the recalculation holds a contract, a clerk who opens it is told who
// holds it: the user who recalculates, and that a recalculation does; not
// the name of the last one who edited it (here the clerk himself).
TEST_F(KomplettberechnungTest, AClerkFindingTheContractHeldByTheRecalculationIsToldWhoHoldsIt)
{
    vertrag(1, 3, 100000, 1000);
    dm->Benutzer_Name = QStringLiteral("Verwalter");
    // the clerk edited it last
    exec(QStringLiteral("INSERT INTO VERTRAG_USER (ID_VERTRAGSDATEN, USER_GESPERRT) VALUES (1, 'Bearbeiter')"));
    auto bearbeiter = arbeitsplatz(QStringLiteral("Bearbeiter"));
    QStringList gesehen;
    bool nurLesen = false;
    // a step of the run, while the contract is held
    TDM_Vertrag_Komplettberechnung::Schritt_Registrieren(QStringLiteral("Calc_KPBRW"),
                                                         [&](TDM_Vertrag_Komplettberechnung &) {
                                                             dialogs.messages.clear();
                                                             EXPECT_TRUE(bearbeiter->Open_Vertragsdaten(1, false));
                                                             nurLesen = bearbeiter->Get_Read_Only();
                                                             gesehen = dialogs.texts();
                                                             bearbeiter->Close_Vertragsdaten();
                                                         });
    ASSERT_TRUE(rechnen(1)) << m->Fehler.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(nurLesen);
    EXPECT_EQ(gesehen, QStringList {QStringLiteral("Der von Ihnen ausgewählte Vertrag wird zur Zeit vom Nutzer "
                                                   "\"Verwalter (Neuberechnung)\" bearbeitet. Der Vertrag kann nur "
                                                   "betrachtet werden.")});
    // the next one to open it names himself again
    ASSERT_TRUE(bearbeiter->Open_Vertragsdaten(1, false));
    EXPECT_FALSE(bearbeiter->Get_Read_Only());
    EXPECT_EQ(wert("VERTRAG_USER", "ID_VERTRAGSDATEN", 1, "USER_GESPERRT").toString(), QStringLiteral("Bearbeiter"));
    bearbeiter->Rollback_Vertrag();
    bearbeiter->Close_Vertragsdaten();
}

// The sub-market and the holder's row are read in the run's own
// transaction; the holder's row is written only when it is missing or
// names someone else, so that a contract recalculated again costs one
// transaction and no write beside the run's.
TEST_F(KomplettberechnungTest, ARunWritesTheHoldersRowOnlyWhenItIsMissingOrNamesAnother)
{
    vertrag(1, 3, 100000, 1000);
    dm->Benutzer_Name = QStringLiteral("Verwalter");
    const auto halterSchreiben = [](const fb::StatementTrace &spur) {
        QStringList s;
        for (const QString &a : spur.statements())
            if (a.contains(QLatin1String("VERTRAG_USER")) && !a.startsWith(QLatin1String("SELECT")))
                s << a.left(30);
        return s;
    };
    const auto transaktionen = [](const fb::StatementTrace &spur) {
        int n = 0;
        for (const auto &e : spur.entries())
            n += e.kind == fb::StatementTrace::Kind::Transaction && e.text == QLatin1String("START");
        return n;
    };
    struct Fall {
        const char *name;
        const char *vorher; // the holder's row before the run (none: no row)
        int schreiben; // statements that write the holder's row
        int gestartet; // transactions started
    };
    const Fall faelle[] = {
        {"no row yet", nullptr, 2, 3},
        {"another holder", "Bearbeiter", 1, 2},
        {"the recalculation already", "Verwalter (Neuberechnung)", 0, 1},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        exec(QStringLiteral("DELETE FROM VERTRAG_USER"));
        if (f.vorher)
            exec(QStringLiteral("INSERT INTO VERTRAG_USER (ID_VERTRAGSDATEN, USER_GESPERRT) VALUES (1, '%1')")
                     .arg(QString::fromLatin1(f.vorher)));
        fb::StatementTrace spur(dm->IBDatabase_Quendra);
        ASSERT_TRUE(rechnen(1)) << m->Fehler.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(halterSchreiben(spur).size(), f.schreiben)
            << halterSchreiben(spur).join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(transaktionen(spur), f.gestartet);
        EXPECT_EQ(wert("VERTRAG_USER", "ID_VERTRAGSDATEN", 1, "USER_GESPERRT").toString(),
                  QStringLiteral("Verwalter (Neuberechnung)"));
    }
    // a contract of a sub-market the user may not edit is refused in the
    // same reading, its holder's row untouched
    exec(QStringLiteral("UPDATE VERTRAGSDATEN SET VIEW_TEILMARKT=4 WHERE ID=1"));
    exec(QStringLiteral("UPDATE VERTRAG_USER SET USER_GESPERRT='Bearbeiter'"));
    dm->Recht_Zugang_WTE = false;
    fb::StatementTrace spur(dm->IBDatabase_Quendra);
    EXPECT_FALSE(rechnen(1));
    EXPECT_EQ(m->Fehler, QStringList {QStringLiteral("Sie haben keine Berechtigung diesen Teilmarkt zu bearbeiten.")});
    EXPECT_TRUE(halterSchreiben(spur).isEmpty());
    EXPECT_EQ(wert("VERTRAG_USER", "ID_VERTRAGSDATEN", 1, "USER_GESPERRT").toString(), QStringLiteral("Bearbeiter"));
}

TEST_F(KomplettberechnungTest, OptionsComeFromTheSettingsOrTheDialog)
{
    vertrag(1, 4, 1000, 100);
    QStringList h;
    // no settings: the dialog is shown, preset with all four clear
    antwort = {true, false, true, false};
    m = std::make_unique<TDM_Vertrag_Komplettberechnung>(nullptr, *dm, 1, false, true, false);
    Neuberechnungsoptionen o;
    ASSERT_TRUE(m->Neuberechnung_Vertraege(o, 0, false, h));
    EXPECT_EQ(dialoge, 1);
    EXPECT_EQ(vorgabe, Neuberechnungsoptionen {});
    EXPECT_EQ(o, antwort);
    EXPECT_TRUE(m->Option_GND && m->Option_BWK && !m->Option_NHK && !m->Option_FBJ);

    // later contracts of the batch take the options over
    m = std::make_unique<TDM_Vertrag_Komplettberechnung>(nullptr, *dm, 1, false, true, false);
    ASSERT_TRUE(m->Neuberechnung_Vertraege(o, 1, false, h));
    EXPECT_EQ(dialoge, 1);
    EXPECT_TRUE(m->Option_GND && m->Option_BWK);

    // the assistant setting: no dialog, the stored values ("1" only) are the options
    einstellung("ASSISTENT_AKTIV", "1");
    einstellung("NHK", "1");
    einstellung("FBJ", "2");
    m = std::make_unique<TDM_Vertrag_Komplettberechnung>(nullptr, *dm, 1, false, true, false);
    o = {};
    ASSERT_TRUE(m->Neuberechnung_Vertraege(o, 0, false, h));
    EXPECT_EQ(dialoge, 1);
    EXPECT_EQ(o, (Neuberechnungsoptionen {false, true, false, false}));
}

TEST_F(KomplettberechnungTest, CancellingTheDialogChangesNothing)
{
    vertrag(1, 4, 100000, 15000);
    einstellung("GND", "1");
    dialogOk = false;
    recalc::Komplettberechnung_Modul modul(nullptr, *dm, 1, false);
    QVariant optionen;
    QStringList meldungen;
    EXPECT_FALSE(modul.Neuberechnung_Vertraege(optionen, meldungen, 0));
    EXPECT_TRUE(modul.Abgebrochen());
    EXPECT_TRUE(vorgabe.GND) << "the dialog starts with the stored settings";
    EXPECT_TRUE(meldungen.isEmpty());
    EXPECT_TRUE(land(1, "SUMME_BESONDERHEITEN").isNull());
    EXPECT_DOUBLE_EQ(kopf(1, "BODENWERT_RELATIV").toDouble(), 99);
}

TEST_F(KomplettberechnungTest, TheLogFileHoldsTheRunsLinesInOrder)
{
    vertrag(1, 4, 100000, 15000);
    QTemporaryDir ordner;
    TDM_Vertrag_Komplettberechnung k(nullptr, *dm, 1, true, false, false);
    k.Protokollordner = ordner.path();
    QStringList h;
    Neuberechnungsoptionen o;
    ASSERT_TRUE(k.Neuberechnung_Vertraege(o, 1, false, h));
    QFile f(ordner.filePath(TDM_Vertrag_Komplettberechnung::Protokolldatei()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(f.readAll());
    ASSERT_TRUE(text.endsWith(QStringLiteral(" ***\r\n\r\n")));
    QStringList zeilen = text.split(QStringLiteral("\r\n"));
    zeilen.removeLast(); // after the last line break
    ASSERT_GE(zeilen.size(), 4);
    EXPECT_TRUE(zeilen.first().startsWith(QStringLiteral("*** Start: ")));
    EXPECT_TRUE(zeilen[zeilen.size() - 2].startsWith(QStringLiteral("*** Ende: ")));
    zeilen.first() = QStringLiteral("*** Start ***");
    zeilen[zeilen.size() - 2] = QStringLiteral("*** Ende ***");
    const QStringList erwartet = {
        "*** Start ***",
        "",
        "** Reg.-Nr.: 1/2020 **",
        "Objektart: Fl\u00e4chen der Land- und Forstwirtschaft",
        "",
        "* Ausgangswerte (pro Vertrag)*",
        "Summe Besonderheiten (1): ",
        "Gesamt(Teil)fl\u00e4che (bereinigt)(2): ",
        "Kaufpreis (bereinigt)(3): ",
        "Kaufpreis (bereinigt) \u20ac/qm\u00b2 (4): ",
        "",
        "* Berechnungswerte (pro Vertrag)*",
        "Summe Besonderheiten (1): 0",
        "Gesamt(Teil)fl\u00e4che (bereinigt)(2): 15000",
        "Kaufpreis (bereinigt)(3): 100000",
        "Kaufpreis (bereinigt) \u20ac/qm\u00b2 (4): 6,67",
        "",
        "Berechnung erfolgreich abgeschlossen.",
        "",
        "*** Ende ***",
        "",
    };
    // the file is in code page 1252: read back byte by byte the euro sign differs
    zeilen.replaceInStrings(QString(QChar(0x80)), QStringLiteral("\u20ac"));
    EXPECT_EQ(zeilen, erwartet);
}

TEST_F(KomplettberechnungTest, ABuiltPlotWithoutBuildingsOrSachwertRowIsToldSo)
{
    vertrag(1, 2, 300000, 600);
    QStringList hinweise;
    ASSERT_TRUE(rechnen(1, &hinweise));
    EXPECT_TRUE(hinweise.contains(
        QStringLiteral("Zum Vertrag ist kein Sachwert erfasst, der Sachwert wurde nicht berechnet.")));
    EXPECT_DOUBLE_EQ(land(1, "KAUFPREIS_BEREINIGT_QM").toDouble(), 500);
}

TEST_F(KomplettberechnungTest, TheSingleContractRunReopensTheContractWithItsNewValues)
{
    vertrag(1, 4, 100000, 15000);
    ASSERT_TRUE(dm->Open_Vertragsdaten(1, false));
    TDM_Vertrag_Komplettberechnung k(nullptr, *dm, 1, false, true, true);
    QStringList h;
    ASSERT_TRUE(k.Neuberechnung_Vertrag(h)) << k.Fehler.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(k.Letzte_Protokollzeile.isEmpty());
    EXPECT_DOUBLE_EQ(kopf(1, "BODENWERT_RELATIV").toDouble(), 6.67);
    ASSERT_TRUE(dm->IBQuery_Vertragsdaten->isActive());
    EXPECT_FALSE(dm->Get_Read_Only());
    EXPECT_DOUBLE_EQ(dm->IBQuery_Vertragsdaten->fieldByName(QStringLiteral("BODENWERT_RELATIV")).asFloat(), 6.67);
    dm->Close_Vertragsdaten();
}

TEST_F(KomplettberechnungTest, TheBatchStopsWhenCancelledAndLeavesTheRestUntouched)
{
    for (int id = 1; id <= 3; ++id)
        vertrag(id, 4, 1000 * id, 100);
    data::MemoryDataSet liste;
    liste.addFieldDef(QStringLiteral("ID"), data::FieldType::Integer);
    liste.addFieldDef(QStringLiteral("REG_NR_STR"), data::FieldType::String, 10);
    liste.addFieldDef(QStringLiteral("REG_JAHR"), data::FieldType::String, 10);
    liste.addFieldDef(QStringLiteral("ART"), data::FieldType::SmallInt);
    liste.addFieldDef(QStringLiteral("DRUCKFLAG"), data::FieldType::SmallInt);
    liste.open();
    for (int id = 1; id <= 3; ++id) {
        liste.append();
        liste.fieldByName(QStringLiteral("ID")).setAsInteger(id);
        liste.fieldByName(QStringLiteral("REG_NR_STR")).setAsString(QString::number(id));
        liste.fieldByName(QStringLiteral("REG_JAHR")).setAsString(QStringLiteral("2020"));
        liste.fieldByName(QStringLiteral("ART")).setAsInteger(4);
        liste.fieldByName(QStringLiteral("DRUCKFLAG")).setAsInteger(1);
        liste.post();
    }
    dm->Recht_Neuberechnen_Gesperrte = true;
    search::Neuberechnungslauf lauf;
    int schritte = 0;
    lauf.Modul = [this](int id) { return std::make_unique<recalc::Komplettberechnung_Modul>(nullptr, *dm, id, false); };
    lauf.Schritt = [&schritte] { ++schritte; };
    lauf.Abbruch = [&schritte] { return schritte == 2; };
    const search::Neuberechnungsergebnis e = search::Neuberechnung_Ausfuehren(*dm, liste, lauf);
    EXPECT_TRUE(e.Bilanz.Abgebrochen);
    EXPECT_EQ(e.Bilanz.Berechnet, 2);
    EXPECT_DOUBLE_EQ(kopf(2, "BODENWERT_RELATIV").toDouble(), 20);
    EXPECT_DOUBLE_EQ(kopf(3, "BODENWERT_RELATIV").toDouble(), 99);
}

// A recalculation run after run must not pile up old row versions: no
// transaction of the workstation outlives its work (the session number of
// the connection, the settings its steps read). Left running, one
// read-write transaction holds back the removal of old versions in the
// whole database, and every further run over the same contracts gets slower.
TEST_F(KomplettberechnungTest, NoTransactionOfTheWorkstationOutlivesItsWork)
{
    vertrag(1, 2, 300000, 600);
    exec(QStringLiteral(
        "INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, HAUPTGEBAEUDE, BAUJAHR, GND) VALUES (1, 1, 1, 1990, 80)"));
    // the transactions of the workstation's attachment besides the one asking
    auto laufende = [this] {
        fb::Transaction t(dm->IBDatabase_Quendra);
        fb::Statement s(dm->IBDatabase_Quendra, &t);
        s.setSql(QStringLiteral("SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION "
                                "AND MON$TRANSACTION_ID <> CURRENT_TRANSACTION"));
        s.execute();
        const qint64 n = s.asInteger(0);
        s.close();
        t.commit();
        return n;
    };
    EXPECT_EQ(laufende(), 0); // after the connection
    for (int lauf = 0; lauf < 3; ++lauf) {
        SCOPED_TRACE(lauf);
        ASSERT_TRUE(rechnen(1)) << m->Fehler.join('\n').toStdString();
        EXPECT_EQ(laufende(), 0);
    }
}

// Each dataset of a contract's run reads only the rows of its contract or
// building: ordered through a primary key, a plan would walk the keys of
// every row of the table, once per contract or building, and a complete
// recalculation would cost more the more contracts the database holds.
TEST_F(KomplettberechnungTest, EveryDatasetReadsOnlyTheRowsOfItsContractOrBuilding)
{
    recalc::Komplettberechnung_Datenbank &db = recalc::Komplettberechnung_Datenbank::Fuer(*dm);
    for (int i = 0; i < static_cast<int>(recalc::Datensatz::Anzahl); ++i) {
        const auto d = static_cast<recalc::Datensatz>(i);
        SCOPED_TRACE(recalc::Komplettberechnung_Datenbank::Name(d).toStdString());
        const QString plan = db.Datenmenge(d).plan();
        EXPECT_TRUE(plan.contains(QStringLiteral("INDEX")) || plan.contains(QStringLiteral(" ORDER IX_")))
            << plan.toStdString();
        EXPECT_FALSE(plan.contains(QStringLiteral("ORDER RDB$PRIMARY"))) << plan.toStdString();
        EXPECT_FALSE(plan.contains(QStringLiteral("NATURAL"))) << plan.toStdString();
    }
    db.Verwerfen();
}
