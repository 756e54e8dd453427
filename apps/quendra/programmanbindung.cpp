/*
 * Connects the subsystems to the main window by filling its link table with callbacks, and sets
 * static hooks on some dialog classes that do not go through that table. The constructor does all
 * the wiring in one pass. The lambdas look up the central data module, the switches and the GIS
 * state when they are called, so later changes in the window are seen without registering again.
 * Many of them hold the main window by reference, so it has to outlive their use. The destructor
 * withdraws process-wide hooks, the wait cursor and the message dialogs while the window still
 * exists.
 */
#include "apps/quendra/programmanbindung.h"

#include "altdaten/ui/anbindung.h"
#include "apps/quendra/diagrammteil.h"
#include "bewertung/ui/anbindung.h"
#include "buildings/anbindung.h"
#include "buildings/ui/tform_objektart_geb_bildschirm.h"
#include "cadastre/ui/anbindung.h"
#include "cadastre/ui/tform_alkis_profil_einstellungen.h"
#include "contract/anbindung.h"
#include "contract/flurstueck_gis.h"
#include "contract/ui/tform_erfunb.h"
#include "contract/ui/tform_grundbuch.h"
#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/tdm_datenbanken.h"
#include "core/tstandardeinstellungen.h"
#include "core/waitcursor.h"
#include "dataanalysis/ui/anbindung.h"
#include "dataanalysis/ui/tform_felderdaten.h"
#include "documents/selektionskriterien.h"
#include "documents/ui/anbindung.h"
#include "documents/uno/tutilsword_libreoffice.h"
#include "exports/ui/anbindung.h"
#include "gis/gis_eingang.h"
#include "gis/tgisbasis.h"
#include "gis/ui/anbindung.h"
#include "landindex/ui/anpassung_an_brw.h"
#include "landvalues/ui/brwableitung_anbindung.h"
#include "landvalues/ui/brwableitung_suchlauf.h"
#include "landvalues/ui/richtwert_anbindung.h"
#include "landvalues/ui/tform_bodenrichtwerte.h"
#include "landvalues/ui/tform_irw_faktor.h"
#include "lookup/anbindung.h"
#include "lookup/tdm_text.h"
#include "lookup/ui/fensteranbindung.h"
#include "marketreport/ui/anbindung.h"
#include "nhk/anbindung.h"
#include "nhk/ui/fensteranbindung.h"
#include "officialstats/ui/anbindung.h"
#include "orabruecke/ui/anbindung.h"
#include "platform/data/datasource.h"
#include "recalc/ui/anbindung.h"
#include "search/ui/suchergebnis_anbindung.h"
#include "search/ui/suchprofil_anbindung.h"
#include "search/ui/tform_suche_plz.h"
#include "search/ui/tform_suchergebnis.h"
#include "shell/kommandozeile.h"
#include "shell/settings/ui/ts_webgis_intergraph.h"
#include "shell/ui/tmainf.h"
#include "standards/ui/anbindung.h"
#include "statistics/ui/statistik_anbindung.h"
#include "statistics/ui/tform_statistikmodulformelassistent.h"
#include "webexport/ui/anbindung.h"
#include "widgets/forms/ui/tform_std.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>

