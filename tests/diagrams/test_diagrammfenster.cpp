// The diagram window on a test database: separators refused, a series over
// the hits with its axis bounds, the object-type message, the statistics of
// a date, a diagram group with a sub-group drawn as two series and deleted
// with its sub-groups; the open dialog of groups; the chart settings dialog
// restoring the chart when cancelled; the text document dialog; a saved
// chart reopened by the viewer.

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/tdm_datenbanken.h"
#include "diagrams/diagrammgruppen.h"
#include "diagrams/eungueltigessuchformular.h"
#include "diagrams/ui/chartbindung.h"
#include "diagrams/ui/tdiagrammchart.h"
#include "diagrams/ui/tform_diagramm.h"
#include "diagrams/ui/tform_diagrammgruppe.h"
#include "diagrams/ui/tform_diagrammgruppeoeffnen.h"
#include "diagrams/ui/tform_teeviewer.h"
#include "diagrams/ui/tform_texterzeugung_diagramm.h"
#include "diagrams/ui/tformchartkonfig.h"
#include "documents/tutilsword_protokoll.h"
#include "platform/data/datasource.h"
#include "platform/data/field.h"
#include "platform/data/memorydataset.h"
#include "platform/data/query.h"
#include "search/profiles/tdm_suchprofile.h"
#include "search/ui/tform_stdsuchform.h"
#include "tests/support/vertragsdatenbank.h"
#include "widgets/controls/ui/tcheckdbgrid.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QDir>
#include <QGraphicsScene>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScatterSeries>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QValueAxis>

using namespace qz;
using namespace qz::diagrams;

namespace {

// Pictures of the walk go to QZ_BILDER (when set).
void bild(QWidget &w, const QString &name)
{
    // Without the variable the tests run without writing any picture.
    const QString ordner = qEnvironmentVariable("QZ_BILDER");
    if (ordner.isEmpty())
        return;
    QDir().mkpath(ordner);
    // Lets pending layout and paint events run, so that the picture shows the window in its
    // finished state.
    QApplication::processEvents();
    w.grab().save(ordner + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// The date format of the shown bottom axis; empty when it shows numbers.
QString datumsformat(TDiagrammChart &c)
{
    // A chart may hold more than one horizontal axis. The one that is visible decides; a hidden
    // date axis does not count.
    for (QAbstractAxis *a : c.chart()->axes(Qt::Horizontal))
        if (auto *d = qobject_cast<QDateTimeAxis *>(a); d && d->isVisible())
            return d->format();
    return QString();
}

// Answers the modal windows that open while it lives.
class Modalantwort
{
public:
    // A modal window blocks the test in its own event loop, but timers still fire there. Each tick
    // hands the active modal window to the callback, and it is called again as long as one is
    // open, so the callback has to cope with repeated calls and with different windows. The timer
    // is a member, which ends the answering with the object.
    explicit Modalantwort(std::function<void(QWidget *)> antwort)
    {
        QObject::connect(&m_takt, &QTimer::timeout, [antwort] {
            if (QWidget *w = QApplication::activeModalWidget())
                antwort(w);
        });
        m_takt.start(20);
    }

private:
    QTimer m_takt;
};

// Three contracts in the database, a memory dataset as the search output and a criteria form with
// a button that notes which profile it was asked to load. The window under test gets its search,
// its profile dialog and its criteria as functions, so no real dialog opens for them.
class DiagrammTest : public test::VertragsDatenbankTest
{
protected:
    void SetUp() override
    {
        const double preise[] = {100000, 250000, 175000};
        const double flaechen[] = {500, 800, 650};
        const char *daten[] = {"01.01.2024", "11.01.2024", "21.01.2024"};
        for (int i = 0; i < 3; ++i) {
            // The contract is created and committed through its own data module, which also yields
            // its ID. The fields the charts need are set afterwards by plain SQL.
            auto a = arbeitsplatz(QStringLiteral("Anleger"));
            ASSERT_TRUE(a->Open_Vertragsdaten(-1, false));
            v[i] = a->Offene_Vertrags_ID();
            a->Commit_Vertrag();
            a->Close_Vertragsdaten();
            exec(
                QStringLiteral("UPDATE VERTRAGSDATEN SET ART=1, KAUFPREIS=%1, GR_GESAMTFLAECHE=%2, VERTRAGSDATUM='%3', "
                               "REG_NR_STR='%4', REG_JAHR=2024 WHERE ID=%5")
                    .arg(preise[i])
                    .arg(flaechen[i])
                    .arg(QString::fromLatin1(daten[i]))
                    .arg(i + 1)
                    .arg(v[i]));
        }
        dm = arbeitsplatz();
        profile = std::make_unique<TDM_Suchprofile>(dm->Dienste().Datenbank);
        // The output has these four columns and no others. Price, area and date are not among them
        // and have to come from the database by the ID.
        ausgabe.addFieldDef(QStringLiteral("ID"), qz::data::FieldType::Integer);
        ausgabe.addFieldDef(QStringLiteral("ART"), qz::data::FieldType::Integer);
        ausgabe.addFieldDef(QStringLiteral("REG_NR_STR"), qz::data::FieldType::String, 20);
        ausgabe.addFieldDef(QStringLiteral("REG_JAHR"), qz::data::FieldType::Integer);
        ausgabe.open();
        dm->DS_Ausgabe->setDataSet(&ausgabe);
        suchform.setObjectName(QStringLiteral("Form_Suchen_FreieSelektion"));
        auto *oeffnen = new QPushButton(&suchform);
        oeffnen->setObjectName(QStringLiteral("BitBtnOpenProfil"));
        // Notes the profile the window asks for. The search function of fenster() looks at the
        // last entry to decide how many contracts it finds.
        QObject::connect(oeffnen, &QPushButton::clicked, [this] { geladen << suchform.Profil_ID; });
        treffer(3);
    }
    // The members are destroyed in reverse order, the dataset before the data module. Without this
    // the data source would still point to a dataset that no longer exists.
    void TearDown() override { dm->DS_Ausgabe->setDataSet(nullptr); }

    // The output holds the first n contracts with the object type.
    void treffer(int n, int art = 1)
    {
        // Emptied first, so a second call replaces the hits and does not add to them.
        ausgabe.emptyTable();
        for (int i = 0; i < n; ++i) {
            ausgabe.append();
            ausgabe.fieldByName(QStringLiteral("ID")).setAsInteger(v[i]);
            ausgabe.fieldByName(QStringLiteral("ART")).setAsInteger(art);
            ausgabe.fieldByName(QStringLiteral("REG_NR_STR")).setAsString(QString::number(i + 1));
            ausgabe.fieldByName(QStringLiteral("REG_JAHR")).setAsInteger(2024);
            ausgabe.post();
        }
    }
    std::unique_ptr<TForm_Diagramm> fenster()
    {
        TForm_Diagramm::Dienste d {dm->Dienste()};
        d.Profildialog = [this](QWidget *, mainf::Profildialog &p) {
            // Keeps what the window asked for, so that a test can check caption, kind and help
            // context, then answers as a clerk who typed a name and pressed OK.
            profildialog = p;
            p.Profilname = QStringLiteral("Gruppe A");
            p.Typ = 1;
            return true;
        };
        d.Kriterien = [] {
            return std::pair<QStringList, QStringList> {{QStringLiteral("Ort")}, {QStringLiteral("Nord\\Süd")}};
        };
        // the search of a group: the main group finds all three, a sub-group the first
        auto w = std::make_unique<TForm_Diagramm>(
            201,
            [this](bool, int art) {
                // The kind passed to the search is noted. All three contracts are found for the
                // main group or when no profile has been loaded yet; for any other profile the
                // output shrinks to the first contract.
                suchen << art;
                const int id = geladen.isEmpty() ? 0 : geladen.last();
                treffer(id == haupt() || id == 0 ? 3 : 1);
            },
            &suchform, d);
        return w;
    }
    // 0 when there is no main group, because the NULL of MIN converts to 0.
    int haupt() { return scalar(QStringLiteral("SELECT MIN(ID) FROM SUCHPROFILE WHERE ART=1201")).toInt(); }
    static QList<QScatterSeries *> reihen(TForm_Diagramm &w)
    {
        QList<QScatterSeries *> l;
        // Not filtered: a series of another type would appear as a null pointer, and the positions
        // stay those of the chart.
        for (QAbstractSeries *s : w.Chart1->chart()->series())
            l << qobject_cast<QScatterSeries *>(s);
        return l;
    }

    int v[3] = {};
    std::unique_ptr<TDM_Datenbanken> dm;
    std::unique_ptr<TDM_Suchprofile> profile;
    qz::data::MemoryDataSet ausgabe;
    TForm_StdSuchForm suchform;
    // The profiles loaded and the search kinds requested, both in the order in which they came.
    QList<int> geladen;
    QList<int> suchen;
    mainf::Profildialog profildialog;
};

} // namespace

// Two different refusals: no form at all, and a widget that is not a search form. The second one
// names the widget in its message.
TEST_F(DiagrammTest, WithoutACriteriaFormTheWindowIsRefused)
{
    EXPECT_THROW(TForm_Diagramm(201, {}, nullptr, {dm->Dienste()}), EUngueltigesSuchformular);
    QWidget fremd;
    fremd.setObjectName(QStringLiteral("Fremd"));
    try {
        TForm_Diagramm(201, {}, &fremd, {dm->Dienste()});
        // Reached only when the constructor does not throw.
        FAIL();
    } catch (const ENoSearchDialog &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Das übergebene Formular \"Fremd\" ist kein Suchformular."));
    }
}

