/*
 * Collects the tables, join conditions and criteria of the free selection in a TSucheHilfslisten.
 * Tables come first: VERTRAGSDATEN is entered, then fslTabellenwahl walks the rules in kFslRegeln,
 * asks the pages behind Quelle whether each one applies and takes the joins from kFslTabellen.
 * After that a fixed chain of readers is run for the criteria themselves. The two Erfasse routines
 * empty the lists and run both steps in this order; the table step itself only appends, so it
 * builds on whatever the lists already hold.
 */
#include "search/engine/freieselektion.h"

#include "core/qzexception.h"
#include "search/engine/freieselektion_zeilen.h"
#include "search/engine/tsuchehilfslisten.h"

#include <QSet>

namespace qz::search {

namespace {

// A table the free selection can join: its FROM entry and the predicates
// it is joined with (the aliased fittings also with their kind).
struct fslTabelle {
    // Rules name a table by this text, compared exactly; for the five entries on
    // BAUTEILEINRICHTUNG it is the alias, which lets one statement join that table several times.
    const char *name; // the table or alias
    const char *eintrag;
    // The join predicate; the table on its right side has to be in the FROM list as well.
    const char *verknuepfung;
    // A second condition, used by the aliased entries to pick their own rows by ART; nullptr when
    // there is none.
    const char *einschraenkung = nullptr;
    bool ueber_gebaeude = false; // joined through GEBAEUDE, which comes first
};

// FLURSTUECKE joins GRUNDBUCH and NUTZUNGEN joins FLURSTUECKE, but neither entry carries a mark
// for that. The rules see to it: the GRUNDBUCH rule also fires for criteria on FLURSTUECKE and
// NUTZUNGEN, and the FLURSTUECKE rule for those on NUTZUNGEN. A new entry that depends on another
// table needs the like.
const fslTabelle kFslTabellen[] = {
    {"VERGLEICHSWERT", "VERGLEICHSWERT", "VERGLEICHSWERT.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID"},
    {"UNBEBAURLAND", "UNBEBAURLAND", "UNBEBAURLAND.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID"},
    {"LAGE_FL_SONSTIGE", "LAGE_FL_SONSTIGE", "LAGE_FL_SONSTIGE.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID"},
    {"ERBBAU", "ERBBAU", "ERBBAU.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID"},
    {"HEIMFALL", "HEIMFALL", "HEIMFALL.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID"},
    {"SACHWERT", "SACHWERT", "SACHWERT.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID"},
    {"GEBAEUDE", "GEBAEUDE", "GEBAEUDE.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID"},
    {"MIETEINHEITEN", "MIETEINHEITEN", "MIETEINHEITEN.ID_GEBAEUDE = GEBAEUDE.ID", nullptr, true},
    {"RND_BESTIMMUNG", "RND_BESTIMMUNG", "RND_BESTIMMUNG.ID_GEBAEUDE = GEBAEUDE.ID", nullptr, true},
    {"NHK_2000", "NHK_2000", "NHK_2000.ID_GEBAEUDE = GEBAEUDE.ID", nullptr, true},
    {"NHK_2010", "NHK_2010", "NHK_2010.ID_GEBAEUDE = GEBAEUDE.ID", nullptr, true},
    // special facilities of a building
    {"BAUEIN1", "BAUTEILEINRICHTUNG BAUEIN1", "BAUEIN1.ID_GEBAEUDE=GEBAEUDE.ID", "BAUEIN1.ART IN (3,4)", true},
    // special building parts
    {"BAUEIN2", "BAUTEILEINRICHTUNG BAUEIN2", "BAUEIN2.ID_GEBAEUDE=GEBAEUDE.ID", "BAUEIN2.ART IN (1,2)", true},
    {"TEILEIGENTUM", "TEILEIGENTUM", "TEILEIGENTUM.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID"},
    {"STELLPLAETZE", "STELLPLAETZE", "STELLPLAETZE.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID"},
    {"SONDERNUTZUNG", "SONDERNUTZUNG", "SONDERNUTZUNG.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID"},
    // special parts, inventory and special facilities of a condominium
    {"BBWWTE", "BAUTEILEINRICHTUNG BBWWTE", "BBWWTE.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID", "BBWWTE.ART =1"},
    {"InventarWTE", "BAUTEILEINRICHTUNG InventarWTE", "InventarWTE.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID",
     "InventarWTE.ART =5"},
    {"BEWWTE", "BAUTEILEINRICHTUNG BEWWTE", "BEWWTE.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID", "BEWWTE.ART =3"},
    {"GRUNDBUCH", "GRUNDBUCH", "GRUNDBUCH.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID"},
    {"FLURSTUECKE", "FLURSTUECKE", "FLURSTUECKE.ID_GRUNDBUCH = GRUNDBUCH.ID"},
    {"NUTZUNGEN", "NUTZUNGEN", "NUTZUNGEN.ID_FLURSTUECKE = FLURSTUECKE.ID"},
    {"BESONDERHEITEN", "BESONDERHEITEN", "BESONDERHEITEN.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID"},
    {"BESONDERHEITEN_WERT", "BESONDERHEITEN_WERT", "BESONDERHEITEN_WERT.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID"},
    {"FREIE_DEFINITION", "FREIE_DEFINITION", "FREIE_DEFINITION.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID"},
    {"ABW_TEILBEREICHE", "ABW_TEILBEREICHE", "ABW_TEILBEREICHE.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID"},
    {"VERHAELTNISSE", "VERHAELTNISSE", "VERHAELTNISSE.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID"},
    {"KAEUFER_VERKAUEFER", "KAEUFER_VERKAUEFER", "KAEUFER_VERKAUEFER.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID"},
    {"MEMOFELDER", "MEMOFELDER", "MEMOFELDER.ID = VERTRAGSDATEN.ID_MEMO"},
};

// A rule of the table determination: on its page and for its object types
// it adds its tables when the page states a criterion on one of the
// tables named in "auf" or any of the controls named in "namen" states
// one. Names are separated by blanks; a name marked "#" is a check box
// (not grayed), "@" a radio button (selected), "~" a party value
// (non-empty after trimming), any other an edit or hidden value
// (non-empty).
struct fslRegel {
    FS_Seite seite;
    // Object types the rule holds for; not looked at when gemeinbedarf is set.
    fsArten arten;
    // This list and the next may be nullptr, which counts as no names.
    const char *auf;
    const char *namen;
    // Each name has to match a name in kFslTabellen; one that does not is passed over without an
    // error.
    const char *tabellen;
    // the page of permanent public-use areas: by the window's test of the
    // sub-market instead of the object type
    bool gemeinbedarf = false;
};

// These sets are shared by the rules and tested in regel against the object type in U.ART. All
// rules of the Gebaeude page use kFslGebaeude, for instance, so a type is added for that page in
// one place.
const fsArten kFslVergleich = fsNur({2, 5, 6});
const fsArten kFslGebaeude = fsNur({2, 5, 6, 8, 10, 13, 14});
const fsArten kFslObjekt = fsNur({5, 6}) | fsVon_Bis(11, 14);
const fsArten kFslLandForst = fsNur({4, 19});
const fsArten kFslErgBebaut = fsNur({2, 8, 10});
const fsArten kFslErgWTE = fsNur({5, 6});

// Adjacent literals are joined without a separator, so the blank before a closing quote keeps two
// control names apart.
const char *const kFslErgBoden = "SE_Erg_Kaufpreis_Bereinigt SE_Erg_GesamtflaecheBereinigt SE_Erg_EW_Bodenwert "
                                 "SE_Erg_SW_Bodenwert";
const char *const kFslErgIRW = "SE_Erg_IRW_angKP SE_Erg_IRW_angKPIRW";

// Rules are tried from top to bottom, which fixes the order of the FROM list. Several may name the
// same table, as with UNBEBAURLAND; the first that fires enters it and the rest change nothing. A
// criterion on NUTZUNGEN on the Fenster page enters GRUNDBUCH, FLURSTUECKE and, for the types in
// kFslLandForst, NUTZUNGEN.
const fslRegel kFslRegeln[] = {
    {FS_Seite::Vergleichswert, kFslVergleich, "VERGLEICHSWERT", nullptr, "VERGLEICHSWERT"},
    {FS_Seite::UBBL, fsNur({1, 2}) | fsVon_Bis(5, 14), "UNBEBAURLAND N_TYP_BAUL_NUTZ", nullptr, "UNBEBAURLAND"},
    // land classification, location quality, index area, procedure area and
    // the two-level lists the page reads for the object type
    {FS_Seite::BodenII, fsVon_Bis(1, 14) | fsNur({19}), "UNBEBAURLAND", nullptr, "UNBEBAURLAND"},
    {FS_Seite::FlLandForst, kFslLandForst, "UNBEBAURLAND LAGE_FL_SONSTIGE", nullptr, "UNBEBAURLAND"},
    {FS_Seite::FlLandForst, kFslLandForst, "LAGE_FL_SONSTIGE", nullptr, "LAGE_FL_SONSTIGE"},
    {FS_Seite::WerdendesBauland, fsNur({3}), "UNBEBAURLAND", nullptr, "UNBEBAURLAND"},
    {FS_Seite::Erbbaurecht, fsVon_Bis(7, 14), "ERBBAU", nullptr, "ERBBAU"},
    {FS_Seite::Erbbaurecht, fsVon_Bis(7, 14), nullptr, "SE_HeimfallEinzel", "HEIMFALL"},
    {FS_Seite::Gebaeude, kFslGebaeude, nullptr,
     "Ed_VorlSW SE_Geb_Zeitwert SE_Marktanpassung SE_Liegenschaftszins SE_Rohertrag ed_pauschWert", "SACHWERT"},
    {FS_Seite::Gebaeude, kFslGebaeude, nullptr, "SE_Bodenwert_qm SE_Bodenwert", "UNBEBAURLAND"},
    {FS_Seite::Gebaeude, kFslGebaeude, "GEBAEUDE",
     "#CB_Nebengebaeude ed_einheitenanzahl_wohnen_anlage ed_einheitenanzahl_gewerbe_anlage", "GEBAEUDE"},
    {FS_Seite::Gebaeude, kFslGebaeude, "MIETEINHEITEN", "QZ_SearchEdit9 QZ_SearchEdit10", "MIETEINHEITEN"},
    {FS_Seite::Gebaeude, kFslGebaeude, nullptr, "QZ_SearchEdit_D_MOD QZ_SearchEdit_U_MOD QZ_SearchEdit_G_MOD",
     "RND_BESTIMMUNG"},
    {FS_Seite::Gebaeude, kFslGebaeude, nullptr, "Ed_Nutzungsgruppe SE_Ausstattungsstandard Ed_FiktBj Ed_Gebaeudeart",
     "NHK_2000"},
    {FS_Seite::Gebaeude, kFslGebaeude, nullptr, "Ed_Nutzungsgruppe2010 SE_Ausstattungsstandard2010 Ed_Gebaeudeart2010",
     "NHK_2010"},
    {FS_Seite::Gebaeude, kFslGebaeude, nullptr, "Ed_BesEinr", "BAUEIN1"},
    {FS_Seite::Gebaeude, kFslGebaeude, nullptr, "Ed_BesBaut", "BAUEIN2"},
    {FS_Seite::Objekt, kFslObjekt, nullptr, "QZ_SE_BEZEICHNUNG QZ_SE_WOHNNUTZFLAECHE QZ_SE_Baujahr", "GEBAEUDE"},
    {FS_Seite::Objekt, kFslObjekt, nullptr,
     "QZ_SE_Sondereigentum_BEZ QZ_SE_Sondereigentum_GESCHOSS QZ_SE_Sondereigentum_ORIENTIERUNG "
     "QZ_SE_Sondereigentum_PLAN_NR SE_Energiebedarf_Nach Se_Energiebedarf_Kw #CB_Passivhaus #CB_Denkmalschutz",
     "GEBAEUDE MIETEINHEITEN"},
    {FS_Seite::Objekt, kFslObjekt, "TEILEIGENTUM", nullptr, "TEILEIGENTUM"},
    {FS_Seite::Objekt, kFslObjekt, "STELLPLAETZE", nullptr, "STELLPLAETZE"},
    {FS_Seite::Objekt, kFslObjekt, nullptr, "QZ_SE_SONDERNUTZUNGsrechte QZ_SE_SONDERNUTZUNGsrechte_Wert",
     "SONDERNUTZUNG"},
    {FS_Seite::Objekt, kFslObjekt, nullptr, "FSS_BBW_QZ_SE_Einzel_BEZ FSS_BBW_QZ_SE_Einzel_Wert", "BBWWTE"},
    {FS_Seite::Objekt, kFslObjekt, nullptr, "FSS_Inventar_QZ_SE_Einzel_BEZ FSS_Inventar_QZ_SE_Einzel_Wert",
     "InventarWTE"},
    {FS_Seite::Objekt, kFslObjekt, nullptr, "FSS_BEW_QZ_SE_Einzel_BEZ FSS_BEW_QZ_SE_Einzel_Wert", "BEWWTE"},
    // the land register with its parcels (and, for agricultural, forest and
    // other areas, the use rows of the parcels)
    {FS_Seite::Fenster, fsAlle, "GRUNDBUCH FLURSTUECKE NUTZUNGEN", nullptr, "GRUNDBUCH"},
    {FS_Seite::Fenster, fsAlle, "FLURSTUECKE NUTZUNGEN", nullptr, "FLURSTUECKE"},
    {FS_Seite::Fenster, kFslLandForst, "NUTZUNGEN", nullptr, "NUTZUNGEN"},
    {FS_Seite::Besonderheiten, fsAlle, "BESONDERHEITEN", nullptr, "BESONDERHEITEN"},
    {FS_Seite::Besonderheiten, fsAlle, "BESONDERHEITEN_WERT", nullptr, "BESONDERHEITEN_WERT"},
    {FS_Seite::Fenster, fsAlle, "FREIE_DEFINITION", nullptr, "FREIE_DEFINITION"},
    {FS_Seite::Besonderheiten, fsAlle, "ABW_TEILBEREICHE", nullptr, "ABW_TEILBEREICHE"},
    {FS_Seite::Besonderheiten, fsAlle, "VERHAELTNISSE", nullptr, "VERHAELTNISSE"},
    {FS_Seite::Erg_Bebaut, kFslErgBebaut, nullptr, kFslErgBoden, "UNBEBAURLAND"},
    {FS_Seite::Erg_Bebaut, kFslErgBebaut, nullptr, kFslErgIRW, "VERGLEICHSWERT"},
    {FS_Seite::Erg_Bebaut, kFslErgBebaut, "SACHWERT", nullptr, "SACHWERT"},
    {FS_Seite::Erg_WohnungsTeileigentum, kFslErgWTE, nullptr, kFslErgBoden, "UNBEBAURLAND"},
    {FS_Seite::Erg_WohnungsTeileigentum, kFslErgWTE, nullptr, kFslErgIRW, "VERGLEICHSWERT"},
    {FS_Seite::Erg_WohnungsTeileigentum, kFslErgWTE, nullptr,
     "SE_TEILMARKT QZ_SE_ME_ANTEIL QZ_SE_ME_VON SE_Erg_BerKP_WFNF", "TEILEIGENTUM"},
    {FS_Seite::Erg_WohnungsTeileigentum, kFslErgWTE, "SACHWERT", nullptr, "SACHWERT"},
    {FS_Seite::Erg_FlaechenLandForst, kFslLandForst, nullptr,
     "SE_Nutzungsart SE_Erg_Bodenrichtwert SE_Erg_GesamtflaecheBereinigt SE_Erg_Gesamtflaeche "
     "SE_Erg_KaufpreisBereinigtQM SE_Erg_KaufpreisBereinigt",
     "UNBEBAURLAND"},
    {FS_Seite::Erg_UnBebaut, fsNur({1}), nullptr,
     "SE_Erg_Bodenrichtwert SE_Erg_Basis_Bodenrichtwert SE_Erg_GesamtflaecheBereinigt SE_Erg_Gesamtflaeche "
     "SE_Erg_Bodenpreisaenderung SE_Erg_Angp_KP_Wert SE_Erg_Angp_KP_10_Wert SE_Erg_Anpassungen "
     "SE_Erg_Anpassungen_10 SE_Erg_KaufpreisBABEitraege_Wert SE_Erg_KaufpreisBABEitraege SE_Erg_Anpassung "
     "SE_Erg_KaufpreisBereinigtQM SE_Erg_KaufpreisBereinigt #cb_Erg_Anpassung @rb_Erg_Basis_Bodenrichtwert "
     "@rb_Erg_Bodenrichtwert",
     "UNBEBAURLAND"},
    {FS_Seite::Erg_BleibendeGBF, fsAlle, nullptr,
     "SE_Erg_Kaufpreis SE_Erg_KaufpreisQM SE_Erg_KaufpreisBereinigt SE_Erg_KaufpreisBereinigtQM "
     "SE_Erg_GesamtflaecheBereinigt SE_Erg_Gesamtflaeche",
     "UNBEBAURLAND", true},
    {FS_Seite::Fenster, fsAlle, nullptr,
     "~FSSKaeufer_Vorname ~FSSKaeufer_Nachname ~FSSKaeufer_PLZ ~FSSKaeufer_ORT ~FSSKaeufer_STRASSE "
     "~FSSKaeufer_HausNR ~FSSKaeufer_ART ~FSSKaeufer_Firma",
     "KAEUFER_VERKAUEFER"},
    {FS_Seite::Fenster, fsAlle, "MEMOFELDER", nullptr, "MEMOFELDER"},
};

// A nullptr gives an empty list, and skipping empty parts guarantees the non-empty names that
// fslNameSagtAus needs for at(0).
QStringList fslNamen(const char *Liste)
{
    return Liste ? QString::fromLatin1(Liste).split(QLatin1Char(' '), Qt::SkipEmptyParts) : QStringList();
}

bool fslNameSagtAus(const Kriterienquelle &q, const QString &Name)
{
    const QString n = Name.mid(1);
    switch (Name.at(0).toLatin1()) {
    // Both ticked and cleared state a criterion, so the box is silent only in its third state, 2.
    case '#': return q.Status(n) != 2;
    case '@': return q.Markiert(n);
    case '~': return !q.Text(n).trimmed().isEmpty();
    default: return !q.Text(Name).isEmpty();
    }
}

// Turns fired rules into FROM entries and join conditions. One object serves a whole
// determination, since m_verbunden remembers what has been joined; it keeps references, so the
// lists, the source and the surroundings have to outlive it.
class fslTabellenwahl
{
public:
    fslTabellenwahl(TSucheHilfslisten &l, const FreieSelektion_Quelle &q, const FreieSelektion_Umgebung &u)
        : L(l)
        , Q(q)
        , U(u)
    { }

