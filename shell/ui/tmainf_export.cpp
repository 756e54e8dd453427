// The main window's exports and imports of contracts: the outside library
// of the maker, the export for the web edition, the update of contracts
// from the search result and the start of the Korvel program.
#include "platform/data/rowkeeper.h"
#include "platform/text/ausnahmeprotokoll.h"
#include "shell/ui/mainf_aktionsdef.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/qz_allgemein.h"
#include "core/tdbeinstellungen.h"
#include "core/tdm_datenbanken.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/ui/dateidialog.h"
#include "platform/data/clientdataset.h"
#include "platform/data/datasource.h"
#include "platform/data/field.h"
#include "platform/data/memorydataset.h"
#include "platform/data/query.h"
#include "platform/firebird/transaction.h"
#include "shell/plugins.h"
#include "widgets/forms/ui/tform_progress2.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

using namespace qz;
using namespace qz::mainf;

namespace {

// Disables an action for the time of its run.
class Gesperrt
{
public:
    // A null action is accepted and makes the guard do nothing. The pointer is not owned, so the
    // action must outlive the guard.
    explicit Gesperrt(QAction *a)
        : m_a(a)
    {
        if (m_a)
            m_a->setEnabled(false);
    }
    // Runs on every way out of the handler, early returns and exceptions included. It enables the
    // action without looking at the state it had before the guard.
    ~Gesperrt()
    {
        if (m_a)
            m_a->setEnabled(true);
    }

private:
    QAction *m_a;
};

// Switches the output of the central data module back to the hits of the
// result window and empties the selection list at the end of an output.
class Ausgabe_Zuruecksetzen
{
public:
    // The hit list is looked up here, once, and it is this list that the destructor puts back,
    // whatever DS_Ausgabe shows in between.
    explicit Ausgabe_Zuruecksetzen(TDM_Datenbanken *dm)
        : m_dm(dm)
        , m_treffer(dm ? dm->Dienste().Suchliste.Liste() : nullptr)
    { }
    ~Ausgabe_Zuruecksetzen()
    {
        if (!m_dm)
            return;
        // Destructors are noexcept by default, so an exception leaving this one would end the
        // program. Failures of the reset are therefore logged and swallowed.
        try {
            // The output moves to the hits first, so that it no longer points at the selection
            // table while that is emptied and closed.
            m_dm->DS_Ausgabe->setDataSet(m_treffer);
            data::MemoryDataSet &wahl = *m_dm->MemoryData_Vertraege_Auswaehlen;
            // Emptying is limited to an open table, while close() is called in both cases.
            if (wahl.isActive())
                wahl.emptyTable();
            wahl.close();
        } catch (...) {
            qz::Ausnahme_Protokollieren("Export: Zurücksetzen der Auswahl");
        }
    }

private:
    // Not owned; the data module and the hit list must both live longer than the guard.
    TDM_Datenbanken *m_dm;
    data::DataSet *m_treffer;
};

const QString kExportFilter = QStringLiteral("Tarnholt-Quendra Exportdateien (*.qzx);;Alle Dateien (*.*)");
const QString kImportFilter = QStringLiteral("Tarnholt-Quendra Importdateien (*.qzx);;Alle Dateien (*.*)");
const QString kZKPSFilter = QStringLiteral("Tarnholt-Quendra Exportdateien (*.zip);;Alle Dateien (*.*)");

} // namespace

// Returns the chosen file, or an empty string that the callers take as a cancelled dialog.
// Dateiauswahl, when set, answers in place of the real dialog and gets the same extension, filter
// and start folder.
QString TMainF::Dateidialog(bool speichern, const QString &endung, const QString &filter)
{
    const QString ordner = m_modul->GetImportExport_Pfad();
    if (Dateiauswahl)
        return Dateiauswahl(speichern, endung, filter, ordner);
    return qz::Dateidialog(this, speichern ? Dateidialogart::Speichern : Dateidialogart::Oeffnen, QString(), ordner,
                           filter, endung);
}

