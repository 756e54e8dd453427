/*
 * Turns a stored statement with named parameters into one with "?" places, binds the values and
 * keeps the result in memory. Setze_Anweisung has to come first, as it parses the text and forgets
 * earlier values; Setze then stores values by name, and Oeffnen lines them up with the places and
 * runs the query. Schliessen drops only the result, so the statement can be opened again with
 * changed values.
 */
#include "cadastre/talbanweisung.h"

#include "platform/odbc/odbcverbindung.h"

TALBAnweisung::TALBAnweisung(const QStringList &Zeilen)
{
    Setze_Anweisung(Zeilen);
}

void TALBAnweisung::Setze_Anweisung(const QStringList &Zeilen)
{
    Schliessen();
    m_text = Zeilen.join(QLatin1Char('\n'));
    m_positional.clear();
    m_namen.clear();
    m_gesetzt.clear();
    m_werte.clear();
    // ":name" outside quoted texts and comments becomes "?"
    const QString &t = m_text;
    // "a = :p_x AND b = ':y'" becomes "a = ? AND b = ':y'" with P_X as its one name. Each branch
    // leaves i on the last character it used, because the loop adds one.
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        // A doubled quote ends one run and starts the next at once, so 'a'':b' is copied
        // unchanged. Without a closing quote the rest of the text is copied.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype ende = t.indexOf(c, i + 1);
            const qsizetype bis = ende < 0 ? t.size() : ende + 1;
            m_positional += t.mid(i, bis - i);
            i = bis - 1;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < t.size() && t[i + 1] == QLatin1Char('-')) {
            const qsizetype ende = t.indexOf(QLatin1Char('\n'), i);
            const qsizetype bis = ende < 0 ? t.size() : ende;
            m_positional += t.mid(i, bis - i);
            i = bis - 1;
            continue;
        }
        if (c == QLatin1Char(':') && i + 1 < t.size() && (t[i + 1].isLetter() || t[i + 1] == QLatin1Char('_'))) {
            qsizetype j = i + 1;
            while (j < t.size() && (t[j].isLetterOrNumber() || t[j] == QLatin1Char('_')))
                ++j;
            m_namen << t.mid(i + 1, j - i - 1).toUpper();
            m_positional += QLatin1Char('?');
            i = j - 1;
            continue;
        }
        m_positional += c;
    }
}

bool TALBAnweisung::Hat_Parameter(const QString &Name) const
{
    return m_namen.contains(Name.toUpper());
}

void TALBAnweisung::Setze(const QString &Name, const QVariant &Wert)
{
    const QString n = Name.toUpper();
    const qsizetype i = m_gesetzt.indexOf(n);
    // m_gesetzt and m_werte share their index, so a known name is overwritten in place and a new
    // one must be added to both.
    if (i >= 0) {
        m_werte[i] = Wert;
        return;
    }
    m_gesetzt << n;
    m_werte << Wert;
}

void TALBAnweisung::Oeffnen(qz::odbc::Verbindung &Verbindung)
{
    Schliessen();
    QVariantList parameter;
    // A name that stands twice gets its value twice; one without a value is passed as an invalid
    // QVariant.
    for (const QString &n : m_namen) {
        const qsizetype i = m_gesetzt.indexOf(n);
        parameter << (i >= 0 ? m_werte[i] : QVariant());
    }
    // If the query throws, the statement stays closed and without rows, as m_offen is set last.
    m_zeilen = Verbindung.Abfrage(m_positional, parameter);
    m_spalten = Verbindung.Spalten();
    m_offen = true;
}

void TALBAnweisung::Schliessen()
{
    m_zeilen.clear();
    m_spalten.clear();
    m_offen = false;
}

int TALBAnweisung::Spalte(const QString &Name) const
{
    for (int i = 0; i < m_spalten.size(); ++i)
        if (m_spalten[i].compare(Name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant TALBAnweisung::Wert(int Zeile, const QString &Name) const
{
    const int s = Spalte(Name);
    if (s < 0 || Zeile < 0 || Zeile >= Anzahl())
        return {};
    return m_zeilen[Zeile].value(s);
}

QString TALBAnweisung::Text(int Zeile, const QString &Name) const
{
    const QVariant v = Wert(Zeile, Name);
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}
