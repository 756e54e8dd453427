/*
 * Calculates the factors that adjust one sale or one previous value to a zone's new definition and
 * reference date. Berechne_Anpassungsfaktoren passes the selected settings in list order to a
 * Rechnung, which picks the method, fetches the target value from the definition and the source
 * value from the object's columns, and writes target by source into a map keyed by factor column.
 * The table kAnpassungsmerkmale decides for each characteristic which column is written and where
 * its value comes from. Lookups go through the functions of TAnpassungsnachschlag, so the
 * calculation itself opens no file. A factor that cannot be calculated is simply absent from the
 * map, often with a line in the log.
 */
#include "landvalues/ableitung/brwanpassungsfaktoren.h"

#include "core/calcrout.h"
#include "core/qzexception.h"
#include "landvalues/ableitung/brwmerkmal.h"
#include "landvalues/ableitung/tdm_bodenrichtwertableitung.h"
#include "landvalues/umrechnungskurven.h"
#include "lookup/nachschlagetabellen.h"

#include <QHash>
#include <QLocale>

#include <cmath>
#include <memory>

namespace qz::brw {

namespace {

// Where the value of a characteristic comes from.
enum class Quelle { Keine, Index, Eigen, Koeffizient, Text };
// How Quellwert finds the number: in one named column, in pairs of measure code and value, or in
// the sale's lists of soil numbers.
enum class Wertart { Spalte, Mass, Ackerzahl, Gruenlandzahl };

// One row per characteristic. A null brwSpalte means that a previous value has no column for it,
// and GetBRWFaktorField then raises. Rows with Wertart::Mass name no value column, because Mass
// searches fixed column pairs for the measure code instead.
struct Merkmalszeile {
    int code;
    const char *vertragSpalte; // factor column of a sale
    const char *brwSpalte; // factor column of a previous value
    Quelle oertlich;
    const char *tabelle; // lookup table of the local computation
    Wertart wertart = Wertart::Spalte;
    const char *vertragWert = nullptr; // the sale's value or own factor
    const char *brwWert = nullptr; // the previous value's value
    int mass = 0; // measure code
};

// clang-format off
const Merkmalszeile kAnpassungsmerkmale[] = {
    {1, "FAKTOR_WERTVERHAELTNISSE", "FAKTOR_WERTVERHAELTNISSE", Quelle::Index, "Bodenpreis-Indizes"},
    {2, "FAKTOR_LAGE", nullptr, Quelle::Eigen, nullptr, Wertart::Spalte, "LAGE_RELATIV_FAKT"},
    {3, "FAKTOR_FLAECHE", "FAKTOR_FLAECHE", Quelle::Koeffizient, "Grundstücksflächen-Umrechnung", Wertart::Spalte, "GRUNDSTUECKSFLAECHE_BEREINIGT", "FLAECHE"},
    {4, "FAKTOR_TIEFE", "FAKTOR_TIEFE", Quelle::Koeffizient, "Tiefe-Umrechnungskoeffizienten", Wertart::Spalte, "GRDST_TIEFE", "TIEFE"},
    {5, "FAKTOR_BREITE", "FAKTOR_BREITE", Quelle::Koeffizient, "Breite-Umrechnungskoeffizienten", Wertart::Spalte, "GRDST_BREITE", "BREITE"},
    {6, "FAKTOR_ZUSCHNITT", nullptr, Quelle::Eigen, nullptr, Wertart::Spalte, "GRDST_ZUSCHNITT_FAKT"},
    {7, "FAKTOR_GFZ", "FAKTOR_GFZ", Quelle::Koeffizient, "GFZ-Umrechnungskoeffizienten", Wertart::Mass, nullptr, nullptr, 1},
    {8, "FAKTOR_GRZ", "FAKTOR_GRZ", Quelle::Koeffizient, "GRZ-Umrechnungskoeffizienten", Wertart::Mass, nullptr, nullptr, 2},
    {9, "FAKTOR_BMZ", "FAKTOR_BMZ", Quelle::Koeffizient, "BMZ-Umrechnungskoeffizienten", Wertart::Mass, nullptr, nullptr, 3},
    {10, "FAKTOR_ART_BAUL_NUTZUNG", "FAKTOR_ART_BAUL_NUTZUNG", Quelle::Text, "Art der baul Nutzung Umrechnung", Wertart::Spalte, "BAUW_ART_NUTZUNG_TXT", "BAUW_ART_NUTZUNG_TXT"},
    {12, "FAKTOR_BAUWEISE", "FAKTOR_BAUWEISE", Quelle::Text, "Bauweise Umrechnung", Wertart::Spalte, "BAUWEISE_TXT", "BAUWEISE_TXT"},
    {13, "FAKTOR_VOLLGESCHOSSE", "FAKTOR_VOLLGESCHOSSE", Quelle::Koeffizient, "Vollgeschosse-Umrechnungskoeffizienten", Wertart::Spalte, "BAUW_VOLLGESCHOSSE", "BAUW_VOLLGESCHOSSE"},
    {14, "FAKTOR_HIMMELSRICHTUNG", nullptr, Quelle::Eigen, nullptr, Wertart::Spalte, "LAGE_HIMMEL_FAKT"},
    {16, "FAKTOR_UEBERW_NUTZUNGSART", "FAKTOR_UEBERW_NUTZUNGSART", Quelle::Text, "Überwiegende Nutzungsart Umrechnung", Wertart::Spalte, "UEBERW_NUTZUNGSART", "BAUW_ART_NUTZUNG_TXT"},
    {18, "FAKTOR_LAGE_GEMEINDE", nullptr, Quelle::Eigen, nullptr, Wertart::Spalte, "LAGE_HOEHE_FAKT"},
    {19, "FAKTOR_ENTFERNUNG_ORT", nullptr, Quelle::Eigen, nullptr, Wertart::Spalte, "LAGE_ENTFERNUNG_FAKT"},
    {20, "FAKTOR_ENTFERNUNG_ERWERBER", nullptr, Quelle::Eigen, nullptr, Wertart::Spalte, "LAGE_ENTF_ERWERBER_FAKT"},
    {21, "FAKTOR_WEGEERSCHLIESSUNG", nullptr, Quelle::Eigen, nullptr, Wertart::Spalte, "LAGE_WEGEERSCHL_FAKT"},
    {22, "FAKTOR_WALDRAND", nullptr, Quelle::Eigen, nullptr, Wertart::Spalte, "LAGE_WALDRAND_FAKT"},
    {23, "FAKTOR_HAENGIGKEIT", "FAKTOR_HAENGIGKEIT", Quelle::Eigen, nullptr, Wertart::Spalte, "GRDST_HAENGIGKEIT_FAKT"},
    {24, "FAKTOR_GUETEKLASSE", "FAKTOR_GUETEKLASSE", Quelle::Eigen, nullptr, Wertart::Spalte, "GRDST_GUETEKLASSE_FAKT"},
    {25, "FAKTOR_ACKERZAHL", nullptr, Quelle::Koeffizient, "Ackerzahl Umrechnung", Wertart::Ackerzahl},
    {26, "FAKTOR_GRUENLANDZAHL", nullptr, Quelle::Koeffizient, "Grünlandzahl Umrechnung", Wertart::Gruenlandzahl},
    {27, "FAKTOR_WARTEZEIT", nullptr, Quelle::Koeffizient, "Wartezeit Umrechnung", Wertart::Spalte, "WBAUL_WARTEZEIT"},
    {29, "FAKTOR_ERSCHLIESSUNGSSYSTEM", nullptr, Quelle::Eigen, nullptr, Wertart::Spalte, "LAGE_ERSCHLIESS_FAKT"},
    {30, "FAKTOR_SONSTIGE", "FAKTOR_SONSTIGE", Quelle::Eigen, nullptr, Wertart::Spalte, "LAGE_SONSTIGE_FAKT"},
};
// clang-format on

constexpr int kWertverhaeltnisse = 1;
// Some methods write to a fixed characteristic whatever the setting's Art says; these codes name
// their columns.
constexpr int kFlaeche = 3;
constexpr int kGFZ = 7;
// The two contribution codes have no row in the table and so no factor column; they are answered
// as yes or no by the Ist_Beitrag functions.
constexpr int kBeitragKaufpreis = 31;
constexpr int kBeitragBRW = 32;

// Gives nullptr for codes without a row, such as 11, 15, 17 and 28, so callers must test the
// result.
const Merkmalszeile *Zeile(int code)
{
    for (const Merkmalszeile &z : kAnpassungsmerkmale)
        if (z.code == code)
            return &z;
    return nullptr;
}

// The table names contain umlauts, hence UTF-8. A null pointer gives a null string, which is why
// Zahl may build its key before it tests Name.
QString S(const char *text)
{
    return QString::fromUtf8(text);
}

// A missing column and a null value both give nullopt. A text that is no number becomes 0, which
// Vorhanden then treats as missing.
std::optional<double> Zahl(const QVariantMap &Spalten, const char *Name)
{
    const QVariant v = Spalten.value(S(Name));
    if (!Name || v.isNull() || !v.isValid())
        return std::nullopt;
    return v.toDouble();
}

QString Text(const QVariantMap &Spalten, const char *Name)
{
    return Name ? Spalten.value(S(Name)).toString().trimmed() : QString();
}

// Zero counts as missing, which keeps it out of the divisions and prevents a factor of 0 from a
// zero target.
bool Vorhanden(const std::optional<double> &x)
{
    return x && !Ist_Null(*x);
}

// Takes long double so that a quotient is rounded once, at the end: 1.10 / 0.95 = 1.1579 becomes
// 1.16.
double R2(long double x)
{
    return static_cast<double>(Runden(2, x));
}

// The floor-space curves ("Bundesdurchschnitt" or WertR), rounded to 2 places.
double GFZ_Koeffizient(TBRWBerechnungsart Art, long double g)
{
    using umrechnungskurven::GFZ_Kurve;
    // Every method other than Bundesdurchschnitt falls to the WertR curve; Einstellung calls this
    // with just these two.
    return R2(umrechnungskurven::GFZ_Koeffizient(
        Art == TBRWBerechnungsart::Bundesdurchschnitt ? GFZ_Kurve::Bundesdurchschnitt : GFZ_Kurve::WertR, g));
}

// The area curves, not rounded.
long double Flaechen_Koeffizient(TBRWBerechnungsart Art, long double a)
{
    using umrechnungskurven::Flaechen_Kurve;
    // Left unrounded so that only the quotient of two coefficients is rounded, in Schreibe. The
    // floor-space curves differ here: their coefficients are rounded first.
    return umrechnungskurven::Flaechen_Koeffizient(
        Art == TBRWBerechnungsart::GFZ_bereinigt ? Flaechen_Kurve::GFZ_bereinigt : Flaechen_Kurve::Nicht_GFZ_bereinigt,
        a);
}

// The calculation for one object. It keeps references to the definition, object, lookups, log and
// result, so all of them must outlive it. Results build up in m_erg over successive calls of
// Einstellung.
class Rechnung
{
public:
    Rechnung(const TBRWDefinition &Definition, const QDate &Stichtag, const TAnpassungsobjekt &Objekt,
             const TAnpassungsnachschlag &Nachschlag, QStringList &Protokoll, TFaktorspalten &Ergebnis)
        : m_def(Definition)
        , m_stichtag(Stichtag)
        , m_obj(Objekt)
        , m_n(Nachschlag)
        , m_prot(Protokoll)
        , m_erg(Ergebnis)
    { }

