// Deleting a contract leaves nothing behind. The tables that hang off a
// contract are found in the catalogue, a contract gets a row in each of them
// (with the memo texts and operating costs its rows own), and after the
// deletion every table is counted and every reference walked for rows that
// point nowhere.

#include "core/tdm_datenbanken.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "tests/support/printers.h"
#include "tests/support/vertragsdatenbank.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <vector>

using namespace qz;

namespace {

struct Spalte {
    QString name;
    int typ = 0; // RDB$FIELD_TYPE
    bool pflicht = false;
};

// A reference of a column to the table whose ID it holds.
struct Verweis {
    QString tabelle;
    QString spalte;
    QString ziel;
};

// Rows that belong to the one row pointing to them (a memo text, the
// operating costs of a building or a rental unit): they carry no key back.
const QSet<QString> kEigentum = {QStringLiteral("MEMOFELDER"), QStringLiteral("BWK")};

class Katalog
{
public:
    explicit Katalog(fb::Database &db)
        : m_db(db)
    {
        fb::Transaction t(&db);
        fb::Statement s(&db, &t);
        s.setSql(QStringLiteral("SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, "
                                "COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0) FROM RDB$RELATION_FIELDS RF "
                                "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
                                "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL "
                                // temporary tables hold the work rows of one attachment, which
                                // no other workstation sees or deletes
                                "AND COALESCE(R.RDB$RELATION_TYPE, 0) NOT IN (4, 5) "
                                "ORDER BY RF.RDB$RELATION_NAME, RF.RDB$FIELD_POSITION"));
        for (s.execute(); !s.eof(); s.next())
            spalten[s.asString(0)].push_back({s.asString(1), static_cast<int>(s.asInteger(2)), s.asInteger(3) != 0});
        // the declared foreign keys
        s.setSql(QStringLiteral(
            "SELECT TRIM(C.RDB$RELATION_NAME), TRIM(S.RDB$FIELD_NAME), TRIM(P.RDB$RELATION_NAME) "
            "FROM RDB$RELATION_CONSTRAINTS C "
            "JOIN RDB$REF_CONSTRAINTS R ON R.RDB$CONSTRAINT_NAME = C.RDB$CONSTRAINT_NAME "
            "JOIN RDB$RELATION_CONSTRAINTS P ON P.RDB$CONSTRAINT_NAME = R.RDB$CONST_NAME_UQ "
            "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
            "WHERE C.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'"));
        QSet<QString> erklaert;
        for (s.execute(); !s.eof(); s.next()) {
            verweise.push_back({s.asString(0), s.asString(1), s.asString(2)});
            erklaert.insert(s.asString(0) + QLatin1Char('.') + s.asString(1));
        }
        t.commit();
        // and the references the data model makes by name alone
        for (auto it = spalten.cbegin(); it != spalten.cend(); ++it)
            for (const Spalte &sp : it.value()) {
                const QString ziel = zielNachName(sp.name);
                if (!ziel.isEmpty() && !erklaert.contains(it.key() + QLatin1Char('.') + sp.name))
                    verweise.push_back({it.key(), sp.name, ziel});
            }
    }

    static QString zielNachName(const QString &spalte)
    {
        if (spalte.startsWith(QLatin1String("ID_MEMO")) || spalte == QLatin1String("ID_BEMERKUNGEN"))
            return QStringLiteral("MEMOFELDER");
        static const QMap<QString, QString> namen = {{QStringLiteral("ID_VERTRAGSDATEN"), QStringLiteral("VERTRAGSDATEN")},
                                                     {QStringLiteral("ID_GEBAEUDE"), QStringLiteral("GEBAEUDE")},
                                                     {QStringLiteral("ID_BWK"), QStringLiteral("BWK")}};
        return namen.value(spalte);
    }

    // Whether a reference names a row that the referring row owns (a memo
    // text; the operating costs of a building or a rental unit) rather than
    // the row it hangs off (the operating-cost items of their BWK row).
    bool besitzt(const Verweis &v) const
    {
        if (v.ziel == QLatin1String("MEMOFELDER"))
            return true;
        return kEigentum.contains(v.ziel) && std::any_of(verweise.begin(), verweise.end(), [&](const Verweis &x) {
                   return x.tabelle == v.tabelle && !kEigentum.contains(x.ziel);
               });
    }

    // The references by which the rows of a table hang off others.
    std::vector<Verweis> nachOben(const QString &tabelle) const
    {
        std::vector<Verweis> r;
        for (const Verweis &v : verweise)
            if (v.tabelle == tabelle && v.ziel != tabelle && !besitzt(v))
                r.push_back(v);
        return r;
    }

