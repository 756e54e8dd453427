#include "core/vertragsregeln.h"

#include "core/calcrout.h"
#include "core/feldlogikhilfen.h"
#include "core/qzexception.h"
#include "platform/data/dataset.h"

namespace qz::vertragsregeln {

namespace {

QDate datum(const data::DataSet &ds, const char *spalte)
{
    const data::Field &f = ds.fieldByName(QString::fromLatin1(spalte));
    return f.isNull() ? QDate() : f.asDateTime().date();
}

int zahl(const data::DataSet &ds, const char *spalte)
{
    return ds.fieldByName(QString::fromLatin1(spalte)).asInteger();
}

QString text(const data::DataSet &ds, const char *spalte)
{
    const data::Field &f = ds.fieldByName(QString::fromLatin1(spalte));
    return f.isNull() ? QString() : f.asString();
}

bool leer(const QString &text)
{
    return text.trimmed().isEmpty();
}

} // namespace

Vertragssatz Vertragssatz_Lesen(const data::DataSet &vertrag)
{
    Vertragssatz v;
    v.RegNrStr = text(vertrag, "REG_NR_STR");
    v.RegJahr = text(vertrag, "REG_JAHR");
    v.Vertragsdatum = datum(vertrag, "VERTRAGSDATUM");
    v.Eingangsdatum = datum(vertrag, "EINGANGSDATUM");
    v.Vertragstyp = zahl(vertrag, "VERTRAGSTYP");
    const data::Field &kp = vertrag.fieldByName(QStringLiteral("KAUFPREIS"));
    if (!kp.isNull())
        v.Kaufpreis = kp.asFloat();
    v.Teilmarkt = zahl(vertrag, "VIEW_TEILMARKT");
    v.GemeinbedarfFlag = zahl(vertrag, "GEMEINBEDARF_FLAG");
    v.GemeinbedarfFeld1 = zahl(vertrag, "GEMEINBEDARF_FELD_1");
    return v;
}

QString Fehlendes_Mussfeld(const Vertragssatz &v)
{
    const bool gemeinbedarf = v.GemeinbedarfFlag != 0 || v.GemeinbedarfFeld1 == 3;
    const std::pair<bool, const char *> mussfelder[] = {
        {leer(v.RegNrStr), "Reg.-Nr."},
        {leer(v.RegJahr), "Jahr"},
        {!v.Vertragsdatum.isValid(), "Vertragsdatum"},
        {v.Vertragstyp <= 0, "Vertragstyp"},
        {Kaufpreis_Pflicht(v.Vertragstyp) && !v.Kaufpreis, "Kaufpreis"},
        {v.Teilmarkt <= 0 && !gemeinbedarf, "Teilmarkt"},
    };
    for (const auto &[unausgefuellt, name] : mussfelder)
        if (unausgefuellt)
            return QString::fromUtf8(name);
    return QString();
}

QString Datumsfehler(const Vertragssatz &v, const QDate &heute)
{
    const QDate &e = v.Eingangsdatum;
    const QDate &d = v.Vertragsdatum;
    if (e.isValid() && e > heute)
        return QStringLiteral("Das Eingangsdatum muss zeitlich immer vor das aktuelle Datum, zumindest auf den "
                              "gleichen Tag fallen.");
    if (d.isValid() && d > heute)
        return QStringLiteral("Das Vertragsdatum muss zeitlich immer vor das aktuelle Datum, zumindest auf den "
                              "gleichen Tag fallen.");
    if (e.isValid() && d.isValid() && d > e)
        return QStringLiteral("Das Vertragsdatum muss zeitlich immer vor das Eingangsdatum, zumindest auf den "
                              "gleichen Tag fallen.");
    return QString();
}

bool RegJahr_Zu_Lang(const QString &text)
{
    return text.size() > kRegJahrStellen;
}

QString RegJahr_Meldung()
{
    return QStringLiteral("Bitte tragen Sie nur 4 stellige REG_JAHR ein.");
}

std::optional<int> RegNr_aus_Text(const QString &regNrStr)
{
    qsizetype n = 0;
    while (n < regNrStr.size() && regNrStr[n] >= QLatin1Char('0') && regNrStr[n] <= QLatin1Char('9'))
        ++n;
    if (n == 0)
        return std::nullopt;
    return StrToInt(regNrStr.left(n));
}

bool Kaufpreis_Pflicht(int vertragstyp)
{
    return vertragstyp != 3;
}

QString Kaufpreisfehler(std::optional<double> kaufpreis)
{
    if (kaufpreis && *kaufpreis < 0)
        return QStringLiteral("Der Kaufpreis darf nicht negativ sein.");
    return QString();
}

std::optional<long double> Kaufpreis_qm(std::optional<double> kaufpreis, std::optional<double> gesamtflaeche)
{
    if (!gesamtflaeche || Ist_Null(*gesamtflaeche))
        return std::nullopt;
    return feldlogik::Quotient(kaufpreis.value_or(0.0), *gesamtflaeche);
}

int Gemeinbedarf_Flag(int gemeinbedarfFeld1)
{
    return gemeinbedarfFeld1 != 0 ? 1 : 0;
}

bool RelBodenwert_Weicht_Ab(long double richtwert, long double relativ)
{
    const long double q = feldlogik::Quotient(richtwert, relativ);
    return q > 1.25L || q < 0.75L;
}

} // namespace qz::vertragsregeln
