/*
 * Determines the production cost of a building from its base value, the construction price index
 * and the quantity of its reference unit. Calc_NHK_Stich brings the base value to the valuation
 * date and hands on to Calc_Herstk, which multiplies by the quantity and adds the surcharge. The
 * index functions read a series from the database, choose the value for a date and word the
 * notices; they return results and leave the building row to the caller. The last group keeps the
 * shares and areas of a mix of two building parts in step. Rows are put into edit state and
 * changed, but not posted here.
 */
#include "buildings/herstellungskosten.h"

#include "buildings/gebaeudefelder.h"
#include "core/calcrout.h"
#include "core/db_utils.h"
#include "core/dienste.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"
#include "platform/text/numberformat.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace qz::buildings {

namespace {

// unit list index <-> NHK_BERART
constexpr int kHkEinheiten[] = {3, 2, 1, 0};

std::optional<double> hk_Wert(const data::Field &f)
{
    return f.isNull() ? std::nullopt : std::optional<double>(f.asFloat());
}

QString hk_Zahltext(double wert, int stellen)
{
    return qz::text::formatFixed(wert, stellen, true);
}

// The share columns and area columns of the two parts of a mix.
const char *hk_Anteil(int teil)
{
    return teil == 2 ? "ANTEIL_GESAMTGEBAEUDE_MIX" : "ANTEIL_GESAMTGEBAEUDE";
}
const char *hk_Flaeche(int teil)
{
    return teil == 2 ? "FLAECHE_GESAMTGEBAEUDE_MIX" : "FLAECHE_GESAMTGEBAEUDE";
}

// The areas from the share of part 1.
void hk_Flaechen_Aus_Anteil(data::DataSet &n, double menge)
{
    // Part 2 gets the remainder instead of its own rounded product, so both areas add up to the
    // quantity: 33 % of 250.55 is 82.68, which leaves 167.87.
    const long double f1 = Runden(2, Zahl(n, "ANTEIL_GESAMTGEBAEUDE") / 100.0L * menge);
    F(n, "FLAECHE_GESAMTGEBAEUDE").setAsFloat(static_cast<double>(f1));
    F(n, "FLAECHE_GESAMTGEBAEUDE_MIX").setAsFloat(static_cast<double>(Runden(2, menge - f1)));
}

} // namespace

bool Ist_Listenbasisjahr(int Basisjahr)
{
    return std::find(kNHK_Basisjahre.begin(), kNHK_Basisjahre.end(), Basisjahr) != kNHK_Basisjahre.end();
}

// An empty or unknown kind gives -1, which Berart_Aus_Listenindex turns back into no kind.
int Einheit_Listenindex(std::optional<int> Berart)
{
    for (int i = 0; i < 4; ++i)
        if (Berart && kHkEinheiten[i] == *Berart)
            return i;
    return -1;
}

std::optional<int> Berart_Aus_Listenindex(int Index)
{
    return Index >= 0 && Index < 4 ? std::optional<int>(kHkEinheiten[Index]) : std::nullopt;
}

// The kinds 0 and 3 are measured by volume; this choice decides through Mengenspalte which column
// Menge reads.
bool Ist_Raumeinheit(int Berart)
{
    return Berart == 0 || Berart == 3;
}

const char *Mengenspalte(int Berart)
{
    return Ist_Raumeinheit(Berart) ? "KUBUS" : "FLAECHE";
}

// Only the two volume units bring a base year with them; for the area units the result is none.
std::optional<int> Basisjahr_Der_Einheit(int Berart)
{
    if (Berart == 3)
        return 2000;
    if (Berart == 0)
        return 1913;
    return std::nullopt;
}

// An empty or unknown kind counts as quantity 0, so Calc_Herstk then arrives at the surcharge
// alone.
double Menge(const data::DataSet &g)
{
    const data::Field &b = F(g, "NHK_BERART");
    if (b.isNull() || b.asInteger() < 0 || b.asInteger() > 3)
        return 0;
    return Zahl(g, Mengenspalte(b.asInteger()));
}

