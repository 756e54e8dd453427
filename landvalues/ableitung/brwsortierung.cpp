/*
 * Reads the configured sort criteria and turns them into columns, joins and conditions for a query
 * on the sales. Lesen collects the rows, checks each table, column and relation against the
 * database catalogue and throws a message naming the criterion when something does not fit. Name
 * and Verknuepfung are the filters for this: they return an empty string for text that is not a
 * plain identifier or not an equation of two existing columns. Bezeichnungen and Wert read the
 * same table directly, for the list of labels and for a single entry.
 */
#include "landvalues/ableitung/brwsortierung.h"

#include "core/qzexception.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <QRegularExpression>
#include <QSet>

namespace qz::brw {

namespace {

// The comparison is exact, so both names must already be in the upper case that Name produces.
bool imKatalog(fb::Database &db, const QString &tabelle, const QString &feld)
{
    fb::Transaction t(&db, fb::TransactionOptions::lists());
    t.start();
    fb::Statement s(&db, &t);
    s.setSql(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS "
                            "WHERE RDB$RELATION_NAME = :TABELLE AND RDB$FIELD_NAME = :FELD"));
    s.param(QStringLiteral("TABELLE")).setAsString(tabelle);
    s.param(QStringLiteral("FELD")).setAsString(feld);
    s.execute();
    const bool da = s.asInteger(0) > 0;
    s.close();
    t.commit();
    return da;
}

// NULL becomes an empty string, and surrounding blanks go, so callers need only isEmpty to detect
// a missing entry.
QString text(const fb::Statement &s, int i)
{
    return s.isNull(i) ? QString() : s.asString(i).trimmed();
}

bool istKern(const QString &tabelle)
{
    return tabelle == QLatin1String("VERTRAGSDATEN") || tabelle == QLatin1String("UNBEBAURLAND");
}

} // namespace

QString BRWSortierungen::Name(const QString &Text)
{
    // Accepts at most 31 characters, starting with a letter. Upper case is made first, so " bez1 "
    // gives "BEZ1", while "A-B" gives an empty string.
    static const QRegularExpression muster(QStringLiteral("^[A-Z][A-Z0-9_$]{0,30}$"));
    const QString n = Text.trimmed().toUpper();
    return muster.match(n).hasMatch() ? n : QString();
}

QString BRWSortierungen::Verknuepfung(fb::Database &Datenbank, const QString &Text)
{
    static const QRegularExpression muster(
        QStringLiteral("^\\s*([A-Za-z][A-Za-z0-9_$]*)\\.([A-Za-z][A-Za-z0-9_$]*)\\s*=\\s*"
                       "([A-Za-z][A-Za-z0-9_$]*)\\.([A-Za-z][A-Za-z0-9_$]*)\\s*$"));
    const QRegularExpressionMatch m = muster.match(Text);
    if (!m.hasMatch())
        return {};
    QStringList teile;
    for (int i = 1; i <= 4; ++i) {
        const QString n = Name(m.captured(i));
        if (n.isEmpty())
            return {};
        teile << n;
    }
    if (!imKatalog(Datenbank, teile[0], teile[1]) || !imKatalog(Datenbank, teile[2], teile[3]))
        return {};
    // The condition is rebuilt from the four checked names, so nothing else of the configured text
    // gets into it: "a.id=b.id" becomes "A.ID = B.ID" if both columns exist.
    return QStringLiteral("%1.%2 = %3.%4").arg(teile[0], teile[1], teile[2], teile[3]);
}

