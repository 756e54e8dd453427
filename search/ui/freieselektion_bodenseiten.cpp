/*
 * Builds the land criteria pages of the free selection from tables of rows and connects their
 * buttons. A constructor hands its table to Aufbauen, then ties buttons to handlers by control
 * name, so the name strings link the tables, the field mappings, the handlers and the show/hide
 * lists and have to agree letter for letter. The two building-land pages also share
 * Bauland_Einrichten, which adds hidden values and lists that carry the input of their
 * sub-dialogs. The buttons marked BRW pass a mapping from land-value fields to edits to
 * Richtwert_Uebernehmen. Vorbereiten, where a page overrides it, adapts the visible controls to
 * ART.
 */
#include "search/ui/freieselektion_bodenseiten.h"

#include "core/qzexception.h"
#include "search/ui/freieselektion_seitendialoge.h"
#include "widgets/controls/ui/tqz_searchcombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace qz::search {

namespace {

using fsbQ = fsQuelle;

// The usual code for factor and measurement edits. Some numeric edits use fsN | fsE without fsF
// instead, so a row does not take this constant merely because it holds a number.
const int kfsbFakt = fsN | fsE | fsF;

// Development state with its details and the contributions with their
// adjustment (both building-land pages).
fsGruppe fsbErschliessung()
{
    // Bauland_Einrichten looks for btnErschliessungDetails and SpeedButton29 by these names, so a
    // page that includes this group gets both handlers from there. SC_Beitrag has a second use:
    // the undeveloped-land page names it as the lookup list for the contribution state of a chosen
    // land value.
    return {"WM_GB_Erschliessung",
            " Erschließung ",
            {{fsL("Zustand:", "Label52"), fsS("SE_Zustand", fsT | fsK),
              fsC("SC_Zustand", fsbQ::Schluessel, "N_ERSCHL_ZUSTAND"), fsB("btnErschliessungDetails", "Details")},
             {fsL("Beiträge:", "Label53"), fsS("SE_Beitrag", fsT | fsK),
              fsC("SC_Beitrag", fsbQ::Schluessel_Sortiert, "N_ERSCHL_BEITRAG"), fsS("SE_Erschliessung", kfsbFakt),
              fsL("€/m²", "Label54"), fsB("SpeedButton29", "...")}}};
}

// The building-land pages take the default 0 for spalte; the agricultural page passes 1 to place
// the same group elsewhere.
fsGruppe fsbBesonderheiten(int spalte = 0)
{
    return {"GB_Besonderheiten", " Besonderheiten ", {{fsB("WM_SB_Besonderheiten", "Besonderheiten")}}, spalte};
}

// The three measures of building use with their planned and possible values.
fsGruppe fsbMass(const char *const gem[3])
{
    // The three arrays run in parallel: index i picks the measure edit, its list and its
    // "possible" edit for the same row, so they must keep the same length and order.
    static const char *const mass[3] = {"SE_Mass_1", "SE_Mass_2", "SE_Mass_3"};
    static const char *const liste[3] = {"SC_Mass_1", "SC_Mass_2", "SC_Mass_3"};
    static const char *const tat[3] = {"SE_Mass_Tat_1", "SE_Mass_Tat_2", "SE_Mass_Tat_3"};
    // The empty caption in the heading row stands over the lists. It keeps the two headings for
    // planned and possible values above the third and fourth cell of the rows added below.
    fsGruppe g {"GB_Mass",
                " Maß der baulichen Nutzung ",
                {{fsL("Maß:", "Label49"), fsL(""), fsL("gem. Bebauungsplan:", "Label50"),
                  fsL("tatsächlich möglich:", "Label51")}},
                1};
    // One row of four cells per measure. For i = 0 the undeveloped-land page gets SE_Mass_1,
    // SC_Mass_1, SE_Mass_Gem_1 and SE_Mass_Tat_1; the developing-land page differs in the third
    // cell only, SE_Mass_BPlan_1, because its caller passes other names in gem.
    for (int i = 0; i < 3; ++i)
        g.zeilen.push_back({fsS(mass[i], fsT | fsK), fsC(liste[i], fsbQ::Schluessel, "N_MASS_BAUL_NUTZUNG"),
                            fsS(gem[i], kfsbFakt), fsS(tat[i], kfsbFakt)});
    return g;
}

// Key date with its list and the take-over button of a standard land value.
fsZeile fsbStichtag(const char *label, const char *edit, int code, const char *liste, const char *knopf)
{
    // The edit code is a parameter because the building-land pages add fsD to it and the
    // agricultural page does not. The button name differs too: each constructor connects its
    // take-over handler under the name given here.
    return {fsL("Stichtag:", label), fsS(edit, code), fsC(liste, fsbQ::Stichtage), fsB(knopf, "BRW")};
}

// Builds the common row of caption, edit and list. What tabelle means depends on quelle: with
// Schluessel it is a table name, with Gleich the name of another list on the same page, and for
// Ergaenzung the caller passes nullptr.
fsZeile fsbSchluessel(const char *text, const char *label, const char *edit, int code, const char *liste, fsbQ quelle,
                      const char *tabelle)
{
    return {fsL(text, label), fsS(edit, code), fsC(liste, quelle, tabelle)};
}

// The development stage and the kind of use of the standard land value,
// alike on the three pages with such a group.
fsZeile fsbBRW_Entwicklungsstufe()
{
    // The edit and list names are fixed here because fsbBRW maps the field brwEntwicklungsStufe to
    // exactly these two.
    return fsbSchluessel("Entwicklungsstufe:", "Label18", "SE_BRW_Entwicklungsstufe", fsT | fsK,
                         "SC_BRW_Entwicklungsstufe", fsbQ::Schluessel, "N_ENTWICKLUNGSSTUFE");
}

fsZeile fsbBRW_Art()
{
    // As with the development stage, fsbBRW relies on the names SE_BRW_Art and SC_BRW_Art. On the
    // agricultural page the list of the second land-value group also refers to SC_BRW_Art.
    return fsbSchluessel("Art der (baul.) Nutzg.:", "Label23", "SE_BRW_Art", fsT | fsK, "SC_BRW_Art",
                         fsbQ::Schluessel_Sortiert, "N_ART_BAUL_NUTZ");
}

// The table of the undeveloped-land page. It is built on the first call and then kept for the life
// of the program, so callers may hold the reference and every page instance reads the same
// constant data.
const fsTabelle &fsbUBBL()
{
    static const char *const gem[3] = {"SE_Mass_Gem_1", "SE_Mass_Gem_2", "SE_Mass_Gem_3"};
    // A group's last value, where given, is its column: 1 for building style and measures, 2 for
    // the land value and price groups. SC_BRW_Mass_2 uses Gleich with SC_BRW_Mass, so renaming the
    // first list means changing that row as well as fsbBRW. The names in the price-change group
    // are repeated in Vorbereiten, and a control added there has to be added to that list too.
    static const fsTabelle t = {
        {"GB_Lage",
         " Lage ",
         {{fsL("relativ in der BRW-Zone:", "Label30"), fsS("SE_Lage_Rel_BRW", fsT | fsE),
           fsC("SC_Lage_Rel_BRW", fsbQ::Liste, "N_LAGE_RELATIV"), fsS("SE_Lage_Rel_BRW_Fakt", kfsbFakt)},
          {fsL("zur Himmelsrichtung:", "Label31"), fsS("SE_Lage_Himmel", fsT | fsE),
           fsC("SC_Lage_Himmel", fsbQ::Liste, "N_LAGE_HIMMELSRICHTUNG"), fsS("SE_Lage_Himmel_Fakt", kfsbFakt)},
          {fsL("im Erschließungssystem:", "Label32"), fsS("SE_Lage_Erschliessung", fsT | fsE),
           fsC("SC_Lage_Erschliessung", fsbQ::Liste, "N_LAGE_ERSCHLIESSUNG"),
           fsS("SE_Lage_Erschliessung_Fakt", kfsbFakt)},
          {fsL("Sonstige:", "Label33"), fsS("SE_Lage_Sonstige", fsT | fsE),
           fsC("SC_Lage_Sonstige", fsbQ::Liste, "N_LAGE_SONSTIGE"), fsS("SE_Lage_Sonstige_Fakt", kfsbFakt)}}},
        fsbErschliessung(),
        {"GB_Grundstuecksform",
         " Grundstücksform ",
         {{fsL("Zuschnitt:", "Label55"), fsS("SE_Zuschnitt", fsT | fsE),
           fsC("SC_Zuschnitt", fsbQ::Liste, "N_GRDST_ZUSCHNITT"), fsL("Faktor:"), fsS("SE_Zuschnitt_Fakt", kfsbFakt)},
          {fsL("Breite (m):", "Label56"), fsS("SE_Breite", kfsbFakt), fsL("Tiefe (m):", "Label57"),
           fsS("SE_Tiefe", kfsbFakt)}}},
        fsbBesonderheiten(),
        {"GB_Bauweise",
         " Bauweise ",
         {fsbSchluessel("Planungsrecht:", "Label34", "SE_Bauweise_Planung", fsT | fsK, "SC_Bauweise_Planung",
                        fsbQ::Schluessel, "N_BAUW_PLANUNGSRECHT"),
          fsbSchluessel("Art der baul. Nutzung:", "Label35", "SE_Bauweise_Art", fsT | fsK, "SC_Bauweise_Art",
                        fsbQ::Schluessel_Sortiert, "N_ART_BAUL_NUTZ"),
          fsbSchluessel("Bauweise:", "Label39", "SE_Bauweise_Bauweise", fsT | fsK, "SC_Bauweise_Bauweise",
                        fsbQ::Schluessel, "N_BAUWEISE"),
          fsbSchluessel("Typ:", "Label37", "SE_Bauweise_Typ", fsT | fsK, "SC_Bauweise_Typ", fsbQ::Schluessel_Sortiert,
                        "N_TYP_BAUL_NUTZ"),
          {fsL("Vollgeschosse:", "Label38"), fsS("SE_Bauweise_Vollgesch", fsN | fsE)},
          fsbSchluessel("Genehmigung nach §35:", "Label4", "QZ_SE_GENEHMIGUNG35", fsT | fsK, "QZ_SC_GENEHMIGUNG35",
                        fsbQ::Schluessel, "N_GENEHMIGUNG_35"),
          {fsL("Anz. d. Bauplätze:", "Label2"), fsS("SE_Bauplaetze", fsN | fsE)}},
         1},
        fsbMass(gem),
        {"GB_BRW",
         " Bodenrichtwert ",
         {{fsL("BRW-Zone:", "Label12"), fsS("SE_BRW_Zone", fsG | fsE)},
          fsbStichtag("Label13", "SE_BRW_Stichtag", fsG | fsE | fsD, "SC_BRW_Stichtag", "SpeedButton5"),
          {fsL("Wert (€/m ²):", "Label17"), fsS("SE_BRW_Wert", kfsbFakt)},
          fsbBRW_Entwicklungsstufe(),
          fsbSchluessel("br-Zustand:", "Label1", "SE_BRW_baSituation", fsT | fsK, "SC_BRW_baSituation",
                        fsbQ::Schluessel_Sortiert, "N_ERSCHL_BEITRAG"),
          fsbBRW_Art(),
          fsbSchluessel("Ergänzung zur Art der Nutzg.:", "Label3", "SE_BRW_ArtErg", fsT | fsK, "SC_BRW_ArtErg",
                        fsbQ::Ergaenzung, nullptr),
          {fsL("Maß der baul. Nutzg.:", "Label11"), fsS("SE_BRW_Mass", fsT | fsK),
           fsC("SC_BRW_Mass", fsbQ::Schluessel, "N_MASS_BAUL_NUTZUNG"), fsS("SE_BRW_Mass_Fakt", fsN | fsE)},
          {fsL(""), fsS("SE_BRW_Mass_2", fsT | fsK), fsC("SC_BRW_Mass_2", fsbQ::Gleich, "SC_BRW_Mass"),
           fsS("SE_BRW_Mass_Fakt_2", fsN | fsE)},
          {fsL("Fläche (m ²):", "Label26"), fsS("SE_BRW_Flaeche", kfsbFakt)},
          {fsL("Tiefe (m):", "Label27"), fsS("SE_BRW_Tiefe", kfsbFakt)}},
         2},
        {"GB_Bodenpreisaenderung",
         " Bodenpreisänderung ",
         {{fsL("ang.Kaufpreis:", "lbl_AngKP"), fsS("SE_AngKP", kfsbFakt), fsL("€/m²", "lbl_AngKP2")},
          {fsL("(ber.) KP:", "lbl_BerKP"), fsS("SE_BerKP", kfsbFakt), fsL("€/m²", "lbl_BerKP2")},
          {fsL("ang. KP / BRW:", "lbl_BoPAE"), fsS("SE_BoPAE", kfsbFakt)}},
         2},
        {"GB_BW_LZK",
         nullptr,
         {{fsL("Bodenwert: Lagewertniveau zum Kaufzeitpunkt", "lbl_BW_LZK"), fsS("SE_BW_LZK", kfsbFakt)}},
         2},
    };
    return t;
}

// The table of the developing-land page. It reuses the development, special-features and measure
// groups but has its own names in places, such as SE_Grdst_Breite where the undeveloped-land page
// has SE_Breite. Code that finds controls by name therefore cannot assume that one name fits both
// pages.
const fsTabelle &fsbWerdend()
{
    static const char *const gem[3] = {"SE_Mass_BPlan_1", "SE_Mass_BPlan_2", "SE_Mass_BPlan_3"};
    // The value edit is spelled SE_BRW_WErt here, and the constructor passes the same spelling to
    // fsbBRW. Object names are compared with case, so the two must change together. SpeedButton7,
    // SpeedButton8 and SpeedButton9 are likewise tied to handlers in the constructor.
    static const fsTabelle t = {
        {"GB_Erfassungsgrundstueck",
         " Erfassungsgrundstück ",
         {{fsL("ber. KP / BRW:", "lbl_BoPAEBRW"), fsS("SE_BoPAEBRW", kfsbFakt)}}},
        {"GB_Planungsrecht",
         " Planungsrecht / Entwicklungsstufe ",
         {{fsL("Was ist vorhanden?")},
          {fsX("CB_Planungsrecht", ""), fsL("verbindliches Planungsrecht", "Lbl_Planungsrecht"),
           fsS("SE_Planungsrecht", fsT | fsK), fsC("SC_Planungsrecht", fsbQ::Schluessel, "N_BAUW_PLANUNGSRECHT")},
          {fsX("CB_Bodenordnung", ""), fsL("Bodenordnung", "Lbl_Bodenordnung"),
           fsL("Wertschöpfung in der Umlegung", "Label2"), fsS("SE_Bodenordnung", kfsbFakt), fsL("%", "Label3")},
          {fsX("CB_Erschliessung", ""), fsL("Sicherung der Erschließung", "Lbl_Erschliessung")},
          {fsL("Flächennutzungsplan-Darstellung", "Label1"), fsS("SE_FNP_Darstellung", fsT | fsK),
           fsC("SC_FNP_Darstellung", fsbQ::Schluessel_Sortiert, "N_ART_BAUL_NUTZ")},
          {fsL("Entwicklungsstufe", "Label15"), fsS("SE_Entwicklungsstufe", fsT | fsK),
           fsC("SC_Entwicklungsstufe", fsbQ::Schluessel, "N_WERDBAUL_ENTWSTUFE")}}},
        fsbErschliessung(),
        {"GB_Grundstuecksform",
         " Grundstücksform ",
         {{fsL("Zuschnitt:", "Label55"), fsS("SE_Grdst_Zuschnitt", fsT | fsE),
           fsC("SC_Grdst_Zuschnitt", fsbQ::Liste, "N_GRDST_ZUSCHNITT"), fsL("Faktor:"),
           fsS("SE_Grdst_Zuschnitt_Fakt", kfsbFakt)},
          {fsL("Breite (m):", "Label56"), fsS("SE_Grdst_Breite", kfsbFakt), fsL("Tiefe (m):", "Label57"),
           fsS("SE_Grdst_Tiefe", kfsbFakt)}}},
        fsbBesonderheiten(),
        {"GB_Bauweise",
         " Bauweise ",
         {fsbSchluessel("Art der baul. Nutzung:", "Label35", "SE_Bauweise_Art", fsT | fsK, "SC_Bauweise_Art",
                        fsbQ::Schluessel_Sortiert, "N_ART_BAUL_NUTZ"),
          fsbSchluessel("Bauweise:", "Label39", "SE_Bauweise_Bauweise", fsT | fsK, "SC_Bauweise_Bauweise",
                        fsbQ::Schluessel, "N_BAUWEISE"),
          fsbSchluessel("Typ:", "Label37", "SE_Bauweise_Typ", fsT | fsK, "SC_Bauweise_Typ", fsbQ::Schluessel_Sortiert,
                        "N_TYP_BAUL_NUTZ"),
          {fsL("Vollgeschosse:", "Label38"), fsS("SE_Bauweise_Vollgeschosse", fsG | fsE | fsF)}},
         1},
        fsbMass(gem),
        {"GB_BRW",
         " Bodenrichtwert ",
         {{fsL("BRW-Zone:", "Label12"), fsS("SE_BRW_Zone", fsN | fsE)},
          fsbStichtag("Label13", "SE_BRW_Stichtag", fsG | fsE | fsD, "SC_BRW_Stichtag", "SpeedButton7"),
          {fsL("Wert (€/m ²):", "Label17"), fsS("SE_BRW_WErt", kfsbFakt)},
          fsbBRW_Entwicklungsstufe(),
          fsbSchluessel("br-Zustand:", "Label14", "SE_BRW_ba_Situation", fsT | fsK, "SC_BRW_ba_Situation",
                        fsbQ::Schluessel_Sortiert, "N_ERSCHL_BEITRAG"),
          fsbBRW_Art(),
          {fsL("Maß der baul. Nutzg.:", "Label11"), fsS("SE_BRW_Mass", fsT | fsK),
           fsC("SC_BRW_Mass", fsbQ::Schluessel, "N_MASS_BAUL_NUTZUNG"), fsS("SE_BRW_Mass_Fakt", kfsbFakt)},
          {fsL("Fläche (m ²):", "Label26"), fsS("SE_BRW_Flaeche", kfsbFakt)},
          {fsL("Tiefe (m):", "Label27"), fsS("SE_BRW_Tiefe", kfsbFakt)},
          {fsL("Lage VG-G/BRW-G:", "Label8"), fsS("SE_BRW_Lage", kfsbFakt), fsL("%", "Label9")}},
         2},
        {"GB_Wartezeit_Risiken",
         " Wartezeit / Risiken ",
         {{fsL("Wartezeit insgesamt:", "Label5"), fsS("SE_Wartezeit", fsN | fsE | fsI), fsL("Jahre", "Label6"),
           fsB("SpeedButton8", "...")},
          {fsL("Risiken insgesamt:", "Label4"), fsS("SE_Risiken", kfsbFakt), fsL("%", "Label7"),
           fsB("SpeedButton9", "...")}},
         2},
    };
    return t;
}

// A location row of the agricultural page: caption, edit (with its list
// when it has a table) and factor.
fsZeile fsbLage(const char *text, const char *label, const char *edit, const char *liste, const char *tabelle,
                const char *fakt)
{
    // The presence of a list decides the edit code. "Waldrand:" passes SC_Waldrand and gets fsT |
    // fsE; "Höhenlage in der Gemeinde:" passes nullptr and gets kfsbFakt, a number typed in
    // directly.
    fsZeile z {fsL(text, label), fsS(edit, liste ? fsT | fsE : kfsbFakt)};
    // Without a list an empty caption takes its cell, so the row still has four cells and the
    // factor edit stays in the fourth, in line with the other rows.
    if (liste)
        z.push_back(fsC(liste, fsbQ::Liste, tabelle));
    else
        z.push_back(fsL(""));
    // The factor comes last in both cases and has the numeric code even when the edit before it
    // holds text.
    z.push_back(fsS(fakt, kfsbFakt));
    return z;
}

// Same four-cell layout as fsbLage, for the plot-shape group. The difference is the numeric code:
// both the edit without a list and the factor use fsN | fsE, without the fsF that kfsbFakt adds.
fsZeile fsbForm(const char *text, const char *label, const char *edit, const char *liste, const char *tabelle,
                const char *fakt)
{
    fsZeile z {fsL(text, label), fsS(edit, liste ? fsT | fsE : fsN | fsE)};
    // Passing nullptr for liste also makes tabelle irrelevant, since it is read only when a list
    // is created.
    z.push_back(liste ? fsC(liste, fsbQ::Liste, tabelle) : fsL(""));
    z.push_back(fsS(fakt, fsN | fsE));
    return z;
}

// The table of the agricultural page, which carries two land-value groups side by side: GB_BRW for
// the nearest building area and GB_BR for agricultural and forest land. Their edits differ by the
// prefixes SE_BRW_ and SE_BR_, which lets each take-over button fill its own group without
// touching the other.
const fsTabelle &fsbFlLandForst()
{
    // Three lists of GB_BR use Gleich and name their counterpart in GB_BRW, for example SC_BR_Art
    // with SC_BRW_Art. Removing or renaming a list in the first group therefore breaks the second.
    // Rows holding a single caption, such as "Entfernung zum Grundstück des", are the first line
    // of a caption that continues in the next row.
    static const fsTabelle t = {
        {"GB_Allgemein",
         " Allgemeine Angaben ",
         {{fsL("überw. Nutzungsart:", "Label2"), fsS("SE_Nutzungsart", fsT | fsE),
           fsC("SC_Nutzungsart", fsbQ::Liste, "N_UEBERW_NUTZUNGSART")},
          {fsL("Erwerbszweck:", "Label14"), fsS("SE_Erwerbszweck_A", fsT | fsK),
           fsC("SC_Erwerbszweck_A", fsbQ::Schluessel, "N_NUTZUNG_A"), fsS("SE_Erwerbszweck_B", fsT | fsK),
           fsC("SC_Erwerbszweck_B", fsbQ::Schluessel, "N_NUTZUNG_B")},
          {fsX("CheckBoxBesFlLFWegen", "bes. Flächen d. L.- u. Fw. wg."), fsS("SE_BesFlLFWegen", fsT | fsE),
           fsC("SC_BesFlLFWegen", fsbQ::Liste, "N_BES_FL_LF_WEGEN")}}},
        {"GB_Lage",
         " Lage und Erschließung ",
         {fsbLage("Höhenlage in der Gemeinde:", "Label19", "SE_Hoehenlage", nullptr, nullptr, "SE_Hoehenlage_Fakt"),
          {fsL("(m über NN)")},
          fsbLage("Entfernung zum nächsten Ort (m):", "Label30", "SE_Entfernung", nullptr, nullptr,
                  "SE_Entfernung_Fakt"),
          fsbLage("Lage zur Himmelsrichtung:", "Label31", "SE_Himmelsrichtung", "SC_Himmelsrichtung",
                  "N_LAGE_HIMMELSRICHTUNG", "SE_Himmelsrichtung_Fakt"),
          {fsL("Entfernung zum Grundstück des", "Label32")},
          fsbLage("Erwerbers (m):", "Label4", "SE_Erwerber", nullptr, nullptr, "SE_Erwerber_Fakt"),
          fsbLage("Wegeerschließung:", "Label33", "SE_Wegeerschl", "SC_Wegeerschl", "N_LAGE_WEGEERSCHL",
                  "SE_Wegeerschl_Fakt"),
          fsbLage("Waldrand:", "Label1", "SE_Waldrand", "SC_Waldrand", "N_LAGE_WALDRAND", "SE_Waldrand_Fakt"),
          fsbLage("FNP-Darstellung:", "Label5", "SE_FNP_Darst", "SC_FNP_Darst", "N_LAGE_FNP_DARSTELLUNG",
                  "SE_FNP_Darst_Fakt"),
          fsbLage("Sonstige:", "Label37", "SE_Lage_Sonstige", "SC_Lage_Sonstige", "N_LAGE_FN_SONST",
                  "SE_Lage_Sonstige_Fakt")}},
        {"GB_Grundstuecksform",
         " Grundstücksform und Topographie ",
         {fsbForm("Breite (m):", "Label56", "SE_Breite", nullptr, nullptr, "SE_Breite_Fakt"),
          fsbForm("Tiefe (m):", "Label57", "SE_Tiefe", nullptr, nullptr, "SE_Tiefe_Fakt"),
          fsbForm("Zuschnitt:", "Label55", "SE_Zuschnitt", "SC_Zuschnitt", "N_GRDST_ZUSCHNITT_FL", "SE_Zuschnitt_Fakt"),
          fsbForm("Hängigkeit:", "Label7", "SE_Haengigkeit", "SC_Haengigkeit", "N_GRDST_HAENGIGKEIT",
                  "SE_Haengigkeit_Fakt"),
          fsbForm("Güteklasse:", "lbl_Gueteklasse", "SE_Gueteklasse", "SC_Gueteklasse", "N_BRW_GUETEKLASSE",
                  "SE_Gueteklasse_Fakt")},
         1},
        fsbBesonderheiten(1),
        {"GB_BRW",
         " Bodenrichtwerte ",
         {{fsL(" für das nächste Baugebiet ", "Label11")},
          {fsL("BRW-Zone:", "Label13"), fsS("SE_BRW_Zone", fsG | fsE)},
          fsbStichtag("Label15", "SE_BRW_Stichtag", fsG | fsE, "SC_BRW_Stichtag", "SpeedButton7"),
          {fsL("Wert (€/m ²):", "Label17"), fsS("SE_BRW_Wert", fsN | fsE)},
          fsbBRW_Entwicklungsstufe(),
          fsbSchluessel("br-Zustand:", "Label35", "SE_BRW_ba_Situation", fsG | fsK, "SC_BRW_ba_Situation",
                        fsbQ::Schluessel_Sortiert, "N_ERSCHL_BEITRAG"),
          fsbBRW_Art(),
          {fsL("Maß der baul. Nutzg.:", "Label16"), fsS("SE_BRW_Mass", fsT | fsK),
           fsC("SC_BRW_Mass", fsbQ::Schluessel, "N_MASS_BAUL_NUTZUNG"), fsS("SE_BRW_Mass_Fakt", fsN | fsE)},
          {fsL(""), fsS("SE_BRW_Mass_2", fsT | fsK), fsC("SC_BRW_Mass_2", fsbQ::Gleich, "SC_BRW_Mass"),
           fsS("SE_BRW_Mass_Fakt_2", fsN | fsE)},
          {fsL("Fläche (m ²):", "Label26"), fsS("SE_BRW_Flaeche", fsN | fsE)},
          {fsL("Tiefe (m):", "Label27"), fsS("SE_BRW_Tiefe", fsN | fsE)}},
         2},
        {"GB_BR",
         " für land- und forstwirtschaftliche Flächen ",
         {{fsL("BRW-Zone:", "Label20"), fsS("SE_BR_Zone", fsG | fsE)},
          fsbStichtag("Label21", "SE_BR_Stichtag", fsG | fsE, "SC_BR_Stichtag", "SpeedButton9"),
          {fsL("Wert (€/m ²):", "Label22"), fsS("SE_BR_Wert", fsN | fsE)},
          fsbSchluessel("Entwicklungsstufe:", "Label24", "SE_BR_Entwicklungsstufe", fsT | fsK,
                        "SC_BR_Entwicklungsstufe", fsbQ::Gleich, "SC_BRW_Entwicklungsstufe"),
          fsbSchluessel("br-Zustand:", "Label36", "SE_BR_ba_Situation", fsG | fsK, "SC_BR_ba_Situation", fsbQ::Gleich,
                        "SC_BRW_ba_Situation"),
          fsbSchluessel("Nutzungsart:", "Label28", "SE_BR_Art", fsT | fsK, "SC_BR_Art", fsbQ::Gleich, "SC_BRW_Art"),
          {fsL("Wertzahl:", "Label29"), fsS("SE_BR_Wertzahl", fsN | fsE)},
          {fsL("Sonstige:", "Label34"), fsS("SE_BR_Sonstige", fsT | fsE)},
          {fsL("Fläche (m ²):", "Label25"), fsS("SE_BR_Flaeche", fsN | fsE)}},
         2},
    };
    return t;
}

// A two-level pair: caption, upper edit and list, lower edit and list.
fsZeile fsbDoppel(const char *text, const char *label, const char *oben, const char *sc_oben, const char *unten,
                  const char *sc_unten, const char *art)
{
    // Both lists receive the same art, which marks them as the two levels of one pair. Giving them
    // different values would separate the lower list from its upper one.
    return {fsL(text, label), fsS(oben, fsT | fsK), fsC(sc_oben, fsbQ::Doppel_Oben, art), fsS(unten, fsT | fsK),
            fsC(sc_unten, fsbQ::Doppel_Unten, art)};
}

// The table of the "Boden II" page: one group without a title.
const fsTabelle &fsbBodenII()
{
    // The controls of the three fsbDoppel rows are named again in Vorbereiten, which shows or
    // hides them by ART. A further control in one of these rows must be entered there as well, or
    // it stays visible when its neighbours are hidden.
    static const fsTabelle t = {
        {"GB_BodenII",
         nullptr,
         {{fsL("Lagequalität", "lbl_Lagequalitaet"), fsS("SE_Lagequalitaet", fsT | fsE),
           fsC("SC_Lagequalitaet", fsbQ::Liste, "N_LAGEQUALITAET")},
          fsbDoppel("Quartiercharakter", "lbl_Quartiercharakter", "SE_Quartiercharakter1", "SC_Quartiercharakter1",
                    "SE_Quartiercharakter2", "SC_Quartiercharakter2", "2"),
          fsbDoppel("Siedlungscharakter", "lbl_Siedlungscharakter", "SE_Siedlungscharakter1", "SC_Siedlungscharakter1",
                    "SE_Siedlungscharakter2", "SC_Siedlungscharakter2", "3"),
          fsbDoppel("Nutzungsart", "lbNutzungsart", "SE_Nutzungsart_Oben", "SC_Nutzungsart_Oben",
                    "SE_Nutzungsart_Unten", "SC_Nutzungsart_Unten", "9"),
          {fsL("Verfahrensgebiet", "lbl_Verfahrensgebiet"), fsS("SE_Verfahrensgebiet", fsT | fsE),
           fsC("SC_Verfahrensgebiet", fsbQ::Liste, "N_VERFAHRENSGEBIET")},
          {fsL("Bodenpreisindex-Gebiet:", "lblBPIGebiet"), fsS("SE_BPIGebiet", fsT | fsE),
           fsC("SC_BPIGebiet", fsbQ::Liste, "N_BODENPREISINDEX_GEBIET")},
          {fsL("Gebietsgliederung:", "lbl_Gebietsgliederung1"), fsS("SE_Gebietsgliederung", fsT | fsE),
           fsC("SC_Gebietsgliederung", fsbQ::Liste, "N_GEBIETSGLIEDERUNG"),
           fsL("(relevant für die Iris.NRW Schnittstelle)", "lbl_Gebietsgliederung2")}}},
    };
    return t;
}

// The first prefix joined with a stem gives the name of a hidden value on the page:
// FSS_SE_ERSCHL_DETAIL_ and STRASSEN give FSS_SE_ERSCHL_DETAIL_STRASSEN, the name FS_NAME produces
// from the macro list FS_ERSCHL_DETAILS. The stems also name the four hidden lists, so a new stem
// needs an entry in the macro list and a list in the dialog.
const fsUebergabe kfsbDetails {
    "FSS_SE_ERSCHL_DETAIL_", "SE_ERSCHL_DETAIL_", {"STRASSEN", "WASSER", "ABWASSER", "ENERGIE"}};
// The eight stems match the entries of FS_ANP one for one; text and value of the two free items
// are separate stems.
const fsUebergabe kfsbAnp {
    "FSS_SE_ANP_",
    "QZ_SE_ANP_",
    {"ERSCHL", "STR_AUSBAU", "KANALBAU", "NATURSCHUTZ", "SONST1_TEXT", "SONST1_WERT", "SONST2_TEXT", "SONST2_WERT"}};
// The six stems match FS_WZEIT, whose hidden values exist on the developing-land page alone.
const fsUebergabe kfsbWzeit {"FSS_SE_WZEIT_",
                             "QZ_SE_WZEIT_",
                             {"BODEN_NACH", "BODEN_BIS", "BPLAN_BIS", "BPLANAUF_BIS", "WARTEZ_JAHRE", "WARTEZ_TXT"}};
// The five stems match FS_RISIKEN, again only for the developing-land page.
const fsUebergabe kfsbRisiken {
    "FSS_SE_RISIKEN_", "QZ_SE_RISIKEN_", {"ERSCHLIESS", "RECHTSKRAFT", "FNP", "FREI_TXT", "FREI_PROZ"}};

// The fields of a chosen standard land value and their edits on the
// standard-land-value groups "BRW" of the pages: the value edit, the
// contribution state (edit and the list whose keys it looks up; none on
// the developing-land page), and whether the group has the supplementary
// kind of use and the second measure.
std::vector<fsFeldziel> fsbBRW(const char *wert, const char *ba_edit, const char *ba_liste, bool ergaenzung,
                               bool zweites_mass)
{
    // An entry holds the field of the land value, the edit that receives it and, for fields stored
    // with a key, the list that supplies the key. These nine entries apply to each page with a
    // "BRW" group. The undeveloped-land page adds four for 13, the agricultural page three for 12,
    // and the developing-land page stays at nine.
    std::vector<fsFeldziel> z = {
        {"brwWert", wert},
        {"brwStichtag", "SE_BRW_Stichtag"},
        {"brwZone", "SE_BRW_Zone"},
        {"brwEntwicklungsStufe", "SE_BRW_Entwicklungsstufe", "SC_BRW_Entwicklungsstufe"},
        {"brwArtDerNutzung", "SE_BRW_Art", "SC_BRW_Art"},
        {"brwMass1Text", "SE_BRW_Mass", "SC_BRW_Mass"},
        {"brwMass1Fakt", "SE_BRW_Mass_Fakt"},
        {"brwFlaeche", "SE_BRW_Flaeche"},
        {"brwTiefe", "SE_BRW_Tiefe"},
    };
    // A null ba_edit leaves the contribution state out altogether; ba_liste is not looked at then.
    if (ba_edit)
        z.push_back({"brwBaZustand", ba_edit, ba_liste});
    // Only the undeveloped-land page has SE_BRW_ArtErg and SC_BRW_ArtErg, so the other callers
    // pass false.
    if (ergaenzung)
        z.push_back({"brwArtDerNutzungErg", "SE_BRW_ArtErg", "SC_BRW_ArtErg"});
    if (zweites_mass) {
        // the second measure is found through the list of the first
        z.push_back({"brwMass2Text", "SE_BRW_Mass_2", "SC_BRW_Mass"});
        // The factor is a plain number and needs no list, unlike the text entry before it.
        z.push_back({"brwMass2Fakt", "SE_BRW_Mass_Fakt_2"});
    }
    return z;
}

// The counterpart of fsbBRW for the group GB_BR. It needs no parameters because one page uses it,
// and it differs in content: no measure and no depth, but brwWertzahl and brwSONSTIGE, whose
// spelling in capitals is part of the field name.
const std::vector<fsFeldziel> &fsbBR_FlLandForst()
{
    static const std::vector<fsFeldziel> z = {
        {"brwWert", "SE_BR_Wert"},
        {"brwStichtag", "SE_BR_Stichtag"},
        {"brwZone", "SE_BR_Zone"},
        {"brwEntwicklungsStufe", "SE_BR_Entwicklungsstufe", "SC_BR_Entwicklungsstufe"},
        {"brwBaZustand", "SE_BR_ba_Situation", "SC_BR_ba_Situation"},
        {"brwArtDerNutzung", "SE_BR_Art", "SC_BR_Art"},
        {"brwWertzahl", "SE_BR_Wertzahl"},
        {"brwSONSTIGE", "SE_BR_Sonstige"},
        {"brwFlaeche", "SE_BR_Flaeche"},
    };
    return z;
}

// Shows or hides controls by name.
void fsbZeigen(QWidget *seite, std::initializer_list<const char *> namen, bool zeigen)
{
    // findChild searches through all levels below the page, so controls inside group boxes are
    // found as well. A name without a match is skipped without notice, which means a misspelled
    // entry simply has no effect.
    for (const char *n : namen)
        if (auto *w = seite->findChild<QWidget *>(QString::fromLatin1(n)))
            w->setVisible(zeigen);
}

} // namespace

} // namespace qz::search

