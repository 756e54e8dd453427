// The windows of the derivations: the start menus and their codes, the
// land price index derivation on a stored derivation with its estimation,
// the index at a day and the chart saved as a picture, and the daily index.

#include "core/mainf_anbindung.h"
#include "core/tdm_datenbanken.h"
#include "derivations/ui/ableitungschart.h"
#include "derivations/ui/ableitungsfenster.h"
#include "derivations/ui/hauptgruppenzeile.h"
#include "derivations/ui/tagesindexfelder.h"
#include "derivations/ui/tform_bodenpreisindex_aktuell_auswahl.h"
#include "derivations/ui/tform_liegenschaftszinssatz.h"
#include "derivations/ui/tformbodenpreisindex.h"
#include "derivations/ui/tformbodenpreisindexableitung.h"
#include "derivations/ui/tformliegenschaftmittelableitung.h"
#include "search/ui/tform_stdsuchform.h"
#include "tests/derivations/ableitungsdatenbank.h"
#include "tests/derivations/fensterbild.h"
#include "tests/derivations/zinssatzdatenbank.h"
#include "widgets/controls/ui/tbmdateedit.h"
#include "widgets/controls/ui/tcheckdbgrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QValueAxis>

#include <cmath>

using namespace qz;
using namespace qz::derivations;
using qz::test::AbleitungTest;
using qz::test::ZinssatzmittelTest;

// The search of a group returns the statement the result list shows once
// the kind ran again (the list was handed it with the request); without a
// result list there is none. While it runs the search list opens only when
// asked to.
TEST(Gruppensuche, ReturnsTheStatementTheResultListShows)
{
    TDM_Datenbanken zentral;
    struct Liste final : QObject, mainf::Suchergebnisfenster {
        bool Sichtbar() const override { return true; }
        int Suchart() const override { return 205; }
        bool Druckauswahldialog() const override { return false; }
        void Schliessen() override { }
        void Starte_Suchart(int, int) override { }
        void Suche_mit_IDListe(int, int, const QStringList &) override { }
        void Suche_mit_Profil(int, int, int) override { }
        void Auswertung_Starten(int, int, int, int) override { }
        bool Auswahlliste_Erstellen(int, bool &, const QString &) override { return false; }
        QObject *Tabellenliste() override { return nullptr; }
        QStringList Suche_SQL() const override { return anweisung; }
        QStringList anweisung;
    } liste;
    QList<std::pair<bool, int>> laeufe;
    QList<bool> offen;
    // Plays the part of the search: it records its arguments and whether the search list may open
    // at that moment, and only then hands the list its statement.
    const std::function<void(bool, int)> rueckruf = [&](bool still, int art) {
        laeufe << std::pair {still, art};
        offen << zentral.Suchliste_Oeffnen_Erlaubt;
        liste.anweisung = {QStringLiteral("SELECT VERTRAGSDATEN.ID"), QStringLiteral("FROM VERTRAGSDATEN")};
    };
    qz::Suchlistendienst &suchliste = zentral.Dienste().Suchliste;
    // The lines of the statement come back joined by line feeds.
    EXPECT_EQ(Ableitung_Gruppensuche(suchliste, nullptr, &liste, 7, true, rueckruf, 205),
              QStringLiteral("SELECT VERTRAGSDATEN.ID\nFROM VERTRAGSDATEN"));
    EXPECT_EQ(laeufe, (QList<std::pair<bool, int>> {{true, 205}}));
    // Without a result list the search still runs, as the second entry in offen shows, but the
    // result is empty. The last argument forbids opening the search list during the run; left out,
    // it allows it.
    EXPECT_EQ(Ableitung_Gruppensuche(suchliste, nullptr, nullptr, 7, true, rueckruf, 205, false), QString());
    EXPECT_EQ(offen, (QList<bool> {true, false}));
}

