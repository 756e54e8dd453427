// Place and postcode completion on the lookup database: one hit fills the
// field, several show the picker, none asks to add the place (its key from
// the generator), the picker's choice and cancel, and the setting that
// switches the postcode completion off.

#include "lookup/tdm_nachschlag_allgemein.h"
#include "lookup/ui/tform_plz_ort.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/data/ui/dbtableview.h"
#include "tests/support/vertragsdatenbank.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace qz;
using namespace qz::test;

namespace {

// Gives each test its own lookup database beside the contract database, with four places in it,
// and replaces the picker and the entry form by callbacks. A test steers these through wahl and
// neuerOrt before a search and afterwards reads what they recorded in auswahl, auswahlCaption and
// eintragGezeigt.
class NachschlagTest : public VertragsDatenbankTest
{
protected:
    NachschlagTest()
    {
        // The copy is the file that lookupPfad() names, so rows are added to, counted in and
        // removed with the copy and not with orte itself.
        QFile::copy(orte.path(), db.folder() + QStringLiteral("/nachschlag.gdb"));
        dm = arbeitsplatz();
        na = std::make_unique<TDM_Nachschlag_Allgemein>(dm.get());
        // Postcode 99998 stands twice and leads to the picker, the other two postcodes are unique.
        // The tests below count on exactly four rows with the keys 1 to 4.
        for (const auto &[id, plz, ort] : std::initializer_list<std::tuple<int, const char *, const char *>> {
                 {1, "53127", "Bonn"}, {2, "50667", "Köln"}, {3, "99998", "Oberdorf"}, {4, "99998", "Unterdorf"}})
            TestDatabase::execute(lookupPfad(),
                                  QStringLiteral("INSERT INTO N_ORT (ID, POSTLEITZAHL, ORTSNAME) VALUES (?, ?, ?)"),
                                  {id, QString::fromUtf8(plz), QString::fromUtf8(ort)});
        // Answers at once instead of opening a window: an empty wahl counts as cancel, any other
        // text as the clicked entry.
        na->Zeige_Auswahl = [this](const QString &caption, const QStringList &eintraege) {
            auswahlCaption = caption;
            auswahl = eintraege;
            if (wahl.isEmpty())
                na->Auswahl_Verwerfen();
            else
                na->Auswahl_Uebernehmen(wahl);
        };
        // The place comes in by reference, so a corrected name goes back to the search through
        // ort. With neuerOrt empty the form counts as cancelled and the name stays as it was.
        na->Zeige_Eintrag_OrtsDB = [this](QString &, QString &ort) {
            ++eintragGezeigt;
            if (!neuerOrt.isEmpty())
                ort = neuerOrt;
            return !neuerOrt.isEmpty();
        };
    }

    QString lookupPfad() const { return db.folder() + QStringLiteral("/nachschlag.gdb"); }
    QVariant lookupWert(const QString &sql) { return scalar(sql, lookupPfad()); }

    TestDatabase orte {schema::DatabaseKind::Lookup};
    std::unique_ptr<TDM_Datenbanken> dm;
    // Built from the raw pointer of dm, so it is declared after dm and destroyed before it.
    std::unique_ptr<TDM_Nachschlag_Allgemein> na;
    QString auswahlCaption, wahl, neuerOrt;
    QStringList auswahl;
    int eintragGezeigt = 0;
};

} // namespace

