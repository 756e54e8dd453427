// Every contract of an example database opened and saved unchanged, as the
// entry window does it: the data module opens the contract for editing with
// every data module the program attaches, saves it and commits it with its
// clean-up, and closes it. No stored value changes, no empty one is
// filled and no row goes: the example holds the defaults and the derived
// figures the field logic gives, and only what the clean-up keeps.

#include "tests/support/alle_speichern.h"
#include "tests/support/tabellenstand.h"
#include "tests/support/vertragsdatenbank.h"
#include "tests/support/vertragsmodule.h"

#include <gtest/gtest.h>

#include <QFile>

#include <memory>

using namespace qz;

namespace {

// an example of the size a road test of the outputs uses
constexpr int kVertraege = 400;

// The example database with every data module the program attaches.
class BeispielbestandSpeichern : public test::VertragsDatenbankTest
{
protected:
    BeispielbestandSpeichern()
    {
        QFile::remove(path());
        EXPECT_TRUE(QFile::copy(test::Beispieldatenbank(kVertraege), path()));
        programm = std::make_unique<test::Vertragsmodule>();
        dm = programm->dm;
        // a clerk who may edit every contract
        dm->Recht_Zugang_Unbebaut = dm->Recht_Zugang_Bebaut = dm->Recht_Zugang_Erbbau = dm->Recht_Zugang_WTE = true;
    }

    std::unique_ptr<test::Vertragsmodule> programm;
    TDM_Datenbanken *dm = nullptr;
};

} // namespace

TEST_F(BeispielbestandSpeichern, OpeningAndSavingEveryContractUnchangedKeepsEveryStoredValue)
{
    const test::Tabellenstand vorher = test::Tabellenstand::Lesen(path());
    ASSERT_EQ(test::Alle_Vertraege_Speichern(*dm, vorher), kVertraege);
    std::vector<test::Abweichung> fehler;
    int gestempelt = 0;
    for (const test::Abweichung &a : test::Vergleichen(vorher, test::Tabellenstand::Lesen(path()))) {
        if (a.Ort() == QLatin1String("VERTRAGSDATEN.USER_GEAENDERT"))
            ++gestempelt;
        // not even a default where the example left a value empty
        if (!test::Speichern_Darf(a))
            fehler.push_back(a);
    }
    EXPECT_EQ(gestempelt, kVertraege); // every contract was saved
    EXPECT_TRUE(fehler.empty()) << test::Bericht(fehler).toStdString();
}

// The same through the entry window for a contract of each object type,
// every page of it shown: a page derives what it shows when a contract
// opens for editing (the land value from the standard land value, the
// relative land value at its place, the ground lease's land value and
// rent), and the example holds it already.
TEST_F(BeispielbestandSpeichern, ThroughTheEntryWindowAContractOfEachTypeKeepsEveryStoredValue)
{
    const test::Tabellenstand vorher = test::Tabellenstand::Lesen(path());
    const std::vector<int> vertraege = test::Vertraege(vorher, true);
    EXPECT_EQ(vertraege.size(), size_t(15)); // object types 1 to 14 and 19
    ASSERT_EQ(test::Im_Fenster_Speichern(programm->anbindung, dialogs, vertraege), int(vertraege.size()));
    const test::Tabellenstand nachher = test::Tabellenstand::Lesen(path());
    const test::Gebaeudeseite_Ergaenzt gebaeudeseite(vorher, nachher);
    std::vector<test::Abweichung> fehler;
    for (const test::Abweichung &a : test::Vergleichen(vorher, nachher))
        if (!test::Speichern_Darf(a) && !gebaeudeseite(a))
            fehler.push_back(a);
    EXPECT_TRUE(fehler.empty()) << test::Bericht(fehler).toStdString();
}
