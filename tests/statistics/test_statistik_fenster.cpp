// The windows of the statistics module against a fresh main database: the
// data compilation with its calculation tree (switching rows, outlier
// marks), the class building and the statistics module window as the main
// window opens it.

#include "core/mainf_anbindung.h"
#include "core/tdm_datenbanken.h"
#include "documents/selektionskriterien.h"
#include "search/fields/tselektion_hilfsklasse.h"
#include "search/ui/suchergebnis_anbindung.h"
#include "search/ui/tform_feldauswahl.h"
#include "statistics/tstatistikmodulberechnungbaumklasse.h"
#include "statistics/tstatistikmodulberechnungspalten.h"
#include "statistics/tstatistikmodulklassenliste.h"
#include "statistics/tstatistikmodulstatistikbaumklasse.h"
#include "statistics/ui/statistik_anbindung.h"
#include "statistics/ui/tberechnungsbaumansicht.h"
#include "statistics/ui/tform_statistikmodul.h"
#include "statistics/ui/tform_statistikmodulberechnung.h"
#include "statistics/ui/tform_statistikmoduldatenzusammenstellung.h"
#include "statistics/ui/tform_statistikmodulklassenbildung.h"
#include "tests/statistics/statistikdatenbank.h"
#include "tests/support/recordingdialogs.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace qz;
using qz::statistics::Baummodus;

namespace {

const QString kBisDrei =
    QStringLiteral("SELECT DISTINCT VERTRAGSDATEN.ID FROM VERTRAGSDATEN WHERE VERTRAGSDATEN.ID <= 3");

class StatistikFensterTest : public test::StatistikDatenbankTest
{
protected:
    // A compilation of the price and the land-register sheet of contracts
    // 1 to 3: contract 2 in three rows.
    std::unique_ptr<TForm_StatistikmodulDatenzusammenstellung> zusammenstellung()
    {
        auto f = std::make_unique<TForm_StatistikmodulDatenzusammenstellung>(nullptr, *dm);
        EXPECT_TRUE(f->Feld_Hinzufuegen(10));
        EXPECT_FALSE(f->Feld_Hinzufuegen(10));
        EXPECT_TRUE(f->Feld_Hinzufuegen(20));
        f->Setze_SQL(kBisDrei);
        f->Daten_Abrufen();
        f->resize(800, 400);
        return f;
    }
    // A click on the row's contract cell.
    static void klick(TBerechnungsbaumAnsicht &baum, int zeile)
    {
        const QRect r = baum.visualRect(baum.model()->index(zeile, 0));
        QTest::mouseClick(baum.viewport(), Qt::LeftButton, {}, r.center());
    }
    test::RecordingDialogs dialoge;
};

TEST_F(StatistikFensterTest, ClickOnAContractSwitchesItsRowsAndTheFirstOfTwoRowsIsFocused)
{
    auto f = zusammenstellung();
    QAbstractItemModelTester pruefer(&f->Baum(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    f->show();
    TBerechnungsbaumAnsicht &baum = *f->vtStatistikmodulBerechnung;
    ASSERT_EQ(baum.model()->rowCount(), 5);
    EXPECT_EQ(baum.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Vertrag"));
    EXPECT_EQ(baum.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("[A] Kaufpreis"));
    EXPECT_EQ(baum.currentIndex().row(), 1);
    EXPECT_EQ(baum.header()->sectionSize(0), 96);
    // contract 2: only its first row switches, its repeats follow
    klick(baum, 2);
    EXPECT_TRUE(f->Wertematrix().IstAktiv(1));
    klick(baum, 1);
    for (int i : {1, 2, 3})
        EXPECT_FALSE(f->Wertematrix().IstAktiv(i)) << i;
    EXPECT_EQ(f->Baum().index(2, 0).data(TStatistikmodulBerechnungBaumklasse::Zustandsbildrolle).toInt(), 0);
    EXPECT_EQ(f->Wertematrix().Anzahl_Aktive_Zeilen(), 2);
    // a click on a value cell changes nothing
    const QRect wert = baum.visualRect(baum.model()->index(0, 1));
    QTest::mouseClick(baum.viewport(), Qt::LeftButton, {}, wert.center());
    EXPECT_TRUE(f->Wertematrix().IstAktiv(0));
    // a header click lists the greatest price first, a second click the smallest
    QHeaderView *kopf = baum.header();
    const QPoint preis(kopf->sectionViewportPosition(1) + kopf->sectionSize(1) / 2, kopf->height() / 2);
    QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {}, preis);
    EXPECT_EQ(baum.Sortierspalte(), 1);
    EXPECT_EQ(f->Baum().Zeile(0)->VertragsID, 3);
    QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {}, preis);
    EXPECT_EQ(f->Baum().Zeile(0)->VertragsID, 1);
}

TEST_F(StatistikFensterTest, OutlierMarksCycleWithTheSpaceKeyAndComeBackFromTheStore)
{
    auto f = zusammenstellung();
    f->Setze_Ausreissermodus(true);
    f->show();
    TBerechnungsbaumAnsicht &baum = *f->vtStatistikmodulBerechnung;
    EXPECT_EQ(baum.header()->sectionSize(0), 112);
    EXPECT_FALSE(f->Speichere_Ausreisser(4)); // nothing changed: nothing written
    baum.setFocus();
    baum.setCurrentIndex(baum.model()->index(0, 0));
    QTest::keyClick(&baum, Qt::Key_Space);
    EXPECT_TRUE(f->Wertematrix().Get_Zeile(0)->Ist_Ausreisser());
    ASSERT_TRUE(f->Speichere_Ausreisser(4));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM STATISTIK_GMM_AUSR WHERE ID_STATISTIK_GMM = 4")).toInt(), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT AUSREISSER_MANUELL FROM STATISTIK_GMM_AUSR WHERE ID_STATISTIK_GMM = 4 "
                                    "AND ID_VERTRAGSDATEN = 1"))
                  .toInt(),
              1);
    auto zwei = zusammenstellung();
    zwei->Setze_Ausreissermodus(true);
    zwei->Lade_Ausreisser(4);
    EXPECT_TRUE(zwei->Wertematrix().Get_Zeile(0)->Ist_Ausreisser());
    EXPECT_FALSE(zwei->Wertematrix().Get_Zeile(1)->Ist_Ausreisser());
}

