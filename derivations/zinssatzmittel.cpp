/*
 * Computes the mean capitalisation rate of a group with its standard deviation and prepares the
 * same contracts as chart points. For the mean, Speichern collects the shown contracts through
 * Vertraege, hands them to Berechnen and posts the outcome into the group row. For the chart,
 * Gruppe_Zeichnen walks the contract list and asks Merkmalswert for the x value belonging to the
 * chosen code. The class holds no state of its own: the current group row and the current list row
 * decide what is read and written, so the grouping must stand on the wanted group before a call.
 */
#include "derivations/zinssatzmittel.h"

#include "core/dialogs.h"
#include "core/etabellegeschlossen.h"
#include "derivations/funktionsableitung.h"
#include "derivations/indexschaetzung.h"
#include "platform/data/dataset.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"
#include "search/profiles/suchprofilgruppierung.h"

#include <cmath>

namespace qz::derivations {

namespace {

// The column each characteristic plots; "Baujahr" falls back to the
// building's own year when there is no NHK 2000 year.
struct zmSpalte {
    int Code;
    const char *Spalte;
    // Tried when the main column is missing or null; nullptr means there is no second column.
    const char *Ersatz;
    // True for a date column, whose value is converted to a day number before plotting.
    bool Datum;
};

// Looked up by code, so the order here is free, but each code offered by Merkmale needs an entry
// or its contracts get no x value.
const zmSpalte kZmSpalten[] = {
    {1, "VERTRAGSDATUM", nullptr, true},
    {4, "KAUFPREIS", nullptr, false},
    {13, "GR_GESAMTFLAECHE", nullptr, false},
    {20, "BRW_WERT", nullptr, false},
    {15, "FLAECHE_MEH_P", nullptr, false},
    {25, "FIKT_BAUJAHR", "BAUJAHR", false},
    {27, "RND", nullptr, false},
    {29, "MIETE_ORT_JAHR", nullptr, false},
};

const data::Field *zmFeld(const data::DataSet &z, const char *name)
{
    return z.findField(QString::fromLatin1(name));
}

} // namespace

// Runs twice over the list, first for the mean and then for the squared deviations from it. Rates
// 2, 4 and 6 give mean 4, square sum 8, standard deviation sqrt(8 / 2) = 2 and Sigma 2 / sqrt(3) =
// 1.155.
Zinssatzmittel Zinssatzmittelwert::Berechnen(const QList<Zinssatzvertrag> &Vertraege)
{
    Zinssatzmittel r;
    long double s = 0;
    for (const Zinssatzvertrag &v : Vertraege)
        if (v.Aktiv && v.Zinssatz) {
            ++r.Anzahl;
            s += *v.Zinssatz;
        }
    // A single rate would make the divisor n - 1 zero. The count goes back to 0 as well, so one
    // usable rate is reported like none.
    if (r.Anzahl < 2) {
        r.Anzahl = 0;
        return r;
    }
    const long double m = s / r.Anzahl;
    long double q = 0;
    for (const Zinssatzvertrag &v : Vertraege)
        if (v.Aktiv && v.Zinssatz)
            q += (m - *v.Zinssatz) * (m - *v.Zinssatz);
    const long double sd = std::sqrt(q / (r.Anzahl - 1));
    r.Mittelwert = double(m);
    r.Sigma = double(sd / std::sqrt(static_cast<long double>(r.Anzahl)));
    return r;
}

QList<Zinssatzvertrag> Zinssatzmittelwert::Vertraege(data::DataSet &Liste)
{
    QList<Zinssatzvertrag> v;
    if (!Liste.isActive())
        return v;
    for (data::Walk walk(Liste); !Liste.eof(); Liste.next()) {
        // A null rate must stay empty: read as 0 it would enter the mean, turning a lone pair of 4
        // and null into 2.
        const data::Field &z = Liste.fieldByName(QStringLiteral("LIEGENSCHAFTSZINS"));
        v.append({Liste.fieldByName(QStringLiteral("AUSWAHL")).asInteger() == 1,
                  z.isNull() ? std::nullopt : std::optional<double>(z.asFloat())});
    }
    return v;
}

Zinssatzmittel Zinssatzmittelwert::Speichern(search::Suchprofilgruppierung &Gruppierung)
{
    if (!Gruppierung.Offen())
        throw ETabelleGeschlossen(QStringLiteral("Tabelle LiegenschaftsZinssatz Gruppierung muss geöffnet sein."));
    // Held until the function is left, also by an exception.
    const std::unique_ptr<WaitWindow> warten =
        Dialogs::current().showWait(QStringLiteral("Mittelwert wird berechnet."));
    data::Query &g = Gruppierung.Gruppen();
    data::Query *liste = Gruppierung.Ergebnisliste();
    // Computed before the row is edited, so an error while reading the contracts leaves the group
    // row untouched. A missing list counts as empty and clears the results.
    const Zinssatzmittel m = Berechnen(liste ? Vertraege(*liste) : QList<Zinssatzvertrag>());
    try {
        // An edit already under way is continued, and its pending changes are posted together with
        // the results.
        if (!g.isEditing())
            g.edit();
        data::Field &anzahl = g.fieldByName(QStringLiteral("ANZAHL_DATENSAETZE"));
        data::Field &sigma = g.fieldByName(QStringLiteral("MARKTANPASSUNG_SIGMA_A"));
        data::Field &mittel = g.fieldByName(QStringLiteral("MARKTANPASSUNG_A"));
        if (m.Mittelwert) {
            anzahl.setAsInteger(m.Anzahl);
            sigma.setAsFloat(*m.Sigma);
            mittel.setAsFloat(*m.Mittelwert);
        } else {
            // Null rather than 0, so that a group without a mean cannot be taken for one whose
            // mean is zero.
            anzahl.clear();
            sigma.clear();
            mittel.clear();
        }
        g.post();
    } catch (...) {
        // The error may come from edit() itself, when there is nothing to cancel.
        if (g.isEditing())
            g.cancel();
        throw;
    }
    return m;
}

bool Zinssatzmittelwert::Suchergebnis_Kopieren(fb::Database *Datenbank, search::Suchprofilgruppierung &Gruppierung,
                                               bool Nachfragen, const std::function<QString()> &Suche,
                                               QStringList *Details)
{
    return Funktionsableitung::Treffer_Kopieren(
        Datenbank, Gruppierung, QStringLiteral("LiegenschaftsZinssatz"),
        Nachfragen ? QStringLiteral("Suchergebnis aktualisieren? Alle Änderungen im Feld Darstellung gehen dabei "
                                    "verloren.")
                   : QString(),
        true, Suche, Details);
}

// Built once and kept, so the returned reference stays valid. The position is the combo box index
// that Merkmalscode resolves, so a new item in the middle shifts the ones after it.
const QList<Zinssatzmerkmal> &Zinssatzmittelwert::Merkmale()
{
    static const QList<Zinssatzmerkmal> m = {
        {"Vertragsdatum", 1},
        {"Kaufpreis [€]", 4},
        {"Gesamt(teil)fläche [m²]", 13},
        {"Bodenrichtwert [€]", 20},
        {"Wohnfläche [m²]", 15},
        {"Baujahr", 25},
        {"RND", 27},
        {"Rohertrag [€]", 29},
    };
    return m;
}

int Zinssatzmittelwert::Merkmalscode(int Index)
{
    const QList<Zinssatzmerkmal> &m = Merkmale();
    // An index of -1, as a combo box without a selection reports, gives the contract date.
    return Index >= 0 && Index < m.size() ? m[Index].Code : 1;
}

// Finds the table entry for the code and reads its column from the current row. For code 25 with
// FIKT_BAUJAHR null and BAUJAHR 1965 the result is 1965.
std::optional<double> Zinssatzmittelwert::Merkmalswert(int Code, const data::DataSet &Zeile)
{
    for (const zmSpalte &s : kZmSpalten) {
        if (s.Code != Code)
            continue;
        const data::Field *f = zmFeld(Zeile, s.Spalte);
        if ((!f || f->isNull()) && s.Ersatz)
            f = zmFeld(Zeile, s.Ersatz);
        if (!f || f->isNull())
            return std::nullopt;
        return s.Datum ? Indexschaetzung::Tageszahl(f->asDate()) : f->asFloat();
    }
    return std::nullopt;
}

QList<Diagrammreihe> Zinssatzmittelwert::Gruppe_Zeichnen(const data::DataSet &Gruppe, data::DataSet &Liste, int Code,
                                                         const std::function<void()> &Schritt)
{
    // Read as a large integer because an unsigned 32-bit colour can exceed the range of int.
    auto feld = [&Gruppe](const char *name) { return Gruppe.fieldByName(QString::fromLatin1(name)).asLargeInt(); };
    const QString name = Gruppe.fieldByName(QStringLiteral("BEZEICHNUNG")).asString();
    Diagrammreihe passiv;
    passiv.Titel = name + QStringLiteral(" (inaktiv)");
    passiv.Farbe = quint32(feld("DIAGRAMM_FARBE_PASSIV"));
    passiv.Symbol = int(feld("DIAGRAMM_SYMBOL_PASSIV"));
    Diagrammreihe aktiv;
    aktiv.Titel = name + QStringLiteral(" (aktiv)");
    aktiv.Farbe = quint32(feld("DIAGRAMM_FARBE_AKTIV"));
    aktiv.Symbol = int(feld("DIAGRAMM_SYMBOL_AKTIV"));
    bool mitAktiv = false, mitPassiv = false;
    if (Liste.isActive()) {
        for (data::Walk walk(Liste); !Liste.eof(); Liste.next()) {
            // Calling an empty std::function would throw, hence the test.
            if (Schritt)
                Schritt();
            // The flags are set before the values are checked, so a series whose contracts all
            // lack x or y is still returned, without points.
            const bool an = Liste.fieldByName(QStringLiteral("AUSWAHL")).asInteger() == 1;
            (an ? mitAktiv : mitPassiv) = true;
            const std::optional<double> x = Merkmalswert(Code, Liste);
            const data::Field &y = Liste.fieldByName(QStringLiteral("LIEGENSCHAFTSZINS"));
            if (x && !y.isNull())
                (an ? aktiv : passiv)
                    .Punkte.append(
                        {*x, y.asFloat(),
                         QStringLiteral("%1/%2").arg(Liste.fieldByName(QStringLiteral("REG_NR_STR")).asString(),
                                                     Liste.fieldByName(QStringLiteral("REG_JAHR")).asString())});
        }
    }
    QList<Diagrammreihe> r;
    if (mitPassiv)
        r.append(passiv);
    if (mitAktiv)
        r.append(aktiv);
    return r;
}

} // namespace qz::derivations
