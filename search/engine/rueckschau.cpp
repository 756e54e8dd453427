/*
 * Builds the SQL predicate that keeps contracts of the last years up to a reference date, by
 * register year or contract date, both ends included.
 */
#include "search/engine/rueckschau.h"

#include "platform/text/dateformat.h"
#include "search/criteria/suchkriterien.h"

QString Rueckschau_Bedingung(const QDate &Stichtag, int Jahre, bool Nach_Registerjahr)
{
    auto bereich = [](const QString &spalte, const QString &von, const QString &bis) {
        return QStringLiteral("((") + spalte + QStringLiteral(">=") + von + QStringLiteral(") AND (") + spalte
               + QStringLiteral("<=") + bis + QStringLiteral("))");
    };
    if (Nach_Registerjahr) {
        // On 1 January the year just begun does not count: three years give 2021 to 2023 on
        // 2024-01-01, but 2022 to 2024 a day later.
        const bool neujahr = Stichtag.month() == 1 && Stichtag.day() == 1;
        const int bis = neujahr ? Stichtag.year() - 1 : Stichtag.year();
        return bereich(QStringLiteral("VERTRAGSDATEN.REG_JAHR"), QString::number(bis - Jahre + 1),
                       QString::number(bis));
    }
    // addYears moves a 29 February to the 28th in a year without one
    const QDate von = Stichtag.addYears(-Jahre).addDays(1);
    // The extra day avoids counting the anniversary twice: one year up to 2024-06-15 starts at
    // 2023-06-16.
    return bereich(QStringLiteral("VERTRAGSDATEN.VERTRAGSDATUM"), SQL_Text_Literal(qz::text::dateToStr(von)),
                   SQL_Text_Literal(qz::text::dateToStr(Stichtag)));
}
