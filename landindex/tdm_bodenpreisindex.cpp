/*
 * Converts the price of a land sale to the conditions of its reference land value and writes the
 * result, with its steps, into the row passed in. Calc_AnpAnBRW leads: it sets both amounts free
 * of contributions, runs the factor routines whose flags are set, multiplies their factors into
 * the adjusted price and divides that by the reference. The routines hand over through the row's
 * own fields, where BWO holds the sale's coefficient and VGO the reference's, and return messages
 * in a text that is collected in Protokoll.
 */
#include "landindex/tdm_bodenpreisindex.h"

#include "core/calcrout.h"
#include "core/db_utils.h"
#include "core/dienste.h"
#include "core/feldlogikhilfen.h"
#include "core/mainwindowlink.h"
#include "core/qzexception.h"
#include "core/tdbeinstellungen.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "landindex/bodenpreisindexgruppierung.h"
#include "landindex/umrechnungsfaktoren.h"
#include "landvalues/umrechnungskurven.h"
#include "lookup/nachschlagetabellen.h"
#include "platform/data/dataset.h"
#include "platform/data/query.h"
#include "platform/data/updatesql.h"
#include "platform/firebird/transaction.h"
#include "platform/text/ausnahmeprotokoll.h"

#include <cmath>

using qz::data::DataSet;
using qz::data::Field;
using namespace qz::feldlogik;

