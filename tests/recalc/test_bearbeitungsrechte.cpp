// The right of a sub-market on every way that opens a stored contract for
// editing: a clerk without it is refused on each and nothing of the contract
// changes; the rights are read where they are checked, so that a right an
// administrator takes away holds for a workstation already logged in.

#include "buildings/tdm_gebaeude.h"
#include "contract/ui/tform_erfunb.h"
#include "contract/ui/tform_erfunb_befehle.h"
#include "core/vertragsnavigation.h"
#include "dbwart/allgemein.h"
#include "dbwart/tdm_dbwart.h"
#include "dbwart/ui/tfform_benutzerrechte.h"
#include "lookup/tdm_nachschlagelisten.h"
#include "lookup/tdmdbxnachschlagerweiterbareauswahlfelder.h"
#include "platform/data/memorydataset.h"
#include "recalc/automatischeaktualisierung.h"
#include "recalc/tdm_vertrag_komplettberechnung.h"
#include "search/results/trefferoeffnung.h"
#include "tests/core/vertragsfixture.h"
#include "tests/support/trefferfolge.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>

#include <functional>

using namespace qz;
using namespace qz::test;
using namespace qz::contract;
using namespace qz::navigation;
using qz::recalc::Neuberechnungsoptionen;

namespace {

const QString kVerweigert = QStringLiteral("Sie haben keine Berechtigung diesen Teilmarkt zu bearbeiten.");
constexpr int kBenutzer = 7;
// the clerk's own contract (sub-market 1) and two of the condominiums (4),
// the first of them closed
constexpr int kEigener = 1;
constexpr int kGesperrt = 2;
constexpr int kOffen = 3;

// The result list opens a hit in the entry window.
struct Fensterziel : search::Trefferziel {
    TForm_erfunb *fenster;
    explicit Fensterziel(TForm_erfunb *f)
        : fenster(f)
    { }
    bool Zeigt_Vertrag() const override { return true; }
    void Vertrag_Laden(int id, bool nurLesen, bool zurueck) override
    {
        fenster->Vertrag_Oeffnen(id, nurLesen, zurueck);
    }
    void Nach_Vorne() override { }
};

class BearbeitungsrechtTest : public VertragsFixture
{
protected:
    void SetUp() override
    {
        const int arten[][2] = {{1, 2}, {4, 13}};
        for (const auto &a : arten)
            exec(QStringLiteral("INSERT INTO N_VERTRAG_OBJEKTART (ID, BEZ, ID_N_VERTRAG_TEILMARKT, SORT_ORDER) "
                                "VALUES (%1, 'Art %1', %2, %1)")
                     .arg(a[1])
                     .arg(a[0]));
        for (int t : {1, 4})
            exec(QStringLiteral("INSERT INTO N_VERTRAG_TEILMARKT (ID, BEZ) VALUES (%1, 'Teilmarkt %1')").arg(t));
        // every right but the condominiums'
        exec(QStringLiteral("INSERT INTO BENUTZERVERWALTUNG (ID, NAME, ZUGANG_UNBEBAUT, ZUGANG_BEBAUT, ZUGANG_ERBBAU, "
                            "ZUGANG_WTE, VERTRAGSPERREN, AKTUALISIEREN, VERTRAEGE_NEUBERECHNEN, VN_GESPERRT) "
                            "VALUES (%1, 'Pruefer', 1, 1, 1, 0, 1, 1, 1, 1)")
                 .arg(kBenutzer));
        // complete contracts: the entry window leaves them without a word
        const int vertraege[][5] = {{kEigener, 1, 2, 0, 1}, {kGesperrt, 4, 13, 1, 5}, {kOffen, 4, 13, 0, 5}};
        for (const auto &v : vertraege) {
            exec(QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR_STR, REG_NR, REG_JAHR, VERTRAGSDATUM, "
                                "VERTRAGSTYP, ART, VIEW_TEILMARKT, VIEW_OBJEKTART, KAUFPREIS, VERTRAGABGESCHLOSSEN, "
                                "USER_GEAENDERT) VALUES (%1, '%1', %1, 2026, '01.02.2026', 1, %5, %2, %3, 58000, %4, "
                                "'Meier')")
                     .arg(v[0])
                     .arg(v[1])
                     .arg(v[2])
                     .arg(v[3])
                     .arg(v[4]));
            exec(QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (%1, %1)").arg(v[0]));
            exec(QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GEMARKUNG, FLURSTUCK_1, FLAECHE) "
                                "VALUES (%1, %1, 'Adorf', '1', 100)")
                     .arg(v[0]));
        }
        // the keys the program draws lie above these
        for (const char *generator : {"G_VERTRAGSDATEN", "G_GRUNDBUCH", "G_FLURSTUECKE"})
            scalar(QStringLiteral("SELECT GEN_ID(%1, 10) FROM RDB$DATABASE").arg(QLatin1String(generator)));
        dm = arbeitsplatz(QStringLiteral("Pruefer"));
        dm->Session_ID = dm->Get_Session_ID();
        dm->Angemeldeter_Benutzer = kBenutzer;
        dm->Rechte_Lesen();
        auswahl = std::make_unique<TdmDBXNachschlagErweiterbareAuswahlfelder>(dm->IBDatabase_Quendra);
        dm->Set_Auswahllisten(auswahl.get());
        listen = std::make_unique<TDM_Nachschlagelisten>(dm.get());
        gebaeude = std::make_unique<TDM_Gebaeude>(dm.get());
        fenster = new TForm_erfunb(dm->Dienste(), dm.get(), listen.get());
        Befehle_Anbinden(*fenster);
        // two hits of a search, the clerk's own contract in focus
        treffer.ids = {kGesperrt, kEigener};
        treffer.fokus = 1;
        fenster->show();
    }
    void TearDown() override
    {
        if (fenster) {
            fenster->Geschlossen = true;
            delete fenster.data();
        }
        Trefferliste_Holen() = nullptr;
        gebaeude.reset();
        listen.reset();
        dm->Set_Auswahllisten(nullptr);
        auswahl.reset();
    }

    // What a refused way must leave as it was: the contracts' rows and their number.
    QString stand()
    {
        return scalar(QStringLiteral("SELECT LIST(ID || ':' || KAUFPREIS || ':' || VERTRAGABGESCHLOSSEN || ':' || "
                                     "COALESCE(USER_GEAENDERT, '-'), ' ') FROM (SELECT * FROM VERTRAGSDATEN ORDER "
                                     "BY ID)"))
            .toString();
    }
    void rechtWte(bool an)
    {
        exec(QStringLiteral("UPDATE BENUTZERVERWALTUNG SET ZUGANG_WTE = %1 WHERE ID = %2")
                 .arg(an ? 1 : 0)
                 .arg(kBenutzer));
    }

    std::unique_ptr<TDM_Datenbanken> dm;
    std::unique_ptr<TdmDBXNachschlagErweiterbareAuswahlfelder> auswahl;
    std::unique_ptr<TDM_Nachschlagelisten> listen;
    std::unique_ptr<TDM_Gebaeude> gebaeude;
    QPointer<TForm_erfunb> fenster;
    Trefferfolge treffer;
};

} // namespace

