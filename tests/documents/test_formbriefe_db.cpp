// The form letters on a test database: what they read of a contract, the
// questionnaire's stamp through the contract's own cycle, and the dialog's
// run over the hits of a result list (with a recorded word processor) and
// over one contract in a real LibreOffice.
#include "documents/formbriefvertraege.h"
#include "documents/mitgelieferte_vorlagen.h"
#include "documents/ui/formbrief_programmquellen.h"
#include "documents/ui/tform_fragebogen_rtf.h"
#include "documents/uno/tutilsword_libreoffice.h"
#include "platform/data/datasource.h"
#include "platform/data/memorydataset.h"
#include "tests/contract/texttest.h"
#include "tests/documents/formbriefwort.h"
#include "tests/documents/testdateien.h"
#include "tests/support/testdatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace qz;
using namespace qz::documents;
using namespace qz::test;

namespace {

// Runs form letters against contracts stored in a test database and checks three results together:
// the text handed to the word processor, the stamp columns in VERTRAGSDATEN, and the messages
// shown to the clerk. The helpers insert contracts, parties and parcels by SQL; dialog() then
// builds the form with its settings and sources replaced, and a click on OK starts the run. The
// recorder writes into befehle and eingefuegt, which belong to the fixture and keep growing over
// several runs, so a test clears them before it counts again. Tests over a result list fill
// treffer and attach it to dm->DS_Ausgabe before the dialog is made, and detach it at the end.
class FormbriefDbTest : public TextTest
{
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // The hit list lives in memory and holds only the columns the tests fill. The fields are
        // defined before open(), since the data set takes its rows with this layout.
        treffer.addFieldDef("ID", data::FieldType::Integer);
        treffer.addFieldDef("DRUCKFLAG", data::FieldType::Integer);
        treffer.addFieldDef("REG_NR_STR", data::FieldType::String);
        treffer.addFieldDef("REG_JAHR", data::FieldType::Integer);
        treffer.addFieldDef("STR_TEILMARKT", data::FieldType::String);
        treffer.open();
    }

    // A contract with its register number and a party of each kind given.
    int vertrag(int nummer, const QString &kaeufer, const QString &anrede = QStringLiteral("Herr"), int teilmarkt = 1)
    {
        // Sub-market 4 is created with 13 as the second argument, the others with 2. The
        // permission test relies on 4 to get contracts that fall under Recht_Zugang_WTE.
        const int id = anlegen(teilmarkt, teilmarkt == 4 ? 13 : 2);
        // arg() replaces each %1 at once, so the register number also becomes the house number:
        // vertrag(12, ...) stores REG_NR 12, REG_NR_STR '12' and GR_HAUSNUMMER '12'. The place
        // 53111 Bonn is the one the authority test looks up later.
        exec(
            QStringLiteral("UPDATE VERTRAGSDATEN SET REG_NR=%1, REG_NR_STR='%1', REG_JAHR=2024, GR_STRASSE='Am Markt', "
                           "GR_HAUSNUMMER='%1', GR_POSTLEITZAHL='53111', GR_ORTSNAME='Bonn', URKUNDENNR='77/24', "
                           "VERTRAGSDATUM='2024-05-03' WHERE ID=%2")
                .arg(nummer)
                .arg(id));
        // ART 0 makes this party the buyer. A test that needs a seller adds one itself with
        // partei() and ART 1.
        partei(id, 0, anrede, kaeufer);
        return id;
    }

    // The text values stand in quotes in the statement, so an empty salutation or surname is
    // stored as an empty string. Only the company placeholder has no quotes of its own: an empty
    // company becomes a real NULL, a given one brings its quotes along. The three texts go in
    // through one arg() call, so a percent sign in one of them is not taken for a placeholder.
    void partei(int vertrag, int art, const QString &anrede, const QString &nachname, const QString &firma = {})
    {
        exec(QStringLiteral("INSERT INTO KAEUFER_VERKAUEFER (ID, ID_VERTRAGSDATEN, NUMMER, ART, ANREDE, VORNAME, "
                            "NACHNAME, FIRMA, STRASSE, HAUSNUMMER, POSTLEITZAHL, ORTSNAME) VALUES (%1, %2, 1, %3, "
                            "'%4', 'Eva', '%5', %6, 'Lindenweg', '4a', '53127', 'Bonn')")
                 .arg(++naechste)
                 .arg(vertrag)
                 .arg(art)
                 .arg(anrede, nachname, firma.isEmpty() ? QStringLiteral("NULL") : "'" + firma + "'"));
    }