namespace {

// A measure of use of the sale or of the reference: whether one of the
// wanted kind exists, and its value (empty when the value is null).
struct BpiMass {
    bool vorhanden = false;
    // True until a value is read, so a measure without a matching kind and one with a null value
    // both fail gueltig; vorhanden tells the two apart.
    bool leer = true;
    long double wert = 0;
    bool gueltig() const { return vorhanden && !leer; }
};

// Reads a code through its text: a 2 with blanks around it gives 2, while a missing field, null or
// other text gives 0, which matches neither of the kinds asked for (1 and 2).
int bpiCode(const Field *f)
{
    if (!f || f->isNull())
        return 0;
    bool ok = false;
    const int c = f->asString().trimmed().toInt(&ok);
    return ok ? c : 0;
}

bool bpiFlag(const DataSet &ds, const char *name)
{
    const Field *f = ds.findField(QString::fromLatin1(name));
    return f && !f->isNull() && f->asInteger() != 0;
}

BpiMass bpiMassAus(const Field *wert)
{
    BpiMass m;
    m.vorhanden = true;
    m.leer = !wert || wert->isNull();
    m.wert = m.leer ? 0.0L : static_cast<long double>(wert->asFloat());
    return m;
}

// The sale's measure of the kind: MASS_3, then MASS_2, then MASS_1, the
// lowest number wins.
BpiMass bpiMassObjekt(const DataSet &ds, int art)
{
    BpiMass m;
    // Runs downwards without leaving the loop, so a later match replaces an earlier one: with the
    // kind in MASS_3 and MASS_1 the value comes from MASS_TATS_1, even if that one is null.
    for (int i = 3; i >= 1; --i) {
        if (bpiCode(ds.findField(QStringLiteral("MASS_%1").arg(i))) == art)
            m = bpiMassAus(ds.findField(QStringLiteral("MASS_TATS_%1").arg(i)));
    }
    return m;
}

// The reference's measure: the second pair wins over the first.
BpiMass bpiMassReferenz(const DataSet &ds, int art)
{
    // The flag decides which set of columns describes the reference. Without it BRW_MASS_TEXT_2 is
    // compared first, with its value in BRW_MASS_FAKT_2, then BRW_MASS_TEXT with BRW_MASS_FAKT. A
    // match returns at once, also with an empty value.
    const bool basis = bpiFlag(ds, "BP_ANP_BASIS_BRW_FLAG");
    const QString p = basis ? QStringLiteral("BP_ANP_BASIS_BRW_MASS_") : QStringLiteral("BRW_MASS_");
    for (const char *suffix : {"_2", ""}) {
        const QString s = QString::fromLatin1(suffix);
        if (bpiCode(ds.findField(p + QStringLiteral("TEXT") + s)) == art)
            return bpiMassAus(ds.findField(p + QStringLiteral("FAKT") + s));
    }
    return {};
}

QString bpiRef(const DataSet &ds, const char *eigen, const char *basis)
{
    return QString::fromLatin1(bpiFlag(ds, "BP_ANP_BASIS_BRW_FLAG") ? basis : eigen);
}

void bpiAnhaengen(QString &text, const QString &meldung)
{
    if (!text.isEmpty())
        text += QStringLiteral(", ");
    text += meldung;
}

long double bpiWert(const DataSet &ds, const QString &name)
{
    const Field *f = ds.findField(name);
    return f ? Zahl(*f) : 0.0L;
}

// One coefficient-based factor (floor-space index, site coverage, area):
// its column prefix and the words of its messages.
struct BpiKoeffFaktor {
    const char *spalte; // "GFZ", "GRZ", "FLAECHE"
    const char *wort; // "GFZ", "GRZ", "Fläche"
    const char *tabelle;
};

constexpr BpiKoeffFaktor kBpiGfz {"GFZ", "GFZ", "GFZ-Umrechnungskoeffizienten"};
constexpr BpiKoeffFaktor kBpiGrz {"GRZ", "GRZ", "GRZ-Umrechnungskoeffizienten"};
constexpr BpiKoeffFaktor kBpiFlaeche {"FLAECHE", "Fläche", "Grundstücksflächen-Umrechnung"};

Field &bpiF(const DataSet &ds, const BpiKoeffFaktor &k, const char *teil)
{
    return ds.fieldByName(QStringLiteral("BP_ANP_%1_%2").arg(QString::fromLatin1(k.spalte), QString::fromLatin1(teil)));
}

// The closing step: factor = Runden(2, VGO / BWO) when neither is zero,
// else cleared (kept with the individual method); the messages of missing
// coefficients.
void bpiAbschluss(const DataSet &ds, const BpiKoeffFaktor &k, int art, QString &text)
{
    // Works on what the fields hold now, whether the caller has just calculated it or left it as
    // it was. A sale coefficient of 1.10 and a reference coefficient of 1.00 give 1.00 / 1.10 =
    // 0.909, stored as 0.91.
    const long double bwo = Zahl(bpiF(ds, k, "BWO"));
    const long double vgo = Zahl(bpiF(ds, k, "VGO"));
    const bool individuell = art == 4;
    if (!Ist_Null(static_cast<double>(bwo)) && !Ist_Null(static_cast<double>(vgo)))
        Setze(bpiF(ds, k, "FAKT"), Runden(2, Quotient(vgo, bwo)));
    else if (!individuell)
        bpiF(ds, k, "FAKT").clear();
    if (QLatin1String(k.spalte) == QLatin1String("GFZ")) {
        const long double norm = Zahl(F(ds, "BP_ANP_GFZ10_NORM"));
        Field &fakt10 = ds.fieldByName(QStringLiteral("BP_ANP_GFZ10_FAKT"));
        // The divisor is rounded first and tested again, because a small coefficient such as 0.004
        // becomes 0 at two places and must not be divided by. A norm of 1.00 and a sale
        // coefficient of 1.10 give 0.909, which is not rounded to two places here.
        const long double bwo2 = Runden(2, bwo);
        if (!Ist_Null(static_cast<double>(norm)) && !Ist_Null(static_cast<double>(vgo)) && bwo2 != 0.0L)
            Setze(fakt10, Quotient(norm, bwo2));
        else if (!individuell)
            fakt10.clear();
    }
    const QString w = QString::fromUtf8(k.wort);
    if (Ist_Null(static_cast<double>(vgo)))
        bpiAnhaengen(text, QStringLiteral("%1 Koeff. BRW nicht vorhanden").arg(w));
    if (Ist_Null(static_cast<double>(bwo)))
        bpiAnhaengen(text, QStringLiteral("%1 Koeff. Verkaufsobjekt nicht vorhanden").arg(w));
    if (QLatin1String(k.spalte) == QLatin1String("GFZ")
        && Ist_Null(static_cast<double>(Zahl(F(ds, "BP_ANP_GFZ10_NORM")))))
        bpiAnhaengen(text, QStringLiteral("GFZ Koeff. GFZ=1.0 nicht vorhanden"));
}

// The start of the floor-space index and site coverage factors: both
// measures of the kind, the messages of missing ones, the method code.
struct BpiVorspann {
    BpiMass objekt;
    BpiMass referenz;
    int art;
};

// Clears the text, collects missing measures as messages and puts the row into edit state, so the
// callers can clear and set fields straight away. A missing measure does not stop it; the callers
// test gueltig or vorhanden themselves.
BpiVorspann bpiVorspann(DataSet &ds, const BpiKoeffFaktor &k, int massart, QString &text)
{
    text.clear();
    BpiVorspann v {bpiMassObjekt(ds, massart), bpiMassReferenz(ds, massart), 0};
    const QString w = QString::fromUtf8(k.wort);
    if (!v.objekt.gueltig())
        bpiAnhaengen(text, QStringLiteral("%1 Verkaufsobjekt nicht vorhanden").arg(w));
    if (!v.referenz.gueltig())
        bpiAnhaengen(text, QStringLiteral("%1 Bodenrichtwert nicht vorhanden").arg(w));
    Edit_DataSet(ds);
    v.art = static_cast<int>(
        Zahl(ds, QStringLiteral("BP_ANP_%1_ART2").arg(QString::fromLatin1(k.spalte)).toLatin1().constData()));
    return v;
}

// A factor read from a two-dimensional table: kind of use or
// construction method.
struct BpiTabellenFaktor {
    const char *wort; // start of the messages
    const char *spalte; // BAULNUTZ or BAUWEISE
    const char *tabelle; // lookup table
    const char *liste; // list of the codes
    const char *objekt; // the sale's code
    const char *referenz; // the reference's code
    const char *basis; // the base reference's code
    const char *fehlend; // message of a missing kind
};

// The position is the index passed as welche: 0 for the kind of use, 1 for the construction
// method. Calc_Faktor_BaulNutz and Calc_Faktor_Bauweise depend on this order.
constexpr BpiTabellenFaktor kBpiTabellenFaktoren[] = {
    {"Art.d.baul.Nutzung", "BAULNUTZ", "Art der baul Nutzung Umrechnung", "N_ART_BAUL_NUTZ", "BAUW_ART_NUTZUNG",
     "BRW_ART", "BP_ANP_BASIS_BRW_ART",
     "Art.d.baul.Nutzung: Fehlende Angabe Art d. baul. Nutzung bei BRW bzw. Vergleichobjekt"},
    {"Bauweise", "BAUWEISE", "Bauweise Umrechnung", "N_BAUWEISE", "BAUWEISE", "BRW_BAUWEISE",
     "BP_ANP_BASIS_BRW_BAUWEISE", "Bauweise: Fehlende Angabe Bauweise bei BRW bzw. Vergleichobjekt"},
};

} // namespace

