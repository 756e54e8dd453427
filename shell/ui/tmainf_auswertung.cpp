// The main window's evaluations: derivations of market data, statistics and
// report windows, the statistics module, the formula assistant, the town
// information, the market-data shop and the field-selection tree.
#include "shell/ui/mainf_aktionsdef.h"

#include "core/dialogs.h"
#include "core/qz_allgemein.h"
#include "core/tdm_datenbanken.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "shell/plugins.h"
#include "shell/settings/ui/ts_zugangsparameter.h"

#include <QApplication>

using namespace qz;
using namespace qz::mainf;

namespace {

// One choice of a derivation dialog: a new data choice (profile kind 0) or
// an existing derivation or preparation opened through its profile.
struct Ableitungswahl {
    // Must equal the Name() of the action exactly; a row whose text matches no action is never
    // selected.
    const char *aktion;
    // The number Fenster_Zeigen returns for the user's choice. Together with aktion it is the key
    // of a row, and each pair occurs once in the table.
    int wahl;
    int suchart;
    int profilart = 0;
    // Handed to Auswertung_Starten as its third argument. Rows with profile kind 0 leave it at 0,
    // because they go through Starte_Suche, which takes no step.
    int schritt = 0;
    // Changes only the wording of the profile dialog; the search itself is set by suchart,
    // profilart and schritt.
    bool vorbereitung = false;
};

// clang-format off
const Ableitungswahl kAbleitungen[] = {
    {"Action_Ausw_Bodenpreis", 1, 125}, {"Action_Ausw_Bodenpreis", 2, 207},
    {"Action_Ausw_Bodenpreis", 3, 125, 2125, 5}, {"Action_Ausw_Bodenpreis", 4, 207, 2207, 5},
    {"Action_Ausw_Liegzins", 1, 122}, {"Action_Ausw_Liegzins", 2, 204}, {"Action_Ausw_Liegzins", 3, 123},
    {"Action_Ausw_Liegzins", 4, 205}, {"Action_Ausw_Liegzins", 9, 124}, {"Action_Ausw_Liegzins", 10, 206},
    {"Action_Ausw_Liegzins", 5, 123, 2123, 3}, {"Action_Ausw_Liegzins", 6, 205, 2205, 3},
    {"Action_Ausw_Liegzins", 7, 122, 1122, 1, true}, {"Action_Ausw_Liegzins", 8, 204, 1204, 1, true},
    {"Action_Ausw_Liegzins", 11, 124, 2124, 4}, {"Action_Ausw_Liegzins", 12, 206, 2206, 4},
    {"Action_Ausw_SWMPFaktor", 1, 120}, {"Action_Ausw_SWMPFaktor", 2, 202}, {"Action_Ausw_SWMPFaktor", 3, 121},
    {"Action_Ausw_SWMPFaktor", 4, 203},
    {"Action_Ausw_SWMPFaktor", 5, 121, 2121, 2}, {"Action_Ausw_SWMPFaktor", 6, 203, 2203, 2},
    {"Action_Ausw_SWMPFaktor", 7, 120, 1120, 1, true}, {"Action_Ausw_SWMPFaktor", 8, 202, 1202, 1, true},
};
// clang-format on

// The subject of the profile dialog's caption per derivation.
QString ableitungsthema(const QString &aktion)
{
    if (aktion == QLatin1String("Action_Ausw_Bodenpreis"))
        return QStringLiteral("Bodenpreisindizes");
    if (aktion == QLatin1String("Action_Ausw_Liegzins"))
        return QStringLiteral("Liegenschaftszinssatz");
    // Every other action name ends here, so a new derivation added to kAbleitungen needs its own
    // branch above, or its dialog is captioned as Sachwertfaktor.
    return QStringLiteral("Sachwertfaktor");
}

} // namespace

// --- derivations ------------------------------------------------------------------------------

