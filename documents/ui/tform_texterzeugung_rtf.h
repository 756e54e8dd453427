#pragma once

#include "documents/ttexterzeugung.h"

#include <QDialog>

#include <functional>
#include <map>
#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;

// "Speichern einer neuen ...": the dialog in which the clerk names a new
// text document and chooses its output, and the home of the RTF document
// generators. Its callers create it with the document kind, show it
// modally and free it.
class TForm_Texterzeugung_RTF : public QDialog
{
    Q_OBJECT
public:
    // A document generator: runs on the dialog (its frame in Texterzeugung,
    // its progress bar, its cancel flag).
    using Generator = std::function<void(TForm_Texterzeugung_RTF &dialog)>;
    // The generators of this installation by their names (the document
    // table's generator names, "Einzelvertragsdaten" and
    // "Fragebogen_Datensichtung").
    static std::map<QString, Generator> &Generatoren();
    // The program's settings, which a dialog reads unless told otherwise; the
    // link routine sets them over the run's services (unset: the settings
    // without a user).
    static std::function<qz::documents::Texteinstellungen()> &Programmeinstellungen();

    // The constructors of the kinds: each raises qz::Exception for a kind
    // it does not accept before any window exists.
    static std::unique_ptr<TForm_Texterzeugung_RTF> Create_Suchart(QWidget *owner, int suchart);
    static std::unique_ptr<TForm_Texterzeugung_RTF> Create_Statistikbericht(QWidget *owner, int suchart,
                                                                            int auswahlwert);
    static std::unique_ptr<TForm_Texterzeugung_RTF> Create_Suchergebnis(QWidget *owner, int suchart,
                                                                        int dokumentvariante);

    explicit TForm_Texterzeugung_RTF(QWidget *owner = nullptr);
    ~TForm_Texterzeugung_RTF() override;

    qz::documents::TTexterzeugung Texterzeugung;
    // The settings the dialog reads when it is shown (default: the program's).
    std::function<qz::documents::Texteinstellungen()> Einstellungen_Lesen;

    QLabel *Lb_Zeile1;
    QLabel *Lb_Zeile2;
    QLabel *Lb_Zeile3;
    QLabel *Lb_Dateiname;
    QLineEdit *Ed_DateiPfadName;
    QToolButton *SB_SaveDialog;
    QCheckBox *CB_Fotos;
    QWidget *Panel_Ausgabe;
    QRadioButton *Rb_Tabelle;
    QRadioButton *Rb_Einzelvertraege;
    QRadioButton *RB_Frageboegen;
    QLabel *Image_Tabelle;
    QLabel *Image_Einzelvertraege;
    QLabel *Image_Frageboegen;
    QFrame *Shape_um_Image; // the frame around the picture of the chosen output
    QProgressBar *ProgressBar;
    QPushButton *Button_OK;
    QPushButton *Button_Cancel;
    QPushButton *BitBtn_Std_Help;

    void FormShow();
    void Button_OKClick();
    void Button_CancelClick();
    void SB_SaveDialogClick();
    void BitBtn_Std_HelpClick();
    // A click on an output's picture chooses that output.
    void Image_Tabelle_EinzelvertraegeClick(QLabel *bild);
    // The frame follows the chosen output (3 pixels left of its picture).
    void Rb_Tabelle_EinzelvertraegeClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    bool m_Gezeigt = false;
    bool m_Laeuft = false;
    bool Starte_Generator(const QString &name);
    void Ausgabewahl_Einrichten();
};
