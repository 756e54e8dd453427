// Settings pages of the graphics link, the web GIS, capture, committee,
// access data, Korvel, selection, import acceleration and house price index.
#include "core/auswahllisten.h"
#include "core/geheimablage.h"
#include "core/qz_allgemein.h"
#include "core/tdm_datenbanken.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/tstandardeinstellungen.h"
#include "platform/data/datasource.h"
#include "platform/data/field.h"
#include "platform/data/memorydataset.h"
#include "platform/data/ui/dbtableview.h"
#include "platform/firebird/database.h"
#include "platform/registry/registry.h"
#include "shell/settings/ui/tform_ini_gaa_zusammensetzung.h"
#include "shell/settings/ui/tqz_einstellungenf_dialoge.h"
#include "shell/settings/ui/ts_erfassung.h"
#include "shell/settings/ui/ts_fastimport.h"
#include "shell/settings/ui/ts_grafikanbindung.h"
#include "shell/settings/ui/ts_gutachterausschuss.h"
#include "shell/settings/ui/ts_hpi.h"
#include "shell/settings/ui/ts_korvel.h"
#include "shell/settings/ui/ts_selektion.h"
#include "shell/settings/ui/ts_webgis_intergraph.h"
#include "shell/settings/ui/ts_zugangsparameter.h"
#include "tests/support/programmfenster.h"
#include "tests/support/recordingdialogs.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>

using qz::Registry;
using qz::RegistryRoot;

namespace {

// Reads the whole file as UTF-8. A file that cannot be opened gives a null QString, which acts
// like empty text in contains(), so the caller hears of no error.
QString datei(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Each test starts without settings; the pages work on the stores of the
// context as the settings dialog hands them over.
class EinstellungenFachseiten : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The stores go before neu() below, because neu() reads the registry; values left by the
        // previous test would otherwise become the starting state of this one.
        QFile::remove(Registry::fileFor(RegistryRoot::CurrentUser));
        QFile::remove(Registry::fileFor(RegistryRoot::LocalMachine));
        // The secrets file lies in the folder of the current user's settings file, so its path is
        // derived from there. Left in place, it would hand the passwords of one test to the next.
        QFile::remove(QFileInfo(Registry::fileFor(RegistryRoot::CurrentUser)).absolutePath()
                      + QStringLiteral("/secrets.ini"));
        modul = neu();
        standard = std::make_unique<TStandardeinstellungen>();
        // The context holds plain pointers into the two unique_ptr members. A test that replaces
        // modul has to set k.Modul again before it shows a page.
        k.Modul = modul.get();
        k.Standard = standard.get();
    }
    void TearDown() override
    {
        // The hooks and the bridge outlive a single test, and the tests fill them with lambdas
        // that capture local variables by reference. Cleared here, they cannot reach variables
        // that are gone.
        qz::einstellungen::Setze_Ordner_Hook({});
        qz::einstellungen::Setze_Datei_Hook({});
        qz::einstellungen::Setze_Modal_Hook({});
        TS_WEBGIS_Intergraph::Oracle_Bridge = nullptr;
    }

    // The module settings as the main window creates them anew.
    static std::unique_ptr<TModulspezifische_Einstellungen> neu(bool schnellimport = false)
    {
        // A fresh object sees what the stores hold at this moment. The tests therefore call neu()
        // after OK to check what was really written, and not what still sits in modul.
        auto m = std::make_unique<TModulspezifische_Einstellungen>();
        m->QZ_ModulName = QStringLiteral("Quendra");
        m->Schnellimport = schnellimport;
        m->Definiere_ModulRegKey();
        m->Lese_Registry();
        return m;
    }

    // A page on the context with these switches, shown as the dialog shows it.
    template <class Seite>
    std::unique_ptr<Seite> zeige(const QStringList &schalter = {})
    {
        // The switches are replaced on every call and not added to, so a call without argument
        // shows a page with no switch, whatever the call before it had set.
        k.Schalter = QSet<QString>(schalter.begin(), schalter.end());
        auto s = std::make_unique<Seite>(k);
        s->Beim_Zeigen();
        return s;
    }

    // OK: check, then store.
    static void ok(TEinstellungsseite &s)
    {
        QString meldung;
        QWidget *feld = nullptr;
        // ASSERT_TRUE leaves this helper and not the calling test: after a refused check
        // Speichern() is skipped, the failure is recorded with the page's message, and the test
        // runs on.
        ASSERT_TRUE(s.Pruefen(meldung, feld)) << meldung.toStdString();
        s.Speichern();
    }

    // Searches the whole widget tree below s by object name, so it also finds hidden widgets. A
    // missing name is reported as a failure, and the null pointer still goes back to the caller.
    template <class W>
    static W *kind(QWidget &s, const QString &name)
    {
        W *w = s.findChild<W *>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }

    // Values reach the stores in two ways. What the setters used here take can be read by a fresh
    // object at once, while public fields such as Grafik_ServerIP or HPI_EPSGCode stay in this
    // object until Schreibe_Registry().
    std::unique_ptr<TModulspezifische_Einstellungen> modul;
    std::unique_ptr<TStandardeinstellungen> standard;
    TEinstellungskontext k;
    // Collects the messages shown while a test runs; tests read them through messages and texts(),
    // also to show that nothing was reported.
    qz::test::RecordingDialogs dialogs;
};

// --- graphics link ---------------------------------------------------------------

TEST(Grafikanbindung, KindOfTheCheckedRadiosInSaveOrder)
{
    using V = TWebGisVariante;
    // One row holds the checked radios, the web GIS variant, the expected return value and the
    // expected kind. Where nothing is to be written, art is the -1 the variable started with.
    struct Fall {
        QSet<int> gewaehlt;
        V webGis;
        bool schreiben;
        int art;
    };
    // Radios of different groups may be checked together; the order decides.
    const Fall faelle[] = {
        {{8, 1, 5}, V::Keine, true, 1}, {{8, 7, 5}, V::Keine, true, 5}, {{8, 2, 7}, V::Keine, true, 7},
        {{8, 6, 2}, V::Keine, true, 2}, {{8, 3, 6}, V::Keine, true, 6}, {{8, 4, 3}, V::Keine, true, 3},
        {{8, 4}, V::Keine, true, 4},    {{8}, V::Keine, true, 8},       {{}, V::Keine, true, 0},
        {{0}, V::Keine, true, 0},       {{0}, V::Intergraph, true, 13}, {{}, V::GeoMedia, true, 14},
        {{0}, V::IngradaWeb, true, 15}, {{3}, V::IngradaWeb, true, 3},  {{0}, V::VertisGIS, false, -1},
        {{6}, V::VertisGIS, true, 6},
    };
    // The first checked radio in the order 1, 5, 7, 2, 6, 3, 4, 8 wins: {8, 1, 5} gives 1, {8, 2,
    // 7} gives 7 and {8, 4, 3} gives 3. With no such radio the variant decides, so {0} gives 13
    // with Intergraph and 0 without a web GIS.
    for (const Fall &f : faelle) {
        // Starts at a value that is no kind, so the VertisGIS row can show that the function
        // returns false and leaves the variable untouched.
        int art = -1;
        EXPECT_EQ(TS_Grafikanbindung::Art_zum_Speichern(f.gewaehlt, f.webGis, art), f.schreiben);
        EXPECT_EQ(art, f.art);
    }
    // Radio 0 is not in the list: it stands for no link and counts the same as no checked radio at
    // all. Changing the order changes which kind is stored when radios of several groups are
    // checked.
    EXPECT_EQ(TS_Grafikanbindung::Speicherreihenfolge(), (QList<int> {1, 5, 7, 2, 6, 3, 4, 8}));
}

