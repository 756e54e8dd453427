// The layout check over the windows: each window of the tables below is
// shown on a notebook screen (1366x768) and on a workstation screen
// (1920x1080) and searched for controls a clerk could not read or reach.
// Every fault is printed with the window's and the control's names; the
// check passes with none. A deliberately clipped window shows that the
// check finds each kind of fault.

#include "altdaten/tdm_old_db_import.h"
#include "altdaten/ui/tform_old_db_import.h"
#include "buildings/tdm_gebaeude.h"
#include "buildings/ui/tform_awm_hinweis.h"
#include "buildings/ui/tform_baupreisindextabelle.h"
#include "buildings/ui/tform_bauteileinrichtung.h"
#include "buildings/ui/tform_best_rnd.h"
#include "buildings/ui/tform_bruttorauminhalt.h"
#include "buildings/ui/tform_bwk.h"
#include "buildings/ui/tform_ermittlung_modernisierungspunkte.h"
#include "buildings/ui/tform_ertraege.h"
#include "buildings/ui/tform_gebaeudewert.h"
#include "buildings/ui/tform_gnd.h"
#include "buildings/ui/tform_herstellungswert2000.h"
#include "buildings/ui/tform_mieteinheit.h"
#include "buildings/ui/tform_objektart_geb_bildschirm.h"
#include "buildings/ui/tform_objektart_gebaeude.h"
#include "buildings/ui/tform_pauschprozeinzel.h"
#include "buildings/ui/tform_rnd_neues_gebalter.h"
#include "cadastre/ialkiseinstellungenmanager.h"
#include "cadastre/talkisflurstueckrequest.h"
#include "cadastre/talkisgrundbuchrequest.h"
#include "cadastre/talkisschnittstellexml.h"
#include "cadastre/tdm_alb_odbc.h"
#include "cadastre/ui/talkiseinstellungendialog.h"
#include "cadastre/ui/tform_alb_assistent_flurstueck.h"
#include "cadastre/ui/tform_alb_assistent_grundbuch.h"
#include "cadastre/ui/tform_alb_flurstueck_search.h"
#include "cadastre/ui/tform_alb_flurstuecksliste.h"
#include "cadastre/ui/tform_alb_grundbuch.h"
#include "cadastre/ui/tform_alb_grundbuch_search.h"
#include "cadastre/ui/tform_alb_odbc_einstellungen.h"
#include "cadastre/ui/tform_alkis_assistent_flurstueck.h"
#include "cadastre/ui/tform_alkis_assistent_grundbuch.h"
#include "cadastre/ui/tform_alkis_import_dialog.h"
#include "cadastre/ui/tform_alkis_profil_einstellungen.h"
#include "cadastre/ui/tform_alkis_such_dialog.h"
#include "contract/ui/tform_arrondierung.h"
#include "contract/ui/tform_beitrag.h"
#include "contract/ui/tform_bemerkungen.h"
#include "contract/ui/tform_bemerkungen_eignung.h"
#include "contract/ui/tform_bodenwert.h"
#include "contract/ui/tform_einstellungauswahlgrossraumlage.h"
#include "contract/ui/tform_erfunb.h"
#include "contract/ui/tform_ergebnisuebersicht.h"
#include "contract/ui/tform_externe_objekte.h"
#include "contract/ui/tform_gaakennung.h"
#include "contract/ui/tform_gemeinbedarfsflaechen.h"
#include "contract/ui/tform_grundbuch.h"
#include "contract/ui/tform_kaeufer.h"
#include "contract/ui/tform_kunden.h"
#include "contract/ui/tform_landdialoge.h"
#include "contract/ui/tform_landseiten.h"
#include "contract/ui/tform_nachschlagauswahl.h"
#include "contract/ui/tform_nutzungboden.h"
#include "contract/ui/tform_objektart_objekt.h"
#include "contract/ui/tform_objektart_vergleichswert.h"
#include "contract/ui/tform_vertrag_kopieren.h"
#include "contract/vertragskopie.h"
#include "core/dienste.h"
#include "core/tdm_defaultvalues.h"
#include "core/teingabefeld.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/tstandardeinstellungen.h"
#include "core/ui/tform_db_fehler.h"
#include "core/ui/tformsqlbildschirm.h"
#include "dataanalysis/ui/tform_datenanalyse.h"
#include "dataanalysis/ui/tform_datenanalyse_einstellungen.h"
#include "dataanalysis/ui/tform_datenanalyse_felder.h"
#include "dataanalysis/ui/tform_datenanalyse_profile.h"
#include "dataanalysis/ui/tform_felderdaten.h"
#include "dbwart/allgemein.h"
#include "dbwart/statistik_dyn.h"
#include "dbwart/tdbwart_ini.h"
#include "dbwart/tdm_dbwart.h"
#include "dbwart/tplausidaten.h"
#include "dbwart/ui/tfform_benutzerrechte.h"
#include "dbwart/ui/tform_bwk_anteile.h"
#include "dbwart/ui/tform_dbwart.h"
#include "dbwart/ui/tform_dbwart_changepwdsysdba.h"
#include "dbwart/ui/tform_dbwart_changezugangspasswort.h"
#include "dbwart/ui/tform_dbwart_plausi.h"
#include "dbwart/ui/tform_dbwart_programmzugang.h"
#include "dbwart/ui/tform_dbwart_user_password.h"
#include "dbwart/ui/tform_doppelauswahl.h"
#include "dbwart/ui/tform_feldauswahl.h"
#include "dbwart/ui/tform_feldauswahl_eximport.h"
#include "dbwart/ui/tform_hilfedatei_konfig.h"
#include "dbwart/ui/tform_immobilienmarktbericht.h"
#include "dbwart/ui/tform_irw_feldauswahl.h"
#include "dbwart/ui/tform_join.h"
#include "dbwart/ui/tform_neuberechnung.h"
#include "dbwart/ui/tform_nhk2010_gnd.h"
#include "dbwart/ui/tform_vertraege_auswaehlen.h"
#include "dbwart/ui/tformanonymisierung.h"
#include "dbwart/ui/tfrm_schablonetextfelder.h"
#include "derivations/ui/tform_ausgleichungfunktion.h"
#include "derivations/ui/tform_bodenpreisindex_aktuell_auswahl.h"
#include "derivations/ui/tform_liegenschaftszinssatz.h"
#include "derivations/ui/tform_sachwertmarktanpassung.h"
#include "derivations/ui/tform_swmarktanpassunggruppe.h"
#include "derivations/ui/tformbodenpreisindex.h"
#include "derivations/ui/tformliegenschaftszinssatzformel.h"
#include "diagrams/ui/tdiagrammchart.h"
#include "diagrams/ui/tform_diagramm.h"
#include "diagrams/ui/tform_diagrammgruppe.h"
#include "diagrams/ui/tform_diagrammgruppeoeffnen.h"
#include "diagrams/ui/tform_teeviewer.h"
#include "diagrams/ui/tform_texterzeugung_diagramm.h"
#include "diagrams/ui/tformchartkonfig.h"
#include "documents/ui/tform_fragebogen_rtf.h"
#include "documents/ui/tform_texterzeugung_rtf.h"
#include "exports/ui/tform_export_talvo.h"
#include "exports/ui/tform_tabelle_exportieren.h"
#include "gis/gis_einstellungsgruppen.h"
#include "gis/postgis/tscgiseinstellungen.h"
#include "gis/tcp/txmlip_grafik.h"
#include "gis/ui/tform_wartedialog.h"
#include "gis/ui/tformkoordinatenmain.h"
#include "gis/ui/tformxmlip_grafik.h"
#include "gis/ui/tmsgisdatenabrufdlg.h"
#include "gis/ui/tpostgissync.h"
#include "indexupdater/tdm_main.h"
#include "indexupdater/ui/tform_baupreisindextabelle.h"
#include "indexupdater/ui/tform_dbwart_changepwdsysdba.h"
#include "indexupdater/ui/tfrm_dlgmessage.h"
#include "indexupdater/ui/tfrm_mainindexnachtrag.h"
#include "landindex/anpassungsauswahl.h"
#include "landindex/tdm_bodenpreisindex.h"
#include "landindex/ui/tform_anpassungbrw.h"
#include "landindex/ui/tform_bodenpreisindex_anpanbrwcalc.h"
#include "landindex/ui/tform_bodenpreisindexanpanbrw.h"
#include "landindex/ui/tform_bodenpreisindexeinzelauswahl.h"
#include "landindex/ui/tform_brw_anp_memo.h"
#include "landindex/ui/tform_lage_faktor.h"
#include "landindex/ui/tform_stichtag_anpassung.h"
#include "landindex/ui/tform_umrechnung_faktor.h"
#include "landvalues/ableitung/brwableitungsbaum.h"
#include "landvalues/ableitung/brwknotendaten.h"
#include "landvalues/ableitung/tanpassung.h"
#include "landvalues/ableitung/tbrwuebernahme.h"
#include "landvalues/ableitung/tdm_bodenrichtwertableitung.h"
#include "landvalues/ui/tform_bodenrichtwert_kopieren.h"
#include "landvalues/ui/tform_bodenrichtwerte.h"
#include "landvalues/ui/tform_brw_odbc_einstellungen_v.h"
#include "landvalues/ui/tform_brwableitung.h"
#include "landvalues/ui/tform_brwableitung_hauptformular.h"
#include "landvalues/ui/tform_brwableitung_uebernahmebrw.h"
#include "landvalues/ui/tform_brwableitunganpassungenberechnen.h"
#include "landvalues/ui/tform_brwableitungauswahlberechnung.h"
#include "landvalues/ui/tform_brwableitungfreizusatz.h"
#include "landvalues/ui/tform_brwableitunggruppe.h"
#include "landvalues/ui/tform_brwableitungmerkmaldetails.h"
#include "landvalues/ui/tform_brwableitungmittelwertanpassungauswahl.h"
#include "landvalues/ui/tform_brwableitungschritt4.h"
#include "landvalues/ui/tform_brwableitungschritt5.h"
#include "landvalues/ui/tform_immobilienrichtwert_kopieren.h"
#include "landvalues/ui/tform_immobilienrichtwerte.h"
#include "landvalues/ui/tform_irw_faktor.h"
#include "landvalues/ui/tform_richtwert_einstellungen.h"
#include "landvalues/ui/tform_richtwert_import.h"
#include "landvalues/ui/tform_richtwerte_exportieren.h"
#include "landvalues/ui/tform_suche_bodenrichtwert.h"
#include "landvalues/ui/tform_suche_brwableitung.h"
#include "landvalues/ui/tform_texterzeugung_brwableitung.h"
#include "lookup/datenbankpruefung.h"
#include "lookup/fremdlisten.h"
#include "lookup/tdm_infodaten.h"
#include "lookup/tdm_nachschlag_allgemein.h"
#include "lookup/tdm_nachschlagelisten.h"
#include "lookup/tdm_text.h"
#include "lookup/tdmdbxnachschlagerweiterbareauswahlfelder.h"
#include "lookup/ui/tform_fremdliste.h"
#include "lookup/ui/tform_individualtabelle.h"
#include "lookup/ui/tform_plz_ort.h"
#include "lookup/ui/tform_quendra_db_check.h"
#include "lookup/ui/tform_textbaustein_auswahl.h"
#include "lookup/ui/tnachschlagetabellenf.h"
#include "lookup/ui/tquelle_neuf.h"
#include "marketreport/entries/profilselektion.h"
#include "marketreport/entries/teintragnodedatatyp1.h"
#include "marketreport/entries/teintragnodedatatyp2.h"
#include "marketreport/entries/teintragnodedatatyp3.h"
#include "marketreport/entries/teintragnodedatatyp4.h"
#include "marketreport/outline/tdm_gmbtextbausteine.h"
#include "marketreport/outline/tinhaltsverzeichnis.h"
#include "marketreport/store/tdm_grundstuecksmarktbericht.h"
#include "marketreport/store/tindividualeinstellungen.h"
#include "marketreport/ui/tform_gmb_hauptformular.h"
#include "marketreport/ui/tform_gmb_start.h"
#include "marketreport/ui/tform_gmb_textbausteinepreview.h"
#include "marketreport/ui/tform_gmb_vorlageauswaehlen.h"
#include "marketreport/ui/tform_gmbbaujahrsgruppen.h"
#include "marketreport/ui/tform_gmbeintragtyp0.h"
#include "marketreport/ui/tform_gmbeintragtyp1.h"
#include "marketreport/ui/tform_gmbeintragtyp2.h"
#include "marketreport/ui/tform_gmbeintragtyp3.h"
#include "marketreport/ui/tform_gmbeintragtyp4.h"
#include "marketreport/ui/tformgmbtexterzeugung.h"
#include "marketreport/ui/tformrtfeingabe.h"
#include "marketreport/ui/tfrmloeschdlg.h"
#include "nhk/tdm_nhk2010.h"
#include "nhk/ui/tform_nhk2000_faktoren.h"
#include "nhk/ui/tform_nhk2000_grundwert.h"
#include "nhk/ui/tform_nhk2000_modifizierungen.h"
#include "nhk/ui/tform_nhk2010_dialoge.h"
#include "nhk/ui/tform_nhk_2000.h"
#include "nhk/ui/tform_nhk_2010.h"
#include "officialstats/common/tdmdbxstatistischelandesaemter.h"
#include "officialstats/ui/tform3.h"
#include "officialstats/ui/tform_core.h"
#include "officialstats/ui/tform_immobilienmarktbericht.h"
#include "officialstats/ui/tform_statistik_deutscher_staedtetag.h"
#include "officialstats/ui/tform_statistik_finanzverwaltung_rlp.h"
#include "officialstats/ui/tform_statistik_gb_kaufpreiserfassung.h"
#include "officialstats/ui/tform_statistik_haeuserpreisindex.h"
#include "officialstats/ui/tform_statistik_ogaa.h"
#include "officialstats/ui/tform_statistik_sla_bayern.h"
#include "officialstats/ui/tform_statistik_sla_mv.h"
#include "officialstats/ui/tform_statistik_sla_saarland.h"
#include "officialstats/ui/tform_statistik_sla_sachsen.h"
#include "officialstats/ui/tform_statistik_sla_thueringen.h"
#include "officialstats/ui/tform_statistik_statlandesamt_rlp.h"
#include "officialstats/ui/tform_statistiken_bbr.h"
#include "officialstats/ui/tform_statistiken_gewos.h"
#include "officialstats/ui/tform_statistikirisnrw.h"
#include "orabruecke/ui/tform_ora_bridge.h"
#include "platform/data/datasource.h"
#include "platform/data/field.h"
#include "platform/data/memorydataset.h"
#include "platform/data/query.h"
#include "platform/data/ui/dbtableview.h"
#include "platform/odbc/odbcverbindung.h"
#include "recalc/ui/tform_automatischeaktualisierung.h"
#include "recalc/ui/tform_neuberechnung.h"
#include "recalc/ui/tform_vertraege_auswaehlen.h"
#include "recalc/ui/tform_vertraege_auswaehlen_loeschen.h"
#include "recalc/ui/tform_vertraege_auswaehlen_neuberechen.h"
#include "schema/referenzdaten.h"
#include "schema/startlisten.h"
#include "search/fields/tselektion_hilfsklasse.h"
#include "search/profiles/tdm_profileallgemein.h"
#include "search/profiles/tdm_suchprofilesql.h"
#include "search/ui/freieselektion_dialoge.h"
#include "search/ui/freieselektion_seitendialoge.h"
#include "search/ui/kaufpreisauskunft_formulare.h"
#include "search/ui/suchergebnis_anbindung.h"
#include "search/ui/tform_feldauswahl.h"
#include "search/ui/tform_kp_auskunft.h"
#include "search/ui/tform_profile_auswaehlen.h"
#include "search/ui/tform_profileallgemein.h"
#include "search/ui/tform_stdsuchform.h"
#include "search/ui/tform_suche_plz.h"
#include "search/ui/tform_suchebodenpreisindizes.h"
#include "search/ui/tform_suchen_freieselektion.h"
#include "search/ui/tform_suchergebnis.h"
#include "search/ui/tform_suchergebnis_sortierung.h"
#include "search/ui/tform_suchprofile.h"
#include "search/ui/tform_suchprofilesql.h"
#include "search/ui/tformexceltexterzeugung.h"
#include "shell/settings/ui/tform_ini_gaa_zusammensetzung.h"
#include "shell/settings/ui/tqz_einstellungenf.h"
#include "shell/settings/ui/tqz_farbdialogf.h"
#include "shell/settings/ui/tqz_fontdialogf.h"
#include "shell/settings/ui/ts_pfadeinstellungen.h"
#include "shell/settings/ui/tww_suchenf.h"
#include "shell/ui/tanmeldungf.h"
#include "shell/ui/tform_calculator.h"
#include "shell/ui/tform_plausi_protokoll.h"
#include "shell/ui/tinfoscreenf.h"
#include "standards/ui/tform_nhk2000_std_text.h"
#include "standards/ui/tform_nhk2010_std_text.h"
#include "statistics/analyse_anlegen.h"
#include "statistics/klassenbildung.h"
#include "statistics/regressionsanalyse.h"
#include "statistics/signifikanzanalyse.h"
#include "statistics/statistikberechnung.h"
#include "statistics/tstatistikmodulberechnungbaumklasse.h"
#include "statistics/tstatistikmodulberechnungspalten.h"
#include "statistics/tstatistikmodulstatistikbaumklasse.h"
#include "statistics/ui/tform_statistikgmm.h"
#include "statistics/ui/tform_statistikgmmneu.h"
#include "statistics/ui/tform_statistikmodul.h"
#include "statistics/ui/tform_statistikmodulausgabeexcel.h"
#include "statistics/ui/tform_statistikmodulberechnung.h"
#include "statistics/ui/tform_statistikmodulberechnungspalteumbenennen.h"
#include "statistics/ui/tform_statistikmodulberechnungsspalteneu.h"
#include "statistics/ui/tform_statistikmodulberechnungsspaltenloeschen.h"
#include "statistics/ui/tform_statistikmoduldatenzusammenstellung.h"
#include "statistics/ui/tform_statistikmoduldiagramm.h"
#include "statistics/ui/tform_statistikmodulformelassistent.h"
#include "statistics/ui/tform_statistikmodulformelassistentopen.h"
#include "statistics/ui/tform_statistikmodulformelauswahl.h"
#include "statistics/ui/tform_statistikmodulklassenbildung.h"
#include "statistics/ui/tformstatistikmodulfarbeinstellungen.h"
#include "tests/buildings/gebaeudetest.h"
#include "tests/cadastre/alkistest.h"
#include "tests/core/feldlogiktest.h"
#include "tests/dbwart/hauptdatenbank.h"
#include "tests/layout/layoutpruefung.h"
#include "tests/lookup/tabellenordner.h"
#include "tests/search/suchmodul.h"
#include "tests/search/suchprofildatenbank.h"
#include "tests/standards/nhk2000_standardtest.h"
#include "tests/standards/standardformtest.h"
#include "tests/support/recordingdialogs.h"
#include "webexport/ui/tform_stammdaten_zkps_export.h"
#include "widgets/forms/ui/tform_progress.h"
#include "widgets/forms/ui/tform_progress2.h"
#include "widgets/forms/ui/tform_progress_cancel.h"
#include "widgets/forms/ui/tform_stddlg.h"
#include "widgets/forms/ui/tform_suchprofilumbenennen.h"
#include "widgets/forms/ui/tfrmanalyseprotokoll.h"
#include "widgets/forms/ui/tfrmdruckverlauf.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <deque>
#include <functional>
#include <iostream>
#include <memory>
#include <vector>

namespace {

// The two screens of the offscreen platform (tests/layout/bildschirme.json),
// unless the caller chose another platform or configuration.
const bool kBildschirmeGewaehlt = [] {
    // Qt picks the platform plugin when the application object is built, so the variable has to be
    // in place before that. Initialising a namespace constant with a lambda runs this code before
    // main(). The constant itself carries no information: the lambda returns true in each case and
    // is there for its side effect.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // An unset variable and a bare "offscreen" both get the screen configuration. Any other value
    // is left as it is, so a caller who sets "offscreen:configfile=..." or a desktop platform
    // keeps that choice. Fenster_Pruefen() then expects two screens from the chosen platform as
    // well.
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QByteArray(QZ_LAYOUT_BILDSCHIRME));
    return true;
}();

// One row of a check table: how a window is built and how it is placed. The tests fill vectors of
// these rows and pass them to Fenster_Pruefen(), which calls the factory anew for each screen.
// What a factory captures by reference or pointer must therefore live until that call returns, and
// the factory must work a second time on the state its first run left behind.
struct Fenster {
    // Borrowed, not copied: the characters must outlive the table. String literals do so by
    // themselves, while names computed at run time need storage of their own, as in the
    // Fremdlisten test. The name serves as object name where the window has none, as the file name
    // of the picture and in the message about an exception. Rows showing the same class in several
    // states carry a suffix so that their pictures don't overwrite one another.
    const char *name;
    // Returns a finished window that is owned by the caller. It is called inside the try block of
    // Fenster_Pruefen(), so a std::exception thrown here becomes a test failure naming the row,
    // and the remaining rows still run.
    std::function<std::unique_ptr<QWidget>()> machen;
    enum class Art {
        Dialog, // shown as it sizes itself
        Seite, // a page of the entry window: docked as the entry window docks it
        Fuellend, // a work window: as large as the main window's work area
    };
    // Rows that give just a name and a factory are checked as dialogs. The other kinds have to be
    // named in the row or set afterwards, as the seite helpers of the tests do.
    Art art = Art::Dialog;
};
using Art = Fenster::Art;

