// The lookup lists of the contract: the lists of the entry window, the
// object kinds of a sub-market and the place and district searches, whose
// values are bound, never pasted into the statement.

#include "core/tdm_defaultvalues.h"
#include "lookup/tdm_nachschlagelisten.h"
#include "platform/data/query.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/statementtrace.h"
#include "platform/firebird/transaction.h"
#include "tests/support/vertragsdatenbank.h"

#include <gtest/gtest.h>

using namespace qz;

namespace {

class NachschlagelistenTest : public test::VertragsDatenbankTest
{
protected:
    void SetUp() override
    {
        dm = arbeitsplatz();
        listen = std::make_unique<TDM_Nachschlagelisten>(dm.get());
        // the picker takes the row it is told to, or is cancelled (-1)
        listen->Gemarkungsliste_Anzeigen = [this](data::DataSet &liste,
                                                  const TDM_Nachschlagelisten::Gemarkungsauswahl &a) {
            gezeigt << a.Dialog;
            if (wahl < 0)
                return false;
            liste.first();
            liste.moveBy(wahl);
            return true;
        };
    }
    std::unique_ptr<TDM_Datenbanken> dm;
    std::unique_ptr<TDM_Nachschlagelisten> listen;
    QStringList gezeigt;
    int wahl = 0;
};

TEST_F(NachschlagelistenTest, StreetFindsItsPlace)
{
    exec(
        QStringLiteral("INSERT INTO N_ORT_STRASSE (ID, BEZ, ORTNAME, SORT_ORDER) VALUES (1, 'Hauptstr.', 'Adorf', 1)"));
    exec(QStringLiteral("INSERT INTO N_ORT_STRASSE (ID, BEZ, ORTNAME, SORT_ORDER) VALUES (2, 'Ringweg', 'Adorf', 2)"));
    exec(QStringLiteral("INSERT INTO N_ORT_STRASSE (ID, BEZ, ORTNAME, SORT_ORDER) VALUES (3, 'Ringweg', 'Bdorf', 3)"));
    struct Fall {
        QString strasse;
        int wahl;
        QString ort;
        bool picker;
    };
    const Fall faelle[] = {
        {QStringLiteral("Hauptstr."), 0, QStringLiteral("Adorf"), false},
        {QStringLiteral("Nirgends"), 0, QString(), false},
        {QStringLiteral("Ringweg"), 1, QStringLiteral("Bdorf"), true},
        {QStringLiteral("Ringweg"), -1, QString(), true},
        // a quote in the value neither breaks nor changes the statement
        {QStringLiteral("x\" OR \"1\"=\"1"), 0, QString(), false},
    };
    for (const Fall &f : faelle) {
        gezeigt.clear();
        wahl = f.wahl;
        QString ort = QStringLiteral("vorher");
        listen->Suche_Ort_zu_Strasse(f.strasse, ort);
        EXPECT_EQ(ort, f.ort) << f.strasse.toStdString();
        EXPECT_EQ(gezeigt, f.picker ? QStringList {QStringLiteral("TForm_Strasse_Orte")} : QStringList {});
    }
    EXPECT_FALSE(listen->IBTransaction_Suche->isActive());
}

// The picker shows the list in an editable grid: what the clerk changed
// there is discarded with the search, and no transaction that could write
// stays open.
TEST_F(NachschlagelistenTest, WhatThePickerChangesIsDiscardedWithTheSearch)
{
    exec(QStringLiteral("INSERT INTO N_ORT_STRASSE (ID, BEZ, ORTNAME, SORT_ORDER) VALUES (2, 'Ringweg', 'Adorf', 2)"));
    exec(QStringLiteral("INSERT INTO N_ORT_STRASSE (ID, BEZ, ORTNAME, SORT_ORDER) VALUES (3, 'Ringweg', 'Bdorf', 3)"));
    listen->Gemarkungsliste_Anzeigen = [](data::DataSet &liste, const TDM_Nachschlagelisten::Gemarkungsauswahl &) {
        liste.first();
        liste.edit();
        liste.fieldByName(QStringLiteral("ORTNAME")).setAsString(QStringLiteral("Geaendert"));
        liste.post();
        return true;
    };
    QString ort;
    listen->Suche_Ort_zu_Strasse(QStringLiteral("Ringweg"), ort);
    EXPECT_EQ(ort, QStringLiteral("Geaendert")); // the row as the picker left it
    EXPECT_FALSE(listen->IBTransaction_Listenpflege->isActive());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM N_ORT_STRASSE WHERE ORTNAME = 'Geaendert'")).toInt(), 0);
}

TEST_F(NachschlagelistenTest, DistrictSearchIgnoresEmptyLandRegisterDistricts)
{
    exec(QStringLiteral("INSERT INTO N_GRUBU_GEMARKUNG (ID, BEZ, GRUNDBUCHBEZIRK) VALUES (1, 'Flur A', '')"));
    exec(QStringLiteral("INSERT INTO N_GRUBU_GEMARKUNG (ID, BEZ, GRUNDBUCHBEZIRK) VALUES (2, 'Flur A', NULL)"));
    exec(QStringLiteral("INSERT INTO N_GRUBU_GEMARKUNG (ID, BEZ, GRUNDBUCHBEZIRK) VALUES (3, 'Flur A', 'Adorf')"));
    QString bezirk;
    listen->Suche_Grundbuchbezirk_zu_Gemarkung(QStringLiteral("Flur A"), bezirk);
    EXPECT_EQ(bezirk, QStringLiteral("Adorf"));
    EXPECT_TRUE(gezeigt.isEmpty());
    EXPECT_TRUE(listen->Existiert_Grundbuchbezirk_Gemarkung(QStringLiteral("Flur A"), QStringLiteral("Adorf")));
    EXPECT_FALSE(listen->Existiert_Grundbuchbezirk_Gemarkung(QStringLiteral("Flur A"), QStringLiteral("Bdorf")));
    exec(QStringLiteral("INSERT INTO N_ORT_GRUNDBUCHBEZ (ID, BEZ, ORTNAME) VALUES (1, 'Adorf', 'Adorf-Mitte')"));
    EXPECT_TRUE(listen->Existiert_Ort_Grundbuchbezirk(QStringLiteral("Adorf"), QStringLiteral("Adorf-Mitte")));
    EXPECT_FALSE(listen->Existiert_Ort_Grundbuchbezirk(QString(), QStringLiteral("Adorf-Mitte")));
    QString ort;
    listen->Suche_Ort_zu_Grundbuchbezirk(QStringLiteral("Adorf"), ort);
    EXPECT_EQ(ort, QStringLiteral("Adorf-Mitte"));
}

TEST_F(NachschlagelistenTest, StreetListOfAPlaceAndOfNone)
{
    exec(QStringLiteral("INSERT INTO N_ORT_STRASSE (ID, BEZ, ORTNAME) VALUES (1, 'Zeile', 'Adorf')"));
    exec(QStringLiteral("INSERT INTO N_ORT_STRASSE (ID, BEZ, ORTNAME) VALUES (2, 'Allee', 'Adorf')"));
    exec(QStringLiteral("INSERT INTO N_ORT_STRASSE (ID, BEZ, ORTNAME) VALUES (3, 'Ohneort', NULL)"));
    EXPECT_EQ(listen->Get_Strassenliste(QStringLiteral("Adorf")),
              (QStringList {QStringLiteral("Allee"), QStringLiteral("Zeile")}));
    EXPECT_EQ(listen->Get_Strassenliste(QString()), QStringList {QStringLiteral("Ohneort")});
}

TEST_F(NachschlagelistenTest, NewStreetGetsItsKeyFromTheProcedure)
{
    data::Query &q = *listen->IBQuery_N_ORT_STRASSE;
    q.open();
    q.append();
    EXPECT_EQ(q.fieldByName(QStringLiteral("ID")).asInteger(), -1);
    q.fieldByName(QStringLiteral("BEZ")).setAsString(QStringLiteral("Neue Str."));
    q.post();
    const int id = q.fieldByName(QStringLiteral("ID")).asInteger();
    EXPECT_GT(id, 0);
    EXPECT_EQ(q.fieldByName(QStringLiteral("SORT_ORDER")).asInteger(), id);
    q.append();
    q.fieldByName(QStringLiteral("BEZ")).setAsString(QStringLiteral("Alte Str."));
    q.fieldByName(QStringLiteral("SORT_ORDER")).setAsInteger(5);
    q.post();
    EXPECT_EQ(q.fieldByName(QStringLiteral("SORT_ORDER")).asInteger(), 5);
    // the list reads read-only; the rows wait in the editing transaction,
    // whose end closes the list
    EXPECT_TRUE(listen->IBTransaction_Listenpflege->isActive());
    listen->IBTransaction_Listenpflege->commit();
    EXPECT_FALSE(q.isActive());
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM N_ORT_STRASSE WHERE BEZ IN ('Neue Str.', 'Alte Str.')")).toInt(),
        2);
}

