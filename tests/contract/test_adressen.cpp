// The address database: the prefix search with its continuation to the
// end, the sort order that keeps the current address, and taking an
// address into a party (and a party into the address database) cut to the
// column widths.

#include "contract/adressen_loeschen.h"
#include "contract/adressuebernahme.h"
#include "lookup/tdm_infodaten.h"
#include "tests/core/feldlogiktest.h"

using namespace qz;
using namespace qz::test;

namespace {

// Gives the address tests a lookup database that lies beside the contract database of
// FeldlogikTest, and a TDM_Infodaten opened on it. SetUp writes the rows with separate statements
// before info opens the file, so each test starts from four addresses with known keys. The
// expected results name addresses by these keys, so another order or number of inserted rows
// changes what the tests must expect.
class AdressenTest : public FeldlogikTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first: the folder of db and the module dm are used further
        // down.
        FeldlogikTest::SetUp();
        const QString ziel = db.folder() + QStringLiteral("/nachschlag.gdb");
        // QFile::copy does not overwrite, so the target must not exist yet. The tests change the
        // copy and leave the source database alone.
        QFile::copy(orte.path(), ziel);
        // keys 1 to 4 from the generator, in this order
        struct Adresse {
            const char *firma, *nachname, *plz;
        };
        const Adresse adressen[] = {{"Bauverein Nord", "Arndt", "53111"},
                                    {"Neubau GmbH", "Berg", "53113"},
                                    {"Baugesellschaft Süd", "Clasen", "50667"},
                                    {"Handel AG", "Dorn", "53111"}};
        for (const Adresse &a : adressen)
            TestDatabase::execute(
                ziel,
                QStringLiteral(
                    "INSERT INTO KUNDEN (ID, FIRMA, NACHNAME, POSTLEITZAHL) VALUES (GEN_ID(G_KUNDEN, 1), ?, ?, ?)"),
                {QString::fromUtf8(a.firma), QString::fromUtf8(a.nachname), QString::fromLatin1(a.plz)});
        // Both phone entries belong to address 4 (Handel AG). The party test counts them after the
        // transfer, and the deletion test expects them to go with the addresses.
        for (int i = 0; i < 2; ++i)
            TestDatabase::execute(
                ziel,
                QStringLiteral(
                    "INSERT INTO TELEFON (ID, ID_KUNDEN, ART, EINTRAG) VALUES (GEN_ID(G_TELEFON, 1), 4, 'Telefon', ?)"),
                {QStringLiteral("0228 %1").arg(i)});
        info = std::make_unique<TDM_Infodaten>(dm.get());
        EXPECT_TRUE(info->Open_Nachschlag());
        info->oeffne_datenbanken();
    }
    void TearDown() override
    {
        // info was built on dm, so it must go before the base class takes the fixture down.
        info.reset();
        FeldlogikTest::TearDown();
    }

    // Key of the address under the cursor of Table_Kunden. The tests read the outcome of searching
    // and sorting from it, so no other cursor move may come between the call and the check.
    int aktuell() const { return info->Table_Kunden()->fieldByName(QStringLiteral("ID")).asInteger(); }

    TestDatabase orte {schema::DatabaseKind::Lookup};
    std::unique_ptr<TDM_Infodaten> info;
};

} // namespace

