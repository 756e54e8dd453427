/*
 * Reads an XML document in one pass into flat arrays and lets XmlElement walk it as a tree.
 * lesen() appends one Knoten per element in document order, linked by indices, while names, text
 * and attribute values go into shared pools that nodes cite by number or by position. An
 * XmlElement pairs this data with an index; one without data answers with empty results. The sizes
 * given to lesen() must be those of the document being read, so datei_lesen() and inhalt_lesen()
 * run the Lesegrenzen check before it.
 */
#include "core/xmlbaum.h"

#include "core/lesegrenzen.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QList>
#include <QXmlStreamReader>

#include <vector>

namespace qz {

struct XmlElement::Daten {
    // A document that passed the check holds less than 2^31 characters of
    // text and attribute values and at most kMaxAttributeJeElement
    // attributes per element: a node takes 32 bytes, an attribute 12, as
    // the check counts them (Lesegrenzen::kKnotenkosten).
    struct Knoten {
        // Links are positions in knoten, with -1 for none; unlike pointers they stay right when
        // the vector moves.
        qint32 name = -1;
        qint32 erstesKind = -1;
        qint32 naechstes = -1;
        qint32 attributAnfang = 0;
        qint32 ersterTextLaenge = -1; // the first child node is a plain text of this length
        // Text is appended in document order, so a node's range covers its descendants too. For an
        // element a holding x, then a child b with yz, then w, the pool is "xyzw", a has 0 to 4
        // and b has 1 to 3.
        qint32 textAnfang = 0; // the text below the element: text[textAnfang, textEnde)
        qint32 textEnde = 0;
        qint16 attributAnzahl = 0;
        bool kindknoten = false;
        bool kindelemente = false;
    };
    static_assert(sizeof(Knoten) <= Lesegrenzen::kKnotenkosten);
    // attributAnzahl is a qint16, and 32767 is the largest count it holds.
    static_assert(Lesegrenzen::kMaxAttributeJeElement <= 32767);
    struct Attribut {
        qint32 name = -1;
        qint32 laenge = 0;
        qint32 anfang = 0;
    };
    static_assert(sizeof(Attribut) <= Lesegrenzen::kAttributkosten);

    std::vector<Knoten> knoten;
    std::vector<Attribut> attribute;
    QString text;
    QString attributwerte;
    QList<QString> namen;
    QHash<QString, qint32> nummern;

    // -1 for a name no element or attribute has
    qint32 nummer(const QString &name) const { return nummern.value(name, -1); }

    qint32 aufnehmen(QStringView name)
    {
        const QString n = name.toString();
        const auto it = nummern.constFind(n);
        if (it != nummern.cend())
            return *it;
        const qint32 neu = qint32(namen.size());
        // The number is the name's position in namen, so list and hash must grow together;
        // elements and attributes draw from the same numbering.
        namen.append(n);
        nummern.insert(n, neu);
        return neu;
    }

