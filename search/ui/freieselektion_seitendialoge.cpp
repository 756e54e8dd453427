/*
 * Describes each small criteria dialog of the free selection as a static table of rows and lets
 * one base class build any of them. A derived constructor only passes object name, caption and
 * table; the base builds the controls from the table, puts them above the existing contents of the
 * main layout and then fills the pick lists. The dialog for building parts is the exception: its
 * list has no source until the caller has set Art and calls Anzeige_Einrichten. The object names
 * in the tables are what findChild looks up later, so both must change together.
 */
#include "search/ui/freieselektion_seitendialoge.h"

#include "core/db_utils.h"
#include "core/dienste.h"
#include "widgets/controls/ui/tqz_searchcombo.h"
#include "widgets/controls/ui/tqz_searchedit.h"

#include <QLabel>
#include <QVBoxLayout>

#include <exception>

namespace qz::search {

namespace {

using fsdQ = fsQuelle;

// A row of the dialogs: caption, value edit and unit.
fsZeile fsdWert(const char *text, const char *edit, int code, const char *einheit)
{
    // The flags in code describe the value edit alone; caption and unit are plain labels.
    return {fsL(text), fsS(edit, code), fsL(einheit)};
}

// A free row: text with its pick list, value and unit.
fsZeile fsdFrei(const char *text, const char *liste, const char *tabelle, const char *wert, int code,
                const char *einheit)
{
    // Here the caption is itself a criterion: the user types it or picks it from the list, so the
    // row has two edits, one for the text and one for the value.
    return {fsS(text, fsT | fsE), fsC(liste, fsdQ::Liste, tabelle), fsS(wert, code), fsL(einheit)};
}

const fsTabelle &fsdDetails()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid for every later dialog.
    static const fsTabelle t = {
        {"GB_Details",
         "Detailierte Erfassung des Zustands der Erschließungseinrichtungen:",
         {{fsL("Straßenausbau:"), fsS("SE_ERSCHL_DETAIL_STRASSEN", fsT | fsK),
           fsC("SC_ERSCHL_DETAIL_STRASSEN", fsdQ::Schluessel, "N_ERSCHL_DETAILS")},
          {fsL("Wasseranschluss:"), fsS("SE_ERSCHL_DETAIL_WASSER", fsT | fsK),
           fsC("SC_ERSCHL_DETAIL_WASSER", fsdQ::Schluessel, "N_BOOLEAN")},
          {fsL("Abwasseranschluss:"), fsS("SE_ERSCHL_DETAIL_ABWASSER", fsT | fsK),
           fsC("SC_ERSCHL_DETAIL_ABWASSER", fsdQ::Schluessel, "N_BOOLEAN")},
          {fsL("Energieanschluss:"), fsS("SE_ERSCHL_DETAIL_ENERGIE", fsT | fsK),
           fsC("SC_ERSCHL_DETAIL_ENERGIE", fsdQ::Schluessel, "N_BOOLEAN")}}},
    };
    return t;
}

const fsTabelle &fsdBeitraege()
{
    // The flags shared by the amounts of this table. They only enter the static table while it is
    // built at the first call.
    const int w = fsN | fsE | fsF;
    static const fsTabelle t = {
        {"GB_Beitraege",
         "Beiträge für:",
         {{fsL("noch ausstehende"), fsL("Beim Erfassungsgrundstück")},
          fsdWert("(erstmalige) Erschließung:", "QZ_SE_ANP_ERSCHL", w, "€/m²"),
          fsdWert("(nachmaliger Straßen-) Ausbau:", "QZ_SE_ANP_STR_AUSBAU", w, "€/m²"),
          fsdWert("Kanalbau (Abwasser):", "QZ_SE_ANP_KANALBAU", w, "€/m²"),
          fsdWert("Naturschutzmaßnahmen:", "QZ_SE_ANP_NATURSCHUTZ", w, "€/m²"),
          fsdFrei("QZ_SE_ANP_SONST1_TEXT", "QZ_SC_ANP_SONST1_TEXT", "N_ANP_SONSTIGE", "QZ_SE_ANP_SONST1_WERT", w,
                  "€/m²"),
          fsdFrei("QZ_SE_ANP_SONST2_TEXT", "QZ_SC_ANP_SONST2_TEXT", "N_ANP_SONSTIGE", "QZ_SE_ANP_SONST2_WERT", w,
                  "€/m²")}},
    };
    return t;
}

const fsTabelle &fsdWartezeiten()
{
    // These rows use fsI where the amounts of the other dialogs use fsF; the free row at the end
    // takes the same flags as the fixed ones.
    const int j = fsN | fsE | fsI;
    static const fsTabelle t = {
        {"GB_Wartezeiten",
         "Wartezeiten bis zur Baureife:",
         {fsdWert("nach Abschluss Bodenordnung bis zur Sicherung der Erschließung", "QZ_SE_WZEIT_BODEN_NACH", j,
                  "Jahre"),
          fsdWert("bis Abschluss Bodenordnung nach Rechtskraft des Bebauungsplans", "QZ_SE_WZEIT_BODEN_BIS", j,
                  "Jahre"),
          fsdWert("bis Rechtskraft des Bebauungsplans", "QZ_SE_WZEIT_BPLAN_BIS", j, "Jahre"),
          fsdWert("bis Bebauungsplan Aufstellungsbeschluss", "QZ_SE_WZEIT_BPLANAUF_BIS", j, "Jahre"),
          fsdFrei("QZ_SE_WZEIT_WARTEZ_TXT", "QZ_SC_WZEIT_WARTEZ_TXT", "N_WZEIT_WARTEZ_TXT", "QZ_SE_WZEIT_WARTEZ_JAHRE",
                  j, "Jahre")}},
    };
    return t;
}

const fsTabelle &fsdRisiken()
{
    // The range "0-10%" in the rows below is only text of the unit label; the table passes no
    // limits to the edits.
    const int p = fsN | fsE | fsF;
    static const fsTabelle t = {
        {"GB_Risiken",
         "Risiken, dass Baureife nicht eintritt:",
         {fsdWert("wegen noch nicht gesicherter Erschließung", "QZ_SE_RISIKEN_ERSCHLIESS", p, "% (0-10%)"),
          fsdWert("wegen fehlender Rechtskraft des Bebauungsplans", "QZ_SE_RISIKEN_RECHTSKRAFT", p, "% (0-10%)"),
          fsdWert("wegen fehlender Rechtskraft des Flächennutzungsplans", "QZ_SE_RISIKEN_FNP", p, "% (0-10%)"),
          fsdFrei("QZ_SE_RISIKEN_FREI_TXT", "QZ_SC_RISIKEN_FREI_TXT", "N_RISIKEN_FREI_TXT", "QZ_SE_RISIKEN_FREI_PROZ",
                  p, "%")}},
    };
    return t;
}

const fsTabelle &fsdBauteile()
{
    // The pick list QZ_SC_Einzel_BEZ is marked Spaeter and names no table, because its contents
    // depend on Art, which is not known while the constructor runs. The first box has no title.
    static const fsTabelle t = {
        {"GB_Wert",
         nullptr,
         {{fsL("Wert", "Label_Wert"), fsS("QZ_SE_Wert", fsN | fsE | fsF), fsL("€")},
          {fsS("QZ_SE_Prozent", fsN | fsE | fsF), fsL("%   von", "Label_Prozent")}}},
        {"GB_Einzelaufstellung",
         " Einzelaufstellung ",
         {{fsL("Bezeichnung", "Label_Einzel_BEZ"), fsS("QZ_SE_Einzel_BEZ", fsT | fsE),
           fsC("QZ_SC_Einzel_BEZ", fsdQ::Spaeter)},
          {fsL("Wert", "Label_Sondernutzung_Wert"), fsS("QZ_SE_Einzel_Wert", fsN | fsE | fsF), fsL("€")}}},
    };
    return t;
}

} // namespace

} // namespace qz::search

