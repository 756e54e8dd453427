#include "core/eloeschennichterlaubt.h"
#include "core/evertragbenutzt.h"
#include "core/mainwindowlink.h"
#include "core/tdm_datenbanken.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/vertragsmodul.h"
#include "platform/data/query.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "tests/support/printers.h"
#include "tests/support/vertragsdatenbank.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QElapsedTimer>
#include <QFile>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <latch>
#include <map>
#include <mutex>
#include <random>
#include <thread>
#include <utility>

using namespace qz;

namespace {

// A module that follows the contract, as the buildings module will.
struct Beobachter : Vertragsmodul {
    QStringList log;
    bool Vertrag_Geoeffnet() override
    {
        log << QStringLiteral("offen");
        return true;
    }
    void Vertrag_Schliessen() override { log << QStringLiteral("zu"); }
    void Set_Read_Only(bool r) override { log << (r ? QStringLiteral("lesen") : QStringLiteral("schreiben")); }
    void Nach_Commit(int id) override { log << QStringLiteral("commit %1").arg(id); }
    void Vertrag_Geloescht(int id) override { log << QStringLiteral("geloescht %1").arg(id); }
};

class VertragTest : public test::VertragsDatenbankTest
{ };

} // namespace

TEST_F(VertragTest, NewContractStaysInTheEditTransactionUntilItsFirstSaving)
{
    auto dm = arbeitsplatz(QStringLiteral("Meier"));
    EXPECT_FALSE(dm->Open_Vertragsdaten(-1, true)); // a new contract cannot be read
    EXPECT_FALSE(dm->IBQuery_Vertragsdaten->isActive());
    auto zeilen = [this](int id) {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN WHERE ID=%1").arg(id)).toInt();
    };
    for (const bool speichern : {false, true}) {
        SCOPED_TRACE(speichern);
        ASSERT_TRUE(dm->Open_Vertragsdaten(-1, false)) << dm->Fehlerliste.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(dm->Neuer_Vertrag);
        EXPECT_FALSE(dm->Get_Read_Only());
        const int id = dm->Offene_Vertrags_ID();
        EXPECT_GT(id, 0);
        // the row and its children live in the edit transaction: nobody
        // else sees them, and a workstation that ends now leaves nothing
        EXPECT_EQ(zeilen(id), 0);
        EXPECT_EQ(dm->IBQuery_Vertragsdaten->fieldByName(QStringLiteral("USER_ERSTELLT")).asString(),
                  QStringLiteral("Meier"));
        EXPECT_EQ(dm->IBQuery_Vertragsdaten->fieldByName(QStringLiteral("DATUM_ERSTELLT")).asDateTime(),
                  QDateTime(QDate::currentDate(), QTime(0, 0)));
        // every editable contract has its land row, memos and free-definition row
        EXPECT_FALSE(dm->IBQuery_UnbebautesBaureifesLand->isEmpty());
        EXPECT_FALSE(dm->IBQuery_Vertragsdaten->fieldByName(QStringLiteral("ID_MEMO_GIS")).isNull());
        EXPECT_FALSE(dm->IBQuery_FREIE_DEFINITION->isEmpty());
        EXPECT_TRUE(window.status.startsWith(QStringLiteral("Reg.-Nr. ")));
        EXPECT_TRUE(dialogs.waits.contains(QStringLiteral("Vertragsdaten werden aufbereitet.")));
        EXPECT_EQ(dialogs.openWaits, 0);
        auto b = arbeitsplatz(QStringLiteral("Schulz"));
        if (!speichern) {
            // closed without saving: nothing is left
            dm->Close_Vertragsdaten();
            EXPECT_EQ(zeilen(id), 0);
            EXPECT_EQ(
                scalar(QStringLiteral("SELECT COUNT(*) FROM UNBEBAURLAND WHERE ID_VERTRAGSDATEN=%1").arg(id)).toInt(),
                0);
            continue;
        }
        // the first saving commits it and takes the lock with its holder
        dm->Save_Vertrag();
        EXPECT_FALSE(dm->Neuer_Vertrag);
        EXPECT_FALSE(dm->Get_Read_Only());
        EXPECT_EQ(zeilen(id), 1);
        EXPECT_EQ(scalar(QStringLiteral("SELECT USER_ERSTELLT FROM VERTRAGSDATEN WHERE ID=%1").arg(id)).toString(),
                  QStringLiteral("Meier"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT USER_GESPERRT FROM VERTRAG_USER WHERE ID_VERTRAGSDATEN=%1").arg(id))
                      .toString(),
                  QStringLiteral("Meier"));
        EXPECT_TRUE(b->Vertrag_Locked(id));
        dm->Commit_Vertrag();
        dm->Close_Vertragsdaten();
        EXPECT_FALSE(b->Vertrag_Locked(id));
        EXPECT_EQ(zeilen(id), 1);
    }
}

TEST_F(VertragTest, SecondWorkstationSeesTheLockAndNeverWaits)
{
    auto a = arbeitsplatz(QStringLiteral("Meier"));
    ASSERT_TRUE(a->Open_Vertragsdaten(-1, false));
    const int id = a->Offene_Vertrags_ID();
    a->Save_Vertrag(); // others see a new contract from its first saving on
    auto b = arbeitsplatz(QStringLiteral("Schulz"));
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(b->Vertrag_Locked(id));
    EXPECT_LT(timer.elapsed(), 3000);
    QString von;
    b->Get_Vertrag_Gesperrt_Von(id, von);
    EXPECT_EQ(von, QStringLiteral("Meier"));

    // still locked after the first one saves
    a->IBQuery_Vertragsdaten->edit();
    a->IBQuery_Vertragsdaten->fieldByName(QStringLiteral("GR_ORTSNAME")).setAsString(QStringLiteral("Köln"));
    a->Save_Vertrag();
    EXPECT_TRUE(b->Vertrag_Locked(id));
    EXPECT_EQ(scalar(QStringLiteral("SELECT GR_ORTSNAME FROM VERTRAGSDATEN WHERE ID=%1").arg(id)).toString(),
              QStringLiteral("Köln"));

    // opening it for editing elsewhere gives a read-only contract and says so
    ASSERT_TRUE(b->Open_Vertragsdaten(id, false));
    EXPECT_TRUE(b->Get_Read_Only());
    EXPECT_TRUE(
        dialogs.texts().contains(QStringLiteral("Der von Ihnen ausgewählte Vertrag wird zur Zeit vom Nutzer \"Meier\" "
                                                "bearbeitet. Der Vertrag kann nur betrachtet werden.")));
    EXPECT_THROW(b->IBQuery_Vertragsdaten->edit(), DatabaseError);
    b->Close_Vertragsdaten();

    // after the commit it is free
    a->Commit_Vertrag();
    a->Close_Vertragsdaten();
    EXPECT_FALSE(b->Vertrag_Locked(id));

    // a contract opened for reading holds no lock
    ASSERT_TRUE(a->Open_Vertragsdaten(id, true));
    EXPECT_FALSE(b->Vertrag_Locked(id));
    EXPECT_TRUE(a->Vertrag_Locked(id)); // its own open contract
    a->Close_Vertragsdaten();
}

TEST_F(VertragTest, OpeningAContractWithoutHolderRowNamesTheEditorWithoutWaiting)
{
    // the holder's row is new: its reference to the contract must not wait
    // for the lock that the same workstation has just taken
    exec(QStringLiteral("INSERT INTO VERTRAGSDATEN (ID) VALUES (950)"));
    auto a = arbeitsplatz(QStringLiteral("Meier"));
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(a->Open_Vertragsdaten(950, false));
    EXPECT_LT(timer.elapsed(), 3000);
    EXPECT_FALSE(a->Get_Read_Only());
    EXPECT_EQ(scalar(QStringLiteral("SELECT USER_GESPERRT FROM VERTRAG_USER WHERE ID_VERTRAGSDATEN=950")).toString(),
              QStringLiteral("Meier"));
    EXPECT_TRUE(arbeitsplatz(QStringLiteral("Schulz"))->Vertrag_Locked(950));
    a->Close_Vertragsdaten();
}

TEST_F(VertragTest, DuringAMassImportTheOpenTransactionKeepsItsWorkAndTheHolderRowIsMadeFirst)
{
    // a mass import keeps its edit transaction over the contracts: the
    // closing stamp stays in it, and a missing holder row is made without
    // giving back what the transaction holds
    exec(QStringLiteral("INSERT INTO VERTRAGSDATEN (ID) VALUES (951)"));
    exec(QStringLiteral("INSERT INTO VERTRAGSDATEN (ID) VALUES (952)"));
    auto a = arbeitsplatz(QStringLiteral("Meier"));
    a->Massenimport = true;
    a->Listen_Erstmals = false;
    ASSERT_TRUE(a->Open_Vertragsdaten(951, false));
    a->Close_Vertragsdaten();
    ASSERT_TRUE(a->IBTransaction_Edit->isActive());
    ASSERT_TRUE(a->Open_Vertragsdaten(952, false));
    EXPECT_FALSE(a->Get_Read_Only());
    EXPECT_EQ(scalar(QStringLiteral("SELECT USER_GESPERRT FROM VERTRAG_USER WHERE ID_VERTRAGSDATEN=952")).toString(),
              QStringLiteral("Meier"));
    EXPECT_TRUE(arbeitsplatz(QStringLiteral("Schulz"))->Vertrag_Locked(952));
    a->Close_Vertragsdaten();
    a->Commit_Vertrag();
    EXPECT_EQ(scalar(QStringLiteral("SELECT USER_GEAENDERT FROM VERTRAGSDATEN WHERE ID=951")).toString(),
              QStringLiteral("Meier"));
}

TEST_F(VertragTest, RollbackAndCloseDiscardUnsavedChanges)
{
    auto dm = arbeitsplatz(QStringLiteral("Meier"));
    ASSERT_TRUE(dm->Open_Vertragsdaten(-1, false));
    const int id = dm->Offene_Vertrags_ID();
    dm->IBQuery_Vertragsdaten->edit();
    dm->IBQuery_Vertragsdaten->fieldByName(QStringLiteral("URKUNDENNR")).setAsString(QStringLiteral("UR 1/26"));
    dm->Rollback_Vertrag();
    dm->Close_Vertragsdaten();
    EXPECT_TRUE(scalar(QStringLiteral("SELECT URKUNDENNR FROM VERTRAGSDATEN WHERE ID=%1").arg(id)).isNull());
}

TEST_F(VertragTest, ObjectTypeFromSubMarketAndKind)
{
    struct Case {
        int teilmarkt, objektart, art;
    };
    const Case cases[] = {{1, 2, 1},   {1, 3, 3},   {1, 4, 4},  {1, 19, 19}, {2, 6, 2},  {3, 8, 7},  {3, 11, 10},
                          {3, 15, 11}, {3, 18, 14}, {4, 13, 5}, {4, 14, 6},  {3, 12, 0}, {3, 13, 0}, {2, 2, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(TDM_Datenbanken::Get_ART_aus_Teilmarkt(c.teilmarkt, c.objektart), c.art)
            << c.teilmarkt << "/" << c.objektart;

    auto dm = arbeitsplatz(QStringLiteral("Meier"));
    ASSERT_TRUE(dm->Open_Vertragsdaten(-1, false));
    data::Query &v = *dm->IBQuery_Vertragsdaten;
    v.edit();
    v.fieldByName(QStringLiteral("VIEW_TEILMARKT")).setAsInteger(4);
    v.fieldByName(QStringLiteral("VIEW_OBJEKTART")).setAsInteger(13);
    v.post(); // the object type is derived when the row is posted
    EXPECT_EQ(v.fieldByName(QStringLiteral("ART")).asInteger(), 5);
    dm->Commit_Vertrag();
    EXPECT_FALSE(v.isActive());
}

// Lists of keys of their own: the object kind is taken by its name; the
// delivered keys keep their meaning.
TEST_F(VertragTest, ObjectTypeOfAListWithOtherKeys)
{
    struct Case {
        int teilmarkt, objektart;
        const char *bez;
        int art;
    };
    const Case cases[] = {{2, 6, "Einfamilienhaus", 2},     {2, 5, "bebaute Grundstücke", 0},
                          {2, 2, "bebaute Grundstücke", 2}, {7, 31, " wohnungseigentum ", 5},
                          {1, 40, "Sonstige Flächen", 19},  {2, 41, "Reihenhaus", 0},
                          {2, 0, "bebaute Grundstücke", 0}, {3, 12, "", 0}};
    for (const Case &c : cases)
        EXPECT_EQ(TDM_Datenbanken::Get_ART_der_Liste(c.teilmarkt, c.objektart, QString::fromUtf8(c.bez)), c.art)
            << c.teilmarkt << "/" << c.objektart;

    exec(QStringLiteral(
        "INSERT INTO N_VERTRAG_OBJEKTART (ID, BEZ, ID_N_VERTRAG_TEILMARKT) VALUES (31, 'Wohnungseigentum', 7)"));
    auto dm = arbeitsplatz(QStringLiteral("Meier"));
    ASSERT_TRUE(dm->Open_Vertragsdaten(-1, false));
    data::Query &v = *dm->IBQuery_Vertragsdaten;
    const int id = v.fieldByName(QStringLiteral("ID")).asInteger();
    v.edit();
    v.fieldByName(QStringLiteral("VIEW_TEILMARKT")).setAsInteger(7);
    v.fieldByName(QStringLiteral("VIEW_OBJEKTART")).setAsInteger(31);
    v.post();
    dm->Commit_Vertrag();
    EXPECT_EQ(scalar(QStringLiteral("SELECT ART FROM VERTRAGSDATEN WHERE ID=%1").arg(id)).toInt(), 5);
}

TEST_F(VertragTest, FreeFieldsFollowTheObjectType)
{
    auto dm = arbeitsplatz(QStringLiteral("Meier"));
    ASSERT_TRUE(dm->Open_Vertragsdaten(-1, false));
    const int first = dm->Offene_Vertrags_ID();
    data::Query &v = *dm->IBQuery_Vertragsdaten;
    v.edit();
    v.fieldByName(QStringLiteral("VIEW_TEILMARKT")).setAsInteger(1);
    v.fieldByName(QStringLiteral("VIEW_OBJEKTART")).setAsInteger(2);
    data::Query &f = *dm->IBQuery_FREIE_DEFINITION;
    f.edit();
    f.fieldByName(QStringLiteral("FREI_TEXT_1_LABEL")).setAsString(QStringLiteral("Makler"));
    f.fieldByName(QStringLiteral("FREI_TEXT_1")).setAsString(QStringLiteral("Schmidt"));
    dm->Commit_Vertrag();
    dm->Close_Vertragsdaten();
    // a newer contract of the same object type takes the captions, not the values
    exec(QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, ART, VIEW_TEILMARKT, VIEW_OBJEKTART) VALUES (%1, 1, 1, 2)")
             .arg(first + 10));
    ASSERT_TRUE(dm->Open_Vertragsdaten(first + 10, false));
    EXPECT_EQ(dm->IBQuery_FREIE_DEFINITION->fieldByName(QStringLiteral("FREI_TEXT_1_LABEL")).asString(),
              QStringLiteral("Makler"));
    EXPECT_TRUE(dm->IBQuery_FREIE_DEFINITION->fieldByName(QStringLiteral("FREI_TEXT_1")).isNull());
    dm->Close_Vertragsdaten();
}

TEST_F(VertragTest, DeleteRightsAndMessages)
{
    auto dm = arbeitsplatz(QStringLiteral("Meier"));
    Beobachter beobachter;
    dm->Registriere_Vertragsmodul(&beobachter);
    ASSERT_TRUE(dm->Open_Vertragsdaten(-1, false));
    const int offen = dm->Offene_Vertrags_ID();
    exec(QStringLiteral("INSERT INTO VERTRAGSDATEN (ID) VALUES (900)"));
    exec(QStringLiteral("INSERT INTO VERTRAG_USER (ID_VERTRAGSDATEN, USER_GESPERRT) VALUES (900, 'x')"));
    try {
        dm->Delete_Vertrag(900);
        FAIL() << "deleted without the right";
    } catch (const ELoeschenNichtErlaubt &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Sie haben keine Berechtigung einen Vertrag zu löschen."));
    }
    // the take-over exemption holds for the contract taken over only
    dm->Uebernahme_Vertrag = true;
    dm->Uebernahme_Vertrag_ID = 901;
    EXPECT_THROW(dm->Delete_Vertrag(900), ELoeschenNichtErlaubt);
    dm->Recht_Vertrag_Loeschen = true;
    EXPECT_THROW(dm->Delete_Vertrag(offen), EVertragBenutzt);
    dm->Delete_Vertrag(900); // the open contract's transaction stays as it is
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VERTRAG_USER WHERE ID_VERTRAGSDATEN=900")).toInt(), 0);
    EXPECT_TRUE(dm->IBQuery_Vertragsdaten->isActive());
    EXPECT_TRUE(beobachter.log.contains(QStringLiteral("geloescht 900")));
    EXPECT_TRUE(beobachter.log.contains(QStringLiteral("offen")));
    dm->Commit_Vertrag();
    EXPECT_TRUE(beobachter.log.contains(QStringLiteral("commit %1").arg(offen)));
    dm->Close_Vertragsdaten();
    dm->Entferne_Vertragsmodul(&beobachter);
}

TEST_F(VertragTest, ReadOnlySwitchOnlyWhileClosed)
{
    auto dm = arbeitsplatz(QStringLiteral("Meier"));
    exec(QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, VERTRAGABGESCHLOSSEN) VALUES (77, 1)"));
    EXPECT_TRUE(dm->Is_Vertrag_Abgeschlossen(77));
    ASSERT_TRUE(dm->Open_Vertragsdaten(77, true));
    EXPECT_TRUE(dm->Get_Read_Only());
    EXPECT_THROW(dm->Set_Read_Only(false), EVertragBenutzt);
    dm->Close_Vertragsdaten();
    EXPECT_NO_THROW(dm->Set_Read_Only(false));
}

// The memo texts of a contract (remark, history, entry, GIS, land row) go
// with it; those of another contract stay.
TEST_F(VertragTest, DeletedContractTakesItsMemosAlong)
{
    auto dm = arbeitsplatz(QStringLiteral("Meier"));
    dm->Recht_Vertrag_Loeschen = true;
    const QString memos = QStringLiteral("SELECT COUNT(*) FROM MEMOFELDER");
    const int vorher = scalar(memos).toInt();
    int ids[2] = {};
    for (int &id : ids) {
        ASSERT_TRUE(dm->Open_Vertragsdaten(-1, false)) << dm->Fehlerliste.join(QLatin1Char('\n')).toStdString();
        id = dm->Offene_Vertrags_ID();
        dm->Commit_Vertrag();
        dm->Close_Vertragsdaten();
    }
    ASSERT_EQ(scalar(memos).toInt(), vorher + 10);
    dm->Delete_Vertrag(ids[0]);
    EXPECT_EQ(scalar(memos).toInt(), vorher + 5);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN WHERE ID=%1").arg(ids[0])).toInt(), 0);
    ASSERT_TRUE(dm->Open_Vertragsdaten(ids[1], true));
    EXPECT_FALSE(dm->IBQuery_Vertrag_Bemerkung->isEmpty());
    EXPECT_FALSE(dm->IBQuery_Bemerkung_UBBL->isEmpty());
    dm->Close_Vertragsdaten();
}

namespace {

const QString kGesperrtVon = QStringLiteral("Der von Ihnen ausgewählte Vertrag wird zur Zeit vom Nutzer \"");

// A module that lets another workstation act at one moment of the opening.
struct Zwischenruf : Vertragsmodul {
    std::function<void()> beimSchreibmodus; // once, when the contract turns editable
    void Set_Read_Only(bool r) override
    {
        if (!r && beimSchreibmodus)
            std::exchange(beimSchreibmodus, nullptr)();
    }
};

} // namespace

// Another workstation takes the contract between the test whether it is
// free and the lock: the contract opens for reading with the message, every
// time, and the workstation can edit it again once it is free.
TEST_F(VertragTest, LockLostBetweenTestAndLockOpensReadOnly)
{
    auto a = arbeitsplatz(QStringLiteral("Meier"));
    ASSERT_TRUE(a->Open_Vertragsdaten(-1, false));
    const int id = a->Offene_Vertrags_ID();
    a->Commit_Vertrag();
    a->Close_Vertragsdaten();

    auto b = arbeitsplatz(QStringLiteral("Schulz"));
    Zwischenruf zwischenruf;
    b->Registriere_Vertragsmodul(&zwischenruf);
    ASSERT_TRUE(b->Open_Vertragsdaten(id, true)); // read-only first, so the switch is seen
    b->Close_Vertragsdaten();
    zwischenruf.beimSchreibmodus = [&] { ASSERT_TRUE(a->Open_Vertragsdaten(id, false)); };
    for (int versuch = 0; versuch < 3; ++versuch) {
        SCOPED_TRACE(versuch);
        dialogs.messages.clear();
        ASSERT_TRUE(b->Open_Vertragsdaten(id, false)) << b->Fehlerliste.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(b->Get_Read_Only());
        EXPECT_EQ(dialogs.texts().filter(kGesperrtVon).size(), 1);
        EXPECT_THROW(b->IBQuery_Vertragsdaten->edit(), DatabaseError);
        b->Close_Vertragsdaten();
        EXPECT_FALSE(b->IBQuery_Vertragsdaten->isActive());
        EXPECT_FALSE(a->Get_Read_Only());
    }
    // nothing of the second workstation reached the row the first one holds
    a->Commit_Vertrag();
    a->Close_Vertragsdaten();
    EXPECT_EQ(scalar(QStringLiteral("SELECT USER_GEAENDERT FROM VERTRAGSDATEN WHERE ID=%1").arg(id)).toString(),
              QStringLiteral("Meier"));
    ASSERT_TRUE(b->Open_Vertragsdaten(id, false));
    EXPECT_FALSE(b->Get_Read_Only());
    EXPECT_TRUE(a->Vertrag_Locked(id));
    b->Close_Vertragsdaten();
    b->Entferne_Vertragsmodul(&zwischenruf);
}

namespace {

// The messages of workstations in threads of their own, by thread.
class ThreadDialogs final : public Dialogs
{
public:
    ThreadDialogs() { Dialogs::install(this); }
    ~ThreadDialogs() override { Dialogs::install(nullptr); }
    ModalResult message(const MessageRequest &request) override
    {
        const std::lock_guard<std::mutex> sperre(m_mutex);
        m_texte[std::this_thread::get_id()] << request.text;
        return ModalResult::Ok;
    }
    // Refusal messages this thread has seen so far.
    qsizetype abweisungen()
    {
        const std::lock_guard<std::mutex> sperre(m_mutex);
        return m_texte[std::this_thread::get_id()].filter(kGesperrtVon).size();
    }

private:
    std::mutex m_mutex;
    std::map<std::thread::id, QStringList> m_texte;
};

// The main window of both workstations: the settings of the test, no status line.
struct StillesFenster final : MainWindowLink {
    explicit StillesFenster(TModulspezifische_Einstellungen &e)
        : einstellungen(e)
    {
        install(this);
    }
    ~StillesFenster() override { install(nullptr); }
    TModulspezifische_Einstellungen *Modulspezifische_Einstellungen() override { return &einstellungen; }
    TModulspezifische_Einstellungen &einstellungen;
};

} // namespace

// Two workstations in threads of their own open one contract for editing,
// change it, save and close it, over and over. At no time may both hold it
// for editing (saving included: after a save the contract is either still
// held or read-only), no step may wait for the other workstation, and every
// refusal comes with its message.
TEST_F(VertragTest, TwoWorkstationsRacingForOneContract)
{
    int id = -1;
    {
        auto a = arbeitsplatz(QStringLiteral("Meier"));
        ASSERT_TRUE(a->Open_Vertragsdaten(-1, false));
        id = a->Offene_Vertrags_ID();
        a->Commit_Vertrag();
        a->Close_Vertragsdaten();
    }
    ThreadDialogs meldungen;
    StillesFenster fenster(window.settings);
    constexpr int kRunden = 150; // per workstation
    struct {
        std::atomic<int> editoren {0};
        std::atomic<int> doppelt {0}, haenger {0}, ohneMeldung {0}, fehler {0};
        std::atomic<int> bearbeitet {0}, abgewiesen {0}, gespeichert {0}, nachSpeichernAbgewiesen {0};
    } z;
    std::mutex aufbau;
    std::latch bereit(2);
    auto arbeitsplatz = [&](const QString &benutzer, unsigned saat) {
        std::unique_ptr<TDM_Datenbanken> dm;
        {
            const std::lock_guard<std::mutex> sperre(aufbau);
            dm = std::make_unique<TDM_Datenbanken>();
            dm->Benutzer_Name = benutzer;
            if (!dm->Check_Connection())
                ++z.fehler;
        }
        bereit.arrive_and_wait();
        std::mt19937 zufall(saat);
        // runs one step; false when it threw
        auto schritt = [&](auto &&tun) {
            QElapsedTimer uhr;
            uhr.start();
            bool ok = true;
            try {
                tun();
            } catch (const std::exception &e) {
                ADD_FAILURE() << benutzer.toStdString() << ": " << e.what();
                ok = false;
            }
            if (uhr.elapsed() > 2000)
                ++z.haenger;
            return ok;
        };
        // takes the contract as editor; true when it is held
        auto halte = [&](qsizetype meldungenVorher, std::atomic<int> &gezaehlt, std::atomic<int> &abgelehnt) {
            if (dm->IBQuery_Vertragsdaten->isActive() && !dm->Get_Read_Only()) {
                ++gezaehlt;
                if (++z.editoren > 1)
                    ++z.doppelt;
                return true;
            }
            ++abgelehnt;
            if (meldungen.abweisungen() == meldungenVorher)
                ++z.ohneMeldung;
            return false;
        };
        for (int runde = 0; runde < kRunden; ++runde) {
            qsizetype vorher = meldungen.abweisungen();
            bool offen = false;
            if (!schritt([&] { offen = dm->Open_Vertragsdaten(id, false); }) || !offen) {
                ++z.fehler;
                continue;
            }
            if (halte(vorher, z.bearbeitet, z.abgewiesen)) {
                data::Query &v = *dm->IBQuery_Vertragsdaten;
                schritt([&] {
                    v.edit();
                    v.fieldByName(QStringLiteral("GR_ORTSNAME")).setAsString(benutzer + QString::number(runde));
                });
                // the save gives the lock back for a moment: counted again afterwards
                --z.editoren;
                vorher = meldungen.abweisungen();
                schritt([&] { dm->Save_Vertrag(); });
                if (halte(vorher, z.gespeichert, z.nachSpeichernAbgewiesen)) {
                    std::this_thread::sleep_for(std::chrono::microseconds(zufall() % 2000));
                    --z.editoren;
                }
            }
            schritt([&] { dm->Close_Vertragsdaten(); });
            std::this_thread::sleep_for(std::chrono::microseconds(zufall() % 1000));
        }
        dm.reset();
    };
    std::thread meier(arbeitsplatz, QStringLiteral("Meier"), 1u);
    std::thread schulz(arbeitsplatz, QStringLiteral("Schulz"), 2u);
    meier.join();
    schulz.join();

    std::printf("Wettlauf um einen Vertrag, %d Runden: bearbeitet %d, abgewiesen %d, nach dem Speichern gehalten %d, "
                "nach dem Speichern abgewiesen %d, doppelt %d, Haenger %d, ohne Meldung %d, Fehler %d\n",
                2 * kRunden, z.bearbeitet.load(), z.abgewiesen.load(), z.gespeichert.load(),
                z.nachSpeichernAbgewiesen.load(), z.doppelt.load(), z.haenger.load(), z.ohneMeldung.load(),
                z.fehler.load());
    EXPECT_EQ(z.doppelt, 0) << "two editors at once";
    EXPECT_EQ(z.haenger, 0) << "a step waited for the other workstation";
    EXPECT_EQ(z.ohneMeldung, 0) << "a refusal without its message";
    EXPECT_EQ(z.fehler, 0);
    EXPECT_EQ(z.bearbeitet + z.abgewiesen, 2 * kRunden);
    EXPECT_GT(z.bearbeitet, 0);
}