// A page in a scroll area of a window that fills the screen, as the entry
// window shows its pages.
std::unique_ptr<QWidget> Angedockt(std::unique_ptr<QWidget> seite, const QScreen &bildschirm)
{
    // The carrier takes over the page's object name because Layoutfehler() is given the carrier,
    // and its lines begin with the name of the window it was given. The name has to be read before
    // the page is released into the scroll area.
    auto traeger = std::make_unique<QWidget>();
    traeger->setObjectName(seite->objectName());
    auto *l = new QVBoxLayout(traeger.get());
    l->setContentsMargins(0, 0, 0, 0);
    auto *rollen = new QScrollArea(traeger.get());
    // A resizable scroll area stretches the page to the visible area but does not go below the
    // page's minimum size. A page that needs more room than the screen offers keeps its size and
    // gets scroll bars instead of being squeezed.
    rollen->setWidgetResizable(true);
    rollen->setFrameShape(QFrame::NoFrame);
    // setWidget() takes ownership, hence release(): a unique_ptr still holding the page would
    // delete it a second time. The new parent also clears the page's window type, so a page
    // derived from a dialog becomes an ordinary child widget. From here on carrier, scroll area
    // and page are freed together through the returned pointer.
    rollen->setWidget(seite.release());
    l->addWidget(rollen);
    // The same size as Fenster_Pruefen() gives a Fuellend window. For an available area of
    // 1366x768 that is 1306x688, and since the window is later moved to 20,20 it leaves 40 pixels
    // at the right and 60 at the bottom.
    traeger->resize(bildschirm.availableGeometry().size() - QSize(60, 80));
    return traeger;
}

// With QZ_LAYOUT_BILDER set to a folder, the picture of each window on the
// notebook screen is saved there as <name>.png (scripts/screenshot.sh).
void Bild_Speichern(QWidget &fenster, const QScreen &bildschirm, const QString &name)
{
    // Without the variable the function returns before anything is rendered or written. The
    // comparison uses the full size of the screen and not its available area, so the picture is
    // taken in one of the two rounds and a row yields one file instead of a second one overwriting
    // the first.
    const QString ordner = qEnvironmentVariable("QZ_LAYOUT_BILDER");
    if (ordner.isEmpty() || bildschirm.size() != QSize(1366, 768))
        return;
    // Creates missing parent folders too and succeeds if the folder is already there, so it can
    // run again for each window. An existing picture of the same name is replaced by the newer
    // one.
    QDir().mkpath(ordner);
    fenster.grab().save(QDir(ordner).filePath(name + QStringLiteral(".png")));
}

// Each window of the table on each screen; the faults are printed, their
// number is returned.
int Fenster_Pruefen(const std::vector<Fenster> &tabelle)
{
    // The screens form the outer loop, so the whole table runs on the first screen and then once
    // more on the second. State that a factory leaves in a fixture is therefore seen by the later
    // rows and again by the first rows of the second round.
    const QList<QScreen *> bildschirme = QGuiApplication::screens();
    // EXPECT and not ASSERT: with another number of screens the test fails, but the windows are
    // still checked on the screens present and their faults printed. An ASSERT could not be used
    // here anyway, because it returns without a value from a function that returns int.
    EXPECT_EQ(bildschirme.size(), 2) << "the check needs the two screens of tests/layout/bildschirme.json";
    int anzahl = 0;
    for (QScreen *s : bildschirme) {
        for (const Fenster &f : tabelle) {
            // The try block covers one window on one screen. When a step throws, the timer and the
            // window are destroyed while the block is left, and the loop goes on with the next
            // row.
            try {
                // The window lives until the end of the block and is gone before the next factory
                // runs, so two rows of a table don't have their windows at the same time. The
                // factory may set up a contract, a building or a switch first, which is why the
                // window is built here and not when the table is written.
                std::unique_ptr<QWidget> w = f.machen();
                // A window that names itself keeps its name, so a printed fault can show another
                // name than the row. This must come before the docking below, because Angedockt()
                // copies the name to the carrier.
                if (w->objectName().isEmpty())
                    w->setObjectName(QString::fromLatin1(f.name));
                // After the docking w is the carrier with the page inside it, and placing,
                // showing, checking and saving all act on the carrier. A Dialog row passes through
                // unchanged and keeps the size it gives itself.
                if (f.art == Art::Seite)
                    w = Angedockt(std::move(w), *s);
                else if (f.art == Art::Fuellend)
                    w->resize(s->availableGeometry().size() - QSize(60, 80));
                // Puts the window on the screen of this round. With a second screen starting at x
                // = 1366, for example, it goes to 1386,20. The check compares against the screen
                // the window lies on, so without the move the second round would measure against
                // the wrong one.
                w->move(s->availableGeometry().topLeft() + QPoint(20, 20));
                // a hint a window shows modally on opening is confirmed
                QTimer bestaetigen;
                // Relevant when show() itself runs a modal dialog and with it a nested event loop:
                // the call below would then not return until somebody answers. The timer fires
                // inside that loop and accepts the active modal dialog. The comparison with the
                // window itself keeps a modal window under test from being accepted and closed by
                // its own check.
                QObject::connect(&bestaetigen, &QTimer::timeout, [fenster = w.get()] {
                    if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()); d && d != fenster)
                        d->accept();
                });
                // The timer repeats every 50 milliseconds until it is stopped, so several hints
                // shown one after another are confirmed as well. It has to start before show(),
                // since nothing after that line runs while a hint is open.
                bestaetigen.start(50);
                w->show();
                // Stopped before the check so that later event processing cannot close a dialog
                // that belongs to the window. If show() throws, the timer's destructor ends it,
                // and as it is declared after w it goes before the window its handler points to.
                bestaetigen.stop();
                // Checked after show(), since layouts give the controls their final geometry when
                // the window is shown. Before that many of them would still have default sizes and
                // the result would mean little.
                const QStringList fehler = qz::test::Layoutfehler(w.get());
                // Taken while the window is still visible and before the faults are printed, so a
                // window with faults is pictured as well and the picture can be laid beside the
                // printed lines.
                Bild_Speichern(*w, *s, QString::fromLatin1(f.name));
                // The size of the screen is put in front because the same window may fit one
                // screen and not the other. A line then begins like "1366x768 Verbaut:
                // Knopf_Schmal".
                for (const QString &z : fehler)
                    std::cout << s->size().width() << "x" << s->size().height() << " " << z.toStdString() << std::endl;
                // Counts lines of faults, not windows: a window with three faults on both screens
                // adds six.
                anzahl += int(fehler.size());
                // Hidden and not closed, so no close event reaches the window and nothing that a
                // window does or asks on closing takes place here. The destructor at the end of
                // the block then frees it.
                w->hide();
            } catch (const std::exception &e) {
                // An exception does not raise the count. The test fails through this line all the
                // same, even though the returned number may be 0 and the caller's EXPECT_EQ holds.
                ADD_FAILURE() << f.name << ": " << e.what();
            }
        }
    }
    // Printed with 0 as well, so the output shows that the table was run to its end.
    std::cout << anzahl << " Layoutfehler\n";
    return anzahl;
}

// Builds a window and returns it as the base type the table needs, which spares each row the
// conversion. Arguments are forwarded with their deduced type, so a null parent must be written as
// nullptr: a literal 0 would arrive as an int and not convert to a pointer. Rows that must set up
// the window after construction use make_unique directly and convert at the end.
template <typename T, typename... A>
std::unique_ptr<QWidget> neu(A &&...a)
{
    return std::make_unique<T>(std::forward<A>(a)...);
}

// --- the check itself ------------------------------------------------------------------------

// A dialog that fails in every way the check knows.
struct Verbauter_Dialog : QDialog {
    // The geometry is set by hand without a layout, since a layout would repair the faults. The
    // controls are placed so that each has one fault: six faults in all, with the overlapping pair
    // reported once. Whoever moves or adds a control must keep them apart, or the count in
    // FindetJedeArtVonFehler no longer fits.
    Verbauter_Dialog()
    {
        setObjectName(QStringLiteral("Verbaut"));
        resize(300, 200);
        auto *knopf = new QPushButton(QStringLiteral("Abbrechen"), this);
        knopf->setObjectName(QStringLiteral("Knopf_Draussen"));
        // In a dialog of 300x200 the button ends at 250 + 93 = 343 and 170 + 31 = 201, so it
        // sticks out by 43 pixels at the right and by one at the bottom. It is wide enough for its
        // short text, which keeps a clipped text from being reported as a second fault.
        knopf->setGeometry(250, 170, 93, 31); // beyond the right and bottom edge
        auto *schmal = new QPushButton(QStringLiteral("Übernehmen und schließen"), this);
        schmal->setObjectName(QStringLiteral("Knopf_Schmal"));
        // 60 pixels are too few for the 25 letters and spaces of the caption. The button ends at x
        // = 70 and y = 175, well inside the dialog and clear of the inputs.
        schmal->setGeometry(10, 150, 60, 25);
        auto *label = new QLabel(QStringLiteral("Bauweise/Gebäudestellung zur Nachbarbebauung:"), this);
        label->setObjectName(QStringLiteral("Label_Kurz"));
        // Clipped in both directions: 80 pixels for 45 characters and a height of 6. The long text
        // also exercises the shortening in the printed line, which breaks off after 40 characters
        // and adds three dots.
        label->setGeometry(10, 10, 80, 6);
        auto *flach = new QLineEdit(this);
        flach->setObjectName(QStringLiteral("Edit_Flach"));
        // Wide enough but only 6 pixels high, which is below the minimum size hint of a line edit.
        // It ends at y = 36, so it does not touch Edit_A, which begins at 60.
        flach->setGeometry(10, 30, 100, 6);
        auto *a = new QLineEdit(this);
        a->setObjectName(QStringLiteral("Edit_A"));
        // Edit_A covers x 10 to 130 and y 60 to 84, Edit_B x 60 to 180 and y 70 to 94. They share
        // an area of 70x14 pixels. Both have a normal height, so the overlap is their one fault.
        a->setGeometry(10, 60, 120, 24);
        auto *b = new QLineEdit(this);
        b->setObjectName(QStringLiteral("Edit_B"));
        b->setGeometry(60, 70, 120, 24);
        auto *tabelle = new QTableWidget(2, 1, this);
        tabelle->setObjectName(QStringLiteral("Tabelle_Schmal"));
        tabelle->setHorizontalHeaderLabels({QStringLiteral("Gebäudesachwert [€]")});
        // The column is narrowed after its title is set. The table itself stands at x 190 to 290
        // and y 10 to 110, inside the dialog and beside the inputs, so only its column title is at
        // fault.
        tabelle->horizontalHeader()->resizeSection(0, 30);
        tabelle->setGeometry(190, 10, 100, 100);
    }
};

// Checks the checker: a search that finds nothing would let all the other tests pass. The dialog
// is moved fully onto the screen first, so the faults come from its controls and not from the
// window's position.
TEST(Layoutpruefung, FindetJedeArtVonFehler)
{
    Verbauter_Dialog d;
    d.move(QGuiApplication::primaryScreen()->availableGeometry().topLeft() + QPoint(20, 20));
    d.show();
    const QStringList fehler = qz::test::Layoutfehler(&d);
    const QString alle = fehler.join(QLatin1Char('\n'));
    // Compared by substring, because the line about the column title ends with the width that the
    // text would need, and that depends on the font. The expected text therefore stops at "statt".
    // The literals hold umlauts in UTF-8 and have to be decoded with fromUtf8().
    for (const char *erwartet :
         {"Verbaut: Knopf_Draussen \"Abbrechen\": außerhalb von Verbaut",
          "Verbaut: Knopf_Schmal \"Übernehmen und schließen\": Text abgeschnitten",
          "Verbaut: Label_Kurz \"Bauweise/Gebäudestellung zur Nachbarbeba...\": Text "
          "abgeschnitten",
          "Verbaut: Edit_Flach: kleiner als sein Mindestmaß", "Verbaut: Edit_A: liegt auf Edit_B",
          "Verbaut: Tabelle_Schmal: Spaltenkopf \"Gebäudesachwert [€]\" abgeschnitten (Breite 30 statt"})
        EXPECT_TRUE(alle.contains(QString::fromUtf8(erwartet))) << erwartet << "\n" << alle.toStdString();
    // The substring checks would not notice additional lines. The exact count makes sure that a
    // control isn't reported twice and that no sound one is reported.
    EXPECT_EQ(fehler.size(), 6) << alle.toStdString();
}

// A window taller than its screen must be reported itself and together with the controls that it
// carries off the screen. The button lies inside its parent here, so this is the other branch of
// the fault that Verbauter_Dialog shows with Knopf_Draussen.
TEST(Layoutpruefung, FensterAusserhalbDesBildschirms)
{
    const QRect bildschirm = QGuiApplication::primaryScreen()->availableGeometry();
    QDialog d;
    d.setObjectName(QStringLiteral("Zu_Hoch"));
    auto *l = new QVBoxLayout(&d);
    auto *ok = new QPushButton(QStringLiteral("OK"), &d);
    ok->setObjectName(QStringLiteral("OK"));
    // The stretch takes all spare height and pushes the button to the bottom edge. That is what
    // brings it into the part of the window that lies below the screen.
    l->addStretch(1);
    l->addWidget(ok);
    // The window starts at the top of the available area and is 200 pixels taller than it. With a
    // height of 768 it is 968 high, and the button at its lower end lies beyond the 768.
    d.resize(400, bildschirm.height() + 200);
    d.move(bildschirm.topLeft());
    d.show();
    const QStringList fehler = qz::test::Layoutfehler(&d);
    // Tests for the two lines by their content and not by number, so further faults of the same
    // window would not fail this test.
    EXPECT_TRUE(fehler.join(QLatin1Char('\n')).contains(QStringLiteral("Zu_Hoch: Fenster: ragt über den Bildschirm")));
    EXPECT_TRUE(
        fehler.join(QLatin1Char('\n')).contains(QStringLiteral("Zu_Hoch: OK \"OK\": außerhalb des Bildschirms")));
}

// The counterpart to the clipped dialog: the same long texts, now sized by a layout, must yield an
// empty list. It protects the window tests against false alarms, which would otherwise show up as
// faults in sound windows.
TEST(Layoutpruefung, SauberesFensterOhneFehler)
{
    QDialog d;
    auto *l = new QVBoxLayout(&d);
    l->addWidget(new QLabel(QStringLiteral("Bauweise/Gebäudestellung zur Nachbarbebauung:"), &d));
    l->addWidget(new QLineEdit(&d));
    l->addWidget(new QPushButton(QStringLiteral("Übernehmen und schließen"), &d));
    d.move(QGuiApplication::primaryScreen()->availableGeometry().topLeft() + QPoint(20, 20));
    d.show();
    EXPECT_EQ(qz::test::Layoutfehler(&d), QStringList());
}

// A window of the program widens the column titles of its grids to their
// text, also when the columns come after it is shown.
TEST(Layoutpruefung, SpaltenkoepfeZeigenIhrenText)
{
    // TForm_Std and not QDialog: the widening tested here belongs to this base class. With a plain
    // QDialog the 30 pixel columns would be reported, as the dialog Verbauter_Dialog shows.
    TForm_Std d;
    auto *tabelle = new QTableWidget(2, 2, &d);
    tabelle->setObjectName(QStringLiteral("Tabelle"));
    tabelle->setHorizontalHeaderLabels({QStringLiteral("Gebäudesachwert [€]"), QStringLiteral("Nr")});
    // Both columns start too narrow, by the default size and again for the first one. An empty
    // result after show() therefore means that the widths were changed on the way and did not fit
    // by chance.
    tabelle->horizontalHeader()->setDefaultSectionSize(30);
    tabelle->horizontalHeader()->resizeSection(0, 30);
    (new QVBoxLayout(&d))->addWidget(tabelle);
    d.move(QGuiApplication::primaryScreen()->availableGeometry().topLeft() + QPoint(20, 20));
    d.show();
    EXPECT_EQ(qz::test::Layoutfehler(&d), QStringList());
    // A column is added while the window is visible. It arrives with the default size of 30 and
    // gets its title in a second step, so the widening has to react to the title and not just to
    // the new column.
    tabelle->setColumnCount(3);
    tabelle->setHorizontalHeaderItem(2, new QTableWidgetItem(QStringLiteral("Rohertrag [€/Jahr]")));
    EXPECT_EQ(qz::test::Layoutfehler(&d), QStringList());
    // a column the clerk narrows stays narrow
    tabelle->horizontalHeader()->resizeSection(2, 40);
    // Lets postponed work run before the width is read. Without it a widening that comes later
    // through the event loop would go unnoticed and the last assertion would pass too early.
    QApplication::processEvents();
    EXPECT_EQ(tabelle->horizontalHeader()->sectionSize(2), 40);
}

// The data grid widens its columns itself, in any window, also when its
// columns are laid out while it shows.
TEST(Layoutpruefung, DatengitterZeigtSeineSpaltenkoepfe)
{
    // The dataset and its source are declared before the dialog, so they are destroyed after it.
    // The grid is a child of the dialog and loses its data only when it is already gone.
    qz::data::MemoryDataSet daten;
    daten.addFieldDef(QStringLiteral("GEBAEUDEWERT"), qz::data::FieldType::Float);
    daten.addFieldDef(QStringLiteral("BAUJAHR"), qz::data::FieldType::Integer);
    daten.open();
    qz::data::DataSource quelle;
    quelle.setDataSet(&daten);
    QDialog d;
    auto *gitter = new qz::data::DBTableView(&d);
    gitter->setDataSource(&quelle);
    (new QVBoxLayout(&d))->addWidget(gitter);
    // The width of 20 in the layout entry is far too small for the title. The window is a plain
    // QDialog this time, so a clean result has to come from the grid itself.
    gitter->setColumnLayout({{QStringLiteral("GEBAEUDEWERT"), 20, QStringLiteral("Gebäudesachwert [€]"), true}});
    d.move(QGuiApplication::primaryScreen()->availableGeometry().topLeft() + QPoint(20, 20));
    d.show();
    EXPECT_EQ(qz::test::Layoutfehler(&d), QStringList());
    // Sets the layout again while the grid is on the screen, with the first column narrowed once
    // more and a second one added. Both titles must fit without another show().
    gitter->setColumnLayout({{QStringLiteral("GEBAEUDEWERT"), 20, QStringLiteral("Gebäudesachwert [€]"), true},
                             {QStringLiteral("BAUJAHR"), 20, QStringLiteral("Baujahr der Modernisierung"), true}});
    EXPECT_EQ(qz::test::Layoutfehler(&d), QStringList());
}

// --- windows without a database ------------------------------------------------------------------