TEST_F(NachschlagelistenTest, ObjectKindsOfASubMarketAndTheContractLists)
{
    exec(QStringLiteral("INSERT INTO N_VERTRAG_OBJEKTART (ID, BEZ, ID_N_VERTRAG_TEILMARKT, SORT_ORDER) "
                        "VALUES (13, 'Wohnungseigentum', 4, 2)"));
    exec(QStringLiteral("INSERT INTO N_VERTRAG_OBJEKTART (ID, BEZ, ID_N_VERTRAG_TEILMARKT, SORT_ORDER) "
                        "VALUES (14, 'Teileigentum', 4, 1)"));
    listen->Oeffne_Vertrag_Objektart(4);
    data::Query &arten = *listen->IBQuery_N_VERTRAG_OBJEKTART;
    ASSERT_EQ(arten.recordCount(), 2);
    EXPECT_EQ(arten.fieldByName(QStringLiteral("ID")).asInteger(), 14); // by sort order
    QString bez;
    listen->Suche_Objektart(13, bez);
    EXPECT_EQ(bez, QStringLiteral("Wohnungseigentum"));
    listen->Suche_Objektart(99, bez);
    EXPECT_TRUE(bez.isEmpty());
    EXPECT_TRUE(listen->Open_Vertragsdaten());
    EXPECT_TRUE(listen->IBQuery_N_NOTAR->isActive());
    EXPECT_TRUE(listen->IBQuery_N_GEMEINBEDARF_TEILMARKT->isActive());
    listen->Close_Vertragsdaten();
    EXPECT_FALSE(listen->IBQuery_N_NOTAR->isActive());
}

} // namespace

