#pragma once

// "Anpassungsfaktor an die Lage": the four partial location factors of the
// land row with their texts, their product and, for the conversion of a
// sale price, the adjustment factor 1/product.

#include "widgets/forms/ui/tform_stddlg.h"

class QLabel;
class QLineEdit;

namespace qz {
struct Dienste;
class Vertragssitzung;
} // namespace qz

class TForm_Lage_Faktor : public TForm_StdDlg
{
    Q_OBJECT
public:
    // The land row of the open contract (Dienste::Vertrag).
    explicit TForm_Lage_Faktor(qz::Dienste &Dienste, QWidget *owner = nullptr);
    int Modus = 0; // 0: land-value page, 1: conversion of a sale price
    QLineEdit *Edit_Produkt;
    QLabel *Label_Anpassung;
    QLineEdit *Edit_Anpassung;
    void Anzeigen();

protected:
    void FormShow() override;
    void done(int r) override;

private:
    qz::Vertragssitzung &m_vertrag;
};
