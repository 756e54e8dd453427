#pragma once

// The store of the search profiles: profiles and folders in SUCHPROFILE,
// their criteria values in SUCHFELDER. It saves a criteria form's values
// under the names of the form and its components and writes them back,
// creates, replaces, copies and deletes profiles, serves the profile list of
// the profile dialog, reads single stored values, holds the groupings of the
// diagrams and derivations with their result rows and the diagram data, and
// reads and writes the profiles of the exchange file.
//
// Transactions: every operation runs in a transaction of the store's own
// (never the open contract's); a composite operation commits at its end and
// rolls back everything on an error.

#include "search/profiles/profilanweisung.h"
#include "search/profiles/profilspeicher.h"
#include "search/profiles/suchprofilaustausch.h"
#include "search/profiles/suchprofilgruppierung.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace qz {
class Datenbankdienst;
}

namespace qz::data {
class Query;
class DataSet;
} // namespace qz::data

// A form handed to the store is no criteria form.
class ENoSearchDialog : public qz::Exception
{
public:
    using Exception::Exception;
};

// A profile of that name and kind exists and may not be replaced.
class EProfileExistiert : public qz::Exception
{
public:
    using Exception::Exception;
};

// A result row to toggle does not exist.
class ENoRecord : public qz::Exception
{
public:
    using Exception::Exception;
};

namespace qz::search {

// One row of the profile list.
struct Suchprofil_Zeile : Profilzeile {
    bool BESCHREIBUNG_Null = true;
};

} // namespace qz::search

class TDM_Suchprofile : public QObject, public qz::search::Profilspeicher
{
    Q_OBJECT
public:
    // The shared store of the run (DM_Suchprofile) on the main database.
    explicit TDM_Suchprofile(qz::Datenbankdienst &Datenbank);
    explicit TDM_Suchprofile(qz::fb::Database *Datenbank, QObject *owner = nullptr);
    ~TDM_Suchprofile() override;

    // --- profiles -----------------------------------------------------------------
    // Creates the profile (or, with Ersetzen, reuses the existing profile of
    // that name and kind, which keeps its ID) and stores the form's values;
    // returns the ID. Without Ersetzen an existing name raises
    // EProfileExistiert.
    int Suchprofil_Neu_Speichern(const QString &Name, int Art, const QStringList &Beschreibung, QObject *Formular,
                                 bool Ersetzen, int Ordner_ID, int Profiltyp);
    // Replaces the stored values of an existing profile by the form's.
    void Suchprofil_Ueberschreiben(int ID, int Art, QObject *Formular);
    void Suchprofil_Laden(int ID, int Art, QObject *Formular);
    void Suchprofil_Laden_Bezeichnung(const QString &Name, int Art, QObject *Formular);

    // Single steps of the composite operations: open a profile, walk a
    // form, close (commits).
    bool Suchprofil_Oeffnen(int ID, int Art);
    bool Suchprofil_Oeffnen_Bezeichnung(const QString &Name, int Art);
    bool Suchprofil_Felder_Leeren(int ID, int Art);
    void Suchprofil_Schliessen();
    bool Suchprofil_Offen() const { return m_offenesProfil >= 0; }
    int Offenes_Profil() const { return m_offenesProfil; }
    void Suchformular_Speichern(QObject *Formular);
    bool Suchkomponente_Speichern(QObject *Formular, QObject *Komponente);
    void Suchfeld_Speichern(const QString &Formular, const QString &Komponente, const QString &Wert);
    void Suchformular_Laden(QObject *Formular);
    static bool Suchkomponente_Laden(QObject *Komponente, const QString &Wert);