    // Most methods first clear their column with Beginne and then leave at the first missing
    // input, so the column stays empty. If two settings reach the same column, the later one
    // therefore decides, even when it yields no factor.
    void Einstellung(const TAnpassungseinstellung &e)
    {
        Get_BRWMerkmal(e.Art); // raises for an unknown code
        const TBRWBerechnungsart art = Get_Berechnungsart(e.Art_Berechnung);
        switch (art) {
        case TBRWBerechnungsart::Oertlich: Oertlich(e); break;
        // The plain ratio of target to source: a defined depth of 30 against 25 gives 1.2. Both
        // values are fetched before either is tested, so the log can name both as missing.
        case TBRWBerechnungsart::Linear: {
            const QString spalte = Beginne(e.Art);
            const auto ziel = Zielwert(e.Art, Wie_Geschrieben(e.Art, art));
            const auto quelle = Quellwert(e.Art);
            if (Vorhanden(ziel) && Vorhanden(quelle))
                Schreibe(spalte, e.Art, *ziel / *quelle);
            break;
        }
        // Linear growth per year without compounding: 3 percent over 731 days is 2.001 years and
        // gives 1.06. A missing percentage counts as 0 and gives 1.0. The result goes to the
        // column of characteristic 1, whatever e.Art is.
        case TBRWBerechnungsart::Prozent_Jahr: {
            const QString spalte = Beginne(kWertverhaeltnisse);
            const QDate quelle = Quelldatum();
            if (!quelle.isValid() || !m_stichtag.isValid())
                break;
            // signed: a source after the reference date is lowered
            const long double jahre = static_cast<long double>(quelle.daysTo(m_stichtag)) / 365.25L;
            if (!Ist_Null(static_cast<double>(jahre)))
                Schreibe(spalte, kWertverhaeltnisse, jahre * e.Prozent.value_or(0.0) / 100.0L + 1.0L);
            break;
        }
        case TBRWBerechnungsart::Individuell: {
            const QString spalte = Beginne(e.Art);
            if (!m_obj.Vertrag) {
                // A previous value takes the entered factor exactly as it stands, without
                // rounding.
                if (e.Faktor)
                    m_erg.insert(spalte, *e.Faktor);
            } else if (e.Faktor) {
                // A sale's factor passes through Schreibe, so it is rounded, and inverted where
                // the characteristic is an own factor: 1.25 entered becomes 0.8.
                Schreibe(spalte, e.Art, *e.Faktor);
            }
            break;
        }
        case TBRWBerechnungsart::WertR:
        case TBRWBerechnungsart::Bundesdurchschnitt: {
            // These curves exist for floor space only; a setting for another characteristic is
            // passed over and its column is left untouched.
            if (e.Art != kGFZ)
                break;
            const QString spalte = Beginne(kGFZ);
            std::optional<double> ziel, quelle;
            // Both branches read the same two values. The order only decides which message comes
            // first in the log when both are missing.
            if (art == TBRWBerechnungsart::WertR) {
                ziel = Zielwert(kGFZ, true);
                quelle = Quellwert(kGFZ);
            } else {
                quelle = Quellwert(kGFZ);
                ziel = Zielwert(kGFZ, true);
            }
            if (!ziel || !quelle || *ziel <= 0 || *quelle <= 0)
                break;
            // Both coefficients are already rounded to 2 places, and Schreibe rounds their
            // quotient again. Calculating with unrounded coefficients could change the last digit.
            const double kz = GFZ_Koeffizient(art, *ziel), kq = GFZ_Koeffizient(art, *quelle);
            if (!Ist_Null(kz) && !Ist_Null(kq))
                Schreibe(spalte, kGFZ, static_cast<long double>(kz) / kq);
            break;
        }
        case TBRWBerechnungsart::Baureifes_Land_BRD: {
            const QString spalte = Beginne(kWertverhaeltnisse);
            double iz = 0, iq = 0;
            // The reference date is looked up first, and a failure ends the case before the source
            // date is tried, so at most one of the two dates is reported.
            if (!m_stichtag.isValid() || !Ermittle_Stichtagsindex(m_n.Stichtagsreihe, m_stichtag, iz, m_prot))
                break;
            const QDate quelle = Quelldatum();
            if (!quelle.isValid() || !Ermittle_Stichtagsindex(m_n.Stichtagsreihe, quelle, iq, m_prot))
                break;
            // An index of 110 at the reference date and 103 at the source date gives 1.0680,
            // written as 1.07.
            if (!Ist_Null(iz) && !Ist_Null(iq))
                Schreibe(spalte, kWertverhaeltnisse, static_cast<long double>(iz) / iq);
            break;
        }
        case TBRWBerechnungsart::GFZ_bereinigt:
        case TBRWBerechnungsart::Nicht_GFZ_bereinigt: {
            // Always writes the area column, whatever e.Art is.
            const QString spalte = Beginne(kFlaeche);
            const auto ziel = Zielwert(kFlaeche, false);
            const auto quelle = Quellwert(kFlaeche);
            // an area below zero has no coefficient
            if (!Vorhanden(ziel) || !Vorhanden(quelle) || *ziel < 0 || *quelle < 0)
                break;
            const long double kz = Flaechen_Koeffizient(art, *ziel), kq = Flaechen_Koeffizient(art, *quelle);
            Schreibe(spalte, kFlaeche, kz / kq);
            break;
        }
        }
    }

private:
    QString Name(int code) const { return Get_BRWMerkmal_Bezeichnung(Get_BRWMerkmal(code)); }

