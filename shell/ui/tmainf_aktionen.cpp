// The actions of the main window, kept as one table, the menus and the
// tool bar built from them, the dynamic menu of the individual tables, the
// rights and open-window checks and the handlers of the simple actions.
#include "shell/ui/mainf_aktionsdef.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/qz_allgemein.h"
#include "core/qzexception.h"
#include "core/tdm_datenbanken.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/tstandardeinstellungen.h"
#include "core/ui/qz_allgemein.h"
#include "shell/settings/ui/teinstellungsseite.h"
#include "shell/ui/tform_calculator.h"
#include "widgets/controls/ui/buttonglyphs.h"
#include "widgets/controls/ui/spaeteikone.h"
#include "widgets/forms/ui/tform_std.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

using namespace qz;
using namespace qz::mainf;

namespace {

using A = TMainF::Aktionsdef;

// The maker's support page (Action_Extras_Website).
const QString kSupportAdresse = QStringLiteral("https://www.qzsoftware.de/support");

} // namespace

// Gives the refusal for one right. Recht_Pruefen shows it when a table row's right is missing and
// Dialog_Einstellungen when it refuses by its own check. A new value of Recht needs a case here as
// well as one in Recht_Pruefen; without this one the user would get an empty message box.
QString qz::mainf::Verweigerung(Recht recht)
{
    switch (recht) {
    // Recht_Pruefen lets rows with this value through before it asks for a text, so the empty
    // string does not reach a message box from there.
    case Recht::Keins: return {};
    case Recht::Zugang: return QStringLiteral("Sie haben keine Berechtigung einen neuen Vertrag anzulegen.");
    case Recht::Programmeinstellungen:
        return QStringLiteral("Sie haben keine Berechtigung zur Änderung der Programmeinstellungen.");
    case Recht::Nachschlag: return QStringLiteral("Sie haben kein Recht, die Nachschlagetabelle zu bearbeiten.");
    case Recht::Koordinaten: return QStringLiteral("Sie haben keine Berechtigung zum Ex-/Import von Koordinaten.");
    case Recht::Exportieren: return QStringLiteral("Sie haben keine Berechtigung zum Export von Verträgen.");
    case Recht::Importieren: return QStringLiteral("Sie haben keine Berechtigung zum Import von Verträgen.");
    }
    // Reached when the value is none of the listed ones, for instance after the enumeration has
    // grown without a new case above.
    return {};
}

// --- icons ------------------------------------------------------------------------------------

namespace {

// The icons of the actions: a name of the desktop's icon theme and our own
// picture (a glyph of the resources) where the theme has none.
struct Ikonenzeile {
    // Key of the row, compared byte for byte with the name that Ikonenname returns. It is also the
    // name under which the desktop theme is asked, so a spelling change has to be made in the
    // table of actions as well.
    const char *thema;
    // Shape name of the built-in picture. Several rows may share one shape, as the two chart rows
    // do with DIAGRAMM.
    const char *glyphe;
};
// clang-format off
const Ikonenzeile kIkonen[] = {
    {"document-new", "UNTERGRUPPEANLEGEN"},     {"document-open", "TEXTBAUSTEIN"},
    {"document-send", "KIND_ALL"},               {"edit-find", "SUCHERGEBNIS"},
    {"system-search", "SUCHPROFILBEARBEITEN"},   {"system-run", "QZWIZARD"},
    {"x-office-spreadsheet", "TABELLE"},         {"x-office-document", "WORD"},
    {"x-office-presentation", "DIAGRAMM"},       {"office-chart-bar", "DIAGRAMM"},
    {"office-chart-line", "MITTELWERT"},         {"x-office-address-book", "INFODATENBANK"},
    {"application-pdf", "ACROBAT"},              {"preferences-system", "ASSISTENT"},
    {"applications-accessories", "UMRECHNUNGSASSISTENT"}, {"accessories-calculator", "TASCHENRECHNER"},
    {"list-add", "UNTERGRUPPEANLEGEN"},          {"list-remove", "UNTERGRUPPELOESCHEN"},
    {"system-software-update", "KIND_RETRY"},    {"internet-web-browser", "INFODATENBANK"},
    {"help-contents", "KIND_HELP"},              {"help-faq", "FACHBEZOGENEHILFE"},
    {"accessories-dictionary", "TEXTBAUSTEIN"},  {"help-about", "INFODATENBANK"},
    {"help-browser", "WORD"},
    {"window-close", "KIND_CANCEL"},             {"application-exit", "KIND_CLOSE"},
};
// clang-format on

} // namespace

// Picks the icon name in two steps: the row's own entry first, then the one of its handler's
// group. ActionTeeViewer runs through Zeige_Fenster_Aktion and would get the spreadsheet icon of
// that group, but its own "office-chart-bar" is found first. The result points to a string literal
// or is null, and Ikone relies on both facts.
const char *TMainF::Aktionsdef::Ikonenname() const
{
    // Has to stay ahead of the group search, otherwise rows such as Action_Hilfe_Fachbezogene
    // would lose their own "help-faq" to the "help-contents" of the other help actions.
    if (ikone)
        return ikone;
    // the groups of actions that share a handler share its icon
    static const std::pair<TMainF::Handler, const char *> gruppen[] = {
        {&TMainF::ActionKaufpreiserfassungExecute, "document-new"},
        {&TMainF::Suche_Aktion, "edit-find"},
        {&TMainF::Starte_Korvel, "system-search"},
        {&TMainF::Statistik_Aktion, "x-office-presentation"},
        {&TMainF::Ableitung_Aktion, "office-chart-line"},
        {&TMainF::Ausgabe_Dokumente_Fragebogen, "x-office-document"},
        {&TMainF::Zeige_Nachschlagetabellen, "x-office-spreadsheet"},
        {&TMainF::Zeige_Fenster_Aktion, "x-office-spreadsheet"},
        {&TMainF::Dialog_Einstellungen_Aktion, "preferences-system"},
        {&TMainF::ActionStatKriterienBBRExecute, "application-pdf"},
        {&TMainF::ActionHilfeGMBExecute, "application-pdf"},
        {&TMainF::Hilfe_Aktion, "help-contents"},
    };
    // Member function pointers can be compared for equality but not ordered or hashed in a simple
    // way, so the short list is walked from the top and the first hit counts.
    for (const auto &[h, name] : gruppen)
        if (handler == h)
            return name;
    // No own icon and no group: Ikone turns the null into an empty icon, and the action shows its
    // caption without a picture.
    return nullptr;
}

// Wraps the name in an icon engine that calls Ikone_Laden later. QIcon takes over the engine, so
// nothing has to be deleted here. The lambda keeps the bare pointer and not a copy of the text, so
// a caller must pass a string that lives as long as the icon; the literals of the action table and
// of Ikonenname do.
QIcon TMainF::Ikone(const char *name)
{
    // Without this test the null would be kept in the lambda and reach the string comparison of
    // Ikone_Laden much later, far from the place that passed it.
    if (!name)
        return {};
    // the pictures are made when a menu or the tool bar first shows them
    return QIcon(new qz::SpaeteIkone([name] { return Ikone_Laden(name); }));
}

// Does the work that Ikone put off. With "help-faq" the row with FACHBEZOGENEHILFE is found, its
// glyph becomes the substitute, and the theme's picture is returned if the theme has one, the
// glyph if not. A name without a row is looked up in the theme alone.
QIcon TMainF::Ikone_Laden(const char *name)
{
    // The first row with the name wins, so a second row for the same theme name would have no
    // effect.
    for (const Ikonenzeile &z : kIkonen) {
        if (qstrcmp(z.thema, name) != 0)
            continue;
        const QIcon ersatz = qz::glyphIconByShape(QString::fromLatin1(z.glyphe));
        // A shape that yields no picture is no use as a substitute. Leaving the loop leads to the
        // plain theme lookup below, the same path as for a name that has no row.
        if (ersatz.isNull())
            break;
        return QIcon::fromTheme(QString::fromLatin1(name), ersatz);
    }
    return QIcon::fromTheme(QString::fromLatin1(name));
}

// --- the table --------------------------------------------------------------------------------

QStringList TMainF::Fensterklassen()
{
    // Collects the window classes that Fenster_Zeigen is asked for through the table, in the order
    // of the table. A class used by several rows is listed once: TForm_Immobilienmarktbericht
    // stands in three rows with the variants 0, 1 and 2 but appears here as one entry. Rows with
    // another handler, such as the statistics forms, are left out although their text is a class
    // name too.
    QStringList klassen;
    for (const Aktionsdef &def : Aktionstabelle())
        if (def.handler == &TMainF::Zeige_Fenster_Aktion && def.text && !klassen.contains(def.Text()))
            klassen << def.Text();
    return klassen;
}