// The contract page's lists stay open from one contract to the next; each
// committed change of their rows on another workstation, an edit, a new or
// a removed row, is read at the next contract, and without one no list is
// read again.
TEST_F(NachschlagelistenTest, ContractListsAreReadAgainExactlyWhenAnotherWorkstationChangedThem)
{
    exec(QStringLiteral("INSERT INTO N_VERTRAGSTYP (ID, BEZ, SORT_ORDER) VALUES (901, 'Kauf', 901)"));
    exec(QStringLiteral("INSERT INTO N_KAEUFER_TYP (ID, BEZ, SORT_ORDER) VALUES (901, 'Privat', 901)"));
    exec(QStringLiteral("INSERT INTO N_ARRONDIERUNG (ID, BEZ, SORT_ORDER) VALUES (901, 'Zukauf', 901)"));
    ASSERT_TRUE(listen->Open_Vertragsdaten());
    // the designation of key 901 in a list as the list shows it
    auto bez = [](data::Query &liste) {
        QString b;
        for (liste.first(); !liste.eof(); liste.next())
            if (liste.fieldByName(QStringLiteral("ID")).asInteger() == 901)
                b = liste.fieldByName(QStringLiteral("BEZ")).asString();
        return b;
    };
    // the statements an opening sends that read one of the lists
    auto listenGelesen = [this] {
        fb::StatementTrace spur(dm->IBDatabase_Quendra);
        EXPECT_TRUE(listen->Open_Vertragsdaten());
        QStringList gelesen;
        for (const auto &e : spur.entries())
            if (e.kind == fb::StatementTrace::Kind::Statement && e.text.startsWith(QLatin1String("select "))
                && e.text.contains(QLatin1String(" from N_")))
                gelesen << e.text;
        return gelesen;
    };
    EXPECT_EQ(listenGelesen(), QStringList {});
    struct Fall {
        const char *aenderung;
        data::Query &liste;
        const char *sql;
        QString danach;
    };
    const Fall faelle[] = {
        {"edited", *listen->IBQuery_N_VERTRAGSTYP, "UPDATE N_VERTRAGSTYP SET BEZ='Tausch' WHERE ID=901",
         QStringLiteral("Tausch")},
        {"edited twice", *listen->IBQuery_N_VERTRAGSTYP, "UPDATE N_VERTRAGSTYP SET BEZ='Schenkung' WHERE ID=901",
         QStringLiteral("Schenkung")},
        {"removed", *listen->IBQuery_N_KAEUFER_TYP, "DELETE FROM N_KAEUFER_TYP WHERE ID=901", QString()},
        {"added", *listen->IBQuery_N_KAEUFER_TYP,
         "INSERT INTO N_KAEUFER_TYP (ID, BEZ, SORT_ORDER) VALUES (901, 'Gemeinde', 901)", QStringLiteral("Gemeinde")},
        {"edited", *listen->IBQuery_N_ARRONDIERUNG, "UPDATE N_ARRONDIERUNG SET BEZ='Abrundung' WHERE ID=901",
         QStringLiteral("Abrundung")},
    };
    for (const Fall &f : faelle) {
        exec(QString::fromLatin1(f.sql));
        EXPECT_EQ(listenGelesen().size(), 3) << f.aenderung << ": " << f.sql;
        EXPECT_EQ(bez(f.liste), f.danach) << f.aenderung << ": " << f.sql;
        EXPECT_EQ(listenGelesen(), QStringList {}) << f.sql;
    }
    // a change of another list of the page reads none of them again
    exec(QStringLiteral("INSERT INTO N_NOTAR (ID, BEZ, SORT_ORDER) VALUES (901, 'Notar Kurz', 901)"));
    EXPECT_EQ(listenGelesen(), QStringList {});
}