    void regel(const fslRegel &r)
    {
        // A page that yields nullptr takes all its rules out of the determination.
        const Kriterienquelle *seite = Q.Seite(r.seite);
        if (!seite)
            return;
        // For rules marked gemeinbedarf the window's flag replaces the test of the object type; it
        // does not add to it.
        if (r.gemeinbedarf ? !U.Bleibende_Gemeinbedarfsflaeche : !fsGehoert(r.arten, U.ART))
            return;
        if (feuert(r, *seite))
            for (const QString &t : fslNamen(r.tabellen))
                hinzufuegen(t);
    }

private:
    // Any one criterion is enough and ends the search. The tables are asked through Q with the
    // page of the rule, the control names directly on the page; a rule with neither list would not
    // fire.
    bool feuert(const fslRegel &r, const Kriterienquelle &seite) const
    {
        for (const QString &t : fslNamen(r.auf))
            if (Kriterium_Auf_Tabelle(Q, U, r.seite, t))
                return true;
        for (const QString &n : fslNamen(r.namen))
            if (fslNameSagtAus(seite, n))
                return true;
        return false;
    }

    // For BAUEIN1 as the first table, GEBAEUDE is entered before it with its join to
    // VERTRAGSDATEN, then BAUEIN1 with its join to GEBAEUDE and the condition on ART. A name that
    // is already joined is left alone, so no table appears twice and no join condition is
    // repeated.
    void hinzufuegen(const QString &Name)
    {
        if (m_verbunden.contains(Name))
            return;
        for (const fslTabelle &t : kFslTabellen) {
            if (QLatin1String(t.name) != Name)
                continue;
            // The recursion goes one level deep, since the entry for GEBAEUDE has no such mark
            // itself.
            if (t.ueber_gebaeude)
                hinzufuegen(QStringLiteral("GEBAEUDE"));
            m_verbunden << Name;
            // Tabellen and Bedingungen are not parallel: VERTRAGSDATEN brings no condition and an
            // aliased entry brings two.
            L.Tabellen << QString::fromLatin1(t.eintrag);
            L.Bedingungen << QString::fromLatin1(t.verknuepfung);
            if (t.einschraenkung)
                L.Bedingungen << QString::fromLatin1(t.einschraenkung);
            return;
        }
    }

