#pragma once

// The store of the general profiles: named rows of PROFILE in folders, of
// four kinds (the statistics module's field selections, data compilations
// and statistical evaluations, and the field selections of the selection
// grid). The store only manages the PROFILE rows; callers write and read a
// profile's content (its columns, contracts, settings) under the ID the
// store hands out. It also reads and writes the profiles of the exchange
// file and sets the user's standard field selection.
//
// Transactions: every write runs in a transaction of the store's own (never
// the open contract's) and is committed at once; the list is read again.

#include "core/qzexception.h"
#include "search/profiles/profilaustausch_allgemein.h"
#include "search/profiles/profilspeicher.h"
#include "search/profiles/tdm_suchprofile.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class TDM_Datenbanken;

// A profile kind outside 0..3.
class EUngueltigeProfilart : public qz::Exception
{
public:
    EUngueltigeProfilart()
        : Exception(QStringLiteral("Es wurde keine gültige Profilart übergeben."))
    { }
};

namespace qz::search {

// What the dialog shows for a profile kind (0..3); PROFILE.ART is kind + 1.
struct Profilart_Allgemein {
    int Profilart;
    const char *Liste; // label of the tree
    const char *Name; // label of the name edit
    const char *Loeschen; // caption of the delete button
    const char *Umbenennen;
    const char *Titel_Speichern;
    const char *Titel_Oeffnen;
    int Hilfe_Speichern;
    int Hilfe_Oeffnen;
    bool Austausch; // import and export buttons
    int ART() const { return Profilart + 1; }
};
// Raises EUngueltigeProfilart for any other kind.
const Profilart_Allgemein &Profilart_Allgemein_(int Profilart);

// One row of the profile list.
struct Profil_Allgemein_Zeile : Profilzeile {
    int QZ_STANDARD = 0;
};

} // namespace qz::search

class TDM_ProfileAllgemein : public QObject, public qz::search::Profilspeicher
{
    Q_OBJECT
public:
    // On the central data module's database; the user's standard profile is
    // the one the data module holds.
    explicit TDM_ProfileAllgemein(TDM_Datenbanken &dm, QObject *owner = nullptr);
    // On a database of its own (the standard profile is kept here).
    explicit TDM_ProfileAllgemein(qz::fb::Database *Datenbank, QObject *owner = nullptr);
    ~TDM_ProfileAllgemein() override;

    // --- the list of the dialog ----------------------------------------------------------
    void Profilliste_Oeffnen(int Art);
    void Profilliste_Schliessen() override;
    int Listenart() const { return m_art; }
    // The rows in list order (ID_PARENT, name).
    const QList<qz::search::Profil_Allgemein_Zeile> &Profilliste() const { return m_liste; }

    // --- writes --------------------------------------------------------------------------
    // Appends a profile row and returns its new ID. An existing profile of
    // that name and ART raises EProfileExistiert without Ueberschreiben, a
    // maker's standard profile always refuses; otherwise it is replaced.
    int Profil_Neu_Speichern(const QString &Name, int Art, const QStringList &Beschreibung, bool Ueberschreiben,
                             int Ordner_ID, int Suchprofiltyp);
    void Bezeichnung_Setzen(int ID, const QString &Name) override;
    void Ordnerzustand_Speichern(int ID, bool Aufgeklappt) override;
    int Ordner_Anlegen(int Art, const QString &Name, const QVariant &Eltern_ID) override;
    void Profil_Verschieben(int ID, int Eltern_ID, int Art) override;
    // Deletes the rows in one statement (their columns go with them).
    void Profile_Loeschen(const QList<int> &IDs) override;

    // --- the user's standard field selection ----------------------------------------------
    // Written for the logged-in user in a transaction of its own.
    void Standardprofil_Setzen(int ID);
    int Standardprofil_ID() const;
    // The logged-in user (the main window's by default).
    std::function<int()> Benutzer_ID;

    // --- exchange file -------------------------------------------------------------------
    // The profiles of the IDs with their columns, in the order of the IDs.
    QList<qz::search::Allgemeinprofil> Austauschprofile_Lesen(const QList<int> &IDs);
    // Appends the marked profiles of the file under the folder, each with
    // its columns in a transaction of its own; a profile whose ID and name
    // stand in the list already is skipped. Returns the protocol lines.
    QStringList Austauschprofile_Einfuegen(const QList<qz::search::Allgemeinprofil> &Profile, int Art, int Ordner_ID);
    // The message refusing the profiles of the exchange file Datei when a
    // text of theirs does not fit its column; empty when all fit.
    QString Austauschprofile_Pruefen(const QList<qz::search::Allgemeinprofil> &Profile, const QString &Datei);

private:
    // A name of a profile or folder its column cannot hold (too long, a
    // control character) raises Wertebereiche::Fehler naming "Bezeichnung".
    void Bezeichnung_Pruefen(const QString &Name);
    void Liste_Lesen() override;
    // Runs the steps in a transaction of the store's own: committed at the
    // end, rolled back on an error; the list is read again either way.
    void In_Transaktion(const std::function<void(qz::fb::Transaction &)> &Schritte);
    void Schreiben(const QString &Sql, const QVariantMap &Parameter);

    TDM_Datenbanken *m_dm = nullptr;
    int m_standardprofil = 0;
    int m_art = 0;
    QList<qz::search::Profil_Allgemein_Zeile> m_liste;
};
