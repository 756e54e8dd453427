#pragma once

#include "statistics/statistik_gmm_saetze.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class TStatistikmodulBerechnungspalten;

// What a new regression or significance analysis is made of: the names of
// a regression formula and its checks, the coefficient and hypothesis rows
// of a significance analysis, their names and the formula shown for it.
namespace qz::statistics {

// The names of a formula in the order of their first appearance: those
// that are columns of the value matrix (upper case, trimmed, with their
// column indexes) and the others, the coefficients to estimate (upper
// case, trimmed); every further occurrence of a coefficient, as written.
// Names compare without regard to case. A syntax error ends the collection.
struct Formelnamen {
    QStringList Koeffizienten;
    QStringList Spalten;
    std::vector<int> Spaltenindizes;
    QStringList Wiederholt;
};
Formelnamen Namen_Sammeln(const QString &formel, const TStatistikmodulBerechnungspalten &matrix);

// A refused formula: the message and the control that gets the focus.
struct Formelfehler {
    enum Fokusfeld { Unveraendert, Formel, Linke_Seite };
    QString Meldung;
    Fokusfeld Fokus = Unveraendert;
};

// The checks of a new regression (left side = formula) in their order;
// nothing when the formula may be stored. mitKoeffizienten: the check that
// the formula has something to estimate (the dialog makes it, the
// computation leaves it to its own messages).
std::optional<Formelfehler> Regression_Pruefen(const QString &formel, const QString &linkeSeite,
                                               const TStatistikmodulBerechnungspalten &matrix,
                                               bool mitKoeffizienten = true);

// A column of a text field (not a calculation column, value kind 3 or more).
bool Ist_Textspalte(const TStatistikmodulBerechnungspalten &matrix, int spalte);
// A column offered as a number: a calculation column or a field of value
// kind below 3.
bool Ist_Zahlenspalte(const TStatistikmodulBerechnungspalten &matrix, int spalte);

// The prefix of the coefficient names of a significance analysis with n
// coefficients: the first of "k", "p", "Koeff", "Param" that neither
// itself nor with the numbers 1 to n names a column.
QString Waehle_Praefix(const TStatistikmodulBerechnungspalten &matrix, int n);
// Prefix and number (at least one digit fewer than n has, zero-padded),
// upper case.
QString Koeffizientenname(const QString &praefix, int nummer, int n);

// A formula template of the assistant (its coefficients small letters, X
// the place of a column) made fit for the columns: a coefficient whose
// letter abbreviates a column (names compare without case) would be read
// as that column, so then every coefficient of the template gets a name of
// the prefix chosen as for a significance analysis ("k1*X+k2").
QString Vorlage_Fuer_Spalten(const QString &vorlage, const TStatistikmodulBerechnungspalten &matrix);

// The rows of a new significance analysis of the dependent column: the
// constant "Mittelwert", for every other column a hypothesis row and its
// coefficients (one per category of a text column, one for any other
// column), active when the column is ticked; named, in store order.
void Signifikanz_Zeilen(const TStatistikmodulBerechnungspalten &matrix, const QString &abhaengig,
                        const std::function<bool(int spalte)> &ausgewaehlt,
                        std::vector<Koeffizient_Satz> &koeffizienten, std::vector<Hypothese_Satz> &hypothesen);

// The formula shown for a significance analysis, for example
// MITTELWERT+K1*FLAECHE+K3*LAGE[gut] (the active coefficients only).
QString Signifikanzformel(const std::vector<Koeffizient_Satz> &koeffizienten);

// A new analysis of the profile with the defaults of the table.
Analyse_Satz Neue_Analyse(int profil, Analyseart art, const QString &variable, const QString &formel);

} // namespace qz::statistics
