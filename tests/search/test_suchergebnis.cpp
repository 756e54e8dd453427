// The result list window: paging through the hits in the selection grid,
// the grid following the hit list, and the stored column layout.

#include "core/db_utils.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/vertragsnavigation.h"
#include "platform/data/clientdataset.h"
#include "platform/data/query.h"
#include "platform/data/sqlconnection.h"
#include "platform/data/ui/dbtableview.h"
#include "search/engine/trefferliste.h"
#include "search/fields/tselektion_hilfsklasse.h"
#include "search/ui/selektionsanbindung.h"
#include "search/ui/selektionsraster.h"
#include "search/ui/suchergebnis_navigation.h"
#include "search/ui/tform_suchergebnis.h"
#include "statistics/tgridline.h"
#include "statistics/tstatistikmodulberechnungbaumklasse.h"
#include "tests/search/suchquelle.h"
#include "tests/support/vertragsdatenbank.h"

#include <QLabel>
#include <QLineEdit>
#include <QStackedLayout>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace qz;

namespace {

class SuchergebnisTest : public test::VertragsDatenbankTest
{
protected:
    void SetUp() override
    {
        exec(QStringLiteral("INSERT INTO N_FELDAUSWAHL_TABELLEN (ID, TABELLE, TABELLE_AS, TABLE_PREFIX, "
                            "JOIN_ANWEISUNG, ORDER_ANWEISUNG, EIGENE_ID, PFLICHTTABELLE) VALUES (1, 'VERTRAGSDATEN', "
                            "'VERTRAGSDATEN', 'VD_', 'vertragsdaten', 'vertragsdaten.reg_nr', 1, 1)"));
        exec(QStringLiteral("INSERT INTO N_FELDAUSWAHL_FELD (ID, BEZEICHNUNG, ART, FELDNAME, "
                            "ID_N_FELDAUSWAHL_TABELLEN, AKTIV) VALUES (10, 'Urkunde', 4, 'URKUNDENNR', 1, 1)"));
        exec(QStringLiteral("INSERT INTO PROFILE (ID, ART, BEZEICHNUNG, QZ_STANDARD) VALUES (1, 4, 'Std', 1)"));
        exec(QStringLiteral("INSERT INTO FELDAUSWAHL_SPALTEN (ID, ID_PROFILE, CALCULATED, ID_N_FELDAUSWAHL_FELD, "
                            "SPALTENKUERZEL) VALUES (1, 1, 0, 10, 'UR')"));
        exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 250) DO BEGIN "
                            "INSERT INTO VERTRAGSDATEN (ID, REG_NR_STR, REG_NR, REG_JAHR, VIEW_TEILMARKT, KAUFPREIS, "
                            "URKUNDENNR) VALUES (:I, :I, :I, 2020, 1, 10 * :I, 'U' || :I); I = I + 1; END END"));
        dm = arbeitsplatz();
        dm->Session_ID = dm->Get_Session_ID();
        window.settings.SetSelektion_PagingAktiviert(true);
        window.settings.SetSelektion_PagingVertragAnzahl(100);
        window.settings.SetSelektion_Art(false);
    }

    // A search as the engine runs it: its list opened with the statement,
    // the request that ran handed back with the list.
    search::Suchanfrage suchen(const QString &bedingung = QString())
    {
        search::Suchanfrage a;
        a.Anweisung = QStringList {QStringLiteral("SELECT ") + qz::search::Trefferliste::Suche_Felder(),
                                   QStringLiteral("FROM VERTRAGSDATEN LEFT JOIN N_GUTACHTERAUSSCHUSSKENNUNG ON "
                                                  "N_GUTACHTERAUSSCHUSSKENNUNG.ID = "
                                                  "VERTRAGSDATEN.GUTACHTERAUSSCHUSSKENNUNG")
                                       + bedingung,
                                   QStringLiteral("ORDER BY VERTRAGSDATEN.REG_JAHR, VERTRAGSDATEN.REG_NR")};
        if (!liste)
            liste = std::make_shared<search::Trefferliste>(*dm->SQLConnectionQuendra, *dm->IBTransaction_Liste,
                                                           dm->Auswahllisten(), *dm);
        liste->Oeffnen(a.Anweisung);
        a.Treffer = liste;
        return a;
    }

    // A shown result window over the search's hits, on its first page.
    std::unique_ptr<TForm_Suchergebnis> ergebnisfenster()
    {
        auto f = std::make_unique<TForm_Suchergebnis>(dm.get());
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->show();
        f->Ergebnis_Uebernehmen(suchen());
        return f;
    }

    static QWidget *gezeigtesRaster(const TForm_Suchergebnis &f)
    {
        auto *stapel = qobject_cast<QStackedLayout *>(f.DBGrid1->parentWidget()->layout());
        return stapel ? stapel->currentWidget() : nullptr;
    }

    std::unique_ptr<TDM_Datenbanken> dm;
    test::Suchquelle suchquelle {[this] { return dm.get(); }};
    std::shared_ptr<search::Trefferliste> liste;
};

} // namespace

