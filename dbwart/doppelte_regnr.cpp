/*
 * Finds contracts with clashing register numbers in two stages. The SQL query picks contracts that
 * share year, committee code and numeric part; the C++ code then compares the texts within each
 * such group, since the same number with different letters is no clash. The grouping relies on the
 * ORDER BY of the query.
 */
#include "dbwart/doppelte_regnr.h"

#include "core/vertragsregeln.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <QStringList>

namespace qz::dbwart {

namespace {

// One contract of the group being collected; vergleich is the normalised form that decides about
// equality, text the one that is shown.
struct Zeile {
    int id;
    QString text;
    QString vergleich; // empty: an empty or all-zero text
};

} // namespace

QString DoppelteRegNr::Zeile() const
{
    QStringList ids;
    for (int id : vertraege)
        ids << QString::number(id);
    return QStringLiteral("Reg.-Nr. %1/%2 (GAA-Kennung %3): Verträge %4")
        .arg(nummer)
        .arg(jahr)
        .arg(kennung)
        .arg(ids.join(QStringLiteral(", ")));
}

QList<DoppelteRegNr> Doppelte_RegNr(fb::Database &db)
{
    fb::Transaction t(&db);
    t.start();
    fb::Statement s(&db, &t);
    // the candidates: contracts whose number another contract of the year and code shares
    s.setSql(QStringLiteral(
        "SELECT V.REG_JAHR, COALESCE(V.GUTACHTERAUSSCHUSSKENNUNG, 0), V.REG_NR, V.ID, V.REG_NR_STR "
        "FROM VERTRAGSDATEN V WHERE V.REG_NR IS NOT NULL AND V.REG_JAHR IS NOT NULL AND EXISTS (SELECT 1 FROM "
        "VERTRAGSDATEN W WHERE W.REG_JAHR=V.REG_JAHR AND W.REG_NR=V.REG_NR AND W.ID<>V.ID AND "
        "COALESCE(W.GUTACHTERAUSSCHUSSKENNUNG, 0)=COALESCE(V.GUTACHTERAUSSCHUSSKENNUNG, 0)) "
        "ORDER BY 1, 2, 3, 4"));
    QList<DoppelteRegNr> liste;
    QList<Zeile> gruppe;
    int jahr = 0, kennung = 0;
    qint64 nummer = -1;
    // Compares the rows of one group and empties it. With the texts "7", "007a" and "7A" the first
    // finds no partner and is dropped, while the other two form one entry under "007a", the text
    // of the lower ID.
    auto auswerten = [&] {
        // each distinct text once, with the contracts it blocks
        QList<bool> gemeldet(gruppe.size(), false);
        for (qsizetype i = 0; i < gruppe.size(); ++i) {
            if (gemeldet[i])
                continue;
            DoppelteRegNr d {gruppe[i].text.trimmed(), jahr, kennung, {gruppe[i].id}};
            for (qsizetype j = i + 1; j < gruppe.size(); ++j)
                if (gruppe[i].vergleich.isEmpty() || gruppe[j].vergleich.isEmpty()
                    || gruppe[i].vergleich == gruppe[j].vergleich) {
                    d.vertraege << gruppe[j].id;
                    gemeldet[j] = true;
                }
            if (d.vertraege.size() > 1)
                liste << d;
        }
        gruppe.clear();
    };
    for (s.execute(); !s.eof(); s.next()) {
        const int j = static_cast<int>(s.asInteger(0));
        const int k = static_cast<int>(s.asInteger(1));
        const qint64 n = s.asInteger(2);
        // The old group must be evaluated before the variables below change, because auswerten()
        // puts them into its entries. For the first row the group is empty and nothing happens.
        if (j != jahr || k != kennung || n != nummer)
            auswerten();
        jahr = j;
        kennung = k;
        nummer = n;
        const QString text = s.asString(4);
        gruppe << Zeile {static_cast<int>(s.asInteger(3)), text, vertragsregeln::RegNr_Vergleichstext(text)};
    }
    // No further row follows the last group to trigger its evaluation.
    auswerten();
    s.close();
    t.commit();
    return liste;
}

} // namespace qz::dbwart