// Every way that opens a stored contract for editing, taken by a clerk
// without the right of the contract's sub-market: each is refused with the
// one message and changes nothing; the closed contract is not unlocked.
TEST_F(BearbeitungsrechtTest, JederWegVerweigertDenTeilmarktOhneRecht)
{
    struct Weg {
        const char *name;
        std::function<void()> gehen;
    };
    const std::vector<Weg> wege = {
        {"voriger Vertrag",
         [&] {
             Trefferliste_Holen() = [this]() -> Trefferliste * { return &treffer; };
             fenster->Vertrag_Bearbeiten(kEigener);
             fenster->BtnVorigerVertragClick();
         }},
        {"Ergebnisliste",
         [&] {
             Fensterziel ziel(fenster);
             EXPECT_FALSE(search::Treffer_Bearbeiten(*dm, ziel, kGesperrt));
         }},
        {"Öffnen zum Bearbeiten (GIS)", [&] { fenster->Vertrag_Bearbeiten(kGesperrt); }},
        {"Kopieren",
         [&] {
             rechtWte(true);
             fenster->Vertrag_Bearbeiten(kOffen);
             ASSERT_FALSE(dm->Get_Read_Only());
             rechtWte(false);
             fenster->Knoepfe_von(Seite::Vertragsdaten).Kopieren->click();
         }},
        {"Sperren",
         [&] {
             rechtWte(true);
             fenster->Vertrag_Bearbeiten(kOffen);
             ASSERT_FALSE(dm->Get_Read_Only());
             rechtWte(false);
             fenster->ButtonAbgeschlossenClick();
             EXPECT_EQ(dm->IBQuery_Vertragsdaten->fieldByName(QStringLiteral("VERTRAGABGESCHLOSSEN")).asInteger(), 0);
         }},
        {"Neuberechnung",
         [&] {
             TDM_Vertrag_Komplettberechnung k(nullptr, *dm, kGesperrt, false, false, false);
             QStringList hinweise;
             Neuberechnungsoptionen o;
             EXPECT_FALSE(k.Neuberechnung_Vertraege(o, 1, false, hinweise));
             EXPECT_EQ(k.Fehler, QStringList {kVerweigert});
         }},
        {"Automatische Aktualisierung",
         [&] {
             data::MemoryDataSet liste;
             for (const char *feld : {"ID", "REG_JAHR", "VIEW_TEILMARKT", "DRUCKFLAG"})
                 liste.addFieldDef(QLatin1String(feld), data::FieldType::Integer);
             liste.addFieldDef(QStringLiteral("REG_NR_STR"), data::FieldType::String, 20);
             liste.open();
             liste.append();
             F(liste, "ID").setAsInteger(kOffen);
             F(liste, "REG_NR_STR").setAsString(QString::number(kOffen));
             F(liste, "REG_JAHR").setAsInteger(2026);
             // the list may be older than the contract's sub-market
             F(liste, "VIEW_TEILMARKT").setAsInteger(1);
             F(liste, "DRUCKFLAG").setAsInteger(1);
             liste.post();
             QStringList protokoll;
             TAutomatische_Aktualisierung lauf(*dm, gebaeude.get(), nullptr, protokoll);
             lauf.Optionen.BRW = true;
             lauf.Ausfuehren(liste);
             EXPECT_TRUE(protokoll.contains(kVerweigert)) << protokoll.join(QLatin1Char('\n')).toStdString();
         }},
    };
    const QString vorher = stand();
    for (const Weg &w : wege) {
        SCOPED_TRACE(w.name);
        dialogs.messages.clear();
        // a question on the way (the closed status) would be answered yes
        dialogs.answers = {ModalResult::Yes, ModalResult::Yes, ModalResult::Yes};
        w.gehen();
        // no other contract of the sub-market is open for editing
        const bool bearbeitet = dm->Offene_Vertrags_ID() != kEigener && dm->Offene_Vertrags_ID() != -1
                                && !dm->Get_Read_Only() && w.name != std::string("Kopieren")
                                && w.name != std::string("Sperren");
        EXPECT_FALSE(bearbeitet) << dm->Offene_Vertrags_ID();
        if (std::string(w.name) != "Neuberechnung" && std::string(w.name) != "Automatische Aktualisierung") {
            ASSERT_FALSE(dialogs.messages.isEmpty());
            EXPECT_TRUE(dialogs.texts().join(QLatin1Char('\n')).contains(kVerweigert))
                << dialogs.texts().join(QLatin1Char('\n')).toStdString();
        }
        EXPECT_EQ(stand(), vorher) << dm->Fehlerliste.join(QLatin1Char('\n')).toStdString();
        // the window leaves what it holds without saving
        dm->Rollback_Vertrag();
        dm->Close_Vertragsdaten();
        EXPECT_EQ(stand(), vorher);
    }
}

