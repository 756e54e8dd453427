#pragma once

// "Faktor-Umrechnung": how characteristic n of the current kind of real
// estate converts between the valuation object and the reference value:
// by a lookup table ("Vergleichswerte nummerisch" or "alphanummerisch",
// source and group) or by a formula of MB and MV with optional rounding.
// OK writes the definition into the kind list and posts it; the window of
// reference values applies it with its OK.

#include "widgets/forms/ui/tform_stddlg.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QRadioButton;
namespace qz::data {
class DataSet;
}

class TForm_IRW_Faktor : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm_IRW_Faktor(qz::data::DataSet &Arten, QWidget *owner = nullptr);

    int Merkmal = 1;
    int Stellen = 0;
    int Runden = 0;
    // The folder of the lookup-table files (the module settings' by default).
    QString Ordner;

    QRadioButton *RadioButton4; // "&individuell"
    QRadioButton *RadioButton5; // "&Nachschlagetabelle"
    QFrame *Panel_Formel;
    QFrame *Panel_Tabelle;
    QLineEdit *Edit_Formel;
    QComboBox *ComboBox23; // "Quelle:"
    QComboBox *ComboBox_Gruppe;
    QRadioButton *RBNum;
    QRadioButton *RBAlpha;
    QCheckBox *CB_Datumswert;

    void Setze_Sichtbarkeit();
    // The table family chosen: "Vergleichswerte nummerisch" or
    // "Vergleichswerte alphanummerisch".
    QString Tabellenart() const;
    void Fuelle_Quellen();
    void Fuelle_Gruppen();

    // The formula assistant in its mode for reference-value formulas: the
    // formula, the rounding places and the rounding flag, changed on OK.
    static std::function<bool(QWidget *Besitzer, QString &Formel, int &Stellen, int &Runden)> Formelassistent;

    void FormShow() override;
    void done(int r) override;

private:
    QString Spalte(const char *Endung) const;
    qz::data::DataSet &m_arten;
};
