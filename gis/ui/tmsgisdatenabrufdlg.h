#pragma once

// The choice of a MapSolution coordinate fetch ("GIS Koordinatenabruf"): by
// a click in the GIS ("manuell"), by the parcel ("Flurstück") or by an
// address ("Adresse"), which the clerk may correct; the address is checked
// when OK is pressed.

#include "widgets/forms/ui/tform_stddlg.h"

#include <functional>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QWidget;
class TMSGISEinstellungen;

class TMSGISDatenAbrufDlg : public TForm_StdDlg
{
    Q_OBJECT
public:
    TMSGISDatenAbrufDlg(QWidget *owner, const TMSGISEinstellungen &einstellungen);

    QGroupBox *RadioGroup1;
    QButtonGroup *Auswahl;
    QWidget *Panel1;
    QLineEdit *inputPLZ, *inputOrt, *inputStrasse, *inputHsNr;

    bool Ist_Manuell() const;
    bool Ist_Flurstueck() const;
    bool Ist_Adresse() const;
    QString Get_PLZ() const;
    QString Get_Ort() const;
    QString Get_Strasse() const;
    QString Get_HsNr() const;

    // The open contract's address (postcode, town, street, house number),
    // offered for "Adresse".
    std::function<QStringList()> Vertragsadresse;
    // The town of a postcode from the lookup list (empty: none known).
    std::function<QString(const QString &plz, const QString &ort)> Ort_Suchen;

    void RadioGroup1Click();
    void done(int r) override;

private:
    const TMSGISEinstellungen &m_einstellungen;
    QString m_letztePLZ;
};