    // District and section are fixed to Nordheim and 3, so tests tell parcels apart by number and
    // area. Parcels draw their ID from the same counter as the parties, which keeps IDs distinct
    // across mixed calls within a test.
    void flurstueck(int grundbuch, const char *nummer, double flaeche, bool haupt = false)
    {
        exec(QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GEMARKUNG, FLUR, FLURSTUCK_1, FLAECHE, "
                            "HAUPTFLURSTUECK) VALUES (%1, %2, 'Nordheim', '3', '%3', %4, %5)")
                 .arg(++naechste)
                 .arg(grundbuch)
                 .arg(QString::fromLatin1(nummer))
                 .arg(flaeche)
                 .arg(haupt ? 1 : 0));
    }

    // Adds a row to the list only; the contract itself must already exist, and nummer must be the
    // one given to vertrag(), because messages such as "2/2024" are expected with the contract's
    // own number. A druckflag of 0 stands for a hit that is listed but not chosen. The sub-market
    // is plain text here, independent of the number stored with the contract.
    void treffer_dazu(int id, int nummer, int druckflag = 1, const QString &teilmarkt = QString())
    {
        treffer.append();
        treffer.fieldByName("STR_TEILMARKT").setValue(teilmarkt);
        treffer.fieldByName("ID").setValue(id);
        treffer.fieldByName("DRUCKFLAG").setValue(druckflag);
        treffer.fieldByName("REG_NR_STR").setValue(QString::number(nummer));
        treffer.fieldByName("REG_JAHR").setValue(2024);
        treffer.post();
    }

    // Reads straight from the table, not from the open contract, so a test sees what was really
    // stored. The tests take an empty string as "not stamped".
    QString spalte(int id, const char *name)
    {
        return scalar(QStringLiteral("SELECT %1 FROM VERTRAGSDATEN WHERE ID=%2").arg(QString::fromLatin1(name)).arg(id))
            .toString();
    }

    // The dialog of an action over the test folders; the run's word processor
    // is the recorder unless the office is asked for.
    std::unique_ptr<TForm_Fragebogen_RTF> dialog(const char *aktion, TForm_Fragebogen_RTF::Quelle quelle,
                                                 bool buero = false)
    {
        // The hooks are set before show(), and the form is shown because Qt reports the children
        // of a hidden window as not visible, which the isVisible() checks depend on. The lambdas
        // outlive this call, so basis and buero are captured by value.
        auto f = std::make_unique<TForm_Fragebogen_RTF>(nullptr, QString::fromLatin1(aktion), quelle, dm.get());
        const QString basis = dir.path() + "/";
        f->Einstellungen_Lesen = [basis] {
            Texteinstellungen e = Testeinstellungen(basis);
            e.Word_Starten = false;
            return e;
        };
        f->Briefkopf_Lesen = [] {
            Formbriefe::Briefkopfeinstellungen e;
            e.Name_GAA[0] = QStringLiteral("Gutachterausschuss Bonn");
            return e;
        };
        f->Schriftoption_Lesen = [] { return false; };
        f->Schriftoption_Schreiben = [](bool) {};
        f->Quellen_Erzeugen = [this, buero](TForm_Fragebogen_RTF &d) {
            // The program's own sources are used as they are, and just the word processor is
            // swapped. Reading contracts, stamping and looking up authorities therefore run
            // through the real code even in tests with the recorder.
            Formbrieferzeugung::Quellen q = Formbrief_Programmquellen(d, dm.get());
            if (!buero)
                q.Word = [this] { return std::make_unique<Formbriefwort>(befehle, eingefuegt); };
            return q;
        };
        f->show();
        return f;
    }

    // Gives each test its own folder for templates and letters, removed with the fixture. Proposed
    // file names depend on what already lies in it, so a shared folder would make the tests
    // influence each other.
    QTemporaryDir dir;
    data::MemoryDataSet treffer;
    QStringList befehle, eingefuegt;
    // The last ID handed out. It is raised before use, so the first party or parcel of a test gets
    // 7001.
    int naechste = 7000;
};