using namespace qz::search;

// Common setup of the two building-land pages. Their constructors call it after Aufbauen, because
// the buttons it connects come from the page table.
void TForm_FS_Baulandseite::Bauland_Einrichten()
{
    // FS_NAME ends each name with a comma, so the two macro lists can follow one another without a
    // separator. They expand to 4 + 8 = 12 names.
    fsVerborgen_Anlegen(this, {FS_ERSCHL_DETAILS(FS_NAME) FS_ANP(FS_NAME)});
    for (const char *s : kfsbDetails.staemme) {
        // The page is the parent, so Qt deletes the list with it. Being a direct child also
        // matters for the search in btnErschliessungDetailsClick, which looks no deeper.
        auto *liste = new QComboBox(this);
        liste->setObjectName(QStringLiteral("SC_ERSCHL_DETAIL_") + QString::fromLatin1(s));
        // The list belongs to no layout and serves as storage only; without this call it would
        // appear in the corner of the page once the page is shown.
        liste->hide();
    }
    Knopf("btnErschliessungDetails", [this] { btnErschliessungDetailsClick(); });
    Knopf("SpeedButton29", [this] { SpeedButton29Click(); });
    m_besonderheiten_zuruecksetzen = true;
}

void TForm_FS_Baulandseite::btnErschliessungDetailsClick()
{
    // The dialog exchanges its four values through kfsbDetails, while the function passed along
    // copies its lists, because a chosen text can be turned into a key only with the list it came
    // from.
    Dialog_Zeigen(new TForm_Suche_Erschliessung_Details(m_dienste, this), kfsbDetails, [this](TForm_StdSuchForm *dlg) {
        // the page keeps the dialog's items and keys for the readers
        for (const char *s : kfsbDetails.staemme) {
            // The same name is used on both sides: SC_ERSCHL_DETAIL_ plus the stem, for example
            // SC_ERSCHL_DETAIL_WASSER in the dialog and on the page.
            const QString name = QStringLiteral("SC_ERSCHL_DETAIL_") + QString::fromLatin1(s);
            // The dialog must contain a list for every stem, since its items are read straight
            // away below.
            auto *quelle = dlg->findChild<QComboBox *>(name);
            // The search is limited to direct children because the dialog, created with the page
            // as owner, holds lists of the same names. This keeps source and target apart.
            auto *ziel = findChild<QComboBox *>(name, Qt::FindDirectChildrenOnly);
            QStringList texte;
            // All items are copied, not just the selected one, and in their order, because a text
            // and its key belong together by position.
            for (int i = 0; i < quelle->count(); ++i)
                texte << quelle->itemText(i);
            // The keys travel in the dynamic property Schluesselliste. If the dialog's list has no
            // such property, toStringList yields an empty list and the texts arrive without keys.
            fsListe_Setzen(ziel, texte, quelle->property("Schluesselliste").toStringList());
        }
    });
}

