#pragma once

#include "shell/settings/ui/teinstellungsseite.h"

#include <QPixmap>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

// Settings page "D&eckblatt": the cover sheet of reports (module settings
// Deckblatt_...): the user group, which letterhead it carries (pre-printed
// paper or the program's own letterhead, never both), the sender line in
// the envelope window, the dispatch note, and the template with its logo.
// A preview of the chosen layout is shown here and on the header and
// footer page.
class TS_Deckblatt : public TEinstellungsseite
{
    Q_OBJECT
public:
    TS_Deckblatt(TEinstellungskontext &kontext, QWidget *parent = nullptr);

    QComboBox *ComboBox_Anwendergruppe;
    QCheckBox *CheckBox_Vorgedruckt;
    QCheckBox *CheckBox_Talvo;
    QCheckBox *CheckBox_Absender;
    QLineEdit *Edit_Absender;
    QCheckBox *CheckBox_Versandanweisungen;
    QComboBox *ComboBox_Versandanweisungen;
    QComboBox *ComboBox_Vorlage;
    QLabel *Label_PfadLogo;
    QLineEdit *Edit_PfadLogo;
    QToolButton *Button_PfadLogo;
    QLabel *Image_Vorschau;

    // Picks a picture file for the logo (empty: cancelled); by default the
    // file dialog with the filter "Bitmaps (*.bmp)".
    std::function<QString(QWidget *besitzer, const QString &vorschlag)> Bilddatei_Waehlen;

    void Laden() override;
    void Speichern() override;

    // Chooses the preview from the group, the letterhead box and the
    // template and gives it to the header and footer page too. With
    // neither letterhead box ticked the preview stays as it was.
    void Image_Vorlage_anpassen();
    // The number (1..16) of the preview for the choices; 0 with neither
    // letterhead box ticked.
    static int Vorschaunummer(int anwendergruppe, bool vorgedruckt, bool talvo, int vorlage);
    // The preview picture of a number (1..16).
    static QPixmap Vorschaubild(int nummer);
    int Aktuelle_Vorschau() const { return m_vorschau; }
    QPixmap Vorschau() const;

    void PfadLogo_Waehlen();

private:
    void Vorlage_Umgeschaltet();
    bool m_laedt = false;
    int m_vorschau = 0;
};

TEinstellungsseite *Erzeuge_TS_Deckblatt(TEinstellungskontext &k, QWidget *parent);
