#pragma once

// "Statistiken: OGAA": the options of the report to the upper expert
// committee. OK opens the document dialog; the options stay open behind
// it and are read by the report.

#include "officialstats/reports/bericht_ogaa.h"
#include "officialstats/ui/tform_statistikkriterien.h"

class TForm_Statistik_OGAA : public TForm_Statistikkriterien
{
    Q_OBJECT
public:
    explicit TForm_Statistik_OGAA(qz::Dienste &dienste, QWidget *owner = nullptr);

    QLineEdit *SE_REG_Jahr_Von;
    QLineEdit *SE_REG_Jahr_Bis;
    QLineEdit *SE_REG_NR_Von;
    QLineEdit *SE_REG_NR_Bis;
    TBmDateEdit *Ed_Von;
    TBmDateEdit *ED_Bis;
    QLineEdit *ED_Regierungsbezirk;
    QLineEdit *ED_Gebietsk;
    QLineEdit *ED_Geschaeftsst;

    qz::documents::Bericht_OGAA::Optionen Optionen() const;
};
