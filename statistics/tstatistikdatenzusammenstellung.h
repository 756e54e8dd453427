#pragma once

#include "core/feldauswahltabellen.h"

#include <QSet>
#include <QString>
#include <QStringList>

class TDM_Datenbanken;
class TGridLine;
class TMathParser;
class TStatistikmodulBerechnungspalten;

// The data compilation of the statistics module without its window: fills
// the session's contract selection (from a search statement or a stored
// profile), reads the chosen fields of every selected contract into the
// value matrix, computes the calculation columns and stores or restores a
// compilation under a profile.
class TStatistikDatenzusammenstellung
{
public:
    static constexpr int kMax_Spalten = 231;
    static constexpr int kInaktiv_Gruppe = 99;

    TStatistikDatenzusammenstellung(TDM_Datenbanken &dm, TStatistikmodulBerechnungspalten &matrix);
    ~TStatistikDatenzusammenstellung();

    void Setze_SQL(const QString &sql);
    void Setze_Profil(int profilId);
    void Setze_Quelle(int quelle) { m_quelle = quelle; }
    void Setze_Ausreissermodus(bool an) { m_ausreissermodus = an; }
    bool Ist_Ausreissermodus() const { return m_ausreissermodus; }

    // Refills the session's selection and reads every row. When the
    // selection could not be refilled (the reason shown as a warning) the
    // matrix stays without rows and the result is false.
    bool Daten_Abrufen();
    // Reads every row of the session's current selection (Daten_Abrufen
    // without the refill).
    void Daten_Lesen();
    // The mark of the session's selection the last read wrote (-1: none
    // written yet; TDM_Datenbanken::Statistik_Temp_Stand).
    int Auswahl_Stand() const { return m_auswahlStand; }
    // The statement of the last read.
    const QStringList &Letzte_Anweisung() const { return m_anweisung; }

    // Computes one calculation column (nothing for a field column); false
    // when its formula names no usable column (the reason shown).
    bool Spalte_Berechnen(int spalte);
    void Alle_Spalten_Berechnen();

    // Rebuilds the columns of a stored compilation (no data).
    void Laden(int profilId);
    // Stores the columns and the matrix's contracts with their active flags
    // under the profile, all in one transaction; false (after a warning)
    // when nothing was stored.
    bool Speichern(int profilId);
    // Removes the profile row of a compilation whose columns or contracts
    // could not be stored (its own transaction).
    void Profil_Verwerfen(int profilId);
    // The update statements of the deactivated contracts the last save ran.
    int Inaktiv_Anweisungen() const { return m_inaktivAnweisungen; }

private:
    bool Auswahl_Fuellen();
    void Zeilen_Lesen();

    TDM_Datenbanken &m_dm;
    TStatistikmodulBerechnungspalten &m_matrix;
    QString m_sql;
    bool m_hatSql = false;
    int m_profilId = 0;
    bool m_hatProfil = false;
    int m_quelle = 0;
    bool m_ausreissermodus = false;
    QSet<int> m_deaktiviert;
    QStringList m_anweisung;
    qz::Feldauswahl_Tabellen m_tabellen;
    const TGridLine *m_aktuelleZeile = nullptr;
    int m_inaktivAnweisungen = 0;
    int m_auswahlStand = -1;
};
