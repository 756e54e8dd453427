/*
 * Turns RTF, or plain text in code page 1252, into HTML. Rtf_zu_Html chooses by the opening
 * characters; RTF goes through an Rtf_Leser, whose Lesen walks the bytes once and keeps a stack of
 * Rtf_Zustand, with an entry for each open brace group. Visible characters go to Zeichen and
 * breaks to Absatz, and both append to m_html. Tags are written late: Zeichen opens a paragraph or
 * run when a character needs it, and Lauf_Schliessen ends the run. The output gathers in members
 * that Lesen does not reset, so a reader serves for one call.
 */
#include "buildings/rtf_text.h"

#include <QMap>
#include <QStringDecoder>
#include <QStringList>

#include <vector>

namespace qz::buildings {

namespace {

// The formatting in force at one point of the text. A group starts with a copy of its parent's
// state and drops that copy at its closing brace, so bold set inside a group ends with the group.
struct Rtf_Zustand {
    bool fett = false, kursiv = false, unterstrichen = false;
    bool ueberspringen = false; // inside a destination that shows nothing
    int uc = 1; // replacement characters after \uN
    bool schrifttabelle = false; // inside the font table
    int schrift = -1; // \fN
    int groesse = 0; // \fsN, half points (0: none)
    // Holds the second letter of the control word, so \qc is stored as 'c'; \pard sets it back to
    // 'l'.
    char ausrichtung = 'l'; // \ql \qc \qr \qj
};

// Destinations whose contents are not text.
bool Rtf_Ausgelassen(const QByteArray &wort)
{
    // Compared as whole words and with their case: \header is left out, while \headery720 is an
    // ordinary control word whose following text stays.
    static const char *const ziele[] = {"fonttbl",      "colortbl",  "stylesheet", "info",
                                        "pict",         "object",    "header",     "footer",
                                        "listtable",    "themedata", "generator",  "xmlnstbl",
                                        "latentstyles", "rsidtbl",   "datastore",  "listoverridetable"};
    for (const char *z : ziele)
        if (wort == z)
            return true;
    return false;
}

class Rtf_Leser
{
public:
    Rtf_Leser(const QByteArray &rtf, bool formatiert)
        : m_rtf(rtf)
        , m_formatiert(formatiert)
    { }