// Points to the module created last. The destructor resets it only if it still points to the
// module being destroyed, so a newer one stays reachable.
TDM_Bodenpreisindex *DM_Bodenpreisindex = nullptr;

TDM_Bodenpreisindex::TDM_Bodenpreisindex(qz::Dienste *Dienste, QObject *parent)
    : QObject(parent)
    , m_dienste(Dienste)
{
    DM_Bodenpreisindex = this;
}

TDM_Bodenpreisindex::~TDM_Bodenpreisindex()
{
    // An exception leaving a destructor would end the program, so a failing discard is logged and
    // the teardown goes on.
    try {
        Verwerfen_Vertrag_Boden();
    } catch (const std::exception &) {
        qz::Ausnahme_Protokollieren("Bodenpreisindex: Verwerfen beim Abbau");
    }
    if (DM_Bodenpreisindex == this)
        DM_Bodenpreisindex = nullptr;
}

qz::landindex::Bodenpreisindex_Gruppierung &TDM_Bodenpreisindex::Gruppierung()
{
    if (!m_gruppierung)
        m_gruppierung = std::make_unique<qz::landindex::Bodenpreisindex_Gruppierung>(
            m_dienste ? &m_dienste->Datenbank.Hauptdatenbank() : nullptr);
    return *m_gruppierung;
}

QString TDM_Bodenpreisindex::Pfad() const
{
    if (!Pfad_Nachschlagetabellen.isEmpty())
        return Pfad_Nachschlagetabellen;
    const TModulspezifische_Einstellungen *m = qz::MainWindowLink::current().Modulspezifische_Einstellungen();
    return m ? m->Pfad_Nachschlagetabellen : QString();
}

double TDM_Bodenpreisindex::GFZ_Kurve(int art, double g)
{
    namespace uk = qz::umrechnungskurven;
    const double c = uk::GFZ_Koeffizient(art == 1 ? uk::GFZ_Kurve::Bundesdurchschnitt : uk::GFZ_Kurve::WertR, g);
    return static_cast<double>(Runden(2, c));
}

double TDM_Bodenpreisindex::GFZ_Kurve_Norm(int art)
{
    // the curve's coefficient at (W)GFZ 1.0
    return GFZ_Kurve(art, 1.0);
}

double TDM_Bodenpreisindex::Flaeche_Kurve(int art, double f)
{
    // Raises for an area of 0 or less; Calc_Faktor_Flaeche filters such areas out before it calls
    // this.
    if (f <= 0)
        throw qz::EMathError(qz::EMathError::ungueltigeOperation());
    namespace uk = qz::umrechnungskurven;
    // Code 6 takes the curve adjusted for the floor-space index, any other code the unadjusted
    // one. A coefficient of 0.9478 is cut to 0.947 and returned as 0.95.
    const double c = uk::Flaechen_Koeffizient(
        art == 6 ? uk::Flaechen_Kurve::GFZ_bereinigt : uk::Flaechen_Kurve::Nicht_GFZ_bereinigt, f);
    // cut to 3 places, then rounded to 2
    return static_cast<double>(Runden(2, std::trunc(c * 1000.0) / 1000.0));
}