    // The tables below a contract: those whose rows hang off it, off one of
    // its rows or off a row one of them owns; each after the tables it
    // hangs off.
    QStringList unterVertrag() const
    {
        QSet<QString> unten {QStringLiteral("VERTRAGSDATEN")};
        auto erreichbar = [&](const QSet<QString> &menge) {
            QSet<QString> r = menge;
            for (const Verweis &v : verweise)
                if (menge.contains(v.tabelle) && besitzt(v))
                    r.insert(v.ziel);
            return r;
        };
        for (bool weiter = true; weiter;) {
            weiter = false;
            const QSet<QString> erreicht = erreichbar(unten);
            for (auto it = spalten.cbegin(); it != spalten.cend(); ++it)
                if (!erreicht.contains(it.key()))
                    for (const Verweis &v : nachOben(it.key()))
                        if (erreicht.contains(v.ziel) && !unten.contains(it.key())) {
                            unten.insert(it.key());
                            weiter = true;
                        }
        }
        const QSet<QString> alle = erreichbar(unten);
        QStringList folge {QStringLiteral("VERTRAGSDATEN")};
        while (folge.size() < unten.size()) {
            const QSet<QString> erreicht = erreichbar(QSet<QString>(folge.begin(), folge.end()));
            const qsizetype vorher = folge.size();
            for (const QString &t : unten)
                if (!folge.contains(t)) {
                    const std::vector<Verweis> oben = nachOben(t);
                    if (std::all_of(oben.begin(), oben.end(),
                                    [&](const Verweis &v) { return !alle.contains(v.ziel) || erreicht.contains(v.ziel); }))
                        folge << t;
                }
            if (folge.size() == vorher)
                break; // a cycle: the test below finds the missing tables
        }
        return folge;
    }

    QMap<QString, qint64> zaehle() const
    {
        QMap<QString, qint64> n;
        fb::Transaction t(&m_db);
        fb::Statement s(&m_db, &t);
        for (auto it = spalten.cbegin(); it != spalten.cend(); ++it) {
            s.setSql(QStringLiteral("SELECT COUNT(*) FROM %1").arg(it.key()));
            s.execute();
            n[it.key()] = s.asInteger(0);
            s.close();
        }
        t.commit();
        return n;
    }

    // Rows whose reference names a row that is not there, and owned rows
    // that no row points to: "table.column: count" for each such finding.
    QStringList waisen() const
    {
        QStringList befund;
        fb::Transaction t(&m_db);
        fb::Statement s(&m_db, &t);
        auto zaehleSql = [&](const QString &sql, const QString &was) {
            s.setSql(sql);
            s.execute();
            if (s.asInteger(0) != 0)
                befund << QStringLiteral("%1: %2").arg(was).arg(s.asInteger(0));
            s.close();
        };
        QMap<QString, QStringList> zeigerAuf;
        for (const Verweis &v : verweise) {
            zaehleSql(QStringLiteral("SELECT COUNT(*) FROM %1 C WHERE C.%2 IS NOT NULL AND NOT EXISTS "
                                     "(SELECT 1 FROM %3 P WHERE P.ID = C.%2)")
                          .arg(v.tabelle, v.spalte, v.ziel),
                      v.tabelle + QLatin1Char('.') + v.spalte);
            zeigerAuf[v.ziel] << QStringLiteral("EXISTS (SELECT 1 FROM %1 C WHERE C.%2 = E.ID)").arg(v.tabelle, v.spalte);
        }
        for (const QString &e : kEigentum)
            zaehleSql(QStringLiteral("SELECT COUNT(*) FROM %1 E WHERE NOT (%2)")
                          .arg(e, zeigerAuf.value(e).join(QStringLiteral(" OR "))),
                      e + QStringLiteral(" ohne Besitzer"));
        t.commit();
        return befund;
    }

    QMap<QString, std::vector<Spalte>> spalten;
    std::vector<Verweis> verweise;

private:
    fb::Database &m_db;
};

// Writes a contract with one row in each table below it; the rows it owns
// (memo texts, operating costs) are written for every reference to them.
class Befueller
{
public:
    Befueller(fb::Database &db, const Katalog &k)
        : m_db(db)
        , m_k(k)
    { }

    int vertrag()
    {
        m_zuletzt.clear();
        fb::Transaction t(&m_db);
        t.start();
        for (const QString &tabelle : m_k.unterVertrag())
            zeile(t, tabelle);
        t.commit();
        return m_zuletzt.value(QStringLiteral("VERTRAGSDATEN")).toInt();
    }

private:
    QVariant zeile(fb::Transaction &t, const QString &tabelle)
    {
        QStringList namen, werte;
        QVariantList parameter;
        QVariant id;
        for (const Spalte &sp : m_k.spalten.value(tabelle)) {
            QVariant wert;
            const auto v = std::find_if(m_k.verweise.begin(), m_k.verweise.end(), [&](const Verweis &x) {
                return x.tabelle == tabelle && x.spalte == sp.name;
            });
            if (sp.name == QLatin1String("ID")) {
                wert = id = ++m_schluessel;
            } else if (v != m_k.verweise.end() && v->ziel != tabelle) {
                wert = m_k.besitzt(*v) ? zeile(t, v->ziel) : m_zuletzt.value(v->ziel);
                // a row of a table that is not below the contract (a search
                // profile of a hit) must be there first
                if (!wert.isValid() && sp.pflicht)
                    wert = zeile(t, v->ziel);
            } else if (sp.pflicht) {
                wert = pflichtwert(sp.typ);
            }
            if (!wert.isValid())
                continue;
            namen << sp.name;
            werte << QStringLiteral(":P%1").arg(parameter.size());
            parameter << wert;
        }
        fb::Statement s(&m_db, &t);
        s.setSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabelle, namen.join(u','), werte.join(u',')));
        for (qsizetype i = 0; i < parameter.size(); ++i)
            s.param(QStringLiteral("P%1").arg(i)).setValue(parameter[i]);
        s.execute();
        m_zuletzt[tabelle] = id;
        return id;
    }

    QVariant pflichtwert(int typ)
    {
        switch (typ) {
        case 14: // CHAR
        case 37: // VARCHAR
            return QStringLiteral("x");
        case 12: // DATE
        case 35: // TIMESTAMP
            return QDate(2024, 5, 17);
        case 261: // BLOB
            return QStringLiteral("Text");
        default: // numbers: distinct, so that composite keys stay apart
            return ++m_zahl;
        }
    }

    fb::Database &m_db;
    const Katalog &m_k;
    QMap<QString, QVariant> m_zuletzt;
    int m_schluessel = 700000; // keys
    int m_zahl = 0; // other numbers (small integers included)
};

