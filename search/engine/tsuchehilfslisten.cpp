/*
 * Turns the criteria of a search form into SQL. Each accepted criterion adds one predicate to
 * Bedingungen for the whole statement and one row, spread over the Kriterium_ lists at the same
 * index, for counting its hits alone. The typed methods mostly bring just the rule that makes a
 * predicate from text and meet in Kriterium_Hinzufuegen. SQL_Erzeugen then joins Tabellen and
 * Bedingungen into the statement. No method here adds to Tabellen, so the caller names the tables;
 * it also calls Listen_Leeren before a new search, because SQL_Erzeugen leaves the lists filled.
 */
#include "search/engine/tsuchehilfslisten.h"

#include <algorithm>

#include "core/qzexception.h"
#include "search/criteria/suchkriterien.h"
#include "search/engine/trefferliste.h"

namespace {

QString Spalte(const QString &Tabelle, const QString &Feld)
{
    return Tabelle + QLatin1Char('.') + Feld;
}

QString Alias_oder_Tabelle(const QString &Tabelle, const QString &Alias)
{
    return Alias.isEmpty() ? Tabelle : Alias;
}

} // namespace

TSucheHilfslisten::TSucheHilfslisten(QObject *Owner)
    : QObject(Owner)
{ }

void TSucheHilfslisten::Listen_Leeren()
{
    for (QStringList *liste : {&Tabellen, &Bedingungen, &Kriterium_Tabellen, &Kriterium_Bedingungen,
                               &Kriterium_Zusatzbedingungen, &Kriterium_Beschriftungen, &Kriterium_Texte})
        liste->clear();
}

int TSucheHilfslisten::Server_Hauptversion() const
{
    // A version set on the object wins over the source, even a 0, since the test is for presence.
    // With neither, the answer is 0.
    if (m_serverHauptversion)
        return *m_serverHauptversion;
    return m_versionsquelle ? m_versionsquelle() : 0;
}

void TSucheHilfslisten::Textlaenge_Pruefen(const QString &Tabelle, const QString &Feld, const QString &Beschriftung,
                                           const QString &Suchtext) const
{
    if (!m_laengenquelle || Suchtext.isEmpty())
        return;
    const int laenge = m_laengenquelle(Tabelle, Feld);
    const QString element = Zu_Langes_Suchelement(Suchtext, laenge);
    if (element.isEmpty())
        return;
    QString name = Beschriftung.trimmed();
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    // Wildcards do not count towards the length shown: an element of 32 characters with two
    // percent signs is reported as 30. The throw comes before the calling method has added
    // anything, so the lists stay unchanged.
    throw qz::EConvertError(QStringLiteral("Das Suchkriterium \"%1…\" für \"%2\" ist %3 Zeichen lang, das Feld fasst "
                                           "höchstens %4 Zeichen: kein Eintrag kann ihm entsprechen.")
                                .arg(element.left(20), name)
                                .arg(element.size() - element.count(QLatin1Char('%')))
                                .arg(laenge));
}

// Every list grows by one entry per call, empty strings included, so an index means the same
// criterion in all of them. Leaving out an empty Zusatzbedingung would shift the rows that follow.
void TSucheHilfslisten::Kriterium_Eintragen(const QString &Bedingung, const QString &Alias,
                                            const QString &Kriterium_Bedingung, const QString &Zusatzbedingung,
                                            const QString &Beschriftung, const QString &Text)
{
    Bedingungen << Bedingung;
    Kriterium_Tabellen << Alias;
    Kriterium_Bedingungen << Kriterium_Bedingung;
    Kriterium_Zusatzbedingungen << Zusatzbedingung;
    Kriterium_Beschriftungen << Beschriftung;
    Kriterium_Texte << Text;
}

// Regel is applied twice, to the column as the statement names it and as the single count names
// it. For Tabelle V, Alias VERTRAGSDATEN and Feld REG_NR the statement gets the predicate on
// V.REG_NR and the count the one on VERTRAGSDATEN.REG_NR; without an alias both are alike. An
// empty Suchtext means no criterion.
void TSucheHilfslisten::Kriterium_Hinzufuegen(const QString &Tabelle, const QString &Feld,
                                              const QString &Zusatzbedingung, const QString &Alias,
                                              const QString &Beschriftung, const QString &Suchtext,
                                              const std::function<QString(const QString &)> &Regel)
{
    if (Suchtext.isEmpty())
        return;
    const QString alias = Alias_oder_Tabelle(Tabelle, Alias);
    // both predicates first: a refused text adds nothing
    const QString bedingung = Regel(Spalte(Tabelle, Feld));
    const QString kriterium = Regel(Spalte(alias, Feld));
    Kriterium_Eintragen(bedingung, alias, kriterium, Zusatzbedingung, Beschriftung, Suchtext);
}