// True for a query on the main database or without a database of its own, false for other
// datasets. A true result also proves that m_dienste is set, which the callers rely on when they
// use it without a check.
bool TDM_Bodenpreisindex::Ist_Hauptdatenbank(const DataSet &ds) const
{
    if (!m_dienste)
        return false;
    const auto *q = qobject_cast<const qz::data::Query *>(&ds);
    return q && (q->database() == nullptr || q->database() == &m_dienste->Datenbank.Hauptdatenbank());
}

// Decides whether the second set of results, converted to a floor-space index of 1.0, is
// calculated. Without services it is on, the same as the default of the setting.
bool TDM_Bodenpreisindex::GFZ10_Aktiv() const
{
    if (!m_dienste)
        return true;
    return m_dienste->Datenbank.DB_Einstellungen()->ReadBool(QStringLiteral("INFOANZEIGEN"), QStringLiteral("GFZ"),
                                                             true);
}

void TDM_Bodenpreisindex::Calc_AnpAnBRW(DataSet &ds, QStringList &Protokoll)
{
    const bool gfz10 = GFZ10_Aktiv();
    // The land row of a contract opened read only is left untouched, and so is Protokoll. The
    // comparison is by address, so other datasets are still calculated while that contract is read
    // only.
    if (m_dienste && &ds == &m_dienste->Vertrag.Land() && m_dienste->Vertrag.Get_Read_Only())
        return;
    Edit_DataSet(ds);
    Protokoll.clear();

    // the reference free of contributions
    const bool beitraege = bpiFlag(ds, "BRW_NICHTENTHBEITR_FLAG");
    // The contributions are added on top when the flag is set: 120 plus 15.50 gives 135.50. The
    // own and the base reference have separate pairs of columns for this.
    long double brw;
    if (bpiFlag(ds, "BP_ANP_BASIS_BRW_FLAG"))
        brw = bpiWert(ds, QStringLiteral("BP_ANP_BASIS_BRW"))
              + (beitraege ? bpiWert(ds, QStringLiteral("BP_ANP_BASIS_BRW_BEITRAEGE")) : 0.0L);
    else
        brw = bpiWert(ds, QStringLiteral("BRW_WERT"))
              + (beitraege ? bpiWert(ds, QStringLiteral("BRW_NICHTENTHBEITR")) : 0.0L);
    Setze(F(ds, "BP_ANP_BRW_BAFREI"), Runden(2, brw));

    // the price free of contributions
    Field &bafrei = F(ds, "BP_ANP_KAUFPREIS_BAFREI");
    if (Ist_Hauptdatenbank(ds)) {
        m_dienste->Vertrag.Kaufpreis_Bereinigt(ds);
    } else {
        Field &qm = F(ds, "KAUFPREIS_BEREINIGT_QM");
        if (bpiFlag(ds, "BP_ANP_ZUSCHLAEGE_FLAG"))
            Setze(bafrei, Runden(2, Zahl(qm) + bpiWert(ds, QStringLiteral("ANP_ZUSCHLAEGE"))));
        else
            bafrei.setValue(qm.value());
    }
    Edit_DataSet(ds);

    bool ein = bpiFlag(ds, "BP_ANPASSUNG_FLAG");
    // Outside the adjustment dialog a stored 0 in BODENPREISAENDERUNG_FLAG overrules
    // BP_ANPASSUNG_FLAG. A missing or null flag does not, and while the dialog is active it is
    // ignored.
    if (!Anpassungsdialog_Aktiv) {
        const Field *gewuenscht = ds.findField(QStringLiteral("BODENPREISAENDERUNG_FLAG"));
        if (gewuenscht && !gewuenscht->isNull() && gewuenscht->asInteger() == 0)
            ein = false;
    }

    Field &angepasst = F(ds, "KAUFPREIS_ANGEPASST");
    Field *angepasst10 = gfz10 ? &F(ds, "KAUFPREIS_ANGEPASST_10") : nullptr;
    if (ein) {
        struct Schritt {
            const char *flag;
            void (TDM_Bodenpreisindex::*routine)(DataSet &, QString &);
            const char *spalte;
            const char *spalte10;
        };
        // The two columns differ for the floor-space index alone. The order counts: it is the
        // order of the messages, and the area step with method 7 reads the floor-space factor that
        // an earlier step may have just written.
        static const Schritt schritte[] = {
            {"BP_ANP_LAGE_FLAG", &TDM_Bodenpreisindex::Calc_Faktor_Lage, "BP_ANP_LAGE_FAKT", "BP_ANP_LAGE_FAKT"},
            {"BP_ANP_GFZ_FLAG", &TDM_Bodenpreisindex::Calc_Faktor_GFZ, "BP_ANP_GFZ_FAKT", "BP_ANP_GFZ10_FAKT"},
            {"BP_ANP_GRZ_FLAG", &TDM_Bodenpreisindex::Calc_Faktor_GRZ, "BP_ANP_GRZ_FAKT", "BP_ANP_GRZ_FAKT"},
            {"BP_ANP_FLAECHE_FLAG", &TDM_Bodenpreisindex::Calc_Faktor_Flaeche, "BP_ANP_FLAECHE_FAKT",
             "BP_ANP_FLAECHE_FAKT"},
            {"BP_ANP_BAULNUTZ_FLAG", &TDM_Bodenpreisindex::Calc_Faktor_BaulNutz, "BP_ANP_BAULNUTZ_FAKT",
             "BP_ANP_BAULNUTZ_FAKT"},
            {"BP_ANP_BAUWEISE_FLAG", &TDM_Bodenpreisindex::Calc_Faktor_Bauweise, "BP_ANP_BAUWEISE_FAKT",
             "BP_ANP_BAUWEISE_FAKT"},
            {"BP_ANP_GRDSTFORM_FLAG", &TDM_Bodenpreisindex::Calc_Faktor_GrdstForm, "BP_ANP_GRDSTFORM_FAKT",
             "BP_ANP_GRDSTFORM_FAKT"},
        };
        QList<Field *> liste, liste10;
        // A step without its flag is left out of both lists, so it does not affect the products,
        // and its stored factor stays as it is.
        for (const Schritt &s : schritte) {
            if (!bpiFlag(ds, s.flag))
                continue;
            QString text;
            (this->*s.routine)(ds, text);
            if (!text.isEmpty())
                Protokoll.append(text);
            liste.append(&F(ds, s.spalte));
            liste10.append(&F(ds, s.spalte10));
        }
        // keinWert starts as true, so an empty list clears the target instead of writing 0.
        const auto produkt = [&](Field &ziel, const QList<Field *> &felder) {
            bool keinWert = true;
            const long double p = felder.isEmpty() ? 0.0L : Berechne_Feldprodukt(felder, 2, 2, false, keinWert);
            if (keinWert)
                ziel.clear();
            else
                Setze(ziel, p);
        };
        Field &produktFeld = F(ds, "BP_ANP_PRODUKT");
        // The product must be stored first, because the adjusted price is formed from the price
        // and this field.
        produkt(produktFeld, liste);
        produkt(angepasst, {&bafrei, &produktFeld});
        if (gfz10) {
            Field &produkt10 = F(ds, "BP_ANP_PRODUKT_10");
            produkt(produkt10, liste10);
            produkt(*angepasst10, {&bafrei, &produkt10});
        }
    } else {
        Setze(angepasst, Zahl(bafrei));
        if (angepasst10)
            Setze(*angepasst10, Zahl(bafrei));
    }

    Field &aenderung = F(ds, "BODENPREIS_AENDERUNG");
    // Ratio of the adjusted price to the reference, to three places: 110 against 120 gives 0.917.
    // If either is zero there is no ratio and the field is cleared.
    const long double kp = Zahl(angepasst);
    const long double ref = Zahl(F(ds, "BP_ANP_BRW_BAFREI"));
    if (Ist_Null(static_cast<double>(kp)) || Ist_Null(static_cast<double>(ref)))
        aenderung.clear();
    else
        Setze(aenderung, Runden(3, Quotient(kp, ref)));
}

