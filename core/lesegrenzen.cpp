#include "core/lesegrenzen.h"

#include "core/qzexception.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSet>

#include <algorithm>
#include <cstring>

namespace qz::Lesegrenzen {

namespace {

QString mb(qint64 bytes)
{
    return QString::number((bytes + (qint64(1) << 20) - 1) >> 20);
}

[[noreturn]] void zuLang(const QString &name, const char *was)
{
    throw Exception(QStringLiteral("%1 enthält %2 von mehr als %3 MB am Stück und wird nicht gelesen.")
                        .arg(name, QString::fromLatin1(was), mb(kMaxTextlaenge)));
}

// The position after the end mark, or -1 when it is missing.
qsizetype bisNach(QByteArrayView d, qsizetype ab, const char *ende)
{
    const qsizetype p = d.indexOf(QByteArrayView(ende), ab);
    return p < 0 ? -1 : p + qsizetype(qstrlen(ende));
}

[[noreturn]] void zuViele(const QString &name, qint64 grenze, const char *was)
{
    throw Exception(QStringLiteral("%1 enthält mehr als %2 %3 und wird nicht gelesen.")
                        .arg(name, QLocale(QLocale::German).toString(grenze), QString::fromLatin1(was)));
}

// The bytes of an opened file without reading them: mapped when the file
// can be, else read.
class Dateibytes
{
public:
    explicit Dateibytes(QFile &datei)
        : m_datei(datei)
    {
        const qint64 n = datei.size();
        if (n > 0)
            m_abbild = datei.map(0, n);
        if (m_abbild)
            m_bytes = QByteArrayView(m_abbild, n);
        else {
            m_gelesen = datei.readAll();
            m_bytes = m_gelesen;
        }
    }
    ~Dateibytes()
    {
        if (m_abbild)
            m_datei.unmap(m_abbild);
        m_datei.seek(0);
    }
    Dateibytes(const Dateibytes &) = delete;
    Dateibytes &operator=(const Dateibytes &) = delete;

