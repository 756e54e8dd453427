#pragma once

// Settings page "Häuserpreisindex": reference and coordinate system, EPSG
// code and report unit of the house-price-index delivery.

#include "shell/settings/ui/teinstellungsseite.h"

#include <functional>

class QComboBox;
class QLineEdit;
class QToolButton;

class TS_HPI : public TEinstellungsseite
{
    Q_OBJECT
public:
    TS_HPI(TEinstellungskontext &k, QWidget *parent = nullptr);

    void Beim_Zeigen() override;
    void Speichern() override;

    // The document of the report units in the text-template folder.
    QString Berichtseinheit_Dokument() const;
    // The button beside "Berichtseinheit:": opens that document, or says
    // that it is missing.
    void Berichtseinheit_Nachblaettern();
    // Opens a document with the desktop's program for it.
    std::function<bool(const QString &datei)> Dokument_Oeffnen;

    QComboBox *CB_Bezugssystem, *CB_Koordinatensystem, *CB_EPSGCode;
    QLineEdit *Edit_Berichtseinheit;
    QToolButton *Bt_Berichtseinheit;
};

TEinstellungsseite *Erzeuge_TS_HPI(TEinstellungskontext &k, QWidget *parent);