TEST(Fensterlayout, Grundfenster)
{
    qz::test::RecordingDialogs dialoge;
    // the administration tool's windows: its data module unconnected, its
    // settings and a program user in memory
    qz::dbwart::TDM_DBWart dbwart;
    // These objects are handed to the rows by reference, and the windows are built later inside
    // Fenster_Pruefen(). They are locals of the test and outlive that call. The same objects serve
    // both screens.
    qz::dbwart::TDBWart_Ini dbwartIni;
    qz::data::MemoryDataSet dbwartBenutzer;
    // The fields must be defined before open(). The two text columns hold the user, and the loop
    // adds one integer column for each right, which is what the window for the user rights is
    // given to work on. A right that a window looks up by name has to be listed here.
    dbwartBenutzer.addFieldDef(QStringLiteral("NAME"), qz::data::FieldType::String, 50);
    dbwartBenutzer.addFieldDef(QStringLiteral("PASSWORT"), qz::data::FieldType::String, 128);
    for (const char *recht :
         {"ZUGANG_UNBEBAUT", "ZUGANG_BEBAUT", "ZUGANG_ERBBAU", "ZUGANG_WTE", "VERTRAGSPERREN", "VERTRAGLOESCHEN",
          "VERTRAEGE_LOESCHEN", "AKTUALISIEREN", "EXPORTIEREN", "IMPORTIEREN", "VERTRAEGE_NEUBERECHNEN", "VN_GESPERRT",
          "PROGRAMMEINSTELLUNGEN", "KOORDINATEN", "CHANGE_AUSWAHL", "CHANGE_NACHSCHLAG", "SUCHPROFILE_SQL",
          "SUCHPROFIL_SQL_EDIT", "RECHTEVERWALTUNG"})
        dbwartBenutzer.addFieldDef(QLatin1String(recht), qz::data::FieldType::Integer);
    dbwartBenutzer.open();
    const std::vector<Fenster> tabelle = {
        {"TAnmeldungF", [] { return neu<TAnmeldungF>(); }},
        {"TForm_Calculator", [] { return neu<TForm_Calculator>(); }},
        {"TFormBodenpreisindex", [] { return neu<TFormBodenpreisindex>(); }},
        {"TForm_SachwertMarktanpassung", [] { return neu<TForm_SachwertMarktanpassung>(); }},
        {"TForm_Liegenschaftszinssatz", [] { return neu<TForm_Liegenschaftszinssatz>(); }},
        {"TForm_AusgleichungFunktion", [] { return neu<TForm_AusgleichungFunktion>(); }},
        {"TFormLiegenschaftsZinssatzFormel", [] { return neu<TFormLiegenschaftsZinssatzFormel>(); }},
        {"TForm_Eintrag_OrtsDB", [] { return neu<TForm_Eintrag_OrtsDB>(); }},
        {"TForm_Profile_Auswaehlen", [] { return neu<TForm_Profile_Auswaehlen>(); }},
        {"TForm_SuchprofilUmbenennen", [] { return neu<TForm_SuchprofilUmbenennen>(); }},
        {"TFormExcelTexterzeugung", [] { return neu<TFormExcelTexterzeugung>(); }},
        {"TForm_Datenanalyse_Profile", [] { return neu<TForm_Datenanalyse_Profile>(); }},
        {"TForm_Datenanalyse_Felder",
         [] {
             // One field whose new title equals the original one, so the list of the dialog has an
             // entry and is not checked empty. The chained assignment sets both titles from the
             // same text.
             qz::dataanalysis::Excel_Feld f;
             f.TITEL_ORIGINAL = f.TITEL_NEU = QStringLiteral("Gebäudeart");
             return neu<TForm_Datenanalyse_Felder>(QStringLiteral("Gebäude"), QList<qz::dataanalysis::Excel_Feld> {f});
         }},
        {"TForm_Progress", [] { return neu<TForm_Progress>(); }},
        {"TForm_Progress2", [] { return neu<TForm_Progress2>(); }},
        {"TForm_Progress2_Abbrechen",
         [] {
             // The same class as the row before it, but with cancelling allowed and a longer text.
             // The object has to be kept under its own type until both are set, and is turned into
             // the base type on return. The row's name has a suffix so that the two pictures stay
             // apart.
             auto f = std::make_unique<TForm_Progress2>();
             f->Abbrechen_Erlauben();
             f->Label1->setText(QStringLiteral("Verträge werden neu berechnet.."));
             return std::unique_ptr<QWidget>(std::move(f));
         }},
        {"TForm_Progress_Cancel", [] { return neu<TForm_Progress_Cancel>(); }},
        {"TfrmTippFenster", [] { return neu<TfrmTippFenster>(); }},
        {"TForm_KundenSuch_Dlg", [] { return neu<TForm_KundenSuch_Dlg>(); }},
        {"TForm_Umr_QM_Miete2", [] { return neu<TForm_Umr_QM_Miete2>(); }},
        {"TForm_Stichtag_Anp_TabProz", [] { return neu<TForm_Stichtag_Anp_TabProz>(); }},
        {"TForm_Std_PauschProzEinzel", [] { return neu<TForm_Std_PauschProzEinzel>(); }},
        {"TForm_DB_Fehler", [] { return neu<TForm_DB_Fehler>(); }},
        {"TForm_Plausi_Protokoll", [] { return neu<TForm_Plausi_Protokoll>(); }},
        {"TForm_Neuberechnung", [] { return neu<TForm_Neuberechnung>(nullptr); }},
        {"TForm_Texterzeugung_RTF",
         [] {
             // the internal purchase-price information shows every choice
             std::unique_ptr<QWidget> d = TForm_Texterzeugung_RTF::Create_Suchergebnis(nullptr, 1, 1);
             return d;
         }},
        {"TForm_Fragebogen_RTF",
         [] {
             // a building's letters offer every part
             return neu<TForm_Fragebogen_RTF>(nullptr, QStringLiteral("Action_Fb_K_beb_Grdst_MFH"),
                                              TForm_Fragebogen_RTF::Quelle::Leer, nullptr);
         }},
        {"TWW_SuchenF", [] { return neu<TWW_SuchenF>(); }},
        {"TQZ_FarbDialogF", [] { return neu<TQZ_FarbDialogF>(); }},
        {"TQZ_FontDialogF", [] { return neu<TQZ_FontDialogF>(); }},
        {"TForm_INI_Gaa_Zusammensetzung", [] { return neu<TForm_INI_Gaa_Zusammensetzung>(nullptr); }},
        {"TFormSQLBildschirm", [] { return neu<TFormSQLBildschirm>(); }},
        {"TInfoScreenF", [] { return neu<TInfoScreenF>(); }},
        {"TfrmAnalyseProtokoll", [] { return neu<TfrmAnalyseProtokoll>(); }},
        {"TfrmDruckverlauf", [] { return neu<TfrmDruckverlauf>(); }},
        {"Tfrm_MainIndexnachtrag", [] { return neu<qz::indexupdater::Tfrm_MainIndexnachtrag>(); }},
        {"Tfrm_Dlgmessage", [] { return neu<qz::indexupdater::Tfrm_Dlgmessage>(); }},
        {"TForm_DBWart_ChangePwdSysdba", [] { return neu<qz::indexupdater::TForm_DBWart_ChangePwdSysdba>(); }},
        {"dbwart::TForm_DBWart", [&dbwart] { return neu<qz::dbwart::TForm_DBWart>(dbwart); }},
        {"dbwart::TForm_DBWart_ChangePwdSysdba", [] { return neu<qz::dbwart::TForm_DBWart_ChangePwdSysdba>(); }},
        {"dbwart::TForm_DBWart_ChangeZugangspasswort",
         [&dbwartIni] { return neu<qz::dbwart::TForm_DBWart_ChangeZugangspasswort>(dbwartIni); }},
        {"dbwart::TForm_DBWart_Programmzugang", [] { return neu<qz::dbwart::TForm_DBWart_Programmzugang>(); }},
        {"dbwart::TForm_DBWart_User_Password",
         [&dbwartBenutzer] { return neu<qz::dbwart::TForm_DBWart_User_Password>(dbwartBenutzer); }},
        {"dbwart::TFForm_Benutzerrechte",
         [&dbwart, &dbwartBenutzer] { return neu<qz::dbwart::TFForm_Benutzerrechte>(dbwart, dbwartBenutzer); }},
        {"dbwart::TForm_Feldauswahl", [&dbwart] { return neu<qz::dbwart::TForm_Feldauswahl>(dbwart); }},
    };
    EXPECT_EQ(Fenster_Pruefen(tabelle), 0);
}

// --- the editor of the lookup tables and its dialogs, on a folder of tables -------------------------------

class Nachschlagefensterlayout : public Tabellenordner
{
protected:
    // Writes the one lookup table that the dialogs below work on. The dimensions include the fixed
    // parts: 3 columns and 3 rows with one fixed row and one fixed column leave 2x2 factors, for
    // example 1,25 for Zentrum and Wohnen. The names of file, source and group reappear in the
    // test, so they must be changed in both places.
    void SetUp() override
    {
        schreibe(QStringLiteral("Lagefaktoren_1"),
                 {"[Tabelle]", "Tabellenart=Lagefaktoren", "Quelle=Gutachterausschuss", "Update=0", "[Gruppe_1]",
                  "Titelzeile=Lagefaktoren Wohnen und Gewerbe", "DimSpalten=3", "DimZeilen=3", "DimFixedSpalten=1",
                  "DimFixedZeilen=1", "0=||Wohnen|Gewerbe", "1=|Zentrum|1,25|1,10", "2=|Rand|0,90|0,95",
                  "Erläuterungen=Stand 2020|"});
    }
    qz::test::RecordingDialogs dialoge;
};

// The editor and its small dialogs run on the folder filled in SetUp(). The path is copied into
// the factories, since they run later than the table is written.
TEST_F(Nachschlagefensterlayout, EditorUndDialoge)
{
    const QString o = ordner();
    const std::vector<Fenster> tabelle = {
        {"TNachschlagetabellenF",
         [o] {
             // Folder, kind, source and group are set first and Aktivieren() is called last, as it
             // takes no arguments and has to find its choice in these members. The values are
             // those written by SetUp(), so the editor comes up with a table in it and not with an
             // empty grid.
             auto e = std::make_unique<TNachschlagetabellenF>();
             e->Recht_Aendern = true;
             e->Ordner = o;
             e->Tabellenart = QStringLiteral("Lagefaktoren");
             e->Quelle = QStringLiteral("Gutachterausschuss");
             e->Gruppe = QStringLiteral("Gruppe_1");
             e->Aktivieren();
             return std::unique_ptr<QWidget>(std::move(e));
         }},
        {"TQuelle_neuF",
         [o] {
             // The existing source is passed with the name of its file, so the dialog for a new
             // source knows one that is already taken.
             return neu<TQuelle_neuF>(
                 o, QStringLiteral("Lagefaktoren"),
                 QList<TQuelleneintrag> {{QStringLiteral("Gutachterausschuss"), QStringLiteral("Lagefaktoren_1")}});
         }},
        {"TGruppe_neuF",
         [o] {
             // The folder and the file name are joined without a separator, so the path from
             // ordner() must bring its own. The file is the one that SetUp() wrote, with Gruppe_1
             // as the group that already exists.
             return neu<TGruppe_neuF>(QStringLiteral("Gutachterausschuss"), o + QStringLiteral("Lagefaktoren_1"),
                                      QStringList {QStringLiteral("Gruppe_1")});
         }},
        {"TForm_Individualtabelle_Neu", [o] { return neu<TForm_Individualtabelle_Neu>(o); }},
        {"TForm_Individualtabelle_Loeschen", [o] { return neu<TForm_Individualtabelle_Loeschen>(o); }},
    };
    EXPECT_EQ(Fenster_Pruefen(tabelle), 0);
}

// --- the contract's land pages and their dialogs ---------------------------------------------------

class Vertragsfensterlayout : public qz::test::FeldlogikTest
{
protected:
    // A window on a new contract of the sub-market and object type.
    Fenster vertrag(const char *name, int teilmarkt, int objektart, std::function<std::unique_ptr<QWidget>()> machen)
    {
        // Wraps the factory so that the contract is made at the moment the window is needed. The
        // helper runs while the table is being written, when no window exists yet. Closing the old
        // contract, creating a new one and opening it in the factory gives each window, on each
        // screen, a fresh contract without the input of the one before.
        return {name,
                [this, teilmarkt, objektart, machen] {
                    // The contract left open by the previous row is closed before the new one is
                    // created and opened. The window must be built after that, because it is given
                    // the services of a workstation that already has the contract open.
                    dm->Close_Vertragsdaten();
                    oeffnen(anlegen(teilmarkt, objektart, QStringLiteral("1000")));
                    return machen();
                },
                QByteArray(name).startsWith("TForm_Objektart_") || QByteArray(name) == "TForm_WerdendesBauland"
                    ? Art::Seite
                    : Art::Dialog};
    }
};

// The result summaries of the entry window, docked as it docks them, and
// the small dialogs of the first page, on the services of a workstation.
TEST_F(Vertragsfensterlayout, Ergebnisuebersichten)
{
    // The rows here use the plain form and not vertrag(), so no contract is created by them: the
    // windows get just the services. The reference stays valid because dm belongs to the fixture.
    qz::Dienste &d = dm->Dienste();
    const std::vector<Fenster> tabelle = {
        {"TFormErgebnisuebersichtUnbebautesBaureifesLand",
         [&d] { return neu<TFormErgebnisuebersichtUnbebautesBaureifesLand>(d); }, Art::Seite},
        {"TFormErgebnisuebersichtLandForstwirtschaft",
         [&d] { return neu<TFormErgebnisuebersichtLandForstwirtschaft>(d); }, Art::Seite},
        {"TFormErgebnisuebersichtBleibendeGBF", [&d] { return neu<TFormErgebnisuebersichtBleibendeGBF>(d, 0); },
         Art::Seite},
        {"TFormErgebnisuebersichtBebauteGrundstuecke",
         [&d] { return neu<TFormErgebnisuebersichtBebauteGrundstuecke>(d); }, Art::Seite},
        {"TFormErgebnisuebersichtWohnungsTeileigentum",
         [&d] { return neu<TFormErgebnisuebersichtWohnungsTeileigentum>(d); }, Art::Seite},
        {"TForm_Telefon", [&d] { return neu<TForm_Telefon>(d); }},
        {"TForm_GAAKennung", [&d] { return neu<TForm_GAAKennung>(d); }},
    };
    EXPECT_EQ(Fenster_Pruefen(tabelle), 0);
}

// The kind of a row follows from its name in vertrag(): TForm_Objektart_UBBL is docked as a page
// because of its prefix, TForm_Bodenwert is shown as a dialog. Renaming a row can therefore change
// how it is shown.
TEST_F(Vertragsfensterlayout, Landseiten)
{
    // The two numbers are the sub-market and the object type of the new contract.
    // TForm_Objektart_BodenII comes twice, on the object types 2 and 4, to see the page in both
    // forms. The suffix _Land tells them apart in the pictures and leaves the prefix intact, so
    // both are docked.
    const std::vector<Fenster> tabelle = {
        vertrag("TForm_Objektart_UBBL", 1, 2, [this] { return neu<TForm_Objektart_UBBL>(dm->Dienste()); }),
        vertrag("TForm_WerdendesBauland", 1, 3, [this] { return neu<TForm_WerdendesBauland>(dm->Dienste()); }),
        vertrag("TForm_Objektart_BodenII", 1, 2, [this] { return neu<TForm_Objektart_BodenII>(dm->Dienste()); }),
        vertrag("TForm_Objektart_BodenII_Land", 1, 4, [this] { return neu<TForm_Objektart_BodenII>(dm->Dienste()); }),
        vertrag("TForm_Objektart_FlLandForst", 1, 4,
                [this] { return neu<TForm_Objektart_FlLandForst>(dm->Dienste()); }),
        vertrag("TForm_Objektart_Erbbaurecht", 3, 9,
                [this] { return neu<TForm_Objektart_Erbbaurecht>(dm->Dienste()); }),
        vertrag("TForm_Baureife_Summen_Wartezeit", 1, 3,
                [this] { return neu<TForm_Baureife_Summen>(dm->Dienste(), TForm_Baureife_Summen::Wartezeit); }),
        vertrag("TForm_Baureife_Summen_Risiken", 1, 3,
                [this] { return neu<TForm_Baureife_Summen>(dm->Dienste(), TForm_Baureife_Summen::Risiken); }),
        vertrag("TForm_UBBL_Besonderheiten", 1, 2, [this] { return neu<TForm_UBBL_Besonderheiten>(dm->Dienste()); }),
        vertrag("TForm_Flurstueck_LandForst", 1, 4, [this] { return neu<TForm_Flurstueck_LandForst>(dm->Dienste()); }),
        vertrag("TForm_Erbbaurecht_Heimfall", 3, 9, [this] { return neu<TForm_Erbbaurecht_Heimfall>(dm->Dienste()); }),
        vertrag("TForm_Erbbaurecht_Heimfall_Liste", 3, 9,
                [this] { return neu<TForm_Erbbaurecht_Heimfall_Liste>(dm->Dienste()); }),
        vertrag("TForm_Erschliessung_Details", 1, 2,
                [this] { return neu<TForm_Erschliessung_Details>(dm->Dienste()); }),
        vertrag("TForm_beitrag", 1, 2, [this] { return neu<TForm_beitrag>(dm->Dienste()); }),
        vertrag("TForm_Bemerkungen", 1, 2, [this] { return neu<TForm_Bemerkungen>(dm->Dienste()); }),
        vertrag("TForm_Bemerkungen_Eignung", 1, 2, [this] { return neu<TForm_Bemerkungen_Eignung>(dm->Dienste()); }),
        vertrag("TForm_Bodenwert", 1, 2, [this] { return neu<TForm_Bodenwert>(dm->Dienste()); }),
        vertrag("TForm_Gemeinbedarfsflaechen", 1, 2,
                [this] { return neu<TForm_Gemeinbedarfsflaechen>(dm->Dienste()); }),
        vertrag("TForm_Grundbuch", 1, 2, [this] { return neu<TForm_Grundbuch>(dm->Dienste()); }),
        vertrag("TForm_Adressen_Loeschen", 1, 2, [this] { return neu<TForm_Adressen_Loeschen>(dm->Dienste()); }),
        vertrag("TForm_Stichtag_Anpassung", 1, 2, [this] { return neu<TForm_Stichtag_Anpassung>(dm->Dienste()); }),
        vertrag("TForm_Lage_Faktor", 1, 2, [this] { return neu<TForm_Lage_Faktor>(dm->Dienste()); }),
        vertrag("TForm_GFZ_Faktor", 1, 2, [this] { return neu<TForm_GFZ_Faktor>(dm->Dienste()); }),
        vertrag("TForm_GRZ_Faktor", 1, 2, [this] { return neu<TForm_GRZ_Faktor>(dm->Dienste()); }),
        vertrag("TForm_Flaeche_Faktor", 1, 2, [this] { return neu<TForm_Flaeche_Faktor>(dm->Dienste()); }),
        vertrag("TForm_GrdstForm_Faktor", 1, 2, [this] { return neu<TForm_GrdstForm_Faktor>(dm->Dienste()); }),
        vertrag("TForm_Nutz_Faktor_Nutzung", 1, 2,
                [this] { return neu<TForm_Nutz_Faktor>(dm->Dienste(), nullptr, 1); }),
        vertrag("TForm_Nutz_Faktor_Bauweise", 1, 2,
                [this] { return neu<TForm_Nutz_Faktor>(dm->Dienste(), nullptr, 2); }),
        vertrag("TForm_BodenpreisindexAnpAnBRW", 1, 2,
                [this] { return neu<TForm_BodenpreisindexAnpAnBRW>(dm->Dienste()); }),
        vertrag("TForm_BodenpreisindexAnpAnBRWStichtag", 1, 2,
                [] { return neu<TForm_BodenpreisindexAnpAnBRWStichtag>(); }),
        vertrag("TForm_AnpassungBRW", 1, 2, [] { return neu<TForm_AnpassungBRW>(); }),
        vertrag("TForm_BodenpreisIndexEinzelauswahl", 1, 2,
                [this] {
                    // Needs its list before it is shown, so it can't be built with neu(). The list
                    // is read for the contract that vertrag() has opened just before, which is why
                    // its number is fetched here and not outside the factory.
                    auto w = std::make_unique<TForm_BodenpreisIndexEinzelauswahl>();
                    // the list of the open contract lives as long as the dialog
                    qz::data::MemoryDataSet *liste =
                        qz::landindex::Anpassungsliste_Lesen(*dm, {dm->Offene_Vertrags_ID()}).release();
                    // The reading function returns a unique_ptr that is released above. From here
                    // the dialog is the parent and frees the list. Without a parent the list would
                    // stay behind after each of the two rounds.
                    liste->setParent(w.get());
                    w->Setze_Liste(liste);
                    return std::unique_ptr<QWidget>(std::move(w));
                }),
        vertrag("TForm_Bodenpreisindex_AnpAnBRWCalc", 1, 2,
                [this] { return neu<TForm_Bodenpreisindex_AnpAnBRWCalc>(dm->Dienste()); }),
        vertrag("TForm_EinstellungAuswahlGrossraumLage", 1, 2,
                [this] { return neu<TForm_EinstellungAuswahlGrossraumLage>(ubbl.get()); }),
    };
    EXPECT_EQ(Fenster_Pruefen(tabelle), 0);
}