// The conversion defaults of the land row and the usage groups of the NHK
// catalogues stay read from one contract to the next: the comparison at each
// opening gives a table a new stand exactly when another workstation changed
// its rows, and a new land row then takes the changed default.
TEST_F(NachschlagelistenTest, DefaultsStoreKeptBetweenContractsFollowsEveryCommittedChange)
{
    exec(
        QStringList {QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR_STR, REG_NR, REG_JAHR, ART) VALUES (1, '1', "
                                    "1, 2024, 1)"),
                     QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR_STR, REG_NR, REG_JAHR, ART) VALUES (2, '2', "
                                    "2, 2024, 1)"),
                     QStringLiteral("INSERT INTO DEFAULTVALUES (ID, TABELLE, FELD, WERT) VALUES (1, 'UNBEBAURLAND', "
                                    "'BW_ANP_FLAECHE_ART2', '3')")});
    dm->Tabelle_Beobachten(QStringLiteral("N_NHK2010_NUTZUNGSGRUPPE"));
    TDM_DefaultValues vorgaben(dm->SQLConnectionQuendra);
    dm->Set_DefaultValues(&vorgaben);
    // the code a contract's new land row takes, and whether the opening read the store
    auto oeffnen = [this](int id, bool &gelesen) {
        fb::StatementTrace spur(dm->IBDatabase_Quendra);
        EXPECT_TRUE(dm->Open_Vertragsdaten(id, false));
        gelesen = false;
        for (const auto &e : spur.entries())
            if (e.kind == fb::StatementTrace::Kind::Statement && e.text.contains(QLatin1String("FROM DEFAULTVALUES"))
                && !e.text.contains(QLatin1String("RDB$RECORD_VERSION")))
                gelesen = true;
        const int code =
            dm->IBQuery_UnbebautesBaureifesLand->fieldByName(QStringLiteral("BW_ANP_FLAECHE_ART2")).asInteger();
        dm->Rollback_Vertrag();
        dm->Close_Vertragsdaten();
        return code;
    };
    // a workstation whose transaction began before the first comparison
    fb::Database aelter;
    aelter.setDatabaseName(path());
    aelter.open();
    fb::Transaction langsam(&aelter, fb::TransactionOptions::editing());
    langsam.start();
    bool gelesen = false;
    EXPECT_EQ(oeffnen(1, gelesen), 3);
    EXPECT_TRUE(gelesen);
    const quint64 gruppen = dm->Tabellenstand(QStringLiteral("N_NHK2010_NUTZUNGSGRUPPE"));
    EXPECT_NE(gruppen, 0u);
    // unchanged: the store is not read again
    EXPECT_EQ(oeffnen(2, gelesen), 3);
    EXPECT_FALSE(gelesen);
    // changed, added, removed on another workstation: read at the next contract
    const char *aenderungen[] = {
        "UPDATE DEFAULTVALUES SET WERT='4' WHERE ID=1",
        "INSERT INTO DEFAULTVALUES (ID, TABELLE, FELD, WERT) VALUES (2, 'UNBEBAURLAND', 'BW_ANP_GRZ_ART2', '2')",
        "DELETE FROM DEFAULTVALUES WHERE ID=1",
    };
    const int codes[] = {4, 4, 6};
    for (size_t i = 0; i < std::size(aenderungen); ++i) {
        exec(QString::fromLatin1(aenderungen[i]));
        EXPECT_EQ(oeffnen(2, gelesen), codes[i]) << aenderungen[i];
        EXPECT_TRUE(gelesen) << aenderungen[i];
        EXPECT_EQ(oeffnen(1, gelesen), codes[i]) << aenderungen[i];
        EXPECT_FALSE(gelesen) << aenderungen[i];
    }
    // changed by the workstation whose transaction is older than every
    // comparison, committed after them
    {
        fb::Statement u(&aelter, &langsam);
        u.setSql(QStringLiteral("UPDATE DEFAULTVALUES SET FELD='BW_ANP_FLAECHE_ART2', WERT='5' WHERE ID=2"));
        u.execute();
    }
    langsam.commit();
    EXPECT_EQ(oeffnen(2, gelesen), 5);
    EXPECT_TRUE(gelesen);
    // a catalogue nobody changed keeps its stand
    EXPECT_EQ(dm->Tabellenstand(QStringLiteral("N_NHK2010_NUTZUNGSGRUPPE")), gruppen);
    EXPECT_TRUE(dm->Fehlerliste.isEmpty()) << dm->Fehlerliste.join(QLatin1Char('\n')).toStdString();
    dm->Set_DefaultValues(nullptr);
}
