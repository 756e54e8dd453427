// The parties dialog over the parties module (empty rows, overview tabs,
// adding and deleting, the contract postcode from the first buyer), the
// postcode and place completion of an address row, and the address
// window's search, continuation and taking an address into a party.

#include "contract/adressfeld.h"
#include "contract/ui/tform_kaeufer.h"
#include "contract/ui/tform_kunden.h"
#include "lookup/tdm_infodaten.h"
#include "lookup/tdm_nachschlag_allgemein.h"
#include "platform/data/ui/dbtableview.h"
#include "tests/core/feldlogiktest.h"
#include "widgets/controls/ui/tcolumnliste.h"
#include "widgets/controls/ui/tqz_dbedit.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace qz;
using namespace qz::test;

namespace {

// Runs the parties dialog, its address window and the parties module against two databases: the
// contract's own, and a lookup database holding places and stored addresses. Rows typed or set in
// the dialog stay in the datasets of the parties module until the dialog is ended with done, after
// which gespeichert reads what was really stored. Modal windows and questions never wait for a
// user: the tests prepare the answers in dialogs and replace contract::Modal_Zeigen where a window
// has to be operated.
class ParteienTest : public FeldlogikTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the database folder and dm are used below.
        FeldlogikTest::SetUp();
        // The lookup database is placed beside the contract database as a copy; all seeding below
        // goes into the copy, and the original stays as it was created.
        QFile::copy(orte.path(), lookupPfad());
        // Either postcode belongs to one place and either place to one postcode, so completion has
        // a single answer and no choice needs to be offered.
        for (const auto &[id, plz, ort] : std::initializer_list<std::tuple<int, const char *, const char *>> {
                 {1, "53127", "Bonn"}, {2, "50667", "Köln"}})
            TestDatabase::execute(lookupPfad(),
                                  QStringLiteral("INSERT INTO N_ORT (ID, POSTLEITZAHL, ORTSNAME) VALUES (?, ?, ?)"),
                                  {id, QString::fromUtf8(plz), QString::fromUtf8(ort)});
        // The order of the three inserts matters, because the generator numbers them: Arndt
        // becomes 1, Clasen 2 and Berg 3. The telephone entries below refer to 2. Two companies
        // begin with "Bau", the third only contains it.
        TestDatabase::execute(lookupPfad(),
                              QStringLiteral("INSERT INTO KUNDEN (ID, FIRMA, NACHNAME, POSTLEITZAHL, ORTSNAME) VALUES "
                                             "(GEN_ID(G_KUNDEN, 1), 'Bauverein Nord', 'Arndt', '53127', 'Bonn')"));
        TestDatabase::execute(lookupPfad(), QStringLiteral("INSERT INTO KUNDEN (ID, FIRMA, NACHNAME) VALUES "
                                                           "(GEN_ID(G_KUNDEN, 1), 'Baugesellschaft Süd', 'Clasen')"));
        TestDatabase::execute(lookupPfad(), QStringLiteral("INSERT INTO KUNDEN (ID, FIRMA, NACHNAME) VALUES "
                                                           "(GEN_ID(G_KUNDEN, 1), 'Neubau GmbH', 'Berg')"));
        for (int i = 0; i < 2; ++i)
            TestDatabase::execute(
                lookupPfad(),
                QStringLiteral(
                    "INSERT INTO TELEFON (ID, ID_KUNDEN, ART, EINTRAG) VALUES (GEN_ID(G_TELEFON, 1), 2, 'Telefon', ?)"),
                {QStringLiteral("0228 %1").arg(i)});
        nachschlag = std::make_unique<TDM_Nachschlag_Allgemein>(dm.get());
        // No test here expects a choice between several places, so the appearance of one is
        // reported as a failure.
        nachschlag->Zeige_Auswahl = [](const QString &, const QStringList &) { ADD_FAILURE() << "Auswahl"; };
        kaeufer = std::make_unique<TDM_Kaeufer>(dm.get());
        vertrag = anlegen(1, 1);
        oeffnen(vertrag);
    }
    // The window hook is global and may hold a lambda with references to the locals of a finished
    // test, so it is cleared first. Both modules work with dm and therefore go before the base
    // class tears it down.
    void TearDown() override
    {
        contract::Modal_Zeigen = nullptr;
        kaeufer.reset();
        nachschlag.reset();
        FeldlogikTest::TearDown();
    }

    QString lookupPfad() const { return db.folder() + QStringLiteral("/nachschlag.gdb"); }
    // The stored parties of the contract: kind, number, surname, street and
    // house number of each, in their order.
    QStringList gespeichert()
    {
        // One line per row, its values joined by a bar: "0|1|Roth|Ahornweg|7" is kind 0, the
        // buyers, number 1. Null columns become empty parts, so a row with only a postcode reads
        // "0|1|||".
        QStringList zeilen;
        auto s = dm->Create_IBSQL();
        s->setSql(QStringLiteral("SELECT ART, NUMMER, NACHNAME, STRASSE, HAUSNUMMER FROM KAEUFER_VERKAUEFER WHERE "
                                 "ID_VERTRAGSDATEN = %1 ORDER BY ART, NUMMER")
                      .arg(vertrag));
        for (s->execute(); !s->eof(); s->next()) {
            QStringList w;
            for (int i = 0; i < 5; ++i)
                w << s->value(i).toString();
            zeilen << w.join(QLatin1Char('|'));
        }
        s->close();
        return zeilen;
    }
    // Keys as the desk sends them: each to the control that has the focus.
    static void tippen(const QString &text)
    {
        // The focus is asked again for every character, as a key press may move it. Characters are
        // sent as Latin-1, which is enough for the plain names typed here.
        for (const QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    data::Query &liste(TDM_Kaeufer::Art a) { return kaeufer->Parteien(a); }
    static QString text(const data::DataSet &ds, const char *feld)
    {
        return ds.fieldByName(QString::fromLatin1(feld)).asString();
    }

    // The source of the copy made in SetUp.
    TestDatabase orte {schema::DatabaseKind::Lookup};
    std::unique_ptr<TDM_Nachschlag_Allgemein> nachschlag;
    std::unique_ptr<TDM_Kaeufer> kaeufer;
    // Key of the contract opened in SetUp; it limits gespeichert to that contract's parties.
    int vertrag = 0;
};

// The values also serve as indexes: for the lists of the dialog, for its tabs and for the table of
// rights in the last test.
constexpr TDM_Kaeufer::Art kAlleArten[] = {TDM_Kaeufer::Kaeufer, TDM_Kaeufer::Verkaeufer, TDM_Kaeufer::Sonstige};

} // namespace