void TMainF::Ableitung_Aktion(const Aktionsdef &def)
{
    if (!Fenster_Vorhanden(def.Text())) {
        Nicht_Verfuegbar(def);
        return;
    }
    const int wahl = Fenster_Zeigen(def.Text(), def.Funktion());
    // Choice 5 has no row in kAbleitungen and must be caught before the lookup, which would
    // otherwise find nothing and return silently.
    if (def.Name() == QLatin1String("Action_Ausw_Bodenpreis") && wahl == 5) {
        // ActionTagesBPIExecute opens its window from the text and function of the definition it
        // receives, so it is given its own table entry and not the def of the Bodenpreis action.
        for (const Aktionsdef &d : Aktionstabelle())
            if (d.Name() == QLatin1String("ActionTagesBPI"))
                ActionTagesBPIExecute(d);
        return;
    }
    const Ableitungswahl *gewaehlt = nullptr;
    // The loop runs on after a hit, so a duplicate pair of action and choice would make the last
    // row win. Example: Action_Ausw_Liegzins with choice 7 finds search kind 122, profile kind
    // 1122, step 1, as a preparation.
    for (const Ableitungswahl &a : kAbleitungen)
        if (def.Name() == QLatin1String(a.aktion) && a.wahl == wahl)
            gewaehlt = &a;
    // A choice without a row, such as a dialog that was cancelled, ends here without a message.
    if (!gewaehlt)
        return;
    if (gewaehlt->profilart == 0) {
        Starte_Suche(gewaehlt->suchart);
        return;
    }
    // Checked only now because a new data choice has already left through Starte_Suche and needs
    // neither of these two hooks.
    if (!Anbindung.Suchprofile || !Anbindung.Suchergebnis) {
        Nicht_Verfuegbar(def);
        return;
    }
    Profildialog d;
    // In the table the profile kind is the search kind plus 2000 for a derivation and plus 1000
    // for a preparation: 123 gives 2123, 122 gives 1122. A new row should keep to this, since
    // nothing here computes it.
    d.Profilart = gewaehlt->profilart;
    d.Modus = 1;
    d.Caption = QStringLiteral("Bestehende %1 %2 öffnen")
                    .arg(ableitungsthema(def.Name()),
                         gewaehlt->vorbereitung ? QStringLiteral("Vorbereitung") : QStringLiteral("Ableitung"));
    d.Name_Label = QStringLiteral("Name");
    d.Liste_Label =
        gewaehlt->vorbereitung ? QStringLiteral("vorhandene Vorbereitungen") : QStringLiteral("vorhandene Ableitungen");
    d.Loeschen_Caption =
        gewaehlt->vorbereitung ? QStringLiteral("Vorbereitung &löschen") : QStringLiteral("Ableitung &löschen");
    d.Hilfekontext = 1200040;
    // The tests run from left to right, so the connection is asked for only once the user has
    // confirmed an existing profile.
    if (!Anbindung.Suchprofile(this, d) || d.Profil_ID <= 0 || !Verbindung())
        return;
    if (Suchergebnisfenster *s = Suchergebnis(true))
        s->Auswertung_Starten(1, gewaehlt->suchart, gewaehlt->schritt, d.Profil_ID);
}

// Choice 1 saves a new derivation profile and choice 2 opens an existing one; both end in the same
// call with a profile number. The permission check comes first, so that without it no dialog
// appears.
void TMainF::Action_Ausw_BRWAbleitungExecute(const Aktionsdef &def)
{
    if (!Fenster_Pruefen(Pruefung::BRWAbleitung))
        return;
    if (!Fenster_Vorhanden(def.Text()) || !Anbindung.Suchprofile || !Anbindung.Bodenrichtwertableitung) {
        Nicht_Verfuegbar(def);
        return;
    }
    const int wahl = Fenster_Zeigen(def.Text(), def.Funktion());
    if (wahl != 1 && wahl != 2)
        return;
    Profildialog d;
    d.Profilart = 126;
    // Mode 0 goes with saving under a new name, mode 1 with opening an existing profile, as in
    // Ableitung_Aktion.
    d.Modus = wahl == 1 ? 0 : 1;
    d.Caption = wahl == 1 ? QStringLiteral("Bodenrichtwert Ableitung speichern")
                          : QStringLiteral("Bestehende Bodenrichtwert Ableitung öffnen");
    d.Name_Label = QStringLiteral("Name");
    d.Liste_Label = QStringLiteral("Vorhandene Ableitungen");
    d.Loeschen_Caption = QStringLiteral("Ableitung &löschen");
    d.Hilfekontext = wahl == 1 ? 1200050 : 1300800;
    if (!Anbindung.Suchprofile(this, d))
        return;
    // When opening, the number comes from the dialog; when saving, it is replaced below by the
    // number of the profile just stored.
    int profil = d.Profil_ID;
    if (wahl == 1) {
        // Only saving needs this hook, so opening an existing derivation works without it.
        if (!Anbindung.Suchprofil_Neu_Speichern) {
            Nicht_Verfuegbar(def);
            return;
        }
        // The literal 126 must stay the same as d.Profilart above, otherwise the new profile is
        // stored under a kind this dialog does not ask for.
        profil = Anbindung.Suchprofil_Neu_Speichern(d.Profilname, 126, d.Ordner, d.Typ, false, d.Beschreibung);
    }
    // This one test covers both paths: a number of 0 or below, from the dialog or from saving,
    // starts nothing.
    if (profil > 0 && Verbindung())
        Anbindung.Bodenrichtwertableitung(this, profil);
}