    // Deletes one row; its values, result rows and child groups go with it.
    void Suchprofil_Loeschen(int ID);
    // A copy with a new key and its values in one transaction; -1 (and the
    // reason in Meldungen) when anything failed, nothing written then.
    int Suchprofil_Kopieren(int ID, QStringList &Meldungen);
    // The same copy inside the caller's transaction, which neither commits
    // nor rolls back; -1 (and the reason) leaves the caller to roll back.
    int Suchprofil_Kopieren(qz::fb::Transaction &Transaktion, int ID, QStringList &Meldungen);
    bool Suchfelder_Kopieren(qz::fb::Transaction &Transaktion, int Quelle, QStringList &Meldungen, int Ziel);
    // One stored value by component name (a LIKE pattern, any letter case).
    bool Lese_Suchfeld_Wert(int ID, const QString &Komponente, QString &Wert);

    // --- profile list of the dialogs --------------------------------------------
    void Profilliste_Oeffnen(int Art);
    void Profilliste_Oeffnen_Arten(const QList<int> &Arten);
    void Profilliste_Schliessen() override;
    void Profilliste_Filtern(const QString &Text);
    // The rows the list shows (filter applied), ordered by ID_PARENT, name.
    QList<qz::search::Suchprofil_Zeile> Profilliste() const;
    const QString &Filtertext() const { return m_filter; }
    // Whether the list's filter accepts a name.
    static bool Filter_Akzeptiert(const QString &Filter, const QString &Name);

    // Writes of the profile dialog, each committed at once; the list is
    // read again.
    void Bezeichnung_Setzen(int ID, const QString &Name) override;
    void Ordnerzustand_Speichern(int ID, bool Aufgeklappt) override;
    int Ordner_Anlegen(int Art, const QString &Name, const QVariant &Eltern_ID) override;
    void Profil_Verschieben(int ID, int Eltern_ID, int Art) override;
    void Profile_Loeschen(const QList<int> &IDs) override;

    // --- exchange file ----------------------------------------------------------------
    // The profiles of the IDs with their values, in the order of the IDs.
    QList<qz::search::Austauschprofil> Austauschprofile_Lesen(const QList<int> &IDs);
    // Inserts the marked profiles with their values under the folder, all
    // in one transaction (nothing stays on an error); returns the names.
    QStringList Austauschprofile_Einfuegen(const QList<qz::search::Austauschprofil> &Profile, int Art, int Ordner_ID);
    // The message refusing the profiles of the exchange file Datei when a
    // text of theirs does not fit its column (too long, a character outside
    // WIN1252); empty when all fit.
    QString Austauschprofile_Pruefen(const QList<qz::search::Austauschprofil> &Profile, const QString &Datei);

    // --- pick lists ----------------------------------------------------------------------
    // Inverts every mark (column DRUCKFLAG) of a pick list, keeping the current row.
    static void Druckflag_Umkehren(qz::data::DataSet &DataSet);

    // --- groupings, result rows, diagram data -----------------------------------------------
    qz::search::Suchprofilgruppierung Diagramm;
    qz::search::Suchprofilgruppierung Marktanpassung;
    qz::search::Suchprofilgruppierung Liegenschaftszins;
    int Liegenschaftszins_Anzeigeart = 0;