// Each round needs a fresh window, because a click stores the code and closes the dialog as
// accepted.
TEST(AbleitungsmenueTest, ButtonsSetTheirCodeAndCloseLeavesZero)
{
    // The ampersands mark the shortcut letters and are part of the button text being compared.
    const std::pair<int, const char *> knoepfe[] = {
        {1, "gezielte Datenaus&wahl"}, {4, "aus fre&ier Selektion"}, {5, "a&ktueller (Tages-)Bodenpreisindex"}};
    for (const auto &[code, text] : knoepfe) {
        TFormBodenpreisindex m;
        ASSERT_NE(m.Knopf_Von(code), nullptr);
        EXPECT_EQ(m.Knopf_Von(code)->text(), QString::fromUtf8(text));
        m.show();
        m.Knopf_Von(code)->click();
        EXPECT_EQ(m.Auswahl, code);
        EXPECT_EQ(m.result(), QDialog::Accepted);
    }
    TForm_Liegenschaftszinssatz l;
    EXPECT_NE(l.Knopf_Von(12), nullptr);
    l.show();
    qz::test::Fensterbild(l, QStringLiteral("TForm_Liegenschaftszinssatz"));
    // Cancelling leaves the code at 0, which callers can tell apart from every button code tested
    // here.
    l.Button_Cancel->click();
    EXPECT_EQ(l.Auswahl, 0);
    TFormBodenpreisindex b;
    b.show();
    qz::test::Fensterbild(b, QStringLiteral("TFormBodenpreisindex"));
}

