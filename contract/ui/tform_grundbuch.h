#pragma once

#include "contract/ui/tform_zeilendlg.h"

#include <functional>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class TQZ_DBEdit;
class TQZIBComboEdit;

// "Grundbuchangaben": the current land-register row of the open contract
// (district, volume, sheet, running number, rights and encumbrances) with
// a navigator over the rows. OK posts the row, any other close discards
// its unposted changes.
class TForm_Grundbuch : public TForm_ZeilenDlg
{
    Q_OBJECT
public:
    explicit TForm_Grundbuch(qz::Dienste &Dienste, QWidget *owner = nullptr);

    TQZIBComboEdit *QZIBComboEdit_GruBuBez;
    TQZIBComboEdit *QZIBComboEdit_Rechte;

    void FormShow() override;
    void done(int r) override;
};

// "zusätzliche Katasterangaben": the current parcel of the current
// land-register row with its designation, areas, centre point and further
// details; "Als Hauptflurstück festlegen" makes it the contract's main
// parcel. OK posts the parcel, any other close discards its unposted
// changes.
class TForm_zuskat : public TForm_ZeilenDlg
{
    Q_OBJECT
public:
    explicit TForm_zuskat(qz::Dienste &Dienste, QWidget *owner = nullptr);

    TQZIBComboEdit *QZIBComboEdit_Gemarkung;
    TQZIBComboEdit *QZIBComboEdit_Nutzung;
    TQZIBComboEdit *QZIBComboEdit_Hinweis;
    TQZ_DBEdit *Gemarkungsschluessel;
    TQZ_DBEdit *Flur;
    TQZ_DBEdit *Zaehler;
    TQZ_DBEdit *Nenner;
    QCheckBox *Bruchteilseigentum;
    QPlainTextEdit *Notiz;
    QPushButton *BitBtn1;
    QPushButton *bit_btn_gisAbgleich;
    QPushButton *Sb_Textbausteine;
    // Shows a dialog of this one modally (exec by default; tests answer).
    static std::function<int(QDialog &)> &Dialog_Zeigen();
    // The coordinate request of the GIS links for the current parcel (GIS
    // kind, contract ID, parcel ID), registered here by the GIS links;
    // false or null: not part of this installation.
    using Datenabruf =
        std::function<bool(QWidget *Besitzer, int GIS_Art, const QString &Vertrag_ID, const QString &Flurstueck_ID)>;
    static Datenabruf &GIS_Datenabruf();
    // "GIS-Datenabruf": shown for the GIS kinds 6 and 13 and for a link
    // object that offers the coordinate request.
    void bit_btn_gisAbgleichClick();

    void FormShow() override;
    void done(int r) override;
    void BitBtn1Click();
    // "&T ": the parcel's note in the remarks dialog with its text modules.
    void Sb_TextbausteineClick();
};