// Builds the rows at the first call and returns the same constant vector afterwards.
// Erzeuge_Aktionen stores addresses of its rows, so the vector must not be copied per call or
// changed later. The name is the key of the action map and has to be unique. What zahl and text
// mean depends on the handler: a search kind for Suche_Aktion, variant and window class for
// Zeige_Fenster_Aktion, a file name for the PDF and help handlers. Designated initialisers have to
// follow the order in which the members are declared.
const std::vector<TMainF::Aktionsdef> &TMainF::Aktionstabelle()
{
    using T = TMainF;
    // The three letters abbreviate the rights that many rows share. The rights for coordinates,
    // export and import are written out in their rows.
    constexpr Recht Z = Recht::Zugang;
    // Used by the rows that open a page of the settings dialog. Dialog_Einstellungen tests the
    // same right again, as it can also be called by name without passing through the table.
    constexpr Recht P = Recht::Programmeinstellungen;
    // Carried by rows that open editable lists, such as the one for TForm_Bodenrichtwerte. The
    // postcode list and the rows that open a lookup table through Zeige_Nachschlagetabellen go
    // without it.
    constexpr Recht N = Recht::Nachschlag;
    // clang-format off
    static const std::vector<A> t = {
        // categories: they carry the captions of their menus
        {.name = "ActionKaufpreiserfassung", .caption = "Kaufpreis&erfassung", .handler = &T::ActionKaufpreiserfassungExecute, .recht = Z},
        {.name = "ActionKaufpreisauskunft", .caption = "&Kaufpreisauskunft", .handler = &T::Nichts, .ikone = "edit-find"},
        {.name = "ActionStatistiken", .caption = "S&tatistiken", .handler = &T::Nichts, .ikone = "x-office-presentation"},
        {.name = "ActionAuswerten", .caption = "&Auswerten", .handler = &T::Nichts, .ikone = "office-chart-line"},
        {.name = "ActionTabellen", .caption = "&Tabellen", .ikone = "x-office-spreadsheet"},
        {.name = "ActionEinstellungen", .caption = "Ein&stellungen", .ikone = "preferences-system"},
        {.name = "ActionExtras", .caption = "E&xtras", .ikone = "applications-accessories"},

        // contract capture
        {.name = "Action_Kaufpreiserfassung", .caption = "&Neu", .handler = &T::ActionKaufpreiserfassungExecute, .recht = Z, .hilfe = 100000},
        {.name = "ActionSuchenAendern", .caption = "&Suchen/Ändern", .handler = &T::Suche_Aktion, .zahl = 201, .hilfe = 201000},
        {.name = "Action_NeuWE_SS", .caption = "S&chnellsuche", .handler = &T::Starte_Korvel, .zahl = 1},
        {.name = "Action_NeuWE_FS", .caption = "&freie Selektion", .handler = &T::Starte_Korvel, .zahl = 2},

        // searches
        {.name = "Action_Suche_UBBL", .caption = "&unbebautes baureifes Land", .handler = &T::Suche_Aktion, .zahl = 1},
        {.name = "Action_Suche_BebGrdst", .caption = "bebaute &Grundstücke", .handler = &T::Suche_Aktion, .zahl = 2},
        {.name = "Action_Suche_WerdendesBauland", .caption = "werdendes &Bauland (Bauerwartungsland, Rohbauland)", .handler = &T::Suche_Aktion, .zahl = 3},
        {.name = "Action_Suche_FlLandForst", .caption = "Flächen der &Land- und Forstwirtschaft", .handler = &T::Suche_Aktion, .zahl = 4},
        {.name = "Action_Suche_Wohnungseigentum", .caption = "&Wohnungseigentum", .handler = &T::Suche_Aktion, .zahl = 5},
        {.name = "Action_Suche_Teileigentum", .caption = "&Teileigentum", .handler = &T::Suche_Aktion, .zahl = 6},
        {.name = "Action_Suche_Erbbaurecht", .caption = "Erbbau&recht", .handler = &T::Suche_Aktion, .zahl = 8},
        {.name = "Action_Suche_Erbbaugrundstueck", .caption = "&Erbbaugrundstück", .handler = &T::Suche_Aktion, .zahl = 10},
        {.name = "Action_Suche_Wohnungserbbaurecht", .caption = "W&ohnungserbbaurecht", .handler = &T::Suche_Aktion, .zahl = 13},
        {.name = "Action_Suche_Teileigentumserbbaurecht", .caption = "Te&ileigentumserbbaurecht", .handler = &T::Suche_Aktion, .zahl = 14},
        {.name = "Action_Suche_SonstigenFlaechen", .caption = "Sonstige Flächen", .handler = &T::Suche_Aktion, .zahl = 19},
        {.name = "Action_Suche_freie_Selektion", .caption = "freie &Selektion", .handler = &T::Suche_Aktion, .zahl = 201, .hilfe = 201000},
        {.name = "ActionSQLSuche", .caption = "S&QL Selektion", .handler = &T::ActionSQLSucheExecute, .ikone = "system-search"},
        {.name = "ActionFormelassistent", .caption = "&Vergleichswertfunktionen", .handler = &T::ActionFormelassistentExecute, .ikone = "system-run"},

        // statistics and reports
        {.name = "Action_Stat_Grundstuecksmarkt", .caption = "&Grundstücksmarktbericht", .handler = &T::Action_Stat_GrundstuecksmarktExecute, .hilfe = 301000, .ikone = "x-office-presentation"},
        {.name = "Action_Stat_Gewos", .caption = "GE&WOS", .handler = &T::Statistik_Aktion, .text = "TForm_Statistiken_Gewos", .hilfe = 302000},
        {.name = "Action_Stat_BBR", .caption = "&BBR", .handler = &T::Statistik_Aktion, .text = "TForm_Statistiken_BBR", .hilfe = 303000},
        {.name = "ActionStatistikKaufwerte", .caption = "&Kaufwerte Statistik", .handler = &T::Statistik_Aktion, .zahl = 1, .text = "TForm3"},
        {.name = "Action_Stat_Landesamt_Sachsen", .caption = "S&achsen", .handler = &T::Statistik_Aktion, .zahl = 1, .text = "TForm_Statistik_SLA_Sachsen"},
        {.name = "ActionStatLandesamtThueringenBau", .caption = "&Thüringen", .handler = &T::Statistik_Aktion, .zahl = 1, .text = "TForm_Statistik_SLA_Thueringen"},
        {.name = "Action_Stat_Landesamt_RLP", .caption = "&Rheinland-Pfalz", .handler = &T::Statistik_Aktion, .zahl = 1, .text = "TForm_Statistik_StatLandesamt_RLP"},
        {.name = "ActionStatLandesamtSaarland", .caption = "&Saarland", .handler = &T::Statistik_Aktion, .zahl = 1, .text = "TForm_Statistik_SLA_Saarland"},
        {.name = "ActionStatLandesamtBayern", .caption = "&Bayern", .handler = &T::Statistik_Aktion, .zahl = 1, .text = "TForm_Statistik_SLA_Bayern"},
        {.name = "Action_Stat_Landesamt_MV", .caption = "&Mecklenburg-Vorpommern", .handler = &T::Statistik_Aktion, .zahl = 1, .text = "TForm_Statistik_SLA_MV"},
        {.name = "Action_Stat_Staedtetag", .caption = "&Deutscher Städtetag", .handler = &T::Statistik_Aktion, .text = "TForm_Statistik_Deutscher_Staedtetag", .hilfe = 306000},
        {.name = "ActionIrisNrw", .caption = "&Iris.NRW", .handler = &T::ActionIrisNrwExecute, .text = "TForm_StatistikIrisNRW", .ikone = "x-office-presentation"},
        {.name = "Action_Stat_OGAA_NRW", .caption = "&OGAA NRW", .handler = &T::Statistik_Aktion, .text = "TForm_Statistik_OGAA", .hilfe = 307000},
        {.name = "Action_Finanzverwaltungen_RLP", .caption = "&Rheinland-Pfalz", .handler = &T::Statistik_Aktion, .zahl = 1, .text = "TForm_Statistik_Finanzverwaltung_RLP"},
        {.name = "Action_Statistik_Haeuserpreisindex", .caption = "&Häuserpreisindex", .handler = &T::Statistik_Aktion, .zahl = 1, .text = "TForm_Statistik_Haeuserpreisindex"},
        {.name = "Action_Stat_Immobilienmarktbericht", .caption = "&Immobilienmarktbericht", .handler = &T::Zeige_Fenster_Aktion, .zahl = 0, .text = "TForm_Immobilienmarktbericht"},
        {.name = "Action_Stat_Immobilienmarktbericht_Laender", .caption = "&Immobilienmarktbericht Länder", .handler = &T::Zeige_Fenster_Aktion, .zahl = 1, .text = "TForm_Immobilienmarktbericht"},
        {.name = "Action_Stat_Immobilienmarktbericht_MS", .caption = "&Immobilienmarktbericht Marktsegmente", .handler = &T::Zeige_Fenster_Aktion, .zahl = 2, .text = "TForm_Immobilienmarktbericht"},
        {.name = "Action_Statistik_Core", .caption = "e&STATISTIK.core", .handler = &T::Action_Statistik_CoreExecute, .ikone = "x-office-presentation"},

        // evaluations
        {.name = "Action_Ausw_Bodenpreis", .caption = "Bodenpreisindizes", .handler = &T::Ableitung_Aktion, .text = "TFormBodenpreisindex", .hilfe = 401000},
        {.name = "Action_Ausw_BRWAbleitung", .caption = "Bodenrichtwerte", .handler = &T::Action_Ausw_BRWAbleitungExecute, .text = "TForm_BRWAbleitung", .hilfe = 402000, .ikone = "office-chart-line"},
        {.name = "Action_Ausw_Liegzins", .caption = "Liegenschaftszinssätze", .handler = &T::Ableitung_Aktion, .text = "TForm_Liegenschaftszinssatz", .hilfe = 403000},
        {.name = "Action_Ausw_SWMPFaktor", .caption = "Sachwertfaktor", .handler = &T::Ableitung_Aktion, .text = "TForm_SachwertMarktanpassung", .hilfe = 404000},
        {.name = "ActionIRW_Indizes", .caption = "Immobilienrichtwert-Indizes", .handler = &T::Nichts, .hilfe = 401000, .sichtbar = false, .ikone = "office-chart-line"},
        {.name = "ActionIRW", .caption = "Immobilienrichtwerte", .handler = &T::Nichts, .hilfe = 402000, .sichtbar = false, .ikone = "office-chart-line"},
        {.name = "ActionDiagrammgruppeOeffnen", .caption = "Diagrammgruppe öffnen", .handler = &T::ActionDiagrammgruppeOeffnenExecute, .ikone = "office-chart-bar"},
        {.name = "ActionTagesBPI", .caption = "Tages Bodenpreisindex", .handler = &T::ActionTagesBPIExecute, .text = "TForm_Bodenpreisindex_Aktuell_Auswahl", .ikone = "office-chart-line"},
        {.name = "ActionDatenzusammenstellungOeffnen", .caption = "Daten&zusammenstellung öffnen", .handler = &T::ActionDatenzusammenstellungOeffnenExecute, .ikone = "document-open"},
        {.name = "ActionStatistikmodul", .caption = "Stat. Auswertung öffnen", .handler = &T::ActionStatistikmodulExecute, .ikone = "office-chart-bar"},
        {.name = "ActionTeeViewer", .caption = "&Diagramm-Datei öffnen (*.tee)", .handler = &T::Zeige_Fenster_Aktion, .text = "TForm_TeeViewer", .ikone = "office-chart-bar"},
        {.name = "ActionSchliessen", .caption = "Sch&ließen", .handler = &T::ActionSchliessenExecute, .ikone = "window-close"},
        {.name = "ActionBeenden", .caption = "&Beenden", .handler = &T::ActionBeendenExecute, .ikone = "application-exit"},

        // office: registers, letters, town information, addresses
        {.name = "Action_Stat_GB_Kaufpreisauskuenfte", .caption = "Kaufpreisauskünfte", .handler = &T::Action_Stat_GB_KaufpreisauskuenfteExecute, .ikone = "x-office-spreadsheet"},
        {.name = "Action_Stat_GB_Kaufpreiserfassung", .caption = "Kaufpreiserfassung", .handler = &T::Suche_Aktion, .zahl = 101},
        {.name = "Action_Formbrief_K_unbeb_Grdst", .caption = "unbebaute Grundstücke", .handler = &T::Ausgabe_Dokumente_Fragebogen},
        {.name = "Action_Formbrief_K_Wohnungseigentum", .caption = "Wohnungseigentum", .handler = &T::Ausgabe_Dokumente_Fragebogen},
        {.name = "Action_Formbrief_K_Teileigentum", .caption = "Teileigentum", .handler = &T::Ausgabe_Dokumente_Fragebogen},
        {.name = "Action_Formbrief_K_Wohnungserbbaurecht", .caption = "Wohnungserbbaurecht", .handler = &T::Ausgabe_Dokumente_Fragebogen},
        {.name = "Action_Formbrief_K_Teileigentumserbbaurecht", .caption = "Teileigentumserbbaurecht", .handler = &T::Ausgabe_Dokumente_Fragebogen},
        {.name = "Action_Formbrief_K_verschiedene", .caption = "verschiedene", .handler = &T::Ausgabe_Dokumente_Fragebogen, .sichtbar = false},
        {.name = "Action_Formbrief_G_Bauplanungsrecht", .caption = "Bauplanungsrecht", .handler = &T::Ausgabe_Dokumente_Fragebogen},
        {.name = "Action_Formbrief_G_Erschl", .caption = "Erschließungs- sowie Beitrags- und Abgabensituation", .handler = &T::Ausgabe_Dokumente_Fragebogen},
        {.name = "Action_Formbrief_B_Baulasten", .caption = "Baulasten", .handler = &T::Ausgabe_Dokumente_Fragebogen},
        {.name = "Action_Formbrief_D_Denkmalschutz", .caption = "Denkmalschutz", .handler = &T::Ausgabe_Dokumente_Fragebogen},
        {.name = "Action_Formbrief_N_Vorkaufverzichtserklaerung", .caption = "Vorkaufverzichtserklärung", .handler = &T::Ausgabe_Dokumente_Fragebogen},
        {.name = "Action_Fb_K_beb_Grdst_EFH_ZFH", .caption = "Ein- und Zweifamilienhäuser", .handler = &T::Ausgabe_Dokumente_Fragebogen},
        {.name = "Action_Fb_K_beb_Grdst_pSchwimmhalle", .caption = "private Schwimmhallen", .handler = &T::Ausgabe_Dokumente_Fragebogen},
        {.name = "Action_Fb_K_beb_Grdst_Parkhaeuser", .caption = "Parkhäuser, Tiefgaragen", .handler = &T::Ausgabe_Dokumente_Fragebogen},
        {.name = "Action_Fb_K_beb_Grdst_MFH", .caption = "Mehrfamilienwohnhäuser", .handler = &T::Ausgabe_Dokumente_Fragebogen},
        {.name = "Action_Fb_K_beb_Grdst_Altenwohnheim", .caption = "Altenwohn-, pflege und sonstige Wohnheime", .handler = &T::Ausgabe_Dokumente_Fragebogen},
        {.name = "Action_Fb_K_beb_Grdst_Gemischt_WGH", .caption = "Gemischt genutzte Wohn- und Geschäftshäuser", .handler = &T::Ausgabe_Dokumente_Fragebogen},
        {.name = "Action_Fb_K_beb_Grdst_Werkstatt", .caption = "Werkstätten", .handler = &T::Ausgabe_Dokumente_Fragebogen},
        {.name = "Action_Fb_K_beb_Grdst_Lager", .caption = "Lagergebäude, Produktionsgebäude", .handler = &T::Ausgabe_Dokumente_Fragebogen},
        {.name = "Action_Fb_K_beb_Grdst_Verwaltung", .caption = "Verwaltungsgebäude, Bürohäuser (auch Rathäuser)", .handler = &T::Ausgabe_Dokumente_Fragebogen},
        {.name = "Action_Fb_K_beb_Grdst_Ausstellung", .caption = "Ausstellungsgebäude; Kaufhäuser; Einkaufszentren", .handler = &T::Ausgabe_Dokumente_Fragebogen},
        {.name = "Action_Fb_K_beb_Grdst_Bank", .caption = "Bankgebäude", .handler = &T::Ausgabe_Dokumente_Fragebogen},
        {.name = "Action_Fb_K_beb_Grdst_Hotel", .caption = "Hotels, Gasthöfe", .handler = &T::Ausgabe_Dokumente_Fragebogen},
        {.name = "Action_Fb_K_beb_Grdst_Hallenbad", .caption = "Hallenbäder sowie Kur- und Heilbäder", .handler = &T::Ausgabe_Dokumente_Fragebogen},
        {.name = "Action_Fb_K_beb_Grdst_Turnhalle", .caption = "Turnhallen, Tennishallen", .handler = &T::Ausgabe_Dokumente_Fragebogen},
        {.name = "Action_Fb_K_beb_Grdst_Funktion", .caption = "Funktionsgebäude für Sportanlagen", .handler = &T::Ausgabe_Dokumente_Fragebogen},
        {.name = "Action_Fb_K_beb_Grdst_Schule", .caption = "Schulen", .handler = &T::Ausgabe_Dokumente_Fragebogen},
        {.name = "Action_Fb_K_beb_Grdst_Krankenhaus", .caption = "Krankenhäuser", .handler = &T::Ausgabe_Dokumente_Fragebogen},
        {.name = "Action_Fb_K_beb_Grdst_Kirche", .caption = "Kirchen, ländlich und städtisch; Kapellen", .handler = &T::Ausgabe_Dokumente_Fragebogen},
        {.name = "Action_Fb_K_beb_Grdst_Reiten", .caption = "Reithalle", .handler = &T::Ausgabe_Dokumente_Fragebogen},
        {.name = "Action_Fb_K_beb_Grdst_Pferde", .caption = "Pferdeställe", .handler = &T::Ausgabe_Dokumente_Fragebogen},
        {.name = "Action_Fb_K_beb_Grdst_Rinder", .caption = "Rinderställe", .handler = &T::Ausgabe_Dokumente_Fragebogen},
        {.name = "Action_Fb_K_beb_Grdst_Schweine", .caption = "Schweineställe", .handler = &T::Ausgabe_Dokumente_Fragebogen},
        {.name = "Action_Fb_K_beb_Grdst_Gefluegel", .caption = "Geflügelställe", .handler = &T::Ausgabe_Dokumente_Fragebogen},
        {.name = "Action_Fb_K_beb_Grdst_Landwirtschaft", .caption = "Landwirtschaftliche Mehrzweckgebäude, Scheunen", .handler = &T::Ausgabe_Dokumente_Fragebogen},
        {.name = "Action_Buero_Orts_Infodatenbank", .caption = "Orts-&Infodatenbank", .handler = &T::Action_Buero_Orts_InfodatenbankExecute, .hilfe = 900000, .ikone = "x-office-address-book"},
        {.name = "ActionAdressdatenbank", .caption = "Adressverwaltung", .handler = &T::ActionAdressdatenbankExecute, .ikone = "x-office-address-book"},

        // lookup tables (the caption names the table)
        {.name = "ActionTabBWBodenpreisIndizes", .caption = "&Bodenpreis-Indizes", .handler = &T::Zeige_Nachschlagetabellen},
        {.name = "ActionTabBWGFZUmrechnungskoeffizienten", .caption = "&GFZ-Umrechnungskoeffizienten", .handler = &T::Zeige_Nachschlagetabellen},
        {.name = "ActionTabBWGRZUmrechnungskoeffizienten", .caption = "G&RZ-Umrechnungskoeffizienten", .handler = &T::Zeige_Nachschlagetabellen},
        {.name = "ActionTabBWBMZUmrechnungskoeffizienten", .caption = "B&MZ-Umrechnungskoeffizienten", .handler = &T::Zeige_Nachschlagetabellen},
        {.name = "ActionTabBWGrundstcksflchenUmrechnung", .caption = "Gr&undstücksflächen-Umrechnung", .handler = &T::Zeige_Nachschlagetabellen},
        {.name = "ActionTabBWArtderbaulNutzungUmrechnung", .caption = "&Art der baul Nutzung Umrechnung", .handler = &T::Zeige_Nachschlagetabellen},
        {.name = "ActionTabBWBauweiseUmrechnung", .caption = "Bau&weise Umrechnung", .handler = &T::Zeige_Nachschlagetabellen},
        {.name = "ActionTabBWTiefeUmrechnungskoeffizienten", .caption = "&Tiefe-Umrechnungskoeffizienten", .handler = &T::Zeige_Nachschlagetabellen},
        {.name = "ActionTabBWBreiteUmrechnungskoeffizienten", .caption = "Br&eite-Umrechnungskoeffizienten", .handler = &T::Zeige_Nachschlagetabellen},
        {.name = "ActionTabBWVollgeschosseUmrechnungskoeffizienten", .caption = "&Vollgeschosse-Umrechnungskoeffizienten", .handler = &T::Zeige_Nachschlagetabellen},
        {.name = "ActionTabBWUeberwiegendeNutzungsartUmrechnung", .caption = "Überw&iegende Nutzungsart Umrechnung", .handler = &T::Zeige_Nachschlagetabellen},
        {.name = "ActionTabBWErwerbszweckUmrechnung", .caption = "Erwerb&szweck Umrechnung", .handler = &T::Zeige_Nachschlagetabellen},
        {.name = "ActionTabBWAckerzahlUmrechnung", .caption = "A&ckerzahl Umrechnung", .handler = &T::Zeige_Nachschlagetabellen},
        {.name = "ActionTabBWGruenlandzahlUmrechnung", .caption = "Grü&nlandzahl Umrechnung", .handler = &T::Zeige_Nachschlagetabellen},
        {.name = "ActionTabBWWartezeitUmrechnung", .caption = "Warte&zeit Umrechnung", .handler = &T::Zeige_Nachschlagetabellen},
        {.name = "ActionTabelleQuali", .caption = "qualitative Merkmale", .handler = &T::Zeige_Nachschlagetabellen, .text = "Vergleichswerte alphanummerisch"},
        {.name = "ActionTabelleQuanti", .caption = "quantitative Merkmale", .handler = &T::Zeige_Nachschlagetabellen, .text = "Vergleichswerte nummerisch"},
        {.name = "ActionTabAusstattungsfaktoren", .caption = "&Ausstattungsfaktoren", .handler = &T::Zeige_Nachschlagetabellen},
        {.name = "ActionTabBodenpreisindizes", .caption = "&Bodenpreisindizes", .handler = &T::Zeige_Nachschlagetabellen},
        {.name = "ActionTabErbbauzinssaetze", .caption = "&Erbbauzinssätze", .handler = &T::Zeige_Nachschlagetabellen},
        {.name = "ActionTabErschliessungsbeitraege", .caption = "E&rschließungsbeiträge u.a.", .handler = &T::Zeige_Nachschlagetabellen},
        {.name = "ActionTabGrundstuecksbreiten_Umrechnungskoeffizienten", .caption = "&Grundstücksbreiten-Umrechnungskoeffizienten", .handler = &T::Zeige_Nachschlagetabellen},
        {.name = "ActionTabGrundstuecksflaechen_Umrechnungskoeffizienten", .caption = "Gr&undstücksflächen-Umrechnungskoeffizienten", .handler = &T::Zeige_Nachschlagetabellen},
        {.name = "ActionTabGrundstueckstiefen_Umrechnungskoeffizienten", .caption = "Gru&ndstückstiefen-Umrechnungskoeffizienten", .handler = &T::Zeige_Nachschlagetabellen},
        {.name = "ActionTabLagefaktoren", .caption = "&Lagefaktoren", .handler = &T::Zeige_Nachschlagetabellen},
        {.name = "ActionTabHimmelsrichtung", .caption = "&Himmelsrichtung", .handler = &T::Zeige_Nachschlagetabellen},
        {.name = "ActionTabBRWZone", .caption = "BRW-&Zone", .handler = &T::Zeige_Nachschlagetabellen},
        {.name = "ActionTabErschliessungssysteme", .caption = "Ers&chließungssystem", .handler = &T::Zeige_Nachschlagetabellen},
        {.name = "ActionTabSonstige", .caption = "S&onstige", .handler = &T::Zeige_Nachschlagetabellen},
        {.name = "ActionTabModernisierungsgradWTE", .caption = "&Modernisierungsgrad WTE", .handler = &T::Zeige_Nachschlagetabellen},
        {.name = "ActionTabRestnutzungsdauern", .caption = "Restnutzungsdauern", .handler = &T::Zeige_Nachschlagetabellen},
        {.name = "ActionTabMietspiegel", .caption = "M&ietspiegel", .handler = &T::Zeige_Nachschlagetabellen},
        {.name = "ActionTabStellplatzpreise", .caption = "&Stellplatzpreise", .handler = &T::Zeige_Nachschlagetabellen},
        {.name = "ActionTabNHK95_Aussenanlagen", .caption = "NH&K für Außenanlagen", .handler = &T::Zeige_Nachschlagetabellen},
        {.name = "ActionTabNHK2000_besondere_Bauteile", .caption = "NHK für besondere &Bauteile", .handler = &T::Zeige_Nachschlagetabellen},
        {.name = "ActionTabNHK95_besondere_Einrichtungen", .caption = "NHK für besondere &Einrichtungen", .handler = &T::Zeige_Nachschlagetabellen},
        {.name = "ActionTabBaupreisindizes_Wohngebaeude", .caption = "Bau&preisindizes für Wohngebäude", .handler = &T::Zeige_Nachschlagetabellen},
        {.name = "ActionTabBaupreisindizes_Aussenanlagen", .caption = "Baupreisin&dizes für Außenanlagen", .handler = &T::Zeige_Nachschlagetabellen},
        {.name = "ActionTabNutzWohnflaechenfaktoren", .caption = "Nu&tz- bzw. Wohnflächenfaktoren", .handler = &T::Zeige_Nachschlagetabellen},
        {.name = "ActionTabKubikmeteraufwand", .caption = "Kubikmeterau&fwand", .handler = &T::Zeige_Nachschlagetabellen},
        {.name = "ac_BaupreisindizesfrWohngebude", .caption = "Baupreisindizes für Wohngebäude", .handler = &T::Zeige_Fenster_Aktion, .zahl = 1, .text = "TForm_Baupreisindextabelle"},
        {.name = "ActionIndividualtabellenNeu", .caption = "Individualtabelle &anlegen", .handler = &T::ActionIndividualtabellenNeuExecute, .ikone = "list-add"},
        {.name = "ActionIndividualtabellenDelete", .caption = "Individualtabelle &löschen", .handler = &T::ActionIndividualtabellenDeleteExecute, .ikone = "list-remove"},

        // lists of the lookup data
        {.name = "ActionTabBodenrichtwerte", .caption = "B&odenrichtwertliste", .handler = &T::Zeige_Fenster_Aktion, .recht = N, .text = "TForm_Bodenrichtwerte"},
        {.name = "ActionIRWListe", .caption = "&Immobilienrichtwertliste", .handler = &T::Zeige_Fenster_Aktion, .recht = N, .text = "TForm_Immobilienrichtwerte"},
        {.name = "Action_Postleitzahlendatenbank", .caption = "Ort-/Postleitzahlenliste", .handler = &T::Zeige_Fenster_Aktion, .text = "TForm_Postleitzahlen"},
        {.name = "ActionTabOrtStrasse", .caption = "Ort/Gemeinde(teil) - Straße", .handler = &T::Zeige_Fenster_Aktion, .recht = N, .text = "TForm_Liste_Ort_Strasse"},
        {.name = "ActionTabGruBuOrt", .caption = "Ort/Gemeinde(teil) - Grundbu&chbezirk", .handler = &T::Zeige_Fenster_Aktion, .recht = N, .text = "TForm_Liste_GrundBuch_Ortsnamen"},
        {.name = "ActionTabGemarkungGruBu", .caption = "Grundbuchbe&zirk - Gemarkung", .handler = &T::Zeige_Fenster_Aktion, .recht = N, .text = "TForm_Liste_Gemarkung_GruBuBez"},
        {.name = "ActionTabGemarkungMS", .caption = "Gemarkung - Marktsegmente", .handler = &T::Zeige_Fenster_Aktion, .recht = N, .text = "TForm_Liste_Gemarkung_ms"},
        {.name = "ActionTabGemarkungsSchluessel", .caption = "Gemarkung - Gemarkungsschlüssel", .handler = &T::Zeige_Fenster_Aktion, .recht = N, .text = "TForm_Liste_Gemarkungsschluessel"},
        {.name = "ActionTabOrtGemarkungsSchluessel", .caption = "Ort/Gemeinde(teil) - Gemarkung - Gem.schlüssel", .handler = &T::Zeige_Fenster_Aktion, .recht = N, .text = "TForm_Liste_OrtGemarkungsschluessel"},
        {.name = "Action_Tabelle_RWHWFlaeche", .caption = "Gemarkung, Flur, Flurstück - Rechtswert, Hochwert, Fläche", .handler = &T::Zeige_Fenster_Aktion, .recht = N, .text = "TForm_Liste_RWHWFlaeche"},
        {.name = "ActionAuswahlGrossRaumLage", .caption = "Großräumige Lage", .handler = &T::Zeige_Fenster_Aktion, .text = "TForm_EinstellungAuswahlGrossraumLage"},

        // the settings dialog, opened on its page
        {.name = "ActionEinstPfadeinstellungen", .caption = "&Pfadeinstellungen", .handler = &T::Dialog_Einstellungen_Aktion, .recht = P, .text = "TS_Pfadeinstellungen"},
        {.name = "ActionEinstSeiteEinrichten", .caption = "&Seite einrichten", .handler = &T::Dialog_Einstellungen_Aktion, .recht = P, .text = "TS_Seite_einrichten"},
        {.name = "ActionEinstDatum", .caption = "&Datum", .handler = &T::Dialog_Einstellungen_Aktion, .recht = P, .text = "TS_Datum"},
        {.name = "ActionEinstAnsicht", .caption = "&Ansicht", .handler = &T::Dialog_Einstellungen_Aktion, .recht = P, .text = "TS_Ansicht"},
        {.name = "ActionEinstStandardbriefkopf", .caption = "Standard&briefkopf", .handler = &T::Dialog_Einstellungen_Aktion, .recht = P, .text = "TS_Standardbriefkopf"},
        {.name = "ActionEinstKopfFusszeile", .caption = "&Kopf-/ Fußzeile", .handler = &T::Dialog_Einstellungen_Aktion, .recht = P, .text = "TS_KopfFussZeilen"},
        {.name = "ActionEinstDeckblatt", .caption = "D&eckblatt", .handler = &T::Dialog_Einstellungen_Aktion, .recht = P, .text = "TS_Deckblatt"},
        {.name = "ActionEinstUnterzeichner", .caption = "&Unterzeichner", .handler = &T::Dialog_Einstellungen_Aktion, .recht = P, .text = "TS_Unterzeichner"},
        {.name = "ActionEinstMitarbeiter", .caption = "&Mitarbeiter", .handler = &T::Dialog_Einstellungen_Aktion, .recht = P, .text = "TS_Mitarbeiter"},
        {.name = "ActionEinstGrafikanbindung", .caption = "&Grafikanbindung", .handler = &T::Dialog_Einstellungen_Aktion, .recht = P, .text = "TS_Grafikanbindung"},
        {.name = "ActionWebGis_Intergraph", .caption = "WebGis-Intergraph", .handler = &T::Dialog_Einstellungen_Aktion, .recht = P, .text = "TS_WEBGIS_Intergraph"},
        {.name = "ActionEinstErfassung", .caption = "E&rfassung", .handler = &T::Dialog_Einstellungen_Aktion, .recht = P, .text = "TS_Erfassung"},
        {.name = "ActionGutachterausschuss", .caption = "Gu&tachterausschuss", .handler = &T::Dialog_Einstellungen_Aktion, .recht = P, .text = "TS_Gutachterausschuss"},
        {.name = "ActionZugangsparameter", .caption = "&Zugangsparameter", .handler = &T::Dialog_Einstellungen_Aktion, .recht = P, .text = "TS_Zugangsparameter"},
        {.name = "ActionKorvel", .caption = "Korvel", .handler = &T::Dialog_Einstellungen_Aktion, .recht = P, .text = "TS_Korvel"},
        {.name = "ActionSelektion", .caption = "&Selektion", .handler = &T::Dialog_Einstellungen_Aktion, .recht = P, .text = "TS_SELEKTION"},
        {.name = "ActionImportbeschleunigung", .caption = "Importbeschleunigung", .handler = &T::Dialog_Einstellungen_Aktion, .recht = P, .text = "TS_FastImport"},
        {.name = "ActionHPI1", .caption = "&HPI Einstellungen", .handler = &T::Dialog_Einstellungen_Aktion, .recht = P, .text = "TS_HPI"},
        // further settings
        {.name = "ActionEinstALB", .caption = "A&LB Einstellungen", .handler = &T::Zeige_Fenster_Aktion, .text = "TForm_alb_odbc_einstellungen"},
        {.name = "ActionEinstBRW", .caption = "BR&W Einstellungen", .handler = &T::Zeige_Fenster_Aktion, .text = "TForm_BRW_ODBC_Einstellungen"},
        {.name = "ActionIRWEinstellungen", .caption = "&IRW Einstellungen", .handler = &T::Zeige_Fenster_Aktion, .text = "TForm_IRW_ODBC_Einstellungen"},
        {.name = "ActionEinstDatenanalyse", .caption = "Date&nanalyse", .handler = &T::Zeige_Fenster_Aktion, .text = "TForm_Datenanalyse_Einstellungen"},
        {.name = "ActionAlkisEinstellungen", .caption = "ALKIS Einstellungen", .handler = &T::Zeige_Fenster_Aktion, .zahl = 0, .text = "TAlkisEinstellungenDialog", .sichtbar = false},
        {.name = "ActionCPAAlkisEinstellungen", .caption = "CPA-ALKIS-Einstellungen", .handler = &T::Zeige_Fenster_Aktion, .zahl = 1, .text = "TAlkisEinstellungenDialog", .sichtbar = false},
        {.name = "ActionIBRAlkisEinstellungen", .caption = "IBR-ALKIS Einstellungen", .handler = &T::Zeige_Fenster_Aktion, .zahl = 2, .text = "TAlkisEinstellungenDialog", .sichtbar = false},
        {.name = "ActionSWAlkisEinstellungen", .caption = "SW-ALKIS-Einstellungen", .handler = &T::Zeige_Fenster_Aktion, .zahl = 3, .text = "TAlkisEinstellungenDialog", .sichtbar = false},
        {.name = "ActionFormelSignifikanzAuswaehlen", .caption = "S&ignifikanzanalysen auswählen", .handler = &T::Zeige_Fenster_Aktion, .zahl = 1, .text = "TForm_StatistikmodulFormelauswahl"},
        {.name = "ActionFormelRegressionAuswaehlen", .caption = "Regressi&onsanalysen auswählen", .handler = &T::Zeige_Fenster_Aktion, .zahl = 0, .text = "TForm_StatistikmodulFormelauswahl"},

        // extras
        {.name = "Action_Extras_Taschenrechner", .caption = "&Taschenrechner", .handler = &T::Action_Extras_TaschenrechnerExecute, .hilfe = 700000, .ikone = "accessories-calculator"},
        {.name = "ActionSaarlandEL", .caption = "&ErwerberLandwirtsch.xml", .handler = &T::ActionStatKriterienBBRExecute, .text = "Statistik Saarland  Schlüssel ErwerberLandwirtsch.pdf"},
        {.name = "ActionSaarlandGS", .caption = "&Gemarkungsschluessel.xml", .handler = &T::ActionStatKriterienBBRExecute, .text = "Statistik Saarland Schlüssel Gemarkungsschluessel.pdf"},
        {.name = "ActionSaarlandGES", .caption = "Ge&meindeschluessel.xml", .handler = &T::ActionStatKriterienBBRExecute, .text = "Statistik Saarland Schlüssel Gemeindeschluessel.pdf"},
        {.name = "ActionSaarlandVB", .caption = "Veraeusserer&Bauland.xml", .handler = &T::ActionStatKriterienBBRExecute, .text = "Statistik Saarland Schlüssel VeraeussererBauland.pdf"},
        {.name = "ActionSaarlandVL", .caption = "Veraeusserer&Landwirtsch.xml", .handler = &T::ActionStatKriterienBBRExecute, .text = "Statistik Saarland Schlüssel VeraeussererLandwirtsch.pdf"},
        {.name = "ActionSaarlandBauland", .caption = "Selektionskriterien &Bauland", .handler = &T::ActionStatKriterienBBRExecute, .text = "Statistik Saarland Bauland.pdf"},
        {.name = "ActionSaarlandLF", .caption = "Selektionskriterien &landw. Flächen", .handler = &T::ActionStatKriterienBBRExecute, .text = "Statistik Saarland LF.pdf"},
        {.name = "ActionStatKriterienBBR", .caption = "&Selektionskriterien Statistik BBR", .handler = &T::ActionStatKriterienBBRExecute, .text = "Statistik BBR.pdf"},
        {.name = "ActionStatKriterienDST", .caption = "S&elektionskriterien Statistik Deutscher Städtetag", .handler = &T::ActionStatKriterienBBRExecute, .text = "Statistik Deutscher Städtetag.pdf"},
        {.name = "ActionStatKriterienGewos", .caption = "Se&lektionskriterien Statistik Gewos", .handler = &T::ActionStatKriterienBBRExecute, .text = "Statistik GEWOS.pdf"},
        {.name = "ActionStatKriterienOGAANRW", .caption = "Sele&ktionskriterien Statistik OGAA NRW", .handler = &T::ActionStatKriterienBBRExecute, .text = "Statistik OGAA NRW.pdf"},
        {.name = "ActionHPI", .caption = "Selektionskriterien Häuserpreisindex", .handler = &T::ActionStatKriterienBBRExecute, .text = "HPI_Datenlieferung_14.0.pdf"},
        {.name = "ActionSelektionHPIETW", .caption = "Selektionskriterien &ETW", .handler = &T::ActionStatKriterienBBRExecute, .text = "Statistik HPI ETW.pdf", .sichtbar = false},
        {.name = "ActionSelektionskriterienHPIHaus", .caption = "Selektionskriterien &Haus", .handler = &T::ActionStatKriterienBBRExecute, .text = "Statistik HPI Haus.pdf", .sichtbar = false},
        {.name = "ActionBeschreibungIrisNRW", .caption = "Beschreibung der Iris.NR&W-Schnittstelle", .handler = &T::ActionHilfeGMBExecute, .text = "Iris.NRW_Dokumentation.pdf"},
        {.name = "ActionIMBD_Statistik", .caption = "Beschreibung der IMBD Statistik", .handler = &T::ActionHilfeGMBExecute, .text = "Selektionskriterien_IMBD.pdf"},
        {.name = "ActionAktualisierung", .caption = "&Aktualisierung", .handler = &T::ActionAktualisierungExecute, .ikone = "system-software-update"},
        {.name = "ActionDatenExportieren", .caption = "Verträ&ge auslagern", .handler = &T::ActionDatenExportierenExecute, .recht = Recht::Exportieren, .ikone = "document-send"},
        {.name = "ActionDatenImportieren", .caption = "Vert&räge einlagern", .handler = &T::ActionDatenImportierenExecute, .recht = Recht::Importieren, .ikone = "document-open"},
        {.name = "Action_KoordinatenExImport", .caption = "&Koordinaten Ex-/Import", .handler = &T::Zeige_Fenster_Aktion, .recht = Recht::Koordinaten, .text = "TFormKoordinatenMain"},
        {.name = "ActionDatenExportierenZKPS", .caption = "Verträge auslagern (QuendraWeb)", .handler = &T::ActionDatenExportierenZKPSExecute, .recht = Recht::Exportieren, .ikone = "document-send"},
        {.name = "ActionStammdatenZKPS", .caption = "Stammdaten einpflegen (QuendraWeb)", .handler = &T::Zeige_Fenster_Aktion, .text = "TForm_Stammdaten_ZKPS_Export"},
        {.name = "ac_Baupreisindex", .caption = "Baupreisindex", .handler = &T::Zeige_Fenster_Aktion, .zahl = 1, .text = "TForm_Baupreisindextabelle"},

        // help
        {.name = "Action_Hilfe_Bedienhinweise", .caption = "&Bedienhinweise", .handler = &T::Hilfe_Aktion, .text = "Quendra_Bedienhinweise.chm"},
        {.name = "Action_Hilfe_Fachbezogene", .caption = "&Fachbezogene Hinweise", .handler = &T::Hilfe_Aktion, .text = "Quendra_Fachbezogene_Hinweise.chm", .ikone = "help-faq"},
        {.name = "Action_Hilfe_Gesetze", .caption = "&Vorschriftentexte", .handler = &T::Hilfe_Aktion, .text = "vorschriftentexte.chm", .ikone = "accessories-dictionary"},
        {.name = "ActionHilfeGMB", .caption = "&Handbuch \"Tarnholt-Grundstücksmarktbericht\"", .handler = &T::ActionHilfeGMBExecute, .text = "Der Grundstücksmarktbericht_v14.0.pdf"},
        {.name = "ActionHilfeStat", .caption = "H&andbuch \"Tarnholt-Statistikmodul\"", .handler = &T::ActionHilfeGMBExecute, .text = "Statistikmodul.pdf"},
        {.name = "ActionHilfeIRW", .caption = "Ha&ndbuch \"Tarnholt-Vergleichsfaktoren\"", .handler = &T::ActionHilfeGMBExecute, .text = "Vergleichsfaktoren.pdf"},
        {.name = "ActionHilfeCore", .caption = "Handbuch \"eSTATISTIK.core - H&äuserpreisindex\"", .handler = &T::ActionHilfeGMBExecute, .text = "Handbuch zum Modul eSTATISTIK_core Häuserpreisindex.pdf"},
        {.name = "Action_Hilfe_Info", .caption = "&Info über Tarnholt-Quendra", .handler = &T::Action_Hilfe_InfoExecute, .ikone = "help-about"},
        {.name = "Action_Extras_Website", .caption = "&Tarnholt-Online", .handler = &T::Action_Extras_WebsiteExecute, .ikone = "internet-web-browser"},
        {.name = "Action_Hilfe_Eigene", .caption = "GAA Hilfe", .handler = &T::Action_Hilfe_EigeneExecute, .ikone = "help-browser"},

        // in no menu
        {.name = "Action_Old_DB_Import", .caption = "Action_Old_DB_Import", .handler = &T::Action_Old_DB_ImportExecute, .kurz = "Ctrl+Shift+F12", .ikone = "document-open"},
        {.name = "Action_Test", .caption = "Action_Test", .sichtbar = false, .ikone = "system-run"},
        {.name = "Action2", .caption = "ActionDummy1", .ikone = "system-run"},
    };
    // clang-format on
    return t;
}

