#pragma once

#include "widgets/controls/ui/tcolumnliste.h"
#include "widgets/forms/ui/tform_stddlg.h"

#include <functional>
#include <memory>

class QLabel;
class QToolButton;
class TAlkisRequest;
class IAlkisDialogConfig;
namespace qz {
struct Dienste;
}
namespace qz::data {
class DataSource;
class DBNavigator;
class DBTableView;
class MemoryDataSet;
} // namespace qz::data

// "ALKIS Daten übernehmen": the land-register sheets (kind 2) or parcels
// (kind 1) the clerk wants from the cadastre for the open contract, typed
// into a grid or through the assistant; the search opens the import dialog.
class TForm_Alkis_Such_Dialog : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm_Alkis_Such_Dialog(QWidget *owner, int Art, qz::Dienste &Dienste);
    ~TForm_Alkis_Such_Dialog() override;

    void Erzeuge_Spalten();
    bool Pruefe_Eingaben();
    void Starte_Suche();
    void btnAssistentClick();
    // The pick list of the first column: the districts of the plot town, or
    // the cadastral districts of the current land-register district.
    QStringList Auswahlliste() const;

    int Art() const { return m_art; }
    TAlkisRequest &Anfrage() { return *m_anfrage; }
    qz::data::MemoryDataSet &Tabelle() { return *m_tabelle; }

    // Shows a dialog of this one modally (exec by default; tests answer).
    static std::function<int(QDialog &)> &Dialog_Zeigen();

    QLabel *Label_Ueberschrift;
    qz::data::DBNavigator *DBNavigator1;
    qz::data::DBTableView *DBGrid1 = nullptr;
    QToolButton *btnAssistent;
    TQZBitBtn *Button_Suchen;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    int m_art;
    qz::Dienste &m_dienste;
    std::unique_ptr<TAlkisRequest> m_anfrage;
    IAlkisDialogConfig *m_config = nullptr;
    std::unique_ptr<qz::data::MemoryDataSet> m_tabelle;
    qz::data::DataSource *m_quelle;
    TColumn m_ersteSpalte;
};
