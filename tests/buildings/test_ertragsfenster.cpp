// The income dialog and its operating-cost and rental-unit dialogs on a
// contract open for editing: the closing check that warns once, the
// administration costs of the ImmoWertV 2021 model that are posted but not
// committed, the comparison rent without a shop module and with one, the sum
// of the components and of the itemised running costs, units moved between
// buildings and per-m² rents derived from monthly rents.

#include "buildings/ui/tform_bwk.h"
#include "buildings/ui/tform_ertraege.h"
#include "buildings/ui/tform_mieteinheit.h"
#include "buildings/vergleichsmiete.h"
#include "core/tdbeinstellungen.h"
#include "platform/data/ui/dbtableview.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "tests/buildings/gebaeudetest.h"
#include "tests/support/recordingdialogs.h"
#include "widgets/controls/ui/tqz_dbedit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>

#include <memory>

using namespace qz;
using namespace qz::test;

namespace {

class ErtragsfensterTest : public GebaeudeTest
{
protected:
    void TearDown() override
    {
        buildings::Vergleichsmiete_Dienst() = nullptr;
        buildings::Vergleichsmiete_Verfuegbar() = nullptr;
        GebaeudeTest::TearDown();
    }

    // A building with a gross income of 12 000 a year.
    void gebaeudeMitMiete(const QString &name, std::optional<double> bwk)
    {
        neuesGebaeude({{"BEZEICHNUNG", name}});
        data::Query &m = gebaeude->IBQuery_Mieteinheiten();
        m.append();
        F(m, "MIETE_ORT_GES").setAsFloat(1000.0);
        Post_DataSet(m);
        if (bwk)
            setze(g(), {{"BWK_WERT", *bwk}});
    }

    // The income dialog, shown and active, on a building with one unit.
    std::unique_ptr<TForm_Ertraege> mitEinerEinheit()
    {
        window.benutzer = 1; // the field rights are asked on activation
        oeffnen();
        gebaeudeMitMiete(QStringLiteral("A"), std::nullopt);
        auto d = std::make_unique<TForm_Ertraege>(dm->Dienste());
        d->show();
        QApplication::setActiveWindow(d.get());
        return d;
    }

    RecordingDialogs dialoge;
};

} // namespace

TEST_F(ErtragsfensterTest, ClosingWarnsOnceAboutTheCurrentBuilding)
{
    oeffnen();
    gebaeudeMitMiete(QStringLiteral("Haus"), std::nullopt);
    TForm_Ertraege d(dm->Dienste());
    d.show();
    d.Button_OK->click();
    ASSERT_EQ(dialoge.texts().size(), 1);
    EXPECT_EQ(dialoge.texts().at(0),
              QStringLiteral("Es wurden für das aktive Gebäude noch keine \r\nBewirtschaftungskosten eingegeben."));
    EXPECT_TRUE(d.isVisible());
    // the second click closes although the costs are still missing
    d.Button_OK->click();
    EXPECT_EQ(dialoge.texts().size(), 1);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(ErtragsfensterTest, ClosingWarnsAboutAnotherBuildingAndStaysOnTheCurrentOne)
{
    oeffnen();
    gebaeudeMitMiete(QStringLiteral("ohne"), std::nullopt);
    gebaeudeMitMiete(QStringLiteral("mit"), 2000.0);
    const int aktuell = F(g(), "ID").asInteger();
    TForm_Ertraege d(dm->Dienste());
    d.show();
    d.Button_OK->click();
    ASSERT_EQ(dialoge.texts().size(), 1);
    EXPECT_TRUE(dialoge.texts().at(0).startsWith(QStringLiteral("Es wurden (für mindestens eins der Gebäude)")));
    EXPECT_EQ(F(g(), "ID").asInteger(), aktuell);
    EXPECT_TRUE(d.isVisible());
    d.Button_OK->click();
    EXPECT_FALSE(d.isVisible());
}

TEST_F(ErtragsfensterTest, AdministrationCostsArePostedNotCommitted)
{
    oeffnen();
    gebaeudeMitMiete(QStringLiteral("Haus"), 1000.0);
    data::Query &bwk = gebaeude->IBQuery_BWK();
    ASSERT_TRUE(bwk.isActive());
    const int id = F(bwk, "ID").asInteger();
    {
        TFormBWKVerwaltungskosten d;
        d.show();
        F(bwk, "VERW_WOHNUNG_ANZ").setAsFloat(2);
        F(bwk, "VERW_WOHNUNG_PAUSCH").setAsFloat(312.5);
        gebaeude->Berechne_Verwaltungskosten();
        d.Button_OK->click();
    }
    EXPECT_FALSE(bwk.isEditing());
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("SELECT KOSTEN_VERW FROM BWK WHERE ID=:ID"), id).toDouble(), 625.0);
    // another transaction does not see it: the contract's transaction stays open
    std::unique_ptr<fb::Transaction> t = dm->Create_IBTransaction();
    std::unique_ptr<fb::Statement> s = std::make_unique<fb::Statement>(dm->IBDatabase_Quendra, t.get());
    s->setSql(QStringLiteral("SELECT COUNT(*) FROM BWK WHERE ID=:ID"));
    s->param(QStringLiteral("ID")).setValue(id);
    s->execute();
    EXPECT_EQ(s->value(0).toInt(), 0);
    s->close();
    t->rollback();
}

