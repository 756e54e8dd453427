#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace qz::odbc {
class Verbindung;
}

// One stored statement of the ALB source with its named parameters
// (":p_..."), which the ODBC layer binds by position, and the result of
// its last run. Parameter and column names are matched without regard to
// case; values are bound, never pasted into the statement.
class TALBAnweisung
{
public:
    TALBAnweisung() = default;
    explicit TALBAnweisung(const QStringList &Zeilen);

    void Setze_Anweisung(const QStringList &Zeilen);
    bool Leer() const { return m_text.trimmed().isEmpty(); }
    bool Hat_Parameter(const QString &Name) const;
    // Sets a parameter the statement holds (every place it stands).
    void Setze(const QString &Name, const QVariant &Wert);

    // Runs the statement on the connection; its rows and columns stay
    // until the next run.
    void Oeffnen(qz::odbc::Verbindung &Verbindung);
    void Schliessen();
    bool Offen() const { return m_offen; }

    int Anzahl() const { return static_cast<int>(m_zeilen.size()); }
    bool Hat_Spalte(const QString &Name) const { return Spalte(Name) >= 0; }
    int Spalte(const QString &Name) const;
    // The value of a column of a row as text (empty for null or a missing column).
    QString Text(int Zeile, const QString &Name) const;
    QVariant Wert(int Zeile, const QString &Name) const;

    // The positional statement and the parameter names in order.
    const QString &Positionsanweisung() const { return m_positional; }
    const QStringList &Parameternamen() const { return m_namen; }

private:
    QString m_text;
    QString m_positional;
    QStringList m_namen; // upper case, one per "?"
    QList<QVariant> m_werte; // per distinct upper-case name
    QStringList m_gesetzt;
    QStringList m_spalten;
    QList<QVariantList> m_zeilen;
    bool m_offen = false;
};
