/*
 * Keeps one table of the plottable characteristics and answers questions about a code from it:
 * caption, list position, group, formats and source column. The window's list positions are turned
 * into codes, the codes decide which object types fit, and Lese_Merkmalswert then fetches the
 * number for a row through a column lookup given by the caller. Dates become day numbers on the
 * way in, and Datum_aus_Tageszahl turns them back for display. Lookups by code go through Def, so
 * an unknown code gives an empty or missing result.
 */
#include "diagrams/diagrammmerkmal.h"

#include "core/vertragsregeln.h"

#include <QDate>
#include <QDateTime>

#include <array>
#include <cmath>

namespace qz::diagrams {

namespace {

constexpr const char *kGeld = "###,###,##0.00";
constexpr const char *kFlaeche = "###,##0.00";

// X_Position is the place in the X list and is independent of the code. It must be unique and
// below kXAnzahl, because X_Liste uses it as an index.
struct Merkmalsdef {
    const char *Bezeichnung;
    int X_Position;
    Merkmalsgruppe Gruppe;
    const char *Achse;
    const char *Kennwert;
    const char *Spalte; // the column read (null: read by a rule of its own)
};

// codes 1 to 32 in order: a code is its place here (saved diagrams keep
// codes), so a new characteristic goes at the end
const std::array<Merkmalsdef, 32> kMerkmale {{
    {"Vertragsdatum", 0, Merkmalsgruppe::Keine, "mm/yy", "", "VERTRAGSDATUM"},
    {"Eingangsdatum", 1, Merkmalsgruppe::Keine, "mm/yy", "", "EINGETRAGEN_AM"},
    {"Erfassungsdatum", 2, Merkmalsgruppe::Keine, "mm/yy", "", "DATUM_ERSTELLT"},
    {"Kaufpreis (gem. Vertrag) [€]", 4, Merkmalsgruppe::Keine, kGeld, kGeld, "KAUFPREIS"},
    {"Kaufpreis (gem. Vertrag; unb. Grdst.) [€/m²]", 5, Merkmalsgruppe::Keine, kGeld, kGeld, "KAUFPREIS_QM"},
    {"Kaufpreis (bereinigt) [€]", 6, Merkmalsgruppe::Boden, kGeld, kGeld, "KAUFPREIS_BEREINIGT"},
    {"Kaufpreis (bereinigt; unb. Grdst.) [€/m²]", 7, Merkmalsgruppe::Boden, kGeld, kGeld, "KAUFPREIS_BEREINIGT_QM"},
    {"angepasster Kaufpreis (unb. baur. Land) [€/m²]", 8, Merkmalsgruppe::Boden, kGeld, kGeld, "KAUFPREIS_ANGEPASST"},
    {"rel. Kaufpreis (bereinigt; WTE) [€/m²]", 10, Merkmalsgruppe::Gebaeude, kGeld, kGeld, "REL_KAUFPREIS"},
    {"rel. Kaufpreis / WF/NF [€/m²]", 11, Merkmalsgruppe::Gebaeude, kGeld, kGeld, "BER_KP_WFNF"},
    {"rel. Kaufpreis / Rohertrag", 12, Merkmalsgruppe::Keine, "0.00", "0.00", "BER_KP_ROHERTRAG"},
    {"rel. Kaufpreis / Reinertrag", 13, Merkmalsgruppe::Keine, "0.00", "0.00", "BER_KP_REINERTRAG"},
    {"Gesamt(teil)fläche [m²]", 15, Merkmalsgruppe::Keine, kFlaeche, kFlaeche, "GR_GESAMTFLAECHE"},
    {"Gesamt(teil)fläche (bereinigt) [m²]", 16, Merkmalsgruppe::Boden, kFlaeche, kFlaeche,
     "GRUNDSTUECKSFLAECHE_BEREINIGT"},
    {"Wohnfläche [m²]", 17, Merkmalsgruppe::Gebaeude, kFlaeche, kFlaeche, "FLAECHE_MEH_P"},
    {"Nutzfläche [m²]", 18, Merkmalsgruppe::Gebaeude, kFlaeche, kFlaeche, "FLAECHE_MEH_G"},
    {"WF/NF (Summe Wohn- u. Nutzfläche) [m²]", 19, Merkmalsgruppe::Gebaeude, kFlaeche, kFlaeche,
     "FLAECHE_MIETEINHEITEN"},
    {"BRI [m³]", 20, Merkmalsgruppe::Gebaeude, kFlaeche, kFlaeche, "KUBUS"},
    {"BGF [m²]", 21, Merkmalsgruppe::Gebaeude, kFlaeche, kFlaeche, "FLAECHE"},
    {"Bodenrichtwert [€/m²]", 23, Merkmalsgruppe::Boden, kGeld, kGeld, "BRW_WERT"},
    {"GFZ (tatsächlich möglich)", 24, Merkmalsgruppe::Boden, "#0.##", "#0.##", nullptr},
    {"Erschließungsbeitrag [€/m²]", 25, Merkmalsgruppe::Boden, kGeld, kGeld, "ANP_ZUSCHLAEGE"},
    {"Breite", 26, Merkmalsgruppe::Boden, kFlaeche, kFlaeche, "GRDST_BREITE"},
    {"Tiefe", 27, Merkmalsgruppe::Boden, kFlaeche, kFlaeche, "GRDST_TIEFE"},
    {"Baujahr", 29, Merkmalsgruppe::Gebaeude, "####0", "###0", nullptr},
    {"GND", 30, Merkmalsgruppe::Gebaeude, "###0", "##0", "GND"},
    {"angesetzte RND", 31, Merkmalsgruppe::Gebaeude, "###0", "##0", "RND"},
    {"Bodenwert [€]", 33, Merkmalsgruppe::Boden, kGeld, kGeld, "BODENWERT"},
    {"Rohertrag [€]", 34, Merkmalsgruppe::Gebaeude, kGeld, kGeld, "MIETE_ORT_JAHR"},
    {"Reinertrag [€]", 35, Merkmalsgruppe::Gebaeude, kGeld, kGeld, nullptr},
    {"vorläufiger Sachwert [€]", 36, Merkmalsgruppe::Gebaeude, kGeld, kGeld, "ZWSUMME1"},
    // the remaining life before the last change: whole years like the other life spans
    {"RND", 37, Merkmalsgruppe::Gebaeude, "###0", "##0", "RND_OLD"},
}};

// The 32 captions fill positions 0 to 37 except 3, 9, 14, 22, 28 and 32, which stay empty as
// separators. The Y list takes X positions 4 to 36, so it has no dates and lacks the last entry,
// code 32.
constexpr int kXAnzahl = 38;
constexpr int kYAnzahl = 33;

const Merkmalsdef *Def(int code)
{
    return code >= 1 && code <= int(kMerkmale.size()) ? &kMerkmale[std::size_t(code - 1)] : nullptr;
}

// Day zero of the day numbers: 1 January 1900 is day 2.
const QDate kNulltag(1899, 12, 30);

struct Wert {
    bool Null = true;
    double Zahl = 0;
};

// Zahl stays 0 when the column is null, which the difference for code 30 relies on. A date with a
// time gets the part of the day as a fraction, so noon adds 0.5.
Wert Lies(const std::function<QVariant(const QString &)> &Spalte, const char *name)
{
    const QVariant v = Spalte(QString::fromLatin1(name));
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDate: return {false, Tageszahl(v.toDate())};
    case QMetaType::QDateTime: {
        const QDateTime d = v.toDateTime();
        return {false, Tageszahl(d.date()) + d.time().msecsSinceStartOfDay() / 86400000.0};
    }
    default: return {false, v.toDouble()};
    }
}

} // namespace

