/*
 * Adds rows to the field catalogue in a single transaction. It looks up the root row of
 * VERTRAGSDATEN, inserts it when there is none, and hangs one row per requested field under its
 * key. New keys are the highest ID plus one, read in the same transaction as the inserts, and the
 * one commit at the end covers root row and fields together.
 */
#include "bench/feldkatalog.h"

#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

namespace qz::bench {

namespace {

// MAX over an empty table is NULL, which COALESCE turns into 0, so the first key is 1; a highest
// ID of 41 gives 42. The table name is pasted into the SQL, as a name cannot be a parameter, so
// pass only fixed identifiers.
int naechsterSchluessel(fb::Transaction &t, fb::Database &db, const QString &tabelle)
{
    fb::Statement s(&db, &t);
    s.setSql(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM %1").arg(tabelle));
    s.execute();
    const int n = int(s.asInteger(0));
    s.close();
    return n;
}

// Empty text becomes an invalid QVariant instead of an empty string, so the optional columns can
// tell "not set" from a text.
QVariant oderNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

std::vector<int> Katalogfelder_Anlegen(fb::Database &db, const std::vector<Katalogfeld> &felder)
{
    fb::Transaction t(&db);
    t.start();
    int tabelle = 0;
    {
        fb::Statement s(&db, &t);
        s.setSql(QStringLiteral("SELECT MIN(ID) FROM N_FELDAUSWAHL_TABELLEN WHERE TABELLE = 'VERTRAGSDATEN' AND "
                                "ID_N_FELDAUSWAHL_TABELLEN IS NULL"));
        s.execute();
        // MIN without a matching row still returns one row, holding NULL. It becomes 0, which can
        // stand for "no root row" because keys made here start at 1.
        tabelle = s.value(0).isNull() ? 0 : int(s.asInteger(0));
        s.close();
    }
    if (tabelle == 0) {
        tabelle = naechsterSchluessel(t, db, QStringLiteral("N_FELDAUSWAHL_TABELLEN"));
        fb::Statement s(&db, &t);
        s.setSql(QStringLiteral("INSERT INTO N_FELDAUSWAHL_TABELLEN (ID, TABELLE, TABELLE_AS, TABLE_PREFIX, "
                                "JOIN_ANWEISUNG, ORDER_ANWEISUNG, EIGENE_ID, PFLICHTTABELLE, RELATION) VALUES (:ID, "
                                "'VERTRAGSDATEN', 'VERTRAGSDATEN', 'VD_', 'vertragsdaten', "
                                "'vertragsdaten.reg_jahr, vertragsdaten.reg_nr', 1, 1, 0)"));
        s.param(QStringLiteral("ID")).setAsInteger(tabelle);
        s.execute();
    }
    std::vector<int> schluessel;
    // Asked once and then counted up in the loop: three fields after a highest ID of 41 get 42, 43
    // and 44. This relies on nobody else adding fields until the commit.
    int id = naechsterSchluessel(t, db, QStringLiteral("N_FELDAUSWAHL_FELD"));
    fb::Statement s(&db, &t);
    s.setSql(QStringLiteral("INSERT INTO N_FELDAUSWAHL_FELD (ID, BEZEICHNUNG, ART, FELDNAME, "
                            "ID_N_FELDAUSWAHL_TABELLEN, MASKE, REF_TABELLE, REF_FELD, REF_ERGEBNIS, AKTIV) VALUES "
                            "(:ID, :BEZEICHNUNG, :ART, :FELDNAME, :TABELLE, :MASKE, :REF_TABELLE, :REF_FELD, "
                            ":REF_ERGEBNIS, 1)"));
    // The statement is prepared once and every parameter is set anew on each pass, so no value
    // carries over from the field before. An empty list inserts no field, yet a new root row is
    // still committed.
    for (const Katalogfeld &f : felder) {
        s.param(QStringLiteral("ID")).setAsInteger(id);
        s.param(QStringLiteral("BEZEICHNUNG")).setValue(f.bezeichnung.isEmpty() ? f.feldname : f.bezeichnung);
        s.param(QStringLiteral("ART")).setAsInteger(f.art);
        s.param(QStringLiteral("FELDNAME")).setValue(f.feldname);
        s.param(QStringLiteral("TABELLE")).setAsInteger(tabelle);
        s.param(QStringLiteral("MASKE")).setValue(oderNull(f.maske));
        s.param(QStringLiteral("REF_TABELLE")).setValue(oderNull(f.refTabelle));
        s.param(QStringLiteral("REF_FELD")).setValue(oderNull(f.refFeld));
        s.param(QStringLiteral("REF_ERGEBNIS")).setValue(oderNull(f.refErgebnis));
        s.execute();
        schluessel.push_back(id++);
    }
    t.commit();
    return schluessel;
}

} // namespace qz::bench