    QByteArrayView bytes() const { return m_bytes; }

private:
    QFile &m_datei;
    uchar *m_abbild = nullptr;
    QByteArray m_gelesen;
    QByteArrayView m_bytes;
};

QString dateiname(const QFile &f)
{
    return QStringLiteral("Die Datei \"%1\"").arg(QDir::toNativeSeparators(f.fileName()));
}

// UTF-16 and UTF-32 hold zero bytes in every text: only their byte order
// mark tells them from a file of another kind.
bool breit(QByteArrayView inhalt)
{
    const char *d = inhalt.data();
    return inhalt.size() >= 2 && ((d[0] == '\xff' && d[1] == '\xfe') || (d[0] == '\xfe' && d[1] == '\xff'));
}

// The length of the byte order mark the bytes open with.
qsizetype bom(QByteArrayView inhalt)
{
    return breit(inhalt) ? 2 : (inhalt.size() >= 3 && qstrncmp(inhalt.data(), "\xef\xbb\xbf", 3) == 0 ? 3 : 0);
}

bool leerzeichen_oder_umbruch(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// A byte no text of a single-byte or UTF-8 code holds: the zero byte, which
// images, archives and programs hold near their start. Other control
// characters may stand in an old text and are left to its reader.
constexpr char kFremdesByte = '\0';

bool fremdes_byte(char c)
{
    return c == kFremdesByte;
}

// Where the first such byte stands, -1 without one (one pass of the C
// library over the bytes).
qsizetype erstes_fremdes_byte(QByteArrayView inhalt)
{
    if (inhalt.isEmpty())
        return -1;
    const void *b = std::memchr(inhalt.data(), kFremdesByte, size_t(inhalt.size()));
    return b ? static_cast<const char *>(b) - inhalt.data() : -1;
}

[[noreturn]] void keinText(const QString &name, qsizetype position)
{
    throw Exception(QStringLiteral("%1 ist keine Textdatei (sie enthält Steuerzeichen, wie sie in Bildern, Archiven "
                                   "und Programmen stehen, das erste nach %2 Bytes) und wird nicht gelesen.")
                        .arg(name, QLocale(QLocale::German).toString(qint64(position))));
}

[[noreturn]] void leer(const QString &name)
{
    throw Exception(QStringLiteral("%1 ist leer und wird nicht gelesen.").arg(name));
}

} // namespace

void Pruefe_Groesse(qint64 groesse, const QString &name, qint64 grenze)
{
    if (groesse > grenze)
        throw Exception(QStringLiteral("%1 ist mit %2 MB zu groß (höchstens %3 MB) und wird nicht gelesen.")
                            .arg(name, mb(groesse), mb(grenze)));
}

Umfang Pruefe_XML(QByteArrayView inhalt, const QString &name)
{
    Pruefe_Groesse(inhalt.size(), name);
    // One pass over the bytes: the depth of the open elements, the count of
    // the nodes and attributes, the distinct names, the length of each text
    // between tags and of each attribute value. Well-formedness is the
    // parser's matter afterwards.
    const qsizetype n = inhalt.size();
    const char *d = inhalt.data();
    Umfang umfang;
    int tiefe = 0;
    qint64 knoten = 0;
    // the names point into the bytes, which outlive the check
    QSet<QByteArrayView> namen;
    const auto name_zaehlen = [&](qsizetype anfang, qsizetype ende) {
        if (ende > anfang && !namen.contains(QByteArrayView(d + anfang, ende - anfang))) {
            if (namen.size() >= kMaxNamen)
                zuViele(name, kMaxNamen, "verschiedene Namen von Elementen und Attributen");
            namen.insert(QByteArrayView(d + anfang, ende - anfang));
        }
    };
    // what a tree of the document would keep of its nodes and attributes
    const auto dichte_pruefen = [&] {
        if (knoten * kKnotenkosten + umfang.attribute * kAttributkosten > 4 * qint64(n) + kSockel)
            throw Exception(QStringLiteral("%1 enthält für ihre Größe zu viele Knoten und Attribute (%2 Knoten, %3 "
                                           "Attribute in %4 Bytes) und wird nicht gelesen.")
                                .arg(name, QLocale(QLocale::German).toString(knoten),
                                     QLocale(QLocale::German).toString(umfang.attribute),
                                     QLocale(QLocale::German).toString(qint64(n))));
    };
    const auto leerzeichen = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    qsizetype textBeginn = 0;
    qsizetype i = 0;
    while (i < n) {
        if (d[i] != '<') {
            ++i;
            continue;
        }
        if (i - textBeginn > kMaxTextlaenge)
            zuLang(name, "einen Text");
        umfang.textbytes += i - textBeginn;
        // every node counts (an end tag closes one): a comment or an
        // instruction costs a reader that builds a tree as much as an element
        if ((i + 1 >= n || d[i + 1] != '/') && ++knoten > kMaxEintraege)
            zuViele(name, kMaxEintraege, "Knoten");
        qsizetype ende = -1;
        if (i + 3 < n && d[i + 1] == '!' && d[i + 2] == '-' && d[i + 3] == '-') {
            ende = bisNach(inhalt, i + 4, "-->");
        } else if (i + 8 < n && qstrncmp(d + i, "<![CDATA[", 9) == 0) {
            ende = bisNach(inhalt, i + 9, "]]>");
            if (ende - i > kMaxTextlaenge || (ende < 0 && n - i > kMaxTextlaenge))
                zuLang(name, "einen Text");
            umfang.textbytes += (ende < 0 ? n : ende) - i;
        } else if (i + 8 < n && qstrncmp(d + i, "<!DOCTYPE", 9) == 0) {
            // its entities could make any size of a few bytes
            throw Exception(
                QStringLiteral("%1 enthält eine Dokumenttypdefinition (DTD) und wird nicht gelesen.").arg(name));
        } else if (i + 1 < n && (d[i + 1] == '?' || d[i + 1] == '!')) {
            ende = bisNach(inhalt, i + 2, ">");
        } else if (i + 1 < n && d[i + 1] == '/') {
            ende = bisNach(inhalt, i + 2, ">");
            --tiefe;
        } else {
            // a start tag: its name, then its attributes (name = value);
            // the values may hold '>'
            qsizetype j = i + 1;
            while (j < n && !leerzeichen(d[j]) && d[j] != '>' && d[j] != '/')
                ++j;
            name_zaehlen(i + 1, j);
            char anfuehrung = 0;
            qsizetype wertBeginn = 0;
            qsizetype attributname = -1;
            qint64 attribute = 0;
            for (; j < n; ++j) {
                const char c = d[j];
                if (anfuehrung) {
                    if (c == anfuehrung) {
                        if (j - wertBeginn > kMaxTextlaenge)
                            zuLang(name, "einen Attributwert");
                        umfang.attributbytes += j - wertBeginn;
                        anfuehrung = 0;
                    }
                } else if (c == '"' || c == '\'') {
                    anfuehrung = c;
                    wertBeginn = j;
                    if (++umfang.attribute > kMaxAttribute)
                        zuViele(name, kMaxAttribute, "Attribute");
                    if (++attribute > kMaxAttributeJeElement)
                        throw Exception(QStringLiteral("%1 enthält ein Element mit mehr als %2 Attributen und wird "
                                                       "nicht gelesen.")
                                            .arg(name, QLocale(QLocale::German).toString(kMaxAttributeJeElement)));
                } else if (c == '>') {
                    break;
                } else if (leerzeichen(c) || c == '=' || c == '/') {
                    if (attributname >= 0)
                        name_zaehlen(attributname, j);
                    attributname = -1;
                } else if (attributname < 0) {
                    attributname = j;
                }
            }
            if (anfuehrung && j - wertBeginn > kMaxTextlaenge)
                zuLang(name, "einen Attributwert");
            ++umfang.eintraege;
            if (j < n && d[j - 1] != '/' && ++tiefe > kMaxTiefe)
                throw Exception(QStringLiteral("%1 ist zu tief verschachtelt (mehr als %2 Ebenen) und wird nicht "
                                               "gelesen.")
                                    .arg(name)
                                    .arg(kMaxTiefe));
            ende = j < n ? j + 1 : -1;
        }
        if (ende < 0) {
            // an unfinished document: the parser says what is wrong
            dichte_pruefen();
            umfang.utf8 = inhalt.isValidUtf8();
            umfang.offenesEnde = true;
            return umfang;
        }
        i = ende;
        textBeginn = i;
    }
    if (n - textBeginn > kMaxTextlaenge)
        zuLang(name, "einen Text");
    umfang.textbytes += n - textBeginn;
    dichte_pruefen();
    umfang.utf8 = inhalt.isValidUtf8();
    umfang.offenesEnde = tiefe > 0;
    return umfang;
}

Umfang Pruefe_Text(QByteArrayView inhalt, const QString &name, char trenner)
{
    Pruefe_Groesse(inhalt.size(), name);
    // a CR alone ends a line for some readers: it counts as a line end here
    const qsizetype n = inhalt.size();
    const char *d = inhalt.data();
    Umfang umfang;
    qint64 &zeilen = umfang.eintraege;
    qint64 &zellen = umfang.zellen;
    qsizetype beginn = 0;
    qint64 zellenDerZeile = 1;
    const auto zeilenende = [&]() {
        if (++zeilen > kMaxEintraege)
            zuViele(name, kMaxEintraege, "Zeilen");
        if (trenner && ++zellen > kMaxZellen)
            zuViele(name, kMaxZellen, "Zellen");
        zellenDerZeile = 1;
    };
    const bool utf16 = breit(inhalt);
    const qsizetype anfang = bom(inhalt);
    for (qsizetype i = 0; i < n; ++i) {
        const char c = d[i];
        if (!utf16 && fremdes_byte(c))
            keinText(name, i);
        if (umfang.leer && i >= anfang && c != '\0' && !leerzeichen_oder_umbruch(c))
            umfang.leer = false;
        if (c == trenner && trenner) {
            if (++zellen > kMaxZellen)
                zuViele(name, kMaxZellen, "Zellen");
            // a reader splits one line at a time into its cells
            if (++zellenDerZeile > kMaxZellenJeZeile)
                throw Exception(QStringLiteral("%1 enthält eine Zeile von mehr als %2 Zellen und wird nicht gelesen.")
                                    .arg(name, QLocale(QLocale::German).toString(kMaxZellenJeZeile)));
        } else if (c == '\n') {
            if (i - beginn > kMaxTextlaenge)
                zuLang(name, "eine Zeile");
            zeilenende();
            beginn = i + 1;
        } else if (c == '\r' && (i + 1 == n || d[i + 1] != '\n')) {
            zeilenende();
        }
    }
    if (n - beginn > kMaxTextlaenge)
        zuLang(name, "eine Zeile");
    if (n > 0 && d[n - 1] != '\n' && d[n - 1] != '\r')
        zeilenende();
    if (!umfang.leer) {
        // the last character, of two bytes in UTF-16 (four in UTF-32: its last
        // two are zero bytes then, and such a text ends with a line break
        // only if its second-to-last pair is one)
        qsizetype ende = n;
        if (utf16)
            while (ende >= 2 && d[ende - 1] == '\0' && d[ende - 2] == '\0')
                ende -= 2;
        const auto bruch = [](char c) { return c == '\n' || c == '\r'; };
        umfang.offenesEnde =
            utf16 ? !(ende >= 2
                      && ((d[ende - 2] == '\0' && bruch(d[ende - 1])) || (bruch(d[ende - 2]) && d[ende - 1] == '\0')))
                  : !bruch(d[n - 1]);
    }
    umfang.utf8 = inhalt.isValidUtf8();
    return umfang;
}

Umfang Pruefe_Ganzes_XML(QByteArrayView inhalt, const QString &name)
{
    if (!breit(inhalt))
        if (const qsizetype i = erstes_fremdes_byte(inhalt); i >= 0)
            keinText(name, i);
    const Umfang umfang = Pruefe_XML(inhalt, name);
    const QByteArrayView rest = inhalt.sliced(bom(inhalt));
    if (std::all_of(rest.begin(), rest.end(), [](char c) { return c == '\0' || leerzeichen_oder_umbruch(c); }))
        leer(name);
    if (umfang.eintraege == 0)
        throw Exception(
            QStringLiteral("%1 ist keine XML-Datei (sie enthält kein Element) und wird nicht gelesen.").arg(name));
    if (umfang.offenesEnde)
        throw Exception(QStringLiteral("%1 endet mitten im Dokument (ein Element bleibt offen): Sie ist wohl "
                                       "abgeschnitten und wird nicht gelesen.")
                            .arg(name));
    return umfang;
}

QByteArray Lies_XML(QFile &datei)
{
    Pruefe_Groesse(datei.size(), dateiname(datei));
    const QByteArray inhalt = datei.readAll();
    Pruefe_Ganzes_XML(inhalt, dateiname(datei));
    return inhalt;
}

QByteArray Lies_Text(QFile &datei)
{
    Pruefe_Groesse(datei.size(), dateiname(datei));
    const QByteArray inhalt = datei.readAll();
    Pruefe_Text(inhalt, dateiname(datei));
    return inhalt;
}

Umfang Pruefe_XML_Datei(QFile &datei)
{
    Pruefe_Groesse(datei.size(), dateiname(datei));
    const Dateibytes bytes(datei);
    return Pruefe_Ganzes_XML(bytes.bytes(), dateiname(datei));
}

Umfang Pruefe_Textdatei(QFile &datei, char trenner)
{
    Pruefe_Groesse(datei.size(), dateiname(datei));
    const Dateibytes bytes(datei);
    return Pruefe_Text(bytes.bytes(), dateiname(datei), trenner);
}

Umfang Pruefe_Ganze_Textdatei(QFile &datei, Schluss schluss, char trenner)
{
    const Umfang umfang = Pruefe_Textdatei(datei, trenner);
    if (umfang.leer)
        leer(dateiname(datei));
    if (umfang.offenesEnde && schluss == Schluss::Zeilenumbruch)
        throw Exception(QStringLiteral("%1 endet mitten in einer Zeile (ihrer letzten Zeile fehlt der "
                                       "Zeilenumbruch): Sie ist wohl abgeschnitten und wird nicht gelesen.")
                            .arg(dateiname(datei)));
    return umfang;
}

QString Lies_Ganze_Textdatei(const QString &pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("%1 kann nicht gelesen werden: %2").arg(dateiname(f), f.errorString()));
    const Umfang umfang = Pruefe_Ganze_Textdatei(f, Schluss::Beliebig);
    return Als_Text(f.readAll(), umfang);
}

void Je_Zeile(QFile &datei, bool crEndetZeile, const std::function<void(QByteArrayView zeile)> &zeile)
{
    // a block at a time; a line that runs over the end of a block is
    // carried into the next (the check bounds its length)
    constexpr qint64 kBlock = qint64(1) << 16;
    QByteArray block;
    QByteArray rest;
    bool crZuletzt = false; // the previous block ended in a CR that ended a line
    while (true) {
        block = datei.read(kBlock);
        if (block.isEmpty())
            break;
        const char *d = block.constData();
        const qsizetype n = block.size();
        qsizetype beginn = 0;
        if (crZuletzt && d[0] == '\n')
            beginn = 1;
        crZuletzt = false;
        for (qsizetype i = beginn; i < n; ++i) {
            const char c = d[i];
            if (c != '\n' && c != '\r')
                continue;
            qsizetype ende = i;
            if (c == '\r') {
                const char danach = i + 1 < n ? d[i + 1] : datei.peek(1).append('\0').at(0);
                if (danach == '\n') {
                    if (i + 1 < n)
                        ++i;
                    else
                        crZuletzt = true; // the LF opens the next block
                } else if (!crEndetZeile && (i + 1 < n || !datei.atEnd())) {
                    continue; // a CR at the end of the file ends its last line
                }
            }
            const QByteArrayView teil(d + beginn, ende - beginn);
            if (rest.isEmpty()) {
                zeile(teil);
            } else {
                rest.append(teil);
                zeile(rest);
                rest.clear();
            }
            beginn = i + 1;
        }
        rest.append(d + beginn, n - beginn);
    }
    if (!rest.isEmpty())
        zeile(rest);
}

QStringList Lies_Zeilen(QFile &datei, const Umfang &umfang, bool crEndetZeile,
                        QString (*dekodieren)(QByteArrayView zeile))
{
    QStringList zeilen;
    zeilen.reserve(qsizetype(umfang.eintraege));
    Je_Zeile(datei, crEndetZeile, [&](QByteArrayView zeile) { zeilen << dekodieren(zeile); });
    return zeilen;
}

QString Als_Text(QByteArrayView zeile, const Umfang &umfang)
{
    return umfang.utf8 ? QString::fromUtf8(zeile) : QString::fromLatin1(zeile);
}

} // namespace qz::Lesegrenzen