// The other windows of a contract: its parties, copies, external objects,
// the condominium page and its dialogs, the land dialogs not yet above.
TEST_F(Vertragsfensterlayout, WeitereVertragsfenster)
{
    TDM_Gebaeude gebaeude(dm.get());
    TDM_Kaeufer kaeufer(dm.get());
    qz::contract::TVertragKopierer kopierer(dm->IBDatabase_Quendra);
    // A small list in memory with three places for the selection dialog in the last row. The ID
    // stays unset, and the dialog is told to show ORTNAME. The list is declared in the test and
    // passed by reference, so it serves both screens.
    qz::data::MemoryDataSet orte;
    orte.addFieldDef(QStringLiteral("ID"), qz::data::FieldType::Integer);
    orte.addFieldDef(QStringLiteral("ORTNAME"), qz::data::FieldType::String, 60);
    orte.open();
    for (const char *ort : {"Bonn", "Bonn-Beuel", "Bonn-Bad Godesberg"}) {
        orte.append();
        orte.fieldByName(QStringLiteral("ORTNAME")).setValue(QString::fromUtf8(ort));
        orte.post();
    }
    // the derivation's dialogs of steps 2 and 3
    qz::brw::TDM_Bodenrichtwertableitung ableitung(*dm);
    // These objects are shared by the dialogs of the derivation below and handed over by reference
    // or pointer. They stand above the table because the dialogs must be gone before them.
    TDM_DefaultValues vorgaben(dm->SQLConnectionQuendra);
    qz::brw::TAnpassung anpassung(qz::brw::TBRWMerkmal::Flaeche);
    qz::brw::TMittelwertNodeData merkmal;
    // Text with a decimal comma, as it is typed. The object is given by address to
    // TForm_BRWAbleitungMerkmalDetails, which therefore shows a value and not an empty field.
    merkmal.Mittelwert = QStringLiteral("502,5");
    // the groups of a derivation for the group dialog
    qz::data::MemoryDataSet gruppen;
    // Defines the columns and opens the set without adding a record. TForm_BRWAbleitungGruppe gets
    // it by reference and is told through Neuanlage that a new group is to be entered.
    gruppen.addFieldDef(QStringLiteral("BEZEICHNUNG"), qz::data::FieldType::String, 50);
    gruppen.addFieldDef(QStringLiteral("BODENPREISINDEX_DATUM"), qz::data::FieldType::Date);
    gruppen.addFieldDef(QStringLiteral("ART"), qz::data::FieldType::Integer);
    gruppen.open();
    // Takes the row from vertrag() with its contract handling and sets the kind afterwards, so the
    // page is docked whatever its name is. The factory is moved through, as this helper has no
    // further use for it.
    const auto seite = [this](const char *name, int teilmarkt, int objektart,
                              std::function<std::unique_ptr<QWidget>()> machen) {
        Fenster f = vertrag(name, teilmarkt, objektart, std::move(machen));
        f.art = Art::Seite;
        return f;
    };
    const std::vector<Fenster> tabelle = {
        vertrag("TForm_Kaeufer", 1, 2, [&] { return neu<TForm_Kaeufer>(dm->Dienste(), &kaeufer); }),
        vertrag("TForm_Vertrag_Kopieren", 1, 2, [&] { return neu<TForm_Vertrag_Kopieren>(dm.get(), kopierer); }),
        vertrag("TForm_Arrondierung", 1, 2, [this] { return neu<TForm_Arrondierung>(dm.get()); }),
        vertrag("TForm_Externe_Objekte", 1, 2, [this] { return neu<TForm_Externe_Objekte>(dm.get()); }),
        vertrag("TForm_Externes_Objekt_Edit", 1, 2, [this] { return neu<TForm_Externes_Objekt_Edit>(dm.get()); }),
        vertrag("TForm_BodenpreisindexAnpAnBRW", 1, 2,
                [this] { return neu<TForm_BodenpreisindexAnpAnBRW>(dm->Dienste()); }),
        vertrag("TForm_BodenpreisindexAnpAnBRWStichtag", 1, 2,
                [] { return neu<TForm_BodenpreisindexAnpAnBRWStichtag>(); }),
        vertrag("TForm_BRW_Anp_Memo", 1, 2, [this] { return neu<TForm_BRW_Anp_Memo>(dm->Dienste()); }),
        vertrag("TForm_Nutz_Faktor_Art", 1, 2, [this] { return neu<TForm_Nutz_Faktor>(dm->Dienste(), nullptr, 1); }),
        vertrag("TForm_Nutz_Faktor_Bauweise", 1, 2,
                [this] { return neu<TForm_Nutz_Faktor>(dm->Dienste(), nullptr, 2); }),
        vertrag("TForm_Faktorliste", 1, 2,
                [this] { return neu<TForm_Faktorliste>(dm->Dienste(), TForm_Faktorliste::Grdst_Abschlag); }),
        vertrag("TForm_Besonderheit_Einzel", 1, 2,
                [this] {
                    // The dialog edits one kind of particulars, and the data source handed over
                    // has to match the kind given before it. Here both are the Verhaeltnisse.
                    return neu<TForm_Besonderheit_Einzel>(dm->Dienste(), TForm_Besonderheit_Einzel::Verhaeltnisse,
                                                          besonderheiten->DS_Verhaeltnisse);
                }),
        vertrag("TForm_zuskat", 1, 2, [this] { return neu<TForm_zuskat>(dm->Dienste()); }),
        vertrag("TForm_Textbaustein_Auswahl", 1, 2,
                [this] { return neu<TForm_Textbaustein_Auswahl>(dm->Dienste().Datenbank); }),
        vertrag("TForm_NutzungBoden", 1, 4, [this] { return neu<TForm_NutzungBoden>(dm->Dienste()); }),
        vertrag("TForm_Felderdaten", 4, 13, [this] { return neu<TForm_Felderdaten>(dm->Dienste()); }),
        vertrag("TForm_Datenanalyse_Einstellungen", 1, 2,
                [this] { return neu<TForm_Datenanalyse_Einstellungen>(nullptr, dm->IBDatabase_Quendra); }),
        vertrag("TForm_Datenanalyse", 1, 2, [this] { return neu<TForm_Datenanalyse>(dm->IBDatabase_Quendra); }),
        seite("TForm_Objektart_Objekt", 4, 13, [this] { return neu<TForm_Objektart_Objekt>(dm->Dienste()); }),
        seite("TForm_Objektart_Vergleichswert", 2, 6,
              [this] { return neu<TForm_Objektart_Vergleichswert>(dm->Dienste(), dm.get()); }),
        vertrag("TForm_Teileigentum_Einzel", 4, 13,
                [this] {
                    // Again kind and data source belong together, this time the Stellplaetze. The
                    // sub-market 4 and object type 13 are the same as for the condominium page
                    // above, because the data come from that part of a contract.
                    return neu<TForm_Teileigentum_Einzel>(TForm_Teileigentum_Einzel::Stellplaetze,
                                                          teileigentum->DS_Stellplaetze, dm->Dienste());
                }),
        vertrag("TForm_Teileigentum_Sondernutzung_Liste", 4, 13,
                [this] { return neu<TForm_Teileigentum_Sondernutzung_Liste>(teileigentum.get(), dm->Dienste()); }),
        vertrag("TForm_Bodenrichtwerte", 1, 2, [this] { return neu<TForm_Bodenrichtwerte>(dm->Dienste(), *ubbl); }),
        vertrag("TForm_Bodenrichtwert_Kopieren", 1, 2, [] { return neu<TForm_Bodenrichtwert_Kopieren>(); }),
        vertrag("TForm_Immobilienrichtwerte", 1, 2,
                [this] { return neu<TForm_Immobilienrichtwerte>(dm->Dienste(), *ubbl); }),
        vertrag("TForm_Immobilienrichtwert_Kopieren", 1, 2, [] { return neu<TForm_Immobilienrichtwert_Kopieren>(); }),
        vertrag("TForm_IRW_Faktor", 1, 2, [this] { return neu<TForm_IRW_Faktor>(*ubbl->cdsIRWArt); }),
        vertrag("TForm_Richtwert_Einstellungen", 1, 2,
                [] { return neu<TForm_Richtwert_Einstellungen>(TForm_Richtwert_Einstellungen::Art::Bodenrichtwerte); }),
        vertrag("TForm_Richtwert_Import", 1, 2,
                [this] {
                    return neu<TForm_Richtwert_Import>(dm->Dienste().Datenbank,
                                                       TForm_Richtwert_Import::Art::Bodenrichtwerte);
                }),
        vertrag("TForm_BRW_ODBC_Einstellungen_V", 1, 2, [] { return neu<TForm_BRW_ODBC_Einstellungen_V>(); }),
        vertrag("TForm_Richtwerte_Exportieren", 1, 2,
                [this] {
                    return neu<TForm_Richtwerte_Exportieren>(TForm_Richtwerte_Exportieren::Art::Bodenrichtwerte,
                                                             *ubbl->cdsBRWListe);
                }),
        vertrag("TForm_Suche_Bodenrichtwert", 1, 2, [this] { return neu<TForm_Suche_Bodenrichtwert>(dm->Dienste()); }),
        vertrag("TForm_Suche_BRWAbleitung", 1, 2, [this] { return neu<TForm_Suche_BRWAbleitung>(dm->Dienste()); }),
        vertrag("TForm_BRWAbleitungFreiZusatz", 1, 2,
                [] {
                    return neu<TForm_BRWAbleitungFreiZusatz>(
                        QStringList {QStringLiteral("BRW-Zone (-Nr.)"), QStringLiteral("keine weitere Sortierung")});
                }),
        vertrag("TForm_BRWAbleitungMittelwertAnpassungAuswahl", 1, 2,
                [&] {
                    // Group, object type and mode are set by separate calls after construction, so
                    // a row built with neu() alone would show the dialog in a state it does not
                    // have in use. The same holds for the two rows for step 4 below.
                    auto w = std::make_unique<TForm_BRWAbleitungMittelwertAnpassungAuswahl>(ableitung, vorgaben);
                    w->Setze_Gruppe(-1);
                    w->Setze_Objektart(1);
                    w->Setze_Mittelwertmodus(false);
                    return std::unique_ptr<QWidget>(std::move(w));
                }),
        vertrag("TForm_BRWAbleitungSchritt4", 1, 2,
                [&] {
                    auto w = std::make_unique<TForm_BRWAbleitungSchritt4>(ableitung, vorgaben);
                    w->Setze_Gruppe(-1);
                    return std::unique_ptr<QWidget>(std::move(w));
                }),
        vertrag("TForm_BRWAbleitungSchritt4_ohne_BRW", 1, 2,
                [&] {
                    // The second form of the same dialog: after Verberge_BRW() it has fewer
                    // controls and its layout differs, so it gets a row and a picture of its own.
                    auto w = std::make_unique<TForm_BRWAbleitungSchritt4>(ableitung, vorgaben);
                    w->Setze_Gruppe(-1);
                    w->Verberge_BRW();
                    return std::unique_ptr<QWidget>(std::move(w));
                }),
        vertrag("TForm_BRWAbleitungAuswahlBerechnung", 1, 2,
                [&] {
                    auto w = std::make_unique<TForm_BRWAbleitungAuswahlBerechnung>();
                    // The dialog keeps a plain pointer to the adjustment. The object belongs to
                    // the test and outlives the window.
                    w->Anpassung = &anpassung;
                    return std::unique_ptr<QWidget>(std::move(w));
                }),
        vertrag("TForm_BRWAbleitungAnpassungenBerechnen", 1, 2,
                [&] {
                    auto w = std::make_unique<TForm_BRWAbleitungAnpassungenBerechnen>(ableitung, *dm);
                    // Fills the log with typical lines, the first one with padding between label
                    // and value. The log would be empty otherwise, since no calculation is run
                    // here.
                    w->Memo1->setPlainText(QStringLiteral("*** BRW-Nr.:          A ***\n"
                                                          "Vertrag: 1/2011 wird angepasst."));
                    return std::unique_ptr<QWidget>(std::move(w));
                }),
        vertrag("TForm_BRWAbleitungSchritt5", 1, 2,
                [&] {
                    return std::unique_ptr<QWidget>(std::make_unique<TForm_BRWAbleitungSchritt5>(ableitung, vorgaben));
                }),
        vertrag("TForm_BRWAbleitung_UebernahmeBRW", 1, 2,
                [&] {
                    auto w = std::make_unique<TForm_BRWAbleitung_UebernahmeBRW>(*dm);
                    w->Stichtag = QDate(2012, 1, 1);
                    // Two small trees as the steps 2 and 5 of a derivation leave them, just large
                    // enough to give the window one line of each. They belong to this factory and
                    // end with it, so they are filled completely before Uebernimm_Schritte() is
                    // called.
                    qz::brw::BRWAbleitungsbaum schritt2(7), schritt5(8);
                    auto z = std::make_unique<qz::brw::TBRWNodeData>();
                    z->Zone = QStringLiteral("1234");
                    // The returned node is kept because the characteristic is attached below it
                    // two steps later. Passing nullptr as parent makes a node at the top of the
                    // tree.
                    auto *k = schritt2.Anhaengen(nullptr, std::move(z));
                    auto m = std::make_unique<qz::brw::TMittelwertNodeData>();
                    m->Merkmal = qz::brw::TBRWMerkmal::GFZ;
                    // The ratio 0,8 goes below zone 1234 in the first tree. The proposal of 110 is
                    // put into the second tree under the same zone number, so that both can be
                    // brought together by the zone. With different numbers the window would get
                    // two halves of different zones.
                    m->Setze_BRW_Neu(QStringLiteral("0,8"));
                    schritt2.Anhaengen(k, std::move(m));
                    auto v = std::make_unique<qz::brw::TSchritt5NodeData>();
                    v->Zone = QStringLiteral("1234");
                    v->Setze_Vorschlag(110);
                    schritt5.Anhaengen(nullptr, std::move(v));
                    w->Uebernimm_Schritte(schritt2, schritt5);
                    return std::unique_ptr<QWidget>(std::move(w));
                }),
        vertrag("TForm_BRWAbleitungMerkmalDetails", 1, 2,
                [&] {
                    auto w = std::make_unique<TForm_BRWAbleitungMerkmalDetails>(*dm);
                    // Passes the address of the object with the mean value 502,5 from the top of
                    // the test.
                    w->Setze_Merkmal(&merkmal);
                    return std::unique_ptr<QWidget>(std::move(w));
                }),
        vertrag("TForm_BRWAbleitung", 1, 2, [] { return neu<TForm_BRWAbleitung>(); }),
        vertrag("TForm_BRWAbleitungGruppe", 1, 2,
                [&gruppen] {
                    auto w = std::make_unique<TForm_BRWAbleitungGruppe>(gruppen);
                    // Set before the window is shown, so that it is checked in the form for a new
                    // group.
                    w->Neuanlage = true;
                    return std::unique_ptr<QWidget>(std::move(w));
                }),
        vertrag("TForm_BRWAbleitung_Hauptformular", 1, 2,
                [&] { return neu<TForm_BRWAbleitung_Hauptformular>(ableitung, *dm, vorgaben); }),
        vertrag("TForm_Texterzeugung_BRWAbleitung", 1, 2,
                [this] { return neu<TForm_Texterzeugung_BRWAbleitung>(dm->Dienste(), qz::brw::BRWBerichtQuellen {}); }),
        vertrag("TForm_Nachschlagauswahl", 1, 2,
                [&orte] {
                    // Describes the selection: the field to show, the title of its column and
                    // three lines of explanation above the list. The lines are as long as in use,
                    // since the check is about whether they fit.
                    TDM_Nachschlagelisten::Gemarkungsauswahl a {
                        QStringLiteral("ORTNAME"),
                        QStringLiteral("Ort / Gemeinde(teil)"),
                        {QStringLiteral("Zu der Postleitzahl sind mehrere"),
                         QStringLiteral("Orten/Gemeinde(teile)n erfasst."),
                         QStringLiteral("Bitte wählen Sie den für diesen Vertrag gültigen Ort/Gemeinde(teil) aus.")}};
                    return neu<TForm_Nachschlagauswahl>(orte, a);
                }),
    };
    EXPECT_EQ(Fenster_Pruefen(tabelle), 0);
}

// The entry window itself on a new contract of undeveloped land, with the
// land pages docked into it; every tab is looked at.
TEST_F(Vertragsfensterlayout, Erfassungsfenster)
{
    // The number is inserted at both places of the text: for t = 1 the values are (1, 'Teilmarkt
    // 1'). All four sub-markets are created, and the object type 2 below refers to the first of
    // them, so the order of the inserts matters. The window selects exactly these two rows later.
    for (int t = 1; t <= 4; ++t)
        exec(QStringLiteral("INSERT INTO N_VERTRAG_TEILMARKT (ID, BEZ) VALUES (%1, 'Teilmarkt %1')").arg(t));
    exec(QStringLiteral("INSERT INTO N_VERTRAG_OBJEKTART (ID, BEZ, ID_N_VERTRAG_TEILMARKT, SORT_ORDER) VALUES (2, "
                        "'unbebaut', 1, 1)"));
    // Grants the four rights of access through pointers to the members, so that the entry window
    // offers all the sub-markets.
    for (bool *recht :
         {&dm->Recht_Zugang_Unbebaut, &dm->Recht_Zugang_Bebaut, &dm->Recht_Zugang_Erbbau, &dm->Recht_Zugang_WTE})
        *recht = true;
    TdmDBXNachschlagErweiterbareAuswahlfelder auswahl(dm->IBDatabase_Quendra);
    // dm keeps the address of a local object of this test. It is taken back with nullptr at the
    // end, because dm belongs to the fixture and lives longer than the object.
    dm->Set_Auswahllisten(&auswahl);
    TDM_Nachschlagelisten listen(dm.get());
    // The pages are built by the entry window itself and ask for the data module at that time. The
    // function reads ubbl when it is called, so it yields the module that is current then and not
    // the one from the moment of registration.
    qz::contract::Landseiten_Registrieren([this] { return ubbl.get(); });
    const std::vector<Fenster> tabelle = {
        {"TForm_erfunb",
         [&] {
             // The factory runs once for each screen, and the entry window opens its own new
             // contract. The contract data of the first round are closed before the second window
             // starts.
             dm->Close_Vertragsdaten();
             auto f = std::make_unique<TForm_erfunb>(dm->Dienste(), dm.get(), &listen);
             // The unique_ptr owns the window. With this attribute set, closing the window would
             // delete it as well and the pointer would free it a second time. The other large
             // windows in these tables have the attribute cleared for the same reason.
             f->setAttribute(Qt::WA_DeleteOnClose, false);
             // Shown already here, before a contract is in it, so the steps below act on a visible
             // window as they do when a clerk works. The size and the position for the check come
             // afterwards from Fenster_Pruefen(), whose own show() finds the window open.
             f->show();
             EXPECT_TRUE(f->Vertrag_Bearbeiten(-1));
             // Plays the input of a clerk: a value is written to the record and then the handler
             // for leaving the field is called, which no event does here. The sub-market comes
             // first, because the object type 2 belongs to sub-market 1 and the choice of pages
             // depends on both.
             Edit_DataSet(v());
             v().fieldByName(QStringLiteral("VIEW_TEILMARKT")).setAsInteger(1);
             f->Teilmarkt_Verlassen();
             // The record is put into edit mode again and the dataset fetched anew with v(),
             // instead of relying on the state in which Teilmarkt_Verlassen() left it.
             Edit_DataSet(v());
             v().fieldByName(QStringLiteral("VIEW_OBJEKTART")).setAsInteger(2);
             f->Objektart_Verlassen();
             f->Geschlossen = true; // no questions when it closes

             return std::unique_ptr<QWidget>(std::move(f));
         },
         Art::Fuellend},
    };
    EXPECT_EQ(Fenster_Pruefen(tabelle), 0);
    // Must stay after the check and before the end of the test. The windows that used the lists
    // are gone by now, and the object itself is destroyed when the test returns.
    dm->Set_Auswahllisten(nullptr);
}

// --- the cadastre and GIS windows on an open contract --------------------------------------------

// A grid table of text fields, opened, with one row of values (the cadastre
// searches' input grids).
std::unique_ptr<qz::data::MemoryDataSet> Eingaben(const QStringList &felder, const QStringList &werte)
{
    // Builds the input grid of one query. The values are assigned by position, so their order must
    // follow that of the fields. There may be fewer values than fields, and the rest stays unset:
    // the ALB land register below has four fields and three values, so lfdNr is without one. More
    // values than fields are not allowed for.
    auto t = std::make_unique<qz::data::MemoryDataSet>();
    for (const QString &f : felder)
        t->addFieldDef(f, qz::data::FieldType::String, 50);
    t->open();
    t->append();
    for (int i = 0; i < werte.size(); ++i)
        t->fieldAt(i).setAsString(werte[i]);
    t->post();
    return t;
}