TEST_F(ParteienTest, PostcodeAndPlaceCompleteEachOther)
{
    TForm_Kaeufer d(dm->Dienste(), kaeufer.get());
    d.show();
    data::Query &k = liste(TDM_Kaeufer::Kaeufer);
    struct Fall {
        bool plz; // the postcode edit is left (else the place edit)
        const char *vorher_plz, *vorher_ort, *getippt, *plz_danach, *ort_danach;
    };
    const Fall faelle[] = {
        // a new postcode brings its place
        {true, "", "", "53127", "53127", "Bonn"},
        // the place brings its postcode
        {false, "", "", "Köln", "50667", "Köln"},
        // unchanged: no lookup, the place stays as typed
        {true, "53127", "Irgendwo", "53127", "53127", "Irgendwo"},
    };
    // A case first stores the earlier values, then enters the field, types and leaves it. Entering
    // has to come between the two edits: it notes the values that leaving compares with. Noted
    // after the typing, every case would look unchanged and nothing would be completed.
    for (const Fall &f : faelle) {
        Edit_DataSet(k);
        k.fieldByName(QStringLiteral("POSTLEITZAHL")).setValue(QString::fromUtf8(f.vorher_plz));
        k.fieldByName(QStringLiteral("ORTSNAME")).setValue(QString::fromUtf8(f.vorher_ort));
        k.post();
        contract::Adressfeld_Betreten(*nachschlag, k);
        Edit_DataSet(k);
        k.fieldByName(QString::fromLatin1(f.plz ? "POSTLEITZAHL" : "ORTSNAME")).setValue(QString::fromUtf8(f.getippt));
        // The flag tells which of the two fields was left; the other one is filled in. In the
        // third case the postcode is the one noted on entering, so Bonn does not replace the typed
        // place.
        contract::Adressfeld_Verlassen(*nachschlag, k, f.plz);
        EXPECT_EQ(text(k, "POSTLEITZAHL"), QString::fromUtf8(f.plz_danach)) << f.getippt;
        EXPECT_EQ(text(k, "ORTSNAME"), QString::fromUtf8(f.ort_danach)) << f.getippt;
    }
    d.done(static_cast<int>(ModalResult::Ok));
}

