// The map of the house in README.md (section "Layout"): one table row per
// top-level folder with the folders it may use. The check reads every
// source's includes and fails on an include of a folder that its folder's row
// does not name, on a folder with sources but without a row, and on a row
// whose folder does not exist.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <map>

namespace {

// A folder's row: whether it may use any folder, else the folders it may use.
struct Planzeile {
    bool Alle = false;
    QSet<QString> Darf;
};
using Hausplan = std::map<QString, Planzeile>;

// The rows of the table of the "## Layout" section: "| `folder/` ... | what
// | may use |", several folders of a row sharing it; the last cell names the
// folders in backticks, "any folder" or nothing ("—").
Hausplan Plan_Lesen(const QString &readme)
{
    Hausplan plan;
    const qsizetype anfang = readme.indexOf(QStringLiteral("\n## Layout"));
    if (anfang < 0)
        return plan;
    const qsizetype ende = readme.indexOf(QStringLiteral("\n## "), anfang + 1);
    static const QRegularExpression ordner(QStringLiteral("`([a-z_]+)/`"));
    for (const QString &zeile : readme.mid(anfang, ende < 0 ? -1 : ende - anfang).split(QLatin1Char('\n'))) {
        if (!zeile.startsWith(QStringLiteral("| `")))
            continue;
        const QStringList zellen = zeile.split(QLatin1Char('|'), Qt::SkipEmptyParts);
        if (zellen.size() < 3)
            continue;
        Planzeile p;
        const QString &darf = zellen.last();
        p.Alle = darf.contains(QStringLiteral("any folder"));
        for (auto it = ordner.globalMatch(darf); it.hasNext();)
            p.Darf.insert(it.next().captured(1));
        for (auto it = ordner.globalMatch(zellen.first()); it.hasNext();)
            plan[it.next().captured(1)] = p;
    }
    return plan;
}

// The includes of one source (its path relative to the source folder) that
// reach a folder of the plan its own folder may not use.
QStringList Rueckverweise(const Hausplan &plan, const QString &datei, const QString &inhalt)
{
    QStringList falsch;
    const QString eigen = datei.section(QLatin1Char('/'), 0, 0);
    const auto zeile = plan.find(eigen);
    if (zeile == plan.end() || zeile->second.Alle)
        return falsch;
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*\"([a-z_]+)/[^\"]*\""),
                                            QRegularExpression::MultilineOption);
    for (auto it = include.globalMatch(inhalt); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString ziel = m.captured(1);
        if (ziel != eigen && plan.count(ziel) && !zeile->second.Darf.contains(ziel))
            falsch << datei + QStringLiteral(": ") + m.captured(0).trimmed();
    }
    return falsch;
}

QString Lies(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

const QString kQuellen = QStringLiteral(QZ_QUELLORDNER);

// The top-level folders that hold sources (build folders left out).
QStringList Quellordner()
{
    QStringList ordner;
    for (const QString &o : QDir(kQuellen).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (o.startsWith(QStringLiteral("build")) || o.startsWith(QLatin1Char('.')))
            continue;
        QDirIterator it(kQuellen + QLatin1Char('/') + o, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        if (it.hasNext())
            ordner << o;
    }
    return ordner;
}

} // namespace

TEST(HausplanTest, EveryFolderHasItsRowAndEveryRowItsFolder)
{
    const Hausplan plan = Plan_Lesen(Lies(kQuellen + QStringLiteral("/README.md")));
    ASSERT_FALSE(plan.empty()) << "README.md has no table in its section Layout";
    for (const QString &o : Quellordner())
        EXPECT_TRUE(plan.count(o)) << o.toStdString() << "/ has sources but no row in README's Layout";
    for (const auto &[ordner, zeile] : plan) {
        EXPECT_TRUE(QDir(kQuellen + QLatin1Char('/') + ordner).exists()) << ordner.toStdString();
        for (const QString &d : zeile.Darf)
            EXPECT_TRUE(plan.count(d)) << ordner.toStdString() << "/ may use " << d.toStdString()
                                       << "/, which has no row";
    }
}

TEST(HausplanTest, EveryIncludeStaysWithinWhatItsFolderMayUse)
{
    const Hausplan plan = Plan_Lesen(Lies(kQuellen + QStringLiteral("/README.md")));
    ASSERT_FALSE(plan.empty());
    QStringList falsch;
    int dateien = 0;
    for (const QString &o : Quellordner()) {
        QDirIterator it(kQuellen + QLatin1Char('/') + o, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString pfad = it.next();
            ++dateien;
            falsch << Rueckverweise(plan, QDir(kQuellen).relativeFilePath(pfad), Lies(pfad));
        }
    }
    EXPECT_GT(dateien, 1000);
    EXPECT_TRUE(falsch.isEmpty()) << "includes the map does not allow:\n"
                                  << falsch.join(QLatin1Char('\n')).toStdString();
}

// What a planted back-include looks like to the check: a lower folder that
// reaches up, also from a subfolder and with spaces in the directive.
TEST(HausplanTest, ABackIncludeIsFound)
{
    const Hausplan plan = Plan_Lesen(Lies(kQuellen + QStringLiteral("/README.md")));
    ASSERT_TRUE(plan.count(QStringLiteral("lookup")) && plan.count(QStringLiteral("core")));
    struct Fall {
        const char *datei, *inhalt;
        int funde;
    };
    const Fall faelle[] = {
        {"lookup/anbindung.cpp", "#include \"core/dienste.h\"\n#include \"contract/tdm_kaeufer.h\"\n", 1},
        {"core/ui/x.cpp", "#include <QWidget>\n  #  include \"shell/ui/tmainf.h\"\n", 1},
        {"core/x.h", "#include \"platform/data/query.h\"\n// #include \"search/x.h\" is a comment\n", 0},
        {"contract/x.cpp", "#include \"contract/x.h\"\n#include \"lookup/y.h\"\n#include \"ui_x.h\"\n", 0},
        {"apps/quendra/main.cpp", "#include \"shell/ui/tmainf.h\"\n", 0},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(Rueckverweise(plan, QString::fromLatin1(f.datei), QString::fromLatin1(f.inhalt)).size(), f.funde)
            << f.datei;
}