double Tageszahl(const QDate &datum)
{
    return double(kNulltag.daysTo(datum));
}

// Rounding down drops the time of day, also before day zero: -0.25 is 18:00 on 29 December 1899
// and gives day -1, where cutting off the fraction would give day 0.
QDate Datum_aus_Tageszahl(double tage)
{
    return kNulltag.addDays(qint64(std::floor(tage)));
}

QString Get_Merkmal_Bezeichnung(int code)
{
    const Merkmalsdef *d = Def(code);
    return d ? QString::fromUtf8(d->Bezeichnung) : QString();
}

QStringList X_Liste()
{
    QStringList l(kXAnzahl);
    for (const Merkmalsdef &d : kMerkmale)
        l[d.X_Position] = QString::fromUtf8(d.Bezeichnung);
    return l;
}

QStringList Y_Liste()
{
    const QStringList x = X_Liste();
    QStringList l = x.mid(4, kYAnzahl);
    // Y position 27 is X position 31, thus code 27, which carries a shorter caption here than in
    // the X list. Code 32 has the caption "RND" in the X list, so a caption alone does not
    // identify a code.
    l[27] = QStringLiteral("RND");
    return l;
}

TDiagrammMerkmal Merkmal_aus_Listenindex(int position)
{
    for (int c = 1; c <= int(kMerkmale.size()); ++c)
        if (kMerkmale[std::size_t(c - 1)].X_Position == position)
            return TDiagrammMerkmal(c);
    return 0;
}