TEST_F(SuchergebnisTest, PagesThroughTheHitsAndKeepsTheHitListOnTheContract)
{
    auto *f = new TForm_Suchergebnis(dm.get());
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->show();
    f->Ergebnis_Uebernehmen(suchen());
    EXPECT_EQ(f->Label_Count->text(), "250");
    EXPECT_EQ(f->lblPage->text(), "/ 3");
    EXPECT_TRUE(f->pnlPage->isVisibleTo(f));
    ASSERT_NE(f->VirtualStringTree1->Modell(), nullptr);
    EXPECT_EQ(f->VirtualStringTree1->Modell()->rowCount(), 100);
    EXPECT_FALSE(f->btnFirstPage->isEnabled());
    f->btnLastPage->click();
    EXPECT_EQ(f->edtPage->text(), "3");
    EXPECT_FALSE(f->btnNextPage->isEnabled());
    EXPECT_FALSE(f->btnLastPage->isEnabled());
    EXPECT_TRUE(f->btnPriorPage->isEnabled());
    EXPECT_EQ(f->VirtualStringTree1->Modell()->rowCount(), 50);
    // the hit list follows the grid's current contract
    f->VirtualStringTree1->Gehe_Zu(4);
    EXPECT_EQ(f->VirtualStringTree1->Aktuelle_Zeile()->VertragsID, 205);
    EXPECT_EQ(liste->Liste().fieldByName(QStringLiteral("ID")).asInteger(), 205);
    // typing a page beyond the last shows the last
    f->edtPage->setText(QStringLiteral("7"));
    f->Seitenfeld_Taste_Losgelassen();
    EXPECT_EQ(f->edtPage->text(), "3");
    f->edtPage->setText(QString());
    f->Seitenfeld_Verlassen();
    EXPECT_EQ(f->edtPage->text(), "1");
    delete f;
    liste->Schliessen();
}

