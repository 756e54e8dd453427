/*
 * Holds the rules behind the land pages, mostly as functions of plain values, plus a few that read
 * or write the open rows of the contract session. The writing ones first check for a read-only
 * contract, then put the row into edit state and set columns. They don't post the row they change,
 * so that remains with the caller. The land value fill and the features dialog hand the actual
 * work to their data modules and add the steps around it.
 */
#include "contract/landseiten.h"

#include "contract/tdm_besonderheiten.h"
#include "core/db_utils.h"
#include "core/dienste.h"
#include "core/feldlogikhilfen.h"
#include "landvalues/tdm_richtwerte.h"
#include "platform/data/query.h"

#include <initializer_list>

namespace qz::contract {

using qz::feldlogik::F;

namespace {

// 0 or 1 exactly; anything else matches no row of the stage table.
std::optional<int> landseitenBit(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    // The comparison runs on the double before the cast, so 0.5 gives none instead of being cut to
    // 0.
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || (d != 0.0 && d != 1.0))
        return std::nullopt;
    return static_cast<int>(d);
}

bool landseitenGefuellt(const qz::data::DataSet &ds, std::initializer_list<const char *> felder)
{
    if (!ds.isActive())
        return false;
    for (const char *f : felder) {
        // A column the query doesn't have counts as unfilled. A zero counts as filled here, since
        // the text "0" isn't empty.
        const qz::data::Field *feld = ds.findField(QString::fromLatin1(f));
        if (feld && !feld->isNull() && !feld->asString().isEmpty())
            return true;
    }
    return false;
}

} // namespace

// The flags act as binary digits on top of 1, but not in parameter order: Sicherung weighs 1,
// Bodenordnung 2 and Verbindlich 4. With Sicherung and Bodenordnung set and Verbindlich 0 the
// result is 1 + 1 + 2 + 0 = 4. One unusable flag voids the whole result.
std::optional<int> Entwicklungsstufe_aus_Flags(const QVariant &Sicherung, const QVariant &Verbindlich,
                                               const QVariant &Bodenordnung)
{
    const std::optional<int> s = landseitenBit(Sicherung);
    const std::optional<int> v = landseitenBit(Verbindlich);
    const std::optional<int> b = landseitenBit(Bodenordnung);
    if (!s || !v || !b)
        return std::nullopt;
    // S, V, B -> stage: 000 1, 100 2, 001 3, 101 4, 010 5, 110 6, 011 7, 111 8
    return 1 + *s + 2 * *b + 4 * *v;
}

QString Baureif_Hinweis()
{
    return QStringLiteral("Für die Entwicklungsstufe \"baureifes Land\" bestehen eigene Erfassungsmasken. Bitte wählen "
                          "Sie in dem Register \"Kaufvertrag\" die Objektart \"unbebautes baureifes Land\".");
}

// Grundstuecksform and Wertabschoepfung_Sichtbar are opposites, both taken from Bodenordnung. With
// Automatisch on and all three flags 0, the visibility of Wertabschoepfung is the one member that
// is true.
Freigabe_Werdend Freigabe_Werdend_von(bool Automatisch, int Sicherung, int Verbindlich, int Bodenordnung)
{
    Freigabe_Werdend f;
    f.Stufe_Waehlbar = !Automatisch;
    // the building style follows the derivation, and binding planning law
    // enables it again
    f.Bauweise = !Automatisch || Verbindlich != 0;
    f.Planungsrecht = Verbindlich != 0;
    f.Mass = Verbindlich != 0;
    f.Erschliessung = Sicherung != 0;
    f.Grundstuecksform = Bodenordnung != 0;
    f.Wertabschoepfung_Sichtbar = Bodenordnung == 0;
    return f;
}

// All checks come before Edit_DataSet, so a row that gets no stage isn't put into edit state for
// nothing. An old stage stays in the column when a flag is unusable.
std::optional<int> Entwicklungsstufe_Ableiten(Vertragssitzung &Datenbanken)
{
    if (Datenbanken.Get_Read_Only())
        return std::nullopt;
    qz::data::Query &land = Datenbanken.Menge(qz::Vertragsmenge::UnbebautesBaureifesLand);
    if (!land.isActive() || F(land, "ENTWICKLUNGSSTUFE_AUTOM").asInteger() != 1)
        return std::nullopt;
    const std::optional<int> stufe =
        Entwicklungsstufe_aus_Flags(F(land, "PLRECHT_SICHERUNG_FLAG").value(), F(land, "PLRECHT_VERBINDL_FLAG").value(),
                                    F(land, "PLRECHT_BODENORD_FLAG").value());
    if (!stufe)
        return std::nullopt;
    Edit_DataSet(land);
    F(land, "WBAUL_ENTWICKLUNGSSTUFE").setAsInteger(*stufe);
    return stufe;
}

