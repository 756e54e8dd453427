// The selections of the Rhineland-Palatinate deliveries: the finance
// administration's record types F1 to F5 and the state statistics office's
// lists of building and agricultural land. They take the period on the day a
// contract was recorded (DATUM_ERSTELLT) and a fixed list of columns.
#include "officialstats/common/tdmdbxstatistischelandesaemter.h"

#include "core/dienste.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <QDateTime>

namespace {

using RLP = TdmDBXStatistischeLandesaemter::RLP_Auswahl;

// The placeholder is in the text only for a number of 0 or more. The places that bind it repeat
// the same test, because they ask for the parameter by name without checking that it exists.
const QString kKennung = QStringLiteral("AND V.GUTACHTERAUSSCHUSSKENNUNG=:GAAKennung");
// A null flag counts like 0. It needs its own test, since comparing null with 0 is not true in
// SQL, and the outer brackets keep the OR from bypassing the other conditions.
const QString kSonderflaeche = QStringLiteral("AND ((U.BES_FL_LF_WEGEN_FLAG IS NULL) OR (U.BES_FL_LF_WEGEN_FLAG=0))");

// Column block C of F1, F2, F3 and F5.
QStringList Spalten()
{
    // The last column has no comma because FROM follows directly; a column added at the end must
    // move it. Every column carries the alias V, which keeps the block valid in F3_Liste, where
    // two more tables are joined.
    return {QStringLiteral("SELECT"),
            QStringLiteral("  V.ID,"),
            QStringLiteral("  V.REG_NR_STR,"),
            QStringLiteral("  V.REG_JAHR,"),
            QStringLiteral("  V.VERTRAGSDATUM,"),
            QStringLiteral("  V.GR_HAUSNUMMER,"),
            QStringLiteral("  V.GR_STRASSE,"),
            QStringLiteral("  V.GEMEINBEDARF_FELD_1,"),
            QStringLiteral("  V.GEMEINBEDARF_FELD_3,"),
            QStringLiteral("  V.VERTRAGSTYP,"),
            QStringLiteral("  V.ART,"),
            QStringLiteral("  V.KAEUFER_TYP,"),
            QStringLiteral("  V.VERKAEUFER_TYP ,"),
            QStringLiteral("  V.BODENWERT_RELATIV")};
}

// Block E: the creation period.
QStringList Erstellt()
{
    // This block brings the WHERE, so it must follow the table list directly, and every condition
    // after it starts with AND.
    return {QStringLiteral("WHERE"), QStringLiteral("("), QStringLiteral(" (V.DATUM_ERSTELLT >=:TagVon) AND"),
            QStringLiteral(" (V.DATUM_ERSTELLT <=:TagBis)"), QStringLiteral(")")};
}

// Block S: contract type and suitability. (A contract whose public-need
// field is empty is no public-need sale: the blocks above take it.)
QStringList Geeignet()
{
    return {QStringLiteral("AND (V.VERTRAGSTYP IN (1,2))"), QStringLiteral("AND (V.GEEIGNET IN (1,3))")};
}

QStringList Aus_Vertragsdaten()
{
    return {QStringLiteral("FROM"), QStringLiteral("  VERTRAGSDATEN V")};
}

void Kennung(QStringList &l, int kennung)
{
    // A negative number means all committees; 0 is a number like any other and filters.
    if (kennung >= 0)
        l << kKennung;
}

// The period binds its last day whole: a contract recorded with a time of
// day still counts on that day.
void Zeitraum_Setzen(qz::fb::Params &p, const QDate &von, const QDate &bis, int kennung)
{
    // Both period names must occur in the statement, so this suits only texts built with
    // Erstellt(). The F3 list has no period of its own and binds its parameters separately.
    p.byName(QStringLiteral("TagVon")).setAsDateTime(QDateTime(von, QTime(0, 0)));
    p.byName(QStringLiteral("TagBis")).setAsDateTime(QDateTime(bis, QTime(23, 59, 59, 999)));
    if (kennung >= 0)
        p.byName(QStringLiteral("GAAKennung")).setAsInteger(kennung);
}

// The F3 contracts of the period, as rows of the work table.
QStringList F3_Einfuegen(int kennung)
{
    // The session number is selected as a constant, so each inserted row carries it and can later
    // be found and deleted by it. COALESCE turns an empty public-need field into 0, which passes
    // NOT IN (2,3); a plain null would make the condition unknown and lose the contract.
    QStringList l {QStringLiteral("INSERT INTO STAT_RLP_TEMP (ID_SESSION, ID_VERTRAGSDATEN)"), QStringLiteral("SELECT"),
                   QStringLiteral(" :SESSION, V.ID")};
    l << Aus_Vertragsdaten() << Erstellt() << QStringLiteral("AND (V.ART=4)")
      << QStringLiteral("AND COALESCE(V.GEMEINBEDARF_FELD_1, 0) NOT IN (2,3)") << Geeignet();
    Kennung(l, kennung);
    return l;
}

// The work table's contracts with their land row, without special areas.
QStringList F3_Liste(int kennung, bool zaehlen)
{
    // Count and list share everything after the column block, so the number fits the rows listed.
    // The count covers pairs of contract and land row: a contract with two land rows counts as
    // two. The period is not repeated, because the work table already holds only contracts of that
    // period.
    QStringList l = zaehlen ? QStringList {QStringLiteral("SELECT"), QStringLiteral("  COUNT(V.ID)")} : Spalten();
    l << QStringLiteral("FROM") << QStringLiteral("  VERTRAGSDATEN V,") << QStringLiteral("  STAT_RLP_TEMP T,")
      << QStringLiteral("  UNBEBAURLAND U") << QStringLiteral("WHERE T.ID_SESSION=:SESSION")
      << QStringLiteral("AND U.ID_VERTRAGSDATEN=V.ID") << QStringLiteral("AND V.ID=T.id_vertragsdaten")
      << kSonderflaeche;
    Kennung(l, kennung);
    return l;
}

} // namespace