TEST_F(StatistikFensterTest, ClassBuildingOffersNumericColumnsAndWritesItsClassesBackOnOk)
{
    auto f = zusammenstellung();
    TForm_StatistikmodulKlassenbildung k(nullptr, f->Wertematrix());
    k.show();
    // the text column of the land-register sheet is not offered
    ASSERT_EQ(k.cbFeldauswahl->count(), 1);
    EXPECT_EQ(k.cbFeldauswahl->itemText(0), QStringLiteral("[A] Kaufpreis"));
    EXPECT_FALSE(k.Panel2->isVisible());
    k.Button1->click();
    EXPECT_TRUE(k.Panel2->isVisible());
    EXPECT_FALSE(k.cbFeldauswahl->isEnabled());
    k.JvSpinEdit1->setValue(2);
    k.ButtonKlassenbildung->click();
    ASSERT_EQ(k.vtKlassenbildung->topLevelItemCount(), 2);
    EXPECT_EQ(k.vtKlassenbildung->topLevelItem(1)->text(1), QStringLiteral("2"));
    k.ActionAdd->trigger();
    EXPECT_EQ(k.vtKlassenbildung->topLevelItemCount(), 3);
    EXPECT_EQ(f->Wertematrix().Klassenliste().Anzahl(), 0); // a working copy until OK
    k.Button_OK->click();
    EXPECT_EQ(f->Wertematrix().Klassenliste().Anzahl(), 3);
    // opened again: the column is chosen, the classes shown
    TForm_StatistikmodulKlassenbildung wieder(nullptr, f->Wertematrix());
    wieder.show();
    EXPECT_EQ(wieder.JvSpinEdit1->value(), 3);
    EXPECT_EQ(wieder.vtKlassenbildung->topLevelItemCount(), 3);
    // reset drops the classes of the copy only
    wieder.Button2->click();
    EXPECT_EQ(wieder.Arbeitskopie().Anzahl(), 0);
    wieder.Button_Cancel->click();
    EXPECT_EQ(f->Wertematrix().Klassenliste().Anzahl(), 3);
}

