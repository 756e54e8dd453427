#pragma once

// The dialogs of the rental units outside the income dialog's grid: the entry
// of the current unit, the notice before the per-m² rents are derived, and
// the assignment of units to the buildings of the contract.

#include "widgets/forms/ui/tform_stddlg.h"

class QGroupBox;
class QPushButton;
class QRadioButton;
class TQZ_DBEdit;
class TQZIBComboEdit;
class TBmDbDateEdit;

namespace qz {
struct Dienste;
}
namespace qz::data {
class DBNavigator;
class DBTableView;
} // namespace qz::data

// "Mieteinheit eingeben": the current row of the buildings module's rental
// units.
class TForm_Mieteinheit : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_Mieteinheit(qz::Dienste &Dienste, QWidget *owner = nullptr);
    ~TForm_Mieteinheit() override;
    void done(int r) override;
    void Erweiterte_Rechte_Initialisieren() override;

    qz::data::DBNavigator *DBNavigator1;
    TQZ_DBEdit *Edit_LFD_NR, *Edit_Flaeche, *Edit_Miete_Ort_QM, *Edit_Miete_Ort_Ges, *Edit_Miete_Tat_QM,
        *Edit_Miete_Tat_Ges;
    TQZIBComboEdit *QZIBComboEdit1, *QZIBComboEdit2, *QZIBComboEdit3, *QZIBComboEdit4;
    QRadioButton *Radio_Wohnung, *Radio_Gewerbe;
    TBmDbDateEdit *Datum_Mietaenderung, *Datum_Mietlaufzeit;
    QPushButton *Button6, *SpeedButton24, *SpeedButton1;

    // "&Berechnung der m² - Miete" after the notice was confirmed.
    void Berechne_QM_Miete();
    void Mietspiegel();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void Nutzung_Anzeigen();
    void Nutzung_Setzen(int Wert);
};

// "Berechnung der m²-Miete": a notice with OK and Cancel.
class TForm_Umr_QM_Miete2 : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_Umr_QM_Miete2(QWidget *owner = nullptr);
};

// "Zuordnung der Mieteinheiten zu den Gebäuden".
class TForm_Mieteinheit_Gebaeude : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_Mieteinheit_Gebaeude(qz::Dienste &Dienste, QWidget *owner = nullptr);
    ~TForm_Mieteinheit_Gebaeude() override;
    void done(int r) override;

    qz::data::DBTableView *Grid_Gebaeude, *Grid_Zugeordnet, *Grid_Frei;
    QPushButton *Button3, *Button4, *Button5, *Button6;

    void Zuordnen(); // "<"
    void Alle_Zuordnen(); // "<<"
    void Entfernen(); // ">"
    void Alle_Entfernen(); // ">>"

protected:
    void showEvent(QShowEvent *e) override;

private:
    void Listen_Zeigen(bool Zugeordnete, bool Freie);
    void Abschliessen();
    bool m_abgeschlossen = false;
    qz::Dienste &m_dienste;
};

// The one entry dialog while it exists.
extern TForm_Mieteinheit *Form_Mieteinheit;