TEST_F(ErtragsfensterTest, WithoutAShopModuleThePageSaysSo)
{
    oeffnen();
    gebaeudeMitMiete(QStringLiteral("Haus"), 1000.0);
    TForm_Ertraege d(dm->Dienste());
    d.show();
    EXPECT_FALSE(d.BitBtnDatenkiosk->isEnabled());
    EXPECT_EQ(d.Datenkiosk_Hinweis, buildings::Kein_Modul_Hinweis());
    EXPECT_TRUE(d.Datenkiosk_Hinweis.contains(QStringLiteral("kein Datenkiosk-Modul")));
    d.close();
}

TEST_F(ErtragsfensterTest, ComparisonRentFromTheShop)
{
    oeffnen();
    gebaeudeMitMiete(QStringLiteral("Haus"), 1000.0);
    setze(g(), {{"BAUJAHR", 1975}});
    buildings::Vergleichsmietenanfrage gefragt;
    buildings::Vergleichsmiete_Verfuegbar() = [] { return true; };
    buildings::Vergleichsmiete_Dienst() = [&gefragt](const buildings::Vergleichsmietenanfrage &a,
                                                     buildings::Vergleichsmietenantwort &r) {
        gefragt = a;
        r.Hinweis = QStringLiteral("Abruf erfolgreich");
        r.Miete = QStringLiteral("7,85");
        r.Ausstattung = QStringLiteral("Mittel");
        r.Baujahr = QStringLiteral("1975");
        r.Bodenwert = QStringLiteral("210.5");
        return buildings::Abrufstatus::Erfolg;
    };
    TForm_Ertraege d(dm->Dienste());
    d.show();
    // "No" to saving ends the request
    dialoge.answers << ModalResult::No;
    d.Vergleichsmiete_Abrufen();
    EXPECT_EQ(gefragt.Gebaeude_ID, 0);
    dialoge.answers << ModalResult::Yes;
    d.Vergleichsmiete_Abrufen();
    EXPECT_EQ(gefragt.Gebaeude_ID, F(g(), "ID").asInteger());
    EXPECT_EQ(gefragt.Vertrag_ID, dm->Offene_Vertrags_ID());
    EXPECT_EQ(gefragt.Baujahr, 1975);
    EXPECT_DOUBLE_EQ(F(g(), "DKS_VERGLEICHSMIETE").asFloat(), 7.85);
    EXPECT_EQ(d.Datenkiosk_Hinweis, QStringLiteral("Abruf erfolgreich"));
    EXPECT_TRUE(d.BitBtnDatenkiosk->isEnabled());
    EXPECT_FALSE(d.Abruf_Laeuft);
    // the sign beside the rent is a picture, not a character fonts may lack
    EXPECT_FALSE(d.ImageDatenkiosk->pixmap().isNull());
    // the notice names what the shop assumed
    QString hinweis;
    dm->Get_Datenkiosk_Hinweis(gefragt.Vertrag_ID, gefragt.Gebaeude_ID, hinweis);
    EXPECT_TRUE(hinweis.contains(QStringLiteral("(Ausstattung: mittel; Baujahr: 1975; abgabenfreier Bodenwert: 210,5")))
        << hinweis.toStdString();
    // "0" leaves the comparison rent as it was
    buildings::Vergleichsmiete_Dienst() = [](const buildings::Vergleichsmietenanfrage &,
                                             buildings::Vergleichsmietenantwort &r) {
        r.Miete = QStringLiteral("0");
        return buildings::Abrufstatus::Erfolg;
    };
    dialoge.answers << ModalResult::Yes;
    d.Vergleichsmiete_Abrufen();
    EXPECT_DOUBLE_EQ(F(g(), "DKS_VERGLEICHSMIETE").asFloat(), 7.85);
    d.close();
}

