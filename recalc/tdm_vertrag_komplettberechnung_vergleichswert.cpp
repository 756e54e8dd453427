// The price ratios that compare a contract with reference values: the
// comparison value (the contract's comparison quantity brought to the
// characteristics of a standard value for real estate by up to twelve
// feature factors), the cleaned price over the standard land value of
// developing land, and the relative price and local relative land value of
// condominiums.

#include "recalc/tdm_vertrag_komplettberechnung.h"

#include "core/calcrout.h"
#include "core/db_utils.h"
#include "core/feldlogikhilfen.h"
#include "core/qzexception.h"
#include "core/tdm_datenbanken.h"
#include "core/vertragsregeln.h"
#include "lookup/nachschlagetabellen.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/text/numberformat.h"
#include "recalc/bodenumrechnung.h"
#include "statistics/tmathparser.h"

#include <QDate>
#include <QLocale>

#include <cmath>

using qz::data::DataSet;
using qz::data::Field;
using qz::recalc::Datensatz;
namespace bo = qz::recalc::boden;

namespace {

// The value stays in long double until Runden has rounded it, so callers form products and
// quotients in that type and narrow to double only once, at the end.
double vgR(int stellen, long double x)
{
    return static_cast<double>(Runden(static_cast<qint16>(stellen), x));
}

// A number as the clerk or a field choice writes it: German or with a point.
std::optional<double> vgZahl(const QString &text)
{
    // Blank and unreadable text both come back as nullopt, so a caller that must tell them apart
    // has to look at the text itself. The C-locale reading runs only after the grouped one has
    // failed, which means a text both accept takes its value from the grouped reading.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    double v = 0;
    bool ok = qz::text::strToFloatGrouped(t, v);
    if (!ok)
        v = QLocale::c().toDouble(t, &ok);
    if (!ok)
        return std::nullopt;
    return v;
}

// A whole number of a text column ("key of a field choice"); raises on any other text.
int vgGanzzahl(const Field &f)
{
    // A NULL key becomes 0 and is passed on as such, while an empty text that is not NULL fails
    // toInt and raises.
    if (f.isNull())
        return 0;
    bool ok = false;
    const int v = f.asString().trimmed().toInt(&ok);
    if (!ok)
        throw qz::EConvertError(QStringLiteral("'%1' ist keine gültige ganze Zahl.").arg(f.asString()));
    return v;
}

// The feature number fills the placeholder: "M%1_FAKTOR" with 3 gives "M3_FAKTOR".
QString vgSpalte(const char *muster, int n)
{
    return QString::fromLatin1(muster).arg(n);
}

const char *const kVgNummerisch = "Vergleichswerte nummerisch";
const char *const kVgAlphanummerisch = "Vergleichswerte alphanummerisch";

} // namespace