// Returns false when the selection list was not made, and the callers then stop without a message.
// True with an empty ids is possible too, when there is no open list or no row is flagged. IDs are
// appended, so the caller has to pass an empty list.
bool TMainF::Auswahl_Sammeln(const QString &caption, QStringList &ids, bool &auswahl)
{
    TDM_Datenbanken *dm = Datenbanken();
    // the output goes back to the search result and the selection is
    // emptied however this ends
    Ausgabe_Zuruecksetzen zurueck(dm);
    Suchergebnisfenster *s = Suchergebnis();
    data::DataSet *ausgabe = dm->Dienste().Suchliste.Liste();
    // The hits are the starting point and stay the output if the result window is missing or has
    // no selection dialog. Otherwise the selection table replaces them below.
    dm->DS_Ausgabe->setDataSet(ausgabe);
    auswahl = false;
    if (s && s->Druckauswahldialog()) {
        // The first argument is 1 for a call with a caption and 0 without one; both exports pass a
        // caption.
        if (!s->Auswahlliste_Erstellen(caption.isEmpty() ? 0 : 1, auswahl, caption))
            return false;
        ausgabe = dm->MemoryData_Vertraege_Auswaehlen.get();
        dm->DS_Ausgabe->setDataSet(ausgabe);
    }
    if (!ausgabe || !ausgabe->isActive())
        return true;
    // Rows count by their DRUCKFLAG, in either list. Three rows with IDs 7, 8 and 9 and flags 1, 0
    // and 1 give "7" and "9". The walk object lives exactly as long as the loop, and so does what
    // it does to the controls.
    for (data::Walk walk(*ausgabe, data::RowKeeper::Controls::Disable); !ausgabe->eof(); ausgabe->next()) {
        if (ausgabe->fieldByName(QStringLiteral("DRUCKFLAG")).asInteger() == 1)
            ids << ausgabe->fieldByName(QStringLiteral("ID")).asString();
    }
    return true;
}

// --- contract export and import through the maker's library --------------------------------------

void TMainF::ActionDatenExportierenExecute(const Aktionsdef &def)
{
    if (!Fenster_Pruefen(Pruefung::Export))
        return;
    // Taken after the window check and held until the handler returns, so the action cannot be
    // triggered a second time while the dialogs or the library call are running.
    Gesperrt sperre(Aktion(def.Name()));
    TDM_Datenbanken *dm = Datenbanken();
    QStringList ids;
    bool auswahl = false;
    if (!Auswahl_Sammeln(QStringLiteral("Exportieren"), ids, auswahl))
        return;
    const QString datei = Dateidialog(true, QStringLiteral("qzx"), kExportFilter);
    if (datei.isEmpty())
        return;
    // Stored before the export starts, so the folder is offered again next time even if the export
    // fails.
    m_modul->SetImportExport_Pfad(QFileInfo(datei).absolutePath());
    plugins::Exportaufruf a;
    plugins::Zugang_Des_Programms(a, static_cast<unsigned long long>(winId()), dm->Get_DB_Dateiname());
    a.IDs = ids;
    a.Datei = datei;
    a.GAA_Kennung = dm->GAA_Kennung_Aktiv;
    a.Auswahl = auswahl;
    a.Version = Versionsdaten.FileVersion.left(5);
    a.Systemordner = m_modul->Pfad_System;
    {
        // The inner block ends the life of the settings object before the library is called.
        // Without an entry, EXPORT_FELDER counts as false.
        TDBEinstellungen e;
        e.setIBDatabase(dm->IBDatabase_Quendra);
        a.Export_Felder = e.ReadBool(QStringLiteral("DATENANALYSE"), QStringLiteral("EXPORT_FELDER"), false);
    }
    plugins::Zeige_Bibliotheksfehler(plugins::Starte_Export(Bibliotheksordner, a),
                                     QStringLiteral("Exportfunktion konnte in DLL nicht gefunden werden."),
                                     plugins::kQuendraIEX, Bibliotheksordner);
}

