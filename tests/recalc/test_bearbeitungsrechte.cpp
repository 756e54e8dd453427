// The right of a sub-market on every way that opens, changes or deletes a
// stored contract: a clerk without it is refused on each and nothing of the
// contract changes; deleting needs the delete right besides; the rights are
// read where they are checked, so that a right an administrator takes away
// holds for a workstation already logged in, at its next use.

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
#include "search/results/ergebnisausgabe.h"
#include "search/results/trefferoeffnung.h"
#include "tests/core/vertragsfixture.h"
#include "tests/support/trefferfolge.h"
#include "widgets/controls/ui/tqz_dblookupcombobox.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace qz;
using namespace qz::test;
using namespace qz::contract;
using namespace qz::navigation;
using qz::recalc::Neuberechnungsoptionen;

namespace {

const QString kVerweigert = QStringLiteral("Sie haben keine Berechtigung diesen Teilmarkt zu bearbeiten.");
const QString kLoeschenVerweigert = QStringLiteral("Sie haben keine Berechtigung einen Vertrag zu löschen.");
const QString kBoxVerweigert = QStringLiteral("Sie haben keine Berechtigung für diesen Teilmarkt.");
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
                            "ZUGANG_WTE, VERTRAGSPERREN, AKTUALISIEREN, VERTRAEGE_NEUBERECHNEN, VN_GESPERRT, "
                            "VERTRAGLOESCHEN, VERTRAEGE_LOESCHEN) VALUES (%1, 'Pruefer', 1, 1, 1, 0, 1, 1, 1, 1, 1, 1)")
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
        // the lists of the entry window's boxes, as the program opens them
        auswahl->Open_Vertrag_Listen();
        listen = std::make_unique<TDM_Nachschlagelisten>(dm.get());
        gebaeude = std::make_unique<TDM_Gebaeude>(dm.get());
        erfassung();
        // two hits of a search, the clerk's own contract in focus
        treffer.ids = {kGesperrt, kEigener};
        treffer.fokus = 1;
    }

    // The entry window, made again when a way closed it.
    TForm_erfunb &erfassung()
    {
        if (fenster && !fenster->isVisible()) {
            // closed, its deletion still pending
            fenster->Geschlossen = true;
            delete fenster.data();
        }
        if (!fenster) {
            fenster = new TForm_erfunb(dm->Dienste(), dm.get(), listen.get());
            Befehle_Anbinden(*fenster);
            fenster->show();
        }
        return *fenster;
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

    // What a refused way must leave as it was: the contracts' rows and their
    // number, their sub-market and object type, and who changed them last
    // (not for a way that ends in a saving of what the clerk may save).
    std::string stand(bool mitStempel = true)
    {
        return scalar(QStringLiteral("SELECT LIST(ID || ':' || KAUFPREIS || ':' || VERTRAGABGESCHLOSSEN || ':' || "
                                     "VIEW_TEILMARKT || ':' || VIEW_OBJEKTART || ':' || ART %1, ' ') FROM (SELECT * "
                                     "FROM VERTRAGSDATEN ORDER BY ID)")
                          .arg(mitStempel ? QStringLiteral("|| ':' || COALESCE(USER_GEAENDERT, '-')") : QString()))
            .toString()
            .toStdString();
    }
    void recht(const char *spalte, bool an)
    {
        exec(QStringLiteral("UPDATE BENUTZERVERWALTUNG SET %1 = %2 WHERE ID = %3")
                 .arg(QLatin1String(spalte))
                 .arg(an ? 1 : 0)
                 .arg(kBenutzer));
    }
    void rechtWte(bool an) { recht("ZUGANG_WTE", an); }

    // A list of hits as the outputs of the result list read it: one row per
    // contract, marked.
    static std::unique_ptr<data::MemoryDataSet> liste(int id, int teilmarkt)
    {
        auto l = std::make_unique<data::MemoryDataSet>();
        for (const char *feld : {"ID", "REG_JAHR", "VIEW_TEILMARKT", "DRUCKFLAG"})
            l->addFieldDef(QLatin1String(feld), data::FieldType::Integer);
        l->addFieldDef(QStringLiteral("REG_NR_STR"), data::FieldType::String, 20);
        l->open();
        l->append();
        F(*l, "ID").setAsInteger(id);
        F(*l, "REG_NR_STR").setAsString(QString::number(id));
        F(*l, "REG_JAHR").setAsInteger(2026);
        F(*l, "VIEW_TEILMARKT").setAsInteger(teilmarkt);
        F(*l, "DRUCKFLAG").setAsInteger(1);
        l->post();
        return l;
    }

    // A way a clerk takes with a contract: the right it needs (the one an
    // administrator takes away), the message that refuses it (empty: the
    // way checks its own protocol), and whether it ends in a saving of what
    // the clerk may save (the contract then carries his stamp).
    struct Weg {
        const char *name;
        const char *recht;
        QString meldung;
        std::function<void()> gehen;
        bool speichert = false;
    };
    // Takes the right of the way away; the way calls it once it stands
    // where the right is to be missing (an opened contract, a chosen box).
    std::function<void(const char *spalte)> entziehen;
    const Weg *m_weg = nullptr;
    void wegRechtEntziehen() { entziehen(m_weg->recht); }

    std::vector<Weg> wege();
    // Takes each way, the clerk's rights as he logged in set before it (the
    // way's own right only when rechtVorher), and checks that it is refused
    // and changes nothing.
    void jederWegVerweigert(bool rechtVorher);

    std::unique_ptr<TDM_Datenbanken> dm;
    std::unique_ptr<TdmDBXNachschlagErweiterbareAuswahlfelder> auswahl;
    std::unique_ptr<TDM_Nachschlagelisten> listen;
    std::unique_ptr<TDM_Gebaeude> gebaeude;
    QPointer<TForm_erfunb> fenster;
    Trefferfolge treffer;
};

