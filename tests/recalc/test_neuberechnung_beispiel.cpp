// The complete recalculation over every contract of an example database, as
// the result list's batch runs it. Without an option nothing stored changes,
// not even an empty value: the example holds what the recalculation
// computes. With
// every option no figure that held a value becomes 0 or empty, and each
// contract whose run kept captured values for want of an input is named in
// the protocol with what it lacks.

#include "tests/recalc/komplettberechnung_fixture.h"
#include "tests/support/neuberechnung_aller.h"
#include "tests/support/tabellenstand.h"

#include <QFile>

#include <algorithm>

using namespace qz;

namespace {

constexpr int kVertraege = 400;

class BeispielNeuberechnung : public test::KomplettberechnungTest
{
protected:
    void SetUp() override
    {
        QFile::remove(path());
        ASSERT_TRUE(QFile::copy(test::Beispieldatenbank(kVertraege), path()));
        KomplettberechnungTest::SetUp();
        dm->Recht_Neuberechnen_Gesperrte = true; // closed contracts too
    }

    // Every contract through the batch with the options the dialog answers.
    void lauf(const Neuberechnungsoptionen &optionen)
    {
        antwort = optionen;
        vorher = test::Tabellenstand::Lesen(path());
        alle = std::make_unique<test::Neuberechnung_Aller>(*dm, vorher);
        // (the run names itself as the holder of each contract it locks)
        abweichungen = test::Ohne_Sperrvermerke(test::Vergleichen(vorher, test::Tabellenstand::Lesen(path())));
    }

    // Each contract left as captured is named in the protocol with the
    // lines of what it lacks; the closing message counts it.
    void protokollPruefen()
    {
        const search::Neuberechnungsergebnis &ergebnis = alle->Ergebnis;
        EXPECT_EQ(ergebnis.Bilanz.Berechnet + ergebnis.Bilanz.Belassen, kVertraege);
        EXPECT_EQ(ergebnis.Bilanz.Belassen, int(alle->Belassen.size()));
        for (int id : alle->Belassen) {
            const QStringList zeilen = alle->Zeilen(id);
            EXPECT_TRUE(std::any_of(zeilen.begin(), zeilen.end(), [](const QString &z) {
                return z.contains(QLatin1String(" bleiben bestehen."))
                       || z.contains(QLatin1String(" bleibt bestehen."));
            })) << alle->Koepfe.at(id).toStdString();
        }
        const QString meldung = Neuberechnung_Abschlussmeldung(ergebnis.Bilanz);
        EXPECT_EQ(meldung.contains(QLatin1String("erfolgreich")), ergebnis.Bilanz.Belassen == 0)
            << meldung.toStdString();
    }

    test::Tabellenstand vorher;
    std::unique_ptr<test::Neuberechnung_Aller> alle;
    std::vector<test::Abweichung> abweichungen;
};

} // namespace

TEST_F(BeispielNeuberechnung, WithoutOptionsNoStoredValueChanges)
{
    lauf({});
    // not even a value where there was none: the example holds what the
    // recalculation computes
    EXPECT_TRUE(abweichungen.empty()) << test::Bericht(abweichungen).toStdString();
    protokollPruefen();
}

TEST_F(BeispielNeuberechnung, WithEveryOptionNoFigureBecomesZeroAndEachContractLeftAsCapturedIsNamed)
{
    Neuberechnungsoptionen alle;
    alle.GND = alle.NHK = alle.BWK = alle.FBJ = true;
    lauf(alle);
    EXPECT_EQ(dialoge, 1); // the options asked once for the batch
    // empty or a number 0
    const auto leer = [](const QVariant &v) {
        return v.isNull() || (v.typeId() != QMetaType::QString && v.canConvert<double>() && v.toDouble() == 0.0);
    };
    std::vector<test::Abweichung> fehler;
    for (const test::Abweichung &a : abweichungen)
        if (a.art != test::Abweichung::Geaendert || (!leer(a.vorher) && leer(a.nachher)))
            fehler.push_back(a);
    EXPECT_TRUE(fehler.empty()) << test::Bericht(fehler).toStdString();
    protokollPruefen();
}
