/*
 * Builds, escapes and patches RTF by plain string work. RTF_Text is the base for text that enters
 * a document. The list-row builders write a fixed pattern that Lese_Schriftgroesse and
 * Listenzeile_Einsetzen later take apart by the same literals, so builders and readers must change
 * together. Schrift_Im_Dokument and Steht_In_Tabelle examine a document's lines to supply the font
 * number and the table flag that Listenzeile_Einsetzen expects.
 */
#include "documents/rtftext.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

#include "core/calcrout.h"

namespace qz::documents {

QString RTF_Dokument(const QList<RTF_Absatz> &Absaetze, const QString &Standardschrift)
{
    // A font's position in this list is its number in the RTF; the standard font comes first and
    // so matches \deff0.
    QStringList schriften {Standardschrift};
    for (const RTF_Absatz &a : Absaetze)
        for (const RTF_Lauf &l : a.Laeufe)
            if (!l.Schrift.isEmpty() && !schriften.contains(l.Schrift))
                schriften << l.Schrift;
    QString r = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl");
    for (int i = 0; i < schriften.size(); ++i)
        r += QStringLiteral("{\\f%1\\fnil %2;}").arg(i).arg(RTF_Text(schriften[i]));
    r += QStringLiteral("}\r\n");
    for (const RTF_Absatz &a : Absaetze) {
        r += QStringLiteral("\\pard\\q") + QLatin1Char(a.Ausrichtung);
        for (const RTF_Lauf &l : a.Laeufe) {
            // indexOf finds the font in any case, since the loop above has collected the fonts of
            // all runs.
            r += QStringLiteral("{\\f%1").arg(l.Schrift.isEmpty() ? 0 : schriften.indexOf(l.Schrift));
            // \fs counts half points: 8.5 pt becomes \fs17.
            if (l.Groesse > 0)
                r += QStringLiteral("\\fs%1").arg(qRound(l.Groesse * 2));
            if (l.Fett)
                r += QStringLiteral("\\b");
            if (l.Kursiv)
                r += QStringLiteral("\\i");
            if (l.Unterstrichen)
                r += QStringLiteral("\\ul");
            // The blank ends the last control word, and the closing brace keeps the run's style
            // from reaching the next run.
            r += u' ' + RTF_Text(l.Text) + u'}';
        }
        r += QStringLiteral("\\par\r\n");
    }
    return r + u'}';
}

QString RTF_Text(const QString &text)
{
    QString r;
    r.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        switch (u) {
        case u'\\': r += QLatin1String("\\\\"); continue;
        case u'{': r += QLatin1String("\\{"); continue;
        case u'}': r += QLatin1String("\\}"); continue;
        case u'\t': r += QLatin1String("\\tab "); continue;
        case u'\r':
            // CR LF counts as one break, so the LF is skipped.
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            r += QLatin1String("\\line ");
            continue;
        case u'\n': r += QLatin1String("\\line "); continue;
        default: break;
        }
        // Other control characters are dropped.
        if (u < 0x20)
            continue;
        if (u < 0x80) {
            r += c;
            continue;
        }
        // RTF counts \u in signed 16-bit units; '?' is the fallback reader's
        // character
        r += QLatin1String("\\u") + QString::number(qint16(u)) + QLatin1Char('?');
    }
    return r;
}

QString RTF_Datenwert(const QString &text)
{
    // The replacement has to follow the escaping; the other way round the backslash of "\'40"
    // would itself be escaped.
    return RTF_Text(text).replace(QLatin1Char('@'), QLatin1String("\\'40"));
}

QString Ersetze_Backslash(const QString &text)
{
    QString r = text;
    r.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return r;
}

// For "a;b;c" and n = 2 the loop drops "a;" and the part before the next separator, "b", is
// returned. With too few separators the last part comes back: "a;b" with n = 3 gives "b". An n
// below 1 acts like 1.
QString Lese_Teilstring(const QString &text, int n, QChar trenner)
{
    QString rest = text;
    for (int i = 1; i < n; ++i) {
        const qsizetype p = rest.indexOf(trenner);
        if (p >= 0)
            rest.remove(0, p + 1);
    }
    const qsizetype p = rest.indexOf(trenner);
    return p >= 0 ? rest.left(p) : rest;
}

namespace {

// Both cells of a list row begin with this text, and the readers below find the cells by it.
const QString kZellenanfang = QStringLiteral("\\pard{\\b0\\f0");

// The number cell brings its own leading blank, which ends the font-size control word; the text
// gets one here. The text is inserted as it stands, so callers pass finished RTF.
QString listenzeile(const QString &nummernzelle, const QString &text, const QString &groesse)
{
    return kZellenanfang + groesse + nummernzelle + QStringLiteral("}\\cell ") + kZellenanfang + groesse
           + QLatin1Char(' ') + text + QStringLiteral("}\\cell \\row");
}

} // namespace

