// The entry editors over a real database, the free selection and the search
// result list: the heading, the profile dialogs, the bounds and the time
// series, the pages by sub-type, and the cell selection into the result list
// with the recomputation when the list closes.

#include "marketreport/entries/profilselektion.h"
#include "marketreport/entries/teintragnodedatatyp1.h"
#include "marketreport/entries/teintragnodedatatyp2.h"
#include "marketreport/entries/teintragnodedatatyp3.h"
#include "marketreport/entries/teintragnodedatatyp4.h"
#include "marketreport/store/tgmbergebnistabelle.h"
#include "marketreport/store/tindividualeinstellungen.h"
#include "marketreport/ui/tform_gmbeintragtyp1.h"
#include "marketreport/ui/tform_gmbeintragtyp2.h"
#include "marketreport/ui/tform_gmbeintragtyp3.h"
#include "marketreport/ui/tform_gmbeintragtyp4.h"

#include "core/dienste.h"
#include "search/engine/suchanweisungen.h"
#include "search/engine/tsucheauswertung.h"
#include "search/profiles/tdm_suchprofile.h"
#include "search/ui/freieselektion_lauf.h"
#include "search/ui/suchprofil_komponenten.h"
#include "search/ui/tform_suchen_freieselektion.h"
#include "tests/search/suchmodul.h"
#include "tests/support/printers.h"
#include "widgets/controls/ui/tqz_colorstringgrid.h"
#include "widgets/controls/ui/tqz_searchedit.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

using namespace qz;

namespace {

class Editoren : public test::Suchmodul
{
protected:
    Editoren()
    {
        teilmaerkte();
        admin.executeImmediate(QStringLiteral("INSERT INTO N_GUTACHTERAUSSCHUSSKENNUNG (ID, BEZ) VALUES (1, 'GAA')"));
        verbinden();
        dm->Recht_Zugang_Unbebaut = dm->Recht_Zugang_Bebaut = dm->Recht_Zugang_WTE = dm->Recht_Zugang_Erbbau = true;
        search::FreieSelektion_Registrieren();
        search::Suchkomponenten_Installieren();
        profile = std::make_unique<TDM_Suchprofile>(dm->Dienste().Datenbank);
        editordienste.Profile = profile.get();
        editordienste.Ergebnisliste = [this](QWidget *) {
            if (!TForm_Suchergebnis::Instanz) {
                auto *f = new TForm_Suchergebnis(dm.get());
                f->setAttribute(Qt::WA_DeleteOnClose, false);
                f->show();
                liste.reset(f);
            }
            return TForm_Suchergebnis::Instanz.data();
        };
        eintragsdienste =
            std::make_unique<gmb::Eintragsdienste>(gmb::Eintragsdienste {dm->Dienste().Datenbank, selektion});
    }

    ~Editoren() override
    {
        TForm_GMBEintragStatistik::Dialog_Ausfuehren() = [](QDialog &d) { return d.exec(); };
        liste.reset();
        search::FreieSelektion_Freigeben();
        TSucheAuswertung::Dialog_Entfernen(search::Suchformular::FreieSelektion);
    }

    int vertrag(int id, int art, int jahr, const char *notar, double flaeche = 1000, double preis = 100000)
    {
        admin.executeImmediate(
            QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_NR_STR, REG_JAHR, ART, "
                           "GUTACHTERAUSSCHUSSKENNUNG, NOTAR_AMTSGERICHT, GR_GESAMTFLAECHE, KAUFPREIS) "
                           "VALUES (%1, %1, '%1', %2, %3, 1, '%4', %5, %6)")
                .arg(id)
                .arg(jahr)
                .arg(art)
                .arg(QString::fromLatin1(notar))
                .arg(flaeche)
                .arg(preis));
        return id;
    }

    // The criteria dialog answers with OK after naming a notary, or cancels.
    void dialog_antwortet(const char *notar, QString *gesehen = nullptr)
    {
        TForm_GMBEintragStatistik::Dialog_Ausfuehren() = [notar, gesehen](QDialog &d) {
            auto *f = qobject_cast<TForm_Suchen_FreieSelektion *>(&d);
            if (!f)
                return 0;
            if (gesehen)
                *gesehen = f->Suchedit(QStringLiteral("SE_Notar"))->text();
            if (!notar)
                return 0;
            f->Suchedit(QStringLiteral("SE_Notar"))->setText(QString::fromLatin1(notar));
            return 1;
        };
    }