namespace {

// The main menu as a tree: depth, then an action name, a submenu caption
// (">"), a separator ("-") or the place of the dynamic entries ("*"). A
// submenu may name the category action whose enabled state it follows.
struct Menuezeile {
    // Zero puts a menu on the menu bar. A greater depth refers to the last submenu opened one
    // level above, so a row may be at most one level deeper than the submenu row before it.
    // Entries that are not submenus need a depth of at least 1, since Erzeuge_Menues adds them to
    // their parent without a test.
    int tiefe;
    // The first character decides the kind of entry. An action name with no counterpart in the
    // action table is skipped without a message when the menu is built, so a renamed action has to
    // be renamed here as well. One action may stand in several menus, as ActionFormelassistent
    // does; both places then show the same object with the same state.
    const char *eintrag;
    // Null where the submenu stays enabled on its own account. The name leads to an action that
    // need not appear in a menu itself; what counts is its enabled state.
    const char *kategorie = nullptr;
};

// clang-format off
const Menuezeile kMenue[] = {
    {0, ">&Aufgabe"},
    {1, ">&Kaufpreiserfassung", "ActionKaufpreiserfassung"},
    {2, "Action_Kaufpreiserfassung"}, {2, "ActionSuchenAendern"},
    {2, ">Tarnholt-Korvel"},
    {3, "Action_NeuWE_SS"}, {3, "Action_NeuWE_FS"},
    {1, ">K&aufpreisauskunft", "ActionKaufpreisauskunft"},
    {2, "Action_Suche_UBBL"}, {2, "Action_Suche_BebGrdst"}, {2, "Action_Suche_WerdendesBauland"},
    {2, "Action_Suche_FlLandForst"}, {2, "Action_Suche_Wohnungseigentum"}, {2, "Action_Suche_Teileigentum"},
    {2, "Action_Suche_Erbbaurecht"}, {2, "Action_Suche_Erbbaugrundstueck"}, {2, "Action_Suche_Wohnungserbbaurecht"},
    {2, "Action_Suche_Teileigentumserbbaurecht"}, {2, "Action_Suche_SonstigenFlaechen"}, {2, "-"},
    {2, "ActionFormelassistent"},
    {1, ">S&tatistiken", "ActionStatistiken"},
    {2, "Action_Stat_Grundstuecksmarkt"}, {2, "Action_Stat_Gewos"}, {2, "Action_Stat_BBR"},
    {2, ">&Stat. Landesämter"},
    {3, "ActionStatistikKaufwerte"}, {3, "Action_Stat_Landesamt_Sachsen"}, {3, "ActionStatLandesamtThueringenBau"},
    {3, "Action_Stat_Landesamt_RLP"}, {3, "ActionStatLandesamtSaarland"}, {3, "ActionStatLandesamtBayern"},
    {3, "Action_Stat_Landesamt_MV"},
    {2, "Action_Stat_Staedtetag"}, {2, "ActionIrisNrw"}, {2, "Action_Stat_OGAA_NRW"},
    {2, ">&Finanzverwaltung"},
    {3, "Action_Finanzverwaltungen_RLP"},
    {2, "Action_Statistik_Haeuserpreisindex"}, {2, "Action_Stat_Immobilienmarktbericht"},
    {2, "Action_Stat_Immobilienmarktbericht_MS"}, {2, "Action_Stat_Immobilienmarktbericht_Laender"},
    {2, "Action_Statistik_Core"},
    {1, "Action_Suche_freie_Selektion"},
    {1, "ActionSQLSuche"},
    {1, ">&Auswerten", "ActionAuswerten"},
    {2, "Action_Ausw_Bodenpreis"}, {2, "Action_Ausw_BRWAbleitung"}, {2, "Action_Ausw_Liegzins"},
    {2, "Action_Ausw_SWMPFaktor"}, {2, "ActionIRW_Indizes"}, {2, "ActionIRW"}, {2, "-"},
    {2, "ActionDiagrammgruppeOeffnen"}, {2, "ActionTagesBPI"}, {2, "ActionDatenzusammenstellungOeffnen"},
    {2, "ActionStatistikmodul"}, {2, "ActionTeeViewer"},
    {1, "-"},
    {1, "ActionSchliessen"},
    {1, "ActionBeenden"},

    {0, ">&Büroorganisation"},
    {1, ">&Geschäftsbücher"},
    {2, "Action_Stat_GB_Kaufpreisauskuenfte"}, {2, "Action_Stat_GB_Kaufpreiserfassung"},
    {1, ">&Formbriefe/Erhebungsbögen"},
    {2, ">a&n Käufer"},
    {3, "Action_Formbrief_K_unbeb_Grdst"},
    {3, ">&bebaute Grundstücke"},
    {4, "Action_Fb_K_beb_Grdst_EFH_ZFH"}, {4, "Action_Fb_K_beb_Grdst_pSchwimmhalle"},
    {4, "Action_Fb_K_beb_Grdst_Parkhaeuser"}, {4, "Action_Fb_K_beb_Grdst_MFH"},
    {4, "Action_Fb_K_beb_Grdst_Altenwohnheim"}, {4, "Action_Fb_K_beb_Grdst_Gemischt_WGH"},
    {4, "Action_Fb_K_beb_Grdst_Werkstatt"}, {4, "Action_Fb_K_beb_Grdst_Lager"},
    {4, "Action_Fb_K_beb_Grdst_Verwaltung"}, {4, "Action_Fb_K_beb_Grdst_Ausstellung"},
    {4, "Action_Fb_K_beb_Grdst_Bank"}, {4, "Action_Fb_K_beb_Grdst_Hallenbad"},
    {4, "Action_Fb_K_beb_Grdst_Turnhalle"}, {4, "Action_Fb_K_beb_Grdst_Funktion"},
    {4, "Action_Fb_K_beb_Grdst_Schule"}, {4, "Action_Fb_K_beb_Grdst_Krankenhaus"},
    {4, "Action_Fb_K_beb_Grdst_Kirche"}, {4, "Action_Fb_K_beb_Grdst_Reiten"},
    {4, "Action_Fb_K_beb_Grdst_Pferde"}, {4, "Action_Fb_K_beb_Grdst_Rinder"},
    {4, "Action_Fb_K_beb_Grdst_Schweine"}, {4, "Action_Fb_K_beb_Grdst_Gefluegel"},
    {4, "Action_Fb_K_beb_Grdst_Landwirtschaft"},
    {3, "Action_Formbrief_K_Wohnungseigentum"}, {3, "Action_Formbrief_K_Teileigentum"},
    {3, "Action_Formbrief_K_Wohnungserbbaurecht"}, {3, "Action_Formbrief_K_Teileigentumserbbaurecht"},
    {3, "Action_Formbrief_K_verschiedene"},
    {2, ">an &Gemeinde"},
    {3, "Action_Formbrief_G_Bauplanungsrecht"}, {3, "Action_Formbrief_G_Erschl"},
    {2, ">an &Baugenehmigungsbehörde"},
    {3, "Action_Formbrief_B_Baulasten"},
    {2, ">an &unter Denkmalschutzbehörde"},
    {3, "Action_Formbrief_D_Denkmalschutz"},
    {2, ">an N&otare"},
    {3, "Action_Formbrief_N_Vorkaufverzichtserklaerung"},
    {1, "Action_Buero_Orts_Infodatenbank"},
    {1, "ActionAdressdatenbank"},

    {0, ">&Tabelle", "ActionTabellen"},
    {1, ">Boden&wertermittlung"},
    {2, "ActionTabBWBodenpreisIndizes"}, {2, "ActionTabBWGFZUmrechnungskoeffizienten"},
    {2, "ActionTabBWGRZUmrechnungskoeffizienten"}, {2, "ActionTabBWBMZUmrechnungskoeffizienten"},
    {2, "ActionTabBWGrundstcksflchenUmrechnung"}, {2, "ActionTabBWArtderbaulNutzungUmrechnung"},
    {2, "ActionTabBWBauweiseUmrechnung"}, {2, "ActionTabBWTiefeUmrechnungskoeffizienten"},
    {2, "ActionTabBWBreiteUmrechnungskoeffizienten"}, {2, "ActionTabBWVollgeschosseUmrechnungskoeffizienten"},
    {2, "ActionTabBWUeberwiegendeNutzungsartUmrechnung"}, {2, "ActionTabBWErwerbszweckUmrechnung"},
    {2, "ActionTabBWAckerzahlUmrechnung"}, {2, "ActionTabBWGruenlandzahlUmrechnung"},
    {2, "ActionTabBWWartezeitUmrechnung"},
    {1, ">&Immobilienrichtwertanpassung"},
    {2, "ActionTabelleQuali"}, {2, "ActionTabelleQuanti"},
    {1, "ActionTabAusstattungsfaktoren"}, {1, "ActionTabBodenpreisindizes"}, {1, "ActionTabErbbauzinssaetze"},
    {1, "ActionTabErschliessungsbeitraege"}, {1, "ActionTabGrundstuecksbreiten_Umrechnungskoeffizienten"},
    {1, "ActionTabGrundstuecksflaechen_Umrechnungskoeffizienten"},
    {1, "ActionTabGrundstueckstiefen_Umrechnungskoeffizienten"},
    {1, ">Lagefaktoren"},
    {2, "ActionTabLagefaktoren"}, {2, "ActionTabHimmelsrichtung"}, {2, "ActionTabBRWZone"},
    {2, "ActionTabErschliessungssysteme"}, {2, "ActionTabSonstige"},
    {1, "ActionTabModernisierungsgradWTE"}, {1, "ActionTabRestnutzungsdauern"}, {1, "ActionTabMietspiegel"},
    {1, "ActionTabStellplatzpreise"}, {1, "ActionTabNHK95_Aussenanlagen"}, {1, "ActionTabNHK2000_besondere_Bauteile"},
    {1, "ActionTabNHK95_besondere_Einrichtungen"}, {1, "ActionTabBaupreisindizes_Wohngebaeude"},
    {1, "ActionTabBaupreisindizes_Aussenanlagen"}, {1, "ActionTabNutzWohnflaechenfaktoren"},
    {1, "ActionTabKubikmeteraufwand"},
    {1, ">Sachwertdaten"},
    {2, "ac_BaupreisindizesfrWohngebude"},
    {1, ">Indi&vidualtabelle"},
    {2, "ActionIndividualtabellenNeu"}, {2, "ActionIndividualtabellenDelete"}, {2, "*"},
    {1, "-"},
    {1, "ActionTabBodenrichtwerte"}, {1, "ActionIRWListe"}, {1, "Action_Postleitzahlendatenbank"},
    {1, "ActionTabOrtStrasse"}, {1, "ActionTabGruBuOrt"}, {1, "ActionTabGemarkungGruBu"}, {1, "ActionTabGemarkungMS"},
    {1, "ActionTabGemarkungsSchluessel"}, {1, "Action_Tabelle_RWHWFlaeche"}, {1, "ActionAuswahlGrossRaumLage"},

    {0, ">&Einstellungen", "ActionEinstellungen"},
    {1, "ActionEinstPfadeinstellungen"}, {1, "ActionEinstSeiteEinrichten"}, {1, "ActionEinstDatum"},
    {1, "ActionEinstAnsicht"}, {1, "ActionEinstStandardbriefkopf"}, {1, "ActionEinstKopfFusszeile"},
    {1, "ActionEinstDeckblatt"}, {1, "ActionEinstUnterzeichner"}, {1, "ActionEinstMitarbeiter"},
    {1, "ActionEinstGrafikanbindung"}, {1, "ActionWebGis_Intergraph"}, {1, "ActionEinstErfassung"},
    {1, "ActionGutachterausschuss"}, {1, "ActionZugangsparameter"}, {1, "ActionSelektion"},
    {1, "ActionImportbeschleunigung"}, {1, "ActionHPI1"},
    {1, "-"},
    {1, "ActionEinstALB"}, {1, "ActionEinstBRW"}, {1, "ActionIRWEinstellungen"}, {1, "ActionEinstDatenanalyse"},
    {1, "ActionAlkisEinstellungen"}, {1, "ActionCPAAlkisEinstellungen"}, {1, "ActionIBRAlkisEinstellungen"},
    {1, "ActionSWAlkisEinstellungen"},
    {1, "-"},
    {1, "ActionFormelSignifikanzAuswaehlen"}, {1, "ActionFormelRegressionAuswaehlen"},

    {0, ">E&xtras", "ActionExtras"},
    {1, "Action_Extras_Taschenrechner"}, {1, "ActionFormelassistent"},
    {1, ">&Selektionskriterien"},
    {2, ">S&tatistisches Landesamt"},
    {3, ">&Schlüsseltabellen"},
    {4, "ActionSaarlandEL"}, {4, "ActionSaarlandGS"}, {4, "ActionSaarlandGES"}, {4, "ActionSaarlandVB"},
    {4, "ActionSaarlandVL"},
    {3, "ActionSaarlandBauland"}, {3, "ActionSaarlandLF"},
    {2, "ActionStatKriterienBBR"}, {2, "ActionStatKriterienDST"}, {2, "ActionStatKriterienGewos"},
    {2, "ActionStatKriterienOGAANRW"}, {2, "ActionHPI"},
    {1, ">&Beschreibungen"},
    {2, "ActionBeschreibungIrisNRW"}, {2, "ActionIMBD_Statistik"},
    {1, "-"},
    {1, "ActionAktualisierung"}, {1, "ActionDatenExportieren"}, {1, "ActionDatenImportieren"},
    {1, "Action_KoordinatenExImport"}, {1, "ActionDatenExportierenZKPS"}, {1, "ActionStammdatenZKPS"},
    {1, ">Quellen/Datenbanken"},
    {2, "ac_Baupreisindex"},

    {0, ">&Hilfe"},
    {1, "Action_Hilfe_Bedienhinweise"}, {1, "Action_Hilfe_Fachbezogene"}, {1, "Action_Hilfe_Gesetze"},
    {1, ">Handbücher"},
    {2, "ActionHilfeGMB"}, {2, "ActionHilfeStat"}, {2, "ActionHilfeIRW"}, {2, "ActionHilfeCore"},
    {1, "-"},
    {1, "Action_Hilfe_Info"}, {1, "Action_Extras_Website"},
};

// The tool bar, left to right: an action, a separator, or a drop-down with
// the actions of a submenu (">" + its caption) or of a list ("=" + names).
const char *const kWerkzeugleiste[] = {
    "ActionBeenden", "ActionSchliessen", "-", "Action_Kaufpreiserfassung",
    ">K&aufpreisauskunft", ">S&tatistiken", "Action_Suche_freie_Selektion",
    ("=Action_Ausw_Bodenpreis,ActionTagesBPI,Action_Ausw_BRWAbleitung,Action_Ausw_Liegzins,Action_Ausw_SWMPFaktor,"
     "ActionDiagrammgruppeOeffnen,ActionDatenzusammenstellungOeffnen,ActionStatistikmodul,ActionTeeViewer"),
    "ActionTagesBPI", "-", "Action_Buero_Orts_Infodatenbank", "Action_Extras_Taschenrechner", "Action_Extras_Website",
    "-", "Action_Hilfe_Bedienhinweise", "Action_Hilfe_Fachbezogene", "Action_Hilfe_Gesetze", "Action_Hilfe_Info",
    "Action_Hilfe_Eigene",
};
// clang-format on

// Menus are named after their captions without accelerator.
QString menuename(const QString &caption)
{
    // Works on a copy, because remove changes the string in place. "K&aufpreisauskunft" becomes
    // "Menue_Kaufpreisauskunft". The tool bar finds its drop-down menus by this name, so a caption
    // there must agree with the one in the menu tree apart from the accelerator mark.
    return QStringLiteral("Menue_") + QString(caption).remove(QLatin1Char('&'));
}

} // namespace

