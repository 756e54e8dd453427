#pragma once

// The income dialog "Erträge": the buildings of a built-up contract with
// their rental units, gross income, operating costs, the comparison rent of
// the market-data shop and the useful lives.

#include "buildings/ertrag.h"
#include "widgets/controls/ui/tcolumnliste.h"
#include "widgets/forms/ui/tform_stddlg.h"

class QLabel;
class QPushButton;
class TQZ_DBEdit;

namespace qz {
struct Dienste;
}
namespace qz::data {
class DBNavigator;
class DBTableView;
} // namespace qz::data
namespace qz::mainf {
struct TMainF_Anbindung;
}

class TForm_Ertraege : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_Ertraege(qz::Dienste &Dienste, QWidget *owner = nullptr);
    ~TForm_Ertraege() override;
    void done(int r) override;
    void Erweiterte_Rechte_Initialisieren() override;
    void Erweiterte_Rechte_Freigeben() override;

    // null until the constructor builds them: the application-wide event
    // filter of the base form already runs while it does
    qz::data::DBTableView *DBGrid1 = nullptr, *DBGrid2 = nullptr;
    QPushButton *Button5 = nullptr, *Button2 = nullptr, *Button6 = nullptr, *Button3 = nullptr, *Button7 = nullptr,
                *Button24 = nullptr, *BitBtnDatenkiosk = nullptr, *Button4 = nullptr, *Button1 = nullptr,
                *SpeedButton11 = nullptr, *QZSpeedButton1 = nullptr;
    QLabel *ImageDatenkiosk = nullptr;
    TQZ_DBEdit *QZ_DBEdit1 = nullptr, *QZ_DBEdit2 = nullptr, *QZ_DBEdit3 = nullptr, *QZ_DBEdit13 = nullptr,
               *DBEdit2 = nullptr, *DBEdit3 = nullptr, *DBEdit4 = nullptr, *DBEdit9 = nullptr;

    // The state items of the dialog.
    qz::buildings::ertrag::Schliesspruefung Pruefung;
    bool Abruf_Laeuft = false;
    QString Datenkiosk_Hinweis;

    void Schliessen_Klick();
    void Vergleichsmiete_Abrufen();
    void Zeige_Hinweis();
    void Neues_Gebaeude();
    void Gebaeude_Loeschen();
    void Gebaeude_Aendern();
    void BWK_Oeffnen();
    void GND_Assistent();
    void Alter_Verlassen(bool Alter_Eingegeben = false);
    void RND_Verlassen();
    void RND_Assistent();
    void Mieteinheiten_Betreten();
    void Mieteinheiten_Verlassen();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // the columns with pick lists: NUTZUNG, ETAGE, LAGE, AUSSTATTUNG under
    // their field rights, MIETE_AV without one
    TColumn m_spalten[5];
    // the focus is in the unit grid or in one of its cell editors
    bool m_imRaster = false;
    qz::Dienste &m_dienste;
};

namespace qz::buildings {
// Registers the income dialog, the lookup picker with source and group and
// the market-data shop's comparison rent with the building windows.
void Ertragsfenster_Registrieren(qz::mainf::TMainF_Anbindung &Anbindung);
} // namespace qz::buildings