void TMainF::ActionDatenImportierenExecute(const Aktionsdef &def)
{
    if (!Fenster_Pruefen(Pruefung::Import))
        return;
    Gesperrt sperre(Aktion(def.Name()));
    TDM_Datenbanken *dm = Datenbanken();
    const QString datei = Dateidialog(false, QStringLiteral("qzx"), kImportFilter);
    if (datei.isEmpty())
        return;
    // Refuses a folder as well as a missing file, before the import folder is remembered and
    // before the library is called.
    if (!QFileInfo(datei).isFile()) {
        MessageDlg(QStringLiteral("Die Datei %1 existiert nicht.").arg(datei), MessageType::Information,
                   DialogButton::Ok);
        return;
    }
    m_modul->SetImportExport_Pfad(QFileInfo(datei).absolutePath());
    // The stored setting is read again for each import, but just when the switch is on. With the
    // switch off, Schnellimport_Aktiv keeps the value it already has, and that value goes to the
    // library below.
    if (Schalter.Schnellimport)
        Schnellimport_Aktiv = m_modul->GetFastImport_useFastImport();
    plugins::Importaufruf a;
    plugins::Zugang_Des_Programms(a, static_cast<unsigned long long>(winId()), dm->Get_DB_Dateiname());
    a.Datei = datei;
    a.GAA_Kennung = dm->GAA_Kennung_Aktiv;
    a.Version = Versionsdaten.FileVersion.left(5);
    a.Schnellimport = Schnellimport_Aktiv;
    const plugins::Aufruf ergebnis = plugins::Starte_Import(Bibliotheksordner, a);
    plugins::Zeige_Bibliotheksfehler(ergebnis, QStringLiteral("Importfunktion konnte in DLL nicht gefunden werden."),
                                     plugins::kQuendraIEX, Bibliotheksordner);
    // the imported contracts may outnumber those the indexes were last
    // measured on
    if (ergebnis == plugins::Aufruf::Erfolg || ergebnis == plugins::Aufruf::Misserfolg)
        dm->Indexstatistik_Nach_Import();
    // Runs after every outcome of the import. Committing ends the transaction still open on this
    // query, so its next read starts in a new one; depending on the isolation level, a Firebird
    // transaction begun before the import would not see the new rows. A missing query or
    // transaction is skipped.
    if (fb::Transaction *t = dm->IBQuery_Flurstueck ? dm->IBQuery_Flurstueck->transaction() : nullptr;
        t && t->isActive())
        t->commit();
}

// --- export for the web edition ------------------------------------------------------------------

QString TMainF::Schluesseltabelle_Datei()
{
    TDBEinstellungen e;
    e.setIBDatabase(Datenbanken()->IBDatabase_Quendra);
    QString ordner =
        e.ReadString(QStringLiteral("ZKPS_STAMMDATEN"), QStringLiteral("Pfad_Schluesseltabellen"), QString());
    // An empty result stands for "no folder entered"; the two methods below rely on it to tell
    // this case from a missing file.
    if (ordner.isEmpty())
        return QString();
    // The file name is appended directly, so the folder needs a closing separator: "D:/Tab"
    // without one would become "D:/TabSteuerung/Steuerung_Besonderheiten.xml".
    Ergaenze_Backslash(ordner);
    return ordner + QStringLiteral("Steuerung/Steuerung_Besonderheiten.xml");
}

bool TMainF::Schluesseltabelle_Vorhanden()
{
    // The path is worked out anew on each call, which lets the export ask twice and notice a
    // change in between.
    const QString datei = Schluesseltabelle_Datei();
    return !datei.isEmpty() && QFileInfo(datei).isFile();
}

QString TMainF::Meldung_Schluesseltabelle_Fehlt()
{
    const QString datei = Schluesseltabelle_Datei();
    // Names the reason found at this moment: no folder entered, or the full path that was looked
    // for, shown with the separators of the platform.
    const QString gesucht = datei.isEmpty()
                                ? QStringLiteral("In den Stammdaten ist kein Schlüsseltabellen-Pfad eingetragen.")
                                : QStringLiteral("Gesucht wurde \"%1\".").arg(QDir::toNativeSeparators(datei));
    return QStringLiteral("Pfad zur Schlüsseltabelle Steuerung/Steuerung_Besonderheiten.xml ist nicht korrekt.")
           + QStringLiteral("\r\n")
           + QStringLiteral("Bitte geben Sie den korrekten Pfad in den Stammdaten an bzw. prüfen Sie, ob der "
                            "Ordner \"Steuerung\" im angegebenen Schlüsseltabellen Pfad (siehe Stammdaten) "
                            "enthalten ist")
           + QStringLiteral("\r\n")
           + QStringLiteral("und sich ebenfalls die Schlüsseltabelle \"Steuerung_Besonderheiten.xml\" im "
                            "Ordner \"Steuerung\" befindet.")
           + QStringLiteral("\r\n") + gesucht + QStringLiteral("\r\n") + QStringLiteral("Export wird abgebrochen.");
}

