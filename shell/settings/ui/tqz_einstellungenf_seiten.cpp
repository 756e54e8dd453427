// The pages of the settings dialog in tab order: name, tab caption, help
// context, the main window's action that opens the dialog on the page, the
// command-line switches the page needs, the page it gives way to, and the
// factory.

#include "shell/settings/ui/tqz_einstellungenf.h"

#include "shell/settings/ui/ts_ansicht.h"
#include "shell/settings/ui/ts_briefkopf.h"
#include "shell/settings/ui/ts_datum.h"
#include "shell/settings/ui/ts_deckblatt.h"
#include "shell/settings/ui/ts_erfassung.h"
#include "shell/settings/ui/ts_fastimport.h"
#include "shell/settings/ui/ts_grafikanbindung.h"
#include "shell/settings/ui/ts_gutachterausschuss.h"
#include "shell/settings/ui/ts_hpi.h"
#include "shell/settings/ui/ts_kopffuss.h"
#include "shell/settings/ui/ts_korvel.h"
#include "shell/settings/ui/ts_mitarbeiter.h"
#include "shell/settings/ui/ts_pfadeinstellungen.h"
#include "shell/settings/ui/ts_seite_einrichten.h"
#include "shell/settings/ui/ts_selektion.h"
#include "shell/settings/ui/ts_unterzeichner.h"
#include "shell/settings/ui/ts_webgis_intergraph.h"
#include "shell/settings/ui/ts_zugangsparameter.h"

// Builds the page table once, at the first call, and then returns the same list, so references to
// its rows stay valid while the program runs. The rows are filled by position and must follow the
// field order of Seitenzeile. Pages refer to each other by name: TS_Grafikanbindung gives way to
// TS_WEBGIS_Intergraph, which itself needs one of five switches. With GMVIEWER_START on, the
// WEBGIS page takes its place; with none of the five on, TS_Grafikanbindung appears. A renamed
// page must therefore be renamed in the rows that name it too. Moving the first row changes which
// page unknown actions open.
const QList<TQZ_EinstellungenF::Seitenzeile> &TQZ_EinstellungenF::Seitentabelle()
{
    // clang-format off
    static const QList<Seitenzeile> tabelle = {
        {QStringLiteral("TS_Pfadeinstellungen"), QStringLiteral("&Pfadeinstellungen"), 801100,
         QStringLiteral("ActionEinstPfadeinstellungen"), {}, {}, &Erzeuge_TS_Pfadeinstellungen},
        {QStringLiteral("TS_Seite_einrichten"), QStringLiteral("&Seite einrichten"), 801120,
         QStringLiteral("ActionEinstSeiteEinrichten"), {}, {}, &Erzeuge_TS_Seite_einrichten},
        {QStringLiteral("TS_Datum"), QStringLiteral("&Datum"), 801130,
         QStringLiteral("ActionEinstDatum"), {}, {}, &Erzeuge_TS_Datum},
        {QStringLiteral("TS_Ansicht"), QStringLiteral("&Ansicht"), 801140,
         QStringLiteral("ActionEinstAnsicht"), {}, {}, &Erzeuge_TS_Ansicht},
        {QStringLiteral("TS_Standardbriefkopf"), QStringLiteral("Standard&briefkopf"), 801150,
         QStringLiteral("ActionEinstStandardbriefkopf"), {}, {}, &Erzeuge_TS_Standardbriefkopf},
        {QStringLiteral("TS_KopfFussZeilen"), QStringLiteral("&Kopf- / Fußzeile"), 801160,
         QStringLiteral("ActionEinstKopfFusszeile"), {}, {}, &Erzeuge_TS_KopfFussZeilen},
        {QStringLiteral("TS_Deckblatt"), QStringLiteral("D&eckblatt"), 801100,
         QStringLiteral("ActionEinstDeckblatt"), {}, {}, &Erzeuge_TS_Deckblatt},
        {QStringLiteral("TS_Unterzeichner"), QStringLiteral("&Unterzeichner"), 801190,
         QStringLiteral("ActionEinstUnterzeichner"), {}, {}, &Erzeuge_TS_Unterzeichner},
        {QStringLiteral("TS_Mitarbeiter"), QStringLiteral("&Mitarbeiter"), 801180,
         QStringLiteral("ActionEinstMitarbeiter"), {}, {}, &Erzeuge_TS_Mitarbeiter},
        {QStringLiteral("TS_Grafikanbindung"), QStringLiteral("Grafikanbindung"), 802270,
         QStringLiteral("ActionEinstGrafikanbindung"), {}, QStringLiteral("TS_WEBGIS_Intergraph"),
         &Erzeuge_TS_Grafikanbindung},
        {QStringLiteral("TS_WEBGIS_Intergraph"), QStringLiteral("WEBGIS-Intergraph"), 0,
         QStringLiteral("ActionWebGis_Intergraph"),
         {QStringLiteral("WEBGIS_INTERGRAPH_START"), QStringLiteral("GMVIEWER_START"), QStringLiteral("INGRADA_START"),
          QStringLiteral("VERTIS_START"), QStringLiteral("VERTIS_BS_START")}, {}, &Erzeuge_TS_WEBGIS_Intergraph},
        {QStringLiteral("TS_Erfassung"), QStringLiteral("Erfassung"), 802280,
         QStringLiteral("ActionEinstErfassung"), {}, {}, &Erzeuge_TS_Erfassung},
        {QStringLiteral("TS_Gutachterausschuss"), QStringLiteral("Gutachterausschuss"), 10433,
         QStringLiteral("ActionGutachterausschuss"), {}, {}, &Erzeuge_TS_Gutachterausschuss},
        {QStringLiteral("TS_Zugangsparameter"), QStringLiteral("Zugangsparameter"), 10537,
         QStringLiteral("ActionZugangsparameter"), {}, {}, &Erzeuge_TS_Zugangsparameter},
        {QStringLiteral("TS_Korvel"), QStringLiteral("Korvel"), 0,
         QStringLiteral("ActionKorvel"), {}, {}, &Erzeuge_TS_Korvel},
        {QStringLiteral("TS_SELEKTION"), QStringLiteral("Selektion"), 0,
         QStringLiteral("ActionSelektion"), {}, {}, &Erzeuge_TS_SELEKTION},
        {QStringLiteral("TS_FastImport"), QStringLiteral("Importbeschleunigung"), 0,
         QStringLiteral("ActionImportbeschleunigung"), {QStringLiteral("FAST_IMPORT")}, {}, &Erzeuge_TS_FastImport},
        {QStringLiteral("TS_HPI"), QStringLiteral("Häuserpreisindex"), 0,
         QStringLiteral("ActionHPI1"), {}, {}, &Erzeuge_TS_HPI},
    };
    // clang-format on
    return tabelle;
}