TEST_F(EinstellungenFachseiten, EachStoredKindIsSelectedAndWrittenAgain)
{
    // The radios end at 8, so the loop runs past them on purpose. A stored 7 comes back as 7,
    // while a stored 13 selects radio 0 on this page without switches and OK writes 0.
    for (int art = 0; art <= 16; ++art) {
        modul->SetGrafikanbindung_ArtGrafikanbindung(art);
        auto s = zeige<TS_Grafikanbindung>();
        const int erwartet = art <= 8 ? art : 0; // another kind selects "keine Grafikanbindung"
        EXPECT_TRUE(s->Radio(erwartet)->isChecked()) << art;
        ok(*s);
        EXPECT_EQ(neu()->GetGrafikanbindung_ArtGrafikanbindung(), erwartet) << art;
    }
    // a radio the user picks
    auto s = zeige<TS_Grafikanbindung>();
    s->Radio(1)->setChecked(true);
    ok(*s);
    EXPECT_EQ(neu()->GetGrafikanbindung_ArtGrafikanbindung(), 1);
}

TEST_F(EinstellungenFachseiten, SwitchesShowRadiosAndGroups)
{
    // A row names the switches, the extra radios and the group boxes they bring. What a row leaves
    // out is expected to be hidden, so it also catches a widget that shows too much.
    struct Fall {
        QStringList schalter;
        QList<int> radios; // visible besides 0 and 1
        QStringList gruppen;
    };
    const Fall faelle[] = {
        {{}, {}, {}},
        {{"VEXALINK_ENABLE"}, {2, 3}, {"GB_VexaLink", "GB_Flurstueckschluessel"}},
        {{"VEXALINK_ENABLE2"}, {2, 3, 4}, {"GB_VexaLink", "GB_Flurstueckschluessel"}},
        {{"GIS_RIWA"}, {5}, {"GB_Riwa"}},
        {{"\\RIWAGIS_START"}, {5}, {"GB_Riwa"}},
        {{"rgz_start"}, {5}, {"GB_Riwa"}},
        {{"BTGIS_START"}, {6}, {"GB_BTGIS", "GB_Flurstueckschluessel"}},
        {{"GIS_CISMET"}, {7}, {"GB_Cismet"}},
        {{"HDGIS_START"}, {8}, {"GB_HDGIS"}},
    };
    // The full list of switched groups. Checking it for every row makes a group that should stay
    // hidden count as much as one that should appear.
    const QStringList alleGruppen {"GB_VexaLink", "GB_Flurstueckschluessel", "GB_Riwa", "GB_BTGIS", "GB_Cismet",
                                   "GB_HDGIS"};
    for (const Fall &f : faelle) {
        // The three switches of the Riwa rows each have to work alone and lead to the same radio
        // and group. VEXALINK_ENABLE2 differs from VEXALINK_ENABLE by radio 4.
        auto s = zeige<TS_Grafikanbindung>(f.schalter);
        EXPECT_TRUE(s->Sichtbar());
        // isVisibleTo() asks whether the widget would be visible if the page were, so the answer
        // does not depend on the page being on the screen.
        for (int art = 0; art <= 8; ++art)
            EXPECT_EQ(s->Radio(art)->isVisibleTo(s.get()), art <= 1 || f.radios.contains(art))
                << f.schalter.join(',').toStdString() << " " << art;
        for (const QString &g : alleGruppen)
            EXPECT_EQ(kind<QGroupBox>(*s, g)->isVisibleTo(s.get()), f.gruppen.contains(g))
                << f.schalter.join(',').toStdString() << " " << g.toStdString();
    }
    // The ARCMap radio reads as the first line of the MapReader radio below it.
    EXPECT_EQ(zeige<TS_Grafikanbindung>({"VEXALINK_ENABLE2"})->Radio(3)->text(), QStringLiteral("ARCMap-/"));
    // Without the second switch radio 4 is hidden and radio 3 stands alone, so it needs a caption
    // that is complete in itself.
    EXPECT_EQ(zeige<TS_Grafikanbindung>({"VEXALINK_ENABLE"})->Radio(3)->text(),
              QStringLiteral("ARCMap-Anbindung über VexaLink"));
}

TEST_F(EinstellungenFachseiten, HiddenRadioOfAStoredKindIsKept)
{
    // Kind 5 is stored while none of its switches is set. Were the hidden radio left unchecked, a
    // plain OK would replace the stored link by 0.
    modul->SetGrafikanbindung_ArtGrafikanbindung(5);
    auto s = zeige<TS_Grafikanbindung>();
    EXPECT_FALSE(s->Radio(5)->isVisibleTo(s.get()));
    EXPECT_TRUE(s->Radio(5)->isChecked());
    ok(*s);
    EXPECT_EQ(neu()->GetGrafikanbindung_ArtGrafikanbindung(), 5);
}

TEST_F(EinstellungenFachseiten, WebGisPageGivesTheKindWhenNoRadioIsChecked)
{
    // gespeichert is the kind in the store before the page is shown, erwartet the kind a fresh
    // object reads after OK on the web GIS page.
    struct Fall {
        const char *schalter;
        int gespeichert;
        int erwartet;
    };
    // A stored radio kind wins over the web GIS: INGRADA_START leaves 3 alone but turns 0 into 15.
    // A kind without a radio counts as none, so GMVIEWER_START turns 15 into 14. The VertisGIS
    // switches write no kind, which keeps 16 and even 13.
    const Fall faelle[] = {
        {"INGRADA_START", 0, 15},    {"INGRADA_START", 3, 3},    {"WEBGIS_INTERGRAPH_START", 0, 13},
        {"GMVIEWER_START", 14, 14},  {"VERTIS_START", 16, 16}, // no kind written
        {"VERTIS_BS_START", 13, 13}, {"GMVIEWER_START", 15, 14},
    };
    for (const Fall &f : faelle) {
        modul->SetGrafikanbindung_ArtGrafikanbindung(f.gespeichert);
        // The same switch hides one page and shows the other, so exactly one of the two is there
        // to store the kind.
        EXPECT_FALSE(zeige<TS_Grafikanbindung>({f.schalter})->Sichtbar());
        // the dialog leaves the hidden page out; the web GIS page stores the kind
        auto webGis = zeige<TS_WEBGIS_Intergraph>({f.schalter});
        EXPECT_TRUE(webGis->Sichtbar());
        ok(*webGis);
        EXPECT_EQ(neu()->GetGrafikanbindung_ArtGrafikanbindung(), f.erwartet) << f.schalter;
    }
}