TEST_F(DiagrammTest, SeparatorsAreRefusedAndTheHitsAreDrawnWithTheirBounds)
{
    auto w = fenster();
    w->show();
    // Entry 3 of the x list and entry 5 of the y list are separators between blocks of
    // characteristics. X is checked first; once it is valid, the next call gets as far as y, which
    // gives the two messages in this order.
    w->ComboBoxXWert->setCurrentIndex(3);
    w->Diagramm_Aktualisieren();
    w->ComboBoxXWert->setCurrentIndex(4); // Kaufpreis
    w->ComboBoxYWert->setCurrentIndex(5);
    w->Diagramm_Aktualisieren();
    EXPECT_EQ(dialogs.texts(),
              (QStringList {QStringLiteral("Bitte wählen Sie einen gültigen Wert für die X-Achse aus."),
                            QStringLiteral("Bitte wählen Sie einen gültigen Wert für die Y-Achse aus.")}));
    // the design series is still there: nothing was drawn
    ASSERT_EQ(reihen(*w).size(), 1);
    EXPECT_EQ(reihen(*w)[0]->name(), QStringLiteral("berücksichtigt"));
    EXPECT_TRUE(w->Button1->isEnabled());

    w->ComboBoxYWert->setCurrentIndex(11); // Gesamt(teil)fläche
    w->EditTitle->setText(QStringLiteral("Preis & <Fläche>"));
    w->Diagramm_Aktualisieren();
    ASSERT_EQ(reihen(*w).size(), 1);
    QScatterSeries *s = reihen(*w)[0];
    EXPECT_EQ(s->count(), 3);
    EXPECT_EQ(s->color(), QColor(Qt::yellow));
    EXPECT_EQ(Punktstil(s), 7);
    double lo = 0, hi = 0;
    ASSERT_TRUE(Achse_Lesen(w->Chart1->chart(), Qt::Horizontal, lo, hi));
    // The axis leaves 2 percent room beyond the data: 100000 becomes 98000 and 250000 becomes
    // 255000.
    EXPECT_DOUBLE_EQ(lo, 100000 * 0.98);
    EXPECT_DOUBLE_EQ(hi, 250000 * 1.02);
    // The typed title comes back with its markup characters as they were entered.
    EXPECT_EQ(Chart_Lesen(w->Chart1->chart()).Titel.Zeilen, QStringList {QStringLiteral("Preis & <Fläche>")});
    // the shifts: a tenth of the span, then the standard view again
    EXPECT_FALSE(w->Button3->isEnabled());
    // The span is 255000 - 98000 = 157000, so one click moves both ends by 15700.
    w->findChild<QPushButton *>(QStringLiteral("SpeedButton1"))->click();
    double lo2 = 0, hi2 = 0;
    Achse_Lesen(w->Chart1->chart(), Qt::Horizontal, lo2, hi2);
    EXPECT_NEAR(lo2 - lo, (hi - lo) / 10, 1e-6);
    // The button for the standard view is enabled only while the view differs from it.
    EXPECT_TRUE(w->Button3->isEnabled());
    w->Button3->click();
    EXPECT_FALSE(w->Button3->isEnabled());
    Achse_Lesen(w->Chart1->chart(), Qt::Horizontal, lo2, hi2);
    EXPECT_DOUBLE_EQ(lo2, lo);
    // the labels "number/year"
    w->CheckBox2->setChecked(true);
    QStringList texte;
    for (auto *t : w->Chart1->Punktbeschriftungen())
        texte << t->text();
    texte.sort(); // the diagram data come in no particular order
    EXPECT_EQ(texte, (QStringList {QStringLiteral("1/2024"), QStringLiteral("2/2024"), QStringLiteral("3/2024")}));
    w->CheckBoxLegende->setChecked(true);
    bild(*w, QStringLiteral("TForm_Diagramm"));
}