std::vector<BearbeitungsrechtTest::Weg> BearbeitungsrechtTest::wege()
{
    // opens the contract for editing while the way's right is there, then
    // takes the right away
    auto oeffnenUndEntziehen = [this](int id) {
        recht(m_weg->recht, true);
        erfassung().Vertrag_Bearbeiten(id);
        ASSERT_FALSE(dm->Get_Read_Only());
        wegRechtEntziehen();
    };
    return {
        {"voriger Vertrag", "ZUGANG_WTE", kVerweigert,
         [this] {
             Trefferliste_Holen() = [this]() -> Trefferliste * { return &treffer; };
             erfassung().Vertrag_Bearbeiten(kEigener);
             wegRechtEntziehen();
             erfassung().BtnVorigerVertragClick();
         }},
        {"Ergebnisliste", "ZUGANG_WTE", kVerweigert,
         [this] {
             wegRechtEntziehen();
             Fensterziel ziel(&erfassung());
             EXPECT_FALSE(search::Treffer_Bearbeiten(*dm, ziel, kGesperrt));
         }},
        {"Öffnen zum Bearbeiten (GIS)", "ZUGANG_WTE", kVerweigert,
         [this] {
             wegRechtEntziehen();
             erfassung().Vertrag_Bearbeiten(kGesperrt);
         }},
        {"Kopieren", "ZUGANG_WTE", kVerweigert,
         [this, oeffnenUndEntziehen] {
             oeffnenUndEntziehen(kOffen);
             erfassung().Knoepfe_von(Seite::Vertragsdaten).Kopieren->click();
         }},
        {"Sperren", "ZUGANG_WTE", kVerweigert,
         [this, oeffnenUndEntziehen] {
             oeffnenUndEntziehen(kOffen);
             erfassung().ButtonAbgeschlossenClick();
             EXPECT_EQ(dm->IBQuery_Vertragsdaten->fieldByName(QStringLiteral("VERTRAGABGESCHLOSSEN")).asInteger(), 0);
         }},
        {"Neuberechnung", "ZUGANG_WTE", QString(),
         [this] {
             wegRechtEntziehen();
             TDM_Vertrag_Komplettberechnung k(nullptr, *dm, kGesperrt, false, false, false);
             QStringList hinweise;
             Neuberechnungsoptionen o;
             EXPECT_FALSE(k.Neuberechnung_Vertraege(o, 1, false, hinweise));
             EXPECT_EQ(k.Fehler, QStringList {kVerweigert});
         }},
        {"Automatische Aktualisierung", "ZUGANG_WTE", QString(),
         [this] {
             wegRechtEntziehen();
             // the list may be older than the contract's sub-market
             const std::unique_ptr<data::MemoryDataSet> l = liste(kOffen, 1);
             QStringList protokoll;
             TAutomatische_Aktualisierung lauf(*dm, gebaeude.get(), nullptr, protokoll);
             lauf.Optionen.BRW = true;
             lauf.Ausfuehren(*l);
             EXPECT_TRUE(protokoll.contains(kVerweigert)) << protokoll.join(QLatin1Char('\n')).toStdString();
         }},
        // deleting: the current hit of the result list, the marked ones
        {"Löschen aus der Ergebnisliste", "ZUGANG_WTE", kVerweigert,
         [this] {
             wegRechtEntziehen();
             EXPECT_EQ(search::Treffer_Loeschen(*dm, kOffen), search::Loeschergebnis::Verweigert);
         }},
        {"Löschen aus der Ergebnisliste ohne Löschrecht", "VERTRAGLOESCHEN", kLoeschenVerweigert,
         [this] {
             wegRechtEntziehen();
             EXPECT_EQ(search::Treffer_Loeschen(*dm, kEigener), search::Loeschergebnis::Verweigert);
         }},
        {"Mehrere Verträge löschen", "ZUGANG_WTE", kVerweigert,
         [this] {
             wegRechtEntziehen();
             const std::unique_ptr<data::MemoryDataSet> l = liste(kOffen, 4);
             EXPECT_EQ(search::Markierte_Vertraege_Loeschen(*dm, *l), 0);
         }},
        {"Mehrere Verträge löschen ohne Löschrecht", "VERTRAGLOESCHEN", kLoeschenVerweigert,
         [this] {
             wegRechtEntziehen();
             const std::unique_ptr<data::MemoryDataSet> l = liste(kEigener, 1);
             EXPECT_EQ(search::Markierte_Vertraege_Loeschen(*dm, *l), 0);
         }},
        // the entry window deletes no stored contract: "Abbrechen" gives
        // up the changes of one opened while the right was there
        {"Abbrechen im Erfassungsfenster", "VERTRAGLOESCHEN", QString(),
         [this, oeffnenUndEntziehen] {
             oeffnenUndEntziehen(kEigener);
             erfassung().Button_Cancel1Click();
             EXPECT_EQ(dialogs.texts(), QStringList {QStringLiteral(
                                            "Soll der Vertrag geschlossen und alle Änderungen verworfen werden?")});
         }},
        // the sub-market box, the focus still in it, saved by the shortcut
        // of "Schließen": its check runs before the saving
        {"Teilmarkt gewählt und mit Alt+S gespeichert", "ZUGANG_WTE", kBoxVerweigert,
         [this] {
             TForm_erfunb &f = erfassung();
             f.Vertrag_Bearbeiten(kEigener);
             ASSERT_FALSE(dm->Get_Read_Only());
             QApplication::setActiveWindow(&f);
             ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
             TQZ_DBLookupComboBox *box = f.DBLC_Teilmarkt;
             box->setFocus();
             ASSERT_TRUE(box->hasFocus());
             const int wte = box->findText(QStringLiteral("Teilmarkt 4"));
             ASSERT_GE(wte, 0);
             box->setCurrentIndex(wte);
             emit box->activated(wte);
             wegRechtEntziehen();
             const QPointer<TForm_erfunb> offen(&f);
             QTest::keyClick(box, Qt::Key_S, Qt::AltModifier);
             // the button's animated click
             QTRY_VERIFY_WITH_TIMEOUT(offen.isNull() || !offen->isVisible(), 5000);
         },
         true},
    };
}

