/*
 * Collects the criteria of a search dialog into the helper lists, with one collector function for
 * each group of search kinds. Kriterien_Sammeln chooses the collector by the kind; the collector
 * calls start, joins child tables whose trigger controls hold text, and then enters the criteria
 * through a ksSammler. Joins and criteria are written separately, so the trigger names of a table
 * have to cover the controls whose rows read it, and a parent has to be joined along with its
 * child. The lists are shared by all steps, and the order of the calls is the order of their
 * entries.
 */
#include "search/engine/kriteriensammler.h"

#include "core/qzexception.h"
#include "search/criteria/suchkriterien.h"
#include "search/engine/rueckschau.h"
#include "search/engine/tsuchehilfslisten.h"

#include <QSet>

#include <initializer_list>
#include <vector>

namespace qz::search {

namespace {

using Namen = std::initializer_list<const char *>;

// A child table: its FROM entry and the predicates it is joined with.
struct ksVerknuepfung {
    // The key that verbinde is called with, compared exactly. For an aliased table it is the
    // alias, so the same table can be joined under several names.
    const char *name;
    // Goes into the FROM clause as written; "BAUTEILEINRICHTUNG BAUEINR1" declares the alias that
    // the predicates and columns then use.
    const char *from;
    const char *bedingung1;
    // A further restriction of the joined rows, or null when the join needs none.
    const char *bedingung2;
};

// Several predicates refer to another child table: FLURSTUECKE needs GRUNDBUCH, NUTZUNGEN needs
// FLURSTUECKE, and MIETEINHEITEN, NHK_2000, NHK_2010, BAUEINR1 and BAUTEILEINRICHTUNG need
// GEBAEUDE. Apart from the land register with its parcels, verbinde does not bring the parent
// along; the collectors see to that through their trigger lists.
const ksVerknuepfung kVerknuepfungen[] = {
    {"UNBEBAURLAND", "UNBEBAURLAND", "UNBEBAURLAND.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID", nullptr},
    {"BESONDERHEITEN", "BESONDERHEITEN", "BESONDERHEITEN.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID", nullptr},
    {"GRUNDBUCH", "GRUNDBUCH", "GRUNDBUCH.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID", nullptr},
    {"FLURSTUECKE", "FLURSTUECKE", "FLURSTUECKE.ID_GRUNDBUCH = GRUNDBUCH.ID", nullptr},
    {"NUTZUNGEN", "NUTZUNGEN", "NUTZUNGEN.ID_FLURSTUECKE = FLURSTUECKE.ID", nullptr},
    {"ABW_TEILBEREICHE", "ABW_TEILBEREICHE", "ABW_TEILBEREICHE.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID", nullptr},
    {"VERHAELTNISSE", "VERHAELTNISSE", "VERHAELTNISSE.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID", nullptr},
    {"GEBAEUDE", "GEBAEUDE", "GEBAEUDE.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID", nullptr},
    {"MIETEINHEITEN", "MIETEINHEITEN", "MIETEINHEITEN.ID_GEBAEUDE = GEBAEUDE.ID", nullptr},
    {"NHK_2000", "NHK_2000", "NHK_2000.ID_GEBAEUDE = GEBAEUDE.ID", nullptr},
    {"NHK_2010", "NHK_2010", "NHK_2010.ID_GEBAEUDE = GEBAEUDE.ID", nullptr},
    {"TEILEIGENTUM", "TEILEIGENTUM", "TEILEIGENTUM.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID", nullptr},
    {"ERBBAU", "ERBBAU", "ERBBAU.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID", nullptr},
    {"SACHWERT", "SACHWERT", "SACHWERT.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID", nullptr},
    // installations of the common property (of a building)
    {"BAUEINR1", "BAUTEILEINRICHTUNG BAUEINR1", "BAUEINR1.ID_GEBAEUDE = GEBAEUDE.ID", "BAUEINR1.ART IN (3,4)"},
    // installations of the separate property (of a condominium contract)
    {"BEWWTE", "BAUTEILEINRICHTUNG BEWWTE", "BEWWTE.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID", "BEWWTE.ART =3"},
    {"BAUTEILEINRICHTUNG", "BAUTEILEINRICHTUNG", "BAUTEILEINRICHTUNG.ID_GEBAEUDE=GEBAEUDE.ID",
     "BAUTEILEINRICHTUNG.ART IN (3,4)"},
};

enum class ksArt {
    Text,
    Dezimal,
    Ganzzahl,
    Datum,
    Schluessel, // lookup: the edit's text through the pick list's keys
    Kasten, // check box
};

// One criterion row: the control (for a lookup its linked edit), the
// column "TABLE.FIELD", the caption; a lookup names its pick list, a
// criterion counted with a condition names it and the count alias.
struct ksKriterium {
    ksArt art;
    const char *steuer;
    const char *spalte;
    const char *beschriftung;
    const char *liste = nullptr;
    // Read for Text and Dezimal rows only; on a row of another kind it would have no effect.
    const char *zusatz = nullptr;
    // For a column on a table alias this names the real table for the count. A Kasten row does not
    // pass it on.
    const char *alias = nullptr;
};

// Optional fields left null become null strings. Decoding as UTF-8 keeps captions such as
// "Straße(n):" intact.
QString ks(const char *t)
{
    return t ? QString::fromUtf8(t) : QString();
}

// The rows several kinds share.
const ksKriterium kGeeignet {ksArt::Schluessel, "SE_Geeignet", "VERTRAGSDATEN.GEEIGNET",
                             "Zur Auswertung / Bewertung geeignet:", "SC_Geeignet"};
// Reads the parcels, so a collector that uses this row also lists SE_Gemarkung among the triggers
// of GRUNDBUCH.
const ksKriterium kGemarkung {ksArt::Text, "SE_Gemarkung", "FLURSTUECKE.GEMARKUNG", "Gemarkung:"};
const ksKriterium kVertragsdatum {ksArt::Datum, "SE_Vertragsdatum", "VERTRAGSDATEN.VERTRAGSDATUM", "Vertragsdatum:"};
const ksKriterium kBRWNr {ksArt::Text, "SE_BRWNr", "UNBEBAURLAND.BRW_ZONE", "BRW-Nr.:"};
// Searches by the key of the building type. Where a dialog gives the type as a name, bautyp_text
// is used instead, with a join to the lookup table.
const ksKriterium kBautyp {ksArt::Schluessel, "SE_BauweiseTyp", "UNBEBAURLAND.BAUW_TYP",
                           "Bauweise Typ:", "SC_BauweiseTyp"};
const ksKriterium kArtBaulNutz {ksArt::Schluessel, "SE_Art_Baul_Nutz", "UNBEBAURLAND.BAUW_ART_NUTZUNG",
                                "Art(en) der baul. Nutzung:", "SC_Art_Baul_Nutz"};
// Bound to the control name Ed_Orte. Dialogs whose place control is named differently state a row
// of their own on the same column.
const ksKriterium kOrte {ksArt::Text, "Ed_Orte", "VERTRAGSDATEN.GR_ORTSNAME", "Ort / Gemeinde(n):"};
const ksKriterium kPLZ {ksArt::Text, "SE_PLZ", "VERTRAGSDATEN.GR_POSTLEITZAHL", "Postleitzahl(en):"};
const ksKriterium kStrasse {ksArt::Text, "SE_Strasse", "VERTRAGSDATEN.GR_STRASSE", "Straße(n):"};

// The building rows of the enquiry for built-up plots, in their order.
const ksKriterium kGebaeude[] = {
    {ksArt::Text, "SE_Gebaeudebez", "GEBAEUDE.BEZEICHNUNG", "Gebäudebezeichnung:"},
    {ksArt::Ganzzahl, "Ed_Baujahr", "GEBAEUDE.BAUJAHR", "Baujahr:"},
    {ksArt::Ganzzahl, "Ed_FiktBj", "NHK_2000.BAUJAHR", "fikt. Baujahr:"},
    {ksArt::Text, "Ed_Nutzungsgruppe", "NHK_2000.NUTZUNGSGRUPPE", "Nutzungsgruppe:"},
    {ksArt::Text, "Ed_Gebaeudeart", "NHK_2000.GEBAEUDEART", "Gebäudeart:"},
    {ksArt::Text, "Ed_Nutzungsgruppe2010", "NHK_2010.NUTZUNGSGRUPPE", "Nutzungsgruppe:"},
    {ksArt::Text, "Ed_Gebaeudeart2010", "NHK_2010.GEBAEUDEART", "Gebäudeart:"},
    {ksArt::Text, "ED_Nutzungsart", "MIETEINHEITEN.NUTZUNG", "Nutzungseinheiten:"},
    {ksArt::Dezimal, "Ed_WFL", "GEBAEUDE.FLAECHE_MEH_P", "Wohnfläche:[m²]"},
    {ksArt::Dezimal, "Ed_Nutzfl", "GEBAEUDE.FLAECHE_MEH_G", "Nutzfläche:[m²]"},
    {ksArt::Dezimal, "Ed_BRI", "GEBAEUDE.KUBUS", "BRI:[m³]", nullptr, "GEBAEUDE.NHK_BERART=3", "GEBAEUDE"},
    {ksArt::Dezimal, "Ed_BGF", "GEBAEUDE.FLAECHE", "BGF:[m²]", nullptr, "GEBAEUDE.NHK_BERART=2", "GEBAEUDE"},
};

// The age rows of the derivation dialogs (after the NHK rows of the
// buildings, kGebaeude[1] to [6]).
const ksKriterium kAlter[] = {
    {ksArt::Ganzzahl, "ED_FiktAlter", "GEBAEUDE.GEB_ALTER", "(fikt.) Alter:"},
    {ksArt::Ganzzahl, "Ed_RND", "GEBAEUDE.RND", "Restnutzungsdauer:"},
};

// A Namen value refers to an array it does not own. For these constants the array lives as long as
// the program; a list written directly in a call lasts until that call ends, so it must not be
// stored.
const Namen kNHK2000_Ausloeser = {"Ed_Nutzungsgruppe", "Ed_FiktBj", "Ed_Gebaeudeart"};
const Namen kNHK2010_Ausloeser = {"Ed_Nutzungsgruppe2010", "Ed_Gebaeudeart2010"};
// Contains the triggers of MIETEINHEITEN, the NHK tables and the fittings as well, because their
// joins refer to GEBAEUDE.ID. A new building child needs its controls added here too.
const Namen kGebaeude_Ausloeser = {
    "SE_Gebaeudebez",    "Ed_BesEinr", "Ed_WFL",         "Ed_Nutzfl",         "Ed_BRI",         "Ed_BGF",
    "Ed_Baujahr",        "Ed_FiktBj",  "ED_Nutzungsart", "Ed_Nutzungsgruppe", "Ed_Gebaeudeart", "Ed_Nutzungsgruppe2010",
    "Ed_Gebaeudeart2010"};

// The work of one collector on the lists.
class ksSammler
{
public:
    ksSammler(TSucheHilfslisten &l, const Kriterienquelle &q, const Sammelumgebung &u)
        : L(l)
        , Q(q)
        , U(u)
    { }