// Land value and object type do not fit together for these hits. There are two such contracts but
// one message, so the drawing stops at the first. The series is still created, without points.
TEST_F(DiagrammTest, AContractOfAnotherObjectTypeLeavesTheSeriesEmpty)
{
    treffer(2, 19);
    auto w = fenster();
    w->ComboBoxXWert->setCurrentIndex(23); // Bodenrichtwert, needs a land record
    w->ComboBoxYWert->setCurrentIndex(0);
    w->Diagramm_Aktualisieren();
    EXPECT_EQ(dialogs.texts(),
              QStringList {QStringLiteral("Vertrag 1/2024 hat eine ungültige Objektart für diese Auswahl.")});
    ASSERT_EQ(reihen(*w).size(), 1);
    EXPECT_EQ(reihen(*w)[0]->count(), 0);
}

TEST_F(DiagrammTest, TheStatisticsOfADateAreDays)
{
    auto w = fenster();
    // Both lists stand on separators, which leaves nothing to calculate. One valid list is enough,
    // as the next step shows.
    w->ComboBoxXWert->setCurrentIndex(3);
    w->ComboBoxYWert->setCurrentIndex(5);
    w->Berechnung();
    EXPECT_EQ(dialogs.texts(), QStringList {QStringLiteral("Bitte wählen Sie mind. einen gültigen Wert aus.")});
    w->ComboBoxXWert->setCurrentIndex(0); // Vertragsdatum
    w->Berechnung();
    QTreeWidget &t = *w->vtBerechnung;
    // The y list is still on its separator, so it gets no branch of its own.
    ASSERT_EQ(t.topLevelItemCount(), 2); // "Gesamt" and X only
    EXPECT_EQ(t.topLevelItem(0)->text(0), QStringLiteral("Gesamt"));
    EXPECT_EQ(t.topLevelItem(0)->child(0)->text(2), QStringLiteral("3"));
    QTreeWidgetItem *x = t.topLevelItem(1);
    EXPECT_EQ(x->text(0), QStringLiteral("Vertragsdatum"));
    QStringList kinder;
    for (int i = 0; i < x->childCount(); ++i)
        kinder << x->child(i)->text(1) + QLatin1Char('=') + x->child(i)->text(2);
    // The dates lie 10 days apart, so the deviations from the mean are -10, 0 and 10 and their
    // squares add up to 200. The value shown is that of the mean, sqrt(200 / (3 * 2)) = 5.77,
    // rounded to 5.8; the deviation of a single date would be 10. Average and median are written
    // as dates, the deviation as days.
    EXPECT_EQ(kinder,
              (QStringList {QStringLiteral("Anzahl (nicht leer)=3"), QStringLiteral("Minimum=01.01.2024"),
                            QStringLiteral("Maximum=21.01.2024"), QStringLiteral("Median=11.01.2024"),
                            QStringLiteral("Mittelwert=11.01.2024"), QStringLiteral("Standardabweichung=5,8 Tage")}));
    EXPECT_TRUE(x->isExpanded());
    EXPECT_TRUE(w->btnBerechnung->isEnabled());
}

