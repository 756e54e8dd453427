#pragma once

// "Ableitung Sachwertfaktor-Funktion": the Sachwertfaktor k of the cost
// approach derived in three steps, each on a page of its own: step 1 fits
// k = a * vSW^b to the ticked sales of each group, step 2 tabulates these
// functions of the active groups at a grid of preliminary cost values and
// fits k over the groups' land value levels, step 3 turns these into curves
// k(vSW) for chosen land value levels. Shown modally by its creator, which
// frees it.

#include "derivations/sachwertfaktorableitung.h"
#include "derivations/sachwertfaktorstufen.h"
#include "derivations/ui/tformgruppierungsableitung.h"

#include <memory>

class QCheckBox;
class QLineEdit;
class QTableWidget;
class QTabWidget;

class TFormManpAbleitung : public TFormGruppierungsAbleitung
{
    Q_OBJECT
public:
    // Raises EUngueltigesSuchformular without a criteria form and
    // ENoSearchDialog when the form is none.
    TFormManpAbleitung(int Suchart, std::function<void(bool, int)> Rueckruf, QObject *Ergebnisliste,
                       QObject *Suchformular, Dienste Dienste, QWidget *owner = nullptr);
    ~TFormManpAbleitung() override;

    qz::derivations::Sachwertfaktor_Ableitung &Ableitung() const { return *m_abl; }

    // Step 1 of the current group.
    void Schaetzung();
    // Redraws the chart of the page shown.
    void Diagramm_Aktualisieren();
    // Step 2: the table of the active groups, then its fits; step 3 likewise.
    void Schritt2();
    void Schritt3();
    void Text_Erzeugen();

    const qz::derivations::Stufentabelle &Tabelle2() const { return m_tabelle2; }
    const qz::derivations::Stufentabelle &Tabelle3() const { return m_tabelle3; }

    QTabWidget *PageControl;
    TCheckDBGrid *Grid_Gruppierung;
    TCheckDBGrid *Grid_Ergebnis;
    Ableitungschart *ChartSchritt1;
    Ableitungschart *ChartSchritt2;
    Ableitungschart *ChartSchritt3;
    QCheckBox *CheckBox9;
    QLineEdit *EditSchritt2Anzahl;
    QLineEdit *EditBWNiveauStart;
    QLineEdit *EditBWNiveauAnzahl;
    QPushButton *BitBtnGMM3;
    QTableWidget *StringGridSchritt2;
    QTableWidget *StringGridSchritt3;

private:
    QWidget *Seite1();
    QWidget *Seite2();
    QWidget *Seite3();
    QWidget *Tabellenseite(QWidget *Kopf, QTableWidget *&Tabelle, const char *Name, Ableitungschart *&Chart,
                           const char *Chartname, Leiste &L, int Schritt);
    void Tabelle_Zeigen(QTableWidget *Ziel, const qz::derivations::Stufentabelle &Tabelle);

    std::unique_ptr<qz::derivations::Sachwertfaktor_Ableitung> m_abl;
    qz::derivations::Stufentabelle m_tabelle2;
    qz::derivations::Stufentabelle m_tabelle3;
    Leiste m_leiste[3];
};