TEST_F(StatistikFensterTest, BoundsAreEditedInPlaceAndRefusedWithTheirReason)
{
    auto f = zusammenstellung();
    TStatistikmodulBerechnungspalten &m = f->Wertematrix();
    m.Klassenliste().Automatisch_Bilden(m, 0, 4); // 100-150-200-250-300
    TForm_StatistikmodulKlassenbildung k(nullptr, m);
    k.show();
    QTreeWidget &baum = *k.vtKlassenbildung;
    ASSERT_EQ(baum.topLevelItemCount(), 4);
    auto bearbeiten = [&](int zeile, int spalte, double wert) {
        QApplication::setActiveWindow(&k);
        baum.setFocus();
        baum.setCurrentItem(baum.topLevelItem(zeile), spalte);
        QTest::keyClick(&baum, Qt::Key_Return); // Enter starts editing
        auto *editor = baum.findChild<QDoubleSpinBox *>(QStringLiteral("Grenzeditor"));
        if (!editor)
            return false;
        editor->setValue(wert);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the editor goes
        return true;
    };
    // the lower bound of the first class cannot be edited
    baum.setCurrentItem(baum.topLevelItem(0), 2);
    QTest::keyClick(&baum, Qt::Key_Return);
    EXPECT_EQ(baum.findChild<QDoubleSpinBox *>(QStringLiteral("Grenzeditor")), nullptr);
    // "Bis (<=)" of the second class: taken, the third class follows
    ASSERT_TRUE(bearbeiten(1, 3, 180));
    EXPECT_EQ(k.Arbeitskopie().Get_Klasse(1)->Obergrenze_Text(), QStringLiteral("180,000"));
    EXPECT_EQ(baum.topLevelItem(2)->text(2), QStringLiteral("180,000"));
    // beyond the next class's upper bound: refused with its reason
    dialoge.messages.clear();
    ASSERT_TRUE(bearbeiten(1, 3, 400));
    ASSERT_EQ(dialoge.messages.size(), 1);
    EXPECT_TRUE(dialoge.messages[0].text.startsWith(QStringLiteral("Ungültige Eingabe:\r\n")));
    EXPECT_EQ(k.Arbeitskopie().Get_Klasse(1)->Obergrenze_Text(), QStringLiteral("180,000"));
    EXPECT_EQ(m.Klassenliste().Get_Klasse(1)->Obergrenze_Text(), QStringLiteral("200,000"));
}

