#pragma once

// The search engine: a caller names a search kind; the engine runs the
// kind's criteria dialog (through the dialog runner registered for it) or,
// for the kinds without dialog, writes their statement into the contract
// search of the central data module and opens it. A kind whose dialog is not
// registered in this installation says so and runs nothing.

#include "search/engine/suchanweisungen.h"

#include <QDate>
#include <QObject>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <utility>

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
    static void Dialog_Entfernen(qz::search::Suchformular Formular);

    // The FROM and WHERE lines of a stored SQL profile; none when the
    // profile does not exist (the SQL profile store provides it).
    using SQL_Profil_Leser = std::function<std::optional<std::pair<QStringList, QStringList>>(int ID)>;
    static void SQL_Profil_Leser_Setzen(SQL_Profil_Leser Leser);

    int Suchart = 0;
    int Modus = 0;
    bool Direkt = false;
    int Ergebnis = 0;
    // a button of the caller, enabled after each opened result
    QObject *Details_Button = nullptr;
    QDate Stichtag;
    bool SQLProfil_Gesetzt = false;
    int SQLProfil_ID = 0;
    const QStringList *SQL_Liste = nullptr; // not owned
    QStringList ID_Liste;
    int Ableitung_ID = 0;
    int GAA_Kennung = -1;
    bool GAA_Kennung_Fest = false;
    TSucheHilfslisten *Hilfslisten = nullptr; // owned

    // Told after each opened result (the result window's page setup).
    std::function<void()> Ergebnis_Anzeigen;

    void Suchformular_Erzeugen(bool Direkt, int Suchart, int Modus);
    void SQLProfil_Setzen(int ID);
    void GAAKennung_Festlegen(int Kennung);
    void GAAKennung_Freigeben();
    // Writes the statement of the criteria lists (kind 230: keeps the
    // statement as it is) and opens it again.
    void Suche_Oeffnen();
    // The hits per stated criterion as grid rows (header row first); empty
    // when no criterion was stated.
    QList<QStringList> Einzeltreffer_Ermitteln(const std::function<void()> &Zwischendurch = {}) const;

    static QString Meldung_Nicht_Verfuegbar();

private:
    void Vorheriges_Ergebnis_Schliessen();
    void Ohne_Dialog_Oeffnen(const QStringList &Anweisung);
    void Ergebnis_Melden();

    static std::map<qz::search::Suchformular, Dialoglauf> &Dialoge();
    static SQL_Profil_Leser &Profil_Leser();
};
