#pragma once

// The search engine: a caller hands over a search request (the kind and what
// it brings along); the engine runs the kind's criteria dialog (through the
// dialog runner registered for it) or, for the kinds without dialog, builds
// their statement, opens its own hit list with it and hands the request with
// the statement that ran and the list on to the result (Ergebnis_Anzeigen,
// and the request it returns). A kind whose dialog is not registered in
// this installation says so and runs nothing.

#include "search/engine/suchanfrage.h"
#include "search/engine/suchanweisungen.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

class TDM_Datenbanken;
class TSucheHilfslisten;

class TSucheAuswertung : public QObject
{
    Q_OBJECT
public:
    explicit TSucheAuswertung(QObject *Owner = nullptr);
    ~TSucheAuswertung() override;

    // Runs one kind with its dialog: shows it (unless direct), collects the
    // criteria into the lists and, in mode 0, opens the result. Returns the
    // dialog's modal result (1 = confirmed).
    using Dialoglauf = std::function<int(TSucheAuswertung &Engine, bool Direkt, int Suchart, int Modus)>;
    // Registered by the subsystem that owns a criteria dialog.
    static void Dialog_Registrieren(qz::search::Suchformular Formular, Dialoglauf Lauf);
    // The same with the dialog's window (null while it does not exist) and
    // its release: the dialogs are shared by all engines, and any engine
    // that is destroyed releases all of them.
    static void Dialog_Registrieren(qz::search::Suchformular Formular, Dialoglauf Lauf,
                                    std::function<QObject *()> Fenster, std::function<void()> Freigeben);
    static void Dialog_Entfernen(qz::search::Suchformular Formular);

    // The FROM and WHERE lines of a stored SQL profile; none when the
    // profile does not exist (the SQL profile store provides it).
    using SQL_Profil_Leser = std::function<std::optional<std::pair<QStringList, QStringList>>(int ID)>;
    static void SQL_Profil_Leser_Setzen(SQL_Profil_Leser Leser);

    // The central data module the engines work on (the hit list's
    // connection and transaction, the wait window, the single counts, the
    // server version), registered by the link routine of the search; the
    // dialog runners hand its services to the criteria windows they make.
    using Datenquelle = std::function<TDM_Datenbanken *()>;
    static void Datenquelle_Setzen(Datenquelle Quelle);
    // The registered module; null while none is registered or connected.
    static TDM_Datenbanken *Datenbanken();

    int Suchart = 0;
    int Modus = 0;
    bool Direkt = false;
    int Ergebnis = 0;
    // a button of the caller, enabled after each opened result
    QObject *Details_Button = nullptr;
    QDate Stichtag;
    bool SQLProfil_Gesetzt = false;
    int SQLProfil_ID = 0;
    int Ableitung_ID = 0;
    int GAA_Kennung = -1;
    bool GAA_Kennung_Fest = false;
    // Whether the time window of the last free selection of kind 208 was
    // taken by registration year (the derivation's headline reads it).
    bool Ableitung_Nach_RegJahr = false;
    TSucheHilfslisten *Hilfslisten = nullptr; // owned

    // Told after each opened result with the request that ran and its hit
    // list (the result window takes both).
    std::function<void(const qz::search::Suchanfrage &)> Ergebnis_Anzeigen;

    // The request of the current search: the kind and the lines handed
    // over with it, after a run the statement that ran and the hit list.
    const qz::search::Suchanfrage &Anfrage() const { return m_anfrage; }