void TForm_FS_Baulandseite::SpeedButton29Click()
{
    // No function for copying lists is passed here: the eight adjustment values are carried by
    // kfsbAnp alone.
    Dialog_Zeigen(new TForm_suchen_frei_erschliessung(m_dienste, this), kfsbAnp);
}

TForm_Suchen_UBBL::TForm_Suchen_UBBL(qz::Dienste &Dienste, QWidget *owner)
    : TForm_FS_Baulandseite(Dienste, owner, "Form_Suchen_UBBL")
{
    // Aufbauen has to come first, since the calls after it refer to controls by the names in the
    // table.
    Aufbauen(fsbUBBL());
    Bauland_Einrichten();
    Knopf("SpeedButton5", [this] {
        // The contribution state goes to SE_BRW_baSituation but is looked up through SC_Beitrag
        // from the development group. That works because SC_Beitrag and SC_BRW_baSituation are
        // both declared with the table N_ERSCHL_BEITRAG and the same sorted source.
        Richtwert_Uebernehmen(false, fsbBRW("SE_BRW_Wert", "SE_BRW_baSituation", "SC_Beitrag", true, true));
    });
}

void TForm_Suchen_UBBL::Vorbereiten()
{
    // Besonderheiten must be assigned before the page is prepared. The check stands first, so a
    // failed call leaves the visibility of the controls as it was.
    if (!Besonderheiten)
        throw qz::Exception(QStringLiteral("Formular Besonderheiten wurde nicht zugewiesen"));
    // The condition is passed as the new visibility, so the call shows the group again when ART
    // returns to 1 and does not merely hide it. The group and its controls are all named because a
    // control hidden by itself stays hidden even when its group box is shown.
    fsbZeigen(this,
              {"GB_Bodenpreisaenderung", "lbl_AngKP", "lbl_AngKP2", "SE_AngKP", "lbl_BerKP", "lbl_BerKP2", "SE_BerKP",
               "lbl_BoPAE", "SE_BoPAE"},
              ART == 1);
}