    // The column of the characteristic, cleared: a factor that cannot be
    // computed leaves it empty.
    QString Beginne(int code)
    {
        // The column getters raise for a code that has no column for this kind of object. A caller
        // that cannot rule this out has to test the table row first, as Oertlich does.
        QString spalte;
        if (m_obj.Vertrag) {
            bool eigen = false;
            spalte = GetVertragFaktorField(code, eigen);
        } else {
            spalte = GetBRWFaktorField(code);
        }
        // Also drops what an earlier setting wrote to the same column in this run.
        m_erg.remove(spalte);
        return spalte;
    }

    // Writes f rounded to 2 places, its reciprocal for a sale's own factor.
    void Schreibe(const QString &spalte, int code, long double f)
    {
        // The flag is asked for again because Beginne discards it. It stays false for previous
        // values, so their factors are never inverted here.
        bool eigen = false;
        if (m_obj.Vertrag)
            GetVertragFaktorField(code, eigen);
        if (eigen) {
            // Zero has no reciprocal; the column stays cleared as Beginne left it.
            if (Ist_Null(static_cast<double>(f)))
                return;
            f = 1.0L / f;
        }
        m_erg.insert(spalte, R2(f));
    }

    // Decides whether Zielwert returns the defined number unrounded, and with it the wording of
    // its messages. For codes 8 and 9 a definition of 0.376 stays 0.376 instead of becoming 0.38.
    // Code 7 is not listed: the floor-space curves pass true themselves, while the linear and
    // local methods round it.
    static bool Wie_Geschrieben(int code, TBRWBerechnungsart art)
    {
        if (code == 8 || code == 9)
            return art == TBRWBerechnungsart::Oertlich || art == TBRWBerechnungsart::Linear;
        return false;
    }