TEST_F(ParteienTest, DialogKeepsOneRowPerListAndSetsTheContractPostcode)
{
    {
        // The block ends this dialog before a second one is built on the same parties module.
        TForm_Kaeufer d(dm->Dienste(), kaeufer.get());
        d.show();
        for (TDM_Kaeufer::Art a : kAlleArten) {
            // Opening gives every list one row to type into. With a single row there is nothing to
            // survey, so the overview tab, index 1, stays hidden.
            EXPECT_EQ(kaeufer->Anzahl_Adressen(a), 1) << a;
            EXPECT_FALSE(d.Listen[a].PageControl->isTabVisible(1)) << a;
        }
        // no data: the contract's postcode stays
        d.done(static_cast<int>(ModalResult::Ok));
    }
    EXPECT_EQ(v().fieldByName(QStringLiteral("POSTLEITZAHL")).isNull(), true);
    // the rows kept for typing into stayed empty: none is stored
    EXPECT_EQ(gespeichert(), QStringList());

    TForm_Kaeufer d(dm->Dienste(), kaeufer.get());
    d.show();
    data::Query &k = liste(TDM_Kaeufer::Kaeufer);
    // The postcode alone makes the first buyer count as entered, which is why the next call adds a
    // second row instead of taking this one.
    Edit_DataSet(k);
    k.fieldByName(QStringLiteral("POSTLEITZAHL")).setValue(QStringLiteral("10115"));
    k.post();
    // a second buyer: the overview tab comes, the cursor is in its company line
    d.Anlegen(TDM_Kaeufer::Kaeufer);
    EXPECT_EQ(kaeufer->Anzahl_Adressen(TDM_Kaeufer::Kaeufer), 2);
    EXPECT_TRUE(d.Listen[TDM_Kaeufer::Kaeufer].PageControl->isTabVisible(1));
    // The overview has become visible, but the page for single addresses stays in front.
    EXPECT_EQ(d.Listen[TDM_Kaeufer::Kaeufer].PageControl->currentIndex(), 0);
    // Ending the dialog takes the postcode of the first buyer into the contract and drops rows
    // that stayed empty.
    d.done(static_cast<int>(ModalResult::Ok));
    EXPECT_EQ(v().fieldByName(QStringLiteral("POSTLEITZAHL")).asString(), QStringLiteral("10115"));
    // the second buyer stayed empty and is not stored
    EXPECT_EQ(gespeichert(), QStringList {QStringLiteral("0|1|||")});
}