    bool Diagrammgruppierung_Oeffnen(int ID, int A1, int A2) { return Diagramm.Oeffnen(ID, A1, A2); }
    void Diagrammgruppierung_Schliessen() { Diagramm.Schliessen(); }
    bool Ist_Diagramm_Hauptgruppe() const { return Diagramm.Ist_Hauptgruppe(); }
    bool Marktanpassungsgruppierung_Oeffnen(int ID, int A1, int A2) { return Marktanpassung.Oeffnen(ID, A1, A2); }
    void Marktanpassungsgruppierung_Schliessen() { Marktanpassung.Schliessen(); }
    bool Ist_Marktanpassung_Hauptgruppe() const { return Marktanpassung.Ist_Hauptgruppe(); }
    void Marktanpassung_Ergebnis_Aktualisieren() { Marktanpassung.Ergebnis_Aktualisieren(); }
    // Toggles AUSWAHL of a result row and shows the row again.
    void Marktanpassung_Auswahl_Umschalten(int ErgebnisID);
    void Lese_BW_Mittel(int GruppenID, double &Minimum, double &Maximum, double &Mittel);
    void Lese_SW_MinMax(int GruppenID, double &Minimum, double &Maximum);
    bool Liegenschaftszinsgruppierung_Oeffnen(int ID, int A1, int Anzeigeart, int A2);
    void Liegenschaftszinsgruppierung_Schliessen();
    bool Ist_Liegenschaftszins_Hauptgruppe() const { return Liegenschaftszins.Ist_Hauptgruppe(); }
    void Liegenschaftszins_Ergebnis_Aktualisieren() { Liegenschaftszins.Ergebnis_Aktualisieren(); }
    void Liegenschaftszins_Auswahl_Umschalten(int ErgebnisID);
    // Toggles a 0/1 column (AUSWAHL or AUSWAHL_ANPASSUNG) of one result row
    // in the given transaction, which it does not commit.
    void Suchergebnis_Auswahl_Umschalten(int ErgebnisID, qz::fb::Transaction &Transaktion, const QString &Spalte);
    // The shown list of the capitalisation-rate grouping (mode 1 or 2), null otherwise.
    qz::data::Query *Liegenschaftszins_Ergebnisliste() const { return Liegenschaftszins.Ergebnisliste(); }

    void Diagrammsymbole_Oeffnen();
    void Diagrammsymbole_Schliessen();
    qz::data::Query *IBDataSetN_DIAGRAMMSYMBOLE() const { return m_symbole.get(); }

    bool Diagrammdaten_Oeffnen(const QList<int> &Vertraege, int X, int Y);
    void Diagrammdaten_Schliessen();
    qz::data::Query *sqldsDiagramm() const { return m_diagramm.get(); }
    // The statement of the diagram data; FirstBuildings are the lines of the
    // first-building list (read from the database by Diagrammdaten_Oeffnen).
    static QStringList Diagrammdaten_SQL(const QList<int> &Vertraege, int X, int Y, const QStringList &Erste_Gebaeude);
    // The preliminary cost-approach value in millions, 4 decimals.
    static double VORLSW(double ZWSUMME1);

private:
    // A name of a profile or folder its column cannot hold (too long, a
    // control character) raises Wertebereiche::Fehler naming "Bezeichnung".
    void Bezeichnung_Pruefen(const QString &Name);
    void Initialisieren();
    // Runs the steps on the open profile and closes it (commit); on an
    // error everything of the steps is rolled back.
    void Im_Profil(const std::function<void()> &Schritte);
    void Formular_Speichern_Lauf(QObject *Formular);
    void Formular_Laden_Lauf(QObject *Formular);
    void Liste_Lesen() override;
    void Ausfuehren_Sofort(const QString &Sql, const QVariantMap &Parameter);
    // The first row of a statement over a group's result rows, nulls as 0.
    QList<double> Kennzahlen_Lesen(const QString &Sql, int GruppenID);
    void Edit_Beginnen();
    void Edit_Abbrechen();
    std::unique_ptr<qz::data::Query> Liste_Anweisung(qz::fb::Transaction &t);

    std::unique_ptr<qz::fb::Transaction> m_edit; // IBTransaction_Edit of the store
    int m_offenesProfil = -1;

    QList<int> m_listenArten;
    QString m_filter;
    QList<qz::search::Suchprofil_Zeile> m_liste;

    std::unique_ptr<qz::fb::Transaction> m_symbolTransaktion;
    std::unique_ptr<qz::data::Query> m_symbole;
    std::unique_ptr<qz::fb::Transaction> m_diagrammTransaktion;
    std::unique_ptr<qz::data::Query> m_diagramm;
};

// The shared store of the run (null before the main window's first show).
extern TDM_Suchprofile *DM_Suchprofile;