TEST_F(AdressenTest, SearchByPrefixAndContinueToTheEnd)
{
    // criteria by position: 0 company line 1, 4 surname, 7 postcode
    const auto mit = [](std::initializer_list<std::pair<int, const char *>> werte) {
        TDM_Infodaten::Suchkriterien k;
        for (const auto &[i, w] : werte)
            k[static_cast<size_t>(i)] = QString::fromLatin1(w);
        return k;
    };
    struct Fall {
        TDM_Infodaten::Suchkriterien kriterien;
        QList<int> treffer; // in order of the surname
    };
    // "Bau" fits Bauverein Nord (1) and Baugesellschaft Süd (3), in this order because Arndt sorts
    // before Clasen. With the postcode prefix 531, address 3 drops out, as its postcode is 50667.
    const Fall faelle[] = {
        // the company must begin with the text: Neubau does not match
        {mit({{0, "Bau"}}), {1, 3}},
        // two criteria combine with AND
        {mit({{0, "Bau"}, {7, "531"}}), {1}},
        {mit({{4, "D"}}), {4}},
    };
    for (const Fall &f : faelle) {
        info->Table_Kunden()->first();
        ASSERT_TRUE(info->Suchen(f.kriterien, TDM_Infodaten::NachName));
        QList<int> gefunden {aktuell()};
        // The message of the previous case must go, since the loop below runs only while the list
        // is empty. Otherwise just the first hit would be collected.
        dialogs.messages.clear();
        while (dialogs.messages.isEmpty()) {
            info->Weitersuchen();
            // Weitersuchen reports the end by a message, not by a return value. The key is
            // therefore added only if no message came; without this check the last hit would be
            // listed twice. For "Bau" the list grows from 1 to 1, 3 and the next call ends the
            // loop.
            if (dialogs.messages.isEmpty())
                gefunden << aktuell();
        }
        EXPECT_EQ(gefunden, f.treffer);
        EXPECT_EQ(dialogs.texts(),
                  QStringList {QStringLiteral("Es wurde kein übereinstimmender Adresseintrag gefunden.")});
        // the search is closed: a further continuation does nothing
        info->Weitersuchen();
        EXPECT_EQ(dialogs.messages.size(), 1);
    }
    EXPECT_FALSE(info->Suchen(mit({{0, "Xyz"}}), TDM_Infodaten::NachName));
}

TEST_F(AdressenTest, ChangingTheSortOrderKeepsTheCurrentAddress)
{
    // Address 3 is chosen because it is first by postcode but third by surname. If the sort order
    // had not changed, first() below would give address 1 (Arndt).
    info->Table_Kunden()->locate(QStringLiteral("ID"), QVariantList {3});
    info->Kundenliste_Aktualisieren(TDM_Infodaten::NachPLZ);
    EXPECT_EQ(aktuell(), 3);
    info->Table_Kunden()->first();
    EXPECT_EQ(aktuell(), 3); // 50667 comes first
}

TEST_F(AdressenTest, AddressIntoPartyAndBackCutToTheColumnWidths)
{
    TDM_Kaeufer kaeufer(dm.get());
    kaeufer.Dialog_Sichtbar = [] { return true; };
    const int id = anlegen(1, 1);
    oeffnen(id);
    ASSERT_TRUE(kaeufer.Open_Kaeufer());
    data::Query &verkaeufer = kaeufer.Parteien(TDM_Kaeufer::Verkaeufer);
    data::Query &kontakte = kaeufer.Kontakte(TDM_Kaeufer::Verkaeufer);
    // The party starts with three contacts and the address has two phone entries. The count of 2
    // after the transfer shows that the old contacts are replaced: adding would give 5, and
    // keeping them 3.
    for (int i = 0; i < 3; ++i) {
        kontakte.append();
        kontakte.fieldByName(QStringLiteral("EINTRAG")).setValue(QString::number(i));
        kontakte.post();
    }
    // a ten-character postcode keeps its first five
    data::Query &k = *info->Table_Kunden();
    k.locate(QStringLiteral("ID"), QVariantList {4});
    k.edit();
    k.fieldByName(QStringLiteral("POSTLEITZAHL")).setValue(QStringLiteral("5311199999"));
    k.post();
    contract::Adresse_In_Partei(*info, kaeufer, TDM_Kaeufer::Verkaeufer);
    // The party row is posted here, after the transfer, so the checks below read the values as
    // stored by the post.
    verkaeufer.post();
    EXPECT_EQ(verkaeufer.fieldByName(QStringLiteral("POSTLEITZAHL")).asString(), QStringLiteral("53111"));
    EXPECT_EQ(verkaeufer.fieldByName(QStringLiteral("FIRMA")).asString(), QStringLiteral("Handel AG"));
    EXPECT_EQ(kontakte.recordCount(), 2);

    // an 80-character company line keeps 50 in the address database
    verkaeufer.edit();
    verkaeufer.fieldByName(QStringLiteral("FIRMA")).setValue(QString(80, QLatin1Char('x')));
    verkaeufer.post();
    contract::Partei_In_Adressdatenbank(kaeufer, TDM_Kaeufer::Verkaeufer, *info);
    // k is still the same table and no locate comes before this line, so the transfer must leave
    // the cursor on the address it has written.
    EXPECT_EQ(k.fieldByName(QStringLiteral("FIRMA")).asString(), QString(50, QLatin1Char('x')));
}

