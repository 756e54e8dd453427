#pragma once

// "Statistiken: Deutscher Städtetag": the investigation period and area
// and the contact person of the report to the association of cities.

#include "officialstats/reports/bericht_staedtetag.h"
#include "officialstats/ui/tform_statistikkriterien.h"

class QCheckBox;

class TForm_Statistik_Deutscher_Staedtetag : public TForm_Statistikkriterien
{
    Q_OBJECT
public:
    explicit TForm_Statistik_Deutscher_Staedtetag(qz::Dienste &dienste, QWidget *owner = nullptr);

    TBmDateEdit *Ed_Von;
    TBmDateEdit *ED_Bis;
    QComboBox *ED_Raum;
    QComboBox *ED_Anrede;
    QLineEdit *ED_Name;
    QLineEdit *ED_Strasse;
    QLineEdit *ED_PLZ_ORT;
    QLineEdit *ED_Telefon;
    QLineEdit *ED_Telefax;
    QLineEdit *ED_EMail;
    QLineEdit *ED_Einwohnerzahl;
    QCheckBox *CB_Daten;

    qz::documents::Bericht_Staedtetag::Kriterien Kriterien() const;

    // Asks for the contact data the association needs that the fields lack
    // and puts the answers into them; false when the report cannot start.
    bool Eingaben_Pruefen() override;
};
