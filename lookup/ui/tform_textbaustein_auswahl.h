#pragma once

#include "platform/data/dataset.h"
#include "widgets/forms/ui/tform_stddlg.h"

#include <QPointer>

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class TTextbausteine;
namespace qz {
class Datenbankdienst;
}

// The text-module picker "Auswahl der Textbausteine": for a topic it shows
// the stored text modules (a selection text and three free texts), lets the
// clerk edit them, and writes the checked parts into a memo field or a memo
// control of the caller, replacing its content.
class TForm_Textbaustein_Auswahl : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_Textbaustein_Auswahl(qz::Datenbankdienst &Datenbank, QWidget *owner = nullptr);
    ~TForm_Textbaustein_Auswahl() override;

    QLineEdit *edFeldName;
    QCheckBox *CheckBox1;
    QComboBox *DBComboEdit_Auswahl;
    QCheckBox *CheckBox2;
    QCheckBox *CheckBox3;
    QCheckBox *CheckBox4;
    QPlainTextEdit *me01;
    QPlainTextEdit *me02;
    QPlainTextEdit *me03;

    // The topic (row ID of N_TEXTBAUSTEINE; 0 after creation) and one of
    // the two targets.
    int Thema = 0;
    QPointer<qz::data::DataSet> Zieldatensatz;
    QString Zielfeldname;
    void Setze_Zielfeld(qz::data::Field *Feld);
    QPointer<QPlainTextEdit> Zielmemo;

    TTextbausteine &Textbausteine() const { return *m_texte; }
    // The lines the checked parts give.
    QStringList Gewaehlte_Zeilen() const;

    void FormShow() override;
    void done(int r) override;

    // Shows the picker modally for the topic on a memo field; nothing for
    // topic -1 or without a field.
    static void Textbaustein_Auswaehlen(qz::Datenbankdienst &Datenbank, const QString &Ueberschrift, int Thema,
                                        qz::data::Field *Feld);

private:
    bool Uebernehmen();
    bool Abbrechen();

    std::unique_ptr<TTextbausteine> m_texte;
};
