#pragma once

#include "lookup/nachschlagedateien.h"
#include "widgets/forms/ui/tform_stddlg.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

// "Neue Quelle anlegen": the name of a new source of the editor's table
// kind, optionally with the label structure of an existing source.
// "&Anlegen" writes the new file.
class TQuelle_neuF : public TForm_StdDlg
{
    Q_OBJECT
public:
    TQuelle_neuF(const QString &ordner, const QString &tabellenart, const QList<TQuelleneintrag> &quellen,
                 QWidget *owner = nullptr);

    QLineEdit *Edit_Name;
    QCheckBox *CheckBox_Struktur;
    QComboBox *ComboBox_Vorlage;

    // After "&Anlegen": the new source and its file.
    QString Neue_Quelle;
    QString Neue_Datei;

    // False (after the message) when the source list already has the name.
    bool Name_Pruefen();
    void accept() override;

private:
    QString m_ordner;
    QString m_tabellenart;
    QList<TQuelleneintrag> m_quellen;
};

// "Neue Gruppe anlegen": the name of a new group of the current source with
// its dimensions, or with the label structure of an existing group.
// "&Anlegen" prepares the group; it reaches the file when the editor saves.
class QSpinBox;
class TGruppe_neuF : public TForm_StdDlg
{
    Q_OBJECT
public:
    TGruppe_neuF(const QString &quelle, const QString &datei, const QStringList &gruppen, QWidget *owner = nullptr);

    QLineEdit *Edit_Name;
    QSpinBox *SpinEdit_Spalten;
    QSpinBox *SpinEdit_Zeilen;
    QSpinBox *SpinEdit_Beschriftungsspalten;
    QSpinBox *SpinEdit_Beschriftungszeilen;
    QCheckBox *CheckBox_Struktur;
    QComboBox *ComboBox_Vorlage;

    // After "&Anlegen": the new group's name and content.
    QString Neue_Gruppe;
    TNachschlagegruppe Inhalt;

    // Leaving the name: an empty name becomes "Ohne Untergliederung", a name
    // the source has is refused; false after the message.
    bool Name_Pruefen();
    void accept() override;

private:
    QString m_quelle;
    QString m_datei;
    QStringList m_gruppen;
};
