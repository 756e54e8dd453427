// The windows of the statistics module against a fresh main database: the
// data compilation with its calculation tree (switching rows, outlier
// marks), the class building and the statistics module window as the main
// window opens it.

#include "core/mainf_anbindung.h"
#include "core/tdm_datenbanken.h"
#include "documents/selektionskriterien.h"
#include "search/ui/tform_feldauswahl.h"
#include "statistics/tstatistikmodulberechnungbaumklasse.h"
#include "statistics/tstatistikmodulberechnungspalten.h"
#include "statistics/tstatistikmodulklassenliste.h"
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
#include <QPushButton>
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
        &documents::Selektionskriterien::Ausgabe_der_Selektionskriterien_KeinRTF);
    ASSERT_TRUE(anbindung.Statistikmodul);
    EXPECT_EQ(anbindung.Statistikmodul(false), nullptr);
    mainf::Statistikfenster *s = anbindung.Statistikmodul(true);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(anbindung.Statistikmodul(true), s);
    TForm_Statistikmodul *m = TForm_Statistikmodul::Instanz;
    ASSERT_NE(m, nullptr);
    m->setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_TRUE(s->Sichtbar());
    // a new compilation from the search: fields from the field selection
    s->Setze_SQL(kBisDrei.split(QLatin1Char(' ')));
    m->Feldauswahl->Zusammenstellung.Feld_Hinzufuegen(10);
    m->Berechnung->ActionDatenAbrufen->trigger();
    EXPECT_EQ(m->Datenzusammenstellung->Wertematrix().Zeilenanzahl(), 3);
    EXPECT_EQ(m->Feldauswahl->Zusammenstellung.Spalten().size(), 1);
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

} // namespace
