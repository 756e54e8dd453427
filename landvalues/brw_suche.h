#pragma once

// The search of the list of standard land values: one criterion per column
// of N_BODENRICHTWERTE, each a text of the criteria language that its
// converter turns into a predicate, and the statement that reopens the list
// restricted to the predicates. Every value reaches the statement only
// through the converters, which write it as a literal.

#include <QString>
#include <QStringList>

#include <functional>
#include <span>

// How a criterion's text becomes its predicate.
enum class BRW_Wandler {
    Text, // Suchtext_zu_SQL_String, case-insensitive on servers from version 2
    Zahl, // Suchtext_zu_SQL_Float
    Ganzzahl, // Suchtext_zu_SQL_Integer
    Stichtag, // one German short date, searched as its day number
    Schluessel, // names of a lookup list, searched as their keys
};

// The lookup lists whose names the key criteria take.
enum class BRW_Schluesselliste {
    Keine,
    Entwicklungsstufe, // N_ENTWICKLUNGSSTUFE
    Art, // N_ART_BAUL_NUTZ
    Art_Erg, // the supplementary subset of N_ART_BAUL_NUTZ
    Mass, // N_MASS_BAUL_NUTZUNG
    Beitrag, // N_ERSCHL_BEITRAG
    Bauweise, // N_BAUWEISE
    BW_GS, // N_BW_GS
};

struct BRW_Kriterium {
    const char *name; // object name of the criteria edit
    const char *beschriftung;
    const char *spalte; // column of N_BODENRICHTWERTE
    BRW_Wandler wandler;
    BRW_Schluesselliste liste = BRW_Schluesselliste::Keine;
};

// The criteria in the order in which their predicates are joined.
std::span<const BRW_Kriterium> BRW_Kriterien();

// The names of a lookup list and their keys at the same positions.
struct BRW_Namen_Schluessel {
    QStringList Namen;
    QStringList Schluessel;
};

// The predicates of the typed texts (one per criterion, by the order of
// BRW_Kriterien; empty texts add nothing). A key-date text that is no date
// raises qz::EConvertError; so does any text its converter refuses.
QStringList BRW_Suchbedingungen(const QStringList &Texte,
                                const std::function<const BRW_Namen_Schluessel &(BRW_Schluesselliste)> &Listen,
                                int Server_Hauptversion);

// The statement of the list with the predicates, line by line: the columns,
// " from N_BODENRICHTWERTE", then " WHERE " and the predicates with a line
// "AND" between two of them, last " ORDER BY ZONE, STICHTAG".
QStringList BRW_Suchanweisung(const QStringList &Bedingungen);