    // The zone's definition of the characteristic as a number.
    std::optional<double> Zielwert(int code, bool wie_geschrieben)
    {
        const QString name = Name(code);
        // Three failures are told apart in the log: no entry for the characteristic, an empty
        // entry, and a text that is no number. Each gives nullopt, so that only this factor is
        // lost.
        if (!m_def.contains(code)) {
            m_prot << QStringLiteral("Keine Angabe für ") + name + QStringLiteral(" bei Def. des BRW.");
            return std::nullopt;
        }
        const QString text = m_def.value(code).trimmed();
        if (text.isEmpty()) {
            m_prot << (wie_geschrieben
                           ? QStringLiteral("Keine Angabe für neue ") + name + QStringLiteral(" bei Def. des BRW.")
                           : QStringLiteral("Merkmal ") + name
                                 + QStringLiteral(" wurde für neuen BRW nicht definiert."));
            return std::nullopt;
        }
        double x = 0;
        try {
            // The conversion raises on a bad text; catching it here lets the remaining settings
            // still be calculated.
            x = qz::StrToFloat(text);
        } catch (const qz::EConvertError &) {
            m_prot << (wie_geschrieben ? QStringLiteral("Ungültige Angabe für ") + name
                                             + QStringLiteral(" bei Def. des BRW: ") + text
                                       : QStringLiteral("Ungültiger Wert (") + text + QStringLiteral(") für ") + name
                                             + QStringLiteral(" bei Def. des BRW."));
            return std::nullopt;
        }
        return wie_geschrieben ? x : R2(x);
    }