// Reached from its own action and from choice 5 of the Bodenpreis dialog; the returned choice is
// not evaluated.
void TMainF::ActionTagesBPIExecute(const Aktionsdef &def)
{
    Fenster_Zeigen(def.Text(), def.Funktion());
}

// --- statistics and reports ---------------------------------------------------------------------

void TMainF::Action_Stat_GrundstuecksmarktExecute(const Aktionsdef &def)
{
    if (!Fenster_Pruefen(Pruefung::Marktbericht))
        return;
    if (!Anbindung.Marktbericht) {
        Nicht_Verfuegbar(def);
        return;
    }
    // The run is owned by this method and is destroyed when it returns, on the early exits as well
    // as after the main form call.
    std::unique_ptr<Marktberichtslauf> lauf = Anbindung.Marktbericht();
    Marktberichtslauf::Start s;
    // The factory may return nothing, so the pointer is tested before the start dialog. Mode 0
    // means that no report was chosen.
    if (!lauf || !lauf->Start_Dialog(this, s) || s.Modus == 0)
        return;
    switch (s.Modus) {
    case 1:
        lauf->Neuer_Bericht(s.Bezeichnung);
        if (s.Kennung_Gewaehlt)
            lauf->Setze_Kennung(s.Kennung);
        break;
    case 2: {
        // a copy that failed leaves no report: its messages say why
        QStringList meldungen;
        lauf->Oeffne_Bericht(
            lauf->Kopiere_Bericht(s.Bericht_ID, s.Bezeichnung, s.Kennung, s.Kennung_Gewaehlt, meldungen));
        // Must be tested before the code is set and the form is shown, since both work on the open
        // report; -1 means there is none.
        if (lauf->Aktueller_Bericht() == -1) {
            MessageDlg(meldungen.join(QStringLiteral("\r\n")), MessageType::Information, DialogButton::Ok);
            return;
        }
        if (s.Kennung_Gewaehlt)
            lauf->Setze_Kennung(s.Kennung);
        break;
    }
    case 3: lauf->Oeffne_Bericht(s.Bericht_ID); break; // an existing report keeps its committee code
    // An unknown mode leaves before the main form is shown, because no report has been opened for
    // it.
    default: return;
    }
    lauf->Hauptformular_Zeigen();
}

void TMainF::Statistik_Aktion(const Aktionsdef &def)
{
    if (!Fenster_Vorhanden(def.Text())) {
        Nicht_Verfuegbar(def);
        return;
    }
    std::unique_ptr<QObject> modul;
    // The object is only held, not called: it exists while Fenster_Zeigen runs and is destroyed
    // when this method ends. Other values of zahl leave the pointer empty.
    if (def.zahl == 1 && Anbindung.Statistische_Landesaemter)
        modul = Anbindung.Statistische_Landesaemter();
    Fenster_Zeigen(def.Text(), def.Funktion());
}

void TMainF::ActionIrisNrwExecute(const Aktionsdef &def)
{
    static const QList<int> erlaubt = {201, 220, 221, 222, 230};
    const Suchergebnisfenster *s = Suchergebnis();
    // A result window that exists but is hidden counts as no result. Example: search kind 220
    // passes, while 120 from a derivation gets the message.
    if (!s || !s->Sichtbar() || !erlaubt.contains(s->Suchart())) {
        // what the message names is what is let through: the result of a
        // purchase-price information is not
        MessageDlg(QStringLiteral("Die Datenabgabe für Iris.NRW kann nur aus einem aktiven Suchergebnis heraus "
                                  "erfolgen.\r\nDas Suchergebnis muss über eine freie Selektion ermittelt sein; das "
                                  "Ergebnis einer Kaufpreisauskunft wird nicht abgegeben."),
                   MessageType::Information, DialogButton::Ok);
        return;
    }
    Fenster_Zeigen(def.Text(), def.Funktion());
}

