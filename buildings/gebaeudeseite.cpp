/*
 * Holds the rules behind the building page: which NHK record fits the chosen table and base year,
 * which hints a change calls for, what the reference units mean, and how an entered area is
 * matched with the rental units. Several functions work on list positions, so the order of the
 * model and unit lists is part of their contract. The area match runs in two steps:
 * Flaeche_Abgleichen decides without touching data, and Flaechenabgleich_Ausfuehren writes the
 * decision to the dataset.
 */
#include "buildings/gebaeudeseite.h"

#include "buildings/gebaeudefelder.h"
#include "core/calcrout.h"
#include "core/db_utils.h"
#include "platform/data/dataset.h"
#include "platform/data/field.h"

#include <QLocale>

namespace qz::buildings {

namespace {

constexpr const char *kGebSeiteNHK2000[] = {
    "NUTZUNGSGRUPPE",  "GEBAEUDEART",    "GEBAEUDETYP",     "AUSSTATTUNGSSTANDARD", "STANDARD",
    "GEWICHT_EINFACH", "GEWICHT_MITTEL", "GEWICHT_GEHOBEN", "GEWICHT_STARK_G",      "GEWICHT_LUXUS"};
constexpr const char *kGebSeiteNHK2010[] = {"NUTZUNGSGRUPPE", "GEBAEUDEART", "GEBAEUDETYP", "STANDARD_WERT",
                                            "STANDARD",       "GEWICHT_1",   "GEWICHT_2",   "GEWICHT_3",
                                            "GEWICHT_4",      "GEWICHT_5"};

// The array length is deduced, so columns added to a list are cleared without further change.
// Without a current row there is nothing to edit, hence the early return.
template <size_t N>
void GebSeite_Leeren(data::DataSet &ds, const char *const (&spalten)[N])
{
    if (!ds.isActive() || ds.isEmpty())
        return;
    Edit_DataSet(ds);
    for (const char *s : spalten)
        F(ds, s).clear();
}

// Two empty values are equal, but empty and 0 are not: an area of 0 that the clerk deletes counts
// as a change.
bool GebSeite_Gleich(std::optional<double> a, std::optional<double> b)
{
    if (!a || !b)
        return !a && !b;
    return Ist_Null(*a - *b);
}

} // namespace

NHK_Gueltigkeit NHK_Gueltig(const QVariant &Basistabelle, const QVariant &Basisjahr)
{
    NHK_Gueltigkeit g;
    // An empty QVariant would convert to 0, which is a valid model number, so emptiness has to be
    // tested before toInt.
    if (Basistabelle.isNull() || Basisjahr.isNull())
        return g;
    const int modell = Basistabelle.toInt();
    const int jahr = Basisjahr.toInt();
    g.NHK2000 = (modell == 0 || modell == 1) && jahr == 2000;
    g.NHK2010 = modell == 3 && jahr == 2010;
    return g;
}

// The position is the model number stored in NHK_BASISTABELLE; position 3 has to stay NHK 2010,
// since NHK_Gueltig and Setze_NHK_Modell_Daten compare with 3.
const QStringList &NHK_Modelle()
{
    static const QStringList m {QStringLiteral("Tarnholt"), QStringLiteral("WertR"), QStringLiteral("individuell"),
                                QStringLiteral("NHK 2010")};
    return m;
}

const QStringList &NHK_Basisjahre()
{
    static const QStringList j =
        QStringLiteral("1913 1914 1938 1950 1958 1962 1970 1976 1980 1985 1991 1995 2000 2010").split(QLatin1Char(' '));
    return j;
}

void Leere_NHK2000(data::DataSet &NHK2000)
{
    GebSeite_Leeren(NHK2000, kGebSeiteNHK2000);
}

void Leere_NHK2010(data::DataSet &NHK2010)
{
    GebSeite_Leeren(NHK2010, kGebSeiteNHK2010);
}

// Clears the record that does not fit the building's table and year; either pointer may be null.
// Table 1 with year 2000 keeps NHK2000 and clears NHK2010. Table 3 with year 2000 fits neither, so
// both are cleared and the year is set to 2010, after which a further call finds NHK2010 valid.
void Setze_NHK_Modell_Daten(data::DataSet &Gebaeude, data::DataSet *NHK2000, data::DataSet *NHK2010)
{
    if (!Gebaeude.isActive() || Gebaeude.isEmpty())
        return;
    const NHK_Gueltigkeit g =
        NHK_Gueltig(F(Gebaeude, "NHK_BASISTABELLE").value(), F(Gebaeude, "NHK_BASISJAHR").value());
    if (!g.NHK2000 && NHK2000)
        Leere_NHK2000(*NHK2000);
    if (!g.NHK2010) {
        if (NHK2010)
            Leere_NHK2010(*NHK2010);
        if (!F(Gebaeude, "NHK_BASISTABELLE").isNull() && F(Gebaeude, "NHK_BASISTABELLE").asInteger() == 3) {
            Edit_DataSet(Gebaeude);
            F(Gebaeude, "NHK_BASISJAHR").setAsInteger(2010);
        }
    }
}

// A previous model of -1 means that none was chosen yet, so the first choice brings no hint.
bool Modellwechsel_Hinweis(int Bisher, int Neu)
{
    return Bisher != -1 && Bisher != Neu;
}

// A column the dataset does not have is passed over, and a stored 0 counts as no value.
bool Modellabhaengige_Werte(const data::DataSet &Gebaeude)
{
    for (const char *spalte : kModellabhaengigeSpalten) {
        const data::Field *f = Gebaeude.findFieldLatin1(spalte);
        if (f && !f->isNull() && f->asFloat() != 0)
            return true;
    }
    return false;
}

bool Modellwechsel_Hinweis(int Bisher, int Neu, const data::DataSet &Gebaeude)
{
    return Modellwechsel_Hinweis(Bisher, Neu) && Modellabhaengige_Werte(Gebaeude);
}

// A negative Neu stands for a year not yet known and gives the general wording. The index is shown
// in German notation with one place, 112.34 as "112,3".
QString Basisjahrwechsel_Hinweis(double Index, int Bisher, int Neu)
{
    const QLocale de(QLocale::German, QLocale::Germany);
    const QString neu = Neu < 0 ? QStringLiteral("ein anderes Basisjahr") : QStringLiteral("das Basisjahr %1").arg(Neu);
    return QStringLiteral("Der Baupreisindex Stichtag %1 ist zum Basisjahr %2 ermittelt. Er bleibt stehen, bis Sie die "
                          "Herstellungskosten für %3 neu ermitteln; bis dahin passen Index und Basisjahr nicht "
                          "zueinander.")
        .arg(de.toString(Index, 'f', 1), QString::number(Bisher), neu);
}

// Positions 0 and 3 are volumes, 1 and 2 are areas. The functions below that take an Index rely on
// this order.
QStringList Bezugseinheiten(bool Modell_NHK2010)
{
    return {QStringLiteral("Brutto- Rauminhalt (BRI)"), QStringLiteral("Brutto- Grundfläche (BGF)"),
            Modell_NHK2010 ? QStringLiteral("Wohnfläche (WF)") : QStringLiteral("Wohn-/Nutzfläche (WF/NF)"),
            QStringLiteral("umbauter Raum (uR)")};
}

QString Einheit_aus_Index(int Index)
{
    return Index == 0 || Index == 3 ? QStringLiteral("m³") : QStringLiteral("m²");
}

// Uses the same split as Einheit_aus_Index; the two must agree, or a volume would be shown with
// the unit of an area.
QString Spalte_aus_Index(int Index)
{
    return Index == 0 || Index == 3 ? QStringLiteral("KUBUS") : QStringLiteral("FLAECHE");
}

// The area units have no base year of their own and return none.
std::optional<int> Basisjahr_aus_Index(int Index)
{
    if (Index == 0)
        return 2000;
    if (Index == 3)
        return 1913;
    return std::nullopt;
}

bool WF_Hinweis_Faellig(int Index, const QString &Nutzungsgruppe, int Nutzungsgruppe_ID)
{
    return Index == 2 && !Nutzungsgruppe.isEmpty() && Nutzungsgruppe_ID != 1 && Nutzungsgruppe_ID != 2;
}

// Gives empty tables their first row, posted at once, and returns true when at least one was
// added. The first building becomes the main building.
bool Zeilen_Anlegen(bool Nur_Lesen, data::DataSet &Sachwert, data::DataSet &Gebaeude)
{
    if (Nur_Lesen)
        return false;
    bool angelegt = false;
    if (Sachwert.isActive() && Sachwert.isEmpty()) {
        Sachwert.append();
        Sachwert.post();
        angelegt = true;
    }
    if (Gebaeude.isActive() && Gebaeude.isEmpty()) {
        Gebaeude.append();
        F(Gebaeude, "BEZEICHNUNG").clear();
        F(Gebaeude, "HAUPTGEBAEUDE").setAsInteger(1);
        Gebaeude.post();
        angelegt = true;
    }
    return angelegt;
}

// Decides by the number of units of the given use. None: a new unit is proposed if the entry is
// not empty or 0. One: its area follows the entry, even to empty. Several: it is not clear which
// one to change, so a difference is only reported; units of 50 and 30 m² against an entry of 85
// give the message.
Flaechenabgleich Flaeche_Abgleichen(const std::vector<Einheit> &Einheiten, int Art, std::optional<double> Eingabe)
{
    Flaechenabgleich a;
    const bool anlegen = Eingabe && !Ist_Null(*Eingabe);
    if (Einheiten.empty()) {
        if (anlegen) {
            a.Was = Flaechenabgleich::Schritt::Anlegen;
            a.Flaeche = Eingabe;
        }
        return a;
    }
    int n = 0, letzte = -1;
    double s = 0;
    for (int i = 0; i < static_cast<int>(Einheiten.size()); ++i)
        if (Einheiten[i].Nutzung_Privat == Art) {
            ++n;
            // The index counts through the whole list, including units of the other use, because
            // the dataset is later walked by the same count.
            letzte = i;
            s += Einheiten[i].Flaeche.value_or(0);
        }
    if (n == 0) {
        if (anlegen) {
            a.Was = Flaechenabgleich::Schritt::Anlegen;
            a.Flaeche = Eingabe;
        }
    } else if (n == 1) {
        if (!GebSeite_Gleich(Einheiten[letzte].Flaeche, Eingabe)) {
            a.Was = Flaechenabgleich::Schritt::Aendern;
            a.Einheit = letzte;
            a.Flaeche = Eingabe;
        }
    } else if (!Ist_Null(s - Eingabe.value_or(0))) {
        a.Was = Flaechenabgleich::Schritt::Meldung;
        a.Meldung = Art == 1 ? QStringLiteral("Die Summe der Wohnflächen der Mieteinheiten ist nicht identisch mit der "
                                              "angegebenen Wohnfläche.")
                             : QStringLiteral("Die Summe der Nutzflächen der Mieteinheiten ist nicht identisch mit der "
                                              "angegebenen Nutzfläche.");
    }
    return a;
}

// A step of Meldung or no step at all writes nothing; showing the message is left to the caller.
void Flaechenabgleich_Ausfuehren(data::DataSet &m, const Flaechenabgleich &a, int Art)
{
    auto schreiben = [&] {
        if (a.Flaeche)
            F(m, "FLAECHE").setAsFloat(*a.Flaeche);
        else
            F(m, "FLAECHE").clear();
    };
    switch (a.Was) {
    case Flaechenabgleich::Schritt::Anlegen:
        Post_DataSet(m);
        m.append();
        schreiben();
        F(m, "NUTZUNG_PRIVAT").setAsInteger(Art);
        m.post();
        break;
    case Flaechenabgleich::Schritt::Aendern: {
        // the rows in the order they were handed over
        m.first();
        // Einheit 2 is reached by two moves from the first row, so the dataset must not be
        // re-sorted or filtered between deciding and writing.
        for (int i = 0; i < a.Einheit && !m.eof(); ++i)
            m.next();
        Edit_DataSet(m);
        schreiben();
        m.post();
        break;
    }
    default: break;
    }
}

} // namespace qz::buildings