TDiagrammMerkmal Merkmal_aus_Y_Listenindex(int position)
{
    // The check comes before the shift, since otherwise -2 would land on X position 2, a date, and
    // 33 on position 37, which the Y list does not offer.
    if (position < 0 || position >= kYAnzahl)
        return 0;
    return Merkmal_aus_Listenindex(position + 4);
}

Merkmalsgruppe Gruppe(int code)
{
    const Merkmalsdef *d = Def(code);
    return d ? d->Gruppe : Merkmalsgruppe::Keine;
}

bool Ist_Datum(int code)
{
    return code >= 1 && code <= 3;
}

QString Achsenformat(int code)
{
    const Merkmalsdef *d = Def(code);
    return d ? QString::fromLatin1(d->Achse) : QString();
}

QString Kennwert_Format(int code)
{
    const Merkmalsdef *d = Def(code);
    return d ? QString::fromLatin1(d->Kennwert) : QString();
}

// Either axis can impose its condition, and with one axis of each group both must hold: the type
// must lie in 1 to 14 and also pass Ist_Bebaut. Codes without a group, 0 included, impose none.
bool Objektart_Gueltig(int art, int x, int y)
{
    auto in = [x, y](Merkmalsgruppe g) { return Gruppe(x) == g || Gruppe(y) == g; };
    if (in(Merkmalsgruppe::Boden) && (art < 1 || art > 14))
        return false;
    if (in(Merkmalsgruppe::Gebaeude))
        return vertragsregeln::Ist_Bebaut(art);
    return true;
}

Merkmalswert Lese_Merkmalswert(const std::function<QVariant(const QString &)> &Spalte, int code)
{
    const Merkmalsdef *d = Def(code);
    if (!d)
        return {};
    auto ergebnis = [](const Wert &w) { return w.Null ? Merkmalswert {} : Merkmalswert {w.Zahl, false}; };
    switch (code) {
    case 21: {
        // the actual floor-space index of the measure that is a GFZ
        static const char *const kMass[][2] = {
            {"MASS_1", "MASS_TATS_1"}, {"MASS_2", "MASS_TATS_2"}, {"MASS_3", "MASS_TATS_3"}};
        // The first measure of kind 1 decides. If its actual value is null the result is missing,
        // and later measures are not tried.
        for (const auto &m : kMass) {
            const Wert art = Lies(Spalte, m[0]);
            if (!art.Null && art.Zahl == 1)
                return ergebnis(Lies(Spalte, m[1]));
        }
        return {};
    }
    // The notional year of construction goes before the real one, which is read only when the
    // notional one is null.
    case 25: {
        const Wert fiktiv = Lies(Spalte, "FIKT_BAUJAHR");
        return ergebnis(fiktiv.Null ? Lies(Spalte, "BAUJAHR") : fiktiv);
    }
    // One null side counts as 0, so a rent of 12000 without costs gives 12000. The value is
    // missing only when both are null.
    case 30: {
        const Wert miete = Lies(Spalte, "MIETE_ORT_JAHR");
        const Wert kosten = Lies(Spalte, "BWK_WERT");
        if (miete.Null && kosten.Null)
            return {};
        return {miete.Zahl - kosten.Zahl, false};
    }
    // The entries without a column are codes 21, 25 and 30, all handled above. A new entry with a
    // null Spalte needs its own case, or it would be looked up under an empty name.
    default: return ergebnis(Lies(Spalte, d->Spalte));
    }
}

} // namespace qz::diagrams
