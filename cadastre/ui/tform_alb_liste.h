#pragma once

#include "widgets/controls/ui/tcolumnliste.h"
#include "widgets/forms/ui/tform_stddlg.h"

#include <functional>
#include <memory>
#include <vector>

class QGroupBox;
class QToolButton;
class TDM_ALB_ODBC;
namespace qz {
struct Dienste;
}
namespace qz::data {
class DataSource;
class DBNavigator;
class DBTableView;
class MemoryDataSet;
} // namespace qz::data

// The list of an ALB search: the land-register sheets or parcels the clerk
// types into a grid (or through the assistant), with a pick list of
// districts in the first column; the search button runs the search dialog
// and closes the list when that took the data.
class TForm_ALB_Liste : public TForm_StdDlg
{
    Q_OBJECT
public:
    struct Spalte {
        const char *Feld;
        int Breite; // characters
        int Rasterbreite; // pixels
        QString Titel;
    };
    struct Aufbau {
        const char *Name;
        const char *Titel;
        const char *Rahmen;
        const char *Suchknopf;
        const char *Assistent_Hinweis;
        int Hilfekontext;
        std::vector<Spalte> Spalten;
    };
    TForm_ALB_Liste(QWidget *owner, TDM_ALB_ODBC &Modul, qz::Dienste &Dienste, const Aufbau &Aufbau);
    ~TForm_ALB_Liste() override;

    // The districts of the pick list.
    virtual QStringList Auswahlliste() const = 0;
    // The search dialog on the table; its modal result.
    virtual int Suche_Zeigen() = 0;
    // The assistant on the table.
    virtual void Assistent_Zeigen() = 0;

    void QZBitBtn1Click();
    qz::data::MemoryDataSet &Tabelle() { return *m_tabelle; }

    // Shows a dialog of this one modally (exec by default; tests answer).
    static std::function<int(QDialog &)> &Dialog_Zeigen();

    QGroupBox *Rahmen;
    qz::data::DBNavigator *DBNavigator1;
    qz::data::DBTableView *DBGrid1 = nullptr;
    QToolButton *SB_Assistent;
    TQZBitBtn *QZBitBtn1;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

    TDM_ALB_ODBC &m_modul;
    qz::Dienste &m_dienste;
    std::unique_ptr<qz::data::MemoryDataSet> m_tabelle;
    qz::data::DataSource *m_quelle;
    TColumn m_ersteSpalte;
};