    // A kind with the lines the current request handed over.
    void Suchformular_Erzeugen(bool Direkt, int Suchart, int Modus);
    // The same for a request that brings lines along (the kinds 128 and 220
    // to 224); returns the request as it ran (with its statement and the
    // caption of its criteria window).
    qz::search::Suchanfrage Suchformular_Erzeugen(bool Direkt, const qz::search::Suchanfrage &Anfrage, int Modus);
    // The free-selection run alone (kinds 201 to 209; 224 restricted to the
    // request's ID_Liste), its dialog neither created nor reset first: the
    // result window's re-query. Its runner is called with Modus_Nur_Lauf.
    void Suche_Starten_FreieSelektion(bool Direkt, int Suchart);
    qz::search::Suchanfrage Suche_Starten_FreieSelektion(bool Direkt, const qz::search::Suchanfrage &Anfrage);
    static constexpr int Modus_Nur_Lauf = 255;
    // A confirmed dialog: under the wait window "Suchanfrage wird
    // bearbeitet", the collector fills the lists, then the search opens
    // (the wait window also closes when an exception passes).
    void Sammeln_Und_Oeffnen(const std::function<void()> &Sammeln);
    // The criteria window of the current kind (kind 19 that of kind 4; none
    // for the register, the kinds without dialog and a dialog not created).
    QObject *Suchformular_Ermitteln() const;
    // Loads a stored profile into the window of the current kind without
    // asking (its open-profile button with Profil_ID and Profil_Art set for
    // the one click).
    void Suchprofil_Anwenden(int Profil_ID, int Profil_Offset);
    void SQLProfil_Setzen(int ID);
    void GAAKennung_Festlegen(int Kennung);
    void GAAKennung_Freigeben();
    // Builds the statement of the criteria lists (kind 230: keeps the
    // statement that ran) and opens the list with it again; the collected
    // criteria go on with the request.
    void Suche_Oeffnen();
    // Hands the criteria collected so far on to the current request (its
    // Kriterien), where the result window, the documents and the reports
    // read them.
    void Kriterien_Uebernehmen();
    // Opens a finished statement as the result of the current request (the
    // kinds without dialog; a runner that writes its statement itself).
    void Anweisung_Oeffnen(const QStringList &Anweisung);
    // The hits per stated criterion as grid rows (header row first); empty
    // when no criterion was stated.
    QList<QStringList> Einzeltreffer_Ermitteln(const std::function<void()> &Zwischendurch = {}) const;

    static QString Meldung_Nicht_Verfuegbar();

    // The derivation windows (types 2 to 6: Sachwertfaktor function,
    // capitalisation-rate function, mean capitalisation rate, land price
    // index, land price index at any date), registered by the subsystem
    // that owns them: shown modally with the grouping key, the kind, the
    // callback that runs a kind again, the result window and the criteria
    // window of the kind.
    using Ableitungsstart = std::function<void(TSucheAuswertung &Engine, int Typ, int Gruppierung, int Suchart,
                                               const std::function<void(bool Direkt, int Suchart)> &Rueckruf,
                                               QObject *Ergebnisfenster, QObject *Suchformular)>;
    static void Ableitungen_Registrieren(Ableitungsstart Start);
    // The derivation windows registered last (empty when there are none).
    static Ableitungsstart Registrierte_Ableitungen();
    // Opens the derivation window of a type on a criteria window that is
    // already prepared (the derivation actions of the result list); a
    // capitalisation-rate function (type 3) without grouping asks for its
    // formula first. False when this installation has no derivations.
    bool Ableitungsfenster_Zeigen(int Typ, int Suchart, const std::function<void(bool, int)> &Rueckruf,
                                  QObject *Ergebnisfenster, QObject *Suchformular);
    // Prepares the dialog of the kind (a type other than 0 runs nothing)
    // and opens the derivation window of the type; without one in this
    // installation the kind says it is not available.
    void Ableitung_Starten(bool Direkt, int Suchart, const std::function<void(bool, int)> &Rueckruf,
                           QObject *Ergebnisfenster, int Typ, int Gruppierung);

private:
    void Vorheriges_Ergebnis_Schliessen();
    void Anfrage_Beginnen(bool Direkt, const qz::search::Suchanfrage &Anfrage, int Modus);
    // A search form that was cancelled before it opened a list: the
    // previous request, with its open hits, is the current one again.
    void Abbruch_Zuruecknehmen();
    void Liste_Oeffnen(const QStringList &Anweisung);
    void Treffer_Schliessen();
    void Beschriftung_Lesen();
    void Ergebnis_Melden();

    qz::search::Suchanfrage m_anfrage;
    // the request before the running one, and whether the running one has
    // opened a list yet
    qz::search::Suchanfrage m_vorherige;
    bool m_geoeffnet = false;
    // the hit list every run of this engine opens (made at the first, on
    // the connection of the central data module of that time)
    std::shared_ptr<qz::search::Trefferliste> m_treffer;
    QPointer<TDM_Datenbanken> m_trefferDatenbanken;

    struct Dialogeintrag {
        Dialoglauf Lauf;
        std::function<QObject *()> Fenster;
        std::function<void()> Freigeben;
    };
    static std::map<qz::search::Suchformular, Dialogeintrag> &Dialoge();
    static SQL_Profil_Leser &Profil_Leser();
    static Datenquelle &Quelle();
    static Ableitungsstart &Ableitungen();
};