// Divides the sale's location out of the price: the four partial factors are multiplied and the
// reciprocal is stored, so a product of 1.25 gives 0.80. It sets no messages and, like
// Calc_Faktor_GrdstForm, leaves the edit state to the caller.
void TDM_Bodenpreisindex::Calc_Faktor_Lage(DataSet &ds, QString &Text)
{
    Text.clear();
    QList<Field *> felder;
    bool einerNichtNull = false;
    for (const char *n : {"LAGE_RELATIV_FAKT", "LAGE_HIMMEL_FAKT", "LAGE_ERSCHLIESS_FAKT", "LAGE_SONSTIGE_FAKT"}) {
        Field *f = ds.findField(QString::fromLatin1(n));
        // Missing columns go into the list as null pointers; the test below finds them and returns
        // before the product would use them.
        felder.append(f);
        if (f && !Ist_Null(static_cast<double>(Zahl(*f))))
            einerNichtNull = true;
    }
    Field &fakt = F(ds, "BP_ANP_LAGE_FAKT");
    if (felder.contains(nullptr) || !einerNichtNull) {
        fakt.clear();
        return;
    }
    const double p = Produkt_der_Felder(felder, 3, 3);
    if (p == 0.0)
        Setze(fakt, 0);
    else
        Setze(fakt, Runden(2, Quotient(1.0L, p)));
}