// A new contract's address dialog as the clerk meets it: "Käufer anlegen"
// takes the empty row the list holds, so the first buyer is number 1; the
// buyer and the seller get street and house number typed into their empty
// addresses, once with Tab and once with a click between them. What is
// typed is stored; the empty other party is not.
TEST_F(ParteienTest, ErsterKaeuferUndAdresseWieGetipptMitTabUndKlick)
{
    TForm_Kaeufer d(dm->Dienste(), kaeufer.get());
    d.show();
    // Without an active window there is no focus widget, and the key presses below would have no
    // receiver. That is why the wait is asserted and not just expected.
    QApplication::setActiveWindow(&d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    QTest::mouseClick(d.Listen[TDM_Kaeufer::Kaeufer].Anlegen, Qt::LeftButton);
    EXPECT_EQ(kaeufer->Anzahl_Adressen(TDM_Kaeufer::Kaeufer), 1);
    EXPECT_EQ(liste(TDM_Kaeufer::Kaeufer).fieldByName(QStringLiteral("NUMMER")).asInteger(), 1);
    // After the button the cursor stands in the first company line, ready for typing.
    EXPECT_EQ(QApplication::focusWidget(), d.Listen[TDM_Kaeufer::Kaeufer].Firma1);
    struct Fall {
        TDM_Kaeufer::Art art;
        const char *nachname, *strasse, *nummer;
        bool klick; // into the house number with the mouse (else Tab)
    };
    const Fall faelle[] = {{TDM_Kaeufer::Kaeufer, "Roth", "Ahornweg", "7", false},
                           {TDM_Kaeufer::Verkaeufer, "Lang", "Eichenring", "21", true}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.strasse);
        // The tab index of a party list equals the value of its kind.
        d.PageControl1->setCurrentIndex(f.art);
        // The edits are searched below the page of this list, because the same object names are
        // used for the other party's address as well.
        QWidget *einzel = d.Listen[f.art].Einzel;
        auto *nachname = einzel->findChild<TQZ_DBEdit *>(QStringLiteral("Adresse_NACHNAME"));
        auto *strasse = einzel->findChild<TQZ_DBEdit *>(QStringLiteral("Adresse_STRASSE"));
        auto *nummer = einzel->findChild<TQZ_DBEdit *>(QStringLiteral("Adresse_HAUSNUMMER"));
        ASSERT_TRUE(nachname && strasse && nummer);
        QTest::mouseClick(nachname, Qt::LeftButton);
        tippen(QString::fromLatin1(f.nachname));
        QTest::mouseClick(strasse, Qt::LeftButton);
        // Keys go wherever the focus is, so it is checked before typing: leaving the surname must
        // not have moved it elsewhere.
        ASSERT_EQ(QApplication::focusWidget(), strasse);
        tippen(QString::fromLatin1(f.strasse));
        // Tab and mouse leave the street edit in different ways, and both have to keep what was
        // typed there.
        if (f.klick)
            QTest::mouseClick(nummer, Qt::LeftButton);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), nummer);
        tippen(QString::fromLatin1(f.nummer));
        // Leaving the house number hands its text to the dataset, which is read below.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The control and the dataset are compared separately: a refresh of the row could restore
        // the old text in one while the other still holds the typed value.
        EXPECT_EQ(strasse->text(), QString::fromLatin1(f.strasse));
        EXPECT_EQ(nummer->text(), QString::fromLatin1(f.nummer));
        EXPECT_EQ(text(liste(f.art), "STRASSE"), QString::fromLatin1(f.strasse));
        EXPECT_EQ(text(liste(f.art), "HAUSNUMMER"), QString::fromLatin1(f.nummer));
    }
    // Typing an address must not raise a single message.
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.texts().join('\n').toStdString();
    d.done(static_cast<int>(ModalResult::Ok));
    EXPECT_EQ(gespeichert(),
              (QStringList {QStringLiteral("0|1|Roth|Ahornweg|7"), QStringLiteral("1|1|Lang|Eichenring|21")}));
}

