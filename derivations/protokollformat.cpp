/*
 * Expands one protocol pattern into a line of text. A single pass copies ordinary characters and,
 * at each percent sign, reads width, precision and letter, then formats the next value from the
 * list in order. Values are matched by position alone, so pattern and list must agree in order.
 */
#include "derivations/protokollformat.h"

#include <QLocale>

namespace qz::derivations {

QString Protokollzeile(const char *muster, std::initializer_list<QVariant> werte)
{
    // Built once on the first call; without group separators 1234.5 under %.2f gives "1234,50".
    static const QLocale deutsch = [] {
        QLocale l(QLocale::German, QLocale::Germany);
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l;
    }();
    const QString m = QString::fromUtf8(muster);
    QString aus;
    auto wert = werte.begin();
    for (int i = 0; i < m.size(); ++i) {
        if (m[i] != QLatin1Char('%') || i + 1 >= m.size()) {
            aus += m[i];
            continue;
        }
        int j = i + 1;
        int breite = 0;
        // -1 means no precision was given and leads to 6 places; "%.f" sets 0.
        int stellen = -1;
        while (j < m.size() && m[j].isDigit())
            breite = breite * 10 + m[j++].digitValue();
        if (j < m.size() && m[j] == QLatin1Char('.')) {
            stellen = 0;
            ++j;
            while (j < m.size() && m[j].isDigit())
                stellen = stellen * 10 + m[j++].digitValue();
        }
        // The pattern ended inside a directive, so its start is copied unchanged.
        if (j >= m.size()) {
            aus += m.mid(i);
            break;
        }
        const QChar art = m[j];
        QString text;
        const QVariant v = wert != werte.end() ? *wert++ : QVariant();
        if (art == QLatin1Char('d'))
            text = QString::number(v.toLongLong());
        else if (art == QLatin1Char('s'))
            text = v.toString();
        else if (art == QLatin1Char('f'))
            text = deutsch.toString(v.toDouble(), 'f', stellen < 0 ? 6 : stellen);
        else if (art == QLatin1Char('e'))
            text = deutsch.toString(v.toDouble(), 'e', stellen < 0 ? 6 : stellen);
        else if (art == QLatin1Char('%'))
            text = QStringLiteral("%");
        else {
            aus += m.mid(i, j - i + 1);
            i = j;
            continue;
        }
        text.replace(QChar(0x00A0), QLatin1Char(' '));
        // Pads on the left only; text longer than the width stays whole.
        aus += text.rightJustified(breite, QLatin1Char(' '));
        i = j;
    }
    return aus;
}

} // namespace qz::derivations