TEST_F(StatistikFensterTest, MainWindowOpensOneModuleWindowOnASearchOrAStoredCompilation)
{
    DM_Datenbanken = dm.get();
    mainf::TMainF_Anbindung anbindung;
    statistics::Anbinden(
        anbindung, nullptr, [] { return DM_Datenbanken; },
        search::Statistikmodul_Suchteile(&documents::Selektionskriterien::Ausgabe_der_Selektionskriterien_KeinRTF));
    ASSERT_TRUE(anbindung.Statistikmodul);
    EXPECT_EQ(anbindung.Statistikmodul(false), nullptr);
    mainf::Statistikfenster *s = anbindung.Statistikmodul(true);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(anbindung.Statistikmodul(true), s);
    TForm_Statistikmodul *m = TForm_Statistikmodul::Instanz;
    ASSERT_NE(m, nullptr);
    m->setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_TRUE(s->Sichtbar());
    // the search's field-selection panel, and no criteria without a result window
    ASSERT_NE(qobject_cast<TForm_Feldauswahl *>(m->Feldauswahl), nullptr);
    ASSERT_TRUE(m->Berechnung->Selektionskriterien);
    EXPECT_EQ(m->Berechnung->Selektionskriterien(), QString());
    // a new compilation from the search: fields from the field selection
    s->Setze_SQL(kBisDrei.split(QLatin1Char(' ')));
    qobject_cast<TForm_Feldauswahl *>(m->Feldauswahl)->Zusammenstellung.Feld_Hinzufuegen(10);
    m->Berechnung->ActionDatenAbrufen->trigger();
    EXPECT_EQ(m->Datenzusammenstellung->Wertematrix().Zeilenanzahl(), 3);
    EXPECT_EQ(qobject_cast<TForm_Feldauswahl *>(m->Feldauswahl)->Zusammenstellung.Spalten().size(), 1);
    ASSERT_TRUE(m->Datenzusammenstellung->Speichern(1));
    EXPECT_GT(scalar(QStringLiteral("SELECT COUNT(*) FROM STATISTIK_TEMP")).toInt(), 0);
    // closing without saving empties the session's selection
    dialoge.answers << ModalResult::No;
    s->Schliessen();
    EXPECT_FALSE(m->isVisible());
    EXPECT_TRUE(s->Schliesst());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM STATISTIK_TEMP")).toInt(), 0);
    delete m;
    EXPECT_EQ(anbindung.Statistikmodul(false), nullptr);

    // the stored compilation: its columns, its contracts, read at once
    s = anbindung.Statistikmodul(true);
    s->Oeffne_Datenanalyse(1);
    m = TForm_Statistikmodul::Instanz;
    EXPECT_EQ(m->Datenzusammenstellung->Wertematrix().Spaltenanzahl(), 1);
    EXPECT_EQ(m->Datenzusammenstellung->Wertematrix().Zeilenanzahl(), 3);
    // saving on close with the profile dialog cancelled: the window stays
    m->Profildialog = [](QWidget *, int, int, int &) { return false; };
    dialoge.answers << ModalResult::Yes;
    m->Button_CloseClick();
    EXPECT_TRUE(m->isVisible());
    delete m;
    DM_Datenbanken = nullptr;
}

// The module as the main window shows it: two fields read, the statistics
// computed and both trees scrolled to their right edge, then closed
// without saving. The window goes as a clerk closes it (deferred), and
// nothing of it may be touched after it went.
TEST_F(StatistikFensterTest, ClosingAfterStatisticsAndScrollingFreesTheWindowWhole)
{
    DM_Datenbanken = dm.get();
    mainf::TMainF_Anbindung anbindung;
    statistics::Anbinden(
        anbindung, nullptr, [] { return DM_Datenbanken; },
        search::Statistikmodul_Suchteile(&documents::Selektionskriterien::Ausgabe_der_Selektionskriterien_KeinRTF));
    mainf::Statistikfenster *s = anbindung.Statistikmodul(true);
    ASSERT_NE(s, nullptr);
    QPointer<TForm_Statistikmodul> m = TForm_Statistikmodul::Instanz.data();
    s->Setze_SQL(kBisDrei.split(QLatin1Char(' ')));
    m->Datenzusammenstellung->Feld_Hinzufuegen(10);
    m->Datenzusammenstellung->Feld_Hinzufuegen(20);
    m->resize(700, 500);
    m->Berechnung->ActionDatenAbrufen->trigger();
    ASSERT_EQ(m->Datenzusammenstellung->Wertematrix().Zeilenanzahl(), 5);
    m->Berechnung->ActionCalcStatistik->trigger();
    ASSERT_GT(m->Berechnung->Statistikbaum().rowCount(), 0);
    // columns wider than the pane: the statistics pane scrolls, the data follows
    TBerechnungsbaumAnsicht *rechnung = m->Datenzusammenstellung->vtStatistikmodulBerechnung;
    for (int i = 1; i < rechnung->model()->columnCount(); ++i)
        rechnung->header()->resizeSection(i, 900);
    QCoreApplication::processEvents();
    QScrollBar *leiste = m->Berechnung->vtStatistik->horizontalScrollBar();
    ASSERT_GT(leiste->maximum(), 0);
    leiste->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(rechnung->horizontalScrollBar()->value(), leiste->value());
    dialoge.answers << ModalResult::No;
    m->Button_Close->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_TRUE(m.isNull());
    EXPECT_EQ(anbindung.Statistikmodul(false), nullptr);
    ASSERT_EQ(dialoge.messages.size(), 1);
    EXPECT_EQ(dialoge.messages[0].text, QStringLiteral("Soll die Datenzusammenstellung gespeichert werden?"));
    DM_Datenbanken = nullptr;
}