// --- creation -----------------------------------------------------------------------------------

void TMainF::Erzeuge_Aktionen()
{
    // The reference has to refer to the row in the static table and not to a copy, since its
    // address is kept below in m_definitionen and in the lambda of the connection, both of which
    // outlive this loop. This method must run before Erzeuge_Menues and before the methods that
    // set the visibility of single actions, because those look the actions up by name.
    for (const Aktionsdef &def : Aktionstabelle()) {
        // The window is the parent and deletes the action with itself. The maps and lists filled
        // below hold plain pointers and own nothing.
        auto *a = new QAction(def.Caption(), this);
        // The object name repeats the key of the map, so an action can also be identified from the
        // object itself.
        a->setObjectName(def.Name());
        // Rows hidden here may be shown later by a setter: the ALKIS entries start hidden and
        // Setze_ALKIS_Aktionen brings back the fitting one.
        a->setVisible(def.sichtbar);
        a->setIcon(Ikone(def.Ikonenname()));
        // Zero means that the row has no help topic; the property is then left unset, so reading
        // it gives an invalid QVariant and not a 0.
        if (def.hilfe)
            a->setProperty("HelpContext", def.hilfe);
        // Action_Old_DB_Import is such a case: it stands neither in the menu tree nor in the tool
        // bar and is reached by its key sequence.
        if (def.kurz) {
            a->setShortcut(QKeySequence(QString::fromLatin1(def.kurz)));
            // the window hears the shortcut also of an action in no menu
            addAction(a);
        }
        // Without an explicit tip Qt derives one from the action's text, which is why most rows
        // can do without this field.
        if (def.hinweis)
            a->setToolTip(QString::fromUtf8(def.hinweis));
        // An assignment, so a second row with the same name would replace the first in the map
        // while both remained in the list below. Aktion would then find the later one.
        m_aktionen[def.Name()] = a;
        // Keeps the order of the table, which the map does not promise.
        m_aktionenListe << a;
        // Leads from the action back to its row. The entries of the individual tables are created
        // elsewhere and have no row, so they are not found in this map.
        m_definitionen[a] = &def;
        if (def.handler)
            connect(a, &QAction::triggered, this, [this, &def] { Aktion_Ausfuehren(def); });
    }
}

