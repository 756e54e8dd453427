#pragma once

// Every row of every user table of a database, to compare a database before
// and after a run: which rows went, which came, which values changed (a
// number counts as changed only beyond a billionth of itself, so that a
// figure read and written again is the same figure). And an example
// database made once per test program, copied for each test.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <map>
#include <vector>

namespace qz::test {

struct Tabellenstand {
    struct Tabelle {
        QStringList spalten;
        std::map<QString, QVariantList> zeilen; // by primary key (the whole row without one)
    };
    std::map<QString, Tabelle> tabellen;

    static Tabellenstand Lesen(const QString &datei);
};

struct Abweichung {
    enum Art { Geloescht, Neu, Geaendert } art;
    QString tabelle, schluessel, spalte; // spalte: only for a changed value
    QVariant vorher, nachher;

    // "TABELLE.SPALTE" or "TABELLE (neu)", "TABELLE (gelöscht)"
    QString Ort() const;
    QString Text() const;
};

std::vector<Abweichung> Vergleichen(const Tabellenstand &Vorher, const Tabellenstand &Nachher);

// The bookkeeping of a contract's lock, which every workstation and run that
// holds a contract writes: who holds it (VERTRAG_USER, its row made at the
// first lock). No value of the contract.
bool Sperrvermerk(const Abweichung &a);
// The deviations but those.
std::vector<Abweichung> Ohne_Sperrvermerke(const std::vector<Abweichung> &Abweichungen);

// The deviations that a rule does not allow, as text lines: the number of
// each kind of deviation with one example, for a failure message.
QString Bericht(const std::vector<Abweichung> &Abweichungen);

// A main database with the example contracts of `qzschema beispiel` (seed
// of the examples), in a temporary folder of the process: a copy of the one
// the test programs of a CTest run share (made once per run beside the
// templates), or made by the process itself outside CTest.
const QString &Beispieldatenbank(int Anzahl);

// Puts at `Ziel` (in place of what is there) a main database as the test
// would make by writing `Anzahl` example contracts (seed of the examples)
// into a fresh copy of the templates, after the starter lists where
// `Startlisten`: a copy of one made once per CTest run (beside the
// templates), outside CTest once per process. Nothing may hold `Ziel` open.
bool Beispielvertraege_Kopieren(const QString &Ziel, int Anzahl, bool Startlisten);

} // namespace qz::test
