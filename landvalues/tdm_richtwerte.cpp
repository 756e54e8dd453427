/*
 * Copies a standard land value, looked up by zone number and key date, into the land row of the
 * open contract, and builds the lists that map kinds of value to columns. One table holds the
 * column names of three lists side by side, and a second one fixes the order in which entries are
 * added. The two Set methods reject a blank number, build their list and pass it to one shared
 * helper, which reads the record, writes it through the list and posts the row. The list for the
 * comparison-value row comes from a factory elsewhere and is only bound to its dataset here.
 */
#include "landvalues/tdm_richtwerte.h"

#include "core/db_utils.h"
#include "core/dienste.h"
#include "core/tdm_datenbanken.h"
#include "landvalues/richtwertstandard.h"
#include "landvalues/tbrwdbzuordnungsliste.h"
#include "landvalues/tirwdbzuordnungsliste.h"
#include "platform/data/query.h"
#include "platform/text/dateformat.h"

#include <QDate>

namespace {

// Entries are made in this order of kinds: 5, 4, 1, 2, 3, 6, 7, 8, 13, 9 to
// 12, 14 to 25, 27, 26, then the rest ascending.
const TArtBrwFeld kBrwReihenfolge[] = {
    brwZone,
    brwGemarkungsSchluessel,
    brwWert,
    brwStichtag,
    brwEntwicklungsStufe,
    brwBaZustand,
    brwArtDerNutzung,
    brwBauweise,
    brwVollgeschosse,
    brwMass1Text,
    brwMass1Fakt,
    brwMass2Text,
    brwMass2Fakt,
    brwWertzahl,
    brwFlaeche,
    brwTiefe,
    brwBreite,
    brwHAENGIGKEIT,
    brwGUETEKLASSE,
    brwAufwuchs,
    brwErschliessungsverhaeltnisse,
    brwVERFAHRENSGRUND,
    brwSONSTIGE,
    brwBEITRAEGE,
    brwDamitIstBaZustand,
    brwGK_H,
    brwGK_R,
    brwLAGEQUALITAET,
    brwBODENPREISINDEX_GEBIET,
    brwGEBIETSGLIEDERUNG,
    brwBW_GS,
    brwArtDerNutzungErg,
};

// The columns of the land row by kind for the three lists; null where a
// list does not map the kind.
struct BrwSpalten {
    // The key brwListe searches by; the three names after it are alternatives, of which one list
    // uses exactly one.
    TArtBrwFeld art;
    const char *brw;
    const char *br;
    const char *bpAnp;
};

// The order of these rows has no effect, because brwListe looks them up by kind. A new kind needs
// a row here and an entry in kBrwReihenfolge; with only one of the two it is silently left out of
// the lists. VERFAHRENSGEBIET stands in all three lists, so they share that one column.
const BrwSpalten kBrwSpalten[] = {
    {brwWert, "BRW_WERT", "BR_WERT", "BP_ANP_BASIS_BRW"},
    {brwStichtag, "BRW_STICHTAG", "BR_STICHTAG", "BP_ANP_BASIS_BRW_STICHTAG"},
    {brwEntwicklungsStufe, "BRW_ENTWICKLUNGSSTUFE", "BR_ENTWICKLUNGSSTUFE", "BP_ANP_BASIS_BRW_ENTWICKLUNGSS"},
    {brwGemarkungsSchluessel, "BRW_GEMARKUNGSSCHLUESSEL", "BR_GEMARKUNGSSCHLUESSEL", "BP_ANP_BASIS_BRW_GEMSCHL"},
    {brwZone, "BRW_ZONE", "BR_ZONE", "BP_ANP_BASIS_BRW_ZONE"},
    {brwBaZustand, "BRW_BASITUATION", "BR_BASITUATION", "BP_ANP_BASIS_BRW_BASITUATION"},
    {brwArtDerNutzung, "BRW_ART", "BR_ART", "BP_ANP_BASIS_BRW_ART"},
    {brwBauweise, "BRW_BAUWEISE", "BR_BAUWEISE", "BP_ANP_BASIS_BRW_BAUWEISE"},
    {brwMass1Text, "BRW_MASS_TEXT", "BR_MASS_TEXT", "BP_ANP_BASIS_BRW_MASS_TEXT"},
    {brwMass1Fakt, "BRW_MASS_FAKT", "BR_MASS_FAKT", "BP_ANP_BASIS_BRW_MASS_FAKT"},
    {brwMass2Text, "BRW_MASS_TEXT_2", "BR_MASS_TEXT_2", "BP_ANP_BASIS_BRW_MASS_TEXT_2"},
    {brwMass2Fakt, "BRW_MASS_FAKT_2", "BR_MASS_FAKT_2", "BP_ANP_BASIS_BRW_MASS_FAKT_2"},
    {brwVollgeschosse, "BRW_VOLLGESCHOSSE", "BR_VOLLGESCHOSSE", "BP_ANP_BASIS_BRW_VOLLGESCHOSSE"},
    {brwWertzahl, "BRW_WERTZAHL", "BR_WERTZAHL", "BP_ANP_BASIS_BRW_WERTZAHL"},
    {brwFlaeche, "BRW_FLAECHE", "BR_FLAECHE", "BP_ANP_BASIS_BRW_FLAECHE"},
    {brwTiefe, "BRW_TIEFE", "BR_TIEFE", "BP_ANP_BASIS_BRW_TIEFE"},
    {brwBreite, "BRW_BREITE", "BR_BREITE", "BP_ANP_BASIS_BRW_BREITE"},
    {brwHAENGIGKEIT, "BRW_HAENGIGKEIT", "BR_HAENGIGKEIT", "BP_ANP_BASIS_BRW_HAENGIGKEIT"},
    {brwGUETEKLASSE, "BRW_GUETEKLASSE", "BR_GUETEKLASSE", "BP_ANP_BASIS_BRW_GUETEKLASSE"},
    {brwAufwuchs, "BRW_AUFWUCHS", "BR_AUFWUCHS", "BP_ANP_BASIS_BRW_Aufwuchs"},
    {brwErschliessungsverhaeltnisse, "BRW_ERSCHLVERHAELTNISSE", "BR_ERSCHLVERHAELTNISSE", "BP_ANP_BASIS_BRW_ERSCHLV"},
    {brwVERFAHRENSGRUND, "VERFAHRENSGEBIET", "VERFAHRENSGEBIET", "VERFAHRENSGEBIET"},
    {brwSONSTIGE, "BRW_SONSTIGE", "BR_SONSTIGE", "BP_ANP_BASIS_BRW_SONSTIGE"},
    {brwBEITRAEGE, "BRW_NICHTENTHBEITR", "BR_NICHTENTHBEITR", "BP_ANP_BASIS_BRW_BEITRAEGE"},
    {brwDamitIstBaZustand, "BRW_BABEITRAEGE", "BR_BABEITRAEGE", "BP_ANP_BASIS_BRW_BABEITRAEGE"},
    {brwGK_R, "BRW_GK_R", "BR_GK_R", "BP_ANP_BASIS_BRW_GK_R"},
    {brwGK_H, "BRW_GK_H", "BR_GK_H", "BP_ANP_BASIS_BRW_GK_H"},
    {brwLAGEQUALITAET, "LAGEQUALITAET", "LAGEQUALITAET", nullptr},
    {brwBODENPREISINDEX_GEBIET, "BODENPREISINDEX_GEBIET", "BODENPREISINDEX_GEBIET", nullptr},
    {brwGEBIETSGLIEDERUNG, "GEBIETSGLIEDERUNG", "GEBIETSGLIEDERUNG", nullptr},
    {brwBW_GS, "BRW_BW_GS", nullptr, "BP_ANP_BASIS_BRW_BW_GS"},
    {brwArtDerNutzungErg, "BRW_ART_ERG", nullptr, nullptr},
};

// The pointer to member selects the column set, so one loop serves all three lists. The outer loop
// runs over kBrwReihenfolge, which makes that table decide the order of entries. A null name skips
// the kind: brwBW_GS gets an entry for brw and bpAnp but none for br. The tables thus yield 32
// entries for brw, 30 for br and 28 for bpAnp.
std::unique_ptr<TBrwDbZuordnungsliste> brwListe(const char *BrwSpalten::*spalte, qz::data::DataSet *land)
{
    auto liste = std::make_unique<TBrwDbZuordnungsliste>();
    for (TArtBrwFeld art : kBrwReihenfolge)
        for (const BrwSpalten &s : kBrwSpalten)
            if (s.art == art && s.*spalte)
                liste->Add(art, QString::fromLatin1(s.*spalte));
    liste->SetDataSet(land);
    return liste;
}

// Takes the standard land value of zone and key date into the land row
// through the list; see Set_BRW_aus_Zone_Stichtag.
bool uebernehmen(qz::Vertragssitzung &vertrag, qz::Datenbankdienst &db, std::unique_ptr<TBrwDbZuordnungsliste> liste,
                 const QString &nummer, QString &meldung, const QDate &stichtag)
{
    // Owned here and lent to the reader as a raw pointer, so the record is freed on both return
    // paths.
    std::unique_ptr<TBrwFelder> felder = Erzeuge_BRW_Felder();
    // The key date goes to the lookup as a day count from 30 December 1899: 1 January 1900 gives 2
    // and 1 January 2000 gives 36526. An invalid date gives 0, since daysTo returns 0 for it.
    const int tag = static_cast<int>(QDate(1899, 12, 30).daysTo(stichtag));
    if (Lese_BRW_Zone_Stichtag(db, nummer, tag, felder.get())) {
        // The columns are filled first and the row is posted afterwards; when nothing was found,
        // neither step runs here.
        liste->Schreibe_Datensatz(*felder);
        Post_DataSet(vertrag.Menge(qz::Vertragsmenge::UnbebautesBaureifesLand));
        return true;
    }
    // The message is set only on failure, so a caller must not read it after true. Both values go
    // into one arg call, which keeps a percent sign with a digit inside the number from being
    // taken for a placeholder.
    meldung = QStringLiteral("BRW zu Stichtag (%1) und BRW-Nr. (%2) konnte nicht gefunden werden.")
                  .arg(qz::text::dateToStr(stichtag), nummer);
    return false;
}

} // namespace

