/*
 * Shows messages and appends text to a protocol list that the caller owns; nothing is kept between
 * calls.
 */
#include "statistics/analysenprotokoll.h"

#include "core/dialogs.h"
#include "core/tmatrix.h"

namespace qz::statistics {

void Analysenhinweis(const QString &text)
{
    qz::MessageDlg(text, qz::MessageType::Information, qz::DialogButton::Ok);
}

void Matrix_Protokollieren(QStringList &protokoll, const QString &titel, const TMatrix &matrix)
{
    protokoll << titel;
    matrix.Ausgabe_in_Liste(protokoll);
    protokoll << QString();
}

void Ueberschrift_Protokollieren(QStringList &protokoll, Ueberschrift ueberschrift)
{
    // the title spaced out in the middle of a line of 100 characters
    const QString titel = ueberschrift == Ueberschrift::Hypothesentest
                              ? QStringLiteral("H Y P O T H E S E N T E S T")
                              : QStringLiteral("S I G N I F I K A N Z A N A L Y S E");
    // The first title has 27 characters, with 34 blanks before and 37 after it, the second 35 with
    // 27 and 36; the two border stars bring each line to 100.
    const int links = ueberschrift == Ueberschrift::Hypothesentest ? 34 : 27;
    const QString sterne(100, QLatin1Char('*'));
    const QString zeile = QLatin1Char('*') + QString(links, QLatin1Char(' ')) + titel
                          + QString(98 - links - int(titel.size()), QLatin1Char(' ')) + QLatin1Char('*');
    protokoll << sterne << zeile << sterne;
}

} // namespace qz::statistics