void TSucheHilfslisten::Kriterium_Hinzufuegen_Boolean(const QString &Tabelle, const QString &Feld,
                                                      const QString &Beschriftung, int Status, const QString &Alias)
{
    if (Status == 2)
        return;
    // Status 1 asks for yes, every other value that gets here for no. NULL counts as no, because a
    // comparison with NULL is never true in SQL and such rows would be missing otherwise. The
    // outer brackets keep the OR together when the predicate is joined to others with AND.
    auto regel = [Status](const QString &spalte) {
        return Status == 1
                   ? QLatin1Char('(') + spalte + QStringLiteral("=1)")
                   : QStringLiteral("((") + spalte + QStringLiteral("=0) OR (") + spalte + QStringLiteral(" IS NULL))");
    };
    const QString alias = Alias_oder_Tabelle(Tabelle, Alias);
    Kriterium_Eintragen(regel(Spalte(Tabelle, Feld)), alias, regel(Spalte(alias, Feld)), QString(), Beschriftung,
                        Status == 1 ? QStringLiteral("Ja") : QStringLiteral("Nein"));
}

void TSucheHilfslisten::Kriterium_Hinzufuegen_Float(const QString &Tabelle, const QString &Feld,
                                                    const QString &Beschriftung, const QString &Suchtext,
                                                    const QString &Alias)
{
    Kriterium_Hinzufuegen_Float_Zusatz(Tabelle, Feld, QString(), Alias, Beschriftung, Suchtext);
}

void TSucheHilfslisten::Kriterium_Hinzufuegen_String(const QString &Tabelle, const QString &Feld,
                                                     const QString &Beschriftung, const QString &Suchtext,
                                                     const QString &Alias)
{
    Kriterium_Hinzufuegen_String_Zusatz(Tabelle, Feld, QString(), Alias, Beschriftung, Suchtext);
}

void TSucheHilfslisten::Kriterium_Hinzufuegen_Integer(const QString &Tabelle, const QString &Feld,
                                                      const QString &Beschriftung, const QString &Suchtext,
                                                      const QString &Alias)
{
    Kriterium_Hinzufuegen(Tabelle, Feld, QString(), Alias, Beschriftung, Suchtext,
                          [&Suchtext](const QString &spalte) { return Suchtext_zu_SQL_Integer(spalte, Suchtext); });
}

void TSucheHilfslisten::Kriterium_Hinzufuegen_Datum(const QString &Tabelle, const QString &Feld,
                                                    const QString &Beschriftung, const QString &Suchtext,
                                                    const QString &Alias)
{
    Kriterium_Hinzufuegen(Tabelle, Feld, QString(), Alias, Beschriftung, Suchtext,
                          [&Suchtext](const QString &spalte) { return Suchtext_zu_SQL_Datum(spalte, Suchtext); });
}

void TSucheHilfslisten::Kriterium_Hinzufuegen_Float_Zusatz(const QString &Tabelle, const QString &Feld,
                                                           const QString &Zusatzbedingung, const QString &Alias,
                                                           const QString &Beschriftung, const QString &Suchtext)
{
    Kriterium_Hinzufuegen(Tabelle, Feld, Zusatzbedingung, Alias, Beschriftung, Suchtext,
                          [&Suchtext](const QString &spalte) { return Suchtext_zu_SQL_Float(spalte, Suchtext); });
}

void TSucheHilfslisten::Kriterium_Hinzufuegen_String_Zusatz(const QString &Tabelle, const QString &Feld,
                                                            const QString &Zusatzbedingung, const QString &Alias,
                                                            const QString &Beschriftung, const QString &Suchtext)
{
    Textlaenge_Pruefen(Tabelle, Feld, Beschriftung, Suchtext);
    // Read once, so that both predicates of the criterion are built alike. The collation needs
    // version 2 or higher; an unknown version, 0, leaves the plain predicate.
    const bool collation = Server_Hauptversion() > 1;
    Kriterium_Hinzufuegen(Tabelle, Feld, Zusatzbedingung, Alias, Beschriftung, Suchtext,
                          [&Suchtext, collation](const QString &spalte) {
                              const QString p = Suchtext_zu_SQL_String(spalte, Suchtext);
                              return collation ? SQL_Like_Collate_Einfuegen(p) : p;
                          });
}