TForm_Suche_werdendesbauland::TForm_Suche_werdendesbauland(qz::Dienste &Dienste, QWidget *owner)
    : TForm_FS_Baulandseite(Dienste, owner, "Form_Suche_werdendesbauland")
{
    Aufbauen(fsbWerdend());
    Bauland_Einrichten();
    // Adds 5 + 6 = 11 hidden values to the 12 from Bauland_Einrichten, for the two dialogs that
    // this page alone offers.
    fsVerborgen_Anlegen(this, {FS_RISIKEN(FS_NAME) FS_WZEIT(FS_NAME)});
    Knopf("SpeedButton8", [this] { SpeedButton8Click(); });
    Knopf("SpeedButton9", [this] { SpeedButton9Click(); });
    // The null names and the two false flags reduce the mapping to the nine common fields, as this
    // page has neither a second measure nor a supplementary kind of use.
    Knopf("SpeedButton7",
          [this] { Richtwert_Uebernehmen(false, fsbBRW("SE_BRW_WErt", nullptr, nullptr, false, false)); });
}

void TForm_Suche_werdendesbauland::SpeedButton8Click()
{
    // The dialog's input ends up in the FSS_SE_WZEIT_ values, which the Get_WZEIT_ accessors of
    // this class read.
    Dialog_Zeigen(new TForm_suchen_frei_wartezeiten(m_dienste, this), kfsbWzeit);
}

