#pragma once

// The export profiles of the data analysis (tables EXCEL_AUSWAHL,
// EXCEL_FELDER, EXCEL_GRUPPE). A profile names per column group the fields
// that become columns, in the order of their IDs, with their titles,
// number formats and, for coded fields, the lookup that turns a code into
// its text. Profiles with a negative ID are delivered standard profiles and
// cannot be changed (-1 stays free: it is the answer "not found" of
// Get_Profil_ID); the field rows of profile -10 are the catalogue of all
// fields a group offers.
//
// The export reads through its own read transaction, rolled back after
// every call so that it sees committed profiles only; the settings dialogs
// change the profiles in one edit transaction, from Bearbeitung_Beginnen to
// Bearbeitung_Uebernehmen (commit) or Bearbeitung_Verwerfen (rollback).

#include "core/qzexception.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

namespace qz::fb {
class Database;
class Transaction;
} // namespace qz::fb

namespace qz::dataanalysis {

// A refused change of a standard profile (shown as an information).
class EStandardeintrag : public qz::Exception
{
public:
    using qz::Exception::Exception;
};

inline constexpr int kKatalogProfil = -10;

struct Excel_Feld {
    int ID = 0;
    int ID_EXCEL_AUSWAHL = 0;
    QString GRUPPE;
    QString FELD;
    QString TITEL_ORIGINAL;
    QString TITEL_NEU;
    QString MASKE;
    QString N_TABELLE;
    QString N_FELD_ID;
    QString N_FELD_BEZ;
};

struct Excel_Profil {
    int ID = 0;
    QString BEZEICHNUNG;
    QString BEMERKUNG;
};

struct Excel_Gruppe {
    int ID = 0;
    QString GRUPPE;
    QString BESCHREIBUNG;
};

class TDM_Excel
{
public:
    explicit TDM_Excel(qz::fb::Database *Datenbank);
    ~TDM_Excel();
    TDM_Excel(const TDM_Excel &) = delete;
    TDM_Excel &operator=(const TDM_Excel &) = delete;

    // --- reading (the export) ---
    // Number of field rows of a group in a profile.
    int Get_Spaltenanzahl(int Profil, const QString &Gruppe);
    // The field rows of a group in a profile, in column order.
    QList<Excel_Feld> Open_Feldgruppe(int Profil, const QString &Gruppe);
    // The ID of the profile of that name (the first row the database
    // delivers), -1 when there is none.
    int Get_Profil_ID(const QString &Name);
    // The profile names in ID order.
    QStringList Lese_Profilnamen();
    // The text of a coded field: the row of N_TABELLE whose key column
    // (N_FELD_ID, else ID) holds the code, its column N_FELD_BEZ (with
    // N_FELD_ID; else BEZ). Table and columns are checked against the
    // database's catalogue (raises qz::Exception for unknown names), the
    // code is bound; empty when no row has it.
    QString Nachschlagetext(const Excel_Feld &Feld, int Code);

    // --- editing (the settings dialogs) ---
    void Bearbeitung_Beginnen();
    bool Bearbeitung_Aktiv() const;
    void Bearbeitung_Uebernehmen();
    void Bearbeitung_Verwerfen();

    QList<Excel_Profil> Profile();
    QList<Excel_Gruppe> Gruppen();
    QList<Excel_Feld> Profilfelder(int Profil, const QString &Gruppe);
    // The catalogue fields of a group that the profile does not have yet.
    QList<Excel_Feld> Spalten_Felder(int Profil, const QString &Gruppe);

    // A new profile (ID from the generator).
    int Profil_Anlegen(const QString &Bezeichnung, const QString &Bemerkung);
    // Raise EStandardeintrag for a standard profile.
    void Profil_Aendern(const Excel_Profil &Profil);
    void Profil_Loeschen(int Profil);
    // Copies all field rows of the source (all groups) into the target.
    void Kopiere_Profilfelder(int Quelle, int Ziel);
    // Appends a catalogue row to the profile (end of its group).
    void Uebernehme_Feld(int Profil, const Excel_Feld &Katalogfeld);
    void Feld_Loeschen(int Profil, int Feld);
    // The column title of a field row of the profile.
    void Titel_Aendern(int Profil, int Feld, const QString &Titel);

    // The wait window of the copy; set by the windows.
    std::function<void(const QString &)> Warten_Zeigen;
    std::function<void()> Warten_Schliessen;

private:
    QList<Excel_Feld> Felder_Lesen(qz::fb::Transaction &t, const QString &Sql, const QList<QPair<QString, QVariant>> &Parameter);
    qz::fb::Transaction &Edit();
    int Neue_ID(const QString &Tabelle);
    static void Pruefe_Aenderbar(int Profil);
    static void Pruefe_Loeschbar(int Profil);

    qz::fb::Database *m_db;
    std::unique_ptr<qz::fb::Transaction> m_edit;
    QHash<QString, bool> m_katalog; // "TABLE.COLUMN" -> known
};

} // namespace qz::dataanalysis