void TMainF::Action_Statistik_CoreExecute(const Aktionsdef &def)
{
    if (!Anbindung.Core) {
        Nicht_Verfuegbar(def);
        return;
    }
    const QString benutzer = m_modul->GetCore_Benutzer();
    const QString passwort = m_modul->Core_Kennwort();
    // The password comes before the user name. Both are strings, so swapping them would still
    // compile.
    Anbindung.Core(this, -1, passwort, benutzer);
}

void TMainF::ActionStatistikmodulExecute(const Aktionsdef &def)
{
    if (!Anbindung.ProfileAllgemein || !Anbindung.StatistikGMM) {
        Nicht_Verfuegbar(def);
        return;
    }
    if (!Verbindung())
        return;
    // Tested before the profile dialog, so that the user does not pick a profile that could not be
    // opened afterwards.
    if (Statistikfenster_Offen()) {
        MessageDlg(QStringLiteral("Bevor Sie eine statistische Auswertung öffnen, müssen Sie alle geöffneten "
                                  "Statistik/Datenanalyse-Fenster schliessen."),
                   MessageType::Information, DialogButton::Ok);
        return;
    }
    // Filled by the profile dialog. The first number passed is 2 here and 1 in
    // ActionDatenzusammenstellungOeffnenExecute, which keeps the two callers apart.
    int profil = 0;
    if (!Anbindung.ProfileAllgemein(this, 2, 1, profil))
        return;
    if (Statistikfenster *g = StatistikGMM(true)) {
        // The order matters: the window is given its profile before it starts, and comes to the
        // front last.
        g->Setze_Profil(profil);
        g->Starten();
        g->Nach_Vorne();
    }
}

// --- statistics module ----------------------------------------------------------------------------

void TMainF::Oeffne_Statistikfenster(const QString &funktion, const QString &was,
                                     const std::function<void(Statistikfenster &)> &oeffnen)
{
    // Common entry for the data compilation and the data analysis: it makes the checks and shows
    // the wait window, and oeffnen does the part that differs. funktion names the feature in the
    // notice that it is unavailable; was is put into a German sentence and needs its article, as
    // in "das Statistikmodul".
    if (!Anbindung.Statistikmodul) {
        Nicht_Verfuegbar(funktion);
        return;
    }
    if (!Verbindung())
        return;
    if (Statistikfenster_Offen()) {
        MessageDlg(QStringLiteral("Bevor Sie %1 öffnen, müssen Sie alle geöffneten "
                                  "Statistik/Datenanalyse-Fenster schliessen.")
                       .arg(was),
                   MessageType::Information, DialogButton::Ok);
        return;
    }
    // Declared outside the inner block because the window is still needed after the wait window
    // has gone.
    Statistikfenster *m = nullptr;
    {
        // The block ends the life of the wait window, so it is closed before Nach_Vorne brings the
        // statistics window forward.
        std::unique_ptr<WaitWindow> warten =
            Dialogs::current().showWait(QStringLiteral("Datenzusammenstellung wird geöffnet."), WaitPlacement::Screen);
        m = Statistikmodul(true);
        if (m)
            oeffnen(*m);
    }
    if (m)
        m->Nach_Vorne();
}

void TMainF::Oeffne_Datenzusammenstellung(const QString &name)
{
    // Capturing name by reference holds because the callback runs before Oeffne_Statistikfenster
    // returns; if it were ever stored or deferred, it would need a copy.
    Oeffne_Statistikfenster(QStringLiteral("Statistikmodul"), QStringLiteral("das Statistikmodul"),
                            [&name](Statistikfenster &m) { m.Oeffne_Datenzusammenstellung(name); });
}

void TMainF::Oeffne_Datenanalyse(int profil)
{
    Oeffne_Statistikfenster(QStringLiteral("Datenanalyse"), QStringLiteral("die Datenanalyse"),
                            [profil](Statistikfenster &m) { m.Oeffne_Datenanalyse(profil); });
}

void TMainF::ActionDatenzusammenstellungOeffnenExecute(const Aktionsdef &def)
{
    if (!Anbindung.ProfileAllgemein || !Anbindung.Statistikmodul) {
        Nicht_Verfuegbar(def);
        return;
    }
    int profil = 0;
    // The connection and any open statistics windows are checked inside Oeffne_Datenanalyse, after
    // the profile has been chosen.
    if (Anbindung.ProfileAllgemein(this, 1, 1, profil))
        Oeffne_Datenanalyse(profil);
}