TEST_F(EinstellungenFachseiten, LinkValuesAreWrittenVisibleOrNot)
{
    auto s = zeige<TS_Grafikanbindung>(); // no switch: the VexaLink, BT and HD rows are hidden
    // With emptied stores these are the defaults. They have to be loaded into hidden rows too,
    // because OK writes hidden rows back.
    EXPECT_EQ(kind<QLineEdit>(*s, "Edit_Feldtrennzeichen")->text(), QStringLiteral("#"));
    EXPECT_EQ(kind<QLineEdit>(*s, "Edit_DDEServerThema")->text(), QStringLiteral("QZQuendraServer"));
    EXPECT_EQ(s->Edit_ServerIP->text(), QStringLiteral("localhost"));
    EXPECT_EQ(s->Edit_ServerPort->text(), QStringLiteral("5211"));
    EXPECT_EQ(s->SE_TimeOutAntwort->value(), 600);
    EXPECT_EQ(s->CB_VexaLinkVersion->currentIndex(), 0);

    // These edits belong to rows that are hidden without switches; values put into them must still
    // be stored.
    kind<QLineEdit>(*s, "Edit_Feldtrennzeichen")->setText(QStringLiteral(";"));
    kind<QLineEdit>(*s, "Edit_BTGIS_Import")->setText(QStringLiteral("/tmp/bt.xml"));
    kind<QLineEdit>(*s, "Edit_HDGIS_Exe")->setText(QStringLiteral("/opt/hd/hd"));
    kind<QCheckBox>(*s, "CB_ErfassungFlur")->setChecked(true);
    s->CB_VexaLinkVersion->setCurrentIndex(1);
    s->Edit_ServerIP->setText(QStringLiteral("gis.amt.local"));
    // The blanks around the number are dropped before it is checked and converted, so 6000 arrives
    // below.
    s->Edit_ServerPort->setText(QStringLiteral(" 6000 "));
    s->SE_TimeOutVerbindungsaufbau->setValue(30);
    ok(*s);

    // The values read through getters are in the store right after OK. The server data is
    // different: OK changes the fields of modul, and a fresh object still reads the default.
    auto m = neu();
    EXPECT_EQ(m->GetVexaLink_Feldtrennzeichen(), QStringLiteral(";"));
    EXPECT_EQ(m->GetBTGIS_BT_XML_Result(), QStringLiteral("/tmp/bt.xml"));
    EXPECT_EQ(m->GetHDGisSchnittstelle(), QStringLiteral("/opt/hd/hd"));
    EXPECT_TRUE(m->GetVexaLink_ErfassungFlur());
    EXPECT_EQ(m->GetVexaLink_VexaLinkVersion(), 1);
    // the cached values wait for the store to be written
    EXPECT_EQ(m->Grafik_ServerIP, QStringLiteral("localhost"));
    EXPECT_EQ(modul->Grafik_ServerIP, QStringLiteral("gis.amt.local"));
    EXPECT_EQ(modul->Grafik_ServerPort, 6000);
    EXPECT_EQ(modul->Grafik_TimeOutVerbindungsaufbau, 30);
}

TEST_F(EinstellungenFachseiten, PortThatIsNoPortIsRefused)
{
    // feld is the object name of the edit the check has to hand back, so that the dialog can point
    // to the wrong entry; it is empty for rows that pass.
    struct Fall {
        const char *server;
        const char *client;
        bool gut;
        const char *feld;
    };
    // The range is tested at both ends: 1 and 65535 pass, 0 and 65536 are refused. Text and an
    // empty entry are refused like a number out of range.
    const Fall faelle[] = {
        {"5211", "5212", true, ""},
        {"abc", "5212", false, "Edit_ServerPort"},
        {"", "5212", false, "Edit_ServerPort"},
        {"5211", "0", false, "Edit_ClientPort"},
        {"5211", "65536", false, "Edit_ClientPort"},
        {"1", "65535", true, ""},
    };
    for (const Fall &f : faelle) {
        auto s = zeige<TS_Grafikanbindung>();
        s->Edit_ServerPort->setText(QString::fromLatin1(f.server));
        s->Edit_ClientPort->setText(QString::fromLatin1(f.client));
        QString meldung;
        QWidget *feld = nullptr;
        EXPECT_EQ(s->Pruefen(meldung, feld), f.gut) << f.server << " " << f.client;
        if (!f.gut) {
            EXPECT_EQ(feld ? feld->objectName() : QString(), QString::fromLatin1(f.feld));
            EXPECT_TRUE(meldung.contains(QStringLiteral("ganze Zahl von 1 bis 65535"))) << meldung.toStdString();
        }
    }
    // hidden behind the web GIS page the page writes back what it loaded
    modul->Grafik_ServerPort = 0;
    auto s = zeige<TS_Grafikanbindung>({"INGRADA_START"});
    QString meldung;
    QWidget *feld = nullptr;
    EXPECT_TRUE(s->Pruefen(meldung, feld));
}

TEST_F(EinstellungenFachseiten, RiwaTerminalServerNeedsTheClient)
{
    // The stored setting is on, but no client is registered. The box is then disabled and
    // unchecked, and OK turns the stored setting off.
    modul->SetRiwaGIS_Terminalserver(true);
    auto ohne = zeige<TS_Grafikanbindung>({"GIS_RIWA"});
    EXPECT_FALSE(ohne->CB_RiwaTerminalserver->isEnabled());
    EXPECT_FALSE(ohne->CB_RiwaTerminalserver->isChecked());
    EXPECT_EQ(ohne->Label_RiwaClient->text(), QStringLiteral("(nicht installiert)"));
    ok(*ohne);
    EXPECT_FALSE(neu()->GetRiwaGIS_Terminalserver());

    // This registry value is what makes the client count as installed; its content is also the
    // text shown in the label.
    Registry(RegistryRoot::CurrentUser)
        .writeString(QStringLiteral("Software\\RIWA\\RGZInterface"), QStringLiteral("exe"),
                     QStringLiteral("/opt/riwa/rgz"));
    // Set once more because the OK above has stored false.
    modul->SetRiwaGIS_Terminalserver(true);
    auto mit = zeige<TS_Grafikanbindung>({"GIS_RIWA"});
    EXPECT_TRUE(mit->CB_RiwaTerminalserver->isEnabled());
    EXPECT_TRUE(mit->CB_RiwaTerminalserver->isChecked());
    EXPECT_EQ(mit->Label_RiwaClient->text(), QStringLiteral("/opt/riwa/rgz"));
}

TEST_F(EinstellungenFachseiten, CismetFileDialogStartsAtTheCurrentEntry)
{
    QStringList starts;
    QString antwort = QStringLiteral("/daten/cismet.txt");
    // The hook stands in for the file dialog. It captures antwort by reference, so changing that
    // variable between two clicks changes the next answer; an empty answer means the dialog was
    // cancelled.
    qz::einstellungen::Setze_Datei_Hook([&](QWidget *, const QString &, const QString &filter, const QString &start) {
        EXPECT_EQ(filter, QStringLiteral("TXT Dateien (*.txt);;Alle Dateien (*)"));
        starts << start;
        return antwort;
    });
    auto s = zeige<TS_Grafikanbindung>({"GIS_CISMET"});
    auto *knopf = kind<QPushButton>(*s, "Bt_CismetAustauschdatei");
    knopf->click(); // empty edit: no start folder
    EXPECT_EQ(s->Edit_CismetAustauschdatei->text(), antwort);
    antwort.clear(); // cancelled: the entry stays
    knopf->click();
    // The first dialog starts without a path, the second at the file chosen in the first. This
    // shows that the start is taken from the edit at the time of the click.
    EXPECT_EQ(starts, (QStringList {QString(), QStringLiteral("/daten/cismet.txt")}));
    EXPECT_EQ(s->Edit_CismetAustauschdatei->text(), QStringLiteral("/daten/cismet.txt"));
}