    // Common start: empty lists, the fixed predicates, the contract table.
    void start(const QStringList &fest)
    {
        // Clearing has to come first, as it would otherwise remove the fixed predicates.
        // VERTRAGSDATEN is listed before the child tables, whose joins lead back to it directly or
        // through a parent.
        L.Listen_Leeren();
        L.Bedingungen << fest;
        L.Tabellen << QStringLiteral("VERTRAGSDATEN");
    }

    QString text(const char *name) const { return Q.Text(ks(name)); }

    // One filled control is enough. The text is not trimmed, so a single blank also counts, and an
    // empty name list gives false.
    bool hat(Namen namen) const
    {
        for (const char *n : namen)
            if (!text(n).isEmpty())
                return true;
        return false;
    }

    // Joins a child table once (the land register always with its parcels).
    void verbinde(const char *name)
    {
        // Makes repeated calls harmless: a second FROM entry or a doubled join predicate cannot
        // arise from asking twice for the same table.
        if (m_verbunden.contains(QString::fromLatin1(name)))
            return;
        // Parcels hang on the land register and are marked as joined with it, so collectors ask
        // for GRUNDBUCH even when the criterion itself is on FLURSTUECKE.
        if (QByteArray(name) == "GRUNDBUCH") {
            // both tables first, then both predicates
            m_verbunden << QStringLiteral("GRUNDBUCH") << QStringLiteral("FLURSTUECKE");
            L.Tabellen << QStringLiteral("GRUNDBUCH") << QStringLiteral("FLURSTUECKE");
            L.Bedingungen << eintrag("GRUNDBUCH").bedingung1 << eintrag("FLURSTUECKE").bedingung1;
            return;
        }
        // The lookup comes before any change, so an unknown name throws while the lists and the
        // set of joined tables are still as they were.
        const ksVerknuepfung &v = eintrag(name);
        m_verbunden << QString::fromLatin1(name);
        L.Tabellen << ks(v.from);
        L.Bedingungen << ks(v.bedingung1);
        if (v.bedingung2)
            L.Bedingungen << ks(v.bedingung2);
    }

    // The join depends on the triggers alone, not on the criteria entered later. A control missing
    // from the triggers would give a predicate on a table that the FROM clause does not contain.
    void verbinde(const char *name, Namen ausloeser)
    {
        if (hat(ausloeser))
            verbinde(name);
    }

    // Hands the control's text on even when it is empty. The helpers gfz, bautyp_text and
    // einrichtung test for empty text themselves, because they build predicates or add a join
    // before they enter a criterion.
    void kriterium(const ksKriterium &k)
    {
        const QString spalte = ks(k.spalte);
        const QString tabelle = spalte.section(QLatin1Char('.'), 0, 0);
        const QString feld = spalte.section(QLatin1Char('.'), 1);
        const QString b = ks(k.beschriftung);
        const QString t = text(k.steuer);
        switch (k.art) {
        case ksArt::Text:
            // The branch with a restriction takes the count arguments in another position than the
            // plain one, so the two calls cannot be merged by passing an empty restriction.
            if (k.zusatz)
                L.Kriterium_Hinzufuegen_String_Zusatz(tabelle, feld, ks(k.zusatz), ks(k.alias), b, t);
            else
                L.Kriterium_Hinzufuegen_String(tabelle, feld, b, t, ks(k.alias));
            break;
        case ksArt::Dezimal:
            // Ed_BRI is an example: the value is compared with GEBAEUDE.KUBUS, and the restriction
            // GEBAEUDE.NHK_BERART=3 goes along as the extra count condition.
            if (k.zusatz)
                L.Kriterium_Hinzufuegen_Float_Zusatz(tabelle, feld, ks(k.zusatz), ks(k.alias), b, t);
            else
                L.Kriterium_Hinzufuegen_Float(tabelle, feld, b, t, ks(k.alias));
            break;
        case ksArt::Ganzzahl: L.Kriterium_Hinzufuegen_Integer(tabelle, feld, b, t, ks(k.alias)); break;
        case ksArt::Datum: L.Kriterium_Hinzufuegen_Datum(tabelle, feld, b, t, ks(k.alias)); break;
        case ksArt::Schluessel:
            // The text comes from the edit, whereas keys and items come from the pick list named
            // by the row. Without a list name there would be nothing to translate the text with.
            L.Kriterium_Hinzufuegen_Schluessel(tabelle, feld, Q.Schluessel(ks(k.liste)), Q.Eintraege(ks(k.liste)), t, b,
                                               ks(k.alias));
            break;
        case ksArt::Kasten: L.Kriterium_Hinzufuegen_Boolean(tabelle, feld, b, Q.Status(ks(k.steuer))); break;
        }
    }