    QString Lesen()
    {
        // The first entry is the state outside all groups; with it stapel.back() is valid even for
        // text before the first brace.
        std::vector<Rtf_Zustand> stapel {Rtf_Zustand {}};
        int ersatz = 0; // characters still to skip after \uN
        const int n = m_rtf.size();
        int i = 0;
        while (i < n) {
            const char c = m_rtf[i];
            Rtf_Zustand &z = stapel.back();
            if (c == '{') {
                // The copy hands the parent's formatting and skipping on to the group. push_back
                // may move the entries and leave z dangling, so the new state is reached through
                // stapel.back() here.
                stapel.push_back(z);
                ++i;
                // {\*\dest ...} is skipped when not understood
                if (i + 1 < n && m_rtf[i] == '\\' && m_rtf[i + 1] == '*')
                    stapel.back().ueberspringen = true;
                continue;
            }
            if (c == '}') {
                // A surplus closing brace is ignored; without the test the base state would be
                // popped and the next back() would read an empty vector.
                if (stapel.size() > 1)
                    stapel.pop_back();
                ++i;
                continue;
            }
            // Bare line ends only wrap the RTF source and are not text; breaks come from \par,
            // \line or a backslash before the line end.
            if (c == '\r' || c == '\n') {
                ++i;
                continue;
            }
            if (c != '\\') {
                // Font names are gathered here and not in Zeichen, which would drop them: the font
                // table has ueberspringen set as well.
                if (z.schrifttabelle) {
                    // "{\f0\fswiss Arial;}": the name up to the semicolon
                    if (c == ';')
                        m_schriften[z.schrift] = m_schriften[z.schrift].trimmed();
                    else
                        m_schriften[z.schrift] += QChar::fromLatin1(c);
                } else if (ersatz > 0) {
                    --ersatz;
                } else {
                    Zeichen(z, QChar::fromLatin1(c));
                }
                ++i;
                continue;
            }
            // a control word or symbol
            ++i;
            if (i >= n)
                break;
            const char s = m_rtf[i];
            if (s == '\\' || s == '{' || s == '}') {
                if (ersatz > 0)
                    --ersatz;
                else
                    Zeichen(z, QChar::fromLatin1(s));
                ++i;
                continue;
            }
            if (s == '\'') {
                const QByteArray hex = m_rtf.mid(i + 1, 2);
                // Steps over the quote and both digits before the checks, so a pair that is not
                // hexadecimal is dropped and the loop still moves on.
                i += 3;
                bool ok = false;
                const int code = hex.toInt(&ok, 16);
                if (!ok)
                    continue;
                if (ersatz > 0) {
                    --ersatz;
                    continue;
                }
                const char byte = static_cast<char>(code);
                // Code page 1252 and Latin-1 differ from 0x80 to 0x9F: \'80 is the euro sign in
                // the first and a control character in the second, which serves when Qt has no
                // such decoder.
                QStringDecoder dekoder("windows-1252");
                const QString t =
                    dekoder.isValid() ? dekoder.decode(QByteArray(1, byte)) : QString(QChar::fromLatin1(byte));
                for (QChar ch : t)
                    Zeichen(z, ch);
                continue;
            }
            if (s == '~') {
                Zeichen(z, QChar(0x00A0));
                ++i;
                continue;
            }
            if (s == '-' || s == '_' || s == '*' || s == ':' || s == '|') {
                ++i;
                continue;
            }
            // A backslash before a line end counts as \par. Of a CR LF pair the CR is taken here
            // and the LF by the line-end branch above, so one paragraph ends and not two.
            if (s == '\r' || s == '\n') {
                Absatz(z);
                ++i;
                continue;
            }
            // Letters, then an optional signed number, then one optional space that belongs to the
            // control word. For "\fs24 Text" wort is fs, zahlText is 24 and i lands on the T; a
            // second space would be text.
            int j = i;
            while (j < n && ((m_rtf[j] >= 'a' && m_rtf[j] <= 'z') || (m_rtf[j] >= 'A' && m_rtf[j] <= 'Z')))
                ++j;
            const QByteArray wort = m_rtf.mid(i, j - i);
            int k = j;
            if (k < n && (m_rtf[k] == '-' || (m_rtf[k] >= '0' && m_rtf[k] <= '9')))
                ++k;
            while (k < n && m_rtf[k] >= '0' && m_rtf[k] <= '9')
                ++k;
            const QByteArray zahlText = m_rtf.mid(j, k - j);
            const bool mitZahl = !zahlText.isEmpty();
            const int zahl = zahlText.toInt();
            if (k < n && m_rtf[k] == ' ')
                ++k;
            i = k;
            // A symbol without a branch above, such as \?, gives an empty word; stepping over it
            // keeps it out of the text.
            if (wort.isEmpty()) {
                ++i;
                continue;
            }
            // Has to come before Rtf_Ausgelassen, whose list holds fonttbl too. Without formatting
            // the table is caught there and no names are gathered.
            if (m_formatiert && wort == "fonttbl") {
                z.ueberspringen = true;
                z.schrifttabelle = true;
                continue;
            }
            if (Rtf_Ausgelassen(wort)) {
                z.ueberspringen = true;
                // A destination nested in the font table inherited the flag; clearing it keeps the
                // contents out of the font name.
                z.schrifttabelle = false;
                continue;
            }
            // Inside the font table \fN begins the entry of font N, and clearing drops a name
            // gathered earlier under that number. Elsewhere it selects the font.
            if (wort == "f" && mitZahl) {
                z.schrift = zahl;
                if (z.schrifttabelle)
                    m_schriften[zahl].clear();
                continue;
            }
            if (wort == "fs" && mitZahl) {
                z.groesse = zahl;
                continue;
            }
            if (wort == "ql" || wort == "qc" || wort == "qr" || wort == "qj") {
                z.ausrichtung = wort[1];
                continue;
            }
            if (wort == "pard") {
                z.ausrichtung = 'l';
                continue;
            }
            if (wort == "par" || wort == "line")
                Absatz(z);
            else if (wort == "tab")
                Zeichen(z, QLatin1Char('\t'));
            else if (wort == "b")
                z.fett = !mitZahl || zahl != 0;
            else if (wort == "i")
                z.kursiv = !mitZahl || zahl != 0;
            else if (wort == "ul")
                z.unterstrichen = !mitZahl || zahl != 0;
            else if (wort == "ulnone")
                z.unterstrichen = false;
            else if (wort == "plain")
                z.fett = z.kursiv = z.unterstrichen = false;
            else if (wort == "uc" && mitZahl)
                z.uc = zahl;
            else if (wort == "u" && mitZahl) {
                Zeichen(z, QChar(static_cast<char16_t>(zahl < 0 ? zahl + 65536 : zahl)));
                ersatz = z.uc;
            } else if (wort == "bullet")
                Zeichen(z, QChar(0x2022));
            else if (wort == "emdash")
                Zeichen(z, QChar(0x2014));
            else if (wort == "endash")
                Zeichen(z, QChar(0x2013));
            else if (wort == "lquote")
                Zeichen(z, QChar(0x2018));
            else if (wort == "rquote")
                Zeichen(z, QChar(0x2019));
            else if (wort == "ldblquote")
                Zeichen(z, QChar(0x201C));
            else if (wort == "rdblquote")
                Zeichen(z, QChar(0x201D));
        }
        // The run lies inside the paragraph, so it is closed first. Text without a final \par
        // leaves both open at this point.
        Lauf_Schliessen();
        if (m_absatzOffen)
            m_html += QStringLiteral("</p>");
        return m_html;
    }

private:
    void Zeichen(const Rtf_Zustand &z, QChar c)
    {
        if (z.ueberspringen)
            return;
        // The paragraph opens with its first visible character, so the alignment in force by then
        // counts and not the one at the end of the previous paragraph.
        if (m_formatiert && !m_absatzOffen) {
            static const char *const ausrichtungen[] = {"left", "center", "right", "justify"};
            const int a = z.ausrichtung == 'c' ? 1 : z.ausrichtung == 'r' ? 2 : z.ausrichtung == 'j' ? 3 : 0;
            m_html += QStringLiteral("<p align=\"%1\" style=\"margin:0\">").arg(QLatin1String(ausrichtungen[a]));
            m_absatzOffen = true;
        }
        // Characters of equal formatting share one run. Font and size are compared only when they
        // are written, otherwise a mere change of font would split the run for nothing.
        if (!m_offen || z.fett != m_lauf.fett || z.kursiv != m_lauf.kursiv || z.unterstrichen != m_lauf.unterstrichen
            || (m_formatiert && (z.schrift != m_lauf.schrift || z.groesse != m_lauf.groesse))) {
            Lauf_Schliessen();
            m_lauf = z;
            m_offen = true;
            if (m_formatiert) {
                QStringList stil;
                const QString name = m_schriften.value(z.schrift);
                if (!name.isEmpty())
                    stil << QStringLiteral("font-family:'%1'").arg(name.toHtmlEscaped());
                // Half points: \fs21 gives 10.5pt.
                if (z.groesse > 0)
                    stil << QStringLiteral("font-size:%1pt").arg(QString::number(z.groesse / 2.0, 'g', 4));
                m_html += QStringLiteral("<span style=\"%1\">").arg(stil.join(u';'));
            }
            if (m_lauf.fett)
                m_html += QStringLiteral("<b>");
            if (m_lauf.kursiv)
                m_html += QStringLiteral("<i>");
            if (m_lauf.unterstrichen)
                m_html += QStringLiteral("<u>");
        }
        switch (c.unicode()) {
        case '<': m_html += QStringLiteral("&lt;"); break;
        case '>': m_html += QStringLiteral("&gt;"); break;
        case '&': m_html += QStringLiteral("&amp;"); break;
        case '"': m_html += QStringLiteral("&quot;"); break;
        case '\t': m_html += QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;"); break;
        default: m_html += c;
        }
    }

