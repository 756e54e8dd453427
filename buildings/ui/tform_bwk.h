#pragma once

// The operating-cost dialogs (Bewirtschaftungskosten, BWK): of a building,
// of one rental unit, of one cost component, and the administration costs
// and rent-loss risk of the ImmoWertV 2021 model. The computations lie in
// buildings/bwk_rechner.h and buildings/ertrag.h.

#include "buildings/bwk_rechner.h"
#include "widgets/forms/ui/tform_stddlg.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class TQZ_DBEdit;
class TQZIBComboEdit;

namespace qz {
struct Dienste;
}
namespace qz::data {
class DataSet;
class DataSource;
class DBTableView;
} // namespace qz::data

// What the building and the unit dialog share: the choices, the pages and
// the component buttons.
class TForm_BWK_Basis : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm_BWK_Basis(qz::Dienste &Dienste, qz::buildings::BWK_Rechner::Ebene Ebene, QWidget *owner);
    ~TForm_BWK_Basis() override;
    // OK posts the record and the row; every other close ("Abbrechen")
    // puts the record and the row back as they were when the dialog opened
    // (a record the opening appended goes again).
    void done(int r) override;

    bool Initialisiert = false;
    QGroupBox *Gruppe_Berechnung, *Gruppe_Form, *Gruppe_Ansatz;
    QRadioButton *Radio_Berechnung[2];
    QRadioButton *Radio_Form[2];
    QRadioButton *Radio_Ansatz[3];
    QCheckBox *CheckBox_Schoenheit;
    QStackedWidget *Seiten;
    QWidget *Seite_Einheiten, *Seite_Prozent, *Seite_Pauschal, *Seite_Komponenten;
    QGroupBox *Gruppe_Pauschal;
    QWidget *Panel_Pauschal, *Panel_QM;
    TQZ_DBEdit *Edit_Prozent, *Edit_Pauschal, *Edit_QM;
    QList<QWidget *> QM_Controls;
    QPushButton *Button_Nachschlagen;
    QPushButton *Knopf[5]; // Button3, Button7, Button4, Button5, Button6
    TQZ_DBEdit *Edit_Anteil[5];

    void Check_Status();
    void Komponente(int Anteil);
    qz::buildings::BWK_Rechner &Rechner() { return *m_rechner; }
    qz::data::DataSet &Record() const;
    qz::data::DataSet &Zeile() const;

protected:
    bool Mit_Flaeche() const;
    // The building dialog's ImmoWertV 2021 dialogs; false for the others.
    virtual bool Sonderdialog(int Anteil)
    {
        Q_UNUSED(Anteil);
        return false;
    }
    // After a component dialog: the sum of the components.
    void Nach_Komponente();
    void Wahl(const char *Spalte, int Wert);
    void Schoenheit_Geklickt();
    // Binds the redecoration field; Rechnen: the components' sum follows
    // (not on opening: what is stored is shown as it is).
    void Schoenheit_Bindung(bool Rechnen = true);
    // What the record and the row hold when the dialog opens, for
    // "Abbrechen"; Record_Angehaengt: the opening appended the record.
    void Stand_Merken();
    void Record_Angehaengt();
    void Stand_Zuruecksetzen();
    void Radios_Anzeigen();
    void Nachschlagen_Prozent();
    qz::data::DataSource *m_recordQuelle = nullptr;
    qz::data::DataSource *m_zeilenQuelle = nullptr;
    std::unique_ptr<qz::buildings::BWK_Rechner> m_rechner;
    qz::buildings::BWK_Rechner::Ebene m_ebene;
    qz::Dienste &m_dienste;

private:
    struct Stand;
    std::unique_ptr<Stand> m_stand;
};

class TForm_BWK : public TForm_BWK_Basis
{
    Q_OBJECT
public:
    explicit TForm_BWK(qz::Dienste &Dienste, QWidget *owner = nullptr);

    QComboBox *CB_BWKModell;
    qz::data::DBTableView *Grid_Einheiten;
    QPushButton *Button2;

    void Setze_Modell(int Modell);
    void Einheit_Bearbeiten();

protected:
    void showEvent(QShowEvent *e) override;
    bool Sonderdialog(int Anteil) override;
};

class TForm_BWK_Meh : public TForm_BWK_Basis
{
    Q_OBJECT
public:
    explicit TForm_BWK_Meh(qz::Dienste &Dienste, QWidget *owner = nullptr);

protected:
    void showEvent(QShowEvent *e) override;
};

// One component of an operating-cost record.
class TForm_BWK_Form_Einzel : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm_BWK_Form_Einzel(qz::Dienste &Dienste, int Anteil, QWidget *owner = nullptr);
    void done(int r) override;

    void Set_BWK_Quelle(qz::data::DataSource *Quelle) { m_record = Quelle; }
    void Set_Bezugsquelle(qz::data::DataSource *Quelle, const QString &Rohertrag, const QString &Flaeche);
    double Get_Prozent() const;
    double Get_Betrag() const;
    double Get_Betrag_QM() const;
    void Set_Betrag(double Wert);

    int Anteil;
    QComboBox *ComboBox1; // "Bewertungsansatz"
    QStackedWidget *Seiten;
    QLabel *Label_Hinweis;
    QLabel *Panel_Prozent[2];
    TQZ_DBEdit *Edit_Prozent, *Edit_Betrag, *Edit_QM;
    QTabWidget *Einzelaufstellung;
    TQZ_DBEdit *Edit_Zeile[16];
    TQZIBComboEdit *Bezeichnung[2];
    QPushButton *Button_Nachschlagen;

    void Set_Art(int Index);
    void Prozent_Verlassen();
    void Betrag_Verlassen();
    void QM_Verlassen();
    void Zeile_Verlassen(int Nr);

protected:
    void showEvent(QShowEvent *e) override;

private:
    qz::data::DataSet *Record() const;
    double Bezug(const QString &Feld) const;
    void Zeige_Prozent();
    void Nachschlagen();
    qz::data::DataSource *m_record = nullptr;
    qz::data::DataSource *m_bezug = nullptr;
    QString m_rohertrag, m_flaeche;
    int m_art = -1;
    bool m_ok = false;
    qz::Dienste &m_dienste;
};

struct BwkAbschnitt;

// The two dialogs of the ImmoWertV 2021 model on the building's record:
// sections of input rows that recompute on leaving, OK posts the record
// (never commits), every other close cancels it.
class TForm_BWK_ImmoWertV21 : public TForm_StdDlg
{
    Q_OBJECT
public:
    void done(int r) override;

protected:
    TForm_BWK_ImmoWertV21(const char *Name, const QString &Titel, const QList<BwkAbschnitt> &Abschnitte,
                          const char *Summe, std::function<void()> Rechnen, QWidget *owner);
};

// ImmoWertV 2021: administration costs ("Verwaltungskosten").
class TFormBWKVerwaltungskosten : public TForm_BWK_ImmoWertV21
{
    Q_OBJECT
public:
    explicit TFormBWKVerwaltungskosten(QWidget *owner = nullptr);
};

// ImmoWertV 2021: rent-loss risk ("Mietausfallwagnis").
class TFormBWKMietausfallwagnis : public TForm_BWK_ImmoWertV21
{
    Q_OBJECT
public:
    explicit TFormBWKMietausfallwagnis(QWidget *owner = nullptr);
};
