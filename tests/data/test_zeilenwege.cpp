// Every walk over a dataset keeps the clerk's row: the check reads every
// source and fails on a loop that steps a dataset (from first() or last(),
// while it is not at eof() or bof(), or while next() or prior() moves on)
// unless the walk goes through data::Walk, or a data::RowKeeper holds the
// dataset in the function before the loop. A dataset the function made
// itself (a local query, memory table or stored procedure, by value or by
// unique_ptr) is no window's, and a Firebird statement is no dataset: their
// walks pass as they are.

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace {

// The name a walk steps: "q", "m_liste", "b.Tabelle", "dm.Menge()".
const QString kName = QStringLiteral(R"(([A-Za-z_]\w*(?:(?:\.|->)[A-Za-z_]\w*(?:\(\))?)*))");

// The text of the function from its head (the last line before `bis` that
// begins in the first column with a name and a bracket) up to `bis`.
QString zwFunktion(const QString &text, qsizetype bis)
{
    qsizetype ende = bis;
    while (ende > 0) {
        const qsizetype anfang = text.lastIndexOf(QLatin1Char('\n'), ende - 1) + 1;
        const QString zeile = text.mid(anfang, ende - anfang);
        if (!zeile.isEmpty() && (zeile.at(0).isLetter() || zeile.at(0) == QLatin1Char('_'))
            && !zeile.startsWith(QStringLiteral("namespace")) && zeile.contains(QLatin1Char('(')))
            return text.mid(anfang, bis - anfang);
        if (anfang == 0)
            break;
        ende = anfang - 1;
    }
    return text.left(bis);
}

bool zwErlaubt(const QString &funktion, const QString &name)
{
    const QString n = QRegularExpression::escape(name);
    const QString muster[] = {
        // the guard on the dataset
        QStringLiteral(R"(\b(RowKeeper|Walk)\s+\w+\s*[({]\s*\*?\s*%1\s*[,)}])"),
        // a Firebird statement or a QSqlQuery
        QStringLiteral(R"(\bStatement\s*[&*]?\s*%1\b)"),
        QStringLiteral(R"((^|[^\w.>])%1\s*=\s*[^;]*prepared\()"),
        QStringLiteral(R"((^|[^\w.>])%1\s*(\.|->)\s*execute\s*\()"),
        QStringLiteral(R"(\bQSqlQuery\b[^;]*[\s&*]%1\b)"),
        // a dataset of the function's own making
        QStringLiteral(R"(\b(Query|MemoryDataSet|ClientDataSet|StoredProc)\s+%1\s*[({;])"),
        QStringLiteral(R"(\bunique_ptr<[^;]*>\s+%1\b)"),
        QStringLiteral(R"(\bauto\s+%1\s*=\s*std::make_unique)"),
    };
    for (const QString &m : muster)
        if (QRegularExpression(m.arg(n)).match(funktion).hasMatch())
            return true;
    return false;
}

// The walks of one source that keep no row: "file:line: name".
QStringList Ungehaltene_Wege(const QString &datei, const QString &text)
{
    const QRegularExpression wege[] = {
        QRegularExpression(QStringLiteral(R"(\bfor\s*\(\s*)") + kName
                           + QStringLiteral(R"(\s*(?:\.|->)\s*(?:first|last)\s*\(\))")),
        QRegularExpression(QStringLiteral(R"(\bwhile\s*\(\s*!\s*\(?\s*)") + kName
                           + QStringLiteral(R"(\s*(?:\.|->)\s*(?:eof|bof)\s*\(\))")),
        QRegularExpression(QStringLiteral(R"(\bwhile\s*\(\s*)") + kName
                           + QStringLiteral(R"(\s*(?:\.|->)\s*(?:next|prior)\s*\(\)\s*\))")),
    };
    QStringList falsch;
    for (const QRegularExpression &weg : wege)
        for (auto it = weg.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString name = m.captured(1);
            if (zwErlaubt(zwFunktion(text, m.capturedStart()), name))
                continue;
            const int zeile = int(text.left(m.capturedStart()).count(QLatin1Char('\n'))) + 1;
            falsch << QStringLiteral("%1:%2: %3").arg(datei).arg(zeile).arg(name);
        }
    return falsch;
}

} // namespace

// The check tells a walk that keeps its row from one that does not.
TEST(Zeilenwege, TheCheckFindsAWalkThatKeepsNoRow)
{
    const QString quelle = QStringLiteral(R"(
void ohne(data::DataSet &liste)
{
    for (liste.first(); !liste.eof(); liste.next())
        zaehle(liste);
}

void mit(data::DataSet &liste)
{
    for (data::Walk walk(liste); !liste.eof(); liste.next())
        zaehle(liste);
    data::RowKeeper halten(*m_gruppen);
    m_gruppen->first();
    while (!m_gruppen->eof())
        m_gruppen->next();
}

void solange(data::DataSet &liste)
{
    liste.first();
    while (!liste.eof()) {
        zaehle(liste);
        liste.next();
    }
    while (dm.Menge()->next())
        zaehle();
}

void eigene(fb::Database &db)
{
    data::Query q(nullptr);
    q.open();
    for (q.first(); !q.eof(); q.next())
        zaehle(q);
    std::unique_ptr<data::Query> p = neu();
    for (p->first(); !p->eof(); p->next())
        zaehle(*p);
    fb::Statement &s = db.prepared(sql);
    s.execute();
    while (!s.eof())
        s.next();
}
)");
    EXPECT_EQ(Ungehaltene_Wege(QStringLiteral("probe.cpp"), quelle),
              (QStringList {"probe.cpp:4: liste", "probe.cpp:21: liste", "probe.cpp:25: dm.Menge()"}));
}

TEST(Zeilenwege, EveryWalkOverADatasetKeepsItsRow)
{
    const QString wurzel = QStringLiteral(QZ_QUELLORDNER);
    QStringList falsch;
    int gelesen = 0;
    QDirIterator it(wurzel, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        const QString datei = pfad.mid(wurzel.size() + 1);
        // the dataset layer itself, the tests and benchmarks, the build folders
        if (datei.startsWith(QStringLiteral("platform/data/")) || datei.startsWith(QStringLiteral("tests/"))
            || datei.startsWith(QStringLiteral("bench/")) || datei.startsWith(QStringLiteral("build"))
            || datei.startsWith(QLatin1Char('.')))
            continue;
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << pfad.toStdString();
        falsch << Ungehaltene_Wege(datei, QString::fromUtf8(f.readAll()));
        ++gelesen;
    }
    EXPECT_GT(gelesen, 1000);
    EXPECT_TRUE(falsch.isEmpty()) << "Durchläufe ohne data::Walk oder data::RowKeeper:\n"
                                  << falsch.join(QLatin1Char('\n')).toStdString();
}
