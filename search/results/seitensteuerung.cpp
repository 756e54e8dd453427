/*
 * Works out the page count and interprets the text of the page field; it shows nothing itself but
 * returns the text and page for the caller to apply. Setze_Treffer has to run first, since the
 * other methods measure against its page count. A button takes two steps: Knopf_Seite gives an
 * unchecked number, which Verlassen then brings into range.
 */
#include "search/results/seitensteuerung.h"

namespace qz::search {

void Seitensteuerung::Setze_Treffer(int treffer, int seitengroesse)
{
    // A size below 1 would break the division. 101 hits at 50 per page give (101 + 49) / 50 = 3
    // pages, 100 hits give 2.
    m_groesse = std::max(1, seitengroesse);
    m_seiten = treffer <= 0 ? 0 : (treffer + m_groesse - 1) / m_groesse;
}

int Seitensteuerung::Knopf_Seite(Knopf knopf, const QString &feld) const
{
    const int seite = feld.trimmed().toInt();
    switch (knopf) {
    case Knopf::Erste: return 1;
    case Knopf::Vorherige: return seite - 1;
    case Knopf::Naechste: return seite + 1;
    case Knopf::Letzte: return m_seiten;
    }
    return 1;
}

Seitensteuerung::Ergebnis Seitensteuerung::Verlassen(const QString &feld) const
{
    bool ok = false;
    const int seite = feld.trimmed().toInt(&ok);
    if (!ok || seite <= 0)
        return {QStringLiteral("1"), std::nullopt};
    if (seite > m_seiten)
        return {QString::number(m_seiten), std::nullopt};
    return {QString::number(seite), seite};
}

Seitensteuerung::Ergebnis Seitensteuerung::Taste_Losgelassen(const QString &feld) const
{
    bool ok = false;
    const int seite = feld.trimmed().toInt(&ok);
    // Only a number that is too high is corrected during typing, so the field can be cleared and
    // filled anew.
    if (ok && seite > m_seiten)
        return {QString::number(m_seiten), m_seiten};
    return {feld, std::nullopt};
}

bool Seitensteuerung::Zeichen_Erlaubt(QChar zeichen, bool ruecktaste)
{
    return ruecktaste || (zeichen >= QLatin1Char('0') && zeichen <= QLatin1Char('9'));
}

Seitensteuerung::Knoepfe Seitensteuerung::Knopfzustand(const QString &feld) const
{
    Knoepfe k;
    if (feld.trimmed().isEmpty())
        return k;
    const int seite = feld.trimmed().toInt();
    k.naechste = k.letzte = seite != m_seiten;
    k.erste = k.vorherige = seite != 1 && seite != 0;
    return k;
}

} // namespace qz::search
