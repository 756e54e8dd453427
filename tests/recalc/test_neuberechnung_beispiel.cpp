// The complete recalculation over every contract of an example database, as
// the result list's batch runs it. Without an option nothing stored changes:
// the example's derived figures are those the recalculation computes. With
// every option no figure that held a value becomes 0 or empty, and each
// contract whose run kept captured values for want of an input is named in
// the protocol with what it lacks.

#include "platform/data/memorydataset.h"
#include "recalc/ui/komplettberechnung_modul.h"
#include "search/results/ergebnisausgabe.h"
#include "tests/recalc/komplettberechnung_fixture.h"
#include "tests/support/tabellenstand.h"

#include <QFile>

#include <algorithm>
#include <set>

using namespace qz;

namespace {

constexpr int kVertraege = 400;

// The run of one contract, remembering whether it kept captured values.
class Beobachtete_Berechnung : public mainf::Komplettberechnung
{
public:
    Beobachtete_Berechnung(TDM_Datenbanken &dm, int id, std::set<int> &belassen)
        : m_modul(nullptr, dm, id, false)
        , m_id(id)
        , m_belassen(belassen)
    { }
    bool Objektart_Berechenbar(int art) const override { return m_modul.Objektart_Berechenbar(art); }
    bool Neuberechnung_Vertraege(QVariant &optionen, QStringList &meldungen, int index) override
    {
        const bool ok = m_modul.Neuberechnung_Vertraege(optionen, meldungen, index);
        if (!ok || m_modul.Werte_Belassen())
            m_belassen.insert(m_id);
        return ok;
    }
    bool Abgebrochen() const override { return m_modul.Abgebrochen(); }
    bool Werte_Belassen() const override { return m_modul.Werte_Belassen(); }

private:
    recalc::Komplettberechnung_Modul m_modul;
    int m_id;
    std::set<int> &m_belassen;
};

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
        data::MemoryDataSet liste;
        for (const char *spalte : {"ID", "ART", "DRUCKFLAG"})
            liste.addFieldDef(QString::fromLatin1(spalte), data::FieldType::Integer);
        for (const char *spalte : {"REG_NR_STR", "REG_JAHR"})
            liste.addFieldDef(QString::fromLatin1(spalte), data::FieldType::String, 20);
        liste.open();
        const test::Tabellenstand::Tabelle &v = vorher.tabellen.at(QStringLiteral("VERTRAGSDATEN"));
        for (const auto &zeile : v.zeilen) {
            const QVariantList &w = zeile.second;
            const auto wert = [&](const char *s) { return w.value(int(v.spalten.indexOf(QLatin1String(s)))); };
            liste.append();
            liste.fieldByName(QStringLiteral("ID")).setValue(wert("ID"));
            liste.fieldByName(QStringLiteral("ART")).setValue(wert("ART"));
            liste.fieldByName(QStringLiteral("REG_NR_STR")).setValue(wert("REG_NR_STR"));
            liste.fieldByName(QStringLiteral("REG_JAHR")).setValue(wert("REG_JAHR").toString());
            liste.fieldByName(QStringLiteral("DRUCKFLAG")).setAsInteger(1);
            liste.post();
            vertraege[wert("ID").toInt()] =
                QStringLiteral("* %1/%2 ").arg(wert("REG_NR_STR").toString(), wert("REG_JAHR").toString());
        }
        search::Neuberechnungslauf l;
        l.Modul = [this](int id) { return std::make_unique<Beobachtete_Berechnung>(*dm, id, belassen); };
        ergebnis = search::Neuberechnung_Ausfuehren(*dm, liste, l);
        abweichungen = test::Vergleichen(vorher, test::Tabellenstand::Lesen(path()));
    }

    // Each contract left as captured is named in the protocol with the
    // lines of what it lacks; the closing message counts it.
    void protokollPruefen()
    {
        EXPECT_EQ(ergebnis.Bilanz.Berechnet + ergebnis.Bilanz.Belassen, kVertraege);
        EXPECT_EQ(ergebnis.Bilanz.Belassen, int(belassen.size()));
        const QStringList &p = ergebnis.Protokoll;
        for (int id : belassen) {
            const auto it =
                std::find_if(p.begin(), p.end(), [&](const QString &z) { return z.startsWith(vertraege.at(id)); });
            const qsizetype kopf = it == p.end() ? -1 : qsizetype(it - p.begin());
            ASSERT_GE(kopf, 0) << vertraege.at(id).toStdString();
            bool benannt = false;
            for (qsizetype i = kopf + 1; i < p.size() && !p[i].isEmpty(); ++i)
                benannt = benannt || p[i].contains(QLatin1String(" bleiben bestehen."))
                          || p[i].contains(QLatin1String(" bleibt bestehen."));
            EXPECT_TRUE(benannt) << vertraege.at(id).toStdString();
        }
        const QString meldung = Neuberechnung_Abschlussmeldung(ergebnis.Bilanz);
        EXPECT_EQ(meldung.contains(QLatin1String("erfolgreich")), ergebnis.Bilanz.Belassen == 0)
            << meldung.toStdString();
    }

    test::Tabellenstand vorher;
    std::map<int, QString> vertraege; // id -> the start of the protocol's head line of the contract
    std::set<int> belassen;
    search::Neuberechnungsergebnis ergebnis;
    std::vector<test::Abweichung> abweichungen;
};

} // namespace

TEST_F(BeispielNeuberechnung, WithoutOptionsNoStoredValueChanges)
{
    lauf({});
    // what may come: a value where there was none (a contract without a
    // price gets its cleaned price 0, its relative land value 0 ...)
    std::vector<test::Abweichung> fehler;
    for (const test::Abweichung &a : abweichungen)
        if (!(a.art == test::Abweichung::Geaendert && a.vorher.isNull()))
            fehler.push_back(a);
    EXPECT_TRUE(fehler.empty()) << test::Bericht(fehler).toStdString();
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
