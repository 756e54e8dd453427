#pragma once

// The values a receiving office needs that the clerk keeps elsewhere (the
// settings, the fields of a window): before a run those still empty are
// asked for in one form, and each answer is written back where its value
// is kept, so that nothing goes out blank.

#include <QList>
#include <QString>

#include <functional>

namespace qz::officialstats {

struct Pflichtangabe {
    QString Name; // as the form and the messages name it
    int Laenge = 0; // the longest text the office takes; 0: any
    std::function<QString()> Lesen;
    std::function<void(const QString &)> Schreiben;
};

// Asks for the empty values (blanks count as empty) of `was` (e.g. "die
// Mitteilung an den Deutschen Städtetag"); true when every value is filled
// then. A cancelled form stops without a word; a value left empty is named
// ("Ohne die Angabe \"…\" kann … nicht erstellt werden.").
bool Pflichtangaben_Erfragen(const QString &was, const QList<Pflichtangabe> &angaben);

} // namespace qz::officialstats