// A base value of 1,000 with the indices 130 at the valuation date and 100 in the base year gives
// 1,300.00. The production cost is worked out again at once, so that both columns fit together.
void Calc_NHK_Stich(data::DataSet &g)
{
    Edit_DataSet(g);
    const long double basis = qz::feldlogik::Zahl(g, "NHK_BAUPREISINDEXB");
    // An index of 0 for the base year cannot be divided by; the value at the valuation date then
    // becomes 0.
    const long double stich =
        basis != 0
            ? Runden(2, qz::feldlogik::Zahl(g, "NHK_BASIS") * qz::feldlogik::Zahl(g, "NHK_BAUPREISINDEX") / basis)
            : 0.0L;
    qz::feldlogik::Setze(F(g, "NHK_STICHTAG"), stich);
    Calc_Herstk(g);
}

// Each of these figures is a factor or the divisor of the calculation, so a single zero among them
// makes the value before the surcharge 0. The row is only read.
QStringList Fehlende_Herstellungskosten_Angaben(const data::DataSet &g)
{
    const std::pair<const char *, const char *> angaben[] = {
        {"NHK_BASIS", "NHK (Basisjahr)"},
        {"NHK_BAUPREISINDEXB", "Baupreisindex Basisjahr"},
        {"NHK_BAUPREISINDEX", "Baupreisindex Stichtag"},
    };
    QStringList fehlt;
    for (const auto &[spalte, titel] : angaben)
        if (Ist_Null(Zahl(g, spalte)))
            fehlt << QString::fromUtf8(titel);
    if (Ist_Null(Menge(g)))
        fehlt << QStringLiteral("Menge der Bezugseinheit");
    return fehlt;
}

// Needs NHK_STICHTAG to be up to date. With 1,300 and a quantity of 500 the value is 650,000; a
// surcharge of -15,000 makes the cost 635,000. Only the sum is rounded, the value before it is
// handed over as multiplied.
void Calc_Herstk(data::DataSet &g)
{
    Edit_DataSet(g);
    const long double ohne = qz::feldlogik::Zahl(g, "NHK_STICHTAG") * static_cast<long double>(Menge(g));
    qz::feldlogik::Setze(F(g, "NHK_WERT_O_ZUAB"), ohne);
    qz::feldlogik::Setze(F(g, "HERSTELLUNGSWERT"), Runden(2, ohne + qz::feldlogik::Zahl(g, "NHK_ZUABSCHL")));
}

// --- index ------------------------------------------------------------------------------------------

namespace {

std::vector<Indexzeile> hk_Indexreihe(data::Query &q, schema::Baupreisindexreihe Reihe, int Basisjahr)
{
    // A base year outside the list still yields the rows with their dates, but each with an empty
    // value.
    const std::optional<QString> spalte =
        Ist_Listenbasisjahr(Basisjahr) ? schema::Basisjahr_Spalte(Basisjahr) : std::nullopt;
    // table and column come from the fixed lists, never from a caller's text
    q.sql().setText(QStringLiteral("SELECT JAHR, QUARTAL, %1 AS WERT FROM %2 WHERE ID > 0")
                        .arg(spalte ? *spalte : QStringLiteral("CAST(NULL AS DOUBLE PRECISION)"),
                             QLatin1String(schema::Indextabelle(Reihe))));
    q.open();
    std::vector<Indexzeile> zeilen;
    for (data::Walk walk(q); !q.eof(); q.next()) {
        Indexzeile z;
        z.Jahr = q.fieldByName(QStringLiteral("JAHR")).asInteger();
        const data::Field &quartal = q.fieldByName(QStringLiteral("QUARTAL"));
        // An empty quarter stays unset and is passed on that way, so that the date and the texts
        // can tell it from a numbered one.
        if (!quartal.isNull())
            z.Quartal = quartal.asInteger();
        z.Datum = schema::Indexdatum(z.Jahr, z.Quartal);
        z.Wert = hk_Wert(q.fieldByName(QStringLiteral("WERT")));
        zeilen.push_back(z);
    }
    q.close();
    // The query sets no order, yet Ermittle_Baupreisindex takes the last element as the latest
    // index. Rows with the same date keep the order in which they were read.
    std::stable_sort(zeilen.begin(), zeilen.end(),
                     [](const Indexzeile &a, const Indexzeile &b) { return a.Datum < b.Datum; });
    return zeilen;
}

} // namespace

std::vector<Indexzeile> Lese_Indexreihe(fb::Database *Datenbank, fb::Transaction *Transaktion,
                                        schema::Baupreisindexreihe Reihe, int Basisjahr)
{
    data::Query q(Datenbank, Transaktion);
    return hk_Indexreihe(q, Reihe, Basisjahr);
}