// The window takes what it shows from the request it is handed: its caption
// from the criteria window's, its grid from the statement that ran.
TEST_F(SuchergebnisTest, ShowsTheRequestItIsHanded)
{
    auto *f = new TForm_Suchergebnis(dm.get());
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->show();
    EXPECT_FALSE(f->Anfrage().Hat_Anweisung());
    search::Suchanfrage a = suchen(QStringLiteral(" WHERE VERTRAGSDATEN.ID IN (7, 8, 9)"));
    a.Art = search::Sucharten::Freie_Selektion;
    a.Beschriftung = QStringLiteral("freie Selektion  Objektart: Wohnungseigentum");
    f->Ergebnis_Uebernehmen(a);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Suchergebnis  Objektart: Wohnungseigentum"));
    EXPECT_EQ(f->Label_Count->text(), "3");
    ASSERT_NE(f->VirtualStringTree1->Modell(), nullptr);
    EXPECT_EQ(f->VirtualStringTree1->Modell()->rowCount(), 3);
    EXPECT_EQ(f->Suche_SQL(), a.Anweisung);
    // another request replaces it; a kind that is no free selection keeps
    // the caption
    liste->Schliessen();
    search::Suchanfrage b = suchen(QStringLiteral(" WHERE VERTRAGSDATEN.ID = 5"));
    b.Art = search::Sucharten::Vertrags_IDs;
    f->Ergebnis_Uebernehmen(b);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Suchergebnis  Objektart: Wohnungseigentum"));
    EXPECT_EQ(f->Label_Count->text(), "1");
    EXPECT_EQ(f->VirtualStringTree1->Modell()->rowCount(), 1);
    EXPECT_EQ(f->Anfrage().Anweisung, b.Anweisung);
    delete f;
    liste->Schliessen();
}

TEST_F(SuchergebnisTest, ColumnLayoutOfTheHitGridIsStored)
{
    suchen();
    {
        auto *f = new TForm_Suchergebnis(dm.get());
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->show();
        EXPECT_EQ(f->DBGrid1->fieldNameAt(0), "REG_NR_STR");
        f->DBGrid1->setWidthAt(0, 123);
        f->DBGrid1->moveColumn(3, 0);
        f->close();
        delete f;
    }
    auto *g = new TForm_Suchergebnis(dm.get());
    g->setAttribute(Qt::WA_DeleteOnClose, false);
    g->show();
    EXPECT_EQ(g->DBGrid1->fieldNameAt(0), "STR_TEILMARKT");
    EXPECT_EQ(g->DBGrid1->widthAt(1), 123);
    // the committee column shows only with the central setting
    for (int i = 0; i < g->DBGrid1->gridColumnCount(); ++i)
        if (g->DBGrid1->fieldNameAt(i) == "LU_GUTACHTERAUSSCHUSSKENNUNG") {
            EXPECT_FALSE(g->DBGrid1->isVisibleAt(i));
        }
    delete g;
    liste->Schliessen();
}

TEST_F(SuchergebnisTest, NeighbourContractsAcrossAPageEdgeLoadTheNeighbourPage)
{
    auto *f = new TForm_Suchergebnis(dm.get());
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->show();
    f->Ergebnis_Uebernehmen(suchen());
    search::Suchergebnis_Navigation_Anbinden();
    navigation::Trefferliste *liste = navigation::Trefferliste_Holen()();
    ASSERT_NE(liste, nullptr);
    const navigation::Blaetterart art {true, 100, false};
    // the last row of the first page leads to the first row of the second
    f->VirtualStringTree1->Gehe_Zu(99);
    EXPECT_EQ(navigation::Naechste_Vertrag_ID(liste, art), 101);
    EXPECT_EQ(f->edtPage->text(), "2");
    liste->Vertrag_Fokussieren(101);
    EXPECT_EQ(f->VirtualStringTree1->Aktuelle_Zeile()->VertragsID, 101);
    EXPECT_EQ(this->liste->Liste().fieldByName(QStringLiteral("ID")).asInteger(), 101);
    // and back from its first row to the last row of the first page
    EXPECT_EQ(navigation::Vorige_Vertrag_ID(liste, art), 100);
    EXPECT_EQ(f->edtPage->text(), "1");
    // within a page no page is loaded; after the last row of the last page there is none
    f->VirtualStringTree1->Gehe_Zu(10);
    EXPECT_EQ(navigation::Naechste_Vertrag_ID(liste, art), 12);
    EXPECT_EQ(f->edtPage->text(), "1");
    f->btnLastPage->click();
    f->VirtualStringTree1->Gehe_Zu(49);
    EXPECT_EQ(navigation::Naechste_Vertrag_ID(liste, art), -1);
    EXPECT_EQ(f->edtPage->text(), "3");
    delete f;
    EXPECT_EQ(navigation::Trefferliste_Holen()(), nullptr);
    navigation::Trefferliste_Holen() = nullptr;
    this->liste->Schliessen();
}

