/*
 * Converts plausibility rules and message kinds to and from the XML exchange format, and merges
 * the joins a field needs into a rule's statement. Writing follows the two fixed field lists,
 * while reading takes the children as they come, so the lists decide only what is written. For the
 * merge, Feld_Join_Zeilen picks the join lines out of a field's statement, and Joins_Einfuegen
 * adds those that Vorhandene_Joins does not find in the rule.
 */
#include "dbwart/plausi_austausch.h"

#include "core/xmlbaum.h"

#include <QDomDocument>

namespace qz::dbwart {

const QStringList &Qzx_Pruefungsfelder()
{
    static const QStringList felder {QStringLiteral("aktiv"), QStringLiteral("bez"), QStringLiteral("beschreibung"),
                                     QStringLiteral("meldungsart"), QStringLiteral("sqlstatement")};
    return felder;
}

const QStringList &Qzx_Meldungsfelder()
{
    static const QStringList felder {QStringLiteral("id"),         QStringLiteral("bez"),
                                     QStringLiteral("prioritaet"), QStringLiteral("sichtbar"),
                                     QStringLiteral("standard"),   QStringLiteral("zeile")};
    return felder;
}

// Each entry gets one child per listed field, left empty when it holds no text for it. Names
// outside the list are not written, and the comparison heeds case, so entries must use lower-case
// names.
QByteArray Qzx_Schreiben(const Qzx_Inhalt &inhalt)
{
    QDomDocument doc;
    doc.appendChild(doc.createProcessingInstruction(
        QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"")));
    QDomElement wurzel = doc.createElement(kQzxWurzel);
    wurzel.setAttribute(QStringLiteral("version"), QStringLiteral("11.0"));
    doc.appendChild(wurzel);
    const auto schreibe = [&](const QList<Qzx_Eintrag> &eintraege, const QString &name, const QStringList &felder) {
        for (const Qzx_Eintrag &e : eintraege) {
            QDomElement el = doc.createElement(name);
            for (const QString &feld : felder) {
                QDomElement kind = doc.createElement(feld);
                // The search does not stop at the first match: a name held twice, with "1" and
                // "0", ends up as the single text "10".
                for (const auto &[n, wert] : e)
                    if (n == feld && !wert.isEmpty())
                        kind.appendChild(doc.createTextNode(wert));
                el.appendChild(kind);
            }
            wurzel.appendChild(el);
        }
    };
    schreibe(inhalt.pruefungen, QStringLiteral("pruefung"), Qzx_Pruefungsfelder());
    schreibe(inhalt.meldungen, QStringLiteral("meldung"), Qzx_Meldungsfelder());
    return doc.toByteArray(2);
}

std::optional<Qzx_Inhalt> Qzx_Lesen(const QByteArray &daten)
{
    // read piece by piece into a compact tree: the bytes are all that is
    // held of the file
    qz::XmlBaum doc;
    if (!doc.inhalt_lesen(daten, QStringLiteral("Die Datei")))
        return std::nullopt;
    // A document with the right root but no entries is still a valid result, with both lists
    // empty; only a failed read or another root gives nothing.
    const qz::XmlElement wurzel = doc.documentElement();
    if (wurzel.tagName() != kQzxWurzel)
        return std::nullopt;
    Qzx_Inhalt inhalt;
    for (qz::XmlElement el = wurzel.firstChildElement(); !el.isNull(); el = el.nextSiblingElement()) {
        QList<Qzx_Eintrag> *ziel = el.tagName() == QLatin1String("pruefung")  ? &inhalt.pruefungen
                                   : el.tagName() == QLatin1String("meldung") ? &inhalt.meldungen
                                                                              : nullptr;
        if (!ziel)
            continue;
        Qzx_Eintrag e;
        // Child names are lowered to match the field lists, whereas the entry names above must
        // already be in lower case. Unknown children are kept, too.
        for (qz::XmlElement k = el.firstChildElement(); !k.isNull(); k = k.nextSiblingElement())
            e << qMakePair(k.tagName().toLower(), k.text());
        *ziel << e;
    }
    return inhalt;
}

