/*
 * Prepares analyses over the columns of a matrix: it checks regression formulas, renames template
 * coefficients that clash with columns, and builds the rows and the formula of a significance
 * test. A name counts as a column if the matrix finds it as a Kuerzel, otherwise as a coefficient.
 * Signifikanz_Zeilen has to fill and name the coefficients before Signifikanzformel turns them
 * into text.
 */
#include "statistics/analyse_anlegen.h"

#include "core/teingabefeld.h"
#include "statistics/tgruppierungsliste.h"
#include "statistics/tmathparser.h"
#include "statistics/tstatistikmodulberechnungspalten.h"

#include <QRegularExpression>
#include <QSet>

namespace qz::statistics {

// Lets the parser find the names and sorts them in its callback. Example: in a+b*X+a with a column
// X, Spalten gets X, Koeffizienten gets A and B, and the second a goes to Wiederholt. A repeated
// column is not noted, since only coefficients must be unique.
Formelnamen Namen_Sammeln(const QString &formel, const TStatistikmodulBerechnungspalten &matrix)
{
    Formelnamen n;
    QSet<QString> gesehen;
    TMathParser parser;
    parser.OnGetVar = [&](QObject *, const QString &name, long double &wert, bool &gefunden) {
        // Every name is reported as found with the value 1, so that parsing goes on to the next
        // one. The computed result is not used.
        wert = 1;
        gefunden = true;
        // Names are compared in upper case, so k1 and K1 are the same coefficient.
        const QString gross = name.toUpper().trimmed();
        if (gesehen.contains(gross)) {
            if (n.Koeffizienten.contains(gross))
                n.Wiederholt << name;
            return;
        }
        gesehen.insert(gross);
        const int spalte = matrix.SpaltenindexVonKuerzel(gross);
        if (spalte >= 0) {
            n.Spalten << gross;
            n.Spaltenindizes.push_back(spalte);
        } else
            n.Koeffizienten << gross;
    };
    parser.SetParseString(formel);
    parser.Parse();
    return n;
}

// Returns the first objection in a fixed order, or nullopt if there is none. The left side is
// checked for being empty before it is compared, and it is put in upper case because the collected
// names are. With mitKoeffizienten false, a formula without coefficients passes.
std::optional<Formelfehler> Regression_Pruefen(const QString &formel, const QString &linkeSeite,
                                               const TStatistikmodulBerechnungspalten &matrix, bool mitKoeffizienten)
{
    const Formelnamen n = Namen_Sammeln(formel, matrix);
    const QString links = linkeSeite.toUpper().trimmed();
    if (links.isEmpty())
        return Formelfehler {QStringLiteral("Sie haben noch keinen Parameter für die linke Seite der Gleichung "
                                            "gewählt."),
                             Formelfehler::Linke_Seite};
    if (n.Koeffizienten.contains(links) || n.Spalten.contains(links))
        return Formelfehler {QStringLiteral("Der Parameter der linken Seite wird auch in der Formel verwendet. "
                                            "Dies ist unzulässig."),
                             Formelfehler::Formel};
    if (mitKoeffizienten && n.Koeffizienten.isEmpty())
        return Formelfehler {QStringLiteral("Sie haben keine zu schätzenden Parameter angegeben. Dies ist "
                                            "unzulässig."),
                             Formelfehler::Formel};
    if (!n.Wiederholt.isEmpty())
        return Formelfehler {QStringLiteral("Einer oder mehrere Koeffizienten (")
                                 + n.Wiederholt.join(QStringLiteral(", "))
                                 + QStringLiteral(") werden in der Formel mehrfach verwendet. Dies ist unzulässig."),
                             Formelfehler::Unveraendert};
    return std::nullopt;
}

// Werttyp from 3 up counts as text, below 3 as a number, and a computed column is always a number.
// A column that is neither computed nor has an Eingabefeld is neither of the two. The index must
// be valid, as the column is used without a check.
bool Ist_Textspalte(const TStatistikmodulBerechnungspalten &matrix, int spalte)
{
    const TStatistikmodulBerechnungspalte *s = matrix.GetSpalte(spalte);
    return !s->Berechnet() && s->Eingabefeld() && s->Eingabefeld()->Werttyp() >= 3;
}

bool Ist_Zahlenspalte(const TStatistikmodulBerechnungspalten &matrix, int spalte)
{
    const TStatistikmodulBerechnungspalte *s = matrix.GetSpalte(spalte);
    return s->Berechnet() || (s->Eingabefeld() && s->Eingabefeld()->Werttyp() < 3);
}

// Takes the first candidate for which neither the bare prefix nor the prefix with 1 to n is a
// column. Example: with n = 3 and a column found for k2, k drops out at i = 2 and p is tried next.
QString Waehle_Praefix(const TStatistikmodulBerechnungspalten &matrix, int n)
{
    const QString kandidaten[] = {QStringLiteral("k"), QStringLiteral("p"), QStringLiteral("Koeff"),
                                  QStringLiteral("Param")};
    for (const QString &p : kandidaten) {
        bool frei = matrix.SpaltenindexVonKuerzel(p) < 0;
        for (int i = 1; frei && i <= n; ++i)
            frei = matrix.SpaltenindexVonKuerzel(p + QString::number(i)) < 0;
        if (frei)
            return p;
    }
    return kandidaten[3];
}

// Pads to one digit less than n has, but at least one; the width is a minimum and cuts nothing
// off. Example with prefix k: n = 12 gives K1 and K12, n = 120 gives K05 and K120.
QString Koeffizientenname(const QString &praefix, int nummer, int n)
{
    const int stellen = std::max(1, int(QString::number(n).size()) - 1);
    return (praefix + QStringLiteral("%1").arg(nummer, stellen, 10, QLatin1Char('0'))).toUpper();
}

// Single lower-case letters standing alone are the coefficients of a template. If one of them is
// also a column, all are renamed, not just that one. Example: a+b*X with a column A becomes
// k1+k2*X, provided k is free. The first pass must finish before the second, because the prefix
// depends on the number of names.
QString Vorlage_Fuer_Spalten(const QString &vorlage, const TStatistikmodulBerechnungspalten &matrix)
{
    static const QRegularExpression koeffizient(QStringLiteral("\\b[a-z]\\b"));
    QStringList namen;
    bool kollision = false;
    for (auto it = koeffizient.globalMatch(vorlage); it.hasNext();) {
        const QString n = it.next().captured();
        if (!namen.contains(n))
            namen << n;
        kollision = kollision || matrix.SpaltenindexVonKuerzel(n.toUpper()) >= 0;
    }
    if (!kollision)
        return vorlage;
    const QString praefix = Waehle_Praefix(matrix, int(namen.size())).toLower();
    QString r;
    qsizetype von = 0;
    for (auto it = koeffizient.globalMatch(vorlage); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Copies the text since the last match, then the new name. The number comes from the first
        // appearance, so a letter that occurs twice gets the same name both times.
        r += vorlage.mid(von, m.capturedStart() - von) + praefix + QString::number(namen.indexOf(m.captured()) + 1);
        von = m.capturedEnd();
    }
    return r + vorlage.mid(von);
}

// Replaces both lists. Each column except the dependent one gives one hypothesis, and one
// coefficient if it is not text, otherwise one per category. Example: a number column X and a text
// column T with the values a and b give two hypotheses and three coefficients besides the
// constant.
void Signifikanz_Zeilen(const TStatistikmodulBerechnungspalten &matrix, const QString &abhaengig,
                        const std::function<bool(int spalte)> &ausgewaehlt,
                        std::vector<Koeffizient_Satz> &koeffizienten, std::vector<Hypothese_Satz> &hypothesen)
{
    koeffizienten.clear();
    hypothesen.clear();
    Koeffizient_Satz konstante;
    konstante.Variablenname = QStringLiteral("Mittelwert");
    konstante.Konstante = true;
    koeffizienten.push_back(konstante);
    const QString links = abhaengig.toUpper().trimmed();
    for (int j = 0; j < matrix.Spaltenanzahl(); ++j) {
        const QString kuerzel = matrix.GetSpalte(j)->Kuerzel();
        if (kuerzel.toUpper().trimmed() == links)
            continue;
        hypothesen.push_back({0, kuerzel, std::nullopt, std::nullopt});
        // Calling an empty std::function would throw, so without a selection every column counts
        // as inactive.
        const bool aktiv = ausgewaehlt && ausgewaehlt(j);
        Koeffizient_Satz k;
        k.Variablenname = QStringLiteral("K");
        k.Param = kuerzel;
        k.Kovarianz_Aktiv = aktiv;
        if (Ist_Textspalte(matrix, j)) {
            // the distinct categories; a grouping value counts with its text
            TGruppierungsListe werte;
            const TStatistikmodulBerechnungspalte *s = matrix.GetSpalte(j);
            for (int i = 0; i < s->Anzahl(); ++i) {
                const auto *w = dynamic_cast<const TStatistikmodulBerechnungsWertString *>(s->Get_Wert(i));
                // Blank and repeated values form no category. A text column without any other
                // value keeps its hypothesis but gets no coefficient.
                if (w && !w->Wiederholung && !w->GetWert().trimmed().isEmpty())
                    werte.Hinzufuegen(w->GetWert());
            }
            k.Kovarianz_Art = 1;
            for (int w = 0; w < werte.Anzahl(); ++w) {
                // push_back copies k, so the same record can serve for the next category.
                k.Ableitung = werte.Wert(w);
                koeffizienten.push_back(k);
            }
        } else
            koeffizienten.push_back(k);
    }
    // Names are given only now because prefix and width depend on the final count. The constant is
    // still at index 0 and keeps its name, which is why the sorting has to come after the
    // numbering.
    const int n = int(koeffizienten.size()) - 1;
    const QString praefix = Waehle_Praefix(matrix, n);
    for (int i = 1; i <= n; ++i)
        koeffizienten[size_t(i)].Variablenname = Koeffizientenname(praefix, i, n);
    Koeffizienten_Ordnen(koeffizienten);
}

// Joins the constant and the active coefficients with plus signs, for example
// MITTELWERT+K1*X+K2*T[a]. The category in brackets tells apart the terms of one text column.
// Inactive rows are left out.
QString Signifikanzformel(const std::vector<Koeffizient_Satz> &koeffizienten)
{
    QStringList teile;
    for (const Koeffizient_Satz &k : koeffizienten) {
        if (k.Konstante)
            teile << k.Variablenname.toUpper().trimmed();
        else if (k.Kovarianz_Aktiv) {
            QString t = k.Variablenname.toUpper().trimmed() + QLatin1Char('*') + k.Param.trimmed();
            if (k.Kovarianz_Art == 1)
                t += QLatin1Char('[') + k.Ableitung.trimmed() + QLatin1Char(']');
            teile << t;
        }
    }
    return teile.join(QLatin1Char('+'));
}

// Trims the formula but stores the variable name as passed. Fields not set here keep the defaults
// of Analyse_Satz.
Analyse_Satz Neue_Analyse(int profil, Analyseart art, const QString &variable, const QString &formel)
{
    Analyse_Satz a;
    a.Profil = profil;
    a.Art = art;
    a.Variablenname = variable;
    a.Formel = formel.trimmed();
    return a;
}

} // namespace qz::statistics
