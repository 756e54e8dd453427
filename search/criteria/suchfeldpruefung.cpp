#include "search/criteria/suchfeldpruefung.h"

#include "core/qzexception.h"
#include "search/criteria/suchkriterien.h"
#include "widgets/controls/searchcriteria.h"

#include <QDate>
#include <QRegularExpression>

#include <utility>

namespace qz::Suchfeldpruefung {

namespace {

// The first and the last day a typed period stands for: a date, a month
// ("03.2024") or a year ("2024"); invalid dates when it is none of these.
std::pair<QDate, QDate> Zeitraum(const QString &Text)
{
    static const QRegularExpression datum(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));
    static const QRegularExpression monat(QStringLiteral("^(\\d{1,2})\\.(\\d{4})$"));
    static const QRegularExpression jahr(QStringLiteral("^(\\d{4})$"));
    const QString t = Text.trimmed();
    if (const auto m = datum.match(t); m.hasMatch()) {
        const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
        return {d, d};
    }
    if (const auto m = monat.match(t); m.hasMatch()) {
        const QDate erster(m.captured(2).toInt(), m.captured(1).toInt(), 1);
        return {erster, erster.isValid() ? erster.addMonths(1).addDays(-1) : QDate()};
    }
    if (const auto m = jahr.match(t); m.hasMatch()) {
        const int j = m.captured(1).toInt();
        return {QDate(j, 1, 1), QDate(j, 12, 31)};
    }
    return {};
}

// For a period typed as a year, a month or a range with "-" or "bis": the
// line that shows it in the form the criteria language reads, a range of
// two dates joined by ":". Empty when the text is none of these.
QString Datum_Hinweis(const QString &Text)
{
    static const QRegularExpression trenner(QStringLiteral("\\s*(?:-|\\bbis\\b)\\s*"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QStringList teile = Text.trimmed().split(trenner);
    if (teile.size() > 2)
        return QString();
    const std::pair<QDate, QDate> von = Zeitraum(teile.first());
    const std::pair<QDate, QDate> bis = Zeitraum(teile.last());
    if (!von.first.isValid() || !bis.second.isValid() || bis.second < von.first)
        return QString();
    const QString form = QStringLiteral("dd.MM.yyyy");
    return QStringLiteral("\n\nEin Zeitraum wird als zwei Daten mit Doppelpunkt geschrieben, hier: \"")
           + von.first.toString(form) + QLatin1Char(':') + bis.second.toString(form) + QLatin1Char('"');
}

// For a range of numbers typed with "-" or "bis": the line that shows it as
// the criteria language reads it, two numbers joined by ":".
QString Zahl_Hinweis(const QString &Text)
{
    static const QRegularExpression bereich(
        QStringLiteral("^\\s*(\\d[\\d.]*(?:,\\d+)?)\\s*(?:-|\\bbis\\b)\\s*(\\d[\\d.]*(?:,\\d+)?)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = bereich.match(Text);
    if (!m.hasMatch())
        return QString();
    return QStringLiteral("\n\nEin Bereich wird als zwei Zahlen mit Doppelpunkt geschrieben, hier: \"") + m.captured(1)
           + QLatin1Char(':') + m.captured(2) + QLatin1Char('"');
}

struct Pruefung {
    Art art;
    void (*pruefen)(const QString &text);
    const char *meldung; // behind the text in double quotes
    QString (*hinweis)(const QString &text); // the form meant, where it can be named
};

const QString kTestspalte = QStringLiteral("SUCHQUERY.TEST");

const Pruefung kPruefungen[] = {
    {Art::Datum_Suche, [](const QString &t) { Suchtext_zu_SQL_Datum(kTestspalte, t); },
     " ist keine gültige Suchanfrage für Datumswerte.", &Datum_Hinweis},
    {Art::Integer_Suche, [](const QString &t) { Suchtext_zu_SQL_Integer(kTestspalte, t); },
     " ist keine gültige Suchanfrage für ganzahlige Werte.", &Zahl_Hinweis},
    {Art::Float_Suche, [](const QString &t) { Suchtext_zu_SQL_Float(kTestspalte, t); },
     " ist keine gültige Suchanfrage für Gleitkommawerte.", &Zahl_Hinweis},
    {Art::Integer, [](const QString &t) { StrToInt(t); }, " ist kein gültiger ganzahliger Wert."},
    {Art::Float, [](const QString &t) { StrToFloat(t); }, " ist kein gültiger Gleitkommawert."},
};

} // namespace

QString Meldung(Art art, const QString &Text)
{
    if (Text.isEmpty())
        return QString();
    if (const QString zeichen = Zeichensatz_Meldung(Text); !zeichen.isEmpty())
        return zeichen;
    if (art == Art::Steuerfeld_Suche)
        return Text.toUpper().contains(SearchCriteria::leererEintrag().toUpper())
                   ? QStringLiteral("Die Suche nach leeren Einträgen ist in Steuerfeldern nicht möglich.")
                   : QString();
    for (const Pruefung &p : kPruefungen) {
        if (p.art != art)
            continue;
        try {
            p.pruefen(Text);
        } catch (const std::exception &) {
            return QLatin1Char('"') + Text + QLatin1Char('"') + QString::fromUtf8(p.meldung)
                   + (p.hinweis ? p.hinweis(Text) : QString());
        }
    }
    return QString();
}

} // namespace qz::Suchfeldpruefung
