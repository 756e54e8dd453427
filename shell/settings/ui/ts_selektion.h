#pragma once

// Settings page "Selektion": how the result of a selection is shown (one or
// several lines per contract) and how many contracts one result page holds.

#include "shell/settings/ui/teinstellungsseite.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

class TS_SELEKTION : public TEinstellungsseite
{
    Q_OBJECT
public:
    TS_SELEKTION(TEinstellungskontext &k, QWidget *parent = nullptr);

    void Beim_Zeigen() override;
    void Speichern() override;

    // How long a hint balloon stays.
    static constexpr int kHinweisDauer = 5000;

    QRadioButton *RB_Normal, *RB_MehrereZeilen;
    QCheckBox *CB_Paging;
    QComboBox *CB_PagingAnzahl; // enabled while paging is on
    QLabel *Img_Normal, *Img_MehrereZeilen, *Img_Anzahl;

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;
};

TEinstellungsseite *Erzeuge_TS_SELEKTION(TEinstellungskontext &k, QWidget *parent);