    template <class E>
    std::unique_ptr<E> eintrag(int untertyp, int anzahl = 1)
    {
        auto e = std::make_unique<E>(*eintragsdienste, QStringLiteral("Umsätze"), QStringLiteral("2.1"));
        e->Set_Untertyp(untertyp);
        e->Set_Jahr(2023);
        e->Set_Anzahl(anzahl);
        e->Aenderungen_Zuruecksetzen();
        return e;
    }

    // The contract keys the result list shows.
    QList<int> liste_zeigt()
    {
        QList<int> ids = treffer(liste->Anfrage());
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    gmb::Suchprofilselektion selektion;
    std::unique_ptr<gmb::Eintragsdienste> eintragsdienste;
    std::unique_ptr<TDM_Suchprofile> profile;
    gmb::Editordienste editordienste;
    std::unique_ptr<TForm_Suchergebnis> liste;
};

TEST(Editorraster, ColumnsAreTheirWidestTextPlusEightAndAtLeastSixty)
{
    EXPECT_EQ(TForm_GMBEintragAllgemein::Spaltenbreite(40), 60);
    EXPECT_EQ(TForm_GMBEintragAllgemein::Spaltenbreite(100), 108);
}

TEST_F(Editoren, HeadingMarksTheEntryChangedAtTheFirstKeystroke)
{
    auto e = eintrag<TEintragNodeDataTyp3>(1);
    TForm_GMBEintragTyp3 f(editordienste);
    int gemeldet = 0;
    f.OnEintragGeaendert = [&] { ++gemeldet; };
    f.Set_Eintrag(e.get());
    f.show();
    EXPECT_EQ(f.LabelStdText->text(), QStringLiteral("Standard: 2.1 Umsätze"));
    QTest::keyClick(f.EditBezeichnung, Qt::Key_X);
    EXPECT_TRUE(e->Geaendert(TEintragNodeData::TEXT_INDIVIDUELL));
    EXPECT_EQ(e->Get_Text_Individuell(), QStringLiteral("Umsätzex"));
    EXPECT_EQ(gemeldet, 1);
    // the page caption follows each keystroke
    EXPECT_EQ(f.PageControl1->tabText(0), QStringLiteral("Umsätzex"));
    QTest::keyClick(f.EditBezeichnung, Qt::Key_Y);
    EXPECT_EQ(f.PageControl1->tabText(0), QStringLiteral("Umsätzexy"));
    f.btnBezeichnungZuruecksetzenClick();
    EXPECT_EQ(f.EditBezeichnung->text(), QStringLiteral("Umsätze"));
    // sub-type 1 shows the price bound, sub-type 5 none
    EXPECT_FALSE(f.Schranken[0].edt->isHidden());
    EXPECT_FALSE(f.Label3->isHidden());
    auto d = eintrag<TEintragNodeDataTyp3>(5);
    f.Set_Eintrag(d.get());
    for (const auto &s : f.Schranken)
        EXPECT_TRUE(s.edt->isHidden());
    EXPECT_TRUE(f.Label3->isHidden());
}

TEST_F(Editoren, Typ1ProfileDialogPagesAndTheCellsList)
{
    vertrag(1, 1, 2023, "Meier");
    vertrag(2, 2, 2023, "Meier");
    vertrag(3, 1, 2023, "Schulz");
    auto e = eintrag<TEintragNodeDataTyp1>(1);
    TForm_GMBEintragTyp1 f(editordienste);
    f.Set_Eintrag(e.get());
    f.show();
    f.FormShow();
    EXPECT_TRUE(f.PageControl1->isHidden()); // no profile: no page

    // cancelled: the entry has its own profile, still no tables
    QString gesehen;
    dialog_antwortet(nullptr, &gesehen);
    f.Profil_Bearbeiten(false);
    EXPECT_FALSE(e->ID_Suchprofil_Ist_Null());
    EXPECT_FALSE(e->Hat_Tabelle_Anzahl());
    EXPECT_TRUE(f.PageControl1->isHidden());
    EXPECT_TRUE(f.btnSuchprofil1->isEnabled());

    // confirmed: stored in the entry's profile and computed
    dialog_antwortet("Meier");
    f.Profil_Bearbeiten(false);
    EXPECT_FALSE(f.PageControl1->isHidden());
    EXPECT_EQ(f.Grids[0]->Cells(1, 1), QStringLiteral("1"));
    EXPECT_EQ(f.Grids[0]->Cells(0, 1), QStringLiteral("unbebautes baureifes Land"));
    // with QZ_LAYOUT_BILDER the filled editor's picture (scripts/screenshot.sh)
    if (const QString ordner = qEnvironmentVariable("QZ_LAYOUT_BILDER"); !ordner.isEmpty()) {
        f.resize(900, 600);
        f.grab().save(ordner + QStringLiteral("/TForm_GMBEintragTyp1_gefuellt.png"));
    }
    // the dialog opens with the stored criteria the next time
    dialog_antwortet(nullptr, &gesehen);
    f.Profil_Bearbeiten(false);
    EXPECT_EQ(gesehen, QStringLiteral("Meier"));

    // captions and empty cells list nothing
    f.Grid_MouseDown(1, 0, 1);
    f.Grid_MouseDown(1, 1, 0);
    f.Grid_MouseDown(1, 2, 1); // "Flächen der Land- und Forstwirtschaft": empty
    EXPECT_EQ(TForm_Suchergebnis::Instanz.data(), nullptr);

    // a year cell lists its contracts; closing the list computes again
    f.Grid_MouseDown(1, 1, 1);
    ASSERT_NE(TForm_Suchergebnis::Instanz.data(), nullptr);
    EXPECT_EQ(liste_zeigt(), QList<int> {1});
    EXPECT_FALSE(liste->Button_Details->isEnabled());
    vertrag(4, 1, 2023, "Meier");
    liste->close();
    EXPECT_EQ(f.Grids[0]->Cells(1, 1), QStringLiteral("2"));

    // the number of years with "Zeitreihen über" unticked is only stored
    e->Tabellen_Freigeben();
    f.edtAnzahl->setValue(3);
    f.edtAnzahlExit();
    EXPECT_EQ(e->Get_Zeitraum(), 3);
    EXPECT_FALSE(e->Hat_Tabelle_Anzahl());
    e->Set_Anzahl(2); // the report shows two years: a change column
    f.CBAnzahl->click();
    EXPECT_EQ(e->Get_CBZeitraum(), 1);
    EXPECT_EQ(f.Grids[0]->ColCount(), 5); // three years and the change
    // the change column lists nothing
    TForm_Suchergebnis::Instanz.clear();
    liste.reset();
    f.Grid_MouseDown(1, 1, 4);
    EXPECT_EQ(TForm_Suchergebnis::Instanz.data(), nullptr);

    // condominiums have no area page
    auto w = eintrag<TEintragNodeDataTyp1>(5);
    TForm_GMBEintragTyp1 g(editordienste);
    g.Set_Eintrag(w.get());
    EXPECT_FALSE(g.PageControl1->isTabVisible(1));
    EXPECT_TRUE(f.PageControl1->isTabVisible(1));

    // every year column and the change show whole in an editor docked
    // beside the outline, also after it was narrowed: the captions give way
    for (const int breite : {900, 660}) {
        f.resize(breite, f.height());
        QApplication::processEvents();
        TQZ_ColorStringGrid *grid = f.Grids[0];
        const QFontMetrics m(grid->font());
        for (int c = grid->FixedCols(); c < grid->ColCount(); ++c) {
            SCOPED_TRACE(grid->Cells(c, 0).toStdString());
            EXPECT_LE(grid->columnViewportPosition(c) + grid->columnWidth(c), grid->viewport()->width());
            for (int r = 0; r < grid->RowCount(); ++r)
                EXPECT_GE(grid->columnWidth(c), m.horizontalAdvance(grid->Cells(c, r)) + 8);
        }
        // a caption that gave way is whole in its tip and, broken between
        // its words, in its taller row
        for (int r = 0; r < grid->RowCount(); ++r)
            if (m.horizontalAdvance(grid->Cells(0, r)) + 8 > grid->columnWidth(0)) {
                EXPECT_EQ(grid->item(r, 0)->toolTip(), grid->Cells(0, r));
                EXPECT_GE(grid->rowHeight(r) - 4, m.boundingRect(QRect(0, 0, grid->columnWidth(0) - 4, 10000),
                                                                 Qt::TextWordWrap, grid->Cells(0, r))
                                                      .height())
                    << grid->Cells(0, r).toStdString();
            }
    }
    // narrower still (the preview beside the outline of a notebook screen):
    // the change's heading breaks between its words, every figure and every
    // heading shows whole; before, the heading and the figures beyond the
    // pane's edge were cut
    f.resize(560, f.height());
    QApplication::processEvents();
    TQZ_ColorStringGrid *grid = f.Grids[0];
    const QFontMetrics m(grid->font());
    const int ende = grid->ColCount() - 1;
    ASSERT_EQ(grid->Cells(ende, 0), QStringLiteral("Veränderung gegenüber Vorjahr [%]"));
    EXPECT_LT(grid->columnWidth(ende), m.horizontalAdvance(grid->Cells(ende, 0)));
    for (int c = grid->FixedCols(); c < grid->ColCount(); ++c) {
        SCOPED_TRACE(grid->Cells(c, 0).toStdString());
        EXPECT_LE(grid->columnViewportPosition(c) + grid->columnWidth(c), grid->viewport()->width());
        for (int r = grid->FixedRows(); r < grid->RowCount(); ++r)
            EXPECT_GE(grid->columnWidth(c), m.horizontalAdvance(grid->Cells(c, r)) + 8);
        for (const QString &wort : grid->Cells(c, 0).split(u' '))
            EXPECT_GE(grid->columnWidth(c), m.horizontalAdvance(wort) + 8) << wort.toStdString();
        EXPECT_GE(
            grid->rowHeight(0) - 4,
            m.boundingRect(QRect(0, 0, grid->columnWidth(c) - 4, 10000), Qt::TextWordWrap, grid->Cells(c, 0)).height());
    }
    if (const QString ordner = qEnvironmentVariable("QZ_LAYOUT_BILDER"); !ordner.isEmpty())
        f.grab().save(ordner + QStringLiteral("/TForm_GMBEintragTyp1_Zeitreihe.png"));
}

TEST_F(Editoren, Typ2DetailProposalBoundsAndSoilRows)
{
    vertrag(1, 4, 2023, "Meier");
    auto e = eintrag<TEintragNodeDataTyp2>(12);
    TForm_GMBEintragTyp2 f(editordienste);
    f.Set_Eintrag(e.get());
    f.show();
    dialog_antwortet("Meier");
    f.Profil_Bearbeiten(false);
    // No: the dialog opens on the new, empty detail profile
    dialogs.answers = {ModalResult::No};
    QString gesehen;
    dialog_antwortet(nullptr, &gesehen);
    f.Profil_Bearbeiten(true);
    EXPECT_EQ(dialogs.texts().value(0),
              QStringLiteral("Es wurde für die Ermittlung des arithmetischen Mittelwerts noch kein Suchprofil "
                             "\r\ndefiniert.\r\nSoll das bereits für die Summenbildung erfasste Suchprofil "
                             "vorgeschlagen werden?"));
    EXPECT_EQ(gesehen, QString());
    EXPECT_FALSE(e->ID_Suchprofil_Detail_Ist_Null());

    // a bound left as it is computes nothing, a new one at once
    const qsizetype vorher = dialogs.waits.size();
    f.edtSchrankeExit(1);
    EXPECT_EQ(dialogs.waits.size(), vorher);
    f.Schranken[0].edt->setValue(10);
    f.edtSchrankeExit(1);
    EXPECT_EQ(e->Get_Ausreisserschranke(1), 10);
    EXPECT_EQ(dialogs.waits.size(), vorher + 1);

    // the soil-number row lists nothing
    const int zeile =
        static_cast<int>(TEintragNodeDataTyp2::Zeilentexte(12).indexOf(QStringLiteral("Ø Ackerzahl"))) + 1;
    e->Get_Tabelle().Element(zeile + 1, 2).Set_Gerundet(40);
    f.Grid_MouseDown(1, zeile, 1);
    EXPECT_EQ(TForm_Suchergebnis::Instanz.data(), nullptr);

    // bounds by sub-type: 1 and 2 for sub-type 14, three for 12
    EXPECT_FALSE(f.Schranken[2].edt->isHidden());
    EXPECT_EQ(f.Schranken[2].lbl->text(), QStringLiteral("Ackerzahl"));
    auto v = eintrag<TEintragNodeDataTyp2>(14);
    f.Set_Eintrag(v.get());
    EXPECT_FALSE(f.Schranken[0].edt->isHidden());
    EXPECT_FALSE(f.Schranken[1].edt->isHidden());
    EXPECT_TRUE(f.Schranken[2].edt->isHidden());
}

TEST_F(Editoren, Typ4PagesBoundsAndCellsThroughTheirProfile)
{
    TIndividualeinstellungen gruppen;
    auto e = eintrag<TEintragNodeDataTyp4>(6);
    e->Einstellungen = &gruppen;
    TForm_GMBEintragTyp4 f(editordienste);
    f.Set_Eintrag(e.get());
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(f.PageControl1->isTabVisible(i), i < 4) << i;
    for (int u : {10, 11}) {
        auto w = eintrag<TEintragNodeDataTyp4>(u);
        w->Einstellungen = &gruppen;
        f.Set_Eintrag(w.get());
        EXPECT_FALSE(f.Schranken[1].edt->isHidden());
        EXPECT_TRUE(f.Schranken[2].edt->isHidden());
        EXPECT_TRUE(f.Schranken[3].edt->isHidden());
        EXPECT_FALSE(f.Label3->isHidden());
    }

    // a sale of Meier (search profile) and one of Schulz (detail profile),
    // both new buildings of 2023
    for (auto [id, notar] : {std::pair {1, "Meier"}, std::pair {2, "Schulz"}}) {
        vertrag(id, 2, 2023, notar);
        admin.executeImmediate(
            QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, KAUFPREIS_BEREINIGT) VALUES (%1, 100000)")
                .arg(id));
        admin.executeImmediate(QStringLiteral("INSERT INTO SACHWERT (ID_VERTRAGSDATEN, FLAECHE_MEH_P, BER_KP_WFNF) "
                                              "VALUES (%1, 100, 1000)")
                                   .arg(id));
        admin.executeImmediate(QStringLiteral("INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, HAUPTGEBAEUDE, BAUJAHR) "
                                              "VALUES (%1, %1, 1, 2022)")
                                   .arg(id));
        admin.executeImmediate(
            QStringLiteral("INSERT INTO NHK_2000 (ID, ID_GEBAEUDE, BAUJAHR) VALUES (%1, %1, 2022)").arg(id));
    }
    auto b = eintrag<TEintragNodeDataTyp4>(1);
    b->Einstellungen = &gruppen;
    f.Set_Eintrag(b.get());
    f.show();
    dialog_antwortet("Meier");
    f.Profil_Bearbeiten(false);
    dialogs.answers = {ModalResult::No};
    dialog_antwortet("Schulz");
    f.Profil_Bearbeiten(true);
    EXPECT_EQ(f.PageControl1->tabText(0), QStringLiteral("Neubauten"));
    EXPECT_EQ(f.Grids[0]->Cells(1, 1), QStringLiteral("1"));
    f.Grid_MouseDown(1, 1, 1); // "Anzahl Verträge": the search profile
    EXPECT_EQ(liste_zeigt(), QList<int> {1});
    liste->close();
    ASSERT_EQ(f.Grids[0]->Cells(0, 2), QStringLiteral("Ø ber. Kaufpreis [€]"));
    ASSERT_EQ(f.Grids[0]->Cells(1, 2), QStringLiteral("100.000,00")) << b->Get_ID_Suchprofil_Detail();
    f.Grid_MouseDown(1, 2, 1); // "Ø ber. Kaufpreis [€]": the detail profile
    EXPECT_EQ(liste_zeigt(), QList<int> {2});
    liste->close();
}

TEST_F(Editoren, EveryEditorFitsTheNotebookScreen)
{
    auto e1 = eintrag<TEintragNodeDataTyp1>(1);
    auto e2 = eintrag<TEintragNodeDataTyp2>(12);
    auto e3 = eintrag<TEintragNodeDataTyp3>(3);
    auto e4 = eintrag<TEintragNodeDataTyp4>(1);
    TForm_GMBEintragTyp1 f1(editordienste);
    TForm_GMBEintragTyp2 f2(editordienste);
    TForm_GMBEintragTyp3 f3(editordienste);
    TForm_GMBEintragTyp4 f4(editordienste);
    const std::pair<TForm_GMBEintragStatistik *, TEintragNodeData *> paare[] = {
        {&f1, e1.get()}, {&f2, e2.get()}, {&f3, e3.get()}, {&f4, e4.get()}};
    for (auto [f, e] : paare) {
        f->Set_Eintrag(e);
        const QSize s = f->minimumSizeHint();
        EXPECT_LE(s.width(), 1366) << f->objectName().toStdString();
        EXPECT_LE(s.height(), 700) << f->objectName().toStdString();
    }
}

} // namespace