// Only references are kept, so the contract and the database must outlive this object.
TDM_Richtwerte::TDM_Richtwerte(qz::Dienste &Dienste)
    : m_vertrag(Dienste.Vertrag)
    , m_db(Dienste.Datenbank)
{ }

TDM_Richtwerte::TDM_Richtwerte(TDM_Datenbanken &Datenbanken)
    : TDM_Richtwerte(Datenbanken.Dienste())
{ }

std::unique_ptr<TBrwDbZuordnungsliste> TDM_Richtwerte::Create_BRW_Zuordnung()
{
    return brwListe(&BrwSpalten::brw, &m_vertrag.Menge(qz::Vertragsmenge::UnbebautesBaureifesLand));
}

std::unique_ptr<TBrwDbZuordnungsliste> TDM_Richtwerte::Create_BR_Zuordnung()
{
    return brwListe(&BrwSpalten::br, &m_vertrag.Menge(qz::Vertragsmenge::UnbebautesBaureifesLand));
}

// Bound to the same land row as the other two lists, but to its own columns: brwWert goes to
// BP_ANP_BASIS_BRW here, not to BRW_WERT.
std::unique_ptr<TBrwDbZuordnungsliste> TDM_Richtwerte::Create_BP_ANP_Zuordnung()
{
    return brwListe(&BrwSpalten::bpAnp, &m_vertrag.Menge(qz::Vertragsmenge::UnbebautesBaureifesLand));
}

