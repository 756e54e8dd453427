/*
 * Runs one search from the request to the open hit list. Anfrage_Beginnen puts the request in
 * place and remembers the one before it; a registered dialog runner or a statement builder then
 * supplies the SQL, and Liste_Oeffnen stores it in the request and opens the engine's hit list
 * with it. A runner can get there through Sammeln_Und_Oeffnen or Anweisung_Oeffnen. Dialogs, data
 * module, profile reader and derivation windows are static registrations shared by all engines, so
 * they have to be registered before a search that needs them.
 */
#include "search/engine/tsucheauswertung.h"

#include "core/dialogs.h"
#include "core/eingabegrenzen.h"
#include "core/qzexception.h"
#include "core/tdm_datenbanken.h"
#include "platform/data/memorydataset.h"
#include "platform/data/sqlconnection.h"
#include "search/engine/einzeltreffer.h"
#include "search/engine/trefferliste.h"
#include "search/engine/tsuchehilfslisten.h"

using namespace qz::search;

TSucheAuswertung::TSucheAuswertung(QObject *Owner)
    : QObject(Owner)
    , Stichtag(QDate::currentDate())
    , Hilfslisten(new TSucheHilfslisten(this))
{
    GAAKennung_Freigeben();
    // Both sources ask Datenbanken() at each call and keep no pointer, so an engine may be made
    // before the data module is registered. Without a module they answer 0; as a version, 0 leaves
    // text predicates without a collation.
    Hilfslisten->Setze_Versionsquelle([] {
        const TDM_Datenbanken *dm = Datenbanken();
        return dm ? dm->Server_Hauptversion() : 0;
    });
    Hilfslisten->Setze_Laengenquelle([](const QString &Tabelle, const QString &Feld) {
        TDM_Datenbanken *dm = Datenbanken();
        return dm && dm->IBDatabase_Quendra
                   ? qz::Eingabegrenzen::Textspalte_Laenge(*dm->IBDatabase_Quendra, Tabelle, Feld)
                   : 0;
    });
}

TSucheAuswertung::~TSucheAuswertung()
{
    if (Datenbanken())
        Vorheriges_Ergebnis_Schliessen();
    // The registrations stay in place, so another engine can still run the dialogs after this
    // release. A Freigeben function must not remove its own entry, because that would invalidate
    // the iterator of the running loop.
    for (auto &[formular, eintrag] : Dialoge())
        if (eintrag.Freigeben)
            eintrag.Freigeben();
}

std::map<Suchformular, TSucheAuswertung::Dialogeintrag> &TSucheAuswertung::Dialoge()
{
    // A local static is built at the first call, so registrations made during the static
    // initialisation of other source files find a finished map.
    static std::map<Suchformular, Dialogeintrag> dialoge;
    return dialoge;
}

TSucheAuswertung::Datenquelle &TSucheAuswertung::Quelle()
{
    static Datenquelle quelle;
    return quelle;
}

void TSucheAuswertung::Datenquelle_Setzen(Datenquelle Quelle_)
{
    Quelle() = std::move(Quelle_);
}

TDM_Datenbanken *TSucheAuswertung::Datenbanken()
{
    return Quelle() ? Quelle()() : nullptr;
}

TSucheAuswertung::SQL_Profil_Leser &TSucheAuswertung::Profil_Leser()
{
    static SQL_Profil_Leser leser;
    return leser;
}

void TSucheAuswertung::Dialog_Registrieren(Suchformular Formular, Dialoglauf Lauf)
{
    Dialoge()[Formular] = {std::move(Lauf), {}, {}};
}

void TSucheAuswertung::Dialog_Registrieren(Suchformular Formular, Dialoglauf Lauf, std::function<QObject *()> Fenster,
                                           std::function<void()> Freigeben)
{
    Dialoge()[Formular] = {std::move(Lauf), std::move(Fenster), std::move(Freigeben)};
}