// The flag must be exactly 1 here, while Freigabe_Werdend_von accepts any non-zero value. Outside
// developing land the flag is ignored: (5, false, 0) gives true, (5, true, 0) gives false.
bool Genehmigung35_Sichtbar(int Planungsrecht, bool Werdendes_Bauland, int Verbindlich_Flag)
{
    return Planungsrecht == 5 && (!Werdendes_Bauland || Verbindlich_Flag == 1);
}

bool Wartezeit_Erfasst(const qz::data::DataSet &Land)
{
    return landseitenGefuellt(Land, {"WZEIT_BODEN_NACH", "WZEIT_BODEN_BIS", "WZEIT_BPLAN_BIS", "WZEIT_BPLANAUF_BIS",
                                     "WZEIT_WARTEZ_JAHRE", "WZEIT_WARTEZ_TXT"});
}

bool Risiken_Erfasst(const qz::data::DataSet &Land)
{
    return landseitenGefuellt(
        Land, {"RISIKEN_ERSCHLIESS", "RISIKEN_RECHTSKRAFT", "RISIKEN_FNP", "RISIKEN_FREI_TXT", "RISIKEN_FREI_PROZ"});
}

// Unlike the two checks above, this one compares numbers, so a detail of 0 doesn't set the tick
// mark.
bool Erschliessung_Details_Erfasst(const qz::data::DataSet &Land)
{
    if (!Land.isActive())
        return false;
    for (const char *f :
         {"ERSCHL_DETAIL_STRASSEN", "ERSCHL_DETAIL_WASSER", "ERSCHL_DETAIL_ABWASSER", "ERSCHL_DETAIL_ENERGIE"}) {
        const qz::data::Field *feld = Land.findField(QString::fromLatin1(f));
        if (feld && !feld->isNull() && feld->asFloat() > 0)
            return true;
    }
    return false;
}

void Besonderheiten_Uebernehmen(Vertragssitzung &Datenbanken, TDM_Besonderheiten &Besonderheiten)
{
    if (Datenbanken.Get_Read_Only())
        return;
    // Posted first so that rows still being entered are counted below.
    Besonderheiten.Post_Besonderheiten();
    bool zeilen = false;
    for (const qz::data::Query *q :
         {Besonderheiten.IBQuery_Verhaeltnisse(), Besonderheiten.IBQuery_UBL_ABW_Teilbereiche(),
          Besonderheiten.IBQuery_UBL_Besonderheiten(), Besonderheiten.IBQuery_UBL_Besonderheiten_Wert()})
        zeilen = zeilen || (q->isActive() && !q->isEmpty());
    // The flag is written before Speichern_Besonderheiten, which recalculates the land values of
    // the contract.
    qz::data::Query &v = Datenbanken.Menge(qz::Vertragsmenge::Vertragsdaten);
    Edit_DataSet(v);
    F(v, "BESONDERHEITEN_FLAG").setAsInteger(zeilen ? 1 : 0);
    Besonderheiten.Speichern_Besonderheiten();
}

// A blank zone or key date blocks the fill under both rules; Immer merely lifts the condition that
// the value is still empty.
bool BRW_Auto_Fuellen(BRW_Fuellung Regel, bool Nur_Lesen, const QString &Zone, const QString &Stichtag,
                      bool Wert_Gefuellt)
{
    if (Nur_Lesen || Zone.trimmed().isEmpty() || Stichtag.trimmed().isEmpty())
        return false;
    return Regel == BRW_Fuellung::Immer || !Wert_Gefuellt;
}