TEST_F(EinstellungenFachseiten, ParcelKeyShowsTheDatabaseValues)
{
    qz::test::ProgrammFenster fenster(QDir::tempPath());
    TDM_Datenbanken dm;
    dm.GIS_Land = QStringLiteral("07");
    dm.GIS_Folge = QStringLiteral("LGFN");
    dm.GIS_Use_Land = true;
    k.DM = &dm;
    // The values come from the data module and are for display: the box is disabled although
    // checked, and the edit is read-only.
    auto s = zeige<TS_Grafikanbindung>({"BTGIS_START"});
    EXPECT_TRUE(s->CB_Land->isChecked());
    EXPECT_FALSE(s->CB_Land->isEnabled());
    EXPECT_EQ(s->Edit_Land->text(), QStringLiteral("07"));
    EXPECT_TRUE(s->Edit_Folge->isReadOnly());
    EXPECT_EQ(s->Edit_Folge->text(), QStringLiteral("LGFN"));
    // k belongs to the fixture and lives longer than dm, so the pointer is taken back before dm is
    // destroyed.
    k.DM = nullptr;
}

// --- web GIS -----------------------------------------------------------------------

TEST_F(EinstellungenFachseiten, WebGisCaptionsAndRowsFollowTheSwitch)
{
    // zeile1 is the caption expected in the first folder row and stays empty where the folder rows
    // are hidden. The three flags say which block of the page is visible.
    struct Fall {
        QStringList schalter;
        const char *caption;
        const char *zeile1;
        bool ordner, ingrada, vertis;
    };
    // Rows with two switches fix which one wins: GMVIEWER_START beats INGRADA_START, INGRADA_START
    // beats WEBGIS_INTERGRAPH_START, and VERTIS_BS_START beats INGRADA_START. The order in the
    // list plays no part, since the context holds a set.
    const Fall faelle[] = {
        {{"WEBGIS_INTERGRAPH_START"}, "WEBGIS-Intergraph", "Export Verzeichnis:", true, false, false},
        {{"GMVIEWER_START", "INGRADA_START"}, "GIS-GeoMedia (Viewer)", "Import Verzeichnis:", true, false, false},
        {{"INGRADA_START", "WEBGIS_INTERGRAPH_START"}, "Ingrada-Web", "", false, true, false},
        {{"VERTIS_BS_START", "INGRADA_START"}, "VertisGIS", "", false, false, true},
    };
    for (const Fall &f : faelle) {
        auto s = zeige<TS_WEBGIS_Intergraph>(f.schalter);
        EXPECT_EQ(s->Caption, QString::fromUtf8(f.caption));
        EXPECT_EQ(s->Label_Ueberschrift->text(), QString::fromUtf8(f.caption) + QStringLiteral(" Einstellungen"));
        EXPECT_EQ(s->Edit_Export->isVisibleTo(s.get()), f.ordner);
        EXPECT_EQ(s->btnOraEinstellungen->isVisibleTo(s.get()), f.ordner);
        EXPECT_EQ(s->Edit_IngradaPasswort->isVisibleTo(s.get()), f.ingrada);
        EXPECT_EQ(s->Edit_VertisGisServerUrl->isVisibleTo(s.get()), f.vertis);
        if (f.ordner) {
            // The caption is the first label below the parent of the edit. value(0) gives a null
            // pointer when there is none, and the ASSERT then ends the test before the pointer is
            // used.
            auto *label = qobject_cast<QLabel *>(s->Edit_Export->parentWidget()->findChildren<QLabel *>().value(0));
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), QString::fromUtf8(f.zeile1));
            // every folder caption whole
            for (QLineEdit *e : {s->Edit_Export, s->Edit_Koordinatenabruf, s->Edit_Flur}) {
                const QLabel *l = e->parentWidget()->findChildren<QLabel *>().value(0);
                // Compares the width the label received with the width its text needs in its own
                // font, so a longer caption or a narrower column fails here instead of being cut
                // off.
                EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text())) << l->text().toStdString();
            }
        }
    }
    EXPECT_FALSE(zeige<TS_WEBGIS_Intergraph>()->Sichtbar());
}

TEST_F(EinstellungenFachseiten, WebGisValuesGoIntoTheStoreAndSecretsStayOutOfTheFile)
{
    // Set before the page is built. The folder row is hidden under INGRADA_START, but its value
    // must be loaded, or OK would write an empty path over it.
    modul->WebGis_ImportVerzeichnisFlur = QStringLiteral("/gis/flur/");
    auto s = zeige<TS_WEBGIS_Intergraph>({"INGRADA_START"});
    EXPECT_EQ(s->Edit_Flur->text(), QStringLiteral("/gis/flur/"));
    EXPECT_EQ(s->Edit_IngradaPasswort->echoMode(), QLineEdit::Password);
    s->Edit_IngradaServerUrl->setText(QStringLiteral("https://ingrada.amt.local"));
    s->Edit_IngradaPasswort->setText(QStringLiteral("Ingr4da!"));
    s->Edit_VertisGisServerUrl->setText(QStringLiteral("https://vertis"));
    ok(*s);
    // OK has changed the fields of modul so far. The files get these values with
    // Schreibe_Registry() below, which is why the fresh object is made after that call.
    EXPECT_EQ(modul->Ingrada_ServerUrl, QStringLiteral("https://ingrada.amt.local"));
    EXPECT_EQ(modul->VertisGis_ServerUrl, QStringLiteral("https://vertis"));
    modul->Schreibe_Registry(); // Yes to the question
    const auto gelesen = neu();
    // The secret fields are fetched by a call of their own after the registry has been read.
    gelesen->Lese_Geheime_Felder();
    EXPECT_EQ(gelesen->Ingrada_Passwort, QStringLiteral("Ingr4da!"));
    // the page of a later dialog shows the stored password
    modul = neu();
    // The assignment above destroyed the object k pointed to, so the context needs the new address
    // before another page is built.
    k.Modul = modul.get();
    EXPECT_EQ(zeige<TS_WEBGIS_Intergraph>({"INGRADA_START"})->Edit_IngradaPasswort->text(), QStringLiteral("Ingr4da!"));
    EXPECT_FALSE(datei(Registry::fileFor(RegistryRoot::CurrentUser)).contains(QStringLiteral("Ingr4da!")));
}

