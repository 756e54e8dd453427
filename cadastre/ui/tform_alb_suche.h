#pragma once

#include "cadastre/talbuebernahme.h"
#include "widgets/forms/ui/tform_stddlg.h"

#include <functional>

class QPlainTextEdit;

// The search dialog of an ALB list: on showing it looks the listed rows up
// and reports in its protocol what was found; "  &Daten aus ALB übernehmen"
// takes them into the open contract and closes with OK unless a row was
// not found.
class TForm_ALB_Suche : public TForm_StdDlg
{
    Q_OBJECT
public:
    using Lauf = std::function<void(TALBUebernahme &)>;
    TForm_ALB_Suche(QWidget *owner, const QString &Titel, Lauf Vorschau, Lauf Import);

    void FormShow() override;
    void Button_OKClick();
    const TALBUebernahme &Uebernahme() const { return m_lauf; }

    QPlainTextEdit *Memo_Protokoll;

private:
    void Protokoll_Zeigen();

    Lauf m_vorschau;
    Lauf m_import;
    TALBUebernahme m_lauf;
    int m_gezeigt = 0; // protocol lines already in the memo
};
