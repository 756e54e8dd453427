/*
 * Walks a text to its first character without a WIN1252 byte and turns that into an exception
 * carrying the character and a message for the clerk. Pruefe does this for one field and is the
 * hook Einschalten hands to DataSet.
 */
#include "core/zeichensatzpruefung.h"

#include "core/qz_allgemein.h"
#include "platform/data/dataset.h"
#include "platform/data/field.h"

namespace qz::Zeichensatzpruefung {

QString Fremdes_Zeichen(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (win1252Byte(text[i]) >= 0)
            continue;
        // A surrogate pair is taken whole, so that the message shows the character and not half of
        // it; a lone surrogate comes back alone.
        const bool paar = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        return text.mid(i, paar ? 2 : 1);
    }
    return QString();
}

QString Meldung(const QString &feldname, const QString &zeichen)
{
    // "ő" gives 151, padded to 0151; U+1F600 keeps its five digits.
    const QString code = QString::number(zeichen.toUcs4().value(0), 16).toUpper().rightJustified(4, QLatin1Char('0'));
    return QStringLiteral("Das Feld \"%1\" kann das Zeichen \"%2\" (U+%3) nicht speichern: die Datenbank hält nur "
                          "Zeichen des Zeichensatzes WIN1252. Bitte ersetzen Sie es.")
        .arg(feldname, zeichen, code);
}

Fehler::Fehler(const QString &feldname, const QString &zeichen)
    : Feldfehler(Meldung(feldname, zeichen))
    , m_zeichen(zeichen)
{ }

QString Fehler::Meldung_Fuer(const QString &Feldname) const
{
    return Meldung(Feldname, m_zeichen);
}

void Pruefe(const data::Field &feld, const QString &text)
{
    const QString zeichen = Fremdes_Zeichen(text);
    if (!zeichen.isEmpty())
        throw Fehler(feld.displayLabel(), zeichen);
}

void Einschalten()
{
    data::DataSet::setTextCheck(&Pruefe);
}

} // namespace qz::Zeichensatzpruefung
