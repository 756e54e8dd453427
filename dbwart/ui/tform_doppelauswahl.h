#pragma once

// "Auswahlmenüs für großräumige Lage": the two levels of the choice lists of
// kind 9 ("Ebene 1" above, its entries in "Ebene 2"); OK commits, anything
// else rolls back.

#include "dbwart/ui/tform_stddlg.h"

namespace qz::data {
class DBTableView;
}

namespace qz::dbwart {

class TDoppelauswahl;

class TForm_Doppelauswahl : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_Doppelauswahl(TDoppelauswahl &listen, QWidget *owner = nullptr);
    ~TForm_Doppelauswahl() override;

    data::DBTableView *DBGrid1, *DBGrid2;

protected:
    void showEvent(QShowEvent *e) override;
    void done(int r) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    TDoppelauswahl &m_listen;
    bool m_offen = false;
};

} // namespace qz::dbwart
