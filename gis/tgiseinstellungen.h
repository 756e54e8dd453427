#pragma once

// The settings of one GIS link in the central settings table EINSTELLUNGEN,
// one settings group (GRUPPE) per link. A settings object is created with
// the main database connection, reads the keys of its group at creation and
// answers from memory afterwards; changes made in the administration tool
// take effect with the next settings object.
//
// Whether an installation uses a link is recorded by the administration
// tool in the key "AKTIV" of the link's group: the value "1" switches the
// link on, anything else (or no row) leaves it off.

#include <QString>

#include <initializer_list>

namespace qz::fb {
class Database;
}

// One setting entry: the key (KUERZEL) and its value (WERT), empty until it
// is loaded and when the row does not exist.
struct DBConfig {
    QString key;
    QString value;
};

class TGISEinstellungen
{
public:
    virtual ~TGISEinstellungen();
    TGISEinstellungen(const TGISEinstellungen &) = delete;
    TGISEinstellungen &operator=(const TGISEinstellungen &) = delete;

    QString Gruppe;
    DBConfig Vertragsunternummer; // "SelectVertragsUnternummer"
    DBConfig Folge; // "FOLGE"
    DBConfig Land; // "LAND"
    DBConfig Aktiv; // "AKTIV": the installation uses the link
    // Display title and version of the link; the about box lists the link
    // among the program extensions when Info_Anzeigen is set.
    QString Titel;
    QString Version;
    bool Info_Anzeigen = false;

    // Reads one entry of the object's own group.
    DBConfig Lese_Eintrag(const DBConfig &eintrag, qz::fb::Database *datenbank) const;
    // Reads one entry of a group; any failure raises qz::Exception
    // "Fehler beim Laden der Einstellung: " + key.
    static DBConfig Lese_Eintrag_aus_Gruppe(const DBConfig &eintrag, qz::fb::Database *datenbank,
                                            const QString &gruppe);

    // Whether EINSTELLUNGEN holds a row of the group and key; any failure
    // raises qz::Exception "Fehler beim Lesen der Einstellungen.".
    static bool Eintrag_Vorhanden(qz::fb::Database *datenbank, const QString &gruppe, const QString &schluessel);
    // Stores one value in a transaction of its own (every row of the group
    // and key, or a new one); the values are bound, so an apostrophe is
    // kept. Any failure raises qz::Exception "Fehler beim Speichern der
    // Einstellungen.".
    static void Schreibe_Eintrag(qz::fb::Database *datenbank, const QString &gruppe, const QString &schluessel,
                                 const QString &wert);

    // "1" exactly: registration numbers are taken from REG_NR_STR.
    bool Verwende_Vertragsunternummer() const;
    // Whether the installation uses this link.
    bool Verwendet() const;

protected:
    // Stores the group and the display texts; reads nothing.
    TGISEinstellungen(const QString &gruppe, const QString &titel = QString(), const QString &version = QString(),
                      bool infoAnzeigen = false);
    // Reads the entries in their order. A failing read raises its error,
    // unless fehlerPraefix is given: then the error is shown as an error
    // message (prefix + text), loading stops and the object keeps the
    // entries read so far.
    // The entries of the descendant follow the base entries.
    void Lade_Einstellungen(qz::fb::Database *datenbank, const QString &fehlerPraefix = QString(),
                            std::initializer_list<DBConfig *> eigene = {});
    // Like Lade_Einstellungen; true when every entry was read.
    bool Lade_Alle(qz::fb::Database *datenbank, const QString &fehlerPraefix, std::initializer_list<DBConfig *> eigene);
};