TEST_F(ErtragsfensterTest, OperatingCostDialogSumsTheComponents)
{
    oeffnen();
    gebaeudeMitMiete(QStringLiteral("Haus"), 1000.0);
    data::Query &bwk = gebaeude->IBQuery_BWK();
    setze(bwk, {{"BWK_MODELL", 1},
                {"ART_BERECHNUNG", 0},
                {"ART_FORM", 0},
                {"ART_ANSATZ", 0},
                {"FLAG_SCHOENHEIT", 1},
                {"KOSTEN_VERW", 300.004},
                {"KOSTEN_INST", 1200.0},
                {"SCHOENHEIT", 500.0}});
    TForm_BWK d(dm->Dienste());
    d.show();
    EXPECT_TRUE(d.Seite_Prozent->isVisible());
    d.Radio_Form[1]->click();
    EXPECT_EQ(F(bwk, "ART_FORM").asInteger(), 1);
    EXPECT_TRUE(d.Seite_Komponenten->isVisible());
    // redecoration lies in maintenance: 300 + 1 200
    EXPECT_DOUBLE_EQ(F(g(), "BWK_WERT").asFloat(), 1500.0);
    EXPECT_DOUBLE_EQ(F(g(), "BWK_PROZ").asFloat(), 12.5);
    d.CheckBox_Schoenheit->click();
    EXPECT_EQ(F(bwk, "FLAG_SCHOENHEIT").asInteger(), 0);
    EXPECT_DOUBLE_EQ(F(g(), "BWK_WERT").asFloat(), 2000.0);
    d.Button_OK->click();
    EXPECT_FALSE(bwk.isEditing());
    EXPECT_FALSE(g().isEditing());
}

