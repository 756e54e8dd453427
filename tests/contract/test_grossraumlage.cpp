// The settings of the two-level choice lists of large-scale location: the
// radio choice switches the list kind, the lower level follows the upper
// row, entries are inserted through the navigators, and OK keeps what
// Cancel throws away.

#include "contract/anbindung.h"
#include "contract/ui/tform_einstellungauswahlgrossraumlage.h"
#include "core/mainf_anbindung.h"
#include "platform/data/query.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/data/ui/dbtableview.h"
#include "tests/core/feldlogiktest.h"

#include <QApplication>
#include <QRadioButton>
#include <QTimer>

using namespace qz;
using namespace qz::test;

namespace {

class GrossraumLageTest : public FeldlogikTest
{
protected:
    void SetUp() override
    {
        FeldlogikTest::SetUp();
        // kind 2: two upper entries with their lower ones; kind 3: one of each
        const char *zeilen[] = {
            "(101, NULL, 'Innenstadt', 2)", "(102, NULL, 'Rand', 2)",   "(103, 101, 'Altstadt', 2)",
            "(104, 102, 'Siedlung', 2)",    "(105, 102, 'Gewerbe', 2)", "(201, NULL, 'Dorf', 3)",
            "(202, 201, 'Dorfkern', 3)",
        };
        for (const char *z : zeilen)
            exec(QStringLiteral("INSERT INTO N_DOPPELAUSWAHL (ID, ID_N_DOPPELAUSWAHL, BEZ, ART) VALUES ")
                 + QLatin1String(z));
    }

    // The IDs of the rows of a list; the cursor goes back to the row it was on.
    static QList<int> ids(data::DataSet &ds)
    {
        const int zeile = ds.recNo();
        QList<int> l;
        for (ds.first(); !ds.eof(); ds.next())
            l << ds.fieldByName(QStringLiteral("ID")).asInteger();
        if (zeile > 0)
            ds.setRecNo(zeile);
        return l;
    }
    int anzahl(int art)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM N_DOPPELAUSWAHL WHERE ART=%1").arg(art)).toInt();
    }
    data::Query &oben() { return *ubbl->IBDataSetDoppelauswahl1; }
    data::Query &unten() { return *ubbl->IBDataSetDoppelauswahl2; }
};

} // namespace

TEST_F(GrossraumLageTest, RadioChoiceSwitchesTheListAndTheLowerLevelFollows)
{
    TForm_EinstellungAuswahlGrossraumLage d(ubbl.get());
    d.show();
    EXPECT_TRUE(dm->Fehlerliste.isEmpty()) << dm->Fehlerliste.join(QStringLiteral("\n")).toStdString();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Auswahlmenüs für großräumige Lage"));
    EXPECT_TRUE(ubbl->IBTransactionDoppelauswahl->isActive());
    EXPECT_EQ(ids(oben()), (QList<int> {101, 102}));
    EXPECT_EQ(ids(unten()), (QList<int> {103}));

    struct Fall {
        QRadioButton *knopf;
        QList<int> oben, unten;
    };
    const Fall faelle[] = {
        {d.Radio_Siedlungscharakter, {201}, {202}},
        {d.Radio_Quartiercharakter, {101, 102}, {103}},
    };
    for (const Fall &f : faelle) {
        f.knopf->click();
        EXPECT_EQ(oben().paramByName(QStringLiteral("Art")).value().toInt(), d.ItemIndex() + 2);
        EXPECT_EQ(ids(oben()), f.oben) << f.knopf->text().toStdString();
        EXPECT_EQ(ids(unten()), f.unten) << f.knopf->text().toStdString();
    }

    // moving the upper grid's row moves the lower level along
    d.DBGrid1->setCurrentIndex(d.DBGrid1->model()->index(1, 0));
    EXPECT_EQ(oben().fieldByName(QStringLiteral("ID")).asInteger(), 102);
    EXPECT_EQ(ids(unten()), (QList<int> {104, 105}));
    // choosing the item already shown leaves the list where it is
    d.Radio_Quartiercharakter->click();
    EXPECT_EQ(oben().fieldByName(QStringLiteral("ID")).asInteger(), 102);
    d.reject();
}