QStringList Feld_Join_Zeilen(const QStringList &feldSql)
{
    static const QString kGaa = QStringLiteral("N_GUTACHTERAUSSCHUSSKENNUNG");
    static const QString kGaaJoin = QStringLiteral(
        "LEFT JOIN VERTRAGSDATEN ON VERTRAGSDATEN.GUTACHTERAUSSCHUSSKENNUNG=N_GUTACHTERAUSSCHUSSKENNUNG.ID");
    static const QString kSession =
        QStringLiteral("  inner join STATISTIK_TEMP on STATISTIK_TEMP.id_vertragsdaten=vertragsdaten.id");
    QStringList zeilen;
    bool sammeln = false;
    for (const QString &z : feldSql) {
        // FROM must be the whole line, without blanks around it; when there is no such line, the
        // result is empty.
        if (z.compare(QLatin1String("FROM"), Qt::CaseInsensitive) == 0) {
            sammeln = true;
            continue;
        }
        // The session line ends the collecting before the test below, so it is dropped itself. Its
        // two leading blanks belong to the comparison.
        if (z.compare(kSession, Qt::CaseInsensitive) == 0)
            sammeln = false;
        // the contract table heads our catalogue's FROM clause: no join
        if (!sammeln || z.compare(kGaa, Qt::CaseInsensitive) == 0 || z.compare(kGaaJoin, Qt::CaseInsensitive) == 0
            || z.trimmed().compare(QLatin1String("VERTRAGSDATEN"), Qt::CaseInsensitive) == 0)
            continue;
        zeilen << z;
    }
    return zeilen;
}

// Works on an upper-case copy, so the results serve for comparing and not for putting back into a
// statement. Without a FROM there are no joins to report.
QStringList Vorhandene_Joins(const QStringList &statement)
{
    const QString text = statement.join(QLatin1Char('\n')).toUpper();
    const int from = text.indexOf(QLatin1String("FROM"));
    if (from < 0)
        return {};
    const int where = text.indexOf(QLatin1String("WHERE"), from);
    // The 4 is the length of "FROM". In "SELECT * FROM A LEFT JOIN B ON X WHERE Y", FROM is at 9
    // and WHERE at 33, so 20 characters from 13 on are taken, and the one join found is "LEFT JOIN
    // B ON X".
    QString klausel = text.mid(from + 4, where < 0 ? -1 : where - from - 4);
    QStringList joins;
    // each join from one LEFT (OUTER) JOIN to the next; the text before the
    // first is the first table
    int pos = -1;
    // Gives the nearer of the two spellings, or -1 when neither follows. The -1 must be handled
    // first, as qMin would prefer it to a real position.
    const auto naechster = [&klausel](int ab) {
        const int a = klausel.indexOf(QLatin1String("LEFT JOIN "), ab);
        const int b = klausel.indexOf(QLatin1String("LEFT OUTER JOIN "), ab);
        if (a < 0)
            return b;
        if (b < 0)
            return a;
        return qMin(a, b);
    };
    for (pos = naechster(0); pos >= 0;) {
        // Searching from pos + 1 keeps the current join from being found again.
        const int ende = naechster(pos + 1);
        joins << klausel.mid(pos, ende < 0 ? -1 : ende - pos).simplified();
        pos = ende;
    }
    return joins;
}

QStringList Joins_Einfuegen(const QStringList &statement, const QStringList &joinZeilen)
{
    const QStringList vorhanden = Vorhandene_Joins(statement);
    QStringList neu;
    // Put into the same form as the existing joins, single blanks and upper case, so that line
    // breaks and case make no difference.
    for (const QString &z : joinZeilen)
        if (!vorhanden.contains(z.simplified().toUpper()))
            neu << z;
    if (neu.isEmpty())
        return statement;
    QStringList ergebnis = statement;
    for (int i = 0; i < ergebnis.size(); ++i) {
        const int w = ergebnis[i].indexOf(QLatin1String("WHERE"), 0, Qt::CaseInsensitive);
        if (w < 0)
            continue;
        // The line is split so that the joins stand between table and condition: "from A where X"
        // becomes "from A ", the new joins, "where X". A line that begins with WHERE leaves no
        // empty line behind.
        const QString vorher = ergebnis[i].left(w);
        const QString nachher = ergebnis[i].mid(w);
        ergebnis.removeAt(i);
        QStringList einsatz;
        if (!vorher.trimmed().isEmpty())
            einsatz << vorher;
        einsatz << neu << nachher;
        for (int k = 0; k < einsatz.size(); ++k)
            ergebnis.insert(i + k, einsatz[k]);
        return ergebnis;
    }
    return ergebnis + neu;
}

} // namespace qz::dbwart