// Each branch must end inside its WHERE conditions, because the committee line is appended to all
// of them at the end. F3 has no branch: Oeffne_FinanzRLP_F3 builds its statements through the work
// table.
QStringList TdmDBXStatistischeLandesaemter::RLP_Anweisung(RLP_Auswahl a, int kennung)
{
    QStringList l;
    switch (a) {
    case RLP::FinanzRLP_F1:
        // An empty public-need field becomes 0 and stays in; 2 and 3 are left out.
        l << Spalten() << Aus_Vertragsdaten() << Erstellt() << QStringLiteral("AND V.ART in (1,3)")
          << QStringLiteral("AND COALESCE(V.GEMEINBEDARF_FELD_1, 0) NOT IN (2,3)") << Geeignet();
        break;
    case RLP::FinanzRLP_F2:
        l << Spalten() << Aus_Vertragsdaten() << Erstellt() << QStringLiteral("AND V.ART=2") << Geeignet();
        break;
    case RLP::FinanzRLP_F4:
        // Takes ART 1, 3 and 4 outright, and ART 0 only if all three further tests hold; a
        // contract of ART 0 with a null GEMEINBEDARF_FLAG is left out. The brackets around both
        // cases are needed because AND binds tighter than OR: without them the second case would
        // ignore the period. The column list differs from Spalten() by GEMEINBEDARF_FELD_2 and
        // VIEW_TEILMARKT.
        l << QStringLiteral("SELECT") << QStringLiteral("  V.ID,") << QStringLiteral("  V.REG_NR_STR,")
          << QStringLiteral("  V.REG_JAHR,") << QStringLiteral("  V.VERTRAGSDATUM,")
          << QStringLiteral("  V.GR_HAUSNUMMER,") << QStringLiteral("  V.GR_STRASSE,")
          << QStringLiteral("  V.GEMEINBEDARF_FELD_1,") << QStringLiteral("  V.GEMEINBEDARF_FELD_2,")
          << QStringLiteral("  V.GEMEINBEDARF_FELD_3,") << QStringLiteral("  V.VERTRAGSTYP,")
          << QStringLiteral("  V.ART,") << QStringLiteral("  V.KAEUFER_TYP,") << QStringLiteral("  V.VERKAEUFER_TYP,")
          << QStringLiteral("  V.VIEW_TEILMARKT,") << QStringLiteral("  V.BODENWERT_RELATIV") << Aus_Vertragsdaten()
          << Erstellt() << QStringLiteral("AND") << QStringLiteral("(") << QStringLiteral(" (V.ART in (1,3,4))")
          << QStringLiteral(" OR") << QStringLiteral(" (") << QStringLiteral("   (V.ART=0) AND")
          << QStringLiteral("   (V.VIEW_TEILMARKT=1) AND") << QStringLiteral("   (V.GEMEINBEDARF_FELD_1 in (2,3)) AND")
          << QStringLiteral("   (V.GEMEINBEDARF_FLAG=1)") << QStringLiteral(" )") << QStringLiteral(")") << Geeignet();
        break;
    case RLP::FinanzRLP_F5:
        l << Spalten() << Aus_Vertragsdaten() << Erstellt() << QStringLiteral("AND V.ART in (5,6)") << Geeignet();
        break;
    case RLP::LandesamtRLP_Bauland:
        // The area limit is exclusive: 100 is left out, 101 is taken.
        l << QStringLiteral("SELECT DISTINCT") << QStringLiteral("  V.ID,") << QStringLiteral("  V.REG_NR_STR,")
          << QStringLiteral("  V.REG_JAHR,") << QStringLiteral("  V.VERTRAGSDATUM,") << QStringLiteral("  V.KAUFPREIS,")
          << QStringLiteral("  V.ART,") << QStringLiteral("  V.VERKAEUFER_TYP,") << QStringLiteral("  V.KAEUFER_TYP,")
          << QStringLiteral("  V.GEMEINBEDARF_FELD_3,") << QStringLiteral("  V.GR_GESAMTFLAECHE") << Aus_Vertragsdaten()
          << Erstellt() << QStringLiteral("AND V.VERTRAGSTYP=1") << QStringLiteral("AND V.GEEIGNET IN (1,3)")
          << QStringLiteral("AND V.GR_GESAMTFLAECHE>100") << QStringLiteral("AND V.ART IN (1,3)");
        break;
    case RLP::LandesamtRLP_Landwirtschaft:
        // The joins down to the land uses give one row for each matching use, so a contract with
        // two fields used as "Acker" would appear twice. DISTINCT reduces this to one row, which
        // works because only contract columns are selected; adding a column of G, F or N would
        // bring the repeats back. An area of exactly 1000 is left out.
        l << QStringLiteral("SELECT DISTINCT") << QStringLiteral("  V.ID,") << QStringLiteral("  V.REG_NR_STR,")
          << QStringLiteral("  V.REG_JAHR,") << QStringLiteral("  V.VERTRAGSDATUM,") << QStringLiteral("  V.KAUFPREIS,")
          << QStringLiteral("  V.VERKAEUFER_TYP,") << QStringLiteral("  V.KAEUFER_TYP,")
          << QStringLiteral("  V.GR_GESAMTFLAECHE") << QStringLiteral("FROM") << QStringLiteral("  VERTRAGSDATEN V,")
          << QStringLiteral("  GRUNDBUCH G,") << QStringLiteral("  UNBEBAURLAND U,")
          << QStringLiteral("  FLURSTUECKE F,") << QStringLiteral("  NUTZUNGEN N") << Erstellt()
          << QStringLiteral("AND V.VERTRAGSTYP=1") << QStringLiteral("AND V.GEEIGNET IN (1,3)")
          << QStringLiteral("AND V.GR_GESAMTFLAECHE>1000") << QStringLiteral("AND V.ART=4")
          << QStringLiteral("AND ((V.GEMEINBEDARF_FLAG IS NULL) OR (V.GEMEINBEDARF_FLAG=0))")
          << QStringLiteral("AND U.ID_VERTRAGSDATEN=V.ID") << kSonderflaeche
          << QStringLiteral("AND G.ID_VERTRAGSDATEN=V.ID") << QStringLiteral("AND F.ID_GRUNDBUCH=G.ID")
          << QStringLiteral("AND N.ID_FLURSTUECKE=F.ID") << QStringLiteral("AND") << QStringLiteral("(")
          << QStringLiteral("  (N.NUTZUNGSART=\"Acker\")") << QStringLiteral("  OR")
          << QStringLiteral("  (N.NUTZUNGSART=\"Grünland\")") << QStringLiteral("   OR")
          << QStringLiteral("   (N.NUTZUNGSART=\"Ackerland\")") << QStringLiteral(")");
        break;
    }
    Kennung(l, kennung);
    return l;
}

