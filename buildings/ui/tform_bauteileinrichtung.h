#pragma once

// Special building parts, special fittings and inventory of the current
// building or of the condominium record, estimated as an itemised list, a
// lump sum or a percentage; with the row assistant of the list.

#include "buildings/ui/tform_pauschprozeinzel.h"

#include <QStringList>

class QComboBox;
class QLabel;
class QStackedWidget;
class TDM_WohnungsTeileigentum;
class TQZ_DBEdit;
class TQZIBComboEdit;

namespace qz::data {
class DataSet;
class DataSource;
class DBNavigator;
class DBTableView;
} // namespace qz::data

namespace qz::buildings {
struct Bauteilart_Info;
}

class TForm_BauteilEinrichtung : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm_BauteilEinrichtung(qz::Dienste &Dienste, QWidget *owner = nullptr);
    ~TForm_BauteilEinrichtung() override;
    void done(int r) override;

    // Set by the opener before showing.
    bool Ist_Teileigentum = false;
    int Bauteil_Art = 1;
    TDM_WohnungsTeileigentum *Teileigentum = nullptr; // the condominium module (Ist_Teileigentum)

    QString Art_Feld;
    QComboBox *ComboBox1;
    QStackedWidget *Seiten;
    qz::data::DBTableView *DBGrid1;
    qz::data::DBNavigator *DBNavigator1;
    TQZ_DBEdit *DBEdit1, *DBEdit2, *DBEdit3, *DBEdit4;
    QLabel *Label_Bezug, *Label_Bezugswert;
    QPushButton *Button3, *BitBtn4;
    QStringList Auswahlliste; // designations of the kind's lookup table

    int Get_Rechte_ID() const;
    void Set_Art();
    void Fuelle_Liste();
    void Prozent_Verlassen();
    void Zeilenassistent();

protected:
    void showEvent(QShowEvent *e) override;

private:
    qz::data::DataSet *Wertzeile() const;
    qz::data::DataSet *Liste() const;
    void Summieren();
    const qz::buildings::Bauteilart_Info *m_info = nullptr;
    int m_vorher = -1;
    bool m_ok = false;
    double m_bezug = 0;
    TColumn m_bezeichnung; // the designation column under field rights
    qz::Dienste &m_dienste;
};

// The row assistant of the list: one row with its designation from the
// kind's lookup table and its value.
class TForm_BauteilEinrichtung_Edit : public TForm_Std_Tabellenassistent
{
    Q_OBJECT
public:
    TForm_BauteilEinrichtung_Edit(qz::Dienste &Dienste, qz::data::DataSource *Liste, int Art, QWidget *owner = nullptr);
};
