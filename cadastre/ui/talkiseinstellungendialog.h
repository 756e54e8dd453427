#pragma once

#include "cadastre/talkiseinstellungen.h"
#include "widgets/forms/ui/tform_std.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
namespace qz {
class Einstellungsdienst;
}

// The settings of the cadastre service variant in use: accounts of the
// primary and the secondary service, the decimals of imported coordinates,
// for the AED variant the info web service and the token service, and the
// connection tests. OK stores them (and switches the interface on);
// "&Abbrechen" and the close box store nothing and put back what was
// changed.
class TAlkisEinstellungenDialog : public TForm_Std
{
    Q_OBJECT
public:
    // modus: 0 AED, 1 CPA, 2 IBR, 3 SW
    TAlkisEinstellungenDialog(QWidget *owner, int Modus, qz::Einstellungsdienst &Einstellungen);

    void Gestalte_Dialog();
    void Setze_Info_Service_Freigabe();
    void Lade_Einstellungen();
    // Copies the controls into the shared settings object.
    void Uebernehme_Eingaben();
    // Copies and stores them; false (after its warning) when storing failed.
    bool Speichere_Einstellungen();
    // art 3: primary (sekundaer false) or secondary service, 4: info service;
    // the text the test shows.
    QString Teste_Verbindung(int Art, bool Sekundaer);
    void Button2Click();
    void done(int r) override;

    // Shows a dialog of this one modally (exec by default; tests answer).
    static std::function<int(QDialog &)> &Dialog_Zeigen();

    QLineEdit *Edit_URL;
    QLineEdit *Edit_Benutzer;
    QLineEdit *Edit_Passwort;
    QComboBox *cbNachkommastellen;
    QPushButton *btnTest;
    QPushButton *Button2;
    QLineEdit *Edit_URL_Sekundaer;
    QLineEdit *Edit_Benutzer_Sekundaer;
    QLineEdit *Edit_Passwort_Sekundaer;
    QLabel *Image1;
    QPushButton *btnTestSekundaer;
    QStackedWidget *PageControl1;
    QGroupBox *GroupBox_Info;
    QCheckBox *cbInfoServiceAktiv;
    QLineEdit *Edit_WSDL;
    QLineEdit *Edit_Info_Benutzer;
    QLineEdit *Edit_Info_Passwort;
    QLineEdit *Edit_Info_Konfiguration;
    QLineEdit *Edit_Gemarkung;
    QLineEdit *Edit_Flur;
    QLineEdit *Edit_Flurstueck;
    QPushButton *btnTestInfo;
    QLineEdit *Edit_TokenURL;
    QPushButton *Button_OK;
    QPushButton *Button_Abbrechen;
    // Enter in the last field presses OK
    QPushButton *Standardknopf() const override { return Button_OK; }

private:
    int m_modus;
    qz::Einstellungsdienst &m_dienst;
    TAlkisEinstellungen *m_einstellungen;
    // the settings as they were, put back unless OK stores
    TAlkisEinstellungen m_vorher;
};
