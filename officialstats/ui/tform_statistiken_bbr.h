#pragma once

// "Statistiken: BBR": the criteria of the report to the BBR.

#include "documents/bericht_bbr.h"
#include "officialstats/ui/tform_statistikkriterien.h"

class TForm_Statistiken_BBR : public TForm_Statistikkriterien
{
    Q_OBJECT
public:
    explicit TForm_Statistiken_BBR(QWidget *owner = nullptr);

    QLineEdit *Ed_Berichtsjahr;
    QLineEdit *Ed_Berichtsraum;
    QLineEdit *Ed_Ansprechpartner;
    QLineEdit *Ed_Telefon;

    qz::documents::Bericht_BBR::Kriterien Kriterien() const;

protected:
    bool Eingaben_Pruefen() override;
};
