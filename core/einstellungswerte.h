#pragma once

// The values a settings class keeps in its fields, as one table: each row
// names the place of one value, the field it fills, its default and how it
// is written, so that reading and writing list every value once. The
// conventions of the settings tree hold: every value a text, integers
// decimal, Booleans "1"/"0"; a missing value or a number that is not a whole
// number reads as the default.

#include "platform/registry/registry.h"

#include <QString>
#include <QStringList>

#include <variant>
#include <vector>

namespace qz {

// One handler for each alternative of a std::visit.
template <class... F>
struct Jeweils : F... {
    using F::operator()...;
};
template <class... F>
Jeweils(F...) -> Jeweils<F...>;

// A field of a settings group and the name of its value, for the tables of
// the settings classes.
template <class Gruppe, class Wert>
struct Benanntes_Feld {
    Wert Gruppe::*feld;
    const char *name;
};

// An integer below key (a missing value or one that is no whole number: the
// default).
int Lese_Einstellungszahl(const Registry &reg, const QString &key, const QString &name, int vorgabe);
// key, or key\sektion when a section is given.
QString Einstellungsschluessel(const QString &key, const QString &sektion);
// The position of a numbered value: 1-based, padded to three digits ("007").
QString Einstellungsnummer(int i);

struct Einstellungswert {
    QString sektion; // below the key of the class; may be empty
    QString name; // empty: the unnamed value of the section
    std::variant<QString *, int *, bool *> feld;
    QString vorgabeText;
    int vorgabeZahl = 0; // numbers; switches 1 or 0
    QString (*gelesen)(const QString &) = nullptr; // shapes a text as read
    QString (*geschrieben)(const QString &) = nullptr; // shapes a text before it is written
    bool schreiben = true; // false: read only

    static Einstellungswert Text(const QString &sektion, const QString &name, QString &feld,
                                 const QString &vorgabe = QString());
    static Einstellungswert Zahl(const QString &sektion, const QString &name, int &feld, int vorgabe);
    static Einstellungswert Schalter(const QString &sektion, const QString &name, bool &feld, bool vorgabe);
    Einstellungswert &Lesen_Mit(QString (*f)(const QString &));
    Einstellungswert &Schreiben_Mit(QString (*f)(const QString &));
    Einstellungswert &Nur_Lesen(bool nurLesen = true);
};

using Einstellungstabelle = std::vector<Einstellungswert>;

// Every field of the rows empty, 0 or false.
void Leere_Einstellungen(const Einstellungstabelle &werte);
// Every row into its field, below key.
void Lese_Einstellungen(const Registry &reg, const QString &key, const Einstellungstabelle &werte);
// Every row that is written, below key; a failed write raises the
// registry's error (std::runtime_error).
void Schreibe_Einstellungen(Registry &reg, const QString &key, const Einstellungstabelle &werte);

// Two parallel lists kept as numbered subsections (sektion\<eintrag>NNN with
// the values erster and zweiter) and their count "Anzahl".
struct Einstellungspaare {
    QString sektion;
    QString eintrag;
    QString erster;
    QString zweiter;
    QStringList *erste;
    QStringList *zweite;
    bool ohneErsteLeer; // entries with an empty first value are left out on writing
};

void Lese_Einstellungspaare(const Registry &reg, const QString &key, const Einstellungspaare &paare);
// The section anew: it holds afterwards exactly the entries of the lists.
void Schreibe_Einstellungspaare(Registry &reg, const QString &key, const Einstellungspaare &paare);

} // namespace qz
