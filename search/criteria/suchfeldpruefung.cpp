#include "search/criteria/suchfeldpruefung.h"

#include "core/qzexception.h"
#include "search/criteria/searchcriteria.h"
#include "search/criteria/suchkriterien.h"

namespace qz::Suchfeldpruefung {

namespace {

struct Pruefung {
    Art art;
    void (*pruefen)(const QString &text);
    const char *meldung; // behind the text in double quotes
};

const QString kTestspalte = QStringLiteral("SUCHQUERY.TEST");

const Pruefung kPruefungen[] = {
    {Art::Datum_Suche, [](const QString &t) { Suchtext_zu_SQL_Datum(kTestspalte, t); },
     " ist keine gültige Suchanfrage für Datumswerte."},
    {Art::Integer_Suche, [](const QString &t) { Suchtext_zu_SQL_Integer(kTestspalte, t); },
     " ist keine gültige Suchanfrage für ganzahlige Werte."},
    {Art::Float_Suche, [](const QString &t) { Suchtext_zu_SQL_Float(kTestspalte, t); },
     " ist keine gültige Suchanfrage für Gleitkommawerte."},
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
            return QLatin1Char('"') + Text + QLatin1Char('"') + QString::fromUtf8(p.meldung);
        }
    }
    return QString();
}

} // namespace qz::Suchfeldpruefung
