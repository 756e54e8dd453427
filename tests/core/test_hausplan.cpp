// The map of the house in doc/hausplan.md: one table row per top-level
// folder with the folders it may use. The check reads every
// source's includes and fails on an include of a folder that its folder's row
// does not name, on a folder with sources but without a row, and on a row
// whose folder does not exist. It also fails on a source that defines what
// another folder's header declares (a member of that folder's class, a
// function of a namespace only that folder's headers open): a folder that
// calls such a function reaches the defining folder without an include.
// And it fails when the rows themselves let folders reach each other in a
// circle (beyond the circles still known to be cut).

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace {

// A folder's row: whether it may use any folder, else the folders it may use.
struct Planzeile {
    bool Alle = false;
    QSet<QString> Darf;
};
using Hausplan = std::map<QString, Planzeile>;

// The rows of the map's table: "| `folder/` ... | what | may use |", several
// folders of a row sharing it; the last cell names the folders in
// backticks, "any folder" or nothing ("—").
Hausplan Plan_Lesen(const QString &karte)
{
    Hausplan plan;
    static const QRegularExpression ordner(QStringLiteral("`([a-z_]+)/`"));
    for (const QString &zeile : karte.split(QLatin1Char('\n'))) {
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

// What the headers declare: the folders whose headers define a class or
// struct of that name, and the folders whose headers open a namespace of
// that name (the last part of "namespace a::b {").
struct Erklaerungen {
    std::map<QString, QSet<QString>> Klassen;
    std::map<QString, QSet<QString>> Namensraeume;
};

const QRegularExpression &Klassenmuster()
{
    static const QRegularExpression m(
        QStringLiteral("^[ \\t]*(?:template[ \\t]*<[^>\\n]*>[ \\t]*)?(?:class|struct)[ \\t]+(?:[A-Z_]+_EXPORT[ \\t]+)?"
                       "(\\w+)(?:[ \\t]+final)?\\s*(?::[^;{]*)?\\{"),
        QRegularExpression::MultilineOption);
    return m;
}

const QRegularExpression &Namensraummuster()
{
    static const QRegularExpression m(QStringLiteral("^[ \\t]*namespace[ \\t]+([\\w:]+)[ \\t]*\\{"),
                                      QRegularExpression::MultilineOption);
    return m;
}

// Adds what one header (its path relative to the source folder) declares.
void Erklaerungen_Lesen(Erklaerungen &e, const QString &datei, const QString &inhalt)
{
    const QString ordner = datei.section(QLatin1Char('/'), 0, 0);
    for (auto it = Klassenmuster().globalMatch(inhalt); it.hasNext();)
        e.Klassen[it.next().captured(1)].insert(ordner);
    for (auto it = Namensraummuster().globalMatch(inhalt); it.hasNext();)
        e.Namensraeume[it.next().captured(1).section(QStringLiteral("::"), -1)].insert(ordner);
}

// The definitions in one source of its folder that belong to another
// folder's declarations: "Klasse::Funktion(...) {" or "ns::Funktion(...) {"
// at the start of a line, and a namespace opened in a source that only other
// folders' headers open. A class or namespace the source declares itself or
// its own folder's headers declare is its own.
QStringList Fremde_Definitionen(const Hausplan &plan, const Erklaerungen &e, const QString &datei,
                                const QString &inhalt)
{
    QStringList falsch;
    const QString eigen = datei.section(QLatin1Char('/'), 0, 0);
    const auto zeile = plan.find(eigen);
    if (zeile == plan.end() || zeile->second.Alle)
        return falsch;
    Erklaerungen selbst;
    Erklaerungen_Lesen(selbst, datei, inhalt);
    // the folders other than its own that alone declare the name
    const auto fremd = [&](const std::map<QString, QSet<QString>> &liste, const std::map<QString, QSet<QString>> &lokal,
                           const QString &name) {
        const auto it = liste.find(name);
        if (it == liste.end() || it->second.contains(eigen) || lokal.count(name))
            return QStringList();
        QStringList ordner(it->second.begin(), it->second.end());
        ordner.sort();
        return ordner;
    };
    static const QRegularExpression definition(
        QStringLiteral("^(?:[\\w:<>,*&]+[ \\t]+)*[*&]?((?:\\w+::)+)~?(\\w+)[ \\t]*\\("),
        QRegularExpression::MultilineOption);
    for (auto it = definition.globalMatch(inhalt); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // a definition has its body before any semicolon
        const qsizetype klammer = inhalt.indexOf(QLatin1Char('{'), m.capturedEnd());
        const qsizetype semikolon = inhalt.indexOf(QLatin1Char(';'), m.capturedEnd());
        if (klammer < 0 || (semikolon >= 0 && semikolon < klammer))
            continue;
        const QString traeger = m.captured(1).chopped(2).section(QStringLiteral("::"), -1);
        QStringList ordner = fremd(e.Klassen, selbst.Klassen, traeger);
        if (ordner.isEmpty() && !e.Klassen.count(traeger))
            ordner = fremd(e.Namensraeume, {}, traeger);
        if (!ordner.isEmpty())
            falsch << datei + QStringLiteral(": ") + m.captured(1) + m.captured(2) + QStringLiteral(" (declared in ")
                          + ordner.join(QStringLiteral("/, ")) + QStringLiteral("/)");
    }
    if (datei.endsWith(QStringLiteral(".cpp"))) {
        for (auto it = Namensraummuster().globalMatch(inhalt); it.hasNext();) {
            const QString name = it.next().captured(1);
            const QStringList ordner = fremd(e.Namensraeume, {}, name.section(QStringLiteral("::"), -1));
            if (!ordner.isEmpty())
                falsch << datei + QStringLiteral(": namespace ") + name + QStringLiteral(" (opened in ")
                              + ordner.join(QStringLiteral("/, ")) + QStringLiteral("/)");
        }
    }
    return falsch;
}

// The circles of folders the rows allow: the sets of two or more folders
// each of which reaches every other through the rows (a folder that may use
// any folder is in none), each sorted, in the order of their first folder.
QList<QStringList> Kreise(const Hausplan &plan)
{
    // Tarjan's strongly connected components over the rows
    std::map<QString, int> index, tief;
    QStringList stapel;
    QList<QStringList> kreise;
    int naechster = 0;
    std::function<void(const QString &)> besuche = [&](const QString &o) {
        index[o] = tief[o] = naechster++;
        stapel << o;
        const Planzeile &z = plan.at(o);
        QStringList ziele(z.Darf.begin(), z.Darf.end());
        ziele.sort();
        for (const QString &d : ziele) {
            const auto zeile = plan.find(d);
            if (d == o || zeile == plan.end() || zeile->second.Alle)
                continue;
            if (!index.count(d)) {
                besuche(d);
                tief[o] = std::min(tief[o], tief[d]);
            } else if (stapel.contains(d)) {
                tief[o] = std::min(tief[o], index[d]);
            }
        }
        if (tief[o] != index[o])
            return;
        QStringList kreis;
        QString w;
        do {
            w = stapel.takeLast();
            kreis << w;
        } while (w != o);
        if (kreis.size() > 1) {
            kreis.sort();
            kreise << kreis;
        }
    };
    for (const auto &[ordner, zeile] : plan)
        if (!zeile.Alle && !index.count(ordner))
            besuche(ordner);
    std::sort(kreise.begin(), kreise.end(),
              [](const QStringList &a, const QStringList &b) { return a.first() < b.first(); });
    return kreise;
}

QString Lies(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

const QString kQuellen = QStringLiteral(QZ_QUELLORDNER);

// The map as the check reads it.
Hausplan Plan()
{
    return Plan_Lesen(Lies(kQuellen + QStringLiteral("/doc/hausplan.md")));
}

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

// A planted source and how many findings the check must report on it.
struct Pflanzfall {
    const char *datei, *inhalt;
    int funde;
};

// Every source of those folders, by its path relative to the source folder.
std::map<QString, QString> Quelltexte()
{
    std::map<QString, QString> quellen;
    for (const QString &o : Quellordner()) {
        QDirIterator it(kQuellen + QLatin1Char('/') + o, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString pfad = it.next();
            quellen[QDir(kQuellen).relativeFilePath(pfad)] = Lies(pfad);
        }
    }
    return quellen;
}

} // namespace

TEST(HausplanTest, EveryFolderHasItsRowAndEveryRowItsFolder)
{
    const Hausplan plan = Plan();
    ASSERT_FALSE(plan.empty()) << "doc/hausplan.md has no table of folders";
    for (const QString &o : Quellordner())
        EXPECT_TRUE(plan.count(o)) << o.toStdString() << "/ has sources but no row in doc/hausplan.md";
    for (const auto &[ordner, zeile] : plan) {
        EXPECT_TRUE(QDir(kQuellen + QLatin1Char('/') + ordner).exists()) << ordner.toStdString();
        for (const QString &d : zeile.Darf)
            EXPECT_TRUE(plan.count(d)) << ordner.toStdString() << "/ may use " << d.toStdString()
                                       << "/, which has no row";
    }
}

TEST(HausplanTest, EveryIncludeStaysWithinWhatItsFolderMayUse)
{
    const Hausplan plan = Plan();
    ASSERT_FALSE(plan.empty());
    QStringList falsch;
    const std::map<QString, QString> quellen = Quelltexte();
    for (const auto &[datei, inhalt] : quellen)
        falsch << Rueckverweise(plan, datei, inhalt);
    EXPECT_GT(quellen.size(), 1000u);
    EXPECT_TRUE(falsch.isEmpty()) << "includes the map does not allow:\n"
                                  << falsch.join(QLatin1Char('\n')).toStdString();
}

// What a planted back-include looks like to the check: a lower folder that
// reaches up, also from a subfolder and with spaces in the directive.
TEST(HausplanTest, ABackIncludeIsFound)
{
    const Hausplan plan = Plan();
    ASSERT_TRUE(plan.count(QStringLiteral("lookup")) && plan.count(QStringLiteral("core")));
    const Pflanzfall faelle[] = {
        {"lookup/anbindung.cpp", "#include \"core/dienste.h\"\n#include \"contract/tdm_kaeufer.h\"\n", 1},
        {"core/ui/x.cpp", "#include <QWidget>\n  #  include \"shell/ui/tmainf.h\"\n", 1},
        {"core/x.h", "#include \"platform/data/query.h\"\n// #include \"search/x.h\" is a comment\n", 0},
        {"contract/x.cpp", "#include \"contract/x.h\"\n#include \"lookup/y.h\"\n#include \"ui_x.h\"\n", 0},
        {"apps/quendra/main.cpp", "#include \"shell/ui/tmainf.h\"\n", 0},
    };
    for (const Pflanzfall &f : faelle)
        EXPECT_EQ(Rueckverweise(plan, QString::fromLatin1(f.datei), QString::fromLatin1(f.inhalt)).size(), f.funde)
            << f.datei;
}

// Every source defines only what its own folder declares.
TEST(HausplanTest, EveryDefinitionBelongsToItsOwnFolder)
{
    const Hausplan plan = Plan();
    ASSERT_FALSE(plan.empty());
    const std::map<QString, QString> quellen = Quelltexte();
    Erklaerungen e;
    for (const auto &[datei, inhalt] : quellen)
        if (datei.endsWith(QStringLiteral(".h")))
            Erklaerungen_Lesen(e, datei, inhalt);
    EXPECT_GT(e.Klassen.size(), 500u);
    QStringList falsch;
    for (const auto &[datei, inhalt] : quellen)
        falsch << Fremde_Definitionen(plan, e, datei, inhalt);
    EXPECT_TRUE(falsch.isEmpty()) << "definitions of another folder's declarations:\n"
                                  << falsch.join(QLatin1Char('\n')).toStdString();
}

// What a planted definition of a lower folder's declaration in a higher
// folder looks like to the check: a member of a lower folder's class, a
// function of its namespace (qualified, or inside the namespace reopened),
// against what a folder may define.
TEST(HausplanTest, ADefinitionOfAnotherFoldersDeclarationIsFound)
{
    const Hausplan plan = Plan();
    ASSERT_TRUE(plan.count(QStringLiteral("lookup")) && plan.count(QStringLiteral("contract")));
    Erklaerungen e;
    Erklaerungen_Lesen(e, QStringLiteral("lookup/tdm_x.h"),
                       QStringLiteral("#pragma once\nnamespace qz::lookup {\nvoid Oeffne_Liste(int id);\n}\n"
                                      "class TDM_X : public QObject\n{\npublic:\n    void Lade(int id);\n};\n"
                                      "struct Zeile_X {\n    int Wert() const;\n};\n"));
    Erklaerungen_Lesen(e, QStringLiteral("contract/tform_y.h"),
                       QStringLiteral("namespace qz::contract {\nclass TForm_Y final : public QDialog {\n};\n}\n"));
    const Pflanzfall faelle[] = {
        // a higher folder defines the lower folder's member and function
        {"contract/ui/tform_y.cpp", "#include \"lookup/tdm_x.h\"\nvoid TDM_X::Lade(int id)\n{\n}\n", 1},
        {"contract/y.cpp", "int Zeile_X::Wert() const { return 1; }\n", 1},
        {"contract/y.cpp", "void qz::lookup::Oeffne_Liste(int id)\n{\n}\n", 1},
        {"contract/y.cpp", "namespace qz::lookup {\nvoid Oeffne_Liste(int id)\n{\n}\n}\n", 1},
        {"buildings/y.cpp", "namespace lookup {\nvoid Oeffne_Liste(int) {}\n}\n", 1},
        // its own folder's definitions, calls and declarations are no finding
        {"lookup/tdm_x.cpp", "void TDM_X::Lade(int id)\n{\n    qz::lookup::Oeffne_Liste(id);\n}\n", 0},
        {"lookup/x.cpp", "namespace qz::lookup {\nvoid Oeffne_Liste(int id) {}\n}\n", 0},
        {"contract/tform_y.cpp", "namespace qz::contract {\nTForm_Y::TForm_Y() {}\n}\n", 0},
        {"contract/y.cpp", "void Rufe(TDM_X &x)\n{\n    x.TDM_X::Lade(1);\n    TDM_X::Statisch(2);\n}\n", 0},
        {"contract/y.h", "void TDM_X::Lade(int id);\n", 0},
        // a class the source declares itself is its own
        {"contract/z.cpp",
         "namespace {\nstruct Zeile_X {\n    int Wert() const;\n};\n}\nint Zeile_X::Wert() const {}\n", 0},
        // the program and the tests may define anything
        {"apps/quendra/x.cpp", "void TDM_X::Lade(int id) {}\n", 0},
    };
    for (const Pflanzfall &f : faelle)
        EXPECT_EQ(Fremde_Definitionen(plan, e, QString::fromLatin1(f.datei), QString::fromLatin1(f.inhalt)).size(),
                  f.funde)
            << f.datei << "\n"
            << f.inhalt;
}

TEST(HausplanTest, TheRowsFormNoCircleOfFolders)
{
    const Hausplan plan = Plan();
    ASSERT_FALSE(plan.empty());
    for (const QStringList &kreis : Kreise(plan))
        ADD_FAILURE() << "the rows of these folders reach each other in a circle: "
                      << kreis.join(QStringLiteral("/, ")).toStdString() << "/";
    // a folder that may use any folder closes a circle with each folder
    // that may use it (the circles above leave such folders out)
    for (const auto &[ordner, zeile] : plan)
        for (const QString &d : zeile.Darf)
            if (d != ordner && plan.count(d) && plan.at(d).Alle)
                ADD_FAILURE() << ordner.toStdString() << "/ may use " << d.toStdString()
                              << "/, which may use any folder";
}

// What planted rows look like to the circle check: a row that closes a
// circle in a test table, a row that reaches every folder, a planted row in
// the map's own table.
TEST(HausplanTest, ACircleOfRowsIsFound)
{
    const auto zeile = [](std::initializer_list<const char *> darf, bool alle = false) {
        Planzeile z;
        z.Alle = alle;
        for (const char *d : darf)
            z.Darf.insert(QString::fromLatin1(d));
        return z;
    };
    const auto liste = [](std::initializer_list<const char *> ordner) {
        QStringList l;
        for (const char *o : ordner)
            l << QString::fromLatin1(o);
        return l;
    };
    struct Fall {
        const char *name;
        Hausplan plan;
        QList<QStringList> kreise;
    };
    const Fall faelle[] = {
        {"a chain", {{"a", zeile({"b"})}, {"b", zeile({"c"})}, {"c", zeile({})}}, {}},
        {"the row of c closes it",
         {{"a", zeile({"b"})}, {"b", zeile({"c"})}, {"c", zeile({"a"})}, {"d", zeile({"a"})}},
         {liste({"a", "b", "c"})}},
        {"two circles",
         {{"a", zeile({"b"})}, {"b", zeile({"a"})}, {"c", zeile({"d"})}, {"d", zeile({"c"})}},
         {liste({"a", "b"}), liste({"c", "d"})}},
        {"a folder that may use any folder is in none", {{"a", zeile({"b"})}, {"b", zeile({}, true)}}, {}},
        {"a folder without a row and the folder itself", {{"a", zeile({"a", "x"})}}, {}},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(Kreise(f.plan), f.kreise) << f.name;

    Hausplan plan = Plan();
    ASSERT_TRUE(plan.count(QStringLiteral("core")) && plan.count(QStringLiteral("shell")));
    const QList<QStringList> vorher = Kreise(plan);
    plan[QStringLiteral("core")].Darf.insert(QStringLiteral("shell"));
    const QList<QStringList> nachher = Kreise(plan);
    EXPECT_NE(nachher, vorher);
    EXPECT_TRUE(std::any_of(nachher.begin(), nachher.end(), [](const QStringList &k) {
        return k.contains(QStringLiteral("core")) && k.contains(QStringLiteral("shell"));
    }));
}