QObject *TSucheAuswertung::Suchformular_Ermitteln() const
{
    const auto eintrag = Dialoge().find(qz::search::Suchformular_Ermitteln(Suchart));
    return eintrag != Dialoge().end() && eintrag->second.Fenster ? eintrag->second.Fenster() : nullptr;
}

void TSucheAuswertung::Suchprofil_Anwenden(int Profil_ID, int Profil_Offset)
{
    QObject *fenster = Suchformular_Ermitteln();
    if (!fenster || !fenster->inherits("TForm_StdSuchForm"))
        return;
    // Puts both properties back to 0 on every way out, also when the click throws, so that a later
    // click by the user does not load this profile again. It holds a plain pointer, so the window
    // has to outlive the click.
    struct Zuruecksetzen {
        QObject *f;
        ~Zuruecksetzen()
        {
            f->setProperty("Profil_Art", 0);
            f->setProperty("Profil_ID", 0);
        }
    } zuruecksetzen {fenster};
    fenster->setProperty("Profil_Art", Profil_Offset);
    fenster->setProperty("Profil_ID", Profil_ID);
    if (QObject *knopf = fenster->findChild<QObject *>(QStringLiteral("BitBtnOpenProfil")))
        QMetaObject::invokeMethod(knopf, "click");
}

void TSucheAuswertung::Dialog_Entfernen(Suchformular Formular)
{
    Dialoge().erase(Formular);
}

void TSucheAuswertung::SQL_Profil_Leser_Setzen(SQL_Profil_Leser Leser)
{
    Profil_Leser() = std::move(Leser);
}

QString TSucheAuswertung::Meldung_Nicht_Verfuegbar()
{
    return QStringLiteral("Diese Suche ist in dieser Installation nicht verfügbar.");
}

void TSucheAuswertung::SQLProfil_Setzen(int ID)
{
    SQLProfil_ID = ID;
    SQLProfil_Gesetzt = true;
}

void TSucheAuswertung::GAAKennung_Festlegen(int Kennung)
{
    GAA_Kennung = Kennung;
    GAA_Kennung_Fest = true;
}

void TSucheAuswertung::GAAKennung_Freigeben()
{
    GAA_Kennung = -1;
    GAA_Kennung_Fest = false;
}

void TSucheAuswertung::Treffer_Schliessen()
{
    if (m_treffer)
        m_treffer->Schliessen();
}

void TSucheAuswertung::Vorheriges_Ergebnis_Schliessen()
{
    // The list can be closed without a module, but the memory table belongs to the module and is
    // emptied only when there is one. Its rows must not outlive the result they were taken from.
    Treffer_Schliessen();
    TDM_Datenbanken *dm = Datenbanken();
    if (!dm)
        return;
    qz::data::MemoryDataSet &auswahl = *dm->MemoryData_Vertraege_Auswaehlen;
    if (auswahl.isActive()) {
        auswahl.emptyTable();
        auswahl.close();
    }
}

void TSucheAuswertung::Ergebnis_Melden()
{
    if (Ergebnis_Anzeigen)
        Ergebnis_Anzeigen(m_anfrage);
    if (Details_Button)
        Details_Button->setProperty("enabled", true);
}

// The statement of a stored SQL profile holds text a user wrote: the list
// reads it in a read-only transaction of its own, so it can change nothing.
void TSucheAuswertung::Liste_Oeffnen(const QStringList &Anweisung)
{
    m_anfrage.Art = Sucharten(Suchart);
    m_anfrage.Anweisung = Anweisung;
    Beschriftung_Lesen();
    TDM_Datenbanken &dm = *Datenbanken();
    // The list is reused as long as the module is the same. m_trefferDatenbanken is a QPointer and
    // turns null when the module is destroyed, so a new module at the old address still gets a new
    // list.
    if (!m_treffer || m_trefferDatenbanken != &dm) {
        m_treffer =
            std::make_shared<Trefferliste>(*dm.SQLConnectionQuendra, *dm.IBTransaction_Liste, dm.Auswahllisten(), dm);
        m_trefferDatenbanken = &dm;
    }
    m_anfrage.Treffer = m_treffer;
    // Set before the opening, and also when the module does not allow lists to open: from here on
    // the request counts as the current one, and Abbruch_Zuruecknehmen no longer goes back to the
    // earlier one.
    m_geoeffnet = true;
    if (dm.Suchliste_Oeffnen_Erlaubt)
        m_treffer->Oeffnen(Anweisung, Suchart == Sucharten::SQL_Profil);
}

