/*
 * Describes the result pages of the free selection as tables and has TForm_FS_Seite build the
 * widgets from them. Small helpers make single rows and the price block that three pages share;
 * one function per page, or one for the built-up and condominium pages together, joins them into
 * groups. Each table is a function-local static, made at the first use and reused by later pages
 * of the same kind. The constructors pass it to Aufbauen and only afterwards look up widgets by
 * name to adjust them.
 */
#include "search/ui/freieselektion_ergebnisseiten.h"

#include "core/dienste.h"
#include "core/tdbeinstellungen.h"

#include <QFrame>
#include <QLayout>

#include <exception>

namespace qz::search {

namespace {

using fseQ = fsQuelle;

// The flag set used by most value edits. The condominium and the land and forestry page mostly use
// fsN | fsE instead, that is the same set without fsF.
const int kfseF = fsN | fsE | fsF;

// A value row: caption, edit, unit; optionally a second edit with its unit.
fsZeile fseWert(const char *text, const char *label, const char *edit, int code, const char *einheit = nullptr,
                const char *einheit_label = nullptr)
{
    // Without a unit the row has two cells, as for "Liegenschaftszinssatz"; with one it has three,
    // as for "Rohertrag" with "€". Rows with a second edit are written out by hand where they are
    // needed.
    fsZeile z {fsL(text, label), fsS(edit, code)};
    if (einheit)
        z.push_back(fsL(einheit, einheit_label));
    return z;
}

// The purchase prices and areas of the land result pages.
std::vector<fsZeile> fsePreise(int code)
{
    // Gives four rows with six edits, all with the same code. The widget names are the same on
    // each page that uses the block, so a lookup has to start at the page concerned.
    return {{fsL("Kaufpreis (gem. Vertrag)", "lbl_Erg_Kaufpreis1"), fsS("SE_Erg_Kaufpreis", code),
             fsL("€", "lbl_Erg_Kaufpreis2"), fsS("SE_Erg_KaufpreisQM", code), fsL("€/m²", "lbl_Erg_KaufpreisQM2")},
            {fsL("Kaufpreis (bereinigt)", "lbl_Erg_KaufpreisBereinigt1"), fsS("SE_Erg_KaufpreisBereinigt", code),
             fsL("€", "lbl_Erg_KaufpreisBereinigt2"), fsS("SE_Erg_KaufpreisBereinigtQM", code),
             fsL("€/m²", "lbl_Erg_KaufpreisBereinigtQM2")},
            fseWert("Gesamt(Teil)fläche", "lbl_Erg_Gesamtflaeche1", "SE_Erg_Gesamtflaeche", code, "m²",
                    "lbl_Erg_Gesamtflaeche2"),
            fseWert("Gesamt(Teil)fläche (bereinigt)", "lbl_Erg_GesamtflaecheBereinigt1",
                    "SE_Erg_GesamtflaecheBereinigt", code, "m²", "lbl_Erg_GesamtflaecheBereinigt2")};
}

// The page takes the table by reference, and the static keeps it alive for the whole program. The
// lambda is there because the first group has to be put together in steps before the table can be
// initialized.
const fsTabelle &fseUnBebaut()
{
    static const fsTabelle t = [] {
        fsGruppe g {"GB_Erg", nullptr, fsePreise(kfseF)};
        // These six rows go below the four from fsePreise, so GB_Erg ends up with ten.
        const std::vector<fsZeile> weiter = {
            {fsX("cb_Erg_Anpassung", "Anpassung (Beiträge u.ä.)"), fsS("SE_Erg_Anpassung", kfseF),
             fsL("€/m ²", "lbl_Erg_Anpassung2")},
            {fsL("Kaufpreis", "lbl_Erg_KaufpreisBABEitraege1"), fsS("SE_Erg_KaufpreisBABEitraege", fsT | fsK),
             fsC("SC_Erg_KaufpreisBABEitraege", fseQ::Schluessel_Sortiert, "N_ERSCHL_BEITRAG"),
             fsS("SE_Erg_KaufpreisBABEitraege_Wert", kfseF), fsL("€/m ²", "lbl_Kaufpreis_BABeitraege2")},
            fseWert("Anpassungen an den Bodenrichtwert", "lbl_Erg_Anpassungen", "SE_Erg_Anpassungen", kfseF),
            fseWert("angepasster Kaufpreis", "lbl_Erg_Angp_KP1", "SE_Erg_Angp_KP_Wert", kfseF, "€/m ²",
                    "lbl_Erg_Angp_KP2"),
            {fsR("rb_Erg_Basis_Bodenrichtwert", "Basis-Bodenrichtwert", 2), fsS("SE_Erg_Basis_Bodenrichtwert", kfseF),
             fsL("€/m ²", "lbl_Erg_Basis_Bodenrichtwert2")},
            {fsR("rb_Erg_Bodenrichtwert", "Bodenrichtwert", 2), fsS("SE_Erg_Bodenrichtwert", kfseF),
             fsL("€/m ²", "lbl_Erg_Bodenrichtwert2")},
        };
        // This has to happen before the return below, because the table receives a copy of g; rows
        // added to g later would not appear on the page.
        g.zeilen.insert(g.zeilen.end(), weiter.begin(), weiter.end());
        return fsTabelle {
            g,
            {"GB_Erg_Bodenpreisaenderung",
             " Bodenpreisänderung (BoPÄ) ",
             {fseWert("angep. KP/BRW", "lbl_Erg_Bodenpreisaenderung", "SE_Erg_Bodenpreisaenderung", kfseF)},
             1},
            {"GB_Erg_Normiert",
             " normierter Kaufpreis ",
             {{fsL("angepasster Kaufpreis", "lbl_Erg_Angp_KP_10_Wert_1"),
               fsL("bei GFZ = 1,0 ", "lbl_Erg_Angp_KP_10_Wert_2"), fsS("SE_Erg_Angp_KP_10_Wert", kfseF),
               fsL("€/m ²", "lbl_Erg_Angp_KP_10_Wert_3")},
              fseWert("Anpassungen an den BRW", "lbl_Erg_Anpassungen_10", "SE_Erg_Anpassungen_10", kfseF)},
             1},
        };
    }();
    return t;
}

// The built-up and the condominium page: prices, income value,
// comparison factors and cost value.
fsTabelle fseBebaut(bool wohnung)
{
    // All edits take c except those that only the condominium page adds, which carry their own
    // flags. For wohnung = false c is fsN | fsE | fsF, for true it is fsN | fsE.
    const int c = wohnung ? fsN | fsE : kfseF;
    fsGruppe preise {
        "GB_Erg_Preise",
        nullptr,
        {fseWert("Kaufpreis (gem. Vertrag)", "lbl_Erg_Kaufpreis1", "SE_Erg_Kaufpreis", c, "€", "lbl_Erg_Kaufpreis2"),
         fseWert("Kaufpreis (bereinigt)", "lbl_Erg_Kaufpreis_Bereinigt1", "SE_Erg_Kaufpreis_Bereinigt", c, "€",
                 "lbl_Erg_Kaufpreis_Bereinigt2")}};
    // The condominium page gets four price rows instead of two. The co-ownership share is one row
    // with two edits around a "/" label, so 25/1000 is entered as 25 and 1000, and only the second
    // edit has a list beside it.
    if (wohnung) {
        preise.zeilen.push_back({fsL("Teilmarkt", "lbl_Teilmarkt"), fsS("SE_TEILMARKT", fsT | fsK),
                                 fsC("SC_TEILMARKT", fseQ::Schluessel, "N_TEILMARKT")});
        preise.zeilen.push_back({fsL("Miteigentumsanteil ME", "lbl_Miteigentumsanteil"), fsS("QZ_SE_ME_ANTEIL", kfseF),
                                 fsL("/"), fsS("QZ_SE_ME_VON", fsN | fsE | fsI),
                                 fsC("QZ_SC_ME_VON", fseQ::Spalte_VON, "N_TEILEIGENTUM_ANTEIL")});
    }
    fsGruppe ertrag {
        "GB_Erg_Ertragswert",
        " Ertragswert ",
        {fseWert("Bodenwert", "lbl_Erg_EW_Bodenwert1", "SE_Erg_EW_Bodenwert", c, "€", "lbl_Erg_EW_Bodenwert2"),
         fseWert("Rohertrag", "lbl_Erg_Rohertrag1", "SE_Erg_Rohertrag", c, "€", "lbl_Erg_Rohertrag2"),
         fseWert("BWK", "lbl_Erg_BWK1", "SE_Erg_BWK", c, "€", "lbl_Erg_BWK2"),
         fseWert("Reinertrag", "lbl_Erg_Reinertrag1", "SE_Erg_Reinertrag", c, "€", "lbl_Erg_Reinertrag2"),
         fseWert("Anteil d. baul. Anlagen (G)", "lbl_Erg_Anteil_Baul_Anlagen1", "SE_Erg_Anteil_Baul_Anlagen", c, "€",
                 "lbl_Erg_Anteil_Baul_Anlagen2"),
         fseWert("Liegenschaftszinssatz", "lbl_Erg_Liegenschaftszinssatz", "SE_Erg_Liegenschaftszinssatz", c)}};
    // "bereinigter Kaufpreis" over a divisor, with its unit
    const auto faktor = [c](const char *label1, const char *label3, const char *divisor, const char *edit,
                            const char *label2 = nullptr, const char *einheit = nullptr) {
        // The shared caption comes first, then the divisor's own label, then the edit. "WF+NF"
        // with "€/m²" gives four cells, while "Rohertrag" without a unit gives three. A caller
        // that passes einheit should pass label2 too, as it names the unit's label.
        fsZeile z {fsL("bereinigter Kaufpreis", label1), fsL(divisor, label3), fsS(edit, c)};
        if (einheit)
            z.push_back(fsL(einheit, label2));
        return z;
    };
    // Both pages start with these six rows; only the caption and unit of the BRI row depend on
    // wohnung. The built-up page then gets two more and both pages a last two, which makes ten
    // rows for built-up and eight for condominium.
    fsGruppe vergleich {
        "GB_Erg_Vergleichsfaktoren",
        " Vergleichsfaktoren ",
        {fseWert("Gesamt(Teil)fläche (bereinigt)", "lbl_Erg_GesamtflaecheBereinigt1", "SE_Erg_GesamtflaecheBereinigt",
                 c, "m²", "lbl_Erg_GesamtflaecheBereinigt2"),
         fseWert("WF/NF", "lbl_Erg_WFNF1", "SE_Erg_WFNF", c, "m²", "lbl_Erg_WFNF2"),
         faktor("lbl_Erg_BerKP_WFNF1", "lbl_Erg_BerKP_WFNF3", "WF+NF", "SE_Erg_BerKP_WFNF", "lbl_Erg_BerKP_WFNF2",
                "€/m²"),
         faktor("lbl_Erg_BerKP_BRIBGFUR1", "lbl_Erg_BerKP_BRIBGFUR3", wohnung ? "BRI" : "Rauminhalt/Fläche",
                "SE_Erg_BerKP_BRIBGFUR", "lbl_Erg_BerKP_BRIBGFUR2", wohnung ? "€/m²" : "€/m"),
         faktor("lbl_Erg_BerKP_Rohertrag1", "lbl_Erg_BerKP_Rohertrag3", "Rohertrag", "SE_Erg_BerKP_Rohertrag"),
         faktor("lbl_Erg_BerKP_Reinertrag1", "lbl_Erg_BerKP_Reinertrag3", "Reinertrag", "SE_Erg_BerKP_Reinertrag")},
        1};
    if (!wohnung) {
        vergleich.zeilen.push_back(
            fseWert("ber. Kaufpreis ohne Nebengebäude", "Label1", "SE_Erg_bKPNG", c, "€", "Label3"));
        vergleich.zeilen.push_back(
            fseWert("ber. Kaufpreis ohne Nebengebäude / WF", "Label2", "SE_Erg_bKPNGWF", c, "€/m²", "Label4"));
    }
    // Appended after the branch so that these two rows come last on both pages.
    vergleich.zeilen.push_back(fseWert("angepasster Kaufpreis", "lbl_Erg_IRW_angKP", "SE_Erg_IRW_angKP", c));
    vergleich.zeilen.push_back(fseWert("angep. Kaufpreis / IRW", "lbl_Erg_IRW_angKPIRW", "SE_Erg_IRW_angKPIRW", c));
    fsGruppe sachwert {
        "GB_Erg_Sachwert",
        " Sachwert ",
        {fseWert("Bodenwert", "lbl_Erg_SW_Bodenwert1", "SE_Erg_SW_Bodenwert", c, "€", "lbl_Erg_SW_Bodenwert2"),
         fseWert("(Zeit)Wert der Gebäude und Außenanlagen", "lbl_Erg_SW_Zeitwert1", "SE_Erg_SW_Zeitwert", c, "€",
                 "lbl_Erg_SW_Zeitwert2"),
         fseWert("vorläufiger Sachwert", "lbl_Erg_SW_Vorl1", "SE_Erg_SW_Vorl", c, "€", "lbl_Erg_SW_Vorl2"),
         fseWert("Sachwertfaktor", "lbl_Erg_Marktanpassungsfaktor1", "SE_Erg_Marktanpassungsfaktor", c)},
        1};
    // The groups are copied into the table here, so every push_back has to be done by now.
    return {preise, ertrag, vergleich, sachwert};
}

// Adds two rows to the shared four, so the single group has six. The type of use is a text edit
// with a list beside it and therefore has other flags than the values.
const fsTabelle &fseFlaechenLandForst()
{
    static const fsTabelle t = [] {
        fsGruppe g {"GB_Erg", nullptr, fsePreise(fsN | fsE)};
        g.zeilen.push_back(fseWert("Bodenrichtwert", "lbl_Erg_Bodenrichtwert", "SE_Erg_Bodenrichtwert", fsN | fsE,
                                   "€/m ²", "lbl_Erg_Bodenrichtwert2"));
        g.zeilen.push_back({fsL("überw. Nutzungsart:", "lbl_Ueberw_Nutzungsart"), fsS("SE_Nutzungsart", fsT | fsE),
                            fsC("SC_Nutzungsart", fseQ::Liste, "N_UEBERW_NUTZUNGSART")});
        return fsTabelle {g};
    }();
    return t;
}

// The shared price rows are the whole page, so the table needs no steps and is initialized
// directly.
const fsTabelle &fseBleibendeGBF()
{
    static const fsTabelle t = {{"GB_Erg", nullptr, fsePreise(kfseF)}};
    return t;
}

} // namespace

} // namespace qz::search

