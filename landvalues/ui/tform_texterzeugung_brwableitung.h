#pragma once

// "Ausgabe der BRW Ableitung": asks for the file name and writes one group
// of a standard land value derivation with the results of its steps as a
// workbook (.xlsx), which the desktop then opens when the setting
// EXCEL_STARTEN of DATENANALYSE is on. The wizard fills Eingabe (and the
// characteristic choice through Setze_Auswahl) before showing it.

#include "landvalues/ableitung/brwableitungsbericht.h"
#include "widgets/forms/ui/tform_stddlg.h"

#include <functional>

class QLineEdit;
class QToolButton;
class TForm_BRWAbleitungMittelwertAnpassungAuswahl;
namespace qz {
struct Dienste;
}

class TForm_Texterzeugung_BRWAbleitung : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm_Texterzeugung_BRWAbleitung(qz::Dienste &Dienste, qz::brw::BRWBerichtQuellen Quellen,
                                     QWidget *owner = nullptr);

    qz::brw::BRWBerichtEingabe Eingabe;
    // The choice dialog of step 2 in mean mode, loaded for the group.
    void Setze_Auswahl(const TForm_BRWAbleitungMittelwertAnpassungAuswahl *Auswahl);

    QLineEdit *Ed_DateiPfadName;
    QToolButton *SB_SaveDialog;

    void FormShow() override;
    void SB_SaveDialogClick();
    // "&OK": collects and writes the report; true when it was saved.
    bool Button_OKClick();
    void done(int r) override;

    // What the dialog asks its surroundings (tests replace them): the
    // folder "Auswertungen", the logged-in user, the setting EXCEL_STARTEN
    // and the desktop's opener of a written workbook. User and setting:
    // empty, the services answer.
    static std::function<QString()> Auswertungsordner;
    static std::function<QString()> Benutzername;
    static std::function<bool()> Excel_Starten;
    static std::function<void(const QString &Datei)> Dokument_Oeffnen;

private:
    QString Benutzer() const;
    bool Excel_Oeffnen() const;
    qz::Dienste &m_dienste;
    qz::brw::BRWBerichtQuellen m_quellen;
};
