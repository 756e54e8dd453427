#pragma once

// "Bodenrichtwertliste": the list of standard land values to pick one from.
// The caller hands the list (its data source and the mapping of a record
// onto its rows) with the routine that stores it, may preset zone and key
// date on which the list is positioned when shown, and may fill the form's
// record: a record with a zone and a value other than 0 is appended to the
// list as a new entry when the form shows. On OK the list is posted, its
// current row read into the record and the list stored; the caller then
// reads the record.

#include "landvalues/tbrwdbzuordnungsliste.h"
#include "shell/forms/ui/tform_stddlg.h"

#include <functional>
#include <memory>

namespace qz::data {
class DataSource;
class DBNavigator;
class DBTableView;
} // namespace qz::data

class TForm_Bodenrichtwerte : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm_Bodenrichtwerte(qz::data::DataSource *Liste, std::unique_ptr<TBrwDbZuordnungsliste> Zuordnung,
                          std::unique_ptr<TBrwFelder> Felder, std::function<void()> Speichern,
                          QWidget *owner = nullptr);
    ~TForm_Bodenrichtwerte() override;

    // the preset position: zone and key date as a day number
    QString Zone;
    int Stichtag = 0;
    TBrwFelder &Felder() const { return *m_felder; }
    // pick mode for a read-only contract: no insert, no delete
    void Setze_Auswahlmodus();
    qz::data::DBNavigator *Navigator;
    qz::data::DBTableView *Grid;

    // The row of the zone and day (the list stays where it was when there is none).
    static bool Positioniere(qz::data::DataSet &Liste, const QString &Zone, int Stichtag);

protected:
    void FormShow() override;
    void done(int r) override;

private:
    qz::data::DataSource *m_liste;
    std::unique_ptr<TBrwDbZuordnungsliste> m_zuordnung;
    std::unique_ptr<TBrwFelder> m_felder;
    std::function<void()> m_speichern;
    bool m_auswahl = false;
};