TEST_F(ParteienTest, DeletingLeavesOneEmptyRow)
{
    TForm_Kaeufer d(dm->Dienste(), kaeufer.get());
    d.show();
    d.Anlegen(TDM_Kaeufer::Verkaeufer);
    d.Anlegen(TDM_Kaeufer::Sonstige);
    // no: nothing goes; yes: the only buyer is replaced by an empty one
    dialogs.answers = {ModalResult::No, ModalResult::Yes};
    // The buyer gets a name so that a kept row can be told from a fresh one.
    Edit_DataSet(liste(TDM_Kaeufer::Kaeufer));
    liste(TDM_Kaeufer::Kaeufer).fieldByName(QStringLiteral("NACHNAME")).setValue(QStringLiteral("Arndt"));
    liste(TDM_Kaeufer::Kaeufer).post();
    d.Loeschen(TDM_Kaeufer::Kaeufer);
    EXPECT_EQ(text(liste(TDM_Kaeufer::Kaeufer), "NACHNAME"), QStringLiteral("Arndt"));
    d.Loeschen(TDM_Kaeufer::Kaeufer);
    EXPECT_EQ(kaeufer->Anzahl_Adressen(TDM_Kaeufer::Kaeufer), 1);
    // The count is 1 before and after, so only the missing name shows that the row was really
    // replaced.
    EXPECT_TRUE(liste(TDM_Kaeufer::Kaeufer).fieldByName(QStringLiteral("NACHNAME")).isNull());

    // One prepared answer covers the deletion in all three lists.
    dialogs.answers = {ModalResult::Yes};
    d.Alle_Loeschen();
    for (TDM_Kaeufer::Art a : kAlleArten) {
        EXPECT_EQ(kaeufer->Anzahl_Adressen(a), 1) << a;
        EXPECT_FALSE(d.Listen[a].PageControl->isTabVisible(1)) << a;
    }
    d.done(static_cast<int>(ModalResult::Ok));
    // The rows left over are empty, so nothing is stored for the contract.
    EXPECT_EQ(gespeichert(), QStringList());
}

TEST_F(ParteienTest, AddressWindowSearchesAndHandsTheAddressToTheSeller)
{
    TForm_Kaeufer d(dm->Dienste(), kaeufer.get());
    d.show();
    int gezeigt = 0;
    // Takes the place of running a dialog modally. It is called in a nested way: first for the
    // address window, and from within its search button again for the search dialog. The result is
    // what the caller would get from the closed window.
    contract::Modal_Zeigen = [&](QDialog &dialog) {
        if (auto *such = qobject_cast<TForm_KundenSuch_Dlg *>(&dialog)) {
            // The first criterion is matched against the start of the company, so "Bau" finds
            // customers 1 and 2 but not "Neubau GmbH".
            such->Kriterien[0]->setText(QStringLiteral("Bau"));
            return static_cast<int>(ModalResult::Ok);
        }
        auto *kunden = qobject_cast<TForm_Kunden *>(&dialog);
        // Any other dialog counts as cancelled and does not raise the counter.
        if (!kunden)
            return 0;
        ++gezeigt;
        // The window is told which button called it, and that names the party receiving the
        // address.
        EXPECT_EQ(kunden->Aufrufer, QStringLiteral("Button_Adress_DB_Verkaeufer"));
        kunden->show();
        // the search by prefix: Bauverein and Baugesellschaft, not Neubau
        dialogs.messages.clear();
        // Starts the search and opens the search dialog through the hook; Button5Click then
        // continues from the current row with the same criterion.
        kunden->Button4Click();
        QStringList treffer {text(*kunden->DBGrid1->dataSource()->dataSet(), "NACHNAME")};
        kunden->Button5Click();
        treffer << text(*kunden->DBGrid1->dataSource()->dataSet(), "NACHNAME");
        EXPECT_EQ(treffer, (QStringList {QStringLiteral("Arndt"), QStringLiteral("Clasen")}));
        EXPECT_TRUE(dialogs.messages.isEmpty());
        // There is no third match. The message appears, and the cursor stays on Clasen, which is
        // why that address is the one handed over below.
        kunden->Button5Click();
        EXPECT_EQ(dialogs.texts(),
                  QStringList {QStringLiteral("Es wurde kein übereinstimmender Adresseintrag gefunden.")});
        // Clasen (two telephone entries) goes to the seller
        kunden->done(static_cast<int>(ModalResult::Ok));
        return static_cast<int>(ModalResult::Ok);
    };
    d.Aus_Adressdatenbank(TDM_Kaeufer::Verkaeufer);
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(text(liste(TDM_Kaeufer::Verkaeufer), "FIRMA"), QStringLiteral("Baugesellschaft Süd"));
    // The contacts come along with the address: both telephone entries of customer 2.
    EXPECT_EQ(kaeufer->Kontakte(TDM_Kaeufer::Verkaeufer).recordCount(), 2);
    d.done(static_cast<int>(ModalResult::Ok));
    // Only parties with content count here. The seller is one; the empty rows of the other lists
    // are not included.
    EXPECT_EQ(kaeufer->Anzahl_Erfasste_Adressen(), 1);
}