// Returns null for an unknown name. The methods that build menus test for it, while the setters
// use the result at once and so depend on the name being in the table and on Erzeuge_Aktionen
// having run.
QAction *TMainF::Aktion(const QString &name) const
{
    auto it = m_aktionen.find(name);
    return it == m_aktionen.end() ? nullptr : it->second;
}

// Turns the flat list kMenue into nested menus and then builds the tool bar from kWerkzeugleiste.
// The order is needed: two of the tool bar's buttons borrow menus that must already hang below the
// menu bar. The actions have to exist beforehand, otherwise their names are not found and the
// entries are missing.
void TMainF::Erzeuge_Menues()
{
    // A filled menu bar shows that the method has run before. Leaving here prevents a second set
    // of menus and also a second tool bar.
    if (!menuBar()->actions().isEmpty())
        return;
    // Worked example: after "Tarnholt-Korvel" at depth 2 the list holds Aufgabe,
    // Kaufpreiserfassung and Tarnholt-Korvel. The next submenu, "K&aufpreisauskunft" at depth 1,
    // takes entry 0 as its parent; the list is cut to one entry and the new menu appended, leaving
    // Aufgabe and Kaufpreisauskunft. The actions at depth 2 that follow then land in the new menu.
    QList<QMenu *> pfad; // the open menu of each depth
    for (const Menuezeile &z : kMenue) {
        const QString eintrag = QString::fromUtf8(z.eintrag);
        // QList::value gives null for an index outside the list instead of failing. At depth 0 the
        // null is intended and sends the menu to the menu bar.
        QMenu *eltern = z.tiefe > 0 ? pfad.value(z.tiefe - 1) : nullptr;
        if (eintrag.startsWith(QLatin1Char('>'))) {
            const QString caption = eintrag.mid(1);
            // Both forms of addMenu create the menu as a child of the object they are called on,
            // so the menu bar owns the whole tree and a recursive findChild reaches nested menus.
            QMenu *m = eltern ? eltern->addMenu(caption) : menuBar()->addMenu(caption);
            m->setObjectName(menuename(caption));
            if (z.kategorie) {
                // A category name that is not in the action table leaves the submenu enabled and
                // unconnected.
                if (QAction *k = Aktion(QString::fromLatin1(z.kategorie))) {
                    QAction *menueAktion = m->menuAction();
                    // The signal reports later changes alone, so the present state has to be
                    // copied once at the start.
                    menueAktion->setEnabled(k->isEnabled());
                    // The menu's own action serves as the context object, so Qt drops the
                    // connection when the menu goes. Only the enabled state is carried over;
                    // hiding the category action does not hide the submenu.
                    connect(k, &QAction::changed, menueAktion,
                            [k, menueAktion] { menueAktion->setEnabled(k->isEnabled()); });
                }
            }
            // Compared with the accelerator mark included. Whoever changes this caption in kMenue
            // has to change it here too, or m_individualMenue stays unset and the methods for the
            // individual tables return without adding an entry.
            if (caption == QLatin1String("Indi&vidualtabelle"))
                m_individualMenue = m;
            // The same dependence on the exact caption. Setze_GIS_Menue skips the Korvel submenu
            // when this pointer is not set.
            if (caption == QLatin1String("Tarnholt-Korvel"))
                m_korvelMenue = m;
            // Drops the menus of this depth and below before the new one takes its place. Without
            // the cut the new menu would be appended behind old ones and later rows would be added
            // to the wrong parent.
            pfad = pfad.mid(0, z.tiefe);
            pfad << m;
        } else if (eintrag == QLatin1String("-")) {
            // The parent is used without a test, here and for the actions below. This holds
            // because separators and actions in kMenue stand at depth 1 or more, after the submenu
            // they belong to.
            eltern->addSeparator();
        } else if (eintrag == QLatin1String("*")) {
            // the dynamic entries follow the fixed ones
        } else if (QAction *a = Aktion(eintrag)) {
            eltern->addAction(a);
        }
    }
    // Hidden until Setze_GIS_Menue finds a path for Korvel. The menu is hidden through its action,
    // since the menu object itself is the pop-up and not the entry.
    if (m_korvelMenue)
        m_korvelMenue->menuAction()->setVisible(false);

    m_werkzeugleiste = addToolBar(QStringLiteral("Werkzeugleiste"));
    // QMainWindow identifies tool bars by their object name when it saves and restores its layout,
    // so a change of this name would make a stored position unusable.
    m_werkzeugleiste->setObjectName(QStringLiteral("ToolBar1"));
    // pictures with their captions as tips, as the glyph buttons of the windows
    m_werkzeugleiste->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Three kinds of entry: a separator, a drop-down button, or an action that goes on the bar
    // directly. The drop-downs need a button of their own because the bar's action buttons start
    // their action when clicked.
    for (const char *e : kWerkzeugleiste) {
        const QString eintrag = QString::fromUtf8(e);
        if (eintrag == QLatin1String("-")) {
            m_werkzeugleiste->addSeparator();
            continue;
        }
        if (eintrag.startsWith(QLatin1Char('>')) || eintrag.startsWith(QLatin1Char('='))) {
            auto *knopf = new QToolButton(m_werkzeugleiste);
            // A click opens the list at once; the button has no action of its own that it could
            // trigger.
            knopf->setPopupMode(QToolButton::InstantPopup);
            knopf->setToolButtonStyle(Qt::ToolButtonIconOnly);
            QMenu *liste = nullptr;
            QString kategorie; // the category action whose icon the button shows
            if (eintrag.startsWith(QLatin1Char('>'))) {
                // Finds the menu that was built above, so the button and the menu bar show one and
                // the same menu and later changes to it appear in both places. The ">" is cut off
                // before the name is formed.
                liste = menuBar()->findChild<QMenu *>(menuename(eintrag.mid(1)));
                knopf->setText(eintrag.mid(1).remove(QLatin1Char('&')));
                // Relies on the naming in the action table: ">K&aufpreisauskunft" gives the text
                // "Kaufpreisauskunft" and thus "ActionKaufpreisauskunft", whose icon the button
                // takes over. A caption without such an action would leave the button without a
                // picture.
                kategorie = QStringLiteral("Action") + knopf->text();
            } else {
                // This list exists for the button alone, so the button is its parent and deletes
                // it. A menu taken from the menu bar stays with the menu bar, as setMenu does not
                // take ownership.
                liste = new QMenu(knopf);
                // The names are separated by bare commas; a blank after a comma would become part
                // of the name and the action would not be found.
                for (const QString &n : eintrag.mid(1).split(QLatin1Char(',')))
                    if (QAction *a = Aktion(n))
                        liste->addAction(a);
                // A "=" entry carries no caption, so text and category are fixed here. A second
                // list of this kind would get the same text and icon unless this is extended.
                knopf->setText(QStringLiteral("Auswerten"));
                kategorie = QStringLiteral("ActionAuswerten");
            }
            if (QAction *k = Aktion(kategorie))
                knopf->setIcon(k->icon());
            // The bar shows icons without text, so the tip is where the user can read what the
            // button stands for.
            knopf->setToolTip(knopf->text());
            knopf->setMenu(liste);
            // The tool bar takes the button over; it is not tied to an entry of m_aktionen.
            m_werkzeugleiste->addWidget(knopf);
            continue;
        }
        // Adds the same action object that the menus use, so hiding or disabling it by one of the
        // setters acts on the button as well.
        if (QAction *a = Aktion(eintrag))
            m_werkzeugleiste->addAction(a);
    }
}

