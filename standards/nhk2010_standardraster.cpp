/*
 * Keeps the ticks, shares and row weights of the grid consistent and derives the level sums from
 * them. User changes to a share funnel through Anteil_Uebernehmen, which stores the text, adjusts
 * the tick, checks the row sum and only then calls Calculate. Row weights take a parallel path
 * through Waegungsanteil_Uebernehmen. The sums in Gewicht_Stufe and Gesamt are cached results, so
 * code that writes cells or weights directly must call Calculate afterwards. Rows and levels are
 * passed 1-based and stored 0-based.
 */
#include "standards/nhk2010_standardraster.h"

#include "core/calcrout.h"
#include "core/dialogs.h"
#include "platform/text/numberformat.h"

namespace qz::standards {

TStandardraster::TStandardraster()
{
    // Needed even on a new object: the member initialiser leaves Ausstattung_ID at 0, while "none"
    // is -1.
    Leeren();
}

// Aenderbar is left as it is, so emptying the grid does not lift a read-only state.
void TStandardraster::Leeren()
{
    Zeilen = {};
    Zellen_Schluessel.clear();
    Gewicht_Stufe = {};
    Gesamt = 0;
    Waegung_SWRL = {};
    Waegung_Individuell = {};
    Ausstattung_ID.fill(-1);
    Individuell_Verfuegbar = false;
}

// --- texts ------------------------------------------------------------------------------------

std::optional<double> TStandardraster::Zahl(const QString &text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Completes a missing leading zero before parsing: ",5" becomes "0,5" and "-,5" becomes
    // "-0,5".
    if (t.startsWith(QLatin1Char(',')))
        t.prepend(QLatin1Char('0'));
    else if (t.startsWith(QLatin1String("-,")))
        t.insert(1, QLatin1Char('0'));
    double v = 0;
    if (!text::strToFloat(t, v))
        return std::nullopt;
    return v;
}

QString TStandardraster::Eine_Stelle(double wert)
{
    return text::formatFloat(QStringLiteral("0.0"), wert);
}

int TStandardraster::Zehntel(double wert)
{
    return static_cast<int>(Runden(0, static_cast<long double>(wert) * 10.0L));
}

QString TStandardraster::Formatiere_Anteil(const QString &text)
{
    if (text.isEmpty())
        return text;
    QString t = text;
    if (t.startsWith(QLatin1Char(',')))
        t.prepend(QLatin1Char('0'));
    // Kept as typed because floatToStr would shorten it to "1"; Fuelle_Restanteil writes this same
    // text.
    if (t == QLatin1String("1,0"))
        return t;
    const std::optional<double> v = Zahl(t);
    if (!v)
        return t;
    return text::floatToStr(static_cast<double>(Runden(1, *v)));
}

QString TStandardraster::Stufentext(int stufe) const
{
    return Eine_Stelle(Gewicht_Stufe[stufe - 1]) + QLatin1Char('%');
}

QString TStandardraster::Gesamttext() const
{
    return Eine_Stelle(Gesamt) + QLatin1Char('%');
}

// --- the numbers ------------------------------------------------------------------------------

std::optional<double> TStandardraster::Gezaehlter_Anteil(int zeile, int stufe) const
{
    const Rasterzelle &z = Zelle(zeile, stufe);
    if (!z.Haken || z.Anteil.isEmpty())
        return std::nullopt;
    return Zahl(z.Anteil);
}

// With a weight of 23,0 % (Tag 230) and shares 0,5 on levels 2 and 3, each of these levels gains
// 11,5 and the total gains 23.
void TStandardraster::Calculate()
{
    std::array<long double, kStufen> summe {};
    long double gesamt = 0;
    for (int r = 1; r <= kZeilen; ++r) {
        const Rasterzeile &zeile = Zeilen[r - 1];
        if (!zeile.Vorhanden)
            continue;
        // Tag counts tenths of a percent, so 230 gives 23.0.
        const long double w = zeile.Tag / 10.0L;
        if (zeile.Gewicht_Sichtbar()) {
            gesamt += w;
            for (int k = 1; k <= kStufen; ++k)
                if (const std::optional<double> a = Gezaehlter_Anteil(r, k))
                    summe[k - 1] += static_cast<long double>(*a) * w;
        } else if (r % 4 != 0) {
            // a combined row counts the whole weight of the next row
            for (int k = 1; k <= kStufen; ++k)
                if (zeile.Zellen[k - 1].Haken)
                    summe[k - 1] += Zeilen[r].Tag / 10.0L;
        }
    }
    for (int k = 0; k < kStufen; ++k)
        Gewicht_Stufe[k] = static_cast<double>(summe[k]);
    Gesamt = static_cast<double>(gesamt);
}

double TStandardraster::Zeilensumme(int zeile) const
{
    long double s = 0;
    for (int k = 1; k <= kStufen; ++k)
        if (const std::optional<double> a = Gezaehlter_Anteil(zeile, k))
            s += *a;
    return static_cast<double>(s);
}

// --- actions -----------------------------------------------------------------------------------

void TStandardraster::Haken_nach_Anteil(Rasterzelle &z, bool nullLoescht)
{
    // An empty share always clears the tick, whereas a zero share clears it only with nullLoescht:
    // a changed text does so, merely entering the edit does not.
    if (z.Anteil.isEmpty()) {
        z.Haken = false;
        return;
    }
    const std::optional<double> v = Zahl(z.Anteil);
    if (!v)
        return; // not a number: the handler stops here
    if (*v != 0)
        z.Haken = true;
    else if (nullLoescht)
        z.Haken = false;
}

// Shares of 0,5 and 0,2 elsewhere in the row fill this cell with "0,3"; with no other share it
// gets "1,0". The other shares count whether or not their cells are ticked. True is returned even
// when the remainder is zero and the cell stays empty.
bool TStandardraster::Fuelle_Restanteil(int zeile, int stufe)
{
    Rasterzelle &e = Zelle(zeile, stufe);
    if (!e.Anteil.isEmpty())
        return false;
    bool alleLeer = true;
    long double summe = 0;
    for (int k = 1; k <= kStufen; ++k) {
        if (k == stufe)
            continue;
        const QString &t = Zelle(zeile, k).Anteil;
        if (t.isEmpty())
            continue;
        alleLeer = false;
        const std::optional<double> v = Zahl(t);
        if (!v)
            return false; // a share that is no number stops the rule
        summe += *v;
    }
    if (alleLeer) {
        Anteil_Uebernehmen(zeile, stufe, QStringLiteral("1,0"));
        return true;
    }
    const double rest = 1.0 - static_cast<double>(summe);
    // a rest that shows as 0,0 counts as none: the share stays empty
    if (Runden(1, rest) != 0)
        Anteil_Uebernehmen(zeile, stufe, Eine_Stelle(rest));
    return true;
}

bool TStandardraster::Zelle_Umschalten(int zeile, int stufe)
{
    if (!Aenderbar)
        return false;
    Rasterzelle &z = Zelle(zeile, stufe);
    z.Haken = !z.Haken;
    bool fokus = false;
    if (z.Haken)
        fokus = Fuelle_Restanteil(zeile, stufe);
    else
        Anteil_Uebernehmen(zeile, stufe, QString());
    // Undoes the tick when no share came of it, for example when the other levels already add up
    // to 1. The sums are then recomputed because the tick may have changed after the last
    // Calculate.
    const std::optional<double> v = Zahl(z.Anteil);
    if (z.Anteil.isEmpty() || (v && *v == 0))
        z.Haken = false;
    Calculate();
    return fokus;
}

void TStandardraster::Anteil_Betreten(int zeile, int stufe)
{
    if (!Aenderbar)
        return;
    Fuelle_Restanteil(zeile, stufe);
    Haken_nach_Anteil(Zelle(zeile, stufe), false);
    Calculate();
}

bool TStandardraster::Anteil_Uebernehmen(int zeile, int stufe, const QString &text)
{
    Rasterzelle &z = Zelle(zeile, stufe);
    z.Anteil = text;
    // The tick must be settled before the check, because Zeilensumme counts ticked cells only.
    Haken_nach_Anteil(z, true);
    if (!Pruefe_Zeilensumme(zeile))
        return false;
    Calculate();
    return true;
}

bool TStandardraster::Anteil_Verlassen(int zeile, int stufe)
{
    Rasterzelle &z = Zelle(zeile, stufe);
    return Anteil_Uebernehmen(zeile, stufe, Formatiere_Anteil(z.Anteil));
}

void TStandardraster::Waegungsanteil_Uebernehmen(int zeile, const QString &text)
{
    Rasterzeile &z = Zeilen[zeile - 1];
    z.Gewicht = text;
    if (text.trimmed().isEmpty()) {
        z.Tag = 0;
    } else {
        const std::optional<double> v = Zahl(text);
        if (!v)
            return; // not a number: the text stays, the weight too
        // Typing "23" gives Tag 230 and the text "23,0". Calculate reads only Tag, so both have to
        // be set together.
        z.Tag = Zehntel(*v);
        z.Gewicht = Eine_Stelle(Zahl(Formatiere_Anteil(text)).value_or(*v));
    }
    Calculate();
}

void TStandardraster::Werte_Setzen(bool individuell)
{
    const std::array<double, kSlots> &quelle = individuell ? Waegung_Individuell : Waegung_SWRL;
    for (int r = 1; r <= kZeilen; ++r) {
        Rasterzeile &z = Zeilen[r - 1];
        if (!z.Gewicht_Sichtbar())
            continue;
        z.Tag = Zehntel(quelle[r - 1]);
        // The text is built from the rounded Tag rather than the source value, so display and
        // calculation agree.
        z.Gewicht = Eine_Stelle(z.Tag / 10.0);
    }
    // Re-applying the first row's own text serves to trigger Calculate once, after all rows are
    // set.
    Waegungsanteil_Uebernehmen(1, Zeilen[0].Gewicht);
}

void TStandardraster::Anteile_Loeschen()
{
    for (int r = 1; r <= kZeilen; ++r)
        for (int k = 1; k <= kStufen; ++k)
            Anteil_Uebernehmen(r, k, QString());
}

// --- checks --------------------------------------------------------------------------------------

bool TStandardraster::Pruefe_Zeilensumme(int zeile)
{
    // Exactly 1 is allowed and there is no tolerance above it.
    if (Zeilensumme(zeile) <= 1)
        return true;
    MessageRequest m;
    m.text = QStringLiteral("Die Gesamtsumme des Gebäudeteils \"%1\" ist größer als 1!")
                 .arg(Zeilen[zeile - 1].Bezeichnung.trimmed());
    Dialogs::current().message(m);
    return false;
}

// Looks at ticks, not shares; combined rows are skipped because they have no weight edit of their
// own.
bool TStandardraster::Hat_Unbewertete_Zeile() const
{
    for (const Rasterzeile &z : Zeilen) {
        if (!z.Gewicht_Sichtbar())
            continue;
        bool bewertet = false;
        for (const Rasterzelle &c : z.Zellen)
            bewertet = bewertet || c.Haken;
        if (!bewertet)
            return true;
    }
    return false;
}

bool TStandardraster::Hat_Fehlendes_Gewicht() const
{
    for (const Rasterzeile &z : Zeilen)
        if (z.Gewicht_Sichtbar() && z.Gewicht.trimmed().isEmpty())
            return true;
    return false;
}

// Unlike Pruefe_Zeilensumme this shows no message, and it includes combined rows as long as they
// are present.
int TStandardraster::Zeile_ueber_Eins() const
{
    for (int r = 1; r <= kZeilen; ++r)
        if (Zeilen[r - 1].Vorhanden && Zeilensumme(r) > 1)
            return r;
    return 0;
}

} // namespace qz::standards
