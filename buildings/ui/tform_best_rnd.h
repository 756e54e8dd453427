#pragma once

#include "buildings/rnd_assistent.h"
#include "widgets/forms/ui/tform_stddlg.h"

#include <QPointer>

#include <map>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTimer;
class QToolButton;
class TDM_Gebaeude;
namespace qz {
struct Dienste;
}

// The dialog "Bestimmung der Restnutzungsdauer" of the current building:
// the sentence of tick boxes, years and points over the assistant's logic
// (qz::buildings::RND_Assistent), which it shows after every event. The
// caller has opened the RND data (TDM_Gebaeude::Open_RND_Bestimmung).
class TForm_Best_RND : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm_Best_RND(TDM_Gebaeude &Gebaeude, qz::Dienste &Dienste, QWidget *owner = nullptr);
    ~TForm_Best_RND() override;

    qz::buildings::RND_Assistent &Logik() { return m_logik; }

    std::map<int, QCheckBox *> CheckBox; // by the box numbers of the logic
    QLineEdit *QZ_DBEdit2 = nullptr; // JAHR_ENTKERNUNG
    QLineEdit *QZ_DBEdit3 = nullptr; // NEUES_BAUJAHR
    QLineEdit *QZ_DBEdit4 = nullptr; // RND_NACH_MODERNISIERUNG
    QLineEdit *QZ_DBEdit_Baujahr = nullptr;
    QLineEdit *QZ_DBEdit6 = nullptr; // RND_OLD
    QLineEdit *edtGND = nullptr;
    QLineEdit *QZ_EditStichtag = nullptr;
    QLineEdit *edtBaujahr = nullptr;
    QLineEdit *edtAlter = nullptr;
    QLineEdit *QZ_EditvorlRND = nullptr;
    QLineEdit *QZ_Edit8 = nullptr; // MODERNISIERUNGSSTANDARD
    QComboBox *Combot_Modernisierung = nullptr;
    QComboBox *DBComboBox1 = nullptr; // KERNSANIERUNG
    QComboBox *DBComboBoxPunktraster = nullptr;
    QPlainTextEdit *DBMemo1 = nullptr;
    QToolButton *Button3 = nullptr; // text modules
    QToolButton *QZSpeedButton2 = nullptr; // new year of construction
    QToolButton *QZSpeedButton3 = nullptr; // modernisation points
    QToolButton *QZSpeedButton6 = nullptr; // lookup table
    QLabel *Label_Alter = nullptr;
    QLabel *Label_Ergebnis = nullptr;
    QTimer *Timer1 = nullptr;

    void FormShow() override;
    void done(int r) override;
    // Shows the logic's state.
    void Anzeigen();

    void QZSpeedButton2Click();
    void QZSpeedButton3Click();
    void QZSpeedButton4Click();
    void Button3Click();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    TDM_Gebaeude &m_geb;
    qz::Dienste &m_dienste;
    qz::buildings::RND_Assistent m_logik;
    bool m_zeigt = false;
};