void TMainF::ActionDatenExportierenZKPSExecute(const Aktionsdef &def)
{
    if (!Fenster_Pruefen(Pruefung::Export))
        return;
    // The exporter factory is a callable that may be unset, so it is tested before the user has to
    // select anything.
    if (!Anbindung.ZKPS_Export) {
        Nicht_Verfuegbar(def);
        return;
    }
    Gesperrt sperre(Aktion(def.Name()));
    QStringList ids;
    bool auswahl = false;
    if (!Auswahl_Sammeln(QStringLiteral("Exportieren"), ids, auswahl))
        return;
    // without the key table nothing can be written: said before the clerk
    // chooses a file and waits for the contracts to be read
    if (!Schluesseltabelle_Vorhanden()) {
        MessageDlg(Meldung_Schluesseltabelle_Fehlt(), MessageType::Information, DialogButton::Ok);
        return;
    }
    QString datei = Dateidialog(true, QStringLiteral("xml"), kZKPSFilter);
    if (datei.isEmpty())
        return;
    const QFileInfo info(datei);
    m_modul->SetImportExport_Pfad(info.absolutePath());
    // Whatever extension was chosen, the exporter is given an .xml name. Only the last suffix is
    // replaced: "D:/Export/Nord.Teil.zip" becomes "D:/Export/Nord.Teil.xml".
    datei = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".xml");
    // The factory may still return null, which is reported like a missing factory. The exporter is
    // owned here and is released when the handler returns.
    std::unique_ptr<ZKPS_Exporter> exporter = Anbindung.ZKPS_Export(info.absolutePath(), auswahl);
    if (!exporter) {
        Nicht_Verfuegbar(def);
        return;
    }
    {
        // The block removes the progress window before one of the closing messages appears.
        TForm_Progress2 fortschritt(this);
        fortschritt.Verschieben = false;
        fortschritt.SetMax(int(ids.size()));
        fortschritt.Starten(QStringLiteral("Verträge werden exportiert .."));
        // The exporter learns the whole list before the first contract is read; keep this call
        // ahead of the loop.
        exporter->Vertraege_Ankuendigen(ids);
        for (const QString &id : ids) {
            // The exporter takes numbers, and toInt() turns a text that is not a number into 0.
            exporter->Lese_Vertrag(id.toInt());
            fortschritt.Schritt();
        }
        fortschritt.Beenden();
    }
    // Reading only collects; the file is written here, after a second look at the key table.
    if (Schluesseltabelle_Vorhanden()) {
        exporter->Erzeuge_Exportdatei(datei);
        QString meldung = QStringLiteral("Export erfolgreich durchgeführt!");
        // a contract that could not be read whole is not in the file
        if (const QStringList fehlend = exporter->Ausgelassen(); !fehlend.isEmpty())
            meldung += QStringLiteral("\r\n\r\nNicht exportiert, weil ihre Daten nicht gelesen werden konnten:\r\n")
                       + fehlend.join(QStringLiteral(", "));
        MessageDlg(meldung, MessageType::Information, DialogButton::Ok);
        return;
    }
    // the table went away while the contracts were read
    MessageDlg(Meldung_Schluesseltabelle_Fehlt(), MessageType::Information, DialogButton::Ok);
}

// --- update of contracts ---------------------------------------------------------------------------

