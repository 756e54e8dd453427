/*
 * Computes single results from formulas and stored analyses, with the inputs held as typed text
 * until the calculation. Free formulas and regressions share one evaluator around TMathParser and
 * differ only in the lookup that answers a variable name. The significance analysis needs no
 * parser: it adds up a constant, the chosen categories and the weighted numeric inputs. The
 * loading functions build the models from stored records and profile columns, the user's values
 * and choices are then entered there, and the calculating functions read them without changing
 * them. Names are matched through one comparison throughout, so spelling in upper or lower case
 * makes no difference.
 */
#include "statistics/formelassistent_rechnung.h"

#include "core/calcrout.h"
#include "platform/text/numberformat.h"
#include "statistics/tformelvariablenliste.h"
#include "statistics/tmathparser.h"

#include <QLocale>
#include <QStringList>

#include <functional>

namespace qz::statistics {

namespace {

const QString kKeinWert = QStringLiteral("kein Wert");

// Evaluates the formula; a variable is answered by finde (false: not found).
// Names not found are collected for the message.
Formelwert auswerten(const QString &formel, const std::function<std::optional<long double>(const QString &)> &finde)
{
    if (formel.trimmed().isEmpty())
        return {std::nullopt, QStringLiteral("Bitte geben Sie eine Formel ein.")};
    QStringList fehlend;
    bool syntaxfehler = false;
    TMathParser parser;
    // Both handlers must be in place before Parse runs. For an unknown name gefunden is left
    // untouched, and the name is noted once however often and in whatever case it occurs.
    parser.OnGetVar = [&](QObject *, const QString &name, long double &wert, bool &gefunden) {
        if (const std::optional<long double> w = finde(name)) {
            wert = *w;
            gefunden = true;
        } else if (!fehlend.contains(name, Qt::CaseInsensitive))
            fehlend << name;
    };
    parser.OnParseError = [&](QObject *, int) { syntaxfehler = true; };
    parser.SetParseString(formel);
    parser.Parse();
    if (!parser.ParseFailed && !syntaxfehler)
        return {parser.ParseResult, QString()};
    // an unknown name also ends the evaluation as an error of the formula
    if (!fehlend.isEmpty())
        return {std::nullopt, QStringLiteral("Die Formel kann nicht berechnet werden: für %1 gibt es keinen Wert.")
                                  .arg(fehlend.join(QStringLiteral(", ")))};
    // The order of the messages matters: missing names come first because they are the more
    // precise cause, and the last text remains for a failure that came neither with a missing name
    // nor with a reported parse error.
    if (syntaxfehler)
        return {std::nullopt, QStringLiteral("Die Formel ist fehlerhaft und kann nicht berechnet werden.")};
    return {std::nullopt, QStringLiteral("Die Formel kann mit diesen Werten nicht berechnet werden (zum Beispiel "
                                         "eine Division durch Null oder eine Zahl außerhalb des Wertebereichs).")};
}

QString keineZahl(const QString &parameter, const QString &text)
{
    return QStringLiteral("Der Wert \"%1\" von %2 ist keine gültige Zahl.").arg(text.trimmed(), parameter);
}

} // namespace

bool Gleicher_Name(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

std::optional<long double> Zahl_aus_Text(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    double d = 0;
    // The grouped reading goes first, so a text that both readings accept takes its grouped
    // meaning. The C locale only gets what the first one refused.
    bool ok = qz::text::strToFloatGrouped(t, d);
    if (!ok) // a point typed as decimal separator
        d = QLocale::c().toDouble(t, &ok);
    if (!ok)
        return std::nullopt;
    return static_cast<long double>(d);
}

int Parameter_Abgleichen(const QString &formel, std::vector<Formelparameter> &parameter)
{
    QStringList variablen;
    TFormelVariablenliste::Variablen_Ermitteln(formel, variablen);
    // Removing before appending keeps the typed values of the parameters that stay. With variables
    // A and B and a list of B = 2 and C, C goes, B keeps its 2, A is added at the end, and the
    // result is row 1.
    std::erase_if(parameter, [&](const Formelparameter &p) {
        for (const QString &v : variablen)
            if (Gleicher_Name(v, p.Parameter))
                return false;
        return true;
    });
    for (const QString &v : variablen) {
        bool da = false;
        // The search covers entries appended in this same loop, so a variable that is reported
        // twice still gets one row.
        for (const Formelparameter &p : parameter)
            da = da || Gleicher_Name(v, p.Parameter);
        if (!da)
            parameter.push_back({v.trimmed().toUpper(), QString(), QString(), QString()});
    }
    if (parameter.empty())
        return -1;
    for (size_t i = 0; i < parameter.size(); ++i)
        if (parameter[i].Wert.trimmed().isEmpty())
            return int(i);
    return 0;
}

Formelwert Freie_Formel_Berechnen(const QString &formel, const std::vector<Formelparameter> &parameter)
{
    // Unreadable values have to be refused here, because the lookup below turns every failed
    // conversion into 0. After this check only an empty value can reach that 0.
    for (const Formelparameter &p : parameter)
        if (!p.Wert.trimmed().isEmpty() && !Zahl_aus_Text(p.Wert))
            return {std::nullopt, keineZahl(p.Parameter, p.Wert)};
    return auswerten(formel, [&](const QString &name) -> std::optional<long double> {
        for (const Formelparameter &p : parameter)
            if (Gleicher_Name(p.Parameter, name))
                return Zahl_aus_Text(p.Wert).value_or(0.0L);
        return std::nullopt;
    });
}

Regressionsmodell Regression_Laden(const Analyse_Satz &analyse, const std::vector<Koeffizient_Satz> &koeffizienten,
                                   const std::vector<Profilspalte> &spalten)
{
    Regressionsmodell m;
    m.Formel = analyse.Formel;
    m.Koeffizienten = koeffizienten;
    QStringList variablen;
    TFormelVariablenliste::Variablen_Ermitteln(analyse.Formel, variablen);
    for (const QString &v : variablen) {
        // A coefficient is kept out of the parameters even when it has no estimate.
        // Regression_Berechnen then finds no value for it and names it in the message.
        bool koeffizient = false;
        for (const Koeffizient_Satz &k : koeffizienten)
            koeffizient = koeffizient || Gleicher_Name(k.Variablenname, v);
        if (koeffizient)
            continue;
        Formelparameter p {v.trimmed().toUpper(), QString(), QString(), QString()};
        // The loop does not stop at a match, so among columns with the same abbreviation the last
        // one supplies the captions.
        for (const Profilspalte &s : spalten)
            if (Gleicher_Name(s.Kuerzel, v)) {
                p.Eingabefeld = s.Eingabefeld;
                p.Eingabemaske = s.Eingabemaske;
            }
        m.Parameter.push_back(p);
    }
    return m;
}

Formelwert Regression_Berechnen(const Regressionsmodell &modell)
{
    for (const Formelparameter &p : modell.Parameter)
        if (!p.Wert.trimmed().isEmpty() && !Zahl_aus_Text(p.Wert))
            return {std::nullopt, keineZahl(p.Parameter, p.Wert)};
    // Coefficients are asked before parameters. Unlike in a free formula, an empty parameter
    // yields no value rather than 0, so its name ends up in the message.
    return auswerten(modell.Formel, [&](const QString &name) -> std::optional<long double> {
        for (const Koeffizient_Satz &k : modell.Koeffizienten)
            if (Gleicher_Name(k.Variablenname, name) && k.Schaetzwert)
                return static_cast<long double>(*k.Schaetzwert);
        for (const Formelparameter &p : modell.Parameter)
            if (Gleicher_Name(p.Parameter, name))
                return Zahl_aus_Text(p.Wert);
        return std::nullopt;
    });
}

Signifikanzmodell Signifikanz_Laden(const std::vector<Koeffizient_Satz> &koeffizienten,
                                    const std::vector<Profilspalte> &spalten)
{
    Signifikanzmodell m;
    for (const Koeffizient_Satz &k : koeffizienten) {
        // The constant is tested before Kovarianz_Aktiv, so it is taken over whether or not that
        // flag is set. Without an estimate it stays 0 and the later sum starts from 0.
        if (k.Konstante) {
            m.Hat_Konstante = k.Schaetzwert.has_value();
            m.Konstante = k.Schaetzwert.value_or(0.0);
        } else if (!k.Kovarianz_Aktiv)
            continue;
        else if (k.Kovarianz_Art != 0)
            m.Qualitativ.push_back(
                {false, QString(), k.Param, k.Variablenname, k.Ableitung, k.Schaetzwert, QString(), k.ID});
        else
            m.Quantitativ.push_back({QString(), k.Param, k.Variablenname, k.Schaetzwert, QString(), QString()});
    }
    for (const Profilspalte &s : spalten) {
        // The flag starts anew for each profile column, so only the first category matching that
        // column is preselected, while the captions go to all of its categories.
        bool erste = true;
        for (Qualitativer_Faktor &q : m.Qualitativ)
            if (Gleicher_Name(q.Parameter, s.Kuerzel)) {
                if (erste)
                    q.Auswahl = true;
                erste = false;
                q.Eingabefeld = s.Eingabefeld;
                q.Eingabemaske = s.Eingabemaske;
            }
        for (Quantitativer_Faktor &q : m.Quantitativ)
            if (Gleicher_Name(q.Parameter, s.Kuerzel)) {
                // A calculated column has no input field or mask to show, so its formula stands in
                // for the field caption.
                q.Eingabefeld = s.Berechnet ? s.Formel : s.Eingabefeld;
                q.Eingabemaske = s.Berechnet ? QString() : s.Eingabemaske;
            }
    }
    return m;
}

void Kategorie_Waehlen(std::vector<Qualitativer_Faktor> &qualitativ, int zeile)
{
    if (zeile < 0 || zeile >= int(qualitativ.size()))
        return;
    const QString parameter = qualitativ[size_t(zeile)].Parameter;
    // zeile counts through the whole list, not within one parameter. If rows 0 to 2 belong to A
    // and 3 and 4 to B, choosing row 4 clears row 3 and leaves A as it was.
    for (size_t i = 0; i < qualitativ.size(); ++i)
        if (Gleicher_Name(qualitativ[i].Parameter, parameter))
            qualitativ[i].Auswahl = int(i) == zeile;
}

Formelwert Signifikanz_Berechnen(const Signifikanzmodell &modell)
{
    const QString ohneSchaetzwert = QStringLiteral("Für %1 gibt es keinen Schätzwert. Bitte berechnen Sie die "
                                                   "Signifikanzanalyse zuerst.");
    // Empty inputs are looked for before anything is added up, so this message takes precedence
    // over a missing estimate or an unreadable number.
    for (const Quantitativer_Faktor &q : modell.Quantitativ)
        if (q.Wert.trimmed().isEmpty())
            return {std::nullopt, QStringLiteral("Bitte tragen Sie für alle quantitativen Parameter einen Wert ein.")};
    // With a constant of 100, a chosen category of 5 and a numeric estimate of 2 for the value 3,5
    // the sum is 100 + 5 + 7 = 112. Categories not chosen are skipped, even those without an
    // estimate.
    long double summe = modell.Konstante;
    for (const Qualitativer_Faktor &q : modell.Qualitativ)
        if (q.Auswahl) {
            if (!q.Schaetzwert)
                return {std::nullopt, ohneSchaetzwert.arg(q.Koeffizient)};
            summe += *q.Schaetzwert;
        }
    for (const Quantitativer_Faktor &q : modell.Quantitativ) {
        const std::optional<long double> w = Zahl_aus_Text(q.Wert);
        if (!w)
            return {std::nullopt, keineZahl(q.Parameter, q.Wert)};
        if (!q.Schaetzwert)
            return {std::nullopt, ohneSchaetzwert.arg(q.Koeffizient)};
        summe += static_cast<long double>(*q.Schaetzwert) * *w;
    }
    return {summe, QString()};
}

bool Filter_Passt(const QString &filter, const QString &name)
{
    const QString f = filter.trimmed();
    QString rein = f;
    // Wildcards are removed wherever they stand, and only a leading one changes the kind of match:
    // "*nd" finds "Wind", while "Wi*" acts like "Wi".
    rein.remove(QLatin1Char('*')).remove(QLatin1Char('%'));
    if (rein.isEmpty())
        return true;
    if (f.startsWith(QLatin1Char('*')) || f.startsWith(QLatin1Char('%')))
        return name.contains(rein, Qt::CaseInsensitive);
    return name.startsWith(rein, Qt::CaseInsensitive);
}

QString Zahl_Text(long double wert)
{
    QLocale de(QLocale::German, QLocale::Germany);
    de.setNumberOptions(QLocale::OmitGroupSeparator);
    // Limiting the output to 15 significant digits hides binary rounding noise: 0.1 + 0.2 appears
    // as 0,3.
    return de.toString(double(wert), 'g', 15);
}

QString Ergebnis_Text(const std::optional<long double> &wert, bool runden, int stellen)
{
    if (!wert)
        return kKeinWert;
    // Rounding works on the long double, before Zahl_Text narrows it to double.
    return Zahl_Text(runden ? Runden(qint16(stellen), *wert) : *wert);
}

} // namespace qz::statistics
