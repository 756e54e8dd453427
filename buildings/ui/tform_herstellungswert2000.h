#pragma once

// "Herstellungskosten (Normgebäude)": the production cost of the standard
// building of the current building: reference unit and quantity, NHK model
// and base year, the NHK value per unit (typed in or from the NHK 2000 or
// NHK 2010 dialog), the building price index of the valuation date, the
// surcharges, and for an NHK 2010 building the mix of two building types.
// The computations are those of buildings/herstellungskosten.h.

#include "buildings/herstellungskosten.h"
#include "buildings/ui/tform_gebaeudewert.h"
#include "buildings/ui/tform_pauschprozeinzel.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;
class TQZ_DBEdit;
class TQZBitBtn;

namespace qz::data {
class DataSet;
}

class TForm_Herstellungswert2000 : public TForm_Gebaeudedialog
{
    Q_OBJECT
public:
    explicit TForm_Herstellungswert2000(qz::Dienste &Dienste, QWidget *owner = nullptr);

    QComboBox *DBCbBezugseinheit, *DBCOModell, *DBCoBasjahr;
    TQZ_DBEdit *DBKubus, *DBEdit2, *DBEdit5, *DBEdit_IndexB, *DBEdit11, *DBEdit7, *DBEdit9;
    QLabel *PnlBPIST, *pnlBPIQUART, *Label_Menge, *Label_NHK;
    // says that the valuation date lies after the last published index
    QLabel *Label_Nach_Letztem_Index = nullptr;
    QPushButton *Button3, *ButtonBPI, *SpeedButton2, *BitBtn2;
    TQZBitBtn *Button6;
    QCheckBox *CB_Gebaeudemix;
    QGroupBox *PanelGebaeudemixWerte;
    TQZ_DBEdit *Edit_Anteil1, *Edit_Anteil2, *Edit_Flaeche1, *Edit_Flaeche2, *Edit_NHK1, *Edit_NHK2, *Edit_Wert1,
        *Edit_Wert2;
    QPushButton *ButtonNHK10_1, *ButtonNHK10_2;
    QTimer *TimerZeigeTip;

    // The index determination of the valuation date (also on a dialog
    // that is never shown); the messages of a missing index are shown.
    void Ermittle_Baupreisindex();
    // The value of the last determination.
    const qz::buildings::BPI_Ergebnis &Ergebnis() const { return m_bpi; }
    std::optional<double> BPI_Tabelliert;
    std::optional<double> BPI_Stichtag;
    bool Nach_Letztem_Index = false;
    // The note beside the index when the valuation date lies after the last
    // row: it names the index the field holds.
    void Zeige_Index_Hinweis();

    // The cost of the valuation date from the NHK base and the index, and
    // the production cost from that cost: without an index, or without a
    // cost of the valuation date, the captured figures stay.
    void Calc_NHK_Stich();
    void Calc_Herstk();
    void BPI_Extrapolieren();
    void Bezugseinheit_Verlassen(bool Vom_Benutzer);
    void Modell_Verlassen();
    void Basisjahr_Verlassen();
    void NHK_Assistent(int Gebaeudeteil);
    void Index_Kopie();
    void Zuschlaege();
    void Gebaeudemix_Klick();
    void OK_Klick() override;

protected:
    void showEvent(QShowEvent *e) override;
    void done(int r) override;

private:
    qz::data::DataSet &G() const { return Gebaeude(); }
    qz::data::DataSet *N2010() const;
    bool Nur_Lesen() const;
    int Basisjahr() const;
    void Aktualisiere_BPI_Anzeige();
    void Setze_Bezugseinheit_Texte();
    void Setze_Einheiten_Gebaeudemix();
    void Zeige_Gebaeudemix(bool Initial, bool Zustand);
    void Zeige_ZuAbschlag_Status();
    void Berechne_Gebaeudemix_NHK();
    void Pruefe_Gebaeudemix_Flaechen();
    // a share or area edit of the mix was left: the rule of that edit
    using Mix_Regel = void (*)(qz::data::DataSet &Nhk2010, int Teil, double Menge, double Wert_Beim_Eintritt);
    void Mix_Verlassen(Mix_Regel Regel, int Teil);

    qz::buildings::BPI_Ergebnis m_bpi;
    QDate m_bpiDatum; // the valuation date of that determination
    qint16 Modell_Alt = -1;
    int Basisjahr_Alt = 0;
    double Wert_Beim_Eintritt = 0;
    bool OK_Geprueft = false;
    bool m_zeigt = false;
    QString m_gemeldet; // the last missing-index message
};

// "Zu-/Abschäge der Herstellungskosten": lump sum, percentage of the
// provisional production cost or itemised list of the building's NHK
// surcharges.
class TForm_NHK_ZuAbschlaege : public TForm_Std_PauschProzEinzel
{
    Q_OBJECT
public:
    explicit TForm_NHK_ZuAbschlaege(QWidget *owner = nullptr);

protected:
    void showEvent(QShowEvent *e) override;
    void Nachschlagen() override;
    void Nach_Abbruch() override;
};