QString Tabellenzeile_Beginn(const QList<int> &spalten, const QString &schrift)
{
    QString s = QStringLiteral("\\trowd\\trgaph57\\trleft0");
    // In RTF a cell's border settings apply to the \cellx that follows them, so they are repeated
    // for every right edge.
    for (int x : spalten)
        s += QStringLiteral("\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
                            "\\clbrdrr\\brdrs\\brdrw10\\cellx%1")
                 .arg(x);
    return s + QStringLiteral(" \\pard\\plain\\intbl {") + schrift + QLatin1Char(' ');
}

QString Erzeuge_Listenzeile(const QString &nummer, const QString &text, const QString &groesse)
{
    return listenzeile(QStringLiteral(" (") + nummer + QLatin1Char(')'), text, groesse);
}

QString Erzeuge_Listenzeile_Doppelt(const QString &nummer1, const QString &nummer2, const QString &text,
                                    const QString &groesse)
{
    return listenzeile(QStringLiteral(" (") + nummer1 + QStringLiteral(")\\line (") + nummer2 + QLatin1Char(')'), text,
                       groesse);
}

QString Lese_Schriftgroesse(const QString &zeile)
{
    // 17 characters are the 12 of the cell start plus the five of a word like "\fs16"; the size
    // therefore needs exactly two digits.
    QString r = zeile.left(17);
    r.remove(kZellenanfang);
    return r;
}

QString Listenschrift()
{
    return QStringLiteral("Arial");
}

QString Listenzeile_Einsetzen(const QString &zeile, bool inTabelle, int schrift)
{
    const QString zellenende = QStringLiteral("}\\cell ");
    const QString zeilenende = QStringLiteral("}\\cell \\row");
    // The end of the first cell directly followed by the start of the second marks the boundary.
    const qsizetype mitte = zeile.indexOf(zellenende + kZellenanfang);
    // A line that does not have the builders' pattern is returned unchanged.
    if (!zeile.startsWith(kZellenanfang) || !zeile.endsWith(zeilenende) || mitte < 0)
        return zeile;
    const QString anfang = schrift >= 0 ? QStringLiteral("{\\b0\\f%1").arg(schrift) : QStringLiteral("{\\b0\\f0");
    const qsizetype laenge = kZellenanfang.size();
    // For a row numbered (1) in \fs16, nummer is "\fs16 (1)" and text is "\fs16 " plus the
    // description.
    const QString nummer = zeile.mid(laenge, mitte - laenge);
    const qsizetype textanfang = mitte + zellenende.size() + laenge;
    const QString text = zeile.mid(textanfang, zeile.size() - zeilenende.size() - textanfang);
    if (inTabelle)
        return QStringLiteral("\\pard\\intbl") + anfang + nummer + zellenende + QStringLiteral("\\pard\\intbl") + anfang
               + text + zeilenende;
    // both cells begin with the size; numbers stacked over lines (a
    // side-building note before the features) each head the line of the
    // text beside them
    static const QRegularExpression groesse(QStringLiteral("^\\\\fs\\d+"));
    const QString g = groesse.match(nummer).captured();
    const QString umbruch = QStringLiteral("\\line ");
    QStringList nummern = nummer.mid(g.size()).split(umbruch);
    QStringList texte = text.mid(g.size()).split(umbruch);
    // Numbers and lines are paired only when their counts agree; two numbers beside a one-line
    // text stay together in a single paragraph.
    if (nummern.size() != texte.size()) {
        nummern = QStringList {nummer.mid(g.size())};
        texte = QStringList {text.mid(g.size())};
    }
    QString absaetze;
    // The left indent of 850 twips with a first-line indent of -850 puts the number at the margin,
    // and the tab and wrapped lines at 850.
    for (qsizetype i = 0; i < nummern.size(); ++i)
        absaetze += QStringLiteral("\\pard\\li850\\fi-850\\tx850") + anfang + g + QLatin1Char(' ')
                    + nummern.at(i).trimmed() + QStringLiteral("}\\tab") + anfang + g + QLatin1Char(' ')
                    + texte.at(i).trimmed() + QStringLiteral("}\\par");
    return absaetze;
}