TEST_F(EinstellungenFachseiten, FolderButtonsAndOracleBridge)
{
    QStringList titel;
    // The answer depends on the start folder: an empty start gets a path, any other start gets an
    // empty string, which stands for cancel. The first click therefore fills the edit and the
    // second, starting at /gis/neu, leaves it as it is.
    qz::einstellungen::Setze_Ordner_Hook([&](QWidget *, const QString &t, const QString &start) {
        titel << t;
        return start.isEmpty() ? QStringLiteral("/gis/neu") : QString();
    });
    auto s = zeige<TS_WEBGIS_Intergraph>({"WEBGIS_INTERGRAPH_START"});
    kind<QPushButton>(*s, "Bt_Koordinatenabruf")->click();
    EXPECT_EQ(s->Edit_Koordinatenabruf->text(), QStringLiteral("/gis/neu"));
    kind<QPushButton>(*s, "Bt_Koordinatenabruf")->click(); // cancelled: kept
    EXPECT_EQ(s->Edit_Koordinatenabruf->text(), QStringLiteral("/gis/neu"));
    kind<QPushButton>(*s, "Bt_Flur")->click();
    // Index 0 is the first click on the coordinates button, index 1 the second click on the same
    // button, so the title of the Flur button is at index 2.
    EXPECT_EQ(titel.value(0), QStringLiteral("Bitte wählen Sie das \"Import Koordinatenabruf-Verzeichnis\" aus"));
    EXPECT_EQ(titel.value(2),
              QStringLiteral("Bitte wählen Sie das \"Import Flurstücksinformationen-Verzeichnis\" aus"));

    // without the exports subsystem the bridge cannot be opened
    EXPECT_FALSE(s->btnOraEinstellungen->isEnabled());
    QList<QWidget *> besitzer;
    TS_WEBGIS_Intergraph::Oracle_Bridge = [&](QWidget *w) { besitzer << w; };
    // The bridge is set before this page is built, so its button is enabled from the start. The
    // click has to pass the top-level window of the page as owner.
    auto mit = zeige<TS_WEBGIS_Intergraph>({"WEBGIS_INTERGRAPH_START"});
    ASSERT_TRUE(mit->btnOraEinstellungen->isEnabled());
    mit->btnOraEinstellungen->click();
    EXPECT_EQ(besitzer, QList<QWidget *> {mit->window()});
}

// --- capture -----------------------------------------------------------------------

TEST_F(EinstellungenFachseiten, RegistrationYear)
{
    // gezeigt is the text after loading, eingabe what the user enters, gut the result of the check
    // and danach the year a fresh object reads at the end.
    struct Fall {
        int gespeichert;
        const char *gezeigt;
        const char *eingabe;
        bool gut;
        int danach;
    };
    // A stored 0 means no year and shows as an empty edit. An emptied edit passes and keeps the
    // stored 2019, blanks around 2020 are dropped, and 0, -5 and 20x1 are refused.
    const Fall faelle[] = {
        {2019, "2019", "", true, 2019},    {2019, "2019", "2021", true, 2021},  {0, "", " 2020 ", true, 2020},
        {2019, "2019", "0", false, 2019},  {2019, "2019", "20x1", false, 2019}, {0, "", "", true, 0},
        {2019, "2019", "-5", false, 2019},
    };
    for (const Fall &f : faelle) {
        modul->SetErfassung_RegJahr(f.gespeichert);
        auto s = zeige<TS_Erfassung>();
        EXPECT_EQ(s->Edit_RegJahr->text(), QString::fromLatin1(f.gezeigt));
        s->Edit_RegJahr->setText(QString::fromLatin1(f.eingabe));
        QString meldung;
        QWidget *feld = nullptr;
        EXPECT_EQ(s->Pruefen(meldung, feld), f.gut) << f.eingabe;
        // Follows the dialog by hand: it stores after a passed check, and otherwise the check must
        // name the edit. ok() cannot be used because it treats a refused check as a failure.
        if (f.gut)
            s->Speichern();
        else
            EXPECT_EQ(feld, s->Edit_RegJahr);
        EXPECT_EQ(neu()->GetErfassung_RegJahr(), f.danach) << f.eingabe;
    }
}

// The committee codes of the lookup subsystem, in memory.
class Kennungen : public qz::Auswahllisten
{
public:
    // The fields are defined before the set is opened, and each name is posted as a row of its
    // own. IDs count from 1, so two names get 1 and 2.
    explicit Kennungen(const QStringList &bez)
    {
        liste.addFieldDef(QStringLiteral("ID"), qz::data::FieldType::Integer);
        liste.addFieldDef(QStringLiteral("BEZ"), qz::data::FieldType::String, 50);
        liste.open();
        int id = 0;
        for (const QString &b : bez) {
            liste.append();
            liste.fieldByName(QStringLiteral("ID")).setValue(++id);
            liste.fieldByName(QStringLiteral("BEZ")).setAsString(b);
            liste.post();
        }
    }
    // Opening and closing do nothing, because the constructor has already opened and filled the
    // set and it stays open for the life of the object.
    void Open_GAA_Kennungen() override { }
    void Close_GAA_Kennungen() override { }
    void Open_Vertrag_Listen() override { }
    void Close_Vertrag_Listen() override { }
    // Hands out the address of a member, so this object must outlive the use of the list by a page
    // or by the data module.
    qz::data::DataSet *GAA_Kennungen() override { return &liste; }
    // This helper offers committee codes alone; the other two lists are answered with a null
    // pointer.
    qz::data::DataSet *Teilmarkt_Liste() override { return nullptr; }
    qz::data::DataSet *Objektart_Liste() override { return nullptr; }
    qz::data::MemoryDataSet liste;
};

TEST_F(EinstellungenFachseiten, CommitteeCodeOnlyWithItsSwitch)
{
    qz::test::ProgrammFenster fenster(QDir::tempPath());
    TDM_Datenbanken dm;
    k.DM = &dm;
    Kennungen kennungen({QStringLiteral("GAA Nord"), QStringLiteral("GAA Süd")});
    dm.Set_Auswahllisten(&kennungen);

    // switch off: hidden, and OK leaves the value alone
    modul->SetErfassung_GAAKennung(QStringLiteral("GAA Nord"));
    auto aus = zeige<TS_Erfassung>();
    EXPECT_FALSE(aus->GB_Gutachterausschuss->isVisibleTo(aus.get()));
    ok(*aus);
    EXPECT_EQ(neu()->GetErfassung_GAAKennung(), QStringLiteral("GAA Nord"));

    // The group depends on this flag of the data module and not on the switches of the context. A
    // new page is shown to pick it up.
    dm.GAA_Kennung_Aktiv = true;
    auto an = zeige<TS_Erfassung>();
    EXPECT_TRUE(an->GB_Gutachterausschuss->isVisibleTo(an.get()));
    // Two codes and the empty entry put in front of them make three, so index 2 below is the
    // second code.
    ASSERT_EQ(an->CB_GAAKennung->count(), 3);
    EXPECT_EQ(an->CB_GAAKennung->itemText(0), QString());
    EXPECT_EQ(an->CB_GAAKennung->currentText(), QStringLiteral("GAA Nord"));
    an->CB_GAAKennung->setCurrentIndex(2);
    ok(*an);
    EXPECT_EQ(neu()->GetErfassung_GAAKennung(), QStringLiteral("GAA Süd"));

    // a code no longer in the list selects the empty entry, and OK stores ""
    modul->SetErfassung_GAAKennung(QStringLiteral("GAA West"));
    auto weg = zeige<TS_Erfassung>();
    EXPECT_EQ(weg->CB_GAAKennung->currentIndex(), 0);
    ok(*weg);
    EXPECT_EQ(neu()->GetErfassung_GAAKennung(), QString());

    // a list that starts with an empty entry gets no second one
    Kennungen mitLeer({QStringLiteral(" "), QStringLiteral("GAA Ost")});
    dm.Set_Auswahllisten(&mitLeer);
    // A name that is a single blank counts as the empty entry: the two rows give two entries and
    // not three.
    EXPECT_EQ(zeige<TS_Erfassung>()->CB_GAAKennung->count(), 2);
    // Both lists are declared after dm and destroyed before it, so dm must let go of them first.
    // k.DM is cleared for the same reason, as k outlives dm.
    dm.Set_Auswahllisten(nullptr);
    k.DM = nullptr;
}

