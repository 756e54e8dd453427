// Every contract of an example database opened and saved unchanged, as the
// entry window does it: the data module opens the contract for editing with
// every data module the program attaches, saves it and commits it with its
// clean-up, and closes it. No stored value changes and no row goes: the
// derived figures the example holds are those the field logic derives, and
// the example keeps only what the clean-up keeps.

#include "buildings/anbindung.h"
#include "contract/anbindung.h"
#include "core/mainf_anbindung.h"
#include "core/tdm_datenbanken.h"
#include "lookup/anbindung.h"
#include "nhk/anbindung.h"
#include "shell/datenmodule.h"
#include "tests/support/tabellenstand.h"
#include "tests/support/vertragsdatenbank.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>

using namespace qz;

namespace {

// an example of the size a road test of the outputs uses
constexpr int kVertraege = 400;

class BeispielbestandSpeichern : public test::VertragsDatenbankTest
{
protected:
    BeispielbestandSpeichern()
    {
        QFile::remove(path());
        EXPECT_TRUE(QFile::copy(test::Beispieldatenbank(kVertraege), path()));
        lookup::Anbinden(anbindung);
        contract::Anbinden(anbindung, [] { return DM_Datenbanken; });
        nhk::Anbinden(anbindung);
        buildings::Anbinden(anbindung);
        module.Erzeugen(anbindung, [](TDM_Datenbanken &d) { d.Benutzer_Name = QStringLiteral("Meier"); });
        dm = module.Zentral();
        EXPECT_TRUE(dm->Check_Connection());
    }
    ~BeispielbestandSpeichern() override { module.Freigeben(anbindung); }

    mainf::TMainF_Anbindung anbindung;
    mainf::Datenmodule module;
    TDM_Datenbanken *dm = nullptr;
};

} // namespace

TEST_F(BeispielbestandSpeichern, OpeningAndSavingEveryContractUnchangedKeepsEveryStoredValue)
{
    const test::Tabellenstand vorher = test::Tabellenstand::Lesen(path());
    const auto &vertraege = vorher.tabellen.at(QStringLiteral("VERTRAGSDATEN")).zeilen;
    ASSERT_EQ(vertraege.size(), size_t(kVertraege));
    for (const auto &[schluessel, werte] : vertraege) {
        const int id = schluessel.toInt();
        ASSERT_TRUE(dm->Open_Vertragsdaten(id, false)) << dm->Fehlerliste.join(u'\n').toStdString();
        ASSERT_FALSE(dm->Get_Read_Only()) << id;
        dm->Save_Vertrag();
        dm->Commit_Vertrag();
        dm->Close_Vertragsdaten();
    }
    // who changed the contract when: the stamps of the save
    const QSet<QString> stempel = {QStringLiteral("VERTRAGSDATEN.USER_GEAENDERT"),
                                   QStringLiteral("VERTRAGSDATEN.DATUM_GEAENDERT"),
                                   QStringLiteral("VERTRAG_USER.USER_GESPERRT")};
    std::vector<test::Abweichung> fehler;
    int gestempelt = 0;
    for (const test::Abweichung &a : test::Vergleichen(vorher, test::Tabellenstand::Lesen(path()))) {
        if (a.Ort() == QLatin1String("VERTRAGSDATEN.USER_GEAENDERT"))
            ++gestempelt;
        // the operating-cost record the buildings module creates for a
        // building or unit that becomes current without one, and its key
        const bool betriebskosten = (a.art == test::Abweichung::Neu && a.tabelle == QLatin1String("BWK"))
                                    || (a.spalte == QLatin1String("ID_BWK") && a.vorher.isNull());
        // a value where there was none: a default of the row; a figure
        // (a floating-point column) the example leaves empty where the
        // save derives one would show empty while the contract is only
        // viewed
        const bool ergaenzt =
            a.art == test::Abweichung::Geaendert && a.vorher.isNull() && a.nachher.typeId() != QMetaType::Double;
        if (!betriebskosten && !ergaenzt && !stempel.contains(a.Ort()))
            fehler.push_back(a);
    }
    EXPECT_EQ(gestempelt, kVertraege); // every contract was saved
    EXPECT_TRUE(fehler.empty()) << test::Bericht(fehler).toStdString();
}
