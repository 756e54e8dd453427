/*
 * Checks how plausibility rules are edited, tested against the database, extended with joins and
 * exchanged as XML. The database tests each build their own Offen fixture, reach the rule and kind
 * datasets through its data module, and read what the user would have been told from the recording
 * dialogs in o.dialoge. Rule and kind edits run between Open_Plausi and Close_Plausi, whose
 * argument decides whether the posted rows are kept. Row counts are taken in a separate
 * transaction, so they show committed data and not the open edits. The exchange file test works on
 * in-memory structures alone.
 */
#include "core/dialogs.h"
#include "dbwart/allgemein.h"
#include "dbwart/plausi_austausch.h"
#include "dbwart/tdm_dbwart.h"
#include "dbwart/tplausidaten.h"
#include "platform/data/field.h"
#include "platform/data/memorydataset.h"
#include "platform/data/query.h"
#include "platform/data/types.h"
#include "schema/startlisten.h"
#include "tests/dbwart/hauptdatenbank.h"
#include "tests/support/recordingdialogs.h"

#include <gtest/gtest.h>

#include <QDir>

#include <optional>

using namespace qz;
using namespace qz::dbwart;

namespace {

using Offen = test::Hauptdatenbank_Mit_Listen;

// Writes to the current record, so the dataset must already accept edits; the callers here do this
// right after append(). The name is converted as Latin-1, which suits plain ASCII column names.
void setze(data::DataSet &ds, const char *feld, const QVariant &wert)
{
    ds.fieldByName(QLatin1String(feld)).setValue(wert);
}

// Runs the query in its own transaction and reads the first column of the first row without
// checking that a row exists. It therefore suits aggregates such as COUNT or MIN, which yield
// exactly one row. Because the transaction is separate, rows posted but not committed by the rule
// editor are not counted.
int zaehle(fb::Database &db, const QString &sql)
{
    fb::Transaction t(&db);
    fb::Statement s(&db, &t);
    s.setSql(sql);
    s.execute();
    const int n = int(s.asInteger(0));
    s.close();
    t.commit();
    return n;
}

} // namespace

// A new rule is inactive with the default statement; a complete one is
// stored, one with only its name is named in the message but still posted,
// an entirely empty first rule is marked for removal; changes stay in the
// editor's transaction until it commits.
TEST(DBWartPlausi, NeueRegelUndVollstaendigkeit)
{
    Offen o;
    TPlausiDaten &p = o.dm.Plausi();
    // Taken before the editor opens; both later counts are measured against this value, so the
    // test does not depend on how many rules the database already holds.
    const int vorher = zaehle(o.dm.Quendra(), QStringLiteral("SELECT COUNT(*) FROM PLAUSIBILITAET"));
    p.Open_Plausi();
    data::Query &r = p.Pruefungen();
    // The defaults are read before any field is set, so they can only come from the append itself.
    r.append();
    EXPECT_EQ(r.fieldByName(QStringLiteral("AKTIV")).asInteger(), 0);
    EXPECT_EQ(r.fieldByName(QStringLiteral("SQLSTATEMENT")).asString(), kPlausiStandardSQL);
    setze(r, "BEZ", QStringLiteral("Preis fehlt"));
    // Uses the kind the other dataset currently stands on; which one it is does not matter, but
    // the ID must come from an existing row.
    setze(r, "MELDUNGSART", p.Meldungsarten().fieldByName(QStringLiteral("ID")).value());
    setze(r, "BESCHREIBUNG", QStringLiteral("Kaufpreis ist leer"));
    r.post();
    EXPECT_EQ(p.Status(), Pruefungsstatus::Vollstaendig);
    r.append();
    setze(r, "BEZ", QStringLiteral("nur Name"));
    r.post();
    EXPECT_EQ(p.Status(), Pruefungsstatus::Unvollstaendig);
    // The first comparison ties the dialog to the helper that builds the text, the second pins the
    // exact wording, so a change inside the helper is noticed too.
    EXPECT_EQ(o.dialoge.texts().last(), Pruefung_Unvollstaendig_Meldung(QStringLiteral("nur Name")));
    EXPECT_EQ(o.dialoge.texts().last(),
              QStringLiteral("Prüfungsname \"nur Name\" kann nicht gespeichert werden, da nicht alle Eingabefelder "
                             "erfasst sind!"));
    // The cursor still stands on the incomplete rule after the post; its AKTIV was left at the
    // default 0, which the calculated column shows as "nein".
    EXPECT_EQ(r.fieldByName(QStringLiteral("Calc_Str_Aktiv")).asString(), QStringLiteral("nein"));
    // Passing false drops both posted rules, the complete one included, so the count falls back to
    // the starting value.
    p.Close_Plausi(false);
    EXPECT_EQ(zaehle(o.dm.Quendra(), QStringLiteral("SELECT COUNT(*) FROM PLAUSIBILITAET")), vorher);
    p.Open_Plausi();
    r.append();
    setze(r, "BEZ", QStringLiteral("Preis fehlt"));
    setze(r, "MELDUNGSART", p.Meldungsarten().fieldByName(QStringLiteral("ID")).value());
    setze(r, "BESCHREIBUNG", QStringLiteral("x"));
    r.post();
    p.Close_Plausi(true);
    // Exactly one more: a higher count would mean that rules from the discarded first session had
    // survived.
    EXPECT_EQ(zaehle(o.dm.Quendra(), QStringLiteral("SELECT COUNT(*) FROM PLAUSIBILITAET")), vorher + 1);
}

