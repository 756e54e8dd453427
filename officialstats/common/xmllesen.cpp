/*
 * Runs the limit check and the parser over the bytes and turns a refusal into one error text that
 * ends in square brackets. The tree is emptied after a limit error or a DTD but not after a syntax
 * error, so callers must go by the return value.
 */
#include "officialstats/common/xmllesen.h"

#include "core/lesegrenzen.h"
#include "core/qzexception.h"
#include "core/xmlbaum.h"

namespace qz::officialstats {

bool Xml_Lesen(const QByteArray &inhalt, const QString &name, qz::XmlBaum &dokument, QString &fehler)
{
    fehler.clear();
    QString grund;
    int zeile = 0;
    bool gelesen = false;
    try {
        // an answer of another kind, an empty or a cut one is named as such
        qz::Lesegrenzen::Pruefe_Ganzes_XML(inhalt, name);
        gelesen = dokument.inhalt_lesen(inhalt, name, &grund, &zeile);
    } catch (const qz::Exception &e) {
        dokument = qz::XmlBaum();
        fehler = e.message() + QStringLiteral("[]");
        return false;
    }
    // Tested before the parse result, so a DTD gets this message even when the parse failed as
    // well.
    if (dokument.dtd()) {
        dokument = qz::XmlBaum();
        fehler = QStringLiteral("Das Dokument enthält eine DTD oder Entitäten, die nicht gelesen werden.[]");
        return false;
    }
    if (!gelesen) {
        // the offending line, found without splitting the whole document
        QByteArrayView quelle;
        qsizetype anfang = 0;
        // Lines count from 1, so a `zeile` of 0 leaves the brackets empty.
        for (int n = 1; anfang <= inhalt.size(); ++n) {
            qsizetype ende = inhalt.indexOf('\n', anfang);
            if (ende < 0)
                ende = inhalt.size();
            if (n == zeile) {
                quelle = QByteArrayView(inhalt).sliced(anfang, ende - anfang);
                break;
            }
            anfang = ende + 1;
        }
        fehler = grund + QLatin1Char('[') + QString::fromUtf8(quelle).trimmed() + QLatin1Char(']');
        return false;
    }
    return true;
}

} // namespace qz::officialstats