    // Takes built-in arrays as well as initializer lists and enters the rows in their order.
    template <class Zeilen>
    void kriterien(const Zeilen &zeilen)
    {
        for (const ksKriterium &k : zeilen)
            kriterium(k);
    }

    // a braced list of rows, which the template cannot deduce
    void kriterien(std::initializer_list<ksKriterium> zeilen) { kriterien<std::initializer_list<ksKriterium>>(zeilen); }

    // Radius search: with a radius the square of half-side R around the
    // point (coordinates and radius as whole numbers), else the coordinates
    // as plain decimal criteria. A radius alone states nothing.
    void radius(const char *radiusEdit)
    {
        // The radius is read once for both axes. Its control is missing from the GRUNDBUCH
        // triggers on purpose of the rule above: without a coordinate no parcel criterion arises
        // and no join is needed.
        const QString r = text(radiusEdit);
        const auto achse = [&](const char *edit, const char *feld, const char *beschriftung) {
            QString t = text(edit);
            // Each axis is treated by itself, so a radius with only one coordinate gives a strip
            // instead of a square.
            if (!r.isEmpty() && !t.isEmpty()) {
                const qint64 x = StrToInt(t.trimmed());
                const qint64 rr = StrToInt(r.trimmed());
                // The colon separates the two ends of a range. A coordinate of 3500000 with radius
                // 250 becomes "3499750:3500250", and the bounds are calculated in 64 bits.
                t = QString::number(x - rr) + QLatin1Char(':') + QString::number(x + rr);
            }
            L.Kriterium_Hinzufuegen_Float(QStringLiteral("FLURSTUECKE"), ks(feld), ks(beschriftung), t);
        };
        achse("Ed_EntfX", "GK_R", "Rechtswert");
        achse("Ed_EntfY", "GK_H", "Hochwert");
    }

    // The floor-area ratio: any of the three actual ratios.
    void gfz()
    {
        // Needs UNBEBAURLAND in the FROM clause; the collectors that call this have Edit12 among
        // that table's triggers.
        const QString t = text("Edit12");
        if (t.isEmpty())
            return;
        QStringList p;
        for (const char *f : {"UNBEBAURLAND.MASS_TATS_1", "UNBEBAURLAND.MASS_TATS_2", "UNBEBAURLAND.MASS_TATS_3"})
            p << Suchtext_zu_SQL_Float(ks(f), t);
        // The brackets keep the three alternatives together as one condition. The same text serves
        // as statement and as count predicate, since all three columns belong to the table that is
        // counted.
        const QString bedingung = QLatin1Char('(') + p.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        L.Kriterium_Eintragen(bedingung, QStringLiteral("UNBEBAURLAND"), bedingung, QString(),
                              QStringLiteral("GFZ, tatsächlich möglich:"), t);
    }

    // The building type by its name.
    void bautyp_text(const char *edit, const char *beschriftung)
    {
        // Leaving early on empty text matters: the join below is an equality on the type key and
        // would by itself drop land without a type.
        const QString t = text(edit);
        if (t.isEmpty())
            return;
        // Added directly and not through verbinde, so nothing guards against a second entry: a
        // collector may call this once, and must have joined UNBEBAURLAND for the same control.
        L.Tabellen << QStringLiteral("N_TYP_BAUL_NUTZ");
        L.Bedingungen << QStringLiteral("N_TYP_BAUL_NUTZ.ID = UNBEBAURLAND.BAUW_TYP");
        L.Kriterium_Hinzufuegen_String(QStringLiteral("N_TYP_BAUL_NUTZ"), QStringLiteral("BEZ"), ks(beschriftung), t);
    }

    // An installation criterion of a condominium: the statement on the
    // alias, the count on the table with its own condition.
    void einrichtung(const char *edit, const char *alias, const char *zusatz, const char *beschriftung)
    {
        const QString t = text(edit);
        if (t.isEmpty())
            return;
        // The length check gets the real table name, since the alias exists only inside the
        // statement.
        L.Textlaenge_Pruefen(QStringLiteral("BAUTEILEINRICHTUNG"), QStringLiteral("BEZEICHNUNG"), ks(beschriftung), t);
        const auto praedikat = [&](const QString &spalte) {
            const QString p = Suchtext_zu_SQL_String(spalte, t);
            // From main version 2 of the server on, the predicate gets a collation. Statement and
            // count both pass through this lambda, so they compare text in the same way.
            return L.Server_Hauptversion() > 1 ? SQL_Like_Collate_Einfuegen(p) : p;
        };
        L.Kriterium_Eintragen(
            praedikat(ks(alias) + QStringLiteral(".BEZEICHNUNG")), QStringLiteral("BAUTEILEINRICHTUNG"),
            praedikat(QStringLiteral("BAUTEILEINRICHTUNG.BEZEICHNUNG")), ks(zusatz), ks(beschriftung), t);
    }

    // The committee of the derivation kinds and the register.
    void gaa()
    {
        if (U.GAA_Kennung_Aktiv)
            kriterium({ksArt::Schluessel, "SE_GAAKennung", "VERTRAGSDATEN.GUTACHTERAUSSCHUSSKENNUNG",
                       "Gutachterausschusskennung", "SC_GAAKennung"});
    }

    // The building rows from the building year to the 2010 building kind.
    void nhk_zeilen()
    {
        // Works by position: entry 0, the building name, is left out because the collectors enter
        // it separately or not at all. Inserting or moving rows in kGebaeude changes what is read
        // here.
        for (int i = 1; i <= 6; ++i)
            kriterium(kGebaeude[i]);
    }

    // The same, then the age rows of the derivation dialogs.
    void nhk_ableitung()
    {
        nhk_zeilen();
        kriterien(kAlter);
    }

    void regnr()
    {
        // Number and year are two independent criteria, so either can stand alone. The range over
        // both together is built in ksGeschaeftsbuch.
        kriterien({{ksArt::Ganzzahl, "SE_RegNr", "VERTRAGSDATEN.REG_NR", "Reg.-Nr.:(Nr.)"},
                   {ksArt::Ganzzahl, "SE_RegJahr", "VERTRAGSDATEN.REG_JAHR", "Reg.-Nr.:(Jahr)"}});
    }

    // Open to the collectors, which add predicates of their own and ask radio buttons and indices
    // directly.
    TSucheHilfslisten &L;
    const Kriterienquelle &Q;
    const Sammelumgebung &U;

private:
    static const ksVerknuepfung &eintrag(const char *name)
    {
        // QByteArray compares the characters; comparing the two pointers would depend on where the
        // literals are stored.
        for (const ksVerknuepfung &v : kVerknuepfungen)
            if (QByteArray(v.name) == name)
                return v;
        // Reached only through a table name in the code that kVerknuepfungen does not have, not
        // through anything the user enters.
        throw qz::Exception(QStringLiteral("Unbekannte Tabelle %1").arg(QString::fromLatin1(name)));
    }

