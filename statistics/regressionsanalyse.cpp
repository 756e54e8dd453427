/*
 * Fits the unknown coefficients of a typed formula to the matrix rows by repeated linearised least
 * squares, then uses the fit to test hypotheses, mark outliers and supply curve points with a
 * deviation. Bereite_vor must succeed first: it splits the formula's names into coefficients and
 * columns and sizes the value arrays. Parser_Vorbereiten then builds one parser for the formula
 * and one for each derivative. Auswerten runs them against shared state (m_werte, m_aktuelleZeile,
 * m_x), which callers set beforehand. Results go to m_koeff, m_hypo and m_analyse, which outlive
 * the working lists that Listen_Freigeben empties.
 */
#include "statistics/regressionsanalyse.h"

#include "core/calcrout.h"
#include "core/dialogs.h"
#include "core/ematherror.h"
#include "core/qzexception.h"
#include "core/tmatrix.h"
#include "statistics/analyse_anlegen.h"
#include "statistics/analysenprotokoll.h"
#include "statistics/ausreisserband.h"
#include "statistics/gmm_ausgleichung.h"
#include "statistics/matrixroutinen.h"
#include "statistics/symbolische_ableitung.h"
#include "statistics/tmathparser.h"
#include "statistics/tstatistikmodulberechnungspalten.h"
#include "statistics/verteilungen.h"

#include <QDateTime>

#include <cmath>
#include <limits>

using namespace qz::statistics;

namespace {

// Serves as the sum of a failed combination and as the first best sum, so with the strict
// comparison in Teste_Naeherungswerte a failed combination can never become the best.
constexpr long double kUnendlich = std::numeric_limits<long double>::infinity();

const QString kKeineUnbekannten =
    QStringLiteral("Ihre Formel enthält keine unbekannten Parameter.\r\nEine Auswertung ist nicht möglich.");
const QString kKeineBekannten =
    QStringLiteral("Ihre Formel enthält keine bekannten Parameter.\r\nEine Auswertung ist nicht möglich.");
const QString kKeineSchaetzwerte = QStringLiteral("Es liegen keine Schätzwerte für alle unbekannten Parameter "
                                                  "vor.\r\nFühren Sie vorher die Regressionsanalyse durch.");
const QString kKeineAbleitungFehlerfortpflanzung =
    QStringLiteral("Es existiert nicht für jede Unbekannte eine partielle Ableitung.\r\nDie Anwendung des "
                   "Fehlerfortpflanzungsgesetz ist daher nicht möglich.");
constexpr int kAbleitungslaenge = 200;

// Finds the shortest text that reads back as the same double by trying 1, 2, 3 and more digits:
// 0.1 gives "0.1", while one third needs 16 digits. Digits beyond double precision are dropped
// first. As 17 digits reproduce any finite double, the line after the loop is reached by NaN,
// which never equals itself.
QString kurz(long double w)
{
    for (int stellen = 1; stellen <= 18; ++stellen) {
        const QString t = QString::number(double(w), 'g', stellen);
        if (t.toDouble() == double(w))
            return t;
    }
    return QString::number(double(w), 'g', 18);
}

} // namespace

// Builds the leading factors of the start value search, symmetric around zero. Drei_Tests has t =
// 3 and step 3 and gives -9, -6, -3, 3, 6, 9; Zwei_Tests gives -8, -4, 4, 8. Zero is left out
// because it would produce the same start value for every power of ten.
std::vector<int> Regressionseinstellungen::Multiplikatoren() const
{
    // These defaults also serve an option value that no case names, which then behaves like
    // Neun_Tests.
    int t = 9, schritt = 1;
    switch (Testoption) {
    case Ein_Test: t = 1, schritt = Einzeltest; break;
    case Zwei_Tests: t = 2, schritt = 4; break;
    case Drei_Tests: t = 3, schritt = 3; break;
    case Vier_Tests: break;
    case Neun_Tests: t = 9, schritt = 1; break;
    }
    // The gaps in this list are unequal, so no single step can produce it.
    if (Testoption == Vier_Tests)
        return {-9, -6, -4, -2, 2, 4, 6, 9};
    std::vector<int> m;
    for (int i = -t; i <= t; ++i)
        if (i != 0)
            m.push_back(i * schritt);
    return m;
}

TRegressionsanalyse::TRegressionsanalyse(TStatistikmodulBerechnungspalten &matrix, Analyse_Satz &analyse,
                                         std::vector<Koeffizient_Satz> &koeffizienten,
                                         std::vector<Hypothese_Satz> &hypothesen)
    : TAnalyselauf(matrix, analyse, koeffizienten, hypothesen)
{ }

TRegressionsanalyse::~TRegressionsanalyse() = default;