void TDM_Bodenpreisindex::Calc_Faktor_GrdstForm(DataSet &ds, QString &Text)
{
    Text.clear();
    const Field *z = ds.findField(QStringLiteral("GRDST_ZUSCHNITT_FAKT"));
    Field &fakt = F(ds, "BP_ANP_GRDSTFORM_FAKT");
    if (z && !Ist_Null(static_cast<double>(Zahl(*z))))
        Setze(fakt, Runden(2, Quotient(1.0L, Zahl(*z))));
    else
        fakt.clear();
}

// The method code decides: 1 and 2 read a curve, 3 a lookup table, 5 divides the measures
// directly. Another code, such as the individual 4, calculates no coefficients and goes to
// bpiAbschluss with those already in the row.
void TDM_Bodenpreisindex::Calc_Faktor_GFZ(DataSet &ds, QString &Text)
{
    const BpiKoeffFaktor &k = kBpiGfz;
    const auto [objekt, referenz, art] = bpiVorspann(ds, k, 1, Text);
    Field &bwo = bpiF(ds, k, "BWO");
    Field &vgo = bpiF(ds, k, "VGO");
    Field &norm = F(ds, "BP_ANP_GFZ10_NORM");
    Field &fakt = bpiF(ds, k, "FAKT");
    Field &fakt10 = F(ds, "BP_ANP_GFZ10_FAKT");
    if (art == 1 || art == 2) {
        if (objekt.gueltig() && referenz.gueltig()) {
            Setze(bwo, GFZ_Kurve(art, static_cast<double>(objekt.wert)));
            Setze(vgo, GFZ_Kurve(art, static_cast<double>(referenz.wert)));
        }
        // The coefficient at 1.0 needs just the sale's measure. With code 1 the sale's coefficient
        // is set here as well, so it is there even when the reference has no measure.
        if (objekt.gueltig()) {
            Setze(norm, GFZ_Kurve_Norm(art));
            if (art == 1)
                Setze(bwo, GFZ_Kurve(art, static_cast<double>(objekt.wert)));
        }
    } else if (art == 3) {
        const QString quelle = F(ds, "BP_ANP_GFZ_QUELLE").asString();
        const QString gruppe = F(ds, "BP_ANP_GFZ_GRUPPE").asString();
        if (quelle.isEmpty() || gruppe.isEmpty()) {
            if (quelle.isEmpty())
                bpiAnhaengen(Text, QStringLiteral("GFZ keine Quellenangabe"));
            if (gruppe.isEmpty())
                bpiAnhaengen(Text, QStringLiteral("GFZ keine Angaben zur Gruppe"));
            for (Field *f : {&bwo, &vgo, &fakt, &norm, &fakt10})
                f->clear();
            return;
        }
        const auto koeff = [&](double x) {
            TLookupParm p;
            Setze_LookupParm(TLookupType::ltWert, p, x);
            return Runden(
                2, Ermittle_Umrechnungskoeffizient(Pfad(), QString::fromUtf8(k.tabelle), quelle, gruppe, p, 0, 1));
        };
        // Follows the field being filled, so that a failing lookup clears that one and the
        // coefficients found before it remain.
        Field *aktuell = nullptr;
        try {
            if (objekt.vorhanden) {
                aktuell = &bwo;
                if (objekt.leer)
                    bwo.clear();
                else
                    Setze(bwo, koeff(static_cast<double>(objekt.wert)));
                aktuell = &norm;
                Setze(norm, koeff(1.0));
            }
            if (referenz.vorhanden) {
                aktuell = &vgo;
                Setze(vgo, koeff(static_cast<double>(referenz.wert)));
            }
        } catch (const std::exception &e) {
            if (aktuell)
                aktuell->clear();
            Text += QString::fromUtf8(e.what());
            return;
        }
    } else if (art == 5) {
        // The linear method has no coefficients: 0.8 for the reference and 1.0 for the sale give
        // 0.80, and the factor to 1.0 is the reciprocal of the sale's measure. It has to return
        // here, since bpiAbschluss would find empty coefficients and clear the factors again.
        for (Field *f : {&norm, &bwo, &vgo})
            f->clear();
        if (objekt.gueltig() && referenz.gueltig() && !Ist_Null(static_cast<double>(objekt.wert)))
            Setze(fakt, Runden(2, Quotient(referenz.wert, objekt.wert)));
        else
            fakt.clear();
        if (objekt.gueltig() && !Ist_Null(static_cast<double>(objekt.wert)))
            Setze(fakt10, Runden(2, Quotient(1.0L, objekt.wert)));
        else
            fakt10.clear();
        return;
    }
    bpiAbschluss(ds, k, art, Text);
}

