#pragma once

// The collectors of the search kinds that run with a criteria dialog: after
// the dialog was confirmed, the collector of its kind reads the dialog's
// controls and fills the criteria lists of the search (tables, fixed and
// join predicates, one entry per stated criterion); the engine then writes
// the one statement from them.
//
// A collector reads its dialog through Kriterienquelle, by the names of the
// dialog's controls, so the same collector serves the window and a test.
// The exceptions of the criteria language and of number conversions end a
// collector at once; the lists keep what was added before.

#include <QDate>
#include <QString>
#include <QStringList>

class TSucheHilfslisten;

namespace qz::search {

// What a collector reads of a criteria dialog.
class Kriterienquelle
{
public:
    virtual ~Kriterienquelle() = default;
    // The text of an edit, or the value of a criteria holder; empty for a
    // name the dialog does not have.
    virtual QString Text(const QString &Name) const = 0;
    // A check box: 0 cleared, 1 checked, 2 grayed.
    virtual int Status(const QString &Name) const = 0;
    virtual bool Markiert(const QString &Name) const = 0;
    // The chosen entry of a list, -1 without.
    virtual int Index(const QString &Name) const = 0;
    // The items of a pick list and the parallel keys of its lookup table.
    virtual QStringList Eintraege(const QString &Liste) const = 0;
    virtual QStringList Schluessel(const QString &Liste) const = 0;
    // Whether the control is shown on its page (a page without it: true).
    virtual bool Sichtbar(const QString &Name) const
    {
        (void)Name;
        return true;
    }
    // The text of a label; a null string when the dialog has no such label
    // (the collector then uses the label's text as the form carries it).
    virtual QString Beschriftung(const QString &Label) const
    {
        (void)Label;
        return QString();
    }
    // The Tag of a control (the key of the row chosen in a list), 0 without.
    virtual int Tag(const QString &Name) const
    {
        (void)Name;
        return 0;
    }
    // The index of the active tab of a page control, -1 without.
    virtual int Karte(const QString &Name) const
    {
        (void)Name;
        return -1;
    }
};

// What the collectors take of the engine and the central data module.
struct Sammelumgebung {
    int Suchart = 0;
    // Reference date of the look-back of the standard-land-value choice.
    QDate Stichtag = QDate::currentDate();
    // Several committees keep their contracts in one database: the
    // derivation kinds and the register then state the committee.
    bool GAA_Kennung_Aktiv = false;
};

// Collects the criteria of a kind (1 to 14, 19, 101, 120 to 126). False
// for a kind without a collector here (the lists are then left as they are).
bool Kriterien_Sammeln(TSucheHilfslisten &Listen, const Kriterienquelle &Dialog, const Sammelumgebung &Umgebung);

// The fixed predicates of the derivation searches.
QString Bedingung_Geeignet_Ableitung();
QString Bedingung_Abgeschlossen();

} // namespace qz::search