TEST_F(AbleitungTest, TheDerivationWindowEstimatesDrawsAndComputesTheIndexAtADay)
{
    ASSERT_EQ(kopieren(false, suche()), Bodenpreisindex_Ableitung::Kopie::Kopiert);
    // The hits are stored through the fixture's grouping, which then has to be closed so that the
    // window can open it itself.
    g().Close_Gruppierung();
    TForm_StdSuchForm suchform;
    suchform.setObjectName(QStringLiteral("Form_SucheBodenpreisindizes"));
    // The window insists on a suitable search form: none at all and a foreign widget are refused
    // with different exceptions.
    EXPECT_THROW(TFormBodenpreisindexAbleitung(207, {}, nullptr, nullptr, {dm->Dienste()}), EUngueltigesSuchformular);
    QWidget keins;
    keins.setObjectName(QStringLiteral("Fremd"));
    EXPECT_THROW(TFormBodenpreisindexAbleitung(207, {}, nullptr, &keins, {dm->Dienste()}), ENoSearchDialog);
    {
        // The block destroys this window before the real one is created. An unknown derivation ID
        // is no exception but a message and false.
        TFormBodenpreisindexAbleitung fehlt(207, {}, nullptr, &suchform, {dm->Dienste()});
        EXPECT_FALSE(fehlt.Profil_Oeffnen(4711));
        EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Gruppierung läßt sich nicht öffnen."));
    }
    int aufrufe = 0;
    // Only calls with kind 207 are counted, so a refresh with another kind would show up as a
    // missing call at the end.
    TFormBodenpreisindexAbleitung w(207, [&](bool, int art) { aufrufe += art == 207; }, nullptr, &suchform,
                                    {dm->Dienste()});
    ASSERT_TRUE(w.Profil_Oeffnen(100));
    w.show();
    QApplication::processEvents();
    // Window and fixture share one grouping, so moving its cursor here also moves the window to
    // the group.
    g().Gruppierung().next(); // group 101

    // kind 1 with one fix point, then the chart with the curve
    w.Ableitung()->Funktion_Setzen(1, {Indexschaetzung::Tageszahl(QDate(2020, 1, 1)), 1.0}, {});
    ASSERT_EQ(w.Ableitung()->Ausgleichung().Ausgang, Indexergebnis::Ausgangsart::Ergebnis);
    // The two additional curves at plus and minus 30 percent are drawn only on request; the chart
    // has to be updated to pick the setting up.
    w.CheckBox_30->setChecked(true);
    w.Diagramm_Aktualisieren();
    QStringList titel;
    for (QAbstractSeries *s : w.Chart1->chart()->series())
        titel << s->name();
    EXPECT_TRUE(titel.contains(QStringLiteral("Mitte (aktiv)")));
    EXPECT_TRUE(titel.contains(QStringLiteral("Mitte (Kurve)")));
    EXPECT_TRUE(titel.contains(QStringLiteral("Mitte (Kurve +30%)")));
    EXPECT_TRUE(titel.contains(QStringLiteral("Mitte (Fixpunkt)")));
    // the point labels "Nr/Jahr" over their points, following the zoom
    Ableitungschart &c = *w.Chart1;
    ASSERT_FALSE(c.Punktbeschriftungen().isEmpty());
    // The labels exist from the start but stay hidden until they are switched on.
    for (const QGraphicsSimpleTextItem *t : c.Punktbeschriftungen())
        EXPECT_FALSE(t->isVisible());
    c.Beschriftung_Umschalten();
    // Returns the visible label texts and checks on the way that each label's point lies inside
    // the plot area. The point is found from the label: half its width to the right and 4 pixels
    // below its lower edge.
    const auto lage = [&] {
        QStringList texte;
        for (const QGraphicsSimpleTextItem *t : c.Punktbeschriftungen())
            if (t->isVisible()) {
                texte << t->text();
                // its point, under its middle, lies in the plot area
                const QRectF r = t->boundingRect();
                EXPECT_TRUE(c.chart()->plotArea().contains(t->pos() + QPointF(r.width() / 2, r.height() + 4)));
            }
        return texte;
    };
    const QStringList alle = lage();
    ASSERT_FALSE(alle.isEmpty());
    // the four hits of 2020 carry register number and year
    const QRegularExpression nrJahr(QStringLiteral("^\\S+/\\d{4}$"));
    // Filtering leaves out labels of another form, so the number holds for the contracts alone.
    EXPECT_EQ(alle.filter(nrJahr).size(), 4) << alle.join(QLatin1Char(' ')).toStdString();
    const auto orte = [&] {
        QList<QPointF> p;
        for (const QGraphicsSimpleTextItem *t : c.Punktbeschriftungen())
            p << t->pos();
        return p;
    };
    const QList<QPointF> vorher = orte();
    c.Zoomen(1.2);
    EXPECT_NE(orte(), vorher);
    // Called for the checks inside it; the returned texts are not needed.
    lage();
    c.Verschieben(true, 0.1);
    EXPECT_NE(orte(), vorher);
    lage();
    c.Beschriftung_Umschalten();
    EXPECT_TRUE(lage().isEmpty());
    c.Beschriftung_Umschalten();
    // Undoes zoom and shift, so the axis is checked on the standard view.
    c.Standardansicht();
    // the value axis ticks at round values with the decimals of their step
    const auto *y = qobject_cast<QValueAxis *>(c.chart()->axes(Qt::Vertical).value(0));
    ASSERT_NE(y, nullptr);
    // There is one interval fewer than ticks. A remainder of 0 means that the lowest tick is a
    // multiple of the step.
    const double schritt = (y->max() - y->min()) / (y->tickCount() - 1);
    EXPECT_NEAR(std::remainder(y->min(), schritt), 0, 1e-9);
    // Divides the step by its power of ten and expects a whole number: 0.05 / 0.01 = 5 passes,
    // 0.25 / 0.1 = 2.5 would not. The small addend keeps a step such as 0.001 in its own decade
    // when the logarithm comes out slightly too low.
    EXPECT_NEAR(schritt / std::pow(10.0, std::floor(std::log10(schritt) + 1e-9)),
                std::round(schritt / std::pow(10.0, std::floor(std::log10(schritt) + 1e-9))), 1e-9);
    // The g format picks its number of digits per value, which would give labels of uneven length
    // on one axis.
    EXPECT_FALSE(y->labelFormat().contains(u'g')) << y->labelFormat().toStdString();

    // the main group's row on sky blue, the others not
    ASSERT_NE(qobject_cast<Hauptgruppenzeile *>(w.Grid_Gruppierung->itemDelegate()), nullptr);
    ASSERT_NE(qobject_cast<Hauptgruppenzeile *>(w.Grid_Gruppierung2->itemDelegate()), nullptr);
    // The viewport is grabbed, not the whole grid, because visualRect returns viewport
    // coordinates.
    const QImage gitter = w.Grid_Gruppierung->viewport()->grab().toImage();
    const auto grund = [&](int zeile) {
        const QRect r = w.Grid_Gruppierung->visualRect(w.Grid_Gruppierung->model()->index(zeile, 2));
        // A pixel just inside the upper right corner of the cell shows the background, clear of
        // the text and the grid line.
        return gitter.pixelColor(r.right() - 1, r.top() + 1);
    };
    EXPECT_EQ(grund(0), Hauptgruppenzeile::Farbe());
    EXPECT_NE(grund(1), Hauptgruppenzeile::Farbe());

    const QString png = db.folder() + QStringLiteral("/Ableitung.png");
    ASSERT_TRUE(w.Chart1->Als_PNG_Speichern(png));
    // A size above 1000 bytes tells a real picture from an empty or broken file.
    EXPECT_GT(QFileInfo(png).size(), 1000);
    qz::test::Fensterbild(w, QStringLiteral("TFormBodenpreisindexAbleitung"));
    qz::test::Fensterbild(*w.Chart1, QStringLiteral("Ableitungsdiagramm"));

    // the second page: base index 100 and a day give change and index
    data::Query &q = g().Gruppierung();
    // The base index has to be posted before the calculation, since the index at a day is derived
    // from it.
    q.edit();
    q.fieldByName(QStringLiteral("BODENPREISINDEX")).setAsFloat(100);
    q.post();
    w.PageControl->setCurrentIndex(1);
    w.BmDateEdit1->SetDate(QDate(2021, 1, 1));
    w.Berechne_Index_zum_Datum();
    const auto t = w.Ableitung()->Index_zum_Datum(QDate(2021, 1, 1));
    ASSERT_TRUE(t.has_value());
    // The expected texts come from the derivation itself, so this checks that the window shows its
    // result, not the figures as such.
    EXPECT_EQ(w.Felder->Edit_Aenderung->text(), t->Aenderung_Text());
    EXPECT_EQ(w.Felder->Edit_Index->text(), t->Index_Text());
    w.Diagramm_Aktualisieren();
    qz::test::Fensterbild(w, QStringLiteral("TFormBodenpreisindexAbleitung_Seite2"));

    w.reject();
    // Closing the window also closes the shared grouping, and the base index entered above has
    // been stored.
    EXPECT_FALSE(g().Offen());
    EXPECT_EQ(aufrufe, 1); // closing refreshes the result list
    EXPECT_DOUBLE_EQ(wert("BODENPREISINDEX").toDouble(), 100);
}

