#include "buildings/rtf_text.h"

#include <QStringDecoder>

#include <vector>

namespace qz::buildings {

namespace {

struct Rtf_Zustand {
    bool fett = false, kursiv = false, unterstrichen = false;
    bool ueberspringen = false; // inside a destination that shows nothing
    int uc = 1; // replacement characters after \uN
};

// Destinations whose contents are not text.
bool Rtf_Ausgelassen(const QByteArray &wort)
{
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
    explicit Rtf_Leser(const QByteArray &rtf)
        : m_rtf(rtf)
    { }

    QString Lesen()
    {
        std::vector<Rtf_Zustand> stapel {Rtf_Zustand {}};
        int ersatz = 0; // characters still to skip after \uN
        const int n = m_rtf.size();
        int i = 0;
        while (i < n) {
            const char c = m_rtf[i];
            Rtf_Zustand &z = stapel.back();
            if (c == '{') {
                stapel.push_back(z);
                ++i;
                // {\*\dest ...} is skipped when not understood
                if (i + 1 < n && m_rtf[i] == '\\' && m_rtf[i + 1] == '*')
                    stapel.back().ueberspringen = true;
                continue;
            }
            if (c == '}') {
                if (stapel.size() > 1)
                    stapel.pop_back();
                ++i;
                continue;
            }
            if (c == '\r' || c == '\n') {
                ++i;
                continue;
            }
            if (c != '\\') {
                if (ersatz > 0)
                    --ersatz;
                else
                    Zeichen(z, QChar::fromLatin1(c));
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
            if (s == '\r' || s == '\n') {
                Absatz(z);
                ++i;
                continue;
            }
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
            if (wort.isEmpty()) {
                ++i;
                continue;
            }
            if (Rtf_Ausgelassen(wort)) {
                z.ueberspringen = true;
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
        Lauf_Schliessen();
        return m_html;
    }

private:
    void Zeichen(const Rtf_Zustand &z, QChar c)
    {
        if (z.ueberspringen)
            return;
        if (!m_offen || z.fett != m_lauf.fett || z.kursiv != m_lauf.kursiv || z.unterstrichen != m_lauf.unterstrichen) {
            Lauf_Schliessen();
            m_lauf = z;
            m_offen = true;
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
        Lauf_Schliessen();
        m_html += QStringLiteral("<br>");
    }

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
        m_offen = false;
    }

    const QByteArray &m_rtf;
    QString m_html;
    Rtf_Zustand m_lauf;
    bool m_offen = false;
};

} // namespace

QString Rtf_zu_Html(const QByteArray &Rtf)
{
    if (!Rtf.trimmed().startsWith("{\\rtf")) {
        QStringDecoder dekoder("windows-1252");
        const QString text = dekoder.isValid() ? dekoder.decode(Rtf) : QString::fromLatin1(Rtf);
        return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    }
    return Rtf_Leser(Rtf).Lesen();
}

} // namespace qz::buildings