void TForm_Suche_werdendesbauland::SpeedButton9Click()
{
    // Works like the waiting-time dialog, with the FSS_SE_RISIKEN_ values and the Get_RISIKEN_
    // accessors.
    Dialog_Zeigen(new TForm_suchen_frei_risiken(m_dienste, this), kfsbRisiken);
}

// This page derives directly from TForm_FS_Seite, so it has no development group and none of the
// hidden values or lists of the building-land pages.
TForm_Suchen_FlLandForst::TForm_Suchen_FlLandForst(qz::Dienste &Dienste, QWidget *owner)
    : TForm_FS_Seite(Dienste, owner, "Form_Suchen_FlLandForst")
{
    Aufbauen(fsbFlLandForst());
    // The check box comes from the fsX row of the table, so this must follow Aufbauen and use the
    // same name. The tooltip spells out the caption, which is abbreviated to fit the row.
    findChild<QCheckBox *>(QStringLiteral("CheckBoxBesFlLFWegen"))
        ->setToolTip(QStringLiteral("besondere Flächen der Land- und Forstwirtschaft wegen"));
    m_besonderheiten_zuruecksetzen = true;
    Knopf("SpeedButton7", [this] {
        // Here the contribution state has its own list in the land-value group, so edit and lookup
        // list belong to the same row. The last flag adds the second measure and its factor.
        Richtwert_Uebernehmen(false, fsbBRW("SE_BRW_Wert", "SE_BRW_ba_Situation", "SC_BRW_ba_Situation", false, true));
    });
    // Button names count within a page only: SpeedButton9 takes over the agricultural land value
    // here but opens the risk dialog on the developing-land page.
    Knopf("SpeedButton9", [this] { Richtwert_Uebernehmen(false, fsbBR_FlLandForst()); });
}