// The built-in kind cannot be deleted; a new kind is visible and goes to
// the end of the order, the others keep 10, 20, 30 ...
TEST(DBWartPlausi, Meldungsarten)
{
    Offen o;
    TPlausiDaten &p = o.dm.Plausi();
    p.Open_Plausi();
    data::Query &m = p.Meldungsarten();
    ASSERT_TRUE(m.locate(QStringLiteral("STANDARD"), 1));
    const int standardId = m.fieldByName(QStringLiteral("ID")).asInteger();
    // The refusal arrives as an Abort exception after the message has been shown, and the row must
    // still be found afterwards.
    EXPECT_THROW(m.deleteRecord(), data::Abort);
    EXPECT_EQ(o.dialoge.texts().last(), kMeldungsartNichtLoeschen);
    EXPECT_TRUE(m.locate(QStringLiteral("ID"), standardId));
    m.last();
    m.append();
    setze(m, "BEZ", QStringLiteral("Neue Art"));
    m.post();
    EXPECT_TRUE(p.Existiert_Meldungsart(QStringLiteral("Neue Art")));
    // The lookup by name is case-sensitive, so a different spelling counts as another kind.
    EXPECT_FALSE(p.Existiert_Meldungsart(QStringLiteral("neue art")));
    const int neu = p.Get_Meldungsart_ID(QStringLiteral("Neue Art"));
    EXPECT_GT(neu, 0);
    QList<int> prioritaeten;
    for (m.first(); !m.eof(); m.next())
        prioritaeten << m.fieldByName(QStringLiteral("PRIORITAET")).asInteger();
    // Rows are read in dataset order, so this checks sorting and gapless numbering together: the
    // third row has i = 2 and must hold 30.
    for (int i = 0; i < prioritaeten.size(); ++i)
        EXPECT_EQ(prioritaeten[i], (i + 1) * 10);
    // The loop above left the dataset at its end, so the new kind has to be located again before
    // its fields are read.
    ASSERT_TRUE(m.locate(QStringLiteral("ID"), neu));
    EXPECT_EQ(m.fieldByName(QStringLiteral("SICHTBAR")).asInteger(), 1);
    EXPECT_EQ(m.fieldByName(QStringLiteral("PRIORITAET")).asInteger(), prioritaeten.size() * 10);
    m.deleteRecord();
    p.Close_Plausi(false);
}