// The cadastre's search, import and settings windows with the ALB over an
// unset ODBC source and the ALKIS client's stand-in answering with one
// land-register entry; the GIS windows as the links open them. The PostGIS
// run of the history window ends at once: a new database names no mirror
// tables.
TEST_F(Vertragsfensterlayout, KatasterUndGIS)
{
    // The folder lies inside that of the test database. The trailing slash belongs to the setting,
    // since file names may be appended to it directly. It is created at once, and the window
    // TFormXMLIP_Grafik uses it further down as its picture folder.
    window.settings.Pfad_Temp = db.folder() + QStringLiteral("/Temp/");
    QDir().mkpath(window.settings.Pfad_Temp);
    // A single contract is opened for the whole table. Unlike the tests with vertrag(), the
    // windows here share it, and both screens see the same one.
    oeffnen(anlegen(1, 2, QStringLiteral("1000")));
    qz::Dienste &d = dm->Dienste();

    qz::test::AlkisVariante variante;
    qz::test::JavaAttrappe java;
    // The function returns a reference to a shared setting, and the assignment points it to the
    // folder of the Java replacement. It is in force for the whole process, so the last line of
    // the test clears it again.
    TAlkisSchnittstelleXML::Standard_Programmordner() = java.programmordner();
    // The answer is prepared once and serves the import windows of both rounds. Its data agree
    // with the queries below: Großdorf, sheet 17, Flur 3, parcel 12. The element names are part of
    // the format that is read and must be kept letter by letter, including their unusual spelling.
    java.antwortet(
        QStringLiteral("NO ERRORS"), QString(),
        QStringLiteral("<AlkisResponses><AlkisResponse><Grundbucheintraege><Grundbucheintrag>"
                       "<Grundbuchbezirk>Großdorf</Grundbuchbezirk><Blatt>17</Blatt><LaufendeNummer>1</LaufendeNummer>"
                       "<Flurstuecke><Flurstueck><Gemarkung>Großdorf</Gemarkung><Flur>3</Flur>"
                       "<FlurstuecksZeahler>12</FlurstuecksZeahler><Flaeche>500</Flaeche><Rechtswert>1</Rechtswert>"
                       "<Lageinformationen><Ort>Großdorf</Ort><Strasse>Hauptstraße</Strasse><Hausnummer>5</Hausnummer>"
                       "</Lageinformationen></Flurstueck></Flurstuecke></Grundbucheintrag></Grundbucheintraege>"
                       "</AlkisResponse></AlkisResponses>"));
    const TAlkisEinstellungen *alkis = GetAlkisEinstellungenManager()->Get_Einstellungen();
    TAlkisGrundbuchRequest grundbuchAnfrage(alkis);
    TAlkisFlurstueckRequest flurstueckAnfrage(alkis);
    // The queries name their own input fields, and the values have to stand in the same order. For
    // the land register the second and third field are left empty and the sheet 17 is the fourth.
    // An additional field in the query would shift the values.
    const auto grundbuchZeile = Eingaben(grundbuchAnfrage.Get_Eingabefelder(),
                                         {QStringLiteral("Großdorf"), QString(), QString(), QStringLiteral("17")});
    const auto flurstueckZeile =
        Eingaben(flurstueckAnfrage.Get_Eingabefelder(),
                 {QStringLiteral("Großdorf"), QString(), QStringLiteral("3"), QStringLiteral("12")});
    // Turns the grid rows into the list of requests. This comes before the table, as the import
    // windows get the finished queries and call Starten() on them without any further input.
    grundbuchAnfrage.Erzeuge_Anfrageliste(*grundbuchZeile);
    flurstueckAnfrage.Erzeuge_Anfrageliste(*flurstueckZeile);
    // Each query is passed twice, once as the request and once as the configuration of the dialog,
    // since its class plays both parts. Starten() runs before the window is returned, so the check
    // sees the result with its list and not the empty start.
    const auto import = [&d](TAlkisRequest &anfrage, IAlkisDialogConfig &config) {
        auto f = std::make_unique<TForm_Alkis_Import_Dialog>(nullptr, anfrage, config, d);
        f->Starten();
        return std::unique_ptr<QWidget>(std::move(f));
    };

    // The ALB module works on the settings and the contract of this workstation. One object serves
    // all the ALB windows of the table and stays alive until the last of them is gone.
    TDM_ALB_ODBC alb(window.settings, d.Vertrag);
    const auto albGrundbuch = Eingaben(
        {QStringLiteral("Grundbuchbezirk"), QStringLiteral("Band"), QStringLiteral("Blatt"), QStringLiteral("lfdNr")},
        {QStringLiteral("Großdorf"), QString(), QStringLiteral("17")});
    const auto albFlurstueck =
        Eingaben({QStringLiteral("Gemarkung"), QStringLiteral("Flur"), QStringLiteral("Flurstueck")},
                 {QStringLiteral("Großdorf"), QStringLiteral("3"), QStringLiteral("12")});
    // the ALB searches run their preview when shown: over no rows it only
    // draws its line
    qz::data::MemoryDataSet keineZeilen;
    // Has the field that the preview refers to but no record. The set must still be opened,
    // because the searches read from it when they are shown.
    keineZeilen.addFieldDef(QStringLiteral("Grundbuchbezirk"), qz::data::FieldType::String, 50);
    keineZeilen.open();

    TSCGISEinstellungen scgis(dm->IBDatabase_Quendra);
    TMSGISEinstellungen msgis(dm->IBDatabase_Quendra);
    // An empty folder that vanishes with the test. The waiting dialog is given the path of an
    // answer file in it that this test does not write, so the window stays in its waiting state
    // while it is checked.
    QTemporaryDir warteordner;
    const std::vector<Fenster> tabelle = {
        {"TForm_Alkis_Such_Dialog_Flurstueck", [&d] { return neu<TForm_Alkis_Such_Dialog>(nullptr, 1, d); }},
        {"TForm_Alkis_Such_Dialog_Grundbuch", [&d] { return neu<TForm_Alkis_Such_Dialog>(nullptr, 2, d); }},
        {"TForm_Alkis_Import_Dialog_Grundbuch", [&] { return import(grundbuchAnfrage, grundbuchAnfrage); }},
        {"TForm_Alkis_Import_Dialog_Flurstueck", [&] { return import(flurstueckAnfrage, flurstueckAnfrage); }},
        {"TForm_ALKIS_Assistent_Flurstueck",
         [&] { return neu<TForm_ALKIS_Assistent_Flurstueck>(nullptr, *flurstueckZeile); }},
        {"TForm_ALKIS_Assistent_Grundbuch",
         [&] { return neu<TForm_ALKIS_Assistent_Grundbuch>(nullptr, *grundbuchZeile); }},
        {"TAlkisEinstellungenDialog_3A", [&d] { return neu<TAlkisEinstellungenDialog>(nullptr, 0, d.Einstellungen); }},
        {"TAlkisEinstellungenDialog_IBR", [&d] { return neu<TAlkisEinstellungenDialog>(nullptr, 2, d.Einstellungen); }},
        {"TForm_Alkis_Profil_Einstellungen", [] { return neu<TForm_Alkis_Profil_Einstellungen>(nullptr); }},
        {"TForm_ALB_Grundbuch", [&] { return neu<TForm_ALB_Grundbuch>(nullptr, alb, d); }},
        {"TForm_ALB_Flurstuecksliste", [&] { return neu<TForm_ALB_Flurstuecksliste>(nullptr, alb, d); }},
        {"TForm_alb_Grundbuch_search", [&] { return neu<TForm_alb_Grundbuch_search>(nullptr, alb, keineZeilen); }},
        {"TForm_alb_Flurstueck_search", [&] { return neu<TForm_alb_Flurstueck_search>(nullptr, alb, keineZeilen); }},
        {"TForm_alb_Assistent_Grundbuch", [&] { return neu<TForm_alb_Assistent_Grundbuch>(nullptr, *albGrundbuch); }},
        {"TForm_alb_Assistent_Flurstueck",
         [&] { return neu<TForm_alb_Assistent_Flurstueck>(nullptr, *albFlurstueck, false); }},
        {"TForm_alb_odbc_einstellungen",
         [this] { return neu<TForm_alb_odbc_einstellungen>(nullptr, window.settings); }},
        {"TFormKoordinatenMain", [&d] { return neu<TFormKoordinatenMain>(nullptr, d); }},
        {"TFormXMLIP_Grafik",
         [this] {
             // The window sees the contract through this structure of plain pointers to the
             // queries of dm. It owns none of them: dm has to stay open as long as the window
             // lives. The structure is filled anew in each call, because it is moved into the
             // window.
             TGrafik_Vertrag v;
             v.Vertragsdaten = dm->IBQuery_Vertragsdaten.get();
             v.Land = dm->IBQuery_UnbebautesBaureifesLand.get();
             v.Grundbuch = dm->IBQuery_Grundbuch.get();
             v.Flurstueck = dm->IBQuery_Flurstueck.get();
             v.Ext_Objekte = dm->IBQuery_ZUS_OBJEKTE.get();
             // The external objects are opened and closed on demand, so two functions are passed
             // in addition to the query. They capture the fixture and go through dm at the time of
             // the call.
             v.Open_Ext_Objekte = [this] { return dm->Open_Ext_Objekte(); };
             v.Close_Ext_Objekte = [this] { dm->Close_Ext_Objekte(); };
             v.Benutzer = QStringLiteral("Meier");
             v.Bildordner = window.settings.Pfad_Temp;
             return neu<TFormXMLIP_Grafik>(nullptr, std::move(v), TGrafikverbindung::Einstellungen {});
         }},
        {"TMSGISDatenAbrufDlg", [&msgis] { return neu<TMSGISDatenAbrufDlg>(nullptr, msgis); }},
        {"TMSGISDatenAbrufDlg_Adresse",
         [&msgis] {
             auto f = std::make_unique<TMSGISDatenAbrufDlg>(nullptr, msgis);
             // Supplies a complete address: postcode, place, street and number in this order. The
             // function has to be set before the click below, since the choice of the address may
             // ask for it.
             f->Vertragsadresse = [] {
                 return QStringList {QStringLiteral("12345"), QStringLiteral("Großdorf"), QStringLiteral("Hauptstraße"),
                                     QStringLiteral("5")};
             };
             // setChecked() changes the button but emits no clicked signal. The handler is
             // therefore called by hand, or the dialog would be checked with the address selected
             // and its fields still in the former state.
             f->Auswahl->button(2)->setChecked(true);
             f->RadioGroup1Click();
             return std::unique_ptr<QWidget>(std::move(f));
         }},
        {"TForm_WarteDialog",
         [&warteordner] {
             return neu<TForm_WarteDialog>(nullptr, warteordner.filePath(QStringLiteral("antwort.txt")));
         }},
        {"TPostGISSync",
         [&] { return neu<TPostGISSync>(nullptr, d.Datenbank, d.Anmeldung, dm->Offene_Vertrags_ID(), scgis); }},
    };
    EXPECT_EQ(Fenster_Pruefen(tabelle), 0);
    // Undoes the assignment at the start of the test. The setting is shared by the process, and
    // the folder of the Java replacement does not outlive this test, so a later test would be sent
    // to a folder that is gone.
    TAlkisSchnittstelleXML::Standard_Programmordner().clear();
}

// --- the buildings' dialogs on the published NHK 2010 figures ---------------------------------------

class Gebaeudefensterlayout : public qz::test::GebaeudeTest
{
protected:
    // The reference data are loaded first and the workstation is opened afterwards. The inner
    // block ends the life of the separate database object before GebaeudeTest::SetUp() starts its
    // own work on the same file. The NHK dialogs need these figures, so the order must not be
    // reversed.
    void SetUp() override
    {
        {
            qz::fb::Database db;
            db.setDatabaseName(path());
            db.open();
            qz::schema::Referenzdaten_Einspielen(db);
        }
        GebaeudeTest::SetUp();
        oeffnen();
    }

    // A window on a new building of the NHK model (2000 or 2010).
    Fenster gebaeude(const char *name, int basisjahr, std::function<std::unique_ptr<QWidget>()> machen)
    {
        // Like vertrag() for buildings: a new building is created for each window and screen,
        // right before the window is built. For 2010 the base table is 3, for the other year used
        // here, 2000, it is 1. Year and table have to agree, so the rows give just the year.
        return {name, [this, basisjahr, machen] {
                    m_gebaeude = neuesGebaeude({{"NHK_BERART", 2},
                                                {"NHK_BASISTABELLE", basisjahr == 2010 ? 3 : 1},
                                                {"NHK_BASISJAHR", basisjahr},
                                                {"BEZEICHNUNG", QStringLiteral("Wohnhaus")}});
                    return machen();
                }};
    }
    // The number of the building made last. It is valid only inside a factory: while the table is
    // being written no building has been created and the member still holds 0.
    int gebaeudeId() const { return m_gebaeude; }
    qz::test::RecordingDialogs dialoge;

private:
    // Written by the factories of gebaeude() and replaced with each new building. The earlier ones
    // stay in the database of the test.
    int m_gebaeude = 0;
};

// The second argument of a row decides on which model the new building is based. A dialog of the
// NHK 2000 on a building of 2010 would look for its figures in the wrong table, so the year must
// fit the window.
TEST_F(Gebaeudefensterlayout, NHKUndGND)
{
    // The helper gebaeude() of this fixture hides the member of the same name in the base class.
    // Rows that need the data module therefore write GebaeudeTest::gebaeude; without the qualifier
    // the name means the helper.
    const std::vector<Fenster> tabelle = {
        gebaeude("TForm_NHK_2010", 2010, [this] { return neu<TForm_NHK_2010>(dm->Dienste()); }),
        gebaeude("TForm_Best_GND_N10", 2010, [] { return neu<TForm_Best_GND_N10>(); }),
        gebaeude("TForm_Alterswertminderung_GND", 2000,
                 [this] { return neu<TForm_Alterswertminderung_GND>(dm->Dienste().Datenbank); }),
        gebaeude("TForm_NHK2000_Modifizierungen", 2000,
                 [this] { return neu<TForm_NHK2000_Modifizierungen>(dm->Dienste()); }),
        gebaeude("TForm_Gebaeudewert", 2010, [this] { return neu<TForm_Gebaeudewert>(dm->Dienste(), 0.0, 1); }),
        gebaeude("TForm_Gebaeudedialog", 2010, [this] { return neu<TForm_Gebaeudedialog>(dm->Dienste()); }),
        gebaeude("TForm_Baunebenkosten", 2010, [this] { return neu<TForm_Baunebenkosten>(dm->Dienste()); }),
        gebaeude("TForm_Alterswertminderung", 2010,
                 [this] {
                     auto d = std::make_unique<TForm_Alterswertminderung>(dm->Dienste());
                     // Replaces the hint of this dialog by a function that does nothing, so that
                     // no second window opens over it. The hint has a row of its own,
                     // TForm_AWM_Hinweis.
                     d->Hinweis_Zeigen = [] {};
                     return std::unique_ptr<QWidget>(std::move(d));
                 }),
        gebaeude("TForm_AWM_Hinweis", 2010, [] { return neu<TForm_AWM_Hinweis>(); }),
        gebaeude("TForm_Bruttorauminhalt", 2010, [] { return neu<TForm_Bruttorauminhalt>(); }),
        gebaeude("TForm_Mieteinheit", 2010, [this] { return neu<TForm_Mieteinheit>(dm->Dienste()); }),
        gebaeude("TForm_Ertraege", 2010, [this] { return neu<TForm_Ertraege>(dm->Dienste()); }),
        gebaeude("TForm_BWK_Meh", 2010, [this] { return neu<TForm_BWK_Meh>(dm->Dienste()); }),
        gebaeude("TFormBWKVerwaltungskosten", 2010, [] { return neu<TFormBWKVerwaltungskosten>(); }),
        gebaeude("TFormBWKMietausfallwagnis", 2010, [] { return neu<TFormBWKMietausfallwagnis>(); }),
        gebaeude("TForm_NHK2010_Assi_BGF", 2010, [] { return neu<TForm_NHK2010_Assi_BGF>(); }),
        gebaeude("TForm_NHK2010_Sonstige", 2010, [this] { return neu<TForm_NHK2010_Sonstige>(dm->Dienste()); }),
        gebaeude("TForm_NHK2010_Ermittlung", 2010, [this] { return neu<TForm_NHK2010_Ermittlung>(dm->Dienste()); }),
        gebaeude("TForm_NHK2010_GebaeudeTyp", 2010, [this] { return neu<TForm_NHK2010_GebaeudeTyp>(dm->Dienste()); }),
        gebaeude("TForm_NHK2010_Sonstige_Edit", 2010,
                 [this] { return neu<TForm_NHK2010_Sonstige_Edit>(dm->Dienste()); }),
        gebaeude("TForm_Mieteinheit_Gebaeude", 2010, [this] { return neu<TForm_Mieteinheit_Gebaeude>(dm->Dienste()); }),
        gebaeude("TForm_Best_RND", 2010,
                 [this] { return neu<TForm_Best_RND>(*GebaeudeTest::gebaeude, dm->Dienste()); }),
        gebaeude("TForm_RND_neues_Gebalter", 2010,
                 [this] { return neu<TForm_RND_neues_Gebalter>(*GebaeudeTest::gebaeude, dm->Dienste()); }),
        gebaeude("TForm_Ermittlung_Modernisierungspunkte", 2010,
                 [this] { return neu<TForm_Ermittlung_Modernisierungspunkte>(*GebaeudeTest::gebaeude); }),
        gebaeude("TForm_NHK_2000", 2000,
                 [this] {
                     // The context describes the building for which the window is opened. Its
                     // number comes from gebaeudeId(), which is right here because gebaeude() has
                     // just created the building of this row. The name is the same as in the
                     // database record.
                     qz::nhk2000::NHK2000_Kontext k;
                     k.Modell = 0;
                     k.Bezugseinheit = 2;
                     k.Gebaeude_ID = gebaeudeId();
                     k.Gebaeude_Bez = QStringLiteral("Wohnhaus");
                     k.Baujahr = 1958;
                     return neu<TForm_NHK_2000>(dm->Dienste(), nullptr, k);
                 }),
        gebaeude("TForm_NHK2000_GebaeudeTyp", 2000, [this] { return neu<TForm_NHK2000_GebaeudeTyp>(dm->Dienste()); }),
        gebaeude("TForm_NHK2000_Nutzungsgruppe", 2000,
                 [this] { return neu<TForm_NHK2000_Nutzungsgruppe>(dm->Dienste()); }),
        gebaeude("TForm_NHK_Hinweis", 2000, [] { return neu<TForm_NHK_Hinweis>(1); }),
        gebaeude("TForm_NHK200_Moddifizierung_Wohnung", 2000,
                 [] { return neu<TForm_NHK200_Moddifizierung_Wohnung>(); }),
        gebaeude("TForm_NHK200_Moddifizierung_BRI", 2000, [] { return neu<TForm_NHK200_Moddifizierung_BRI>(); }),
        gebaeude("TForm_NHK200_Modifizierung_TAB", 2000, [] { return neu<TForm_NHK200_Modifizierung_TAB>(); }),
        gebaeude("TForm_NHK2000_Wohnung_Nachschlag", 2000, [] { return neu<TForm_NHK2000_Wohnung_Nachschlag>(); }),
        gebaeude("TForm_NHK2000_Modifizierung_Edit", 2000,
                 [this] { return neu<TForm_NHK2000_Modifizierung_Edit>(dm->Dienste()); }),
        gebaeude("TForm_Nhk_2000_Hinweis", 2000, [] { return neu<TForm_Nhk_2000_Hinweis>(); }),
        gebaeude("TForm_Nhk2000_Landkreis", 2000, [this] { return neu<TForm_Nhk2000_Landkreis>(dm->Dienste()); }),
        gebaeude("TForm_NHK2000_Sonstige", 2000, [this] { return neu<TForm_NHK2000_Sonstige>(dm->Dienste()); }),
        gebaeude("TForm_NHK2000_Sonstige_Edit", 2000,
                 [this] { return neu<TForm_NHK2000_Sonstige_Edit>(dm->Dienste()); }),
        gebaeude("TForm_NHK2000_Modifizierung_Grundwert", 2000,
                 [this] { return neu<TForm_NHK2000_Modifizierung_Grundwert>(dm->Dienste()); }),
    };
    EXPECT_EQ(Fenster_Pruefen(tabelle), 0);
}

// A list of lump sums or percentages on the column of its kind.
template <typename T>
std::unique_ptr<T> pauschal(const char *artFeld)
{
    // Returns the concrete type and not QWidget, since the table assistant below needs the list's
    // own members. Rows that return it directly let the pointer convert. The column name in
    // Art_Feld differs between the lists and is set before the window is shown.
    auto d = std::make_unique<T>();
    d->Art_Feld = QString::fromLatin1(artFeld);
    return d;
}

// The other windows of the buildings: the building pages docked as the
// entry window docks them, the lists and dialogs they open.
TEST_F(Gebaeudefensterlayout, GebaeudeseitenUndListen)
{
    // The building counterpart of the docking helper in the contract tests: a building of 2010,
    // then the kind set to a docked page. The other windows of this test keep the kind Dialog.
    const auto seite = [this](const char *name, std::function<std::unique_ptr<QWidget>()> machen) {
        Fenster f = gebaeude(name, 2010, std::move(machen));
        f.art = Art::Seite;
        return f;
    };
    const std::vector<Fenster> tabelle = {
        seite("TForm_Objektart_Gebaeude", [this] { return neu<TForm_Objektart_Gebaeude>(dm->Dienste()); }),
        seite("TForm_Objektart_Geb_Bildschirm",
              [this] {
                  // Sets the user before the page is built. The value stays in the fixture
                  // afterwards and so holds for the following rows too.
                  window.benutzer = 1;
                  return neu<TForm_Objektart_Geb_Bildschirm>(dm->Dienste());
              }),
        gebaeude("TForm_Gebaeudeliste", 2010, [this] { return neu<TForm_Gebaeudeliste>(dm->Dienste()); }),
        gebaeude("TForm_Gebaeude_Edit", 2010, [this] { return neu<TForm_Gebaeude_Edit>(dm->Dienste()); }),
        gebaeude("TForm_Gebaeude_aendern", 2010, [this] { return neu<TForm_Gebaeude_aendern>(dm->Dienste()); }),
        gebaeude("TForm_Gebaeude_Pauschal", 2010,
                 [this] { return neu<TForm_Gebaeude_Pauschal>(dm->Dienste(), 1000.0, 2); }),
        gebaeude("TForm_BPI_Kopie", 2010, [this] { return neu<TForm_BPI_Kopie>(dm->Dienste().Vertrag); }),
        gebaeude("TForm_BWK", 2010, [this] { return neu<TForm_BWK>(dm->Dienste()); }),
        gebaeude("TForm_BWK_Form_Einzel", 2010, [this] { return neu<TForm_BWK_Form_Einzel>(dm->Dienste(), 4); }),
        gebaeude("TForm_Aussenanlagen", 2010, [] { return pauschal<TForm_Aussenanlagen>("AAN_ART"); }),
        gebaeude("TForm_Std_Tabellenassistent", 2010,
                 [] {
                     // The assistant works on the grid of a list, so a list is built that is never
                     // shown. Its creation is finished by an explicit call, because the columns
                     // are read from the grid right afterwards.
                     auto liste = pauschal<TForm_Aussenanlagen>("AAN_ART");
                     liste->Erstellung_Abschliessen();
                     const QList<qz::data::GridColumn> spalten = liste->DBGrid1->columnLayout();
                     // value() yields an empty entry if the grid has fewer than two columns, where
                     // an index would go beyond the end. The assistant gets the first two columns
                     // and the data source of the list, which is why the list must not end before
                     // it.
                     auto a = std::make_unique<TForm_Std_Tabellenassistent>(
                         liste->DBGrid1->dataSource(), spalten.value(0).fieldName, spalten.value(1).fieldName);
                     // the list lives as long as the assistant
                     QObject::connect(a.get(), &QObject::destroyed, liste.release(), &QObject::deleteLater);
                     return std::unique_ptr<QWidget>(std::move(a));
                 }),
        gebaeude("TForm_BauteilEinrichtung", 2010, [this] { return neu<TForm_BauteilEinrichtung>(dm->Dienste()); }),
        gebaeude("TForm_BauteilEinrichtung_Edit", 2010,
                 [this] {
                     // Data source and kind are passed along with the services. The qualified name
                     // reaches the data module of the base class instead of the helper of this
                     // fixture.
                     return neu<TForm_BauteilEinrichtung_Edit>(dm->Dienste(),
                                                               GebaeudeTest::gebaeude->DS_BauteilEinrichtung, 1);
                 }),
        gebaeude("TForm_Herstellungswert2000", 2000, [this] { return neu<TForm_Herstellungswert2000>(dm->Dienste()); }),
        gebaeude("TForm_NHK_ZuAbschlaege", 2000, [] { return pauschal<TForm_NHK_ZuAbschlaege>("NHK_ZUAB_ART"); }),
        gebaeude("TForm_NHK2010_Moddifizierung_Wohnung", 2010,
                 [this] { return neu<TForm_NHK2010_Moddifizierung_Wohnung>(dm->Dienste()); }),
        gebaeude("TForm_NHK2010_Moddifizierung_BGF", 2010,
                 [this] { return neu<TForm_NHK2010_Moddifizierung_BGF>(dm->Dienste()); }),
        gebaeude("TForm_NHK2010_Moddifizierung_Wohnung_GR", 2010,
                 [this] { return neu<TForm_NHK2010_Moddifizierung_Wohnung_GR>(dm->Dienste()); }),
    };
    EXPECT_EQ(Fenster_Pruefen(tabelle), 0);
}

