#pragma once

// The modified NHK 2000 value of one building and level: the base value
// (typed in or derived in the base-value dialog) times the object-size,
// storey-height, other and regional factors, in cents. It opens the factor
// dialogs and recomputes after each change; OK writes the value into the
// level's sum of the NHK 2000 record.

#include "widgets/forms/ui/tform_stddlg.h"

#include <optional>

namespace qz {
struct Dienste;
}

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

class TForm_NHK2000_Modifizierungen : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_NHK2000_Modifizierungen(qz::Dienste &dienste, QWidget *owner = nullptr);
    ~TForm_NHK2000_Modifizierungen() override;

    // preset of the valued object's volume for the volume dialog
    double Bruttorauminhalt = 0.0;
    // 0 flat size, 1 building volume, 2 adjustment table
    int Modifizierungsart = 0;
    // the building's age-depreciation model, handed to the base-value dialog
    std::optional<int> AWM_Art;

    QPushButton *Button_Grundwert, *Button_Objekt, *Button_Geschoss, *Button_Sonstige;
    QPushButton *Button1, *Button2, *Button10; // federal state, municipality size, district
    QLineEdit *Edit_GRUNDWERT, *Edit_W_FAKTOR, *Edit_W_BRI_FAKTOR, *Edit_W_TAB_FAKTOR, *Edit_GF_FAKTOR, *Edit_S_FAKTOR,
        *Edit_BNDL_FAKTOR, *Edit_GEM_FAKTOR, *Edit_LANDKREIS_FAKTOR, *Edit_INDIVIDUELL_BEZ, *Edit_INDIVIDUELL_FAKTOR,
        *Edit_WERT;
    QLabel *Label_Nutzungsgruppe, *Label_Gebaeudeart, *Label_Gebaeudetyp, *Label_Baujahr, *Label_Wert,
        *Label_Einheit_Grundwert, *Label_Einheit_Wert;
    QRadioButton *Radio_Bundesland, *Radio_Keine, *Radio_Landkreis, *Radio_Individuell;
    QTabWidget *PageControl_Regional;

    void FormShow() override;
    void done(int r) override;
    void Berechne_Modifizierten_Wert();
    void Zeige_Regionalisierung();

private:
    void Anzeigen();
    void Objektgroesse_Oeffnen();
    void Regional_Oeffnen(const QString &knopf);
    void Grundwert_Oeffnen();
    void Sonstige_Oeffnen();
    void Faktor_Verlassen(const QString &feld, int art);
    void Setze_Objektart();
    QLineEdit *Objektedit() const;
    QButtonGroup *m_regional;
    QWidget *m_seiten[3];
    qz::Dienste &m_dienste;
};