void TMainF::ActionFormelassistentExecute(const Aktionsdef &def)
{
    if (!Anbindung.Formelassistent) {
        Nicht_Verfuegbar(def);
        return;
    }
    // The hook needs a variable for its result, but opened from the menu the assistant has no
    // field to fill, so the value is dropped.
    double wert = 0;
    Anbindung.Formelassistent(this, 0, wert);
}

void TMainF::Formelassistent_Wert(double &wert, int &code)
{
    // Code 2 is the answer for every exit without a value, whether the assistant is unavailable or
    // was cancelled; only a confirmed value turns it into 1.
    code = 2;
    if (!Anbindung.Formelassistent) {
        Nicht_Verfuegbar(QStringLiteral("Vergleichswertfunktionen"));
        return;
    }
    // The assistant works on a copy, so the caller's value stays as it was unless the dialog is
    // confirmed. Example: 3.5 that is edited and then cancelled remains 3.5 with code 2.
    double ergebnis = wert;
    if (Anbindung.Formelassistent(this, 0, ergebnis)) {
        wert = ergebnis;
        code = 1;
    }
}

// --- town information ------------------------------------------------------------------------------

void TMainF::Action_Buero_Orts_InfodatenbankExecute(const Aktionsdef &)
{
    const Erfassungsfenster *f = Erfassung();
    // Without a visible entry window there is no property to look up, so the town information
    // starts with an empty postcode and town.
    if (!f || !f->Sichtbar()) {
        Starte_Infodaten(QString(), QString());
        return;
    }
    QString plz;
    QString ort;
    // The fields are read only from an active query. Otherwise both texts stay empty and the
    // message below asks for the property.
    if (Datenbanken() && Datenbanken()->IBQuery_Vertragsdaten->isActive()) {
        data::Query &v = *Datenbanken()->IBQuery_Vertragsdaten;
        plz = v.fieldByName(QStringLiteral("GR_POSTLEITZAHL")).displayText();
        ort = v.fieldByName(QStringLiteral("GR_ORTSNAME")).asString();
    }
    if (plz.trimmed().isEmpty() || ort.trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Bitte geben Sie zuerst ein Grundstück und eine Postleitzahl ein."),
                   MessageType::Information, DialogButton::Ok);
        return;
    }
    Starte_Infodaten(plz, ort);
}

void TMainF::Starte_Infodaten(const QString &plz, const QString &ort)
{
    plugins::Infodatenaufruf a;
    // Fills in the access data shared by the program; without the database module the name of the
    // lookup database is passed as empty text.
    plugins::Zugang_Des_Programms(a, static_cast<unsigned long long>(winId()),
                                  Datenbanken() ? Datenbanken()->Get_Nachschlag_DB_Dateiname() : QString());
    a.Unix_Pfade = Schalter.Unix_Pfade;
    a.PLZ = plz;
    a.Ort = ort;
    const plugins::Aufruf ergebnis = plugins::Starte_Infodaten(Bibliotheksordner, a);
    plugins::Zeige_Bibliotheksfehler(ergebnis, QStringLiteral("Startfunktion konnte in DLL nicht gefunden werden."),
                                     plugins::kInfodaten, Bibliotheksordner);
    // A library that was started but reported failure gets its own message, separate from the
    // loading errors handled above.
    if (ergebnis == plugins::Aufruf::Misserfolg)
        MessageDlg(QStringLiteral("DLL wurde nicht erfolgreich beendet."), MessageType::Information, DialogButton::Ok);
}

// --- market-data shop ------------------------------------------------------------------------------