// Shows or hides the two actions that depend on a right but have no right in their table row, so
// Recht_Pruefen lets them pass without a question. The rights are used as they were last read;
// this method does not read them again. It has to be called anew when they may have changed.
void TMainF::Setze_Rechte_Aktionen()
{
    TDM_Datenbanken *dm = Datenbanken();
    // Without a data module both rights count as missing and both actions disappear.
    const bool aktualisieren = dm && dm->Recht_Aktualisieren;
    const bool sql = dm && dm->Recht_Suchprofile_SQL;
    Aktion(QStringLiteral("ActionAktualisierung"))->setVisible(aktualisieren);
    // Disabling in addition to hiding keeps the action from being triggered by code or from
    // another place that holds it.
    Aktion(QStringLiteral("ActionAktualisierung"))->setEnabled(aktualisieren);
    Aktion(QStringLiteral("ActionSQLSuche"))->setVisible(sql);
    Aktion(QStringLiteral("ActionSQLSuche"))->setEnabled(sql);
}

// --- running an action ---------------------------------------------------------------------------

void TMainF::Aktion_Ausfuehren(const Aktionsdef &def)
{
    // The common entry for actions from the table: check the right, run the handler, report an
    // exception. Qt does not support exceptions that leave a slot, so they have to be caught here.
    // Handlers may therefore throw std::exception types without a try block of their own; other
    // thrown types would pass through.
    try {
        // A refusal has been shown to the user by then, so nothing more is said here.
        if (!Recht_Pruefen(def))
            return;
        (this->*def.handler)(def);
    } catch (const std::exception &e) {
        Ausnahme_Behandeln(e);
    }
}

// Decides whether the row's right is present and tells the user if it is not. The connection in
// Erzeuge_Aktionen leads through this check, but code that calls a handler or a method such as
// Starte_Suche directly goes past it.
bool TMainF::Recht_Pruefen(const Aktionsdef &def)
{
    // Taken before the data module is touched, so actions without a right also work without one
    // and cause no reading of the rights.
    if (def.recht == Recht::Keins)
        return true;
    TDM_Datenbanken *dm = Datenbanken();
    // Starts as refused. It stays so without a data module and also for a value of Recht that has
    // no case below, so a forgotten case blocks the action instead of opening it.
    bool erlaubt = false;
    if (dm) {
        // an administrator may have changed the rights since the login
        dm->Rechte_Lesen();
        switch (def.recht) {
        case Recht::Keins: erlaubt = true; break;
        case Recht::Zugang:
            // One of the four access rights is enough. Somebody with access to the undeveloped
            // plots alone passes this test; it does not say which kind of contract may be
            // captured.
            erlaubt =
                dm->Recht_Zugang_Unbebaut || dm->Recht_Zugang_Bebaut || dm->Recht_Zugang_Erbbau || dm->Recht_Zugang_WTE;
            break;
        case Recht::Programmeinstellungen: erlaubt = dm->Recht_Programmeinstellungen; break;
        case Recht::Nachschlag: erlaubt = dm->Recht_Change_Nachschlag; break;
        case Recht::Koordinaten: erlaubt = dm->Recht_Koordinaten; break;
        case Recht::Exportieren: erlaubt = dm->Recht_Exportieren; break;
        case Recht::Importieren: erlaubt = dm->Recht_Importieren; break;
        }
    }
    if (!erlaubt)
        MessageDlg(Verweigerung(def.recht), MessageType::Information, DialogButton::Ok);
    return erlaubt;
}

// Kept apart from the message box so that the wording can also be used where no dialog is wanted.
// The name is put in quotation marks by the text itself and should be passed without them.
QString TMainF::Nicht_Verfuegbar_Text(const QString &funktion)
{
    return QStringLiteral("Die Funktion \"%1\" ist in dieser Installation nicht verfügbar.").arg(funktion);
}

// Shown when a function of Anbindung, or a dialog such as Infofenster, has not been set. The
// handlers test these functions before calling them, because calling an empty std::function would
// throw.
void TMainF::Nicht_Verfuegbar(const QString &funktion)
{
    MessageDlg(Nicht_Verfuegbar_Text(funktion), MessageType::Information, DialogButton::Ok);
}

// Takes the name from the row, for handlers whose message should name the action that the user
// chose. Others pass a fixed text because they are also reached from elsewhere, as Starte_Suche
// is.
void TMainF::Nicht_Verfuegbar(const Aktionsdef &def)
{
    Nicht_Verfuegbar(def.Funktion());
}

// Asks the same two questions as Fenster_Zeigen, without a message: whether the class is
// registered and whether its entry is callable. An entry with an empty function counts as not
// present.
bool TMainF::Fenster_Vorhanden(const QString &klasse) const
{
    auto it = Anbindung.Fenster.find(klasse);
    return it != Anbindung.Fenster.end() && it->second;
}

// Looks up the function registered for the class and lets it show the window. The variant tells
// apart actions that share a class: Action_Stat_Immobilienmarktbericht_MS has zahl 2 and reaches
// TForm_Immobilienmarktbericht with 2. The result is that of the registered function, or 0 if
// there was none to call; a caller cannot tell this 0 from a 0 returned by the window.
int TMainF::Fenster_Zeigen(const QString &klasse, const QString &funktion, int variante)
{
    // Uses find and not the index operator, which would insert an empty entry for an unknown
    // class.
    auto it = Anbindung.Fenster.find(klasse);
    if (it == Anbindung.Fenster.end() || !it->second) {
        Nicht_Verfuegbar(funktion);
        return 0;
    }
    return it->second(this, variante);
}

// True when there is a data module and its connection check succeeds. Handlers that have passed
// this test may use Datenbanken() without testing for null again, as
// ActionKaufpreiserfassungExecute does.
bool TMainF::Verbindung()
{
    return Datenbanken() && Datenbanken()->Check_Connection();
}

// Gives the capture window through the function in Anbindung. The argument is passed on: true
// where a handler needs the window, left out where a check merely looks for one. Null can mean
// that the function is not set or that it returned no window, so callers test the pointer in
// either case. The four accessors that follow work in the same way.
Erfassungsfenster *TMainF::Erfassung(bool erzeugen) const
{
    return Anbindung.Erfassung ? Anbindung.Erfassung(erzeugen) : nullptr;
}

// Handlers test Anbindung.Suchergebnis before they come here with true, so that they can tell the
// user about a missing module; this accessor itself stays silent.
Suchergebnisfenster *TMainF::Suchergebnis(bool erzeugen) const
{
    return Anbindung.Suchergebnis ? Anbindung.Suchergebnis(erzeugen) : nullptr;
}

KP_Auskunftfenster *TMainF::KP_Auskunft(bool erzeugen) const
{
    return Anbindung.KP_Auskunft ? Anbindung.KP_Auskunft(erzeugen) : nullptr;
}

// Has the same window type as StatistikGMM but a function of its own, so the two are separate
// windows that can be open at the same time.
Statistikfenster *TMainF::Statistikmodul(bool erzeugen) const
{
    return Anbindung.Statistikmodul ? Anbindung.Statistikmodul(erzeugen) : nullptr;
}

Statistikfenster *TMainF::StatistikGMM(bool erzeugen) const
{
    return Anbindung.StatistikGMM ? Anbindung.StatistikGMM(erzeugen) : nullptr;
}

// Looks at both statistics windows. An existing window that is hidden does not count as open.
bool TMainF::Statistikfenster_Offen() const
{
    const Statistikfenster *m = Statistikmodul();
    const Statistikfenster *g = StatistikGMM();
    return (m && m->Sichtbar()) || (g && g->Sichtbar());
}

// --- open-window checks -----------------------------------------------------------------------

namespace {

// The first three conditions hold when the named window is visible. The last two are the opposite
// kind: they hold when something needed is missing, namely a visible search result or contracts in
// it.
enum class Bedingung { Suchergebnis, KP_Auskunft, Erfassung, Kein_Suchergebnis, Keine_Vertraege };

// One reason that stops one undertaking. The rules are tried in the order of the table and the
// first that applies ends the check, so the order decides which message the user sees. In the
// rules for Export the missing search result comes before the empty one, because "keine Verträge"
// would mislead somebody who has not searched at all.
struct Fensterregel {
    // Selects the rules that belong to one call of Fenster_Pruefen. An undertaking without a rule
    // would pass the check.
    TMainF::Pruefung pruefung;
    Bedingung bedingung;
    // The one rule without a text is the first of NeuerVertrag: with a capture window already
    // visible, the wish for a new contract is dropped without a word.
    const char *meldung; // null: stop without a message
};

// clang-format off
const Fensterregel kFensterregeln[] = {
    {TMainF::Pruefung::NeuerVertrag, Bedingung::Erfassung, nullptr},
    {TMainF::Pruefung::NeuerVertrag, Bedingung::Suchergebnis, "Bevor Sie einen neuen Kaufvertrag erfassen können, müssen Sie die Liste der Suchergebnisse schliessen."},
    {TMainF::Pruefung::NeuerVertrag, Bedingung::KP_Auskunft, "Bevor Sie einen neuen Kaufvertrag erfassen können, müssen Sie das Geschäftsbuch Kaufpreisauskünfte schliessen."},
    {TMainF::Pruefung::BRWAbleitung, Bedingung::Suchergebnis, "Bevor Sie eine Bodenrichtwertableitung durchführen können, müssen Sie die Liste der Suchergebnisse schliessen."},
    {TMainF::Pruefung::BRWAbleitung, Bedingung::KP_Auskunft, "Bevor Sie eine Bodenrichtwertableitung durchführen können, müssen Sie das Geschäftsbuch Kaufpreisauskünfte schliessen."},
    {TMainF::Pruefung::BRWAbleitung, Bedingung::Erfassung, "Bevor Sie eine Bodenrichtwertableitung durchführen können, müssen Sie alle geöffneten Kaufverträge schliessen."},
    {TMainF::Pruefung::Marktbericht, Bedingung::Suchergebnis, "Bevor Sie einen Grundstücksmarkbericht öffnen, müssen Sie die Liste der Suchergebnisse schliessen."},
    {TMainF::Pruefung::Marktbericht, Bedingung::KP_Auskunft, "Bevor Sie einen Grundstücksmarkbericht öffnen, müssen Sie das Geschäftsbuch Kaufpreisauskünfte schliessen."},
    {TMainF::Pruefung::Marktbericht, Bedingung::Erfassung, "Bevor Sie einen Grundstücksmarkbericht öffnen, müssen Sie alle geöffneten Kaufverträge schliessen."},
    {TMainF::Pruefung::Aktualisierung, Bedingung::KP_Auskunft, "Bevor Sie die Kaufverträge aktualisieren können, müssen Sie das Geschäftsbuch Kaufpreisauskünfte schliessen."},
    {TMainF::Pruefung::Aktualisierung, Bedingung::Erfassung, "Bevor Sie die Kaufverträge aktualisieren können, müssen Sie alle geöffneten Kaufverträge schliessen."},
    {TMainF::Pruefung::Aktualisierung, Bedingung::Kein_Suchergebnis, "Eine Aktualisierung kann nur basierend auf einem Suchergebnis durchgeführt werden."},
    {TMainF::Pruefung::Aktualisierung, Bedingung::Keine_Vertraege, "Ihr Suchergebnis enthält keine Verträge."},
    {TMainF::Pruefung::Export, Bedingung::KP_Auskunft, "Bevor Sie die Kaufverträge exportieren können, müssen Sie das Geschäftsbuch Kaufpreisauskünfte schliessen."},
    {TMainF::Pruefung::Export, Bedingung::Erfassung, "Bevor Sie die Kaufverträge exportieren können, müssen Sie alle geöffneten Kaufverträge schliessen."},
    {TMainF::Pruefung::Export, Bedingung::Kein_Suchergebnis, "Ein Export kann nur basierend auf einem Suchergebnis durchgeführt werden."},
    {TMainF::Pruefung::Export, Bedingung::Keine_Vertraege, "Ihr Suchergebnis enthält keine Verträge."},
    {TMainF::Pruefung::Import, Bedingung::KP_Auskunft, "Bevor Sie die Kaufverträge importieren können, müssen Sie das Geschäftsbuch Kaufpreisauskünfte schliessen."},
    {TMainF::Pruefung::Import, Bedingung::Erfassung, "Bevor Sie die Kaufverträge importieren können, müssen Sie alle geöffneten Kaufverträge schliessen."},
    {TMainF::Pruefung::Import, Bedingung::Suchergebnis, "Bevor Sie die Kaufverträge importieren können, müssen Sie das Suchergebnis schliessen."},
    {TMainF::Pruefung::Korvel, Bedingung::Erfassung, "Bevor Sie einen Kaufvertrag Tarnholt-Korvel suchen, müssen Sie den aktuellen Kaufvertrag schliessen."},
    {TMainF::Pruefung::Korvel, Bedingung::Suchergebnis, "Bevor Sie einen neuen Kaufvertrag aus Tarnholt-Korvel importieren, müssen Sie die Liste der Suchergebnisse schliessen."},
    {TMainF::Pruefung::Korvel, Bedingung::KP_Auskunft, "Bevor Sie einen neuen Kaufvertrag aus Tarnholt-Korvel importieren, müssen Sie das Geschäftsbuch Kaufpreisauskünfte schliessen."},
};
// clang-format on

} // namespace