    // The element itself or the first of its following siblings with that
    // name (any name for -2).
    qint32 ab(qint32 i, qint32 name) const
    {
        // A name number of -1 equals that of no stored node, so an unknown name runs to the end of
        // the siblings and gives -1.
        for (; i >= 0; i = knoten[size_t(i)].naechstes)
            if (name == -2 || knoten[size_t(i)].name == name)
                return i;
        return -1;
    }
};

namespace {

qint32 gesuchterName(const XmlElement::Daten &d, const QString &name)
{
    return name.isEmpty() ? -2 : d.nummer(name);
}

} // namespace

QString XmlElement::tagName() const
{
    return m_d ? m_d->namen.at(m_d->knoten[size_t(m_index)].name) : QString();
}

bool XmlElement::hasAttribute(const QString &name) const
{
    if (!m_d)
        return false;
    const Daten::Knoten &k = m_d->knoten[size_t(m_index)];
    const qint32 n = m_d->nummer(name);
    for (qint32 i = 0; i < k.attributAnzahl && n >= 0; ++i)
        if (m_d->attribute[size_t(k.attributAnfang + i)].name == n)
            return true;
    return false;
}

// An attribute present with an empty value gives the empty text, not vorgabe, which stands in only
// for a missing one.
QString XmlElement::attribute(const QString &name, const QString &vorgabe) const
{
    if (!m_d)
        return vorgabe;
    const Daten::Knoten &k = m_d->knoten[size_t(m_index)];
    const qint32 n = m_d->nummer(name);
    for (qint32 i = 0; i < k.attributAnzahl && n >= 0; ++i) {
        const Daten::Attribut &a = m_d->attribute[size_t(k.attributAnfang + i)];
        if (a.name == n)
            return m_d->attributwerte.mid(a.anfang, a.laenge);
    }
    return vorgabe;
}

XmlElement XmlElement::firstChildElement(const QString &name) const
{
    if (!m_d)
        return {};
    const qint32 gefunden = m_d->ab(m_d->knoten[size_t(m_index)].erstesKind, gesuchterName(*m_d, name));
    return gefunden < 0 ? XmlElement() : XmlElement(m_d, gefunden);
}

XmlElement XmlElement::nextSiblingElement(const QString &name) const
{
    if (!m_d)
        return {};
    const qint32 gefunden = m_d->ab(m_d->knoten[size_t(m_index)].naechstes, gesuchterName(*m_d, name));
    return gefunden < 0 ? XmlElement() : XmlElement(m_d, gefunden);
}

bool XmlElement::hasChildElements() const
{
    return m_d && m_d->knoten[size_t(m_index)].kindelemente;
}

QString XmlElement::text() const
{
    if (!m_d)
        return {};
    const Daten::Knoten &k = m_d->knoten[size_t(m_index)];
    return m_d->text.mid(k.textAnfang, k.textEnde - k.textAnfang);
}

// Comments and processing instructions count as well, so this can be true while hasChildElements()
// is false and text() is empty.
bool XmlElement::hasChildNodes() const
{
    return m_d && m_d->knoten[size_t(m_index)].kindknoten;
}

// A first plain text starts exactly where the element's range starts, so its length is all that
// was stored. Behind a comment, a CDATA section or a child element no first text is reported.
QString XmlElement::firstChildText(bool *vorhanden) const
{
    const qint32 laenge = m_d ? m_d->knoten[size_t(m_index)].ersterTextLaenge : -1;
    if (vorhanden)
        *vorhanden = laenge >= 0;
    return laenge < 0 ? QString() : m_d->text.mid(m_d->knoten[size_t(m_index)].textAnfang, laenge);
}

bool XmlBaum::lesen(QIODevice &quelle, const Lesegrenzen::Umfang &umfang, QString *fehler, int *zeile, int *spalte)
{
    // The old tree goes first and the new one is built in d, so a failed read leaves no tree
    // rather than a partial one.
    m_d.reset();
    m_dtd = false;
    auto d = std::make_shared<XmlElement::Daten>();
    // sized by the check once, so that no array is copied while it grows;
    // what is reserved and not written takes no memory
    d->knoten.reserve(size_t(umfang.eintraege));
    d->attribute.reserve(size_t(umfang.attribute));
    d->text.reserve(qsizetype(umfang.textbytes));
    d->attributwerte.reserve(qsizetype(umfang.attributbytes));

    // One entry per element still open; letztesKind lets the next child be linked without walking
    // the siblings.
    struct Offen {
        qint32 index;
        qint32 letztesKind = -1;
    };
    std::vector<Offen> offen;
    // a child node of the innermost open element: the first one decides
    // whether the element begins with a plain text
    const auto kindknoten = [&](bool text, qint64 laenge) -> XmlElement::Daten::Knoten * {
        if (offen.empty())
            return nullptr;
        XmlElement::Daten::Knoten &k = d->knoten[size_t(offen.back().index)];
        // Must come before the flag is set below, since the unset flag is what marks the first
        // child.
        if (!k.kindknoten && text)
            k.ersterTextLaenge = qint32(laenge);
        k.kindknoten = true;
        return &k;
    };

    QXmlStreamReader r(&quelle);
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::DTD: m_dtd = true; break;
        case QXmlStreamReader::StartElement: {
            const qint32 index = qint32(d->knoten.size());
            // eltern points into knoten and is used up before the push_back below; offen.back() is
            // still the parent here.
            if (XmlElement::Daten::Knoten *eltern = kindknoten(false, 0)) {
                eltern->kindelemente = true;
                if (offen.back().letztesKind < 0)
                    eltern->erstesKind = index;
                else
                    d->knoten[size_t(offen.back().letztesKind)].naechstes = index;
                offen.back().letztesKind = index;
            } else if (!d->knoten.empty()) {
                break; // a second root: the reader reports the error
            }
            XmlElement::Daten::Knoten k;
            k.name = d->aufnehmen(r.qualifiedName());
            k.attributAnfang = qint32(d->attribute.size());
            const QXmlStreamAttributes attribute = r.attributes();
            for (const QXmlStreamAttribute &a : attribute) {
                XmlElement::Daten::Attribut neu;
                neu.name = d->aufnehmen(a.qualifiedName());
                neu.anfang = qint32(d->attributwerte.size());
                neu.laenge = qint32(a.value().size());
                d->attributwerte.append(a.value());
                d->attribute.push_back(neu);
            }
            k.attributAnzahl = qint16(attribute.size());
            k.textAnfang = qint32(d->text.size());
            d->knoten.push_back(k);
            offen.push_back({index});
            break;
        }
        case QXmlStreamReader::EndElement:
            if (!offen.empty()) {
                d->knoten[size_t(offen.back().index)].textEnde = qint32(d->text.size());
                offen.pop_back();
            }
            break;
        case QXmlStreamReader::Characters:
            // spacing between elements is no node, as in QDomDocument
            if (r.isWhitespace() && !r.isCDATA())
                break;
            // Text outside the root has no parent and is dropped. CDATA adds to the text but does
            // not count as a plain first one.
            if (kindknoten(!r.isCDATA(), r.text().size()))
                d->text.append(r.text());
            break;
        case QXmlStreamReader::EntityReference:
            m_dtd = true;
            if (kindknoten(false, 0))
                d->text.append(r.text());
            break;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction: kindknoten(false, 0); break;
        default: break;
        }
    }
    if (r.hasError() || d->knoten.empty()) {
        if (fehler)
            *fehler = r.hasError() ? r.errorString() : QStringLiteral("Das Dokument enthält kein Element.");
        if (zeile)
            *zeile = int(r.lineNumber());
        if (spalte)
            *spalte = int(r.columnNumber());
        return false;
    }
    m_d = std::move(d);
    return true;
}

