// The windows of the national market report figures, the BBR text file, the
// preset committee of the report windows and the register of recorded
// purchase prices: their inputs, runs and what the clerk sees.
#include "core/dienste.h"
#include "core/mainf_anbindung.h"
#include "officialstats/reports/timmobilienmarktbericht.h"
#include "officialstats/ui/anbindung.h"
#include "officialstats/ui/tform_immobilienmarktbericht.h"
#include "officialstats/ui/tform_statistik_deutscher_staedtetag.h"
#include "officialstats/ui/tform_statistik_gb_kaufpreiserfassung.h"
#include "officialstats/ui/tform_statistik_ogaa.h"
#include "officialstats/ui/tform_statistiken_bbr.h"
#include "officialstats/ui/tform_statistiken_gewos.h"
#include "search/engine/trefferliste.h"
#include "search/engine/tsucheauswertung.h"
#include "shell/ui/tform_plausi_protokoll.h"
#include "tests/search/suchquelle.h"
#include "tests/support/vertragsdatenbank.h"
#include "widgets/controls/ui/tbmdateedit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

// Two committees with one contract of 2024 each, and a report of three columns: column 1 has no
// definition, column 2 counts contracts, column 3 has just a default value. The static hooks of
// the report window are turned to the lists of the fixture, so a test can read which file and
// which protocol would have been shown.
class ImbdDialog : public qz::test::VertragsDatenbankTest
{
protected:
    ImbdDialog()
    {
        exec(QStringList {
            QStringLiteral("INSERT INTO N_GUTACHTERAUSSCHUSSKENNUNG (ID, BEZ, SORT_ORDER) VALUES (10, 'Gaa Nord', 1)"),
            QStringLiteral("INSERT INTO N_GUTACHTERAUSSCHUSSKENNUNG (ID, BEZ, SORT_ORDER) VALUES (20, 'Gaa Süd', 2)"),
            QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, GUTACHTERAUSSCHUSSKENNUNG, VERTRAGSDATUM, REG_NR, REG_JAHR, "
                           "ART, VERTRAGSTYP, GEEIGNET, KAUFPREIS) VALUES (1, 10, '2024-03-01', 1, 2024, 3, 1, 1, "
                           "1000000)"),
            QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, GUTACHTERAUSSCHUSSKENNUNG, VERTRAGSDATUM, REG_NR, REG_JAHR) "
                           "VALUES (2, 20, '2024-04-01', 2, 2024)"),
            QStringLiteral("INSERT INTO STATISTIK_DYN (ID, SPALTENNR, BEZ, SQL) VALUES (1, 2, 'Anzahl', 'SELECT "
                           "COUNT(vertragsdaten.ID) AS SPALTENWERT FROM VERTRAGSDATEN')"),
            QStringLiteral("INSERT INTO STATISTIK_DYN (ID, SPALTENNR, BEZ, VORGABEWERT) VALUES (2, 3, 'Leer', 'x')"),
            QStringLiteral("INSERT INTO EINSTELLUNGEN (ID, GRUPPE, KUERZEL, WERT) VALUES (901, 'IMBD', "
                           "'GESAMTSPALTEN', '3')"),
        });
        dm = arbeitsplatz();
        // The slash belongs to the setting: the report puts its file name directly behind it, as
        // the expected path in the report test shows.
        window.settings.Pfad_Statistiken = ordner.path() + QLatin1Char('/');
        // The hook is static and holds this, so it must not outlive the fixture; the destructor
        // takes it back.
        TForm_Immobilienmarktbericht::Datei_Zeigen() = [this](const QString &d) { gezeigt << d; };
        // Flattens the protocol tree: the texts of the second level are collected group by group,
        // so their order is that of the groups and not of the column numbers.
        TForm_Immobilienmarktbericht::Protokoll_Zeigen() = [this](TForm_Plausi_Protokoll &p) {
            titel = p.windowTitle();
            for (int i = 0; i < p.vstProtokoll->topLevelItemCount(); ++i)
                for (int j = 0; j < p.vstProtokoll->topLevelItem(i)->childCount(); ++j)
                    protokoll << p.vstProtokoll->topLevelItem(i)->child(j)->text(0);
        };
    }
    // Takes back both static hooks, which would otherwise keep a pointer to a fixture that is gone
    // and be called by the next report window.
    ~ImbdDialog() override
    {
        TForm_Immobilienmarktbericht::Protokoll_Zeigen() = nullptr;
        TForm_Immobilienmarktbericht::Datei_Zeigen() = nullptr;
    }
    std::unique_ptr<TDM_Datenbanken> dm;
    // dm is still null while the members are built and is set in the constructor body, so the
    // lambda looks it up at each call instead of keeping a pointer.
    qz::test::Suchquelle suchquelle {[this] { return dm.get(); }};
    QTemporaryDir ordner;
    QStringList gezeigt, protokoll;
    QString titel;
};