// Works in three passes over the twelve features, and their order matters: the first fills the W
// columns ending in _BO, the second derives each factor from them, the third multiplies the
// factors. An exception ends the step through Schrittfehler; field values set before it are not
// taken back here.
void TDM_Vertrag_Komplettberechnung::Calc_Vergleichswert()
{
    try {
        qz::data::Query &vw = Menge(Datensatz::Vergleichswert);
        if (!vw.isActive() || vw.isEmpty())
            return;
        const int id = Vertrag_ID;
        const auto f = [&vw](const QString &n) -> Field & { return vw.fieldByName(n); };

        // the object's values of the features and its comparison quantity
        Edit_DataSet(vw);
        // NULL feature keys are looked up as 0. A key that is not a whole number raises, so no
        // factor is touched in that run.
        for (int n = 1; n <= 12; ++n) {
            QString w;
            m_dm.Get_Feldauswahl_Wert(vgGanzzahl(f(vgSpalte("M%1", n))), id, w);
            f(vgSpalte("W%1_BO", n)).setAsString(w);
        }
        // Without a chosen quantity the stored VERGLEICHSGROESSE_WERT stays and is still used for
        // the price below. A blank lookup result is handed on as an empty optional; only text that
        // is present but not a number raises.
        if (!f(QStringLiteral("VERGLEICHSGROESSE")).isNull()) {
            QString w;
            m_dm.Get_Feldauswahl_Wert(vgGanzzahl(f(QStringLiteral("VERGLEICHSGROESSE"))), id, w);
            const std::optional<double> z = vgZahl(w);
            if (!w.trimmed().isEmpty() && !z)
                throw qz::EConvertError(QStringLiteral("'%1' ist kein gültiger Gleitkommawert.").arg(w));
            bo::Setze(f(QStringLiteral("VERGLEICHSGROESSE_WERT")), z);
        }

        // the factor of each feature
        if (!m_parser)
            m_parser = std::make_unique<TMathParser>();
        // Separates a syntax error, which reports through OnParseError, from an arithmetic fault,
        // where ParseFailed is set without that call. The formula branch treats the two
        // differently.
        bool syntaxfehler = false;
        m_parser->OnParseError = [&syntaxfehler](QObject *, int) { syntaxfehler = true; };
        const QString pfad = Nachschlagepfad();
        Edit_DataSet(vw);
        for (int n = 1; n <= 12; ++n) {
            Field &faktor = f(vgSpalte("M%1_FAKTOR", n));
            const Field &art = f(vgSpalte("M%1_ART", n));
            const Field &wv = f(vgSpalte("W%1", n));
            const Field &wb = f(vgSpalte("W%1_BO", n));
            // A feature without a kind loses its factor and so drops out of the product. Kinds
            // other than 1 and 2 match no branch and keep the stored factor.
            if (art.isNull()) {
                faktor.clear();
                continue;
            }
            if (art.asInteger() == 2) {
                const std::optional<double> mv = vgZahl(wv.asString());
                const std::optional<double> mb = vgZahl(wb.asString());
                // The formula is evaluated only with two real numbers; otherwise the factor is
                // cleared rather than left from earlier values.
                if (!mv || !mb) {
                    faktor.clear();
                    continue;
                }
                QString formel = f(vgSpalte("M%1_FORMEL", n)).asString();
                // Placeholders are replaced as text. Seventeen significant digits carry a double
                // without loss, and QString::number writes a decimal point whatever the locale.
                // With MV = 250 and MB = 200 the formula MV/MB becomes 250/200.
                formel.replace(QStringLiteral("MB"), QString::number(*mb, 'g', 17));
                formel.replace(QStringLiteral("MV"), QString::number(*mv, 'g', 17));
                // Reset for each feature, or a syntax error in an earlier formula would make a
                // later arithmetic fault look like one.
                syntaxfehler = false;
                m_parser->SetParseString(formel);
                m_parser->Parse();
                if (m_parser->ParseFailed && !syntaxfehler)
                    continue; // an arithmetic fault keeps the old factor
                // A syntax error yields the factor 0, which the product pass reports and leaves
                // out if the feature is switched on.
                const long double ergebnis = m_parser->ParseFailed ? 0.0L : m_parser->ParseResult;
                if (bo::Wert(vw, vgSpalte("M%1_CBRUNDEN", n).toLatin1().constData()) == 1)
                    faktor.setAsFloat(
                        vgR(static_cast<int>(bo::Wert(vw, vgSpalte("M%1_STELLENRUNDEN", n).toLatin1().constData())),
                            ergebnis));
                else
                    faktor.setAsFloat(static_cast<double>(ergebnis));
            } else if (art.asInteger() == 1) {
                // The factor here is the quotient of two looked-up coefficients. Without a source
                // or group the stored factor stays, unlike a failed lookup, which clears it.
                const QString quelle = f(vgSpalte("M%1_QUELLE", n)).asString();
                const QString gruppe = f(vgSpalte("M%1_GRUPPE", n)).asString();
                if (quelle.isEmpty() || gruppe.isEmpty())
                    continue;
                const bool nummerisch = bo::Wert(vw, vgSpalte("M%1_NSL", n).toLatin1().constData()) == 1;
                const bool datum = bo::Wert(vw, vgSpalte("M%1_DATUMSWERT", n).toLatin1().constData()) == 1;
                const QString tabelle = QString::fromLatin1(nummerisch ? kVgNummerisch : kVgAlphanummerisch);
                // The lambda catches its own exceptions and raises this flag, so a failed lookup
                // costs only this feature its factor and the loop goes on.
                bool fehler = false;
                const auto koeffizient = [&](const Field &wert) -> double {
                    try {
                        // A NULL value without the date flag takes the text lookup even in the
                        // numeric table, because the number reading further down raises on blank
                        // text.
                        if (!nummerisch || (!datum && wert.isNull()))
                            return vgR(2, Ermittle_Tabellenwert(pfad, tabelle, quelle, gruppe, 0, wert.asString(), 0,
                                                                QStringLiteral("Umrechnungskoeffizient"), true));
                        TLookupParm p;
                        if (datum) {
                            // Only day.month.year with two-digit day and month and a four-digit
                            // year is accepted; anything else raises and ends up as a failed
                            // lookup.
                            const QDate d = QDate::fromString(wert.asString().trimmed(), QStringLiteral("dd.MM.yyyy"));
                            if (!d.isValid())
                                throw qz::EConvertError(
                                    QStringLiteral("'%1' ist kein gültiges Datum.").arg(wert.asString()));
                            Setze_LookupParm(TLookupType::ltStichtag, p, qz::feldlogik::Tageszahl(d));
                            return vgR(2, Ermittle_Index(pfad, tabelle, quelle, gruppe, p, 0, 0, 1, 0));
                        }
                        const std::optional<double> z = vgZahl(wert.asString());
                        if (!z)
                            throw qz::EConvertError(
                                QStringLiteral("'%1' ist kein gültiger Gleitkommawert.").arg(wert.asString()));
                        Setze_LookupParm(TLookupType::ltWert, p, *z);
                        return vgR(2, Ermittle_Umrechnungskoeffizient(pfad, tabelle, quelle, gruppe, p, 0, 1));
                    } catch (const std::exception &) {
                        fehler = true;
                        return 0.0;
                    }
                };
                // Each coefficient is already rounded to two places, the quotient is not: 1.10 /
                // 0.88 gives 1.25. A divisor of 0 leaves the stored factor unchanged.
                const double cv = koeffizient(wv);
                const double cb = koeffizient(wb);
                if (fehler)
                    faktor.clear();
                else if (cb != 0.0)
                    faktor.setAsFloat(cv / cb);
            }
        }

        // the total factor of the factors switched on (a factor of 0 counts as not given)
        long double produkt = 1.0L;
        // Tells "no factor took part" from a product that happens to be 1; only the former leaves
        // GES_FAKTOR without a value.
        bool einer = false;
        for (int n = 1; n <= 12; ++n) {
            const Field &faktor = f(vgSpalte("M%1_FAKTOR", n));
            if (faktor.isNull() || bo::Wert(vw, vgSpalte("M%1_CB", n).toLatin1().constData()) != 1)
                continue;
            // Multiplying by 0 would wipe out the total factor and the adjusted price, so the
            // column is reported and skipped.
            if (Ist_Null(faktor.asFloat())) {
                Nullfaktor_Hinweis(faktor.fieldName());
                continue;
            }
            produkt *= faktor.asFloat();
            einer = true;
        }
        Edit_DataSet(vw);
        Field &ges = f(QStringLiteral("GES_FAKTOR"));
        // Must be set before the adjusted price, which reads this field back. Factors 1.2 and 0.9
        // give 1.08; a quantity of 2500 then becomes 2700, and against a WERT of 2000 the ratio is
        // 1.35.
        bo::Setze(ges, einer ? std::optional<double>(vgR(2, produkt)) : std::nullopt);

        // the adjusted price and its ratio to the standard value
        const double groesse = bo::Wert(vw, "VERGLEICHSGROESSE_WERT");
        Field &angepasst = f(QStringLiteral("ANGEP_KP"));
        // Without a total factor the quantity is taken over as it is, without rounding.
        if (ges.isNull())
            angepasst.setAsFloat(groesse);
        else
            angepasst.setAsFloat(vgR(2, static_cast<long double>(groesse) * ges.asFloat()));
        const double wert = bo::Wert(vw, "WERT");
        // With a WERT of 0 the division is skipped and the stored ratio stays.
        if (wert != 0.0)
            f(QStringLiteral("ANGEPKP_IRW")).setAsFloat(vgR(2, static_cast<long double>(angepasst.asFloat()) / wert));
    } catch (const std::exception &e) {
        Schrittfehler(QStringLiteral("Calc_Vergleichswert"), qz::Meldung_Von(e));
    }
}

