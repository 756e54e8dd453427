/*
 * Computes the whole print layout in the constructor, so that the accessors only hand out finished
 * lists. A running position y and page number s pass from the heading block through the print
 * lines to the summary, and naechsteZeile moves both on when a page is full. Zeilen_Umbrechen is
 * separate: the caller wraps the lines with it beforehand, as the constructor prints them as they
 * come.
 */
#include "widgets/forms/analyseprotokolllayout.h"

#include <cmath>

namespace qz {

namespace {

DruckElement text(DruckElement::Art art, int seite, int x, int y, const QString &t)
{
    DruckElement e;
    e.art = art;
    e.seite = seite;
    e.x = x;
    e.y = y;
    e.text = t;
    return e;
}

DruckElement linie(int seite, int x, int x2, int y)
{
    DruckElement e;
    e.art = DruckElement::Art::Linie;
    e.seite = seite;
    e.x = x;
    e.x2 = x2;
    e.y = y;
    return e;
}

} // namespace

QString AnalyseProtokollLayout::titelzeile(const QString &protokollzeit)
{
    return QStringLiteral("Analyseprotokoll: ausgewählte Vertragsdaten importieren vom ") + protokollzeit;
}

AnalyseProtokollLayout::AnalyseProtokollLayout(const Seite &seite, const Inhalt &inhalt)
    : m_seite(seite)
    , m_cm(static_cast<int>(std::lround(seite.dpi / 2.54)))
{
    // At 300 dpi a centimetre is 118 dots (118.11 rounded), so the text starts at 236 and the
    // rules end at 1180.
    const int links = linkerRand();
    const int hU = seite.zeilenhoeheUeberschrift;
    const int hT = seite.zeilenhoeheText;
    using Art = DruckElement::Art;

    int y = hU;
    m_kopf << text(Art::Ueberschrift, 0, links, y, kopfzeile());
    y += m_cm;
    m_kopf << text(Art::Ueberschrift, 0, links, y, titelzeile(inhalt.protokollzeit));
    y += 2 * m_cm + hT;
    m_kopf << text(Art::Text, 0, links, y, QStringLiteral("Importdatei: ") + inhalt.importdatei);
    y += hT;
    m_kopf << text(Art::Text, 0, links, y, QStringLiteral("Dateidatum: ") + inhalt.dateidatum);
    y += m_cm;
    m_kopf << linie(0, links, 10 * m_cm, y);
    y += m_cm / 2 + hT;

    int s = 0;
    for (const QString &zeile : inhalt.druckzeilen) {
        naechsteZeile(s, y);
        m_zeilen << text(Art::Text, s, links, y, zeile);
        y += hT;
    }

    // The summary one cm below the last line and the rule one cm below it;
    // a summary that would start below the limit goes to a new page, so
    // that neither falls off the paper.
    y += m_cm;
    naechsteZeile(s, y);
    m_abschluss << text(Art::Text, s, links, y, Zusammenfassung(inhalt.anzahlVertraege));
    m_abschluss << linie(s, links, 10 * m_cm, y + m_cm);
}

void AnalyseProtokollLayout::naechsteZeile(int &seite, int &y) const
{
    // With a height of 3300 and 118 dots per centimetre the limit is 3064: a line at 3064 still
    // stays, one at 3065 starts the next page.
    if (y > untereGrenze()) {
        ++seite;
        y = m_seite.zeilenhoeheText;
    }
}

int AnalyseProtokollLayout::seiten() const
{
    // The summary is placed last, so its page is the last one, even when it stands there alone.
    return m_abschluss.isEmpty() ? 1 : m_abschluss.last().seite + 1;
}

QStringList AnalyseProtokollLayout::Zeilen_Umbrechen(const QStringList &zeilen, int breite)
{
    QStringList out;
    for (QString rest : zeilen) {
        while (rest.size() > breite) {
            // At width 10, "Vertrag 12345 alt" has its last blank at 7 and gives "Vertrag" and
            // "12345 alt". The width must be at least 1, or the rest would never get shorter.
            const qsizetype blank = rest.left(breite).lastIndexOf(QLatin1Char(' '));
            if (blank < 0) {
                out << rest.left(breite);
                rest = rest.mid(breite);
            } else {
                out << rest.left(blank).trimmed();
                rest = rest.mid(blank + 1);
            }
        }
        // An empty line comes through here unchanged and keeps its place on the page.
        out << rest;
    }
    return out;
}

QString AnalyseProtokollLayout::Zusammenfassung(int anzahlVertraege)
{
    if (anzahlVertraege == 1)
        return QStringLiteral("Es wurde insgesamt 1 Vertrag analysiert");
    return QStringLiteral("Es wurden insgesamt %1 Verträge analysiert").arg(anzahlVertraege);
}

} // namespace qz
