// The pages of the settings dialog in tab order: name, tab caption, help
// context, the main window's action that opens the dialog on the page, the
// command-line switches the page needs, the page it gives way to, and the
// factory. A row whose factory is still null stands for a page that is not
// built yet: the dialog leaves it out, and its action opens the first page.

#include "shell/ui/tqz_einstellungenf.h"

#include "shell/ui/ts_ansicht.h"
#include "shell/ui/ts_datum.h"
#include "shell/ui/ts_pfadeinstellungen.h"
#include "shell/ui/ts_seite_einrichten.h"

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
         QStringLiteral("ActionEinstStandardbriefkopf"), {}, {}, nullptr},
        {QStringLiteral("TS_KopfFussZeilen"), QStringLiteral("&Kopf- / Fußzeile"), 801160,
         QStringLiteral("ActionEinstKopfFusszeile"), {}, {}, nullptr},
        {QStringLiteral("TS_Deckblatt"), QStringLiteral("D&eckblatt"), 801100,
         QStringLiteral("ActionEinstDeckblatt"), {}, {}, nullptr},
        {QStringLiteral("TS_Unterzeichner"), QStringLiteral("&Unterzeichner"), 801190,
         QStringLiteral("ActionEinstUnterzeichner"), {}, {}, nullptr},
        {QStringLiteral("TS_Mitarbeiter"), QStringLiteral("&Mitarbeiter"), 801180,
         QStringLiteral("ActionEinstMitarbeiter"), {}, {}, nullptr},
        {QStringLiteral("TS_Grafikanbindung"), QStringLiteral("Grafikanbindung"), 802270,
         QStringLiteral("ActionEinstGrafikanbindung"), {}, QStringLiteral("TS_WEBGIS_Intergraph"), nullptr},
        {QStringLiteral("TS_WEBGIS_Intergraph"), QStringLiteral("WEBGIS-Intergraph"), 0,
         QStringLiteral("ActionWebGis_Intergraph"),
         {QStringLiteral("WEBGIS_INTERGRAPH_START"), QStringLiteral("GMVIEWER_START"), QStringLiteral("INGRADA_START"),
          QStringLiteral("VERTIS_START"), QStringLiteral("VERTIS_BS_START")}, {}, nullptr},
        {QStringLiteral("TS_Erfassung"), QStringLiteral("Erfassung"), 802280,
         QStringLiteral("ActionEinstErfassung"), {}, {}, nullptr},
        {QStringLiteral("TS_Gutachterausschuss"), QStringLiteral("Gutachterausschuss"), 10433,
         QStringLiteral("ActionGutachterausschuss"), {}, {}, nullptr},
        {QStringLiteral("TS_Zugangsparameter"), QStringLiteral("Zugangsparameter"), 10537,
         QStringLiteral("ActionZugangsparameter"), {}, {}, nullptr},
        {QStringLiteral("TS_Korvel"), QStringLiteral("Korvel"), 0,
         QStringLiteral("ActionKorvel"), {}, {}, nullptr},
        {QStringLiteral("TS_SELEKTION"), QStringLiteral("Selektion"), 0,
         QStringLiteral("ActionSelektion"), {}, {}, nullptr},
        {QStringLiteral("TS_FastImport"), QStringLiteral("Importbeschleunigung"), 0,
         QStringLiteral("ActionImportbeschleunigung"), {QStringLiteral("FAST_IMPORT")}, {}, nullptr},
        {QStringLiteral("TS_HPI"), QStringLiteral("Häuserpreisindex"), 0,
         QStringLiteral("ActionHPI1"), {}, {}, nullptr},
    };
    // clang-format on
    return tabelle;
}