TForm_Suchen_BodenII::TForm_Suchen_BodenII(qz::Dienste &Dienste, QWidget *owner)
    : TForm_FS_Seite(Dienste, owner, "Form_Suchen_BodenII")
{
    // The table is all this page needs at construction; it has no buttons and no hidden values,
    // and what depends on ART is left to Vorbereiten.
    Aufbauen(fsbBodenII());
}

void TForm_Suchen_BodenII::Vorbereiten()
{
    // The two conditions overlap at one value: ART 4 shows the kind of use without the character
    // rows, ART 19 shows both, and any other value, such as 1, shows the character rows only.
    const bool charakter = ART != 4;
    fsbZeigen(this,
              {"lbl_Quartiercharakter", "SE_Quartiercharakter1", "SC_Quartiercharakter1", "SE_Quartiercharakter2",
               "SC_Quartiercharakter2", "lbl_Siedlungscharakter", "SE_Siedlungscharakter1", "SC_Siedlungscharakter1",
               "SE_Siedlungscharakter2", "SC_Siedlungscharakter2"},
              charakter);
    // The rows named in neither call, such as Lagequalität and Verfahrensgebiet, keep their
    // visibility whatever ART is.
    fsbZeigen(
        this,
        {"lbNutzungsart", "SE_Nutzungsart_Oben", "SC_Nutzungsart_Oben", "SE_Nutzungsart_Unten", "SC_Nutzungsart_Unten"},
        ART == 4 || ART == 19);
}