int Schrift_Im_Dokument(QStringList &zeilen, const QString &name)
{
    static const QRegularExpression eintrag(QStringLiteral("\\{\\\\f(\\d+)([^{}]*);\\}"));
    // Strips the control words before a font name, so "\fnil Arial" is compared as "Arial".
    static const QRegularExpression steuerwort(QStringLiteral("\\\\[a-zA-Z]+-?\\d* ?"));
    static const QRegularExpression nummer(QStringLiteral("\\\\f(\\d+)"));
    const QString tabelle = QStringLiteral("{\\fonttbl");
    for (QString &z : zeilen) {
        const qsizetype anfang = z.indexOf(tabelle);
        if (anfang < 0)
            continue;
        // the table's group ends with the brace that closes its own
        qsizetype ende = anfang;
        for (int tiefe = 0; ende < z.size(); ++ende) {
            const QChar c = z.at(ende);
            // The character after a backslash is skipped, so escaped braces do not change the
            // depth.
            if (c == QLatin1Char('\\'))
                ++ende;
            else if (c == QLatin1Char('{'))
                ++tiefe;
            else if (c == QLatin1Char('}') && --tiefe == 0)
                break;
        }
        // The table's group has to close within the same list element; otherwise nothing is added.
        if (ende >= z.size())
            return -1;
        const QString gruppe = z.mid(anfang, ende - anfang);
        for (auto it = eintrag.globalMatch(gruppe); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (QString(m.captured(2)).remove(steuerwort).trimmed() == name)
                return m.captured(1).toInt();
        }
        // The new number is one above the highest in the table, so gaps are not reused: 0, 1 and
        // 37 give 38.
        int neu = 0;
        for (auto it = nummer.globalMatch(gruppe); it.hasNext();)
            neu = std::max(neu, it.next().captured(1).toInt() + 1);
        // ende stands on the table's closing brace, so the entry lands inside the group, and the
        // caller's list is changed.
        z.insert(ende, QStringLiteral("{\\f%1\\fnil %2;}").arg(neu).arg(RTF_Text(name)));
        return neu;
    }
    return -1;
}

bool Steht_In_Tabelle(const QStringList &zeilen)
{
    static const QRegularExpression zeile(QStringLiteral("\\\\(trowd|row)(?![a-zA-Z])"));
    // Searching from the end, the first line with a match decides by its last one; earlier lines
    // no longer matter.
    for (qsizetype i = zeilen.size() - 1; i >= 0; --i) {
        QString letztes;
        for (auto it = zeile.globalMatch(zeilen.at(i)); it.hasNext();)
            letztes = it.next().captured(1);
        if (!letztes.isEmpty())
            return letztes == QLatin1String("trowd");
    }
    return false;
}

QString Formatiere_Dezimalwert(double wert)
{
    QString r = QString::number(double(Runden(2, wert)), 'f', 2);
    // Only one zero is cut, so one decimal always remains: 2.5 goes "2.50", "2.5", "2,5".
    if (r.endsWith(QLatin1Char('0')))
        r.chop(1);
    return r.replace(QLatin1Char('.'), QLatin1Char(','));
}

QString Ansicht_Umschreiben(const QString &zeile)
{
    QString r = zeile;
    const QString art = QStringLiteral("\\viewkind");
    // The ten characters are the nine of "\viewkind" and a one-digit number.
    if (const qsizetype p = r.indexOf(art); p >= 0)
        r.replace(p, 10, QStringLiteral("\\viewkind1"));
    const QString zoom = QStringLiteral("\\viewzk2");
    const QString skala = QStringLiteral("\\viewscale");
    if (!r.contains(zoom)) {
        if (const qsizetype p = r.indexOf(skala); p >= 0) {
            // the control word ends with its number: what follows it (a
            // brace, a blank, the next control word) stays
            qsizetype ende = p + skala.size();
            if (ende < r.size() && r.at(ende) == QLatin1Char('-'))
                ++ende;
            while (ende < r.size() && r.at(ende).isDigit())
                ++ende;
            r.replace(p, ende - p, zoom);
        }
    }
    return r;
}

QString RTF_Schrift_Anpassen(const QString &rtf, const QString &schrift, int groesse)
{
    QString r = rtf;
    r.replace(QStringLiteral("Tahoma"), schrift);
    // \fs16 is 8 pt in half points, so the size is doubled: 10 becomes \fs20.
    r.replace(QStringLiteral("\\fs16"), QStringLiteral("\\fs") + QString::number(groesse * 2));
    return r;
}

bool RTF_Klammern_Ausgeglichen(const QString &rtf)
{
    // The depth may not fall below zero on the way, so "}{" fails although it ends at zero.
    int tiefe = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const QChar c = rtf.at(i);
        if (c == QLatin1Char('\\')) {
            ++i; // an escaped character (\{ \} \\) or the first letter of a word
            continue;
        }
        if (c == QLatin1Char('{'))
            ++tiefe;
        else if (c == QLatin1Char('}') && --tiefe < 0)
            return false;
    }
    return tiefe == 0;
}

} // namespace qz::documents