// The tables whose counts differ: "TABLE: found (expected)".
QString unterschiede(const QMap<QString, qint64> &ist, const QMap<QString, qint64> &soll)
{
    QStringList liste;
    for (auto it = soll.cbegin(); it != soll.cend(); ++it)
        if (ist.value(it.key()) != it.value())
            liste << QStringLiteral("%1: %2 (%3)").arg(it.key()).arg(ist.value(it.key())).arg(it.value());
    return liste.join(u'\n');
}

class VertragLoeschenTest : public test::VertragsDatenbankTest
{ };

} // namespace

TEST_F(VertragLoeschenTest, DeletedContractLeavesNoRowInAnyTable)
{
    fb::Database db;
    db.setDatabaseName(path());
    db.open();
    Katalog katalog(db);
    const QStringList unten = katalog.unterVertrag();
    // the walk reaches the tables whose rows were left behind before
    for (const char *t : {"GEBAEUDE", "MIETEINHEITEN", "BWK", "BETRIEBSKOSTEN", "RND_BESTIMMUNG", "UNBEBAURLAND",
                          "NUTZUNGEN", "KAEUFER_KONTAKT", "NHK_2010", "DATENKIOSK", "STATISTIK_TEMP", "SUCHERGEBNIS"})
        EXPECT_TRUE(unten.contains(QLatin1String(t)) || kEigentum.contains(QLatin1String(t))) << t;
    ASSERT_TRUE(katalog.waisen().isEmpty()) << katalog.waisen().join(u'\n').toStdString();

    Befueller befueller(db, katalog);
    const QMap<QString, qint64> leer = katalog.zaehle();
    const int erster = befueller.vertrag();
    const QMap<QString, qint64> mitErstem = katalog.zaehle();
    const int zweiter = befueller.vertrag();
    const QMap<QString, qint64> mitBeiden = katalog.zaehle();
    QMap<QString, qint64> jeVertrag;
    for (auto it = mitErstem.cbegin(); it != mitErstem.cend(); ++it)
        jeVertrag[it.key()] = it.value() - leer.value(it.key());
    // every table below the contract got a row, and each owned row is there
    for (const QString &t : unten)
        EXPECT_GT(jeVertrag.value(t), 0) << t.toStdString();
    EXPECT_GE(jeVertrag.value(QStringLiteral("MEMOFELDER")), 20);
    EXPECT_GE(jeVertrag.value(QStringLiteral("BWK")), 2);
    ASSERT_TRUE(katalog.waisen().isEmpty()) << katalog.waisen().join(u'\n').toStdString();

    // what the tables should hold with so many contracts: the rows outside
    // (the search profile of a hit) stay
    auto erwartet = [&](int vertraege) {
        QMap<QString, qint64> n = mitBeiden;
        for (auto it = n.begin(); it != n.end(); ++it)
            if (unten.contains(it.key()) || kEigentum.contains(it.key()))
                it.value() = leer.value(it.key()) + vertraege * jeVertrag.value(it.key());
        return n;
    };
    ASSERT_EQ(unterschiede(mitBeiden, erwartet(2)), QString());

    auto dm = arbeitsplatz(QStringLiteral("Meier"));
    dm->Recht_Vertrag_Loeschen = true;
    dm->Delete_Vertrag(erster);
    // the second contract keeps all of its rows, nothing of the first stays
    EXPECT_EQ(unterschiede(katalog.zaehle(), erwartet(1)), QString());
    EXPECT_TRUE(katalog.waisen().isEmpty()) << katalog.waisen().join(u'\n').toStdString();
    dm->Delete_Vertrag(zweiter);
    EXPECT_EQ(unterschiede(katalog.zaehle(), erwartet(0)), QString());
    EXPECT_TRUE(katalog.waisen().isEmpty()) << katalog.waisen().join(u'\n').toStdString();
}
