#pragma once

#include "widgets/forms/ui/tform_stddlg.h"

#include <QPointer>

class QLabel;
class TQZ_DBEdit;
class TQZIBComboEdit;
namespace qz::data {
class DataSource;
class DBNavigator;
} // namespace qz::data
namespace qz::fb {
class Database;
}

// Edits the members of one area of the expert committee, one member at a
// time: title and name, and profession. It works on the current row of a
// member table (text fields NAME and BERUF) whose data source the caller
// hands over with Setze_Datenquelle before showing the dialog modally; the
// caller sets the area's heading as caption and frees the dialog.
//
// Showing it without a data source reports "Dataset wurde nicht
// zugewiesen." and closes it again. An empty member table gets a new row;
// OK posts a pending row, and when that fails the dialog stays open with
// the error so that nothing typed is lost. Cancel posts nothing.
class TForm_INI_Gaa_Zusammensetzung : public TForm_StdDlg
{
    Q_OBJECT
public:
    // Datenbank: the main database, whose list of professions the profession
    // field offers (null: the field offers none).
    explicit TForm_INI_Gaa_Zusammensetzung(qz::fb::Database *Datenbank, QWidget *owner = nullptr);

    qz::data::DBNavigator *DBNavigator1;
    QLabel *Label_Name;
    TQZ_DBEdit *DBEdit_Name;
    QLabel *Label_Beruf;
    // The profession list is the table N_INI_GAA_BERUF of the main
    // database (the central data module's connection when it exists).
    TQZIBComboEdit *DBComboEdit_Beruf;

    void Setze_Datenquelle(qz::data::DataSource *datenquelle);
    bool Datenquelle_Zugewiesen() const { return m_zugewiesen; }

    void FormShow() override;
    void done(int r) override;

private:
    QPointer<qz::data::DataSource> m_datenquelle;
    bool m_zugewiesen = false;
};