bool XmlBaum::datei_lesen(QFile &datei, QString *fehler, QString *zeilentext, int *zeile)
{
    int nummer = 0;
    if (lesen(datei, Lesegrenzen::Pruefe_XML_Datei(datei), fehler, &nummer)) {
        if (zeile)
            *zeile = 0;
        return true;
    }
    if (zeile)
        *zeile = nummer;
    // The reader reports only a line number, so the file is read again from its start; if seek
    // fails the text stays empty.
    if (zeilentext) {
        zeilentext->clear();
        int n = 0;
        if (datei.seek(0))
            Lesegrenzen::Je_Zeile(datei, false, [&](QByteArrayView z) {
                // n is 1 for the first line, as the reader's line numbers are.
                if (++n == nummer)
                    *zeilentext = QString::fromUtf8(z).trimmed();
            });
    }
    return false;
}

bool XmlBaum::inhalt_lesen(const QByteArray &inhalt, const QString &name, QString *fehler, int *zeile, int *spalte)
{
    const Lesegrenzen::Umfang umfang = Lesegrenzen::Pruefe_XML(inhalt, name);
    QBuffer quelle;
    quelle.setData(inhalt);
    if (!quelle.open(QIODevice::ReadOnly)) {
        // lesen() is not reached on this path, so the old tree is dropped here.
        m_d.reset();
        if (fehler)
            *fehler = quelle.errorString();
        return false;
    }
    return lesen(quelle, umfang, fehler, zeile, spalte);
}

XmlElement XmlBaum::documentElement() const
{
    // lesen() accepts no document without an element, so index 0, the root, exists whenever m_d is
    // set.
    return m_d ? XmlElement(m_d, 0) : XmlElement();
}

} // namespace qz
