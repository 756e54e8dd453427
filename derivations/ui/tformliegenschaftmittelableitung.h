#pragma once

// "Ableitung mittlerer Liegenschaftszinssatz": the mean capitalisation rate
// of the groups of a derivation on the hits of a criteria form. The groups
// and the contracts of the current group on the left, the rates over a
// chosen characteristic on the right. Shown modally by its creator, which
// frees it.

#include "derivations/ui/tformgruppierungsableitung.h"
#include "diagrams/eungueltigessuchformular.h"

class Ableitungschart;
class QComboBox;
class QLineEdit;
class QPushButton;
class TCheckDBGrid;

class TFormLiegenschaftMittelAbleitung : public TFormGruppierungsAbleitung
{
    Q_OBJECT
public:
    // Raises EUngueltigesSuchformular without a criteria form and
    // ENoSearchDialog when the form is none.
    TFormLiegenschaftMittelAbleitung(int Suchart, std::function<void(bool, int)> Rueckruf, QObject *Ergebnisliste,
                                     QObject *Suchformular, Dienste Dienste, QWidget *owner = nullptr);
    ~TFormLiegenschaftMittelAbleitung() override;

    void Mittelwert();
    void Diagramm_Aktualisieren();
    // Saves the chart picture for the document.
    void Text_Erzeugen();

    TCheckDBGrid *Grid_Gruppierung;
    TCheckDBGrid *Grid_Ergebnis;
    Ableitungschart *Chart1;
    QComboBox *ComboBox_XAchse;
    QLineEdit *Edit_Titel;
    QPushButton *Button1;

private:
    Leiste m_leiste;
};
