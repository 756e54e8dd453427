/*
 * Fills the main window's link table with the GIS functions. The callbacks share one Zustand,
 * which holds the program's environment, the data module and the CSO link. The data module only
 * arrives when the clean-up's factory runs, so callbacks that need it look it up when they are
 * called and do little or nothing without it. Map actions build a new TForm_GISKaufpreiskarte from
 * the current state each time. Links, selection readers and the graphics exchange get their
 * database and settings through the services of the data module.
 */
#include "gis/ui/anbindung.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/mainf_anbindung.h"
#include "core/qzexception.h"
#include "core/tdm_datenbanken.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "gis/gis_eingang.h"
#include "gis/gis_einstellungsgruppen.h"
#include "gis/gis_programm.h"
#include "gis/links/taedgis.h"
#include "gis/links/tkmgis.h"
#include "gis/links/tkmlgis.h"
#include "gis/links/tmsgis.h"
#include "gis/links/tpygis.h"
#include "gis/map/tdm_rbgis.h"
#include "gis/map/tdm_uvgis.h"
#include "gis/map/tform_giskaufpreiskarte.h"
#include "gis/postgis/tdm_scgis.h"
#include "gis/postgis/tscgiseinstellungen.h"
#include "gis/tcp/tcso_gis.h"
#include "gis/ui/tform_wartedialog.h"
#include "gis/ui/tformkoordinatenmain.h"
#include "gis/ui/tformxmlip_grafik.h"
#include "gis/ui/tmsgisdatenabrufdlg.h"
#include "gis/ui/tpostgissync.h"
#include "landvalues/tdm_richtwerte.h"
#include "lookup/tdm_aufraeumen.h"
#include "lookup/tdmdbxnachschlagerweiterbareauswahlfelder.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/firebird/transactionoptions.h"

#include <QCoreApplication>
#include <QPointer>
#include <QProgressDialog>

#include <exception>
#include <memory>

