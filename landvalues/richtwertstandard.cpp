/*
 * Builds the empty standard records and their column mappings, and fills a land value record from
 * the database. One constant table drives both the land value record and its mapping, so a kind
 * entered there gets its field and its column together. The reference value pair has no such
 * table: record and mapping are spelled out separately and must be kept in step by hand. The
 * reader binds a fresh mapping to its query, opens it, checks the row it got and only then lets
 * the mapping copy that row into the caller's record.
 */
#include "landvalues/richtwertstandard.h"

#include "core/dienste.h"
#include "core/tdm_datenbanken.h"
#include "platform/data/query.h"

namespace {

// Chooses the field class that neuesFeld creates for a kind; the database column type is not
// consulted.
enum class Klasse { Text, Ganzzahl, Zahl, Datum };

struct BrwSpalte {
    TArtBrwFeld art;
    Klasse klasse;
    // Plain ASCII column name, turned into a QString when the mapping is built.
    const char *spalte;
};

// The standard record and its mapping onto N_BODENRICHTWERTE, in the order
// in which the mapping reads and writes.
const BrwSpalte kBrwStandard[] = {
    {brwZone, Klasse::Text, "ZONE"},
    {brwGemarkungsSchluessel, Klasse::Text, "GEMARKUNGSSCHLUESSEL"},
    {brwWert, Klasse::Zahl, "WERT"},
    {brwStichtag, Klasse::Datum, "STICHTAG"},
    {brwEntwicklungsStufe, Klasse::Ganzzahl, "ENTWICKLUNGSSTUFE"},
    {brwBaZustand, Klasse::Ganzzahl, "BASITUATION"},
    {brwArtDerNutzung, Klasse::Ganzzahl, "ART"},
    {brwBauweise, Klasse::Ganzzahl, "BAUWEISE"},
    {brwVollgeschosse, Klasse::Zahl, "BAUW_VOLLGESCHOSSE"},
    {brwMass1Text, Klasse::Text, "MASS_TEXT"},
    {brwMass1Fakt, Klasse::Zahl, "MASS_FAKT"},
    {brwMass2Text, Klasse::Text, "MASS_TEXT_2"},
    {brwMass2Fakt, Klasse::Zahl, "MASS_FAKT_2"},
    {brwWertzahl, Klasse::Ganzzahl, "WERTZAHL"},
    {brwFlaeche, Klasse::Zahl, "FLAECHE"},
    {brwTiefe, Klasse::Zahl, "TIEFE"},
    {brwBreite, Klasse::Zahl, "BREITE"},
    {brwHAENGIGKEIT, Klasse::Text, "HAENGIGKEIT"},
    {brwGUETEKLASSE, Klasse::Text, "GUETEKLASSE"},
    {brwAufwuchs, Klasse::Text, "Aufwuchs"},
    {brwErschliessungsverhaeltnisse, Klasse::Text, "ERSCHLVERHAELTNISSE"},
    {brwVERFAHRENSGRUND, Klasse::Text, "VERFAHRENSGRUND"},
    {brwSONSTIGE, Klasse::Text, "SONSTIGE"},
    {brwBEITRAEGE, Klasse::Zahl, "BEITRAEGE"},
    {brwDamitIstBaZustand, Klasse::Ganzzahl, "BA_ZUSTAND_BEITRAEGE"},
    {brwGK_H, Klasse::Zahl, "GK_H"},
    {brwGK_R, Klasse::Zahl, "GK_R"},
    {brwLAGEQUALITAET, Klasse::Text, "LAGEQUALITAET"},
    {brwBODENPREISINDEX_GEBIET, Klasse::Text, "BODENPREISINDEX_GEBIET"},
    {brwGEBIETSGLIEDERUNG, Klasse::Text, "GEBIETSGLIEDERUNG"},
    {brwBW_GS, Klasse::Ganzzahl, "BW_GS_NACHBAR"},
    {brwArtDerNutzungErg, Klasse::Ganzzahl, "ART_ERG"},
};

// Basis is deduced from what nachArt returns, so one template serves both record types. The call
// stands inside decltype and is never executed; run for real it would raise, because the kind has
// no field yet. A new Klasse value needs its own case here, otherwise no field is added.
template <typename Felder, typename Art>
void neuesFeld(Felder &felder, Art art, Klasse klasse)
{
    using Basis = std::remove_reference_t<decltype(felder.nachArt(art))>;
    switch (klasse) {
    case Klasse::Text: felder.template Neues_Feld<qz::richtwert::StringFeld<Basis>>(art); break;
    case Klasse::Ganzzahl: felder.template Neues_Feld<qz::richtwert::IntegerFeld<Basis>>(art); break;
    case Klasse::Zahl: felder.template Neues_Feld<qz::richtwert::FloatFeld<Basis>>(art); break;
    case Klasse::Datum: felder.template Neues_Feld<qz::richtwert::DateFeld<Basis>>(art); break;
    }
}

} // namespace

std::unique_ptr<TBrwFelder> Erzeuge_BRW_Felder()
{
    // A kind listed twice in the table would make Neues_Feld raise, since a record refuses a
    // second field of the same kind.
    auto felder = std::make_unique<TBrwFelder>();
    for (const BrwSpalte &s : kBrwStandard)
        neuesFeld(*felder, s.art, s.klasse);
    return felder;
}

std::unique_ptr<TBrwDbZuordnungsliste> Erzeuge_BRW_DB_Zuordnung()
{
    auto liste = std::make_unique<TBrwDbZuordnungsliste>();
    for (const BrwSpalte &s : kBrwStandard)
        liste->Add(s.art, QString::fromLatin1(s.spalte));
    return liste;
}

