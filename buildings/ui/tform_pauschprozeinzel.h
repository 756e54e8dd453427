#pragma once

// The generic entry of a value as a lump sum, a percentage of a reference
// or an itemised list, its row assistant, and the outdoor facilities of the
// contract built on it.

#include "widgets/controls/ui/tcolumnliste.h"
#include "widgets/forms/ui/tform_stddlg.h"

#include <QStringList>

class QComboBox;
class QLabel;
class QStackedWidget;
class QTimer;
class TQZ_DBEdit;
class TQZIBComboEdit;

namespace qz {
struct Dienste;
}
namespace qz::data {
class DataSet;
class DataSource;
class DBNavigator;
class DBTableView;
} // namespace qz::data
namespace qz::fb {
class Database;
}

class TForm_Std_PauschProzEinzel : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_Std_PauschProzEinzel(QWidget *owner = nullptr);
    void done(int r) override;

    bool Nur_Lesen = false;
    int Vorgabe_Art = 0;
    QString Art_Feld;
    QString Nachschlagetabelle;
    qz::fb::Database *Nachschlage_Datenbank = nullptr;
    QString Listenfeld;
    void Setze_Rechte_ID(int ID);
    int Rechte_ID = -1;

    QComboBox *ComboBox1;
    QStackedWidget *Seiten; // pauschal, prozentual, Einzelaufstellung
    TQZ_DBEdit *DBEdit1, *DBEdit2, *DBEdit3, *DBEdit4;
    TQZ_DBEdit *DBEdit_ProzVon1, *DBEdit_ProzVon2, *DBEdit_ProzVon3;
    qz::data::DBTableView *DBGrid1;
    qz::data::DBNavigator *DBNavigator1;
    QLabel *Panel6, *Panel4, *Label14, *Label11, *Label15;
    QPushButton *Button1, *BitBtn1;
    QTimer *Timer_Calc_Proz, *Timer_Close;
    QStringList Auswahlliste;

    void Fuelle_Liste();
    void Calc_Proz();
    void Check_And_Post(qz::data::DataSet &ds);
    void Check_Edit_State(qz::data::DataSet &ds);
    void Eintrag_Gewaehlt();
    void Prozent_Verlassen();
    void Tabellenassistent();

protected:
    void showEvent(QShowEvent *e) override;
    virtual void Nachschlagen() { }
    // After a close without OK: the value record as it was; a descendant
    // whose itemised value is the sum of the list takes it again here.
    virtual void Nach_Abbruch() { }
    qz::data::DataSet *Wertzeile() const;
    qz::data::DataSet *Liste() const;

private:
    void Seitenwechsel(int Art);
    bool m_ok = false;
    TColumn m_bezeichnung; // the designation column under field rights
};

class TForm_Std_Tabellenassistent : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm_Std_Tabellenassistent(qz::data::DataSource *Liste, const QString &Bezeichnungsfeld, const QString &Wertfeld,
                                QWidget *owner = nullptr);
    void done(int r) override;
    bool Nur_Lesen = false;
    void Setze_Rechte_ID(int ID);
    QLabel *Label1, *Label2;
    TQZIBComboEdit *QZIBComboEdit1;
    TQZ_DBEdit *DBEdit1;

protected:
    void showEvent(QShowEvent *e) override;

private:
    qz::data::DataSource *m_liste;
    bool m_ok = false;
};

// "Sachwert der Außenanlagen": the outdoor facilities of the open contract.
class TForm_Aussenanlagen : public TForm_Std_PauschProzEinzel
{
    Q_OBJECT
public:
    explicit TForm_Aussenanlagen(QWidget *owner = nullptr);

protected:
    void showEvent(QShowEvent *e) override;
    void Nachschlagen() override;
    void Nach_Abbruch() override;
};

// Opens the outdoor-facility dialog as the buildings tab does; true on OK.
bool Zeige_Aussenanlagen(qz::Dienste &Dienste, QWidget *owner);