bool BRW_Informationen(qz::Dienste &Dienste, BRW_Ziel Ziel, BRW_Fuellung Regel)
{
    qz::Vertragssitzung &vertrag = Dienste.Vertrag;
    qz::data::Query &land = vertrag.Menge(qz::Vertragsmenge::UnbebautesBaureifesLand);
    if (!land.isActive())
        return false;
    // Both targets live in the same land row and differ by their column prefix, so one switch
    // picks zone, key date and value together.
    const bool bau = Ziel == BRW_Ziel::Baugebiet;
    const qz::data::Field &zone = F(land, bau ? "BRW_ZONE" : "BR_ZONE");
    const qz::data::Field &stichtag = F(land, bau ? "BRW_STICHTAG" : "BR_STICHTAG");
    const qz::data::Field &wert = F(land, bau ? "BRW_WERT" : "BR_WERT");
    // A null key date is passed as an empty text, which BRW_Auto_Fuellen refuses. The asDate calls
    // below therefore run with a filled date.
    if (!BRW_Auto_Fuellen(Regel, vertrag.Get_Read_Only(), zone.asString(),
                          stichtag.isNull() ? QString() : stichtag.asString(), !wert.isNull()))
        return false;
    // the location values the fill may overwrite, as they were
    const auto text = [&land](const char *feld) { return F(land, feld).asString(); };
    // These must be read before the fill, because afterwards the row may already hold the new
    // values.
    const QString lage = text("LAGEQUALITAET"), index = text("BODENPREISINDEX_GEBIET"),
                  gliederung = text("GEBIETSGLIEDERUNG"), verfahren = text("VERFAHRENSGEBIET");
    TDM_Richtwerte richtwerte(Dienste);
    QString meldung; // no standard land value: nothing is said
    const bool gefunden = bau ? richtwerte.Set_BRW_aus_Zone_Stichtag(zone.asString(), meldung, stichtag.asDate())
                              : richtwerte.Set_BR_aus_Zone_Stichtag(zone.asString(), meldung, stichtag.asDate());
    // Without a value found there is nothing to reconcile, so the location values are handed over
    // after a successful fill only.
    if (gefunden)
        vertrag.Set_Lagemerkmale(lage, index, gliederung, verfahren);
    return gefunden;
}

// Each help context is a thousands base plus a fixed offset. For Art 11 the groups use 108 and the
// last four 109, so Bauweise gets 108470 and Bemerkung 109480. Unlisted types fall back to 101 for
// both.
Hilfe_UBBL Hilfe_UBBL_von(int Art)
{
    // the thousands of the groups and of the last four buttons
    int gruppen = 101, letzte = 101;
    switch (Art) {
    case 2: gruppen = letzte = 102; break;
    case 5:
    case 6: gruppen = letzte = 104; break;
    case 7:
    case 9: gruppen = letzte = 107; break;
    case 8:
    case 10: gruppen = letzte = 108; break;
    case 11:
    case 12:
        gruppen = 108;
        letzte = 109;
        break;
    case 13:
    case 14:
        gruppen = 108;
        letzte = 110;
        break;
    default: break;
    }
    const int g = gruppen * 1000, l = letzte * 1000;
    // The values are assigned by position and must follow the member order of Hilfe_UBBL.
    return {g + 470, g + 450, g + 440, g + 430, g + 420, g + 410, l + 420, l + 440, l + 460, l + 480};
}

// A partial area above 0 replaces the whole area as the limit. With 500, 800 and uses of 600 the
// warning names the partial area; with 0, 800 and 600 the text is empty. Uses equal to the limit
// pass, and with neither area given nothing is checked.
QString Flaechenpruefung_Meldung(double Teilflaeche, double Flaeche, double Summe_Nutzungen)
{
    const auto meldung = [](const char *bezug) {
        return QStringLiteral("Die Flächensumme der Teilflächen dieses Flurstücks ist größer als die %1 des "
                              "Flurstücks.\r\nBitte prüfen Sie Ihre Eingaben.")
            .arg(QString::fromUtf8(bezug));
    };
    if (Teilflaeche > 0)
        return Teilflaeche < Summe_Nutzungen ? meldung("Teilfläche") : QString();
    if (Flaeche > 0 && Flaeche < Summe_Nutzungen)
        return meldung("Fläche");
    return {};
}

bool BodenII_Nutzungsart(int Art)
{
    return Art == 4 || Art == 19;
}

QString Erbbau_Kaeuferliste(int Art)
{
    return Art == 9 || Art == 10 ? QStringLiteral("N_ERBBAUGRDST_KAEUFER") : QStringLiteral("N_ERBBAURECHT_KAEUFER");
}

// The members are filled in the order A, M, B. The remark and land value contexts can't be
// computed from A, since their bases differ by type.
Hilfe_Erbbau Hilfe_Erbbau_von(int Art)
{
    switch (Art) {
    case 8:
    case 10: return {108610, 108620, 108640};
    case 11:
    case 12: return {108610, 109640, 109620};
    case 13:
    case 14: return {108610, 110640, 108620};
    default: return {107610, 107620, 107640};
    }
}

} // namespace qz::contract