    TSucheHilfslisten &L;
    const FreieSelektion_Quelle &Q;
    const FreieSelektion_Umgebung &U;
    // Holds the names, not the FROM entries, and knows only what went through hinzufuegen;
    // VERTRAGSDATEN is not in it.
    QSet<QString> m_verbunden;
};

} // namespace

void Ermittle_Tabellen_FreieSelektion(TSucheHilfslisten &Listen, const FreieSelektion_Quelle &Quelle,
                                      FreieSelektion_Umgebung &Umgebung)
{
    // Entered without any rule, because the join conditions lead back to it, directly or through
    // GEBAEUDE, GRUNDBUCH or FLURSTUECKE.
    Listen.Tabellen << QStringLiteral("VERTRAGSDATEN");
    fslTabellenwahl wahl(Listen, Quelle, Umgebung);
    for (const fslRegel &r : kFslRegeln)
        wahl.regel(r);
}

void Lese_Kriterien_FreieSelektion(TSucheHilfslisten &Listen, const FreieSelektion_Quelle &Quelle,
                                   FreieSelektion_Umgebung &Umgebung)
{
    using Leser = void (*)(TSucheHilfslisten &, const FreieSelektion_Quelle &, FreieSelektion_Umgebung &);
    // Umgebung is passed on by a reference that allows changes, so a reader sees what the ones
    // before it left there; keep that in mind when moving an entry.
    for (Leser lies : {Lese_Kriterien_Vertragsdaten, Lese_Kriterien_FreieDefinition, Lese_Kriterien_Grundbuch,
                       Lese_Kriterien_Kataster, Lese_Kriterien_Besonderheiten, Lese_Kriterien_Boden,
                       Lese_Kriterien_Erbbaurecht, Lese_Kriterien_Objekt, Lese_Kriterien_Gebaeude,
                       Lese_Kriterien_Ergebnisuebersicht, Lese_Kriterien_Vergleichswert, Lese_Kriterien_Kaeufer})
        lies(Listen, Quelle, Umgebung);
}

void Erfasse_FreieSelektion(TSucheHilfslisten &Listen, const FreieSelektion_Quelle &Quelle,
                            FreieSelektion_Umgebung &Umgebung)
{
    Listen.Listen_Leeren();
    Ermittle_Tabellen_FreieSelektion(Listen, Quelle, Umgebung);
    Lese_Kriterien_FreieSelektion(Listen, Quelle, Umgebung);
}

// Works like Erfasse_FreieSelektion but also limits the selection to the given keys; "12, 7,,3"
// ends up as VERTRAGSDATEN.ID in (12,7,3).
void Erfasse_FreieSelektion_IDs(TSucheHilfslisten &Listen, const FreieSelektion_Quelle &Quelle,
                                FreieSelektion_Umgebung &Umgebung, const QString &IDs)
{
    Listen.Listen_Leeren();
    // the keys are handed over from outside: written back as the numbers
    // they are, so that nothing but keys reaches the statement
    QStringList schluessel;
    // Blank parts are passed over. A part that is no number raises out of StrToInt, when the lists
    // have already been emptied.
    for (const QString &id : IDs.split(QLatin1Char(','))) {
        if (!id.trimmed().isEmpty())
            schluessel << QString::number(qz::StrToInt(id.trimmed()));
    }
    // An empty IN list is not valid SQL, and leaving the condition out would lift the restriction,
    // so an empty key list gets a condition on a null key.
    Listen.Bedingungen << (schluessel.isEmpty() ? QStringLiteral("VERTRAGSDATEN.ID is null")
                                                : QStringLiteral("VERTRAGSDATEN.ID in (")
                                                      + schluessel.join(QLatin1Char(',')) + QLatin1Char(')'));
    Ermittle_Tabellen_FreieSelektion(Listen, Quelle, Umgebung);
    Lese_Kriterien_FreieSelektion(Listen, Quelle, Umgebung);
}

} // namespace qz::search
