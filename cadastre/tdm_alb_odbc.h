#pragma once

#include "cadastre/talbanweisung.h"
#include "cadastre/talbuebernahme.h"
#include "platform/odbc/odbcverbindung.h"

#include <QString>
#include <QStringList>

#include <memory>

class TModulspezifische_Einstellungen;
namespace qz {
class Vertragssitzung;
}

// The ALB source of a cadastre office, reached over ODBC with the
// statements each installation writes itself (named parameters ":p_...",
// result columns "f_..."), and the filling of a contract's parcel from it:
// position, use, soil estimate and address, each from the search statement
// or from its lookup statement.
class TDM_ALB_ODBC
{
public:
    TDM_ALB_ODBC(const TModulspezifische_Einstellungen &Einstellungen, qz::Vertragssitzung &Vertrag);
    ~TDM_ALB_ODBC();

    // The stored connection text with user and password put in (each
    // brace-quoted, so that neither can add attributes).
    static QString Verbindungstext(const QString &Muster, const QString &Benutzer, const QString &Passwort);
    // The ALB password in the user's secret store.
    static QString Passwortname(const TModulspezifische_Einstellungen &Einstellungen);
    static QString Lese_Passwort(const TModulspezifische_Einstellungen &Einstellungen);
    static void Schreibe_Passwort(const TModulspezifische_Einstellungen &Einstellungen, const QString &Passwort);

    // The connection test of the settings dialog: the parcel statement (of
    // the key mode or the name mode) with test values on a connection of
    // its own. The information to show; raises the connection's error. The
    // statement keeps its rows in Anweisung.
    static QString Verbindungstest(const QString &Verbindungstext, const QStringList &Zeilen, bool Schluesselmodus,
                                   TALBAnweisung &Anweisung);

    // Closes the connection and connects anew with the stored settings.
    void Verbinden();
    // Connects unless connected.
    void Verbunden_Sicherstellen();
    qz::odbc::Verbindung &ADOConnection_ALB() { return m_verbindung; }
    const TModulspezifische_Einstellungen &Einstellungen() const { return m_einstellungen; }
    qz::Vertragssitzung &Vertrag() { return m_vertrag; }

    // --- the lookups of one parcel (by its ALB key) ----------------------------
    void Lese_Lage(const QString &Key, bool Feld, QStringList &Notizen, bool Notiz);
    bool Lese_Nutzung(const QString &Key, bool Feld, QStringList &Notizen, bool Notiz);
    bool Lese_Nutzungsartenschluessel(int Key, QStringList &Liste);
    void Lese_Bodenschaetzung(const QString &Key);
    bool Lese_Anschrift(const QString &Key, QString &Postleitzahl, QString &Hausnummer, QString &Strasse, QString &Ort);

    // Makes sure the contract has the land-register entry with the values
    // taking part and makes it the current one, so that the parcels taken
    // next go under it.
    void Grundbuch_Sicherstellen(const QString &Bezirk, bool Mit_Bezirk, const QString &Band, bool Mit_Band,
                                 const QString &Blatt, bool Mit_Blatt, const QString &LfdNr, bool Mit_LfdNr);

    // --- one parcel row of the contract from a row of a search statement ---------
    struct Suchangaben {
        bool Flurstueckssuche = false; // false: the land-register search
        bool Schluesselmodus = false; // the district is a district key
        QString Gemarkung; // as typed (name or key)
        QString Flur;
        QString Flurstueck;
    };
    // false when the contract already holds the parcel (nothing written)
    bool Fuelle_Flurstueck(const TALBAnweisung &Quelle, int Zeile, const Suchangaben &Suche, TALBUebernahme &Lauf);

    // "123/4" into 123 and 4; "123" and "12a" into 12(3) and nothing.
    static void Teile_Flurstuecksnummer(const QString &Text, QString &Zaehler, QString &Nenner);

private:
    // a lookup statement with its parameter p_KEY checked
    TALBAnweisung &Nachschlag(TALBAnweisung &Anweisung, const QStringList &Zeilen, const QString &Name);
    void Adresse_Uebernehmen(const QString &Key);
    // a guarded step: its error goes to the protocol with the label
    template <class Schritt>
    void Geschuetzt(TALBUebernahme &Lauf, const QString &Label, const QString &Label_Sonst, Schritt &&Arbeit);

    const TModulspezifische_Einstellungen &m_einstellungen;
    qz::Vertragssitzung &m_vertrag;
    qz::odbc::Verbindung m_verbindung;
    TALBAnweisung ADOQuery_Lage;
    TALBAnweisung ADOQuery_Nutzung;
    TALBAnweisung ADODataSet_NutzKey;
    TALBAnweisung ADOQuery_Boden;
    TALBAnweisung ADOQuery_StrPLZOrt;
};
