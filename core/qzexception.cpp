/*
 * Turns caught errors into text for display and parses number texts strictly, throwing
 * EConvertError where the input does not fit instead of returning a substitute value.
 */
#include "core/qzexception.h"

#include "platform/firebird/error.h"
#include "platform/text/numberformat.h"

#include <cmath>

namespace qz {

QString Meldung_Von(const std::exception &e)
{
    if (auto *f = dynamic_cast<const fb::Error *>(&e))
        return f->germanMessage();
    if (auto *d = dynamic_cast<const DatabaseError *>(&e))
        return d->message();
    if (auto *x = dynamic_cast<const Exception *>(&e))
        return x->message();
    // what() is taken as UTF-8, the encoding in which Exception also hands its message to the base
    // class.
    return QString::fromUtf8(e.what());
}

int StrToInt(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    const QString rest = text.mid(i);
    bool ok = false;
    qint64 value = 0;
    // toLongLong would skip white space at the end by itself, so "12 " has to be turned away here.
    if (!rest.isEmpty() && !rest.back().isSpace()) {
        if (rest.startsWith(QLatin1Char('$')))
            value = rest.mid(1).toLongLong(&ok, 16);
        else if (rest.startsWith(QLatin1String("-$")))
            value = -rest.mid(2).toLongLong(&ok, 16);
        else
            value = rest.toLongLong(&ok, 10);
    }
    // Parsing in 64 bits makes an overflow visible: "$FFFFFFFF" becomes 4294967295 and raises the
    // error instead of wrapping to -1.
    if (!ok || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw EConvertError(QStringLiteral("'%1' ist kein gültiger Integerwert.").arg(text));
    return static_cast<int>(value);
}

double StrToFloat(const QString &text)
{
    double wert = 0;
    if (!text::strToFloat(text, wert) || !std::isfinite(wert))
        throw EConvertError(QStringLiteral("'%1' ist kein gültiger Gleitkommawert.").arg(text));
    return wert;
}

} // namespace qz