qz::data::Query &TdmDBXStatistischeLandesaemter::Oeffne_RLP(RLP_Auswahl a, int kennung, const QDate &von,
                                                            const QDate &bis)
{
    // the state office's two lists share one dataset
    const RLP_Auswahl menge = a == RLP::LandesamtRLP_Landwirtschaft ? RLP::LandesamtRLP_Bauland : a;
    // Opening either of the state office's lists closes the other, so a caller has to finish with
    // one before it opens the next. The query is created at first use and stays owned by the
    // module.
    auto &q = m_rlp[menge];
    if (!q) {
        q = std::make_unique<qz::data::Query>(&m_db.Hauptdatenbank());
        q->setAutoCommit(true);
    }
    // The order matters: close the old result, set the text, bind the parameters that the text
    // contains, then open.
    q->close();
    q->sql().setLines(RLP_Anweisung(a, kennung));
    Zeitraum_Setzen(q->params(), von, bis, kennung);
    q->open();
    return *q;
}

void TdmDBXStatistischeLandesaemter::Schliesse_RLP(RLP_Auswahl a)
{
    // The same mapping as in Oeffne_RLP, so either of the two state office values closes the
    // shared dataset.
    const RLP_Auswahl menge = a == RLP::LandesamtRLP_Landwirtschaft ? RLP::LandesamtRLP_Bauland : a;
    // find() is used instead of the index operator so that closing a list that was never opened
    // does not add an empty entry.
    auto it = m_rlp.find(menge);
    if (it != m_rlp.end())
        it->second->close();
}

