#pragma once

#include "widgets/forms/ui/tform_stddlg.h"

#include <QList>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;
class TDM_Datenbanken;

namespace qz::contract {
class TVertragKopierer;
}

// "Vertragsdaten kopieren": the parts of the open contract to copy and the
// register number of the copy. OK sets the options of the copier.
class TForm_Vertrag_Kopieren : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm_Vertrag_Kopieren(TDM_Datenbanken *Datenbanken, qz::contract::TVertragKopierer &Kopierer,
                           QWidget *owner = nullptr);

    // the five general options
    QCheckBox *CB_Besonderheiten;
    QCheckBox *CB_Adressen;
    QCheckBox *CB_Fotos;
    QCheckBox *CB_Freie_Eingabe;
    QCheckBox *CB_Bemerkungen;
    // the sheets of the object types (inside their parent sheets)
    QTabWidget *PageControl;
    QLineEdit *Edit_RegNr;
    QLineEdit *Edit_RegJahr;
    QLineEdit *Edit_GAA_Alt;
    QComboBox *CB_GAA_Neu;
    QList<int> GAA_IDs;

    // The chosen committee code; -1 when codes are not in use.
    int Get_GAA_Kennung() const;
    // The check of the new number: false (with the message and a fresh
    // proposal) when the year is no number or the number is taken.
    bool Pruefe_Nummer();
    // The number proposed for the code and year.
    void Schlage_Nummer_Vor(int Kennung, int Jahr);

    void FormShow() override;
    void done(int r) override;

private:
    void Erzeuge_Objektarten();
    TDM_Datenbanken *m_dm;
    qz::contract::TVertragKopierer &m_kopierer;
    int m_art = 0;
    int m_vorschlagJahr = 0;
    // the sheet's check boxes: Boden, SW, SW_Geb, SW_Aussen, Erbbau, Objekt
    QCheckBox *m_boxen[6] {};
};