// A price per area of 180 over a standard value of 150 gives 1.2. A missing or zero standard value
// clears the ratio instead of keeping the old one.
void TDM_Vertrag_Komplettberechnung::Calc_KPBRW()
{
    try {
        qz::data::Query *land = Land();
        if (!land)
            return;
        Edit_DataSet(*land);
        const Field &brw = land->fieldByName(QStringLiteral("BRW_WERT"));
        Field &ziel = land->fieldByName(QStringLiteral("BER_KP_BRW"));
        if (!brw.isNull() && brw.asFloat() != 0.0)
            ziel.setAsFloat(
                vgR(2, static_cast<long double>(bo::Wert(*land, "KAUFPREIS_BEREINIGT_QM")) / brw.asFloat()));
        else
            ziel.clear();
    } catch (const std::exception &e) {
        Schrittfehler(QStringLiteral("Calc_KPBRW"), qz::Meldung_Von(e));
    }
}

// Condominiums first get REL_KAUFPREIS; the local relative land value then follows for every kind
// of contract that gets that far.
void TDM_Vertrag_Komplettberechnung::Calc_Rel_Bodenwert()
{
    double flaeche = 0, summe = 0;
    // Only the success of the call counts here, the two sums are not used further. It stands
    // outside the try block, so an exception from it reaches the caller.
    if (!Sum_Abw_Teilbereiche(flaeche, summe))
        return;
    try {
        qz::data::Query &v = Menge(Datensatz::Vertragsdaten);
        const qz::data::Query *land = Land();
        const int art = static_cast<int>(bo::Wert(v, "ART"));
        if (qz::vertragsregeln::Ist_Wohnungseigentum(art)) {
            qz::data::Query &te = Menge(Datensatz::Teileigentum);
            // The exception is caught at the end of this method and reported there, and
            // BODENWERT_REL_ORT is then not recalculated either.
            if (!te.isActive() || te.isEmpty())
                throw qz::Exception(QStringLiteral("Zum Vertrag ist kein Wohnungs- oder Teileigentum erfasst."));
            Edit_DataSet(te);
            long double p = static_cast<long double>(bo::Wert(v, "KAUFPREIS"))
                            - (land ? bo::Wert(*land, "SUMME_BESONDERHEITEN") : 0.0);
            const qz::data::Query &g = Menge(Datensatz::Gebaeude);
            const bool wohnen = art == 5 || art == 13;
            // The area comes from the building record the query currently stands on. Without a
            // building it is 0, which the next check turns away before the division.
            const double a =
                g.isActive() && !g.isEmpty() ? bo::Wert(g, wohnen ? "FLAECHE_MEH_P" : "FLAECHE_MEH_G") : 0.0;
            // This return leaves the whole method, so the local relative value below also keeps
            // its stored figure.
            if (Ist_Null(a) || !Darf_Berechnen("TEILEIGENTUM", "REL_KAUFPREIS"))
                return;
            // The deductions must be complete before the division. A price of 250000 less 10000
            // over an area of 70 is 3428.57; doubled, rounded to 6857 and halved it becomes
            // 3428.5.
            for (const char *abzug :
                 {"SONDERNUTZUNG_WERT", "STELLPLAETZE_WERT", "BESEINR_WERT", "BESBAUT_WERT", "INVENTAR_WERT"})
                p -= bo::Wert(te, abzug);
            // to the nearest half unit, halves to even
            te.fieldByName(QStringLiteral("REL_KAUFPREIS"))
                .setAsFloat(std::nearbyint(static_cast<double>(p / a * 2)) / 2);
        }
        // the local relative value follows the relative value: without one
        // a captured value stays
        if (!Darf_Berechnen("VERTRAGSDATEN", "BODENWERT_REL_ORT"))
            return;
        Edit_DataSet(v);
        // BODENWERT_RELATIV is read, not derived, here, so it has to be up to date before this
        // step. With 300 and an ANP_ZUSCHLAEGE of 20 the result is 280; without a land row nothing
        // is subtracted.
        v.fieldByName(QStringLiteral("BODENWERT_REL_ORT"))
            .setAsFloat(bo::Wert(v, "BODENWERT_RELATIV") - (land ? bo::Wert(*land, "ANP_ZUSCHLAEGE") : 0.0));
    } catch (const std::exception &e) {
        Schrittfehler(QStringLiteral("Calc_Rel_Bodenwert"), qz::Meldung_Von(e));
    }
}