// A module without a column has nothing to save: it closes without the
// question.
TEST_F(StatistikFensterTest, AnEmptyModuleClosesWithoutAskingToSave)
{
    DM_Datenbanken = dm.get();
    mainf::TMainF_Anbindung anbindung;
    statistics::Anbinden(
        anbindung, nullptr, [] { return DM_Datenbanken; },
        search::Statistikmodul_Suchteile(&documents::Selektionskriterien::Ausgabe_der_Selektionskriterien_KeinRTF));
    anbindung.Statistikmodul(true)->Setze_SQL(kBisDrei.split(QLatin1Char(' ')));
    QPointer<TForm_Statistikmodul> m = TForm_Statistikmodul::Instanz.data();
    m->Button_Close->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m.isNull());
    EXPECT_TRUE(dialoge.messages.isEmpty()) << dialoge.texts().join(QLatin1Char('|')).toStdString();
    DM_Datenbanken = nullptr;
}

// The result list's grid and the features that write the session's
// selection beside it: after each the grid reads its rows again (as after a
// contract was saved) and finds all of its search's contracts.
TEST_F(StatistikFensterTest, TheResultListKeepsItsRowsWhateverElseWroteTheSessionsSelection)
{
    DM_Datenbanken = dm.get();
    mainf::TMainF_Anbindung anbindung;
    statistics::Anbinden(
        anbindung, nullptr, [] { return DM_Datenbanken; },
        search::Statistikmodul_Suchteile(&documents::Selektionskriterien::Ausgabe_der_Selektionskriterien_KeinRTF));
    const QString sitzung =
        QStringLiteral("SELECT COUNT(*) FROM STATISTIK_TEMP WHERE ID_SESSION = %1").arg(dm->Session_ID);
    TSelektion_Hilfsklasse liste(*dm);
    ASSERT_TRUE(liste.Spalte_Hinzufuegen(10));
    liste.Setze_SQL(kBisDrei);
    liste.Daten_Abrufen();
    ASSERT_EQ(liste.Modell().rowCount(), 3);
    // the module of that search, closed without saving
    auto modul = [&](const QString &suche, bool abrufen) {
        anbindung.Statistikmodul(true)->Setze_SQL(suche.split(QLatin1Char(' ')));
        QPointer<TForm_Statistikmodul> m = TForm_Statistikmodul::Instanz.data();
        if (abrufen) {
            m->Datenzusammenstellung->Feld_Hinzufuegen(10);
            m->Berechnung->ActionDatenAbrufen->trigger();
        }
        dialoge.answers << ModalResult::No;
        m->Button_Close->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(m.isNull());
    };
    // opened and closed: the rows are the list's, they stay
    modul(kBisDrei, false);
    EXPECT_EQ(scalar(sitzung).toInt(), 3);
    liste.Daten_Abrufen();
    EXPECT_EQ(liste.Modell().rowCount(), 3);
    // another search read and closed: the module removes the rows it wrote
    modul(QStringLiteral("SELECT DISTINCT VERTRAGSDATEN.ID FROM VERTRAGSDATEN WHERE VERTRAGSDATEN.ID > 190"), true);
    EXPECT_EQ(scalar(sitzung).toInt(), 0);
    liste.Daten_Abrufen();
    EXPECT_EQ(liste.Modell().rowCount(), 3);
    // the value of one field of one contract
    QString wert;
    dm->Get_Feldauswahl_Wert(10, 150, wert);
    EXPECT_EQ(wert, QStringLiteral("15000"));
    liste.Daten_Abrufen();
    EXPECT_EQ(liste.Modell().rowCount(), 3);
    // the list's rows are what a saved field selection keeps
    liste.Feldauswahl_Speichern(2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM STATISTIK_DATEN WHERE ID_PROFILE = 2")).toInt(), 3);
    DM_Datenbanken = nullptr;
}

} // namespace