// Opening the operating-cost dialog and pressing "Abbrechen" changes no
// stored value under any preset DBWart sets ("Vorgabewerte Bewertungsansätze
// einzelnen BWK-Anteile": the default model and, per model, "Ansatz der BWK",
// "Berechnung der BWK" and "Berechnungsansatz der BWK"): not the building's
// costs captured as a total (3.032,40 € beside 20 % of a gross income of
// 12.000 €, as older data hold them), not a record whose components were
// never captured, not a building without costs and choices. "OK"
// without an input keeps every captured amount; a default fills only the
// choices that were never captured.
TEST_F(ErtragsfensterTest, CostDialogUnderEveryPresetKeepsWhatWasCaptured)
{
    oeffnen();
    struct Fall {
        const char *name;
        int id = 0;
        bool mitKosten;
        QVariant form; // ART_FORM of the record
    };
    Fall faelle[] = {{"Summe ohne Wahl", 0, true, QVariant()},
                     {"Komponenten gewählt, nie erfasst", 0, true, QVariant(1)},
                     {"ohne Kosten und ohne Wahl", 0, false, QVariant()}};
    for (Fall &f : faelle) {
        gebaeudeMitMiete(QString::fromLatin1(f.name), f.mitKosten ? std::optional<double>(3032.40) : std::nullopt);
        f.id = F(g(), "ID").asInteger();
        data::Query &bwk = gebaeude->IBQuery_BWK();
        if (f.mitKosten)
            setze(g(), {{"BWK_PROZ", 20.0}});
        ASSERT_TRUE(bwk.isActive() && !bwk.isEmpty());
        setze(bwk, {{"BWK_MODELL", QVariant()},
                    {"ART_BERECHNUNG", QVariant()},
                    {"ART_FORM", f.form},
                    {"ART_ANSATZ", QVariant()}});
    }
    // the building's row and its records as the edit transaction holds them
    const auto stand = [this](int id) {
        QList<QVariantList> zeilen;
        for (const QString &sql :
             {QStringLiteral("SELECT * FROM GEBAEUDE WHERE ID = :ID"),
              QStringLiteral("SELECT * FROM BWK WHERE ID = (SELECT ID_BWK FROM GEBAEUDE WHERE ID = :ID)")}) {
            std::unique_ptr<fb::Statement> s = dm->Create_IBSQL();
            s->setSql(sql);
            s->param(QStringLiteral("ID")).setValue(id);
            for (s->execute(); !s->eof(); s->next()) {
                QVariantList z;
                for (int i = 0; i < s->columnCount(); ++i)
                    z << s->value(i);
                zeilen << z;
            }
            s->close();
        }
        return zeilen;
    };
    const auto kosten = [this](int id) {
        return QVariantList {wert(QStringLiteral("SELECT BWK_WERT FROM GEBAEUDE WHERE ID = :ID"), id),
                             wert(QStringLiteral("SELECT BWK_PROZ FROM GEBAEUDE WHERE ID = :ID"), id),
                             wert(QStringLiteral("SELECT BWK_WERT_QM FROM GEBAEUDE WHERE ID = :ID"), id)};
    };
    std::unique_ptr<TDBEinstellungen> einstellungen = dm->Dienste().Datenbank.DB_Einstellungen();
    int vorgaben = 0;
    for (int modell = 0; modell < 3; ++modell)
        for (int ansatz = 0; ansatz < 3; ++ansatz)
            for (int berechnung = 0; berechnung < 2; ++berechnung)
                for (int berechnungsansatz = 0; berechnungsansatz < 3; ++berechnungsansatz) {
                    einstellungen->WriteInteger(QStringLiteral("BWK_MODELl"), QStringLiteral("BEWIRTSCHAFTUNG"),
                                                modell);
                    for (int n = 0; n < 3; ++n) {
                        const QString nr = QString::number(n);
                        einstellungen->WriteInteger(QStringLiteral("BWK_ANTEILE"), QStringLiteral("ANSATZ") + nr,
                                                    ansatz);
                        einstellungen->WriteInteger(QStringLiteral("BWK_ANTEILE"), QStringLiteral("BERECHNUNG") + nr,
                                                    berechnung);
                        einstellungen->WriteInteger(QStringLiteral("BWK_ANTEILE"),
                                                    QStringLiteral("BERECHNUNGSANSATZ") + nr, berechnungsansatz);
                    }
                    ++vorgaben;
                    for (const Fall &f : faelle) {
                        SCOPED_TRACE(QStringLiteral("%1, Modell %2, Ansatz %3, Berechnung %4, Berechnungsansatz %5")
                                         .arg(QString::fromLatin1(f.name))
                                         .arg(modell)
                                         .arg(ansatz)
                                         .arg(berechnung)
                                         .arg(berechnungsansatz)
                                         .toStdString());
                        ASSERT_TRUE(g().locate(QStringLiteral("ID"), f.id));
                        const QList<QVariantList> vorher = stand(f.id);
                        {
                            TForm_BWK d(dm->Dienste());
                            d.show();
                            QApplication::setActiveWindow(&d);
                            // the clerk's click takes the focus off the page's input first
                            d.Button_Cancel->setFocus(Qt::MouseFocusReason);
                            d.Button_Cancel->click();
                            EXPECT_FALSE(d.isVisible());
                        }
                        EXPECT_EQ(stand(f.id), vorher);
                        // "OK" without an input: the captured amounts stay
                        const QVariantList betraege = kosten(f.id);
                        {
                            TForm_BWK d(dm->Dienste());
                            d.show();
                            d.Button_OK->click();
                        }
                        EXPECT_EQ(kosten(f.id), betraege);
                        // back to the case's own choices for the next preset
                        setze(gebaeude->IBQuery_BWK(), {{"BWK_MODELL", QVariant()},
                                                        {"ART_BERECHNUNG", QVariant()},
                                                        {"ART_FORM", f.form},
                                                        {"ART_ANSATZ", QVariant()}});
                    }
                }
    EXPECT_EQ(vorgaben, 54);
    // saved and read back: the captured costs and the capitalisation stand
    for (const Fall &f : faelle)
        if (f.mitKosten) {
            EXPECT_DOUBLE_EQ(wert(QStringLiteral("SELECT BWK_WERT FROM GEBAEUDE WHERE ID = :ID"), f.id).toDouble(),
                             3032.40);
            EXPECT_DOUBLE_EQ(wert(QStringLiteral("SELECT BWK_PROZ FROM GEBAEUDE WHERE ID = :ID"), f.id).toDouble(),
                             20.0);
        }
}