TEST_F(ParteienTest, StoringAPartyMakesANewAddressWithItsContacts)
{
    TForm_Kaeufer d(dm->Dienste(), kaeufer.get());
    d.show();
    data::Query &k = liste(TDM_Kaeufer::Kaeufer);
    Edit_DataSet(k);
    k.fieldByName(QStringLiteral("NACHNAME")).setValue(QStringLiteral("Wagner"));
    k.post();
    data::Query &kontakte = kaeufer->Kontakte(TDM_Kaeufer::Kaeufer);
    // Three contacts, so that their number multiplied by the stored addresses can be told apart
    // below.
    for (int i = 0; i < 3; ++i) {
        kontakte.append();
        kontakte.fieldByName(QStringLiteral("EINTRAG")).setValue(QString::number(i));
        kontakte.post();
    }
    d.In_Adressdatenbank(TDM_Kaeufer::Kaeufer);
    // Storing again does not look for an equal address: the second call makes another customer
    // with its own copies of the contacts.
    d.In_Adressdatenbank(TDM_Kaeufer::Kaeufer);
    EXPECT_EQ(
        dialogs.texts().count(QStringLiteral("Die Adresse wurde erfolgreich in die Adressdatenbank aufgenommen.")), 2);
    // Asked of the lookup database while the dialog is still open: the addresses are stored by the
    // calls themselves, not by ending the dialog. Two customers with three contacts each make 6
    // telephone rows; the seeded ones belong to Clasen and are left out by the join.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KUNDEN WHERE NACHNAME='Wagner'"), lookupPfad()).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TELEFON T JOIN KUNDEN K ON K.ID=T.ID_KUNDEN WHERE "
                                    "K.NACHNAME='Wagner'"),
                     lookupPfad())
                  .toInt(),
              6);
    d.done(static_cast<int>(ModalResult::Ok));
}

TEST_F(ParteienTest, AllAddressesStayWhileAnEntryWindowShows)
{
    // Declared before the window, which keeps working with it, so that it is destroyed after it.
    TDM_Infodaten info(dm.get());
    ASSERT_TRUE(info.Open_Nachschlag());
    TForm_Kunden kunden(dm->Dienste(), &info, QStringLiteral("ActionAdressdatenbank"));
    kunden.show();
    // With this caller, which is no party button, Button3 is hidden and deleting is offered.
    EXPECT_FALSE(kunden.Button3->isVisible());
    EXPECT_TRUE(kunden.BtnLoeschen->isVisible());
    // The hook is static and outlives the test, so the earlier one is kept and put back right
    // after the call.
    const auto vorher = TForm_Kunden::Erfassung_Offen;
    TForm_Kunden::Erfassung_Offen = [] { return true; };
    // Even a yes must not delete anything while an entry window is reported as open.
    dialogs.answers = {ModalResult::Yes};
    kunden.Loeschen_Alle();
    TForm_Kunden::Erfassung_Offen = vorher;
    EXPECT_EQ(dialogs.texts().last(),
              QStringLiteral("Bevor Sie alle Adressen löschen können, müssen Sie alle geöffneten Kaufverträge "
                             "schliessen."));
    // All three seeded customers are still there.
    EXPECT_EQ(info.Table_Kunden()->recordCount(), 3);
    kunden.done(static_cast<int>(ModalResult::Ok));
}

