/*
 * Keeps an ordered list of key and value pairs and fills it from a text file, an XML file or a
 * database table. A lookup trims the key it is given, because stored keys were trimmed when their
 * element was made. The loaders report failure by returning false. The text loader replaces the
 * list only after reading the whole file, while the XML and database loaders empty it first, so
 * after their failure the old pairs are gone.
 */
#include "officialstats/common/tschluesselliste.h"

#include "core/lesegrenzen.h"
#include "core/qz_allgemein.h"
#include "core/xmlbaum.h"
#include "officialstats/common/bezeichner.h"
#include "platform/firebird/database.h"
#include "platform/firebird/error.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <QDir>
#include <QFile>

namespace {

// The text of the first child element of that name, when its first child
// node is a plain text node (no CDATA, no comment before it).
QString Textinhalt(const qz::XmlElement &paar, const QString &name)
{
    return paar.firstChildElement(name).firstChildText();
}

} // namespace

int TSchluesselliste::Element_Hinzufuegen(std::unique_ptr<TSchluesselelement> element)
{
    // The content is moved into the list and the emptied element is freed on return. The pointer
    // must not be null.
    m_elemente.push_back(std::move(*element));
    return Anzahl() - 1;
}

void TSchluesselliste::Hinzufuegen(const QString &schluessel, const QString &wert)
{
    m_elemente.emplace_back(schluessel, wert);
}

void TSchluesselliste::Leeren()
{
    m_elemente.clear();
}

void TSchluesselliste::Loeschen(int index)
{
    // An index outside the list is ignored. Removing an element moves the later ones down by one,
    // so indexes kept by a caller no longer fit.
    if (index >= 0 && index < Anzahl())
        m_elemente.erase(m_elemente.begin() + index);
}

int TSchluesselliste::IndexVonSchluessel(const QString &schluessel) const
{
    // Searches from the front and distinguishes upper and lower case. Of several equal keys the
    // first one wins.
    const QString gesucht = TSchluesselelement::Trimmen(schluessel);
    for (int i = 0; i < Anzahl(); ++i)
        if (m_elemente[static_cast<size_t>(i)].Schluessel == gesucht)
            return i;
    return -1;
}

