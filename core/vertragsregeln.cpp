/*
 * Checks the entries of a contract row and computes the prices and land values derived from them.
 * The readers copy the current row of a dataset into a Vertragssatz; the checks and formulas then
 * work on that copy or on single values and keep no state between calls. Since the readers leave
 * the special features, the deviating area and the condominium's extras at 0, a caller has to fill
 * these in before the cleaned figures mean anything. The checks answer with a German message or
 * caption, where empty text means no objection, and the formulas with a number or, where the
 * divisor is missing, with no value.
 */
#include "core/vertragsregeln.h"

#include "core/calcrout.h"
#include "core/eine_von.h"
#include "core/feldlogikhilfen.h"
#include "core/qzexception.h"
#include "core/wertebereiche.h"
#include "platform/data/dataset.h"
#include "platform/text/numberformat.h"

#include <limits>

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

// Blanks count as empty, so a mandatory field holding only spaces is reported as missing.
bool leer(const QString &text)
{
    return text.trimmed().isEmpty();
}

} // namespace

bool Ist_Wohnungseigentum(int art)
{
    return Eine_Von(art, {5, 6, 13, 14});
}

bool Hat_Miteigentumsanteil(int art)
{
    return Eine_Von(art, {5, 6, 11, 12, 13, 14});
}

bool Ist_Bebaut(int art)
{
    return Eine_Von(art, {2, 5, 6, 8, 10, 13, 14});
}

bool Hat_Gebaeude(int art)
{
    return Ist_Bebaut(art) || Hat_Miteigentumsanteil(art);
}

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
    // Only the object type and the area are taken over; the price was already read above.
    const Vertragssatz preis = Preissatz_Lesen(vertrag);
    v.Art = preis.Art;
    v.Gesamtflaeche = preis.Gesamtflaeche;
    return v;
}

Vertragssatz Preissatz_Lesen(const data::DataSet &vertrag)
{
    Vertragssatz v;
    // Hides the function zahl of the same name within this method: an empty or absent column gives
    // no value here instead of 0, which keeps a missing price apart from a price of 0.
    const auto zahl = [&vertrag](const char *spalte) -> std::optional<double> {
        const data::Field *f = vertrag.findField(QString::fromLatin1(spalte));
        return f && !f->isNull() ? std::optional<double>(f->asFloat()) : std::nullopt;
    };
    v.Kaufpreis = zahl("KAUFPREIS");
    v.Gesamtflaeche = zahl("GR_GESAMTFLAECHE");
    if (const data::Field *art = vertrag.findField(QStringLiteral("ART")))
        v.Art = art->asInteger();
    return v;
}

QString Fehlendes_Mussfeld(const Vertragssatz &v)
{
    // Either sign of public use waives the sub-market: the stored flag, or the value 3 in the
    // first field even while the flag is still 0.
    const bool gemeinbedarf = v.GemeinbedarfFlag != 0 || v.GemeinbedarfFeld1 == 3;
    const std::pair<bool, const char *> mussfelder[] = {
        {leer(v.RegNrStr), "Reg.-Nr."},
        {leer(v.RegJahr), "Jahr"},
        {!v.Vertragsdatum.isValid(), "Vertragsdatum"},
        {v.Vertragstyp <= 0, "Vertragstyp"},
        {Kaufpreis_Pflicht(v.Vertragstyp) && !v.Kaufpreis, "Kaufpreis"},
        {v.Teilmarkt <= 0 && !gemeinbedarf, "Teilmarkt"},
    };
    // The order of the table decides which caption is returned when several fields are empty.
    for (const auto &[unausgefuellt, name] : mussfelder)
        if (unausgefuellt)
            return QString::fromUtf8(name);
    return QString();
}

QString Datumsfehler(const Vertragssatz &v, const QDate &heute)
{
    // An invalid date is skipped, as its absence is the mandatory check's matter. Equal dates
    // pass, and the receipt is compared with today before the contract date is.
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
    return QStringLiteral("Bitte tragen Sie in das Feld \"%1\" nur ein vierstelliges Jahr ein.")
        .arg(Wertebereiche::Beschriftung(QStringLiteral("VERTRAGSDATEN.REG_JAHR")));
}

std::optional<int> RegNr_aus_Text(const QString &regNrStr)
{
    // Compares with '0' to '9' instead of asking for any Unicode digit, so only ASCII digits reach
    // the conversion.
    qsizetype n = 0;
    while (n < regNrStr.size() && regNrStr[n] >= QLatin1Char('0') && regNrStr[n] <= QLatin1Char('9'))
        ++n;
    if (n == 0)
        return std::nullopt;
    return StrToInt(regNrStr.left(n));
}

QString RegNr_Fehler(const QString &regNrStr)
{
    const QString text = regNrStr.trimmed();
    if (text.isEmpty())
        return QString();
    QString grund;
    qsizetype n = 0;
    while (n < text.size() && text[n] >= QLatin1Char('0') && text[n] <= QLatin1Char('9'))
        ++n;
    // The order matters: digits must exist before their value is judged. "000a" passes the first
    // test, but its digits "000" leave an empty comparison text and so count as 0. Digits too long
    // even for 64 bits make toLongLong clear ok, which refuses them just as 2147483648 is refused
    // for exceeding 2147483647.
    if (n == 0)
        grund = text.startsWith(QLatin1Char('-')) ? QStringLiteral("eine Reg.-Nr. ist nie negativ")
                                                  : QStringLiteral("sie muss mit einer Ziffer beginnen");
    else if (RegNr_Vergleichstext(text.left(n)).isEmpty())
        grund = QStringLiteral("die Nummer 0 wird nicht vergeben");
    else if (bool ok = false; text.left(n).toLongLong(&ok) > std::numeric_limits<qint32>::max() || !ok)
        grund = QStringLiteral("die Nummer ist größer als %1, die größte, die die Datenbank hält")
                    .arg(text::formatFixed(std::numeric_limits<qint32>::max(), 0, true));
    if (grund.isEmpty())
        return QString();
    return QStringLiteral("Die Reg.-Nr. \"%1\" kann nicht verwendet werden: %2.").arg(text, grund);
}