// Inverting the tick column twice restores every row and the current row.
TEST(DBWartPlausi, DruckflagUmkehren)
{
    Offen o;
    data::MemoryDataSet &l = o.dm.Plausi().Plausi_Auswaehlen();
    l.open();
    for (int i = 1; i <= 3; ++i) {
        l.append();
        setze(l, "ID", i);
        setze(l, "DRUCKFLAG", i == 2 ? 0 : 1);
        l.post();
    }
    // Starting on the middle row makes a lost position visible, since a cursor left on the first
    // or last row would show ID 1 or 3.
    ASSERT_TRUE(l.locate(QStringLiteral("ID"), 2));
    TPlausiDaten::Kehre_Druckflag_Um(l);
    EXPECT_EQ(l.fieldByName(QStringLiteral("ID")).asInteger(), 2);
    QList<int> flags;
    for (l.first(); !l.eof(); l.next())
        flags << l.fieldByName(QStringLiteral("DRUCKFLAG")).asInteger();
    EXPECT_EQ(flags, (QList<int> {0, 1, 0}));
    // This call starts with the cursor at the end, where the reading loop left it, and must still
    // reach all three rows.
    TPlausiDaten::Kehre_Druckflag_Um(l);
    flags.clear();
    for (l.first(); !l.eof(); l.next())
        flags << l.fieldByName(QStringLiteral("DRUCKFLAG")).asInteger();
    EXPECT_EQ(flags, (QList<int> {1, 0, 1}));
    l.close();
}

// A SELECT passes the test; a statement the database refuses (a write
// through SQL_TESTER's read rights, an unknown column, a syntax error) or a
// rule without the column ID is named in German with its fault and the
// rule's name, not as a failed connection; the data stay as they were.
TEST(DBWartPlausi, SqlTest)
{
    Offen o;
    EXPECT_TRUE(o.dm.Teste_SQL({QStringLiteral("select VERTRAGSDATEN.id from VERTRAGSDATEN")}, QStringLiteral("Gut")));
    EXPECT_EQ(o.dialoge.texts().last(), QStringLiteral("SQL-Statement erfolgreich geprüft!"));
    const int vorher = zaehle(o.dm.Quendra(), QStringLiteral("SELECT COUNT(*) FROM N_BOOLEAN"));
    // One refused statement: its lines, the rule name if there is one, and the complete message
    // expected. With std::nullopt the message speaks of the statement without naming a rule.
    struct Fall {
        QStringList sql;
        std::optional<QString> regel;
        QString meldung;
    };
    const Fall faelle[] = {
        {{QStringLiteral("DELETE FROM N_BOOLEAN")},
         std::nullopt,
         QStringLiteral("Das SQL-Statement ist fehlerhaft:\r\n\r\nDas SQL-Statement darf Daten nur lesen: DELETE "
                        "auf \"N_BOOLEAN\" ist dem Prüfbenutzer nicht erlaubt.")},
        {{QStringLiteral("select VERTRAGSDATEN.ID from VERTRAGSDATEN"), QStringLiteral("where NICHTDA = 1")},
         QStringLiteral("Kaufpreis fehlt"),
         QStringLiteral("Das SQL-Statement der Prüfung \"Kaufpreis fehlt\" ist fehlerhaft:\r\n\r\nDie Spalte "
                        "\"NICHTDA\" gibt es nicht (Zeile 2, Spalte 7).")},
        {{QStringLiteral("select ID from VERTRAGSDATN")},
         QStringLiteral("Tippfehler"),
         QStringLiteral("Das SQL-Statement der Prüfung \"Tippfehler\" ist fehlerhaft:\r\n\r\nDie Tabelle oder Sicht "
                        "\"VERTRAGSDATN\" gibt es nicht (Zeile 1, Spalte 16).")},
        {{QStringLiteral("select ID fromm VERTRAGSDATEN")},
         QString(),
         QStringLiteral("Das SQL-Statement ist fehlerhaft:\r\n\r\nDas SQL-Statement ist fehlerhaft: "
                        "\"VERTRAGSDATEN\" ist an dieser Stelle nicht erlaubt (Zeile 1, Spalte 17).")},
        {{QStringLiteral("select REG_NR from VERTRAGSDATEN")},
         QStringLiteral("Ohne ID"),
         QStringLiteral("Das SQL-Statement der Prüfung \"Ohne ID\" ist fehlerhaft:\r\n\r\nDas SQL-Statement "
                        "liefert keine Spalte \"ID\" mit den Verträgen, die es beanstandet.")},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.sql.join(QLatin1Char(' ')).toStdString());
        // Cleared for each case so that the size check below counts this case's messages alone;
        // exactly one is allowed.
        o.dialoge.messages.clear();
        EXPECT_FALSE(o.dm.Teste_SQL(f.sql, f.regel));
        EXPECT_TRUE(o.dialoge.databaseErrors.isEmpty());
        ASSERT_EQ(o.dialoge.messages.size(), 1);
        EXPECT_EQ(o.dialoge.messages[0].text, f.meldung);
        EXPECT_EQ(o.dialoge.messages[0].type, MessageType::Error);
    }
    EXPECT_EQ(zaehle(o.dm.Quendra(), QStringLiteral("SELECT COUNT(*) FROM N_BOOLEAN")), vorher);
}