// Same course as the floor-space index with measure kind 2, but without curves and without a
// coefficient at 1.0. Codes other than 3 and 5 go straight to bpiAbschluss.
void TDM_Bodenpreisindex::Calc_Faktor_GRZ(DataSet &ds, QString &Text)
{
    const BpiKoeffFaktor &k = kBpiGrz;
    const auto [objekt, referenz, art] = bpiVorspann(ds, k, 2, Text);
    Field &bwo = bpiF(ds, k, "BWO");
    Field &vgo = bpiF(ds, k, "VGO");
    Field &fakt = bpiF(ds, k, "FAKT");
    if (art == 3) {
        const QString quelle = F(ds, "BP_ANP_GRZ_QUELLE").asString();
        const QString gruppe = F(ds, "BP_ANP_GRZ_GRUPPE").asString();
        if (quelle.isEmpty() || gruppe.isEmpty()) {
            for (Field *f : {&bwo, &vgo, &fakt})
                f->clear();
            return;
        }
        Field *aktuell = nullptr;
        try {
            for (auto [mass, ziel] : {std::pair {objekt, &bwo}, std::pair {referenz, &vgo}}) {
                if (!mass.vorhanden)
                    continue;
                aktuell = ziel;
                TLookupParm p;
                Setze_LookupParm(TLookupType::ltWert, p, static_cast<double>(mass.wert));
                Setze(*ziel, Runden(2, Ermittle_Umrechnungskoeffizient(Pfad(), QString::fromUtf8(k.tabelle), quelle,
                                                                       gruppe, p, 0, 1)));
            }
        } catch (const std::exception &e) {
            if (aktuell)
                aktuell->clear();
            Text += QString::fromUtf8(e.what());
            return;
        }
    } else if (art == 5) {
        bwo.clear();
        vgo.clear();
        if (objekt.gueltig() && referenz.gueltig() && !Ist_Null(static_cast<double>(objekt.wert)))
            Setze(fakt, Runden(2, Quotient(referenz.wert, objekt.wert)));
        else
            fakt.clear();
        return;
    }
    bpiAbschluss(ds, k, art, Text);
}

// The areas come from columns of their own and not from the measures, so bpiVorspann is not used,
// and the edit state and the method code are dealt with here.
void TDM_Bodenpreisindex::Calc_Faktor_Flaeche(DataSet &ds, QString &Text)
{
    Text.clear();
    const BpiKoeffFaktor &k = kBpiFlaeche;
    Edit_DataSet(ds);
    const int art = static_cast<int>(Zahl(ds, "BP_ANP_FLAECHE_ART2"));
    // the stored factor stands for the linear method and for the one the
    // plot-size table of the area dialog wrote
    if (art == 5 || art == 10)
        return;
    Field &bwo = bpiF(ds, k, "BWO");
    Field &vgo = bpiF(ds, k, "VGO");
    Field &fakt = bpiF(ds, k, "FAKT");
    const long double flObjekt = bpiWert(ds, QStringLiteral("GRUNDSTUECKSFLAECHE_BEREINIGT"));
    const long double flReferenz = bpiWert(ds, bpiRef(ds, "BRW_FLAECHE", "BP_ANP_BASIS_BRW_FLAECHE"));
    if (art == 3) {
        const QString quelle = F(ds, "BP_ANP_FLAECHE_QUELLE").asString();
        const QString gruppe = F(ds, "BP_ANP_FLAECHE_GRUPPE").asString();
        if (quelle.isEmpty() || gruppe.isEmpty()) {
            for (Field *f : {&vgo, &bwo, &fakt})
                f->clear();
            return;
        }
        Field *aktuell = &bwo;
        try {
            const auto koeff = [&](long double x) {
                TLookupParm p;
                Setze_LookupParm(TLookupType::ltWert, p, static_cast<double>(x));
                return Runden(
                    2, Ermittle_Umrechnungskoeffizient(Pfad(), QString::fromUtf8(k.tabelle), quelle, gruppe, p, 0, 1));
            };
            Setze(bwo, koeff(flObjekt));
            aktuell = &vgo;
            // A reference area of 0 or less is not looked up but stored as 0, which bpiAbschluss
            // then reports as a missing coefficient.
            Setze(vgo, flReferenz > 0 ? koeff(flReferenz) : 0.0L);
        } catch (const std::exception &e) {
            aktuell->clear();
            Text += QString::fromUtf8(e.what());
            return;
        }
    } else if (art == 6 || art == 7) {
        if (art == 7) {
            // The curve of code 7 is not adjusted for the floor-space index, so a hint is added
            // when a floor-space factor is present too. It is just a message; the calculation goes
            // on.
            if (qz::landindex::GFZ_Anpassung_Vorhanden(ds.findField(QStringLiteral("BP_ANP_GFZ_FAKT"))))
                bpiAnhaengen(Text, qz::landindex::GFZ_Anpassung_Hinweis());
        }
        for (auto [flaeche, ziel] : {std::pair {flObjekt, &bwo}, std::pair {flReferenz, &vgo}}) {
            if (Ist_Null(static_cast<double>(flaeche)) || flaeche < 0)
                ziel->clear();
            else
                Setze(*ziel, Flaeche_Kurve(art, static_cast<double>(flaeche)));
        }
    }
    bpiAbschluss(ds, k, art, Text);
}

