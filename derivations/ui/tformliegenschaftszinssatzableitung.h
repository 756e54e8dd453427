#pragma once

// "Ableitung Liegenschaftszinssatzfunktion": the capitalisation rate i of
// the groups of a derivation fitted as i = a * ln(x) + b, x the remaining
// useful life (formula 1) or the gross income (formula 0) of the ticked
// sales. The groups and the sales of the current group on the left, the
// rates and curves on the right. Shown modally by its creator, which frees it.

#include "derivations/ui/tformgruppierungsableitung.h"
#include "derivations/zinssatzfunktion.h"

#include <memory>

class TFormLiegenschaftsZinssatzAbleitung : public TFormGruppierungsAbleitung
{
    Q_OBJECT
public:
    // Raises EUngueltigesSuchformular without a criteria form and
    // ENoSearchDialog when the form is none.
    TFormLiegenschaftsZinssatzAbleitung(int Suchart, int Formel, std::function<void(bool, int)> Rueckruf,
                                        QObject *Ergebnisliste, QObject *Suchformular, Dienste Dienste,
                                        QWidget *owner = nullptr);
    ~TFormLiegenschaftsZinssatzAbleitung() override;

    // The formula of a stored derivation: read from its main row, else
    // asked (and stored); then opened like Profil_Oeffnen.
    static std::unique_ptr<TFormLiegenschaftsZinssatzAbleitung> Mit_Profil(int Profil, int Suchart,
                                                                           std::function<void(bool, int)> Rueckruf,
                                                                           QObject *Ergebnisliste,
                                                                           QObject *Suchformular, Dienste Dienste,
                                                                           QWidget *owner = nullptr);
    // The formula dialog; 1 remaining useful life, 0 gross income.
    static int Formel_Waehlen(QWidget *Besitzer);

    qz::derivations::Zinssatzfunktion_Ableitung &Ableitung() const { return *m_abl; }
    int Formel() const { return m_abl->Formel(); }

    void Schaetzung();
    void Diagramm_Aktualisieren();
    void Text_Erzeugen();

    TCheckDBGrid *Grid_Gruppierung;
    TCheckDBGrid *Grid_Ergebnis;
    Ableitungschart *Chart5;
    QPushButton *BitBtnGMM;

protected:
    void Neu_Gespeichert(int ID) override;

private:
    std::unique_ptr<qz::derivations::Zinssatzfunktion_Ableitung> m_abl;
    Leiste m_leiste;
};