void TSucheHilfslisten::Kriterium_Hinzufuegen_Schluessel(const QString &Tabelle, const QString &Feld,
                                                         const QStringList &Schluessel, const QStringList &Texte,
                                                         const QString &Suchtext, const QString &Beschriftung,
                                                         const QString &Alias)
{
    Kriterium_Hinzufuegen(Tabelle, Feld, QString(), Alias, Beschriftung, Suchtext, [&](const QString &spalte) {
        return Suchtext_zu_SQL_Schluessel(spalte, Suchtext, Texte, Schluessel);
    });
}

void TSucheHilfslisten::SQL_Erzeugen(QStringList &Ziel, const QStringList *Zusatz_Tabellen,
                                     const QStringList *Zusatz_Bedingungen) const
{
    // Ziel is emptied first, so it must not be one of the lists read below. With VERTRAGSDATEN and
    // UNBEBAURLAND in Tabellen the lines become the head, "VERTRAGSDATEN,", "UNBEBAURLAND", the
    // WHERE text, one AND line per predicate and the ORDER BY.
    Ziel.clear();
    Ziel << QString(); // the head, once the tables are known
    QStringList bekannt;
    for (const QString &tabelle : Tabellen) {
        Ziel << tabelle + QLatin1Char(',');
        bekannt << tabelle.trimmed().toUpper();
    }
    // Settled only after the extra tables, which is why the head is written last: one table that
    // can repeat a contract is enough for DISTINCT.
    bool wiederholt = std::any_of(Tabellen.begin(), Tabellen.end(), &Wiederholt_Vertraege);
    // the extra tables not yet named, each once, with all their predicates
    QStringList zusatzBedingungen;
    if (Zusatz_Tabellen && Zusatz_Bedingungen && !Zusatz_Tabellen->isEmpty()
        && Zusatz_Tabellen->size() == Zusatz_Bedingungen->size()) {
        QStringList neu;
        for (qsizetype i = 0; i < Zusatz_Tabellen->size(); ++i) {
            const QString name = Zusatz_Tabellen->at(i).trimmed().toUpper();
            // A table already in Tabellen is passed over together with its predicate. Among the
            // extras a repeated name adds no second table but still its predicate: for A, A, B
            // with p, q, r and B already listed, A is named once, p and q are added and r is
            // dropped.
            if (bekannt.contains(name))
                continue;
            if (!neu.contains(name)) {
                neu << name;
                Ziel << name + QLatin1Char(',');
                wiederholt = wiederholt || Wiederholt_Vertraege(name);
            }
            zusatzBedingungen << Zusatz_Bedingungen->at(i).trimmed().toUpper();
        }
    }
    // A comma left before WHERE would be a syntax error. The last comma of the line is the one
    // appended above, so commas inside an entry stay. With no tables only the empty head is there
    // and nothing is cut.
    if (Ziel.size() > 1) {
        QString &letzte = Ziel.last();
        const qsizetype komma = letzte.lastIndexOf(QLatin1Char(','));
        if (komma >= 0)
            letzte.truncate(komma);
    }
    Ziel << qz::search::Trefferliste::Kriterien_Where();
    for (const QString &bedingung : Bedingungen)
        Ziel << QStringLiteral("AND ") + bedingung;
    for (const QString &bedingung : std::as_const(zusatzBedingungen))
        Ziel << QStringLiteral("AND ") + bedingung;
    Ziel << QStringLiteral("ORDER BY VERTRAGSDATEN.REG_JAHR,VERTRAGSDATEN.REG_NR");
    // each contract once: DISTINCT only where a table can bring it more
    // than once, since it sorts every row of the result
    Ziel.first() = (wiederholt ? QStringLiteral("SELECT DISTINCT ") : QStringLiteral("SELECT "))
                   + qz::search::Trefferliste::Kriterien_Felder() + QStringLiteral(" FROM");
}

bool TSucheHilfslisten::Wiederholt_Vertraege(const QString &Tabelle)
{
    // the contract row and the tables keyed by the contract alone (the
    // committee names join through their key as well)
    static const QStringList einmal = {QStringLiteral("VERTRAGSDATEN"), QStringLiteral("UNBEBAURLAND"),
                                       QStringLiteral("FREIE_DEFINITION"), QStringLiteral("TEILEIGENTUM"),
                                       QStringLiteral("VERTRAG_USER")};
    // Only the first word is compared, so an entry with an alias is recognised: "unbebaurland u"
    // gives UNBEBAURLAND and false. A table not in the list counts as repeating, which costs a
    // sort but keeps contracts single; listing one that has several rows per contract could show a
    // contract more than once.
    const QString name = Tabelle.trimmed().section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty).toUpper();
    return !einmal.contains(name);
}