void TDM_Bodenpreisindex::Calc_Faktor_BaulNutz(DataSet &ds, QString &Text)
{
    Calc_Faktor_Tabelle(ds, Text, 0);
}

void TDM_Bodenpreisindex::Calc_Faktor_Bauweise(DataSet &ds, QString &Text)
{
    Calc_Faktor_Tabelle(ds, Text, 1);
}

// Looks the factor up in a two-dimensional table by the names of the reference's and the sale's
// kind. A missing source, group or kind yields a message and leaves the stored factor; from the
// database check on, a failure clears it.
void TDM_Bodenpreisindex::Calc_Faktor_Tabelle(DataSet &ds, QString &Text, int welche)
{
    Text.clear();
    const BpiTabellenFaktor &t = kBpiTabellenFaktoren[welche];
    const QString spalte = QString::fromLatin1(t.spalte);
    const QString wort = QString::fromUtf8(t.wort);
    const QString quelle = ds.fieldByName(QStringLiteral("BP_ANP_%1_QUELLE").arg(spalte)).asString();
    const QString gruppe = ds.fieldByName(QStringLiteral("BP_ANP_%1_GRUPPE").arg(spalte)).asString();
    Field &fakt = ds.fieldByName(QStringLiteral("BP_ANP_%1_FAKT").arg(spalte));
    if (quelle.isEmpty() || gruppe.isEmpty()) {
        Text = wort + QStringLiteral(": Fehlende Angabe Quelle/Gruppe");
        return;
    }
    const Field &objekt = ds.fieldByName(QString::fromLatin1(t.objekt));
    const Field &referenz = ds.fieldByName(bpiRef(ds, t.referenz, t.basis));
    if (Leer(objekt) || referenz.isNull()) {
        Text = QString::fromUtf8(t.fehlend);
        return;
    }
    if (!Ist_Hauptdatenbank(ds)) {
        // The code lists are read from the main database, so rows from elsewhere get no factor;
        // this happens without a message.
        fakt.clear();
        return;
    }
    const QString nichtErmittelbar = wort + QStringLiteral(": Faktor lässt sich nicht ermitteln");
    auto *q = qobject_cast<qz::data::Query *>(&ds);
    qz::fb::Database *db = q && q->database() ? q->database() : &m_dienste->Datenbank.Hauptdatenbank();
    QString nameObjekt, nameReferenz;
    const QString liste = QString::fromLatin1(t.liste);
    // The table is addressed by names, so both codes are translated to their BEZ first; a code
    // without a name ends the calculation below.
    Get_Feldwert_by_ID(*db, liste, QStringLiteral("ID"), nameObjekt, objekt.asInteger(), QStringLiteral("BEZ"));
    Get_Feldwert_by_ID(*db, liste, QStringLiteral("ID"), nameReferenz, referenz.asInteger(), QStringLiteral("BEZ"));
    if (nameObjekt.isEmpty() || nameReferenz.isEmpty()) {
        fakt.clear();
        Text = nichtErmittelbar;
        return;
    }
    try {
        const double w = Ermittle_Tabellenwert(Pfad(), QString::fromUtf8(t.tabelle), quelle, gruppe, 0, nameReferenz, 0,
                                               nameObjekt, false);
        Edit_DataSet(ds);
        Setze(fakt, Runden(2, w));
    } catch (const ENachschlaglisteLeer &) {
        // An empty lookup gets the same fixed message as a code without a name; other exceptions
        // pass on their own text.
        fakt.clear();
        Text = nichtErmittelbar;
    } catch (const std::exception &e) {
        fakt.clear();
        Text = QString::fromUtf8(e.what());
    }
}
