#pragma once

#include "standards/nhk2000_standardform.h"
#include "widgets/forms/ui/tform_stddlg.h"

#include <array>
#include <memory>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class TQZBitBtn;

namespace qz {
struct Dienste;
}

// The grid window shared by the NHK 2000 equipment-standard forms: three
// pages "Seite &1" .. "Seite &3" of four building parts, each with five
// description lines, its weight edit, the reference share and five cells
// (description box and check box "ausgewählt"); below the pages the total
// and the five column sums; the page buttons in the bottom panel. The grid's
// rules are TNHK2000_Standardraster's; the window shows its state and hands
// the clerk's actions to it.
class TForm_NHK2000_Raster : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_NHK2000_Raster(QWidget *owner = nullptr);

    // the five column sums, read by the callers after OK
    double Gewicht_Einfach = 0;
    double Gewicht_Mittel = 0;
    double Gewicht_Gehoben = 0;
    double Gewicht_Stark_Gehoben = 0;
    double Gewicht_Luxus = 0;

    // the grid shown anew from the logic's state
    void Aktualisieren();

    // --- components (named as the form's own table) ----------------------------------------
    QTabWidget *PageControl1;
    std::array<QLineEdit *, qz::standards::kSlots2000> Gewichtsfelder {};
    std::array<QLabel *, qz::standards::kSlots2000> Referenz_Label {};
    std::array<QLabel *, qz::standards::kSlots2000> Prozent_Label {};
    // the separator below each slot (none below the last of a page)
    std::array<QFrame *, qz::standards::kSlots2000> Linien {};
    std::array<std::array<QLabel *, 5>, qz::standards::kSlots2000> Bezeichnungen {};
    std::array<std::array<QPlainTextEdit *, qz::standards::kSpalten2000>, qz::standards::kSlots2000> Memos {};
    std::array<std::array<QCheckBox *, qz::standards::kSpalten2000>, qz::standards::kSlots2000> CheckBoxen {};
    // the column headings of each page
    std::array<std::array<QLabel *, qz::standards::kSpalten2000>, 3> Ueberschrift {};
    std::array<QLabel *, qz::standards::kSpalten2000> Spaltensumme {};
    QLabel *Label104;
    QPushButton *Button_First;
    QPushButton *Button_Prev;
    QPushButton *Button_Next;
    QPushButton *Button_Last;
    QLabel *Wartehinweis;

protected:
    virtual qz::standards::TNHK2000_Standardraster &Raster() = 0;
    // the headings "AS <level>" on all three pages
    void Ueberschriften_Setzen(const std::array<QString, qz::standards::kSpalten2000> &texte);
    // OK pressed: the logic's close check (true: the form may close).
    virtual bool OK_Pruefen() = 0;
    virtual void Abgebrochen() { }
    void done(int r) override;

private:
    void Aufbauen();
    void Gewicht_Verlassen(int slot);

    bool m_meldet = false;
};

// The NHK 2000 equipment-standard form of the building whose NHK 2000
// record is open in TDM_NHK2000 (kind TDM_NHK2000::Gebaeudeart_ID, which a
// usage-group choice may replace when the kind has no table).
class TForm_NHK2000_Std_Text : public TForm_NHK2000_Raster
{
    Q_OBJECT
public:
    explicit TForm_NHK2000_Std_Text(qz::Dienste &dienste, QWidget *owner = nullptr);
    ~TForm_NHK2000_Std_Text() override;

    // the kind under which the building's cells were last saved
    int ID_Gebaeudeart_AusstStd = 0;

    void FormShow() override;
    qz::standards::TNHK2000_Standardform &Logik() { return *m_logik; }

    TQZBitBtn *btnQZWerte;
    QMenu *PopupMenuProzente;
    QAction *ActionIndividuelleWerteSpeichern;
    QAction *ActionIndividuelleWerteLaden;
    QAction *ActionQZWerte;
    QTimer *TimerClose;

protected:
    qz::standards::TNHK2000_Standardraster &Raster() override { return m_logik->Raster; }
    bool OK_Pruefen() override;

private:
    qz::Dienste &m_dienste;
    std::unique_ptr<qz::standards::TNHK2000_Standardform> m_logik;
};

// The condominium's form: the table of the model in BASISTABELLE, "Modell
// ändern" to switch it; it stores its results itself.
class TForm_WTE_Standard_Texte : public TForm_NHK2000_Raster
{
    Q_OBJECT
public:
    explicit TForm_WTE_Standard_Texte(qz::Dienste &dienste, QWidget *owner = nullptr);
    ~TForm_WTE_Standard_Texte() override;

    void FormShow() override;
    qz::standards::TWTE_Standardform &Logik() { return *m_logik; }
    void Initialisiere_Formular();

    QLabel *Label_Modell;
    TQZBitBtn *Button1;

protected:
    qz::standards::TNHK2000_Standardraster &Raster() override { return m_logik->Raster; }
    bool OK_Pruefen() override;
    void Abgebrochen() override;

private:
    void Modell_Aendern();
    std::unique_ptr<qz::standards::TWTE_Standardform> m_logik;
};

// "Modell ändern": the maker's model or WertR.
class TForm_WTE_Standard_Modell : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_WTE_Standard_Modell(QWidget *owner = nullptr);
    class QRadioButton *rbTarnholt;
    class QRadioButton *rbWertR;
};