    // Searches the object's pairs of measure code and value for massCode, three pairs in a sale
    // and two in a previous value. With MASS_1 = 2, MASS_2 = 1 and MASS_TATS_2 = 0.8, code 1
    // yields 0.8 from the second pair.
    std::optional<double> Mass(int massCode, int code)
    {
        const QVariantMap &s = m_obj.Spalten;
        const auto passt = [&](const QString &art, const QString &wert) -> std::optional<double> {
            const QVariant a = s.value(art), w = s.value(wert);
            // A pair with a code but no value does not match, so a later pair with the same code
            // can still supply it.
            if (a.isNull() || !a.isValid() || w.isNull() || !w.isValid())
                return std::nullopt;
            bool ok = false;
            // Read through text so that a numeric column and a text column holding the number are
            // both understood.
            const int n = a.toString().trimmed().toInt(&ok);
            if (!ok || n != massCode)
                return std::nullopt;
            return w.toDouble();
        };
        std::optional<double> x;
        if (m_obj.Vertrag) {
            // Stops at the first match. A stored 0 is a match too and ends the search; the callers
            // then reject it as a value.
            for (int i = 1; i <= 3 && !x; ++i)
                x = passt(QStringLiteral("MASS_%1").arg(i), QStringLiteral("MASS_TATS_%1").arg(i));
        } else {
            x = passt(QStringLiteral("MASS_TEXT"), QStringLiteral("MASS_FAKT"));
            if (!x)
                x = passt(QStringLiteral("MASS_TEXT_2"), QStringLiteral("MASS_FAKT_2"));
        }
        if (!x)
            m_prot << QStringLiteral("Keine Angabe für ") + Name(code)
                          + (m_obj.Vertrag ? QStringLiteral(" im Vertrag!") : QStringLiteral(" im Bodenrichtwert!"));
        return x;
    }

    // A single number is used as it is. With several, the sale's Bonitaet replaces them: for 40
    // and 60 with a Bonitaet of 52.4 the result is 52.4, while the log shows it rounded as 52.
    // Without a Bonitaet the log shows 0 and the result is empty.
    std::optional<double> Bodenzahl(const QList<double> &Werte, const QString &Art)
    {
        if (Werte.isEmpty())
            return std::nullopt;
        if (Werte.size() == 1)
            return Werte.first();
        m_prot << QStringLiteral("Es existieren mehrere %1. Die Anpassungen erfolgte mit Vertragsbonität=").arg(Art)
                      + QString::number(static_cast<qint64>(Runden(0, m_obj.Bonitaet.value_or(0.0))))
                      + QStringLiteral(".");
        return m_obj.Bonitaet;
    }

    // The sale's or previous value's number of the characteristic.
    std::optional<double> Quellwert(int code)
    {
        // Only characteristics with a coefficient table have a source number; for all others the
        // linear method finds none and leaves the column empty.
        const Merkmalszeile *z = Zeile(code);
        if (!z || z->oertlich != Quelle::Koeffizient)
            return std::nullopt;
        switch (z->wertart) {
        case Wertart::Mass: return Mass(z->mass, code);
        case Wertart::Ackerzahl:
            return m_obj.Vertrag ? Bodenzahl(m_obj.Ackerzahlen, QStringLiteral("Ackerzahlen")) : std::nullopt;
        case Wertart::Gruenlandzahl:
            return m_obj.Vertrag ? Bodenzahl(m_obj.Gruenlandzahlen, QStringLiteral("Gruenlandzahlen")) : std::nullopt;
        case Wertart::Spalte: break;
        }
        // A column that is missing or null is not logged here, unlike a missing measure in Mass.
        const char *spalte = m_obj.Vertrag ? z->vertragWert : z->brwWert;
        return spalte ? Zahl(m_obj.Spalten, spalte) : std::nullopt;
    }

