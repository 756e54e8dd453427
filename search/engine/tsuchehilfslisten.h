#pragma once

// The collection of what one search states (qz::search::Kriteriensammlung):
// the builders of the search kinds fill it through the typed add operations,
// which turn a criteria text into its predicate by the criteria language;
// SQL_Erzeugen writes the one statement of the search. The engine hands the
// collected criteria on with the request that ran (Suchanfrage::Kriterien).
//
// A criterion with an empty text adds nothing, and one whose text is refused
// (the exceptions of the criteria language pass through) adds nothing either.

#include "search/engine/suchanfrage.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

class TSucheHilfslisten : public QObject, public qz::search::Kriteriensammlung
{
    Q_OBJECT
public:
    explicit TSucheHilfslisten(QObject *Owner = nullptr);

    // What was collected so far.
    const qz::search::Kriteriensammlung &Kriterien() const { return *this; }
    void Listen_Leeren();

    // A check box: 0 cleared ("Nein", matches 0 and NULL), 1 checked ("Ja"),
    // 2 grayed (no criterion). Without an alias the table is the alias.
    void Kriterium_Hinzufuegen_Boolean(const QString &Tabelle, const QString &Feld, const QString &Beschriftung,
                                       int Status, const QString &Alias = QString());
    void Kriterium_Hinzufuegen_Float(const QString &Tabelle, const QString &Feld, const QString &Beschriftung,
                                     const QString &Suchtext, const QString &Alias = QString());
    void Kriterium_Hinzufuegen_String(const QString &Tabelle, const QString &Feld, const QString &Beschriftung,
                                      const QString &Suchtext, const QString &Alias = QString());
    void Kriterium_Hinzufuegen_Integer(const QString &Tabelle, const QString &Feld, const QString &Beschriftung,
                                       const QString &Suchtext, const QString &Alias = QString());
    void Kriterium_Hinzufuegen_Datum(const QString &Tabelle, const QString &Feld, const QString &Beschriftung,
                                     const QString &Suchtext, const QString &Alias = QString());
    // With a condition that only restricts the criterion's own count.
    void Kriterium_Hinzufuegen_Float_Zusatz(const QString &Tabelle, const QString &Feld, const QString &Zusatzbedingung,
                                            const QString &Alias, const QString &Beschriftung, const QString &Suchtext);
    void Kriterium_Hinzufuegen_String_Zusatz(const QString &Tabelle, const QString &Feld,
                                             const QString &Zusatzbedingung, const QString &Alias,
                                             const QString &Beschriftung, const QString &Suchtext);
    // A lookup column: Texte are the texts of the pick list, Schluessel the
    // parallel keys (whole-number texts).
    void Kriterium_Hinzufuegen_Schluessel(const QString &Tabelle, const QString &Feld, const QStringList &Schluessel,
                                          const QStringList &Texte, const QString &Suchtext,
                                          const QString &Beschriftung, const QString &Alias = QString());
    // A lookup column whose pick list is a search combo: its items are the
    // texts, the text of its linked edit is the criteria text.
    template <class SearchCombo>
    void Kriterium_Hinzufuegen_SearchCombo(const QString &Tabelle, const QString &Feld, const QStringList &Schluessel,
                                           const QString &Beschriftung, const SearchCombo *Combo,
                                           const QString &Alias = QString())
    {
        QStringList texte;
        for (int i = 0; i < Combo->count(); ++i)
            texte << Combo->itemText(i);
        Kriterium_Hinzufuegen_Schluessel(Tabelle, Feld, Schluessel, texte,
                                         Combo->Edit() ? Combo->Edit()->text() : QString(), Beschriftung, Alias);
    }

    // Writes the search statement into Ziel (emptied first): SELECT over
    // the columns of the contract search, the committee names and the
    // tables, every predicate joined by AND, ordered by register year and
    // number; DISTINCT when a table can repeat a contract. Extra tables (with one join predicate each) are added when both
    // lists are given with the same number of entries, each table not yet
    // among the tables once, with its predicates.
    void SQL_Erzeugen(QStringList &Ziel, const QStringList *Zusatz_Tabellen = nullptr,
                      const QStringList *Zusatz_Bedingungen = nullptr) const;
    // Whether a table of the FROM clause ("NAME" or "NAME ALIAS") can join
    // more than one row to a contract.
    static bool Wiederholt_Vertraege(const QString &Tabelle);

    // The major version of the database server, which decides whether text
    // criteria compare in the collation of version 2; by default the one the
    // database read at connection.
    void Setze_Server_Hauptversion(int Version) { m_serverHauptversion = Version; }
    // Where the version is read when none was set (the engine hands in its
    // database's; without either it is 0).
    void Setze_Versionsquelle(std::function<int()> Quelle) { m_versionsquelle = std::move(Quelle); }
    int Server_Hauptversion() const;

    // Where the number of characters of a text column (table, column) is
    // read, 0 when not known (the engine hands in its database's catalogue).
    void Setze_Laengenquelle(std::function<int(const QString &, const QString &)> Quelle)
    {
        m_laengenquelle = std::move(Quelle);
    }
    // Raises EConvertError, naming the criterion by its caption, when an
    // element of a text criterion is longer than its column holds: no row
    // can match it, and the database would refuse it in its own words.
    void Textlaenge_Pruefen(const QString &Tabelle, const QString &Feld, const QString &Beschriftung,
                            const QString &Suchtext) const;

    // A criterion composed by a builder: Bedingung goes into the statement,
    // the rest into the per-criterion lists (keeps them parallel).
    void Kriterium_Eintragen(const QString &Bedingung, const QString &Alias, const QString &Kriterium_Bedingung,
                             const QString &Zusatzbedingung, const QString &Beschriftung, const QString &Text);

private:
    // Adds a typed criterion whose predicate Regel writes for a column
    // ("TABLE.FIELD").
    void Kriterium_Hinzufuegen(const QString &Tabelle, const QString &Feld, const QString &Zusatzbedingung,
                               const QString &Alias, const QString &Beschriftung, const QString &Suchtext,
                               const std::function<QString(const QString &)> &Regel);

    std::optional<int> m_serverHauptversion;
    std::function<int()> m_versionsquelle;
    std::function<int(const QString &, const QString &)> m_laengenquelle;
};
