#pragma once

#include <QDialog>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class TFontAuswahlComboBox;
class TQZBitBtn;
class TQZ_SpinButton;

// "Schriftattribute": picks font name, style and size, and for the table
// of contents the number of levels and the fill character. The caller sets
// the public fields, shows the dialog modally and reads them back after OK.
class TQZ_FontDialogF : public QDialog
{
    Q_OBJECT
public:
    explicit TQZ_FontDialogF(QWidget *owner = nullptr);

    // --- in and out -------------------------------------------------------------
    QString Schriftart; // empty on input: "MS Sans Serif"
    int Schriftgrad = 0; // points; 0 on input: 12
    int Schriftschnitt = 0; // bit 0 bold, bit 1 italic: 0 regular, 1 bold, 2 italic, 3 bold italic
    int Fuellzeichen = 0; // 0 dots, 1 underscores, 2 hyphens
    int Ebenen = 4; // 1 to 4
    QString Mustertext; // empty: the built-in sample line

    // --- controls -----------------------------------------------------------------
    TFontAuswahlComboBox *ComboBox_Schriftart;
    QComboBox *ComboBox_Schriftschnitt;
    QComboBox *ComboBox_Schriftgrad;
    QFrame *Panel_Schatten;
    QFrame *Panel_Muster;
    QLabel *Label_Muster;
    QGroupBox *GroupBox_Ebenen;
    QListWidget *ListBox_Vorschau;
    QLineEdit *Edit_Ebenen;
    TQZ_SpinButton *SpinButton_Ebenen;
    QComboBox *ComboBox_Fuellzeichen;
    TQZBitBtn *Bt_OK;
    TQZBitBtn *Bt_Abbrechen;

    static const QString kStandardMuster;

    // Every use but the table of contents: the levels group is hidden and
    // the dialog is that much lower.
    void Ebenen_Ausblenden();
    // Colours of the sample line and its box (the colour dialog's sample).
    void Setze_Musterfarben(const QColor &schrift, const QColor &hintergrund);

    // The values the lists stand for while the dialog is open.
    QString Arbeits_Schriftart() const { return m_schriftart; }
    int Arbeits_Schriftgrad() const { return m_schriftgrad; }
    int Arbeits_Schriftschnitt() const { return m_schriftschnitt; }

    // The preview lines of the table of contents for a number of levels and
    // a fill index.
    static QStringList Vorschauzeilen(int ebenen, int fuellzeichen);
    // List index of the style list <-> style code (0, 2, 1, 3 both ways).
    static int Schnitt_zu_Listenindex(int schnitt);
    static int Listenindex_zu_Schnitt(int index);

    void FormActivate();
    void Vorschau_Aufbauen();
    void Muster_Zeichnen();
    void Ebenen_Verlassen();
    void Bt_OKClick();

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void Listen_Geaendert();

    QString m_schriftart;
    int m_schriftgrad = 12;
    int m_schriftschnitt = 0;
    bool m_laden = false;
};