TEST_F(GrossraumLageTest, InsertedEntriesStayWithOkOnly)
{
    struct Fall {
        bool ok;
        int art2, art3; // rows of each kind afterwards
        int oben3; // upper rows of kind 3 afterwards
    };
    const Fall faelle[] = {{false, 5, 2, 1}, {true, 5, 5, 2}};
    for (const Fall &f : faelle) {
        TForm_EinstellungAuswahlGrossraumLage d(ubbl.get());
        d.show();
        d.Radio_Siedlungscharakter->click();
        // a lower entry of "Dorf", then an upper entry with an empty lower level
        d.DBNavigator2->click(data::DBNavigator::Insert);
        unten().fieldByName(QStringLiteral("BEZ")).setAsString(QStringLiteral("Neubaugebiet"));
        d.DBNavigator2->click(data::DBNavigator::Post);
        EXPECT_FALSE(unten().isEditing());
        EXPECT_EQ(unten().fieldByName(QStringLiteral("ART")).asInteger(), 3);
        EXPECT_EQ(unten().fieldByName(QStringLiteral("ID_N_DOPPELAUSWAHL")).asInteger(), 201);
        EXPECT_EQ(ids(unten()).size(), 2);
        d.DBNavigator1->click(data::DBNavigator::Insert);
        oben().fieldByName(QStringLiteral("BEZ")).setAsString(QStringLiteral("Stadtrand"));
        d.DBNavigator1->click(data::DBNavigator::Post);
        EXPECT_EQ(oben().fieldByName(QStringLiteral("ART")).asInteger(), 3);
        EXPECT_TRUE(oben().fieldByName(QStringLiteral("ID")).asInteger() > 0);
        EXPECT_TRUE(unten().isEmpty());
        // a pending row is posted on OK and dropped on Cancel
        d.DBNavigator2->click(data::DBNavigator::Insert);
        unten().fieldByName(QStringLiteral("BEZ")).setAsString(QStringLiteral("Ortsrand"));
        d.done(static_cast<int>(f.ok ? ModalResult::Ok : ModalResult::Cancel));
        EXPECT_FALSE(d.isVisible());
        EXPECT_FALSE(oben().isActive());
        EXPECT_FALSE(ubbl->IBTransactionDoppelauswahl->isActive());
        EXPECT_EQ(anzahl(2), f.art2) << f.ok;
        EXPECT_EQ(anzahl(3), f.art3) << f.ok;
        EXPECT_EQ(
            scalar(QStringLiteral("SELECT COUNT(*) FROM N_DOPPELAUSWAHL WHERE ART=3 AND ID_N_DOPPELAUSWAHL IS NULL"))
                .toInt(),
            f.oben3)
            << f.ok;
    }
}

TEST_F(GrossraumLageTest, MainWindowActionReachesTheDialog)
{
    mainf::TMainF_Anbindung anbindung;
    contract::Anbinden(anbindung, [] { return DM_Datenbanken; });
    const auto fenster = anbindung.Fenster.find(QStringLiteral("TForm_EinstellungAuswahlGrossraumLage"));
    ASSERT_NE(fenster, anbindung.Fenster.end());
    // without the lists' module there is nothing to show
    EXPECT_EQ(fenster->second(nullptr, 0), 0);
    std::unique_ptr<QObject> modul = anbindung.Datenmodule.at(QStringLiteral("TDM_Nachschlagelisten_ubbl"))(dm.get());
    QString titel;
    QTimer::singleShot(0, [&] {
        if (auto *d = qobject_cast<TForm_EinstellungAuswahlGrossraumLage *>(QApplication::activeModalWidget())) {
            titel = d->windowTitle();
            d->done(static_cast<int>(ModalResult::Cancel));
        }
    });
    EXPECT_EQ(fenster->second(nullptr, 0), static_cast<int>(ModalResult::Cancel));
    EXPECT_EQ(titel, QStringLiteral("Auswahlmenüs für großräumige Lage"));
}