std::vector<Indexzeile> Lese_Indexreihe(Datenbankdienst &Datenbank, schema::Baupreisindexreihe Reihe, int Basisjahr)
{
    return hk_Indexreihe(*Datenbank.Create_IBQuery(), Reihe, Basisjahr);
}

// An index dated on the given day itself counts. The result is an invalid date when the table has
// none up to that day.
QDate Letztes_Indexdatum(fb::Database *Datenbank, fb::Transaction *Transaktion, schema::Baupreisindexreihe Reihe,
                         const QDate &Datum)
{
    data::Query q(Datenbank, Transaktion);
    q.sql().setText(QStringLiteral("SELECT MAX(DATUM) FROM %1 WHERE DATUM <= :DATUM")
                        .arg(QLatin1String(schema::Indextabelle(Reihe))));
    q.paramByName(QStringLiteral("DATUM")).setValue(QDateTime(Datum, QTime(0, 0)));
    q.open();
    // MAX returns a row even when nothing matches, with an empty value in it, so testing for an
    // empty result alone would not do.
    const QDate d = q.isEmpty() || q.fieldAt(0).isNull() ? QDate() : q.fieldAt(0).asDate();
    q.close();
    return d;
}

// Looks for exactly this date and does not go back to an earlier one; Letztes_Indexdatum supplies
// a date that exists. A missing row and an empty value both give none.
std::optional<double> Lese_Indexwert(fb::Database *Datenbank, fb::Transaction *Transaktion,
                                     schema::Baupreisindexreihe Reihe, int Basisjahr, const QDate &Datum)
{
    // The base year becomes a column name in the statement, so an unknown one has to end here
    // before the query is built.
    const std::optional<QString> spalte = schema::Basisjahr_Spalte(Basisjahr);
    if (!spalte || !Datum.isValid())
        return std::nullopt;
    data::Query q(Datenbank, Transaktion);
    q.sql().setText(QStringLiteral("SELECT %1 FROM %2 WHERE DATUM = :DATUM")
                        .arg(*spalte, QLatin1String(schema::Indextabelle(Reihe))));
    q.paramByName(QStringLiteral("DATUM")).setValue(QDateTime(Datum, QTime(0, 0)));
    q.open();
    std::optional<double> w;
    if (!q.isEmpty())
        w = hk_Wert(q.fieldAt(0));
    q.close();
    return w;
}

// The accepted days are 1 July and the 15th of the middle month of each quarter.
bool Ist_Indexstichtag(const QDate &Datum)
{
    if (!Datum.isValid())
        return false;
    if (Datum.month() == 7 && Datum.day() == 1)
        return true;
    return Datum.day() == 15 && (Datum.month() == 2 || Datum.month() == 5 || Datum.month() == 8 || Datum.month() == 11);
}

// The rows must be in ascending order of date. Take 128.74 on 15 February and 130.26 on 15 May as
// the last row. A valuation on 15 May proposes 130.3, one on 10 April 128.7, or 128.74 if the
// tabulated value is wanted, and one on 20 June 130.26 with the mark that it lies after the last
// index.
BPI_Ergebnis Ermittle_Baupreisindex(const std::vector<Indexzeile> &Zeilen, const QDate &Stichtag,
                                    bool Letzten_Tabellierten, std::optional<double> Bisheriger_Stichtag)
{
    BPI_Ergebnis e;
    // The former value survives the early returns and the case after the last index; only a
    // rounded value from the table replaces it.
    e.Stichtag = Bisheriger_Stichtag;
    if (Zeilen.empty() || !Stichtag.isValid())
        return e;
    e.Letzte = Zeilen.back();
    // the latest row not after the valuation date
    const Indexzeile *gueltig = nullptr;
    // Runs through to the end: in ascending order the last match is the latest valid row.
    for (const Indexzeile &z : Zeilen)
        if (z.Datum <= Stichtag)
            gueltig = &z;
    if (gueltig)
        e.Tabelliert = gueltig->Wert;
    // An empty value in the row found ends here too; no earlier row with a value is tried.
    if (!e.Tabelliert)
        return e; // no index: nothing is proposed
    // a valuation date on a row's own date takes that row, rounded
    if (Ist_Indexstichtag(Stichtag) && gueltig->Datum == Stichtag) {
        e.Stichtag = static_cast<double>(Runden(1, *e.Tabelliert));
        e.Vorschlag = e.Stichtag;
        e.Anzeige = e.Stichtag;
        return e;
    }
    // Strictly later than the last row; a date equal to it still counts as covered by the table.
    e.Nach_Letztem_Index = Stichtag > Zeilen.back().Datum;
    if (e.Nach_Letztem_Index) {
        // not extrapolated: the last row's value stands, unrounded
        e.Vorschlag = e.Tabelliert;
        e.Anzeige = e.Tabelliert;
        return e;
    }
    e.Stichtag = static_cast<double>(Runden(1, *e.Tabelliert));
    // A value that rounds to 0 would be useless as a factor, so the tabulated one is proposed:
    // 0.04 rounds to 0.0 and stays 0.04.
    e.Vorschlag = Letzten_Tabellierten || *e.Stichtag < 0.01 ? e.Tabelliert : e.Stichtag;
    e.Anzeige = e.Vorschlag;
    return e;
}

