/*
 * Keeps the entries of a selection list in a vector that owns them, where vector order is display
 * order and Position is a number stored in the entry. Adding, deleting and swapping end in
 * Geaendert_Melden, which sets the flag and calls the listener. The sort and numbering methods
 * report nothing themselves, so a caller that wants such an order saved must report it.
 */
#include "widgets/controls/tqznachschlageliste.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

void TQZNachschlageliste::Hinzufuegen(int id, const QString &text, int position)
{
    Hinzufuegen_Eintrag(std::make_unique<TQZNachschlEintrag>(id, text, position));
}

void TQZNachschlageliste::Hinzufuegen_Text(const QString &text)
{
    Hinzufuegen(-1, text, -1);
}

void TQZNachschlageliste::Hinzufuegen_Eintrag(std::unique_ptr<TQZNachschlEintrag> eintrag)
{
    m_eintraege.push_back(std::move(eintrag));
    Geaendert_Melden();
}

void TQZNachschlageliste::Loeschen(int index)
{
    if (index < 0 || index >= Anzahl())
        return;
    // Erasing destroys the entry, so a pointer got earlier from Get_Eintrag is dangling
    // afterwards.
    m_eintraege.erase(m_eintraege.begin() + index);
    Geaendert_Melden();
}

void TQZNachschlageliste::Leeren()
{
    // Goes through Loeschen, so the listener is called once per entry and not at all for an empty
    // list.
    while (Anzahl() > 0)
        Loeschen(0);
}

TQZNachschlEintrag *TQZNachschlageliste::Get_Eintrag(int index) const
{
    return index >= 0 && index < Anzahl() ? m_eintraege[static_cast<size_t>(index)].get() : nullptr;
}

void TQZNachschlageliste::In_Strings(QStringList &strings) const
{
    strings.clear();
    for (const auto &e : m_eintraege)
        strings << e->Text;
}

int TQZNachschlageliste::IndexOf_Text(const QString &text) const
{
    for (int i = 0; i < Anzahl(); ++i)
        if (m_eintraege[static_cast<size_t>(i)]->Text == text)
            return i;
    return -1;
}

int TQZNachschlageliste::IndexOf_ID(int id) const
{
    for (int i = 0; i < Anzahl(); ++i)
        if (m_eintraege[static_cast<size_t>(i)]->ID == id)
            return i;
    return -1;
}

bool TQZNachschlageliste::Naechster_Text(const QString &text, QString &naechster) const
{
    if (m_eintraege.empty())
        return false;
    const int i = IndexOf_Text(text);
    // A text that is not found gives -1, which is below Anzahl() - 1 even with one entry, so the
    // search goes on to entry 0.
    if (i >= Anzahl() - 1)
        return false;
    naechster = m_eintraege[static_cast<size_t>(i + 1)]->Text; // i = -1: the first entry
    return true;
}

bool TQZNachschlageliste::Vorheriger_Text(const QString &text, QString &vorheriger) const
{
    if (m_eintraege.empty())
        return false;
    const int i = IndexOf_Text(text);
    if (i == 0)
        return false;
    vorheriger = (i < 0 ? m_eintraege.back() : m_eintraege[static_cast<size_t>(i - 1)])->Text;
    return true;
}

void TQZNachschlageliste::Sortiere_Position()
{
    // Stable, so entries with the same position, such as several new ones with -1, keep their
    // order; -1 sorts before the numbered entries.
    std::stable_sort(m_eintraege.begin(), m_eintraege.end(),
                     [](const auto &a, const auto &b) { return a->Position < b->Position; });
}

void TQZNachschlageliste::Sortiere_Alphabetisch()
{
    QCollator c {QLocale(QLocale::German, QLocale::Germany)};
    c.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(m_eintraege.begin(), m_eintraege.end(),
                     [&c](const auto &a, const auto &b) { return c.compare(a->Text, b->Text) < 0; });
}

void TQZNachschlageliste::Positionen_Nummerieren()
{
    int p = 0;
    for (auto &e : m_eintraege)
        e->Position = ++p;
}

bool TQZNachschlageliste::Tauschen(int a, int b)
{
    // Swaps the position numbers and lets the sort move the entries. The indices must be valid,
    // which Nach_Oben and Nach_Unten check, and the two numbers must differ, since the stable sort
    // would otherwise change nothing.
    std::swap(m_eintraege[static_cast<size_t>(a)]->Position, m_eintraege[static_cast<size_t>(b)]->Position);
    Sortiere_Position();
    Positionen_Nummerieren();
    Geaendert_Melden();
    return true;
}

bool TQZNachschlageliste::Nach_Oben(int index)
{
    // Also turns away the -1 that IndexOf_Text gives for an unknown text.
    if (index < 1 || index > Anzahl() - 1)
        return false;
    return Tauschen(index - 1, index);
}

bool TQZNachschlageliste::Nach_Unten(int index)
{
    if (index < 0 || index >= Anzahl() - 1)
        return false;
    return Tauschen(index, index + 1);
}

void TQZNachschlageliste::Markierungen_Loeschen()
{
    for (auto &e : m_eintraege)
        e->Markiert = false;
}

bool TQZNachschlageliste::Vervollstaendigen(const QString &prefix, QString &text, int &prefixLaenge,
                                            int &textLaenge) const
{
    if (prefix.isEmpty())
        return false;
    for (const auto &e : m_eintraege) {
        // List order decides between several matches. Prefix "Sc" with the entry "Schraube" gives
        // the lengths 2 and 8, from which the caller can select the completed rest. Without a
        // match the output arguments stay untouched.
        if (e->Text.startsWith(prefix, Qt::CaseSensitive)) {
            text = e->Text;
            prefixLaenge = static_cast<int>(prefix.size());
            textLaenge = static_cast<int>(e->Text.size());
            return true;
        }
    }
    return false;
}

void TQZNachschlageliste::Gespeichert()
{
    Geaendert = false;
    if (OnAenderung)
        OnAenderung(this, false);
}

void TQZNachschlageliste::Geaendert_Melden()
{
    // The flag is set before the call, so a listener that reads Geaendert sees the new state.
    Geaendert = true;
    if (OnAenderung)
        OnAenderung(this, true);
}
