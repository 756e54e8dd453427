#pragma once

// The check of an older database of the program before its contracts are
// taken over: every row of the contract tables whose mandatory columns are
// empty, whose coded columns hold a value outside the allowed list, whose
// committee code is unknown, or which breaks a rule of the special parts,
// becomes a protocol line. Nothing is written anywhere.

#include "lookup/fremdquellen.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace qz {
struct Dienste;
}

namespace qz::odbc {
class Verbindung;
}

// One coded column with its allowed values (each kept trimmed).
class TSteuerfeld
{
public:
    explicit TSteuerfeld(const QString &Name)
        : m_name(Name)
    { }
    void Erlaube_Wert(const QString &Wert) { m_werte << Wert.trimmed(); }
    const QString &Get_Name() const { return m_name; }
    // The trimmed text equals one allowed value exactly.
    bool Ist_Erlaubt(const QString &Wert) const { return m_werte.contains(Wert.trimmed()); }
    // The allowed values in order, each followed by ",".
    QString Get_Werte_Text() const;

private:
    QString m_name;
    QStringList m_werte;
};

// The control fields of a table, addressed from 1; owns them.
class TSteuerfelder
{
public:
    TSteuerfeld *Erzeuge_Feld(const QString &Name);
    int Get_Anzahl() const { return static_cast<int>(m_felder.size()); }
    TSteuerfeld *Get_Feld(int i) const { return m_felder.at(static_cast<size_t>(i - 1)).get(); }

private:
    std::vector<std::unique_ptr<TSteuerfeld>> m_felder;
};

// The older database: an Access file read through the ODBC driver named
// (mdbtools' driver by default), only by "SELECT * FROM" a table.
class TDM_Quendra_DB_Check
{
public:
    TDM_Quendra_DB_Check();
    ~TDM_Quendra_DB_Check();

    QString Treiber = QStringLiteral("MDBTools");
    QString Dateiattribut = QStringLiteral("DBQ");

    // True when the file could be opened; else the error box "Die
    // angegebene Datenbank läßt sich nicht öffnen." and false.
    bool Oeffne_Datenbank(const QString &Pfad);
    void Schliesse_Datenbank();
    bool Offen() const;
    // All rows of a table; raises qz::lookup::Quellfehler (a table the file
    // lacks).
    qz::lookup::Quellergebnis Lese_Tabelle(const QString &Tabelle);

private:
    std::unique_ptr<qz::odbc::Verbindung> m_verbindung;
};

// The lists of the main database the check compares with.
struct Pruefungslisten {
    // allowed IDs of the two-level choice lists (kind 2 location, 3 settlement)
    QStringList Quartier_Oben, Quartier_Unten, Siedlung_Oben, Siedlung_Unten;
    // the committee codes' designations; empty when the setting is off
    bool GAA_Aktiv = false;
    QStringList GAA_Bezeichnungen;
    // Reads them from the main database of the program.
    static Pruefungslisten Lade(qz::Dienste &Dienste);
};

// The run over the tables. Abbruch is asked at every row (it lets the user
// interface process its messages; true when the dialog was closed),
// Schritt advances the progress bar.
class TQuendra_DB_Pruefung
{
public:
    TQuendra_DB_Pruefung(TDM_Quendra_DB_Check &Datenbank, const Pruefungslisten &Listen, QStringList &Protokoll);

    std::function<bool()> Abbruch = [] { return false; };
    std::function<void()> Schritt = [] {};

    // The number of progress steps of a run.
    static constexpr int Schritte = 20;
    // Checks every table in order; false when it stopped early (closed
    // dialog). A table the file lacks raises Quellfehler.
    bool Pruefe_Alle();

    // The row checks of one table.
    bool Pruefe_Tabelle(const qz::lookup::Quellergebnis &Tabelle, const QStringList &Mussfelder,
                        const TSteuerfelder &Steuerfelder);
    bool Pruefe_Mussfelder(const qz::lookup::Quellergebnis &Tabelle, const QStringList &Mussfelder);
    bool Pruefe_Bauteileinrichtung(const qz::lookup::Quellergebnis &Tabelle);
    void Pruefe_GAA_Kennung(const qz::lookup::Quellergebnis &Vertraege);

    // The mandatory columns and control fields of a checked table.
    static QStringList Mussfelder(const QString &Tabelle);
    void Erzeuge_Steuerfelder(const QString &Tabelle, TSteuerfelder &Felder) const;

private:
    void Mussfeldzeile(const qz::lookup::Quellergebnis &t, const QVariantList &z, const QStringList &m, int nr);
    void Steuerfeldzeilen(const qz::lookup::Quellergebnis &t, const QVariantList &z, const TSteuerfelder &f, int nr);

    TDM_Quendra_DB_Check &m_db;
    const Pruefungslisten &m_listen;
    QStringList &m_protokoll;
};