TEST_F(NachschlagTest, PlaceFromPostcode)
{
    struct Fall {
        const char *plz, *ortVorher, *wahl, *ort;
        int auswahlEintraege;
    };
    const Fall faelle[] = {
        // one place: filled without a picker (blanks around the postcode go)
        {" 53127 ", "", "", "Bonn", 0},
        // two places: the picker with both, the clicked one is taken
        {"99998", "", "Unterdorf", "Unterdorf", 2},
        // cancel in the picker restores the value from before the search
        {"99998", "Altort", "", "Altort", 2},
    };
    for (const Fall &f : faelle) {
        // The _Alt values are what a cancel goes back to; a search started here does not have to
        // set them, so each case gives both the field and its old value.
        na->PLZ = na->PLZ_Alt = QString::fromUtf8(f.plz);
        na->Ortsname = na->Ortsname_Alt = QString::fromUtf8(f.ortVorher);
        wahl = QString::fromUtf8(f.wahl);
        // The callback is not called for a single hit, so a list left from an earlier case would
        // otherwise be counted here.
        auswahl.clear();
        na->Ortsname_Suchen();
        EXPECT_EQ(na->Ortsname, QString::fromUtf8(f.ort)) << f.plz;
        EXPECT_EQ(auswahl.size(), f.auswahlEintraege) << f.plz;
        if (f.auswahlEintraege) {
            EXPECT_EQ(auswahlCaption, QStringLiteral("Ortsname-Auswahl"));
        }
        EXPECT_TRUE(na->Modus_Ort_Suche);
        EXPECT_FALSE(na->Modus_PLZ_Suche);
    }
}

TEST_F(NachschlagTest, PostcodeFromPlaceUnlessSwitchedOff)
{
    na->Ortsname = QStringLiteral("Köln");
    na->Postleitzahl_Suchen();
    EXPECT_EQ(na->PLZ, QStringLiteral("50667"));
    EXPECT_TRUE(na->Modus_PLZ_Suche);

    exec(QStringLiteral(
        "INSERT INTO EINSTELLUNGEN (ID, GRUPPE, KUERZEL, WERT) VALUES (990, 'INFOANZEIGEN', 'PLZ_ANZEIGEN', '1')"));
    // "1" belongs to no place. Were the completion still on, Bonn would turn it into 53127, so the
    // unchanged value shows that the new setting already holds for this search, though an earlier
    // one ran without it.
    na->PLZ = QStringLiteral("1");
    na->Ortsname = QStringLiteral("Bonn");
    na->Postleitzahl_Suchen();
    EXPECT_EQ(na->PLZ, QStringLiteral("1"));
}

TEST_F(NachschlagTest, UnknownPostcodeAsksToAddThePlace)
{
    // declined: nothing changes
    dialogs.answers << ModalResult::No;
    na->PLZ = QStringLiteral("12345");
    na->Ortsname = QStringLiteral("Neuhausen");
    na->Ortsname_Suchen();
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts().first().startsWith(QStringLiteral("Der gesuchte Ort wurde noch nicht")));
    // The question alone was answered; the entry form comes up only after a Yes.
    EXPECT_EQ(eintragGezeigt, 0);
    EXPECT_EQ(lookupWert(QStringLiteral("SELECT COUNT(*) FROM N_ORT")).toInt(), 4);

    // accepted with a corrected name: the place is stored and is the one
    // the field takes
    dialogs.answers << ModalResult::Yes;
    neuerOrt = QStringLiteral("Neuhausen a. B.");
    // The same search repeated after a No asks again, which is what uses up the Yes queued above.
    na->Ortsname_Suchen();
    EXPECT_EQ(eintragGezeigt, 1);
    EXPECT_EQ(na->Ortsname, neuerOrt);
    EXPECT_EQ(na->PLZ, QStringLiteral("12345"));
    EXPECT_EQ(lookupWert(QStringLiteral("SELECT ORTSNAME FROM N_ORT WHERE POSTLEITZAHL = '12345'")).toString(),
              neuerOrt);
    // A missing key would come out of toInt() as 0, so a positive number shows that the insert
    // supplied one.
    const int id = lookupWert(QStringLiteral("SELECT ID FROM N_ORT WHERE POSTLEITZAHL = '12345'")).toInt();
    EXPECT_GT(id, 0);
    // the next search finds it
    na->Ortsname.clear();
    // With the name cleared and no answer queued, the name can only come from the row just stored.
    na->Ortsname_Suchen();
    EXPECT_EQ(na->Ortsname, neuerOrt);
}