TEST_F(ImbdDialog, EingabenNachModusUndAusgabe)
{
    TForm_Immobilienmarktbericht f(nullptr, dm->Dienste(), IMBD_Modus::Deutschland);
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), "Immobilienmarktbericht Deutschland");
    EXPECT_TRUE(f.rbRegNrJahr->isChecked());
    EXPECT_FALSE(f.pnlGAA->isVisible()); // committee codes off
    EXPECT_TRUE(f.cbZyklus->isVisible());
    // Set to a value other than the default first, so that the return to "Jahr" after the click on
    // CSV can be seen. A CSV file holds one period, so the choice of a cycle is hidden too.
    f.cbZyklus->setCurrentText(QStringLiteral("Quartal"));
    f.cbCSV->click();
    EXPECT_FALSE(f.cbZyklus->isVisible());
    EXPECT_EQ(f.cbZyklus->currentText(), "Jahr");
    // click() also emits clicked(), which setChecked() would not. Choosing the contract date locks
    // the year field, opens the date field and releases the other radio button.
    f.rbVertragsdatum->click();
    EXPECT_FALSE(f.Edit1->isEnabled());
    EXPECT_TRUE(f.edVertragsdatumVon->isEnabled());
    EXPECT_FALSE(f.rbRegNrJahr->isChecked());

    TForm_Immobilienmarktbericht ms(nullptr, dm->Dienste(), IMBD_Modus::Marktsegmente);
    ms.show();
    QApplication::processEvents();
    EXPECT_EQ(ms.windowTitle(), "Immobilienmarktbericht Marktsegmente");
    EXPECT_FALSE(ms.Panel2->isVisible());
    EXPECT_FALSE(ms.pnlGAA->isVisible());
}