TEST_F(AdressenTest, DeletingAllAddressesCommitsAtOnce)
{
    info->Alle_Kunden_Loeschen();
    EXPECT_TRUE(info->Table_Kunden()->isEmpty());
    // The first connection is given up before a second one reads the file. What the second one
    // sees must have been committed by the deletion itself, as the test calls no commit.
    info.reset();
    fb::Database other;
    other.setDatabaseName(db.folder() + QStringLiteral("/nachschlag.gdb"));
    other.open();
    fb::Transaction t(&other);
    fb::Statement s(&other, &t);
    s.setSql(QStringLiteral("SELECT COUNT(*) FROM TELEFON"));
    s.execute();
    EXPECT_EQ(s.value(0).toInt(), 0);
}

TEST_F(AdressenTest, RemovingThePartiesOfContractsNeedsTheRightAndSkipsLockedOnes)
{
    QList<int> ids;
    for (int i = 0; i < 3; ++i) {
        ids << anlegen(1, 1);
        // Two parties for each of the three contracts make the 6 rows counted below.
        for (int art = 0; art < 2; ++art)
            exec(QStringLiteral("INSERT INTO KAEUFER_VERKAUEFER (ID, ID_VERTRAGSDATEN, ART) VALUES "
                                "(GEN_ID(G_KAEUFER_VERKAUEFER, 1), %1, %2)")
                     .arg(ids.last())
                     .arg(art));
    }
    const auto parteien = [this] { return scalar(QStringLiteral("SELECT COUNT(*) FROM KAEUFER_VERKAUEFER")).toInt(); };
    // without the right nothing happens
    dm->Recht_Vertraege_Loeschen = false;
    EXPECT_EQ(contract::Adressen_Loeschen(dm->Dienste(), ids).Parteien, 0);
    EXPECT_EQ(parteien(), 6);
    // a contract open at another workstation stays as it is
    auto anderer = arbeitsplatz(QStringLiteral("Schulz"));
    // The second workstation opens the third contract for editing, which is what locks it. The
    // right is granted only afterwards, so the next call is the first one able to delete.
    ASSERT_TRUE(anderer->Open_Vertragsdaten(ids[2], false));
    dm->Recht_Vertraege_Loeschen = true;
    dialogs.messages.clear();
    const contract::Adressen_Loeschen_Ergebnis e = contract::Adressen_Loeschen(dm->Dienste(), ids);
    // Of three contracts one is locked, so 2 are handled with 2 parties each, which makes 4. From
    // the 6 rows 2 remain, those of the skipped contract.
    EXPECT_EQ(e.Vertraege, 2);
    EXPECT_EQ(e.Parteien, 4);
    EXPECT_EQ(e.Uebersprungen, (QList<int> {ids[2]}));
    EXPECT_EQ(parteien(), 2);
    ASSERT_FALSE(dialogs.texts().isEmpty());
    EXPECT_TRUE(dialogs.texts().last().startsWith(QStringLiteral("Es wurden 4 Adressen aus 2 Verträgen gelöscht.")));
    anderer->Close_Vertragsdaten();
    // an abort before the first contract keeps everything
    EXPECT_TRUE(contract::Adressen_Loeschen(dm->Dienste(), ids, [](int) { return false; }).Abgebrochen);
    EXPECT_EQ(parteien(), 2);
}