// Five parcels are spread over two land register entries, to show that the ranking covers the
// whole contract and stops at four. The areas 100, 900, 300, 50 and 500 give the order 2 (900), 5
// (500), 3 (300), 1 (100); parcel 4 with 50 drops out.
TEST_F(FormbriefDbTest, WerteDesVertragsMitParteienUndFlurstuecken)
{
    const int id = vertrag(12, QStringLiteral("Roth"), QStringLiteral("Frau"));
    partei(id, 1, QString(), QString(), QStringLiteral("Bau GmbH"));
    exec(QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (801, %1)").arg(id));
    exec(QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (802, %1)").arg(id));
    flurstueck(801, "1", 100);
    flurstueck(801, "2", 900, true);
    flurstueck(802, "3", 300);
    flurstueck(802, "4", 50);
    flurstueck(802, "5", 500);
    ASSERT_TRUE(text->Open_Vertragsdaten(id));
    // The values are read while the contract is open and checked after it is closed, so the result
    // has to hold its own data and may not lean on the open data sets.
    const Formbriefe::Vertrag v = Formbriefvertraege::Lesen(*text, {});
    text->Close_Vertragsdaten();
    EXPECT_EQ(v.ID, id);
    EXPECT_EQ(v.Reg_Nr + "/" + v.Reg_Jahr, "12/2024");
    EXPECT_EQ(v.Gr_Hausnummer, "12");
    EXPECT_EQ(v.Urkundennr, "77/24");
    ASSERT_TRUE(v.Kaeufer.has_value());
    EXPECT_EQ(v.Kaeufer->Anrede, "Frau");
    EXPECT_EQ(v.Kaeufer->Nachname, "Roth");
    ASSERT_TRUE(v.Verkaeufer.has_value());
    EXPECT_EQ(v.Verkaeufer->Firma, "Bau GmbH");
    // No party of a third kind was inserted, and a missing party must come back as no value, not
    // as one with empty fields.
    EXPECT_FALSE(v.Sonstiger.has_value());
    QStringList groesste;
    for (const Formbriefe::Flurstueck &f : v.Groesste)
        groesste << f.Nummer;
    EXPECT_EQ(groesste, QStringList({"2", "5", "3", "1"}));
    // Parcel 2 carries the main mark and is also the largest, so this check alone does not tell
    // which of the two decided. The next test covers a contract without the mark.
    EXPECT_EQ(v.Haupt.Nummer, "2");
    EXPECT_EQ(v.Haupt.Gemarkung, "Nordheim");
}

// A contract whose only parcel carries no main-parcel mark and whose first
// buyer is an empty row (both stored by an earlier version): the letter
// names that parcel and goes to the buyer who has a name.
TEST_F(FormbriefDbTest, BriefMitEinemFlurstueckOhneHauptmarkeAnDenErstenKaeuferMitNamen)
{
    // anlegen() is called directly, because vertrag() would add a named buyer as number 1. Here
    // number 1 has to be the row without salutation, name and address, with Eva Roth behind it as
    // number 2.
    const int id = anlegen(1, 2);
    exec(QStringLiteral("UPDATE VERTRAGSDATEN SET REG_NR=9, REG_NR_STR='9', REG_JAHR=2024 WHERE ID=%1").arg(id));
    exec(QStringLiteral("INSERT INTO KAEUFER_VERKAUEFER (ID, ID_VERTRAGSDATEN, NUMMER, ART) VALUES (%1, %2, 1, 0)")
             .arg(++naechste)
             .arg(id));
    exec(QStringLiteral("INSERT INTO KAEUFER_VERKAUEFER (ID, ID_VERTRAGSDATEN, NUMMER, ART, ANREDE, VORNAME, NACHNAME, "
                        "STRASSE, HAUSNUMMER, POSTLEITZAHL, ORTSNAME) VALUES (%1, %2, 2, 0, 'Frau', 'Eva', 'Roth', "
                        "'Ahornweg', '7', '53127', 'Bonn')")
             .arg(++naechste)
             .arg(id));
    exec(QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (811, %1)").arg(id));
    flurstueck(811, "7", 640);
    oeffnen(id);
    auto f = dialog("Action_Formbrief_K_unbeb_Grdst", TForm_Fragebogen_RTF::Quelle::Vertrag);
    f->CB_Anschreiben->setChecked(true);
    f->Button_OKClick();
    ASSERT_FALSE(f->Ergebnis.isEmpty()) << dialogs.texts().join('\n').toStdString();
    ASSERT_EQ(eingefuegt.size(), 1);
    // The recorded text is RTF: \'fc is the escape for the letter ü, \line breaks a line within
    // the address and \par ends the paragraph.
    EXPECT_TRUE(eingefuegt[0].contains("Gemarkung Nordheim, Flur 3, Flurst\\'fcck 7\\par"))
        << eingefuegt[0].toStdString();
    EXPECT_TRUE(eingefuegt[0].contains("Frau\\line Eva Roth\\line Ahornweg 7\\line 53127 Bonn"));
    EXPECT_TRUE(eingefuegt[0].contains("Sehr geehrte Frau Roth,"));
}

// Letters of a new contract not saved yet: the contract is not stored, so
// the run says that no contract is open, writes nothing and stamps nothing;
// saved, the same run writes the letter.
TEST_F(FormbriefDbTest, NeuerVertragOhneSpeichernGibtKeinenBrief)
{
    oeffnen(-1);
    // A new contract already has an ID above 0 while it is open, although no row is stored yet. A
    // run that judged by the ID alone would take it for a stored one, which is the case tested
    // here.
    const int id = dm->Offene_Vertrags_ID();
    ASSERT_GT(id, 0);
    auto f = dialog("Action_Formbrief_K_unbeb_Grdst", TForm_Fragebogen_RTF::Quelle::Vertrag);
    f->CB_Anschreiben->setChecked(true);
    f->CB_Fragebogen->setChecked(true);
    f->Button_OKClick();
    EXPECT_TRUE(f->Ergebnis.isEmpty());
    ASSERT_FALSE(dialogs.messages.isEmpty());
    EXPECT_EQ(dialogs.messages.last().text, QString::fromUtf8("Es ist zur Zeit kein Vertrag geöffnet."));
    // No recorded command means that the run stopped before it touched the word processor, not
    // that it threw away a finished document.
    EXPECT_TRUE(befehle.isEmpty()) << befehle.join('\n').toStdString();
    EXPECT_FALSE(QFile::exists(dir.path() + QString::fromUtf8("/Auskuenfte/MUE Formbrief Käufer.rtf")));
    // The contract is stored only now, which makes its row readable. The empty stamp then shows
    // that the refused run left no mark in the open contract that this commit would have saved
    // along.
    dm->Commit_Vertrag();
    dm->Close_Vertragsdaten();
    EXPECT_TRUE(spalte(id, "FRAGEBOGEN_DURCH").isEmpty());
    oeffnen(id);
    auto gespeichert = dialog("Action_Formbrief_K_unbeb_Grdst", TForm_Fragebogen_RTF::Quelle::Vertrag);
    gespeichert->CB_Anschreiben->setChecked(true);
    gespeichert->Button_OKClick();
    EXPECT_FALSE(gespeichert->Ergebnis.isEmpty()) << dialogs.texts().join('\n').toStdString();
    EXPECT_EQ(eingefuegt.size(), 1);
}

// Which columns are written depends on what is stored already. With FRAGEBOGEN_DURCH empty, the
// first call fills it and its date; the second call finds it filled and writes the FRAGEBOGEN_ER_
// columns instead. The user changes to Lehmann in between, so the test can tell that the first
// stamp was kept and not overwritten.
TEST_F(FormbriefDbTest, StempelUndErinnerungDurchDenVertragszyklus)
{
    const int id = vertrag(1, QStringLiteral("Roth"));
    QString grund;
    ASSERT_TRUE(Formbriefvertraege::Fragebogen_Versand_Vermerken(*dm, id, grund)) << grund.toStdString();
    EXPECT_EQ(spalte(id, "FRAGEBOGEN_DURCH"), "Meier");
    EXPECT_FALSE(spalte(id, "FRAGEBOGEN_DATUM").isEmpty());
    EXPECT_TRUE(spalte(id, "FRAGEBOGEN_ER_DURCH").isEmpty());
    // the contract's cycle stamped the change and closed it again
    EXPECT_EQ(spalte(id, "USER_GEAENDERT"), "Meier");
    // -1 means that no contract is open. The call opens the contract by itself, so it also has to
    // close it, or the contract would stay locked for others.
    EXPECT_EQ(dm->Offene_Vertrags_ID(), -1);
    // sent before: the reminder
    dm->Benutzer_Name = QStringLiteral("Lehmann");
    ASSERT_TRUE(Formbriefvertraege::Fragebogen_Versand_Vermerken(*dm, id, grund));
    EXPECT_EQ(spalte(id, "FRAGEBOGEN_DURCH"), "Meier");
    EXPECT_EQ(spalte(id, "FRAGEBOGEN_ER_DURCH"), "Lehmann");
    EXPECT_FALSE(spalte(id, "FRAGEBOGEN_ER_DATUM").isEmpty());
}

TEST_F(FormbriefDbTest, VertragEinesAnderenArbeitsplatzesBleibtUnberuehrt)
{
    const int id = vertrag(1, QStringLiteral("Roth"));
    // The global pointer is saved before the second workstation is set up and put back afterwards,
    // so that code using DM_Datenbanken works for this workstation again and not for Schulz.
    TDM_Datenbanken *eigenes = DM_Datenbanken;
    auto andere = arbeitsplatz(QStringLiteral("Schulz"));
    DM_Datenbanken = eigenes;
    ASSERT_TRUE(andere->Open_Vertragsdaten(id, false));
    QString grund;
    // The refusal comes as false together with a reason meant for the clerk; nothing is thrown.
    // The other workstation then rolls back before closing, so the empty stamp read below can't be
    // blamed on its changes.
    EXPECT_FALSE(Formbriefvertraege::Fragebogen_Versand_Vermerken(*dm, id, grund));
    EXPECT_EQ(grund, "Der Vertrag wird von einem anderen Benutzer bearbeitet.");
    andere->Rollback_Vertrag();
    andere->Close_Vertragsdaten();
    EXPECT_TRUE(spalte(id, "FRAGEBOGEN_DURCH").isEmpty());
}

// Four contracts play different parts: Roth and Lang are chosen hits, Kurz is a hit with DRUCKFLAG
// 0, and Offen is not in the list but open for editing. The run has to open the hits one after
// another and afterwards give the clerk back the contract that was open.
TEST_F(FormbriefDbTest, BriefeFuerDieTrefferDesSuchergebnisses)
{
    const int roth = vertrag(1, QStringLiteral("Roth"));
    const int lang = vertrag(2, QStringLiteral("Lang"), QStringLiteral("Frau"));
    const int nicht = vertrag(3, QStringLiteral("Kurz"));
    const int offen = vertrag(4, QStringLiteral("Offen"));
    treffer_dazu(roth, 1);
    treffer_dazu(nicht, 3, 0); // not chosen
    treffer_dazu(lang, 2);
    dm->DS_Ausgabe->setDataSet(&treffer);
    oeffnen(offen); // the entry window's contract
    auto f = dialog("Action_Formbrief_K_unbeb_Grdst", TForm_Fragebogen_RTF::Quelle::Suchergebnis);
    EXPECT_FALSE(f->CB_Ausstattung->isEnabled());
    EXPECT_TRUE(f->CB_Auszug->isEnabled());
    EXPECT_FALSE(f->Button_OK->isEnabled());
    f->CB_Anschreiben->setChecked(true);
    f->CB_Fragebogen->setChecked(true);
    EXPECT_TRUE(f->Button_OK->isEnabled());
    f->Button_OKClick();
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(f->Ergebnis, dir.path() + QString::fromUtf8("/Auskuenfte/MUE Formbrief Käufer.rtf"))
        << dialogs.texts().join('\n').toStdString();
    // Two chosen hits with two ticked parts make four insertions, grouped by contract: 0 and 1 are
    // cover letter and questionnaire for Roth, 2 and 3 those for Lang. The indexes below depend on
    // this order.
    ASSERT_EQ(eingefuegt.size(), 4) << befehle.join('\n').toStdString();
    EXPECT_TRUE(eingefuegt[0].contains("Herrn\\line Eva Roth\\line Lindenweg 4a\\line 53127 Bonn"));
    EXPECT_TRUE(eingefuegt[0].contains("Gutachterausschuss Bonn\\par "));
    EXPECT_TRUE(eingefuegt[1].contains("1/2024"));
    EXPECT_TRUE(eingefuegt[2].contains("Frau\\line Eva Lang\\line "));
    EXPECT_TRUE(eingefuegt[2].contains("Sehr geehrte Frau Lang,"));
    // every chosen hit is stamped, the others not; the entry window's contract is open again
    EXPECT_EQ(spalte(roth, "FRAGEBOGEN_DURCH"), "Meier");
    EXPECT_EQ(spalte(lang, "FRAGEBOGEN_DURCH"), "Meier");
    EXPECT_TRUE(spalte(nicht, "FRAGEBOGEN_DURCH").isEmpty());
    EXPECT_TRUE(spalte(offen, "FRAGEBOGEN_DURCH").isEmpty());
    // Having the same ID open again is not enough: the entry window must still be able to write,
    // so the read-only state is checked as well.
    EXPECT_EQ(dm->Offene_Vertrags_ID(), offen);
    EXPECT_FALSE(dm->Get_Read_Only());
    // the contract's cycle kept the register number
    EXPECT_EQ(spalte(roth, "REG_NR_STR"), "1");
    // a second run sends the reminder
    befehle.clear();
    eingefuegt.clear();
    auto zweiter = dialog("Action_Formbrief_K_unbeb_Grdst", TForm_Fragebogen_RTF::Quelle::Suchergebnis);
    // Only the cover letter is ticked this time, and the reminder is stamped all the same. The
    // stamp thus does not depend on the questionnaire's box; two hits with one part each give two
    // insertions.
    zweiter->CB_Anschreiben->setChecked(true);
    zweiter->Button_OKClick();
    EXPECT_EQ(eingefuegt.size(), 2);
    EXPECT_EQ(spalte(roth, "FRAGEBOGEN_ER_DURCH"), "Meier");
    EXPECT_EQ(spalte(lang, "FRAGEBOGEN_ER_DURCH"), "Meier");
    // treffer is a member of this fixture and is destroyed before the base class part, so the data
    // source must not keep pointing to it.
    dm->DS_Ausgabe->setDataSet(nullptr);
}

// A run over the hits whose questionnaire the office's folder lacks names
// it before the run and stamps none of the hits.
TEST_F(FormbriefDbTest, FehlendeVorlageVermerktKeinenTreffer)
{
    const int roth = vertrag(1, QStringLiteral("Roth"));
    const int lang = vertrag(2, QStringLiteral("Lang"), QStringLiteral("Frau"));
    treffer_dazu(roth, 1);
    treffer_dazu(lang, 2);
    dm->DS_Ausgabe->setDataSet(&treffer);
    auto f = dialog("Action_Formbrief_K_unbeb_Grdst", TForm_Fragebogen_RTF::Quelle::Suchergebnis);
    // the office removed the shipped questionnaire and chose its own, which is gone as well
    QDir().mkpath(dir.path() + "/Textvorlagen/Formbriefe/Fragebogen");
    // The file has to exist while the lists are filled, otherwise it could not be selected. The
    // dialog is already built at this point, hence the explicit refill; index 1 is the office's
    // own file. Removing it afterwards leaves a selection that leads nowhere.
    Schreibe_Datei(dir.path() + "/Textvorlagen/Formbriefe/Fragebogen/Eigener.rtf", "{\\rtf1 }");
    f->Fuelle_Vorlagenlisten();
    f->CoB_Fragebogen->setCurrentIndex(1);
    QFile::remove(dir.path() + "/Textvorlagen/Formbriefe/Fragebogen/Eigener.rtf");
    f->CB_Anschreiben->setChecked(true);
    f->CB_Fragebogen->setChecked(true);
    f->Button_OKClick();
    EXPECT_TRUE(f->Ergebnis.isEmpty());
    // Two hits need the missing template, yet exactly one message is expected: the check is made
    // once for the run and not for each contract.
    ASSERT_EQ(dialogs.messages.size(), 1) << dialogs.texts().join('\n').toStdString();
    EXPECT_TRUE(dialogs.messages[0].text.contains("Eigener.rtf"));
    EXPECT_TRUE(befehle.isEmpty()) << befehle.join('\n').toStdString();
    EXPECT_TRUE(spalte(roth, "FRAGEBOGEN_DURCH").isEmpty());
    EXPECT_TRUE(spalte(lang, "FRAGEBOGEN_DURCH").isEmpty());
    dm->DS_Ausgabe->setDataSet(nullptr);
}

// Hits of a sub-market the clerk may not edit leave the run after one
// question that names them; the others get their letters and stamps, and
// the list stays on the row its grid highlights. Said no, nothing is written.
TEST_F(FormbriefDbTest, TrefferOhneRechtDesTeilmarktsNenntEineFrage)
{
    const int roth = vertrag(1, QStringLiteral("Roth"));
    const int wte = vertrag(2, QStringLiteral("Lang"), QStringLiteral("Frau"), 4);
    const int kurz = vertrag(3, QStringLiteral("Kurz"));
    const int wte2 = vertrag(4, QStringLiteral("Weit"), QStringLiteral("Herr"), 4);
    treffer_dazu(roth, 1, 1, QStringLiteral("unbebaute Grundstücke"));
    treffer_dazu(wte, 2, 1, QStringLiteral("Wohnungs- und Teileigentum"));
    treffer_dazu(kurz, 3, 1, QStringLiteral("unbebaute Grundstücke"));
    treffer_dazu(wte2, 4, 1, QStringLiteral("Wohnungs- und Teileigentum"));
    // The cursor is put on the third row, which is Kurz. The run walks through the list, and the
    // check on the ID at the end shows that it returned to this row.
    treffer.setRecNo(3);
    // The right is withdrawn after the contracts are created, so that only the runs below work
    // without it.
    dm->Recht_Zugang_WTE = false;
    dm->DS_Ausgabe->setDataSet(&treffer);

    // Answers are queued before the click that asks for them. This one is used up by the first
    // run; the second has none queued and is expected to go ahead.
    dialogs.answers << ModalResult::No;
    auto nein = dialog("Action_Formbrief_K_unbeb_Grdst", TForm_Fragebogen_RTF::Quelle::Suchergebnis);
    nein->CB_Anschreiben->setChecked(true);
    nein->Button_OKClick();
    EXPECT_TRUE(eingefuegt.isEmpty());
    EXPECT_TRUE(spalte(roth, "FRAGEBOGEN_DURCH").isEmpty());

    // The first run's question is still recorded. Without clearing it, the count of one question
    // for the second run would not hold.
    dialogs.messages.clear();
    auto f = dialog("Action_Formbrief_K_unbeb_Grdst", TForm_Fragebogen_RTF::Quelle::Suchergebnis);
    f->CB_Anschreiben->setChecked(true);
    f->Button_OKClick();
    ASSERT_EQ(dialogs.messages.size(), 1) << dialogs.texts().join('\n').toStdString();
    EXPECT_EQ(dialogs.messages[0].text,
              QString::fromUtf8("Für 2 der ausgewählten Verträge haben Sie keine Berechtigung ihres Teilmarkts; sie "
                                "werden ausgelassen:\r\n\r\nWohnungs- und Teileigentum: 2/2024, 4/2024\r\n\r\n"
                                "Sollen die Formbriefe für die übrigen 2 Verträge erzeugt werden?"));
    EXPECT_EQ(eingefuegt.size(), 2);
    EXPECT_EQ(spalte(roth, "FRAGEBOGEN_DURCH"), "Meier");
    EXPECT_EQ(spalte(kurz, "FRAGEBOGEN_DURCH"), "Meier");
    EXPECT_TRUE(spalte(wte, "FRAGEBOGEN_DURCH").isEmpty());
    EXPECT_TRUE(spalte(wte2, "FRAGEBOGEN_DURCH").isEmpty());
    EXPECT_EQ(treffer.fieldByName("ID").asInteger(), kurz);
    dm->DS_Ausgabe->setDataSet(nullptr);
}

// A letter to an authority takes its address from the place database; where
// the place or its authority of that kind is missing, the clerk is told which
// (once for each place of a run) and the letter's address stays open.
TEST_F(FormbriefDbTest, FehlendeBehoerdeWirdGenannt)
{
    TestDatabase orte {schema::DatabaseKind::Lookup};
    // The lookup database is a separate file at a path given by dm. A fresh one with the right
    // schema is copied there; QFile::copy does not overwrite, so the assertion also fails if a
    // file already lies at that path.
    const QString nachschlag = dm->Get_Nachschlag_DB_Dateiname();
    ASSERT_TRUE(QFile::copy(orte.path(), nachschlag));
    TestDatabase::execute(nachschlag, QStringLiteral("INSERT INTO N_ORT (ID, POSTLEITZAHL, ORTSNAME) VALUES "
                                                     "(1, '53111', 'Bonn')"));
    // A single authority of kind 5 is entered for Bonn. The Baulasten run finds it; the
    // Denkmalschutz run looks for another kind and finds the place but no authority.
    TestDatabase::execute(nachschlag,
                          QStringLiteral("INSERT INTO BEHOERDE (ID, ID_ORT, BEH_ART, BEH_NAME1, BEH_STRASSE, BEH_HNR, "
                                         "BEH_PLZ, BEH_ORT) VALUES (1, 1, 5, 'Bauordnungsamt', 'Berliner Platz', '2', "
                                         "'53111', 'Bonn')"));
    const int bonn = vertrag(1, QStringLiteral("Roth"));
    const int dorf = vertrag(2, QStringLiteral("Lang"));
    const int dorf2 = vertrag(3, QStringLiteral("Kurz"));
    // Moves the second and third contract to a place that N_ORT does not contain. Two of them are
    // needed to show that the same place is reported just once.
    exec(QStringLiteral("UPDATE VERTRAGSDATEN SET GR_POSTLEITZAHL='53999', GR_ORTSNAME='Nordheim' WHERE ID IN (%1, %2)")
             .arg(dorf)
             .arg(dorf2));
    for (const int id : {bonn, dorf, dorf2})
        treffer_dazu(id, id == bonn ? 1 : id == dorf ? 2 : 3);
    dm->DS_Ausgabe->setDataSet(&treffer);
    const QString schluss =
        QString::fromUtf8("\r\n\r\nDas Anschreiben bleibt ohne Anschrift. Bitte tragen Sie die Behörde unter "
                          "\"Büroorganisation/Orts-Infodatenbank\" ein oder ergänzen Sie die Anschrift im Dokument.");

    auto baulasten = dialog("Action_Formbrief_B_Baulasten", TForm_Fragebogen_RTF::Quelle::Suchergebnis);
    baulasten->CB_Anschreiben->setChecked(true);
    baulasten->Button_OKClick();
    // A missing address does not stop a letter: all three hits get one. The message names 2/2024,
    // the first hit with the unknown place, and stays silent about 3/2024.
    ASSERT_EQ(eingefuegt.size(), 3) << befehle.join('\n').toStdString();
    EXPECT_TRUE(eingefuegt[0].contains("Bauordnungsamt\\line Berliner Platz 2\\line \\line 53111 Bonn"))
        << eingefuegt[0].toStdString();
    EXPECT_FALSE(eingefuegt[1].contains("Bauordnungsamt"));
    EXPECT_EQ(dialogs.texts(), QStringList {QString::fromUtf8("Der Ort \"53999 Nordheim\" (Reg.-Nr. 2/2024) ist "
                                                              "nicht in der Orts-Infodatenbank erfasst; die Anschrift "
                                                              "der Baugenehmigungsbehörde ist daher unbekannt.")
                                            + schluss});

    // the place is known, the authority of this kind is not
    dialogs.messages.clear();
    eingefuegt.clear();
    auto denkmal = dialog("Action_Formbrief_D_Denkmalschutz", TForm_Fragebogen_RTF::Quelle::Suchergebnis);
    denkmal->CB_Anschreiben->setChecked(true);
    denkmal->Button_OKClick();
    EXPECT_EQ(eingefuegt.size(), 3);
    // Bonn is reported first because its hit comes first. Nordheim is named again, so the memory
    // of places already reported lasts for one run and not longer.
    ASSERT_EQ(dialogs.texts().size(), 2) << dialogs.texts().join('\n').toStdString();
    EXPECT_EQ(dialogs.texts()[0], QString::fromUtf8("Für den Ort \"53111 Bonn\" (Reg.-Nr. 1/2024) ist in der "
                                                    "Orts-Infodatenbank keine untere Denkmalschutzbehörde eingetragen.")
                                      + schluss);
    EXPECT_TRUE(dialogs.texts()[1].startsWith(QStringLiteral("Der Ort \"53999 Nordheim\" (Reg.-Nr. 2/2024)")));
    dm->DS_Ausgabe->setDataSet(nullptr);
}

// With Quelle::Vertrag the run needs an open contract. None is opened here, and the refusal must
// not leave an empty document in the folder.
TEST_F(FormbriefDbTest, OhneVertragKeinDokument)
{
    auto f = dialog("Action_Formbrief_K_unbeb_Grdst", TForm_Fragebogen_RTF::Quelle::Vertrag);
    f->CB_Anschreiben->setChecked(true);
    f->Button_OKClick();
    EXPECT_TRUE(f->Ergebnis.isEmpty());
    ASSERT_FALSE(dialogs.messages.isEmpty());
    EXPECT_EQ(dialogs.messages.last().text, QString::fromUtf8("Es ist zur Zeit kein Vertrag geöffnet."));
    EXPECT_FALSE(QFile::exists(dir.path() + QString::fromUtf8("/Auskuenfte/MUE Formbrief Käufer.rtf")));
}

// A run proposes a name that tells the kind of letter and takes no name of
// a document written before; a document that exists is replaced only after
// the clerk said yes.
TEST_F(FormbriefDbTest, VorschlagNachDerArtUndFrageVorDemErsetzen)
{
    const QString ordner = dir.path() + "/Auskuenfte/";
    ASSERT_TRUE(QDir().mkpath(ordner));
    const QString frueher = ordner + QString::fromUtf8("MUE Formbrief Käufer.rtf");
    {
        // The inner block closes the file, so its content is on disk before the dialog looks for
        // names already taken.
        QFile alt(frueher);
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("frueher");
    }
    auto f = dialog("Action_Formbrief_K_unbeb_Grdst", TForm_Fragebogen_RTF::Quelle::Leer);
    // The name "MUE Formbrief Käufer.rtf" is taken, so the proposal goes on with (2). The other
    // action below has a free name and gets no number. Separators are converted first because the
    // field may show them in the platform's own form.
    EXPECT_EQ(QDir::fromNativeSeparators(f->Ed_DateiPfadName->text()),
              ordner + QString::fromUtf8("MUE Formbrief Käufer (2).rtf"));
    EXPECT_EQ(QDir::fromNativeSeparators(
                  dialog("Action_Formbrief_G_Erschl", TForm_Fragebogen_RTF::Quelle::Leer)->Ed_DateiPfadName->text()),
              ordner + QString::fromUtf8("MUE Formbrief Erschließung.rtf"));

    // the clerk names the earlier document: asked, "Nein" writes nothing
    f->Ed_DateiPfadName->setText(frueher);
    f->CB_Anschreiben->setChecked(true);
    dialogs.messages.clear();
    dialogs.answers << ModalResult::No;
    f->Button_OKClick();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("existiert bereits")))
        << dialogs.messages[0].text.toStdString();
    EXPECT_TRUE(f->Ergebnis.isEmpty());
    EXPECT_TRUE(befehle.isEmpty());
    // After "Nein" the dialog stays open with its entries, so the clerk can pick another name. The
    // second click below relies on that and uses the same form.
    EXPECT_TRUE(f->isVisible());
    QFile alt(frueher);
    ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
    EXPECT_EQ(alt.readAll(), QByteArray("frueher"));
    // "Ja" writes it
    dialogs.answers << ModalResult::Yes;
    f->Button_OKClick();
    EXPECT_EQ(f->Ergebnis, frueher) << dialogs.texts().join('\n').toStdString();
}

// A declaration consists of one document, so its cover letter is ticked from the start and OK is
// enabled without a click, unlike in the letters to buyers, where a part has to be chosen first.
TEST_F(FormbriefDbTest, ErklaerungBlendetDieTeileAus)
{
    auto f = dialog("Action_Formbrief_N_Vorkaufverzichtserklaerung", TForm_Fragebogen_RTF::Quelle::Leer);
    EXPECT_TRUE(f->CoB_Erklaerung->isVisible());
    EXPECT_FALSE(f->CB_Fragebogen->isVisible());
    EXPECT_TRUE(f->CB_Anschreiben->isChecked());
    EXPECT_TRUE(f->Button_OK->isEnabled());
    EXPECT_EQ(f->CoB_Erklaerung->itemText(0), "Standardvorlage");
    // the clerk's own templates below "Formbriefe" are offered
    QDir().mkpath(dir.path() + "/Textvorlagen/Formbriefe/Ausstattungstabelle");
    Schreibe_Datei(dir.path() + "/Textvorlagen/Formbriefe/Ausstattungstabelle/Eigene.rtf", "{\\rtf1 }");
    // A second dialog is made after the file was written, so its list picks the file up when it is
    // filled. Own templates follow the three entries already there, which puts Eigene.rtf at index
    // 3 of 4.
    auto g = dialog("Action_Fb_K_beb_Grdst_MFH", TForm_Fragebogen_RTF::Quelle::Leer);
    EXPECT_EQ(g->CoB_Ausstattung->count(), 4);
    EXPECT_EQ(g->CoB_Ausstattung->itemText(3), "Eigene.rtf");
    g->CoB_Ausstattung->setCurrentIndex(3);
    g->CB_Ausstattung->setChecked(true);
    EXPECT_EQ(g->Auswahl().Ausstattung_Datei, dir.path() + "/Textvorlagen/Formbriefe/Ausstattungstabelle/Eigene.rtf");
    g->Ed_DateiPfadName->setText(dir.path() + "/Auskuenfte/Brief.doc");
    // An ending other than .rtf is kept and .rtf is added behind it: Brief.doc becomes
    // Brief.doc.rtf. The document is RTF in any case, and the clerk's own name stays recognizable.
    EXPECT_EQ(g->Zieldatei(), dir.path() + "/Auskuenfte/Brief.doc.rtf");
}

// The one test that asks for the real word processor, by passing true to dialog(). It is skipped
// where LibreOffice is not installed, so a machine without it does not report a failure.
TEST_F(FormbriefDbTest, BriefDesOffenenVertragsInLibreOffice)
{
    if (!TUtilsWord_LibreOffice::Installiert())
        GTEST_SKIP() << "LibreOffice Writer ist nicht installiert";
    TUtilsWord_LibreOffice::Einrichten();
    const int id = vertrag(5, QStringLiteral("Roth"));
    oeffnen(id);
    auto f = dialog("Action_Fb_K_beb_Grdst_EFH_ZFH", TForm_Fragebogen_RTF::Quelle::Vertrag, true);
    f->CB_Anschreiben->setChecked(true);
    f->CB_Fragebogen->setChecked(true);
    f->CB_Auszug->setChecked(true);
    f->Button_OKClick();
    // The office is shut down before the first assertion, because a failing ASSERT leaves the test
    // at once and would otherwise leave the office process running.
    TUtilsWord_LibreOffice::Buero_Beenden();
    ASSERT_FALSE(f->Ergebnis.isEmpty()) << dialogs.texts().join('\n').toStdString();
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.texts().join('\n').toStdString();
    QFile datei(f->Ergebnis);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    // RTF writes characters outside ASCII as escapes, so reading it as Latin-1 is enough for these
    // searches. They check that the buyer, the legal text and the register number arrived, and
    // that no "@F" mark is left in the finished document.
    const QString rtf = QString::fromLatin1(datei.readAll());
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.contains("Roth"));
    EXPECT_TRUE(rtf.contains("Baugesetzbuch"));
    EXPECT_TRUE(rtf.contains("5/2024"));
    EXPECT_FALSE(rtf.contains("@F"));
}

} // namespace
