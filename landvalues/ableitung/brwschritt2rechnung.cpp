/*
 * Computes the step 2 figures from values already read. A fixed table tells for each
 * characteristic which kind of mean and proposal applies; Berechne_Mittel or Haeufigkeiten_Lesen
 * yields the mean or the most frequent value, and a Vorschlag function weighs it against the
 * previous value. The mean passes between these stages as text, so the proposal compares the value
 * as rounded by its pattern, and an empty text stands for no mean.
 */
#include "landvalues/ableitung/brwschritt2rechnung.h"

#include "core/calcrout.h"
#include "platform/text/numberformat.h"

#include <array>
#include <cmath>

namespace qz::brw {

namespace {

using S2M = BRWMittelArt;
using S2V = BRWVorschlagArt;

// For positions with neither mean nor proposal; they still need an entry, because the table below
// is indexed by position.
constexpr BRWSchritt2Merkmal kOhneMittel {};

// These helpers fill the struct by position, so their lists must follow the field order of
// BRWSchritt2Merkmal.
constexpr BRWSchritt2Merkmal zahlMerkmal(const char *spalte, const char *muster = "#0.##", const char *brw = "",
                                         const char *brwMuster = "")
{
    return {S2M::Numerisch, S2V::Numerisch, muster, spalte, 0, brw, brwMuster, "", ""};
}
constexpr BRWSchritt2Merkmal massMerkmal(int code)
{
    return {S2M::Mass, S2V::Numerisch, "#0.##", "", code, "", "#0.##", "", ""};
}
constexpr BRWSchritt2Merkmal kategorieMerkmal(const char *spalte, const char *ausdruck, const char *tabelle,
                                              const char *brw = "")
{
    return {S2M::Kategorie, S2V::Kategorie, "", spalte, 0, brw, "", ausdruck, tabelle};
}

// by characteristic position
const std::array<BRWSchritt2Merkmal, kBRWMerkmalAnzahl> kSchritt2Merkmale = {{
    kOhneMittel,
    kOhneMittel,
    zahlMerkmal("GRUNDSTUECKSFLAECHE_BEREINIGT", "#0.##", "FLAECHE", "#0.##"),
    zahlMerkmal("GRDST_TIEFE", "#0.##", "TIEFE", "#0.##"),
    zahlMerkmal("GRDST_BREITE", "#0.##", "BREITE", "#0.##"),
    kOhneMittel,
    massMerkmal(1),
    massMerkmal(2),
    massMerkmal(3),
    kategorieMerkmal("BAUW_ART_NUTZUNG", "N_ART_BAUL_NUTZ.BEZ", "N_ART_BAUL_NUTZ", "LU_ART"),
    kategorieMerkmal("BAUW_TYP", "N_TYP_BAUL_NUTZ.BEZ", "N_TYP_BAUL_NUTZ"),
    kategorieMerkmal("BAUWEISE", "N_Bauweise.BEZ", "N_Bauweise", "LU_BAUWEISE"),
    zahlMerkmal("BAUW_VOLLGESCHOSSE", "#0.#", "BAUW_VOLLGESCHOSSE", "#0.#"),
    kategorieMerkmal("LAGE_HIMMEL_TXT", "UNBEBAURLAND.LAGE_HIMMEL_TXT", ""),
    kategorieMerkmal("ERSCHL_BEITRAG", "N_ERSCHL_BEITRAG.BEZ", "N_ERSCHL_BEITRAG", "LU_BASITUATION"),
    kOhneMittel,
    kOhneMittel,
    kategorieMerkmal("UEBERW_NUTZUNGSART", "UNBEBAURLAND.UEBERW_NUTZUNGSART", "", "LU_ART"),
    kategorieMerkmal("NUTZUNG_A", "N_NUTZUNG_A.BEZ", "N_NUTZUNG_A"),
    zahlMerkmal("LAGE_HOEHE_FAKT"),
    zahlMerkmal("LAGE_ENTFERNUNG_FAKT"),
    zahlMerkmal("LAGE_ENTF_ERWERBER_FAKT"),
    zahlMerkmal("LAGE_WEGEERSCHL_FAKT"),
    zahlMerkmal("LAGE_WALDRAND_FAKT"),
    kategorieMerkmal("GRDST_HAENGIGKEIT", "UNBEBAURLAND.GRDST_HAENGIGKEIT", "", "HAENGIGKEIT"),
    kategorieMerkmal("GRDST_GUETEKLASSE", "UNBEBAURLAND.GRDST_GUETEKLASSE", "", "GUETEKLASSE"),
    zahlMerkmal("AZ", "0", "WERTZAHL", "0"),
    zahlMerkmal("GZ", "0", "WERTZAHL", "0"),
    zahlMerkmal("WBAUL_WARTEZEIT", "#0.0"),
    kOhneMittel,
    kOhneMittel,
    kOhneMittel,
    {S2M::Bonitaet, S2V::Bonitaet, "0", "", 0, "WERTZAHL", "0", "", ""},
}};

QString mittelText(const char *muster, double x)
{
    return qz::text::formatFloat(QString::fromLatin1(muster), x);
}

std::optional<double> zahlAusText(const QString &t)
{
    double x = 0;
    if (t.trimmed().isEmpty() || !qz::text::strToFloat(t.trimmed(), x))
        return std::nullopt;
    return x;
}

// whether a value takes part in the passes after the first
bool nimmtTeil(BRWMittelArt art, const BRWSchritt2Wert &w)
{
    if (!w.zeile)
        return false;
    // Zero takes part only for a measure. The numeric kind leaves it out, and Bonität takes only
    // values above 0, so an empty one, read as 0, drops out too.
    if (art == S2M::Bonitaet)
        return w.wert.value_or(0) > 0;
    if (!w.wert)
        return false;
    return art == S2M::Mass || *w.wert != 0;
}

QString gerundeterVorschlag(const QString &vorschlag, std::optional<double> rundung)
{
    if (!rundung || Ist_Null(*rundung) || vorschlag.trimmed().isEmpty())
        return vorschlag;
    const std::optional<double> v = zahlAusText(vorschlag);
    if (!v)
        return vorschlag;
    // Rounds to a multiple of the rounding value: 437 with 25 gives 17.48, so 17 and the text
    // "425". The check above keeps a zero out of this division.
    const double n = static_cast<double>(Runden(0, *v / *rundung));
    return qz::text::formatFloat(QStringLiteral("0.##"), n * *rundung);
}

QString vorschlagZahl(const QString &Mittelwert, const QString &BRW_Alt, double bereich, std::optional<double> Rundung)
{
    const double a = zahlAusText(BRW_Alt).value_or(0);
    const double m = zahlAusText(Mittelwert).value_or(0);
    // The previous value stays while the mean lies within the range around it, limits included:
    // with 100 and a range of 10 a mean of 110 keeps 100, while 111 replaces it. A text that is no
    // number counts as 0 here.
    const QString v = (m < a - bereich || m > a + bereich) ? Mittelwert : BRW_Alt;
    return gerundeterVorschlag(v, Rundung);
}

} // namespace

const BRWSchritt2Merkmal &BRWSchritt2_Merkmal(TBRWMerkmal Merkmal)
{
    Get_BRWMerkmalscode(Merkmal); // checks the position
    return kSchritt2Merkmale[static_cast<size_t>(Merkmal)];
}

BRWMittelErgebnis Berechne_Mittel(BRWMittelArt Art, const char *Muster, const std::vector<BRWSchritt2Wert> &Werte,
                                  std::optional<double> Schranke)
{
    BRWMittelErgebnis e;
    const size_t n = Werte.size();
    e.Ausreisser.assign(n, false);
    double summe = 0;
    int zahlMerkmal = 0;
    // The first pass finds a starting mean, numeric zeros included. Texte gets its entry before
    // any skip, so its indexes match those of Werte and Ausreisser.
    for (size_t i = 0; i < n; ++i) {
        const BRWSchritt2Wert &w = Werte[i];
        e.Texte << QString();
        if (!w.zeile)
            continue;
        // Bonität goes on with an empty value and counts it as 0 in the starting mean.
        if (Art != S2M::Bonitaet && !w.wert)
            continue;
        const double x = w.wert.value_or(0);
        summe += x;
        ++zahlMerkmal;
        e.Texte.last() = mittelText(Muster, x);
    }
    if (zahlMerkmal == 0)
        return e;
    double m = summe / zahlMerkmal;
    const bool test = Schranke && !Ist_Null(*Schranke);
    const double unten = test ? (100 - *Schranke) / 100 : 0;
    const double oben = test ? (100 + *Schranke) / 100 : 0;
    int k = 0;
    // Each pass tests against the mean of the one before, which stays fixed meanwhile, so the
    // order of the sales does not decide who is excluded. A repeat needs a newly marked sale, so
    // the loop ends. With 100, 110 and 300 and a bound of 50 percent, the mean 170 allows 85 to
    // 255 and drops 300; the next mean, 105, allows 52.5 to 157.5 and drops nothing.
    for (;;) {
        bool neu = false;
        summe = 0;
        k = 0;
        for (size_t i = 0; i < n; ++i) {
            if (e.Ausreisser[i] || !nimmtTeil(Art, Werte[i]))
                continue;
            const double x = Werte[i].wert.value_or(0);
            if (test && (x < unten * m || x > oben * m)) {
                e.Ausreisser[i] = true;
                neu = true;
                continue;
            }
            summe += x;
            ++k;
        }
        // No value is left: the mean stays empty and the count 0, but the texts and outlier marks
        // are still returned.
        if (k == 0)
            return e;
        m = summe / k;
        if (!neu)
            break;
    }
    e.Mittelwert = mittelText(Muster, m);
    e.Anzahl = k;
    // Sigma is the standard error of the mean and needs two values because of k - 1. For 100 and
    // 110 the squares add up to 50, so sqrt(50) / sqrt(2) = 5.
    if (Art != S2M::Bonitaet && k >= 2) {
        double q = 0;
        for (size_t i = 0; i < n; ++i)
            if (!e.Ausreisser[i] && nimmtTeil(Art, Werte[i]))
                q += (m - *Werte[i].wert) * (m - *Werte[i].wert);
        e.Sigma = mittelText(Muster, std::sqrt(q / (k - 1)) / std::sqrt(static_cast<double>(k)));
    }
    return e;
}

BRWHaeufigkeit Haeufigkeiten_Lesen(const std::vector<std::pair<QString, int>> &Zeilen)
{
    BRWHaeufigkeit h;
    int vorher = -1;
    for (const auto &[wert, anzahl] : Zeilen) {
        // An equal count enters as well, and vorher then equals the new maximum, which reveals the
        // tie at the end. Counts 3, 3 clear the result; 3, 3, 5 leave vorher at 3 and keep the
        // last value.
        if (anzahl >= h.Anzahl) {
            vorher = h.Anzahl;
            h.Anzahl = anzahl;
            h.Mittelwert = wert;
        }
        h.Haeufigkeiten << wert + QLatin1Char('=') + QString::number(anzahl);
    }
    // A tie also drops the list of counts, so Vorschlag_Kategorie then keeps the previous value.
    if (vorher == h.Anzahl)
        h = BRWHaeufigkeit();
    return h;
}

QString Vorschlag_Numerisch(const QString &Mittelwert, const QString &BRW_Alt, std::optional<double> Bereich,
                            std::optional<double> Rundung)
{
    // Without a range the mean is ignored; for Bonität a missing range counts as 0, so any
    // difference takes the mean.
    if (Mittelwert.isEmpty() || !Bereich)
        return gerundeterVorschlag(BRW_Alt, Rundung);
    return vorschlagZahl(Mittelwert, BRW_Alt, *Bereich, Rundung);
}

QString Vorschlag_Bonitaet(const QString &Mittelwert, const QString &BRW_Alt, std::optional<double> Bereich,
                           std::optional<double> Rundung)
{
    if (Mittelwert.isEmpty())
        return gerundeterVorschlag(BRW_Alt, Rundung);
    return vorschlagZahl(Mittelwert, BRW_Alt, Bereich.value_or(0), Rundung);
}

QString Vorschlag_Kategorie(const QString &Mittelwert, const QStringList &Haeufigkeiten, const QString &BRW_Alt,
                            std::optional<double> Bereich)
{
    if (Mittelwert.isEmpty() || Haeufigkeiten.isEmpty())
        return BRW_Alt;
    int c = 0;
    int h = 0;
    for (const QString &zeile : Haeufigkeiten) {
        // The last '=' is the separator, since the value itself may contain one.
        const qsizetype gleich = zeile.lastIndexOf(QLatin1Char('='));
        const int anzahl = zeile.mid(gleich + 1).toInt();
        h = std::max(h, anzahl);
        if (zeile.left(gleich).compare(BRW_Alt, Qt::CaseInsensitive) == 0)
            c = anzahl;
    }
    const int d = Bereich ? static_cast<int>(Runden(0, *Bereich)) : 0;
    // The range is a tolerance in counts. With "A=5" and "B=3", A as the most frequent and B as
    // the previous value, a range of 2 keeps B because 3 >= 5 - 2, while 1 gives A. A previous
    // value not in the list counts 0.
    return c >= h - d ? BRW_Alt : Mittelwert;
}

} // namespace qz::brw
