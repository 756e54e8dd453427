#pragma once

#include "widgets/forms/ui/tform_stddlg.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;

namespace qz {
class Datenbankdienst;
}
namespace qz::buildings {
class Baupreisindexreihe;
}
namespace qz::fb {
class Database;
class Transaction;
} // namespace qz::fb
namespace qz::data {
class DataSource;
class DBNavigator;
class DBTableView;
} // namespace qz::data

// The building price index tables of the three kinds of building: browse a
// series, correct a row or extend the series by the next quarter. Edits are
// written into the table of the series shown, in a transaction of the
// window: OK commits, every other close rolls back. New rows take their key
// from the table's generator.
class TForm_Baupreisindextabelle : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_Baupreisindextabelle(qz::Datenbankdienst &Datenbank, QWidget *owner = nullptr);
    ~TForm_Baupreisindextabelle() override;

    QStackedWidget *PageControl1; // 0 "Baupreisindex", 1 "Einzelansicht"
    QComboBox *ComboBox_Gebaeudeart;
    qz::data::DBNavigator *DBNavigator1;
    qz::data::DBTableView *DBGrid1;
    QLabel *Label_Hinweis;
    QLineEdit *Edit_Jahr;
    QLineEdit *Edit_Quartal;
    TQZBitBtn *Button_Aendern;
    TQZBitBtn *Button_Ergaenzen;

    // Opens the residential series at its last row (also done on show).
    void Oeffnen();
    // The series of the kind of building at its last row, with its caption.
    void Gebaeudeart_Waehlen(int Index);
    void Baupreisindex_Aendern();
    void Tabelle_Ergaenzen();
    // The quarter after the last row: quarter 4 goes on with quarter 1 of
    // the next year, an annual row (no quarter) with quarter 1 of its year.
    static void Naechstes_Quartal(int Jahr, int Quartal, int &Neues_Jahr, int &Neues_Quartal);

    qz::buildings::Baupreisindexreihe &Reihe() const { return *m_reihe; }
    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void Reihe_Oeffnen(const QString &Tabelle);
    qz::fb::Database *m_db;
    std::unique_ptr<qz::fb::Transaction> m_transaktion;
    std::unique_ptr<qz::buildings::Baupreisindexreihe> m_reihe;
    qz::data::DataSource *m_quelle;
    bool m_geoeffnet = false;
};

namespace qz::mainf {
struct TMainF_Anbindung;
}

namespace qz::buildings {
// enters the window in the main window's link table
void Baupreisindextabelle_Registrieren(qz::mainf::TMainF_Anbindung &Anbindung);
} // namespace qz::buildings