using namespace qz::search;

TForm_FS_Dialog::TForm_FS_Dialog(qz::Dienste &Dienste, QWidget *owner, const char *Name, const char *Titel,
                                 const fsTabelle &Tabelle)
    : TForm_StdSuchForm(owner)
    , m_dienste(Dienste)
{
    // Object names are plain ASCII and go through Latin-1, while captions contain umlauts and must
    // be read as UTF-8, otherwise "Erschließungszustand" would show wrong characters.
    setObjectName(QString::fromLatin1(Name));
    setWindowTitle(QString::fromUtf8(Titel));
    auto *oben = new QWidget(this);
    oben->setObjectName(QStringLiteral("Panel_Kriterien"));
    fsAufbauen(oben, Tabelle);
    // Position 0 places the criteria above what the base class has already put into the layout,
    // and the stretch of 1 gives them the spare height.
    Hauptlayout->insertWidget(0, oben, 1);
    // Has to follow fsAufbauen, since the pick lists to fill exist only from then on.
    fsListen_Fuellen(this, m_dienste.Datenbank);
}

TForm_Suche_Erschliessung_Details::TForm_Suche_Erschliessung_Details(qz::Dienste &Dienste, QWidget *owner)
    : TForm_FS_Dialog(Dienste, owner, "Form_Suche_Erschliessung_Details", "Details (Erschließungszustand)",
                      fsdDetails())
{ }

