#include "officialstats/common/tschluesselliste.h"

#include "core/lesegrenzen.h"
#include "core/qz_allgemein.h"
#include "officialstats/common/bezeichner.h"
#include "officialstats/common/xmllesen.h"
#include "platform/firebird/database.h"
#include "platform/firebird/error.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <QDomDocument>
#include <QFile>

namespace {

QString Aus_Codepage1252(const char *bytes, qsizetype n)
{
    QString text(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i)
        text[i] = qz::win1252Char(static_cast<unsigned char>(bytes[i]));
    return text;
}

// Calls zeile for every line of the bytes (CR LF, LF or CR end a line; the
// break after the last line opens no line of its own). One line at a time
// is decoded, so reading needs no more than the bytes and what the list keeps.
template <typename F>
void Je_Zeile(const QByteArray &roh, F zeile)
{
    const char *d = roh.constData();
    const qsizetype n = roh.size();
    qsizetype beginn = 0;
    while (beginn < n) {
        qsizetype ende = beginn;
        while (ende < n && d[ende] != '\n' && d[ende] != '\r')
            ++ende;
        zeile(Aus_Codepage1252(d + beginn, ende - beginn));
        if (ende + 1 < n && d[ende] == '\r' && d[ende + 1] == '\n')
            ++ende;
        beginn = ende + 1;
    }
}

// The text of the first child element of that name, when its first child
// node is a plain text node (no CDATA, no comment before it).
QString Textinhalt(const QDomElement &paar, const QString &name)
{
    const QDomElement e = paar.firstChildElement(name);
    if (e.isNull() || !e.hasChildNodes())
        return {};
    const QDomNode erster = e.firstChild();
    return erster.nodeType() == QDomNode::TextNode ? erster.nodeValue() : QString();
}

} // namespace

int TSchluesselliste::Element_Hinzufuegen(std::unique_ptr<TSchluesselelement> element)
{
    m_elemente.push_back(std::move(element));
    return Anzahl() - 1;
}

void TSchluesselliste::Hinzufuegen(const QString &schluessel, const QString &wert)
{
    Element_Hinzufuegen(std::make_unique<TSchluesselelement>(schluessel, wert));
}

void TSchluesselliste::Leeren()
{
    m_elemente.clear();
}

void TSchluesselliste::Loeschen(int index)
{
    if (index >= 0 && index < Anzahl())
        m_elemente.erase(m_elemente.begin() + index);
}

int TSchluesselliste::IndexVonSchluessel(const QString &schluessel) const
{
    const QString gesucht = TSchluesselelement::Trimmen(schluessel);
    for (int i = 0; i < Anzahl(); ++i)
        if (m_elemente[static_cast<size_t>(i)]->Schluessel == gesucht)
            return i;
    return -1;
}

void TSchluesselliste::Wert_Suchen(const QString &schluessel, bool &gefunden, QString &wert) const
{
    const int i = IndexVonSchluessel(schluessel);
    gefunden = i >= 0;
    wert = gefunden ? GetElement(i).Wert : QString();
}

bool TSchluesselliste::Laden_aus_Textdatei(const QString &datei, QChar trenner, const QString &kommentar,
                                           QString &fehler)
{
    fehler.clear();
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly)) {
        fehler = QStringLiteral("Datei kann nicht geladen werden (") + f.errorString() + QStringLiteral(").");
        return false;
    }
    QByteArray roh;
    try {
        roh = qz::Lesegrenzen::Lies_Text(f);
    } catch (const std::exception &e) {
        fehler = QString::fromUtf8(e.what());
        return false;
    }
    Leeren();
    Je_Zeile(roh, [&](const QString &zeile) {
        if (zeile.isEmpty() || (!kommentar.isEmpty() && zeile.startsWith(kommentar)))
            return;
        const QString getrimmt = TSchluesselelement::Trimmen(zeile);
        const qsizetype pos = getrimmt.indexOf(trenner);
        if (pos < 0)
            Hinzufuegen(QString(), getrimmt);
        else
            Hinzufuegen(getrimmt.left(pos), getrimmt.mid(pos + 1));
    });
    return true;
}

bool TSchluesselliste::Laden_aus_XML(const QString &datei, const QString &basisknoten, const QString &element,
                                     const QString &schluesselname, const QString &wertname, QString &fehler)
{
    fehler.clear();
    Leeren();
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly)) {
        fehler = f.errorString() + QStringLiteral("[]");
        return false;
    }
    QDomDocument dokument;
    QByteArray roh;
    try {
        roh = qz::Lesegrenzen::Lies_XML(f);
    } catch (const std::exception &e) {
        fehler = QString::fromUtf8(e.what()) + QStringLiteral("[]");
        return false;
    }
    if (!qz::officialstats::Xml_Lesen(roh, dokument, fehler))
        return false;
    if (!dokument.hasChildNodes()) {
        fehler = QStringLiteral("XML-Datei enthält keine Elemente");
        return false;
    }
    QDomNode basis = dokument;
    for (const QString &name : basisknoten.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        basis = basis.firstChildElement(name);
        if (basis.isNull())
            break;
    }
    if (basis.isNull() || basis == dokument) {
        fehler = QStringLiteral("Basisknoten \"") + basisknoten + QStringLiteral("\" konnte nicht gefunden werden.");
        return false;
    }
    for (QDomNode kind = basis.firstChild(); !kind.isNull(); kind = kind.nextSibling()) {
        if (!kind.isElement() || kind.nodeName() != element)
            continue;
        const QDomElement paar = kind.toElement();
        Hinzufuegen(Textinhalt(paar, schluesselname), Textinhalt(paar, wertname));
    }
    return true;
}

bool TSchluesselliste::Laden_aus_Datenbank(qz::fb::Database &datenbank, const QString &tabelle,
                                           const QString &schluesselspalte, const QString &wertspalte, QString &fehler)
{
    fehler.clear();
    Leeren();
    if (!datenbank.isConnected())
        return false;
    if (!qz::officialstats::Ist_Bezeichner(tabelle) || !qz::officialstats::Ist_Bezeichner(schluesselspalte)
        || !qz::officialstats::Ist_Bezeichner(wertspalte)) {
        fehler = QStringLiteral("Ungültiger Tabellen- oder Spaltenname: ") + tabelle + QLatin1Char('.')
                 + schluesselspalte + QLatin1Char(',') + wertspalte;
        return false;
    }
    qz::fb::Transaction t(&datenbank);
    t.setDefaultAction(qz::fb::TransactionAction::Rollback);
    try {
        t.start();
        qz::fb::Statement s(&datenbank, &t);
        s.setSql(QStringLiteral("SELECT ") + schluesselspalte + QLatin1Char(',') + wertspalte
                 + QStringLiteral("\nFROM ") + tabelle);
        s.execute();
        while (!s.eof()) {
            const QString wert = s.asString(1);
            const QString schluessel = s.asString(0);
            Hinzufuegen(schluessel, wert);
            s.next();
        }
        s.close();
    } catch (const std::exception &e) {
        fehler = QString::fromUtf8(e.what());
        if (t.isActive())
            t.rollback();
        return false;
    }
    if (t.isActive())
        t.rollback();
    return true;
}
