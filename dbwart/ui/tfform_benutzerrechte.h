#pragma once

// "Benutzerrechte": the rights of the current program user as tick boxes in
// four groups; every tick is written into the user's row at once.

#include <QDialog>

#include <functional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace qz::data {
class DataSet;
}

namespace qz::dbwart {

class TDM_DBWart;

class TFForm_Benutzerrechte : public QDialog
{
    Q_OBJECT
public:
    // Works on the current row of the program users' dataset (the data
    // module's); reads every right column by name (a missing one raises the
    // database layer's error).
    TFForm_Benutzerrechte(TDM_DBWart &dm, data::DataSet &benutzer, QWidget *parent = nullptr);

    // The tick of the right column (nullptr when unknown).
    QCheckBox *Haken(const QString &spalte) const;
    // The tick groups by tag: 0 markets, 1 contracts, 2 program, 3 other.
    QGroupBox *Gruppe(int tag) const { return m_gruppen.at(static_cast<size_t>(tag)); }

    // A changed group writes all its ticks (cxCheckGroup1PropertiesChange).
    void cxCheckGroup1PropertiesChange(int tag);
    // "Erweiterte Rechtevergabe".
    void cxButton1Click();

    QLabel *Label_Benutzer;
    QPushButton *cxButton1;
    QPushButton *Button_Schliessen;

protected:
    void done(int r) override;

private:
    TDM_DBWart &m_dm;
    data::DataSet &m_benutzer;
    std::vector<QGroupBox *> m_gruppen;
    std::vector<QCheckBox *> m_haken; // in the order of the rights table
};

} // namespace qz::dbwart
