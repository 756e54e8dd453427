#pragma once

#include "widgets/forms/ui/tform_std.h"

#include <functional>
#include <memory>

class TBerechnungsbaumAnsicht;
class TDM_Datenbanken;
class TStatistikDatenzusammenstellung;
class TStatistikmodulBerechnungBaumklasse;
class TStatistikmodulBerechnungspalten;

// The data compilation as a borderless form, docked into the window that
// shows it: its only control is the calculation tree over the compilation's
// value matrix. The tree works in the active-row mode (a click on a row's
// contract switches it on or off) or, for the analyses, in the outlier
// mode.
class TForm_StatistikmodulDatenzusammenstellung : public TForm_Std
{
    Q_OBJECT
public:
    TForm_StatistikmodulDatenzusammenstellung(QWidget *owner, TDM_Datenbanken &dm);
    ~TForm_StatistikmodulDatenzusammenstellung() override;

    TBerechnungsbaumAnsicht *vtStatistikmodulBerechnung;

    TStatistikmodulBerechnungspalten &Wertematrix() const { return *m_matrix; }
    TStatistikmodulBerechnungBaumklasse &Baum() const { return *m_baum; }
    TStatistikDatenzusammenstellung &Zusammenstellung() const { return *m_zusammenstellung; }

    void Setze_SQL(const QString &sql);
    void Setze_Profil(int profilId);
    void Setze_Quelle(int quelle);
    void Setze_Ausreissermodus(bool an);
    bool Ist_Ausreissermodus() const;

    // False when the field has a column already or does not exist; the new
    // column stays empty until the next read.
    bool Feld_Hinzufuegen(int feldId);
    void Feld_Entfernen(int feldId);
    // The caller computes the new column.
    void Berechnete_Spalte_Hinzufuegen(const QString &formel, const QString &kuerzel, int nachkommastellen);
    void Spalte_Entfernen(int index);
    // The columns of a stored compilation, without data.
    void Laden(int profilId);
    // Refills the session's selection and reads every row.
    void Daten_Abrufen();
    void Spalte_Berechnen(int index);
    void Alle_Spalten_Berechnen();
    bool Speichern(int profilId);
    // The grid lines and the tree anew (not while a read runs).
    void Aktualisieren();

    // The outlier marks of an analysis (outlier mode): loaded from its
    // records, written back when marks changed (false: nothing written).
    void Lade_Ausreisser(int analyse);
    bool Speichere_Ausreisser(int analyse);

    // The renaming of a column's abbreviation (the calculation window's
    // dialog); true after OK. Not offered in the outlier mode.
    std::function<bool(QWidget *besitzer, int matrixspalte)> Umbenennen;

signals:
    // A matrix column was deleted (before the tree is rebuilt).
    void Spalte_Entfernt(int index);

private:
    void Spalte_Umbenennen(int matrixspalte);
    void Baum_Neu();

    TDM_Datenbanken &m_dm;
    std::unique_ptr<TStatistikmodulBerechnungspalten> m_matrix;
    std::unique_ptr<TStatistikDatenzusammenstellung> m_zusammenstellung;
    TStatistikmodulBerechnungBaumklasse *m_baum;
    bool m_abrufLaeuft = false;
};
