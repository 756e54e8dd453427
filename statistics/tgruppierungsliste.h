#pragma once

#include "core/tintegerliste.h"

#include <QStringList>

// The distinct texts of a column with how often each occurs. Texts are
// kept trimmed; two texts that differ only in case count as one (the
// spelling added first stays). The texts are ordered as the German locale
// compares them, case-sensitive.
class TGruppierungsListe
{
public:
    // Counts the trimmed text: one more of a known text, else a new entry
    // at its place in the order.
    void Hinzufuegen(const QString &text);
    // Number of distinct texts.
    int Anzahl() const { return int(m_texte.size()); }
    // The text and its count at an index from 0; an index outside the list
    // raises qz::EListError.
    QString Wert(int index) const;
    int Haeufigkeit(int index) const;
    void Leeren();

private:
    QStringList m_texte;
    TIntegerListe m_haeufigkeiten;
};