void TSucheAuswertung::Beschriftung_Lesen()
{
    const QObject *fenster = Suchformular_Ermitteln();
    m_anfrage.Beschriftung = fenster ? fenster->property("windowTitle").toString() : QString();
}

void TSucheAuswertung::Anweisung_Oeffnen(const QStringList &Anweisung)
{
    Ergebnis = 1;
    Vorheriges_Ergebnis_Schliessen();
    Liste_Oeffnen(Anweisung);
}

void TSucheAuswertung::Anfrage_Beginnen(bool Direkt_, const Suchanfrage &Anfrage, int Modus_)
{
    // The copy has to be taken before m_anfrage is overwritten, since Abbruch_Zuruecknehmen
    // restores it. Criteria, statement and caption of the new request are emptied, so that what it
    // returns with comes from this run and not from the request it repeats.
    m_vorherige = m_anfrage;
    m_geoeffnet = false;
    Direkt = Direkt_;
    Suchart = Anfrage.Suchart();
    Modus = Modus_;
    m_anfrage = Anfrage;
    m_anfrage.Kriterien = {};
    m_anfrage.Anweisung.clear();
    m_anfrage.Beschriftung.clear();
    // a search run by its form keeps the previous result until it opens
    // its own: a cancelled form leaves the list as it was
    if (Modus_ != 0 && Modus_ != Modus_Nur_Lauf)
        Vorheriges_Ergebnis_Schliessen();
}

void TSucheAuswertung::Abbruch_Zuruecknehmen()
{
    // In modes other than 0 and Modus_Nur_Lauf, Anfrage_Beginnen has already closed the old hits,
    // so there is nothing to go back to. A form cancelled with result 2 in mode 0 brings back the
    // earlier request and its Suchart; in mode 3 the new request stays.
    if (m_geoeffnet || Ergebnis == 1 || (Modus != 0 && Modus != Modus_Nur_Lauf))
        return;
    m_anfrage = m_vorherige;
    Suchart = m_anfrage.Suchart();
}

void TSucheAuswertung::Suchformular_Erzeugen(bool Direkt_, int Suchart_, int Modus_)
{
    Suchformular_Erzeugen(Direkt_, m_anfrage.Wiederholung(Suchart_), Modus_);
}