// An unknown place is asked about once for each address: after the question
// for the postcode the place typed next is not asked about again, nor the
// postcode after the question for the place; the next address asks again.
TEST_F(NachschlagTest, UnknownPlaceIsAskedOncePerAddress)
{
    struct Fall {
        const char *name;
        bool plzZuerst;
    };
    // Both cases run on the same module, so the second also shows that a question asked for the
    // earlier address does not silence the one for a new address.
    for (const Fall f : {Fall {"Postleitzahl zuerst", true}, Fall {"Ort zuerst", false}}) {
        dialogs.messages.clear();
        // One answer for the first address and one for the next address further down.
        dialogs.answers << ModalResult::No << ModalResult::No;
        // a new address: one field typed, then the other
        na->PLZ.clear();
        na->Ortsname.clear();
        if (f.plzZuerst) {
            na->PLZ = QStringLiteral("12345");
            na->Ortsname_Suchen();
            na->Ortsname = QStringLiteral("Neuhausen");
            na->Postleitzahl_Suchen();
        } else {
            na->Ortsname = QStringLiteral("Neuhausen");
            na->Postleitzahl_Suchen();
            na->PLZ = QStringLiteral("12345");
            na->Ortsname_Suchen();
        }
        // Two searches ran, one from each field, but only the first may have asked.
        EXPECT_EQ(dialogs.texts().size(), 1) << f.name << ": " << dialogs.texts().join('\n').toStdString();
        EXPECT_EQ(na->PLZ, QStringLiteral("12345")) << f.name;
        EXPECT_EQ(na->Ortsname, QStringLiteral("Neuhausen")) << f.name;
        // the next address with another unknown postcode is asked about
        na->PLZ = QStringLiteral("12399");
        na->Ortsname.clear();
        na->Ortsname_Suchen();
        EXPECT_EQ(dialogs.texts().size(), 2) << f.name;
        // Both questions were declined, so the four places from the fixture are still all there
        // is.
        EXPECT_EQ(lookupWert(QStringLiteral("SELECT COUNT(*) FROM N_ORT")).toInt(), 4) << f.name;
    }
}

TEST_F(NachschlagTest, EmptyInputLeavesBothFieldsButConnects)
{
    na->PLZ.clear();
    na->Ortsname = QStringLiteral("Bonn");
    na->Ortsname_Suchen();
    EXPECT_EQ(na->Ortsname, QStringLiteral("Bonn"));
    EXPECT_TRUE(na->IBDatabase_Nachschlag()->isConnected());
}

TEST_F(NachschlagTest, MissingDatabaseShowsTheConnectionErrorOnce)
{
    // The file has to go before the first search, as that search is the one that tries to open it.
    QFile::remove(lookupPfad());
    na->PLZ = QStringLiteral("53127");
    na->Ortsname_Suchen();
    ASSERT_EQ(dialogs.databaseErrors.size(), 1);
    EXPECT_TRUE(dialogs.databaseErrors.first().first().contains(QStringLiteral("Allgemeine Nachschlagelisten")));
    EXPECT_TRUE(dm->Fehlerliste.last().startsWith(QStringLiteral("function TDM_Nachschlag_Allgemein.DB_Open")));
}