    // Holds the names used with verbinde, not the FROM texts. start does not empty it, so one
    // ksSammler serves exactly one collector run.
    QSet<QString> m_verbunden;
};

QString ksObjektart(int art)
{
    // The number goes in unquoted: 2 gives "VERTRAGSDATEN.ART =2".
    return QStringLiteral("VERTRAGSDATEN.ART =%1").arg(art);
}

// A fixed predicate of every collector except the register, which starts without any.
const QString kKauf = QStringLiteral("VERTRAGSDATEN.VERTRAGSTYP=1");

void ksUnbebaut(ksSammler &s)
{
    s.start({ksObjektart(1), kKauf});
    // Edit12 is listed for the floor-area ratio, which gfz reads further down from this table.
    s.verbinde("UNBEBAURLAND", {"SE_Art_Baul_Nutz", "SE_BRWNr", "SE_BauweiseTyp", "Edit12"});
    s.verbinde("BESONDERHEITEN", {"QZ_SearchEdit3"});
    s.verbinde("GRUNDBUCH", {"SE_Gemarkung", "Ed_EntfX", "Ed_EntfY"});
    s.kriterium(kGemarkung);
    s.radius("ed_Radius");
    // Place and postcode have their own rows because the controls here are called QZ_SearchEdit1
    // and SE_Plz, while the shared rows read Ed_Orte and SE_PLZ.
    s.kriterien({kGeeignet,
                 {ksArt::Text, "QZ_SearchEdit1", "VERTRAGSDATEN.GR_ORTSNAME", "Ort / Gemeinde(n):"},
                 {ksArt::Text, "SE_Plz", "VERTRAGSDATEN.GR_POSTLEITZAHL", "Postleitzahl(en):"},
                 kStrasse,
                 kVertragsdatum,
                 kBRWNr,
                 kBautyp,
                 {ksArt::Dezimal, "Edit18", "VERTRAGSDATEN.GR_GESAMTFLAECHE", "Fläche (m ²):"},
                 kArtBaulNutz});
    s.gfz();
    s.kriterium({ksArt::Text, "QZ_SearchEdit3", "BESONDERHEITEN.BEZ", "Besonderheiten:"});
}

void ksWerdendesBauland(ksSammler &s)
{
    s.start({ksObjektart(3), kKauf});
    // Compared with building land, QZ_SearchEdit4 is added, because the development stage is read
    // from the same table.
    s.verbinde("UNBEBAURLAND", {"SE_Art_Baul_Nutz", "SE_BRWNr", "SE_BauweiseTyp", "QZ_SearchEdit4", "Edit12"});
    s.verbinde("BESONDERHEITEN", {"QZ_SearchEdit3"});
    s.kriterium({ksArt::Schluessel, "QZ_SearchEdit4", "UNBEBAURLAND.WBAUL_ENTWICKLUNGSSTUFE",
                 "Entwicklungsstufe(n):", "QZ_SearchCombo1"});
    s.verbinde("GRUNDBUCH", {"SE_Gemarkung", "Ed_EntfX", "Ed_EntfY"});
    s.kriterium(kGemarkung);
    s.radius("ed_radius");
    s.kriterien({{ksArt::Text, "QZ_SearchEdit1", "VERTRAGSDATEN.GR_ORTSNAME", "Ort / Gemeinde(n):"},
                 {ksArt::Text, "SE_Plz", "VERTRAGSDATEN.GR_POSTLEITZAHL", "Postleitzahl(en):"},
                 kStrasse,
                 kVertragsdatum,
                 kGeeignet,
                 kBRWNr,
                 kBautyp,
                 {ksArt::Dezimal, "Edit18", "VERTRAGSDATEN.GR_GESAMTFLAECHE", "Fläche (m ²):"},
                 kArtBaulNutz});
    s.gfz();
    s.kriterium({ksArt::Text, "QZ_SearchEdit3", "BESONDERHEITEN.BEZ", "Besonderheiten:"});
}

void ksFlLandForst(ksSammler &s, int art)
{
    // Kinds 4 and 19 run through the same rows and differ in this object type predicate only.
    s.start({ksObjektart(art), kKauf});
    s.verbinde("UNBEBAURLAND", {"SE_Nutzungsart", "SE_BRWNr", "SE_BRNr", "SE_NutzungA", "SE_NutzungB"});
    s.verbinde("BESONDERHEITEN", {"SE_Besonderheiten"});
    // SE_AZ and SE_GZ are listed although they are read from NUTZUNGEN: that table is joined to
    // the parcels, which come in with GRUNDBUCH.
    s.verbinde("GRUNDBUCH", {"SE_Gemarkung", "SE_Lage", "SE_AZ", "SE_GZ", "Ed_EntfX", "Ed_EntfY"});
    s.verbinde("NUTZUNGEN", {"SE_AZ", "SE_GZ"});
    s.radius("ed_Radius");
    s.kriterien({
        {ksArt::Dezimal, "SE_Bonitaet", "VERTRAGSDATEN.BONITAET", "Bonität"},
        {ksArt::Text, "SE_Ort", "VERTRAGSDATEN.GR_ORTSNAME", "Ort / Gemeinde(n):"},
        {ksArt::Text, "SE_Plz", "VERTRAGSDATEN.GR_POSTLEITZAHL", "Postleitzahl(en):"},
        kGeeignet,
        kGemarkung,
        {ksArt::Text, "SE_Lage", "FLURSTUECKE.LAGE", "Lagebezeichnung:"},
        kVertragsdatum,
        {ksArt::Text, "SE_BRWNr", "UNBEBAURLAND.BRW_ZONE", "BRW-Nr. (nächste Baugebiet):"},
        {ksArt::Text, "SE_BRNr", "UNBEBAURLAND.BR_ZONE", "BRW-Nr. (Fl. Land- u. Forstw.):"},
        {ksArt::Dezimal, "SE_Flaeche", "VERTRAGSDATEN.GR_GESAMTFLAECHE", "Fläche: [m²]"},
        {ksArt::Dezimal, "SE_AZ", "NUTZUNGEN.AZ", "AZ:"},
        {ksArt::Dezimal, "SE_GZ", "NUTZUNGEN.GZ", "GZ:"},
        {ksArt::Schluessel, "SE_NutzungA", "UNBEBAURLAND.NUTZUNG_A", "Nutzung:", "SC_NutzungA"},
        {ksArt::Schluessel, "SE_NutzungB", "UNBEBAURLAND.NUTZUNG_B", "Nutzung:", "SC_NutzungB"},
        {ksArt::Text, "SE_Nutzungsart", "UNBEBAURLAND.UEBERW_NUTZUNGSART", "überwiegende Nutzungsart:"},
        {ksArt::Text, "SE_Besonderheiten", "BESONDERHEITEN.BEZ", "Besonderheiten:"},
    });
}

void ksBebaut(ksSammler &s)
{
    s.start({ksObjektart(2), kKauf});
    s.verbinde("UNBEBAURLAND", {"SE_BRWNr", "SE_BauweiseTyp"});
    // The buildings are joined before the rental units, fittings and NHK tables, whose predicates
    // refer to them.
    s.verbinde("GEBAEUDE", kGebaeude_Ausloeser);
    s.verbinde("BESONDERHEITEN", {"Ed_Besonder"});
    s.verbinde("MIETEINHEITEN", {"ED_Nutzungsart"});
    s.verbinde("BAUEINR1", {"Ed_BesEinr"});
    s.verbinde("NHK_2000", kNHK2000_Ausloeser);
    s.verbinde("NHK_2010", kNHK2010_Ausloeser);
    s.verbinde("GRUNDBUCH", {"SE_Gemarkung", "Ed_EntfX", "Ed_EntfY"});
    s.kriterien({kGeeignet, kGemarkung});
    s.radius("ed_radius");
    s.kriterien({kOrte, kPLZ, kStrasse, kBRWNr, kVertragsdatum});
    // Here the type is searched by its name in the lookup table, while its trigger above still
    // brings in UNBEBAURLAND, which that lookup is joined to.
    s.bautyp_text("SE_BauweiseTyp", "Bauweise Typ:");
    s.kriterien(kGebaeude);
    // The fittings are read through the alias BAUEINR1; the real table name at the end of the row
    // is for the count.
    s.kriterien({{ksArt::Text, "Ed_BesEinr", "BAUEINR1.BEZEICHNUNG", "Besondere Einrichtungen:", nullptr, nullptr,
                  "BAUTEILEINRICHTUNG"},
                 {ksArt::Text, "Ed_Besonder", "BESONDERHEITEN.BEZ", "Besonderheiten:"}});
}

// Residential and part ownership, also under a hereditary building right.
void ksWTE(ksSammler &s)
{
    const int art = s.U.Suchart;
    s.start({ksObjektart(art), kKauf});
    s.verbinde("UNBEBAURLAND", {"SE_BRWNr", "SE_BauweiseTyp"});
    s.verbinde("TEILEIGENTUM", {"Ed_Teilmarkt", "Ed_Eigentume", "Ed_Vermietungssituation", "Ed_Lagefaktor",
                                "ED_Wohnlage", "Ed_Ausstattungsstandard", "Ed_AssFaktor"});
    // Includes Ed_BesEinr and the NHK controls, as those tables are joined to the building.
    // Ed_BesEinr_Sonder is absent because BEWWTE is joined to the contract.
    s.verbinde("GEBAEUDE", {"Ed_Nutzungsgruppe", "Ed_WohnNutzFlaeche", "Ed_BesEinr", "SE_Gebaeudebez", "Ed_Gebaeudeart",
                            "Ed_Baujahr", "Ed_FiktBj", "Ed_Nutzungsgruppe2010", "Ed_Gebaeudeart2010"});
    s.verbinde("BESONDERHEITEN", {"Ed_Besonder"});
    s.verbinde("BAUEINR1", {"Ed_BesEinr"});
    s.verbinde("NHK_2000", kNHK2000_Ausloeser);
    s.verbinde("NHK_2010", kNHK2010_Ausloeser);
    s.verbinde("BEWWTE", {"Ed_BesEinr_Sonder"});
    s.verbinde("GRUNDBUCH", {"SE_Gemarkung", "Ed_EntfX", "Ed_EntfY"});
    // The building name is entered here by itself, since nhk_zeilen starts with the row after it.
    s.kriterien({kGebaeude[0], kGemarkung});
    s.radius("ed_Radius");
    s.kriterien({kBRWNr,
                 kBautyp,
                 kVertragsdatum,
                 kOrte,
                 kPLZ,
                 kStrasse,
                 {ksArt::Text, "Ed_Besonder", "BESONDERHEITEN.BEZ", "Besonderheiten (gemeinschaftl. Eigentum):"},
                 kGeeignet});
    // The statement is already limited by the join of the alias. The count runs on the plain table
    // and therefore states the fitting kinds and the empty contract reference itself.
    s.einrichtung("Ed_BesEinr", "BAUEINR1", "((BAUTEILEINRICHTUNG.ART IN (3,4)) AND (ID_VERTRAGSDATEN is NULL))",
                  "Besondere Einrichtungen (gemeinschaftl. Eigentum):");
    s.nhk_zeilen();
    s.einrichtung("Ed_BesEinr_Sonder", "BEWWTE", "((BAUTEILEINRICHTUNG.ART =3) AND (ID_GEBAEUDE is NULL))",
                  "Besondere Einrichtungen (Sondereigentum):");
    // One control serves two columns: kinds 5, 11 and 13 compare it with FLAECHE_MEH_P as living
    // area, while 6, 12 and 14 use FLAECHE_MEH_G as usable area. The caption is switched by the
    // same test.
    const bool wohnen = art == 5 || art == 11 || art == 13;
    s.kriterien({
        {ksArt::Ganzzahl, "Ed_Eigentume", "TEILEIGENTUM.ANZAHL_WTE", "Anzahl der Eigentume im Gebäude:"},
        {ksArt::Schluessel, "Ed_Teilmarkt", "TEILEIGENTUM.TEILMARKT", "Teilmarkt:", "SC_Teilmarkt"},
        {ksArt::Schluessel, "Ed_Vermietungssituation", "TEILEIGENTUM.VERMIETUNGSSITUATION",
         "Vermietungssituation:", "SC_Vermietungssituation"},
        {ksArt::Dezimal, "Ed_WohnNutzFlaeche", wohnen ? "GEBAEUDE.FLAECHE_MEH_P" : "GEBAEUDE.FLAECHE_MEH_G",
         wohnen ? "Wohnfläche:[m²]" : "Nutzfläche:[m²]"},
        {ksArt::Dezimal, "Ed_Lagefaktor", "TEILEIGENTUM.LAGEFAKTOR", "Wohnlagefaktor:"},
        {ksArt::Text, "ED_Wohnlage", "TEILEIGENTUM.WOHNLAGE", "Wohnlage:"},
        {ksArt::Text, "Ed_Ausstattungsstandard", "TEILEIGENTUM.STANDARD", "ASS-Standard:"},
        {ksArt::Dezimal, "Ed_AssFaktor", "TEILEIGENTUM.AUSSTATTUNGSFAKTOR", "ASS-Faktor:"},
    });
}

// Hereditary building rights (7, 8) and plots (9, 10): the dialog's built
// choice decides between the unbuilt and the built object type.
void ksErbbau(ksSammler &s)
{
    const bool bebaut = s.Q.Markiert(QStringLiteral("RB_Bebaut_Ja"));
    // Only the pair is taken from the kind; the radio button picks the half. Kind 8 with "not
    // built" gives 7 + 0 = 7, and kind 9 with "built" gives 9 + 1 = 10.
    const int grund = s.U.Suchart <= 8 ? 7 : 9;
    s.start({ksObjektart(grund + (bebaut ? 1 : 0)), kKauf});
    s.kriterium(kGeeignet);
    s.verbinde("ERBBAU", {"SE_Kaeufer", "SE_Anpassungsmassstab", "SE_Nutzungszweck"});
    s.verbinde("BESONDERHEITEN", {"Ed_Besonder"});
    // Joins and criteria both follow this flag. Text left in the building controls is ignored for
    // an unbuilt object, and the floor-area ratio and the kind of use are ignored for a built one.
    if (bebaut) {
        s.verbinde("GEBAEUDE", kGebaeude_Ausloeser);
        s.verbinde("MIETEINHEITEN", {"ED_Nutzungsart"});
        // Joined under its real name, so the matching criterion below needs no separate count
        // table.
        s.verbinde("BAUTEILEINRICHTUNG", {"Ed_BesEinr"});
        s.verbinde("NHK_2000", kNHK2000_Ausloeser);
        s.verbinde("NHK_2010", kNHK2010_Ausloeser);
        s.verbinde("UNBEBAURLAND", {"SE_BRWNr", "SE_BauweiseTyp"});
    } else {
        s.verbinde("UNBEBAURLAND", {"SE_Art_Baul_Nutz", "SE_BRWNr", "SE_BauweiseTyp", "Edit12"});
    }
    // SE_Gemarkung is not a trigger here because this collector enters no criterion for it.
    s.verbinde("GRUNDBUCH", {"Ed_EntfX", "Ed_EntfY"});
    s.radius("ed_radius");
    s.kriterien({kOrte,
                 kPLZ,
                 kStrasse,
                 kBRWNr,
                 kBautyp,
                 kVertragsdatum,
                 {ksArt::Schluessel, "SE_Kaeufer", "ERBBAU.KAEUFER", "Käufer:", "SC_Kaeufer"},
                 {ksArt::Text, "SE_Nutzungszweck", "ERBBAU.NUTZUNGSZWECK", "Nutzungszweck"},
                 {ksArt::Text, "SE_Anpassungsmassstab", "ERBBAU.ANPASSUNGSMASSTAB", "Anpassungsmaßstab:"},
                 {ksArt::Text, "Ed_Besonder", "BESONDERHEITEN.BEZ", "Besonderheiten:"}});
    // Has to use the same flag as the joins above, since kGebaeude and the fittings would
    // otherwise name tables that were not joined.
    if (bebaut) {
        s.kriterien(kGebaeude);
        s.kriterium({ksArt::Text, "Ed_BesEinr", "BAUTEILEINRICHTUNG.BEZEICHNUNG", "Besondere Einrichtungen:"});
    } else {
        s.kriterium(kArtBaulNutz);
        s.gfz();
    }
}

void ksGeschaeftsbuch(ksSammler &s)
{
    // No fixed predicates: the register covers contracts of every object type and contract type.
    s.start({});
    s.gaa();
    const Namen reg = {"ED_RegNr_Von", "ED_RegJahr_Von", "ED_RegNr_Bis", "ED_RegJahr_Bis"};
    // One filled field of the four is enough for the range; what the missing ends mean is left to
    // the range function.
    if (s.Q.Markiert(QStringLiteral("rbRegNr")) && s.hat(reg)) {
        // Start and end are each number, then year. With 10, 2020, 25 and 2021 the entry shows
        // "10/2020 - 25/2021".
        const QString a = s.text("ED_RegNr_Von"), c = s.text("ED_RegJahr_Von"), e = s.text("ED_RegNr_Bis"),
                      d = s.text("ED_RegJahr_Bis");
        const QString p = Suchtext_zu_SQL_RegNr_Bereich(QStringLiteral("VERTRAGSDATEN.REG_NR"),
                                                        QStringLiteral("VERTRAGSDATEN.REG_JAHR"), a, c, e, d);
        // Number and year are entered as a single criterion, because a range across years cannot
        // be split into one range per column.
        s.L.Kriterium_Eintragen(p, QStringLiteral("VERTRAGSDATEN"), p, QString(), QStringLiteral("vom"),
                                a + QLatin1Char('/') + c + QStringLiteral(" - ") + e + QLatin1Char('/') + d);
    }
    // Unlike the number range, both dates are required; with one of them missing no criterion is
    // entered. The colon joins them to a range.
    if (s.Q.Markiert(QStringLiteral("rbKaufvertrag")) && !s.text("Ed_Von").isEmpty() && !s.text("ED_Bis").isEmpty())
        s.L.Kriterium_Hinzufuegen_Datum(QStringLiteral("VERTRAGSDATEN"), QStringLiteral("DATUM_ERSTELLT"),
                                        QStringLiteral("Kaufvertrag erfasst"),
                                        s.text("Ed_Von") + QLatin1Char(':') + s.text("ED_Bis"));
}

QStringList ksAbleitung_Fest(int art, bool abgeschlossen)
{
    QStringList fest {ksObjektart(art), kKauf, Bedingung_Geeignet_Ableitung()};
    // Sightings pass false and so also show contracts that are not yet completed, while the data
    // choices are limited to completed ones.
    if (abgeschlossen)
        fest << Bedingung_Abgeschlossen();
    return fest;
}

const ksKriterium kBRWWert {ksArt::Dezimal, "SE_BRWWert", "UNBEBAURLAND.BRW_WERT", "BRW Wert[€/m²]"};
// The only SACHWERT column in ksSW, which is why Ed_VorlSW is that table's sole trigger there.
const ksKriterium kVorlSW {ksArt::Dezimal, "Ed_VorlSW", "SACHWERT.ZWSUMME1", "vorläufiger Sachwert:[€]"};

// The Sachwertfactor sighting (120) and choice (121).
void ksSW(ksSammler &s, bool auswahl)
{
    s.start(ksAbleitung_Fest(2, auswahl));
    // The choice does not enter the building type, so its control must not cause a join either.
    // The same split returns below for the building name.
    if (auswahl)
        s.verbinde("UNBEBAURLAND", {"SE_BRWNr", "SE_BRWWert"});
    else
        s.verbinde("UNBEBAURLAND", {"SE_BRWNr", "SE_BRWWert", "SE_BauweiseTyp"});
    s.verbinde("SACHWERT", {"Ed_VorlSW"});
    const Namen geb = {"ED_FiktAlter",
                       "Ed_RND",
                       "Ed_Baujahr",
                       "Ed_FiktBj",
                       "Ed_Nutzungsgruppe",
                       "Ed_Gebaeudeart",
                       "Ed_Nutzungsgruppe2010",
                       "Ed_Gebaeudeart2010"};
    // The list holds the NHK controls too, so the buildings are present before the NHK tables are
    // joined to them.
    if (s.hat(geb) || (!auswahl && s.hat({"SE_Gebaeudebez"})))
        s.verbinde("GEBAEUDE");
    s.verbinde("NHK_2000", kNHK2000_Ausloeser);
    s.verbinde("NHK_2010", kNHK2010_Ausloeser);
    s.regnr();
    s.kriterien({kOrte, kBRWNr, kBRWWert, kVertragsdatum});
    s.gaa();
    if (!auswahl)
        s.kriterien({kBautyp, kGebaeude[0]});
    s.nhk_ableitung();
    s.kriterium(kVorlSW);
}

// The capitalisation-rate sighting (122) and choice (123, 124).
void ksLZ(ksSammler &s, bool auswahl)
{
    s.start(ksAbleitung_Fest(2, auswahl));
    s.verbinde("UNBEBAURLAND", {"SE_BauweiseTyp"});
    s.verbinde("SACHWERT", {"SE_Rohertrag"});
    s.verbinde("GEBAEUDE", {"SE_Gebaeudebez", "ED_FiktAlter", "Ed_RND", "Ed_Baujahr"});
    // each building child brings the buildings with it
    const auto kind = [&](const char *name, Namen ausloeser) {
        // With empty triggers neither the child nor the building is joined. The call for the
        // buildings may repeat the one above, which verbinde ignores.
        if (!s.hat(ausloeser))
            return;
        s.verbinde("GEBAEUDE");
        s.verbinde(name);
    };
    kind("NHK_2000", kNHK2000_Ausloeser);
    kind("NHK_2010", kNHK2010_Ausloeser);
    kind("MIETEINHEITEN", {"SE_NKMOrts"});
    s.regnr();
    s.kriterien({kOrte, kVertragsdatum});
    s.gaa();
    s.kriterien({kBautyp, kGebaeude[0]});
    s.nhk_ableitung();
    s.kriterien(
        {{ksArt::Dezimal, "SE_NKMOrts", "MIETEINHEITEN.MIETE_ORT_QM", "Marktüb. NKM (pro Wohn-/Gewerbeinheit):[€/m²]"},
         {ksArt::Dezimal, "SE_Rohertrag", "SACHWERT.MIETE_ORT_JAHR", "Rohertrag:[€]"},
         {ksArt::Dezimal, "SE_Kaufpreis", "VERTRAGSDATEN.KAUFPREIS", "Kaufpreis:[€]"}});
}

void ksBodenpreisindizes(ksSammler &s)
{
    // Object type 1 and completed contracts only. No row below reads a building, so UNBEBAURLAND
    // is the sole child table.
    s.start(ksAbleitung_Fest(1, true));
    s.verbinde("UNBEBAURLAND", {"SE_Art_Baul_Nutz", "SE_BauweiseTyp", "SE_BRW_Stichtag", "SE_BRWNr", "SE_BRWWert"});
    s.regnr();
    s.kriterien({kBRWNr,
                 {ksArt::Datum, "SE_BRW_Stichtag", "UNBEBAURLAND.BRW_STICHTAG", "BRW-Stichtag:"},
                 kBRWWert,
                 kOrte,
                 kVertragsdatum});
    s.gaa();
    // Stated separately from kArtBaulNutz because the caption differs; control, column and pick
    // list are the same.
    s.kriterien({{ksArt::Schluessel, "SE_Art_Baul_Nutz", "UNBEBAURLAND.BAUW_ART_NUTZUNG",
                  "Art der baul. Nutzung:", "SC_Art_Baul_Nutz"},
                 kBautyp});
}

// The standard-land-value rows of the data choice, on the columns of
// agricultural land or of building land.
struct ksBRW {
    ksArt art;
    const char *steuer;
    // Column used when the object type is 4.
    const char *br;
    // Column used for the other object types, 1 and 3. Both columns must suit the row's kind,
    // since text and pick list are shared.
    const char *brw;
    const char *beschriftung;
    const char *liste;
};

const ksBRW kBRW[] = {
    {ksArt::Text, "SE_BRW_Zone", "UNBEBAURLAND.BR_ZONE", "UNBEBAURLAND.BRW_ZONE", "BRW-Zone (-Nr.)", nullptr},
    {ksArt::Dezimal, "SE_BRW_Wert", "UNBEBAURLAND.BR_WERT", "UNBEBAURLAND.BRW_WERT", "Wert (Alt) [€/m²]", nullptr},
    {ksArt::Schluessel, "SE_BRW_Art", "UNBEBAURLAND.BR_ART", "UNBEBAURLAND.BRW_ART", "Art der (baul.) Nutzg.",
     "SC_BRW_Art"},
    {ksArt::Schluessel, "SE_BRW_Entwicklungsstufe", "UNBEBAURLAND.BR_ENTWICKLUNGSSTUFE",
     "UNBEBAURLAND.BRW_ENTWICKLUNGSSTUFE", "Entwicklungsstufe", "SC_BRW_Entwicklungsstufe"},
    {ksArt::Schluessel, "SE_BRW_baSituation", "UNBEBAURLAND.BR_BASITUATION", "UNBEBAURLAND.BRW_BASITUATION",
     "br-Situation", "SC_BRW_baSituation"},
};

// The data choice of the standard-land-value derivation.
void ksBRW_Ableitung(ksSammler &s)
{
    // Neither the object type nor the suitability is fixed at this point; both follow further down
    // from the dialog's own controls.
    s.start({kKauf, Bedingung_Abgeschlossen()});
    // Tested before the object type is known, so the controls of agricultural land and of building
    // land are listed together. The check box counts unless it is grayed (status 2).
    if (s.hat({"SE_BRW_Zone", "SE_BRW_Wert", "SE_BRW_Art", "SE_BRW_Entwicklungsstufe", "SE_BRW_baSituation"})
        || s.Q.Status(QStringLiteral("CheckBoxBesFlLFWegen")) != 2
        || s.hat({"SE_BesFlLFWegen", "SE_Nutzungsart", "SE_Erwerbszweck_A", "SE_Erwerbszweck_B", "SE_Planungsrecht",
                  "SE_Bauweise_Art", "SE_Bauweise_Typ", "SE_Beitrag", "SE_Entwicklungsstufe"}))
        s.verbinde("UNBEBAURLAND");
    s.verbinde("BESONDERHEITEN", {"FSS_SE_Bes_Nummer", "FSS_SE_Bes_Beschr", "FSS_SE_Bes_Wert"});
    s.verbinde("ABW_TEILBEREICHE", {"FSS_SE_Teilb_Nummer", "FSS_SE_Teilb_Beschr", "FSS_SE_Teilb_Flaeche",
                                    "FSS_SE_Teilb_Wert_qm", "FSS_SE_Teilb_Wert"});
    s.verbinde("VERHAELTNISSE", {"FSS_SE_Verhaelt_Nummer", "FSS_SE_Verhaelt_Beschr"});
    // SE_Nutzung_AZ and SE_Nutzung_GZ are read from NUTZUNGEN and need the parcels as its parent.
    s.verbinde("GRUNDBUCH", {"SE_Kataster_Gemarkung", "SE_Kataster_Flur", "SE_Kataster_Flurstueck_1",
                             "SE_Kataster_Flurstueck_2", "Ed_EntfX", "Ed_EntfY", "SE_Nutzung_AZ", "SE_Nutzung_GZ"});
    s.verbinde("NUTZUNGEN", {"SE_Nutzung_AZ", "SE_Nutzung_GZ"});
    const int index = s.Q.Index(QStringLiteral("cbObjektart"));
    // Index 1 stands for type 3 and index 2 for type 4; any other index, including -1 for no
    // selection, falls back to type 1.
    const int art = index == 1 ? 3 : index == 2 ? 4 : 1;
    s.L.Bedingungen << ksObjektart(art);
    s.kriterien(
        {{ksArt::Schluessel, "SE_VerKaeufer_Typ", "VERTRAGSDATEN.VERKAEUFER_TYP", "Verkäufer Typ", "SC_VerKaeufer_Typ"},
         {ksArt::Dezimal, "SE_Kaufpreis", "VERTRAGSDATEN.KAUFPREIS", "Kaufpreis"},
         {ksArt::Dezimal, "SE_Gesamtflaeche", "VERTRAGSDATEN.GR_GESAMTFLAECHE", "Gesamt(teil)fläche[m²]"}});
    // the standard land value of agricultural land (BR_ columns) or of
    // building land (BRW_ columns)
    for (const ksBRW &z : kBRW)
        s.kriterium({z.art, z.steuer, art == 4 ? z.br : z.brw, z.beschriftung, z.liste});
    // The controls of the branch not taken are not read, so text left in them adds no criterion.
    if (art == 4) {
        s.kriterien({
            {ksArt::Kasten, "CheckBoxBesFlLFWegen", "UNBEBAURLAND.BES_FL_LF_WEGEN_FLAG",
             "bes. Flächen d. L.- u. Fw. wg."},
            {ksArt::Text, "SE_BesFlLFWegen", "UNBEBAURLAND.BES_FL_LF_WEGEN_TEXT", "bes. Flächen d. L.- u. Fw. wg."},
            {ksArt::Text, "SE_Nutzungsart", "UNBEBAURLAND.UEBERW_NUTZUNGSART", "überw. Nutzungsart"},
            {ksArt::Schluessel, "SE_Erwerbszweck_A", "UNBEBAURLAND.NUTZUNG_A", "Erwerbszweck", "SC_Erwerbszweck_A"},
            {ksArt::Schluessel, "SE_Erwerbszweck_B", "UNBEBAURLAND.NUTZUNG_B", "Erwerbszweck", "SC_Erwerbszweck_B"},
            {ksArt::Ganzzahl, "SE_Nutzung_AZ", "NUTZUNGEN.AZ", "Nutzung AZ"},
            {ksArt::Ganzzahl, "SE_Nutzung_GZ", "NUTZUNGEN.GZ", "Nutzung GZ"},
        });
    } else {
        s.kriterien({
            {ksArt::Schluessel, "SE_Planungsrecht", "UNBEBAURLAND.BAUW_PLANUNGSRECHT", "Planungsrecht",
             "SC_Planungsrecht"},
            {ksArt::Schluessel, "SE_Bauweise_Art", "UNBEBAURLAND.BAUW_ART_NUTZUNG", "Art der baul. Nutzung",
             "SC_Bauweise_Art"},
        });
        // The type is given as a name here, so the lookup table is joined. SE_Bauweise_Typ is
        // among the controls that bring in UNBEBAURLAND above.
        s.bautyp_text("SE_Bauweise_Typ", "Bauweise Typ");
        s.kriterium(
            {ksArt::Schluessel, "SE_Beitrag", "UNBEBAURLAND.ERSCHL_BEITRAG", "Erschließungsbeitrag", "SC_Beitrag"});
    }
    // The coordinates are entered as typed, as decimal values or ranges; this dialog has no radius
    // step.
    s.kriterien({
        {ksArt::Text, "SE_Grdst_PLZ", "VERTRAGSDATEN.GR_POSTLEITZAHL", "Postleitzahl"},
        {ksArt::Text, "SE_Grdst_Ort", "VERTRAGSDATEN.GR_ORTSNAME", "Ort / Gemeinde"},
        {ksArt::Text, "SE_Grdst_Strasse", "VERTRAGSDATEN.GR_STRASSE", "Straße"},
        {ksArt::Text, "SE_Kataster_Gemarkung", "FLURSTUECKE.GEMARKUNG", "Gemarkung"},
        {ksArt::Text, "SE_Kataster_Flurstueck_1", "FLURSTUECKE.FLURSTUCK_1", "Flurstück"},
        {ksArt::Text, "SE_Kataster_Flurstueck_2", "FLURSTUECKE.FLURSTUCK_2", "Flurstück"},
        {ksArt::Ganzzahl, "SE_Kataster_Flur", "FLURSTUECKE.FLUR", "Flur"},
        {ksArt::Dezimal, "Ed_EntfX", "FLURSTUECKE.GK_R", "Rechtswert"},
        {ksArt::Dezimal, "Ed_EntfY", "FLURSTUECKE.GK_H", "Hochwert"},
    });
    // One of the two predicates is set in either case. Contracts without a value in GEEIGNET match
    // neither, since null satisfies neither = nor IN.
    s.L.Bedingungen << (s.Q.Markiert(QStringLiteral("rbGeeignetJa"))
                            ? QStringLiteral("VERTRAGSDATEN.GEEIGNET=1")
                            : QStringLiteral("VERTRAGSDATEN.GEEIGNET IN (1,3)"));
    s.kriterien({
        {ksArt::Kasten, "CheckBox_Besonderheiten", "VERTRAGSDATEN.BESONDERHEITEN_FLAG",
         "Besonderheiten wurden erfasst"},
        {ksArt::Text, "FSS_SE_Bes_Beschr", "BESONDERHEITEN.BEZ", "sonstige Besonderheiten: Beschreibung"},
        {ksArt::Ganzzahl, "FSS_SE_Bes_Nummer", "BESONDERHEITEN.NUMMER", "sonstige Besonderheiten: Nummer"},
        {ksArt::Dezimal, "FSS_SE_Bes_Wert", "BESONDERHEITEN.WERT", "sonstige Besonderheiten: Wert"},
        {ksArt::Text, "FSS_SE_Verhaelt_Beschr", "VERHAELTNISSE.BEZ",
         "ungewöhnliche und persönliche Verhältnisse: Beschreibung"},
        {ksArt::Ganzzahl, "FSS_SE_Verhaelt_Nummer", "VERHAELTNISSE.NUMMER",
         "ungewöhnliche und persönliche Verhältnisse: Nummer"},
        {ksArt::Text, "FSS_SE_Teilb_Beschr", "ABW_TEILBEREICHE.BEZ", "abweichende Teilbereiche: Beschreibung"},
        {ksArt::Ganzzahl, "FSS_SE_Teilb_Nummer", "ABW_TEILBEREICHE.NUMMER", "abweichende Teilbereiche: Nummer"},
        {ksArt::Dezimal, "FSS_SE_Teilb_Wert_qm", "ABW_TEILBEREICHE.WERT_QM", "abweichende Teilbereiche: Wert/m²"},
        {ksArt::Dezimal, "FSS_SE_Teilb_Flaeche", "ABW_TEILBEREICHE.FLAECHE", "abweichende Teilbereiche: Fläche"},
        {ksArt::Dezimal, "FSS_SE_Teilb_Wert", "ABW_TEILBEREICHE.WERT", "abweichende Teilbereiche: Wert"},
    });
    // The column describes the contract's own land, in contrast to the stage of the standard land
    // value in kBRW, and is read for type 3 alone.
    if (art == 3)
        s.kriterium({ksArt::Schluessel, "SE_Entwicklungsstufe", "UNBEBAURLAND.WBAUL_ENTWICKLUNGSSTUFE",
                     "Entwicklungsstufe", "SC_Entwicklungsstufe"});
    StrToInt(s.text("SE_Mindestanzahl"));
    const int jahre = StrToInt(s.text("SE_Rueckschau_KP"));
    // The last argument is true when the contract date is not the chosen basis; the free selection
    // passes its setting for the register year in the same place.
    s.L.Bedingungen << Rueckschau_Bedingung(s.U.Stichtag, jahre, !s.Q.Markiert(QStringLiteral("RB_Vertragsdatum")));
}

} // namespace

QString Bedingung_Geeignet_Ableitung()
{
    // The null test is needed because in SQL a comparison of null with <> is not true; without it,
    // contracts with no entry would drop out along with those marked 2.
    return QStringLiteral("((VERTRAGSDATEN.GEEIGNET<>%1) or (VERTRAGSDATEN.GEEIGNET is null))").arg(2);
}

QString Bedingung_Abgeschlossen()
{
    // Contracts whose field is null do not count as completed, as the equality fails for them.
    return QStringLiteral("(VERTRAGSDATEN.VERTRAGABGESCHLOSSEN=1)");
}

bool Kriterien_Sammeln(TSucheHilfslisten &Listen, const Kriterienquelle &Dialog, const Sammelumgebung &Umgebung)
{
    // Creating the collector changes nothing yet. For an unknown kind the function therefore
    // returns false with the lists exactly as they were passed in, not emptied.
    ksSammler s(Listen, Dialog, Umgebung);
    const int art = Umgebung.Suchart;
    switch (art) {
    case 1: ksUnbebaut(s); return true;
    case 2: ksBebaut(s); return true;
    case 3: ksWerdendesBauland(s); return true;
    case 4:
    // The kind is passed on as the object type, unlike in ksWTE and ksErbbau, which read it from
    // the environment themselves.
    case 19: ksFlLandForst(s, art); return true;
    case 5:
    case 6:
    case 11:
    case 12:
    case 13:
    case 14: ksWTE(s); return true;
    case 7:
    case 8:
    case 9:
    case 10: ksErbbau(s); return true;
    case 101: ksGeschaeftsbuch(s); return true;
    case 120: ksSW(s, false); return true;
    case 121: ksSW(s, true); return true;
    case 122: ksLZ(s, false); return true;
    case 123:
    // Both kinds give the same lists; the second argument limits them to completed contracts,
    // unlike the sighting 122.
    case 124: ksLZ(s, true); return true;
    case 125: ksBodenpreisindizes(s); return true;
    case 126: ksBRW_Ableitung(s); return true;
    default: return false;
    }
}

} // namespace qz::search