    void Absatz(const Rtf_Zustand &z)
    {
        if (z.ueberspringen)
            return;
        // A run must not reach across the paragraph end; the next character opens it again with
        // the formatting then in force.
        Lauf_Schliessen();
        if (!m_formatiert) {
            m_html += QStringLiteral("<br>");
            return;
        }
        // an empty paragraph keeps its line
        if (!m_absatzOffen)
            m_html += QStringLiteral("<p style=\"margin:0\"><br></p>");
        else
            m_html += QStringLiteral("</p>");
        m_absatzOffen = false;
    }

    // Closes the tags in the reverse order of Zeichen. It goes by the flags in m_lauf, since the
    // current state may have changed after the run was opened. Without an open run it does
    // nothing, so callers need not ask first.
    void Lauf_Schliessen()
    {
        if (!m_offen)
            return;
        if (m_lauf.unterstrichen)
            m_html += QStringLiteral("</u>");
        if (m_lauf.kursiv)
            m_html += QStringLiteral("</i>");
        if (m_lauf.fett)
            m_html += QStringLiteral("</b>");
        if (m_formatiert)
            m_html += QStringLiteral("</span>");
        m_offen = false;
    }

    // A reference, so the bytes have to outlive the reader; Rtf_zu_Html keeps to this by making
    // the reader and calling Lesen in one expression.
    const QByteArray &m_rtf;
    const bool m_formatiert;
    QMap<int, QString> m_schriften; // font number -> name
    bool m_absatzOffen = false;
    QString m_html;
    Rtf_Zustand m_lauf;
    bool m_offen = false;
};

} // namespace

QString Rtf_zu_Html(const QByteArray &Rtf, bool Formatiert)
{
    if (!Rtf.trimmed().startsWith("{\\rtf")) {
        QStringDecoder dekoder("windows-1252");
        const QString text = dekoder.isValid() ? dekoder.decode(Rtf) : QString::fromLatin1(Rtf);
        // Escaping comes first; the other way round the inserted line-break tags would be escaped
        // as well.
        return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    }
    return Rtf_Leser(Rtf, Formatiert).Lesen();
}

} // namespace qz::buildings