    // The date the object's price refers to: the contract date of a sale, the reference date of a
    // previous value. Invalid if the column is missing or null, which the callers must test.
    QDate Quelldatum() const
    {
        return Datum_der_Spalte(
            m_obj.Spalten.value(m_obj.Vertrag ? QStringLiteral("VERTRAGSDATUM") : QStringLiteral("STICHTAG")));
    }

    // The local method: own factors come from the sale itself, the rest from the lookup table
    // chosen by e.Quelle and e.Gruppe. The tests before Beginne leave the column untouched, those
    // after it leave it empty.
    void Oertlich(const TAnpassungseinstellung &e)
    {
        const Merkmalszeile *z = Zeile(e.Art);
        const bool vertrag = m_obj.Vertrag;
        if (!z) {
            // characteristics without a factor column; "Erwerbszweck" and
            // "Bonität" are offered but have nowhere to go
            if (vertrag && (e.Art == 17 || e.Art == 33)) {
                // Neither code has a table row, so this call raises and the exception leaves the
                // whole calculation.
                bool eigen = false;
                GetVertragFaktorField(e.Art, eigen);
            }
            return;
        }
        if (z->oertlich == Quelle::Eigen) {
            // Must come before Beginne, which would raise for those own factors that have no
            // column in a previous value.
            if (!vertrag)
                return;
            const QString spalte = Beginne(e.Art);
            // For code 2 the factor counts only with the listed values of ART. A missing ART reads
            // as 0 and is refused as well. The column is already cleared at this point.
            if (e.Art == 2) {
                const int objektart = m_obj.Spalten.value(QStringLiteral("ART")).toInt();
                if (!(objektart == 1 || objektart == 2 || (objektart >= 5 && objektart <= 14)))
                    return;
            }
            const auto r = Zahl(m_obj.Spalten, z->vertragWert);
            if (Vorhanden(r))
                Schreibe(spalte, e.Art, *r);
            return;
        }
        // Codes such as 25 to 27 have no column in a previous value; without this test Beginne
        // would raise.
        if (!vertrag && !z->brwSpalte)
            return;
        // Without a chosen source and group there is no table to ask. As Beginne has not run yet,
        // a factor from an earlier setting stays.
        if (e.Quelle.isEmpty() || e.Gruppe.isEmpty())
            return;
        const QString spalte = Beginne(e.Art);
        const QString tabelle = S(z->tabelle);
        switch (z->oertlich) {
        case Quelle::Index: {
            const QDate quelle = Quelldatum();
            if (!quelle.isValid() || !m_stichtag.isValid())
                return;
            // Each index is rounded before the division: 198 at the reference date by 180 at the
            // source date gives 1.1.
            const double iq = R2(m_n.Index(e.Quelle, e.Gruppe, quelle));
            const double iz = R2(m_n.Index(e.Quelle, e.Gruppe, m_stichtag));
            if (!Ist_Null(iq) && !Ist_Null(iz))
                Schreibe(spalte, e.Art, static_cast<long double>(iz) / iq);
            return;
        }
        case Quelle::Koeffizient: {
            // Both numbers are fetched before the test so that both gaps reach the log.
            const auto ziel = Zielwert(e.Art, Wie_Geschrieben(e.Art, TBRWBerechnungsart::Oertlich));
            const auto quelle = Quellwert(e.Art);
            if (!Vorhanden(ziel) || !Vorhanden(quelle))
                return;
            // An exception from these lookups is not caught here and ends the calculation, whereas
            // the text lookup below absorbs two kinds.
            const double kq = R2(m_n.Koeffizient(tabelle, e.Quelle, e.Gruppe, *quelle));
            const double kz = R2(m_n.Koeffizient(tabelle, e.Quelle, e.Gruppe, *ziel));
            if (!Ist_Null(kq) && !Ist_Null(kz))
                Schreibe(spalte, e.Art, static_cast<long double>(kz) / kq);
            return;
        }
        case Quelle::Text: {
            if (!m_def.contains(e.Art)) {
                m_prot << QStringLiteral("Keine Angabe für ") + Name(e.Art) + QStringLiteral(" bei Def. des BRW.");
                return;
            }
            const QString ziel = m_def.value(e.Art).trimmed();
            // An empty text on either side ends the case without a message; only a definition with
            // no entry at all is logged.
            const QString quelle = Text(m_obj.Spalten, vertrag ? z->vertragWert : z->brwWert);
            if (ziel.isEmpty() || quelle.isEmpty())
                return;
            try {
                // The cell is the finished factor and no quotient is formed: the target text
                // selects the column, the object's own text the row.
                Schreibe(spalte, e.Art, m_n.Tabellenwert(tabelle, e.Quelle, e.Gruppe, ziel, quelle));
            } catch (const ENachschlaglisteLeer &) {
                // an empty cell: no factor
            } catch (const qz::EConvertError &) {
                // a cell that is no number counts as empty
            }
            return;
        }
        case Quelle::Eigen:
        case Quelle::Keine: return;
        }
    }