Suchanfrage TSucheAuswertung::Suchformular_Erzeugen(bool Direkt_, const Suchanfrage &Anfrage, int Modus_)
{
    Anfrage_Beginnen(Direkt_, Anfrage, Modus_);
    const QStringList &ID_Liste = m_anfrage.ID_Liste;

    const Suchformular formular = Suchformular_der_Suchart(Suchart);
    if (Suchart == Sucharten::Vertrags_IDs_Eingrenzen) {
        // the contracts of the keys at once; the free selection that narrows
        // them is only prepared (when this installation has it)
        if (Modus == 0) {
            Anweisung_Oeffnen(Anweisung_Vertrags_IDs(ID_Liste));
            Ergebnis_Melden();
        }
        // The runner gets mode 1 whatever Modus is, and its return value is dropped: Ergebnis
        // stays 1 from Anweisung_Oeffnen when the list was opened above. Without a registered
        // dialog those hits still stand.
        const auto lauf = Dialoge().find(formular);
        if (lauf != Dialoge().end())
            lauf->second.Lauf(*this, Direkt, Suchart, 1);
        return m_anfrage;
    }
    if (formular != Suchformular::Keins) {
        const auto lauf = Dialoge().find(formular);
        if (lauf == Dialoge().end()) {
            Ergebnis = 0;
            qz::MessageDlg(Meldung_Nicht_Verfuegbar(), qz::MessageType::Information, qz::DialogButton::Ok);
            return m_anfrage;
        }
        Ergebnis = lauf->second.Lauf(*this, Direkt, Suchart, Modus);
        // Read again because the runner may have created the window only now, and before the
        // undoing, so that a restored request keeps its own caption.
        Beschriftung_Lesen();
        Abbruch_Zuruecknehmen();
        return m_anfrage;
    }

    const bool laufen = Modus == 0 || Suchart == Sucharten::GMB_Anweisung;
    if (!Suchart_Ohne_Dialog(Suchart) || !laufen)
        return m_anfrage;
    // the message that nothing was found comes once the list shows the
    // empty result, not beside the previous one
    bool ohne = false;
    switch (Sucharten(Suchart)) {
    case Sucharten::Flurstueck: Anweisung_Oeffnen(Anweisung_Flurstueck(ID_Liste)); break;
    case Sucharten::GIS_Infotexte: Anweisung_Oeffnen(Anweisung_GIS_Infotexte(ID_Liste)); break;
    case Sucharten::Vertrags_IDs: Anweisung_Oeffnen(Anweisung_Vertrags_IDs(ID_Liste, &ohne)); break;
    case Sucharten::Registernummern: Anweisung_Oeffnen(Anweisung_Registernummern(ID_Liste)); break;
    case Sucharten::GMB_Anweisung: Anweisung_Oeffnen(Anweisung_SQL_Uebernehmen(m_anfrage.SQL_Liste)); break;
    case Sucharten::SQL_Profil: {
        if (!SQLProfil_Gesetzt)
            throw qz::Exception(Meldung_Kein_SQL_Profil());
        Ergebnis = 1;
        const auto profil = Profil_Leser() ? Profil_Leser()(SQLProfil_ID) : std::nullopt;
        if (!profil)
            throw qz::Exception(Meldung_SQL_Profil_Fehlt());
        Anweisung_Oeffnen(Anweisung_SQL_Profil(profil->first, profil->second));
        break;
    }
    default: break;
    }
    Ergebnis_Melden();
    if (ohne)
        qz::MessageDlg(Meldung_Keine_Vertraege(), qz::MessageType::Error, qz::DialogButton::Ok);
    return m_anfrage;
}

void TSucheAuswertung::Suche_Starten_FreieSelektion(bool Direkt_, int Suchart_)
{
    Suche_Starten_FreieSelektion(Direkt_, m_anfrage.Wiederholung(Suchart_));
}

Suchanfrage TSucheAuswertung::Suche_Starten_FreieSelektion(bool Direkt_, const Suchanfrage &Anfrage)
{
    // Begins with mode 0, so the previous result stays open until the run opens its own, while the
    // runner is told Modus_Nur_Lauf. The free-selection runner is used whatever the kind of the
    // request.
    Anfrage_Beginnen(Direkt_, Anfrage, 0);
    const auto lauf = Dialoge().find(Suchformular::FreieSelektion);
    if (lauf == Dialoge().end()) {
        Ergebnis = 0;
        qz::MessageDlg(Meldung_Nicht_Verfuegbar(), qz::MessageType::Information, qz::DialogButton::Ok);
        return m_anfrage;
    }
    Ergebnis = lauf->second.Lauf(*this, Direkt, Suchart, Modus_Nur_Lauf);
    Beschriftung_Lesen();
    Abbruch_Zuruecknehmen();
    return m_anfrage;
}

void TSucheAuswertung::Sammeln_Und_Oeffnen(const std::function<void()> &Sammeln)
{
    TDM_Datenbanken &dm = *Datenbanken();
    dm.Show_Warten(QStringLiteral("Suchanfrage wird bearbeitet"));
    try {
        // A criterion refused with an exception ends the run here, before Suche_Oeffnen closes
        // anything, so hits that are still open remain.
        Sammeln();
        Suche_Oeffnen();
    } catch (...) {
        dm.Close_Warten();
        throw;
    }
    dm.Close_Warten();
}

