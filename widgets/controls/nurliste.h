#pragma once

#include <QString>
#include <QStringList>

namespace qz {

// What leaving a field restricted to its list (the field rights of
// extendable selection fields) does with its text. One rule for the
// selection fields and the grid columns with a pick list:
// - the value the field held before the clerk's input (as stored, or as
//   the field showed it when entered) stays, in the list or not, until the
//   clerk picks another: entering and leaving changes nothing;
// - an empty text stays empty (nobody chose a value);
// - an entry of the list, in any case, becomes the entry as the list
//   writes it;
// - anything else becomes the list's first entry after a message; with an
//   empty list there is nothing to pick, and the value before stays.
struct Nur_Liste_Pruefung {
    enum Folge { Behalten, Eintrag, Zuruecksetzen };
    Folge folge = Behalten;
    QString wert; // the text the field takes (Eintrag, Zuruecksetzen)
    QString meldung; // shown before (empty: none)
};

Nur_Liste_Pruefung Nur_Liste_Pruefen(const QString &text, const QString &vorher, const QStringList &eintraege);

// The message for a typed text that is not in the list.
QString Nur_Auswahlliste_Meldung(const QString &eingabe);
// The line an empty list shows in its drop-down.
inline const QString kLeereAuswahlliste = QStringLiteral("Die Auswahlliste ist leer.");

} // namespace qz