// Follows one grouping through its life: created with a sub-group, drawn, one group switched off,
// and finally deleted. The steps depend on each other, since each uses the groups and the cursor
// position the former left behind.
TEST_F(DiagrammTest, AGroupWithASubGroupIsDrawnAndDeletedWithItsSubGroups)
{
    auto w = fenster();
    w->show();
    EXPECT_TRUE(w->BitBtn3->isVisible());
    EXPECT_FALSE(w->PanelGruppierung->isVisible());
    w->Gruppierung_Aktivieren();
    EXPECT_EQ(profildialog.Caption, QStringLiteral("Neue Diagrammgruppe anlegen"));
    // The window was opened with 201; main groups are stored with 1201 and sub-groups with 1701.
    EXPECT_EQ(profildialog.Profilart, 1201);
    EXPECT_EQ(profildialog.Hilfekontext, 1000300);
    const int h = haupt();
    ASSERT_GT(h, 0);
    EXPECT_TRUE(w->PanelGruppierung->isVisible());
    EXPECT_FALSE(w->BitBtn3->isVisible());
    // 65535 is 0x00FFFF, yellow, the same colour a chart without groups uses.
    EXPECT_EQ(w->Gruppen()->fieldByName(QStringLiteral("DIAGRAMM_FARBE_AKTIV")).asInteger(), 65535);
    EXPECT_EQ(w->Gruppen()->fieldByName(QStringLiteral("DIAGRAMM_SYMBOL_AKTIV")).asInteger(), 8);

    {
        // Creating a sub-group opens two modal windows, one for the group and one for the
        // criteria. The group dialog is tested for first, because the general test for a dialog
        // would match it too and close it without a name.
        Modalantwort antwort([](QWidget *m) {
            if (auto *g = qobject_cast<TForm_Diagrammgruppe *>(m)) {
                g->DBEdit1->setText(QStringLiteral("Unter B"));
                // 255 is red, stored as the item data of the colour list. The series is expected
                // in this colour further down.
                g->ColorBox1->setCurrentIndex(g->ColorBox1->findData(255u));
                g->accept();
            } else if (auto *d = qobject_cast<QDialog *>(m)) {
                d->accept(); // the criteria form
            }
        });
        // Returns once both windows have been answered; the block then ends the answering.
        w->Untergruppe_Anlegen();
    }
    const int u = scalar(QStringLiteral("SELECT ID FROM SUCHPROFILE WHERE ART=1701")).toInt();
    // Checked before going on, because the statements below use both IDs.
    ASSERT_GT(u, h);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID_SUCHPROFILE FROM SUCHPROFILE WHERE ID=%1").arg(u)).toInt(), h);
    EXPECT_EQ(scalar(QStringLiteral("SELECT BEZEICHNUNG FROM SUCHPROFILE WHERE ID=%1").arg(u)).toString(),
              QStringLiteral("Unter B"));
    // The new sub-group becomes the current row.
    EXPECT_EQ(w->Gruppen()->fieldByName(QStringLiteral("ID")).asInteger(), u);

    w->ComboBoxXWert->setCurrentIndex(4);
    w->ComboBoxYWert->setCurrentIndex(11);
    // Forgets the loads made while the groups were created, so that the list below shows the
    // drawing alone: main group, then sub-group.
    geladen.clear();
    w->Diagramm_Aktualisieren();
    ASSERT_EQ(reihen(*w).size(), 2);
    EXPECT_EQ(reihen(*w)[0]->name(), QStringLiteral("Gruppe A"));
    // Each group runs its own search: three contracts for the main group, the first one for the
    // sub-group.
    EXPECT_EQ(reihen(*w)[0]->count(), 3);
    EXPECT_EQ(reihen(*w)[1]->name(), QStringLiteral("Unter B"));
    EXPECT_EQ(reihen(*w)[1]->count(), 1);
    EXPECT_EQ(reihen(*w)[1]->color(), QColor(Qt::red));
    EXPECT_EQ(geladen, (QList<int> {h, u}));
    EXPECT_EQ(suchen.last(), 201);
    // the bottom axis spans the group drawn last
    double lo = 0, hi = 0;
    Achse_Lesen(w->Chart1->chart(), Qt::Horizontal, lo, hi);
    // The sub-group was drawn last and holds one contract of 100000, hence 102000 and not the
    // 255000 of the main group.
    EXPECT_DOUBLE_EQ(hi, 100000 * 1.02);
    w->Gruppen()->first();
    w->CheckBoxLegende->setChecked(true);
    bild(*w, QStringLiteral("TForm_Diagramm_Gruppen"));
    w->Diagramm_Speichern(QDir::temp().filePath(QStringLiteral("qz_diagramm_gruppen.tee")));
    w->Gruppen()->first();
    // Drawing stores the number of hits in the group's own row.
    EXPECT_EQ(w->Gruppen()->fieldByName(QStringLiteral("ANZAHL_DATENSAETZE")).asInteger(), 3);

    // a group turned off keeps its count and draws nothing
    w->Gruppen()->last();
    // The signal carries an empty index, so it is the current row of the dataset that is switched
    // off, here the sub-group selected just before.
    w->CheckDBGrid1->doubleClicked(QModelIndex());
    w->Diagramm_Aktualisieren();
    EXPECT_EQ(reihen(*w).size(), 1);

    // deleting the main group: No changes nothing, Yes takes the sub-group with it
    w->Gruppen()->first();
    dialogs.answers << ModalResult::No;
    w->Gruppe_Loeschen();
    EXPECT_EQ(dialogs.messages.last().caption, QStringLiteral("Bestätigung"));
    // No is the default button, so a hasty Enter does not delete anything.
    EXPECT_EQ(dialogs.messages.last().defaultButton, DialogButton::No);
    EXPECT_TRUE(dialogs.texts().last().startsWith(QStringLiteral("Sie haben zur Zeit die Obergruppe ausgewählt.")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SUCHPROFILE WHERE ART IN (1201, 1701)")).toInt(), 2);
    dialogs.answers << ModalResult::Yes;
    w->Gruppe_Loeschen();
    // Both kinds are counted: the sub-group has gone although the question was answered once, for
    // the main group.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SUCHPROFILE WHERE ART IN (1201, 1701)")).toInt(), 0);
    EXPECT_FALSE(w->PanelGruppierung->isVisible());
    EXPECT_TRUE(w->BitBtn3->isVisible());
}

// The sub-group can go alone, so the question is the short one without the warning about the upper
// group. The main group stays, which leaves one of the two rows.
TEST_F(DiagrammTest, DeletingASubGroupAsksTheShortQuestion)
{
    exec({QStringLiteral("INSERT INTO SUCHPROFILE (ID, ART, BEZEICHNUNG, SUCHPROFILTYP) VALUES (500, 1201, 'H', 1)"),
          QStringLiteral(
              "INSERT INTO SUCHPROFILE (ID, ART, ID_SUCHPROFILE, BEZEICHNUNG) VALUES (501, 1701, 500, 'U')")});
    auto w = fenster();
    w->Gruppierung_Oeffnen(500);
    w->Gruppen()->last();
    dialogs.answers << ModalResult::Yes;
    w->Gruppe_Loeschen();
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Sind Sie sicher, dass Sie die Gruppe löschen wollen?"));
    w->reject(); // closing commits the grouping
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SUCHPROFILE WHERE ID IN (500, 501)")).toInt(), 1);
    auto leer = fenster();
    // No group has this number. The window reports it and stays in the state without grouping.
    leer->Gruppierung_Oeffnen(4711);
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Gruppierung läßt sich nicht öffnen."));
    // This window was never shown, so isVisible() would be false in any case. isVisibleTo() tells
    // whether the panel itself has been hidden.
    EXPECT_FALSE(leer->PanelGruppierung->isVisibleTo(leer.get()));
}

TEST_F(DiagrammTest, TheOpenDialogStartsOnTheFreeSelectionAndWantsTheExactName)
{
    // Two groups of the free selection and one of object type 1, so that each filter of the dialog
    // has something to show and something to leave out. The market segments and object kinds fill
    // the two lists.
    exec(
        {QStringLiteral("INSERT INTO SUCHPROFILE (ID, ART, BEZEICHNUNG, BESCHREIBUNG, SUCHPROFILTYP) "
                        "VALUES (600, 1201, 'Alpha', 'erste', 1)"),
         QStringLiteral("INSERT INTO SUCHPROFILE (ID, ART, BEZEICHNUNG, SUCHPROFILTYP) VALUES (601, 1201, 'Beta', 1)"),
         QStringLiteral("INSERT INTO SUCHPROFILE (ID, ART, BEZEICHNUNG, SUCHPROFILTYP) VALUES (602, 1001, 'Gamma', 1)"),
         QStringLiteral("INSERT INTO N_VERTRAG_TEILMARKT (ID, BEZ, SORT_ORDER) VALUES (1, 'unbebaute Grundstücke', 1)"),
         QStringLiteral("INSERT INTO N_VERTRAG_TEILMARKT (ID, BEZ, SORT_ORDER) VALUES (2, 'bebaute Grundstücke', 2)"),
         QStringLiteral("INSERT INTO N_VERTRAG_OBJEKTART (ID, BEZ, ID_N_VERTRAG_TEILMARKT) VALUES (1, '', 1)"),
         QStringLiteral("INSERT INTO N_VERTRAG_OBJEKTART (ID, BEZ, ID_N_VERTRAG_TEILMARKT) "
                        "VALUES (2, 'unbebautes baureifes Land', 1)"),
         QStringLiteral("INSERT INTO N_VERTRAG_OBJEKTART (ID, BEZ, ID_N_VERTRAG_TEILMARKT) "
                        "VALUES (6, 'bebaute Grundstücke', 2)")});
    TForm_DiagrammgruppeOeffnen d;
    d.show();
    QApplication::processEvents();
    EXPECT_EQ(d.Gruppenart(), 1201);
    ASSERT_EQ(d.DBGrid1->rowCount(), 2);
    EXPECT_EQ(d.DBGrid1->item(0, 0)->text(), QStringLiteral("Alpha"));
    EXPECT_EQ(d.MemoBeschreibung->toPlainText(), QStringLiteral("erste"));
    EXPECT_FALSE(d.ComboTeilmarkt->isEnabled());
    bild(d, QStringLiteral("TForm_DiagrammgruppeOeffnen"));
    // The name differs from the stored one in its first letter's case alone. That is enough to be
    // refused, and the dialog stays open.
    d.EditName->setText(QStringLiteral("alpha"));
    d.accept();
    EXPECT_EQ(
        dialogs.texts().last(),
        QStringLiteral("Der eingegebene Profilname existiert nicht. Bitte wählen Sie einen Eintrag aus der Liste."));
    EXPECT_TRUE(d.isVisible());
    // the price information shows the groups of the first object kind's type
    d.RadioKaufpreisauskunft->click();
    EXPECT_TRUE(d.ComboTeilmarkt->isEnabled());
    const QList<Listeneintrag> t = Teilmaerkte(dm->IBDatabase_Quendra);
    ASSERT_FALSE(t.isEmpty());
    // The expected kind is worked out from the first object kind of the first market segment, so
    // the check does not depend on how the lists are sorted.
    const QList<Listeneintrag> o = Objektarten(dm->IBDatabase_Quendra, t.first().ID);
    EXPECT_EQ(d.Gruppenart(), 1000 + Objekttyp_aus_Objektart(o.isEmpty() ? 0 : o.first().ID));
    // the undeveloped building land is object type 1
    d.ComboObjektart->setCurrentIndex(d.ComboObjektart->findText(QStringLiteral("unbebautes baureifes Land")));
    EXPECT_EQ(d.Gruppenart(), 1001) << d.ComboObjektart->currentText().toStdString() << " / "
                                    << dialogs.texts().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(d.DBGrid1->rowCount(), 1);
    EXPECT_EQ(d.DBGrid1->item(0, 0)->text(), QStringLiteral("Gamma"));
    bild(d, QStringLiteral("TForm_DiagrammgruppeOeffnen_Kaufpreisauskunft"));
    d.RadioFreieSelektion->click();
    EXPECT_EQ(d.Gruppenart(), 1201);
    // a typed name wins over the row selected
    d.DBGrid1->setCurrentCell(0, 0);
    d.EditName->setText(QStringLiteral("Beta"));
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.Gruppe(), 601);
}

// Compares the complete settings text before and after. In between the dialog changes the chart
// directly, page by page, so cancelling has to put the former state back.
TEST_F(DiagrammTest, CancellingTheSettingsRestoresTheChart)
{
    auto w = fenster();
    w->show();
    w->ComboBoxXWert->setCurrentIndex(4);
    w->ComboBoxYWert->setCurrentIndex(11);
    w->Diagramm_Aktualisieren();
    QChart *c = w->Chart1->chart();
    const QString vorher = Einstellungen_als_XML(Chart_Lesen(c));
    // Replaces the colour dialog for the whole class and answers with green. It stays in force
    // until another function is set.
    TFormChartKonfig::Farbwahl = [](QWidget *, QColor &f) {
        f = QColor(0, 128, 0);
        return true;
    };
    {
        TFormChartKonfig k(w.get(), w->Chart1);
        k.show();
        QApplication::processEvents();
        // The dialog takes its snapshot on opening; it is what a cancel goes back to.
        EXPECT_EQ(k.Schnappschuss(), vorher);
        k.PageControl->setCurrentIndex(1);
        k.BtnBereichsfarbe->click();
        k.CheckBoxVerlauf->setChecked(true);
        k.PageControl->setCurrentIndex(2);
        ASSERT_EQ(k.ListeReihen->count(), 1);
        k.BtnKurvenfarbe->click();
        EXPECT_EQ(qobject_cast<QScatterSeries *>(c->series()[0])->color(), QColor(0, 128, 0));
        k.ComboStil->setCurrentIndex(4); // a cross, drawn as a marker image
        k.PageControl->setCurrentIndex(0);
        // The depth can be moved in the 3D view only.
        EXPECT_FALSE(k.ScrollTiefe->isEnabled());
        k.CheckBox3D->setChecked(true);
        EXPECT_TRUE(k.ScrollTiefe->isEnabled());
        k.ScrollTiefe->setValue(40);
        // The reset has to bring the depth of 40 back to 1, which shows that it acts on the chart
        // and not just on the controls.
        k.BtnZuruecksetzen->click();
        EXPECT_EQ(Chart_Lesen(c).Tiefe, 1);
        EXPECT_EQ(Chart_Lesen(c).Rotation, 360);
        k.PageControl->setCurrentIndex(3);
        k.MemoTitel->setPlainText(QStringLiteral("A & <B>"));
        EXPECT_EQ(Chart_Lesen(c).Titel.Zeilen, QStringList {QStringLiteral("A & <B>")});
        // Qt charts read a title as rich text, so the characters are escaped for the display,
        // while the settings keep the text as typed.
        EXPECT_EQ(c->title(), QStringLiteral("A &amp; &lt;B&gt;"));
        // Makes sure that something has changed; otherwise the comparison after the cancel would
        // prove nothing.
        EXPECT_NE(Einstellungen_als_XML(Chart_Lesen(c)), vorher);
        bild(k, QStringLiteral("TFormChartKonfig"));
        k.reject();
    }
    EXPECT_EQ(Einstellungen_als_XML(Chart_Lesen(c)), vorher);
    EXPECT_EQ(qobject_cast<QScatterSeries *>(c->series()[0])->color(), QColor(Qt::yellow));
    {
        // OK keeps the changes; a broken section is reported
        TFormChartKonfig k(w.get(), w->Chart1);
        k.show();
        QApplication::processEvents();
        k.PageControl->setCurrentIndex(1);
        k.BtnBereichsfarbe->click();
        // The colour name is unknown, so the section is reported and the call returns false. The
        // background colour chosen before is not lost by it.
        EXPECT_FALSE(k.Einstellungen_aus_XML(QStringLiteral("<diagrammeinstellungen><hintergrund><endfarbe>Rosa"
                                                            "</endfarbe></hintergrund></diagrammeinstellungen>")));
        EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Fehler beim Lesen der Daten 'Hintergrund'!"));
        k.accept();
    }
    EXPECT_EQ(Chart_Lesen(c).Bereichsfarbe, Wert_aus_Farbe(QColor(0, 128, 0)));
    // The answer of a clerk who cancels the colour dialog.
    TFormChartKonfig::Farbwahl = [](QWidget *, QColor &) { return false; };
    {
        TFormChartKonfig k(w.get(), w->Chart1);
        k.show();
        k.PageControl->setCurrentIndex(1);
        const QString jetzt = Einstellungen_als_XML(Chart_Lesen(c));
        k.BtnStartfarbe->click(); // a cancelled colour changes nothing
        EXPECT_EQ(Einstellungen_als_XML(Chart_Lesen(c)), jetzt);
        k.accept();
    }
}

// The document is first written as RTF, then the word processor is driven to insert the picture. A
// recorder takes its place here and writes down the commands, so the test can check their order.
TEST_F(DiagrammTest, TheTextDocumentIsWrittenAndThePictureInsertedBehind)
{
    QTemporaryDir dir;
    QStringList befehle;
    // The factory holds a reference to a local list. It has to be reset before the test ends, or a
    // later document would write into a list that is gone.
    documents::TUtilsWord::Fabrik_Setzen([&befehle] {
        auto w = std::make_unique<documents::TUtilsWord_Protokoll>();
        w->Mitschrift = &befehle;
        return std::unique_ptr<documents::TUtilsWord>(std::move(w));
    });
    documents::Texteinstellungen e;
    // A place where no template exists and none can be created, so the dialog has to stop before
    // the word processor is used.
    e.Pfad_Textvorlagen = QStringLiteral("/proc/keine/vorlagen/");
    e.Pfad_Auswertungen = dir.path() + QStringLiteral("/");
    e.Benutzer = QStringLiteral("MK");
    e.Word_Starten = false;
    {
        TForm_Texterzeugung_Diagramm t;
        t.Einstellungen = e;
        t.show();
        // The suggested name is made of the folder for evaluations, the user and the name of the
        // template.
        EXPECT_EQ(t.Ed_DateiPfadName->text(), dir.path() + QStringLiteral("/MK Berechnungsprotokoll.rtf"));
        t.accept();
        EXPECT_TRUE(dialogs.texts().last().startsWith(
            QStringLiteral("Die benötigte Textvorlage (\"Berechnungsprotokoll.rtf\")")));
        EXPECT_NE(t.result(), QDialog::Accepted);
        EXPECT_TRUE(befehle.isEmpty());
    }
    // This folder is not there yet either, but it lies in a directory that can be written to, and
    // here the document is produced.
    e.Pfad_Textvorlagen = dir.path() + QStringLiteral("/vorlagen/");
    TForm_Texterzeugung_Diagramm t;
    t.Einstellungen = e;
    t.Bild = dir.filePath(QStringLiteral("Diagramm.png"));
    QImage(10, 10, QImage::Format_RGB32).save(t.Bild);
    t.Setze_Kennwerte({{QStringLiteral("Gesamt"), {{QStringLiteral("Anzahl"), QStringLiteral("3")}}}});
    t.Setze_Kriterien({QStringLiteral("Ort")}, {QStringLiteral("Nord\\Süd")});
    t.show();
    bild(t, QStringLiteral("TForm_Texterzeugung_Diagramm"));
    t.Ed_DateiPfadName->setText(dir.filePath(QStringLiteral("Protokoll.RTF")));
    t.accept();
    EXPECT_EQ(t.result(), QDialog::Accepted);
    // The ending is compared with its case: ".RTF" does not count as one, so ".rtf" is appended.
    EXPECT_EQ(t.Dokument(), dir.filePath(QStringLiteral("Protokoll.RTF.rtf")));
    QFile f(t.Dokument());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray rtf = f.readAll();
    // A heading in bold for the branch, then one line for each value.
    EXPECT_TRUE(rtf.contains("\\b Gesamt\\b0 \\par    Anzahl = 3\\par "));
    // In RTF a backslash starts a control word, so the one in the criterion is doubled. The umlaut
    // is written with its Unicode number 252, followed by a question mark for readers without
    // Unicode.
    EXPECT_TRUE(rtf.contains("\\b Ort\\b0  Nord\\\\S\\u252?d"));
    EXPECT_TRUE(rtf.contains("\\viewkind1"));
    EXPECT_TRUE(befehle.contains(QStringLiteral("InsertPicture ") + t.Bild))
        << befehle.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(befehle.contains(QStringLiteral("FileExit 1")));
    // with the word processor to be started the picture is saved into the
    // file all the same, and the finished file is shown to the clerk
    QStringList gezeigt;
    // Kept so that it can be put back at the end; the function is shared by all dialogs of this
    // class.
    const auto zeigen = TForm_Texterzeugung_Diagramm::Dokument_Zeigen;
    TForm_Texterzeugung_Diagramm::Dokument_Zeigen = [&gezeigt](const QString &d) { gezeigt << d; };
    // Starts with an empty list, since the search below takes the first place where a command
    // occurs and would otherwise find those of the former document.
    befehle.clear();
    e.Word_Starten = true;
    {
        TForm_Texterzeugung_Diagramm s;
        s.Einstellungen = e;
        s.Bild = t.Bild;
        s.show();
        s.accept();
        EXPECT_EQ(s.result(), QDialog::Accepted);
        const QString ziel = dir.path() + QStringLiteral("/MK Berechnungsprotokoll.rtf");
        EXPECT_EQ(s.Dokument(), ziel);
        const QStringList folge = {QStringLiteral("InsertPicture ") + t.Bild, QStringLiteral("FileSaveAs ") + ziel,
                                   QStringLiteral("FileClose"), QStringLiteral("FileExit 1")};
        // Each command has to stand behind the one before it. A missing command gives -1, which is
        // not greater than the start value either, so it fails too. Other commands may lie in
        // between.
        qsizetype vorher = -1;
        for (const QString &b : folge) {
            const qsizetype i = befehle.indexOf(b);
            EXPECT_GT(i, vorher) << b.toStdString() << "\n" << befehle.join(QLatin1Char('\n')).toStdString();
            vorher = i;
        }
        // Shown exactly once, and with the name of the finished file.
        EXPECT_EQ(gezeigt, QStringList {ziel});
    }
    // not to be started: nothing is shown
    gezeigt.clear();
    e.Word_Starten = false;
    {
        TForm_Texterzeugung_Diagramm s;
        s.Einstellungen = e;
        s.show();
        s.accept();
        EXPECT_TRUE(gezeigt.isEmpty());
    }
    // Both shared functions are reset here: the one that shows the document and the factory that
    // refers to the local list.
    TForm_Texterzeugung_Diagramm::Dokument_Zeigen = zeigen;
    documents::TUtilsWord::Fabrik_Setzen({});
}

TEST_F(DiagrammTest, ASavedChartIsReopenedByTheViewer)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("preise.tee"));
    {
        auto w = fenster();
        // With dates on x the bottom axis changes to a date format, and the file has to keep this
        // for the viewer.
        w->ComboBoxXWert->setCurrentIndex(0); // dates on X
        w->ComboBoxYWert->setCurrentIndex(0);
        w->EditTitle->setText(QStringLiteral("Preise 2024"));
        w->Diagramm_Aktualisieren();
        EXPECT_EQ(datumsformat(*w->Chart1), QStringLiteral("MM/yy"));
        w->show();
        bild(*w, QStringLiteral("TForm_Diagramm_Datum"));
        ASSERT_TRUE(w->Diagramm_Speichern(pfad));
    }
    TForm_TeeViewer v;
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Diagramm-Datei öffnen (*.tee)"));
    // The viewer has not been shown yet, hence isVisibleTo() and not isVisible().
    EXPECT_FALSE(v.Button_Cancel->isVisibleTo(&v));
    // Nothing is loaded, so there is nothing the actions could work on.
    for (QAction *a : v.Aktionen)
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_FALSE(v.AktionSpeichern->isVisible());
    QFile fremd(dir.filePath(QStringLiteral("fremd.tee")));
    ASSERT_TRUE(fremd.open(QIODevice::WriteOnly));
    // A file with the right ending but other content. It is refused with a message, and the
    // actions stay disabled as if nothing had been opened.
    fremd.write("kein Diagramm");
    fremd.close();
    EXPECT_FALSE(v.Laden(fremd.fileName()));
    EXPECT_TRUE(dialogs.texts().last().contains(QStringLiteral("ist keine Diagramm-Datei")));
    EXPECT_FALSE(v.Aktionen.first()->isEnabled());
    ASSERT_TRUE(v.Laden(pfad));
    for (QAction *a : v.Aktionen)
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    // Saving stays hidden even with a chart loaded.
    EXPECT_FALSE(v.AktionSpeichern->isVisible());
    ASSERT_EQ(v.Chart1->chart()->series().size(), 1);
    EXPECT_EQ(qobject_cast<QXYSeries *>(v.Chart1->chart()->series()[0])->count(), 3);
    // The viewer has no lists to choose from, so the date axis can only be known from the file.
    EXPECT_TRUE(v.Chart1->X_Datum());
    EXPECT_EQ(datumsformat(*v.Chart1), QStringLiteral("MM/yy"));
    EXPECT_EQ(Chart_Lesen(v.Chart1->chart()).Titel.Zeilen, QStringList {QStringLiteral("Preise 2024")});
    v.show();
    bild(v, QStringLiteral("TForm_TeeViewer"));
}