namespace qz::gis {

namespace {

// The services of the run, known once the central data module exists.
struct Zustand {
    // Null until the clean-up's factory has run, and null again once the data module is destroyed.
    // Code that uses it has to test it first.
    QPointer<TDM_Datenbanken> dm;
    // the main window's link table (the search result window)
    qz::mainf::TMainF_Anbindung *tabelle = nullptr;
    // Its functions may be unset, so the code here tests one before calling it.
    Programmumgebung umgebung;
    // the CSO link of the start-up (it lives with the GIS entry)
    QPointer<TCSO_GIS> cso;
};

// Loads the settings of the SC GIS link from the main database. A failure is shown to the user
// here and turned into null, so callers simply stop on null and don't report it a second time.
std::unique_ptr<TSCGISEinstellungen> einstellungen(qz::Dienste &d)
{
    try {
        return std::make_unique<TSCGISEinstellungen>(&d.Datenbank.Hauptdatenbank());
    } catch (const std::exception &e) {
        qz::MessageDlg(qz::Meldung_Von(e), qz::MessageType::Error, qz::DialogButton::Ok);
        return nullptr;
    }
}

// One run of the mirror for a contract, in its protocol window.
void PostGIS_Lauf(const Zustand &z, int vertragId, bool loeschen)
{
    // Without the data module there are neither services nor a database to mirror from, so the run
    // ends without a message.
    if (!z.dm)
        return;
    qz::Dienste &d = z.dm->Dienste();
    std::unique_ptr<TSCGISEinstellungen> e = einstellungen(d);
    if (!e)
        return;
    // The settings are declared before the window and so are destroyed after it. Keep this order,
    // because the window is given a reference to them.
    TPostGISSync fenster(z.umgebung.Besitzer ? z.umgebung.Besitzer() : nullptr, d.Datenbank, d.Anmeldung, vertragId,
                         *e);
    // The flag only selects the run. Window, settings and contract ID are the same for saving and
    // deleting.
    if (loeschen)
        fenster.Loesche_Vertrag();
    else
        fenster.Synchronisiere_Vertrag();
}

// The wait windows of a coordinate fetch.
struct Wartefenster final : TMSGIS::Wartefenster {
    // A minimum and maximum of 0 make the bar a busy indicator without a percentage. The null
    // string for the button text leaves the cancel button out, so a fetch that can't be
    // interrupted doesn't offer one.
    explicit Wartefenster(QWidget *besitzer, const QString &meldung, bool abbrechbar)
        : dialog(meldung, abbrechbar ? QStringLiteral("Abbrechen") : QString(), 0, 0, besitzer)
    {
        dialog.setWindowTitle(QStringLiteral("Bitte warten!"));
        dialog.setWindowModality(Qt::ApplicationModal);
        // QProgressDialog otherwise waits some seconds before it appears. With 0 and the explicit
        // show the window is there from the start of the fetch.
        dialog.setMinimumDuration(0);
        dialog.show();
    }
    // Only reports a cancel that Qt has already processed, so a loop that polls this has to let
    // events run in between.
    bool Abgebrochen() override { return dialog.wasCanceled(); }
    QProgressDialog dialog;
};

// The link object of a settings group, told apart by the group.
std::unique_ptr<TGISBasis> Link_Erzeugen(const std::shared_ptr<Zustand> &zustand, std::unique_ptr<TGISEinstellungen> e)
{
    // The links are built on the database of the data module, so without it the result is null and
    // the settings are released with the parameter.
    if (!zustand->dm)
        return nullptr;
    qz::Dienste &d = zustand->dm->Dienste();
    // Copied out first, because the chosen branch moves e into its link and e is null from then
    // on.
    const QString gruppe = e->Gruppe;
    // Stays null for a group that matches none of the branches, and the caller then gets null.
    std::unique_ptr<TGISBasis> link;
    if (gruppe == QLatin1String("KML_GIS")) {
        link = std::make_unique<TKMLGIS>(std::move(e), &d.Datenbank);
    } else if (gruppe == QLatin1String("KVWMAP_GIS")) {
        link = std::make_unique<TKMGIS>(std::move(e), &d.Datenbank);
    } else if (gruppe == QLatin1String("POLY_GIS")) {
        link = std::make_unique<TPYGIS>(std::move(e), &d.Datenbank);
    } else if (gruppe == QLatin1String("AED_GIS")) {
        link = std::make_unique<TAEDGIS>(std::move(e), &d.Datenbank);
    } else if (gruppe == QLatin1String("MAPSOLUTION-GIS")) {
        // This link asks the user during a fetch, so it needs callbacks for the parcel record, the
        // choice dialog and the wait window. They are set before the link is handed out.
        auto ms = std::make_unique<TMSGIS>(std::move(e), &d.Datenbank, &d.Vertrag);
        // The callbacks hold a guarded pointer of their own, so they notice when the data module
        // goes away before the link does.
        QPointer<TDM_Datenbanken> dm = zustand->dm;
        ms->Flurstueck_Datensatz = [dm]() -> qz::data::Query * { return dm ? dm->IBQuery_Flurstueck.get() : nullptr; };
        // The callback below is stored inside the link itself, so a plain pointer to the link is
        // enough. Moving ms into link later changes the owner, not the address.
        TMSGIS *roh = ms.get();
        // Asks the user how to fetch and copies the answers into wahl. If the dialog isn't
        // accepted the result is false and wahl keeps its former values.
        ms->Abruf_Waehlen = [zustand, roh, dm](TMSGIS::Abrufwahl &wahl) {
            // The cast to a reference throws std::bad_cast if the link holds settings of another
            // type. In this branch they have to be TMSGISEinstellungen.
            TMSGISDatenAbrufDlg dialog(zustand->umgebung.Besitzer ? zustand->umgebung.Besitzer() : nullptr,
                                       dynamic_cast<const TMSGISEinstellungen &>(roh->Einstellungen()));
            // Gives the contract's address as four entries in fixed order: postcode, town, street,
            // house number. A missing field still adds an empty entry, so the positions don't
            // shift. The list is empty only if the data module is gone or the contract query is
            // not active.
            dialog.Vertragsadresse = [dm]() -> QStringList {
                if (!dm || !dm->IBQuery_Vertragsdaten->isActive())
                    return {};
                QStringList a;
                for (const char *f : {"GR_POSTLEITZAHL", "GR_ORTSNAME", "GR_STRASSE", "GR_HAUSNUMMER"}) {
                    const qz::data::Field *feld = dm->IBQuery_Vertragsdaten->findField(QString::fromLatin1(f));
                    a << (feld ? feld->asString().trimmed() : QString());
                }
                return a;
            };
            if (dialog.exec() != QDialog::Accepted)
                return false;
            // The order of the tests decides: manual first, then address, and the parcel is what
            // remains if neither is chosen.
            wahl.Art = dialog.Ist_Manuell()   ? TMSGIS::Abrufart::Manuell
                       : dialog.Ist_Adresse() ? TMSGIS::Abrufart::Adresse
                                              : TMSGIS::Abrufart::Flurstueck;
            wahl.PLZ = dialog.Get_PLZ();
            wahl.Ort = dialog.Get_Ort();
            wahl.Strasse = dialog.Get_Strasse();
            wahl.HsNr = dialog.Get_HsNr();
            return true;
        };
        // The caller owns the returned window, and destroying it closes the wait. The owner widget
        // is asked for at each call, as it may differ between fetches.
        ms->Warten = [zustand](const QString &meldung, bool abbrechbar) -> std::unique_ptr<TMSGIS::Wartefenster> {
            return std::make_unique<Wartefenster>(zustand->umgebung.Besitzer ? zustand->umgebung.Besitzer() : nullptr,
                                                  meldung, abbrechbar);
        };
        link = std::move(ms);
    }
    // An unknown group has left link null, so the browser path is set only on a real link.
    if (link)
        link->Browserpfad = zustand->umgebung.Browserpfad;
    return link;
}

// The latest key date of the list of standard land values; today without one.
QDate letzterStichtag(qz::Datenbankdienst &db)
{
    // Reads in a transaction of its own with the options for lists, apart from any transaction of
    // the open contract.
    std::unique_ptr<qz::fb::Transaction> t = db.Create_IBTransaction();
    t->setOptions(qz::fb::TransactionOptions::lists());
    t->start();
    qz::fb::Statement s(&db.Hauptdatenbank(), t.get());
    s.setSql(QStringLiteral("SELECT MAX(STICHTAG) FROM N_BODENRICHTWERTE"));
    s.execute();
    // MAX over an empty table still returns one row, but with NULL, so the NULL test is the one
    // that catches a table without entries. The number is a count of days from 30 December 1899: 2
    // gives 1 January 1900, 45292 gives 1 January 2024.
    const QDate tag = s.eof() || s.isNull(0) ? QDate::currentDate() : QDate(1899, 12, 30).addDays(s.asInteger(0));
    // The date has already been taken from the row, so the statement can be closed before its
    // transaction is committed.
    s.close();
    t->commit();
    return tag;
}

// The exchange with the graphics system for the open contract.
void Grafiksystem(const std::shared_ptr<Zustand> &zustand, QWidget *besitzer)
{
    if (!zustand->dm)
        return;
    TDM_Datenbanken &dm = *zustand->dm;
    qz::Dienste &d = dm.Dienste();
    // Collects what the window works with. The queries are borrowed pointers that stay owned by
    // the data module, while the callbacks check a guarded pointer each time they run.
    TGrafik_Vertrag v;
    v.Vertragsdaten = dm.IBQuery_Vertragsdaten.get();
    v.Land = dm.IBQuery_UnbebautesBaureifesLand.get();
    v.Grundbuch = dm.IBQuery_Grundbuch.get();
    v.Flurstueck = dm.IBQuery_Flurstueck.get();
    v.Ext_Objekte = dm.IBQuery_ZUS_OBJEKTE.get();
    QPointer<TDM_Datenbanken> p = &dm;
    v.Open_Ext_Objekte = [p] { return p && p->Open_Ext_Objekte(); };
    v.Close_Ext_Objekte = [p] {
        if (p)
            p->Close_Ext_Objekte();
    };
    // A TDM_Richtwerte is created for the single call and released after it. Without the data
    // module the result is false and meldung stays unchanged.
    v.BRW_aus_Liste = [p](const QString &nr, QString &meldung, const QDate &tag) {
        return p && TDM_Richtwerte(*p).Set_BRW_aus_Zone_Stichtag(nr, meldung, tag);
    };
    v.BR_aus_Liste = [p](const QString &nr, QString &meldung, const QDate &tag) {
        return p && TDM_Richtwerte(*p).Set_BR_aus_Zone_Stichtag(nr, meldung, tag);
    };
    // The query for the key date runs only when the window asks for it. The services are captured
    // by reference, so this callback must not be used after they are gone.
    v.Letzter_Stichtag = [&d] { return letzterStichtag(d.Datenbank); };
    v.Benutzer = d.Anmeldung.Benutzer_Name();
    TModulspezifische_Einstellungen &m = d.Einstellungen.Modulspezifische_Einstellungen();
    v.Bildordner = m.Pfad_Temp;
    v.Bildablage = m.GetPfad_Bilder();
    try {
        if (d.Anmeldung.GAA_Kennung_Aktiv()) {
            // The cast gives null if the data module has selection lists of another class. The
            // name of the committee then stays empty.
            auto *listen = dynamic_cast<TdmDBXNachschlagErweiterbareAuswahlfelder *>(dm.Auswahllisten());
            const qz::data::Field *f = v.Vertragsdaten->findField(QStringLiteral("GUTACHTERAUSSCHUSSKENNUNG"));
            QString bezeichnung;
            // A missing or NULL field is passed on as -1 rather than 0, which keeps "no
            // identifier" apart from a stored 0.
            if (listen)
                listen->Get_GAA_Kennung(f && !f->isNull() ? int(f->asInteger()) : -1, bezeichnung);
            v.GAA_Kennung = bezeichnung;
        }
        // v is moved into the window here, so everything that reads or fills it has to come
        // before. The connection values are matched by position: server address, server port,
        // client port, then the time-outs for connecting and for the answer.
        TFormXMLIP_Grafik fenster(besitzer, std::move(v),
                                  {m.Grafik_ServerIP, m.Grafik_ServerPort, m.Grafik_ClientPort,
                                   m.Grafik_TimeOutVerbindungsaufbau, m.Grafik_TimeOutAntwort});
        fenster.exec();
    } catch (const std::exception &e) {
        qz::MessageDlg(qz::Meldung_Von(e), qz::MessageType::Error, qz::DialogButton::Ok);
    }
}

// What the purchase-price map of this run works with.
TForm_GISKaufpreiskarte::Umgebung Karten_Umgebung(const std::shared_ptr<Zustand> &zustand)
{
    // Builds a snapshot with live parts: lambdas that hold zustand or dm look their values up when
    // called, but Datenbank and Modul are plain pointers taken now. That is why the map actions
    // call this anew instead of keeping the result.
    TForm_GISKaufpreiskarte::Umgebung u;
    const Programmumgebung &p = zustand->umgebung;
    QPointer<TDM_Datenbanken> dm = zustand->dm;
    // Only the lower seven bits give the kind, the bit with value 128 is cut off: 13 stays 13, and
    // 141 (128 + 13) also becomes 13. Without the data module the kind is 0.
    u.GIS_Art = [dm] {
        return dm ? dm->Dienste().Einstellungen.Modulspezifische_Einstellungen().GetGrafikanbindung_ArtGrafikanbindung()
                        & 0x7F
                  : 0;
    };
    u.SCGIS_Aktiv = p.SCGIS_Aktiv;
    u.RBGIS_Aktiv = p.RBGIS_Aktiv;
    u.GIS_Link = p.GIS_Link;
    // The start-up owns the CSO link. The guarded pointer gives null once that link is deleted or
    // if none was created.
    u.CSO_GIS = [zustand]() -> TCSO_GIS * { return zustand->cso; };
    u.Browserpfad = p.Browserpfad;
    // Null without the data module, so the map gets no database in that case.
    u.Datenbank = dm ? &dm->Dienste().Datenbank : nullptr;
    u.Warten = [](const QString &meldung) { return qz::Dialogs::current().showWait(meldung); };
    u.Modul = dm ? &dm->Dienste().Einstellungen.Modulspezifische_Einstellungen() : nullptr;
    // Hands the contracts found in the GIS to the search result window. If the main window
    // registered no such window the user is told so, but if the function returns null the rows are
    // dropped without a message.
    u.Suchergebnis = [zustand](int suchart, const QStringList &zeilen) {
        qz::mainf::TMainF_Anbindung *t = zustand->tabelle;
        if (!t || !t->Suchergebnis) {
            qz::Funktion_Nicht_Verfuegbar();
            return;
        }
        if (qz::mainf::Suchergebnisfenster *f = t->Suchergebnis(true))
            f->Suche_mit_IDListe(0, suchart, zeilen);
    };
    // -1 stands for "no contract open" when the data module is missing.
    u.Offener_Vertrag = [dm] { return dm ? dm->Offene_Vertrags_ID() : -1; };
    u.Flurstueck = [dm]() -> qz::data::Query * { return dm ? dm->IBQuery_Flurstueck.get() : nullptr; };
    u.GIS_Land = [dm] { return dm ? dm->GIS_Land : QString(); };
    u.GIS_Folge = [dm] { return dm ? dm->GIS_Folge : QString(); };
    // Only the exact answer "OK" counts as success, and any other text gives false.
    u.Connector = [](const QString &dienst, const QString &thema, const QStringList &zeilen) {
        return qz::GisDdeServer::Sende_Makro(dienst, thema, zeilen, 5000) == QLatin1String("OK");
    };
    // An unset switch counts as off, and the same holds for the second office below.
    u.WebOffice_Schalter = [zustand] {
        return zustand->umgebung.WebOffice_Start && zustand->umgebung.WebOffice_Start();
    };
    u.WebOffice_Zweitbuero = [zustand] {
        return zustand->umgebung.WebOffice_Zweitbuero && zustand->umgebung.WebOffice_Zweitbuero();
    };
    u.Programmordner = [] { return QCoreApplication::applicationDirPath(); };
    u.Starte_Mit_Eingabe = &qz::gis::Starte_Mit_Eingabe;
    // Runs a modal wait that returns true once the file exists and false if the user gives up.
    // Other events are still handled meanwhile, so the program's state can change before this
    // returns.
    u.Warten_Auf_Datei = [zustand](const QString &datei) {
        TForm_WarteDialog dialog(zustand->umgebung.Besitzer ? zustand->umgebung.Besitzer() : nullptr, datei);
        return dialog.exec() == QDialog::Accepted;
    };
    return u;
}

// Each call gives a new map object, so the contracts assigned for one action don't carry over to
// the next.
TForm_GISKaufpreiskarte Karte(const std::shared_ptr<Zustand> &zustand)
{
    return TForm_GISKaufpreiskarte(Karten_Umgebung(zustand));
}

} // namespace

// Registers the callbacks and keeps umgebung for them. The clean-up factory and the GIS hooks are
// extended: the function found there is kept and called first. Other entries are simply
// overwritten. Calling this a second time would therefore wrap the factory and the hooks again,
// with a second Zustand.
void Anbinden(qz::mainf::TMainF_Anbindung &anbindung, Programmumgebung umgebung)
{
    // Shared ownership, because the callbacks in the table run long after this function has
    // returned.
    auto zustand = std::make_shared<Zustand>();
    zustand->umgebung = std::move(umgebung);
    // Only the address is kept, so the table must stay in place as long as the callbacks can run.
    zustand->tabelle = &anbindung;

    // the GIS entry the main window starts
    anbindung.GIS_Eingang_Erzeugen = [](TModulspezifische_Einstellungen &einstellungen, TDM_Datenbanken *dm,
                                        const GisEingangHooks &hooks) -> std::unique_ptr<mainf::GIS_Eingangslauf> {
        return std::make_unique<GisEingang>(einstellungen, dm, hooks);
    };

    // the clean-up runs the mirror after a save and after a deletion
    const QString aufraeumen = QStringLiteral("TDM_Aufraeumen");
    // Empty if nobody has registered a factory yet, in which case the new one creates the clean-up
    // module itself.
    auto bisher = anbindung.Datenmodule[aufraeumen];
    anbindung.Datenmodule[aufraeumen] = [bisher, zustand](TDM_Datenbanken *dm) -> std::unique_ptr<QObject> {
        // The only place where the shared state learns of the data module. If this factory didn't
        // run, links, selection readers and the graphics exchange would find no module and give
        // up. A later call replaces the pointer.
        zustand->dm = dm;
        std::unique_ptr<QObject> modul = bisher ? bisher(dm) : std::make_unique<TDM_Aufraeumen>(dm);
        // A factory that returns another class is respected: its object is passed on without the
        // mirror's hooks.
        if (auto *a = qobject_cast<TDM_Aufraeumen *>(modul.get())) {
            a->SCGIS_Aktiv = [zustand] { return zustand->umgebung.SCGIS_Aktiv && zustand->umgebung.SCGIS_Aktiv(); };
            a->PostGIS_Synchronisieren = [zustand](int id) { PostGIS_Lauf(*zustand, id, false); };
            a->PostGIS_Loeschen = [zustand](int id) { PostGIS_Lauf(*zustand, id, true); };
        }
        return modul;
    };

    // The earlier hooks run first, so where both set the same hook the one from here wins.
    auto hooksBisher = anbindung.GIS_Hooks;
    anbindung.GIS_Hooks = [hooksBisher, zustand](qz::GisEingangHooks &h) {
        if (hooksBisher)
            hooksBisher(h);
        h.linkErzeugen = [zustand](std::unique_ptr<TGISEinstellungen> e) {
            return Link_Erzeugen(zustand, std::move(e));
        };
        h.csoErzeugen = [zustand](std::unique_ptr<TCSOGISEinstellungen> e) -> std::unique_ptr<gis::CSO_Verbindung> {
            if (!zustand->dm)
                return nullptr;
            auto cso = std::make_unique<TCSO_GIS>(std::move(e), &zustand->dm->Dienste().Datenbank);
            // Ownership goes to the caller with the return. The shared state only watches the
            // object, so that the map can reach the link while it lives.
            zustand->cso = cso.get();
            cso->Browserpfad = zustand->umgebung.Browserpfad;
            // Takes the login name from the environment when asked: USER as on Unix, and USERNAME
            // as on Windows if USER is unset or empty.
            cso->Benutzerkennung = [] {
                const QString n = qEnvironmentVariable("USER");
                return n.isEmpty() ? qEnvironmentVariable("USERNAME") : n;
            };
            return cso;
        };
        // The map's environment is built inside the lambda, not at registration, as the data
        // module is still unknown at that point. The readers below follow the same pattern.
        h.Lese_Cismet_Selektion = [zustand] { TForm_GISKaufpreiskarte::Lese_Cismet_Datei(Karten_Umgebung(zustand)); };
        h.Lese_GIS_Austausch_Selektion = [zustand] {
            TForm_GISKaufpreiskarte::Lese_HDGIS_Datei(Karten_Umgebung(zustand));
        };
        h.Lese_GIS_Selektion = [zustand] { TForm_GISKaufpreiskarte::Lese_GIS_Selektion(Karten_Umgebung(zustand)); };
        h.Lese_BTGIS_Selektion = [zustand] { TForm_GISKaufpreiskarte::Lese_BTGIS_Selektion(Karten_Umgebung(zustand)); };
        h.Lese_WebGIS_IDs = [zustand] { TForm_GISKaufpreiskarte::Lese_Geomedia_IDs(Karten_Umgebung(zustand)); };
        h.Lese_GMViewer_Selektion = [zustand] {
            TForm_GISKaufpreiskarte::Lese_Geomedia_Vertraege(Karten_Umgebung(zustand));
        };
        // The list passed in is ignored, as the selection comes from the link's own source. An
        // empty result can mean no selection, no data module or an error, and only the error shows
        // a message.
        h.Lese_UVGIS_Selektion = [zustand](const QStringList &) -> QStringList {
            if (!zustand->dm)
                return {};
            qz::Dienste &d = zustand->dm->Dienste();
            try {
                TUVGISEinstellungen e(&d.Datenbank.Hauptdatenbank());
                return TDM_UVGIS(e, &d.Datenbank).Lese_Selektion();
            } catch (const std::exception &ex) {
                qz::MessageDlg(qz::Meldung_Von(ex), qz::MessageType::Warning, qz::DialogButton::Ok);
                return {};
            }
        };
        h.Lese_RBGIS_Selektion = [zustand](const QStringList &) -> QStringList {
            if (!zustand->dm)
                return {};
            try {
                // The settings are created inside the try block, so a failure to load them is
                // reported like a failed read.
                TRBGISEinstellungen e(&zustand->dm->Dienste().Datenbank.Hauptdatenbank());
                return TDM_RBGIS(e).Lese_Selektion();
            } catch (const std::exception &ex) {
                qz::MessageDlg(qz::Meldung_Von(ex), qz::MessageType::Warning, qz::DialogButton::Ok);
                return {};
            }
        };
        h.Lese_SCGIS_Selektion = [zustand](const QStringList &) -> QStringList {
            if (!zustand->dm)
                return {};
            // A failure here has already been shown by einstellungen, so null ends the call
            // quietly. The try block below only has to cover the reading of the selection.
            std::unique_ptr<TSCGISEinstellungen> e = einstellungen(zustand->dm->Dienste());
            if (!e)
                return {};
            try {
                TDM_SCGIS scgis(*e);
                return scgis.Lese_Selektierte_Vertraege();
            } catch (const std::exception &ex) {
                qz::MessageDlg(qz::Meldung_Von(ex), qz::MessageType::Warning, qz::DialogButton::Ok);
                return {};
            }
        };
    };

    // the purchase-price map: the entry window's buttons (0 "Grafiksystem", 1
    // and 2 the buttons of a two-button link) and the search result's action
    anbindung.GIS_Vertraege_Zeigen = [zustand](QWidget *, const QString &ids, int knopf) {
        try {
            TForm_GISKaufpreiskarte karte = Karte(zustand);
            // The contracts have to be assigned before one of the display calls, which take no IDs
            // themselves.
            karte.Vertraege_Zuweisen(ids);
            // 1 and 2 select the two buttons, and any other value, such as 0, takes the general
            // way.
            if (knopf == 1)
                karte.Zeige_im_GIS_Grafik1();
            else if (knopf == 2)
                karte.Zeige_im_GIS_Grafik2();
            else
                karte.Zeige_im_GIS();
        } catch (const std::exception &e) {
            qz::MessageDlg(qz::Meldung_Von(e), qz::MessageType::Error, qz::DialogButton::Ok);
        }
    };
    // The IDs are assigned in both cases. With mitIDListe they are also passed on directly, so
    // that the whole list is shown instead of the assigned contracts.
    anbindung.Kaufpreiskarte = [zustand](QWidget *, const QString &ids, bool mitIDListe) {
        try {
            TForm_GISKaufpreiskarte karte = Karte(zustand);
            karte.Vertraege_Zuweisen(ids);
            if (mitIDListe)
                karte.Zeige_Liste_im_GIS(ids);
            else
                karte.Zeige_im_GIS();
        } catch (const std::exception &e) {
            qz::MessageDlg(qz::Meldung_Von(e), qz::MessageType::Error, qz::DialogButton::Ok);
        }
    };
    // the search result's menu item "Grafiksystem": the GeoMedia viewer's file
    anbindung.Grafiksystem_Vertraege = [zustand](const QStringList &ids) {
        try {
            // The map object is a temporary that lives until the call has returned. Passing the
            // address of ids makes it work with the given list, unlike the call without an
            // argument for kind 14 below.
            Karte(zustand).StartGeomedia_Intergraph_Vertraege(&ids);
        } catch (const std::exception &e) {
            qz::MessageDlg(qz::Meldung_Von(e), qz::MessageType::Error, qz::DialogButton::Ok);
        }
    };
    // the parcel forms' "GIS-Datenabruf" of the GeoMedia kinds
    const auto abruf_registrieren = [zustand](int art, std::function<void(const QString &, const QString &)> abruf) {
        // If the main window offers no registry the callback is dropped and the parcel forms get
        // nothing from here.
        if (zustand->umgebung.Flurstueck_Abruf_Registrieren)
            zustand->umgebung.Flurstueck_Abruf_Registrieren(art, std::move(abruf));
    };
    // Kind 13 needs only the parcel, so the contract ID stays unnamed.
    abruf_registrieren(13, [zustand](const QString &, const QString &flurstueck) {
        try {
            TForm_GISKaufpreiskarte::StartGeomedia_Intergraph_Flur(Karten_Umgebung(zustand), flurstueck);
        } catch (const std::exception &e) {
            qz::MessageDlg(qz::Meldung_Von(e), qz::MessageType::Error, qz::DialogButton::Ok);
        }
    });
    abruf_registrieren(6, [zustand](const QString &, const QString &flurstueck) {
        try {
            TForm_GISKaufpreiskarte::Starte_BTGIS_Koordinatenabruf(Karten_Umgebung(zustand), flurstueck);
        } catch (const std::exception &e) {
            qz::MessageDlg(qz::Meldung_Von(e), qz::MessageType::Error, qz::DialogButton::Ok);
        }
    });
    // Kind 14 uses neither ID, and the call goes out without a list.
    abruf_registrieren(14, [zustand](const QString &, const QString &) {
        try {
            Karte(zustand).StartGeomedia_Intergraph_Vertraege();
        } catch (const std::exception &e) {
            qz::MessageDlg(qz::Meldung_Von(e), qz::MessageType::Error, qz::DialogButton::Ok);
        }
    });
    // closing a contract with a VertiGIS start switch: the WebOffice edit mode
    anbindung.WebOffice_Vertrag_Schreiben = [zustand](QWidget *) {
        try {
            TForm_GISKaufpreiskarte::Starte_VertiGIS_WebOffice(Karten_Umgebung(zustand), 0, QString());
        } catch (const std::exception &e) {
            qz::MessageDlg(qz::Meldung_Von(e), qz::MessageType::Error, qz::DialogButton::Ok);
        }
    };
    // GIS kind 1: the graphics system over TCP
    anbindung.XML_Grafiksystem = [zustand](QWidget *besitzer) { Grafiksystem(zustand, besitzer); };
    // the parcel forms' "GIS-Datenabruf" of a link that fetches coordinates
    if (zustand->umgebung.Flurstueck_Zusatz_Registrieren)
        zustand->umgebung.Flurstueck_Zusatz_Registrieren([zustand] {
            // The link is asked for at each query, because the start-up may create it only after
            // this registration. Without a link the additional fetch is not offered.
            TGISBasis *link = zustand->umgebung.GIS_Link ? zustand->umgebung.GIS_Link() : nullptr;
            return link && link->Koordinatenabruf;
        });
    // Kind 0 goes to the link object itself and is the one retrieval here that uses both IDs. If
    // the link is missing, the call ends without a message.
    abruf_registrieren(0, [zustand](const QString &vertrag, const QString &flurstueck) {
        TGISBasis *link = zustand->umgebung.GIS_Link ? zustand->umgebung.GIS_Link() : nullptr;
        if (!link)
            return;
        try {
            link->Hole_Koordinaten(vertrag, flurstueck);
        } catch (const std::exception &e) {
            qz::MessageDlg(qz::Meldung_Von(e), qz::MessageType::Error, qz::DialogButton::Ok);
        }
    });
}

// Registers the window under its name and stores only the function that supplies the services. It
// is called when the window is opened, so registering is possible before the services exist.
void Koordinaten_Anbinden(mainf::TMainF_Anbindung &anbindung, std::function<qz::Dienste *()> dienste)
{
    // the main window's action checks the right KOORDINATEN before
    anbindung.Fenster[QStringLiteral("TFormKoordinatenMain")] = [dienste](QWidget *besitzer, int) {
        qz::Dienste *d = dienste ? dienste() : nullptr;
        // Covers both an unset function and one that returns null. The 0 returned equals
        // QDialog::Rejected, so to the caller it looks like a cancelled dialog.
        if (!d) {
            Funktion_Nicht_Verfuegbar();
            return 0;
        }
        TFormKoordinatenMain dialog(besitzer, *d);
        return dialog.exec();
    };
}

} // namespace qz::gis
