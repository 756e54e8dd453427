/*
 * Turns the numbers of the steps' nodes into display text and keeps the derived values of
 * TSchritt5NodeData current. Its setters form a chain: a new mean or weight recomputes Vorschlag,
 * and a new Vorschlag or Letzter_BRW recomputes Verhaeltnis. The text methods only read the
 * fields, so they match the inputs as long as these are changed through the setters.
 */
#include "landvalues/ableitung/brwknotendaten.h"

#include "core/calcrout.h"
#include "platform/text/dateformat.h"
#include "platform/text/numberformat.h"

namespace qz::brw {

namespace {
const QString kBetrag = QStringLiteral("#,###,##0.00");
const QString kGewicht = QStringLiteral("0.00");

QString mitSigma(double Mittelwert, double Sigma)
{
    return Betrag_Text(Mittelwert) + QStringLiteral(" ± ") + Betrag_Text(Sigma);
}
} // namespace

QString Betrag_Text(double x)
{
    return text::formatFloat(kBetrag, x);
}

// The names are built once and shared by all callers. Their number is part of the return type: a
// longer list does not compile, and a shorter one would end in null pointers.
const std::array<const char *, 16> &TBRWAnpassungNodeData::Spalten()
{
    static const std::array<const char *, 16> s = {
        "FAKTOR",        "FAKTOR_ART_BAUL_NUTZUNG",   "FAKTOR_BAUWEISE",      "FAKTOR_BMZ",
        "FAKTOR_BREITE", "ERSCHLIESSUNG_BEITRAG",     "FAKTOR_FLAECHE",       "FAKTOR_GFZ",
        "FAKTOR_GRZ",    "FAKTOR_GUETEKLASSE",        "FAKTOR_HAENGIGKEIT",   "FAKTOR_SONSTIGE",
        "FAKTOR_TIEFE",  "FAKTOR_UEBERW_NUTZUNGSART", "FAKTOR_VOLLGESCHOSSE", "FAKTOR_WERTVERHAELTNISSE"};
    return s;
}

// Holds the 16 names of TBRWAnpassungNodeData with twelve more mixed in, so the positions differ:
// FAKTOR_BAUWEISE is at index 2 there and at index 3 here. An index into one list must not be used
// on the other.
const std::array<const char *, 28> &TVertragAnpassungNodeData::Spalten()
{
    static const std::array<const char *, 28> s = {"FAKTOR",
                                                   "FAKTOR_ACKERZAHL",
                                                   "FAKTOR_ART_BAUL_NUTZUNG",
                                                   "FAKTOR_BAUWEISE",
                                                   "FAKTOR_BMZ",
                                                   "FAKTOR_BREITE",
                                                   "FAKTOR_ENTFERNUNG_ERWERBER",
                                                   "FAKTOR_ENTFERNUNG_ORT",
                                                   "ERSCHLIESSUNG_BEITRAG",
                                                   "FAKTOR_ERSCHLIESSUNGSSYSTEM",
                                                   "FAKTOR_FLAECHE",
                                                   "FAKTOR_GFZ",
                                                   "FAKTOR_GRUENLANDZAHL",
                                                   "FAKTOR_WARTEZEIT",
                                                   "FAKTOR_GRZ",
                                                   "FAKTOR_GUETEKLASSE",
                                                   "FAKTOR_HAENGIGKEIT",
                                                   "FAKTOR_HIMMELSRICHTUNG",
                                                   "FAKTOR_LAGE",
                                                   "FAKTOR_LAGE_GEMEINDE",
                                                   "FAKTOR_SONSTIGE",
                                                   "FAKTOR_TIEFE",
                                                   "FAKTOR_UEBERW_NUTZUNGSART",
                                                   "FAKTOR_VOLLGESCHOSSE",
                                                   "FAKTOR_WALDRAND",
                                                   "FAKTOR_WEGEERSCHLIESSUNG",
                                                   "FAKTOR_WERTVERHAELTNISSE",
                                                   "FAKTOR_ZUSCHNITT"};
    return s;
}

QString TBRWSchritt4NodeData::Mittelwert_Text() const
{
    return mitSigma(Mittelwert, Sigma);
}

QString TVertragSchritt4NodeData::Mittelwert_Text() const
{
    return mitSigma(Mittelwert, Sigma);
}

QString TVertragSchritt4NodeData::Differenz_Text() const
{
    return Betrag_Text(Differenz);
}

QString TVertragSchritt4NodeData::Verhaeltnis_Text() const
{
    return text::formatFloat(QStringLiteral("#0.00"), Verhaeltnis);
}

QString TVertragSchritt4EntryData::Kaufpreis_Text() const
{
    return Betrag_Text(Kaufpreis_angepasst);
}

QString TVertragSchritt4EntryData::Gewicht_Text() const
{
    return text::formatFloat(kGewicht, Gewicht);
}

QString TBRWSchritt4EntryData::BRW_Text() const
{
    return Betrag_Text(BRW_angepasst);
}

QString TBRWSchritt4EntryData::Gewicht_Text() const
{
    return text::formatFloat(kGewicht, Gewicht);
}

void TSchritt5NodeData::Setze_BRW_Mittel(double x)
{
    BRW_Mittel = x;
    Berechne_Vorschlag();
}

void TSchritt5NodeData::Setze_KP_Mittel(double x)
{
    KP_Mittel = x;
    Berechne_Vorschlag();
}

void TSchritt5NodeData::Setze_BRW_Gewicht(double x)
{
    BRW_Gewicht = x;
    Berechne_Vorschlag();
}

void TSchritt5NodeData::Setze_KP_Gewicht(double x)
{
    KP_Gewicht = x;
    Berechne_Vorschlag();
}

// Called directly, it replaces the computed proposal without rounding and leaves means and weights
// alone. The value holds until the next setter of a mean or weight computes it anew.
void TSchritt5NodeData::Setze_Vorschlag(double x)
{
    Vorschlag = x;
    Berechne_Verhaeltnis();
}

void TSchritt5NodeData::Setze_Letzter_BRW(double x)
{
    Letzter_BRW = x;
    Berechne_Verhaeltnis();
}

// Divides by the sum of the weights, so they need not add up to 1: 100 with weight 1 and 130 with
// weight 2 give 360 / 3 = 120, which then goes through Runde_Bodenrichtwert. A zero sum gives the
// proposal 0 instead of a division by zero. Storing through Setze_Vorschlag makes the ratio
// follow.
void TSchritt5NodeData::Berechne_Vorschlag()
{
    const double summe = BRW_Gewicht + KP_Gewicht;
    if (Ist_Null(summe))
        Setze_Vorschlag(0);
    else
        Setze_Vorschlag(Runde_Bodenrichtwert((BRW_Mittel * BRW_Gewicht + KP_Mittel * KP_Gewicht) / summe));
}

// A proposal of 120 against a last value of 100 gives 1.2. Without a last value the ratio is 0,
// which also avoids dividing by zero.
void TSchritt5NodeData::Berechne_Verhaeltnis()
{
    Verhaeltnis = Ist_Null(Letzter_BRW) ? 0.0 : static_cast<double>(Runden(2, Vorschlag / Letzter_BRW));
}

QString TSchritt5NodeData::Vorschlag_Text() const
{
    return Betrag_Text(Vorschlag);
}

QString TSchritt5NodeData::BRW_Mittel_Text() const
{
    return Betrag_Text(BRW_Mittel);
}

QString TSchritt5NodeData::KP_Mittel_Text() const
{
    return Betrag_Text(KP_Mittel);
}

QString TSchritt5NodeData::BRW_Gewicht_Text() const
{
    return text::formatFloat(kGewicht, BRW_Gewicht);
}

QString TSchritt5NodeData::KP_Gewicht_Text() const
{
    return text::formatFloat(kGewicht, KP_Gewicht);
}

QString TSchritt5NodeData::Verhaeltnis_Text() const
{
    // The ratio tested is already rounded to two decimals, so 0.004 is left blank just like a
    // missing last value.
    return Ist_Null(Verhaeltnis) ? QString() : text::formatFloat(kGewicht, Verhaeltnis);
}

QString TSchritt5NodeData::Letzter_BRW_Text() const
{
    if (Ist_Null(Letzter_BRW))
        return {};
    QString t = Betrag_Text(Letzter_BRW);
    // 30 December 1899 is day zero of the TDateTime calendar, the value an empty date takes, so
    // only later days are added. The date follows the amount in brackets without a space.
    if (Letzter_BRW_Stichtag.isValid() && Letzter_BRW_Stichtag > QDate(1899, 12, 30))
        t += QLatin1Char('(') + text::dateToStr(Letzter_BRW_Stichtag) + QLatin1Char(')');
    return t;
}

// A zero is written out as an amount here, whereas Letzter_BRW_Text leaves it blank.
QString TSchritt6NodeData::BRW_Text() const
{
    return Betrag_Text(Vorl_BRW);
}

} // namespace qz::brw