// A right taken away while the clerk is logged in holds at its next check:
// the contract he could open a moment ago now opens for reading only.
TEST_F(BearbeitungsrechtTest, EntzogenesRechtGiltBeimNaechstenPruefen)
{
    rechtWte(true);
    EXPECT_TRUE(dm->Bearbeitung_Verweigert(kOffen).isEmpty());
    ASSERT_TRUE(dm->Open_Vertragsdaten(kOffen, false));
    EXPECT_FALSE(dm->Get_Read_Only());
    dm->Rollback_Vertrag();
    dm->Close_Vertragsdaten();
    rechtWte(false);
    EXPECT_EQ(dm->Bearbeitung_Verweigert(kOffen), kVerweigert);
    EXPECT_FALSE(dm->Recht_Zugang_WTE);
    dialogs.messages.clear();
    ASSERT_TRUE(dm->Open_Vertragsdaten(kOffen, false));
    EXPECT_TRUE(dm->Get_Read_Only());
    EXPECT_EQ(dialogs.texts(), QStringList {kVerweigert + QStringLiteral(" Der Vertrag kann nur betrachtet werden.")});
    dm->Close_Vertragsdaten();
    // the clerk's own sub-market stays open to him
    EXPECT_TRUE(dm->Bearbeitung_Verweigert(kEigener).isEmpty());
}

// The administrator takes the right away in the administration tool's rights
// dialog while the clerk is logged in: from the closing of the dialog on,
// the clerk's next check refuses the contract, the tool still open.
TEST_F(BearbeitungsrechtTest, RechtImWerkzeugEntzogenGiltAmArbeitsplatz)
{
    rechtWte(true);
    EXPECT_TRUE(dm->Bearbeitung_Verweigert(kOffen).isEmpty());
    // the tool opens the database by its usual name in the folder
    const QString ordner = db.folder() + QLatin1Char('/');
    ASSERT_EQ(path(), ordner + dbwart::kQuendraDatei);
    dbwart::TDM_DBWart werkzeug;
    ASSERT_TRUE(werkzeug.Open_Quendra(false, QString(), QStringLiteral("egal"), ordner));
    werkzeug.Open_Programmzugang();
    data::Query &benutzer = werkzeug.Programmzugang();
    ASSERT_TRUE(benutzer.locate(QStringLiteral("ID"), kBenutzer));
    {
        dbwart::TFForm_Benutzerrechte dialog(werkzeug, benutzer);
        ASSERT_TRUE(dialog.Haken(QStringLiteral("ZUGANG_WTE"))->isChecked());
        dialog.Haken(QStringLiteral("ZUGANG_WTE"))->setChecked(false);
        dialog.Button_Schliessen->click();
    }
    EXPECT_EQ(dm->Bearbeitung_Verweigert(kOffen), kVerweigert);
    dialogs.messages.clear();
    ASSERT_TRUE(dm->Open_Vertragsdaten(kOffen, false));
    EXPECT_TRUE(dm->Get_Read_Only());
    dm->Close_Vertragsdaten();
    werkzeug.Close_Quendra();
}