TEST_F(AbleitungTest, TheDailyIndexFollowsTheGroups)
{
    ASSERT_EQ(kopieren(false, suche()), Bodenpreisindex_Ableitung::Kopie::Kopiert);
    abl->Funktion_Setzen(1, {}, {});
    ASSERT_EQ(abl->Ausgleichung().Ausgang, Indexergebnis::Ausgangsart::Ergebnis);
    // The daily index needs both an estimated function and a base index in the group.
    g().Gruppierung().edit();
    g().Gruppierung().fieldByName(QStringLiteral("BODENPREISINDEX")).setAsFloat(120);
    g().Gruppierung().post();
    g().Close_Gruppierung();
    TForm_Bodenpreisindex_Aktuell_Auswahl d(g());
    d.show();
    QApplication::processEvents();
    EXPECT_EQ(d.Felder->BmDateEdit1->Date(), QDate::currentDate());
    // Moving to another group alone must fill the index field; the test does not start the
    // calculation here.
    g().Ableitungsgruppen().last(); // group 101
    EXPECT_FALSE(d.Felder->Edit_Index->text().isEmpty());
    // An invalid date stands for an empty field, and then no index may remain from the calculation
    // before.
    d.Felder->BmDateEdit1->SetDate(QDate());
    d.Berechne_Tagesindex();
    EXPECT_TRUE(d.Felder->Edit_Index->text().isEmpty());
    d.Felder->BmDateEdit1->SetDate(QDate(2021, 1, 1));
    d.Berechne_Tagesindex();
    qz::test::Fensterbild(d, QStringLiteral("TForm_Bodenpreisindex_Aktuell_Auswahl"));
    d.Button_OK->click();
    // OK returns the derivation the current group belongs to, not group 101 itself, and closes the
    // list of derivations.
    EXPECT_EQ(d.Ableitung_ID, 100);
    EXPECT_EQ(d.Ableitung_Art, 207);
    EXPECT_FALSE(g().Ableitungen().isActive());
}