TEST_F(NachschlagTest, PickerNeedsAChoiceAndCancelRestores)
{
    // No search runs in this test, so the direction that Ortsname_Suchen() would set is given by
    // hand; the choice then goes into the place and not into the postcode.
    na->Modus_Ort_Suche = true;
    na->Modus_PLZ_Suche = false;
    na->PLZ = na->PLZ_Alt = QStringLiteral("99998");
    // The current and the old name differ, so that the cancel below can be told from a field that
    // was merely left alone.
    na->Ortsname = QStringLiteral("zwischendurch");
    na->Ortsname_Alt = QStringLiteral("Altort");
    {
        TForm_plz_ort_liste d(na.get());
        d.ListBox1->addItems(
            {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E")});
        EXPECT_FALSE(d.Button_OK->isEnabled());
        // no entry chosen: the message, nothing taken
        EXPECT_FALSE(d.Auswahl_Uebernehmen());
        EXPECT_EQ(dialogs.texts().size(), 1);
        d.reject();
        EXPECT_EQ(na->Ortsname, QStringLiteral("Altort"));
        EXPECT_EQ(na->PLZ, QStringLiteral("99998"));
    }
    TForm_plz_ort_liste d(na.get());
    d.ListBox1->addItems({QStringLiteral("A"), QStringLiteral("B")});
    // Rows count from 0, so row 1 is "B".
    d.ListBox1->setCurrentRow(1);
    d.accept();
    EXPECT_EQ(na->Ortsname, QStringLiteral("B"));
}

TEST_F(NachschlagTest, PlaceListCancelDropsANewRow)
{
    {
        TForm_Postleitzahlen f(na.get());
        f.Liste_Oeffnen();
        data::Query &q = *na->IBQueryPLZListe();
        q.append();
        q.fieldByName(QStringLiteral("POSTLEITZAHL")).setValue(QStringLiteral("11111"));
        q.post();
        // The row was posted without a key of its own and must not get one of the four already
        // taken.
        EXPECT_GT(q.fieldByName(QStringLiteral("ID")).asInteger(), 4);
        f.reject();
    }
    // The new row was already posted when the list was cancelled, so the cancel has to take back
    // posted rows too.
    EXPECT_EQ(lookupWert(QStringLiteral("SELECT COUNT(*) FROM N_ORT")).toInt(), 4);
    TForm_Postleitzahlen f(na.get());
    f.Liste_Oeffnen();
    na->IBQueryPLZListe()->append();
    na->IBQueryPLZListe()->fieldByName(QStringLiteral("POSTLEITZAHL")).setValue(QStringLiteral("11111"));
    // This time the row is still being edited: OK has to post it as well as keep it.
    f.accept();
    EXPECT_EQ(lookupWert(QStringLiteral("SELECT COUNT(*) FROM N_ORT")).toInt(), 5);
}

// The place list as a clerk uses it: "+" on the navigator, the new row's
// cells typed, OK keeps it; the navigator stays a row of buttons.
TEST_F(NachschlagTest, PlaceListKeepsATypedRowOnOk)
{
    const int vorher = lookupWert(QStringLiteral("SELECT COUNT(*) FROM N_ORT")).toInt();
    {
        TForm_Postleitzahlen f(na.get());
        f.Liste_Oeffnen();
        f.show();
        QApplication::processEvents();
        EXPECT_LE(f.DBNavigator1->height(), 40);
        QTest::mouseClick(f.DBNavigator1->button(qz::data::DBNavigator::Insert), Qt::LeftButton);
        QAbstractItemModel *m = f.DBGrid1->model();
        const int zeile = f.DBGrid1->currentIndex().row();
        ASSERT_GE(zeile, 0);
        // The columns are found by their headings, so their order in the grid does not matter.
        for (int c = 0; c < m->columnCount(); ++c) {
            const QString titel = m->headerData(c, Qt::Horizontal).toString();
            if (titel == QStringLiteral("Postleitzahl"))
                EXPECT_TRUE(m->setData(m->index(zeile, c), QStringLiteral("34573")));
            else if (titel == QStringLiteral("Ortsname"))
                EXPECT_TRUE(m->setData(m->index(zeile, c), QStringLiteral("Haselbach")));
        }
        QTest::mouseClick(f.Button_OK, Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
    }
    EXPECT_EQ(lookupWert(QStringLiteral("SELECT COUNT(*) FROM N_ORT")).toInt(), vorher + 1);
    EXPECT_EQ(lookupWert(QStringLiteral("SELECT ORTSNAME FROM N_ORT WHERE POSTLEITZAHL = '34573'")).toString(),
              QStringLiteral("Haselbach"));
}
