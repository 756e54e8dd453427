/*
 * Builds the RTF-style text that lists search criteria with bold captions, and the fixed text
 * explaining the operators. One helper lays out both forms of the criteria list and takes the
 * treatment of each text as a function: RTF_Text for RTF output, unchanged text for the other. The
 * combined form puts the escaped list before the RTF explanation.
 */
#include "documents/selektionskriterien.h"

#include "documents/rtftext.h"

#include <functional>

namespace qz::documents {

namespace {

// The captions decide the number of entries: a missing criterion becomes an empty text through
// value(i), and surplus criteria are ignored. Captions {"Lage", "Jahr"} with criteria {"Nord"}
// give two entries, the second with its caption alone.
QString zusammensetzen(const QStringList &bezeichnungen, const QStringList &kriterien,
                       const std::function<QString(const QString &)> &text)
{
    QString s;
    for (qsizetype i = 0; i < bezeichnungen.size(); ++i) {
        if (i > 0)
            s += QStringLiteral("; ");
        // The blank inside "\b0 " only ends the control word and is not displayed, so the visible
        // gap needs the extra blank.
        s += QStringLiteral("\\b ") + text(bezeichnungen.at(i)) + QStringLiteral("\\b0 ") + QLatin1Char(' ')
             + text(kriterien.value(i));
    }
    return s;
}

} // namespace

QString Selektionskriterien::Ausgabe_der_Selektionskriterien(const QStringList &bezeichnungen,
                                                             const QStringList &kriterien)
{
    return zusammensetzen(bezeichnungen, kriterien, [](const QString &t) { return RTF_Text(t); });
}

QString Selektionskriterien::Ausgabe_der_Selektionskriterien_KeinRTF(const QStringList &bezeichnungen,
                                                                     const QStringList &kriterien)
{
    return zusammensetzen(bezeichnungen, kriterien, [](const QString &t) { return t; });
}

QString Selektionskriterien::Ausgabe_der_Logischen_Operatoren()
{
    // The literal yields two backslashes, which RTF displays as one.
    return QStringLiteral("\\b Logische Operatoren: \\b0 ODER (Tastatursymbol < | >), NICHT (Tastatursymbol < \\\\ "
                          ">), VON BIS (Tastatursymbol < : >)");
}

QString Selektionskriterien::Ausgabe_der_Logischen_Operatoren_KeinRTF()
{
    return QStringLiteral("\\b Logische Operatoren: \\b0 ODER (Tastatursymbol < | >), NICHT (Tastatursymbol < \\ >), "
                          "VON BIS (Tastatursymbol < : >)");
}

QString Selektionskriterien::Kriterien_und_Operatoren(const QStringList &bezeichnungen, const QStringList &kriterien)
{
    return Ausgabe_der_Selektionskriterien(bezeichnungen, kriterien) + QStringLiteral("\\par \\par ")
           + Ausgabe_der_Logischen_Operatoren();
}

} // namespace qz::documents
