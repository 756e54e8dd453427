/*
 * Counts texts in two parallel lists, where one index stands for the same entry in both, so every
 * insertion must use the same place in each.
 */
#include "statistics/tgruppierungsliste.h"

#include "core/elisterror.h"

#include <QCollator>
#include <QLocale>

namespace {

// The order of the texts: the German locale's, upper and lower case apart.
const QCollator &sortierung()
{
    static const QCollator collator = [] {
        QCollator c {QLocale(QLocale::German, QLocale::Germany)};
        c.setCaseSensitivity(Qt::CaseSensitive);
        return c;
    }();
    return collator;
}

} // namespace

void TGruppierungsListe::Hinzufuegen(const QString &text)
{
    const QString t = text.trimmed();
    // The search ignores case but the order does not, so the whole list is scanned: adding "b",
    // "a" and " B " gives "a" once and "b" twice.
    for (int i = 0; i < m_texte.size(); ++i)
        if (m_texte.at(i).compare(t, Qt::CaseInsensitive) == 0) {
            m_haeufigkeiten.Setze_Wert(i, m_haeufigkeiten.Wert(i) + 1);
            return;
        }
    // The new text goes before the first entry that does not sort below it.
    int stelle = 0;
    while (stelle < m_texte.size() && sortierung().compare(m_texte.at(stelle), t) < 0)
        ++stelle;
    m_texte.insert(stelle, t);
    m_haeufigkeiten.Einfuegen(stelle, 1);
}

QString TGruppierungsListe::Wert(int index) const
{
    if (index < 0 || index >= m_texte.size())
        throw qz::EListError(index);
    return m_texte.at(index);
}

int TGruppierungsListe::Haeufigkeit(int index) const
{
    return m_haeufigkeiten.Wert(index);
}

void TGruppierungsListe::Leeren()
{
    m_texte.clear();
    m_haeufigkeiten.Leeren();
}