// The joins of a field from the catalogue go into a rule: before WHERE,
// appended without one, not repeated when present.
TEST(DBWartPlausi, FeldJoinsEinfuegen)
{
    Offen o;
    // Picks the lowest field ID whose table entry refers to a parent entry, so no fixed ID is
    // needed. If nothing matches, MIN has no value to give, hence the check for a positive number
    // before going on.
    const int feld = zaehle(o.dm.Quendra(),
                            QStringLiteral("SELECT MIN(F.ID) FROM N_FELDAUSWAHL_FELD F JOIN N_FELDAUSWAHL_TABELLEN T "
                                           "ON T.ID=F.ID_N_FELDAUSWAHL_TABELLEN WHERE T.ID_N_FELDAUSWAHL_TABELLEN > 0 "
                                           "AND F.ART NOT IN (5, 7)"));
    ASSERT_GT(feld, 0);
    const Feld_SQL f = o.dm.Erzeuge_Feld_SQL(feld);
    EXPECT_FALSE(f.tabelle.isEmpty());
    EXPECT_FALSE(f.feldname.isEmpty());
    const QStringList joins = Feld_Join_Zeilen(f.sql);
    // Must stop here when empty: with no joins, the insertion checks below would hold without
    // testing anything.
    ASSERT_FALSE(joins.isEmpty());
    for (const QString &j : joins) {
        EXPECT_FALSE(j.contains(QLatin1String("STATISTIK_TEMP"), Qt::CaseInsensitive)) << j.toStdString();
        EXPECT_NE(j.trimmed().toUpper(), QStringLiteral("N_GUTACHTERAUSSCHUSSKENNUNG"));
    }
    EXPECT_TRUE(o.dm.Erzeuge_Feld_SQL(0).sql.isEmpty());

    const QStringList mitWhere {kPlausiStandardSQL, QStringLiteral("WHERE VERTRAGSDATEN.KAUFPREIS IS NULL")};
    const QStringList eingefuegt = Joins_Einfuegen(mitWhere, joins);
    EXPECT_EQ(eingefuegt.first(), kPlausiStandardSQL);
    EXPECT_EQ(eingefuegt.mid(1, joins.size()), joins);
    EXPECT_EQ(eingefuegt.last(), QStringLiteral("WHERE VERTRAGSDATEN.KAUFPREIS IS NULL"));
    // Feeding the result back in must change nothing, so inserting the same field twice leaves the
    // rule intact.
    EXPECT_EQ(Joins_Einfuegen(eingefuegt, joins), eingefuegt); // present joins are not repeated
    const QStringList ohneWhere = Joins_Einfuegen({kPlausiStandardSQL}, joins);
    EXPECT_EQ(ohneWhere, QStringList {kPlausiStandardSQL} + joins);
    // WHERE inside a line: the text before it stays on its own line
    EXPECT_EQ(Joins_Einfuegen({QStringLiteral("select X.ID from X WHERE X.A=1")},
                              {QStringLiteral("LEFT JOIN Y ON Y.ID=X.ID")}),
              (QStringList {QStringLiteral("select X.ID from X "), QStringLiteral("LEFT JOIN Y ON Y.ID=X.ID"),
                            QStringLiteral("WHERE X.A=1")}));
}