// Writes a file, opens it in the viewer and counts the items of the scene. If the count is the
// same for a few points and for 200000, the points are painted together and the scene does not
// grow with the data. Colour, points and labels are checked as well, so that the saving in items
// does not cost any content.
TEST(TeeViewerTest, AFileOfManyPointsIsShownWithoutAGraphicsItemPerPoint)
{
    QTemporaryDir dir;
    // opens a file of one series of n points and gives the scene's item count
    const auto oeffnen = [&dir](int n, bool datum) {
        Diagrammdatei d;
        d.X_Datum = datum;
        Dateireihe r;
        r.Titel = QStringLiteral("Kaufpreise");
        r.Farbe = 0x0000FF; // red
        r.Symbol = 1; // squares
        for (int i = 0; i < n; ++i) {
            // The factor spreads the y values over 0 to 999 without any randomness. The product
            // still fits an int at 200000 points: 199999 * 7919 = 1583792081. On a date axis x is
            // a day number and ten points share a day.
            r.Punkte << QPointF(datum ? 45000 + i / 10 : i, (i * 7919) % 1000);
            r.Beschriftungen << QStringLiteral("%1/2024").arg(i);
        }
        d.Reihen << r;
        const QString pfad = dir.filePath(QStringLiteral("punkte%1_%2.tee").arg(n).arg(datum));
        QString fehler;
        // EXPECT and not ASSERT throughout, because the lambda returns a value and ASSERT would
        // need a function without one.
        EXPECT_TRUE(Diagrammdatei_Schreiben(pfad, d, fehler)) << fehler.toStdString();
        TForm_TeeViewer v;
        v.show();
        EXPECT_TRUE(v.Laden(pfad));
        // the points are painted in the series' colour
        const QImage bild = v.Chart1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int rot = 0;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x) {
                const QColor c = bild.pixelColor(x, y);
                // The limits leave room for the softened edges of the symbols. The comparison
                // counts as 0 or 1, so the sum is the number of red pixels.
                rot += c.red() > 120 && c.green() < 60 && c.blue() < 60;
            }
        EXPECT_GT(rot, 1000) << n;
        // and written back whole, labels included
        const Diagrammdatei zurueck = v.Chart1->Als_Datei();
        EXPECT_EQ(zurueck.Reihen.size(), 1);
        // A failed expectation does not end the function, so the access to the first series needs
        // its own guard.
        if (!zurueck.Reihen.isEmpty()) {
            EXPECT_EQ(zurueck.Reihen[0].Punkte, r.Punkte);
            EXPECT_EQ(zurueck.Reihen[0].Beschriftungen, r.Beschriftungen);
            EXPECT_EQ(zurueck.Reihen[0].Farbe, r.Farbe);
        }
        return v.Chart1->scene()->items().size();
    };
    // One point more than the limit up to which points are drawn singly, compared with a very
    // large number: both use the joint drawing.
    const qsizetype wenige = oeffnen(int(TDiagrammChart::kEinzelnGezeichnet) + 1, false),
                    viele = oeffnen(200000, false);
    EXPECT_EQ(viele, wenige);
    // on a date axis as well (its labels are items of their own)
    EXPECT_LT(oeffnen(int(TDiagrammChart::kEinzelnGezeichnet) + 1, true), 200);
    EXPECT_LT(viele, 200);
}