    const TBRWDefinition &m_def;
    const QDate m_stichtag;
    const TAnpassungsobjekt &m_obj;
    const TAnpassungsnachschlag &m_n;
    QStringList &m_prot;
    TFaktorspalten &m_erg;
};

// One selected row with the code is enough; its calculation method plays no part.
bool Beitrag_gewaehlt(const QList<TAnpassungseinstellung> &Einstellungen, int Code)
{
    for (const TAnpassungseinstellung &e : Einstellungen)
        if (e.Art == Code && e.Auswahl == 1)
            return true;
    return false;
}

TLookupParm Parameter(TLookupType Art, double Zahl)
{
    TLookupParm p;
    Setze_LookupParm(Art, p, Zahl);
    return p;
}

} // namespace

TAnpassungsnachschlag Nachschlag_im_Ordner(const QString &Pfad, QVector<TStichtagsindex> Stichtagsreihe)
{
    // A run asks the same keys for many sales: every answer is kept, so a
    // file is read once per key and run; failures are not kept.
    auto gemerkt = std::make_shared<QHash<QString, double>>();
    const auto merke = [gemerkt](const QStringList &schluessel, const std::function<double()> &lesen) {
        // The separator keeps the parts distinct, so that "A", "BC" and "AB", "C" do not meet in
        // one key. The leading letter I, K or T does the same for the three kinds of lookup.
        const QString k = schluessel.join(QChar(0x1f));
        if (const auto it = gemerkt->constFind(k); it != gemerkt->constEnd())
            return *it;
        const double w = lesen();
        gemerkt->insert(k, w);
        return w;
    };
    // 17 significant digits tell any two different doubles apart. With the default of 6, 1234.561
    // and 1234.562 would share the key "1234.56" and the second would get the first one's
    // coefficient.
    const auto zahl = [](double x) { return QString::number(x, 'g', 17); };
    TAnpassungsnachschlag n;
    n.Index = [=](const QString &Quelle, const QString &Gruppe, const QDate &Datum) {
        // Capturing by reference is sound because merke calls the function before it returns and
        // never stores it.
        return merke({QStringLiteral("I"), Quelle, Gruppe, Datum.toString(Qt::ISODate)}, [&] {
            const double tag = Stichtag_aus_Datum(Datum.year(), Datum.month(), Datum.day());
            return Ermittle_Index(Pfad, S("Bodenpreis-Indizes"), Quelle, Gruppe,
                                  Parameter(TLookupType::ltStichtag, tag), 0, 1, 2, 0);
        });
    };
    n.Koeffizient = [=](const QString &Tabelle, const QString &Quelle, const QString &Gruppe, double Wert) {
        return merke({QStringLiteral("K"), Tabelle, Quelle, Gruppe, zahl(Wert)}, [&] {
            return Ermittle_Umrechnungskoeffizient(Pfad, Tabelle, Quelle, Gruppe, Parameter(TLookupType::ltWert, Wert),
                                                   0, 1);
        });
    };
    n.Tabellenwert = [=](const QString &Tabelle, const QString &Quelle, const QString &Gruppe, const QString &Spalte,
                         const QString &Zeile) {
        return merke({QStringLiteral("T"), Tabelle, Quelle, Gruppe, Spalte, Zeile},
                     [&] { return Ermittle_Tabellenwert(Pfad, Tabelle, Quelle, Gruppe, 0, Zeile, 0, Spalte, false); });
    };
    n.Stichtagsreihe = std::move(Stichtagsreihe);
    return n;
}

// Accepts a date, a date with time, whose time is dropped, or a number of days. Everything else,
// null and non-numeric text included, gives an invalid date, so callers test isValid().
QDate Datum_der_Spalte(const QVariant &Wert)
{
    if (Wert.isNull() || !Wert.isValid())
        return {};
    switch (Wert.typeId()) {
    case QMetaType::QDate: return Wert.toDate();
    case QMetaType::QDateTime: return Wert.toDateTime().date();
    default: break;
    }
    bool ok = false;
    const qint64 tage = Wert.toLongLong(&ok);
    return ok ? Datum_der_Tageszahl(tage) : QDate();
}

// Eigener_Faktor tells whether the sale brings its own factor, which Schreibe inverts: code 2
// gives FAKTOR_LAGE and true, code 3 FAKTOR_FLAECHE and false. When it raises, the flag is left
// unchanged.
QString GetVertragFaktorField(int Code, bool &Eigener_Faktor)
{
    const Merkmalszeile *z = Zeile(Code);
    if (!z || !z->vertragSpalte)
        throw qz::Exception(QStringLiteral("Ungültiger Übergabeparamter für function GetVertragFaktorField"));
    Eigener_Faktor = z->oertlich == Quelle::Eigen;
    return S(z->vertragSpalte);
}

// Raises for an unknown code and also for one that only sales have a column for, such as 25.
QString GetBRWFaktorField(int Code)
{
    const Merkmalszeile *z = Zeile(Code);
    if (!z || !z->brwSpalte)
        throw qz::Exception(QStringLiteral("Ungültiger Übergabeparamter für function GetBRWFaktorField"));
    return S(z->brwSpalte);
}

// In table order. Each row names a sale column, so no test is needed here, unlike in
// BRW_Faktorspalten.
QStringList Vertrag_Faktorspalten()
{
    QStringList l;
    for (const Merkmalszeile &z : kAnpassungsmerkmale)
        l << S(z.vertragSpalte);
    return l;
}

QStringList BRW_Faktorspalten()
{
    QStringList l;
    for (const Merkmalszeile &z : kAnpassungsmerkmale)
        if (z.brwSpalte)
            l << S(z.brwSpalte);
    return l;
}

// Finds the index for a date in an ascending series: an exact hit, a linear interpolation between
// neighbours, or a projection past the end. On false, Wert is left unchanged.
bool Ermittle_Stichtagsindex(const QVector<TStichtagsindex> &Reihe, const QDate &Datum, double &Wert,
                             QStringList &Protokoll)
{
    // An empty series fails without a message; the test also protects first() and last() below.
    if (Reihe.isEmpty())
        return false;
    if (Datum < Reihe.first().Datum) {
        Protokoll << QStringLiteral("Eine automatische Stichtagsanpassung ist nicht möglich, da für den Stichtag (")
                         + QLocale(QLocale::German).toString(Datum, QStringLiteral("dd.MM.yyyy"))
                         + QStringLiteral(") kein Index zur Verfügung steht.");
        return false;
    }
    // Set before it is used below: the date is not before the first entry, so the loop meets an
    // equal or an earlier entry first.
    const TStichtagsindex *vorher = nullptr;
    for (const TStichtagsindex &r : Reihe) {
        if (Datum == r.Datum) {
            Wert = R2(r.Faktor);
            return true;
        }
        if (Datum > r.Datum) {
            vorher = &r;
            continue;
        }
        // Interpolates by days: with 100 on 1 January and 110 on 11 January, 4 January is 3 of 10
        // days along and gives 103.
        Wert = R2(vorher->Faktor
                  + static_cast<long double>(vorher->Datum.daysTo(Datum)) * (r.Faktor - vorher->Faktor)
                        / vorher->Datum.daysTo(r.Datum));
        return true;
    }
    const TStichtagsindex &l = Reihe.last();
    // Past the last entry the index grows in a straight line by 6.62 percent of its last value per
    // year. From 100, 1461 days make exactly 4 years and give 126.48.
    Wert = R2((6.62L / 100.0L / 365.25L * l.Datum.daysTo(Datum) + 1.0L) * l.Faktor);
    return true;
}

bool Ist_Beitrag_Kaufpreis_gewaehlt(const QList<TAnpassungseinstellung> &Einstellungen)
{
    return Beitrag_gewaehlt(Einstellungen, kBeitragKaufpreis);
}

bool Ist_Beitrag_BRW_gewaehlt(const QList<TAnpassungseinstellung> &Einstellungen)
{
    return Beitrag_gewaehlt(Einstellungen, kBeitragBRW);
}

// Only settings with Auswahl 1 take part, in list order, so a later one can replace the factor of
// an earlier one. The result holds just the columns that received a factor. An exception for an
// invalid code passes to the caller, and no result is returned.
TFaktorspalten Berechne_Anpassungsfaktoren(const QList<TAnpassungseinstellung> &Einstellungen,
                                           const TBRWDefinition &Definition, const QDate &Stichtag,
                                           const TAnpassungsobjekt &Objekt, const TAnpassungsnachschlag &Nachschlag,
                                           QStringList &Protokoll)
{
    TFaktorspalten ergebnis;
    Rechnung r(Definition, Stichtag, Objekt, Nachschlag, Protokoll, ergebnis);
    for (const TAnpassungseinstellung &e : Einstellungen)
        if (e.Auswahl == 1)
            r.Einstellung(e);
    return ergebnis;
}

} // namespace qz::brw