TEST_F(ZinssatzmittelTest, TheMeanRateWindowComputesAndDrawsItsGroups)
{
    // The fixture leaves its grouping open; the window must be able to open it on its own.
    profile->Liegenschaftszinsgruppierung_Schliessen();
    TForm_StdSuchForm suchform;
    suchform.setObjectName(QStringLiteral("Form_SucheLiegenschaftszins"));
    EXPECT_THROW(TFormLiegenschaftMittelAbleitung(124, {}, nullptr, nullptr, {dm->Dienste()}),
                 EUngueltigesSuchformular);
    {
        TFormLiegenschaftMittelAbleitung fehlt(124, {}, nullptr, &suchform, {dm->Dienste()});
        EXPECT_FALSE(fehlt.Profil_Oeffnen(4711));
        EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Gruppierung läßt sich nicht öffnen."));
    }
    TFormLiegenschaftMittelAbleitung w(124, {}, nullptr, &suchform, {dm->Dienste()});
    ASSERT_TRUE(w.Profil_Oeffnen(300));
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Ableitung mittlerer Liegenschaftszinssatz"));
    EXPECT_EQ(w.ComboBox_XAchse->currentText(), QStringLiteral("Kaufpreis [€]"));
    lz().Gruppen().next(); // group 301
    EXPECT_EQ(w.Grid_Ergebnis->model()->rowCount(), 4);
    // Only three of the four hits are marked as used, and the mean is taken over those.
    w.Mittelwert();
    EXPECT_EQ(lz().Gruppen().fieldByName(QStringLiteral("ANZAHL_DATENSAETZE")).asInteger(), 3);
    EXPECT_DOUBLE_EQ(lz().Gruppen().fieldByName(QStringLiteral("MARKTANPASSUNG_A")).asFloat(), 5.0);
    w.ComboBox_XAchse->setCurrentIndex(6); // RND
    w.Diagramm_Aktualisieren();
    QStringList titel;
    for (QAbstractSeries *s : w.Chart1->chart()->series())
        titel << s->name();
    // A mean rate over a chosen x axis has only the two point series, with no curve, fix point or
    // index date.
    EXPECT_EQ(titel, QStringList({QStringLiteral("Gruppe (inaktiv)"), QStringLiteral("Gruppe (aktiv)")}));
    // Drawing must leave the cursor on the group it found, otherwise the next action would hit
    // another one.
    EXPECT_EQ(lz().Gruppen().fieldByName(QStringLiteral("ID")).asInteger(), 301); // back on its group
    w.resize(1280, 720);
    QApplication::processEvents();
    qz::test::Fensterbild(w, QStringLiteral("TFormLiegenschaftMittelAbleitung"));
    w.reject();
    // This is the deviation of the mean, not of the single rates: three rates with a deviation of
    // 1, such as 4, 5 and 6, give 1 / sqrt(3) = 0.577. It is read after closing, so it must have
    // been stored.
    EXPECT_NEAR(wert("MARKTANPASSUNG_SIGMA_A", 301).toDouble(), 1.0 / std::sqrt(3.0), 1e-12);

    // deleting the main group deletes the derivation and closes the window
    TFormLiegenschaftMittelAbleitung w2(124, {}, nullptr, &suchform, {dm->Dienste()});
    ASSERT_TRUE(w2.Profil_Oeffnen(300));
    w2.show();
    QApplication::processEvents();
    // The window has just been opened and stands on the main group, so a single Yes removes group
    // 300 together with 301.
    dialogs.answers = {ModalResult::Yes};
    w2.Gruppe_Loeschen();
    EXPECT_EQ(w2.result(), QDialog::Rejected);
    EXPECT_FALSE(lz().Offen());
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM SUCHPROFILE WHERE ID IN (300, 301)")), 0);
}

TEST_F(ZinssatzmittelTest, ANewMeanRateDerivationIsSavedWithItsMainGroup)
{
    profile->Liegenschaftszinsgruppierung_Schliessen();
    TForm_StdSuchForm suchform;
    suchform.setObjectName(QStringLiteral("Form_SucheLiegenschaftszins"));
    QString titel;
    TFormLiegenschaftMittelAbleitung::Dienste d {dm->Dienste()};
    // Replaces the dialog that asks for the name: it notes the caption, enters a name and returns
    // true as if confirmed.
    d.Profildialog = [&titel](QWidget *, mainf::Profildialog &p) {
        titel = p.Caption;
        p.Profilname = QStringLiteral("Neu");
        return true;
    };
    TFormLiegenschaftMittelAbleitung w(124, {}, nullptr, &suchform, d);
    w.show();
    // No derivation is opened here, so the window asks for a name by itself once it is shown. That
    // happens in the event loop, and the second pass handles events queued during the first.
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(titel, QStringLiteral("Liegenschaftszinssatz Ableitung speichern"));
    ASSERT_TRUE(lz().Offen());
    // The new derivation starts with its main group as the current row.
    EXPECT_TRUE(profile->Ist_Liegenschaftszins_Hauptgruppe());
    w.reject();
    // Checks the stored row including the chart settings, which the test never enters and which
    // must therefore come from the window as defaults.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM SUCHPROFILE WHERE ART=2124 AND BEZEICHNUNG='Neu' AND "
                                  "DIAGRAMM_SYMBOL_AKTIV=8 AND DIAGRAMM_SYMBOL_PASSIV=6 AND DIAGRAMM_DARSTELLUNG=1 "
                                  "AND DIAGRAMM_FARBE_KURVE=65535")),
              1);
}