TEST_F(EinstellungenFachseiten, HiddenIndexDefaultIsKept)
{
    modul->BPI_Letzten = true;
    auto s = zeige<TS_Erfassung>();
    EXPECT_FALSE(s->CB_BPI_Letzten->isVisibleTo(s.get()));
    // The field is changed behind the page's back. That it is true again after OK shows that the
    // page writes the value it loaded, even from a hidden box.
    modul->BPI_Letzten = false;
    ok(*s);
    EXPECT_TRUE(modul->BPI_Letzten);
}

// --- committee -----------------------------------------------------------------------

QStringList zeilen(const qz::data::MemoryDataSet &t, const char *feld)
{
    QStringList out;
    // Walking through the rows moves the cursor, which a const reference does not allow. The
    // cursor is left behind the last row.
    auto &ds = const_cast<qz::data::MemoryDataSet &>(t);
    for (ds.first(); !ds.eof(); ds.next())
        out << ds.fieldByName(QString::fromLatin1(feld)).asString();
    return out;
}

TEST_F(EinstellungenFachseiten, CommitteeMembersRoundTrip)
{
    // Names and professions are stored as two separate lists, one line for each member and each
    // line closed by CR LF. Line n of one list belongs to line n of the other.
    modul->SetBereich1_TitelName(QStringLiteral("Dr. Anna Berg\r\nBernd Kühn\r\nCarla Dorn\r\n"));
    modul->SetBereich1_ListeBeruf(QStringLiteral("Architektin\r\nBankkaufmann\r\n"));
    modul->SetBereich3_TitelName(QStringLiteral("Eva Frei\r\n"));
    // A single empty line is one member without profession and not an empty list, so the row of
    // Eva Frei must survive loading.
    modul->SetBereich3_ListeBeruf(QStringLiteral("\r\n"));
    auto s = zeige<TS_Gutachterausschuss>();
    // three names and two professions give two members
    EXPECT_EQ(zeilen(*s->Bereiche[0].Tabelle, "NAME"),
              (QStringList {QStringLiteral("Dr. Anna Berg"), QStringLiteral("Bernd Kühn")}));
    EXPECT_EQ(zeilen(*s->Bereiche[2].Tabelle, "BERUF"), QStringList {QString()});
    EXPECT_EQ(s->Bereiche[1].Tabelle->recordCount(), 0);
    EXPECT_EQ(s->Bereiche[3].Edit_Ueberschrift->text(), QStringLiteral("Vertreter der Finanzämter"));
    EXPECT_EQ(s->Bereiche[0].Grid->titleAt(0), QStringLiteral("Titel/Name"));
    EXPECT_EQ(s->Bereiche[0].Grid->widthAt(1), 157);

    // a new member of area 2, still being edited when OK is pressed
    auto *t = s->Bereiche[1].Tabelle;
    // No post() follows, so the row is still open when OK comes. The names read back below show
    // that saving takes it along.
    t->append();
    t->fieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("Gerd Hahn"));
    t->fieldByName(QStringLiteral("BERUF")).setAsString(QStringLiteral("Landwirt"));
    s->Bereiche[1].Edit_Ueberschrift->setText(QStringLiteral("Stellvertretung"));
    ok(*s);

    auto m = neu();
    // The third name had no profession line and was not loaded as a member, so after OK it is gone
    // from the stored list as well.
    EXPECT_EQ(m->GetBereich1_TitelName(), QStringLiteral("Dr. Anna Berg\r\nBernd Kühn\r\n"));
    EXPECT_EQ(m->GetBereich1_ListeBeruf(), QStringLiteral("Architektin\r\nBankkaufmann\r\n"));
    EXPECT_EQ(m->GetBereich2_TitelName(), QStringLiteral("Gerd Hahn\r\n"));
    EXPECT_EQ(m->GetBereich2_Ueberschrift(), QStringLiteral("Stellvertretung"));
    QStringList namen, berufe;
    m->Lese_Bereich3_Mitglieder(namen, berufe); // a member without profession stays
    EXPECT_EQ(namen, QStringList {QStringLiteral("Eva Frei")});
    EXPECT_EQ(m->GetBereich4_TitelName(), QString());
}

TEST_F(EinstellungenFachseiten, AssistantOpensTheMemberDialogOnTheArea)
{
    auto s = zeige<TS_Gutachterausschuss>();
    // The text is changed on the page and not stored, so the dialog title checked below has to
    // come from the edit itself.
    s->Bereiche[2].Edit_Ueberschrift->setText(QStringLiteral("Gutachter"));
    QStringList titel;
    // The hook stands in for running the dialog. It looks at the dialog the page has prepared and
    // answers Rejected, as if the user had cancelled. The pointer is tested again in the second
    // check because EXPECT_NE does not stop the function.
    qz::einstellungen::Setze_Modal_Hook([&](QDialog &d) {
        titel << d.windowTitle();
        auto *dialog = qobject_cast<TForm_INI_Gaa_Zusammensetzung *>(&d);
        EXPECT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog && dialog->Datenquelle_Zugewiesen());
        return int(QDialog::Rejected);
    });
    // The buttons count from 1 and the areas from 0, so sbGAA3 belongs to Bereiche[2].
    kind<QToolButton>(*s, "sbGAA3")->click();
    EXPECT_EQ(titel, QStringList {QStringLiteral("Gutachter")});
}

TEST_F(EinstellungenFachseiten, ProfessionsComeFromTheirTableInOrder)
{
    qz::test::TestDatabase db;
    {
        auto a = db.attach();
        // ID and SORT_ORDER run against each other in the two rows: Notar has ID 1 and order 2,
        // Architekt ID 2 and order 1. The expected list therefore cannot come from the order of
        // the IDs.
        a->executeImmediate(QStringLiteral("INSERT INTO N_INI_GAA_BERUF (ID, BEZ, SORT_ORDER) VALUES (1, 'Notar', 2)"));
        a->executeImmediate(
            QStringLiteral("INSERT INTO N_INI_GAA_BERUF (ID, BEZ, SORT_ORDER) VALUES (2, 'Architekt', 1)"));
    }
    qz::test::ProgrammFenster fenster(db.folder());
    {
        TDM_Datenbanken dm;
        dm.IBDatabase_Quendra->setDatabaseName(db.path());
        dm.IBDatabase_Quendra->open();
        k.DM = &dm;
        auto s = zeige<TS_Gutachterausschuss>();
        EXPECT_EQ(s->Berufe(), (QStringList {QStringLiteral("Architekt"), QStringLiteral("Notar")}));
        // the profession cell offers them
        auto *grid = s->Bereiche[0].Grid;
        // The grid needs a posted row so that the cell in row 0 and column 1, the profession
        // column, exists.
        s->Bereiche[0].Tabelle->append();
        s->Bereiche[0].Tabelle->post();
        const QModelIndex zelle = grid->model()->index(0, 1);
        QStyleOptionViewItem option;
        // The editor is requested straight from the delegate instead of by a click. The viewport
        // becomes its parent, while the unique_ptr owns it for the checks.
        std::unique_ptr<QWidget> editor(grid->itemDelegate()->createEditor(grid->viewport(), option, zelle));
        auto *combo = qobject_cast<QComboBox *>(editor.get());
        ASSERT_NE(combo, nullptr);
        // The list is a help and no restriction: the two professions are offered, and other text
        // can still be typed.
        EXPECT_TRUE(combo->isEditable());
        EXPECT_EQ(combo->count(), 2);
        // The order matters from here on. The editor is a child of the grid and would be deleted a
        // second time if the page went first; then the page goes, then the pointer in the context,
        // and the database is closed last.
        editor.reset();
        s.reset();
        k.DM = nullptr;
        dm.IBDatabase_Quendra->close();
    }

    // without the table the column takes free text and nothing is reported
    auto a = db.attach();
    a->executeImmediate(QStringLiteral("DROP TABLE N_INI_GAA_BERUF"));
    // This connection is closed again before the data module below opens the same database without
    // the table.
    a->close();
    TDM_Datenbanken ohne;
    ohne.IBDatabase_Quendra->setDatabaseName(db.path());
    ohne.IBDatabase_Quendra->open();
    k.DM = &ohne;
    EXPECT_TRUE(zeige<TS_Gutachterausschuss>()->Berufe().isEmpty());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    k.DM = nullptr;
}