TEST_F(ImbdDialog, BerichtMitDateiUndProtokoll)
{
    // Set before the window is built, which then shows the committee panel. The three entries are
    // "Alle" and the two committees of the fixture.
    dm->GAA_Kennung_Aktiv = true;
    TForm_Immobilienmarktbericht f(nullptr, dm->Dienste(), IMBD_Modus::Deutschland);
    f.show();
    QApplication::processEvents();
    EXPECT_TRUE(f.pnlGAA->isVisible());
    EXPECT_EQ(f.ComboBox1->itemText(0), "Alle");
    EXPECT_EQ(f.ComboBox1->count(), 3);
    // a year without contracts asks first; No stops
    f.Edit1->setText(QStringLiteral("2019"));
    // The answer has to be queued before the run asks. Both contracts are of 2024, so 2019 finds
    // none, and with No neither a file nor a protocol follows.
    dialogs.answers << qz::ModalResult::No;
    f.Button1Click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text,
              "Zu dem eingegebenen Datum wurden keine Datensätze gefunden!\r\nTrotzdem fortfahren?");
    EXPECT_TRUE(gezeigt.isEmpty());
    // a year that is no number
    dialogs.messages.clear();
    // Two digits pass as a number, so it is the check for four digits that answers.
    f.Edit1->setText(QStringLiteral("24"));
    f.Button1Click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, "Ungültiges Datumsformat, bitte nur 4 Stellen eingeben!");

    dialogs.messages.clear();
    f.Edit1->setText(QStringLiteral("2024"));
    f.Button1Click();
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.value(0).text.toStdString();
    ASSERT_EQ(gezeigt, QStringList {ordner.path() + "/IMB_DE_2024.xlsx"});
    EXPECT_TRUE(QFile::exists(gezeigt[0]));
    EXPECT_EQ(titel, "Immobilienmarktbericht Deutschland");
    // Column 3 has no statement and takes its default value. The undefined column 1 comes last
    // because it stands in a later group of the tree.
    EXPECT_EQ(protokoll, (QStringList {"Spalte 2: Anzahl", "Spalte 3: Leer | Vorgabewert übertragen",
                                       "Spalte 1   | Spalte nicht definiert"}));
    EXPECT_EQ(f.cbXLS->text(), ".xlsx Datei");

    // without any defined column: no file, the message says where columns are defined
    exec(QStringLiteral("DELETE FROM STATISTIK_DYN"));
    gezeigt.clear();
    // The file of the run before has to go, or the check below would find it and take it for a new
    // one.
    QFile::remove(ordner.path() + "/IMB_DE_2024.xlsx");
    f.Button1Click();
    // The messages were cleared before the good run and stayed empty, so this list holds exactly
    // the one message of the last run.
    EXPECT_EQ(dialogs.texts(), QStringList {TImmobilienmarktbericht::Ohne_Spalten()});
    EXPECT_TRUE(gezeigt.isEmpty());
    EXPECT_FALSE(QFile::exists(ordner.path() + "/IMB_DE_2024.xlsx"));
}

// Checks that Anbinden enters the report window under its class name, the key by which it is
// looked up. No window is opened here; the title of the third mode comes from the static function.
TEST_F(ImbdDialog, HauptfensterOeffnetDieDreiModi)
{
    qz::mainf::TMainF_Anbindung a;
    a.Dienste = [this] { return &dm->Dienste(); };
    qz::officialstats::Anbinden(a, [] { return DM_Datenbanken; });
    ASSERT_TRUE(a.Fenster.count(QStringLiteral("TForm_Immobilienmarktbericht")));
    EXPECT_EQ(TImmobilienmarktbericht::Titel(IMBD_Modus::Laender), "Immobilienmarktbericht Bundesländer");
}

TEST_F(ImbdDialog, BBRTextdateiUndVoreingestellterAusschuss)
{
    dm->GAA_Kennung_Aktiv = true;
    // Written in capitals on purpose of the check: the preset finds "Gaa Nord" whatever the case
    // of its letters.
    window.settings.SetErfassung_GAAKennung(QStringLiteral("GAA NORD"));
    QString vorschlag;
    const QString datei = ordner.path() + QStringLiteral("/bbr.txt");
    // Stands in for the save dialog: it keeps the suggested name and returns the path of the test.
    // It holds references to local variables and therefore has to be taken back before the test
    // ends.
    TForm_Statistiken_BBR::Speicherdialog() = [&](QWidget *, const QString &v) {
        vorschlag = v;
        return datei;
    };
    TForm_Statistiken_BBR b(dm->Dienste());
    b.show();
    QApplication::processEvents();
    EXPECT_EQ(b.cbGAAKennung->currentText(), "Gaa Nord");
    EXPECT_EQ(b.Ed_Berichtsjahr->text(), QString::number(QDate::currentDate().year()));
    EXPECT_TRUE(b.rbWord->isChecked());
    b.Ed_Berichtsjahr->setText(QStringLiteral("2024"));
    b.rbTextdatei->setChecked(true);
    // Accepting writes the text file but does not close the window: further down it is still
    // visible and its OK button enabled.
    b.done(QDialog::Accepted);
    EXPECT_EQ(vorschlag, ordner.path() + "/" + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + "_bbr.txt");
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compared as bytes because the encoding matters: \xe4 is ä and \x80 the euro sign in
    // Windows-1252. The price of 1000000 of contract 1 appears as 1,0 million.
    const QByteArray inhalt = f.readAll();
    // committee 10's developing land of 2024
    EXPECT_TRUE(
        inhalt.contains("Rohbauland und Bauerwartungsland -\r\nF\xe4lle Anzahl: 1\r\nGeldumsatz Mio. \x80: 1,0"))
        << inhalt.toStdString();
    EXPECT_TRUE(b.isVisible());
    EXPECT_TRUE(b.Button_OK->isEnabled());
    TForm_Statistiken_BBR::Speicherdialog() = nullptr;

    // a preset that names no committee: the message, and the window closes
    window.settings.SetErfassung_GAAKennung(QStringLiteral("Gaa West"));
    TForm_Statistiken_BBR w(dm->Dienste());
    w.show();
    QApplication::processEvents();
    ASSERT_FALSE(dialogs.messages.isEmpty());
    EXPECT_EQ(dialogs.messages.last().text,
              "Voreingestellter Gutachterausschuss \"Gaa West\" ist keine gültige Gutachterausschusskennung!");
    // The message alone is not enough: a window whose preset fits no committee must not stay open.
    EXPECT_FALSE(w.isVisible());
}

