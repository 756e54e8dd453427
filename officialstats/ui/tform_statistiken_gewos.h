/*
 * Declares a criteria window whose fields are built once by the constructor and read back together
 * by Kriterien().
 */
#pragma once

// "Statistiken: Gewos": the criteria of the turnover report to GEWOS.

#include "officialstats/reports/bericht_gewos.h"
#include "officialstats/ui/tform_statistikkriterien.h"

class QPlainTextEdit;

class TForm_Statistiken_Gewos : public TForm_Statistikkriterien
{
    Q_OBJECT
public:
    explicit TForm_Statistiken_Gewos(qz::Dienste &dienste, QWidget *owner = nullptr);

    QLineEdit *edtGeschaeftsjahr;
    QLineEdit *SE_REG_Jahr_Von;
    QLineEdit *SE_REG_Jahr_Bis;
    TBmDateEdit *Ed_Von;
    TBmDateEdit *ED_Bis;
    QLineEdit *txtPLZ;
    QPlainTextEdit *Memo_Bemerkungen;

    // Reads the fields at the moment of the call; an empty date field gives an invalid QDate.
    qz::documents::Bericht_GEWOS::Kriterien Kriterien() const;
    void FormShow() override;
};