// --- access data -----------------------------------------------------------------------

TEST_F(EinstellungenFachseiten, PasswordsOfShopAndDeliveryAreStoredScrambledAndOutOfTheSettingsFile)
{
    auto s = zeige<TS_Zugangsparameter>();
    EXPECT_EQ(s->Edit_DatenkioskPasswort->echoMode(), QLineEdit::Password);
    s->Edit_DatenkioskEmail->setText(QStringLiteral("gaa@kreis.de"));
    s->Edit_DatenkioskPasswort->setText(QStringLiteral("Kiosk-2024"));
    s->CB_DatenkioskSichtbar->setChecked(true); // clear text at once
    EXPECT_EQ(s->Edit_DatenkioskPasswort->echoMode(), QLineEdit::Normal);
    s->Edit_CorePasswort->setText(QStringLiteral("CorePass9"));
    s->Edit_ProxyPasswort->setText(QStringLiteral("Proxy#Geheim"));
    kind<QLineEdit>(*s, "Edit_CorePLZ")->setText(QStringLiteral("54290"));
    ok(*s);

    auto m = neu();
    EXPECT_EQ(m->GetDatenkiosk_eMail(), QStringLiteral("gaa@kreis.de"));
    // The getter returns the scrambled form and not the typed text. The next check repeats the
    // scrambling with the page's own seed, so changing the seed makes stored passwords unreadable
    // for the page.
    EXPECT_NE(m->GetDatenkiosk_Passwort(), QStringLiteral("Kiosk-2024"));
    EXPECT_EQ(m->GetDatenkiosk_Passwort(),
              Text_Verwuerfeln(QStringLiteral("Kiosk-2024"), TS_Zugangsparameter::kPasswortSeed, false));
    // the statistics connector's password is kept as typed, in the secret store only
    EXPECT_EQ(m->GetCore_Kennwort(), QStringLiteral("CorePass9"));
    EXPECT_EQ(m->Core_Kennwort(), QStringLiteral("CorePass9"));
    EXPECT_EQ(qz::Geheimablage::Lesen(qz::Geheimablage::Name(
                  QStringLiteral("Software\\QZSoftware\\Quendra\\Statistiken\\Core"), QStringLiteral("Kennwort"))),
              QStringLiteral("CorePass9"));
    // The old place for a scrambled statistics password must stay empty when the password is saved
    // from the page.
    EXPECT_TRUE(m->GetCore_Passwort_Verwuerfelt().isEmpty());
    EXPECT_TRUE(m->GetDatenkiosk_Sichtbar());
    EXPECT_EQ(m->GetProxy_Password(), QStringLiteral("Proxy#Geheim"));
    EXPECT_EQ(m->GetCore_PLZ(), QStringLiteral("54290"));
    const QString text = datei(Registry::fileFor(RegistryRoot::CurrentUser));
    for (const char *geheim : {"Kiosk-2024", "CorePass9", "Proxy#Geheim"})
        EXPECT_FALSE(text.contains(QString::fromLatin1(geheim))) << geheim;
    // not even scrambled: the three live in the user's secrets file only
    const QString schluessel = QStringLiteral("Software\\QZSoftware\\Quendra\\");
    Registry reg;
    EXPECT_FALSE(reg.valueExists(schluessel + QStringLiteral("Datenkiosk"), QStringLiteral("Passwort")));
    EXPECT_FALSE(reg.valueExists(schluessel + QStringLiteral("Statistiken\\Core"), QStringLiteral("Passwort")));
    EXPECT_FALSE(reg.valueExists(schluessel + QStringLiteral("Proxy"), QStringLiteral("Password")));
    const QFileInfo geheimnisse(QFileInfo(Registry::fileFor(RegistryRoot::CurrentUser)).absolutePath()
                                + QStringLiteral("/secrets.ini"));
    ASSERT_TRUE(geheimnisse.exists());
    // Masks the read and write rights of group and others, and nothing may remain. Rights of 0600
    // pass, while 0640 would leave ReadGroup and fail.
    EXPECT_EQ(geheimnisse.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());

    // loaded again: clear text in the edits, masks as stored
    auto wieder = zeige<TS_Zugangsparameter>();
    EXPECT_EQ(wieder->Edit_DatenkioskPasswort->text(), QStringLiteral("Kiosk-2024"));
    EXPECT_EQ(wieder->Edit_DatenkioskPasswort->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(wieder->Edit_CorePasswort->echoMode(), QLineEdit::Password);
    EXPECT_EQ(wieder->Edit_ProxyPasswort->echoMode(), QLineEdit::Password);
    EXPECT_EQ(wieder->Edit_ProxyPasswort->text(), QStringLiteral("Proxy#Geheim"));
}

TEST_F(EinstellungenFachseiten, LinksOpenInTheConfiguredBrowserOnly)
{
    auto s = zeige<TS_Zugangsparameter>();
    QList<QStringList> gestartet;
    // Replaces the program start and records the program followed by its arguments, so no browser
    // is launched while the test runs.
    s->Programmstart = [&](const QString &programm, const QStringList &argumente) {
        gestartet << (QStringList {programm} + argumente);
        return true;
    };
    standard->InternetExplorer_Pfad.clear();
    // The signal is emitted directly, as a click on the link would do. With no browser configured
    // nothing may be started.
    emit s->Label_CoreLogo->linkActivated(QStringLiteral("core"));
    EXPECT_TRUE(gestartet.isEmpty());
    // The path is set after the page was built, so the page must look it up at the time of the
    // click.
    standard->InternetExplorer_Pfad = QStringLiteral("/usr/bin/firefox");
    emit s->Label_AGB->linkActivated(QStringLiteral("datenschutz"));
    emit s->Label_DatenkioskLogo->linkActivated(QStringLiteral("datenkiosk"));
    // The text of a link is just a key; the page turns it into one of its address constants before
    // starting the browser.
    EXPECT_EQ(gestartet,
              (QList<QStringList> {{QStringLiteral("/usr/bin/firefox"), TS_Zugangsparameter::Adresse_Datenschutz},
                                   {QStringLiteral("/usr/bin/firefox"), TS_Zugangsparameter::Adresse_Datenkiosk}}));
}

// --- Korvel, selection, import acceleration, house price index -------------------------

TEST_F(EinstellungenFachseiten, KorvelZerosIntoTheStandardSettings)
{
    // This page works on the standard settings and not on modul, so the result is checked in
    // standard. The length can be edited while the box for filling with zeros is checked.
    standard->Korvel_Nullen_Auffuellen = false;
    standard->Korvel_Laenge_Nullen = 6;
    auto s = zeige<TS_Korvel>();
    EXPECT_EQ(s->SE_LaengeNullen->value(), 6);
    EXPECT_FALSE(s->SE_LaengeNullen->isEnabled());
    s->CB_NullenAuffuellen->setChecked(true);
    EXPECT_TRUE(s->SE_LaengeNullen->isEnabled());
    s->SE_LaengeNullen->setValue(25); // the spin edit stops at 20
    ok(*s);
    EXPECT_TRUE(standard->Korvel_Nullen_Auffuellen);
    EXPECT_EQ(standard->Korvel_Laenge_Nullen, 20);
}

TEST_F(EinstellungenFachseiten, SelectionDisplay)
{
    auto s = zeige<TS_SELEKTION>();
    EXPECT_TRUE(s->RB_Normal->isChecked());
    EXPECT_FALSE(s->CB_PagingAnzahl->isEnabled());
    EXPECT_EQ(s->CB_PagingAnzahl->currentText(), QStringLiteral("100"));
    s->RB_MehrereZeilen->setChecked(true);
    s->CB_Paging->setChecked(true);
    EXPECT_TRUE(s->CB_PagingAnzahl->isEnabled());
    s->CB_PagingAnzahl->setCurrentText(QStringLiteral("50"));
    ok(*s);
    auto m = neu();
    // Choosing RB_MehrereZeilen is stored as false.
    EXPECT_FALSE(m->GetSelektion_Art());
    EXPECT_TRUE(m->GetSelektion_PagingAktiviert());
    EXPECT_EQ(m->GetSelektion_PagingVertragAnzahl(), 50);

    // a stored size that is no entry shows nothing and stays stored
    modul->SetSelektion_PagingVertragAnzahl(150);
    auto ohne = zeige<TS_SELEKTION>();
    // Index -1 carries no number. If OK wrote the empty selection all the same, the stored 150
    // would be lost.
    EXPECT_EQ(ohne->CB_PagingAnzahl->currentIndex(), -1);
    ok(*ohne);
    EXPECT_EQ(neu()->GetSelektion_PagingVertragAnzahl(), 150);
}

TEST_F(EinstellungenFachseiten, ImportAccelerationOnlyWithItsSwitch)
{
    EXPECT_FALSE(zeige<TS_FastImport>()->Sichtbar());
    // This module object is created with the import flag on, as the page is now expected to be
    // visible. The old object is gone, so the context is set again.
    modul = neu(true);
    k.Modul = modul.get();
    auto s = zeige<TS_FastImport>({"FAST_IMPORT"});
    EXPECT_TRUE(s->Sichtbar());
    EXPECT_FALSE(s->CB_FastImport->isChecked());
    s->CB_FastImport->setChecked(true);
    ok(*s);
    // OK changes the object alone, and the value reaches the store with this call. The reading
    // object is created with the same flag.
    modul->Schreibe_Registry();
    EXPECT_TRUE(neu(true)->FastImport_Aktiv);
}

TEST_F(EinstellungenFachseiten, HousePriceIndexValuesAndReportUnitDocument)
{
    auto s = zeige<TS_HPI>();
    EXPECT_EQ(s->CB_Bezugssystem->currentText(), QStringLiteral("ETRS89"));
    EXPECT_EQ(s->CB_Koordinatensystem->currentText(), QStringLiteral("UTM32N")); // free text beside the entries
    EXPECT_EQ(s->CB_EPSGCode->currentText(), QStringLiteral("25832"));
    s->CB_Bezugssystem->setCurrentIndex(2);
    s->CB_EPSGCode->setEditText(QStringLiteral("31467"));
    // Nine digits go in and seven are kept: 123456789 becomes 1234567 in the check below.
    s->Edit_Berichtseinheit->setText(QStringLiteral("123456789"));
    ok(*s);
    EXPECT_EQ(modul->HPI_Bezugssystem, QStringLiteral("WGS84"));
    EXPECT_EQ(modul->HPI_EPSGCode, QStringLiteral("31467"));
    EXPECT_EQ(modul->HPI_Berichtseinheit, QStringLiteral("1234567"));
    EXPECT_EQ(neu()->GetHPI_EPSGCode(), QStringLiteral("25832")); // written with the store only

    QTemporaryDir vorlagen;
    // The folder is changed after the page was built, so the button has to read it when clicked
    // and put the separator before the file name itself.
    modul->Pfad_Textvorlagen = vorlagen.path(); // without a trailing separator
    QStringList geoeffnet;
    s->Dokument_Oeffnen = [&](const QString &d) {
        geoeffnet << d;
        return true;
    };
    const QString pdf = vorlagen.path() + QStringLiteral("/HPI_Berichtseinheit.pdf");
    // The file does not exist yet, so the click must report its name and must not call the
    // function that opens documents.
    s->Bt_Berichtseinheit->click();
    EXPECT_EQ(dialogs.texts(),
              QStringList {QStringLiteral("Die PDF-Datei \"HPI_Berichtseinheit.pdf\" kann nicht gefunden werden.")});
    EXPECT_TRUE(geoeffnet.isEmpty());
    QFile f(pdf);
    // Opening for writing creates an empty file. Its existence is enough, as the page hands on the
    // path and the replaced function opens nothing.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    s->Bt_Berichtseinheit->click();
    EXPECT_EQ(geoeffnet, QStringList {pdf});
}

} // namespace