// --- the search: the result list, the field selection, the profiles --------------------------------

class Suchfensterlayout : public qz::test::VertragsDatenbankTest
{
protected:
    void SetUp() override
    {
        // Inserts 30 contracts in one statement with a loop on the server: ID, both register
        // numbers and the price follow the counter, so contract 7 has the number 7 and the price
        // 7000. All are of the year 2020 and of sub-market 1. The statistics tests build their
        // rows with the same numbers.
        exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 30) DO BEGIN "
                            "INSERT INTO VERTRAGSDATEN (ID, REG_NR_STR, REG_NR, REG_JAHR, VIEW_TEILMARKT, KAUFPREIS) "
                            "VALUES (:I, :I, :I, 2020, 1, 1000 * :I); I = I + 1; END END"));
        // Puts a lookup database beside the main one before the workstation is opened, so that it
        // can be found from there. QFile::copy() does not overwrite, but the folder belongs to the
        // test database, so no older copy is in the way.
        QFile::copy(orte.path(), db.folder() + QStringLiteral("/nachschlag.gdb"));
        dm = arbeitsplatz();
        // The session number has to be fetched after the workstation is open and before the
        // windows run, as searches are kept apart by it.
        dm->Session_ID = dm->Get_Session_ID();
        nachschlag = std::make_unique<TDM_Nachschlag_Allgemein>(dm.get());
    }
    // A state-office dialog with its statistics data module, which lives as
    // long as the window.
    template <class Fenster>
    std::unique_ptr<QWidget> Landesamt()
    {
        // The module is passed by reference, so it must live until the form's destructor has
        // finished. The lambda with the empty body does that: it holds a shared_ptr, and the
        // connection drops it in the destructor of QObject, which runs after that of the form. The
        // template parameter is called Fenster as well and hides the table row type inside this
        // function.
        auto modul = std::make_shared<TdmDBXStatistischeLandesaemter>(dm->Dienste().Datenbank);
        auto f = std::make_unique<Fenster>(nullptr, dm->Dienste(), *modul);
        QObject::connect(f.get(), &QObject::destroyed, [modul] {});
        return f;
    }
    // The order of the members matters: they are destroyed from the bottom up, so nachschlag ends
    // before dm, to which it holds a pointer, and dm ends before the lookup database from which
    // the copy was made.
    qz::test::TestDatabase orte {qz::schema::DatabaseKind::Lookup};
    std::unique_ptr<TDM_Datenbanken> dm;
    // Gets a function and not the pointer, because dm is still empty when the fixture is
    // constructed and is filled in SetUp().
    qz::test::Suchquelle suchquelle {[this] { return dm.get(); }};
    std::unique_ptr<TDM_Nachschlag_Allgemein> nachschlag;
    TDM_Quendra_DB_Check pruefung;
};

// The editors of the market report's entries, docked as the outline docks
// them, each with an entry of the sub-type that shows the most controls.
TEST_F(Suchfensterlayout, Marktberichtseditoren)
{
    // These services and entries are shared by all the windows of the test. They refer to one
    // another, so they are declared in the order in which they are needed and destroyed in
    // reverse.
    qz::gmb::Suchprofilselektion auswahl;
    qz::gmb::Eintragsdienste dienste {dm->Dienste().Datenbank, auswahl};
    qz::gmb::Editordienste editoren;
    TIndividualeinstellungen gruppen;
    TEintragNodeDataTyp1 e1(dienste, QStringLiteral("Anzahl der Kauffälle"), QStringLiteral("3.1"));
    TEintragNodeDataTyp2 e2(dienste, QStringLiteral("Landwirtschaftliche Flächen"), QStringLiteral("4.1"));
    TEintragNodeDataTyp3 e3(dienste, QStringLiteral("Bauerwartungsland"), QStringLiteral("5.1"));
    TEintragNodeDataTyp4 e4(dienste, QStringLiteral("Ein- und Zweifamilienhäuser"), QStringLiteral("6.1"));
    // The numbers pick the sub-types. They are set before the editors get their entries, because
    // an editor arranges its controls by the entry that it is given. A new sub-type with more
    // controls would have to be entered here to be covered.
    e1.Set_Untertyp(1);
    e2.Set_Untertyp(12);
    e3.Set_Untertyp(3);
    e4.Set_Untertyp(1);
    // Without this the entry has no settings object to take the groups of building years from. The
    // same object is given to TForm_GMBBaujahrsgruppen further down, so both windows work on one
    // set.
    e4.Einstellungen = &gruppen;
    TEintragNodeData e0(dm->Dienste().Datenbank, QStringLiteral("Vorwort"), QStringLiteral("1"));
    TDM_GmbTextbausteine bausteine(dm->Dienste().Datenbank);
    TDM_Grundstuecksmarktbericht modul(dm->Dienste().Datenbank);
    TInhaltsverzeichnis gliederung(dienste, modul);
    // Takes a form fresh from new, sets its entry and hands it over to a unique_ptr. The form is a
    // generic parameter because the editors have different classes that agree in Set_Eintrag(). It
    // is called while the type is still known, since QWidget has no such function.
    auto editor = [&](auto *form, TEintragNodeData &e) {
        form->Set_Eintrag(&e);
        return std::unique_ptr<QWidget>(form);
    };
    // the output window in its two modes
    auto ausgabe = [&](int art) {
        // Ausgabeart chooses the mode and the outline supplies the content. Both are set before
        // the window is shown. The two rows that use this call differ in the number alone, 0 and
        // 1, and have different names for their pictures.
        auto f = std::make_unique<TFormGMBTexterzeugung>(nullptr, dienste, dm->Dienste().Einstellungen,
                                                         dm->Dienste().Anmeldung);
        f->Ausgabeart = art;
        f->Inhaltsverzeichnis = &gliederung;
        return std::unique_ptr<QWidget>(std::move(f));
    };
    const std::vector<Fenster> tabelle = {
        {"TForm_GMBEintragTyp1", [&] { return editor(new TForm_GMBEintragTyp1(editoren), e1); }, Art::Seite},
        {"TForm_GMBEintragTyp2", [&] { return editor(new TForm_GMBEintragTyp2(editoren), e2); }, Art::Seite},
        {"TForm_GMBEintragTyp3", [&] { return editor(new TForm_GMBEintragTyp3(editoren), e3); }, Art::Seite},
        {"TForm_GMBEintragTyp4", [&] { return editor(new TForm_GMBEintragTyp4(editoren), e4); }, Art::Seite},
        {"TForm_GMBEintragTyp0", [&] { return editor(new TForm_GMBEintragTyp0, e0); }, Art::Seite},
        {"TFormRTFEingabe", [&] { return neu<TFormRTFEingabe>(bausteine); }, Art::Seite},
        {"TForm_GMB_TextbausteinePreview", [&] { return neu<TForm_GMB_TextbausteinePreview>(bausteine); }},
        {"TfrmLoeschDlg", [&] { return neu<TfrmLoeschDlg>(bausteine); }},
        {"TForm_GMB_VorlageAuswaehlen",
         [&] {
             // The templates are filled in from the outline, so that the list of the dialog is
             // built through the same call as in the program and not by the test.
             auto d = std::make_unique<TForm_GMB_VorlageAuswaehlen>();
             d->Vorlagen_Fuellen(gliederung);
             return std::unique_ptr<QWidget>(std::move(d));
         }},
        {"TFormGMBTexterzeugung", [&] { return ausgabe(0); }},
        {"TForm_GMB_Start",
         [&] { return std::unique_ptr<QWidget>(std::make_unique<TForm_GMB_Start>(nullptr, modul, true, false)); }},
        {"TForm_GMB_Hauptformular",
         [&] {
             return std::unique_ptr<QWidget>(std::make_unique<TForm_GMB_Hauptformular>(
                 nullptr, dienste, editoren, modul, dm->Dienste().Einstellungen, dm->Dienste().Anmeldung));
         }},
        {"TForm_GMBBaujahrsgruppen",
         [&] {
             auto d = std::make_unique<TForm_GMBBaujahrsgruppen>();
             d->Einstellungen = &gruppen;
             return std::unique_ptr<QWidget>(std::move(d));
         }},
        {"TFormGMBTexterzeugung_Selektionsergebnisse", [&] { return ausgabe(1); }},
    };
    EXPECT_EQ(Fenster_Pruefen(tabelle), 0);
}

TEST_F(Suchfensterlayout, ErgebnislisteUndFeldauswahl)
{
    // Created once and passed by reference to the field selection. It uses the workstation, which
    // belongs to the fixture and so lasts longer.
    TSelektion_Hilfsklasse selektion(*dm);
    qz::data::MemoryDataSet irwArten;
    irwArten.addFieldDef(QStringLiteral("ID"), qz::data::FieldType::Integer);
    irwArten.addFieldDef(QStringLiteral("VERGLEICHSGROESSE"), qz::data::FieldType::Integer);
    // Adds the fields M1 to M12. Together with the two above the set has 14 columns and no record.
    // They must all be there before open().
    for (int i = 1; i <= 12; ++i)
        irwArten.addFieldDef(QStringLiteral("M%1").arg(i), qz::data::FieldType::Integer);
    irwArten.open();
    TDM_Infodaten info(dm.get());
    // ASSERT and not EXPECT: TForm_Kunden is given this module, and with its lists closed the
    // result for that window would say nothing about its layout. The same goes for the connection
    // of the index module below, which uses the test's own main database.
    ASSERT_TRUE(info.Open_Nachschlag());
    qz::indexupdater::Tdm_Main indexnachtrag;
    ASSERT_TRUE(indexnachtrag.DB_Open(path(), QString()));
    const std::vector<Fenster> tabelle = {
        {"TForm_Suchergebnis",
         [this] {
             // Built by hand because the attribute has to be cleared before the pointer takes over
             // the window for good. The row is checked as a work window, so its grid has the whole
             // area.
             auto f = std::make_unique<TForm_Suchergebnis>(dm.get());
             f->setAttribute(Qt::WA_DeleteOnClose, false);
             return std::unique_ptr<QWidget>(std::move(f));
         },
         Art::Fuellend},
        {"TForm_Selektion_Feldauswahl",
         [this, &selektion] { return neu<TForm_Selektion_Feldauswahl>(nullptr, *dm, selektion); }},
        {"TForm_Feldauswahl", [this] { return neu<TForm_Feldauswahl>(nullptr, *dm); }},
        {"TForm_SucheBodenpreisindizes", [this] { return neu<TForm_SucheBodenpreisindizes>(dm->Dienste()); }},
        {"TForm_SucheSWMarktanpassungSichtung", [this] { return neu<TForm_SucheAbleitung>(dm->Dienste(), 120); }},
        {"TForm_SucheSWMarktanpassungAuswahl", [this] { return neu<TForm_SucheAbleitung>(dm->Dienste(), 121); }},
        {"TForm_SucheLiegenschaftsZinssatzSichtung", [this] { return neu<TForm_SucheAbleitung>(dm->Dienste(), 122); }},
        {"TForm_SucheLiegenschaftsZinssatzAuswahl", [this] { return neu<TForm_SucheAbleitung>(dm->Dienste(), 123); }},
        {"TForm_Suchen_UnbebautesBaureifesLand",
         [this] { return neu<TForm_Suchen_UnbebautesBaureifesLand>(dm->Dienste()); }},
        {"TForm_Suche_Erschliessung_Details", [this] { return neu<TForm_Suche_Erschliessung_Details>(dm->Dienste()); }},
        {"TForm_Suche_KP_Auskunft", [] { return neu<TForm_Suche_KP_Auskunft>(); }},
        {"TForm_Kaufpreisauskunft_BebGrdst", [this] { return neu<TForm_Kaufpreisauskunft_BebGrdst>(dm->Dienste()); }},
        {"TForm_Kaufpreisauskunft_Werd_Baul", [this] { return neu<TForm_Kaufpreisauskunft_Werd_Baul>(dm->Dienste()); }},
        {"TForm_Kaufpreisauskunft_FlLandForst",
         [this] { return neu<TForm_Kaufpreisauskunft_FlLandForst>(dm->Dienste()); }},
        {"TForm_Kaufpreisauskunft_WTE", [this] { return neu<TForm_Kaufpreisauskunft_WTE>(dm->Dienste()); }},
        {"TForm_Kaufpreisauskunft_WTE_EBR", [this] { return neu<TForm_Kaufpreisauskunft_WTE_EBR>(dm->Dienste()); }},
        {"TForm_Kaufpreisauskunft_Erbbau", [this] { return neu<TForm_Kaufpreisauskunft_Erbbau>(dm->Dienste()); }},
        {"TForm_suchen_frei_erschliessung", [this] { return neu<TForm_suchen_frei_erschliessung>(dm->Dienste()); }},
        {"TForm_suchen_frei_wartezeiten", [this] { return neu<TForm_suchen_frei_wartezeiten>(dm->Dienste()); }},
        {"TForm_suchen_frei_risiken", [this] { return neu<TForm_suchen_frei_risiken>(dm->Dienste()); }},
        {"TForm_Suche_BauteilEinrichtung", [this] { return neu<TForm_Suche_BauteilEinrichtung>(dm->Dienste()); }},
        {"TForm_Suche_PLZ", [] { return neu<TForm_Suche_PLZ>(); }},
        {"TForm_Suchergebnis_Sortierung", [] { return neu<TForm_Suchergebnis_Sortierung>(); }},
        {"TForm_Baupreisindextabelle",
         [this] {
             auto f = std::make_unique<TForm_Baupreisindextabelle>(dm->Dienste().Datenbank);
             f->Oeffnen();
             return std::unique_ptr<QWidget>(std::move(f));
         }},
        {"TForm_Quendra_DB_Check", [this] { return neu<TForm_Quendra_DB_Check>(&dm->Dienste(), pruefung); }},
        {"TForm_Vertraege_Auswaehlen_Neuberechen", [this] { return neu<TForm_Vertraege_Auswaehlen_Neuberechen>(*dm); }},
        {"TForm_Vertraege_Auswaehlen_Loeschen",
         [this] {
             auto f = std::make_unique<TForm_Vertraege_Auswaehlen_Loeschen>(*dm);
             // Made visible explicitly so that the check box takes its place in the layout and is
             // searched with the rest. This shows the dialog in its fullest form.
             f->CBFotoExport->show();
             return std::unique_ptr<QWidget>(std::move(f));
         }},
        {"TForm_Vertraege_Auswaehlen", [this] { return neu<TForm_Vertraege_Auswaehlen>(*dm); }},
        {"TForm_AutomatischeAktualisierung",
         [this] {
             // Three objects that the window gets as plain pointers. They are shared pointers
             // because the factory returns before the window is used, and the connection below is
             // what holds them from then on.
             auto liste = std::make_shared<qz::data::MemoryDataSet>();
             liste->addFieldDef(QStringLiteral("ID"), qz::data::FieldType::Integer);
             liste->open();
             auto gebaeude = std::make_shared<TDM_Gebaeude>(dm.get());
             auto index = std::make_shared<TDM_Bodenpreisindex>(&dm->Dienste());
             auto f = std::make_unique<TForm_AutomatischeAktualisierung>(*dm, liste.get(), gebaeude.get(), index.get());
             // the modules live as long as the window
             QObject::connect(f.get(), &QObject::destroyed, [liste, gebaeude, index] {});
             return std::unique_ptr<QWidget>(std::move(f));
         }},
        {"TForm_Diagramm",
         [this] {
             // The diagram is opened from a search window, which is therefore created too but not
             // shown. It lives as long as the diagram through the same kind of connection as in
             // Landesamt().
             auto suchform = std::make_shared<TForm_StdSuchForm>();
             auto f = std::make_unique<TForm_Diagramm>(201, nullptr, suchform.get(),
                                                       TForm_Diagramm::Dienste {dm->Dienste()});
             // Shows the controls for grouping, so that the diagram window is checked with them
             // and not in its smaller form.
             f->Zeige_Gruppierung(true);
             QObject::connect(f.get(), &QObject::destroyed, [suchform] {});
             return std::unique_ptr<QWidget>(std::move(f));
         }},
        {"TFormChartKonfig",
         [] {
             // The configuration dialog changes a chart and so needs one. An empty chart does,
             // since the check looks at the controls of the dialog.
             auto chart = std::make_shared<TDiagrammChart>();
             auto f = std::make_unique<TFormChartKonfig>(nullptr, chart.get());
             QObject::connect(f.get(), &QObject::destroyed, [chart] {});
             return std::unique_ptr<QWidget>(std::move(f));
         }},
        {"TForm_Diagrammgruppe",
         [] {
             // Stands for the table of diagram groups: a name and three numbers, the columns that
             // the dialog's controls are bound to by name.
             auto gruppe = std::make_shared<qz::data::MemoryDataSet>();
             gruppe->addFieldDef(QStringLiteral("BEZEICHNUNG"), qz::data::FieldType::String, 50);
             for (const char *f : {"DIAGRAMM_DARSTELLUNG", "DIAGRAMM_FARBE_AKTIV", "DIAGRAMM_SYMBOL_AKTIV"})
                 gruppe->addFieldDef(QString::fromLatin1(f), qz::data::FieldType::Integer);
             gruppe->open();
             // Appended but not posted, so the dialog finds a new empty record that is open for
             // input. Without a record its bound controls would have nothing to show or edit.
             gruppe->append();
             auto f = std::make_unique<TForm_Diagrammgruppe>(*gruppe);
             QObject::connect(f.get(), &QObject::destroyed, [gruppe] {});
             return std::unique_ptr<QWidget>(std::move(f));
         }},
        {"TForm_DiagrammgruppeOeffnen", [] { return neu<TForm_DiagrammgruppeOeffnen>(); }},
        {"TForm_Texterzeugung_Diagramm", [] { return neu<TForm_Texterzeugung_Diagramm>(); }},
        {"TForm_TeeViewer", [] { return neu<TForm_TeeViewer>(); }},
        {"TForm_Bodenpreisindex_Aktuell_Auswahl",
         [this] {
             // The dialog gets the grouping by reference out of this module, so the module itself
             // has to be kept. Holding just the inner object would not be enough.
             auto index = std::make_shared<TDM_Bodenpreisindex>(&dm->Dienste());
             auto f = std::make_unique<TForm_Bodenpreisindex_Aktuell_Auswahl>(index->Gruppierung());
             QObject::connect(f.get(), &QObject::destroyed, [index] {});
             return std::unique_ptr<QWidget>(std::move(f));
         }},
        {"TForm_SWMarktanpassunggruppe",
         [] {
             // The same pattern as for the diagram group above, with six number columns, as this
             // dialog also sets the colours and symbols of the passive points and the colour of
             // the curve.
             auto gruppe = std::make_shared<qz::data::MemoryDataSet>();
             gruppe->addFieldDef(QStringLiteral("BEZEICHNUNG"), qz::data::FieldType::String, 50);
             for (const char *f : {"DIAGRAMM_DARSTELLUNG", "DIAGRAMM_FARBE_AKTIV", "DIAGRAMM_FARBE_PASSIV",
                                   "DIAGRAMM_FARBE_KURVE", "DIAGRAMM_SYMBOL_AKTIV", "DIAGRAMM_SYMBOL_PASSIV"})
                 gruppe->addFieldDef(QString::fromLatin1(f), qz::data::FieldType::Integer);
             gruppe->open();
             gruppe->append();
             auto f = std::make_unique<TForm_SWMarktanpassunggruppe>(*gruppe);
             QObject::connect(f.get(), &QObject::destroyed, [gruppe] {});
             return std::unique_ptr<QWidget>(std::move(f));
         }},
        {"TForm_Postleitzahlen",
         [this] {
             // The list is opened before the window is shown, so the grid is checked with its
             // columns laid out.
             auto f = std::make_unique<TForm_Postleitzahlen>(nachschlag.get());
             f->Liste_Oeffnen();
             return std::unique_ptr<QWidget>(std::move(f));
         }},
        {"TForm_plz_ort_liste", [this] { return neu<TForm_plz_ort_liste>(nachschlag.get()); }},
        {"TForm_Statistik_OGAA", [this] { return neu<TForm_Statistik_OGAA>(dm->Dienste()); }},
        {"TForm_Stammdaten_ZKPS_Export",
         [this] { return neu<TForm_Stammdaten_ZKPS_Export>(nullptr, dm->Dienste().Datenbank); }},
        {"TForm_Statistiken_Gewos", [this] { return neu<TForm_Statistiken_Gewos>(dm->Dienste()); }},
        {"TForm_Statistiken_BBR", [this] { return neu<TForm_Statistiken_BBR>(dm->Dienste()); }},
        {"TForm_Statistik_Deutscher_Staedtetag",
         [this] { return neu<TForm_Statistik_Deutscher_Staedtetag>(dm->Dienste()); }},
        {"TForm3",
         [this] {
             // Spells out by hand the steps of Landesamt(): module, form, connection. The row
             // after it for the house price index does the same. The module has to be held until
             // the destructor of the form is through.
             auto modul = std::make_shared<TdmDBXStatistischeLandesaemter>(dm->Dienste().Datenbank);
             auto f = std::make_unique<TForm3>(nullptr, dm->Dienste(), *modul);
             QObject::connect(f.get(), &QObject::destroyed, [modul] {});
             return std::unique_ptr<QWidget>(std::move(f));
         }},
        {"TForm_Statistik_Haeuserpreisindex",
         [this] {
             auto modul = std::make_shared<TdmDBXStatistischeLandesaemter>(dm->Dienste().Datenbank);
             auto f = std::make_unique<TForm_Statistik_Haeuserpreisindex>(nullptr, dm->Dienste(), *modul);
             QObject::connect(f.get(), &QObject::destroyed, [modul] {});
             return std::unique_ptr<QWidget>(std::move(f));
         }},
        {"TForm_Statistik_SLA_Sachsen", [this] { return Landesamt<TForm_Statistik_SLA_Sachsen>(); }},
        {"TForm_Statistik_SLA_MV", [this] { return Landesamt<TForm_Statistik_SLA_MV>(); }},
        {"TForm_Statistik_SLA_Bayern", [this] { return Landesamt<TForm_Statistik_SLA_Bayern>(); }},
        {"TForm_Statistik_SLA_Saarland", [this] { return Landesamt<TForm_Statistik_SLA_Saarland>(); }},
        {"TForm_Statistik_SLA_Thueringen", [this] { return Landesamt<TForm_Statistik_SLA_Thueringen>(); }},
        {"TForm_Statistik_StatLandesamt_RLP", [this] { return Landesamt<TForm_Statistik_StatLandesamt_RLP>(); }},
        {"TForm_Statistik_Finanzverwaltung_RLP", [this] { return Landesamt<TForm_Statistik_Finanzverwaltung_RLP>(); }},
        {"TForm_StatistikIrisNRW", [this] { return neu<TForm_StatistikIrisNRW>(nullptr, dm->Dienste()); }},
        {"TForm_Immobilienmarktbericht",
         [this] { return neu<TForm_Immobilienmarktbericht>(nullptr, dm->Dienste(), IMBD_Modus::Deutschland); }},
        {"TForm_Statistik_GB_Kaufpreiserfassung",
         [this] { return neu<TForm_Statistik_GB_Kaufpreiserfassung>(dm->Dienste()); }},
        {"TForm_Export_Talvo",
         [this] {
             // the text module and the output list live as long as the window
             auto *text = new TDM_Text(dm.get());
             // The query is released from its unique_ptr and given to the window as a child
             // further down. It stays unowned for the short time between, because its future
             // parent does not exist yet.
             auto *ausgabe = dm->Dienste().Datenbank.Create_IBQuery().release();
             // The constant 1 as DRUCKFLAG marks each of the 30 contracts from SetUp() for output,
             // as if all were ticked in a result list. The column has to carry this name.
             ausgabe->sql() << QStringLiteral("SELECT ID, 1 AS DRUCKFLAG FROM VERTRAGSDATEN");
             auto f = neu<TForm_Export_Talvo>(nullptr, dm->Dienste(), *text, *ausgabe, 4);
             // Reparenting makes the window the owner of both objects. Children are deleted in the
             // destructor of QWidget, after that of the form itself, so the form can still use
             // them while it is being destroyed.
             text->setParent(f.get());
             ausgabe->setParent(f.get());
             return f;
         }},
        {"TForm_Tabelle_Exportieren",
         [this] { return neu<TForm_Tabelle_Exportieren>(nullptr, dm->Dienste(), QStringLiteral("N_ORT_STRASSE"), 2); }},
        {"TForm_Core",
         [this] { return neu<TForm_Core>(nullptr, dm->Dienste().Datenbank, -1, TCoreSenden::Umgebung {}); }},
        {"TForm_Suchergebnis_KP_Auskunft", [this] { return neu<TForm_Suchergebnis_KP_Auskunft>(dm.get()); }},
        {"TForm_IRW_Feldauswahl", [this, &irwArten] { return neu<TForm_IRW_Feldauswahl>(nullptr, *dm, irwArten); }},
        {"TForm_Kunden",
         [this, &info] { return neu<TForm_Kunden>(dm->Dienste(), &info, QStringLiteral("ActionAdressdatenbank")); }},
        {"indexupdater::TForm_Baupreisindextabelle",
         [&indexnachtrag] { return neu<qz::indexupdater::TForm_Baupreisindextabelle>(indexnachtrag); }},
    };
    EXPECT_EQ(Fenster_Pruefen(tabelle), 0);
}