TEST_F(ImbdDialog, GeschaeftsbuchVorgabenUndSuche)
{
    // Fixes today's date, from which the year fields are filled, so that 2025 can be expected in
    // any year. The hook is static and is set back at the end of the test.
    TForm_Statistik_GB_Kaufpreiserfassung::Heute() = [] { return QDate(2025, 6, 1); };
    {
        TForm_Statistik_GB_Kaufpreiserfassung d(dm->Dienste());
        EXPECT_EQ(d.windowTitle(), "Statistiken: Geschäftsbuch : Kaufpreiserfassung");
        // The dialog is not shown yet, so isVisible() would be false in any case; isVisibleTo()
        // tells whether the panel would appear with the dialog.
        EXPECT_FALSE(d.pnlGAAKennung->isVisibleTo(&d));
        d.show();
        d.activateWindow();
        // Called directly, because the window system decides whether activateWindow() leads to an
        // activation.
        d.FormActivate();
        EXPECT_EQ(d.ED_RegNr_Von->text(), "1");
        EXPECT_EQ(d.ED_RegJahr_Von->text(), "2025");
        EXPECT_EQ(d.ED_RegNr_Bis->text(), "9999");
        EXPECT_EQ(d.ED_RegJahr_Bis->text(), "2025");
        EXPECT_TRUE(d.rbRegNr->isChecked());
        d.ED_RegNr_Bis->clear();
        // An end number left empty gets its default of 9999 back when the field is left.
        d.Exit_Edit(d.ED_RegNr_Bis);
        EXPECT_EQ(d.ED_RegNr_Bis->text(), "9999");
        // the reset empties, the activation refills
        d.Bb_ZuruecksetzenClick();
        EXPECT_TRUE(d.ED_RegNr_Von->text().isEmpty());
        d.FormActivate();
        EXPECT_EQ(d.ED_RegNr_Von->text(), "1");
    }
    // the engine runs kind 101 with the dialog (directly: no modal showing)
    qz::mainf::TMainF_Anbindung a;
    a.Dienste = [this] { return &dm->Dienste(); };
    qz::officialstats::Anbinden(a, [] { return DM_Datenbanken; });
    exec(QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_JAHR) VALUES (3, 5, 2025)"));
    TSucheAuswertung engine;
    // Contracts 1 and 2 are registered in 2024 and contract 3 in 2025. Had the dialog already held
    // its default range for 2025, the search would find one contract; the three hits show that no
    // range was set.
    engine.Suchformular_Erzeugen(true, 101, 0);
    EXPECT_EQ(engine.Ergebnis, 1);
    // a new dialog not shown holds no range: every contract
    ASSERT_NE(engine.Anfrage().Treffer, nullptr);
    EXPECT_EQ(engine.Anfrage().Treffer->Anzahl(), 3);
    TForm_Statistik_GB_Kaufpreiserfassung::Heute() = [] { return QDate::currentDate(); };
}