// A contract saved while the result list shows it: the hit list and the
// grid show what was saved, and the contract stays the current row.
TEST_F(SuchergebnisTest, ASavedContractShowsAsSavedInTheOpenList)
{
    const auto f = ergebnisfenster();
    search::Suchergebnis_Navigation_Anbinden();
    f->VirtualStringTree1->Gehe_Zu(4);
    ASSERT_EQ(f->VirtualStringTree1->Aktuelle_Zeile()->VertragsID, 5);
    ASSERT_TRUE(dm->Open_Vertragsdaten(5, false));
    data::Query &v = *dm->IBQuery_Vertragsdaten;
    Edit_DataSet(v);
    v.fieldByName(QStringLiteral("KAUFPREIS")).setAsFloat(412345.67);
    v.fieldByName(QStringLiteral("URKUNDENNR")).setAsString(QStringLiteral("U5 neu"));
    dm->Commit_Vertrag();
    dm->Close_Vertragsdaten();

    data::ClientDataSet &treffer = liste->Liste();
    EXPECT_EQ(treffer.fieldByName(QStringLiteral("ID")).asInteger(), 5);
    EXPECT_DOUBLE_EQ(treffer.fieldByName(QStringLiteral("KAUFPREIS")).asFloat(), 412345.67);
    EXPECT_EQ(f->Label_Count->text(), "250");
    ASSERT_NE(f->VirtualStringTree1->Aktuelle_Zeile(), nullptr);
    EXPECT_EQ(f->VirtualStringTree1->Aktuelle_Zeile()->VertragsID, 5);
    TStatistikmodulBerechnungBaumklasse *m = f->VirtualStringTree1->Modell();
    ASSERT_NE(m, nullptr);
    const int zeile = m->Zeile_von_Vertrag(5);
    QStringList texte;
    for (int s = 0; s < m->columnCount(); ++s)
        texte << m->data(m->index(zeile, s)).toString();
    EXPECT_TRUE(texte.contains(QStringLiteral("U5 neu"))) << texte.join('|').toStdString();
    navigation::Trefferliste_Holen() = nullptr;
    liste->Schliessen();
}

// Without a field selection the hits show in the grid with the window's own
// columns, not in an empty selection grid.
TEST_F(SuchergebnisTest, WithoutAFieldSelectionTheHitsShowInTheListGrid)
{
    exec(QStringLiteral("DELETE FROM FELDAUSWAHL_SPALTEN"));
    exec(QStringLiteral("DELETE FROM PROFILE"));
    const auto f = ergebnisfenster();
    EXPECT_EQ(f->Label_Count->text(), "250");
    EXPECT_EQ(gezeigtesRaster(*f), f->DBGrid1);
    EXPECT_GT(f->DBGrid1->dataModel()->rowCount(), 0);
    const int spalte = f->DBGrid1->dataModel()->columnOf(QStringLiteral("REG_NR_STR"));
    ASSERT_GE(spalte, 0);
    EXPECT_EQ(f->DBGrid1->dataModel()->index(0, spalte).data().toString(), "1");
    // a field added in the field selection shows at once in the selection grid
    ASSERT_NE(f->Eigene_Selektion(), nullptr);
    TSelektion_Hilfsklasse &h = f->Eigene_Selektion()->Hilfsklasse();
    ASSERT_TRUE(h.Spalte_Hinzufuegen(10));
    h.Daten_Abrufen();
    EXPECT_EQ(gezeigtesRaster(*f), f->VirtualStringTree1);
}

TEST_F(SuchergebnisTest, WithAFieldSelectionTheSelectionGridIsShown)
{
    const auto f = ergebnisfenster();
    EXPECT_EQ(gezeigtesRaster(*f), f->VirtualStringTree1);
}