std::unique_ptr<TIrwDbZuordnungsliste> TDM_Richtwerte::Create_IRW_Zuordnung()
{
    auto liste = Erzeuge_IRW_DB_Zuordnung(IRW_Vergleichsgroesse::Vor_Datumswert);
    liste->SetDataSet(&m_vertrag.Menge(qz::Vertragsmenge::Vergleichswert));
    return liste;
}

bool TDM_Richtwerte::Set_BRW_aus_Zone_Stichtag(const QString &BRW_Nr, QString &Meldung, const QDate &Stichtag)
{
    // Checked before the list is built, so a blank number touches neither dataset nor database.
    // Trimming serves this test only; the number is passed on as it was given.
    if (BRW_Nr.trimmed().isEmpty()) {
        Meldung = QStringLiteral("Ungültige BRW-Nr. für den Bodenrichtwert.");
        return false;
    }
    return uebernehmen(m_vertrag, m_db, Create_BRW_Zuordnung(), BRW_Nr, Meldung, Stichtag);
}

// Runs the same lookup as Set_BRW_aus_Zone_Stichtag, but the record lands in the BR columns, for
// example the value in BR_WERT. brwBW_GS and brwArtDerNutzungErg have no column there and are not
// carried over.
bool TDM_Richtwerte::Set_BR_aus_Zone_Stichtag(const QString &BRW_Nr, QString &Meldung, const QDate &Stichtag)
{
    if (BRW_Nr.trimmed().isEmpty()) {
        Meldung = QStringLiteral("Ungültige BRW-Nr. für den Bodenrichtwert.");
        return false;
    }
    return uebernehmen(m_vertrag, m_db, Create_BR_Zuordnung(), BRW_Nr, Meldung, Stichtag);
}
