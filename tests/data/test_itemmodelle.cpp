// Every item model of the program under Qt's model tester: each case builds
// its model, then changes what the model shows the way the program does
// (rows added, edited, deleted, fetched in blocks, sorted, reset), while the
// tester checks the model's answers and signals after every step.
#include "core/teingabefeld.h"
#include "platform/data/datasetmodel.h"
#include "platform/data/field.h"
#include "platform/data/memorydataset.h"
#include "statistics/tstatistikmodulberechnungbaumklasse.h"
#include "statistics/tstatistikmodulberechnungspalten.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QLoggingCategory>

#include <functional>
#include <memory>

using namespace qz::data;

namespace {

// The tester's findings: in warning mode it writes each to the category
// "qt.modeltest"; they are collected here while a case runs.
QStringList &Befunde()
{
    static QStringList liste;
    return liste;
}

QtMessageHandler &VorigerHandler()
{
    static QtMessageHandler h = nullptr;
    return h;
}

void Befund_Sammeln(QtMsgType typ, const QMessageLogContext &ctx, const QString &text)
{
    if (ctx.category && QLatin1String(ctx.category) == QLatin1String("qt.modeltest") && typ != QtDebugMsg) {
        Befunde() << text;
        return;
    }
    if (VorigerHandler())
        VorigerHandler()(typ, ctx, text);
}

// One model under test: what it needs lives as long as the case, the steps
// change it under the tester.
struct Modellfall {
    std::shared_ptr<void> quellen;
    QAbstractItemModel *modell = nullptr;
    std::vector<std::function<void()>> schritte;
};

struct Modellart {
    const char *name;
    std::function<Modellfall()> bauen;
};

void PrintTo(const Modellart &a, std::ostream *os)
{
    *os << a.name;
}

// A dataset grid over a memory dataset: rows appended, edited through the
// model, deleted, the columns chosen, the table emptied, closed and opened.
Modellfall Datenmengenmodell()
{
    struct Quellen {
        MemoryDataSet daten;
        DataSetModel modell;
    };
    auto q = std::make_shared<Quellen>();
    MemoryDataSet &m = q->daten;
    m.addFieldDef(QStringLiteral("ID"), FieldType::Integer);
    m.addFieldDef(QStringLiteral("BEZ"), FieldType::String, 20);
    m.open();
    q->modell.setDataSet(&m);
    auto anhaengen = [&m](int von, int bis) {
        for (int i = von; i <= bis; ++i) {
            m.append();
            m.fieldByName(QStringLiteral("ID")).setAsInteger(i);
            m.fieldByName(QStringLiteral("BEZ")).setAsString(QStringLiteral("Eintrag %1").arg(i));
            m.post();
        }
    };
    DataSetModel &modell = q->modell;
    Modellfall f;
    f.modell = &modell;
    f.schritte = {
        [=] { anhaengen(1, 5); },
        [&modell, &m] {
            EXPECT_TRUE(modell.setData(modell.index(2, 1), QStringLiteral("Neu")));
            m.post();
        },
        [&m] {
            m.first();
            m.deleteRecord();
        },
        [&modell] {
            modell.setColumns({QStringLiteral("BEZ"), QStringLiteral("FEHLT")}, {QStringLiteral("Text")});
        },
        [&modell] { modell.setColumns({}); },
        [&m] { m.emptyTable(); },
        [=] { anhaengen(10, 12); },
        [&m] { m.close(); },
        [&m] { m.open(); },
        [&modell] { modell.setDataSet(nullptr); },
    };
    f.quellen = q;
    return f;
}

std::unique_ptr<TEingabefeld> Feld(int id, quint8 art, const char *name)
{
    TEingabefeld::Daten d;
    d.id = id;
    d.art = art;
    d.feldname = QString::fromLatin1(name);
    d.tabellenpraefix = QStringLiteral("VD_");
    d.bezeichnung = QString::fromLatin1(name);
    return std::make_unique<TEingabefeld>(d, 18);
}

// the contracts the value matrix case reads in blocks
constexpr int kZeilen = 600;

// The selection grid over a value matrix: built, read on in blocks as the
// view scrolls, sorted (which reads the rest), emptied.
Modellfall Wertematrixmodell()
{
    struct Quellen {
        TStatistikmodulBerechnungspalten matrix;
        std::unique_ptr<TStatistikmodulBerechnungBaumklasse> modell;
        int gelesen = 0;
    };
    auto q = std::make_shared<Quellen>();
    q->modell = std::make_unique<TStatistikmodulBerechnungBaumklasse>(&q->matrix);
    TStatistikmodulBerechnungspalten &matrix = q->matrix;
    matrix.Feld_Anhaengen(Feld(1, 1, "PREIS"));
    matrix.Feld_Anhaengen(Feld(2, 4, "TEXT"));
    // reads up to n further contracts into the matrix; whether more remain
    Quellen *roh = q.get();
    auto lesen = [roh](int n) {
        const int ab = roh->gelesen;
        const int bis = n < 0 ? kZeilen : std::min(kZeilen, ab + n);
        for (int i = ab; i < bis; ++i) {
            roh->matrix.Zeile_Anhaengen_Ohne_Objektart(i + 1, QString::number(i + 1), i + 1, 2020);
            roh->matrix.GetSpalte(0)->Setze_Wert(
                i, TStatistikmodulBerechnungsWertFloat::Create_Mit_ID(i + 1, 1000.0 * ((i * 37) % kZeilen)));
        }
        roh->gelesen = bis;
        roh->matrix.Matrix_Aufbauen(ab);
        return bis < kZeilen;
    };
    TStatistikmodulBerechnungBaumklasse &modell = *q->modell;
    modell.Setze_Vergleich([](const TGridLine *a, const TGridLine *b, int) {
        return a->VertragsID == b->VertragsID ? 0 : (a->VertragsID < b->VertragsID ? 1 : -1);
    });
    Modellfall f;
    f.modell = &modell;
    f.schritte = {
        [&modell, lesen] {
            lesen(100);
            modell.Neu_Aufbauen();
            modell.Setze_Lader(lesen, true);
        },
        [&modell] {
            ASSERT_TRUE(modell.canFetchMore({}));
            modell.fetchMore({});
        },
        [&modell] { modell.sort(1, Qt::AscendingOrder); },
        [&modell] { modell.sort(2, Qt::DescendingOrder); },
        [&modell] { modell.Leeren(); },
        [&modell] { modell.Neu_Aufbauen(); },
    };
    f.quellen = q;
    return f;
}

const Modellart kModelle[] = {
    {"Datenmenge", Datenmengenmodell},
    {"Wertematrix", Wertematrixmodell},
};

class ItemModellTest : public ::testing::TestWithParam<Modellart>
{
protected:
    void SetUp() override
    {
        Befunde().clear();
        VorigerHandler() = qInstallMessageHandler(Befund_Sammeln);
    }
    void TearDown() override { qInstallMessageHandler(VorigerHandler()); }
};

} // namespace

TEST_P(ItemModellTest, PassesTheModelTesterThroughEveryChange)
{
    Modellfall f = GetParam().bauen();
    QAbstractItemModelTester tester(f.modell, QAbstractItemModelTester::FailureReportingMode::Warning);
    for (size_t i = 0; i < f.schritte.size(); ++i) {
        f.schritte[i]();
        EXPECT_TRUE(Befunde().isEmpty()) << "nach Schritt " << i << ": " << Befunde().join(u'\n').toStdString();
        Befunde().clear();
    }
}

INSTANTIATE_TEST_SUITE_P(Modelle, ItemModellTest, ::testing::ValuesIn(kModelle),
                         [](const auto &info) { return std::string(info.param.name); });
