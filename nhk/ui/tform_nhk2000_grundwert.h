#pragma once

// The base value of one NHK 2000 level from the value list: the tabulated
// value with the year, roof, standard and conversion factors, multiplied by
// the tabulated surcharges and deductions and two individual ones. The
// result goes into the base-value record and the modification record's
// GRUNDWERT.

#include "widgets/forms/ui/tform_stddlg.h"

#include <array>
#include <optional>

namespace qz {
struct Dienste;
}

class QCheckBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QWidget;

class TForm_NHK2000_Modifizierung_Grundwert : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_NHK2000_Modifizierung_Grundwert(qz::Dienste &dienste, QWidget *owner = nullptr);
    ~TForm_NHK2000_Modifizierung_Grundwert() override;

    QString Standard_Text;
    int Baujahr = 0;
    // the building's age-depreciation model (AWM_ART; empty: none)
    std::optional<int> AWM_Art;

    static constexpr int kZuschlaege = 18; // 1-16, I1, I2
    std::array<QCheckBox *, kZuschlaege> CheckBox_Zuschlag {};
    std::array<QLabel *, 16> Label_Tabelle {};
    std::array<QLineEdit *, kZuschlaege> Edit_Faktor {};
    QLineEdit *Edit_Text_I1, *Edit_Text_I2;
    QLabel *Label_Nutzungsgruppe, *Label_Gebaeudeart, *Label_Standard, *Label_Gebaeudetyp, *Label_Baujahr;
    QLabel *Label_Bemerkung_Gebart, *Label_Bemerkung_Baujahr, *Label_Bemerkung_Standard, *Label_Bemerkung_Faktor;
    QLabel *Label_Einheit_Tab, *Label_Einheit_Ergebnis, *Label_Umrechnung, *Label_Produkt, *Label_Produkt2, *Bild;
    QLabel *Label_Laden;
    QLineEdit *Edit_GRUNDWERT_TAB, *Edit_FAKTOR_BAUJAHR, *Edit_FAKTOR_GEBART, *Edit_FAKTOR_STANDARD,
        *Edit_FAKTOR_UMRECHNUNG, *Edit_GRUNDWERT;
    QWidget *Zeile_Gebart, *Zeile_Standard, *Zeile_Umrechnung, *Inhalt;
    QTabWidget *PageControl;

    void FormShow() override;
    void done(int r) override;
    void Lade_Grundwertdaten(int Nutzungsgruppe, int Gebaeudeart, int Gebaeudetyp, int Standard);
    void Fuelle_Tabellenwerte();
    // Shows surcharge n (1-16) with its description and percentage (empty: no value).
    void Zeige_ZuAbschlag_Zeile(int Nummer, const QString &Bez, const QVariant &Wert);
    void Berechne_Grundwert();

private:
    void Anzeigen();
    std::array<int, 4> m_gefunden {}; // usage group, kind, standard, type
    std::array<int, 4> m_gemerkt {};
    // whether the tabulated value is converted to the building's unit (the
    // conversion row shows); known before the dialog itself shows
    bool m_umrechnen = false;
    qz::Dienste &m_dienste;
};

// The one instance while it exists.
extern TForm_NHK2000_Modifizierung_Grundwert *Form_NHK2000_Modifizierung_Grundwert;