// Ignores case and surrounding blanks; the first match wins and nullptr means there is none. The
// pointer leads into m_koeff, so it must not be kept across anything that adds, removes or
// reorders coefficients.
Koeffizient_Satz *TRegressionsanalyse::Koeffizient(const QString &name)
{
    for (Koeffizient_Satz &k : m_koeff)
        if (k.Variablenname.trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return &k;
    return nullptr;
}

// --- the formula check --------------------------------------------------------------------------

bool TRegressionsanalyse::Pruefe_Formel()
{
    // m_spalten and m_spaltenindizes run in parallel: a position found in one is used to index the
    // other. The lists are filled even when the check below fails, and Bereite_vor empties them
    // again in that case.
    const Formelnamen n = Namen_Sammeln(m_analyse.Formel, m_matrix);
    m_koeffizienten = n.Koeffizienten;
    m_spalten = n.Spalten;
    m_spaltenindizes = n.Spaltenindizes;
    if (const std::optional<Formelfehler> f =
            Regression_Pruefen(m_analyse.Formel, m_analyse.Variablenname, m_matrix, false)) {
        Analysenhinweis(f->Meldung);
        return false;
    }
    return true;
}

// On success m_werte, m_besteWerte and m_sigmas have one zeroed slot for each name, in the order
// of m_koeffizienten; on failure all lists are empty. A negative m_linkeSeite is not refused here,
// but Zeile_verwendbar then rejects every row.
bool TRegressionsanalyse::Bereite_vor()
{
    Listen_Freigeben();
    if (!Pruefe_Formel()) {
        Listen_Freigeben();
        return false;
    }
    m_werte.assign(size_t(m_koeffizienten.size()), 0);
    m_besteWerte = m_werte;
    m_sigmas = m_werte;
    m_linkeSeite = m_matrix.SpaltenindexVonKuerzel(m_analyse.Variablenname);
    m_vorbereitet = true;
    return true;
}

// Touches only working data; the coefficients, hypotheses and the analysis record keep their
// contents. Since the parsers go too, Funktionswert returns false from here until they are built
// again.
void TRegressionsanalyse::Listen_Freigeben()
{
    m_vorbereitet = false;
    m_koeffizienten.clear();
    m_spalten.clear();
    m_spaltenindizes.clear();
    m_werte.clear();
    m_besteWerte.clear();
    m_sigmas.clear();
    m_zeilen.clear();
    m_formel.reset();
    m_ableitungen.clear();
}

// Looks the column up afresh instead of returning m_linkeSeite, so it also works without a
// preceding Bereite_vor.
int TRegressionsanalyse::Spalte_der_linken_Seite() const
{
    return m_matrix.SpaltenindexVonKuerzel(m_analyse.Variablenname);
}

// Reads the lists filled by Pruefe_Formel, so it has to run after Bereite_vor. Only the first lack
// found is reported.
bool TRegressionsanalyse::Hat_Unbekannte_und_Bekannte()
{
    if (m_koeffizienten.isEmpty()) {
        Analysenhinweis(kKeineUnbekannten);
        return false;
    }
    if (m_spalten.isEmpty()) {
        Analysenhinweis(kKeineBekannten);
        return false;
    }
    return true;
}

// A blank derivative is the trace of one that Bilde_Ableitungen could not form. An empty
// coefficient list counts as incomplete too, which the loop alone would let pass.
bool TRegressionsanalyse::Ableitungen_vollstaendig() const
{
    for (const Koeffizient_Satz &k : m_koeff)
        if (k.Ableitung.trimmed().isEmpty())
            return false;
    return !m_koeff.empty();
}

// --- derivatives -----------------------------------------------------------------------------------

bool TRegressionsanalyse::Bilde_Ableitungen()
{
    // Both lists are emptied before the formula is checked, so a formula that fails the check
    // leaves no coefficients and no hypotheses behind.
    m_koeff.clear();
    m_hypo.clear();
    if (!Bereite_vor())
        return false;
    for (const QString &name : std::as_const(m_koeffizienten)) {
        Koeffizient_Satz k;
        k.Variablenname = name;
        m_koeff.push_back(k);
    }
    for (const QString &name : std::as_const(m_koeffizienten))
        m_hypo.push_back({0, name, std::nullopt, std::nullopt});
    // A derivative that fails does not end the loop: the user gets a message for each one, the
    // coefficient stays in the list with a blank derivative, and the method still returns true.
    // Regressionsanalyse refuses to run later because of that blank.
    for (Koeffizient_Satz &k : m_koeff) {
        QString ableitung, fehler;
        bool ok = Symbolische_Ableitung(m_analyse.Formel, k.Variablenname, ableitung, fehler);
        // the store keeps 200 characters of a derivative
        if (ok && ableitung.trimmed().size() > kAbleitungslaenge) {
            ok = false;
            fehler = QStringLiteral("Die Ableitung ist länger als %1 Zeichen.").arg(kAbleitungslaenge);
        }
        if (ok)
            k.Ableitung = ableitung.trimmed();
        else
            Analysenhinweis(QStringLiteral("Ableitung nach \"%1\" kann nicht gebildet werden.\r\n(%2)")
                                .arg(k.Variablenname, fehler.trimmed()));
    }
    // From here on the order of m_koeff may differ from that of m_koeffizienten, so positions in
    // one must not be used for the other; the later code translates by name.
    Koeffizienten_Ordnen(m_koeff);
    Listen_Freigeben();
    return true;
}

// --- evaluation ------------------------------------------------------------------------------------

void TRegressionsanalyse::Parser_Vorbereiten()
{
    // Texts are set once here and parsed again for each evaluation with new variable values.
    // m_ableitungen follows the order of m_koeffizienten, not that of m_koeff; a name without a
    // coefficient still gets a parser, so that the positions stay aligned.
    m_formel = std::make_unique<TMathParser>();
    m_formel->SetParseString(m_analyse.Formel);
    m_ableitungen.clear();
    for (const QString &name : std::as_const(m_koeffizienten)) {
        auto p = std::make_unique<TMathParser>();
        if (const Koeffizient_Satz *k = Koeffizient(name))
            p->SetParseString(k->Ableitung);
        m_ableitungen.push_back(std::move(p));
    }
}

// The parser asks for each variable through the handler, which is installed anew on every call
// because it captures the source; one parser can thus serve rows, curve and matrix in turn. The
// result may be used only when true is returned, as wert is written after a failed parse as well.
bool TRegressionsanalyse::Auswerten(TMathParser &parser, Quelle quelle, long double &wert)
{
    parser.OnGetVar = [this, quelle](QObject *, const QString &name, long double &v, bool &gefunden) {
        const QString gross = name.toUpper().trimmed();
        // Coefficients are looked up before columns, so a name in both lists is taken as a
        // coefficient. The search is exact after upper-casing, so both lists have to hold
        // upper-case names.
        if (const int k = int(m_koeffizienten.indexOf(gross)); k >= 0) {
            v = m_werte[size_t(k)];
            gefunden = true;
            return;
        }
        const int s = int(m_spalten.indexOf(gross));
        if (s < 0)
            return;
        switch (quelle) {
        case Quelle::Zeile:
            // Here m_aktuelleZeile counts loaded rows in m_zeilen, whereas for Quelle::Matrix it
            // is a grid row number. Callers must set the kind that suits the source they pass.
            v = m_zeilen[size_t(m_aktuelleZeile)][size_t(s)];
            gefunden = true;
            break;
        case Quelle::Kurve:
            // Every column name receives the same x, which makes the formula a function of one
            // variable even if it names several columns.
            v = m_x;
            gefunden = true;
            break;
        case Quelle::Matrix:
            // A cell without a numeric value leaves the name unresolved instead of supplying a
            // zero.
            gefunden = TStatistikmodulBerechnungsWert::Zahlenwert(
                m_matrix.GetWert(m_aktuelleZeile, m_spaltenindizes[size_t(s)]), v);
            break;
        }
    };
    parser.Parse();
    wert = parser.ParseResult;
    return !parser.ParseFailed;
}

// --- data rows --------------------------------------------------------------------------------------

bool TRegressionsanalyse::Zeile_verwendbar(int zeile, std::vector<long double> &werte) const
{
    // A row is usable only if every column of the formula and the left side hold numbers and it is
    // not marked as an outlier. The values come out in the order of m_spaltenindizes with the
    // observed value last: columns A and B with left side C give {a, b, c}.
    const TGridLine *l = m_matrix.Get_Zeile(zeile);
    if (!l || l->Ist_Ausreisser() || m_linkeSeite < 0)
        return false;
    // Callers reuse one vector for many rows, so old values must go first. After a false return it
    // may hold part of a row.
    werte.clear();
    for (int s : m_spaltenindizes) {
        long double w = 0;
        if (!TStatistikmodulBerechnungsWert::Zahlenwert(l->Get_Zelle(s), w))
            return false;
        werte.push_back(w);
    }
    long double y = 0;
    if (!TStatistikmodulBerechnungsWert::Zahlenwert(l->Get_Zelle(m_linkeSeite), y))
        return false;
    werte.push_back(y);
    return true;
}

std::vector<int> TRegressionsanalyse::Zeilen_Auswaehlen(int s) const
{
    std::vector<int> gewaehlt;
    std::vector<int> gezaehlt;
    for (int i = 0; i < m_matrix.Anzahl_Gridzeilen(); ++i)
        if (!m_matrix.Get_Zeile(i)->Doppelt)
            gezaehlt.push_back(i);
    std::vector<long double> werte;
    // A step of 0 would keep the loop below at the same row forever.
    s = std::max(1, s);
    for (size_t a = 0; a < gezaehlt.size(); a += size_t(s)) {
        const int zeile = gezaehlt[a];
        if (Zeile_verwendbar(zeile, werte)) {
            gewaehlt.push_back(zeile);
            continue;
        }
        // the next rows stand in; repeated rows use up a try
        for (int t = 1; t < s && zeile + t < m_matrix.Anzahl_Gridzeilen(); ++t) {
            if (m_matrix.Get_Zeile(zeile + t)->Doppelt)
                continue;
            if (Zeile_verwendbar(zeile + t, werte)) {
                gewaehlt.push_back(zeile + t);
                break;
            }
        }
    }
    return gewaehlt;
}

// The selection yields only row numbers, so each chosen row is read again for its values.
// Positions in m_zeilen therefore differ from grid rows once a row is skipped, and the record
// numbers in the error messages of the regression count these positions.
void TRegressionsanalyse::Lade_Zeilen(int schrittweite)
{
    m_zeilen.clear();
    std::vector<long double> werte;
    for (int zeile : Zeilen_Auswaehlen(schrittweite))
        if (Zeile_verwendbar(zeile, werte))
            m_zeilen.push_back(werte);
}

// Thins the data for the search to about Richtwert rows per coefficient. With 1000 unique rows,
// Richtwert 10 and 3 coefficients the step is 1000 / 30 = 33, which gives 31 starting rows. With
// 20 rows the division yields 0, so all rows are used after a warning. A return of 0 tells the
// caller to stop.
int TRegressionsanalyse::Schrittweite() const
{
    const int vertraege = m_matrix.Anzahl_Eindeutige_Zeilen();
    const int u = int(m_koeffizienten.size());
    const int s = u > 0 ? vertraege / (std::max(1, Einstellungen.Richtwert) * u) : vertraege;
    if (s > 0)
        return s;
    // As many coefficients as rows is refused too, since nothing would be left over to judge the
    // fit by.
    if (u >= vertraege) {
        Analysenhinweis(
            QStringLiteral("Die Anzahl der vorliegenden Daten reicht für eine Berechnung der Näherungswerte nicht "
                           "aus."));
        return 0;
    }
    Analysenhinweis(
        QStringLiteral("Mit der vorliegenden Datenmenge ist eine Berechnung der Näherungswerte nur unzureichend "
                       "möglich."));
    return 1;
}

// --- the whole computation ------------------------------------------------------------------------

bool TRegressionsanalyse::Berechne()
{
    if (!Bereite_vor())
        return false;
    // start values: the last estimates, else the stored start values
    bool schaetz = true, naeherung = true;
    // A set of start values counts only if every coefficient has one; a single gap discards the
    // whole set, and the two kinds are never mixed.
    for (int k = 0; k < m_koeffizienten.size(); ++k) {
        const Koeffizient_Satz *z = Koeffizient(m_koeffizienten[k]);
        schaetz = schaetz && z && z->Schaetzwert;
        naeherung = naeherung && z && z->Naeherungswert;
    }
    bool startwerte = schaetz || naeherung;
    for (int k = 0; startwerte && k < m_koeffizienten.size(); ++k) {
        const Koeffizient_Satz *z = Koeffizient(m_koeffizienten[k]);
        m_besteWerte[size_t(k)] = schaetz ? *z->Schaetzwert : *z->Naeherungswert;
    }
    // Cleared once at this point because the search and the regression each append their own part.
    m_analyse.Protokoll.clear();
    bool ok = true;
    // The search is costly, so it runs only without a full set of start values. What it finds is
    // stored with the coefficients and stays there even if the regression then fails, so that a
    // later run can start from it.
    if (!startwerte) {
        ok = Ermittle_Naeherungswerte();
        if (ok)
            for (int k = 0; k < m_koeffizienten.size(); ++k)
                if (Koeffizient_Satz *z = Koeffizient(m_koeffizienten[k]))
                    z->Naeherungswert = double(m_besteWerte[size_t(k)]);
    }
    if (ok)
        ok = Regressionsanalyse();
    Listen_Freigeben();
    return ok;
}

bool TRegressionsanalyse::Ermittle_Naeherungswerte()
{
    if (Fortschritt)
        Fortschritt(0, 1);
    if (!Hat_Unbekannte_und_Bekannte())
        return false;
    m_protokoll.clear();
    m_protokoll << QStringLiteral("Bekannte Parameter:");
    for (const QString &s : std::as_const(m_spalten))
        m_protokoll << QStringLiteral("*") + s;
    m_protokoll << QStringLiteral("Unbekannte Parameter:");
    for (const QString &k : std::as_const(m_koeffizienten))
        m_protokoll << QStringLiteral("*") + k;
    m_besteSumme = kUnendlich;
    const std::vector<int> mult = Einstellungen.Multiplikatoren();
    m_fortschritt = 0;
    // Progress advances once for each value of the first coefficient, not for each combination.
    // With exponents from -2 to 3 and 8 factors that is 6 * 8 = 48 steps.
    m_fortschrittMax = (Einstellungen.Exponent_Unten + Einstellungen.Exponent_Oben + 1) * int(mult.size());
    const int s = Schrittweite();
    if (s == 0) {
        m_protokoll.clear();
        return false;
    }
    Lade_Zeilen(s);
    // Checked after loading because empty cells and outliers can leave far fewer rows than the
    // step width promised. Fewer rows than coefficients could not determine them.
    if (m_zeilen.size() < size_t(m_koeffizienten.size())) {
        Analysenhinweis(
            QStringLiteral("Die vorliegende Datenmenge lässt keine Berechnung von Näherungswerten zu.\r\nDie Ursache "
                           "kann in zu vielen leeren Feldern liegen."));
        m_zeilen.clear();
        m_protokoll.clear();
        return false;
    }
    Parser_Vorbereiten();
    const qint64 start = QDateTime::currentMSecsSinceEpoch();
    const bool ok = Teste_Naeherungswerte(0);
    // The thinned sample is of no further use: the regression loads its own rows with step 1.
    m_zeilen.clear();
    if (!ok) {
        m_protokoll.clear();
        return false;
    }
    m_protokoll << QStringLiteral("Gefundene Näherungswerte:");
    for (int k = 0; k < m_koeffizienten.size(); ++k)
        m_protokoll << m_koeffizienten[k] + QStringLiteral("=") + kurz(m_besteWerte[size_t(k)]);
    // Integer division, so a search of 900 ms is logged as 0 seconds.
    m_protokoll << QStringLiteral("Laufzeit: %1sec.").arg((QDateTime::currentMSecsSinceEpoch() - start) / 1000);
    Protokoll_Anhaengen();
    return true;
}

// Each recursion level runs one coefficient through its whole grid and the deepest level rates the
// combination. The effort grows as a power: 48 values for each of 3 coefficients make 110592
// evaluations of all sampled rows. False means the user cancelled, and it passes up through all
// levels to end the search.
bool TRegressionsanalyse::Teste_Naeherungswerte(int k)
{
    if (k == 1 && Fortschritt)
        Fortschritt(++m_fortschritt, m_fortschrittMax);
    if (k < m_koeffizienten.size()) {
        const std::vector<int> mult = Einstellungen.Multiplikatoren();
        for (int e = -Einstellungen.Exponent_Unten; e <= Einstellungen.Exponent_Oben; ++e)
            for (int c : mult) {
                // Factor times power of ten: c = -3 and e = 2 give -300.
                m_werte[size_t(k)] = c * std::pow(10.0L, (long double)e);
                if (!Teste_Naeherungswerte(k + 1))
                    return false;
            }
        return true;
    }
    if (Nachrichten)
        Nachrichten();
    if (Abbruch_bestaetigt && Abbruch_bestaetigt())
        return false;
    const long double summe = Quadratsumme();
    // Strictly smaller, so among equal sums the combination found first is kept.
    if (summe < m_besteSumme) {
        m_besteSumme = summe;
        m_besteWerte = m_werte;
    }
    return true;
}

// Sums the squared differences between observed and computed values over the loaded rows, using
// the coefficients now in m_werte.
long double TRegressionsanalyse::Quadratsumme()
{
    long double summe = 0;
    // The observed value sits directly behind the column values, so its index equals the number of
    // columns.
    const size_t links = size_t(m_spalten.size());
    for (size_t r = 0; r < m_zeilen.size(); ++r) {
        m_aktuelleZeile = int(r);
        long double f = 0;
        // a row the formula fails for makes the combination no candidate
        if (!Auswerten(*m_formel, Quelle::Zeile, f))
            return kUnendlich;
        const long double d = std::fabs(m_zeilen[r][links] - f);
        // Written as a negation so that NaN is caught as well, for which every comparison is
        // false. The bound also keeps the squares far from overflow.
        if (!(d <= 1E50L))
            return kUnendlich;
        summe += d * d;
    }
    return summe;
}

// Emptying the buffer after the transfer makes a second call harmless: it adds nothing twice.
void TRegressionsanalyse::Protokoll_Anhaengen()
{
    if (m_protokoll.isEmpty())
        return;
    m_analyse.Protokoll = m_analyse.Protokoll.isEmpty()
                              ? m_protokoll.join(QStringLiteral("\r\n"))
                              : m_analyse.Protokoll + QStringLiteral("\r\n") + m_protokoll.join(QStringLiteral("\r\n"));
    m_protokoll.clear();
}

// --- the regression ------------------------------------------------------------------------------------

bool TRegressionsanalyse::Regressionsanalyse()
{
    // Starts at m_besteWerte and improves the values step by step. Each pass linearises the
    // formula at the current m_werte: X takes the partial derivatives, Y the observed minus the
    // computed values, and the solution beta is the correction to add. It ends when every
    // correction is below the limit or the iterations are used up.
    if (!Ableitungen_vollstaendig()) {
        Analysenhinweis(QStringLiteral("Es existiert nicht für jede Unbekannte eine partielle Ableitung.\r\nEine "
                                       "Regressionsanalyse ist daher nicht möglich."));
        return false;
    }
    if (Wartefenster)
        Wartefenster(QStringLiteral("Regressionsanalyse wird durchgeführt."));
    m_protokoll.clear();
    // Old estimates go before the work starts, so that a cancelled or failed run leaves none that
    // look current. Berechne has already copied them to m_besteWerte when they serve as start
    // values.
    for (Koeffizient_Satz &k : m_koeff)
        k.Schaetzwert.reset(), k.Sigma.reset();
    Lade_Zeilen(1);
    const int n = int(m_zeilen.size());
    // the design columns in store order, each the coefficient of its name
    std::vector<int> ordnung;
    // If the formula lists B, A and the store A, B, this gives {1, 0}: column 1 of X belongs to A,
    // whose value and derivative parser are at index 1. Without it corrections would be added to
    // the wrong coefficient.
    for (const Koeffizient_Satz &k : m_koeff)
        ordnung.push_back(int(m_koeffizienten.indexOf(k.Variablenname.toUpper().trimmed())));
    const int u = int(ordnung.size());
    // A negative entry is a stored coefficient the formula no longer names, and it would be used
    // as an index further down.
    for (int o : ordnung)
        if (o < 0) {
            Analysenhinweis(
                QStringLiteral("Die Koeffizienten passen nicht zur Formel. Bitte legen Sie die Berechnung neu an."));
            if (Wartefenster)
                Wartefenster(QString());
            return false;
        }
    TMatrix Y(QStringLiteral("y-Matrix")), X(QStringLiteral("X-Matrix")), P(QStringLiteral("P-Matrix")),
        beta(QStringLiteral("beta-Matrix")), Dbeta(QStringLiteral("Dbeta-Matrix")),
        Omega(QStringLiteral("Omega-Matrix")), Sigma(QStringLiteral("Sigma-Matrix")), e(QStringLiteral("e-Matrix"));
    Parser_Vorbereiten();
    m_werte = m_besteWerte;
    // An Epsilon of 6 gives a limit of about 0.000001. It is compared with the absolute
    // correction, regardless of how large the coefficient is.
    const long double grenze = (long double)float(std::pow(10.0, -Einstellungen.Epsilon));
    int schritte = 0;
    bool konvergiert = false, ok = true;
    long double r = 0;
    // Common exit from here on: it drops the rows and hands over the log, so the steps taken so
    // far remain readable after a cancellation or an error.
    auto ende = [&](bool ergebnis) {
        m_zeilen.clear();
        if (Wartefenster)
            Wartefenster(QString());
        Protokoll_Anhaengen();
        return ergebnis;
    };
    while (ok && !konvergiert && schritte < Einstellungen.Iterationen) {
        ++schritte;
        try {
            X.Dimensionieren(TMatrix::Allgemein, quint16(n), quint16(u));
            Y.Dimensionieren(TMatrix::Allgemein, quint16(n), 1);
            P.Dimensionieren(TMatrix::Diagonal, quint16(n), quint16(n));
            // The unit matrix gives every row the same weight.
            P.Einheitsmatrix_Setzen();
        } catch (const std::exception &ex) {
            Analysenhinweis(QStringLiteral("Es ist ein Fehler bei der Aufstellung der Matrizen aufgetreten.\r\n")
                            + qz::Meldung_Von(ex));
            return ende(false);
        }
        for (int z = 0; z < n; ++z) {
            m_aktuelleZeile = z;
            for (int k = 0; k < u; ++k) {
                if (Abbruch_bestaetigt && Abbruch_bestaetigt())
                    return ende(false);
                long double d = 0;
                if (!Auswerten(*m_ableitungen[size_t(ordnung[size_t(k)])], Quelle::Zeile, d)) {
                    Analysenhinweis(
                        QStringLiteral("Es ist ein Fehler bei der Aufstellung der Matrizen aufgetreten.\r\nDie "
                                       "Ableitung nach %1 kann für den %2. Datensatz nicht berechnet werden.")
                            .arg(m_koeff[size_t(k)].Variablenname)
                            .arg(z + 1));
                    return ende(false);
                }
                X.Setze_Element(z + 1, k + 1, d);
            }
            long double f = 0;
            if (!Auswerten(*m_formel, Quelle::Zeile, f)) {
                Analysenhinweis(
                    QStringLiteral("Es ist ein Fehler bei der Aufstellung der Matrizen aufgetreten.\r\nDie Formel "
                                   "kann für den %1. Datensatz nicht berechnet werden.")
                        .arg(z + 1));
                return ende(false);
            }
            // With an observed 10 and a computed 8.5 the entry is 1.5, the part the correction has
            // to explain.
            Y.Setze_Element(z + 1, 1, m_zeilen[size_t(z)].back() - f);
        }
        m_protokoll << QString::asprintf("****** Schritt: %3d                   ******", schritte)
                    << QStringLiteral("== Eingangswerte ==");
        Matrix_Protokollieren(m_protokoll, QStringLiteral("X-Matrix:"), X);
        Matrix_Protokollieren(m_protokoll, QStringLiteral("Y-Matrix:"), Y);
        m_protokoll << QStringLiteral("P-Matrix: (%1x%1)-Einheitsmatrix").arg(n) << QString();
        long double hauptprobe = 0, inversionsprobe = 0;
        try {
            GMM_Ausgleichung(Y, X, P, beta, Dbeta, Omega, Sigma, e, hauptprobe, inversionsprobe);
        } catch (const std::exception &ex) {
            qz::MessageDlg(QStringLiteral("Fehler bei GMM-Berechnung: ") + qz::Meldung_Von(ex), qz::MessageType::Error,
                           qz::DialogButton::Ok);
            return ende(false);
        }
        try {
            m_protokoll << QStringLiteral("== Ergebnis ==");
            Matrix_Protokollieren(m_protokoll, QStringLiteral("beta:"), beta);
            Matrix_Protokollieren(m_protokoll, QStringLiteral("e:"), e);
            Matrix_Protokollieren(m_protokoll, QStringLiteral("D-beta:"), Dbeta);
            Matrix_Protokollieren(m_protokoll, QStringLiteral("Omega:"), Omega);
            // With as many rows as coefficients there is no redundancy, and the variance would be
            // a division by zero.
            if (n != u)
                m_protokoll << QString::asprintf("Varianz der Gewichtseinheit:%.12f",
                                                 double(Omega.Element(1, 1) / (n - u)))
                            << QString();
            Matrix_Protokollieren(m_protokoll, QStringLiteral("Sigma:"), Sigma);
            m_protokoll << QString::asprintf("testO:%.12f", double(hauptprobe))
                        << QString::asprintf("testI:%.12f", double(inversionsprobe));
            // Judged by the size of the corrections, which are still added below even in the last
            // pass. A NaN in beta fails the comparison and so cannot pass for convergence.
            konvergiert = true;
            for (int k = 0; k < u; ++k)
                konvergiert = konvergiert && std::fabs(beta.Element(k + 1, 1)) < grenze;
            for (int k = 0; k < u; ++k) {
                const int i = ordnung[size_t(k)];
                m_werte[size_t(i)] += beta.Element(k + 1, 1);
                // The standard deviation is the root of the variance on the diagonal of Dbeta; the
                // absolute value keeps a slightly negative rounding result from turning into NaN.
                m_sigmas[size_t(i)] = std::sqrt(std::fabs(Dbeta.Element(k + 1, k + 1)));
                m_protokoll << QString::asprintf("%s:%.10f", qPrintable(m_koeffizienten[i]), double(m_werte[size_t(i)]))
                            << QString::asprintf("Sigma %s:%.10f", qPrintable(m_koeffizienten[i]),
                                                 double(m_sigmas[size_t(i)]));
            }
            m_protokoll << QString();
            // Pearson between the observed and the fitted values
            try {
                // Compares the observed values with those of the formula after the correction. The
                // inner try confines a failure here to a log entry and r = 0, as the correlation
                // only describes the fit and the iteration does not depend on it.
                TMatrix paare(QStringLiteral("Matrix1"));
                paare.Dimensionieren(TMatrix::Allgemein, quint16(n), 2);
                for (int z = 0; z < n; ++z) {
                    m_aktuelleZeile = z;
                    long double f = 0;
                    if (!Auswerten(*m_formel, Quelle::Zeile, f))
                        throw qz::EMathError(QStringLiteral("Die Formel kann für den %1. Datensatz nicht berechnet "
                                                            "werden.")
                                                 .arg(z + 1));
                    paare.Setze_Element(z + 1, 1, m_zeilen[size_t(z)].back());
                    paare.Setze_Element(z + 1, 2, f);
                }
                r = CalcPearson(paare);
                m_protokoll << QString::asprintf("Pearsonscher-Korrelationskoeff. :%.8f", double(r))
                            << QString::asprintf("Bestimmtheitsmaß :%.8f", double(r * r));
            } catch (const std::exception &ex) {
                m_protokoll << QStringLiteral("Es ist ein Problem bei der Berechnung des "
                                              "Pearsonnschen-Korrelationskoeffizienten.\r\n")
                                   + qz::Meldung_Von(ex);
                r = 0;
            }
        } catch (const std::exception &ex) {
            m_protokoll << QStringLiteral("=============================================")
                        << QStringLiteral("Fehler bei Berechnung: ") + qz::Meldung_Von(ex);
            for (Koeffizient_Satz &k : m_koeff)
                k.Schaetzwert.reset(), k.Sigma.reset();
            qz::MessageDlg(QStringLiteral("Bei der Regressionsanalyse ist ein nummerisches Problem aufgetreten.\r\nMit "
                                          "den vorliegenden Daten ist keine Berechnung möglich.\r\nBitte führen Sie "
                                          "die Berechnung nochmals mit erweiterten Überprüfungen für die "
                                          "Näherungswerte durch."),
                           qz::MessageType::Warning, qz::DialogButton::Ok);
            return ende(false);
        }
    }
    // Earlier test results are removed even if the iteration did not converge, since they would
    // belong to another fit.
    for (Hypothese_Satz &h : m_hypo) {
        if (Nachrichten)
            Nachrichten();
        if (Abbruch_bestaetigt && Abbruch_bestaetigt())
            return ende(false);
        h.Testwert.reset(), h.Fraktilwert.reset();
    }
    // X and Omega stem from the last pass and were formed before its correction was added; at
    // convergence that correction is below the limit.
    if (konvergiert && !m_hypo.empty())
        Hypothesentest(X, Omega.Element(1, 1), n);
    if (!konvergiert) {
        Analysenhinweis(QStringLiteral("Nach %1 Iterationen konnte kein eindeutiges Ergebnis ermittelt werden.")
                            .arg(Einstellungen.Iterationen));
        return ende(false);
    }
    // a perfect fit (Omega 0) is a result; only an overflow is not
    const long double omega = Omega.Element(1, 1);
    // The test for finiteness is needed besides the bound, because NaN is not greater than any
    // number.
    if (!std::isfinite(double(omega)) || omega > 3.402E38L) {
        Analysenhinweis(QStringLiteral("Mit Ihren Daten kann keine nummerisch stabile Lösung ermittelt werden."));
        return ende(false);
    }
    // Estimates reach the coefficients only here, after all checks, so stored values always belong
    // to a converged run. k follows the store order and i the formula order.
    for (int k = 0; k < u; ++k) {
        const int i = ordnung[size_t(k)];
        m_koeff[size_t(k)].Schaetzwert = double(m_werte[size_t(i)]);
        m_koeff[size_t(k)].Sigma = double(std::sqrt(std::fabs(Dbeta.Element(k + 1, k + 1))));
    }
    m_analyse.QSumme = double(omega);
    m_analyse.Korrelationskoeff = double(r);
    return ende(true);
}

// Tests for each hypothesis whether its coefficient could be zero, using an F statistic with 1 and
// n - u degrees of freedom. For one coefficient the matrix chain reduces to b squared, divided by
// its diagonal element of the inverse of X'X and by the variance: b = 3, element 0.5 and variance
// 2 give 9 / 0.5 / 2 = 9.
void TRegressionsanalyse::Hypothesentest(const TMatrix &X, long double omega, int n)
{
    Ueberschrift_Protokollieren(m_protokoll, Ueberschrift::Hypothesentest);
    // The level is stored in percent: 5 becomes 0.05.
    const long double alpha = m_analyse.Signifikanzniveau / 100.0L;
    const int u = int(m_koeff.size());
    TMatrix b(QStringLiteral("Beta-Matrix"));
    b.Dimensionieren(TMatrix::Allgemein, quint16(u), 1);
    // b has to follow the order of m_koeff because the columns of X do; the values are fetched
    // from m_werte by name.
    for (int k = 0; k < u; ++k)
        b.Setze_Element(k + 1, 1,
                        m_werte[size_t(m_koeffizienten.indexOf(m_koeff[size_t(k)].Variablenname.toUpper().trimmed()))]);
    for (Hypothese_Satz &h : m_hypo) {
        m_protokoll << QStringLiteral("=== Hypothesentest für: ") + h.Variablenname + QStringLiteral(" ===");
        int position = -1;
        for (int k = 0; k < u; ++k)
            if (m_koeff[size_t(k)].Variablenname.trimmed().compare(h.Variablenname.trimmed(), Qt::CaseInsensitive) == 0)
                position = k;
        // Each hypothesis has its own try: an unknown name or a singular matrix is logged and the
        // remaining ones are still tested.
        try {
            if (position < 0)
                throw qz::EMathError(QStringLiteral("Kein Koeffizient %1.").arg(h.Variablenname));
            TMatrix H(QStringLiteral("H~-Matrix")), w(QStringLiteral("w-Matrix")), Hb(QStringLiteral("Hbeta-Matrix")),
                d(QStringLiteral("HbetaW-Matrix")), dt(QStringLiteral("HbetaW'-Matrix")),
                Ht(QStringLiteral("H'-Matrix")), Xt(QStringLiteral("X'-Matrix")), N(QStringLiteral("X'X-Matrix")),
                Ni(QStringLiteral("X'X-1-Matrix")), M1(QStringLiteral("M1-Matrix")), M2(QStringLiteral("M2-Matrix")),
                M2i(QStringLiteral("M2-1-Matrix")), R(QStringLiteral("R-Matrix"));
            // H is a single row that picks one coefficient out of b, and w is the value it is
            // tested against. Only one element of H is set and none of w, so the code relies on
            // Dimensionieren leaving zeros.
            H.Dimensionieren(TMatrix::Allgemein, 1, quint16(u));
            H.Setze_Element(1, position + 1, 1);
            w.Dimensionieren(TMatrix::Allgemein, 1, 1);
            Matrix_Multiplizieren(H, b, Hb);
            Matrix_Subtrahieren(Hb, w, d);
            Matrix_Transponieren(d, dt);
            Matrix_Transponieren(H, Ht);
            Matrix_Transponieren(X, Xt);
            Matrix_Multiplizieren(Xt, X, N);
            Matrix_Invertieren(N, Ni);
            Matrix_Multiplizieren(Ni, Ht, M1);
            Matrix_Multiplizieren(H, M1, M2);
            Matrix_Invertieren(M2, M2i);
            // M1 can be reused because its former content, the inverse times H', has already gone
            // into M2.
            Matrix_Multiplizieren(M2i, d, M1);
            Matrix_Multiplizieren(dt, M1, R);
            // The divisor 1 is the number of rows of H, the same number that F_Quantil receives as
            // its first degree of freedom.
            const long double T = R.Element(1, 1) / 1;
            // The variance needs more rows than coefficients. A perfect fit has variance 0 and
            // leaves the test value empty instead of dividing by zero.
            if (u < n) {
                const long double s2 = omega / (n - u);
                if (s2 != 0)
                    h.Testwert = double(T / s2);
            }
        } catch (const std::exception &ex) {
            m_protokoll << QStringLiteral("Fehler: ") + qz::Meldung_Von(ex);
        }
        // Stands outside the try because the quantile depends only on the counts and the level, so
        // it is supplied even when the test value could not be computed.
        if (n - u >= 1)
            h.Fraktilwert = double(F_Quantil(1, n - u, alpha));
    }
}

// As the start values go too, the next Berechne has to search for them again. Derivatives and
// hypotheses are kept.
void TRegressionsanalyse::Zuruecksetzen()
{
    for (Koeffizient_Satz &k : m_koeff)
        k.Naeherungswert.reset(), k.Schaetzwert.reset(), k.Sigma.reset();
    m_analyse.Korrelationskoeff.reset();
    m_analyse.QSumme.reset();
    m_analyse.Protokoll.clear();
}

// --- outliers ---------------------------------------------------------------------------------------------

bool TRegressionsanalyse::Schaetzwerte_Laden(bool mitSigma)
{
    // Copies the stored estimates into the slots used by Auswerten, which Bereite_vor must have
    // sized. When mitSigma is false a missing deviation counts as 0. On a false return some slots
    // may already be overwritten.
    for (int k = 0; k < m_koeffizienten.size(); ++k) {
        const Koeffizient_Satz *z = Koeffizient(m_koeffizienten[k]);
        if (!z || !z->Schaetzwert || (mitSigma && !z->Sigma))
            return false;
        m_werte[size_t(k)] = *z->Schaetzwert;
        m_sigmas[size_t(k)] = z->Sigma.value_or(0);
    }
    return true;
}

// Provides the observed value, the fitted value and, for the sigma band, the deviation of a grid
// row through a callback, and leaves the marking to Band_Markieren. The callback reads cells
// directly with Quelle::Matrix, so no rows are loaded into m_zeilen.
bool TRegressionsanalyse::Ausreisser_Markieren(Band band)
{
    if (!Bereite_vor())
        return false;
    auto ende = [this](bool ergebnis) {
        Listen_Freigeben();
        return ergebnis;
    };
    if (!Hat_Unbekannte_und_Bekannte())
        return ende(false);
    if (!Schaetzwerte_Laden(false)) {
        Analysenhinweis(kKeineSchaetzwerte);
        return ende(false);
    }
    // Only the sigma band needs derivatives; the percentage band works without them, and the
    // callback leaves s untouched for it.
    if (band == Band::Sigma && !Ableitungen_vollstaendig()) {
        Analysenhinweis(kKeineAbleitungFehlerfortpflanzung);
        return ende(false);
    }
    Parser_Vorbereiten();
    const bool ok =
        Band_Markieren(m_matrix, band, Einstellungen, Fortschritt, Abbruch_bestaetigt,
                       [&](int zeile, long double &y, long double &f, long double &s) {
                           m_aktuelleZeile = zeile;
                           if (m_linkeSeite < 0
                               || !TStatistikmodulBerechnungsWert::Zahlenwert(m_matrix.GetWert(zeile, m_linkeSeite), y)
                               || !Auswerten(*m_formel, Quelle::Matrix, f))
                               return false;
                           if (band == Band::Prozent)
                               return true;
                           // the coefficients' deviations propagated, without covariances
                           long double varianz = 0;
                           for (const Koeffizient_Satz &k : m_koeff) {
                               const int idx = int(m_koeffizienten.indexOf(k.Variablenname.toUpper().trimmed()));
                               long double d = 0;
                               if (idx < 0 || !Auswerten(*m_ableitungen[size_t(idx)], Quelle::Matrix, d))
                                   return false;
                               const long double sk = k.Sigma.value_or(0);
                               // Derivatives 2 and 1 with deviations 0.1 and 0.3 give 0.04 + 0.09
                               // = 0.13, hence s of about 0.36.
                               varianz += d * d * sk * sk;
                           }
                           s = std::sqrt(varianz);
                           return true;
                       });
    if (!ok)
        return ende(false);
    Analysenhinweis(QStringLiteral("Alle Ausreißer wurden markiert."));
    return ende(true);
}

// --- the chart --------------------------------------------------------------------------------------------

bool TRegressionsanalyse::Wertebereich(int spalte, long double &minimum, long double &maximum) const
{
    // Starting at the opposite infinities lets the first number replace both limits. If no number
    // is found they stay infinite, so the limits may be used only after a true return. Rows marked
    // as outliers still count; repeated ones do not.
    minimum = kUnendlich;
    maximum = -kUnendlich;
    bool gefunden = false;
    for (int i = 0; i < m_matrix.Anzahl_Gridzeilen(); ++i) {
        const TGridLine *l = m_matrix.Get_Zeile(i);
        long double w = 0;
        if (l->Doppelt || !TStatistikmodulBerechnungsWert::Zahlenwert(l->Get_Zelle(spalte), w))
            continue;
        minimum = std::min(minimum, w);
        maximum = std::max(maximum, w);
        gefunden = true;
    }
    return gefunden;
}

// Requires a successful Bereite_vor whose lists have not been released. On failure it leaves those
// lists alone; the caller has to release them.
bool TRegressionsanalyse::Bereite_Kurve_vor()
{
    if (!m_vorbereitet || !Schaetzwerte_Laden(false))
        return false;
    Parser_Vorbereiten();
    return true;
}

// Drops only the parsers; the lists stay, so Bereite_Kurve_vor can be called again without
// checking the formula anew.
void TRegressionsanalyse::Beende_Kurve()
{
    m_formel.reset();
    m_ableitungen.clear();
}

bool TRegressionsanalyse::Bereite_Diagramm_vor()
{
    // On success the lists and parsers stay alive for the calls to Funktionswert and
    // Funktionswert_mit_Sigma, and Beende_Diagramm must release them. Every failing path releases
    // them itself.
    if (!Bereite_vor())
        return false;
    if (!Hat_Unbekannte_und_Bekannte()) {
        Listen_Freigeben();
        return false;
    }
    if (!Bereite_Kurve_vor()) {
        Analysenhinweis(kKeineSchaetzwerte);
        Listen_Freigeben();
        return false;
    }
    // The curve alone needs no derivatives, but the deviation band from Funktionswert_mit_Sigma
    // does.
    if (!Ableitungen_vollstaendig()) {
        Analysenhinweis(kKeineAbleitungFehlerfortpflanzung);
        Listen_Freigeben();
        return false;
    }
    return true;
}

void TRegressionsanalyse::Beende_Diagramm()
{
    Beende_Kurve();
    Listen_Freigeben();
}

bool TRegressionsanalyse::Funktionswert(long double x, long double &wert)
{
    // Without a parser the curve was not prepared or has already been ended.
    if (!m_formel)
        return false;
    m_x = x;
    return Auswerten(*m_formel, Quelle::Kurve, wert);
}

bool TRegressionsanalyse::Funktionswert_mit_Sigma(long double x, long double &wert, long double &sigma)
{
    // Funktionswert also sets m_x, which the derivatives below read, so it must come first. If a
    // derivative fails, wert is already written but sigma is not.
    if (m_matrix.Zeilenanzahl() == 0 || !Funktionswert(x, wert))
        return false;
    long double varianz = 0;
    for (const Koeffizient_Satz &k : m_koeff) {
        const int idx = int(m_koeffizienten.indexOf(k.Variablenname.toUpper().trimmed()));
        long double d = 0;
        if (idx < 0 || !Auswerten(*m_ableitungen[size_t(idx)], Quelle::Kurve, d))
            return false;
        const long double s = k.Sigma.value_or(0);
        // Same propagation as in Ausreisser_Markieren, without covariances; a coefficient without
        // a stored deviation adds nothing.
        varianz += d * d * s * s;
    }
    sigma = std::sqrt(varianz);
    return true;
}