namespace {

// The row and its value; `quartal` follows the quarter's number.
QString hk_Indextext(const Indexzeile &Zeile, const QString &quartal)
{
    if (!Zeile.Wert)
        return {};
    QString t;
    // Without a quarter the text begins with the blank before the year, which the sentences below
    // trim away.
    if (Zeile.Quartal)
        t = QString::number(*Zeile.Quartal) + quartal;
    return t + QLatin1Char(' ') + QString::number(Zeile.Jahr) + QStringLiteral(" = ") + hk_Zahltext(*Zeile.Wert, 1);
}

} // namespace

QString Letzter_Index_Text(const Indexzeile &Zeile)
{
    return hk_Indextext(Zeile, QStringLiteral(".Quartal"));
}

QString Nach_Letztem_Index_Hinweis(const QDate &Stichtag, const Indexzeile &Letzte)
{
    // a sentence of the dialog and the recalculation protocol: "4. Quartal"
    return QStringLiteral("Für den Wertermittlungsstichtag %1 ist noch kein Baupreisindex veröffentlicht: "
                          "angesetzt ist der letzte (%2).")
        .arg(QLocale(QLocale::German, QLocale::Germany).toString(Stichtag, QStringLiteral("dd.MM.yyyy")),
             hk_Indextext(Letzte, QStringLiteral(". Quartal")).trimmed());
}

// With the last value in use, or one that looks the same, the short sentence is enough. Otherwise
// the last index is named, followed by the entered one if there is one.
QString Nach_Letztem_Index_Hinweis(const QDate &Stichtag, const Indexzeile &Letzte,
                                   const std::optional<double> &Angesetzt)
{
    // the same figure as the panel shows it: the last row's value taken
    if (Angesetzt && Letzte.Wert && hk_Zahltext(*Angesetzt, 1) == hk_Zahltext(*Letzte.Wert, 1))
        return Nach_Letztem_Index_Hinweis(Stichtag, Letzte);
    QString t = QStringLiteral("Für den Wertermittlungsstichtag %1 ist noch kein Baupreisindex veröffentlicht; "
                               "der letzte ist %2.")
                    .arg(QLocale(QLocale::German, QLocale::Germany).toString(Stichtag, QStringLiteral("dd.MM.yyyy")),
                         hk_Indextext(Letzte, QStringLiteral(". Quartal")).trimmed());
    if (Angesetzt)
        t += QStringLiteral(" Angesetzt ist der erfasste Baupreisindex %1; „BPI“ übernimmt den letzten.")
                 .arg(hk_Zahltext(*Angesetzt, 1));
    return t;
}

QString Kein_Index_Meldung(schema::Baupreisindexreihe Reihe, int Basisjahr, const QDate &Stichtag)
{
    return QStringLiteral("Für den Wertermittlungsstichtag %1 enthält die Baupreisindextabelle \"%2\" keinen "
                          "Baupreisindex zum Basisjahr %3.\r\nDer Baupreisindex bleibt leer; bitte geben Sie ihn "
                          "manuell ein.")
        .arg(QLocale(QLocale::German, QLocale::Germany).toString(Stichtag, QStringLiteral("dd.MM.yyyy")),
             schema::Reihenname(Reihe), QString::number(Basisjahr));
}

// --- building mix -------------------------------------------------------------------------------------