BRWSortierungen BRWSortierungen::Lesen(fb::Database &Datenbank)
{
    struct Zeile {
        QString bez, tabelle, feld, beziehung;
    };
    // The rows are gathered first so that this transaction is finished before imKatalog starts one
    // of its own for each check.
    QList<Zeile> zeilen;
    {
        fb::Transaction t(&Datenbank, fb::TransactionOptions::lists());
        t.start();
        fb::Statement s(&Datenbank, &t);
        s.setSql(QStringLiteral("SELECT BEZ, TABELLE, FELD, BEZIEHUNG FROM BRWABLEITUNGSORTIERUNG ORDER BY ID"));
        for (s.execute(); !s.eof(); s.next())
            zeilen.append({text(s, 0), text(s, 1), text(s, 2), text(s, 3)});
        s.close();
        t.commit();
    }
    BRWSortierungen r;
    QSet<QString> felder, tabellen;
    for (const Zeile &z : zeilen) {
        // Entries without a table or a column are passed over silently; only filled-in ones that
        // do not fit raise an error.
        if (z.tabelle.isEmpty() || z.feld.isEmpty())
            continue;
        const QString tabelle = Name(z.tabelle);
        const QString feld = Name(z.feld);
        if (tabelle.isEmpty() || feld.isEmpty() || !imKatalog(Datenbank, tabelle, feld))
            throw qz::Exception(QStringLiteral("Das Sortierungsmerkmal \"%1\" nennt die Spalte %2.%3, "
                                               "die es in der Datenbank nicht gibt.")
                                    .arg(z.bez, z.tabelle, z.feld));
        QString bedingung;
        if (!z.beziehung.isEmpty()) {
            bedingung = Verknuepfung(Datenbank, z.beziehung);
            if (bedingung.isEmpty())
                throw qz::Exception(QStringLiteral("Die Beziehung \"%1\" des Sortierungsmerkmals \"%2\" ist keine "
                                                   "Verknüpfung zweier Spalten der Datenbank "
                                                   "(TABELLE.SPALTE = TABELLE.SPALTE).")
                                        .arg(z.beziehung, z.bez));
        }
        // A table outside the two core ones is joined once, with the relation of its first entry,
        // so only that entry must name one. For a core table the relation is optional and becomes
        // an extra condition, each text once.
        if (!istKern(tabelle) && !tabellen.contains(tabelle)) {
            if (bedingung.isEmpty())
                throw qz::Exception(QStringLiteral("Das Sortierungsmerkmal \"%1\" nennt keine Beziehung der "
                                                   "Tabelle %2 zu den Verträgen.")
                                        .arg(z.bez, tabelle));
            tabellen.insert(tabelle);
            r.m_verbindungen.append({tabelle, bedingung});
        } else if (istKern(tabelle) && !bedingung.isEmpty() && !r.m_bedingungen.contains(bedingung)) {
            r.m_bedingungen << bedingung;
        }
        // Columns are told apart by name alone: if two tables both offer a column ORT, only that
        // of the first entry is taken.
        if (!felder.contains(feld)) {
            felder.insert(feld);
            r.m_spalten.append({tabelle, feld});
        }
    }
    return r;
}

QStringList BRWSortierungen::Bezeichnungen(fb::Database &Datenbank)
{
    QStringList l;
    fb::Transaction t(&Datenbank, fb::TransactionOptions::lists());
    t.start();
    fb::Statement s(&Datenbank, &t);
    s.setSql(QStringLiteral("SELECT BEZ FROM BRWABLEITUNGSORTIERUNG ORDER BY ID"));
    for (s.execute(); !s.eof(); s.next())
        l << (s.isNull(0) ? QString() : s.asString(0));
    s.close();
    t.commit();
    return l;
}

QString BRWSortierungen::Wert(fb::Database &Datenbank, int Index, bool Bezeichnung)
{
    fb::Transaction t(&Datenbank, fb::TransactionOptions::lists());
    t.start();
    fb::Statement s(&Datenbank, &t);
    s.setSql(Bezeichnung ? QStringLiteral("SELECT BEZ FROM BRWABLEITUNGSORTIERUNG WHERE ID = :ID")
                         : QStringLiteral("SELECT FELD FROM BRWABLEITUNGSORTIERUNG WHERE ID = :ID"));
    // Index counts from 0 and the IDs from 1, so index 0 reads ID 1. List positions match only
    // while the IDs run on without gaps.
    s.param(QStringLiteral("ID")).setValue(Index + 1);
    s.execute();
    const QString w = s.eof() ? QString() : text(s, 0);
    s.close();
    t.commit();
    // A label is returned as text; a column name passes through Name first, so an unusable one
    // comes back empty, just like a missing row.
    return Bezeichnung ? w : Name(w);
}

} // namespace qz::brw