TEST_F(ParteienTest, ContactGridsPickFromTheLookupListsUnderTheirFieldRights)
{
    // GEN_ID with step 1 gives the key, and with step 0 it reads the same number again as the sort
    // order. The entries therefore sort as they are inserted here, Telefon before Fax.
    for (const auto &[tabelle, spalte, wert] :
         std::initializer_list<std::tuple<const char *, const char *, const char *>> {
             {"N_TELEFONART", "ART", "Telefon"},
             {"N_TELEFONART", "ART", "Fax"},
             {"N_AUFGABENBEREICH", "BEZ", "Geschäftsführung"},
             {"N_ANREDE", "ANREDE", "Frau"}})
        TestDatabase::execute(lookupPfad(),
                              QStringLiteral("INSERT INTO %1 (ID, %2, SORT_ORDER) VALUES (GEN_ID(G_%1, 1), ?, "
                                             "GEN_ID(G_%1, 0))")
                                  .arg(QString::fromLatin1(tabelle), QString::fromLatin1(spalte)),
                              {QString::fromUtf8(wert)});
    TForm_Kaeufer d(dm->Dienste(), kaeufer.get());
    d.show();
    // the rights IDs of the columns function, salutation and kind per list
    const int rechte[3][3] = {{60, 61, 63}, {80, 81, 83}, {98, 99, 101}};
    for (TDM_Kaeufer::Art a : kAlleArten)
        for (int k = 0; k < 3; ++k) {
            // The position is checked before it is used, as a column that is not in the list has
            // no element to read the right from.
            const int i = d.Spaltenliste->IndexOf_Spalte(d.Kontaktspalte(a, k));
            ASSERT_GE(i, 0);
            EXPECT_EQ(d.Spaltenliste->Get_Element(i)->Rechte_ID, rechte[a][k]);
        }
    // Entering the contact grid fills the pick lists from the lookup database, so they are
    // compared only after this call.
    d.Kontakte_Betreten(TDM_Kaeufer::Verkaeufer);
    // The order follows the sort order and not the alphabet, which would put Fax first.
    EXPECT_EQ(d.Kontaktspalte(TDM_Kaeufer::Verkaeufer, 2)->PickList,
              (QStringList {QStringLiteral("Telefon"), QStringLiteral("Fax")}));
    EXPECT_EQ(d.Kontaktspalte(TDM_Kaeufer::Verkaeufer, 0)->PickList, QStringList {QStringLiteral("Geschäftsführung")});
    EXPECT_EQ(d.Kontaktspalte(TDM_Kaeufer::Verkaeufer, 1)->PickList, QStringList {QStringLiteral("Frau")});
    // a list-only kind outside the list becomes the first entry; the contact is stored
    d.Spaltenliste->Get_Element(d.Spaltenliste->IndexOf_Spalte(d.Kontaktspalte(TDM_Kaeufer::Verkaeufer, 2)))
        ->Nur_Auswahlliste = true;
    data::Query &kontakte = kaeufer->Kontakte(TDM_Kaeufer::Verkaeufer);
    kontakte.append();
    // A value that is in none of the seeded kinds.
    kontakte.fieldByName(QStringLiteral("ART")).setAsString(QStringLiteral("Brieftaube"));
    // Leaving the grid checks the row, replaces the foreign kind with Telefon, the first entry of
    // the pick list, reports it once and posts the row, so no half-finished contact stays in
    // editing.
    d.Kontakte_Verlassen(TDM_Kaeufer::Verkaeufer);
    EXPECT_FALSE(kontakte.isEditing());
    EXPECT_EQ(text(kontakte, "ART"), QStringLiteral("Telefon"));
    EXPECT_EQ(dialogs.messages.size(), 1);
    d.done(static_cast<int>(ModalResult::Ok));
}
