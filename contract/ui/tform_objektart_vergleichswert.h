#pragma once

#include "contract/ui/tform_ergebnisuebersicht.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class TDM_Datenbanken;

// The comparison-value page: the sale ("Bewertungsobjekt") against a
// real-estate reference value ("Vergleichsobjekt") of a zone, key date and
// kind, with the adjustment factor of every characteristic, the overall
// factor of the ticked ones and the adjusted price. Works on the
// contract's VERGLEICHSWERT row of the central data module.
class TForm_Objektart_Vergleichswert : public TForm_StdTSClient
{
    Q_OBJECT
public:
    TForm_Objektart_Vergleichswert(qz::Dienste &Dienste, TDM_Datenbanken *Datenbanken, QWidget *owner = nullptr);
    ~TForm_Objektart_Vergleichswert() override;

    QLineEdit *Edit_Zone;
    QComboBox *Combo_Stichtag;
    QComboBox *Combo_Immobilienart;
    TQZBitBtn *SpeedButton5;
    TQZBitBtn *BitBtn_Loeschen;
    QTreeWidget *treeNeu;
    QLabel *Label_Vergleichsgroesse;
    QLabel *Label_Angepasst;

    // The chooser of a reference value (the reference-value editor): shows
    // zone, kind and key date (day number), in pick mode for a read-only
    // contract, and on OK writes the record into the comparison-value row;
    // true then. Null: the editor is not part of this installation.
    static std::function<bool(QWidget *Besitzer, const QString &Zone, const QString &Art, int Stichtag,
                              bool Auswahlmodus)>
        Richtwert_Waehlen;

    void Fuelle_Immobilienarten();
    void Fuelle_Merkmalsbaum();
    void Passe_Beschriftungen_an();
    void SpeedButton5Click();
    void BitBtn_LoeschenClick();
    // after a reference value was written: names, values, selection, factors
    void Merkmale_Uebernehmen();

    void FormShow() override;

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void Haken_Geaendert(QTreeWidgetItem *Eintrag);
    TDM_Datenbanken *m_dm;
    bool m_fuellt = false;
};

namespace qz::contract {
void Vergleichswertseite_Registrieren();
}