void TSucheAuswertung::Suche_Oeffnen()
{
    Vorheriges_Ergebnis_Schliessen();
    QStringList anweisung = m_anfrage.Anweisung;
    if (Suchart != Sucharten::SQL_Profil) {
        anweisung.clear();
        Hilfslisten->SQL_Erzeugen(anweisung);
        Kriterien_Uebernehmen();
    }
    Liste_Oeffnen(anweisung);
    if (Suchart != Sucharten::BRW_Ableitung && Suchart != Sucharten::FS_BRW_Ableitung && Ergebnis_Anzeigen)
        Ergebnis_Anzeigen(m_anfrage);
    if (Details_Button)
        Details_Button->setProperty("enabled", true);
}

void TSucheAuswertung::Kriterien_Uebernehmen()
{
    m_anfrage.Kriterien = Hilfslisten->Kriterien();
}

QList<QStringList> TSucheAuswertung::Einzeltreffer_Ermitteln(const std::function<void()> &Zwischendurch) const
{
    // The criteria come from the request and not from Hilfslisten, so the counts belong to the
    // search that ran even when the lists have been filled anew since. Without criteria the wait
    // window does not appear.
    if (m_anfrage.Kriterien.Kriterium_Tabellen.isEmpty())
        return {};
    TDM_Datenbanken &dm = *Datenbanken();
    dm.Show_Warten(QStringLiteral("Anzahl der einzelnen Treffer wird ermittelt."));
    try {
        QList<QStringList> zeilen = Einzeltreffer_Zeilen(
            m_anfrage.Kriterien,
            [&dm](const QString &t, const QString &b, const QString &z) { return dm.Get_Anzahl(t, b, z); },
            Zwischendurch);
        dm.Close_Warten();
        return zeilen;
    } catch (...) {
        dm.Close_Warten();
        throw;
    }
}

TSucheAuswertung::Ableitungsstart &TSucheAuswertung::Ableitungen()
{
    static Ableitungsstart start;
    return start;
}

void TSucheAuswertung::Ableitungen_Registrieren(Ableitungsstart Start)
{
    Ableitungen() = std::move(Start);
}

TSucheAuswertung::Ableitungsstart TSucheAuswertung::Registrierte_Ableitungen()
{
    return Ableitungen();
}

void TSucheAuswertung::Ableitung_Starten(bool Direkt_, int Suchart_, const std::function<void(bool, int)> &Rueckruf,
                                         QObject *Ergebnisfenster, int Typ, int Gruppierung)
{
    // Set before the dialog run, so a runner can already read the grouping. Typ is passed on as
    // the mode: 2 to 6 prepare the dialog and go on to the derivation window, 1 ends after the
    // preparation, and 0 runs an ordinary search and ends after it.
    Ableitung_ID = Gruppierung;
    Suchformular_Erzeugen(Direkt_, Suchart_, Typ);
    if (Typ < 2 || Typ > 6)
        return;
    if (!Ableitungen()) {
        qz::MessageDlg(Meldung_Nicht_Verfuegbar(), qz::MessageType::Information, qz::DialogButton::Ok);
        return;
    }
    Ableitungen()(*this, Typ, Gruppierung, Suchart_, Rueckruf, Ergebnisfenster, Suchformular_Ermitteln());
}

bool TSucheAuswertung::Ableitungsfenster_Zeigen(int Typ, int Suchart_, const std::function<void(bool, int)> &Rueckruf,
                                                QObject *Ergebnisfenster, QObject *Suchformular)
{
    if (!Ableitungen())
        return false;
    Ableitung_ID = 0;
    Ableitungen()(*this, Typ, 0, Suchart_, Rueckruf, Ergebnisfenster, Suchformular);
    return true;
}