// Returns true if the undertaking may go on. At most one message appears per call, so a user with
// two windows in the way closes the first, tries again and then hears of the second. Example for
// Export with an empty search result on screen and nothing else open: the rules for KP_Auskunft,
// Erfassung and Kein_Suchergebnis do not apply, Keine_Vertraege does, its text is shown and the
// result is false.
bool TMainF::Fenster_Pruefen(Pruefung pruefung)
{
    for (const Fensterregel &r : kFensterregeln) {
        if (r.pruefung != pruefung)
            continue;
        bool trifft = false;
        switch (r.bedingung) {
        case Bedingung::Suchergebnis: {
            // The window is asked for without the wish to create it. A hidden window does not
            // stand in the way, so existence alone is not enough.
            const Suchergebnisfenster *s = Suchergebnis();
            trifft = s && s->Sichtbar();
            break;
        }
        case Bedingung::KP_Auskunft: {
            const KP_Auskunftfenster *k = KP_Auskunft();
            trifft = k && k->Sichtbar();
            break;
        }
        case Bedingung::Erfassung: {
            const Erfassungsfenster *f = Erfassung();
            trifft = f && f->Sichtbar();
            break;
        }
        case Bedingung::Kein_Suchergebnis: {
            const Suchergebnisfenster *s = Suchergebnis();
            // The exact reverse of the first case: no window and a hidden window both count as no
            // search result.
            trifft = !s || !s->Sichtbar();
            break;
        }
        case Bedingung::Keine_Vertraege:
            // A missing data module is treated like an empty list. The count comes from the search
            // list and not from the window, so this rule makes sense after the one for
            // Kein_Suchergebnis.
            trifft = !Datenbanken() || Datenbanken()->Dienste().Suchliste.Get_Suche_Anzahl() == 0;
            break;
        }
        if (!trifft)
            continue;
        // The text holds umlauts, therefore it is read as UTF-8; fromLatin1, used elsewhere for
        // plain names, would garble them.
        if (r.meldung)
            MessageDlg(QString::fromUtf8(r.meldung), MessageType::Information, DialogButton::Ok);
        return false;
    }
    return true;
}

// --- handlers of the simple actions ----------------------------------------------------------

void TMainF::Nichts(const Aktionsdef &) { }

// Starts a new contract. The order of the tests matters: connection, windows in the way, module
// present, then the choice of the office. The identifier has to be set before the capture window
// gets its contract, and a user who cancels the choice leaves the data module unchanged.
void TMainF::ActionKaufpreiserfassungExecute(const Aktionsdef &def)
{
    if (!Verbindung())
        return;
    if (!Fenster_Pruefen(Pruefung::NeuerVertrag))
        return;
    if (!Anbindung.Erfassung) {
        Nicht_Verfuegbar(QStringLiteral("Kaufpreiserfassung"));
        return;
    }
    // Cannot be null here, as Verbindung has returned true.
    TDM_Datenbanken *dm = Datenbanken();
    if (dm->GAA_Kennung_Aktiv) {
        if (!Anbindung.GAA_Kennung_Waehlen) {
            Nicht_Verfuegbar(def);
            return;
        }
        // The selection function receives the identifier from the settings and writes the chosen
        // one into this variable. It is used solely when the function returns true.
        int kennung = -1;
        if (!Anbindung.GAA_Kennung_Waehlen(this, m_modul->GetErfassung_GAAKennung(), kennung))
            return;
        dm->Set_GAA_Kennung(kennung);
    }
    // The accessor may still return null although its function is set; then nothing happens.
    if (Erfassungsfenster *f = Erfassung(true))
        f->Vertrag_Bearbeiten(-1);
}

// Passes the action's name and not its text, since Dialog_Einstellungen looks the row up by name
// and hands that name to the dialog.
void TMainF::Dialog_Einstellungen_Aktion(const Aktionsdef &def)
{
    Dialog_Einstellungen(def.Name());
}

// Opens the settings dialog, on a certain page if the name belongs to one. It can be called with a
// name that is no page action, or with an empty one; the dialog then gets an empty name. The right
// is read afresh and tested here because such calls do not pass through Recht_Pruefen.
void TMainF::Dialog_Einstellungen(const QString &aktion)
{
    TDM_Datenbanken *dm = Datenbanken();
    if (dm)
        dm->Rechte_Lesen();
    if (!dm || !dm->Recht_Programmeinstellungen) {
        MessageDlg(Verweigerung(Recht::Programmeinstellungen), MessageType::Information, DialogButton::Ok);
        return;
    }
    if (!Einstellungsdialog) {
        Nicht_Verfuegbar(QStringLiteral("Programmeinstellungen"));
        return;
    }
    // The context lends the dialog plain pointers. The settings objects stay with their smart
    // pointers in this window and have to outlive the dialog call.
    TEinstellungskontext kontext;
    kontext.Modul = m_modul.get();
    kontext.Standard = Standardeinstellungen.get();
    kontext.DM = dm;
    kontext.Schalter = Schalter.Schalternamen;
    // only the actions of the dialog's pages choose a page
    const Aktionsdef *def = nullptr;
    for (const Aktionsdef &d : Aktionstabelle())
        if (d.Name() == aktion && d.handler == &TMainF::Dialog_Einstellungen_Aktion)
            def = &d;
    // The dialog works on the same settings objects through the context. Reading the settings
    // comes after it has returned, and happens whichever way the user left the dialog, as no
    // result is examined.
    Einstellungsdialog(this, kontext, def ? aktion : QString());
    // the stored settings are in force from now on
    Lese_Einstellungen();
}

// The search kind stands in the row: Action_Suche_UBBL passes 1, ActionSuchenAendern and
// Action_Suche_freie_Selektion both pass 201 and so start the same search.
void TMainF::Suche_Aktion(const Aktionsdef &def)
{
    Starte_Suche(def.zahl);
}

// Opens the result window, creating it if need be, and starts the search of the given kind in it.
// Because the handler merely forwards the number, other code can start a search without a table
// row.
void TMainF::Starte_Suche(int suchart)
{
    if (!Verbindung())
        return;
    if (!Anbindung.Suchergebnis) {
        Nicht_Verfuegbar(QStringLiteral("Suche"));
        return;
    }
    if (Suchergebnisfenster *s = Suchergebnis(true))
        s->Starte_Suchart(0, suchart);
}

// Lets the user choose a stored SQL profile and runs it in the result window. Both functions are
// tested first, so nobody chooses a profile for which there is no window to show the result.
void TMainF::ActionSQLSucheExecute(const Aktionsdef &def)
{
    if (!Anbindung.SuchprofileSQL || !Anbindung.Suchergebnis) {
        Nicht_Verfuegbar(def);
        return;
    }
    int profil = 0;
    // The order of the operands matters: after a cancelled choice the connection is not checked
    // any more, so no message about it can disturb the user.
    if (!Anbindung.SuchprofileSQL(this, profil) || !Verbindung())
        return;
    if (Suchergebnisfenster *s = Suchergebnis(true))
        s->Suche_mit_Profil(0, 230, profil);
}

// Tests the module before the connection, so a missing module is reported even when the database
// cannot be reached. The other way round the user would deal with the connection for nothing.
void TMainF::Action_Stat_GB_KaufpreisauskuenfteExecute(const Aktionsdef &def)
{
    if (!Anbindung.KP_Auskunft) {
        Nicht_Verfuegbar(def);
        return;
    }
    if (!Verbindung())
        return;
    if (KP_Auskunftfenster *k = KP_Auskunft(true))
        k->Zeige_Geschaeftsbuch();
}

// Lets the user pick a saved group of diagrams and starts the matching evaluation on the result
// window. It needs both the selection function and the search result module.
void TMainF::ActionDiagrammgruppeOeffnenExecute(const Aktionsdef &def)
{
    if (!Anbindung.Diagrammgruppe_Oeffnen || !Anbindung.Suchergebnis) {
        Nicht_Verfuegbar(def);
        return;
    }
    int gruppe = 0;
    int suchart = 0;
    // A selection that succeeds but yields no group above 0 is treated like a cancelled one. The
    // connection is checked last, once there is something to load.
    if (!Anbindung.Diagrammgruppe_Oeffnen(this, gruppe, suchart) || gruppe <= 0 || !Verbindung())
        return;
    // The selection function delivers the search kind raised by 1000, and the window wants the
    // plain value: 1201 becomes 201.
    if (Suchergebnisfenster *s = Suchergebnis(true))
        s->Auswertung_Starten(1, suchart - 1000, 1, gruppe);
}

// Derives the table's name from the row. With a text it is taken as it stands: ActionTabelleQuali
// opens "Vergleichswerte alphanummerisch" and not its caption. Without one the caption is cleaned:
// "NH&K für Außenanlagen" becomes "NHK für Außenanlagen". Changing such a caption therefore
// changes which table is opened, unless the old name is put into text.
void TMainF::Zeige_Nachschlagetabellen(const Aktionsdef &def)
{
    QString tabelle = def.text ? def.Text() : def.Caption();
    if (!def.text) {
        // Removes the accelerator mark, of which a caption has one at most; a further "&" would
        // stay in the name.
        const int amp = tabelle.indexOf(QLatin1Char('&'));
        if (amp >= 0)
            tabelle.remove(amp, 1);
        // The name is used together with a folder, where a slash would read as a path separator.
        tabelle.replace(QLatin1Char('/'), QLatin1Char('-'));
    }
    Oeffne_Nachschlagetabelle(m_modul->Pfad_Nachschlagetabellen, tabelle, def.Funktion());
}

// Shared by the fixed lookup tables and the individual ones, which differ in the folder. The
// parameter funktion appears solely in the message about a missing module.
void TMainF::Oeffne_Nachschlagetabelle(const QString &ordner, const QString &tabelle, const QString &funktion)
{
    if (!Anbindung.Wert_aus_Nachschlagetabelle_Waehlen) {
        Nicht_Verfuegbar(funktion);
        return;
    }
    Anbindung.Wert_aus_Nachschlagetabelle_Waehlen(this, ordner, tabelle, QString(), QString());
}

// The number goes along as the variant, so rows without one and rows with 0 reach the window in
// the same way.
void TMainF::Zeige_Fenster_Aktion(const Aktionsdef &def)
{
    Fenster_Zeigen(def.Text(), def.Funktion(), def.zahl);
}

// --- individual tables ----------------------------------------------------------------------------

void TMainF::Entferne_Individualtabellen_Menue()
{
    // Takes the dynamic entries out again. An entry consists of two actions: one in the menu,
    // "ButtonIndividualEintrag" with a number, and one owned by the window,
    // "ActionIndividualEintrag" with the same number. Both must go, together with their places in
    // the map and the list. The two fixed entries of the menu are recognised by their different
    // names and stay.
    if (!m_individualMenue)
        return;
    // actions() returns a list of its own, so taking entries out of the menu does not disturb the
    // loop.
    for (QAction *a : m_individualMenue->actions()) {
        if (!a->objectName().startsWith(QLatin1String("ButtonIndividualEintrag")))
            continue;
        m_individualMenue->removeAction(a);
        // What follows the prefix: "0" for the first table. The separator carries the prefix too
        // and yields "Trenner"; there is no window action of that name, so it is just deleted.
        const QString nummer = a->objectName().mid(int(qstrlen("ButtonIndividualEintrag")));
        // The partner is a direct child of the window, which spares a search through its whole
        // object tree.
        if (QAction *eintrag =
                findChild<QAction *>(QStringLiteral("ActionIndividualEintrag") + nummer, Qt::FindDirectChildrenOnly)) {
            // List and map have to forget the action before it is deleted, since they hold plain
            // pointers and Aktion would otherwise return one to a deleted object. The name must
            // also be read while the object exists.
            m_aktionenListe.removeAll(eintrag);
            m_aktionen.erase(eintrag->objectName());
            delete eintrag;
        }
        delete a;
    }
}

// Rebuilds the dynamic part of the menu from the tables in the folder. Since the old entries are
// removed first, it can be called as often as the tables change, for instance after one has been
// created or deleted. It needs the menu that Erzeuge_Menues remembers.
void TMainF::Erzeuge_Individualtabellen_Menue()
{
    Entferne_Individualtabellen_Menue();
    if (!m_individualMenue)
        return;
    // Stays empty when the function is not set or throws. The loop and the separator below are
    // then skipped and the menu shows its fixed entries alone.
    QStringList arten;
    try {
        if (Anbindung.Individualtabellen)
            arten = Anbindung.Individualtabellen(m_modul->GetPfad_Individualtabellen());
    } catch (const std::exception &e) {
        // a table file that is no whole text: the menu stays without entries
        qz::MessageDlg(qz::Meldung_Von(e), qz::MessageType::Warning, qz::DialogButton::Ok);
    }
    QAction *trenner = nullptr;
    for (int i = 0; i < arten.size(); ++i) {
        // The window's half of the entry, entered in the map and the list like the actions from
        // the table, so it can be found by name.
        auto *eintrag = new QAction(arten[i], this);
        eintrag->setObjectName(QStringLiteral("ActionIndividualEintrag%1").arg(i));
        // These actions have no table row, so Aktion_Ausfuehren cannot run them. The handler
        // catches exceptions here for the same reason: none may leave a slot.
        connect(eintrag, &QAction::triggered, this, [this, eintrag] {
            try {
                Zeige_Individualtabelle(eintrag);
            } catch (const std::exception &e) {
                Ausnahme_Behandeln(e);
            }
        });
        m_aktionen[eintrag->objectName()] = eintrag;
        m_aktionenListe << eintrag;
        // the menu entry: the first one begins a group
        auto *knopf = new QAction(arten[i], m_individualMenue);
        knopf->setObjectName(QStringLiteral("ButtonIndividualEintrag%1").arg(i));
        // A click in the menu triggers the window's action, which opens the table. The receiver is
        // that action, so the connection ends when it is deleted.
        connect(knopf, &QAction::triggered, eintrag, &QAction::trigger);
        // The separator is made once, and solely if there is at least one table; it is put in its
        // place after the loop.
        if (i == 0) {
            trenner = new QAction(m_individualMenue);
            trenner->setSeparator(true);
            // The prefix in this name is what makes Entferne_Individualtabellen_Menue remove the
            // separator as well. With another name a new line would be left over at each rebuild.
            trenner->setObjectName(QStringLiteral("ButtonIndividualEintragTrenner"));
        }
        m_individualMenue->addAction(knopf);
    }
    // Index 2 is the place after the two fixed entries. With the tables A and B the menu reads
    // create, delete, A, B; entry 2 is A, and the line goes in front of it. A further fixed entry
    // in kMenue would require a higher index.
    if (trenner)
        m_individualMenue->insertAction(m_individualMenue->actions().value(2), trenner);
}