TForm_suchen_frei_erschliessung::TForm_suchen_frei_erschliessung(qz::Dienste &Dienste, QWidget *owner)
    : TForm_FS_Dialog(Dienste, owner, "Form_suchen_frei_erschliessung", "Beitragsanpassung (Kaufpreis)", fsdBeitraege())
{ }

TForm_suchen_frei_wartezeiten::TForm_suchen_frei_wartezeiten(qz::Dienste &Dienste, QWidget *owner)
    : TForm_FS_Dialog(Dienste, owner, "Form_suchen_frei_wartezeiten", "Wartezeiten", fsdWartezeiten())
{ }

TForm_suchen_frei_risiken::TForm_suchen_frei_risiken(qz::Dienste &Dienste, QWidget *owner)
    : TForm_FS_Dialog(Dienste, owner, "Form_suchen_frei_risiken", "Risiken", fsdRisiken())
{ }

TForm_Suche_BauteilEinrichtung::TForm_Suche_BauteilEinrichtung(qz::Dienste &Dienste, QWidget *owner)
    : TForm_FS_Dialog(Dienste, owner, "Form_Suche_BauteilEinrichtung", "besondere Bauteile", fsdBauteile())
{
    // The label is kept because Anzeige_Einrichten changes its text. This lookup and the two below
    // rely on the names in fsdBauteile; the hidden widgets are used without a null check, so
    // renaming them there needs the same change here.
    Label_Sondernutzung_Wert = findChild<QLabel *>(QStringLiteral("Label_Sondernutzung_Wert"));
    // the share of a value exists but is not offered
    findChild<QWidget *>(QStringLiteral("QZ_SE_Prozent"))->hide();
    findChild<QWidget *>(QStringLiteral("Label_Prozent"))->hide();
}

// Takes caption, value label and list table from the entry whose number equals Art, so Art must be
// set first. With Art 3, for example, the window becomes "besondere Einrichtungen", the value
// "Herstellungskosten", and the list reads N_BESONDERE_EINRICHTUNG.
void TForm_Suche_BauteilEinrichtung::Anzeige_Einrichten()
{
    struct Art_Anzeige {
        int art;
        const char *titel;
        const char *wert;
        const char *tabelle;
    };
    static const Art_Anzeige kArten[] = {
        {1, "besondere Bauteile", "Herstellungskosten", "N_BESONDERE_BAUTEILE"},
        {3, "besondere Einrichtungen", "Herstellungskosten", "N_BESONDERE_EINRICHTUNG"},
        {5, "Inventar", "Inventar", "N_INVENTAR"},
    };
    for (const Art_Anzeige &a : kArten) {
        if (a.art != Art)
            continue;
        setWindowTitle(QString::fromUtf8(a.titel));
        Label_Sondernutzung_Wert->setText(QString::fromUtf8(a.wert));
        TQZ_SearchCombo *c = findChild<TQZ_SearchCombo *>(QStringLiteral("QZ_SC_Einzel_BEZ"));
        // Source and table replace the Spaeter mark from fsdBauteile and must be in place before
        // the refill. The refill runs over the whole dialog, but this is the only pick list in it.
        c->setProperty("Quelle", static_cast<int>(fsQuelle::Liste));
        c->setProperty("Tabelle", QString::fromLatin1(a.tabelle));
        fsListen_Fuellen(this, m_dienste.Datenbank);
    }
}