// The limit of 10000 is inclusive. It is the number of hits that counts and not the number of
// points: although just three of the keys belong to a contract and give a point, the 10001st hit
// leads to the message and to a result of 0.
TEST_F(DiagrammTest, TenThousandContractsAreDrawnOneMoreIsRefused)
{
    auto w = fenster();
    auto fuellen = [this](int n) {
        ausgabe.emptyTable();
        for (int i = 0; i < n; ++i) {
            ausgabe.append();
            // the three contracts first, then keys no contract has
            ausgabe.fieldByName(QStringLiteral("ID")).setAsInteger(i < 3 ? v[i] : 1000000 + i);
            ausgabe.fieldByName(QStringLiteral("ART")).setAsInteger(1);
            ausgabe.fieldByName(QStringLiteral("REG_NR_STR")).setAsString(QString::number(i));
            ausgabe.fieldByName(QStringLiteral("REG_JAHR")).setAsInteger(2024);
            ausgabe.post();
        }
    };
    fuellen(10000);
    EXPECT_EQ(w->Erzeuge_Datenreihe(ausgabe, 4, 0x00FFFF, 8, QString(), 13), 3);
    EXPECT_TRUE(dialogs.texts().isEmpty());
    fuellen(10001);
    EXPECT_EQ(w->Erzeuge_Datenreihe(ausgabe, 4, 0x00FFFF, 8, QString(), 13), 0);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].startsWith(QStringLiteral("Die Selektionsmenge übersteigt 10.000 Datensätze.")));
}

