// Every edit of the search kinds' criteria dialogs and of the free
// selection's pages, given a text longer than any column and a character
// outside the database's code page: the collector refuses it in German
// before any statement (a text column names its caption and its limit), or
// the statement it writes runs on a fresh main database. No text of the
// engine reaches the clerk.

#include "core/eingabegrenzen.h"
#include "core/qzexception.h"
#include "platform/firebird/error.h"
#include "search/engine/freieselektion.h"
#include "search/engine/kriteriensammler.h"
#include "search/engine/tsuchehilfslisten.h"
#include "tests/search/freieselektion_quelle.h"
#include "tests/search/suchdatenbank.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace qz::search;

namespace {

// A criteria dialog that notes each edit a collector reads and answers one
// of them with the text under test.
struct Aufzeichnung : Kriterienquelle {
    mutable QSet<QString> gelesen;
    QString name, text;
    QString Text(const QString &n) const override
    {
        gelesen << n;
        return n == name ? text : QString();
    }
    int Status(const QString &) const override { return 2; }
    bool Markiert(const QString &) const override { return false; }
    int Index(const QString &) const override { return -1; }
    QStringList Eintraege(const QString &) const override { return {}; }
    QStringList Schluessel(const QString &) const override { return {}; }
};

struct FS_Aufzeichnung : FreieSelektion_Quelle {
    std::map<FS_Seite, Aufzeichnung> seiten;
    const Kriterienquelle *Seite(FS_Seite s) const override { return &seiten.at(s); }
};

const FS_Seite kSeiten[] = {FS_Seite::Fenster,
                            FS_Seite::Besonderheiten,
                            FS_Seite::UBBL,
                            FS_Seite::WerdendesBauland,
                            FS_Seite::FlLandForst,
                            FS_Seite::BodenII,
                            FS_Seite::Erbbaurecht,
                            FS_Seite::Objekt,
                            FS_Seite::Gebaeude,
                            FS_Seite::Vergleichswert,
                            FS_Seite::Erg_Bebaut,
                            FS_Seite::Erg_WohnungsTeileigentum,
                            FS_Seite::Erg_FlaechenLandForst,
                            FS_Seite::Erg_UnBebaut,
                            FS_Seite::Erg_BleibendeGBF};

struct Texte {
    const char *name;
    QString text;
    // the beginning of the collector's refusal of a text column
    QString refusal;
};

class UeberlangeKriterien : public ::testing::TestWithParam<Texte>
{
protected:
    void SetUp() override
    {
        l.Setze_Server_Hauptversion(1);
        l.Setze_Laengenquelle([this](const QString &t, const QString &f) {
            return qz::Eingabegrenzen::Textspalte_Laenge(db.datenbank(), t, f);
        });
    }

    // Runs the collector; true when it refused. A refusal must be German,
    // a statement it wrote must run.
    void pruefen(const std::function<void()> &sammeln, const QString &wo)
    {
        SCOPED_TRACE(wo.toStdString());
        l.Listen_Leeren();
        try {
            sammeln();
        } catch (const qz::EConvertError &e) {
            EXPECT_FALSE(e.message().contains(QLatin1String("SQL"))) << e.message().toStdString();
            if (e.message().startsWith(GetParam().refusal))
                ++abgewiesen;
            return;
        }
        QStringList sql;
        l.SQL_Erzeugen(sql);
        try {
            db.ids(sql.join(QLatin1Char('\n')));
            if (l.Kriterium_Texte.contains(GetParam().text))
                ++gelaufen;
        } catch (const qz::fb::Error &e) {
            ADD_FAILURE() << "the engine answered: " << e.message().toStdString();
        }
    }

    qz::test::Suchdatenbank db;
    TSucheHilfslisten l;
    int abgewiesen = 0;
    int gelaufen = 0;
};

TEST_P(UeberlangeKriterien, SearchKinds)
{
    for (int art : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 19, 101, 120, 121, 122, 123, 124, 125, 126}) {
        Aufzeichnung d;
        Sammelumgebung u;
        u.Suchart = art;
        try { // a kind may want a value of an edit left empty: its names are read all the same
            Kriterien_Sammeln(l, d, u);
        } catch (const qz::EConvertError &) { }
        const QSet<QString> namen = d.gelesen;
        for (const QString &name : namen) {
            d.name = name;
            d.text = GetParam().text;
            pruefen([&] { Kriterien_Sammeln(l, d, u); }, QStringLiteral("%1 %2").arg(art).arg(name));
        }
    }
    EXPECT_GT(abgewiesen, 20);
}

TEST_P(UeberlangeKriterien, FreeSelection)
{
    for (int art : {0, 1, 2, 3, 4, 5, 8, 19}) {
        FS_Aufzeichnung q;
        for (FS_Seite s : kSeiten)
            q.seiten[s];
        FreieSelektion_Umgebung u;
        u.ART = art;
        u.Suchart = 201;
        try {
            Erfasse_FreieSelektion(l, q, u);
        } catch (const qz::EConvertError &) { }
        for (FS_Seite s : kSeiten) {
            const QSet<QString> namen = q.seiten[s].gelesen;
            for (const QString &name : namen) {
                q.seiten[s].name = name;
                q.seiten[s].text = GetParam().text;
                pruefen([&] { Erfasse_FreieSelektion(l, q, u); },
                        QStringLiteral("%1 %2 %3").arg(art).arg(int(s)).arg(name));
                q.seiten[s].name.clear();
            }
        }
    }
    EXPECT_GT(abgewiesen, 20);
}

INSTANTIATE_TEST_SUITE_P(
    Eingaben, UeberlangeKriterien,
    ::testing::Values(Texte {"Ueberlang", QString(300, QLatin1Char('x')), QStringLiteral("Das Suchkriterium \"")},
                      Texte {"Zeichensatz", QStringLiteral("Ω"), QStringLiteral("Das Suchkriterium enthält")}),
    [](const ::testing::TestParamInfo<Texte> &i) { return std::string(i.param.name); });

} // namespace