void Berechne_Gebaeudemix_NHK(data::DataSet &g, const data::DataSet &n)
{
    Edit_DataSet(g);
    // Each base value is weighted by the share of its part: 60 % of 1,005 and 40 % of 820 give 603
    // and 328, together 931.
    const long double w1 =
        Runden(0, qz::feldlogik::Zahl(n, "ANTEIL_GESAMTGEBAEUDE") * qz::feldlogik::Zahl(g, "NHK10_BASIS1") / 100);
    const long double w2 =
        Runden(0, qz::feldlogik::Zahl(n, "ANTEIL_GESAMTGEBAEUDE_MIX") * qz::feldlogik::Zahl(g, "NHK10_BASIS2") / 100);
    qz::feldlogik::Setze(F(g, "NHK10_ANTEILWERT1"), w1);
    qz::feldlogik::Setze(F(g, "NHK10_ANTEILWERT2"), w2);
    // Adds the rounded parts, so that the total matches the two figures stored beside it: 602.4
    // and 328.4 give 602 + 328 = 930, not 931.
    qz::feldlogik::Setze(F(g, "NHK_BASIS"), Runden(0, w1 + w2));
}

// Leaving one share sets the other to the rest of 100 and derives both areas. With a quantity of
// 500, entering 60 for part 2 gives part 1 a share of 40 and areas of 200 and 300.
void Gebaeudemix_Anteil_Verlassen(data::DataSet &n, int Teil, double Menge, double Wert_Beim_Eintritt)
{
    Edit_DataSet(n);
    data::Field &s = F(n, hk_Anteil(Teil));
    // shares are whole numbers
    long double anteil = std::trunc(qz::feldlogik::Zahl(s));
    // A share above 100 would make the other one negative, so the value from entering the field
    // comes back.
    if (anteil > 100) {
        anteil = std::trunc(static_cast<long double>(Wert_Beim_Eintritt));
        s.setAsFloat(static_cast<double>(anteil));
    }
    F(n, hk_Anteil(Teil == 2 ? 1 : 2)).setAsFloat(static_cast<double>(100 - anteil));
    // Comes last because the areas follow from the share of part 1, which the line above has just
    // written when part 2 was edited.
    hk_Flaechen_Aus_Anteil(n, Menge);
}

void Gebaeudemix_Flaeche_Verlassen(data::DataSet &n, int Teil, double Menge, double Wert_Beim_Eintritt)
{
    Edit_DataSet(n);
    data::Field &a = F(n, hk_Flaeche(Teil));
    // The other part gets the rest of the quantity. An area larger than the quantity is put back
    // to its value at entry, without decimals, and the other area is left alone.
    if (qz::feldlogik::Zahl(a) <= Menge)
        F(n, hk_Flaeche(Teil == 2 ? 1 : 2)).setAsFloat(static_cast<double>(Menge - qz::feldlogik::Zahl(a)));
    else
        a.setAsFloat(std::trunc(Wert_Beim_Eintritt));
    // Without a quantity there is nothing to divide by, so the shares become empty instead of 0.
    if (Ist_Null(Menge)) {
        F(n, "ANTEIL_GESAMTGEBAEUDE").clear();
        F(n, "ANTEIL_GESAMTGEBAEUDE_MIX").clear();
        return;
    }
    // Uses the area of part 1 whichever part was edited, as both are up to date by now: 125 of 500
    // gives 25 and leaves 75.
    const long double s1 = Runden(0, qz::feldlogik::Zahl(n, "FLAECHE_GESAMTGEBAEUDE") / Menge * 100);
    F(n, "ANTEIL_GESAMTGEBAEUDE").setAsFloat(static_cast<double>(s1));
    F(n, "ANTEIL_GESAMTGEBAEUDE_MIX").setAsFloat(static_cast<double>(Runden(0, 100 - s1)));
}

// Brings the areas back in line when the quantity has changed, keeping the shares: with 40 and 60
// % and areas of 200 and 300, a new quantity of 600 gives 240 and 360.
void Pruefe_Gebaeudemix_Flaechen(data::DataSet &n, double Menge)
{
    const long double summe =
        qz::feldlogik::Zahl(n, "FLAECHE_GESAMTGEBAEUDE") + qz::feldlogik::Zahl(n, "FLAECHE_GESAMTGEBAEUDE_MIX");
    // The tolerance is half of the second decimal, to which the areas are rounded, so binary
    // remainders do not trigger a new split.
    if (std::fabs(static_cast<double>(summe) - Menge) < 0.005)
        return;
    Gebaeudemix_Anteil_Verlassen(n, 2, Menge, Zahl(n, "ANTEIL_GESAMTGEBAEUDE_MIX"));
}

} // namespace qz::buildings