// The settings dialog also has to work on a plain chart view with a line and a point series,
// without the diagram window. As before, the settings text taken at the start is compared with the
// one after the cancel.
TEST(ChartKonfigTest, AnyChartOfTheProgramIsZoomedColouredAndRestored)
{
    test::RecordingDialogs dialogs;
    QChartView view;
    auto *linie = new QLineSeries;
    linie->setName(QStringLiteral("Kurve"));
    linie->append({{0, 1}, {10, 3}});
    auto *punkte = new QScatterSeries;
    punkte->setName(QStringLiteral("Punkte"));
    punkte->append({{2, 2}, {8, 2.5}});
    auto *x = new QValueAxis;
    auto *y = new QValueAxis;
    x->setRange(0, 10);
    y->setRange(0, 4);
    // The chart takes over the axes here and the series below, which is why none of them is
    // deleted in the test.
    view.chart()->addAxis(x, Qt::AlignBottom);
    view.chart()->addAxis(y, Qt::AlignLeft);
    for (QXYSeries *s : std::initializer_list<QXYSeries *> {linie, punkte}) {
        // A series can be attached to an axis only once both belong to the same chart.
        view.chart()->addSeries(s);
        s->attachAxis(x);
        s->attachAxis(y);
    }
    view.resize(400, 300);
    view.show();
    QApplication::processEvents();
    const QString vorher = Einstellungen_als_XML(Chart_Lesen(view.chart()));
    TFormChartKonfig::Farbwahl = [](QWidget *, QColor &f) {
        f = QColor(Qt::magenta);
        return true;
    };
    TFormChartKonfig k(nullptr, &view);
    k.show();
    QApplication::processEvents();
    // The view is the original one, so there is nothing to go back to.
    EXPECT_FALSE(k.BtnStandard->isEnabled());
    k.BtnVergroessern->click();
    EXPECT_TRUE(k.BtnStandard->isEnabled());
    EXPECT_LT(x->max() - x->min(), 10);
    k.findChild<QPushButton *>(QStringLiteral("SpeedButton1"))->click();
    // Undoes the zoom and the shift together; the bounds are those from before the first click.
    k.BtnStandard->click();
    EXPECT_DOUBLE_EQ(x->min(), 0);
    EXPECT_DOUBLE_EQ(x->max(), 10);
    EXPECT_FALSE(k.BtnStandard->isEnabled());
    k.PageControl->setCurrentIndex(2);
    ASSERT_EQ(k.ListeReihen->count(), 2);
    // A line pattern applies to the line. The point series selected further down has none, and the
    // field is disabled for it.
    EXPECT_TRUE(k.ComboMuster->isEnabled()); // the line
    k.BtnKurvenfarbe->click();
    EXPECT_EQ(linie->color(), QColor(Qt::magenta));
    k.ListeReihen->setCurrentRow(1);
    EXPECT_FALSE(k.ComboMuster->isEnabled()); // the points
    // The check mark in the list switches the visibility of the series in the chart at once.
    k.ListeReihen->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(punkte->isVisible());
    // moving the points before the line, then back: the list follows
    k.BtnHoch->click();
    // The order of the list is the order of the series in the chart, so both are checked after a
    // move.
    EXPECT_EQ(view.chart()->series().first(), punkte);
    EXPECT_EQ(k.ListeReihen->item(0)->text(), QStringLiteral("Punkte"));
    k.BtnRunter->click();
    EXPECT_EQ(view.chart()->series().first(), linie);
    // Replaces the input dialog. Its title and question are checked inside, because this is the
    // only place where they can be seen.
    TFormChartKonfig::Textwahl = [](QWidget *, const QString &titel, const QString &frage, QString &text) {
        EXPECT_EQ(titel, QStringLiteral("Reihentitel ändern"));
        EXPECT_EQ(frage, QStringLiteral("Neuer Reihentitel:"));
        text = QStringLiteral("A & <B>");
        return true;
    };
    k.ListeReihen->setCurrentRow(0);
    k.BtnTitel->click();
    // Name and list show the text as typed, with no escaping.
    EXPECT_EQ(linie->name(), QStringLiteral("A & <B>"));
    EXPECT_EQ(k.ListeReihen->item(0)->text(), QStringLiteral("A & <B>"));
    // Colour, name and visibility were changed directly in the chart, so the cancel has to restore
    // them one by one. The last comparison covers what is not checked singly.
    k.reject();
    EXPECT_NE(linie->color(), QColor(Qt::magenta));
    EXPECT_EQ(linie->name(), QStringLiteral("Kurve"));
    EXPECT_TRUE(punkte->isVisible());
    EXPECT_EQ(Einstellungen_als_XML(Chart_Lesen(view.chart())), vorher);
}
