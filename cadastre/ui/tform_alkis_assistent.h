#pragma once

#include "widgets/forms/ui/tform_stddlg.h"

#include <utility>
#include <vector>

class QComboBox;
class QGroupBox;
class QLineEdit;
namespace qz::data {
class DataSet;
class DataSource;
class DBNavigator;
} // namespace qz::data

// The assistant of a cadastre search grid (ALKIS and ALB): one row of the search
// dialog's table at a time, with a pick list of districts. OK posts the
// row; any other close discards its unposted input.
class TForm_ALKIS_Assistent : public TForm_StdDlg
{
    Q_OBJECT
public:
    struct Aufbau {
        const char *Titel;
        const char *Gruppe;
        const char *Auswahl_Feld;
        const char *Auswahl_Label;
        // the edits below the pick list: field and label
        std::vector<std::pair<const char *, const char *>> Felder;
    };
    TForm_ALKIS_Assistent(QWidget *owner, qz::data::DataSet &Tabelle, const Aufbau &Aufbau);

    // The districts the pick list offers (set before it is shown).
    QStringList Auswahl;

    void FormShow() override;
    void Button_OKClick();
    void done(int r) override;

    qz::data::DBNavigator *DBNavigator1;
    QGroupBox *GroupBox1;
    QComboBox *ComboBox_Auswahl;
    std::vector<QLineEdit *> Edits;

private:
    qz::data::DataSet &m_tabelle;
    qz::data::DataSource *m_quelle;
};
