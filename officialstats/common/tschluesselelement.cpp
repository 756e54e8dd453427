/*
 * Makes a pair from trimmed texts; the trimming moves two positions inwards, and for a text of
 * blanks alone they meet and give an empty string.
 */
#include "officialstats/common/tschluesselelement.h"

TSchluesselelement::TSchluesselelement(const QString &schluessel, const QString &wert)
    : Schluessel(Trimmen(schluessel))
    , Wert(Trimmen(wert))
{ }

QString TSchluesselelement::Trimmen(const QString &text)
{
    qsizetype anfang = 0;
    qsizetype ende = text.size();
    while (anfang < ende && text.at(anfang).unicode() <= 0x20)
        ++anfang;
    while (ende > anfang && text.at(ende - 1).unicode() <= 0x20)
        --ende;
    return text.mid(anfang, ende - anfang);
}