// Two rules of one kind write one kind; the file reads back; another root
// or no XML is refused.
TEST(DBWartPlausi, Austauschdatei)
{
    Qzx_Inhalt inhalt;
    // Long enough to show whether writing or reading cuts or wraps a text value.
    const QString lang(150, QLatin1Char('x'));
    // An entry is an ordered list of name and value pairs. Both rules point to kind 3, and the
    // second leaves out most fields on purpose, to see what reading makes of the gaps.
    inhalt.pruefungen << Qzx_Eintrag {{QStringLiteral("aktiv"), QStringLiteral("1")},
                                      {QStringLiteral("bez"), QStringLiteral("A & <B> \"ä\"")},
                                      {QStringLiteral("beschreibung"), lang},
                                      {QStringLiteral("meldungsart"), QStringLiteral("3")},
                                      {QStringLiteral("sqlstatement"), kPlausiStandardSQL}}
                      << Qzx_Eintrag {{QStringLiteral("bez"), QStringLiteral("B")},
                                      {QStringLiteral("meldungsart"), QStringLiteral("3")}};
    inhalt.meldungen << Qzx_Eintrag {{QStringLiteral("id"), QStringLiteral("3")},
                                     {QStringLiteral("bez"), QStringLiteral("Warnung")}};
    const QByteArray datei = Qzx_Schreiben(inhalt);
    EXPECT_TRUE(datei.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"));
    EXPECT_TRUE(datei.contains("<exportdaten_QUENDRA_Plausi version=\"11.0\">"));
    EXPECT_EQ(datei.count("<meldung>"), 1);
    // Compares the last rule with the first kind, which proves that all rules precede the kinds in
    // the file.
    EXPECT_LT(datei.lastIndexOf("<pruefung>"), datei.indexOf("<meldung>"));
    const auto gelesen = Qzx_Lesen(datei);
    ASSERT_TRUE(gelesen);
    ASSERT_EQ(gelesen->pruefungen.size(), 2);
    // Index 1 is "bez"; the ampersand, angle brackets, quotes and umlaut must come back unchanged,
    // which exercises both the XML escaping and the encoding.
    EXPECT_EQ(gelesen->pruefungen[0].at(1).second, QStringLiteral("A & <B> \"ä\""));
    EXPECT_EQ(gelesen->pruefungen[0].at(2).second, lang);
    // The second rule was written without "aktiv", yet reading yields it at index 0 with an empty
    // value: absent fields are filled in at their usual position, so access by index stays valid.
    EXPECT_EQ(gelesen->pruefungen[1].at(0), qMakePair(QStringLiteral("aktiv"), QString()));
    EXPECT_EQ(gelesen->meldungen.size(), 1);
    EXPECT_FALSE(Qzx_Lesen("<?xml version=\"1.0\"?><exportdaten_QUENDRA_Suchprofile/>"));
    EXPECT_FALSE(Qzx_Lesen("kein xml"));
}
