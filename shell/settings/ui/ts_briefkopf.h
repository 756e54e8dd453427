#pragma once

#include "shell/settings/ui/teinstellungsseite.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class TS_Seitenraender;

// Settings page "Standard&briefkopf": the committee's letterhead in the
// standard settings - the name block of the committee with its position,
// the address with four captioned contact lines, the use of pre-printed
// letter paper with the room it takes, and the sender line in the
// envelope window. The expert's name and title stay visible but locked;
// the committee's name is the page's main entry.
class TS_Standardbriefkopf : public TEinstellungsseite
{
    Q_OBJECT
public:
    TS_Standardbriefkopf(TEinstellungskontext &kontext, QWidget *parent = nullptr);

    QGroupBox *GroupBox_NameGAA;
    QPlainTextEdit *Memo_NameGAA;
    QComboBox *ComboBox_NameGAA_Position;
    QGroupBox *GroupBox_NameSV;
    QLineEdit *Edit_NameSV;
    QGroupBox *GroupBox_TitelSV;
    QPlainTextEdit *Memo_TitelSV;

    QLineEdit *Edit_Strasse;
    QLineEdit *Edit_Wohnort;
    QLineEdit *Edit_Bez_Telefon, *Edit_Telefon;
    QLineEdit *Edit_Bez_Telefax, *Edit_Telefax;
    QLineEdit *Edit_Bez_eMail, *Edit_eMail;
    QLineEdit *Edit_Bez_Internet, *Edit_Internet;

    QCheckBox *CheckBox_Briefkopf;
    QComboBox *ComboBox_Briefkopf_Position;
    QLineEdit *Edit_Abstand;
    QToolButton *Button_Abstand_Auf;
    QToolButton *Button_Abstand_Ab;

    QCheckBox *CheckBox_Absender;
    QLineEdit *Edit_Absender;

    void Beim_Zeigen() override;
    void Laden() override;
    bool Pruefen(QString &meldung, QWidget *&feld) override;
    void Speichern() override;

    // The distance's arithmetic: its spin button, leaving the edit and the
    // range 0,5 to 8,0 cm.
    TS_Seitenraender *Raender;

    // The ten lines of a letterhead memo; line n is value n, cut to 255
    // characters, missing lines empty, lines after the tenth dropped.
    static QString Zeilen_Text(const std::array<QString, 10> &zeilen);
    static std::array<QString, 10> Text_Zeilen(const QString &text);

private:
    void Briefkopf_Umschalten();
    void Name_Weitergeben();
    bool m_laedt = false;
};

TEinstellungsseite *Erzeuge_TS_Standardbriefkopf(TEinstellungskontext &k, QWidget *parent);
