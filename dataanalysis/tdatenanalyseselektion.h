#pragma once

// The selection output of the data analysis: the main window's current
// field selection (the statistics matrix, one column per catalogue field,
// one row per contract row) written as a workbook with one sheet per
// object-type class (the used classes in reverse class order) and the
// sheet of the search's criteria. Only rows of contracts marked in the
// result list are written.

#include "dataanalysis/datenanalyse_mappe.h"
#include "dataanalysis/tausgabeobjektart.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TStatistikmodulBerechnungspalten;

namespace qz::dataanalysis {

class TDatenanalyseSelektion
{
public:
    struct Optionen {
        bool Tausender = true; // "tausender Trennzeichen"
        bool Doppelte_Werte = false; // "doppelte Werte schreiben"
        bool Eine_Zeile = false; // "nur eine Zeile pro Vertrag ausgeben"
    };

    TDatenanalyseSelektion(const TStatistikmodulBerechnungspalten &Matrix, const QString &Dateiname,
                           const Optionen &Optionen, const QList<int> &Markierte_IDs);

    // The ten object-type classes.
    void Erzeuge_Objektarten();
    void Zaehle_Spalten();
    void Fuelle_Alle();
    void Fuelle_Objektart(TAusgabeObjektart &Klasse);
    int Anzahl_Gefuellt() const;
    // Writes the workbook (an existing file is replaced). Raises
    // qz::Exception "Fehler bei der Übergabe an Excel: ..." or "Fehler beim
    // Speichern der Excel Datei: ...".
    void Schreibe_Excel(const QList<Kriterium> &Kriterien);

    QString Zahlenformat(const QString &Werttext) const;
    QString Ganzzahlformat() const;
    static double Runde_Zahl(const QString &Feldformat, double Wert);

    const std::vector<std::unique_ptr<TAusgabeObjektart>> &Klassen() const { return m_klassen; }
    // Progress: maximum (the classes with data), then a step per class.
    std::function<void(int Maximum)> Fortschritt_Maximum;
    std::function<void()> Fortschritt_Schritt;

private:
    const TStatistikmodulBerechnungspalten &m_matrix;
    QString m_datei;
    Optionen m_optionen;
    QSet<int> m_markiert;
    QSet<int> m_geschrieben;
    std::vector<std::unique_ptr<TAusgabeObjektart>> m_klassen;
    QList<int> m_spalten; // the matrix columns written
};

} // namespace qz::dataanalysis
