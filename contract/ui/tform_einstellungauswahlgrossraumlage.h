#pragma once

#include "widgets/forms/ui/tform_stddlg.h"

#include <QPointer>

class QGroupBox;
class QRadioButton;
class TDM_Nachschlagelisten_ubbl;
namespace qz::data {
class DBNavigator;
class DBTableView;
} // namespace qz::data

// Maintains the two-level choice lists with which the entry pages describe
// the large-scale location of a plot: the quarter character (kind 2) and
// the settlement character (kind 3) of N_DOPPELAUSWAHL. The upper level and
// the lower entries of the current upper entry each have a navigator and a
// grid. All edits run in the lists' own transaction: OK commits them,
// Cancel rolls them back.
class TForm_EinstellungAuswahlGrossraumLage : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_EinstellungAuswahlGrossraumLage(TDM_Nachschlagelisten_ubbl *Listen, QWidget *owner = nullptr);
    ~TForm_EinstellungAuswahlGrossraumLage() override;

    QGroupBox *RadioGroup_Auswahl;
    // the items "Quartiercharakter" (index 0) and "Siedlungscharakter" (1)
    QRadioButton *Radio_Quartiercharakter;
    QRadioButton *Radio_Siedlungscharakter;
    QGroupBox *GroupBox_Ebene1;
    QGroupBox *GroupBox_Ebene2;
    qz::data::DBNavigator *DBNavigator1;
    qz::data::DBNavigator *DBNavigator2;
    qz::data::DBTableView *DBGrid1;
    qz::data::DBTableView *DBGrid2;

    // The index of the chosen item (0 or 1); its list kind is index + 2.
    int ItemIndex() const;
    void Setze_ItemIndex(int Index);

    void FormShow() override;
    void done(int r) override;

private:
    void Auswahl_Geaendert();
    void Grid_Verlassen(qz::data::DBTableView *Grid);

    QPointer<TDM_Nachschlagelisten_ubbl> m_listen;
    // the watch on the application's focus; it ends before the grids go
    QMetaObject::Connection m_fokus;
};