using namespace qz::search;

TForm_Suchen_Ergebnisubersicht_UnBebaut::TForm_Suchen_Ergebnisubersicht_UnBebaut(qz::Dienste &Dienste, QWidget *owner)
    : TForm_FS_Seite(Dienste, owner, "Form_Suchen_Ergebnisubersicht_UnBebaut")
{
    Aufbauen(fseUnBebaut());
    // The last argument is the default and keeps the block visible when the setting has no entry.
    const bool gfz =
        m_dienste.Datenbank.DB_Einstellungen()->ReadBool(QStringLiteral("INFOANZEIGEN"), QStringLiteral("GFZ"), true);
    // Aufbauen must have run, and the name must match the group in fseUnBebaut, because the result
    // is used without a null check. Hiding leaves the edits in place, so they can still be found
    // by name.
    findChild<QWidget *>(QStringLiteral("GB_Erg_Normiert"))->setVisible(gfz);
}

TForm_Suchen_Ergebnisubersicht_Bebaut::TForm_Suchen_Ergebnisubersicht_Bebaut(qz::Dienste &Dienste, QWidget *owner)
    : TForm_FS_Seite(Dienste, owner, "Form_Suchen_Ergebnisubersicht_Bebaut")
{
    // The static stands here and not in fseBebaut, where a single one would keep the table of
    // whichever page came first for both values of wohnung.
    static const fsTabelle t = fseBebaut(false);
    Aufbauen(t);
}

