#pragma once

#include "documents/tauschobjekt.h"

#include <QStringList>

namespace qz::documents {

// The line engine of the RTF templates: replaces the placeholders of each
// template line by the pairs in their order and expands the four numbered
// footnote lists (B, BE, BES, BEG).
//
// A list holds in entry 0 the first item as "(<number>)" + "æ" + its
// description, in entries 1 .. n-1 the finished rows of items 2 .. n. Its
// number placeholder ("@B_LFDNR@") shows the first number, its description
// placeholder ("@B_BEZEICHNUNG@") the first description right after a
// number placeholder and otherwise writes the whole list: in a table as its
// rows, elsewhere as paragraphs, in the font the list rows name, which the
// document's font table gets if it lacks it.
class Vorlagenfueller
{
public:
    enum Liste { B, BE, BES, BEG, Listenanzahl };

    // The separator of number and description in entry 0 (0xE6 of code page 1252).
    static constexpr QChar kListentrenner = QChar(0xE6);
    static inline const QString kEndemarke = QStringLiteral("-1");

    QStringList Listen[Listenanzahl];

    // The lines of the filled document. Every run first appends the end
    // marker to each list; a generator that fills a list clears it first.
    QStringList Fuellen(const QStringList &vorlage, const Tauschliste &paare);

private:
    struct Abschnitt {
        QString Text;
        bool Geschuetzt = false; // a data value: later pairs do not search it
        bool Neu = false; // inserted by the pair at work
    };
    using Zeile = QList<Abschnitt>;

    bool m_NummerGezeigt = false;
    int m_Nummern[Listenanzahl] {};

    void Ersetze(Zeile &zeile, const TauschObjekt &paar, QStringList &ausgabe);
    QString Listenblock(Liste liste, const QString &davor, const QString &danach, QStringList &ausgabe) const;
};

} // namespace qz::documents
