/*
 * Both queries run through one helper, which binds the values, hands each row to a callback and
 * commits its own transaction at the end; an exception leaves before the commit.
 */
#include "gis/gis_abfrage.h"

#include "core/dienste.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/firebird/transactionoptions.h"

#include <QStringList>

namespace qz::gis {

namespace {

template <typename Zeile>
void lesen(qz::Datenbankdienst *db, const QString &sql, const QVariantList &werte, Zeile zeile)
{
    if (!db)
        return;
    std::unique_ptr<qz::fb::Transaction> t = db->Create_IBTransaction();
    t->setOptions(qz::fb::TransactionOptions::lists());
    t->start();
    // Declared after the transaction, so it is destroyed before the transaction it uses.
    qz::fb::Statement s(&db->Hauptdatenbank(), t.get());
    s.setSql(sql);
    for (int i = 0; i < werte.size(); ++i)
        s.param(i).setValue(werte.at(i));
    s.execute();
    while (!s.eof()) {
        zeile(s);
        s.next();
    }
    s.close();
    t->commit();
}

} // namespace

QList<QVariantMap> Abfrage(qz::Datenbankdienst *datenbank, const QString &sql, const QVariantList &werte)
{
    QList<QVariantMap> zeilen;
    lesen(datenbank, sql, werte, [&zeilen](qz::fb::Statement &s) {
        QVariantMap z;
        // Two result columns of the same name share one entry and the later value wins, so joins
        // need distinct aliases.
        for (int i = 0; i < s.columnCount(); ++i)
            z.insert(s.column(i).name.toUpper(), s.value(i));
        zeilen << z;
    });
    return zeilen;
}

QStringList Erste_Spalte(qz::Datenbankdienst *datenbank, const QString &sql, const QVariantList &werte)
{
    QStringList werteListe;
    // Trimming removes the blanks with which CHAR columns are padded.
    lesen(datenbank, sql, werte, [&werteListe](qz::fb::Statement &s) { werteListe << s.asString(0).trimmed(); });
    return werteListe;
}

} // namespace qz::gis