std::unique_ptr<TIrwFelder> Erzeuge_IRW_Felder()
{
    auto felder = std::make_unique<TIrwFelder>();
    // Adds twelve numbered kinds of one group. Ten groups of 12 and six single kinds make up the
    // 126 fields.
    auto gruppe = [&](TArtIrwFeld erste, Klasse klasse) {
        for (int n = 1; n <= 12; ++n)
            neuesFeld(*felder, IrwGruppe(erste, n), klasse);
    };
    neuesFeld(*felder, IrwZone, Klasse::Text);
    neuesFeld(*felder, IrwWert, Klasse::Zahl);
    neuesFeld(*felder, IrwStichtag, Klasse::Datum);
    neuesFeld(*felder, IrwArt, Klasse::Ganzzahl);
    neuesFeld(*felder, IRWVergleichsgroesse, Klasse::Ganzzahl);
    gruppe(IrwW1, Klasse::Text);
    gruppe(IrwM1, Klasse::Ganzzahl);
    gruppe(IrwM1_Art, Klasse::Ganzzahl);
    for (TArtIrwFeld erste : {IrwM1_Formel, IrwM1_Gruppe, IrwM1_Quelle, IrwM1_NSL, IrwM1_CBRunden, IrwM1_StellenRunden})
        gruppe(erste, Klasse::Text);
    neuesFeld(*felder, IrwBez, Klasse::Text);
    gruppe(IrwM1_Datumswert, Klasse::Text);
    return felder;
}

std::unique_ptr<TIrwDbZuordnungsliste> Erzeuge_IRW_DB_Zuordnung(IRW_Vergleichsgroesse stelle)
{
    auto liste = std::make_unique<TIrwDbZuordnungsliste>();
    // The pattern's %1 takes the number: "M%1_ART" with n = 3 gives the column M3_ART.
    auto gruppe = [&](TArtIrwFeld erste, const char *muster) {
        for (int n = 1; n <= 12; ++n)
            liste->Add(IrwGruppe(erste, n), QString::fromLatin1(muster).arg(n));
    };
    auto vergleichsgroesse = [&] { liste->Add(IRWVergleichsgroesse, QStringLiteral("VERGLEICHSGROESSE")); };
    liste->Add(IrwZone, QStringLiteral("ZONE"));
    liste->Add(IrwBez, QStringLiteral("BEZ"));
    liste->Add(IrwWert, QStringLiteral("WERT"));
    liste->Add(IrwStichtag, QStringLiteral("STICHTAG"));
    liste->Add(IrwArt, QStringLiteral("IRW_ART"));
    gruppe(IrwM1, "M%1");
    gruppe(IrwW1, "W%1");
    gruppe(IrwM1_Art, "M%1_ART");
    gruppe(IrwM1_Formel, "M%1_FORMEL");
    gruppe(IrwM1_Gruppe, "M%1_GRUPPE");
    gruppe(IrwM1_Quelle, "M%1_QUELLE");
    // Exactly one of the two checks on stelle applies, so the comparison quantity enters the list
    // once, either before the _NSL group or, three groups later, before _DATUMSWERT.
    if (stelle == IRW_Vergleichsgroesse::Vor_NSL)
        vergleichsgroesse();
    gruppe(IrwM1_NSL, "M%1_NSL");
    gruppe(IrwM1_CBRunden, "M%1_CBRUNDEN");
    gruppe(IrwM1_StellenRunden, "M%1_STELLENRUNDEN");
    if (stelle == IRW_Vergleichsgroesse::Vor_Datumswert)
        vergleichsgroesse();
    gruppe(IrwM1_Datumswert, "M%1_DATUMSWERT");
    return liste;
}

bool Lese_BRW_Zone_Stichtag(TDM_Datenbanken &datenbanken, const QString &zone, int stichtag, TBrwFelder *felder)
{
    // Takes the database service out of the data module and leaves the work to the other overload.
    return Lese_BRW_Zone_Stichtag(datenbanken.Dienste().Datenbank, zone, stichtag, felder);
}

bool Lese_BRW_Zone_Stichtag(qz::Datenbankdienst &datenbank, const QString &zone, int stichtag, TBrwFelder *felder)
{
    // Checked before a query is created, so a missing record costs no database access.
    if (!felder)
        throw qz::Exception(QStringLiteral("Es wurde keine gültige BRW-Datenstruktur übergeben"));
    std::unique_ptr<qz::data::Query> q = datenbank.Create_SQLQuery();
    std::unique_ptr<TBrwDbZuordnungsliste> zuordnung = Erzeuge_BRW_DB_Zuordnung();
    q->sql().setText(QStringLiteral("select * from N_BODENRICHTWERTE WHERE ZONE=:Zone AND STICHTAG=:Stichtag"));
    q->paramByName(QStringLiteral("Zone")).setValue(zone);
    q->paramByName(QStringLiteral("Stichtag")).setValue(stichtag);
    // The mapping only borrows the query. The query is declared first and therefore destroyed
    // last, so the mapping never outlives its dataset.
    zuordnung->SetDataSet(q.get());
    q->open();
    bool gefunden = false;
    // the database ignores trailing blanks; the zone must match exactly
    if (!q->isEmpty() && q->fieldByName(QStringLiteral("ZONE")).asString() == zone
        && q->fieldByName(QStringLiteral("STICHTAG")).asInteger() == stichtag) {
        // Must run before the close, as the mapping reads the query's current row. Only the first
        // row is looked at.
        zuordnung->Lese_Datensatz(*felder);
        gefunden = true;
    }
    q->close();
    return gefunden;
}