// The login of the run as a window is handed it: the central module's own
// login answers everything but whether committee codes are on.
class Kennungsschalter final : public qz::Anmeldedienst
{
public:
    // Keeps a reference to the central login, which therefore has to live longer than this object.
    Kennungsschalter(qz::Anmeldedienst &zentral, bool aktiv)
        : m_zentral(zentral)
        , m_aktiv(aktiv)
    { }
    QString Benutzer_Name() const override { return m_zentral.Benutzer_Name(); }
    int Session_ID() const override { return m_zentral.Session_ID(); }
    bool Hat_Recht(qz::Benutzerrecht Recht) const override { return m_zentral.Hat_Recht(Recht); }
    bool Hat_Zugang_Teilmarkt(int Teilmarkt) const override { return m_zentral.Hat_Zugang_Teilmarkt(Teilmarkt); }
    // The one answer that is not passed on; the committee code below still comes from the central
    // login.
    bool GAA_Kennung_Aktiv() const override { return m_aktiv; }
    int Get_GAA_Kennung() const override { return m_zentral.Get_GAA_Kennung(); }
    bool Datenschutz_Erfasser() const override { return m_zentral.Datenschutz_Erfasser(); }

private:
    qz::Anmeldedienst &m_zentral;
    bool m_aktiv;
};

// The criteria windows of the reports and the register of recorded purchase
// prices show the committee codes as the services they are handed say, not
// as the central data module of the run has them.
TEST_F(ImbdDialog, KriterienfensterLesenDieKennungenAusIhrenDiensten)
{
    using Kriterienfenster = std::function<std::unique_ptr<TForm_Statistikkriterien>(qz::Dienste &)>;
    // One factory for each criteria window. They return the common base class, so one loop can put
    // the same checks to all four; the name tells which window failed.
    const std::pair<const char *, Kriterienfenster> fenster[] = {
        {"OGAA", [](qz::Dienste &d) { return std::make_unique<TForm_Statistik_OGAA>(d); }},
        {"GEWOS", [](qz::Dienste &d) { return std::make_unique<TForm_Statistiken_Gewos>(d); }},
        {"BBR", [](qz::Dienste &d) { return std::make_unique<TForm_Statistiken_BBR>(d); }},
        {"Städtetag", [](qz::Dienste &d) { return std::make_unique<TForm_Statistik_Deutscher_Staedtetag>(d); }},
    };
    for (const bool aktiv : {true, false}) {
        // the central module has them the other way round
        dm->GAA_Kennung_Aktiv = !aktiv;
        qz::Dienste &z = dm->Dienste();
        Kennungsschalter anmeldung(z.Anmeldung, aktiv);
        // Same services as the central ones except for the login. The windows work on these
        // objects, so anmeldung and dienste are declared before them and are destroyed after them.
        qz::Dienste dienste {z.Datenbank, anmeldung, z.Vertrag, z.Suchliste, z.Warten, z.Einstellungen};
        for (const auto &[name, machen] : fenster) {
            const std::unique_ptr<TForm_Statistikkriterien> f = machen(dienste);
            EXPECT_EQ(f->Kennungen_Aktiv(), aktiv) << name;
            // With codes on, the list holds the two committees of the fixture and no "Alle" entry;
            // with codes off it stays empty.
            EXPECT_EQ(f->cbGAAKennung->count(), aktiv ? 2 : 0) << name;
        }
        TForm_Statistik_GB_Kaufpreiserfassung gb(dienste);
        EXPECT_EQ(gb.pnlGAAKennung->isVisibleTo(&gb), aktiv);
    }
}

} // namespace
