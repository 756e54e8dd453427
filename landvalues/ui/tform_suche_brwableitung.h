#pragma once

// "gezielte Datenauswahl (Bodenrichtwerte)": the criteria window of search
// kind 126, through which a derivation group of standard land values picks
// its sales, with the group's frame data of step 1 (grouping key, minimum
// count, look-backs, look-back basis, kind of prices). The names of the
// window and its controls are a stored format: the group's profile keeps
// the criteria and frame data under exactly these names (the frame data's
// numbers in the hidden texts "FSS_SE_Mindestanzahl", "FSS_SE_Rueckschau_KP"
// and "FSS_SE_Rueckschau_BRW").

#include "search/ui/kaufpreisauskunft_formulare.h"

#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class TForm_Suche_Besonderheiten;
class TSearchString;

class TForm_Suche_BRWAbleitung : public TForm_Kaufpreisauskunft_Basis
{
    Q_OBJECT
public:
    explicit TForm_Suche_BRWAbleitung(qz::Dienste &Dienste, QWidget *owner = nullptr);

    // The panels of the chosen object type.
    void Initialisieren();
    // The base reset, the land-feature texts emptied, "ja",
    // "Vertragsdatum", minimum count 8, both look-backs 4, the zone.
    void Zuruecksetzen() override;
    int Profilart() const override { return 126 + Profil_Art; }
    void Setze_Sortierungen(const QStringList &Sortierungen);
    // The zone asks for a minimum count and a land value look-back, any
    // other key takes 100000000 and 1 and hides both.
    void Sortierung_Anpassen();
    // Only the labels and inputs the grouping key shows; the numbers stay.
    void Sortierung_Zeigen();
    void Objektart_Anpassen();
    // The controls follow the texts of a loaded profile: the frame data's
    // numbers are those stored with it.
    void Profil_Uebernehmen();
    // OK: the hidden texts follow the controls.
    void Versteckte_Texte_Setzen();
    void accept() override;

    int GetBRWAbleitung_Sortierung() const;
    int GetBRWAbleitung_MaximaleRueckschau_KP() const;
    int GetBRWAbleitung_MaximaleRueckschau_BRW() const;
    int GetBRWAbleitung_KaufpreisMindestanzahl() const;
    bool GetBRWAbleitung_RegJahr() const;
    bool GetBRWAbleitung_BereinigterKP() const;
    int GetBRWAbleitung_Objektart() const;

    QComboBox *cbObjektart;
    QComboBox *CB_Sortierung;
    QLineEdit *SE_Mindestanzahl;
    QLineEdit *SE_Rueckschau_KP;
    QLineEdit *SE_Rueckschau_BRW;
    QSpinBox *udMindestanzahl;
    QSpinBox *udRueckschau_KP;
    QSpinBox *udRueckschau_BRW;
    QLabel *Label_Mindestanzahl;
    QLabel *Label_Rueckschau_KP;
    QLabel *Label_Rueckschau_BRW;
    QLabel *Label_Jahre_BRW;
    QRadioButton *rbGeeignetJa;
    QRadioButton *rbGeeignetBedingt;
    QRadioButton *RB_Vertragsdatum;
    QRadioButton *RB_RegNr;
    QRadioButton *RB_BerKP;
    QRadioButton *RB_AngKP;
    QWidget *pnlWerdend;
    TForm_Suche_Besonderheiten *Besonderheiten;

protected:
    void FormShow() override;

private:
    TSearchString *Text(const char *Name) const;
    void Besonderheiten_Eingeben();
    // leaving a whole-number field: a text that is no number > 0 gets the
    // message and the value from when the field was entered
    void Zahl_Pruefen(QLineEdit *Feld, QSpinBox *Zaehler, const QString &Meldung);
    QString m_vorher;
};