TEST_F(ErtragsfensterTest, ItemisedRunningCostsSumIntoTheComponent)
{
    oeffnen();
    gebaeudeMitMiete(QStringLiteral("Haus"), 1000.0);
    data::Query &bwk = gebaeude->IBQuery_BWK();
    setze(bwk, {{"KOSTEN_BETRIEB_ART", 3}});
    {
        TForm_BWK_Form_Einzel d(dm->Dienste(), 4);
        d.show();
        EXPECT_EQ(d.windowTitle(), QStringLiteral("BWK - Betriebskosten"));
        EXPECT_EQ(d.ComboBox1->count(), 4);
        EXPECT_EQ(d.Seiten->currentIndex(), 3);
        data::Query &b = gebaeude->IBQuery_Betriebskosten();
        ASSERT_EQ(b.recordCount(), 1); // a row was appended for the record
        F(b, "WERT2").setAsFloat(1200.25);
        F(b, "WERT14").setAsFloat(600.5);
        d.Zeile_Verlassen(14);
        EXPECT_DOUBLE_EQ(F(bwk, "KOSTEN_BETRIEB").asFloat(), 1800.75);
        // a component number outside 0 .. 4 is refused
        d.Anteil = 5;
        EXPECT_THROW(d.Get_Betrag(), std::exception);
        d.Anteil = 4;
        d.Button_OK->click();
    }
    EXPECT_FALSE(gebaeude->IBQuery_Betriebskosten().isActive());
    EXPECT_DOUBLE_EQ(
        wert(QStringLiteral("SELECT SUM(WERT2 + WERT14) FROM BETRIEBSKOSTEN WHERE ID_BWK=:ID"), F(bwk, "ID").value())
            .toDouble(),
        1800.75);
    EXPECT_DOUBLE_EQ(F(bwk, "KOSTEN_BETRIEB").asFloat(), 1800.75);
}

TEST_F(ErtragsfensterTest, UnitsMovedBetweenBuildingsAndTheirTotals)
{
    oeffnen();
    gebaeudeMitMiete(QStringLiteral("A"), 1000.0);
    const int a = F(g(), "ID").asInteger();
    neuesGebaeude({{"BEZEICHNUNG", QStringLiteral("B")}});
    {
        TForm_Mieteinheit_Gebaeude d(dm->Dienste());
        d.show();
        data::Query &b = gebaeude->IBQuery_Geb_BT();
        ASSERT_TRUE(b.locate(QStringLiteral("ID"), a));
        gebaeude->Aktualisiere_Mieteinheiten_Zuordnung();
        EXPECT_TRUE(d.Button6->isVisibleTo(&d));
        EXPECT_FALSE(d.Button3->isVisibleTo(&d));
        d.Alle_Entfernen();
        EXPECT_TRUE(gebaeude->IBQueryAllMeh().recordCount() == 1);
        EXPECT_TRUE(d.Button3->isVisibleTo(&d));
        // closing with an unassigned unit says so and closes
        d.Button_OK->click();
        EXPECT_FALSE(d.isVisible());
    }
    EXPECT_EQ(dialoge.texts(),
              QStringList {QStringLiteral("Sie haben nicht alle Mieteinheiten einem Gebäude zugeordnet.")});
    ASSERT_TRUE(g().locate(QStringLiteral("ID"), a));
    // the building that lost its units lost its rents
    EXPECT_TRUE(F(g(), "MIETE_ORT_JAHR").isNull());
}