void TMainF::ActionAktualisierungExecute(const Aktionsdef &def)
{
    if (!Fenster_Pruefen(Pruefung::Aktualisierung))
        return;
    // Tested before the output is switched, so nothing has to be put back when the window does not
    // exist.
    if (!Fenster_Vorhanden(QStringLiteral("TForm_AutomatischeAktualisierung"))) {
        Nicht_Verfuegbar(def);
        return;
    }
    Gesperrt sperre(Aktion(def.Name()));
    TDM_Datenbanken *dm = Datenbanken();
    // Declared after the action guard and thus destroyed before it: the output is back on the hits
    // by the time the action is enabled again.
    Ausgabe_Zuruecksetzen zurueck(dm);
    dm->DS_Ausgabe->setDataSet(dm->Dienste().Suchliste.Liste());
    if (Suchergebnisfenster *s = Suchergebnis(); s && s->Druckauswahldialog()) {
        bool auswahl = false;
        // the ticks choose the contracts to update
        if (!s->Auswahlliste_Erstellen(0, auswahl, QStringLiteral("Aktualisieren")))
            return;
        dm->DS_Ausgabe->setDataSet(dm->MemoryData_Vertraege_Auswaehlen.get());
    }
    // The reset guard is still alive during this call, so the window opens on the ticked
    // contracts, or on all hits if there was no selection dialog.
    Fenster_Zeigen(QStringLiteral("TForm_AutomatischeAktualisierung"), def.Funktion());
}

// --- the Korvel program --------------------------------------------------------------------------

void TMainF::Starte_Korvel(const Aktionsdef &def)
{
    if (!Fenster_Pruefen(Pruefung::Korvel))
        return;
    const QFileInfo programm(Schalter.Korvel_Pfad);
    // An unset path gets the same message as a wrong one, with nothing in place of the path.
    if (Schalter.Korvel_Pfad.isEmpty() || !programm.isFile()) {
        MessageDlg(
            QStringLiteral("Der Pfad %1 zum Aufruf von Tarnholt-Korvel existiert nicht!").arg(Schalter.Korvel_Pfad),
            MessageType::Warning, DialogButton::Ok);
        return;
    }
    // The check is given the bare file name without its folder.
    if (Prozess_Laeuft(programm.fileName())) {
        MessageDlg(QStringLiteral("Bevor Sie einen Vertrag aus Tarnholt-Korvel nach Tarnholt-Quendra importieren, "
                                  "müssen Sie Tarnholt-Korvel schliessen!"),
                   MessageType::Warning, DialogButton::Ok);
        QCoreApplication::processEvents();
        return;
    }
    // Name and value of a switch share one argument: with def.zahl 3 the query switch reads
    // \WE_ABFRAGE:3. Korvel also receives the path of this program.
    const TDM_Datenbanken *dm = Datenbanken();
    // an argument list: no quoting of folders is needed
    QStringList argumente = {
        QStringLiteral("\\MDB_BENUTZER:") + dm->Benutzer_Name,
        QStringLiteral("\\WE_ABFRAGE:") + QString::number(def.zahl),
        QStringLiteral("\\SERVER:") + Schalter.Server,
        QStringLiteral("\\PFAD:") + Schalter.Pfad,
        QStringLiteral("\\MDB_IMPORT"),
        QStringLiteral("\\QUENDRA_PFAD:") + QCoreApplication::applicationFilePath(),
        QStringLiteral("\\MDB_PASSWORT:") + dm->Benutzer_Passwort,
    };
    // A switch without a value, appended last and left out entirely when Unix_Pfade is off.
    if (Schalter.Unix_Pfade)
        argumente << QStringLiteral("\\UNIX");
    // Programm_Starten, when set, takes the place of the real start and its result is treated the
    // same way.
    const bool gestartet = Programm_Starten ? Programm_Starten(programm.absoluteFilePath(), argumente)
                                            : Starte_Programm(programm.absoluteFilePath(), argumente, false, false);
    // the program ends for the import only when Korvel is really running
    if (gestartet)
        QTimer::singleShot(2000, this, [this] { close(); });
    else
        MessageDlg(QStringLiteral("Tarnholt-Korvel konnte nicht gestartet werden."), MessageType::Warning,
                   DialogButton::Ok);
    QCoreApplication::processEvents();
}
