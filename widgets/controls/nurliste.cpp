/*
 * Decides what a list-only field does with its text on leaving and builds the message for it. The
 * tests run from harmless to corrective: unchanged or empty text, a match in the list, an empty
 * list, and last the reset to the first entry.
 */
#include "widgets/controls/nurliste.h"

namespace qz {

QString Nur_Auswahlliste_Meldung(const QString &eingabe)
{
    return QStringLiteral("In diesem Eingabefeld sind nur Einträge aus der Auswahlliste erlaubt.\r\nIhre Eingabe (")
           + eingabe.trimmed()
           + QStringLiteral(")\r\nwird automatisch auf den ersten Eintrag aus der Liste zurückgesetzt.");
}

Nur_Liste_Pruefung Nur_Liste_Pruefen(const QString &text, const QString &vorher, const QStringList &eintraege)
{
    // Comes first so that a stored value missing from the list survives.
    if (text == vorher || text.isEmpty())
        return {};
    for (const QString &e : eintraege)
        if (e.compare(text, Qt::CaseInsensitive) == 0)
            return e == text ? Nur_Liste_Pruefung {} : Nur_Liste_Pruefung {Nur_Liste_Pruefung::Eintrag, e, {}};
    // Must precede the last return, because first() needs a non-empty list.
    if (eintraege.isEmpty())
        return {Nur_Liste_Pruefung::Zuruecksetzen, vorher,
                QStringLiteral("In diesem Eingabefeld sind nur Einträge aus der Auswahlliste erlaubt, und die "
                               "Auswahlliste ist leer.\r\nIhre Eingabe (")
                    + text.trimmed()
                    + (vorher.isEmpty() ? QStringLiteral(")\r\nwird verworfen, das Feld bleibt leer.")
                                        : QStringLiteral(")\r\nwird verworfen, das Feld behält seinen Wert (")
                                              + vorher.trimmed() + QStringLiteral(")."))};
    return {Nur_Liste_Pruefung::Eintrag, eintraege.first(), Nur_Auswahlliste_Meldung(text)};
}

} // namespace qz
