#pragma once

#include <QDialog>

class QFrame;
class TDM_Datenbanken;
class TQZBitBtn;
class Vertragsauswahlraster;

// "Verträge auswählen" before a recalculation of several contracts: the
// contracts of the search result with their ticks; OK asks once more
// whether the captured values are to be overwritten (unless the caller asks
// itself: Bestaetigen false).
class TForm_Vertraege_Auswaehlen_Neuberechen : public QDialog
{
    Q_OBJECT
public:
    explicit TForm_Vertraege_Auswaehlen_Neuberechen(TDM_Datenbanken &dm, QWidget *owner = nullptr);

    Vertragsauswahlraster *Raster;
    QFrame *Panel2;
    TQZBitBtn *Button_OK;
    TQZBitBtn *Button_Cancel;
    bool Bestaetigen = true;

    void FormShow();
    void Button_OKClick();

protected:
    void showEvent(QShowEvent *e) override;
};
