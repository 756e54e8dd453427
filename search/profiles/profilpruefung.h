#pragma once

// The texts of profiles read from an exchange file, held against the columns
// they are to go into before any statement runs: a value longer than its
// column or with a character outside the database's code page (WIN1252)
// refuses the file, each such value named by its profile, its field and the
// limit. An import then writes all of the file or nothing.

#include <QHash>
#include <QString>
#include <QStringList>

namespace qz::fb {
class Database;
}

namespace qz::search {

class Profilpruefung
{
public:
    explicit Profilpruefung(fb::Database &Datenbank);

    // Notes why the value cannot go into TABELLE.SPALTE (the field named
    // Feld for the clerk) of the profile so named; nothing when it fits.
    void Pruefen(const QString &Profil, const QString &Tabelle, const QString &Spalte, const QString &Feld,
                 const QString &Wert);
    bool Fehlerfrei() const { return m_fehler.isEmpty(); }
    // The message refusing the file (the first twenty values named), empty
    // when every value fits.
    QString Meldung(const QString &Datei) const;

private:
    fb::Database &m_db;
    QHash<QString, int> m_laengen;
    QStringList m_fehler;
    int m_profile = 0;
    QString m_letztesProfil;
};

} // namespace qz::search
