/*
 * Splits, searches, replaces, trims and pads texts without any shared state. Vergleichsform is the
 * basis of Texte_Gleich and shares its trimming with mode 'B' of Trimme_Zeichen. Results go back
 * as new texts, except in the two routines that write to reference parameters.
 */
#include "core/utilsstrings.h"

namespace {

// Blanks and control characters, as trimmed at both ends of texts.
bool istLeerOderSteuerzeichen(QChar c)
{
    // Covers tab, line breaks and the blank, but not the no-break space (0xA0).
    return c.unicode() <= 0x20;
}

QString trimmeLeerUndSteuerzeichen(const QString &text)
{
    qsizetype anfang = 0;
    qsizetype ende = text.size();
    while (anfang < ende && istLeerOderSteuerzeichen(text[anfang]))
        ++anfang;
    while (ende > anfang && istLeerOderSteuerzeichen(text[ende - 1]))
        --ende;
    return text.mid(anfang, ende - anfang);
}

} // namespace

bool Teile_String_an_Zeichen(const QString &text, QChar zeichen, QString &links, QString &rechts)
{
    const qsizetype pos = text.indexOf(zeichen);
    if (pos < 0) {
        links = text;
        rechts.clear();
        return false;
    }
    // read both parts before writing: text may be one of the out variables
    const QString l = text.left(pos);
    const QString r = text.mid(pos + 1);
    links = l;
    rechts = r;
    return true;
}

void Ersetze_Ersten_Teilstring(const QString &suchtext, const QString &ersatz, QString &text)
{
    const qsizetype pos = suchtext.isEmpty() ? -1 : text.indexOf(suchtext);
    if (pos < 0)
        text.prepend(ersatz);
    else
        text.replace(pos, suchtext.size(), ersatz);
}

int Position_Letztes_Vorkommen(const QString &suchtext, const QString &text)
{
    // An empty text would be found at every position, the end included.
    if (suchtext.isEmpty())
        return 0;
    qsizetype letzte = -1;
    qsizetype pos = text.indexOf(suchtext);
    while (pos >= 0) {
        letzte = pos;
        // Advances by one character, not by the length of the match, to catch overlaps: "aa" in
        // "aaa" is found at 0 and 1, giving 2.
        pos = text.indexOf(suchtext, pos + 1);
    }
    return int(letzte + 1);
}

QString Vergleichsform(const QString &text)
{
    QString s = text;
    // toUpper() would also change umlauts and turn "ß" into "SS"; here "für" becomes "FüR".
    for (QChar &c : s)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return trimmeLeerUndSteuerzeichen(s);
}

bool Texte_Gleich(const QString &text1, const QString &text2)
{
    return Vergleichsform(text1) == Vergleichsform(text2);
}

QString Fuelle_String_Auf(const QString &text, QChar fuellzeichen, int laenge, bool rechts)
{
    if (text.size() >= laenge)
        return text;
    const QString fuellung(laenge - text.size(), fuellzeichen);
    return rechts ? text + fuellung : fuellung + text;
}

QString Ersetze_Alle_Teilstrings(const QString &text, const QString &suchtext, const QString &ersatz)
{
    if (suchtext.isEmpty())
        return text;
    QString s = text;
    if (ersatz.contains(suchtext))
        return s.replace(suchtext, ersatz);
    // An occurrence formed by a replacement overlaps it, so the search goes
    // on a little before the replaced place.
    qsizetype pos = s.indexOf(suchtext);
    while (pos >= 0) {
        s.replace(pos, suchtext.size(), ersatz);
        // A new occurrence can start at most length - 1 characters before the replaced place.
        // Removing "ab" from "aabb" hits position 1 and leaves "ab"; searching again from 0 finds
        // it and leaves an empty text.
        pos = s.indexOf(suchtext, qMax<qsizetype>(0, pos - suchtext.size() + 1));
    }
    return s;
}

QString Entferne_Zeichen_Ueberall(const QString &text, QChar zeichen)
{
    QString s = text;
    return s.remove(zeichen);
}

int Index_in_Stringliste(const QString &text, const QStringList &liste)
{
    // Unlike Texte_Gleich this ignores the case of umlauts too, but does not trim.
    for (qsizetype i = 0; i < liste.size(); ++i)
        if (liste[i].compare(text, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QString Trimme_Zeichen(QChar modus, QChar zeichen, const QString &text)
{
    switch (modus.toUpper().unicode()) {
    case 'A': return Entferne_Zeichen_Ueberall(text, zeichen);
    case 'B': return trimmeLeerUndSteuerzeichen(text);
    case 'L': {
        qsizetype i = 0;
        while (i < text.size() && text[i] == zeichen)
            ++i;
        return text.mid(i);
    }
    case 'R': {
        qsizetype n = text.size();
        while (n > 0 && text[n - 1] == zeichen)
            --n;
        return text.left(n);
    }
    default: return QString();
    }
}

int Anzahl_Zeichen(const QString &text, QChar zeichen)
{
    return int(text.count(zeichen));
}

QString Teilstring_Nr(const QString &text, int n, QChar trenner)
{
    QString rest = text;
    // Cuts off one leading field per round. "a;b;c" with n = 2 leaves "b;c" and gives "b"; with n
    // = 5 the loop stops at "c".
    for (int i = 1; i < n; ++i) {
        const qsizetype pos = rest.indexOf(trenner);
        if (pos < 0)
            break; // nothing more to remove
        rest.remove(0, pos + 1);
    }
    const qsizetype pos = rest.indexOf(trenner);
    return pos < 0 ? rest : rest.left(pos);
}
