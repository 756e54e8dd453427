#pragma once

#include "widgets/forms/ui/tform_std.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TAlkisEinstellungen;

// "ALKIS Erweiterte Einstellungen": profile and request number, state code,
// coordinate system and selection, security and import options, support
// mode. OK copies them into the shared settings object, which the settings
// dialog that opened this one stores with its own OK; "&Abbrechen" changes
// nothing. The two certificate switches and the
// support mode are ticked only after a warning.
class TForm_Alkis_Profil_Einstellungen : public TForm_Std
{
    Q_OBJECT
public:
    explicit TForm_Alkis_Profil_Einstellungen(QWidget *owner);

    void Lade_Einstellungen();
    void Speichere_Einstellungen();
    void Button_OKClick();

    // Starts the program's XML log (set by the program; null: nothing).
    static std::function<void()> &XML_Log_Starten();

    QLineEdit *Edit_Profilname;
    QLineEdit *Edit_Antragsnummer;
    QLabel *Label_AEDVersion;
    QComboBox *cbAEDVersion;
    QCheckBox *cbAllowAllHostnames;
    QCheckBox *cbAlwaysTrustSSL;
    QCheckBox *cbFolgeFlurstuecksbezogen;
    QCheckBox *cbLfNrIgnorieren;
    QCheckBox *cbLeerzeichenAnhaengen;
    QLineEdit *Edit_Laenderkennung;
    QComboBox *cbKoordinatenselektion;
    QCheckBox *checkboxAlkisSupportMode;
    QCheckBox *cbGrundbuchUeberFlurstueck;
    QCheckBox *cbStrasseAlternativ;
    QComboBox *cbKoordinatensystem;
    QPushButton *Button_OK;
    QPushButton *Button_Abbrechen;
    // Enter in the last field presses OK
    QPushButton *Standardknopf() const override { return Button_OK; }

private:
    // a tick that needs the clerk's yes (warning, Yes/No)
    void Nachfragen(QCheckBox *box, const QString &frage);

    TAlkisEinstellungen *m_einstellungen;
    bool m_laedt = false;
};