void TMainF::Starte_Datenkiosk(bool flag1, bool flag2, bool flag3, const Datenkiosk_Werte &werte,
                               const QString &objektart)
{
    plugins::Datenkioskaufruf a;
    a.Fenster = static_cast<unsigned long long>(winId());
    a.Datenbank = Datenbanken() ? Datenbanken()->Get_DB_Dateiname() : QString();
    a.Benutzer = TDM_Datenbanken::Programm_Benutzer();
    // The call receives the addresses of two members of the main window, so whatever is written
    // there can still be read after this method has returned.
    a.Ergebnis1 = &Datenkiosk_Ergebnis1;
    a.Ergebnis2 = &Datenkiosk_Ergebnis2;
    // These are the pointers from the caller's request, not copies of the texts, so the strings
    // must stay alive for the whole call. The order fixes which value lands in which slot: Wert1
    // goes to index 0, Wert6 to index 5.
    QString *const liste[6] = {werte.Wert1, werte.Wert2, werte.Wert3, werte.Wert4, werte.Wert5, werte.Wert6};
    for (int i = 0; i < 6; ++i)
        a.Werte[i] = liste[i];
    a.Flag1 = flag1;
    a.Flag2 = flag2;
    a.Flag3 = flag3;
    // The building number is looked up only for object type "12"; any other type, or a missing
    // hook, passes the text "0".
    int gebaeude = 0;
    if (objektart == QLatin1String("12") && Anbindung.Aktuelles_Gebaeude_ID)
        gebaeude = Anbindung.Aktuelles_Gebaeude_ID();
    a.Gebaeude_ID = QString::number(gebaeude);
    a.Objektart = objektart;
    a.Tempordner = m_modul->Pfad_Temp;
    a.Vertrag_ID = Datenbanken() ? Datenbanken()->Offene_Vertrags_ID() : 0;
    // the shop gets the values of its request and its own account, never the
    // database password
    a.Konto_EMail = m_modul->GetDatenkiosk_eMail();
    a.Konto_Passwort = Text_Verwuerfeln(m_modul->GetDatenkiosk_Passwort(), TS_Zugangsparameter::kPasswortSeed, true);
    plugins::Zeige_Bibliotheksfehler(plugins::Starte_Datenkiosk(Bibliotheksordner, a),
                                     QStringLiteral("Startfunktion konnte in DLL nicht gefunden werden."),
                                     plugins::kDatenkiosk, Bibliotheksordner);
    // Brings the main window back to the front once the library call has returned.
    activateWindow();
    raise();
}

// --- field-selection tree ---------------------------------------------------------------------------

void TMainF::Selektion_Baum_Aktualisieren(QObject *baum, QObject *tabellenliste, const QStringList &Suche_SQL)
{
    // The helper is created on the first call and kept until Selektion_Zuruecksetzen. The tree is
    // handed over only at creation, so a different baum in a later call has no effect before a
    // reset.
    if (!Selektion_Hilfsklasse) {
        if (!Anbindung.Selektion_Erzeugen)
            return;
        Selektion_Hilfsklasse = Anbindung.Selektion_Erzeugen(baum);
        if (!Selektion_Hilfsklasse)
            return;
    }
    // Set on every call, because the helper outlives the call while the table list may have
    // changed.
    Selektion_Hilfsklasse->Setze_Tabellenliste(tabellenliste);
    // Loads the profile only if it differs from the one applied last. Example: with 7 applied, a
    // call with 7 skips this and a call with 9 loads 9; an empty value after a reset always loads.
    if (!Feldauswahl_Angewendet || *Feldauswahl_Angewendet != Feldauswahl_ID) {
        // -1 stands for no chosen field selection: the standard profile is tried first, and if
        // there is none, Lade_Profil is called with -1.
        if (Feldauswahl_ID != -1)
            Selektion_Hilfsklasse->Lade_Profil(Feldauswahl_ID);
        else if (!Selektion_Hilfsklasse->Lade_Standardprofil())
            Selektion_Hilfsklasse->Lade_Profil(-1);
    }
    // The lines are joined to see whether there is any text at all; a list of empty or blank lines
    // leaves the tree as it is.
    if (Datenbanken() && !Suche_SQL.join(QString()).trimmed().isEmpty()) {
        Selektion_Hilfsklasse->Setze_Suche_SQL(Suche_SQL);
        // The table list of an existing search result replaces the one passed in, and must be set
        // before the tree is built from it.
        if (Suchergebnisfenster *s = Suchergebnis())
            Selektion_Hilfsklasse->Setze_Tabellenliste(s->Tabellenliste());
        Selektion_Hilfsklasse->Baum_Aufbauen();
    }
    // Recorded only at the end; the early exits above leave it untouched, so the next call tries
    // to load the profile again.
    Feldauswahl_Angewendet = Feldauswahl_ID;
}

void TMainF::Selektion_Zuruecksetzen()
{
    Feldauswahl_ID = -1;
    // Must be cleared together with the helper. If it still held -1, a newly created helper would
    // look up to date and never get a profile loaded.
    Feldauswahl_Angewendet.reset();
    Selektion_Hilfsklasse.reset();
}
