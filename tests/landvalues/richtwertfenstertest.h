#pragma once

// The fixture of the tests of the two list windows (standard land values,
// reference values): lookup data may be changed, the test's rows are
// seeded, the window is made on the lookup-list data module, and the rows
// of the window's table are counted by a condition. Also the check of the
// column by which a grid column of such a list sorts.

#include "tests/core/feldlogiktest.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

namespace qz::test {

template <class Fenster>
class RichtwertfensterTest : public FeldlogikTest
{
protected:
    explicit RichtwertfensterTest(QString Tabelle)
        : m_tabelle(std::move(Tabelle))
    { }

    // Lookup data may be changed; then the statements seed the test's rows.
    void Einrichten(std::initializer_list<QString> Anweisungen)
    {
        FeldlogikTest::SetUp();
        dm->Recht_Change_Nachschlag = true;
        for (const QString &a : Anweisungen)
            exec(a);
    }
    std::unique_ptr<Fenster> fenster() { return std::make_unique<Fenster>(dm->Dienste(), *ubbl); }
    // The rows of the window's table that meet the condition.
    int zeilen(const QString &bedingung)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + m_tabelle + QStringLiteral(" WHERE ") + bedingung)
            .toInt();
    }

private:
    QString m_tabelle;
};

// Each case: a grid column's field and the column it sorts by.
inline void Sortierspalten_Pruefen(const std::function<QString(const QString &)> &Sortierspalte,
                                   std::initializer_list<std::pair<const char *, const char *>> Faelle)
{
    for (const auto &[feld, spalte] : Faelle)
        EXPECT_EQ(Sortierspalte(QString::fromLatin1(feld)), QString::fromLatin1(spalte)) << feld;
}

} // namespace qz::test