QString RegNr_Vergleichstext(const QString &regNrStr)
{
    const QString text = regNrStr.trimmed();
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char('0'))
        ++i;
    return text.mid(i).toUpper();
}

bool Kaufpreis_Pflicht(int vertragstyp)
{
    return vertragstyp != 3;
}

QString Kaufpreisfehler(std::optional<double> kaufpreis)
{
    if (kaufpreis && *kaufpreis < 0)
        return QStringLiteral("Der Kaufpreis darf nicht negativ sein.");
    // Written as a negated <= so that NaN, for which every comparison is false, is refused as
    // well.
    if (kaufpreis && !(*kaufpreis <= kHoechsterKaufpreis))
        return QStringLiteral("Der Kaufpreis darf höchstens %1 € betragen.")
            .arg(text::formatFixed(kHoechsterKaufpreis, 2, true));
    return QString();
}

std::optional<long double> Kaufpreis_qm(std::optional<double> kaufpreis, std::optional<double> gesamtflaeche)
{
    if (!gesamtflaeche || Ist_Null(*gesamtflaeche))
        return std::nullopt;
    return feldlogik::Quotient(kaufpreis.value_or(0.0), *gesamtflaeche);
}

long double Kaufpreis_Bereinigt(const Vertragssatz &v)
{
    // A missing price counts as 0, and nothing stops the result from going below zero. For type 5,
    // a price of 250000 with 10000.50 of special features gives 239999.50, and an inventory of
    // 5000 lowers that to 234999.50; for type 2 the inventory would be ignored.
    long double p = Runden(2, static_cast<long double>(v.Kaufpreis.value_or(0.0)) - v.Summe_Besonderheiten);
    if (Ist_Wohnungseigentum(v.Art)) {
        const Wohnungsabzuege &a = v.Abzuege;
        p = p - a.Besbaut - a.Beseinr - a.Inventar - a.Sondernutzung - a.Stellplaetze;
    }
    return Runden(2, p);
}

long double Flaeche_Bereinigt(const Vertragssatz &v)
{
    return Runden(2, static_cast<long double>(v.Gesamtflaeche.value_or(0.0)) - v.Flaeche_Abw_Teilbereiche);
}

std::optional<long double> Preis_je_qm_Bereinigt(long double preis, long double flaeche)
{
    // Flaeche_Bereinigt hands over an area already rounded, so a remainder of 0.004 m² arrives as
    // 0 and yields no value.
    if (Ist_Null(static_cast<double>(flaeche)))
        return std::nullopt;
    return Runden(2, feldlogik::Quotient(preis, flaeche));
}

std::optional<long double> Kaufpreis_Bereinigt_qm(const Vertragssatz &v)
{
    return Preis_je_qm_Bereinigt(Kaufpreis_Bereinigt(v), Flaeche_Bereinigt(v));
}

std::optional<long double> Bodenwert_Relativ(const Vertragssatz &v)
{
    // Tests the unrounded remainder, while the division below uses the rounded one. Unlike
    // Kaufpreis_Bereinigt, this figure leaves a condominium's extras in the price.
    if (!v.Kaufpreis || !v.Gesamtflaeche || Ist_Null(*v.Gesamtflaeche)
        || Ist_Null(*v.Gesamtflaeche - v.Flaeche_Abw_Teilbereiche))
        return std::nullopt;
    return Runden(
        2, feldlogik::Quotient(static_cast<long double>(*v.Kaufpreis) - v.Summe_Besonderheiten, Flaeche_Bereinigt(v)));
}

long double Bodenwert(long double flaeche_bereinigt, double zustandsfrei, double richtwert, long double anteil)
{
    // With 500 m², an adjusted value of 0, a standard value of 120 and a share of 0.05, the basis
    // is 120 and the result 3000.
    const long double basis = !Ist_Null(zustandsfrei) ? zustandsfrei : richtwert;
    return Runden(2, flaeche_bereinigt * basis * anteil);
}

int Gemeinbedarf_Flag(int gemeinbedarfFeld1)
{
    return gemeinbedarfFeld1 != 0 ? 1 : 0;
}

bool RelBodenwert_Weicht_Ab(long double richtwert, long double relativ)
{
    // The relative value is the divisor, so it must not be zero, and the limits themselves still
    // pass: 125 against 100 gives 1.25 and does not deviate, 126 does. Swapping the arguments
    // changes the outcome: 130 against 100 deviates, 100 against 130 (about 0.77) does not.
    const long double q = feldlogik::Quotient(richtwert, relativ);
    return q > 1.25L || q < 0.75L;
}

bool Partei_Leer(const data::DataSet &partei)
{
    for (const char *spalte : kParteifelder) {
        const data::Field *f = partei.findField(QString::fromLatin1(spalte));
        // A column the dataset lacks is treated like an empty one, so a query selecting only some
        // of the party's columns can be tested too.
        if (f && !f->isNull() && !f->asString().trimmed().isEmpty())
            return false;
    }
    return true;
}

} // namespace qz::vertragsregeln
