#pragma once

#include <QString>

// One statistic of a group in one column of the statistics result tree:
// its kind, the formatted value and, for a counted text, its caption.
class TStatistikBaumEintragEinzelWert
{
public:
    enum Eintragsart : quint8 {
        Anzahl = 0,
        Summe = 1,
        Minimum = 2,
        Maximum = 3,
        Mittelwert = 4,
        Standardabweichung = 5,
        Median = 6,
        Freitext = 7,
        Leer = 8,
    };

    quint8 Art() const { return m_art; }
    // The kind 7 (counted text) drops the caption.
    void Setze_Art(quint8 art)
    {
        m_art = art;
        if (art == Freitext)
            m_freitext.clear();
    }
    // A free caption makes the entry a counted text.
    void Setze_Freitext(const QString &text)
    {
        m_freitext = text;
        m_art = Freitext;
    }
    const QString &Beschriftung() const { return m_freitext; }
    QString Wert;

    // Empty for an empty entry; caption + "= " + value for a counted text;
    // "= " + value otherwise.
    QString Text() const
    {
        if (m_art == Leer)
            return QString();
        return (m_art == Freitext ? m_freitext : QString()) + QStringLiteral("= ") + Wert;
    }
    // "Anzahl ", "Summe ", ... the label a kind carries in the table export.
    static QString Exportbezeichnung(quint8 art);
    // The image of a kind; -1 for counted texts and empty entries.
    static int Bildindex(quint8 art);

private:
    QString m_freitext;
    quint8 m_art = Leer;
};