// A scrambled statistics password of an earlier version is taken over once:
// the program sends the password on, the scrambled value goes, and the page
// shows and stores the password as it is.
TEST_F(EinstellungenFachseiten, ScrambledStatisticsPasswordIsTakenOverIntoTheSecretStore)
{
    {
        // The object lives in this block alone, so the scrambled value can reach the next object
        // through the stores and in no other way.
        auto alt = neu();
        alt->SetCore_Passwort_Verwuerfelt(
            Text_Verwuerfeln(QStringLiteral("Alt-Pass7"), TS_Zugangsparameter::kPasswortSeed, false));
    }
    auto m = neu();
    EXPECT_EQ(m->Core_Kennwort(), QStringLiteral("Alt-Pass7"));
    // A third object shows that the take-over has changed the stores and not just the object that
    // asked: the scrambled value is gone and the plain getter finds the password.
    auto wieder = neu();
    EXPECT_TRUE(wieder->GetCore_Passwort_Verwuerfelt().isEmpty());
    EXPECT_EQ(wieder->GetCore_Kennwort(), QStringLiteral("Alt-Pass7"));
    // the page of a module read before the take-over takes it over itself
    modul->SetCore_Kennwort(QString());
    modul->SetCore_Passwort_Verwuerfelt(
        Text_Verwuerfeln(QStringLiteral("Alt-Pass8"), TS_Zugangsparameter::kPasswortSeed, false));
    auto s = zeige<TS_Zugangsparameter>();
    EXPECT_EQ(s->Edit_CorePasswort->text(), QStringLiteral("Alt-Pass8"));
    // After OK the password is stored as it is and the scrambled value is cleared, which the fresh
    // object below confirms.
    ok(*s);
    auto danach = neu();
    EXPECT_EQ(danach->GetCore_Kennwort(), QStringLiteral("Alt-Pass8"));
    EXPECT_TRUE(danach->GetCore_Passwort_Verwuerfelt().isEmpty());
}
