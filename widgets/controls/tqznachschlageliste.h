#pragma once

#include "widgets/controls/tqznachschleintrag.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

// The entries of an extendable selection field in display order. Every
// change (add, delete, move) sets Geaendert and reports it through
// OnAenderung(sender, true); Gespeichert clears it and reports false.
class TQZNachschlageliste
{
public:
    TQZNachschlageliste() = default;
    TQZNachschlageliste(const TQZNachschlageliste &) = delete;
    TQZNachschlageliste &operator=(const TQZNachschlageliste &) = delete;

    bool Geaendert = false;
    std::function<void(TQZNachschlageliste *sender, bool geaendert)> OnAenderung;

    // Duplicates and empty texts are accepted.
    void Hinzufuegen(int id, const QString &text, int position);
    void Hinzufuegen_Text(const QString &text); // ID -1, position -1
    void Hinzufuegen_Eintrag(std::unique_ptr<TQZNachschlEintrag> eintrag);

    // A negative or too large index does nothing.
    void Loeschen(int index);
    void Leeren();

    int Anzahl() const { return static_cast<int>(m_eintraege.size()); }
    TQZNachschlEintrag *Get_Eintrag(int index) const;
    // Clears the strings and adds every text in list order.
    void In_Strings(QStringList &strings) const;

    // First index with exactly this text (case-sensitive) or ID; -1 when none.
    int IndexOf_Text(const QString &text) const;
    int IndexOf_ID(int id) const;

    // The text after the entry with this text; the first entry when the
    // text is not in the list; false for the last entry or an empty list.
    bool Naechster_Text(const QString &text, QString &naechster) const;
    // The text before it; the last entry when the text is not in the list;
    // false for the first entry or an empty list.
    bool Vorheriger_Text(const QString &text, QString &vorheriger) const;

    void Sortiere_Position();
    // By text without regard to case (German collation).
    void Sortiere_Alphabetisch();
    void Positionen_Nummerieren(); // 1, 2, ... in list order

    // Moves the entry one place up (1 <= index <= count - 1) or down
    // (0 <= index < count - 1); false otherwise.
    bool Nach_Oben(int index);
    bool Nach_Unten(int index);

    void Markierungen_Loeschen();

    // The first entry whose text begins with the prefix (case-sensitive);
    // false for an empty prefix or when none begins with it.
    bool Vervollstaendigen(const QString &prefix, QString &text, int &prefixLaenge, int &textLaenge) const;

    void Gespeichert();
    // Marks the list changed (an order the user chose, such as a sort).
    void Geaendert_Melden();

private:
    bool Tauschen(int a, int b);

    std::vector<std::unique_ptr<TQZNachschlEintrag>> m_eintraege;
};
