#pragma once

// The text rules of the search-criteria controls: criteria are typed in a
// small language of alternatives "|", exclusions "\", ranges ":", the
// comparisons "<" and ">", the wildcard "%" and the keyword
// "(LEERER EINTRAG)" for an empty field. The controls (widgets/controls/ui/tqz_search*)
// append values, insert operators from their menu and spell the criteria
// out in their hint by these rules.

#include "widgets/controls/bmdtmisc.h"

#include <QDate>
#include <QString>

// Which operators the criteria edit's menu offers.
enum TQZ_SearchTypes { stAllgemein, stString, stNumber };

namespace qz {

class SearchCriteria
{
public:
    // The items of the criteria edit's menu, in menu order.
    enum MenuItem {
        MenuOder,
        MenuNicht,
        MenuBis,
        MenuPlatzhalter,
        MenuKleiner,
        MenuGroesser,
        MenuLeeresFeld,
        MenuLoeschen,
        MenuTrenner,
        MenuKopieren,
        MenuAusschneiden,
        MenuEinfuegen,
    };
    static constexpr int kMenuItems = MenuEinfuegen + 1;

    static QString menuCaption(MenuItem item);
    // The text an item inserts ("|", "\", ":", "%", "<", ">" or
    // "(LEERER EINTRAG)"); empty for the other items.
    static QString menuInsertion(MenuItem item);
    static bool menuItemVisible(MenuItem item, TQZ_SearchTypes type, bool showSearchEmpty);

    // The keyword of an empty field.
    static QString leererEintrag() { return QStringLiteral("(LEERER EINTRAG)"); }
    // The operator characters of the language: ":", "<", ">", "\", "|".
    static QString operators() { return QStringLiteral(":<>\\|"); }
    // True when the text holds any operator character.
    static bool containsOperator(const QString &text);

    // A value appended to a criteria text: after a text that does not end
    // with an operator ":", "<", ">", "\" or "|" an "|" comes first.
    static QString appendValue(const QString &text, const QString &value);
    // An operator of the menu inserted at the end: appended when the text
    // is empty or does not end with an operator; after an operator only
    // "%" directly after "|" is taken, anything else is ignored (the text
    // is returned unchanged).
    static QString insertOperator(const QString &text, const QString &insertion);
    // The criteria spelt out: "|" -> " ODER ", "\" -> " NICHT ",
    // ":" -> " BIS ".
    static QString hint(const QString &text);

    // The date format with a four-digit year: "y" inserted before the
    // first year letter up to four of them, a single month or day letter
    // doubled ("d.M.yy" -> "dd.MM.yyyy").
    static QString fourDigitYearFormat(const QString &format);
    // The text of a picked date: the short format (with a four-digit year
    // when the date lies in another century than today and the format is
    // shorter than 9 characters) or the long format.
    static QString dateText(const QDate &date, TDateFormat kind, const QDate &today, const QString &shortFormat);

private:
    static bool endsWithOperator(const QString &text);
};

} // namespace qz
