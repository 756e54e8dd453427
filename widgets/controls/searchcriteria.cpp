/*
 * Implements the criteria language as functions on plain strings that keep no state between calls.
 * Text grows at its end: insertOperator takes what menuInsertion gives for a menu item,
 * appendValue takes a value. Both ask endsWithOperator, which looks at the last character and
 * shares its character set with containsOperator through operators(). The wildcard "%" is not in
 * that set, so to these rules it counts as ordinary text.
 */
#include "widgets/controls/searchcriteria.h"

#include "widgets/controls/dateinput.h"

#include <algorithm>

namespace qz {

QString SearchCriteria::menuCaption(MenuItem item)
{
    switch (item) {
    case MenuOder: return QStringLiteral("|   (oder)");
    case MenuNicht: return QStringLiteral("\\  (nicht)");
    case MenuBis: return QStringLiteral(":   (bis)");
    case MenuPlatzhalter: return QStringLiteral("%   (Platzhalter)");
    case MenuKleiner: return QStringLiteral("<   (kleiner)");
    case MenuGroesser: return QStringLiteral(">   (größer)");
    case MenuLeeresFeld: return QStringLiteral("(leeres Feld)");
    case MenuLoeschen: return QStringLiteral("Eingabefeld löschen");
    case MenuTrenner: return QStringLiteral("-");
    case MenuKopieren: return QStringLiteral("Kopieren");
    case MenuAusschneiden: return QStringLiteral("Ausschneiden");
    case MenuEinfuegen: return QStringLiteral("Einfügen");
    }
    return QString();
}

QString SearchCriteria::menuInsertion(MenuItem item)
{
    switch (item) {
    case MenuOder: return QStringLiteral("|");
    case MenuNicht: return QStringLiteral("\\");
    case MenuBis: return QStringLiteral(":");
    case MenuPlatzhalter: return QStringLiteral("%");
    case MenuKleiner: return QStringLiteral("<");
    case MenuGroesser: return QStringLiteral(">");
    case MenuLeeresFeld: return leererEintrag();
    default: return QString();
    }
}

bool SearchCriteria::menuItemVisible(MenuItem item, TQZ_SearchTypes type, bool showSearchEmpty)
{
    switch (item) {
    case MenuPlatzhalter: return type == stAllgemein || type == stString;
    case MenuBis:
    case MenuKleiner:
    case MenuGroesser: return type == stAllgemein || type == stNumber;
    case MenuLeeresFeld: return showSearchEmpty;
    default: return true;
    }
}

bool SearchCriteria::endsWithOperator(const QString &text)
{
    // The empty check has to come first, because back() must not be called on an empty string.
    return !text.isEmpty() && operators().contains(text.back());
}

bool SearchCriteria::containsOperator(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return operators().contains(c); });
}

QString SearchCriteria::appendValue(const QString &text, const QString &value)
{
    // "A" and "B" give "A|B", while "A|" and "B" also give "A|B" and "<" and "5" give "<5".
    if (!text.isEmpty() && !endsWithOperator(text))
        return text + QLatin1Char('|') + value;
    return text + value;
}

QString SearchCriteria::insertOperator(const QString &text, const QString &insertion)
{
    // A text ending in "%" passes here too, so "a%" and "|" give "a%|"; "5:" and "<" stay "5:".
    if (!endsWithOperator(text))
        return text + insertion;
    if (insertion == QLatin1String("%") && text.back() == QLatin1Char('|'))
        return text + insertion;
    return text;
}

QString SearchCriteria::hint(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('|'), QStringLiteral(" ODER "));
    out.replace(QLatin1Char('\\'), QStringLiteral(" NICHT "));
    out.replace(QLatin1Char(':'), QStringLiteral(" BIS "));
    return out;
}

QString SearchCriteria::fourDigitYearFormat(const QString &format)
{
    QString f = format;
    const int years = static_cast<int>(f.count(QLatin1Char('y'), Qt::CaseInsensitive));
    // "d.M.yy" holds two year letters, so two more go in at index 4 and give "d.M.yyyy"; four or
    // more are left alone.
    if (years < 4) {
        // before the first year letter; without one, in front
        const qsizetype at = std::max<qsizetype>(0, f.indexOf(QLatin1Char('Y'), 0, Qt::CaseInsensitive));
        f.insert(at, QString(4 - years, QLatin1Char('y')));
    }
    for (const QChar letter : {QLatin1Char('M'), QLatin1Char('D')}) {
        const qsizetype i = f.indexOf(letter, 0, Qt::CaseInsensitive);
        // Looks at the letter after the first hit, so "MM" and "MMM" stay as they are. The copy is
        // taken from the format itself and keeps its case.
        if (i >= 0 && (i + 1 >= f.size() || f.at(i + 1).toUpper() != letter))
            f.insert(i, f.at(i));
    }
    return f;
}

QString SearchCriteria::dateText(const QDate &date, TDateFormat kind, const QDate &today, const QString &shortFormat)
{
    if (kind == dtfLong)
        return DateInput::displayText(date, dtfLong, today, shortFormat);
    QString format = shortFormat;
    // Compares the hundreds of the years: 1999 gives 19 and 2024 gives 20. "dd.MM.yy" has 8
    // characters and is widened, "dd.MM.yyyy" has 10 and is not.
    if (date.year() / 100 != today.year() / 100 && format.size() < 9)
        format = fourDigitYearFormat(format);
    return text::formatDateTime(format, QDateTime(date, QTime(0, 0)));
}

} // namespace qz