TEST_F(ErtragsfensterTest, PerSquareMetreRentsFromTheMonthlyRents)
{
    oeffnen();
    neuesGebaeude();
    data::Query &m = gebaeude->IBQuery_Mieteinheiten();
    m.append();
    F(m, "MIETE_ORT_GES").setAsFloat(800.0);
    F(m, "MIETE_TAT_GES").setAsFloat(700.0);
    Post_DataSet(m);
    TForm_Mieteinheit d(dm->Dienste());
    d.show();
    d.Berechne_QM_Miete(); // no area: nothing
    EXPECT_TRUE(F(m, "MIETE_ORT_QM").isNull());
    F(m, "FLAECHE").setAsFloat(80.0);
    d.Berechne_QM_Miete();
    EXPECT_DOUBLE_EQ(F(m, "MIETE_ORT_QM").asFloat(), 10.0);
    EXPECT_DOUBLE_EQ(F(m, "MIETE_TAT_QM").asFloat(), 8.75);
    EXPECT_DOUBLE_EQ(F(m, "MIETE_ORT_GES").asFloat(), 800.0);
    d.Radio_Gewerbe->click();
    EXPECT_EQ(F(m, "NUTZUNG_PRIVAT").asInteger(), 0);
    d.Button_OK->click();
    EXPECT_FALSE(m.isEditing());
    EXPECT_DOUBLE_EQ(F(g(), "MIETE_ORT_JAHR_G").asFloat(), 9600.0);
    EXPECT_DOUBLE_EQ(F(g(), "MIETE_ORT_JAHR_P").asFloat(), 0.0);
}

// The sums under the unit grid follow each edit in the grid, typed over the
// cell's value as in a spreadsheet.
TEST_F(ErtragsfensterTest, SumsUnderTheUnitGridFollowEachEdit)
{
    const std::unique_ptr<TForm_Ertraege> fenster = mitEinerEinheit();
    TForm_Ertraege &d = *fenster;
    const int spalte = d.DBGrid2->dataModel()->columnOf(QStringLiteral("MIETE_ORT_GES"));
    ASSERT_GE(spalte, 0);
    const auto eingeben = [&](const QString &text) {
        d.DBGrid2->setFocus();
        d.DBGrid2->setCurrentIndex(d.DBGrid2->dataModel()->index(0, spalte));
        QTest::keyClicks(d.DBGrid2, text.left(1));
        QWidget *editor = QApplication::focusWidget();
        ASSERT_NE(editor, d.DBGrid2);
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    };
    for (const auto &[text, monat] : {std::pair {QStringLiteral("1200"), 1200.0}, {QStringLiteral("1500"), 1500.0}}) {
        eingeben(text);
        EXPECT_DOUBLE_EQ(F(gebaeude->IBQuery_Mieteinheiten(), "MIETE_ORT_GES").asFloat(), monat);
        EXPECT_DOUBLE_EQ(F(g(), "MIETE_ORT_MONAT").asFloat(), monat);
        auto *summe = d.findChild<TQZ_DBEdit *>(QStringLiteral("DBEdit_MIETE_ORT_MONAT"));
        ASSERT_NE(summe, nullptr);
        EXPECT_EQ(summe->text(), F(g(), "MIETE_ORT_MONAT").displayText());
    }
    EXPECT_EQ(dialoge.texts().join(QLatin1Char('|')).toStdString(), "");
}

