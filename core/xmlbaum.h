#pragma once

// The elements of an XML file read as a stream into a compact tree: per
// element its name, attributes and text, nothing of comments, processing
// instructions or spacing between elements. Text and attribute values lie in
// one buffer each, the elements in one array; the whole costs about twice
// the file's text and a few dozen bytes per element, where a QDomDocument
// costs some hundred bytes per node. The element handle reads like
// QDomElement.

#include <QByteArray>
#include <QString>

#include <memory>

class QFile;
class QIODevice;

namespace qz {

namespace Lesegrenzen {
struct Umfang;
}

class XmlBaum;

class XmlElement
{
public:
    XmlElement() = default;

    bool isNull() const { return !m_d; }
    QString tagName() const;
    bool hasAttribute(const QString &name) const;
    QString attribute(const QString &name, const QString &vorgabe = QString()) const;
    // The first child element (of that name), the next sibling element (of
    // that name); a null element when there is none.
    XmlElement firstChildElement(const QString &name = QString()) const;
    XmlElement nextSiblingElement(const QString &name = QString()) const;
    bool hasChildElements() const;
    // Every text below the element in document order, CDATA sections
    // included, as QDomElement::text().
    QString text() const;
    // The element has a child node of any kind (text, CDATA, comment,
    // instruction, element).
    bool hasChildNodes() const;
    // The first child node when it is a plain text (not a CDATA section, a
    // comment, an instruction or an element): *vorhanden tells whether it is.
    QString firstChildText(bool *vorhanden = nullptr) const;

    struct Daten; // the tree the element lies in

private:
    friend class XmlBaum;
    XmlElement(std::shared_ptr<const Daten> d, qint32 index)
        : m_d(std::move(d))
        , m_index(index)
    { }
    std::shared_ptr<const Daten> m_d;
    qint32 m_index = -1;
};

class XmlBaum
{
public:
    // Reads the file (or buffer) from where it stands, sizing the tree by
    // what the check of its bytes found (Lesegrenzen::Pruefe_XML_Datei,
    // Pruefe_XML). False when it is no well-formed XML: fehler, zeile and spalte then say where. A
    // document type declaration is read over; dtd() tells whether there was
    // one or a reference to an entity it declares.
    bool lesen(QIODevice &quelle, const Lesegrenzen::Umfang &umfang, QString *fehler = nullptr, int *zeile = nullptr,
               int *spalte = nullptr);

    // Checks the opened file against the limits of outside files
    // (Lesegrenzen::Pruefe_XML_Datei, which raises qz::Exception naming it)
    // and reads it as above; zeilentext: the offending line, trimmed.
    bool datei_lesen(QFile &datei, QString *fehler = nullptr, QString *zeilentext = nullptr, int *zeile = nullptr);

    // Checks an answer or a file held in memory against the same limits
    // (Lesegrenzen::Pruefe_XML, which raises qz::Exception; name: how the
    // message names it, "Die Antwort ...") and reads it as above, without a
    // copy of its bytes.
    bool inhalt_lesen(const QByteArray &inhalt, const QString &name, QString *fehler = nullptr, int *zeile = nullptr,
                      int *spalte = nullptr);

    XmlElement documentElement() const;
    bool dtd() const { return m_dtd; }

private:
    std::shared_ptr<const XmlElement::Daten> m_d;
    bool m_dtd = false;
};

} // namespace qz