// Every list of another database the lookup menu opens.
TEST_F(Suchfensterlayout, Fremdlisten)
{
    // Declared first so that it is destroyed last. The lists hold a plain pointer to the
    // transaction and must be gone before it.
    std::unique_ptr<qz::fb::Transaction> transaktion = dm->Create_IBTransaction();
    // The rows keep a pointer into these strings. A deque leaves its elements in place when
    // another is appended, so the pointers stay valid. In a vector the strings would move as it
    // grows, and short ones store their characters inside the object.
    std::deque<std::string> namen;
    std::vector<Fenster> tabelle;
    for (const QString &klasse : qz::lookup::Fremdlisten_Klassen()) {
        namen.push_back(klasse.toStdString());
        // The class name is captured by copy because the loop variable is gone when the factory
        // runs. The transaction is captured as a plain pointer, since the unique_ptr stays with
        // the test. Adding a class to the list of the lookup menu adds a row here without any
        // change.
        tabelle.push_back({namen.back().c_str(), [this, klasse, t = transaktion.get()] {
                               auto f = std::make_unique<TForm_Fremdliste>(*qz::lookup::Fremdliste_zu(klasse),
                                                                           dm->IBDatabase_Quendra, t, &window.settings);
                               f->Oeffnen();
                               return std::unique_ptr<QWidget>(std::move(f));
                           }});
    }
    // the access dialog of the first list, its list living as long as the dialog
    tabelle.push_back({"TForm_Fremdzugriff", [this, t = transaktion.get()] {
                           auto *liste = new TForm_Fremdliste(
                               *qz::lookup::Fremdliste_zu(qz::lookup::Fremdlisten_Klassen().value(0)),
                               dm->IBDatabase_Quendra, t, &window.settings);
                           // The dialog works on the data of a list, so the first class in the
                           // menu's order is built for it without being shown. The list has no
                           // owner of its own until the connection below takes care of it.
                           auto f = std::make_unique<TForm_Fremdzugriff>(liste->Daten(), window.settings);
                           // freed with the dialog, while its transaction still lives (a
                           // later deletion would meet it gone in the next test)
                           QObject::connect(f.get(), &QObject::destroyed, [liste] { delete liste; });
                           return std::unique_ptr<QWidget>(std::move(f));
                       }});
    EXPECT_EQ(Fenster_Pruefen(tabelle), 0);
}

// The import window of an older database with its contracts listed (an
// SQLite file through its ODBC driver stands for the Access file), and the
// Oracle bridge window.
TEST_F(Suchfensterlayout, AltdatenUndOracle)
{
    // Holds the database file and removes it at the end of the test. Declared first, it is still
    // there when the import module, which has the file open, is destroyed.
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("alt.db"));
    {
        // The inner block ends the writing connection before the import opens the same file
        // through the same driver. The test needs an ODBC driver that is installed under the name
        // SQLite3.
        qz::odbc::Verbindung v;
        v.Verbinden(QStringLiteral("DRIVER=SQLite3;Database=") + qz::odbc::Verbindungswert(datei));
        v.Abfrage(QStringLiteral("CREATE TABLE VERTRAGSDATEN (ID INTEGER, REG_NR_STR VARCHAR(20), REG_JAHR INTEGER, "
                                 "VERTRAGSDATUM DATE, VERTRAGSTYP INTEGER, GR_POSTLEITZAHL VARCHAR(10), GR_ORTSNAME "
                                 "VARCHAR(50), KAUFPREIS DOUBLE)"));
        // Inserts 40 rows that differ in their number alone. The first two values are passed as
        // parameters, as a number and as text, the rest is fixed in the statement. So many rows
        // make the list longer than a small grid can show at once.
        for (int i = 1; i <= 40; ++i)
            v.Abfrage(QStringLiteral("INSERT INTO VERTRAGSDATEN VALUES (?, ?, 2004, '2004-03-01', 1, '12345', "
                                     "'Altdorf an der Wiese', 125000)"),
                      {i, QString::number(i)});
    }
    qz::Dienste &d = dm->Dienste();
    TDM_Old_DB_Import altimport(d.Datenbank, d.Anmeldung, d.Vertrag);
    // The module is pointed to the SQLite driver and to the keyword under which that driver
    // expects the file. Both must agree with the connection string used above,
    // "DRIVER=SQLite3;Database=".
    altimport.Treiber = QStringLiteral("SQLite3");
    altimport.Dateiattribut = QStringLiteral("Database");
    const std::vector<Fenster> tabelle {
        {"TForm_Old_DB_Import",
         [&] {
             auto f = std::make_unique<TForm_Old_DB_Import>(altimport, window.settings, true);
             // The path is written into the input first, because Datenbank_Oeffnen() has no
             // argument and takes it from there. After that the window lists the contracts of the
             // old database.
             f->Edit_Datei->setText(datei);
             f->Datenbank_Oeffnen();
             return std::unique_ptr<QWidget>(std::move(f));
         }},
        {"TForm_Ora_Bridge", [&] { return neu<TForm_Ora_Bridge>(d.Datenbank, TDM_Datenbanken::Programm_Benutzer()); }},
    };
    EXPECT_EQ(Fenster_Pruefen(tabelle), 0);
}

// The statistics module: its window with a compilation of the 30
// contracts in classes, the data compilation on its own, the class
// building with its classes and its colour settings.
TEST_F(Suchfensterlayout, Statistikmodul)
{
    // the prices of the contracts as a calculation column, a contract twice
    auto fuellen = [](TStatistikmodulBerechnungspalten &m) {
        // Fills any matrix with the same data, so it serves the shared one and those inside the
        // windows. The column gets an expression, but the test also sets the value of each row
        // itself. The steps depend on one another: first column and rows, then the marking of
        // equal rows and the matrix, and the classes at the end.
        m.Spalte_Hinzufuegen(QStringLiteral("KAUFPREIS/1000"), QStringLiteral("A"), 2);
        for (int i = 0; i < 31; ++i) {
            // The rows 0 to 29 get the contracts 1 to 30, and the row 30 gets contract 3 again.
            // Contract 3 therefore stands in row 2 and in row 30, with the same value, which gives
            // Gleiche_Zeilen_Markieren() a pair to mark.
            const int v = i < 30 ? i + 1 : 3;
            m.Zeile_Anhaengen_Ohne_Objektart(v, QString::number(v), v, 2020);
            // The value is the contract number times 1.5, so contract 10 has 15. The row has to
            // exist before a value can be set in it, hence the order of the two calls.
            m.GetSpalte(0)->Setze_Wert(
                i, TStatistikmodulBerechnungsWertFloat::Create_Mit_Anzeigetext(v, QStringLiteral("0.00"), v * 1.5));
        }
        m.Gleiche_Zeilen_Markieren();
        m.Matrix_Aufbauen();
        // The classes are formed from the finished matrix, and the rows are assigned to them in
        // the next step. In the other order there would be no classes to assign to.
        m.Klassenliste().Automatisch_Bilden(m, 0, 5);
        qz::statistics::Klassen_Zuordnen(m);
    };
    TStatistikmodulBerechnungspalten matrix;
    // This matrix is shared by the small dialogs below, which get it by reference. The statistics
    // are computed from it once for the Excel output. The large windows have a matrix of their own
    // and call the function themselves.
    fuellen(matrix);
    TStatistikmodulStatistikBaumklasse statistik;
    qz::statistics::Statistiken_Berechnen(statistik, matrix, 0, 0);
    const std::vector<Fenster> tabelle = {
        {"TForm_Statistikmodul",
         [this, fuellen] {
             auto f =
                 std::make_unique<TForm_Statistikmodul>(nullptr, *dm, qz::search::Statistikmodul_Suchteile(nullptr));
             f->setAttribute(Qt::WA_DeleteOnClose, false);
             // Order of the steps: fill the matrix, switch a row off, then let the compilation
             // take it over with Aktualisieren(). Data changed after that call would not be in the
             // tree yet.
             fuellen(f->Datenzusammenstellung->Wertematrix());
             // Switches one row off, so that the window shows both active and inactive rows.
             f->Datenzusammenstellung->Wertematrix().SetAktiv(4, false);
             f->Datenzusammenstellung->Aktualisieren();
             f->Datenzusammenstellung->Baum().sort(1, Qt::AscendingOrder);
             // The statistics need the filled matrix, so they come after it. The groups are opened
             // last, as they do not exist in the tree before the statistics are calculated.
             qz::statistics::Statistiken_Berechnen(f->Berechnung->Statistikbaum(), f->GetBerechnungspalten(),
                                                   0x00C2FAFF, 0x002C489E);
             f->Berechnung->Gruppen_Aufklappen();
             return std::unique_ptr<QWidget>(std::move(f));
         },
         Art::Fuellend},
        {"TForm_StatistikmodulBerechnung",
         [this, fuellen] {
             // The calculation part as a window of its own. The steps are those of the module
             // window above, but without sorting and without a row that is switched off.
             auto f = std::make_unique<TForm_StatistikmodulBerechnung>(nullptr, *dm);
             fuellen(f->GetBerechnungspalten());
             f->Datenzusammenstellung->Aktualisieren();
             qz::statistics::Statistiken_Berechnen(f->Statistikbaum(), f->GetBerechnungspalten(), 0x00C2FAFF,
                                                   0x002C489E);
             f->Gruppen_Aufklappen();
             return std::unique_ptr<QWidget>(std::move(f));
         },
         Art::Fuellend},
        {"TForm_StatistikmodulBerechnungsspalteNeu",
         [&matrix] { return neu<TForm_StatistikmodulBerechnungsspalteNeu>(nullptr, matrix); }},
        {"TForm_StatistikmodulBerechnungsspaltenLoeschen",
         [&matrix] { return neu<TForm_StatistikmodulBerechnungsspaltenLoeschen>(nullptr, matrix); }},
        {"TForm_StatistikmodulBerechnungSpalteUmbenennen",
         [&matrix] { return neu<TForm_StatistikmodulBerechnungSpalteUmbenennen>(nullptr, matrix); }},
        {"TForm_StatistikmodulAusgabeExcel",
         [this, &matrix, &statistik] {
             return neu<TForm_StatistikmodulAusgabeExcel>(nullptr, matrix, statistik, dm->Dienste().Anmeldung);
         }},
        {"TForm_StatistikmodulDiagramm",
         [&matrix] {
             auto f = std::make_unique<TForm_StatistikmodulDiagramm>(nullptr, matrix);
             // The radio button is set by the program, and the handler of the data series button
             // is then called directly. The histogram must be chosen first, since the handler
             // draws what is selected at that time.
             f->rbHistogramm->setChecked(true);
             f->BtnDatenreiheClick();
             return std::unique_ptr<QWidget>(std::move(f));
         }},
        {"TForm_StatistikmodulDatenzusammenstellung",
         [this, fuellen] {
             auto f = std::make_unique<TForm_StatistikmodulDatenzusammenstellung>(nullptr, *dm);
             fuellen(f->Wertematrix());
             // The mode for outliers is set before the tree is built by Aktualisieren(). The rows
             // are changed afterwards, one by hand and one as found automatically, so both ways of
             // marking appear in one picture.
             f->Setze_Ausreissermodus(true);
             f->Aktualisieren();
             f->Wertematrix().Get_Zeile(1)->Ausreisser_Umschalten();
             f->Wertematrix().Get_Zeile(2)->Ausreisser_Auto = true;
             // The two marks were set in the matrix after the tree had been updated. The tree is
             // not told about this, so it has to be drawn again.
             f->Baum().Neu_Zeichnen();
             return std::unique_ptr<QWidget>(std::move(f));
         },
         Art::Fuellend},
        {"TForm_StatistikmodulKlassenbildung",
         [&matrix] { return neu<TForm_StatistikmodulKlassenbildung>(nullptr, matrix); }},
        {"TFormStatistikmodulFarbeinstellungen", [] { return neu<TFormStatistikmodulFarbeinstellungen>(); }},
        {"TForm_StatistikGMMNeu",
         [&matrix] {
             auto f = std::make_unique<TForm_StatistikGMMNeu>(nullptr);
             // The address of the shared matrix is enough, because it outlives the dialog. The row
             // after this one shows the same dialog for the significance analysis, set after the
             // columns.
             f->Setze_Spalten(&matrix);
             return std::unique_ptr<QWidget>(std::move(f));
         }},
        {"TForm_StatistikGMMNeu_Signifikanz",
         [&matrix] {
             auto f = std::make_unique<TForm_StatistikGMMNeu>(nullptr);
             f->Setze_Spalten(&matrix);
             f->Setze_Art(qz::statistics::Analyseart::Signifikanz);
             return std::unique_ptr<QWidget>(std::move(f));
         }},
        // the formula assistant with a free formula, and in its mode for
        // reference-value formulas
        {"TForm_StatistikmodulFormelassistent",
         [this] {
             auto f = std::make_unique<TForm_StatistikmodulFormelassistent>(nullptr, *dm);
             // The text is set by the program, so the parameters are determined by an explicit
             // call. In a*FLAECHE^b the lower-case a and b are the free parameters and FLAECHE is
             // a field.
             f->EditFormel->setText(QStringLiteral("a*FLAECHE^b"));
             f->Parameter_Ermitteln();
             return std::unique_ptr<QWidget>(std::move(f));
         }},
        {"TForm_StatistikmodulFormelassistent_IRW",
         [this] {
             auto f = std::make_unique<TForm_StatistikmodulFormelassistent>(nullptr, *dm);
             // The mode is switched on before the formula is entered, so that the formula is read
             // as one for reference values. The row before this one shows the same window without
             // the mode.
             f->IRW_Modus = true;
             f->EditFormel->setText(QStringLiteral("MV*1,05"));
             return std::unique_ptr<QWidget>(std::move(f));
         }},
        {"TForm_StatistikmodulFormelassistentOpen",
         [this] {
             auto f = std::make_unique<TForm_StatistikmodulFormelassistentOpen>(nullptr, *dm);
             // First the kind and then the mode. With Speichern the dialog appears in its form for
             // saving and not for opening.
             f->Setze_Art(0);
             f->Setze_Modus(TForm_StatistikmodulFormelassistentOpen::Speichern);
             return std::unique_ptr<QWidget>(std::move(f));
         }},
        {"TForm_StatistikmodulFormelauswahl",
         [this] {
             auto f = std::make_unique<TForm_StatistikmodulFormelauswahl>(nullptr, *dm);
             f->Setze_Art(1);
             return std::unique_ptr<QWidget>(std::move(f));
         }},
        // the analyses window: a regression of the prices over the contract
        // numbers with its estimates, drawn with its points
        {"TForm_StatistikGMM",
         [this] {
             using namespace qz::statistics;
             // Built up from inside the factory, because the window has its own matrix that must
             // be filled before an analysis can be shown. Both screens therefore get identical
             // data.
             auto f = std::make_unique<TForm_StatistikGMM>(nullptr, *dm);
             f->setAttribute(Qt::WA_DeleteOnClose, false);
             TStatistikmodulBerechnungspalten &m = f->Datenzusammenstellung()->Wertematrix();
             // Two columns, N for the contract numbers and P for the prices. The expression "1"
             // just fills the place: the values are set row by row below. The names are used again
             // in the formula A*N+B and must be the same.
             m.Spalte_Hinzufuegen(QStringLiteral("1"), QStringLiteral("N"), 0);
             m.Spalte_Hinzufuegen(QStringLiteral("1"), QStringLiteral("P"), 2);
             for (int i = 0; i < 30; ++i) {
                 m.Zeile_Anhaengen_Ohne_Objektart(i + 1, QString::number(i + 1), i + 1, 2020);
                 m.GetSpalte(0)->Setze_Wert(i, TStatistikmodulBerechnungsWertFloat::Create_Mit_ID(i + 1, i + 1));
                 m.GetSpalte(1)->Setze_Wert(
                     i, TStatistikmodulBerechnungsWertFloat::Create_Mit_ID(i + 1, 3.0 * (i + 1) + 10 + (i % 5) - 2));
             }
             m.Gleiche_Zeilen_Markieren();
             m.Matrix_Aufbauen();
             // Marks one row as an outlier before the compilation is updated, so that the window
             // has an excluded point as well as the normal ones.
             m.Get_Zeile(4)->Ausreisser_Auto = true;
             f->Datenzusammenstellung()->Aktualisieren();
             f->Setze_Profil(1);
             Diagrammanalyse d;
             d.Analyse.ID = 1;
             d.Analyse.Variablenname = QStringLiteral("P");
             d.Analyse.Formel = QStringLiteral("A*N+B");
             d.Analyse.Punktwolke = true;
             d.Analyse.Prozent_Aktiv = true;
             // The analysis works on references to the lists of d and is used to set up the
             // coefficients for the formula. The results are then entered by hand, so the window
             // can be checked without a real adjustment and with the same numbers in every run.
             TRegressionsanalyse r(m, d.Analyse, d.Koeffizienten, d.Hypothesen);
             r.Bilde_Ableitungen();
             // Relies on the preceding calls having created an entry for both parameters of A*N+B,
             // the first for A and the second for B. Setting the values before that would go
             // beyond the end of the list.
             d.Koeffizienten[0].Schaetzwert = 3;
             d.Koeffizienten[0].Sigma = 0.05;
             d.Koeffizienten[1].Schaetzwert = 10;
             d.Koeffizienten[1].Sigma = 0.9;
             d.Analyse.Korrelationskoeff = 0.99;
             d.Analyse.QSumme = 60;
             std::vector<Diagrammanalyse> liste;
             // Copied and not moved, because the analysis r still refers to the lists inside d and
             // lives until the factory ends.
             liste.push_back(d);
             f->Analysen_Zeigen(std::move(liste));
             // The diagram draws the analyses that were handed over, so it comes after
             // Analysen_Zeigen().
             f->Zeige_Funktionsdiagramm();
             return std::unique_ptr<QWidget>(std::move(f));
         },
         Art::Fuellend},
        // a significance analysis of the prices by a text column with its results
        {"TForm_StatistikGMM_Signifikanz",
         [this] {
             using namespace qz::statistics;
             auto f = std::make_unique<TForm_StatistikGMM>(nullptr, *dm);
             f->setAttribute(Qt::WA_DeleteOnClose, false);
             TStatistikmodulBerechnungspalten &m = f->Datenzusammenstellung()->Wertematrix();
             // The prices are the first column and the text field appended below becomes the
             // second, which is why the loop sets the text with GetSpalte(1). Exchanging the two
             // would put texts into the column of numbers.
             m.Spalte_Hinzufuegen(QStringLiteral("1"), QStringLiteral("P"), 2);
             // Describes a text field as the program's field list would. The description is passed
             // to the input field, and the column gets the short name L in addition to its title.
             TEingabefeld::Daten feld;
             feld.id = 77;
             feld.tabellenId = 1;
             feld.feldname = QStringLiteral("LAGE");
             feld.bezeichnung = QStringLiteral("Lage");
             feld.art = 4;
             m.Feld_Anhaengen(std::make_unique<TEingabefeld>(feld, 18)).Setze_Bezeichnung(QStringLiteral("L"));
             const char *lagen[] = {"gut", "mittel", "einfach"};
             for (int i = 0; i < 30; ++i) {
                 m.Zeile_Anhaengen_Ohne_Objektart(i + 1, QString::number(i + 1), i + 1, 2020);
                 // Rows take the three texts in turn and the price falls with them: "gut" gives
                 // 300 to 306, "mittel" 200 to 206 and "einfach" 100 to 106. For i = 8 the text is
                 // "einfach" and the price 100 + 1 = 101. The groups do not overlap, so the
                 // analysis finds clear differences between them.
                 m.GetSpalte(0)->Setze_Wert(
                     i, TStatistikmodulBerechnungsWertFloat::Create_Mit_ID(i + 1, 100.0 * (3 - i % 3) + i % 7));
                 m.GetSpalte(1)->Setze_Wert(
                     i, new TStatistikmodulBerechnungsWertString(1000 + i, QString::fromLatin1(lagen[i % 3])));
             }
             m.Gleiche_Zeilen_Markieren();
             m.Matrix_Aufbauen();
             f->Datenzusammenstellung()->Aktualisieren();
             f->Setze_Profil(1);
             Diagrammanalyse d;
             d.Analyse.ID = 2;
             d.Analyse.Art = Analyseart::Signifikanz;
             d.Analyse.Variablenname = QStringLiteral("P");
             // Derives the coefficients and hypotheses from the texts found in the matrix, so all
             // rows must be there already. The function passed in accepts each row it is asked
             // about, so none is left out.
             Signifikanz_Zeilen(
                 m, QStringLiteral("P"), [](int) { return true; }, d.Koeffizienten, d.Hypothesen);
             // Built from the coefficients, so it can't be set together with the other members
             // above.
             d.Analyse.Formel = Signifikanzformel(d.Koeffizienten);
             TSignifikanzanalyse a(m, d.Analyse, d.Koeffizienten, d.Hypothesen);
             // Unlike in the regression above the numbers are calculated here. The test of the
             // hypotheses uses the results of the analysis and has to follow it.
             a.Signifikanzanalyse();
             a.Hypothesentest();
             std::vector<Diagrammanalyse> liste;
             liste.push_back(std::move(d));
             f->Analysen_Zeigen(std::move(liste));
             return std::unique_ptr<QWidget>(std::move(f));
         },
         Art::Fuellend},
    };
    EXPECT_EQ(Fenster_Pruefen(tabelle), 0);
}