void BearbeitungsrechtTest::jederWegVerweigert(bool rechtVorher)
{
    const std::vector<Weg> alle = wege();
    for (const Weg &w : alle) {
        SCOPED_TRACE(w.name);
        m_weg = &w;
        // the clerk's rights as he logged in: the delete right always, the
        // way's own right when he had it
        recht("VERTRAGLOESCHEN", true);
        rechtWte(false);
        if (rechtVorher)
            recht(w.recht, true);
        dm->Rechte_Lesen();
        const std::string vorher = stand(!w.speichert);
        dialogs.messages.clear();
        // a question on the way (the closed status, the closing) is answered yes
        dialogs.answers = {ModalResult::Yes, ModalResult::Yes, ModalResult::Yes};
        w.gehen();
        // the closed condominium is not open for editing
        EXPECT_FALSE(dm->Offene_Vertrags_ID() == kGesperrt && !dm->Get_Read_Only());
        if (!w.meldung.isEmpty())
            EXPECT_TRUE(dialogs.texts().join(QLatin1Char('\n')).contains(w.meldung))
                << dialogs.texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(stand(!w.speichert), vorher) << dm->Fehlerliste.join(QLatin1Char('\n')).toStdString();
        // the window leaves what it holds without saving
        dm->Rollback_Vertrag();
        dm->Close_Vertragsdaten();
        EXPECT_EQ(stand(!w.speichert), vorher);
        // what the clerk may save was saved, with his stamp
        if (w.speichert)
            EXPECT_EQ(scalar(QStringLiteral("SELECT USER_GEAENDERT FROM VERTRAGSDATEN WHERE ID = %1").arg(kEigener))
                          .toString(),
                      QStringLiteral("Pruefer"));
    }
    m_weg = nullptr;
}

} // namespace