qz::data::Query &TdmDBXStatistischeLandesaemter::FinanzRLP_F3()
{
    if (!m_f3) {
        m_f3 = std::make_unique<qz::data::Query>(&m_db.Hauptdatenbank());
        m_f3->setAutoCommit(true);
    }
    return *m_f3;
}

// Fills the work table for this session, counts the matching rows, then leaves the list open in
// FinanzRLP_F3() and returns the count. The caller reads from that query and afterwards calls
// Schliesse_FinanzRLP_F3 with the same session number to remove the rows.
int TdmDBXStatistischeLandesaemter::Oeffne_FinanzRLP_F3(int kennung, const QDate &von, const QDate &bis, int session)
{
    qz::data::Query &q = FinanzRLP_F3();
    q.close();
    {
        // the temporary table keeps its rows across the attachment's
        // transactions: they are written and committed before the list
        // reads them
        auto t = m_db.Create_IBTransaction();
        t->start();
        // Rows left by an earlier run of this session go first; otherwise they would join the new
        // ones and be counted again.
        qz::fb::Statement weg(&m_db.Hauptdatenbank(), t.get());
        weg.setSql(QStringLiteral("DELETE FROM STAT_RLP_TEMP WHERE ID_SESSION=:SESSION"));
        weg.param(QStringLiteral("SESSION")).setAsInteger(session);
        weg.execute();
        qz::fb::Statement s(&m_db.Hauptdatenbank(), t.get());
        s.setSql(F3_Einfuegen(kennung).join(QLatin1Char('\n')));
        s.param(QStringLiteral("SESSION")).setAsInteger(session);
        Zeitraum_Setzen(s.params(), von, bis, kennung);
        s.execute();
        t->commit();
    }
    // Called after each change of text, since count and list are two statements on the same query
    // and each needs its own values.
    auto setze = [&](qz::data::Query &d) {
        d.params().byName(QStringLiteral("SESSION")).setAsInteger(session);
        if (kennung >= 0)
            d.params().byName(QStringLiteral("GAAKennung")).setAsInteger(kennung);
    };
    // The count is read and closed before the list takes over the same query.
    q.sql().setLines(F3_Liste(kennung, true));
    setze(q);
    q.open();
    const int anzahl = q.eof() ? 0 : q.fieldAt(0).value().toInt();
    q.close();
    q.sql().setLines(F3_Liste(kennung, false));
    setze(q);
    q.open();
    return anzahl;
}

void TdmDBXStatistischeLandesaemter::Schliesse_FinanzRLP_F3(int session)
{
    // The list is closed before its rows are deleted. If F3 was never opened, there is nothing to
    // close and the delete simply finds no rows.
    if (m_f3)
        m_f3->close();
    auto t = m_db.Create_IBTransaction();
    t->start();
    qz::fb::Statement s(&m_db.Hauptdatenbank(), t.get());
    // Only this session's rows are removed; rows of other sessions stay.
    s.setSql(QStringLiteral("DELETE FROM STAT_RLP_TEMP WHERE ID_SESSION=:SESSION"));
    s.param(QStringLiteral("SESSION")).setAsInteger(session);
    s.execute();
    t->commit();
}