// The action's text is the name of the table as the folder listing gave it, and it serves as the
// function's name in a message too.
void TMainF::Zeige_Individualtabelle(QAction *eintrag)
{
    Oeffne_Nachschlagetabelle(m_modul->GetPfad_Individualtabellen(), eintrag->text(), eintrag->text());
}

// Creates a table, opens it and then renews the menu. The folder is made ready first, so that the
// dialog does not ask for a name under which nothing could be stored.
void TMainF::ActionIndividualtabellenNeuExecute(const Aktionsdef &def)
{
    const QString ordner = m_modul->GetPfad_Individualtabellen();
    if (!Erzeuge_Verzeichnisse(ordner)) {
        MessageDlg(QStringLiteral("Das Verzeichnis zur Ablage der Individualtabellen ist nicht vorhanden und konnte "
                                  "nicht angelegt werden."),
                   MessageType::Information, DialogButton::Ok);
        return;
    }
    if (!Anbindung.Individualtabelle_Neu) {
        Nicht_Verfuegbar(def);
        return;
    }
    QString name;
    if (!Anbindung.Individualtabelle_Neu(this, name))
        return;
    // The new table is opened before the menu is rebuilt, and the name written by the dialog is
    // used for it. After a cancelled dialog neither step is reached.
    Oeffne_Nachschlagetabelle(ordner, name, def.Funktion());
    Erzeuge_Individualtabellen_Menue();
}

void TMainF::ActionIndividualtabellenDeleteExecute(const Aktionsdef &def)
{
    if (!Anbindung.Individualtabelle_Loeschen) {
        Nicht_Verfuegbar(def);
        return;
    }
    // Rebuilding is needed after a deletion only; the function's true stands for a change in the
    // folder.
    if (Anbindung.Individualtabelle_Loeschen(this))
        Erzeuge_Individualtabellen_Menue();
}

// --- optional entries set at start-up ------------------------------------------------------------

void TMainF::Setze_GIS_Menue()
{
    // Applies the start-up switches to the menu. The actions are used without a null test, so
    // Erzeuge_Aktionen must have run; the Korvel submenu also needs Erzeuge_Menues and is skipped
    // otherwise.
    Aktion(QStringLiteral("ActionImportbeschleunigung"))->setVisible(Schalter.Schnellimport);
    QAction *grafik = Aktion(QStringLiteral("ActionEinstGrafikanbindung"));
    QAction *webgis = Aktion(QStringLiteral("ActionWebGis_Intergraph"));
    // One of the three switches is enough to replace the entry for the graphics link by the one
    // for the web GIS. Exactly one of the two entries is visible afterwards, in both branches.
    if (Schalter.WebGIS_Intergraph_Start || Schalter.GMViewer_Start || Schalter.Ingrada_Start) {
        grafik->setVisible(false);
        webgis->setVisible(true);
        // If several switches are set, GMViewer_Start takes precedence over Ingrada_Start, and
        // both over WebGIS_Intergraph_Start. The new text affects the display alone; the settings
        // page is still found through the action's name.
        webgis->setText(Schalter.GMViewer_Start  ? QStringLiteral("GIS-GeoMedia (VIEWER)")
                        : Schalter.Ingrada_Start ? QStringLiteral("Ingrada-Web")
                                                 : QStringLiteral("WebGis-Intergraph"));
    } else {
        grafik->setVisible(true);
        webgis->setVisible(false);
    }
    // The menu hidden in Erzeuge_Menues appears here as soon as a path is configured, and is
    // hidden again if this runs later with an empty one.
    if (m_korvelMenue)
        m_korvelMenue->menuAction()->setVisible(!Schalter.Korvel_Pfad.isEmpty());
}

// Shows the settings entry for the kind of ALKIS in use and hides the other three. It starts by
// hiding the four entries, so a repeated call leaves no earlier choice visible, and an early
// return leaves none at all.
void TMainF::Setze_ALKIS_Aktionen()
{
    // The position in this list is the kind: 0 to 3. The same numbers stand as zahl in the rows of
    // these actions, so a change of the order has to be made in both places.
    static const char *const namen[] = {"ActionAlkisEinstellungen", "ActionCPAAlkisEinstellungen",
                                        "ActionIBRAlkisEinstellungen", "ActionSWAlkisEinstellungen"};
    for (const char *n : namen)
        Aktion(QString::fromLatin1(n))->setVisible(false);
    if (!Anbindung.ALKIS_Art || !Datenbanken())
        return;
    try {
        const int art = Anbindung.ALKIS_Art(Datenbanken()->Dienste().Datenbank);
        // Kind 2 shows ActionIBRAlkisEinstellungen. A number outside 0 to 3 would lie beyond the
        // list and leaves the entries hidden.
        if (art >= 0 && art <= 3)
            Aktion(QString::fromLatin1(namen[art]))->setVisible(true);
    } catch (...) {
        // A failed query counts as no ALKIS: the start of the program goes on, without a message,
        // and the entries stay out of sight.
        for (const char *n : namen)
            Aktion(QString::fromLatin1(n))->setVisible(false);
    }
}

// Prepares the button for the office's own help file. The action is part of the tool bar and not
// of the main menu, and it is usable only if the file named in the data module exists at this
// moment.
void TMainF::Setze_Eigene_Hilfe()
{
    QAction *a = Aktion(QStringLiteral("Action_Hilfe_Eigene"));
    const TDM_Datenbanken *dm = Datenbanken();
    // A missing data module gives an empty path and so leaves through the branch below. That is
    // why dm can be used without a test after it.
    const QString datei = dm ? dm->Pfad_Hilfedatei : QString();
    if (datei.isEmpty() || !QFileInfo::exists(datei)) {
        a->setEnabled(false);
        a->setVisible(false);
        return;
    }
    a->setEnabled(true);
    a->setVisible(true);
    // An empty tip or a missing logo leaves the tip and the icon from the table in place.
    if (!dm->Hilfe_Tooltip.isEmpty())
        a->setToolTip(dm->Hilfe_Tooltip);
    if (dm->Logo_Aktiv && QFileInfo::exists(dm->Pfad_Logo))
        a->setIcon(QIcon(dm->Pfad_Logo));
}

// --- further simple actions -----------------------------------------------------------------------

void TMainF::ActionSchliessenExecute(const Aktionsdef &)
{
    Schliesse_Arbeitsfenster();
}

// Closes the visible working windows: search result, register of price information, capture, then
// the two statistics windows. The windows are looked up without being created, and hidden ones are
// left alone.
void TMainF::Schliesse_Arbeitsfenster()
{
    if (Suchergebnisfenster *s = Suchergebnis(); s && s->Sichtbar())
        s->Schliessen();
    if (KP_Auskunftfenster *k = KP_Auskunft(); k && k->Sichtbar())
        k->Schliessen();
    // Goes through the window's own close button routine. A window already on its way to closing
    // is not asked a second time; the statistics windows below are tested in the same manner.
    if (Erfassungsfenster *f = Erfassung(); f && f->Sichtbar() && !f->Schliesst())
        f->Button_CloseClick();
    if (Statistikfenster *s = Statistikmodul(); s && s->Sichtbar() && !s->Schliesst())
        s->Schliessen();
    if (Statistikfenster *s = StatistikGMM(); s && s->Sichtbar() && !s->Schliesst())
        s->Schliessen();
}

void TMainF::ActionBeendenExecute(const Aktionsdef &)
{
    // QWidget::close sends a close event, which can be refused, so the program may still be
    // running after this handler.
    close();
}

// If the capture window is visible and one of its calculator fields is active, the calculator is
// left to that window. Otherwise the calculator opens on its own, starting from an empty string,
// and its result is dropped.
void TMainF::Action_Extras_TaschenrechnerExecute(const Aktionsdef &)
{
    if (Erfassungsfenster *f = Erfassung(); f && f->Sichtbar() && f->Rechnerfeld_Aktiv()) {
        f->Rechner_Ausfuehren();
        return;
    }
    QString ergebnis;
    TForm_Calculator::Ausfuehren(this, QString(), ergebnis);
}

// Starts the browser named in the standard settings and not the desktop's default one; without a
// path the user is sent to the settings. The address is passed as an argument of its own.
void TMainF::Action_Extras_WebsiteExecute(const Aktionsdef &)
{
    const QString browser = Standardeinstellungen->InternetExplorer_Pfad;
    if (browser.isEmpty()) {
        MessageDlg(QStringLiteral("Es wurde kein Webbrowser angegeben.\r\nBitte ändern Sie die Programmeinstellungen."),
                   MessageType::Information, DialogButton::Ok);
        return;
    }
    Starte_Programm(browser, {kSupportAdresse}, false, false);
}

// Opens a help file if the check in TForm_Std finds it. Callers may pass a topic number, which has
// no influence on what is shown.
void TMainF::Oeffne_Hilfedatei(const QString &datei, int kontext)
{
    Q_UNUSED(kontext); // the desktop's viewer opens help files without a context
    // without a program for the file's kind the user is told where it lies
    if (TForm_Std::Hilfedatei_Vorhanden(datei))
        Zeige_Dokument(datei);
}

void TMainF::Hilfe_Aktion(const Aktionsdef &def)
{
    // No separator is put between the two parts, so Programmpfad has to end with one.
    // ActionHilfeGMBExecute relies on this as well.
    Oeffne_Hilfedatei(Programmpfad + def.Text(), 0);
}

void TMainF::Action_Hilfe_InfoExecute(const Aktionsdef &def)
{
    if (!Infofenster) {
        Nicht_Verfuegbar(def);
        return;
    }
    Infofenster(this);
}

// Common end of the handlers for manuals and selection criteria. A missing file is reported by its
// bare name, without the folder; an existing one is handed on for opening.
void TMainF::Oeffne_PDF(const QString &datei)
{
    if (!QFileInfo::exists(datei)) {
        MessageDlg(QStringLiteral("Die PDF-Datei \"%1\" kann nicht gefunden werden.").arg(QFileInfo(datei).fileName()),
                   MessageType::Information, DialogButton::Ok);
        return;
    }
    Oeffne_Datei(datei);
}

void TMainF::ActionHilfeGMBExecute(const Aktionsdef &def)
{
    Oeffne_PDF(Programmpfad + def.Text());
}

// Returns the folder for text templates in a form to which a file name can be appended directly.
// The completion is done on a copy, so the stored setting keeps the form in which it was entered.
QString TMainF::Textvorlagenordner() const
{
    QString ordner = m_modul->Pfad_Textvorlagen;
    Ergaenze_Backslash(ordner);
    return ordner;
}

// Serves the PDF files that lie with the text templates, in contrast to ActionHilfeGMBExecute,
// whose files lie in the program folder. Which of the two a row uses decides where its file has to
// be installed.
void TMainF::ActionStatKriterienBBRExecute(const Aktionsdef &def)
{
    Oeffne_PDF(Textvorlagenordner() + def.Text());
}

// Repeats the test for a path, as the action can be triggered before or without Setze_Eigene_Hilfe
// having hidden it. The existence of the file is checked further on, in Oeffne_Hilfedatei.
void TMainF::Action_Hilfe_EigeneExecute(const Aktionsdef &)
{
    const TDM_Datenbanken *dm = Datenbanken();
    if (!dm || dm->Pfad_Hilfedatei.isEmpty())
        return;
    bool ok = false;
    // The topic is stored as text. "1200" gives 1200; an empty or non-numeric text sets ok to
    // false and 0 is passed instead.
    const int kontext = dm->Hilfe_TopicID.toInt(&ok);
    Oeffne_Hilfedatei(dm->Pfad_Hilfedatei, ok ? kontext : 0);
}

// Opens the address management. Both functions are required, since the customer window is shown
// only while the information data are open.
void TMainF::ActionAdressdatenbankExecute(const Aktionsdef &def)
{
    if (!Anbindung.Infodaten_Oeffnen || !Anbindung.Kunden_Zeigen) {
        Nicht_Verfuegbar(def);
        return;
    }
    if (!Verbindung())
        return;
    // The smart pointer holds the opened data until the method ends, so they stay open during the
    // call below and are released afterwards. A null result means that they could not be opened,
    // and no window is shown.
    std::unique_ptr<QObject> infodaten = Anbindung.Infodaten_Oeffnen();
    if (infodaten)
        Anbindung.Kunden_Zeigen(this, QStringLiteral("ActionAdressdatenbank"));
}

// One handler for the whole set of letters and questionnaires: the action's name tells the output
// function which document is wanted, so renaming such an action changes that choice.
void TMainF::Ausgabe_Dokumente_Fragebogen(const Aktionsdef &def)
{
    if (!Anbindung.Fragebogen_RTF) {
        Nicht_Verfuegbar(def);
        return;
    }
    // When no document was produced, nothing may be noted in the contract, so the method ends
    // here.
    if (!Anbindung.Fragebogen_RTF(this, def.Name()))
        return;
    // The note is made in the capture window if it is visible. Without an open contract the
    // document is still produced and no note is taken.
    if (Erfassungsfenster *f = Erfassung(); f && f->Sichtbar())
        f->Vermerke_Fragebogen();
}

// Reached by its shortcut alone. It passes a freshly initialised Altdatenimport, so nothing is
// carried over from an earlier call.
void TMainF::Action_Old_DB_ImportExecute(const Aktionsdef &def)
{
    if (!Anbindung.Altdatenimport_Zeigen) {
        Nicht_Verfuegbar(def);
        return;
    }
    Anbindung.Altdatenimport_Zeigen(this, Altdatenimport {});
}
