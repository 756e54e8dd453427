#pragma once

// The tab "Gebäude/Erträge" of the contract entry window: the cost-value
// summary of the contract with the buttons to its inputs, the building
// list that chooses the way of valuing a building, and the two small
// dialogs of a building's designation, year and condition.

#include "buildings/ui/tform_gebaeudewert.h"
#include "contract/ui/tform_ergebnisuebersicht.h"
#include "core/dienste.h"

#include <QPointer>

class QLabel;
class QPushButton;
class QTimer;
class TQZ_DBEdit;
class TQZ_DBLookupComboBox;
class TQZIBComboEdit;
class TQZ_Edit;

namespace qz::data {
class DBNavigator;
class DBTableView;
} // namespace qz::data

class TForm_Objektart_Gebaeude : public TForm_StdTSClient
{
    Q_OBJECT
public:
    explicit TForm_Objektart_Gebaeude(qz::Dienste &Dienste, QWidget *owner = nullptr);
    ~TForm_Objektart_Gebaeude() override;

    QPushButton *ButtonGebWert, *ButtonAussenanl, *ButtonBodenwertSW, *ButtonSonstUmstSW, *Button1, *Button2, *Button3;
    QLabel *lblSachwertBodenwert, *Label5, *ImageLZS;
    TQZ_DBEdit *Edit_Bodenwert1, *Edit_Bodenwert2;
    QTimer *TimerLZS;
    // The help context of the special-features buttons by object type.
    static int Besonderheiten_Hilfekontext(int Art);
    void TimerLZS_Tick();
    // The long text shown once when the yield rate turns negative (kept
    // for tests).
    QString Letzter_Hinweis;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void Vor_Dialog();
    void Bodenwert();
    void Besonderheiten(QPushButton *b);
};
extern QPointer<TForm_Objektart_Gebaeude> Form_Objektart_Gebaeude;

class TForm_Gebaeudeliste : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_Gebaeudeliste(qz::Dienste &Dienste, QWidget *owner = nullptr);
    qz::data::DBTableView *Grid;
    QPushButton *Button2, *Button4, *Button5, *Button1, *Button6;
    // Opens the value dialog of the current building; false with the
    // message when the contract has no building.
    bool Wertdialog(bool Pauschal);

private:
    qz::Dienste &m_dienste;
};

class TForm_Gebaeude_Edit : public TForm_Gebaeudedialog
{
    Q_OBJECT
public:
    explicit TForm_Gebaeude_Edit(qz::Dienste &Dienste, QWidget *owner = nullptr);
    TQZIBComboEdit *QZIBComboEdit1;
    TQZ_DBEdit *Edit_Baujahr;
    TQZ_DBLookupComboBox *Objektzustand;

protected:
    void showEvent(QShowEvent *e) override;
    void OK_Klick() override;
};

class TForm_Gebaeude_aendern : public TForm_Gebaeude_Edit
{
    Q_OBJECT
public:
    explicit TForm_Gebaeude_aendern(qz::Dienste &Dienste, QWidget *owner = nullptr);
    TQZ_Edit *Edit_Bezeichnung_Alt, *Edit_Baujahr_Alt;

protected:
    void showEvent(QShowEvent *e) override;
};

// Appends a building row (after moving to the first) and lets the clerk
// fill it; nothing stays without OK.
int Neues_Gebaeude_Erfassen(qz::Dienste &Dienste, QWidget *owner);