namespace qz::quendra {

Programmanbindung::Programmanbindung(TMainF &mainWindow)
    : m_dialogs([&mainWindow] { return mainWindow.mdiArea(); })
{
    // the services of the run's central data module, for what the link
    // routines make
    mainWindow.Anbindung.Dienste = []() -> qz::Dienste * {
        // DM_Datenbanken is read at each call, so a module created after this registration is
        // found. Without one the result is null, which callers have to expect.
        return DM_Datenbanken ? &DM_Datenbanken->Dienste() : nullptr;
    };
    // the base form of every window reads the field rights and the open
    // contract's read-only state through them
    TForm_Std::Dienste().Programmdienste = mainWindow.Anbindung.Dienste;
    // the subsystems of this installation register what the main window
    // opens through its link table
    qz::lookup::Anbinden(mainWindow.Anbindung);
    qz::lookup::Fenster_Anbinden(mainWindow.Anbindung);
    // (after the lookup tables: the GIS links extend the clean-up)
    qz::gis::Anbinden(
        mainWindow.Anbindung,
        {[&mainWindow] { return mainWindow.SCGIS_Aktiv; }, [&mainWindow] { return mainWindow.RBGIS_Aktiv; },
         [&mainWindow] { return &mainWindow; },
         [&mainWindow]() -> TGISBasis * {
             // Yields the base only when the input object really is a GisEingang and the base is
             // marked active; a null or differently typed input gives null. The pointer comes from
             // get(), so ownership stays with the input object and the receiver must not delete
             // it.
             auto *eingang = dynamic_cast<qz::GisEingang *>(mainWindow.GIS_Eingang());
             return mainWindow.GIS_Basis_Aktiv && eingang ? eingang->GIS_Basis.get() : nullptr;
         },
         [&mainWindow] {
             // Without loaded settings the path is an empty string, so the settings pointer is
             // never dereferenced when null.
             return mainWindow.Standardeinstellungen ? mainWindow.Standardeinstellungen->InternetExplorer_Pfad
                                                     : QString();
         },
         [&mainWindow] { return mainWindow.Schalter.Vertis_Start || mainWindow.Schalter.Vertis_BS_Start; },
         [&mainWindow] { return mainWindow.Schalter.Vertis_BS_Start; }, &qz::contract::Flurstueck_GIS_Registrieren,
         &qz::contract::Flurstueck_GIS_Zusatz_Moeglich});
    // the parcel dialog of the land register asks the same registry
    if (!TForm_zuskat::GIS_Datenabruf())
        TForm_zuskat::GIS_Datenabruf() = [](QWidget *, int art, const QString &vertrag, const QString &flurstueck) {
            // Set only when no retrieval function is there yet, so one registered earlier stays in
            // force. The widget argument is dropped because the registry call takes just the kind,
            // the contract and the parcel.
            return qz::contract::Flurstueck_GIS_Abrufen(art, vertrag, flurstueck);
        };
    qz::contract::Anbinden(
        mainWindow.Anbindung, [] { return DM_Datenbanken; }, [&mainWindow] { return mainWindow.mdiArea(); });
    qz::nhk::Anbinden(mainWindow.Anbindung);
    qz::nhk::Fenster_Anbinden(mainWindow.Anbindung);
    qz::buildings::Anbinden(mainWindow.Anbindung);
    qz::buildings::Gebaeudeseiten_Registrieren(mainWindow.Anbindung);
    qz::standards::Anbinden(mainWindow.Anbindung);
    qz::search::Suchprofile_Anbinden(mainWindow.Anbindung, [] { return DM_Datenbanken; });
    // Takes the function assigned at the top of this constructor; placed above that assignment,
    // the call would not receive it.
    qz::search::PLZ_Suche_Anbinden(mainWindow.Anbindung.Dienste);
    qz::brw::BRWAbleitung_Suche_Registrieren(mainWindow.Anbindung.Dienste);
    // (the field choice of the reference values and the derivation of
    // standard land values work on the central data module itself)
    const auto zentrale = [&mainWindow] { return mainWindow.Datenbanken(); };
    qz::brw::Richtwerte_Anbinden(mainWindow.Anbindung, zentrale);
    // zentrale is a local variable but holds nothing except the reference to the main window, so
    // copies of it remain usable after the constructor has returned.
    qz::brw::BRWAbleitung_Anbinden(mainWindow.Anbindung, zentrale);
    // the conversion factors of reference values edit their formula in the
    // formula assistant's mode for reference-value formulas
    TForm_IRW_Faktor::Formelassistent = [](QWidget *besitzer, QString &formel, int &stellen, int &runden) {
        // The dialog needs a data module by reference. Without one the function reports false and
        // leaves formula, decimals and rounding flag as they were passed in.
        if (!DM_Datenbanken)
            return false;
        TForm_StatistikmodulFormelassistent dialog(besitzer, *DM_Datenbanken);
        dialog.IRW_Modus = true;
        dialog.EditFormel->setText(formel);
        dialog.cxSpinEdit1->setValue(stellen);
        // The rounding flag is an int in which only 1 counts as set. A 2, for example, shows an
        // unchecked box and comes back as 0 if the dialog is accepted without touching it.
        dialog.cxCheckBox1->setChecked(runden == 1);
        // The three reference parameters are written only after this check, so a cancelled dialog
        // changes none of the caller's values.
        if (dialog.exec() != QDialog::Accepted)
            return false;
        formel = dialog.EditFormel->text();
        stellen = dialog.cxSpinEdit1->value();
        runden = dialog.cxCheckBox1->isChecked() ? 1 : 0;
        return true;
    };
    // the diagrams and the derivations; the land price index derivation
    // adjusts its result rows through the land price index's own run on the
    // central data module
    qz::quendra::Diagrammteil_Anbinden(mainWindow.Anbindung, [&mainWindow](QWidget *besitzer, qz::data::DataSet &liste,
                                                                           std::function<void(int)> umschalten,
                                                                           std::function<void()> invertieren) {
        // With no data module the && stops before the call: the result is false, and neither
        // callback has been moved from or run.
        TDM_Datenbanken *dm = mainWindow.Datenbanken();
        return dm
               && qz::landindex::Anpassung_an_BRW_Liste(besitzer, *dm, liste, std::move(umschalten),
                                                        std::move(invertieren));
    });
    qz::recalc::Anbinden(mainWindow.Anbindung, [] { return DM_Datenbanken; });
    // the documents write on the central data module's lists and contracts;
    // their attachments come from the archive of the command line
    qz::documents::Anbinden(mainWindow.Anbindung,
                            {[&mainWindow] { return mainWindow.Datenbanken(); },
                             [&mainWindow] {
                                 // The switches are read when the documents ask for them, and the
                                 // three archive values are handed over as one Archivangaben
                                 // object.
                                 const TKommandozeile &k = mainWindow.Schalter;
                                 return qz::documents::Archivangaben {k.THP_Basispfad, k.THP_DB, k.THP_Servername};
                             }});
    qz::officialstats::Anbinden(mainWindow.Anbindung, [&mainWindow] { return mainWindow.Datenbanken(); });
    // the comparison-price export reads the rows chosen for output through a
    // text module of its own
    qz::exports::Anbinden(mainWindow.Anbindung, {[]() -> qz::data::DataSet * {
                                                     // Both the module and its output data source may be
                                                     // absent; either case gives null instead of a data
                                                     // set.
                                                     return DM_Datenbanken && DM_Datenbanken->DS_Ausgabe
                                                                ? DM_Datenbanken->DS_Ausgabe->dataSet()
                                                                : nullptr;
                                                 },
                                                 [] { return std::make_unique<TDM_Text>(DM_Datenbanken); }});
    // the services of the central data module, once it is connected
    const auto dienste = [&mainWindow]() -> qz::Dienste * {
        // Asks the main window for the module, unlike Anbindung.Dienste, which reads the global
        // pointer. Null means that there is no module at the moment of the call.
        TDM_Datenbanken *dm = mainWindow.Datenbanken();
        return dm ? &dm->Dienste() : nullptr;
    };
    qz::cadastre::Anbinden(mainWindow.Anbindung, dienste);
    qz::altdaten::Anbinden(mainWindow.Anbindung, dienste, [&mainWindow] {
        // Reconnecting is skipped without a data module, so the callback may be called at any time
        // during the window's life.
        if (TDM_Datenbanken *dm = mainWindow.Datenbanken())
            dm->Neu_Verbinden();
    });
    qz::orabruecke::Anbinden(mainWindow.Anbindung, dienste, [&mainWindow] {
        const TDM_Datenbanken *dm = mainWindow.Datenbanken();
        // A missing module counts as coordinates not changed.
        return dm && dm->Koordinaten_Geaendert;
    });
    qz::bewertung::Anbinden(mainWindow.Anbindung);
    // dienste is captured by value because this static hook outlives the constructor's local
    // variable; a reference to it would dangle. The services are fetched anew for each opening of
    // the bridge.
    TS_WEBGIS_Intergraph::Oracle_Bridge = [dienste](QWidget *besitzer) {
        qz::orabruecke::Bruecke_Zeigen(besitzer, dienste());
    };
    TForm_Alkis_Profil_Einstellungen::XML_Log_Starten() = [&mainWindow] { mainWindow.Starte_XML_Log(); };
    qz::gis::Koordinaten_Anbinden(mainWindow.Anbindung, dienste);
    qz::gmb::Anbinden(mainWindow.Anbindung, {dienste,
                                             [&mainWindow] {
                                                 const TDM_Datenbanken *dm = mainWindow.Datenbanken();
                                                 return dm && dm->GMB_Master;
                                             },
                                             [&mainWindow](QWidget *besitzer) {
                                                 return new TForm_Suchergebnis(mainWindow.Datenbanken(), besitzer);
                                             }});
    qz::webexport::Anbinden(mainWindow.Anbindung, dienste);
    qz::dataanalysis::Anbinden(mainWindow.Anbindung, [&mainWindow] { return mainWindow.Selektion_Hilfsklasse.get(); });
    // the entry window's dialog of the field data (the data analysis does not
    // reach the contract folder itself)
    qz::contract::Dialog_Registrieren(QStringLiteral("TForm_Felderdaten"),
                                      [dienste = mainWindow.Anbindung.Dienste](QWidget *besitzer, int hilfe) {
                                          // Checks twice: that a function was registered at all,
                                          // and that it returns services now. If either is
                                          // missing, no dialog opens.
                                          if (qz::Dienste *d = dienste ? dienste() : nullptr)
                                              TForm_Felderdaten::Zeigen(*d, besitzer, hilfe);
                                      });
    // documents are assembled in one headless LibreOffice per run
    qz::documents::TUtilsWord_LibreOffice::Einrichten();
    qz::statistics::Anbinden(
        mainWindow.Anbindung, [&mainWindow] { return mainWindow.mdiArea(); }, [] { return DM_Datenbanken; },
        qz::search::Statistikmodul_Suchteile(
            &qz::documents::Selektionskriterien::Ausgabe_der_Selektionskriterien_KeinRTF));
    qz::search::Suchergebnis_Anbinden(
        mainWindow.Anbindung,
        {[&mainWindow] { return mainWindow.mdiArea(); },
         [&mainWindow](QObject *raster, QObject *liste, const QStringList &anweisung) {
             mainWindow.Selektion_Baum_Aktualisieren(raster, liste, anweisung);
         },
         [&mainWindow] { mainWindow.Selektion_Zuruecksetzen(); },
         [&mainWindow] {
             const TKommandozeile &k = mainWindow.Schalter;
             // The second value combines three start switches and the third three GIS states. If
             // only Vertis_BS_Start and GIS_Basis_Aktiv are set, the result is {false, true,
             // true}.
             return Suchergebnis_Ausgaben::Programmstart {
                 k.GMViewer_Start, k.Ingrada_Start || k.Vertis_Start || k.Vertis_BS_Start,
                 mainWindow.SCGIS_Aktiv || mainWindow.CSOGIS_Aktiv || mainWindow.GIS_Basis_Aktiv};
         },
         [&mainWindow] { return mainWindow.Selektion_Hilfsklasse.get(); },
         [&mainWindow](bool ergebnisliste) {
             // These five actions and the one for mixed contracts are shown in turn: with
             // ergebnisliste true the five are hidden and the mixed one is visible, with false it
             // is the other way round. A name for which the window has no action is passed over.
             for (const char *name : {"Action_Formbrief_K_unbeb_Grdst", "Action_Formbrief_K_Wohnungseigentum",
                                      "Action_Formbrief_K_Teileigentum", "Action_Formbrief_K_Wohnungserbbaurecht",
                                      "Action_Formbrief_K_Teileigentumserbbaurecht"})
                 if (QAction *a = mainWindow.Aktion(QString::fromLatin1(name)))
                     a->setVisible(!ergebnisliste);
             if (QAction *a = mainWindow.Aktion(QStringLiteral("Action_Formbrief_K_verschiedene")))
                 a->setVisible(ergebnisliste);
         }},
        [] { return DM_Datenbanken; });
    // an import of standard land values ends with the update of the contracts
    TForm_Bodenrichtwerte::Aktualisierung_Ausfuehren = [&mainWindow] {
        // Goes through the action instead of calling the update directly, so a disabled action
        // also keeps the update from starting here.
        if (QAction *a = mainWindow.Aktion(QStringLiteral("ActionAktualisierung")))
            a->trigger();
    };
    // Hands out the address of a member, so this object must stay alive and in place while the
    // dialogs are installed.
    qz::Dialogs::install(&m_dialogs);
    // Qt keeps override cursors on a stack, so each call with true needs its own call with false;
    // two nested waits need two restores before the normal cursor returns.
    qz::WaitCursor::install([](bool busy) {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
}

// In main this object is declared after the window and therefore destroyed before it, so the
// window is still valid here.
Programmanbindung::~Programmanbindung()
{
    // This hook and the next one hold a reference to the main window in static storage; left set,
    // they would refer to a destroyed window.
    TForm_Bodenrichtwerte::Aktualisierung_Ausfuehren = {};
    TForm_Alkis_Profil_Einstellungen::XML_Log_Starten() = {};
    // Counterpart of Richtwerte_Anbinden in the constructor.
    qz::brw::Richtwerte_Abbinden();
    TForm_IRW_Faktor::Formelassistent = {};
    qz::WaitCursor::install({});
    // Has to happen in the destructor's body: m_dialogs is destroyed right after it, and the
    // installed pointer would then be left dangling.
    qz::Dialogs::install(nullptr);
}

} // namespace qz::quendra
