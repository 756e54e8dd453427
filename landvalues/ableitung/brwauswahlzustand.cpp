/*
 * Builds up the dialog's choices in layers: the constructor enters the table's defaults, Laden
 * replaces them first with the remembered defaults and then with the group's rows, and Speichern
 * writes the result to both places. Mittelwertmodus selects the data set, the section of defaults
 * and the fields, so it must not change between Laden, Speichern and Schliessen. Laden comes first
 * because it opens the data set the other two work on. Visibility is checked again on saving, so a
 * hidden characteristic is stored as not chosen whatever its mark says.
 */
#include "landvalues/ableitung/brwauswahlzustand.h"

#include "core/calcrout.h"
#include "core/tdm_defaultvalues.h"
#include "landvalues/ableitung/tdm_bodenrichtwertableitung.h"
#include "platform/data/clientdataset.h"
#include "platform/data/field.h"
#include "platform/data/rowkeeper.h"

#include <cmath>

namespace qz::brw {

namespace {

// Fallback text for a factor or percentage without a remembered entry; a numeric fallback could
// not be told apart from a stored number.
const QString kVorgabeKeinEintrag = QStringLiteral("KEINEINTRAG");

double zweiStellen(double x)
{
    return static_cast<double>(Runden(2, x));
}

// Gives the integer form of the remembered defaults: hundredths in mean mode (12.5 becomes 1250),
// thousandths in adjustment mode (1.25 becomes 1250). Rounding before the cast matters: 0.29 * 100
// is slightly below 29 in binary, and the cast alone would cut it to 28.
int skaliert(double x, double faktor)
{
    return static_cast<int>(Runden(0, x * faktor));
}

// The three mean-mode fields of a row with their default prefixes.
struct AuswahlFeldZugriff {
    const char *praefix;
    BRWAuswahlFeld BRWAuswahlZeile::*feld;
    double BRWAuswahlWert::*wert;
    const char *spalte;
};
constexpr AuswahlFeldZugriff kAuswahlFelder[] = {
    {"MITTEL_", &BRWAuswahlZeile::bereich, &BRWAuswahlWert::bereich, "WERT"},
    {"RUNDUNG_", &BRWAuswahlZeile::rundung, &BRWAuswahlWert::rundung, "RUNDUNG"},
    {"SCHRANKE_", &BRWAuswahlZeile::schranke, &BRWAuswahlWert::schranke, "SCHRANKE"},
};

QString vorgabeFeldname(const char *praefix, const char *name)
{
    return QString::fromLatin1(praefix) + QString::fromUtf8(name);
}

// Keeps the defaults open for one scope. The normal path calls Schliessen, so that an error on
// closing reaches the caller. The destructor closes only when an exception skipped that call, and
// swallows a further error because throwing during unwinding would end the program.
class AuswahlVorgabenOffen
{
public:
    explicit AuswahlVorgabenOffen(TDM_DefaultValues &v)
        : m_v(v)
    {
        m_v.Oeffnen();
    }
    ~AuswahlVorgabenOffen()
    {
        if (m_offen)
            try {
                m_v.Schliessen();
            } catch (...) { }
    }
    void Schliessen()
    {
        // Cleared first, so that a close that throws is not tried again by the destructor.
        m_offen = false;
        m_v.Schliessen();
    }

private:
    TDM_DefaultValues &m_v;
    bool m_offen = true;
};

} // namespace

BRWAuswahlZustand::BRWAuswahlZustand()
{
    for (const BRWAuswahlZeile &z : BRWAuswahlZeilen())
        for (const AuswahlFeldZugriff &f : kAuswahlFelder)
            m_werte[static_cast<size_t>(z.merkmal)].*f.wert = (z.*f.feld).vorgabe;
}

// The index is the characteristic held in the row found, the same one the constructor filled the
// array by.
BRWAuswahlWert &BRWAuswahlZustand::Wert(TBRWMerkmal Merkmal)
{
    return m_werte[static_cast<size_t>(BRWAuswahlZeile_von(Merkmal).merkmal)];
}

const BRWAuswahlWert &BRWAuswahlZustand::Wert(TBRWMerkmal Merkmal) const
{
    return m_werte[static_cast<size_t>(BRWAuswahlZeile_von(Merkmal).merkmal)];
}

bool BRWAuswahlZustand::Sichtbar(TBRWMerkmal Merkmal) const
{
    return BRWAuswahl_Sichtbar(BRWAuswahlZeile_von(Merkmal), Mittelwertmodus, Objektart, Preise_angepasst);
}

void BRWAuswahlZustand::Setze_Alle(bool Gewaehlt)
{
    for (const BRWAuswahlZeile &z : BRWAuswahlZeilen())
        if (Sichtbar(z.merkmal))
            Wert(z.merkmal).gewaehlt = Gewaehlt;
}

void BRWAuswahlZustand::Richte_Modus_ein()
{
    if (!Mittelwertmodus && !Preise_angepasst)
        for (TBRWMerkmal m : {TBRWMerkmal::Lage, TBRWMerkmal::Erschliessung_Beitrag_KP})
            Wert(m).gewaehlt = false;
}

// Expects Vorgaben to be open and runs before the group's rows are read, so that those have the
// last word. Only the section of the current mode is read; the values of the other mode stay as
// they were.
void BRWAuswahlZustand::Lade_Vorgaben(TDM_DefaultValues &Vorgaben)
{
    const QString mw = QString::fromLatin1(kVorgabenMittelwerte);
    const QString an = QString::fromLatin1(kVorgabenAnpassungen);
    for (const BRWAuswahlZeile &z : BRWAuswahlZeilen()) {
        BRWAuswahlWert &w = Wert(z.merkmal);
        if (Mittelwertmodus) {
            // On a repeated Laden, values once taken from the group's rows are not replaced by
            // remembered ones.
            if (w.aus_gruppe)
                continue;
            for (const AuswahlFeldZugriff &f : kAuswahlFelder) {
                const BRWAuswahlFeld &feld = z.*f.feld;
                if (!feld.vorhanden())
                    continue;
                // The value held now serves as the fallback, so without an entry it survives the
                // trip through hundredths: 12.5 is passed as 1250 and comes back as 12.5.
                const int v = Vorgaben.Lese_Vorgabewert_Integer(mw, vorgabeFeldname(f.praefix, feld.name),
                                                                skaliert(w.*f.wert, 100));
                w.*f.wert = zweiStellen(v / 100.0);
            }
            continue;
        }
        const QString s = QString::fromUtf8(z.suffix);
        TAnpassung &a = Anpassungen.Anpassung(z.merkmal);
        a.Art_Berechnung =
            Get_Berechnungsart(Vorgaben.Lese_Vorgabewert_Integer(an, QStringLiteral("BERECHNUNG_") + s, 1));
        a.Quelle = Vorgaben.Lese_Vorgabewert(an, QStringLiteral("QUELLE_") + s, QString());
        a.Gruppe = Vorgaben.Lese_Vorgabewert(an, QStringLiteral("GRUPPE_") + s, QString());
        // Read as text first to detect a missing entry, in which case the factor is not set at
        // all. A stored 1250 becomes 1.25. The percentage below works the same way.
        if (Vorgaben.Lese_Vorgabewert(an, QStringLiteral("FAKTOR_") + s, kVorgabeKeinEintrag) != kVorgabeKeinEintrag)
            a.Setze_Faktor(Vorgaben.Lese_Vorgabewert_Integer(an, QStringLiteral("FAKTOR_") + s, 1000) / 1000.0);
        if (Vorgaben.Lese_Vorgabewert(an, QStringLiteral("PROZENT_") + s, kVorgabeKeinEintrag) != kVorgabeKeinEintrag)
            a.Setze_Prozent(Vorgaben.Lese_Vorgabewert_Integer(an, QStringLiteral("PROZENT_") + s, 1000) / 1000.0);
    }
}

void BRWAuswahlZustand::Laden(TDM_Bodenrichtwertableitung &Ableitung, TDM_DefaultValues &Vorgaben)
{
    Richte_Modus_ein();
    if (Mittelwertmodus)
        Ableitung.Open_Mittelwertauswahl(Gruppe);
    else
        Ableitung.Open_Anpassungsauswahl(Gruppe);
    {
        AuswahlVorgabenOffen offen(Vorgaben);
        Lade_Vorgaben(Vorgaben);
        offen.Schliessen();
    }
    data::ClientDataSet &c = Ableitung.cds(Mittelwertmodus ? TDM_Bodenrichtwertableitung::Mittelwerte
                                                           : TDM_Bodenrichtwertableitung::Anpassungen);
    // beitrag takes the mark of the common contribution; zeile15 and zeile16 note whether the
    // group has rows for the two separate ones, checked or not. They are evaluated after the walk,
    // so the order of the rows does not matter.
    bool beitrag = false, zeile15 = false, zeile16 = false;
    for (data::Walk walk(c); !c.eof(); c.next()) {
        const TBRWMerkmal m = Get_BRWMerkmal(c.fieldByName(QStringLiteral("ART")).asInteger());
        BRWAuswahlWert &w = Wert(m);
        w.gewaehlt = Sichtbar(m) && c.fieldByName(QStringLiteral("AUSWAHL")).asInteger() == 1;
        if (m == TBRWMerkmal::Erschliessung_Beitrag)
            beitrag = w.gewaehlt;
        zeile15 = zeile15 || m == TBRWMerkmal::Erschliessung_Beitrag_KP;
        zeile16 = zeile16 || m == TBRWMerkmal::Erschliessung_Beitrag_BRW;
        const BRWAuswahlZeile &z = BRWAuswahlZeile_von(m);
        if (Mittelwertmodus) {
            // A row with a null WERT still supplies its check mark, but range, rounding step and
            // bound keep their defaults and aus_gruppe is not set.
            if (c.fieldByName(QStringLiteral("WERT")).isNull())
                continue;
            for (const AuswahlFeldZugriff &f : kAuswahlFelder)
                if ((z.*f.feld).vorhanden())
                    w.*f.wert = zweiStellen(c.fieldByName(QString::fromLatin1(f.spalte)).asFloat());
            w.aus_gruppe = true;
            continue;
        }
        TAnpassung &a = Anpassungen.Anpassung(m);
        a.Art_Berechnung = Get_Berechnungsart(c.fieldByName(QStringLiteral("ART_BERECHNUNG")).asInteger());
        a.Quelle = c.fieldByName(QStringLiteral("QUELLE")).asString();
        a.Gruppe = c.fieldByName(QStringLiteral("GRUPPE")).asString();
        a.Setze_Faktor(c.fieldByName(QStringLiteral("FAKTOR")).asFloat());
        a.Setze_Prozent(c.fieldByName(QStringLiteral("PROZENT")).asFloat());
    }
    // choices stored before the two contributions were told apart carry
    // only the common one
    for (auto [m, da] : {std::pair {TBRWMerkmal::Erschliessung_Beitrag_KP, zeile15},
                         std::pair {TBRWMerkmal::Erschliessung_Beitrag_BRW, zeile16}})
        if (!da)
            Wert(m).gewaehlt = Sichtbar(m) && beitrag;
    // The common mark is cleared once it has been handed on. A group with only the common row,
    // AUSWAHL 1, ends with both separate contributions checked, as far as they are shown, and the
    // common one unchecked. If one separate row exists, its own mark stands and only the missing
    // one takes over the common mark.
    if (!(zeile15 && zeile16) && Sichtbar(TBRWMerkmal::Erschliessung_Beitrag))
        Wert(TBRWMerkmal::Erschliessung_Beitrag).gewaehlt = false;
}

void BRWAuswahlZustand::Speichern(TDM_Bodenrichtwertableitung &Ableitung, TDM_DefaultValues &Vorgaben)
{
    data::ClientDataSet &c = Ableitung.cds(Mittelwertmodus ? TDM_Bodenrichtwertableitung::Mittelwerte
                                                           : TDM_Bodenrichtwertableitung::Anpassungen);
    const QString mw = QString::fromLatin1(kVorgabenMittelwerte);
    const QString an = QString::fromLatin1(kVorgabenAnpassungen);
    AuswahlVorgabenOffen offen(Vorgaben);
    for (const BRWAuswahlZeile &z : BRWAuswahlZeilen()) {
        const int code = Get_BRWMerkmalscode(z.merkmal);
        // An existing row is edited, so saving twice adds no second row for a characteristic; ART
        // is set only on a new one.
        if (c.locate(QStringLiteral("ART"), code)) {
            c.edit();
        } else {
            c.append();
            c.fieldByName(QStringLiteral("ART")).setValue(code);
        }
        const BRWAuswahlWert &w = Wert(z.merkmal);
        if (Mittelwertmodus) {
            for (const AuswahlFeldZugriff &f : kAuswahlFelder) {
                const BRWAuswahlFeld &feld = z.*f.feld;
                if (!feld.vorhanden())
                    continue;
                c.fieldByName(QString::fromLatin1(f.spalte)).setValue(w.*f.wert);
                Vorgaben.Schreibe_Vorgabewert_Integer(mw, vorgabeFeldname(f.praefix, feld.name),
                                                      skaliert(w.*f.wert, 100));
            }
        } else {
            const QString s = QString::fromUtf8(z.suffix);
            const TAnpassung &a = Anpassungen.Anpassung(z.merkmal);
            const int art = Get_Berechnungsartcode(a.Art_Berechnung);
            c.fieldByName(QStringLiteral("ART_BERECHNUNG")).setValue(art);
            c.fieldByName(QStringLiteral("QUELLE")).setValue(a.Quelle);
            c.fieldByName(QStringLiteral("GRUPPE")).setValue(a.Gruppe);
            // An unset factor goes into the row as 0. The remembered defaults differ: an unset
            // factor or percentage is not written there, so an entry from an earlier save stays.
            c.fieldByName(QStringLiteral("FAKTOR")).setValue(a.Faktor_leer ? 0.0 : a.Faktor);
            c.fieldByName(QStringLiteral("PROZENT")).setValue(a.Prozent);
            Vorgaben.Schreibe_Vorgabewert_Integer(an, QStringLiteral("BERECHNUNG_") + s, art);
            Vorgaben.Schreibe_Vorgabewert(an, QStringLiteral("QUELLE_") + s, a.Quelle);
            Vorgaben.Schreibe_Vorgabewert(an, QStringLiteral("GRUPPE_") + s, a.Gruppe);
            if (!a.Faktor_leer)
                Vorgaben.Schreibe_Vorgabewert_Integer(an, QStringLiteral("FAKTOR_") + s, skaliert(a.Faktor, 1000));
            if (!a.Prozent_leer)
                Vorgaben.Schreibe_Vorgabewert_Integer(an, QStringLiteral("PROZENT_") + s, skaliert(a.Prozent, 1000));
        }
        c.fieldByName(QStringLiteral("AUSWAHL")).setValue(Sichtbar(z.merkmal) && w.gewaehlt ? 1 : 0);
        c.post();
    }
    offen.Schliessen();
}

void BRWAuswahlZustand::Schliessen(TDM_Bodenrichtwertableitung &Ableitung)
{
    if (Mittelwertmodus)
        Ableitung.Close_Mittelwertauswahl();
    else
        Ableitung.Close_Anpassungsauswahl();
}

} // namespace qz::brw