void TSchluesselliste::Wert_Suchen(const QString &schluessel, bool &gefunden, QString &wert) const
{
    const int i = IndexVonSchluessel(schluessel);
    // gefunden is the only way to tell a missing key from a key whose value is empty, as wert is
    // empty in both cases.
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
    qz::Lesegrenzen::Umfang umfang;
    try {
        // a list kept by hand may end without a line break
        umfang = qz::Lesegrenzen::Pruefe_Ganze_Textdatei(f, qz::Lesegrenzen::Schluss::Beliebig);
    } catch (const std::exception &e) {
        fehler = QString::fromUtf8(e.what());
        return false;
    }
    // one line at a time is decoded, so reading needs no more than what the
    // list keeps; the list changes only when the whole file is read
    std::vector<TSchluesselelement> neu;
    neu.reserve(size_t(umfang.eintraege));
    qz::Lesegrenzen::Je_Zeile(f, true, [&](QByteArrayView roh) {
        const QString zeile = qz::vonWin1252(roh);
        // The comment marker is tested before trimming, so it counts only at the very start of a
        // line. An empty marker switches the test off; without that check every line would match
        // it.
        if (zeile.isEmpty() || (!kommentar.isEmpty() && zeile.startsWith(kommentar)))
            return;
        const QString getrimmt = TSchluesselelement::Trimmen(zeile);
        // Only the first separator divides the line: with "=" the line "A=B=C" gives the key "A"
        // and the value "B=C". A line without a separator becomes a value with an empty key.
        const qsizetype pos = getrimmt.indexOf(trenner);
        if (pos < 0)
            neu.emplace_back(QString(), getrimmt);
        else
            neu.emplace_back(getrimmt.left(pos), getrimmt.mid(pos + 1));
    });
    m_elemente.swap(neu);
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
    qz::XmlBaum dokument;
    try {
        QString grund;
        QString zeile;
        if (!dokument.datei_lesen(f, &grund, &zeile)) {
            fehler = grund + QLatin1Char('[') + zeile + QLatin1Char(']');
            return false;
        }
    } catch (const std::exception &e) {
        fehler = QString::fromUtf8(e.what()) + QStringLiteral("[]");
        return false;
    }
    // A document with a DTD is refused before any element is read.
    if (dokument.dtd()) {
        fehler = QStringLiteral("Das Dokument enthält eine DTD oder Entitäten, die nicht gelesen werden.[]");
        return false;
    }
    // the path starts at the root element
    const QStringList pfad = basisknoten.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // For the path "a/b/c" the root must be named a; then the first child b and its first child c
    // are followed. Other children of the same name are not tried, and an empty path finds
    // nothing.
    qz::XmlElement basis = dokument.documentElement();
    if (pfad.isEmpty() || basis.tagName() != pfad.first())
        basis = qz::XmlElement();
    for (qsizetype i = 1; i < pfad.size() && !basis.isNull(); ++i)
        basis = basis.firstChildElement(pfad.at(i));
    if (basis.isNull()) {
        fehler = QStringLiteral("Basisknoten \"") + basisknoten + QStringLiteral("\" konnte nicht gefunden werden.");
        return false;
    }
    // The pairs are counted first so that the list reserves its memory once.
    size_t anzahl = 0;
    for (qz::XmlElement paar = basis.firstChildElement(element); !paar.isNull();
         paar = paar.nextSiblingElement(element))
        ++anzahl;
    m_elemente.reserve(anzahl);
    for (qz::XmlElement paar = basis.firstChildElement(element); !paar.isNull();
         paar = paar.nextSiblingElement(element))
        Hinzufuegen(Textinhalt(paar, schluesselname), Textinhalt(paar, wertname));
    return true;
}

bool TSchluesselliste::Laden_aus_Datenbank(qz::fb::Database &datenbank, const QString &tabelle,
                                           const QString &schluesselspalte, const QString &wertspalte, QString &fehler)
{
    fehler.clear();
    Leeren();
    // In this case fehler stays empty, so callers must look at the return value.
    if (!datenbank.isConnected())
        return false;
    // SQL cannot bind table or column names as parameters, so they are checked here before they
    // become part of the statement text.
    if (!qz::officialstats::Ist_Bezeichner(tabelle) || !qz::officialstats::Ist_Bezeichner(schluesselspalte)
        || !qz::officialstats::Ist_Bezeichner(wertspalte)) {
        fehler = QStringLiteral("Ungültiger Tabellen- oder Spaltenname: ") + tabelle + QLatin1Char('.')
                 + schluesselspalte + QLatin1Char(',') + wertspalte;
        return false;
    }
    qz::fb::Transaction t(&datenbank);
    // The method only reads, so every path ends the transaction with a rollback.
    t.setDefaultAction(qz::fb::TransactionAction::Rollback);
    try {
        t.start();
        qz::fb::Statement s(&datenbank, &t);
        s.setSql(QStringLiteral("SELECT ") + schluesselspalte + QLatin1Char(',') + wertspalte
                 + QStringLiteral("\nFROM ") + tabelle);
        s.execute();
        // Pairs go straight into the list, so an error part way leaves those already read in it;
        // the return value tells whether the list is complete.
        while (!s.eof()) {
            const QString wert = s.asString(1);
            const QString schluessel = s.asString(0);
            Hinzufuegen(schluessel, wert);
            s.next();
        }
        s.close();
    } catch (const std::exception &e) {
        fehler = QString::fromUtf8(e.what());
        // The error may have come from start() itself, so there may be no active transaction to
        // roll back.
        if (t.isActive())
            t.rollback();
        return false;
    }
    if (t.isActive())
        t.rollback();
    return true;
}