// The SQL profiles get a data module of their own on top of the database that the base class sets
// up. The windows then run on both: the general profiles through store and the SQL profiles
// through sql.
class Profilfensterlayout : public qz::test::ProfilDB
{
protected:
    void SetUp() override
    {
        // The base class goes first, because the module needs the database that is created there.
        ProfilDB::SetUp();
        sql = std::make_unique<TDM_SuchprofileSQL>(db.get());
    }
    void TearDown() override
    {
        // Reverse order of SetUp(): the module holds a pointer to the database and must be gone
        // before the base class closes it.
        sql.reset();
        ProfilDB::TearDown();
    }
    std::unique_ptr<TDM_SuchprofileSQL> sql;
    qz::test::RecordingDialogs dialoge;
};

TEST_F(Profilfensterlayout, AllgemeineProfile)
{
    const std::vector<Fenster> tabelle = {
        {"TForm_ProfileAllgemein",
         [this] {
             // The module is moved into the window, which then owns it, so the function for the
             // user number has to be set before that. A new module is made for each screen, since
             // the one from the first round ended with its window.
             auto st = std::make_unique<TDM_ProfileAllgemein>(db.get());
             st->Benutzer_ID = [] { return 5; };
             auto d = std::make_unique<TForm_ProfileAllgemein>(nullptr, std::move(st));
             // Kind and mode are set after construction and before the window is shown. The two
             // rows after this one differ in the last argument alone and show one class for saving
             // and for opening.
             d->SetProfilart(3);
             d->SetModus(0);
             return std::unique_ptr<QWidget>(std::move(d));
         }},
        {"TForm_Suchprofile_Speichern", [this] { return neu<TForm_Suchprofile>(nullptr, *store, 201, 0); }},
        {"TForm_Suchprofile_Oeffnen", [this] { return neu<TForm_Suchprofile>(nullptr, *store, 201, 1); }},
        {"TForm_SuchprofileSQL", [this] { return neu<TForm_SuchprofileSQL>(nullptr, *sql, true); }},
    };
    EXPECT_EQ(Fenster_Pruefen(tabelle), 0);
}

// Adds nothing to its base. The class exists so that the test appears under a name of its own and
// is not mixed with the tests that use the same base elsewhere.
class Standardfensterlayout : public qz::test::StandardformTest
{ };

TEST_F(Standardfensterlayout, NHK2010Standardform)
{
    // Creates one contract with a building for both windows. It stands outside the factories, so
    // the two windows and the two screens share it.
    vertragMitGebaeude();
    const std::vector<Fenster> tabelle = {
        {"TForm_NHK2010_Std_Text", [this] { return neu<TForm_NHK2010_Std_Text>(dm->Dienste()); }},
        {"TForm_NHK2010_Std_Text_WTE",
         [this] {
             // Prepares the condominium data before its window is built. It stands inside the
             // factory so that the row before it has its window in the first round without these
             // data.
             te();
             return neu<TForm_NHK2010_Std_Text_WTE>(dm->Dienste());
         }},
    };
    EXPECT_EQ(Fenster_Pruefen(tabelle), 0);
}

// --- the settings dialog, one row per page ----------------------------------------------------------

class Einstellungsfensterlayout : public ::testing::Test
{
protected:
    // The dialog would otherwise look for a word processor and a browser on the machine where the
    // test runs, and the result could depend on what is installed. The two search functions are
    // replaced through references to shared function objects, so they must be put back afterwards.
    void SetUp() override
    {
        TS_Pfadeinstellungen::Textverarbeitung_Finden() = [] { return QString(); };
        TS_Pfadeinstellungen::Browser_Finden() = [] { return QString(); };
        // The name comes first, the registry key is formed from it, and the settings are read from
        // that key. In another order the settings would be read from a key that has not been
        // defined yet.
        modul.QZ_ModulName = QStringLiteral("Quendra");
        modul.Definiere_ModulRegKey();
        modul.Lese_Registry();
        standard.SetRootKey(qz::RegistryRoot::CurrentUser);
        // The context holds pointers to two members of this fixture. They are declared before it,
        // so they outlive it.
        kontext.Modul = &modul;
        kontext.Standard = &standard;
    }
    void TearDown() override
    {
        // Restores the real search functions. The replacements are shared by the whole process and
        // would still be in force for tests that run later.
        TS_Pfadeinstellungen::Textverarbeitung_Finden() = &TS_Pfadeinstellungen::Finde_Textverarbeitung;
        TS_Pfadeinstellungen::Browser_Finden() = &TS_Pfadeinstellungen::Finde_Browser;
    }
    qz::test::RecordingDialogs dialoge;
    TModulspezifische_Einstellungen modul;
    TStandardeinstellungen standard;
    TEinstellungskontext kontext;
};

// The check walks every page; with the switches the web GIS page and the
// import acceleration are there too.
TEST_F(Einstellungsfensterlayout, AlleSeiten)
{
    std::vector<Fenster> tabelle;
    for (const char *name : {"TQZ_EinstellungenF", "TQZ_EinstellungenF_Schalter"})
        tabelle.push_back({name, [this, mit = QByteArray(name).endsWith("Schalter")] {
                               // The context is shared by both rows and both screens. On the
                               // second screen the row without switches runs after the one with
                               // them, so without this line it would show the additional pages
                               // too.
                               kontext.Schalter.clear();
                               if (mit)
                                   kontext.Schalter = {QStringLiteral("FAST_IMPORT"), QStringLiteral("GMVIEWER_START")};
                               return neu<TQZ_EinstellungenF>(nullptr, kontext);
                           }});
    EXPECT_EQ(Fenster_Pruefen(tabelle), 0);
}

// --- the free selection on each sub-market (the check walks its tabs), and its dialogs ---------------------------------

class FreieSelektionslayout : public qz::test::Suchmodul
{
protected:
    // Fills the lookup lists in the constructor, before the workstation connects with verbinden().
    // The sub-markets are created first, because the object types inserted here refer to them by
    // number.
    FreieSelektionslayout()
    {
        teilmaerkte();
        // One object type for each of the cases below that names one. The texts are searched for
        // by name in the selection list, so "baureifes Land" here and in the table of cases must
        // be the same.
        for (const char *sql : {
                 "INSERT INTO N_VERTRAG_OBJEKTART (ID, BEZ, ID_N_VERTRAG_TEILMARKT) VALUES (2, 'baureifes Land', 1)",
                 "INSERT INTO N_VERTRAG_OBJEKTART (ID, BEZ, ID_N_VERTRAG_TEILMARKT) VALUES (3, 'Bauerwartung', 1)",
                 "INSERT INTO N_VERTRAG_OBJEKTART (ID, BEZ, ID_N_VERTRAG_TEILMARKT) VALUES (4, 'Acker', 1)",
                 "INSERT INTO N_VERTRAG_OBJEKTART (ID, BEZ, ID_N_VERTRAG_TEILMARKT) VALUES (6, 'Einfamilienhaus', 2)",
                 "INSERT INTO N_VERTRAG_OBJEKTART (ID, BEZ, ID_N_VERTRAG_TEILMARKT) VALUES (15, 'WEBR unbebaut', 3)",
                 "INSERT INTO N_VERTRAG_OBJEKTART (ID, BEZ, ID_N_VERTRAG_TEILMARKT) VALUES (13, 'Wohnung', 4)",
             })
            admin.executeImmediate(QString::fromUtf8(sql));
        verbinden();
    }

    // The window as the search opens it, on a sub-market and object kind.
    static std::unique_ptr<QWidget> fenster(qz::Dienste &dienste, int teilmarkt, const char *objektart)
    {
        // Follows the steps of the program: finish the creation, release the office code, fill the
        // lists and reset the input. After that a choice can be made. The choice has to come last,
        // since the reset would clear it again.
        auto w = std::make_unique<TForm_Suchen_FreieSelektion>(dienste);
        w->Erstellung_Abschliessen();
        w->GAAKennung_Freigeben();
        w->Fuelle_Auswahllisten();
        w->Bb_ZuruecksetzenClick();
        // The number is the position in the list. 0 is used for the case without a sub-market, 1
        // to 4 for the four sub-markets. The handler is called by name after that, because
        // setCurrentIndex() does not emit the activated signal of a user's choice.
        w->CB_Teilmarkt->setCurrentIndex(teilmarkt);
        w->CB_TeilmarktChange();
        if (objektart) {
            // The object types offered depend on the sub-market, so they are looked up after its
            // handler has run. findText() gives -1 for a text that is not in the list, and then
            // nothing is selected. A null pointer skips the step, as in the case "FS_Ohne".
            w->CB_Objektart->setCurrentIndex(w->CB_Objektart->findText(QString::fromUtf8(objektart)));
            w->Setze_Objektart();
        }
        return w;
    }
};

TEST_F(FreieSelektionslayout, JederTeilmarktUndReiter)
{
    std::vector<Fenster> tabelle;
    // One case for each form of the window: no sub-market, three object types of undeveloped land
    // and one for each of the other sub-markets. The tabs shown differ between them, so each is
    // checked by itself. "FS_Bebaut", for example, selects position 2 and then "Einfamilienhaus".
    const struct {
        const char *name;
        int teilmarkt;
        const char *objektart;
    } faelle[] = {
        {"FS_Ohne", 0, nullptr},      {"FS_Baureif", 1, "baureifes Land"}, {"FS_Bauerwartung", 1, "Bauerwartung"},
        {"FS_Acker", 1, "Acker"},     {"FS_Bebaut", 2, "Einfamilienhaus"}, {"FS_Erbbau", 3, "WEBR unbebaut"},
        {"FS_Wohnung", 4, "Wohnung"},
    };
    // Each case is captured by copy. The loop variable is a reference that no longer exists when
    // Fenster_Pruefen() calls the factories.
    for (const auto &f : faelle)
        tabelle.push_back({f.name, [this, f] { return fenster(dm->Dienste(), f.teilmarkt, f.objektart); }});
    tabelle.push_back(
        {"TForm_Suche_Besonderheiten", [this] { return neu<TForm_Suche_Besonderheiten>(dm->Dienste()); }});
    tabelle.push_back({"TForm_Suche_VKaeufer", [] { return neu<TForm_Suche_VKaeufer>(); }});
    tabelle.push_back(
        {"TForm_Suchen_Frei_Kataster", [this] { return neu<TForm_Suchen_Frei_Kataster>(dm->Dienste()); }});
    tabelle.push_back({"TForm_Suche_Gemeinbedarfsflaechen", [] { return neu<TForm_Suche_Gemeinbedarfsflaechen>(); }});
    EXPECT_EQ(Fenster_Pruefen(tabelle), 0);
}

// As with the class for NHK 2010 above, an empty fixture that gives the test its own name on top
// of a base from the standards tests.
class NHK2000Standardfensterlayout : public qz::test::NHK2000StandardTest
{ };

// The model dialog takes no services and so depends on no contract. The two others read the
// building that is created in the first line of the test.
TEST_F(NHK2000Standardfensterlayout, Ausstattungsstandard)
{
    vertragMitGebaeude();
    const std::vector<Fenster> tabelle = {
        {"TForm_NHK2000_Std_Text", [this] { return neu<TForm_NHK2000_Std_Text>(dm->Dienste()); }},
        {"TForm_WTE_Standard_Modell", [] { return neu<TForm_WTE_Standard_Modell>(); }},
        {"TForm_WTE_Standard_Texte",
         [this] {
             // Sets up the condominium part before the window for its texts is built. This happens
             // again for the second screen, because it belongs to the factory.
             te(0);
             return neu<TForm_WTE_Standard_Texte>(dm->Dienste());
         }},
    };
    EXPECT_EQ(Fenster_Pruefen(tabelle), 0);
}

} // namespace

// --- the administration tool's rule editor and its dialogs, on a main database with its lists ----------
TEST(Fensterlayout, DBWartPruefungen)
{
    // Shares its suite name with the test of the basic windows but needs a real database, which is
    // why the windows of the administration tool are split between the two. The table type and
    // Fenster_Pruefen() can be used here because the unnamed namespace belongs to the same file.
    qz::test::RecordingDialogs dialoge;
    qz::test::Hauptdatenbank h;
    {
        // The start lists are loaded through a separate connection that ends with this block,
        // before the data module opens the database. The dialogs read their choices from these
        // lists.
        qz::fb::Database d;
        d.setDatabaseName(h.datei);
        d.open();
        qz::schema::Startlisten_Einspielen(d, qz::schema::DatabaseKind::Main);
    }
    qz::dbwart::TDM_DBWart dm;
    // Ends the test if the database can't be opened, since nearly all the windows below take their
    // data from this module. The folder is passed with a separator at its end, which
    // Ordner_Mit_Trenner() adds to the path.
    ASSERT_TRUE(dm.Open_Quendra(false, QString(), QStringLiteral("egal"),
                                qz::dbwart::Ordner_Mit_Trenner(QDir(h.db.folder()).path(), false, false)));
    // A reference to the list inside the module, not a copy. The entry made here is therefore seen
    // by the module as well as by the window for choosing contracts, which gets the list directly.
    qz::data::MemoryDataSet &liste = dm.Plausi().Plausi_Auswaehlen();
    liste.open();
    liste.append();
    liste.fieldByName(QStringLiteral("BEZ")).setValue(QStringLiteral("Kaufpreis fehlt"));
    liste.fieldByName(QStringLiteral("DRUCKFLAG")).setValue(1);
    // Posting completes the record, so the window finds one finished, ticked entry and not one
    // that is still being edited.
    liste.post();
    const std::vector<Fenster> tabelle = {
        {"dbwart::TForm_DBWart_Plausi", [&dm] { return neu<qz::dbwart::TForm_DBWart_Plausi>(dm); }},
        {"dbwart::TForm_Vertraege_Auswaehlen",
         [&liste] { return neu<qz::dbwart::TForm_Vertraege_Auswaehlen>(liste, QStringLiteral("Exportieren")); }},
        {"dbwart::TForm_Join", [] { return neu<qz::dbwart::TForm_Join>(); }},
        {"dbwart::TForm_Neuberechnung", [&dm] { return neu<qz::dbwart::TForm_Neuberechnung>(dm.Quendra()); }},
        {"dbwart::TForm_IRW_Feldauswahl", [&dm] { return neu<qz::dbwart::TForm_IRW_Feldauswahl>(dm); }},
        {"dbwart::TForm_Doppelauswahl", [&dm] { return neu<qz::dbwart::TForm_Doppelauswahl>(dm.Doppelauswahl()); }},
        {"dbwart::TForm_Hilfedatei_Konfig", [&dm] { return neu<qz::dbwart::TForm_Hilfedatei_Konfig>(dm.Quendra()); }},
        {"dbwart::TForm_BWK_Anteile", [&dm] { return neu<qz::dbwart::TForm_BWK_Anteile>(dm.Quendra()); }},
        {"dbwart::TForm_NHK2010_GND", [&dm] { return neu<qz::dbwart::TForm_NHK2010_GND>(dm.Quendra()); }},
        {"dbwart::Tfrm_SchabloneTextfelder", [&dm] { return neu<qz::dbwart::Tfrm_SchabloneTextfelder>(dm.Quendra()); }},
        {"dbwart::TFormAnonymisierung", [&dm] { return neu<qz::dbwart::TFormAnonymisierung>(dm); }},
        {"dbwart::TForm_Feldauswahl_ExImport",
         [&dm] {
             auto d = std::make_unique<qz::dbwart::TForm_Feldauswahl_ExImport>(dm);
             // Chooses the user before the window is shown, as its lists depend on whose fields
             // are to be displayed.
             d->Setze_Benutzer(0);
             return std::unique_ptr<QWidget>(std::move(d));
         }},
        {"dbwart::TForm_Immobilienmarktbericht",
         [&dm] {
             // The statistics for the states are opened for each window anew, right before it is
             // built. Kind and window must agree, so the same value is passed in both calls.
             dm.Statistik_Dyn(qz::dbwart::StatistikDynArt::Laender).Oeffnen();
             return neu<qz::dbwart::TForm_Immobilienmarktbericht>(dm, qz::dbwart::StatistikDynArt::Laender);
         }},
    };
    EXPECT_EQ(Fenster_Pruefen(tabelle), 0);
    // Closed after the check, when all the windows are gone, because the row for the contracts
    // holds a reference to a list that belongs to this part of the module.
    dm.Plausi().Close_Plausi(false);
}
