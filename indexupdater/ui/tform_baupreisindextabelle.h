#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QTableWidget;

namespace qz::indexupdater {

class Tdm_Main;

// The read-only view of the three building price index tables of the
// connected database, on the newest row.
class TForm_Baupreisindextabelle : public QDialog
{
    Q_OBJECT
public:
    explicit TForm_Baupreisindextabelle(Tdm_Main &dm, QWidget *parent = nullptr);

    bool B_Standard = true;

    // Reads the chosen table again and goes to its last row.
    void Oeffnen();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ComboBox1Change(int index);

    Tdm_Main &m_dm;
    QComboBox *ComboBox1;
    QTableWidget *DBGrid1;
    QLabel *Memo1;
};

} // namespace qz::indexupdater
