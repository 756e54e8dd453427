/*
 * Computes the comparison-value row of a contract, with each stage storing its result in the row
 * where the next one reads it. The values Wn and Wn_BO become Mn_FAKTOR, the ticked factors become
 * GES_FAKTOR, and from that come ANGEP_KP and ANGEPKP_IRW. The free functions at the end fill
 * labels, the sale's values and the ticks from the database; they compute no factors, so the
 * calculation has to run after them. Rows are put into edit state here but not posted, which is
 * left to the caller.
 */
#include "contract/vergleichswert.h"

#include "core/calcrout.h"
#include "core/db_utils.h"
#include "core/tdm_datenbanken.h"
#include "lookup/nachschlagetabellen.h"
#include "platform/data/dataset.h"
#include "platform/data/query.h"
#include "platform/text/numberformat.h"
#include "statistics/tmathparser.h"

#include <QDate>
#include <QLocale>

#include <cmath>
#include <memory>
#include <optional>
#include <tuple>

namespace qz::contract {

namespace {

QString vgwSpalte(const char *muster, int n)
{
    return QString::fromLatin1(muster).arg(n);
}

data::Field &vgwFeld(data::DataSet &ds, const char *muster, int n)
{
    return ds.fieldByName(vgwSpalte(muster, n));
}

// An absent value is stored as null, not as 0: Berechne_Gesamtfaktor skips a null factor, while a
// 0 would turn the whole product into 0.
void vgwSetze(data::DataSet &ds, const QString &feld, std::optional<double> wert)
{
    Edit_DataSet(ds);
    data::Field &f = ds.fieldByName(feld);
    if (wert)
        f.setAsFloat(*wert);
    else
        f.clear();
}

} // namespace

// The comma alone decides the reading: "1.234,5" gives 1234.5, but "1.234" has no comma and is
// read as 1.234, not as 1234. Zahl is meaningful only when true comes back.
bool Vergleichswert_Zahl(const QString &Text, double &Zahl)
{
    const QString t = Text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    // with a decimal comma the clerk's German form ("1.234,5"), else the
    // plain one ("1234.5")
    if (t.contains(QLatin1Char(',')))
        ok = qz::text::strToFloatGrouped(t, Zahl);
    else
        Zahl = QLocale::c().toDouble(t, &ok);
    // The plain reading also accepts texts such as "inf" and "nan", which would spoil any factor
    // computed from them.
    return ok && std::isfinite(Zahl);
}

// This is plain, case-sensitive text replacement: with MB = 200 and MV = 250, "MB/MV" becomes
// "200/250", while "mb" stays as it is.
QString Formel_Einsetzen(const QString &Formel, double MB, double MV)
{
    // numbers as the parser reads them, without grouping
    auto zahl = [](double x) { return QLocale::c().toString(x, 'g', 15); };
    QString f = Formel;
    f.replace(QStringLiteral("MB"), zahl(MB));
    f.replace(QStringLiteral("MV"), zahl(MV));
    return f;
}

// Chooses one of three lookups: by text, by key date or by number. Failures are raised as
// exceptions, which Berechne_Anpassungsfaktor relies on to report a missing coefficient.
double Lese_Umrechnungskoeffizient(const Koeffizientenanfrage &a)
{
    const QString art =
        a.Nummerisch ? QStringLiteral("Vergleichswerte nummerisch") : QStringLiteral("Vergleichswerte alphanummerisch");
    // A blank value takes the text lookup even for a numeric table, so it does not reach the date
    // and number conversions below, which would reject it.
    if (!a.Nummerisch || a.Wert.trimmed().isEmpty())
        return Ermittle_Tabellenwert(a.Ordner, art, a.Quelle, a.Gruppe, 0, a.Wert, 0,
                                     QStringLiteral("Umrechnungskoeffizient"), true);
    TLookupParm parm;
    // The German form is tried first, then ISO, so "31.12.2020" and "2020-12-31" lead to the same
    // key date.
    if (a.Datumswert) {
        QDate d = QDate::fromString(a.Wert.trimmed(), QStringLiteral("dd.MM.yyyy"));
        if (!d.isValid())
            d = QDate::fromString(a.Wert.trimmed(), Qt::ISODate);
        if (!d.isValid())
            throw Exception(QStringLiteral("Kein gültiges Datum: ") + a.Wert);
        Setze_LookupParm(TLookupType::ltStichtag, parm, Stichtag_aus_Datum(d.year(), d.month(), d.day()));
        return Ermittle_Index(a.Ordner, art, a.Quelle, a.Gruppe, parm, 0, 0, 1, 0);
    }
    double wert = 0;
    if (!Vergleichswert_Zahl(a.Wert, wert))
        throw Exception(QStringLiteral("Keine gültige Zahl: ") + a.Wert);
    Setze_LookupParm(TLookupType::ltWert, parm, wert);
    return Ermittle_Umrechnungskoeffizient(a.Ordner, art, a.Quelle, a.Gruppe, parm, 0, 1);
}

// Only a reference is kept, so the dataset must outlive this object and stand on the row to be
// computed.
Vergleichswertrechnung::Vergleichswertrechnung(data::DataSet &Zeile)
    : m_zeile(Zeile)
{ }

void Vergleichswertrechnung::melde(const QString &Text, MessageType Art)
{
    if (Melden)
        Melden(Text, Art);
    else
        MessageDlg(Text, Art, DialogButton::Ok);
}

void Vergleichswertrechnung::Berechne_Anpassungsfaktoren()
{
    for (int n = 1; n <= kVergleichsmerkmale; ++n)
        Berechne_Anpassungsfaktor(n);
    Berechne_Gesamtfaktor();
}

// Mn_ART selects the way: null empties the factor, 2 evaluates the formula, 1 divides two table
// coefficients, and other values leave the factor untouched. GES_FAKTOR is not refreshed here, so
// a caller that recomputes a single n has to call Berechne_Gesamtfaktor afterwards.
void Vergleichswertrechnung::Berechne_Anpassungsfaktor(int n)
{
    data::DataSet &z = m_zeile;
    const QString faktor = vgwSpalte("M%1_FAKTOR", n);
    const data::Field &art = vgwFeld(z, "M%1_ART", n);
    if (art.isNull()) {
        vgwSetze(z, faktor, std::nullopt);
        return;
    }
    const QString wv = vgwFeld(z, "W%1", n).asString();
    const QString wb = vgwFeld(z, "W%1_BO", n).asString();
    const QString nr = QString::number(n);
    if (art.asInteger() == 2) {
        // the reference value's value, then the sale's, must be numbers
        double mv = 0, mb = 0;
        // Each entry ties a text to the variable its number goes into, so the loop fills mv and mb
        // through the references and stops at the first text that is no number.
        const std::tuple<const QString &, double &, const char *> werte[] = {{wv, mv, "Vergleichsobjektes"},
                                                                             {wb, mb, "Bewertungsobjektes"}};
        for (const auto &[text, zahl, objekt] : werte) {
            if (Vergleichswert_Zahl(text, zahl))
                continue;
            melde(QStringLiteral("Der Wert ") + nr + QStringLiteral(" des ") + QString::fromLatin1(objekt)
                      + QStringLiteral(" kann zur Berechnung des Anpassungsfaktors nicht herangezogen werden!"),
                  MessageType::Information);
            vgwSetze(z, faktor, std::nullopt);
            return;
        }
        TMathParser parser;
        parser.SetParseString(Formel_Einsetzen(vgwFeld(z, "M%1_FORMEL", n).asString(), mb, mv));
        bool syntax = false;
        // The handler must be set before Parse, since errors are reported through it while
        // parsing; either signal counts as a failure.
        parser.OnParseError = [&syntax](QObject *, int) { syntax = true; };
        parser.Parse();
        // Unlike a value that is no number, a failing formula leaves the stored factor as it was.
        if (parser.ParseFailed || syntax) {
            melde(QStringLiteral("Anpassungsfaktor ") + nr + QStringLiteral(" kann nicht berechnet werden!"),
                  MessageType::Error);
            return;
        }
        long double ergebnis = parser.ParseResult;
        if (vgwFeld(z, "M%1_CBRUNDEN", n).asInteger() == 1)
            ergebnis = Runden(static_cast<qint16>(vgwFeld(z, "M%1_STELLENRUNDEN", n).asInteger()), ergebnis);
        vgwSetze(z, faktor, static_cast<double>(ergebnis));
        return;
    }
    if (art.asInteger() != 1)
        return;
    Koeffizientenanfrage a;
    a.Ordner = Ordner;
    a.Quelle = vgwFeld(z, "M%1_QUELLE", n).asString();
    a.Gruppe = vgwFeld(z, "M%1_GRUPPE", n).asString();
    // Without a source or a group there is no table to look in, and the factor stays unchanged
    // without a message.
    if (a.Quelle.isEmpty() || a.Gruppe.isEmpty())
        return;
    a.Nummerisch = vgwFeld(z, "M%1_NSL", n).asInteger() == 1;
    a.Datumswert = vgwFeld(z, "M%1_DATUMSWERT", n).asInteger() == 1;
    // Both values are read with the same request, only Wert changes. A failure is reported here
    // and empties the factor, so the caller just has to stop.
    auto lies = [&](const QString &wert, const char *objekt, double &k) {
        a.Wert = wert;
        try {
            k = static_cast<double>(Runden(2, Koeffizient(a)));
            return true;
        } catch (const std::exception &) {
            melde(QStringLiteral("Kein Umrechnungskoeffizient für ") + QString::fromUtf8(objekt)
                      + QStringLiteral("merkmal ") + nr + QStringLiteral(" gefunden!"),
                  MessageType::Information);
            vgwSetze(z, faktor, std::nullopt);
            return false;
        }
    };
    double kv = 0, kb = 0;
    // The second lookup is skipped once the first has failed, so at most one message appears.
    if (!lies(wv, "Vergleichsobjekt", kv) || !lies(wb, "Bewertungsobjekt", kb))
        return;
    // a coefficient of 0 leaves the factor as it was
    if (kb == 0)
        return;
    // The reference object's coefficient is divided by the sale's: 1.10 and 0.88 give 1.25. The
    // quotient itself is not rounded.
    vgwSetze(z, faktor, kv / kb);
}

void Vergleichswertrechnung::Berechne_Gesamtfaktor()
{
    data::DataSet &z = m_zeile;
    long double produkt = 1;
    // Tells "no ticked factor" apart from a product that happens to be 1. With 1.2 and 0.5 ticked
    // and 3 unticked the result is 0.6; with nothing ticked GES_FAKTOR becomes null.
    bool einer = false;
    for (int n = 1; n <= kVergleichsmerkmale; ++n) {
        const data::Field &f = vgwFeld(z, "M%1_FAKTOR", n);
        if (f.isNull() || vgwFeld(z, "M%1_CB", n).asInteger() != 1)
            continue;
        produkt *= f.asFloat();
        einer = true;
    }
    vgwSetze(z, QStringLiteral("GES_FAKTOR"),
             einer ? std::optional<double>(static_cast<double>(Runden(2, produkt))) : std::nullopt);
    Berechne_Angepassten_Kaufpreis();
}

// Without an overall factor the comparison size is taken over unadjusted. With factor 0.6 and size
// 200 the price is 120, and with a WERT of 150 the change is 0.8. Without a size both results are
// emptied.
void Vergleichswertrechnung::Berechne_Angepassten_Kaufpreis()
{
    data::DataSet &z = m_zeile;
    const data::Field &ges = z.fieldByName(QStringLiteral("GES_FAKTOR"));
    const data::Field &groesse = z.fieldByName(QStringLiteral("VERGLEICHSGROESSE_WERT"));
    std::optional<double> kp;
    if (ges.isNull()) {
        if (!groesse.isNull())
            kp = groesse.asFloat();
    } else if (!groesse.isNull()) {
        kp = static_cast<double>(Runden(2, static_cast<long double>(ges.asFloat()) * groesse.asFloat()));
    }
    vgwSetze(z, QStringLiteral("ANGEP_KP"), kp);
    // without a reference value the price change stays empty
    const data::Field &wert = z.fieldByName(QStringLiteral("WERT"));
    std::optional<double> aenderung;
    if (kp && !wert.isNull() && wert.asFloat() != 0)
        aenderung = static_cast<double>(Runden(2, static_cast<long double>(*kp) / wert.asFloat()));
    vgwSetze(z, QStringLiteral("ANGEPKP_IRW"), aenderung);
}

void Setze_Merkmalsbezeichnungen(TDM_Datenbanken &dm)
{
    data::Query &z = *dm.IBQuery_Vergleichswert;
    auto bezeichnung = [&](const QString &id, const QString &ziel) {
        // Starts empty for each target, so a missing id or a lookup that yields no text clears the
        // old label.
        QString bez;
        const data::Field &f = z.fieldByName(id);
        if (!f.isNull() && !f.asString().isEmpty())
            dm.Get_Feldbezeichnung(f.asInteger(), bez);
        Edit_DataSet(z);
        if (bez.isEmpty())
            z.fieldByName(ziel).clear();
        else
            z.fieldByName(ziel).setAsString(bez);
    };
    for (int n = 1; n <= kVergleichsmerkmale; ++n)
        bezeichnung(vgwSpalte("M%1", n), vgwSpalte("M%1_BEZ", n));
    bezeichnung(QStringLiteral("VERGLEICHSGROESSE"), QStringLiteral("VERGLEICHSGROESSE_BEZ"));
}

void Lese_Werte_Bewertungsobjekt(TDM_Datenbanken &dm)
{
    data::Query &z = *dm.IBQuery_Vergleichswert;
    const int vertrag = dm.Offene_Vertrags_ID();
    for (int n = 1; n <= kVergleichsmerkmale; ++n) {
        const data::Field &m = vgwFeld(z, "M%1", n);
        QString wert;
        // An unset characteristic still writes an empty text, which replaces the value of an
        // earlier choice.
        if (!m.isNull())
            dm.Get_Feldauswahl_Wert(m.asInteger(), vertrag, wert);
        Edit_DataSet(z);
        vgwFeld(z, "W%1_BO", n).setAsString(wert.left(100));
    }
    const data::Field &g = z.fieldByName(QStringLiteral("VERGLEICHSGROESSE"));
    // Here, in contrast to the characteristics, an unset size leaves the stored
    // VERGLEICHSGROESSE_WERT alone.
    if (g.isNull() || g.asString().isEmpty())
        return;
    QString wert;
    dm.Get_Feldauswahl_Wert(g.asInteger(), vertrag, wert);
    double zahl = 0;
    vgwSetze(z, QStringLiteral("VERGLEICHSGROESSE_WERT"),
             Vergleichswert_Zahl(wert, zahl) ? std::optional<double>(zahl) : std::nullopt);
}

void Uebernehme_Merkmalsauswahl(TDM_Datenbanken &dm)
{
    data::Query &z = *dm.IBQuery_Vergleichswert;
    std::unique_ptr<data::Query> q = dm.Create_IBQuery();
    q->sql().setLines({QStringLiteral("SELECT M1_CB, M2_CB, M3_CB, M4_CB, M5_CB, M6_CB, M7_CB, M8_CB, M9_CB, M10_CB, "
                                      "M11_CB, M12_CB FROM"),
                       QStringLiteral(" VERGLEICHSWERT"), QStringLiteral("WHERE BEZ = :BEZ"),
                       QStringLiteral("order by ID desc")});
    q->paramByName(QStringLiteral("BEZ")).setValue(z.fieldByName(QStringLiteral("BEZ")).asString());
    q->open();
    // Only the first row is read, which the descending order makes the newest one. Without a row
    // the field access below is skipped and all ticks become 0.
    const bool zeile = !q->eof();
    for (int n = 1; n <= kVergleichsmerkmale; ++n) {
        const bool an = zeile && vgwFeld(*q, "M%1_CB", n).asInteger() == 1;
        Edit_DataSet(z);
        vgwFeld(z, "M%1_CB", n).setAsInteger(an ? 1 : 0);
    }
    q->close();
}

} // namespace qz::contract