TForm_Suchen_Ergebnisubersicht_WohnungsTeileigentum::TForm_Suchen_Ergebnisubersicht_WohnungsTeileigentum(
    qz::Dienste &Dienste, QWidget *owner)
    : TForm_FS_Seite(Dienste, owner, "Form_Suchen_Ergebnisubersicht_WohnungsTeileigentum")
{
    // A separate static from the one of the built-up page, holding the condominium variant.
    static const fsTabelle t = fseBebaut(true);
    Aufbauen(t);
}

TForm_Suchen_Ergebnisubersicht_FlaechenLandForst::TForm_Suchen_Ergebnisubersicht_FlaechenLandForst(qz::Dienste &Dienste,
                                                                                                   QWidget *owner)
    : TForm_FS_Seite(Dienste, owner, "Form_Suchen_Ergebnisubersicht_FlaechenLandForst")
{
    Aufbauen(fseFlaechenLandForst());
}

TForm_Suchen_Ergebnisubersicht_BleibendeGBF::TForm_Suchen_Ergebnisubersicht_BleibendeGBF(qz::Dienste &Dienste,
                                                                                         QWidget *owner)
    : TForm_FS_Seite(Dienste, owner, "Form_Suchen_Ergebnisubersicht_BleibendeGBF")
{
    Aufbauen(fseBleibendeGBF());
    // the frame around the values
    auto *gruppe = findChild<QWidget *>(QStringLiteral("GB_Erg"));
    // The frame is a child of the group but not part of its layout, so it keeps the fixed geometry
    // given below and does not follow a resize. The group owns and deletes it.
    Bevel1 = new QFrame(gruppe);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setGeometry(0, 0, 697, 129);
    // A child created last lies above its siblings; lowering it puts the frame behind the labels
    // and edits.
    Bevel1->lower();
}