// A clerk adds a unit and types its area, Tab and its rent per m²: each value lands in
// its own column (the area is posted on Tab, the rent cell is edited next),
// and the monthly rent follows.
TEST_F(ErtragsfensterTest, TabMovesOnToTheNextColumnAfterTheAreaIsPosted)
{
    const std::unique_ptr<TForm_Ertraege> fenster = mitEinerEinheit();
    TForm_Ertraege &d = *fenster;
    const int flaeche = d.DBGrid2->dataModel()->columnOf(QStringLiteral("FLAECHE"));
    const int miete = d.DBGrid2->dataModel()->columnOf(QStringLiteral("MIETE_ORT_QM"));
    ASSERT_GE(flaeche, 0);
    ASSERT_EQ(miete, flaeche + 1);
    // a new unit: "+" of the navigator, then a click into its area cell
    data::Query &m = gebaeude->IBQuery_Mieteinheiten();
    auto *navigator = d.findChild<QWidget *>(QStringLiteral("DBNavigator2"));
    ASSERT_NE(navigator, nullptr);
    auto *plus = navigator->findChild<QAbstractButton *>(QStringLiteral("nbInsert"));
    ASSERT_NE(plus, nullptr);
    QTest::mouseClick(plus, Qt::LeftButton);
    QApplication::processEvents();
    // "+" inserts the unit at the current row
    ASSERT_EQ(d.DBGrid2->dataModel()->rowCount(), 2);
    const int zeile = m.currentRow();
    ASSERT_TRUE(F(m, "ID").isNull() || F(m, "ID").asInteger() != 1);
    d.DBGrid2->scrollTo(d.DBGrid2->dataModel()->index(zeile, flaeche));
    QTest::mouseClick(d.DBGrid2->viewport(), Qt::LeftButton, {},
                      d.DBGrid2->visualRect(d.DBGrid2->dataModel()->index(zeile, flaeche)).center());
    QApplication::processEvents();
    ASSERT_EQ(d.DBGrid2->currentIndex(), d.DBGrid2->dataModel()->index(zeile, flaeche));
    QTest::keyClicks(d.DBGrid2, QStringLiteral("6"));
    QWidget *editor = QApplication::focusWidget();
    ASSERT_NE(editor, d.DBGrid2);
    QTest::keyClicks(editor, QStringLiteral("0"));
    QTest::keyClick(editor, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(d.DBGrid2->currentIndex().column(), miete);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7,20"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(m.currentRow(), zeile);
    EXPECT_DOUBLE_EQ(F(m, "FLAECHE").asFloat(), 60.0);
    EXPECT_DOUBLE_EQ(F(m, "MIETE_ORT_QM").asFloat(), 7.2);
    EXPECT_DOUBLE_EQ(F(m, "MIETE_ORT_GES").asFloat(), 432.0);
    EXPECT_EQ(dialoge.texts().join(QLatin1Char('|')).toStdString(), "");
}

TEST_F(ErtragsfensterTest, ViewModeShowsTheCommercialShareFormatted)
{
    window.benutzer = 1;
    oeffnen();
    gebaeudeMitMiete(QStringLiteral("A"), std::nullopt);
    setze(g(), {{"GEW_ANTEIL_RE", 26.4}});
    lesendNeuOeffnen();
    ASSERT_TRUE(dm->Get_Read_Only());
    TForm_Ertraege d(dm->Dienste());
    d.show();
    QApplication::setActiveWindow(&d);
    QApplication::processEvents();
    // whole percent, as on entry
    TQZ_DBEdit *anteil = d.findChild<TQZ_DBEdit *>(QStringLiteral("DBEdit_GEW_ANTEIL_RE"));
    EXPECT_EQ(anteil->text(), QStringLiteral("26"));
    EXPECT_EQ(d.findChild<TQZ_DBEdit *>(QStringLiteral("DBEdit_MIETE_ORT_MONAT"))->text(), QStringLiteral("1.000,00"));
    // with QZ_LAYOUT_BILDER the viewed window's picture (scripts/screenshot.sh)
    if (const QString ordner = qEnvironmentVariable("QZ_LAYOUT_BILDER"); !ordner.isEmpty()) {
        d.resize(1000, 600);
        QApplication::processEvents();
        if (auto *flaeche = d.findChild<QScrollArea *>())
            flaeche->ensureWidgetVisible(anteil);
        d.grab().save(ordner + QStringLiteral("/TForm_Ertraege_betrachtet.png"));
    }
    EXPECT_TRUE(dialoge.messages.isEmpty());
}
