/*
 * Finds out why a value does not fit its database column and words the reason in German. Grund
 * picks the test by the field's type and hands the value to Textgrund or Zahlgrund; Meldung joins
 * the reason to the field's caption. An empty string means no objection throughout, so callers
 * test for that. Textspalte_Laenge supplies the length from the catalogue where no dataset field
 * is at hand.
 */
#include "core/eingabegrenzen.h"

#include "core/zeichensatzpruefung.h"
#include "platform/data/field.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/firebird/transactionoptions.h"
#include "platform/text/numberformat.h"

#include <algorithm>
#include <cmath>

namespace qz::Eingabegrenzen {

// Only the first reason found is reported: foreign character, then control character, then length.
QString Textgrund(const QString &text, int laenge)
{
    const QString zeichen = Zeichensatzpruefung::Fremdes_Zeichen(text);
    if (!zeichen.isEmpty()) {
        // Taken through UCS-4 because a character outside the basic plane fills two QChars. The
        // padding only lengthens: U+416 shows as 0416, U+1F600 keeps its five digits.
        const QString code =
            QString::number(zeichen.toUcs4().value(0), 16).toUpper().rightJustified(4, QLatin1Char('0'));
        return QStringLiteral("das Zeichen \"%1\" (U+%2) gehört nicht zum Zeichensatz WIN1252 der Datenbank")
            .arg(zeichen, code);
    }
    for (const QChar c : text) {
        // a tab and the line breaks of a text of several lines are its own
        const char16_t u = c.unicode();
        const bool steuerzeichen = (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0x7F;
        if (steuerzeichen)
            return QStringLiteral("der Text enthält das Steuerzeichen U+%1, das in keinem Text stehen darf")
                .arg(QString::number(u, 16).toUpper().rightJustified(4, QLatin1Char('0')));
    }
    if (laenge > 0 && text.size() > laenge)
        return QStringLiteral("der Text ist %1 Zeichen lang, das Feld fasst höchstens %2 Zeichen")
            .arg(text.size())
            .arg(laenge);
    return QString();
}

QString Grenze(double maximum)
{
    // as many decimals as the limit has (a column of scale 3 ends at ...,647)
    int stellen = 0;
    // Shifts the decimal point until the value is whole, at most six times: 21474836.47 needs two
    // steps to reach 2147483647. The tolerance grows with the value, since the multiplications
    // leave rounding errors.
    for (double w = maximum; stellen < 6 && std::fabs(w - std::round(w)) > 1e-9 * std::max(1.0, std::fabs(w)); w *= 10)
        ++stellen;
    return text::formatFixed(maximum, stellen, true);
}

QString Zahlgrund(double zahl, double maximum, bool nichtNegativ)
{
    // Must come first: NaN makes both comparisons below false and would pass as fitting.
    if (!std::isfinite(zahl))
        return QStringLiteral("der Wert ist keine endliche Zahl");
    if (nichtNegativ && zahl < 0)
        return QStringLiteral("der Wert darf nicht negativ sein");
    // The limit itself still fits. With nichtNegativ the lower end is already settled, so the
    // message names only the upper one.
    if (maximum > 0 && std::fabs(zahl) > maximum)
        return nichtNegativ
                   ? QStringLiteral("der Wert ist größer als %1").arg(Grenze(maximum))
                   : QStringLiteral("der Wert liegt außerhalb des Bereichs von -%1 bis %1").arg(Grenze(maximum));
    return QString();
}

QString Grund(const data::Field &feld, const QVariant &wert, bool nichtNegativ)
{
    // A null value has nothing to measure; whether the field may be empty is not decided here.
    if (!wert.isValid() || wert.isNull())
        return QString();
    if (feld.isText()) // a text blob (Memo) has no size: only its characters
        return Textgrund(wert.toString(), feld.dataType() == data::FieldType::Memo ? 0 : feld.size());
    if (feld.isNumeric()) {
        bool ok = false;
        const double zahl = wert.toDouble(&ok);
        // A value that does not convert to a number gets no reason here, so an empty result speaks
        // only about range and sign.
        return ok ? Zahlgrund(zahl, feld.maximum(), nichtNegativ) : QString();
    }
    return QString();
}

QString Meldung(const QString &feldname, const QString &grund)
{
    return data::fieldRefusal(feldname, grund);
}

int Textspalte_Laenge(fb::Database &Datenbank, const QString &Tabelle, const QString &Spalte)
{
    fb::Transaction t(&Datenbank, fb::TransactionOptions::reports());
    fb::Statement s(&Datenbank, &t);
    // CHAR (14) and VARCHAR (37)
    s.setSql(QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON "
                            "F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = ? AND "
                            "RF.RDB$FIELD_NAME = ? AND F.RDB$FIELD_TYPE IN (14, 37)"));
    // The catalogue stores unquoted names in capitals, so the names are brought to that form
    // before comparing.
    s.params()[0].setAsString(Tabelle.trimmed().toUpper());
    s.params()[1].setAsString(Spalte.trimmed().toUpper());
    s.execute();
    // No row means an unknown table or column, or one that is not text. Passed on to Textgrund,
    // the 0 switches off the length test.
    const int laenge = s.eof() || s.isNull(0) ? 0 : int(s.asInteger(0));
    s.close();
    t.commit();
    return laenge;
}

} // namespace qz::Eingabegrenzen