// Every way that opens, changes or deletes a stored contract, taken by a
// clerk without the right of the contract's sub-market (or without the
// delete right): each is refused and changes nothing; the closed contract
// is not unlocked. A way that must open the contract first has the right
// while it opens.
TEST_F(BearbeitungsrechtTest, JederWegVerweigertDenTeilmarktOhneRecht)
{
    entziehen = [this](const char *spalte) { recht(spalte, false); };
    jederWegVerweigert(false);
}

// The administrator unticks the right in the administration tool's rights
// dialog while the clerk, who had it, is logged in: its next use is refused
// on every way, deletion included.
TEST_F(BearbeitungsrechtTest, ImWerkzeugEntzogenesRechtGiltAufJedemWegBeimNaechstenGebrauch)
{
    // the tool opens the database by its usual name in the folder
    const QString ordner = db.folder() + QLatin1Char('/');
    ASSERT_EQ(path(), ordner + dbwart::kQuendraDatei);
    dbwart::TDM_DBWart werkzeug;
    ASSERT_TRUE(werkzeug.Open_Quendra(false, QString(), QStringLiteral("egal"), ordner));
    werkzeug.Open_Programmzugang();
    entziehen = [&werkzeug](const char *spalte) {
        data::Query &benutzer = werkzeug.Programmzugang();
        benutzer.refresh();
        ASSERT_TRUE(benutzer.locate(QStringLiteral("ID"), kBenutzer));
        dbwart::TFForm_Benutzerrechte dialog(werkzeug, benutzer);
        QCheckBox *haken = dialog.Haken(QLatin1String(spalte));
        ASSERT_TRUE(haken) << spalte;
        ASSERT_TRUE(haken->isChecked()) << spalte;
        haken->setChecked(false);
        dialog.Button_Schliessen->click();
    };
    jederWegVerweigert(true);
    werkzeug.Close_Quendra();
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
