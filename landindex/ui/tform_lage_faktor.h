#pragma once

// "Anpassungsfaktor an die Lage": the four partial location factors of the
// land row with their texts, their product and, for the conversion of a
// sale price, the adjustment factor 1/product.

#include "widgets/forms/ui/tform_stddlg.h"

class QLabel;
class QLineEdit;

class TForm_Lage_Faktor : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_Lage_Faktor(QWidget *owner = nullptr);
    int Modus = 0; // 0: land-value page, 1: conversion of a sale price
    QLineEdit *Edit_Produkt;
    QLabel *Label_Anpassung;
    QLineEdit *Edit_Anpassung;
    void Anzeigen();

protected:
    void FormShow() override;
    void done(int r) override;
};
